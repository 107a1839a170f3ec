#pragma once

#include <QString>

// Accessor for one profile file: holds only its full path; every read and
// write goes to the file at once and sees it as it is on disk (the engine
// reuses its last look at a file only while the file is unchanged). A new account file
// ("Saves/Accounts.tt") is created readable by its owner only, since it holds
// passwords in plain text.
class ProfileFile {
public:
    explicit ProfileFile(QString fileName);

    const QString& FileName() const;
    // The stored value (at most 2047 characters), or the fallback when the
    // file, the section or the key is missing.
    QString ReadString(const QString& section, const QString& ident, const QString& fallback) const;
    // Throws platform::EIniFileException: "Unable to write to <full path>",
    // with the cause as its detail.
    void WriteString(const QString& section, const QString& ident, const QString& value);

private:
    QString fileName_;
};
