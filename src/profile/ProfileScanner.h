#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace platform {

// Where one key of one section stands in profile text, as byte offsets.
// The text is read by the common private-profile rules:
// - a UTF-8 byte-order mark at the start is skipped;
// - CRLF, LF and a lone CR end lines;
// - a line whose first non-blank byte is ';' is a comment;
// - a line whose first non-blank byte is '[' is a section header whose name
//   ends at the first ']' (or the line's end); lines before the first header
//   are ignored;
// - any other line holding '=' is a key; the rest are ignored;
// - names compare without regard to ASCII letter case, with blanks (space,
//   tab) around them ignored; only the first matching section is searched
//   and in it the first matching key wins;
// - a value loses its surrounding blanks, then one matching pair of
//   surrounding quotes ("..." or '...').
struct ProfileLocation {
    bool sectionFound = false;
    bool keyFound = false;
    // Key found: the key's name as spelt in the file, then the end of its
    // line (before the line ending), then the value as read.
    qsizetype keyStart = 0;
    qsizetype keyEnd = 0;
    qsizetype lineEnd = 0;
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
    // Section found, key missing: where the key's new line goes, just after
    // the section's last key (or its header). It is the start of a line, or
    // the end of the text when that line has no line ending.
    qsizetype insertAt = 0;
};

// The key lines of one section, in order, for looking keys up without
// walking the section again: the hash of each key's name (see KeyHash), kept
// apart so that a search runs over a plain array, and where its line starts.
struct KeyLines {
    std::vector<quint32> hashes;
    std::vector<qsizetype> starts;
};

class ProfileScanner {
public:
    // Scans the text once, without copying it.
    static ProfileLocation Locate(QByteArrayView text, QByteArrayView section, QByteArrayView key);
    // Where the body of the first matching section starts (the line after
    // its header), or -1.
    static qsizetype FindSection(QByteArrayView text, QByteArrayView section);
    // Locate, given FindSection's answer.
    static ProfileLocation LocateFrom(QByteArrayView text, qsizetype body, QByteArrayView key);
    // Every key line of the section whose body starts at body, in order.
    static KeyLines IndexKeys(QByteArrayView text, qsizetype body);
    // Locate by IndexKeys' answer.
    static ProfileLocation LocateIndexed(
        QByteArrayView text, const KeyLines& keys, QByteArrayView key);
    // Equal for names that NamesEqual finds equal; looks at the length and
    // the ends of the name only.
    static quint32 KeyHash(QByteArrayView name);

    // The line ending the text uses first: CRLF, LF or CR; LF when it has none.
    static QByteArrayView LineEnding(QByteArrayView text);
    // True also for text that holds nothing but a byte-order mark.
    static bool EndsWithLineEnding(QByteArrayView text);
    // Where the text proper starts: after a UTF-8 byte-order mark.
    static qsizetype TextStart(QByteArrayView text);

    static QByteArrayView Trimmed(QByteArrayView bytes);
    static bool NamesEqual(QByteArrayView a, QByteArrayView b);
};

} // namespace platform
