#pragma once

#include <QString>

namespace platform {

// The full file name of the running executable, from which the settings
// files' locations are formed. Override lets a test place the "executable"
// in a server directory of its own for as long as the override lives.
class ExecutablePath {
public:
    static QString FileName();

    class Override {
    public:
        explicit Override(QString fileName);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        QString previous_;
        bool hadPrevious_;
    };
};

} // namespace platform
