#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace platform {

// A picture control: draws its image unscaled from its top-left corner,
// clipped to its bounds, and raises its click when the left mouse button is
// pressed and released over it. It takes no focus and shows no hint.
//
// On a display scaled above 100 % it draws, in the same place and size, the
// picture's companion drawn at twice the size when there is one ("@2x"
// before the file's extension, as Qt names them: BRELVO@2x.jpg beside
// BRELVO.jpg), and otherwise its image smoothly scaled.
class Picture : public QWidget {
    Q_OBJECT
    // A picture file or Qt resource, JPEG or an icon in a format Qt reads
    // (PNG); set from the window's design.
    Q_PROPERTY(QString Source READ Source WRITE setSource)
public:
    using NotifyEvent = std::function<void(QObject* Sender)>;

    explicit Picture(QWidget* parent = nullptr);

    const QString& Source() const { return source_; }
    // Decodes the picture at once. A picture that cannot be decoded is shown
    // as an error and leaves the control empty.
    void setSource(const QString& source);

    const QImage& Image() const { return image_; }
    // The companion at twice the size, decoded on first use; null when the
    // picture has none.
    const QImage& LargeImage();
    // The companion's file name for a picture's file name.
    static QString LargeSource(const QString& source);
    // Decodes a picture file (a resource path or a file name): JPEG with the
    // system's decoder, anything else with Qt's own formats. A picture built
    // into the program is decoded once and its image shared. Throws with the
    // file name and the cause when it cannot be read or decoded.
    static QImage Load(const QString& source);
    void setOnClick(NotifyEvent handler) { onClick_ = std::move(handler); }
    bool Clickable() const { return bool(onClick_); }
    // Raises the click, inside the handler guard.
    void Click();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:

    QString source_;
    QImage image_;
    QImage large_;
    bool largeLoaded_ = false;
    NotifyEvent onClick_;
    bool leftPressed_ = false;
};

} // namespace platform
