#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// Decodes JPEG data with libjpeg into an image. Any fault in the data,
// including what libjpeg only warns about (a truncated or damaged stream),
// is raised as a platform::Exception naming the source and the cause.
class JpegDecoder {
public:
    static QImage Decode(const QByteArray& data, const QString& sourceName);
    // Reads and decodes a file (or a Qt resource path).
    static QImage DecodeFile(const QString& fileName);
};

} // namespace platform
