#include "profile/DurableFileReplacer.h"

#include "platform/Exception.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

DurableFileReplacer::Hook& BeforeCommit()
{
    static DurableFileReplacer::Hook hook;
    return hook;
}

QString Path(const QByteArray& path)
{
    return QFile::decodeName(path);
}

[[noreturn]] void Fail(const QString& step, int error)
{
    throw Exception(step + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
}

QByteArray BaseNameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray TempPrefix(const QByteArray& target)
{
    return "." + BaseNameOf(target) + ".tmp-";
}

// Owns the temporary file until it has been renamed over the target.
class TempFile {
public:
    explicit TempFile(const QByteArray& target)
    {
        path_ = DurableFileReplacer::DirectoryOf(target) + TempPrefix(target)
            + QByteArray::number(::getpid()) + "-XXXXXX";
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            const int error = errno;
            path_.clear();
            Fail(QStringLiteral("cannot create a temporary file in ")
                    + Path(DurableFileReplacer::DirectoryOf(target)),
                error);
        }
    }
    ~TempFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.isEmpty())
            ::unlink(path_.constData());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void Write(QByteArrayView bytes)
    {
        const char* data = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(fd_, data, size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                Fail(QStringLiteral("cannot write ") + Path(path_), errno);
            }
            if (written == 0)
                Fail(QStringLiteral("cannot write ") + Path(path_), ENOSPC);
            data += written;
            left -= written;
        }
    }

    void Finish(mode_t mode, const std::optional<std::pair<uid_t, gid_t>>& owner)
    {
        // The owner first: changing it clears the set-user and set-group bits.
        if (owner && ::fchown(fd_, owner->first, owner->second) != 0)
            Fail(QStringLiteral("cannot set the owner of ") + Path(path_), errno);
        if (::fchmod(fd_, mode & 07777) != 0)
            Fail(QStringLiteral("cannot set the mode of ") + Path(path_), errno);
        if (::fsync(fd_) != 0)
            Fail(QStringLiteral("cannot flush ") + Path(path_) + QStringLiteral(" to disk"), errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            Fail(QStringLiteral("cannot close ") + Path(path_), errno);
    }

    void RenameOver(const QByteArray& target)
    {
        if (::rename(path_.constData(), target.constData()) != 0)
            Fail(QStringLiteral("cannot rename ") + Path(path_) + QStringLiteral(" to ")
                    + Path(target),
                errno);
        path_.clear();
    }

    const QByteArray& FilePath() const { return path_; }

private:
    QByteArray path_;
    int fd_ = -1;
};

void FlushDirectory(const QByteArray& directory)
{
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        Fail(QStringLiteral("cannot open the directory ") + Path(directory), errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0)
        Fail(QStringLiteral("cannot flush the directory ") + Path(directory), error);
}

// Removes temporary files of this target whose writing process has ended.
// A failure here leaves a stale file behind and is not worth an error.
void RemoveStaleTemps(const QByteArray& target)
{
    const QByteArray directory = DurableFileReplacer::DirectoryOf(target);
    const QByteArray prefix = TempPrefix(target);
    DIR* dir = ::opendir(directory.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        const QByteArrayView rest = name.sliced(prefix.size());
        const qsizetype dash = rest.indexOf('-');
        if (dash <= 0 || rest.size() - dash - 1 != 6)
            continue;
        bool isNumber = false;
        const long pid = rest.first(dash).toLong(&isNumber);
        if (!isNumber || pid <= 0)
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        ::unlink((directory + name.toByteArray()).constData());
    }
    ::closedir(dir);
}

} // namespace

QByteArray DurableFileReplacer::DirectoryOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray("./") : path.left(slash + 1);
}

DurableFileReplacer::Hook DurableFileReplacer::SetBeforeCommitHook(Hook hook)
{
    Hook previous = std::move(BeforeCommit());
    BeforeCommit() = std::move(hook);
    return previous;
}

bool DurableFileReplacer::Replace(const Request& request)
{
    TempFile temp(request.target);
    for (QByteArrayView piece : request.pieces)
        temp.Write(piece);
    temp.Finish(request.mode, request.owner);
    if (request.injectedFailure)
        throw Exception(QStringLiteral("cannot rename ") + Path(temp.FilePath())
            + QStringLiteral(" to ") + Path(request.target) + QStringLiteral(": ")
            + *request.injectedFailure);
    if (BeforeCommit())
        BeforeCommit()(request.target);
    if (request.stillCurrent && !request.stillCurrent())
        return false;
    temp.RenameOver(request.target);
    FlushDirectory(DirectoryOf(request.target));
    RemoveStaleTemps(request.target);
    return true;
}

} // namespace platform
