#pragma once

#include <QString>
#include <QtGlobal>

#include <mutex>
#include <string>
#include <vector>

// Watches the making of the application object. When Qt's platform plugin
// cannot start (no display server answers, the plugin is missing or cannot
// load), Qt ends the process with a message that suggests reinstalling;
// instead the tool prints its own advice and ends with exit code 1. Qt's
// messages meanwhile are held back and passed on when the watch ends.
// One watch at a time.
class PlatformFailureWatch {
public:
    PlatformFailureWatch();
    ~PlatformFailureWatch();
    PlatformFailureWatch(const PlatformFailureWatch&) = delete;
    PlatformFailureWatch& operator=(const PlatformFailureWatch&) = delete;

private:
    struct Message {
        QtMsgType type;
        std::string file;
        int line;
        std::string function;
        std::string category;
        QString text;
    };

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    [[noreturn]] void Fail(const QString& fatalText);
    // Hands the held messages to the handler that was in place before.
    void PassOn();

    std::mutex mutex_;
    std::vector<Message> held_;
};
