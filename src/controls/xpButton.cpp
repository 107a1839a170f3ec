/*
 * Implements the custom-drawn push button. Mouse, key and focus events update three flags
 * (pressed, pointer over, focused) and repaint. Every completed press ends in Click, which calls
 * OnClick and then hands a non-zero modal result to the nearest enclosing form. Painting reads the
 * same flags to pick the enabled or disabled face, and shifts the caption one pixel while the
 * button is held. The caption's '&' marks both the accelerator used by DialogChar and the
 * underlined letter.
 */
#include "controls/xpButton.h"

#include "controls/XPGraphUtil.h"
#include "controls/xpButtonAccessible.h"
#include "platform/Form.h"
#include "platform/HandlerGuard.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

namespace {

constexpr QChar Ampersand = u'&';

// The character after the last single '&' of a caption; "&&" is a literal
// ampersand and a trailing '&' marks nothing. Null when nothing is marked.
QChar Accelerator(const QString& caption)
{
    QChar accelerator;
    // The loop stops one short of the end, so a final '&' never reads past the string. For "Sa&ve"
    // the result is 'v'; for "A&&B" it is null.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != Ampersand)
            continue;
        if (caption[i + 1] != Ampersand)
            accelerator = caption[i + 1];
        ++i;
    }
    return accelerator;
}

bool SameAccelerator(QChar a, QChar b)
{
    // Only ASCII capitals are folded, so 'V' matches 'v', but any other letters must match
    // exactly.
    auto fold
        = [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c; };
    return fold(a) == fold(b);
}

bool OverButton(const QWidget& button, const QMouseEvent& event)
{
    return button.rect().contains(event.position().toPoint());
}

} // namespace

TxpButton::TxpButton(QWidget* parent)
    : QWidget(parent)
{
    // A function-local static runs the factory registration once per process, when the first
    // button is built.
    static const bool accessibleRegistered
        = (QAccessible::installFactory(&TxpButtonAccessible::Create), true);
    Q_UNUSED(accessibleRegistered);

    resize(75, 25);
    caption_ = QStringLiteral("XP Button");
    setEnabled(true);
    setTabStop(true);
    // Right presses belong to the button alone: no menu, nothing for the parent.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

TxpButton::~TxpButton() = default;

void TxpButton::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    // The accessible name is the display text, so assistive technology is told it changed.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    repaint();
}

QString TxpButton::DisplayText() const
{
    QString text = caption_;
    // Only the first '&' is removed, so "A&&B" shows as "A&B" and "Sa&ve" shows as "Save".
    const qsizetype first = text.indexOf(Ampersand);
    if (first >= 0)
        text.remove(first, 1);
    return text;
}

void TxpButton::setFont(const QFont& font)
{
    font_ = font;
    repaint();
}

void TxpButton::setFontColor(const QColor& color)
{
    fontColor_ = color;
}

bool TxpButton::TabStop() const
{
    return focusPolicy() != Qt::NoFocus;
}

void TxpButton::setTabStop(bool tabStop)
{
    // Clicks give the focus through the press handler, not through Qt.
    setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
}

void TxpButton::Click()
{
    if (onClick_)
        onClick_(this);
    if (modalResult_ == 0)
        return;
    // With no enclosing platform::Form, the modal result goes nowhere; OnClick has already run
    // either way.
    for (QWidget* owner = parentWidget(); owner; owner = owner->parentWidget()) {
        if (auto* form = qobject_cast<platform::Form*>(owner)) {
            form->SetModalResult(modalResult_);
            return;
        }
    }
}

bool TxpButton::DialogKey(int key)
{
    if (!isEnabled())
        return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((cancel_ && key == Qt::Key_Escape) || (default_ && enter)) {
        Click();
        return true;
    }
    return false;
}

bool TxpButton::DialogChar(QChar ch)
{
    // The marked character is recomputed from the caption on every call, so a new caption takes
    // effect at once.
    const QChar accelerator = Accelerator(caption_);
    if (!accelerator.isNull() && SameAccelerator(ch, accelerator))
        Click();
    return false;
}

QSize TxpButton::sizeHint() const
{
    return QSize(75, 25);
}

QColor TxpButton::ResolvedFontColor() const
{
    if (fontColor_.isValid())
        return fontColor_;
    // Falls back to the application palette's active window-text colour.
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

void TxpButton::SetMouseOver(bool over)
{
    if (FMouseOver == over)
        return;
    FMouseOver = over;
    repaint();
}

void TxpButton::paintEvent(QPaintEvent*)
{
    platform::Guarded([&] {
        platform::Canvas::Painting painting(canvas_, this);
        // p shifts the caption and its underline by one pixel right and down while the button is
        // held.
        const int p = FPressed ? 1 : 0;
        if (isEnabled())
            PaintEnabled(p);
        else
            PaintDisabled();
        // The underline is drawn after the face, because it reuses the font and font colour the
        // face has just set on the canvas.
        if (caption_.contains(Ampersand))
            PaintAcceleratorUnderline(p);
    });
}

void TxpButton::PaintEnabled(int p)
{
    using platform::Canvas;
    Canvas& c = canvas_;
    const int w = width();
    const int h = height();
    // The reversed face shows only while held with the pointer over the button. For a
    // 25-pixel-high button the gradient area is 17 pixels high: 8 bands of 2 (1 pixel left)
    // normally, 12 bands of 1 (5 left) when pushed.
    const bool pushed = FPressed && FMouseOver;

    c.SetPenWidth(1);
    c.SetBrushStyle(Canvas::BrushStyle::Solid);
    c.SetBrushColor(QColor(214, 211, 211));
    c.SetPenColor(QColor(214, 211, 211));
    c.RoundRect(0, 0, w, h, 3, 3);

    c.SetBrushStyle(Canvas::BrushStyle::Clear);
    c.SetPenColor(QColor(0, 60, 116));
    c.RoundRect(1, 1, w - 1, h - 1, 5, 5);

    // The band count is an 8-bit value: taller buttons wrap around.
    DrawGradient(c, platform::TRect { 4, 4, w - 4, h - 4 }, QColor(253, 253, 253),
        QColor(205, 204, 223), pushed ? gsBottomToTop : gsTopToBottom,
        static_cast<std::uint8_t>(pushed ? h / 2 : h / 3));

    c.SetPenColor(QColor(206, 231, 255));
    c.MoveTo(3, 2);
    c.LineTo(w - 3, 2);
    c.SetPenColor(QColor(105, 130, 238));
    c.MoveTo(3, h - 3);
    c.LineTo(w - 3, h - 3);
    c.SetPenColor(QColor(188, 212, 246));
    c.Rectangle(2, 3, w - 2, h - 3);

    c.SetPenColor(QColor(255, 255, 255));
    c.MoveTo(3, 4);
    c.LineTo(3, h - 4);
    c.MoveTo(w - 4, 4);
    c.LineTo(w - 4, h - 4);
    c.MoveTo(3, h - 1);
    c.LineTo(w - 3, h - 1);
    c.MoveTo(w - 1, h - 4);
    c.LineTo(w - 1, 2);

    if (FMouseOver) {
        c.SetBrushStyle(Canvas::BrushStyle::Clear);
        c.SetPenColor(QColor(248, 179, 48));
        c.SetPenWidth(1);
        c.RoundRect(3, 3, w - 3, h - 3, 2, 2);
    }

    c.SetFont(font_);
    c.SetFontColor(ResolvedFontColor());
    const QString text = DisplayText();
    // The caption is centred on the whole button, not on the inner rectangle, and moves by p while
    // held.
    c.TextRect(platform::TRect { 4, 4, w - 4, h - 4 }, (w - c.TextWidth(text)) / 2 + p,
        (h - c.TextHeight(text)) / 2 + p, text);

    if (FFocused) {
        c.SetBrushStyle(Canvas::BrushStyle::Solid);
        c.SetPenColor(QColor(255, 255, 255));
        c.SetPenWidth(2);
        c.DrawFocusRect(platform::TRect { 4, 4, w - 4, h - 4 });
    }
}

void TxpButton::PaintDisabled()
{
    using platform::Canvas;
    Canvas& c = canvas_;
    const int w = width();
    const int h = height();

    c.SetBrushColor(QColor(241, 241, 237));
    c.SetPenColor(QColor(214, 211, 211));
    c.RoundRect(0, 0, w, h, 3, 3);

    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    c.SetPixel(0, 0, buttonFace);
    c.SetPixel(w - 1, 0, buttonFace);
    c.SetPixel(w - 1, h - 1, buttonFace);
    c.SetPixel(0, h - 1, buttonFace);

    c.SetBrushStyle(Canvas::BrushStyle::Clear);
    c.SetPenColor(QColor(196, 195, 191));
    c.RoundRect(1, 1, w - 1, h - 1, 5, 5);

    c.SetFont(font_);
    c.SetFontColor(QColor(161, 161, 146));
    const QString text = DisplayText();
    // The disabled caption is centred the same way but never shifted, since this face ignores
    // FPressed.
    c.TextRect(platform::TRect { 4, 4, w - 4, h - 4 }, (w - c.TextWidth(text)) / 2,
        (h - c.TextHeight(text)) / 2, text);
}

void TxpButton::PaintAcceleratorUnderline(int p)
{
    platform::Canvas& c = canvas_;
    c.SetPenColor(c.FontColor());
    c.SetPenWidth(1);
    const QString text = DisplayText();
    // q is one past the first '&' in the caption, which is the marked character's index in the
    // display text plus one. For "Sa&ve", q is 3 and the line runs from the width of "Sa" to the
    // width of "Sav", just below the text.
    const qsizetype q = caption_.indexOf(Ampersand) + 1;
    const int textHeight = c.TextHeight(text);
    const int x0 = (width() - c.TextWidth(text)) / 2 + p;
    const int y = (height() - textHeight) / 2 + textHeight + p;
    c.MoveTo(x0 + c.TextWidth(text.left(q - 1)), y);
    c.LineTo(x0 + c.TextWidth(text.left(q)), y);
}

void TxpButton::enterEvent(QEnterEvent*)
{
    platform::Guarded([&] { SetMouseOver(true); });
}

void TxpButton::leaveEvent(QEvent*)
{
    platform::Guarded([&] { SetMouseOver(false); });
}

void TxpButton::mousePressEvent(QMouseEvent* event)
{
    platform::Guarded([&] {
        // Right presses are dropped outright; buttons other than the left go on to QWidget.
        if (event->button() == Qt::RightButton)
            return;
        if (event->button() != Qt::LeftButton) {
            QWidget::mousePressEvent(event);
            return;
        }
        // Already held, by a key or an earlier press, so another press changes nothing.
        if (FPressed)
            return;
        FPressed = true;
        // The focus policy is TabFocus, so a click takes the focus only here, and only when the
        // button is enabled.
        if (!hasFocus() && isEnabled())
            setFocus(Qt::MouseFocusReason);
        repaint();
    });
}

void TxpButton::mouseMoveEvent(QMouseEvent* event)
{
    platform::Guarded([&] {
        // Qt holds the mouse for the button while one is down; the look
        // follows the pointer as if it did not.
        if (event->buttons() != Qt::NoButton)
            SetMouseOver(OverButton(*this, *event));
        QWidget::mouseMoveEvent(event);
    });
}

void TxpButton::mouseReleaseEvent(QMouseEvent* event)
{
    platform::Guarded([&] {
        if (event->button() == Qt::RightButton)
            return;
        if (event->button() != Qt::LeftButton) {
            QWidget::mouseReleaseEvent(event);
            return;
        }
        // A release away from the button does not count: the button stays
        // held until a release over it or a key release.
        const bool over = OverButton(*this, *event);
        // Hover is corrected first. FPressed is cleared and the face repainted before Click, so
        // OnClick runs with the raised face already drawn.
        SetMouseOver(over);
        if (!over || !FPressed)
            return;
        FPressed = false;
        repaint();
        Click();
    });
}

void TxpButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    platform::Guarded([&] {
        // A double click arrives as press, release, double click, release. The first release
        // clicks, this line clicks again, and the last release finds FPressed clear, so the
        // sequence gives two clicks.
        if (event->button() == Qt::LeftButton)
            Click();
        else if (event->button() != Qt::RightButton)
            QWidget::mouseDoubleClickEvent(event);
    });
}

void TxpButton::focusInEvent(QFocusEvent* event)
{
    platform::Guarded([&] {
        if (!FFocused) {
            FFocused = true;
            update();
        }
        // Regaining the focus with the window's activation is no change of
        // the window's focused control.
        if (entered_ && event->reason() == Qt::ActiveWindowFocusReason)
            return;
        entered_ = true;
        if (onEnter_)
            onEnter_(this);
    });
}

void TxpButton::focusOutEvent(QFocusEvent* event)
{
    platform::Guarded([&] {
        if (FFocused) {
            FFocused = false;
            update();
        }
        // Losing activation or opening a popup keeps entered_, so the matching focus-in on return
        // raises no second OnEnter.
        if (event->reason() == Qt::ActiveWindowFocusReason
            || event->reason() == Qt::PopupFocusReason)
            return;
        entered_ = false;
        if (onExit_)
            onExit_(this);
    });
}

void TxpButton::keyPressEvent(QKeyEvent* event)
{
    platform::Guarded([&] {
        const int key = event->key();
        const bool activates
            = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        // Only Return, Enter and Space hold the button, and auto-repeats never re-arm it. The
        // event always goes on to QWidget.
        if (!event->isAutoRepeat() && !FPressed && activates) {
            FPressed = true;
            update();
        }
        QWidget::keyPressEvent(event);
    });
}

void TxpButton::keyReleaseEvent(QKeyEvent* event)
{
    platform::Guarded([&] {
        // A held key repeats its release too; only the real release counts.
        if (!event->isAutoRepeat() && FPressed) {
            // Releasing any key, not only the one that pressed, clicks while FPressed is set,
            // including a hold started by the mouse.
            FPressed = false;
            update();
            Click();
        }
        QWidget::keyReleaseEvent(event);
    });
}

void TxpButton::changeEvent(QEvent* event)
{
    platform::Guarded([&] {
        // Enabling or disabling switches between the two faces, so the button repaints.
        if (event->type() == QEvent::EnabledChange)
            update();
        QWidget::changeEvent(event);
    });
}
