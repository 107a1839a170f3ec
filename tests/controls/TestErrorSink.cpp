#include "TestErrorSink.h"

#include "platform/ErrorDisplay.h"

namespace TestErrorSink {

QStringList& Errors()
{
    static QStringList errors;
    // Recorded in place of the message box from the first use on.
    static const bool installed = [] {
        platform::ErrorDisplay::SetPresenter(
            [](const QString& text, const QString&) { errors << text; });
        return true;
    }();
    Q_UNUSED(installed);
    return errors;
}

} // namespace TestErrorSink
