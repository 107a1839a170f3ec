#pragma once

#include "storage/ProfileFile.h"

#include <QString>
#include <functional>

// The account operations on an open account file. Every key is its own
// step: a Create's value is taken from its source, then the number, then
// the section is formed and that one key read or written, so a failure at
// one key leaves the keys before it written.
class AccountFile {
public:
    using TextSource = std::function<QString()>;
    using TextSink = std::function<void(const QString&)>;

    // Reads SNAME, SPASS, SMAIL (fallback "default"), each handed on at once.
    static void Find(ProfileFile& file, const TextSource& number, const TextSink& name,
        const TextSink& password, const TextSink& mail);
    // Writes the six keys: name, password, mail, "0", GM level twice.
    static void Create(ProfileFile& file, const TextSource& number, const TextSource& name,
        const TextSource& password, const TextSource& mail, const TextSource& gmLevel);
    // Writes the six keys with the cleared values: " " and "0" for SHASHKEY.
    static void Delete(ProfileFile& file, const TextSource& number);
};
