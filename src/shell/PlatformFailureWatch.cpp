#include "shell/PlatformFailureWatch.h"

#include "shell/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>

namespace {

PlatformFailureWatch* current = nullptr;
QtMessageHandler previous = nullptr;

const char* OrNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

} // namespace

PlatformFailureWatch::PlatformFailureWatch()
{
    current = this;
    previous = qInstallMessageHandler(&PlatformFailureWatch::Handle);
}

PlatformFailureWatch::~PlatformFailureWatch()
{
    qInstallMessageHandler(previous);
    current = nullptr;
    PassOn();
}

void PlatformFailureWatch::PassOn()
{
    std::lock_guard lock(mutex_);
    for (const Message& message : held_) {
        const QMessageLogContext context(
            OrNull(message.file), message.line, OrNull(message.function), OrNull(message.category));
        previous(message.type, context, message.text);
    }
    held_.clear();
}

void PlatformFailureWatch::Handle(
    QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    PlatformFailureWatch* watch = current;
    if (!watch) {
        previous(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        if (text.contains(QLatin1String("platform plugin")))
            watch->Fail(text);
        // Any other fatal error keeps Qt's own message, after what led to it.
        watch->PassOn();
        previous(type, context, text);
        return;
    }
    std::lock_guard lock(watch->mutex_);
    watch->held_.push_back({ type, context.file ? context.file : "", context.line,
        context.function ? context.function : "", context.category ? context.category : "", text });
}

void PlatformFailureWatch::Fail(const QString& fatalText)
{
    QString cause;
    {
        std::lock_guard lock(mutex_);
        // The platform layer says first what went wrong ("could not connect
        // to display :1", "Could not find the Qt platform plugin ...").
        for (const Message& message : held_)
            if (message.category.starts_with("qt.qpa")) {
                cause = message.text;
                break;
            }
    }
    if (cause.isEmpty())
        cause = fatalText.section(u'\n', 0, 0);
    DisplayCheck::Refuse(cause);
    // Qt is half set up: leave without running any destructor.
    std::_Exit(DisplayCheck::ExitCode);
}
