/*
 * Installs a recording presenter on construction and restores the one it replaced on destruction.
 */
#include "ErrorLog.h"

ErrorLog::ErrorLog()
    : previous_(
        platform::ErrorDisplay::SetPresenter([this](const QString& text, const QString& detail) {
            entries_.append({ text, detail });
        }))
{
}

ErrorLog::~ErrorLog()
{
    platform::ErrorDisplay::SetPresenter(previous_);
}
