/*
 * Wraps one file path and passes every read and write straight to the platform private profile
 * engine.
 */
#include "storage/ProfileFile.h"

#include "profile/PrivateProfile.h"
#include "storage/AccountLayout.h"

ProfileFile::ProfileFile(QString fileName)
    : fileName_(std::move(fileName))
{
}

const QString& ProfileFile::FileName() const
{
    return fileName_;
}

QString ProfileFile::ReadString(
    const QString& section, const QString& ident, const QString& fallback) const
{
    return platform::PrivateProfile::ReadString(fileName_, section, ident).value_or(fallback);
}

void ProfileFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    // The account file is recognised only by a path ending in "/Saves/Accounts.tt". That match
    // chooses owner-only access when the write creates the file; every other file is created
    // shared.
    const bool accountFile
        = fileName_.endsWith(QLatin1Char('/') + QLatin1String(AccountLayout::RelativePath));
    platform::PrivateProfile::WriteString(fileName_, section, ident, value,
        accountFile ? platform::NewFileAccess::OwnerOnly : platform::NewFileAccess::Shared);
}
