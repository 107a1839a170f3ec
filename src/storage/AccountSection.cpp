/*
 * Builds the section name: number "17" gives "ACCOUNT 17", and an empty number gives "ACCOUNT ".
 */
#include "storage/AccountSection.h"

QString AccountSection(const QString& number)
{
    return QStringLiteral("ACCOUNT ") + number;
}
