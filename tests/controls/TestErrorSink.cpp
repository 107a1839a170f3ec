#include "TestErrorSink.h"

#include "platform/Exception.h"
#include "platform/HandlerGuard.h"

#include <exception>

namespace TestErrorSink {

QStringList& Errors()
{
    static QStringList errors;
    return errors;
}

} // namespace TestErrorSink

namespace platform {

void ShowHandlerError(std::exception_ptr error) noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        TestErrorSink::Errors() << e.Message();
    } catch (const std::exception& e) {
        TestErrorSink::Errors() << QString::fromUtf8(e.what());
    } catch (...) {
        TestErrorSink::Errors() << QStringLiteral("unknown error");
    }
}

} // namespace platform
