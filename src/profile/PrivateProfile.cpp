#include "profile/PrivateProfile.h"

#include "platform/Exception.h"
#include "profile/DurableFileReplacer.h"
#include "profile/FileSnapshot.h"
#include "profile/ProfileCodec.h"
#include "profile/ProfileFaultInjection.h"
#include "profile/ProfileFileLock.h"
#include "profile/ProfileScanner.h"
#include "profile/SnapshotCache.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString Cause(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The value as a read returns it: cut to the read limit without splitting a
// surrogate pair. The bytes are cut first, at a character boundary, to what
// the limit can use at most, so that a huge value is never decoded whole.
QString ValueAsRead(QByteArrayView text, const ProfileLocation& at)
{
    constexpr qsizetype MaxBytes = 4 * PrivateProfile::MaxValueLength;
    qsizetype end = at.valueEnd;
    if (end - at.valueStart > MaxBytes) {
        end = at.valueStart + MaxBytes;
        // Not inside a UTF-8 sequence (continuation bytes are 10xxxxxx).
        for (int back = 0; back < 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
             ++back)
            --end;
    }
    QString value = ProfileCodec::Decode(text.sliced(at.valueStart, end - at.valueStart));
    qsizetype units = 0;
    for (qsizetype characters = 0;
         units < value.size() && characters < PrivateProfile::MaxValueLength; ++characters)
        units += (value[units].isHighSurrogate() && units + 1 < value.size()) ? 2 : 1;
    value.truncate(units);
    return value;
}

// Follows symbolic links to the file they end at (which may not exist yet),
// so that the link itself survives the replace.
QByteArray ResolveLinks(QByteArray path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st { };
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            throw Exception(QStringLiteral("cannot read the link ") + QFile::decodeName(path)
                + QStringLiteral(": ") + Cause(errno));
        target.truncate(length);
        path = target.startsWith('/') ? target : DurableFileReplacer::DirectoryOf(path) + target;
    }
    throw Exception(QStringLiteral("cannot follow the links at ") + QFile::decodeName(path)
        + QStringLiteral(": ") + Cause(ELOOP));
}

// Lines the server would read differently than meant are refused before
// anything is touched.
void CheckWritable(const QString& section, const QString& key, const QString& value)
{
    const auto breaksLine = [](const QString& text) {
        return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))
            || text.contains(QChar(0));
    };
    if (breaksLine(section))
        throw Exception(QStringLiteral("the section name holds a line break or NUL character"));
    if (breaksLine(key))
        throw Exception(QStringLiteral("the key holds a line break or NUL character"));
    if (breaksLine(value))
        throw Exception(QStringLiteral("the value holds a line break or NUL character"));
    if (section.contains(QLatin1Char(']')))
        throw Exception(QStringLiteral("the section name holds ']'"));
    if (key.contains(QLatin1Char('=')))
        throw Exception(QStringLiteral("the key holds '='"));
    const QString keyName = key.trimmed();
    if (keyName.startsWith(QLatin1Char(';')) || keyName.startsWith(QLatin1Char('[')))
        throw Exception(QStringLiteral("the key starts with ';' or '['"));
}

mode_t SharedMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

struct Encoded {
    QByteArray section;
    QByteArray key;
    QByteArray value;
};

Encoded Encode(
    const ProfileCodec& codec, const QString& section, const QString& key, const QString& value)
{
    const auto encode = [&codec](const QString& text, const char* what) {
        std::optional<QByteArray> bytes = codec.Encode(text);
        if (!bytes)
            throw Exception(
                QStringLiteral("the %1 holds characters the file's %2 encoding cannot hold so "
                               "that they read back the same")
                    .arg(QLatin1String(what),
                        codec.IsUtf8() ? QStringLiteral("UTF-8") : QStringLiteral("Latin-1")));
        return *bytes;
    };
    return { encode(section, "section name"), encode(key, "key"), encode(value, "value") };
}

using std::chrono::milliseconds;

// How long a read waits for a file that is being rewritten to settle before
// it reads it as it is; a write refuses instead.
constexpr milliseconds ReadSettleWait { 1200 };
constexpr milliseconds WriteSettleWait { 3000 };

// The snapshot a read or a write works on: the kept one while the file on
// disk is unchanged, else a fresh read once the file has settled. A write
// takes it out of the cache, since it edits the text in place.
std::shared_ptr<CachedSnapshot> Current(const QByteArray& path, bool forWrite)
{
    const FileIdentity now = FileIdentity::Of(path);
    if (std::shared_ptr<CachedSnapshot> kept
        = forWrite ? SnapshotCache::Take(path, now) : SnapshotCache::Find(path, now))
        return kept;
    auto fresh = std::make_shared<CachedSnapshot>();
    fresh->file = FileSnapshot::ReadSettled(
        path, forWrite ? WriteSettleWait : ReadSettleWait, SnapshotCache::LastKnownSize(path));
    if (fresh->file.error == FileSnapshot::Error::None && fresh->file.settled) {
        if (forWrite)
            SnapshotCache::SetLastKnownSize(path, fresh->file.identity.size);
        else
            SnapshotCache::Keep(path, fresh);
    }
    return fresh;
}

// Reads look keys up in what the snapshot remembers of its sections (where
// each starts, and its keys), so that the thirty reads of start-up walk each
// section once.
ProfileLocation Locate(
    CachedSnapshot& snapshot, QByteArrayView section, QByteArrayView key, bool indexed)
{
    const QByteArrayView text(snapshot.file.text);
    auto known = std::find_if(snapshot.sections.begin(), snapshot.sections.end(),
        [&section](const CachedSnapshot::Section& entry) { return entry.name == section; });
    if (known == snapshot.sections.end()) {
        if (snapshot.sections.size() >= 16) // the tool asks for a handful
            snapshot.sections.clear();
        snapshot.sections.push_back(
            { section.toByteArray(), ProfileScanner::FindSection(text, section), {} });
        known = snapshot.sections.end() - 1;
    }
    if (!indexed || known->body < 0)
        return ProfileScanner::LocateFrom(text, known->body, key);
    if (!known->keys)
        known->keys = ProfileScanner::IndexKeys(text, known->body);
    return ProfileScanner::LocateIndexed(text, *known->keys, key);
}

void CheckReadable(const FileSnapshot& file, const QByteArray& target)
{
    const QString path = QFile::decodeName(target);
    switch (file.error) {
    case FileSnapshot::Error::None:
    case FileSnapshot::Error::Missing:
        break;
    case FileSnapshot::Error::Directory:
        throw Exception(path + QStringLiteral(" is a directory"));
    case FileSnapshot::Error::NotRegular:
        throw Exception(path + QStringLiteral(" is not a regular file"));
    case FileSnapshot::Error::TooLarge:
        throw Exception(
            path + QStringLiteral(" is larger than 1 GiB, the most a profile file may hold"));
    case FileSnapshot::Error::Unreadable:
        throw Exception(
            QStringLiteral("cannot read ") + path + QStringLiteral(": ") + Cause(file.errnoValue));
    }
    if (!file.settled)
        throw Exception(path + QStringLiteral(" kept changing on disk; nothing was written"));
}

// Replaces the bytes from..to of the text by added, in place: the text was
// read with room to grow, so a file is never held twice.
void Splice(QByteArray& text, qsizetype from, qsizetype to, QByteArrayView added)
{
    const qsizetype oldSize = text.size();
    const qsizetype delta = added.size() - (to - from);
    if (delta > 0)
        text.resize(oldSize + delta);
    char* data = text.data();
    std::memmove(data + to + delta, data + to, size_t(oldSize - to));
    std::memcpy(data + from, added.data(), size_t(added.size()));
    if (delta < 0)
        text.resize(oldSize + delta);
}

// One attempt at the write on the file as it is now. False when the file
// changed on disk before it could be replaced.
bool WriteOnce(const QByteArray& target, const QString& section, const QString& key,
    const QString& value, NewFileAccess access, const std::optional<QString>& injectedFailure)
{
    const std::shared_ptr<CachedSnapshot> snapshot = Current(target, true);
    FileSnapshot& file = snapshot->file;
    CheckReadable(file, target);
    const bool exists = file.identity.exists;
    // Checked by hand so that root is refused too, as for a read-only file.
    if (exists && (file.mode & 0222) == 0)
        throw Exception(QFile::decodeName(target) + QStringLiteral(" is read-only"));
    if (exists && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        throw Exception(QStringLiteral("cannot write ") + QFile::decodeName(target)
            + QStringLiteral(": ") + Cause(errno));

    const ProfileCodec codec(file.text, snapshot->utf8);
    const Encoded bytes = Encode(codec, section, key, value);
    snapshot->utf8 = codec.KnownUtf8();
    const ProfileLocation at = Locate(*snapshot, bytes.section, bytes.key, false);
    const QByteArrayView text(file.text);
    if (at.keyFound && ValueAsRead(text, at) == value) {
        SnapshotCache::Keep(target, snapshot);
        return true;
    }

    const QByteArrayView eol = ProfileScanner::LineEnding(text);
    QByteArray added;
    qsizetype cutFrom = text.size();
    qsizetype cutTo = text.size();
    if (at.keyFound) {
        cutFrom = at.keyStart;
        cutTo = at.lineEnd;
        added = text.sliced(at.keyStart, at.keyEnd - at.keyStart).toByteArray() + '=' + bytes.value;
    } else {
        if (at.sectionFound)
            cutFrom = cutTo = at.insertAt;
        if (cutFrom == text.size() && !ProfileScanner::EndsWithLineEnding(text))
            added += eol;
        if (!at.sectionFound)
            added.append('[').append(bytes.section).append(']').append(eol);
        added.append(bytes.key).append('=').append(bytes.value).append(eol);
    }
    if (text.size() - (cutTo - cutFrom) + added.size() > FileSnapshot::MaxSize)
        throw Exception(QFile::decodeName(target)
            + QStringLiteral(" would grow larger than 1 GiB, the most a profile file may hold"));

    DurableFileReplacer::Request request;
    request.target = target;
    const bool root = ::geteuid() == 0;
    if (exists) {
        request.mode = file.mode & 07777;
        if (root)
            request.owner = std::make_pair(file.owner, file.group);
    } else if (access == NewFileAccess::OwnerOnly) {
        request.mode = 0600;
        struct stat dir { };
        if (root && ::stat(DurableFileReplacer::DirectoryOf(target).constData(), &dir) == 0)
            request.owner = std::make_pair(dir.st_uid, dir.st_gid);
    } else {
        request.mode = SharedMode();
    }
    const FileIdentity readIdentity = file.identity;
    request.stillCurrent
        = [&target, readIdentity] { return FileIdentity::Of(target) == readIdentity; };
    request.injectedFailure = injectedFailure;

    // From here the snapshot holds the new text; it is kept only once that
    // text is the file.
    Splice(file.text, cutFrom, cutTo, added);
    request.pieces = { QByteArrayView(file.text) };
    std::optional<struct stat> replaced;
    if (!DurableFileReplacer::Replace(request, &replaced))
        return false;
    if (replaced) {
        file.error = FileSnapshot::Error::None;
        file.identity = FileIdentity::FromStat(*replaced);
        file.mode = replaced->st_mode;
        file.owner = replaced->st_uid;
        file.group = replaced->st_gid;
        file.settled = true;
        // Still known to be UTF-8 only if it was and the new line is; a text
        // that was not may have become so, and is asked again when needed.
        if (!(snapshot->utf8 == true && QByteArrayView(added).isValidUtf8()))
            snapshot->utf8.reset();
        snapshot->sections.clear();
        SnapshotCache::Keep(target, snapshot);
    }
    return true;
}

} // namespace

std::optional<QString> PrivateProfile::ReadString(
    const QString& fileName, const QString& section, const QString& key)
{
    const std::shared_ptr<CachedSnapshot> snapshot = Current(QFile::encodeName(fileName), false);
    if (snapshot->file.error != FileSnapshot::Error::None)
        return std::nullopt;
    const ProfileCodec codec(snapshot->file.text, snapshot->utf8);
    const std::optional<QByteArray> sectionBytes = codec.Encode(section);
    const std::optional<QByteArray> keyBytes = codec.Encode(key);
    snapshot->utf8 = codec.KnownUtf8();
    if (!sectionBytes || !keyBytes)
        return std::nullopt;
    const ProfileLocation at = Locate(*snapshot, *sectionBytes, *keyBytes, true);
    if (!at.keyFound)
        return std::nullopt;
    return ValueAsRead(QByteArrayView(snapshot->file.text), at);
}

void PrivateProfile::WriteString(const QString& fileName, const QString& section,
    const QString& key, const QString& value, NewFileAccess access)
{
    try {
        CheckWritable(section, key, value);
        const QByteArray target = ResolveLinks(QFile::encodeName(fileName));
        const std::optional<QString> injected = ProfileFaultInjection::CauseFor(section, key);
        // Other copies of the tool wait while this one reads, edits and
        // replaces the file.
        const ProfileFileLock lock(target);
        for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
            if (WriteOnce(target, section, key, value, access, injected))
                return;
        }
        throw Exception(QFile::decodeName(target)
            + QStringLiteral(" kept changing on disk while it was being written"));
    } catch (const EIniFileException&) {
        throw;
    } catch (const Exception& cause) {
        // The key is named so that a window's Save says which field failed.
        throw EIniFileException(QStringLiteral("Unable to write to ") + fileName,
            QStringLiteral("%1 in [%2]: %3").arg(key, section, cause.Message()));
    }
}

} // namespace platform
