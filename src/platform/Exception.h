#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace platform {

// Base of every error the system raises on purpose. It carries a
// human-readable message; the application's error display shows it.
class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A refused write of a profile file: "Unable to write to <path>", optionally
// followed by the cause.
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

} // namespace platform
