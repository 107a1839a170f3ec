#pragma once

#include <QString>

// The account file's section of one account: "ACCOUNT " followed by the
// number text exactly as given (not trimmed, padded or validated).
QString AccountSection(const QString& number);
