/*
 * Decides from the arguments and environment alone, before Qt is started, whether a display may be
 * reachable, and words the refusal when none is. MissingDisplay returns empty as soon as any sign
 * of a display is found. Advice fits the cause into one line of help, and Refuse prints it to
 * stderr and returns the exit code.
 */
#include "shell/DisplayCheck.h"

#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

// Qt reads "--name" as "-name".
bool IsOption(const char* argument, const char* name)
{
    // A lone "-" fails the comparison, since its second byte ends the string.
    if (!argument || argument[0] != '-')
        return false;
    if (argument[1] == '-')
        ++argument;
    return std::strcmp(argument, name) == 0;
}

bool Set(const char* variable)
{
    return !qEnvironmentVariableIsEmpty(variable);
}

// A Wayland session whose compositor did not export its socket's name still
// answers on the default one, and Qt picks Wayland for such a session.
bool DefaultWaylandSocket()
{
    if (qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland")
        || !Set("XDG_RUNTIME_DIR"))
        return false;
    // Only the socket file's presence is checked; nothing connects to it.
    return QFileInfo::exists(
        qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/wayland-0"));
}

} // namespace

QString DisplayCheck::MissingDisplay(int argc, const char* const* argv)
{
    // The bound i + 1 < argc counts an option only when a value follows it, so a trailing
    // "-platform" is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (IsOption(argv[i], "-platform") || IsOption(argv[i], "-display"))
            return {};
    if (Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY")
        || DefaultWaylandSocket())
        return {};
    return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
}

QString DisplayCheck::Advice(const QString& cause)
{
    return QStringLiteral("Brelvo Control needs a graphical display and cannot open one (%1). "
                          "On a server, run it in a remote desktop or with X forwarding: see "
                          "\"Remote use\" in README.md (README.md#remote-use).")
        .arg(cause.simplified());
}

int DisplayCheck::Refuse(const QString& cause)
{
    // The flush matters because Fail in the platform failure watch follows Refuse with std::_Exit,
    // which flushes no streams.
    std::fprintf(stderr, "%s\n", Advice(cause).toLocal8Bit().constData());
    std::fflush(stderr);
    return ExitCode;
}
