/*
 * Keeps, per path, the last snapshot of a file and its last known size in a process-wide table of
 * two slots. Find hands a snapshot out only while the caller's current identity matches the one it
 * was taken with, and drops it otherwise. Take does the same but also empties the slot, so the
 * caller alone holds the snapshot. Keep and SetLastKnownSize claim a slot for the path, pushing
 * out the oldest path when both slots hold others. Forget clears only the snapshot, so the size
 * outlives it.
 */
#include "profile/SnapshotCache.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

struct Entry {
    QByteArray path;
    std::shared_ptr<CachedSnapshot> snapshot;
    // -1 means unknown; it stays when the snapshot is dropped, since Find and Forget reset only
    // the snapshot.
    off_t lastSize = -1;
};

// The configuration file and the account file.
std::array<Entry, 2>& Entries()
{
    static std::array<Entry, 2> entries;
    return entries;
}

Entry* EntryFor(const QByteArray& path)
{
    for (Entry& entry : Entries()) {
        // Unused slots hold a null path and are skipped.
        if (!entry.path.isNull() && entry.path == path)
            return &entry;
    }
    return nullptr;
}

Entry& EntryMadeFor(const QByteArray& path)
{
    if (Entry* entry = EntryFor(path))
        return *entry;
    // The least recently added goes.
    auto& entries = Entries();
    // Rotating left drops the first slot: with slots [A, B], a new path C leaves [B, C], and A's
    // snapshot and size are gone.
    std::rotate(entries.begin(), entries.begin() + 1, entries.end());
    entries.back() = { path, nullptr, -1 };
    return entries.back();
}

} // namespace

std::shared_ptr<CachedSnapshot> SnapshotCache::Find(const QByteArray& path, const FileIdentity& now)
{
    Entry* entry = EntryFor(path);
    if (!entry || !entry->snapshot)
        return nullptr;
    // A missing file or any changed identity field drops the snapshot, so a later Find misses at
    // once instead of comparing again.
    if (!now.exists || !(entry->snapshot->file.identity == now)) {
        entry->snapshot.reset();
        return nullptr;
    }
    return entry->snapshot;
}

std::shared_ptr<CachedSnapshot> SnapshotCache::Take(const QByteArray& path, const FileIdentity& now)
{
    std::shared_ptr<CachedSnapshot> snapshot = Find(path, now);
    // Forget runs even when Find found nothing, and leaves lastSize as it was.
    Forget(path);
    return snapshot;
}

void SnapshotCache::Keep(const QByteArray& path, std::shared_ptr<CachedSnapshot> snapshot)
{
    Entry& entry = EntryMadeFor(path);
    entry.lastSize = snapshot->file.identity.size;
    entry.snapshot = std::move(snapshot);
}

void SnapshotCache::Forget(const QByteArray& path)
{
    if (Entry* entry = EntryFor(path))
        entry->snapshot.reset();
}

off_t SnapshotCache::LastKnownSize(const QByteArray& path)
{
    const Entry* entry = EntryFor(path);
    return entry ? entry->lastSize : -1;
}

void SnapshotCache::SetLastKnownSize(const QByteArray& path, off_t size)
{
    EntryMadeFor(path).lastSize = size;
}

} // namespace platform
