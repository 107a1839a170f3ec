#pragma once

#include <QString>

// Whether the tool can have a display at all, found out before the
// application object exists: Qt ends the process with a misleading message
// when its platform plugin cannot start.
class DisplayCheck {
public:
    // Why no display can be used, or empty when one may be. Follows Qt's own
    // choice of the platform: a "-platform" or "-display" argument or
    // QT_QPA_PLATFORM leaves the decision to Qt.
    static QString MissingDisplay(int argc, const char* const* argv);

    // The one line that tells the user what is missing and how to get it.
    static QString Advice(const QString& cause);

    // Prints the advice to the standard error stream; returns the exit code, 1.
    static int Refuse(const QString& cause);

    static constexpr int ExitCode = 1;
};
