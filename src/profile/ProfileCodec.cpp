#include "profile/ProfileCodec.h"

#include <algorithm>

namespace platform {

namespace {
bool IsAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
        [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}
bool IsAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}
} // namespace

bool ProfileCodec::IsUtf8() const
{
    if (!utf8_)
        utf8_ = fileText_.isValidUtf8();
    return *utf8_;
}

QString ProfileCodec::Decode(QByteArrayView bytes) const
{
    if (IsAscii(bytes) || !IsUtf8())
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(bytes);
}

std::optional<QByteArray> ProfileCodec::Encode(const QString& text) const
{
    if (IsAscii(text))
        return text.toLatin1();
    if (IsUtf8()) {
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
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
    }
    return text.toLatin1();
}

} // namespace platform
