#pragma once

#include "platform/ErrorDisplay.h"
#include "platform/ExecutablePath.h"

#include <QStringList>
#include <QTemporaryDir>

// An empty server directory that the tool runs in as if its executable lay
// there, with every error the application would show recorded instead.
class EmptyServer {
public:
    EmptyServer();
    ~EmptyServer();
    EmptyServer(const EmptyServer&) = delete;
    EmptyServer& operator=(const EmptyServer&) = delete;

    bool IsValid() const { return dir_.isValid(); }
    QString Path() const { return dir_.path(); }

    QStringList errors;

private:
    QTemporaryDir dir_;
    platform::ExecutablePath::Override executable_;
    platform::ErrorDisplay::Presenter previousPresenter_;
};
