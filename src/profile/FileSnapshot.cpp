/*
 * Reads a whole regular file into memory, together with the stat state it was read in, and offers
 * a settled read that waits for the file to stop changing. Read checks the path with stat before
 * opening and checks again with fstat on the open descriptor. It then reads into a growing buffer
 * up to MaxSize and marks the identity stale if a final fstat differs. ReadSettled polls
 * FileIdentity::Of every 5 ms and calls Read once the file looks settled or its deadline passes.
 * Failures never throw; they land in error and errnoValue.
 */
#include "profile/FileSnapshot.h"

#include "profile/HugePageHint.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// Folds seconds and nanoseconds into one count, e.g. 2 s and 5 ns give 2000000005.
long long Nanoseconds(const struct timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

// Wall-clock time, on the same clock as a file's mtime and ctime, so the two can be subtracted.
long long NowNs()
{
    struct timespec now { };
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

// Steady time for deadlines and watch spans, unaffected if the wall clock is set.
long long MonotonicNs()
{
    struct timespec now { };
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return Nanoseconds(now);
}

// Spare room behind the text, so that an edit grows it in place.
constexpr qsizetype EditRoom = 64 * 1024;

// Order matters: a directory also fails S_ISREG, so it is tested first to get its own error. Size
// is only judged for regular files.
FileSnapshot::Error Classify(const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return FileSnapshot::Error::Directory;
    if (!S_ISREG(st.st_mode))
        return FileSnapshot::Error::NotRegular;
    if (st.st_size > FileSnapshot::MaxSize)
        return FileSnapshot::Error::TooLarge;
    return FileSnapshot::Error::None;
}

} // namespace

FileIdentity FileIdentity::FromStat(const struct stat& st)
{
    FileIdentity identity;
    identity.exists = true;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.size = st.st_size;
    identity.mtimeNs = Nanoseconds(st.st_mtim);
    identity.ctimeNs = Nanoseconds(st.st_ctim);
    return identity;
}

FileIdentity FileIdentity::Of(const QByteArray& path)
{
    struct stat st { };
    // Any stat failure, not just ENOENT, gives the default identity with exists false.
    if (::stat(path.constData(), &st) != 0)
        return {};
    return FromStat(st);
}

FileSnapshot FileSnapshot::Read(const QByteArray& path)
{
    FileSnapshot snapshot;
    // Records the error and returns the snapshot, so each early exit is one expression.
    const auto fail = [&snapshot](Error error, int errnoValue = 0) {
        snapshot.error = error;
        snapshot.errnoValue = errnoValue;
        return snapshot;
    };
    // Asked before opening: opening a pipe or a device could block or act.
    struct stat st { };
    if (::stat(path.constData(), &st) != 0)
        return errno == ENOENT ? fail(Error::Missing, ENOENT) : fail(Error::Unreadable, errno);
    if (const Error error = Classify(st); error != Error::None)
        return fail(error);
    // Non-blocking in case it was swapped for a pipe since.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? fail(Error::Missing, ENOENT) : fail(Error::Unreadable, errno);
    const auto closeAndFail = [&](Error error, int errnoValue = 0) {
        ::close(fd);
        return fail(error, errnoValue);
    };
    // Checked again on the descriptor, since the path may name another file than at the first
    // stat. The identity must describe the file actually read.
    if (::fstat(fd, &st) != 0)
        return closeAndFail(Error::Unreadable, errno);
    if (const Error error = Classify(st); error != Error::None)
        return closeAndFail(error);
    snapshot.identity = FileIdentity::FromStat(st);
    snapshot.mode = st.st_mode;
    snapshot.owner = st.st_uid;
    snapshot.group = st.st_gid;
    // Reads to the end even if the file grew since fstat, but never past the
    // limit.
    QByteArray text;
    // Reserves the stat size plus EditRoom, and that capacity is what the huge-page hint covers.
    text.reserve(qsizetype(st.st_size) + EditRoom);
    AdviseHugePages(text.data(), text.capacity());
    // One byte more than the stat size, so an unchanged file never fills the buffer. E.g. size
    // 100: buffer 101, reads 100, the next read returns 0 and ends the loop without a resize.
    text.resize(qsizetype(st.st_size) + 1);
    qsizetype used = 0;
    for (;;) {
        // A full buffer means the file grew; it doubles, capped at MaxSize + 1. Filling that last
        // byte proves the file exceeds MaxSize, and the next round fails with TooLarge.
        if (used == text.size()) {
            if (used > MaxSize)
                return closeAndFail(Error::TooLarge);
            text.resize(std::min<qsizetype>(text.size() * 2, MaxSize + 1));
        }
        const ssize_t got = ::read(fd, text.data() + used, size_t(text.size() - used));
        if (got < 0) {
            // An interrupted read is retried; any other error closes and fails with errno.
            if (errno == EINTR)
                continue;
            return closeAndFail(Error::Unreadable, errno);
        }
        if (got == 0)
            break;
        used += got;
    }
    // A change while reading shows here and makes the identity stale.
    if (::fstat(fd, &st) == 0 && !(FileIdentity::FromStat(st) == snapshot.identity))
        snapshot.identity.mtimeNs = -1;
    ::close(fd);
    if (used > MaxSize)
        return fail(Error::TooLarge);
    // Drops the spare byte and any unused part of a doubling.
    text.resize(used);
    snapshot.text = std::move(text);
    return snapshot;
}

FileSnapshot FileSnapshot::ReadSettled(
    const QByteArray& path, std::chrono::milliseconds maxWait, off_t knownSize)
{
    using std::chrono::nanoseconds;
    // The deadline uses the monotonic clock, so a wall-clock jump cannot stretch or cut the wait.
    const long long deadline = MonotonicNs() + nanoseconds(maxWait).count();
    FileIdentity seen = FileIdentity::Of(path);
    long long seenSince = MonotonicNs();
    for (;;) {
        // Settled when its last change lies a settle interval back, or when
        // it has been watched unchanged that long (a clock that disagrees
        // with the file's times cannot hold a read up).
        const long long age = NowNs() - std::max(seen.mtimeNs, seen.ctimeNs);
        const long long watched = MonotonicNs() - seenSince;
        // Torn means empty, or shrunk below knownSize to a multiple of 4096. E.g. knownSize 10000,
        // seen 8192: it waits 1000 ms, not 50. With the default knownSize of -1, only the empty
        // case applies.
        const bool looksTorn = seen.size == 0 || (seen.size < knownSize && seen.size % 4096 == 0);
        const long long settle
            = nanoseconds(looksTorn ? TornSettleInterval : SettleInterval).count();
        // A missing file counts as settled, so Read reports Missing at once.
        const bool settled = !seen.exists || age >= settle || watched >= settle;
        if (settled || MonotonicNs() >= deadline) {
            FileSnapshot snapshot = Read(path);
            // If the read saw a change, identity differs from seen (mtimeNs -1 or new stat), so
            // this is false and the loop keeps watching.
            snapshot.settled = settled && snapshot.identity == seen;
            // Past the deadline, an unsettled snapshot is returned as read.
            if (snapshot.error != Error::None || snapshot.settled || MonotonicNs() >= deadline)
                return snapshot;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const FileIdentity now = FileIdentity::Of(path);
        // Any change restarts the watch span from now.
        if (!(now == seen)) {
            seen = now;
            seenSince = MonotonicNs();
        }
    }
}

} // namespace platform
