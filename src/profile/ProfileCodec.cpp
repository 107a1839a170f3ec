/*
 * Turns profile bytes into text and back. Decode judges each slice alone: ASCII or invalid UTF-8
 * becomes Latin-1, anything else UTF-8 with a leading BOM kept. Encode judges the whole file:
 * ASCII passes, other text becomes UTF-8 when the file is valid UTF-8, else Latin-1. It refuses
 * text that would not read back the same. IsUtf8 computes file validity once into the mutable
 * utf8_, which KnownUtf8 hands back for the caller to reuse.
 */
#include "profile/ProfileCodec.h"

#include <QStringDecoder>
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
bool HasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate without a following low one, or a low one without a preceding high one,
        // has no UTF-8 form.
        if (text[i].isHighSurrogate() && (i + 1 == text.size() || !text[i + 1].isLowSurrogate()))
            return true;
        if (text[i].isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate()))
            return true;
    }
    return false;
}
} // namespace

bool ProfileCodec::IsUtf8() const
{
    if (!utf8_)
        utf8_ = fileText_.isValidUtf8();
    return *utf8_;
}

QString ProfileCodec::Decode(QByteArrayView bytes)
{
    if (IsAscii(bytes) || !bytes.isValidUtf8())
        return QString::fromLatin1(bytes);
    // Keeps a leading byte-order mark as the character it is.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

std::optional<QByteArray> ProfileCodec::Encode(const QString& text) const
{
    if (IsAscii(text))
        return text.toLatin1();
    if (IsUtf8()) {
        if (HasLoneSurrogate(text)) // no UTF-8 form
            return std::nullopt;
        return text.toUtf8();
    }
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
    }
    // E.g. "Ã©" gives bytes C3 A9, valid UTF-8 that reads back as "é", so it is refused.
    QByteArray bytes = text.toLatin1();
    // Latin-1 bytes that happen to be valid UTF-8 would read back as other
    // text.
    if (QByteArrayView(bytes).isValidUtf8())
        return std::nullopt;
    return bytes;
}

} // namespace platform
