/*
 * Returns the executable's file name from a settable override, else from the application, else
 * from the process's /proc link; Override sets the value and its destructor restores the one
 * before it.
 */
#include "platform/ExecutablePath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>

namespace platform {

namespace {
std::optional<QString>& Overridden()
{
    static std::optional<QString> fileName;
    return fileName;
}
} // namespace

QString ExecutablePath::FileName()
{
    if (Overridden())
        return *Overridden();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

ExecutablePath::Override::Override(QString fileName)
    : previous_(Overridden().value_or(QString()))
    , hadPrevious_(Overridden().has_value())
{
    Overridden() = std::move(fileName);
}

ExecutablePath::Override::~Override()
{
    // hadPrevious_ tells an empty overriding name apart from no override at all.
    if (hadPrevious_)
        Overridden() = previous_;
    else
        Overridden().reset();
}

} // namespace platform
