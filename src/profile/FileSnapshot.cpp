#include "profile/FileSnapshot.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
FileIdentity IdentityOf(const struct stat& st)
{
    FileIdentity identity;
    identity.exists = true;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.size = st.st_size;
    identity.mtimeNs
        = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return identity;
}
} // namespace

FileIdentity FileIdentity::Of(const QByteArray& path)
{
    struct stat st { };
    if (::stat(path.constData(), &st) != 0)
        return {};
    return IdentityOf(st);
}

FileSnapshot FileSnapshot::Read(const QByteArray& path)
{
    FileSnapshot snapshot;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        snapshot.error = errno;
        // A directory cannot be opened for reading on every system; ask stat.
        struct stat st { };
        if (::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            snapshot.isDirectory = true;
        return snapshot;
    }
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        snapshot.error = errno;
        ::close(fd);
        return snapshot;
    }
    snapshot.identity = IdentityOf(st);
    snapshot.mode = st.st_mode;
    snapshot.owner = st.st_uid;
    snapshot.group = st.st_gid;
    if (S_ISDIR(st.st_mode)) {
        snapshot.isDirectory = true;
        snapshot.error = EISDIR;
        ::close(fd);
        return snapshot;
    }
    // Read to the end even if the file grew since fstat.
    QByteArray text(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == text.size())
            text.resize(text.size() * 2);
        const ssize_t got = ::read(fd, text.data() + used, size_t(text.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            snapshot.error = errno;
            ::close(fd);
            return snapshot;
        }
        if (got == 0)
            break;
        used += got;
    }
    ::close(fd);
    text.truncate(used);
    snapshot.text = std::move(text);
    return snapshot;
}

} // namespace platform
