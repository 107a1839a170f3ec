#pragma once

#include "platform/ErrorDisplay.h"

#include <QList>
#include <QString>

// Takes the place of the application's error box while it lives and keeps
// what would have been shown.
class ErrorLog {
public:
    struct Entry {
        QString Text;
        QString Detail;
    };

    ErrorLog();
    ~ErrorLog();
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    const QList<Entry>& Entries() const { return entries_; }

private:
    QList<Entry> entries_;
    platform::ErrorDisplay::Presenter previous_;
};
