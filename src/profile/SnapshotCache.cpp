#include "profile/SnapshotCache.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

struct Entry {
    QByteArray path;
    std::shared_ptr<CachedSnapshot> snapshot;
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
        if (entry.snapshot && entry.path == path)
            return &entry;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<CachedSnapshot> SnapshotCache::Find(const QByteArray& path, const FileIdentity& now)
{
    Entry* entry = EntryFor(path);
    if (!entry)
        return nullptr;
    if (!now.exists || !(entry->snapshot->file.identity == now)) {
        *entry = {};
        return nullptr;
    }
    return entry->snapshot;
}

std::shared_ptr<CachedSnapshot> SnapshotCache::Take(const QByteArray& path, const FileIdentity& now)
{
    std::shared_ptr<CachedSnapshot> snapshot = Find(path, now);
    Forget(path);
    return snapshot;
}

void SnapshotCache::Keep(const QByteArray& path, std::shared_ptr<CachedSnapshot> snapshot)
{
    Entry* slot = EntryFor(path);
    if (!slot) {
        // The least recently kept goes.
        auto& entries = Entries();
        std::rotate(entries.begin(), entries.begin() + 1, entries.end());
        slot = &entries.back();
    }
    *slot = { path, std::move(snapshot) };
}

void SnapshotCache::Forget(const QByteArray& path)
{
    if (Entry* entry = EntryFor(path))
        *entry = {};
}

} // namespace platform
