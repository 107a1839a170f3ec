// Draws the tool's artwork and writes it where the main window's design and
// the application take it from:
//   BRELVO.jpg   the main window's logo, 180 x 150, baseline JPEG with three
//                colour components, encoded at the quality that brings it
//                closest to 5662 bytes
//   MAINICON.bmp the application icon, 48 x 48, 32 bits per pixel with an
//                alpha channel, uncompressed
//   BRELVO@2x.jpg, MAINICON@2x.bmp  the same drawings at twice the size
//                (360 x 300 at the logo's quality, 96 x 96), which the
//                windows show on displays scaled above 100 %
// Usage: brelvo_artwork <output directory>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <jpeglib.h>

namespace {

constexpr int LogoWidth = 180;
constexpr int LogoHeight = 150;
constexpr qsizetype LogoTargetBytes = 5662;
constexpr int IconSize = 48;

// The emblem both pictures share: a shield with a bold "B" on it.
void DrawEmblem(QPainter& painter, const QRectF& box)
{
    QPainterPath shield;
    const qreal w = box.width();
    const qreal h = box.height();
    shield.moveTo(box.left() + w * 0.5, box.top());
    shield.lineTo(box.right(), box.top() + h * 0.18);
    shield.cubicTo(box.right(), box.top() + h * 0.62, box.left() + w * 0.75, box.top() + h * 0.86,
        box.left() + w * 0.5, box.bottom());
    shield.cubicTo(box.left() + w * 0.25, box.top() + h * 0.86, box.left(), box.top() + h * 0.62,
        box.left(), box.top() + h * 0.18);
    shield.closeSubpath();

    QLinearGradient metal(box.topLeft(), box.bottomRight());
    metal.setColorAt(0, QColor(255, 214, 102));
    metal.setColorAt(0.5, QColor(233, 150, 36));
    metal.setColorAt(1, QColor(150, 70, 20));
    painter.setPen(QPen(QColor(60, 28, 8), qMax<qreal>(1.0, w / 28)));
    painter.setBrush(metal);
    painter.drawPath(shield);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qRound(h * 0.58));
    painter.setFont(font);
    painter.setPen(QColor(40, 20, 70));
    painter.drawText(box.adjusted(0, -h * 0.06, 0, 0), Qt::AlignCenter, QStringLiteral("B"));
}

// scale 1 draws the picture of the main window's design; 2 the same
// drawing with twice the pixels each way.
QImage DrawLogo(int scale)
{
    QImage logo(LogoWidth * scale, LogoHeight * scale, QImage::Format_RGB32);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const QRect area(0, 0, LogoWidth, LogoHeight);

    QLinearGradient sky(0, 0, 0, LogoHeight);
    sky.setColorAt(0, QColor(18, 22, 64));
    sky.setColorAt(0.6, QColor(44, 74, 140));
    sky.setColorAt(1, QColor(120, 170, 210));
    painter.fillRect(area, sky);

    QRadialGradient glow(QPointF(90, 58), 70);
    glow.setColorAt(0, QColor(255, 240, 200, 150));
    glow.setColorAt(1, QColor(255, 240, 200, 0));
    painter.fillRect(area, glow);

    // A few fixed stars, so that every run draws the same picture.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 255));
    const QPointF stars[] = { { 14, 12 }, { 38, 30 }, { 150, 14 }, { 166, 44 }, { 128, 26 },
        { 24, 58 }, { 60, 10 }, { 110, 8 }, { 158, 72 }, { 8, 84 } };
    for (const QPointF& star : stars)
        painter.drawEllipse(star, 1.3, 1.3);

    // Hills along the bottom.
    QPainterPath hills;
    hills.moveTo(0, 118);
    hills.cubicTo(40, 96, 70, 124, 100, 110);
    hills.cubicTo(130, 96, 160, 112, 180, 104);
    hills.lineTo(180, 150);
    hills.lineTo(0, 150);
    hills.closeSubpath();
    painter.setBrush(QColor(22, 60, 44));
    painter.drawPath(hills);

    DrawEmblem(painter, QRectF(58, 16, 64, 80));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(20);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    painter.setFont(font);
    painter.setPen(QColor(255, 236, 180));
    painter.drawText(QRectF(0, 112, LogoWidth, 30), Qt::AlignCenter, QStringLiteral("BRELVO"));
    return logo;
}

QImage DrawIcon(int scale)
{
    QImage icon(IconSize * scale, IconSize * scale, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    QLinearGradient back(0, 0, 0, IconSize);
    back.setColorAt(0, QColor(44, 74, 140));
    back.setColorAt(1, QColor(18, 22, 64));
    painter.setPen(Qt::NoPen);
    painter.setBrush(back);
    painter.drawRoundedRect(QRectF(1, 1, IconSize - 2, IconSize - 2), 8, 8);
    DrawEmblem(painter, QRectF(8, 4, 32, 40));
    return icon;
}

// A 32-bit bitmap with an alpha channel (BITMAPV4HEADER with bit fields),
// bottom row first: a decoder reads it without decompressing anything.
QByteArray EncodeBitmap(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    constexpr quint32 FileHeaderSize = 14;
    constexpr quint32 InfoHeaderSize = 108;
    const quint32 pixelBytes = quint32(image.width()) * quint32(image.height()) * 4;
    QByteArray data;
    const auto put16 = [&data](quint16 v) {
        data.append(char(v & 0xff)).append(char(v >> 8));
    };
    const auto put32 = [&data](quint32 v) {
        for (int shift = 0; shift < 32; shift += 8)
            data.append(char((v >> shift) & 0xff));
    };
    data.append("BM", 2);
    put32(FileHeaderSize + InfoHeaderSize + pixelBytes);
    put32(0);
    put32(FileHeaderSize + InfoHeaderSize);
    put32(InfoHeaderSize);
    put32(quint32(image.width()));
    put32(quint32(image.height()));
    put16(1); // planes
    put16(32); // bits per pixel
    put32(3); // BI_BITFIELDS
    put32(pixelBytes);
    put32(3780); // 96 pixels per inch, in pixels per metre
    put32(3780);
    put32(0);
    put32(0);
    put32(0x00ff0000); // red, green, blue and alpha masks
    put32(0x0000ff00);
    put32(0x000000ff);
    put32(0xff000000);
    put32(0x73524742); // 'sRGB'
    data.append(QByteArray(36 + 12, '\0')); // end points and gamma, unused
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            put32(row[x]);
    }
    return data;
}

// Baseline JPEG, three components, at the given quality.
QByteArray EncodeJpeg(const QImage& image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors); // exits the program on an error
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray data(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return data;
}

// The quality at which the logo's JPEG comes closest to its designed size.
int LogoQuality(const QImage& logo)
{
    int best = 0;
    qsizetype bestSize = 0;
    for (int quality = 1; quality <= 100; ++quality) {
        const qsizetype size = EncodeJpeg(logo, quality).size();
        if (best == 0 || qAbs(size - LogoTargetBytes) < qAbs(bestSize - LogoTargetBytes)) {
            best = quality;
            bestSize = size;
        }
    }
    return best;
}

bool Write(const QString& fileName, const QByteArray& data)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "Unable to write to %s: %s\n", qPrintable(fileName),
            qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QImage logo = DrawLogo(1);
    const int quality = LogoQuality(logo);
    const QByteArray logoJpeg = EncodeJpeg(logo, quality);
    const QByteArray largeLogoJpeg = EncodeJpeg(DrawLogo(2), quality);
    if (!Write(out.filePath(QStringLiteral("BRELVO.jpg")), logoJpeg)
        || !Write(out.filePath(QStringLiteral("BRELVO@2x.jpg")), largeLogoJpeg))
        return 1;
    for (const auto& [name, scale] :
        { std::pair { "MAINICON.bmp", 1 }, { "MAINICON@2x.bmp", 2 } }) {
        if (!Write(out.filePath(QString::fromLatin1(name)), EncodeBitmap(DrawIcon(scale))))
            return 1;
    }
    std::printf("BRELVO.jpg: %lld bytes at quality %d; BRELVO@2x.jpg: %lld bytes\n",
        static_cast<long long>(logoJpeg.size()), quality,
        static_cast<long long>(largeLogoJpeg.size()));
    return 0;
}
