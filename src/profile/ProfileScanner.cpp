#include "profile/ProfileScanner.h"

#include <algorithm>
#include <cstring>
#include <string.h>

namespace platform {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Walks the text line by line. The next LF and CR are remembered so that a
// file with only one kind of line ending is not searched again per line.
class LineCursor {
public:
    LineCursor(QByteArrayView text, qsizetype start)
        : data_(text.data())
        , size_(text.size())
        , pos_(start)
    {
    }

    bool Next(qsizetype& start, qsizetype& end)
    {
        if (pos_ >= size_)
            return false;
        if (nextLf_ < pos_)
            nextLf_ = Find('\n', size_);
        // Only up to the next LF: a file without CRs is not searched to its
        // end for every line. Finding none there leaves nextCr_ at nextLf_.
        if (nextCr_ < pos_)
            nextCr_ = Find('\r', nextLf_);
        start = pos_;
        end = nextLf_ < nextCr_ ? nextLf_ : nextCr_;
        // size_ stands for "none found": a final CR is followed by no LF even
        // though the two positions are adjacent.
        if (end == size_)
            pos_ = size_;
        else if (end == nextCr_ && nextCr_ + 1 == nextLf_ && nextLf_ < size_)
            pos_ = end + 2;
        else
            pos_ = end + 1;
        return true;
    }

    // The next line of a section's body that holds a key: its start, where
    // its name begins, its '=' and its end. Blank lines, comments and lines
    // without '=' are passed over; false at the end of the text or at the
    // next section header.
    bool NextKeyLine(qsizetype& start, qsizetype& first, qsizetype& equals, qsizetype& end)
    {
        while (Next(start, end)) {
            first = start;
            while (first < end && IsBlank(data_[first]))
                ++first;
            if (first == end || data_[first] == ';')
                continue;
            if (data_[first] == '[')
                return false;
            const void* hit = std::memchr(data_ + first, '=', size_t(end - first));
            if (!hit)
                continue;
            equals = static_cast<const char*>(hit) - data_;
            return true;
        }
        return false;
    }

    qsizetype Position() const { return pos_; }

private:
    qsizetype Find(char c, qsizetype limit) const
    {
        const void* hit = std::memchr(data_ + pos_, c, size_t(limit - pos_));
        return hit ? static_cast<const char*>(hit) - data_ : limit;
    }

    const char* data_;
    qsizetype size_;
    qsizetype pos_;
    qsizetype nextLf_ = -1;
    qsizetype nextCr_ = -1;
};

} // namespace

qsizetype ProfileScanner::TextStart(QByteArrayView text)
{
    return (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) ? 3 : 0;
}

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// If the line holding pos is the header of the wanted section, the start of
// the line after it; else -1. lineEnd receives the end of that line.
qsizetype HeaderBody(QByteArrayView text, qsizetype textStart, qsizetype pos, QByteArrayView wanted,
    qsizetype& lineEnd)
{
    const char* data = text.data();
    qsizetype lineStart = textStart;
    for (const char ending : { '\n', '\r' }) {
        const void* before = ::memrchr(data + textStart, ending, size_t(pos - textStart));
        if (before)
            lineStart = std::max<qsizetype>(lineStart, static_cast<const char*>(before) - data + 1);
    }
    const char* lf
        = static_cast<const char*>(std::memchr(data + pos, '\n', size_t(text.size() - pos)));
    const char* cr = static_cast<const char*>(
        std::memchr(data + pos, '\r', size_t((lf ? lf - data : text.size()) - pos)));
    const qsizetype end = cr ? cr - data : (lf ? lf - data : text.size());
    lineEnd = end;
    qsizetype open = lineStart;
    while (open < end && IsBlank(data[open]))
        ++open;
    if (open == end || data[open] != '[')
        return -1;
    const char* close
        = static_cast<const char*>(std::memchr(data + open + 1, ']', size_t(end - open - 1)));
    const qsizetype nameEnd = close ? close - data : end;
    if (!ProfileScanner::NamesEqual(
            ProfileScanner::Trimmed(text.sliced(open + 1, nameEnd - open - 1)), wanted))
        return -1;
    if (end < text.size() && data[end] == '\r' && end + 1 < text.size() && data[end + 1] == '\n')
        return end + 2;
    return end < text.size() ? end + 1 : end;
}

// The longest run of the name that holds no ASCII letter: it is spelt the
// same in every header that matches the name regardless of letter case.
QByteArrayView CaseFreeRun(QByteArrayView name)
{
    QByteArrayView best;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i == name.size() || IsLetter(name[i])) {
            if (i - runStart > best.size())
                best = name.sliced(runStart, i - runStart);
            runStart = i + 1;
        }
    }
    return best;
}

} // namespace

qsizetype ProfileScanner::FindSection(QByteArrayView text, QByteArrayView section)
{
    const QByteArrayView wanted = Trimmed(section);
    const qsizetype start = TextStart(text);
    // Searches for the part of the name that letter case cannot change (say
    // " 500" of "ACCOUNT 500") and checks each hit's line; else for '['.
    QByteArrayView needle = CaseFreeRun(wanted);
    if (needle.size() < 2)
        needle = "[";
    const char* data = text.data();
    qsizetype pos = start;
    while (pos < text.size()) {
        const void* hit
            = ::memmem(data + pos, size_t(text.size() - pos), needle.data(), size_t(needle.size()));
        if (!hit)
            return -1;
        const qsizetype at = static_cast<const char*>(hit) - data;
        qsizetype lineEnd = 0;
        const qsizetype body = HeaderBody(text, start, at, wanted, lineEnd);
        if (body >= 0)
            return body;
        // A name that holds a line break can match at the very end of a
        // line; the search still moves past the hit.
        pos = std::max(lineEnd, at + 1);
    }
    return -1;
}

QByteArrayView ProfileScanner::Trimmed(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && IsBlank(bytes[begin]))
        ++begin;
    while (end > begin && IsBlank(bytes[end - 1]))
        --end;
    return bytes.sliced(begin, end - begin);
}

bool ProfileScanner::NamesEqual(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

ProfileLocation ProfileScanner::Locate(
    QByteArrayView text, QByteArrayView section, QByteArrayView key)
{
    return LocateFrom(text, FindSection(text, section), key);
}

ProfileLocation ProfileScanner::LocateFrom(QByteArrayView text, qsizetype body, QByteArrayView key)
{
    const QByteArrayView wantedKey = Trimmed(key);
    const char* data = text.data();
    ProfileLocation found;
    if (body < 0)
        return found;
    found.sectionFound = true;
    found.insertAt = body;
    LineCursor lines(text, body);
    qsizetype start = 0, first = 0, equalsAt = 0, end = 0;
    // Only the first matching section is searched.
    while (lines.NextKeyLine(start, first, equalsAt, end)) {
        found.insertAt = lines.Position();
        const QByteArrayView name = Trimmed(text.sliced(first, equalsAt - first));
        if (!NamesEqual(name, wantedKey))
            continue;
        found.keyFound = true;
        found.keyStart = first;
        found.keyEnd = first + name.size();
        found.lineEnd = end;
        qsizetype valueStart = equalsAt + 1;
        qsizetype valueEnd = end;
        while (valueStart < valueEnd && IsBlank(data[valueStart]))
            ++valueStart;
        while (valueEnd > valueStart && IsBlank(data[valueEnd - 1]))
            --valueEnd;
        if (valueEnd - valueStart >= 2 && (data[valueStart] == '"' || data[valueStart] == '\'')
            && data[valueEnd - 1] == data[valueStart]) {
            ++valueStart;
            --valueEnd;
        }
        found.valueStart = valueStart;
        found.valueEnd = valueEnd;
        break;
    }
    return found;
}

quint32 ProfileScanner::KeyHash(QByteArrayView name)
{
    quint32 hash = quint32(name.size()) * 16777619u;
    const qsizetype ends = std::min<qsizetype>(name.size(), 6);
    for (qsizetype i = 0; i < ends; ++i) {
        hash = (hash ^ quint8(FoldAscii(name[i]))) * 16777619u;
        hash = (hash ^ quint8(FoldAscii(name[name.size() - 1 - i]))) * 16777619u;
    }
    return hash;
}

KeyLines ProfileScanner::IndexKeys(QByteArrayView text, qsizetype body)
{
    KeyLines keys;
    if (body < 0)
        return keys;
    LineCursor lines(text, body);
    qsizetype start = 0, first = 0, equals = 0, end = 0;
    while (lines.NextKeyLine(start, first, equals, end)) {
        keys.hashes.push_back(KeyHash(Trimmed(text.sliced(first, equals - first))));
        keys.starts.push_back(start);
    }
    return keys;
}

ProfileLocation ProfileScanner::LocateIndexed(
    QByteArrayView text, const KeyLines& keys, QByteArrayView key)
{
    const auto hit = std::find(keys.hashes.begin(), keys.hashes.end(), KeyHash(Trimmed(key)));
    if (hit != keys.hashes.end()) {
        // No key line before this one can match; the walk from here ends at
        // once when this is the key (else the hashes only collided).
        return LocateFrom(text, keys.starts[size_t(hit - keys.hashes.begin())], key);
    }
    ProfileLocation missing;
    missing.sectionFound = true;
    return missing;
}

QByteArrayView ProfileScanner::LineEnding(QByteArrayView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            return "\n";
        if (text[i] == '\r')
            return (i + 1 < text.size() && text[i + 1] == '\n') ? QByteArrayView("\r\n")
                                                                : QByteArrayView("\r");
    }
    return "\n";
}

bool ProfileScanner::EndsWithLineEnding(QByteArrayView text)
{
    return text.size() == TextStart(text) || text.back() == '\n' || text.back() == '\r';
}

} // namespace platform
