/*
 * Keeps message and detail and builds what() as UTF-8 "message: detail", or the message alone
 * without a detail.
 */
#include "platform/Exception.h"

namespace platform {

Exception::Exception(QString message, QString detail)
    : message_(std::move(message)), detail_(std::move(detail)),
      utf8_((detail_.isEmpty() ? message_ : message_ + QStringLiteral(": ") + detail_).toUtf8())
{
}

} // namespace platform
