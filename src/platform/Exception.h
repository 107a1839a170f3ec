#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace platform {

// Base of every error the system raises on purpose. Message is the text the
// application's error display shows; Detail, when present, is the cause
// (for example the operating system's reason) shown beneath it.
class Exception : public std::exception {
public:
    explicit Exception(QString message, QString detail = {});

    const QString& Message() const noexcept { return message_; }
    const QString& Detail() const noexcept { return detail_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QString detail_;
    QByteArray utf8_;
};

// A refused write of a profile file: Message is exactly
// "Unable to write to <full path>", Detail says why.
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

} // namespace platform
