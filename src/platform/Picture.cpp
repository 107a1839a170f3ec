#include "platform/Picture.h"

#include "platform/AccessibleFactory.h"
#include "platform/HandlerGuard.h"
#include "platform/JpegDecoder.h"

#include "platform/Exception.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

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

QImage Picture::Load(const QString& source)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Unable to read the picture %1").arg(source), file.errorString());
    const QByteArray data = file.readAll();
    if (data.startsWith("\xFF\xD8"))
        return JpegDecoder::Decode(data, source);
    // Anything else is an icon in one of Qt's own formats.
    QImage image = ReadQtFormat(data);
    if (image.isNull())
        throw Exception(QStringLiteral("Unable to decode the picture %1").arg(source),
            QStringLiteral("Unknown picture format"));
    return image;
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
