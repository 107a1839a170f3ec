#pragma once

#include <QByteArray>
#include <chrono>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// What identifies one version of a file on disk: a change by another
// program between reading and replacing shows in one of these.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    long long ctimeNs = 0;

    bool operator==(const FileIdentity&) const = default;
    static FileIdentity FromStat(const struct stat& st);
    // The identity of the file at path now (following symbolic links).
    static FileIdentity Of(const QByteArray& path);
};

// One file read whole with a single pass, with the state it was read in.
// Only regular files are read, and only up to MaxSize; anything else is never
// opened, so a named pipe or a device cannot block or flood a read. Never
// throws: error holds why nothing was read.
class FileSnapshot {
public:
    static constexpr off_t MaxSize = off_t(1) << 30; // 1 GiB

    enum class Error {
        None,
        Missing,
        Directory,
        NotRegular,
        TooLarge,
        Unreadable, // errnoValue says why
    };

    static FileSnapshot Read(const QByteArray& path);

    // Reads the file once it has stayed unchanged for SettleInterval, so that
    // a program rewriting it in place (truncate, then write) is not caught
    // half-way. A file that looks cut off by such a rewrite (empty, or
    // shrunk from knownSize to a whole number of 4 KiB blocks) must stay
    // unchanged for TornSettleInterval: a writer that lost the core there
    // would take longer than the short interval. Waits at most maxWait;
    // settled says whether it did settle.
    static constexpr std::chrono::milliseconds SettleInterval { 50 };
    static constexpr std::chrono::milliseconds TornSettleInterval { 1000 };
    static FileSnapshot ReadSettled(
        const QByteArray& path, std::chrono::milliseconds maxWait, off_t knownSize = -1);

    Error error = Error::None;
    int errnoValue = 0;
    bool settled = false;
    QByteArray text;
    FileIdentity identity;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

} // namespace platform
