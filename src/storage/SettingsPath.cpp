/*
 * Resolves a relative path against the running executable's directory.
 */
#include "storage/SettingsPath.h"

#include "platform/ExecutablePath.h"

QString SettingsPath(const QString& relativePath)
{
    const QString executable = platform::ExecutablePath::FileName();
    // If the path has no '/', lastIndexOf gives -1 and left(0) is empty, so only the relative path
    // is returned.
    return executable.left(executable.lastIndexOf(QLatin1Char('/')) + 1) + relativePath;
}
