/*
 * Replace runs a fixed sequence: a TempFile in the target's directory is filled piece by piece,
 * then Finish sets owner, mode and a fresh timestamp and flushes it, then the injected failure,
 * hook and stillCurrent veto run, and only then is it renamed over the target and the directory
 * flushed. TempFile's destructor closes the descriptor and unlinks any name it still holds, so an
 * exception before the rename leaves the target untouched. The time Finish returns is compared
 * afterwards with fstat to tell whether the new file was written since.
 */
#include "profile/DurableFileReplacer.h"

#include "platform/Exception.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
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

// For target /a/b.ini this gives .b.ini.tmp-; TempFile adds the pid and a dash, and
// RemoveStaleTemps matches on the same prefix, so the two must stay in step.
QByteArray TempPrefix(const QByteArray& target)
{
    return "." + BaseNameOf(target) + ".tmp-";
}

QByteArray RandomSuffix()
{
    // sizeof counts the terminating null, hence the minus one: 62 characters, six drawn per
    // suffix.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(6, Qt::Uninitialized);
    for (char& c : suffix)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return suffix;
}

// Owns the temporary file until it has been renamed over the target. It is
// an unnamed file (O_TMPFILE), which vanishes by itself when its process is
// killed, and gets a name only once complete, just before the rename. Where
// the file system cannot make unnamed files it is a named one from the
// start.
class TempFile {
public:
    explicit TempFile(const QByteArray& target)
        : directory_(DurableFileReplacer::DirectoryOf(target))
        , prefix_(directory_ + TempPrefix(target) + QByteArray::number(::getpid()) + "-")
    {
        // O_TMPFILE opens the directory itself and creates a file with no name in it.
        fd_ = ::open(directory_.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            return;
        path_ = prefix_ + "XXXXXX";
        // mkostemp overwrites the six X characters in place, which is why path_ is passed as a
        // writable buffer.
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            // Saved because building the message may change errno.
            const int error = errno;
            path_.clear();
            Fail(QStringLiteral("cannot create a temporary file in ") + Path(directory_), error);
        }
    }
    ~TempFile()
    {
        // Runs on every exit before RenameOver clears path_, so a failed write, flush or veto
        // removes a named temporary; an unnamed one vanishes when its descriptor closes.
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
        // write may store fewer bytes than asked, so the loop resumes where it stopped; EINTR
        // retries, and a zero return is reported as no space.
        while (left > 0) {
            const ssize_t written = ::write(fd_, data, size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                Fail(QStringLiteral("cannot write a temporary file in ") + Path(directory_), errno);
            }
            if (written == 0)
                Fail(
                    QStringLiteral("cannot write a temporary file in ") + Path(directory_), ENOSPC);
            data += written;
            left -= written;
        }
    }

    // Gives the file its mode, owner and a modification time to the
    // nanosecond, which no later change by another program repeats, and
    // flushes it to disk.
    struct timespec Finish(mode_t mode, const std::optional<std::pair<uid_t, gid_t>>& owner)
    {
        // The owner first: changing it clears the set-user and set-group bits.
        if (owner && ::fchown(fd_, owner->first, owner->second) != 0)
            Fail(QStringLiteral("cannot set the owner of a temporary file in ") + Path(directory_),
                errno);
        if (::fchmod(fd_, mode & 07777) != 0)
            Fail(QStringLiteral("cannot set the mode of a temporary file in ") + Path(directory_),
                errno);
        // Access and modification times are both set to one instant; times[1], the modification
        // time, is what Replace compares later.
        struct timespec times[2] {};
        ::clock_gettime(CLOCK_REALTIME, &times[1]);
        times[0] = times[1];
        if (::futimens(fd_, times) != 0)
            Fail(QStringLiteral("cannot set the time of a temporary file in ") + Path(directory_),
                errno);
        if (::fsync(fd_) != 0)
            Fail(QStringLiteral("cannot flush a temporary file in ") + Path(directory_)
                    + QStringLiteral(" to disk"),
                errno);
        return times[1];
    }

    void RenameOver(const QByteArray& target)
    {
        if (path_.isEmpty())
            LinkIntoDirectory();
        if (::rename(path_.constData(), target.constData()) != 0)
            Fail(QStringLiteral("cannot rename ") + Path(path_) + QStringLiteral(" to ")
                    + Path(target),
                errno);
        // From here the name is the target's, so the destructor must not unlink it.
        path_.clear();
    }

    int Descriptor() const { return fd_; }
    QByteArray Description() const
    {
        return path_.isEmpty() ? "a temporary file in " + directory_ : path_;
    }

private:
    void LinkIntoDirectory()
    {
        // Linking the /proc path with AT_SYMLINK_FOLLOW names the unnamed file; without /proc,
        // AT_EMPTY_PATH links the descriptor itself.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        // A random name can collide: EEXIST retries with a new suffix up to 100 times, any other
        // error fails at once.
        for (int tries = 0; tries < 100; ++tries) {
            const QByteArray name = prefix_ + RandomSuffix();
            int result = ::linkat(
                AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
            if (result != 0 && errno == ENOENT) // no /proc
                result = ::linkat(fd_, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH);
            if (result == 0) {
                path_ = name;
                return;
            }
            if (errno != EEXIST)
                Fail(
                    QStringLiteral("cannot link a temporary file into ") + Path(directory_), errno);
        }
        Fail(QStringLiteral("cannot link a temporary file into ") + Path(directory_), EEXIST);
    }

    QByteArray directory_;
    QByteArray prefix_;
    QByteArray path_; // empty while the file has no name
    int fd_ = -1;
};

void FlushDirectory(const QByteArray& directory)
{
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        Fail(QStringLiteral("cannot open the directory ") + Path(directory), errno);
    // Flushing the directory makes the rename itself durable, not only the file's contents.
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
        // For .b.ini.tmp-123-aB3xYz the rest is 123-aB3xYz: dash at 3, and 10 - 3 - 1 = 6
        // characters after it, so it qualifies.
        if (dash <= 0 || rest.size() - dash - 1 != 6)
            continue;
        bool isNumber = false;
        const long pid = rest.first(dash).toLong(&isNumber);
        if (!isNumber || pid <= 0)
            continue;
        // Signal 0 only probes: success, or an error other than ESRCH such as EPERM, means the
        // writer may still run, so its file is kept.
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

bool DurableFileReplacer::Replace(const Request& request, std::optional<struct stat>* replaced)
{
    TempFile temp(request.target);
    for (QByteArrayView piece : request.pieces)
        temp.Write(piece);
    const struct timespec written = temp.Finish(request.mode, request.owner);
    // Thrown after Finish in the shape of a real rename failure; the destructor removes the
    // temporary.
    if (request.injectedFailure)
        throw Exception(QStringLiteral("cannot rename ") + Path(temp.Description())
            + QStringLiteral(" to ") + Path(request.target) + QStringLiteral(": ")
            + *request.injectedFailure);
    if (BeforeCommit())
        BeforeCommit()(request.target);
    // Asked after the hook so a change the hook makes is seen; false unwinds TempFile and leaves
    // the target alone.
    if (request.stillCurrent && !request.stillCurrent())
        return false;
    temp.RenameOver(request.target);
    if (replaced) {
        // What the file is now, provided nobody has written to it since: a
        // change would have set another modification time.
        struct stat st { };
        replaced->reset();
        // A modification time other than the one Finish set means the file was written after the
        // rename, and nothing is reported.
        if (::fstat(temp.Descriptor(), &st) == 0 && st.st_mtim.tv_sec == written.tv_sec
            && st.st_mtim.tv_nsec == written.tv_nsec)
            *replaced = st;
    }
    // An error here throws although the target already holds the new contents.
    FlushDirectory(DirectoryOf(request.target));
    // Done only after a successful replace; it reports no errors.
    RemoveStaleTemps(request.target);
    return true;
}

} // namespace platform
