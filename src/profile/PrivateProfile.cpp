#include "profile/PrivateProfile.h"

#include "platform/Exception.h"
#include "profile/DurableFileReplacer.h"
#include "profile/FileSnapshot.h"
#include "profile/ProfileCodec.h"
#include "profile/ProfileFaultInjection.h"
#include "profile/ProfileScanner.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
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

// One attempt at the write on the file as it is now. False when the file
// changed on disk before it could be replaced.
bool WriteOnce(const QByteArray& target, const QString& section, const QString& key,
    const QString& value, NewFileAccess access, const std::optional<QString>& injectedFailure)
{
    const FileSnapshot file = FileSnapshot::Read(target);
    if (file.isDirectory)
        throw Exception(QFile::decodeName(target) + QStringLiteral(" is a directory"));
    if (file.error != 0 && file.error != ENOENT)
        throw Exception(QStringLiteral("cannot read ") + QFile::decodeName(target)
            + QStringLiteral(": ") + Cause(file.error));
    const bool exists = file.identity.exists;
    // Checked by hand so that root is refused too, as for a read-only file.
    if (exists && (file.mode & 0222) == 0)
        throw Exception(QFile::decodeName(target) + QStringLiteral(" is read-only"));
    if (exists && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        throw Exception(QStringLiteral("cannot write ") + QFile::decodeName(target)
            + QStringLiteral(": ") + Cause(errno));

    const ProfileCodec codec(file.text);
    const Encoded bytes = Encode(codec, section, key, value);
    const QByteArrayView text(file.text);
    const ProfileLocation at = ProfileScanner::Locate(text, bytes.section, bytes.key);
    if (at.keyFound && ValueAsRead(text, at) == value)
        return true;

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

    DurableFileReplacer::Request request;
    request.target = target;
    request.pieces = { text.first(cutFrom), QByteArrayView(added), text.sliced(cutTo) };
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
    request.stillCurrent = [&target, &file] { return FileIdentity::Of(target) == file.identity; };
    request.injectedFailure = injectedFailure;
    return DurableFileReplacer::Replace(request);
}

} // namespace

std::optional<QString> PrivateProfile::ReadString(
    const QString& fileName, const QString& section, const QString& key)
{
    const FileSnapshot file = FileSnapshot::Read(QFile::encodeName(fileName));
    if (file.error != 0)
        return std::nullopt;
    const ProfileCodec codec(file.text);
    const std::optional<QByteArray> sectionBytes = codec.Encode(section);
    const std::optional<QByteArray> keyBytes = codec.Encode(key);
    if (!sectionBytes || !keyBytes)
        return std::nullopt;
    const QByteArrayView text(file.text);
    const ProfileLocation at = ProfileScanner::Locate(text, *sectionBytes, *keyBytes);
    if (!at.keyFound)
        return std::nullopt;
    return ValueAsRead(text, at);
}

void PrivateProfile::WriteString(const QString& fileName, const QString& section,
    const QString& key, const QString& value, NewFileAccess access)
{
    try {
        CheckWritable(section, key, value);
        const QByteArray target = ResolveLinks(QFile::encodeName(fileName));
        const std::optional<QString> injected = ProfileFaultInjection::CauseFor(section, key);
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
