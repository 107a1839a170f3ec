#include "platform/Picture.h"

#include "platform/HandlerGuard.h"
#include "platform/JpegDecoder.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

Picture::Picture(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Picture::setSource(const QString& source)
{
    source_ = source;
    image_ = QImage();
    Guarded([this] { image_ = JpegDecoder::DecodeFile(source_); });
    update();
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
        painter.drawImage(QPoint(0, 0), image_);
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
    if (rect().contains(event->position().toPoint()) && onClick_)
        Guarded([this] { onClick_(this); });
}

} // namespace platform
