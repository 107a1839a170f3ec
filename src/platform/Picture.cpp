#include "platform/Picture.h"

#include "platform/AccessibleFactory.h"
#include "platform/HandlerGuard.h"
#include "platform/JpegDecoder.h"

#include "platform/Exception.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>

namespace platform {

Picture::Picture(QWidget* parent)
    : QWidget(parent)
{
    AccessibleFactory::Install();
    setFocusPolicy(Qt::NoFocus);
}

void Picture::Click()
{
    if (onClick_)
        Guarded([this] { onClick_(this); });
}

void Picture::setSource(const QString& source)
{
    source_ = source;
    image_ = QImage();
    large_ = QImage();
    largeLoaded_ = false;
    Guarded([this] { image_ = Load(source_); });
    update();
}

namespace {

// A picture in one of Qt's own formats, read as the format its first bytes
// name: left to guess, Qt would load every image plugin first.
QImage ReadQtFormat(const QByteArray& data)
{
    static const struct {
        const char* signature;
        const char* format;
    } formats[] = { { "\x89PNG", "png" }, { "BM", "bmp" } };
    for (const auto& known : formats) {
        if (!data.startsWith(known.signature))
            continue;
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, known.format);
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }
    return QImage::fromData(data);
}

} // namespace

QString Picture::LargeSource(const QString& source)
{
    const qsizetype slash = source.lastIndexOf(u'/');
    qsizetype dot = source.lastIndexOf(u'.');
    if (dot <= slash + 1)
        dot = source.size();
    return QString(source).insert(dot, QStringLiteral("@2x"));
}

const QImage& Picture::LargeImage()
{
    if (!largeLoaded_) {
        // Tried once: a companion that cannot be decoded is reported once
        // and the picture is scaled instead.
        largeLoaded_ = true;
        const QString large = LargeSource(source_);
        if (!source_.isEmpty() && QFile::exists(large))
            Guarded([&] { large_ = Load(large); });
    }
    return large_;
}

namespace {

QImage Decode(const QByteArray& data, const QString& source)
{
    if (data.startsWith("\xFF\xD8"))
        return JpegDecoder::Decode(data, source);
    // Anything else is an icon in one of Qt's own formats.
    QImage image = ReadQtFormat(data);
    if (image.isNull())
        throw Exception(QStringLiteral("Unable to decode the picture %1").arg(source),
            QStringLiteral("Unknown picture format"));
    return image;
}

} // namespace

QImage Picture::Load(const QString& source)
{
    // The system's own pictures are built into the program, uncompressed:
    // they are decoded where they lie, once, and every control that shows
    // one shares the image (the icon is the application's and the About
    // window's).
    if (source.startsWith(QStringLiteral(":/"))) {
        static QHash<QString, QImage> builtIn;
        if (const auto known = builtIn.constFind(source); known != builtIn.cend())
            return *known;
        const QResource resource(source);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
            const QByteArray data = QByteArray::fromRawData(
                reinterpret_cast<const char*>(resource.data()), resource.size());
            const QImage image = Decode(data, source);
            builtIn.insert(source, image);
            return image;
        }
    }
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Unable to read the picture %1").arg(source), file.errorString());
    return Decode(file.readAll(), source);
}

bool Picture::event(QEvent* event)
{
    // The design may carry a hint text; it is never displayed.
    if (event->type() == QEvent::ToolTip || event->type() == QEvent::WhatsThis) {
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void Picture::paintEvent(QPaintEvent*)
{
    Guarded([this] {
        if (image_.isNull())
            return;
        QPainter painter(this);
        // The painter knows the scale of what it paints on, also when the
        // control is rendered into an image.
        const QTransform& toDevice = painter.deviceTransform();
        const qreal scale
            = toDevice.type() <= QTransform::TxScale ? toDevice.m11() : devicePixelRatio();
        if (scale <= 1) {
            painter.drawImage(QPoint(0, 0), image_);
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage& large = LargeImage();
        painter.drawImage(QRect(QPoint(0, 0), image_.size()), large.isNull() ? image_ : large);
    });
}

void Picture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !leftPressed_)
        return;
    leftPressed_ = false;
    // Qt delivers the release here even when it happens outside.
    if (rect().contains(event->position().toPoint()))
        Click();
}

} // namespace platform
