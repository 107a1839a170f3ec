#pragma once

#include <QString>
#include <optional>

namespace platform {

// Who may read a profile file that a write creates. An existing file always
// keeps its own mode and owner.
enum class NewFileAccess {
    Shared, // read-write for everyone, less the process's umask
    OwnerOnly, // read-write for the owner only; when running as root, owned
               // by the owner and group of its directory
};

// Reads and writes single values of a profile file by the common
// private-profile rules (see ProfileScanner), working on the file's bytes:
// a write changes only the one line it means to and replaces the file
// atomically and durably (see DurableFileReplacer). Text crosses into bytes
// by the file's own encoding (see ProfileCodec).
class PrivateProfile {
public:
    // A read returns at most this many characters of a value.
    static constexpr qsizetype MaxValueLength = 2047;

    // The value as read, or nothing for a missing file, section or key.
    // Never fails: an unreadable file reads as missing, and so does anything
    // but a regular file of at most 1 GiB (see FileSnapshot).
    static std::optional<QString> ReadString(
        const QString& fileName, const QString& section, const QString& key);

    // Writes one value, holding ProfileFileLock meanwhile. A value equal to
    // what the key already reads as leaves the file untouched. Throws
    // EIniFileException with the message "Unable to write to <fileName>" and
    // as its detail the key, its section and the cause.
    static void WriteString(const QString& fileName, const QString& section, const QString& key,
        const QString& value, NewFileAccess access = NewFileAccess::Shared);

    // How many times a write is redone on new contents when the file keeps
    // changing on disk while it is being written.
    static constexpr int MaxAttempts = 5;
};

} // namespace platform
