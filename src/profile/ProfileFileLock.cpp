#include "profile/ProfileFileLock.h"

#include "platform/Exception.h"
#include "profile/DurableFileReplacer.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

ProfileFileLock::ProfileFileLock(const QByteArray& target, std::chrono::milliseconds maxWait)
{
    const QByteArray directory = DurableFileReplacer::DirectoryOf(target);
    const auto deadline = std::chrono::steady_clock::now() + maxWait;
    for (;;) {
        // The file when it is a regular file; a pipe or device is never
        // opened, and the write refuses it later.
        struct stat named { };
        const bool exists = ::stat(target.constData(), &named) == 0;
        const QByteArray& lockPath = (exists && S_ISREG(named.st_mode)) ? target : directory;
        if (exists && !S_ISREG(named.st_mode))
            return;
        const int fd = ::open(lockPath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT && lockPath == target
                && std::chrono::steady_clock::now() < deadline)
                continue; // replaced or removed meanwhile
            return; // the write reports what is wrong
        }
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK) {
                ::close(fd); // no locks on this file system
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(fd);
                throw Exception(QStringLiteral("another program keeps ") + QFile::decodeName(target)
                    + QStringLiteral(" locked"));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Held on what the path names now? A copy that held it may have
        // put a new file in place, or made the file that was missing.
        struct stat locked { };
        struct stat now { };
        const bool nowExists = ::stat(target.constData(), &now) == 0;
        const bool current = lockPath == target
            ? (nowExists && ::fstat(fd, &locked) == 0 && SameFile(locked, now))
            : !nowExists;
        if (current) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

ProfileFileLock::~ProfileFileLock()
{
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

} // namespace platform
