#pragma once

#include "profile/FileSnapshot.h"
#include "profile/ProfileScanner.h"

#include <QByteArray>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// A file's last snapshot with what has been worked out from it, so that a
// later search need not redo it.
struct CachedSnapshot {
    FileSnapshot file;
    std::optional<bool> utf8; // whether the whole text is valid UTF-8
    // Sections looked up so far, as searched for, with where their bodies
    // start (-1: not found) and, once a read looked into one, its keys.
    struct Section {
        QByteArray name;
        qsizetype body = -1;
        std::optional<KeyLines> keys;
    };
    std::vector<Section> sections;
};

// Keeps the last whole snapshot of the few files the tool works on, so that
// the thirty reads of start-up and the reads and writes of one account
// operation read each file once. A snapshot is handed out only while the
// file's identity (device, inode, size, modification and change times in
// nanoseconds) is the one it was taken with; any change on disk shows there.
// Only settled snapshots (see FileSnapshot::ReadSettled) or ones the engine
// wrote itself are kept. UI thread only.
class SnapshotCache {
public:
    // The snapshot of path if the file on disk is still the one it holds.
    static std::shared_ptr<CachedSnapshot> Find(const QByteArray& path, const FileIdentity& now);
    // Takes the snapshot out, so that its text can be edited in place.
    static std::shared_ptr<CachedSnapshot> Take(const QByteArray& path, const FileIdentity& now);
    static void Keep(const QByteArray& path, std::shared_ptr<CachedSnapshot> snapshot);
    static void Forget(const QByteArray& path);
    // The size of the file when last read or written whole, -1 if unknown.
    static off_t LastKnownSize(const QByteArray& path);
    static void SetLastKnownSize(const QByteArray& path, off_t size);
};

} // namespace platform
