#include "platform/HandlerGuard.h"

#include "platform/ErrorDisplay.h"
#include "platform/Exception.h"

#include <QCoreApplication>
#include <QString>

namespace platform {

void ShowHandlerError(std::exception_ptr error) noexcept
{
    try {
        try {
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            ErrorDisplay::Show(e.Message(), e.Detail());
        } catch (const std::exception& e) {
            ErrorDisplay::Show(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            ErrorDisplay::Show(
                QCoreApplication::translate("platform", "An unexpected error occurred"));
        }
    } catch (...) {
        // The display itself failed (out of memory): nothing is left that
        // could tell the user, and the guard must not throw.
    }
}

} // namespace platform
