#pragma once

#include "platform/Canvas.h"
#include "platform/DialogKeyTarget.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

// The push button every window uses: custom drawn with a gradient face, an
// orange ring under the pointer and a finer reversed face while held down. It
// turns a left click, Enter or Space, the window's default and cancel keys
// and its accelerator character into one click reported through OnClick.
class TxpButton : public QWidget, public platform::DialogKeyTarget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(bool TabStop READ TabStop WRITE setTabStop)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
    Q_PROPERTY(bool Default READ Default WRITE setDefault)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult)

public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    using TKeyEvent = std::function<void(QObject* Sender, int& key, Qt::KeyboardModifiers shift)>;

    explicit TxpButton(QWidget* parent = nullptr);
    ~TxpButton() override;

    const QString& Caption() const { return caption_; }
    // Same text: nothing happens. Otherwise the button repaints at once.
    void setCaption(const QString& caption);
    // The caption as shown: its first '&' removed.
    QString DisplayText() const;

    // The button's own font; the window's font never reaches the caption.
    // Setting it copies the font and repaints at once; hides QWidget::setFont
    // on purpose so that a design's font lands here.
    QFont Font() const { return font_; }
    void setFont(const QFont& font);
    // Colour of the caption; invalid (the default) means the system's window
    // text colour.
    QColor FontColor() const { return fontColor_; }
    void setFontColor(const QColor& color);

    bool TabStop() const;
    void setTabStop(bool tabStop);
    bool Cancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }
    bool Default() const { return default_; }
    void setDefault(bool isDefault) { default_ = isDefault; }
    int ModalResult() const { return modalResult_; }
    void setModalResult(int modalResult) { modalResult_ = modalResult; }

    void setOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    void setOnEnter(TNotifyEvent handler) { onEnter_ = std::move(handler); }
    void setOnExit(TNotifyEvent handler) { onExit_ = std::move(handler); }
    // Kept for designs that set them; the button raises neither.
    void setOnKeyDown(TKeyEvent handler) { onKeyDown_ = std::move(handler); }
    void setOnKeyUp(TKeyEvent handler) { onKeyUp_ = std::move(handler); }

    // Reports a click: OnClick with the button as sender, then the modal
    // result, when not 0, goes to the nearest enclosing window. No check of
    // Enabled or of the button's state.
    void Click();

    bool IsPressed() const { return FPressed; }
    bool IsMouseOver() const { return FMouseOver; }
    bool IsFocused() const { return FFocused; }

    // Clicks and returns true when enabled and key is Escape with Cancel set,
    // or Enter with Default set.
    bool DialogKey(int key) override;
    // Clicks when ch is the caption's accelerator, enabled or not; never
    // claims the character.
    bool DialogChar(QChar ch) override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetMouseOver(bool over);
    void PaintEnabled(int p);
    void PaintDisabled();
    void PaintAcceleratorUnderline(int p);
    QColor ResolvedFontColor() const;

    QString caption_;
    bool FMouseOver = false;
    bool FPressed = false;
    QFont font_;
    QColor fontColor_;
    bool FFocused = false;
    int modalResult_ = 0;
    bool cancel_ = false;
    bool default_ = false;
    TNotifyEvent onClick_;
    TNotifyEvent onEnter_;
    TNotifyEvent onExit_;
    TKeyEvent onKeyDown_;
    TKeyEvent onKeyUp_;

    // Whether the button is its window's focused control, which outlasts
    // the window losing activation.
    bool entered_ = false;
    platform::Canvas canvas_;
};
