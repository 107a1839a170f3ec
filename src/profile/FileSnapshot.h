#pragma once

#include <QByteArray>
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

    bool operator==(const FileIdentity&) const = default;
    // The identity of the file at path now (following symbolic links).
    static FileIdentity Of(const QByteArray& path);
};

// One file read whole with a single pass, with the state it was read in.
// Never throws: error holds the errno of a failed open or read (ENOENT for a
// missing file).
class FileSnapshot {
public:
    static FileSnapshot Read(const QByteArray& path);

    int error = 0;
    bool isDirectory = false;
    QByteArray text;
    FileIdentity identity;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

} // namespace platform
