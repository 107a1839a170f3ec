#pragma once

#include <QByteArray>
#include <chrono>

namespace platform {

// An advisory lock that copies of the tool take around each read, edit and
// replace of one profile file, so that two of them writing different keys at
// once never lose each other's writes.
//
// It is flock(2) on the file itself; while the file does not exist yet, on
// its directory. Nothing is created for it, so nothing can be left behind,
// and the kernel drops it when its process dies, however that happens. Since
// each replace puts a new file in the old one's place, the lock is taken
// again until it is held on the file the path names. Where the file system
// has no locks, the write goes on without one.
class ProfileFileLock {
public:
    // Throws platform::Exception when another process keeps holding it for
    // longer than maxWait.
    explicit ProfileFileLock(
        const QByteArray& target, std::chrono::milliseconds maxWait = std::chrono::seconds(10));
    ~ProfileFileLock();
    ProfileFileLock(const ProfileFileLock&) = delete;
    ProfileFileLock& operator=(const ProfileFileLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace platform
