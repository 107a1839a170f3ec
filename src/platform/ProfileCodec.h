#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// The text encoding of one profile file, chosen from its bytes: UTF-8 when
// the whole file is valid UTF-8 (plain ASCII and a new, empty file included),
// Latin-1 otherwise. A value read and written back unchanged therefore gives
// back the very bytes it was read from.
class ProfileCodec {
public:
    static ProfileCodec ForText(QByteArrayView text);

    bool IsUtf8() const { return utf8_; }
    QString Decode(QByteArrayView bytes) const;
    // Empty when the text holds a character the file's encoding cannot hold.
    std::optional<QByteArray> Encode(const QString& text) const;

private:
    explicit ProfileCodec(bool utf8)
        : utf8_(utf8)
    {
    }
    bool utf8_;
};

} // namespace platform
