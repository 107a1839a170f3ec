#include "profile/ProfileScanner.h"

#include <cstring>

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
            nextLf_ = Find('\n');
        if (nextCr_ < pos_)
            nextCr_ = Find('\r');
        start = pos_;
        end = nextLf_ < nextCr_ ? nextLf_ : nextCr_;
        // size_ stands for "none found": a final CR is followed by no LF even
        // though the two positions are adjacent.
        if (end == size_)
            pos_ = size_;
        else if (end == nextCr_ && nextLf_ < size_ && nextCr_ + 1 == nextLf_)
            pos_ = end + 2;
        else
            pos_ = end + 1;
        return true;
    }

    qsizetype Position() const { return pos_; }

private:
    qsizetype Find(char c) const
    {
        const void* hit = std::memchr(data_ + pos_, c, size_t(size_ - pos_));
        return hit ? static_cast<const char*>(hit) - data_ : size_;
    }

    const char* data_;
    qsizetype size_;
    qsizetype pos_;
    qsizetype nextLf_ = -1;
    qsizetype nextCr_ = -1;
};

qsizetype TextStart(QByteArrayView text)
{
    return (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) ? 3 : 0;
}

// Finds the header of the wanted section by jumping from '[' to '[' rather
// than walking every line: most lines of a large file are keys. Returns the
// start of the line after that header, or -1.
qsizetype SkipToSection(QByteArrayView text, QByteArrayView wanted)
{
    const char* data = text.data();
    const qsizetype start = TextStart(text);
    qsizetype pos = start;
    while (pos < text.size()) {
        const void* hit = std::memchr(data + pos, '[', size_t(text.size() - pos));
        if (!hit)
            return -1;
        const qsizetype open = static_cast<const char*>(hit) - data;
        pos = open + 1;
        qsizetype before = open;
        while (before > start && IsBlank(data[before - 1]))
            --before;
        if (before > start && data[before - 1] != '\n' && data[before - 1] != '\r')
            continue; // a '[' inside a line
        qsizetype end = pos;
        while (end < text.size() && data[end] != '\n' && data[end] != '\r')
            ++end;
        const char* close
            = static_cast<const char*>(std::memchr(data + pos, ']', size_t(end - pos)));
        const qsizetype nameEnd = close ? close - data : end;
        if (!ProfileScanner::NamesEqual(
                ProfileScanner::Trimmed(text.sliced(pos, nameEnd - pos)), wanted)) {
            pos = end;
            continue;
        }
        if (end < text.size() && data[end] == '\r' && end + 1 < text.size()
            && data[end + 1] == '\n')
            return end + 2;
        return end < text.size() ? end + 1 : end;
    }
    return -1;
}

} // namespace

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
    const QByteArrayView wantedSection = Trimmed(section);
    const QByteArrayView wantedKey = Trimmed(key);
    const char* data = text.data();
    ProfileLocation found;
    const qsizetype body = SkipToSection(text, wantedSection);
    if (body < 0)
        return found;
    found.sectionFound = true;
    found.insertAt = body;
    LineCursor lines(text, body);
    qsizetype start = 0;
    qsizetype end = 0;
    while (lines.Next(start, end)) {
        qsizetype first = start;
        while (first < end && IsBlank(data[first]))
            ++first;
        if (first == end)
            continue;
        if (data[first] == '[')
            break; // only the first matching section is searched
        if (data[first] == ';')
            continue;
        const char* equals
            = static_cast<const char*>(std::memchr(data + first, '=', size_t(end - first)));
        if (!equals)
            continue;
        const qsizetype equalsAt = equals - data;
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
    return !text.isEmpty() && (text.back() == '\n' || text.back() == '\r');
}

} // namespace platform
