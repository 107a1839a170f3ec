#pragma once

#include <QString>

// The directory of the running executable, its trailing '/' included,
// followed by the relative path exactly as written.
QString SettingsPath(const QString& relativePath);
