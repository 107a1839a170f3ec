#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// The text encoding of one profile file, chosen from its bytes: UTF-8 when
// the whole file is valid UTF-8 (plain ASCII and a new, empty file included),
// Latin-1 otherwise. A value read and written back unchanged therefore gives
// back the very bytes it was read from. ASCII text is the same either way,
// so the file is only checked once text beyond ASCII is met.
class ProfileCodec {
public:
    // The codec refers to the text, which must outlive it.
    explicit ProfileCodec(QByteArrayView fileText)
        : fileText_(fileText)
    {
    }

    bool IsUtf8() const;
    QString Decode(QByteArrayView bytes) const;
    // Empty when the text holds a character the file's encoding cannot hold.
    std::optional<QByteArray> Encode(const QString& text) const;

private:
    QByteArrayView fileText_;
    mutable std::optional<bool> utf8_;
};

} // namespace platform
