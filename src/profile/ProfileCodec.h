#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// How text crosses into the bytes of one profile file.
//
// Reading: each value is decoded by its own bytes, UTF-8 when they are valid
// UTF-8, Latin-1 otherwise; a leading U+FEFF is part of the value. So the
// decision for one value never depends on other lines, and it cannot flip
// between reading a value and writing it back after another line changed.
//
// Writing: plain ASCII is written as is. Other text is written as UTF-8 when
// the whole file is valid UTF-8 (a new, empty file included), as Latin-1
// otherwise, and only when it reads back as the same text.
class ProfileCodec {
public:
    // The codec refers to the text, which must outlive it.
    // utf8: whether the text is valid UTF-8, when already known.
    explicit ProfileCodec(QByteArrayView fileText, std::optional<bool> utf8 = {})
        : fileText_(fileText)
        , utf8_(utf8)
    {
    }
    std::optional<bool> KnownUtf8() const { return utf8_; }

    // Whether new text beyond ASCII goes into this file as UTF-8.
    bool IsUtf8() const;
    static QString Decode(QByteArrayView bytes);
    // Empty when the file's encoding cannot hold the text so that it reads
    // back the same.
    std::optional<QByteArray> Encode(const QString& text) const;

private:
    QByteArrayView fileText_;
    mutable std::optional<bool> utf8_;
};

} // namespace platform
