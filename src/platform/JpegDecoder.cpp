#include "platform/JpegDecoder.h"

#include "platform/Exception.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform {

namespace {

struct ErrorManager {
    jpeg_error_mgr base; // first, so libjpeg's pointer is also ours
    std::jmp_buf resume;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void FailDecoding(j_common_ptr info)
{
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->base.format_message(info, errors->message);
    std::longjmp(errors->resume, 1);
}

// libjpeg goes on after a warning with made-up pixels; the system takes a
// damaged picture as an error instead.
void FailOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        FailDecoding(info);
}

// Only trivially destructible objects live in this frame, so the jump back
// from libjpeg's error exit skips no destructor. The image is owned by the
// caller.
bool DecodeInto(const unsigned char* data, unsigned long size, QImage* image, char* cause)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = FailDecoding;
    errors.base.emit_message = FailOnWarning;
    errors.message[0] = '\0';
    if (setjmp(errors.resume)) {
        std::snprintf(cause, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Straight into 32-bit RGB, the layout windows are drawn in: a picture
    // in any other layout is converted on every painting, in worker threads.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    info.out_color_space = JCS_EXT_BGRA;
#else
    info.out_color_space = JCS_EXT_ARGB;
#endif
    jpeg_start_decompress(&info);
    *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
        QImage::Format_RGB32);
    if (image->isNull()) {
        std::snprintf(cause, JMSG_LENGTH_MAX, "%s", "Not enough memory for the picture");
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage JpegDecoder::Decode(const QByteArray& data, const QString& sourceName)
{
    QImage image;
    char cause[JMSG_LENGTH_MAX] = {};
    if (!DecodeInto(reinterpret_cast<const unsigned char*>(data.constData()),
            static_cast<unsigned long>(data.size()), &image, cause))
        throw Exception(QStringLiteral("Unable to decode the picture %1").arg(sourceName),
            QString::fromLocal8Bit(cause));
    return image;
}

} // namespace platform
