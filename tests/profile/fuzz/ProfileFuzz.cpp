// libFuzzer target for the profile engine. One input is
//   byte 0      what to do: bit 0 write (else read); bits 1-3 decode the
//               section, key and value below as UTF-8 (else Latin-1);
//               bits 4 and 5 take the section and key names from the file's
//               own lines (picked by bytes 1 and 2) instead of the strings
//   bytes 1, 2  which header and which key line of the file to name
//   then three strings (section, key, value), each one length byte (mod 64)
//   and its bytes; the rest of the input is the file's contents.
// Every read is checked against ReferenceProfile. A write must either be
// refused with "Unable to write to <path>", for one of the causes the
// engine documents, and leave every byte of the file as it was; or change
// only the one line it means to (or add one line, or one section header and
// its key line), after which the key reads back as written.
#include "ReferenceProfile.h"
#include "platform/Exception.h"
#include "profile/PrivateProfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>
#include <vector>

using platform::PrivateProfile;

namespace {

[[noreturn]] void Fail(const char* what, const QByteArray& detail = {})
{
    std::fprintf(stderr, "profile fuzz: %s\n%s\n", what, detail.toHex(' ').constData());
    std::abort();
}

void Expect(bool condition, const char* what, const QByteArray& detail = {})
{
    if (!condition)
        Fail(what, detail);
}

// One private directory for the whole run, on a memory file system when
// there is one: every write of the engine flushes to disk.
const QString& WorkDir()
{
    static const QString dir = [] {
        const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        QByteArray pattern = QByteArray(base) + "/profile-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            Fail("cannot create a work directory");
        static const QByteArray removeAtExit = pattern;
        std::atexit([] { QDir(QFile::decodeName(removeAtExit)).removeRecursively(); });
        return QFile::decodeName(pattern);
    }();
    return dir;
}

class Input {
public:
    Input(const uint8_t* data, size_t size)
        : data_(reinterpret_cast<const char*>(data))
        , size_(qsizetype(size))
    {
    }
    uint8_t Byte() { return pos_ < size_ ? uint8_t(data_[pos_++]) : 0; }
    QByteArray String()
    {
        const qsizetype length = qMin<qsizetype>(Byte() % 64, size_ - pos_);
        const QByteArray bytes(data_ + pos_, length);
        pos_ += length;
        return bytes;
    }
    QByteArray Rest() const { return QByteArray(data_ + pos_, size_ - pos_); }

private:
    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

QString Text(const QByteArray& bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

bool IsAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool FitsLatin1(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

// A value read decodes by its own bytes: UTF-8 when they are valid UTF-8
// (a leading U+FEFF kept as a character), Latin-1 otherwise.
QString Decode(QByteArrayView bytes)
{
    if (!bytes.isValidUtf8())
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(bytes);
}

// New text beyond ASCII goes into a file in the file's encoding: UTF-8 when
// all of the file is valid UTF-8, else Latin-1.
QByteArray Encode(const QString& text, bool fileIsUtf8)
{
    return fileIsUtf8 ? text.toUtf8() : text.toLatin1();
}

// The first 2047 characters (not UTF-16 units) of a value.
QString Cut(const QString& value)
{
    qsizetype units = 0;
    for (int characters = 0; units < value.size() && characters < 2047; ++characters)
        units += (value[units].isHighSurrogate() && units + 1 < value.size()
                     && value[units + 1].isLowSurrogate())
            ? 2
            : 1;
    return value.left(units);
}

QString Blankless(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(begin, end - begin);
}

// What a read gives back after value was written.
QString AsRead(const QString& value)
{
    QString text = Blankless(value);
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'')
        && text.back() == text.front())
        text = text.mid(1, text.size() - 2);
    return Cut(text);
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("cannot write the input file");
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail("cannot read the file back");
    return file.readAll();
}

// The reference's answer to a read, as text.
std::optional<QString> ExpectedRead(
    const ReferenceProfile& reference, bool fileIsUtf8, const QString& section, const QString& key)
{
    if (!fileIsUtf8 && (!FitsLatin1(section) || !FitsLatin1(key)))
        return std::nullopt;
    const ReferenceProfile::Place place
        = reference.Find(Encode(section, fileIsUtf8), Encode(key, fileIsUtf8));
    if (!place.keyFound)
        return std::nullopt;
    return Cut(Decode(place.keyLine->value));
}

void CheckRead(const QString& path, const ReferenceProfile& reference, bool fileIsUtf8,
    const QString& section, const QString& key)
{
    const std::optional<QString> read = PrivateProfile::ReadString(path, section, key);
    // A name that the file's encoding cannot hold as itself may be looked up
    // either way; the read only has to survive.
    const auto holds = [fileIsUtf8](const QString& name) {
        return IsAscii(name) || Decode(Encode(name, fileIsUtf8)) == name;
    };
    if (!holds(section) || !holds(key))
        return;
    const std::optional<QString> expected = ExpectedRead(reference, fileIsUtf8, section, key);
    Expect(read.has_value() == expected.has_value(), "a read disagrees on whether the key is there",
        (section + u'/' + key).toUtf8());
    if (read)
        Expect(
            *read == *expected, "a read gives another value", (*read + u'|' + *expected).toUtf8());
}

bool HasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

// The new file must be the old one with exactly the expected change.
void CheckWrittenBytes(const QByteArray& before, const QByteArray& after,
    const ReferenceProfile& reference, bool fileIsUtf8, const QString& section, const QString& key,
    const QString& value)
{
    const QByteArray sectionBytes = Encode(section, fileIsUtf8);
    const QByteArray keyBytes = Encode(key, fileIsUtf8);
    const ReferenceProfile::Place place = reference.Find(sectionBytes, keyBytes);
    const QByteArray valueBytes = Encode(value, fileIsUtf8);
    const QByteArray eol = reference.FirstLineEnding().toByteArray();
    QByteArray expected;
    if (place.keyFound) {
        const ReferenceProfile::Line& line = *place.keyLine;
        expected = before.left(line.nameEnd) + '=' + valueBytes + before.mid(line.end);
    } else {
        const qsizetype at = place.sectionFound ? place.insertAt : before.size();
        QByteArray added;
        // A file of only a byte-order mark may or may not get a line ending
        // after it; the mark stays either way.
        const bool onlyMark = before == "\xEF\xBB\xBF";
        if (at == before.size() && !before.isEmpty() && !before.endsWith('\n')
            && !before.endsWith('\r') && !(onlyMark && !after.startsWith(before + eol)))
            added += eol;
        if (!place.sectionFound)
            added += '[' + sectionBytes + ']' + eol;
        added += keyBytes + '=' + valueBytes + eol;
        expected = before.left(at) + added + before.mid(at);
    }
    if (after != expected)
        Fail("a write changed other bytes than its line", before + "\n--\n" + after);
}

void CheckWrite(const QString& path, const QByteArray& before, const QString& section,
    const QString& key, const QString& value)
{
    const ReferenceProfile reference(before);
    const bool fileIsUtf8 = QByteArrayView(before).isValidUtf8();
    const std::optional<QString> old = ExpectedRead(reference, fileIsUtf8, section, key);

    // Refusals the engine documents, checked before anything is touched.
    const QString keyName = Blankless(key);
    const bool mustRefuse = HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)
        || section.contains(u']') || key.contains(u'=') || keyName.startsWith(u';')
        || keyName.startsWith(u'[');
    // Names are checked with every kind of white space trimmed, which
    // refuses a little more than it must; text beyond ASCII is refused where
    // the file's encoding cannot hold it so that it reads back the same.
    const bool mayRefuseName = key.trimmed().startsWith(u';') || key.trimmed().startsWith(u'[');
    const bool mayRefuseEncoding = !IsAscii(section + key + value);

    bool refused = false;
    try {
        PrivateProfile::WriteString(path, section, key, value);
    } catch (const platform::EIniFileException& error) {
        refused = true;
        Expect(error.Message() == QStringLiteral("Unable to write to ") + path,
            "a refusal names something else than the file", error.Message().toUtf8());
        Expect(mustRefuse || mayRefuseName
                || (mayRefuseEncoding && error.Detail().contains(QStringLiteral("encoding"))),
            "a write was refused without cause",
            (error.Detail() + u'|' + section + u'|' + key + u'|' + value).toUtf8());
    }
    const QByteArray after = ReadFile(path);
    Expect(QDir(WorkDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size()
            == 1,
        "a write left another file beside the file");
    if (refused) {
        Expect(after == before, "a refused write changed the file");
        return;
    }
    Expect(!mustRefuse, "a write that must be refused was carried out",
        (section + u'|' + key + u'|' + value).toUtf8());

    const std::optional<QString> readBack = PrivateProfile::ReadString(path, section, key);
    Expect(readBack.has_value(), "the written key reads as missing", after);
    Expect(*readBack == AsRead(value), "the written value reads back as another",
        (*readBack + u'|' + value).toUtf8() + "\n" + after);

    if (old && *old == value) {
        Expect(after == before, "writing the value a key already holds changed the file");
        return;
    }
    // Non-ASCII names are found by the file's encoding; their bytes are only
    // checked through the read above.
    if (IsAscii(section) && IsAscii(key))
        CheckWrittenBytes(before, after, reference, fileIsUtf8, section, key, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    const uint8_t what = input.Byte();
    const uint8_t sectionPick = input.Byte();
    const uint8_t keyPick = input.Byte();
    const QByteArray sectionBytes = input.String();
    const QByteArray keyBytes = input.String();
    const QByteArray valueBytes = input.String();
    const QByteArray file = input.Rest();

    const QString path = WorkDir() + QStringLiteral("/Accounts.tt");
    WriteFile(path, file);
    const ReferenceProfile reference(file);
    const bool fileIsUtf8 = QByteArrayView(file).isValidUtf8();

    // Names picked from the file's own headers and key lines, so that most
    // inputs reach sections and keys that exist.
    std::vector<QByteArray> headers;
    std::vector<QByteArray> keys;
    for (const ReferenceProfile::Line& line : reference.Lines()) {
        if (line.kind == ReferenceProfile::Kind::Header)
            headers.push_back(line.name);
        else if (line.kind == ReferenceProfile::Kind::Key)
            keys.push_back(line.name);
    }
    QString section = Text(sectionBytes, what & 2);
    QString key = Text(keyBytes, what & 4);
    const QString value = Text(valueBytes, what & 8);
    if ((what & 16) && !headers.empty())
        section = Decode(headers[sectionPick % headers.size()]);
    if ((what & 32) && !keys.empty())
        key = Decode(keys[keyPick % keys.size()]);

    if (what & 1) {
        CheckWrite(path, file, section, key, value);
    } else {
        CheckRead(path, reference, fileIsUtf8, section, key);
        for (const QByteArray& header : headers) {
            for (const QByteArray& name : keys)
                CheckRead(path, reference, fileIsUtf8, Decode(header), Decode(name));
            if (keys.size() * headers.size() > 64)
                break;
        }
    }
    return 0;
}
