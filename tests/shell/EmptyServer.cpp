/*
 * Makes the executable path point into a temporary directory and records every error shown while
 * an instance lives.
 */
#include "EmptyServer.h"

// dir_ is declared before executable_, so the directory already exists when its file path is taken
// here.
EmptyServer::EmptyServer()
    : executable_(dir_.filePath(QStringLiteral("Brelvo_Control")))
{
    previousPresenter_ = platform::ErrorDisplay::SetPresenter(
        [this](const QString& text, const QString&) { errors << text; });
}

EmptyServer::~EmptyServer()
{
    platform::ErrorDisplay::SetPresenter(previousPresenter_);
}
