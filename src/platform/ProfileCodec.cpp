/*
 * Reads and writes profile text in the encoding ForText chose, and refuses to encode text that the
 * encoding would alter.
 */
#include "platform/ProfileCodec.h"

namespace platform {

ProfileCodec ProfileCodec::ForText(QByteArrayView text)
{
    return ProfileCodec(text.isValidUtf8());
}

QString ProfileCodec::Decode(QByteArrayView bytes) const
{
    return utf8_ ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

std::optional<QByteArray> ProfileCodec::Encode(const QString& text) const
{
    if (utf8_) {
        // toUtf8 would replace an unpaired surrogate, so each high surrogate must be followed by a
        // low one and each low one preceded by a high one.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A lone surrogate has no UTF-8 form.
            if (text[i].isHighSurrogate()
                && (i + 1 == text.size() || !text[i + 1].isLowSurrogate()))
                return std::nullopt;
            if (text[i].isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate()))
                return std::nullopt;
        }
        return text.toUtf8();
    }
    // Latin-1 holds only code points up to 0xFF.
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
    }
    return text.toLatin1();
}

} // namespace platform
