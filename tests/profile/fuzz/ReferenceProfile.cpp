/*
 * Parses profile bytes once, in the constructor, into a list of lines with their byte offsets,
 * their kind and, for headers and key lines, a name trimmed of blanks; key lines also keep their
 * trimmed, unquoted value. Find walks that list to the first matching header and scans up to the
 * next header for the key, while FirstLineEnding reads the first line's ending. Names fold only
 * ASCII letters and trim only spaces and tabs, so matching works on raw bytes in either encoding.
 */
#include "ReferenceProfile.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// Removes one matching outer pair only: "'a'" gives "a", while a lone quote or a mismatched pair
// such as "\"x'" comes back unchanged.
QByteArray Unquoted(QByteArray value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QByteArray ReferenceProfile::Blankless(QByteArrayView bytes)
{
    QByteArray text = bytes.toByteArray();
    while (!text.isEmpty() && IsBlank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

bool ReferenceProfile::SameName(QByteArrayView a, QByteArrayView b)
{
    const QByteArray x = Blankless(a);
    const QByteArray y = Blankless(b);
    if (x.size() != y.size())
        return false;
    for (qsizetype i = 0; i < x.size(); ++i) {
        if (Lower(x[i]) != Lower(y[i]))
            return false;
    }
    return true;
}

ReferenceProfile::ReferenceProfile(QByteArrayView text)
    : text_(text.toByteArray())
{
    // A leading UTF-8 byte-order mark is skipped so it never joins the first line, but offsets
    // still count from byte 0 and index text_ directly.
    qsizetype pos = text_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < text_.size()) {
        Line line;
        line.start = pos;
        qsizetype end = pos;
        // CR LF is one ending and a lone CR or LF is one each, so "A\r\rB" holds an empty line
        // between A and B.
        while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n')
            ++end;
        line.end = end;
        if (end == text_.size())
            line.next = end;
        else if (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n')
            line.next = end + 2;
        else
            line.next = end + 1;
        pos = line.next;

        const QByteArray content = text_.mid(line.start, line.end - line.start);
        const QByteArray trimmed = Blankless(content);
        // A leading ';' makes a comment even if an '=' follows, and a leading '[' makes a header
        // before any '=' is looked for.
        if (trimmed.startsWith(';')) {
            line.kind = Kind::Comment;
        } else if (trimmed.startsWith('[')) {
            line.kind = Kind::Header;
            const qsizetype close = trimmed.indexOf(']');
            line.name = Blankless(trimmed.mid(1, close < 0 ? -1 : close - 1));
        } else if (const qsizetype equals = content.indexOf('='); equals >= 0) {
            line.kind = Kind::Key;
            line.name = Blankless(content.left(equals));
            qsizetype first = 0;
            while (IsBlank(content[first]))
                ++first;
            line.nameStart = line.start + first;
            line.nameEnd = line.nameStart + line.name.size();
            line.value = Unquoted(Blankless(content.mid(equals + 1)));
        }
        lines_.push_back(line);
    }
}

// Only the first matching header is searched. insertAt moves past each key line, so for
// "[S]\nA=1\n;c\n" a new key goes at offset 8, after "A=1" and before the comment.
ReferenceProfile::Place ReferenceProfile::Find(QByteArrayView section, QByteArrayView key) const
{
    Place place;
    std::size_t i = 0;
    while (
        i < lines_.size() && !(lines_[i].kind == Kind::Header && SameName(lines_[i].name, section)))
        ++i;
    if (i == lines_.size())
        return place;
    place.sectionFound = true;
    place.insertAt = lines_[i].next;
    for (++i; i < lines_.size() && lines_[i].kind != Kind::Header; ++i) {
        if (lines_[i].kind != Kind::Key)
            continue;
        place.insertAt = lines_[i].next;
        if (SameName(lines_[i].name, key)) {
            place.keyFound = true;
            place.keyLine = &lines_[i];
            return place;
        }
    }
    return place;
}

// Only the first line decides: "A\r\nB" gives CR LF, while an empty text or an unended first line
// falls back to LF.
QByteArrayView ReferenceProfile::FirstLineEnding() const
{
    for (const Line& line : lines_) {
        if (line.next == line.end)
            break;
        return QByteArrayView(text_).sliced(line.end, line.next - line.end);
    }
    return "\n";
}
