#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// A second, deliberately plain reading of profile text, written apart from
// the engine so that the fuzz target can tell what a read must return and
// which bytes a write must keep. It splits the text into lines first and
// then looks at each line on its own; it cares nothing for speed.
class ReferenceProfile {
public:
    enum class Kind { Ignored, Comment, Header, Key };

    struct Line {
        qsizetype start = 0; // first byte of the line
        qsizetype end = 0; // before its line ending
        qsizetype next = 0; // first byte of the next line
        Kind kind = Kind::Ignored;
        QByteArray name; // section or key name, blanks around it removed
        qsizetype nameStart = 0; // the key's name as spelt in the line
        qsizetype nameEnd = 0;
        QByteArray value; // blanks and one pair of quotes removed
    };

    struct Place {
        bool sectionFound = false;
        bool keyFound = false;
        const Line* keyLine = nullptr;
        // Section found, key missing: where a new key line goes, just after
        // the section's last key line (or its header line).
        qsizetype insertAt = 0;
    };

    explicit ReferenceProfile(QByteArrayView text);

    const std::vector<Line>& Lines() const { return lines_; }
    Place Find(QByteArrayView section, QByteArrayView key) const;
    QByteArrayView FirstLineEnding() const;

    static QByteArray Blankless(QByteArrayView bytes);
    static bool SameName(QByteArrayView a, QByteArrayView b);

private:
    QByteArray text_;
    std::vector<Line> lines_;
};
