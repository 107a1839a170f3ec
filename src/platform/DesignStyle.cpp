/*
 * A proxy over Fusion that supplies its own geometry for editable combo boxes and for group boxes
 * without a check box, and paints those group boxes itself as an etched frame with a caption over
 * it. The geometry helpers return an invalid rectangle for every case they do not handle, and
 * subControlRect then falls back to Fusion. DrawGroupBox takes its rectangles from subControlRect,
 * so painting and layout agree.
 */
#include "platform/DesignStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

namespace platform {

// QProxyStyle takes ownership of the Fusion style it wraps.
DesignStyle::DesignStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

QRect DesignStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
    SubControl subControl, const QWidget* widget) const
{
    if (control == CC_ComboBox && option) {
        const QRect rect = ComboBoxRect(*option, subControl);
        // Rectangles are built left to right; visualRect mirrors them for right-to-left layouts.
        if (rect.isValid())
            return visualRect(option->direction, option->rect, rect);
    }
    if (control == CC_GroupBox && option) {
        const QRect rect = GroupBoxRect(*option, subControl);
        if (rect.isValid())
            return visualRect(option->direction, option->rect, rect);
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

// Only the parts of an editable box: a drop-down list without a text part
// keeps Fusion's layout.
QRect DesignStyle::ComboBoxRect(const QStyleOptionComplex& option, SubControl subControl) const
{
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(&option);
    if (!combo || !combo->editable)
        return QRect();
    const QRect& r = option.rect;
    switch (subControl) {
    case SC_ComboBoxEditField:
        // Inset one pixel at left, top and bottom and ending at the button: a box 100 wide gives a
        // field 100 - ComboButtonWidth - 1 wide.
        return QRect(r.left() + 1, r.top() + 1, r.width() - ComboButtonWidth - 1, r.height() - 2);
    case SC_ComboBoxArrow:
        // right() is the last column, so right() + 1 - ComboButtonWidth sets the button flush with
        // the right edge.
        return QRect(r.right() + 1 - ComboButtonWidth, r.top(), ComboButtonWidth, r.height());
    default:
        return QRect();
    }
}

QRect DesignStyle::GroupBoxRect(const QStyleOptionComplex& option, SubControl subControl) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(&option);
    // Checkable group boxes keep Fusion's layout and, through drawComplexControl, its painting.
    if (!box || (box->subControls & SC_GroupBoxCheckBox))
        return QRect();
    const QRect& r = option.rect;
    const int textHeight = option.fontMetrics.height();
    // The frame line runs through the middle of the caption.
    const int frameTop = r.top() + textHeight / 2 - 1;
    switch (subControl) {
    case SC_GroupBoxFrame:
        return QRect(r.left(), frameTop, r.width(), r.bottom() + 1 - frameTop);
    case SC_GroupBoxLabel:
        if (box->text.isEmpty())
            return QRect(r.left() + GroupCaptionLeft, r.top(), 0, textHeight);
        // Two extra pixels leave a margin around the text, which is drawn one pixel in from the
        // label's left.
        return QRect(r.left() + GroupCaptionLeft, r.top(),
            option.fontMetrics.horizontalAdvance(box->text) + 2, textHeight);
    case SC_GroupBoxContents:
        // Contents start below the caption and are inset two pixels on the other sides.
        return r.adjusted(2, textHeight, -2, -2);
    default:
        return QRect();
    }
}

void DesignStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
    QPainter* painter, const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    // Same test as GroupBoxRect, so only boxes whose geometry this style supplies are painted
    // here.
    if (control == CC_GroupBox && box && !(box->subControls & SC_GroupBoxCheckBox)) {
        DrawGroupBox(*option, *painter);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// An etched frame, and over it the caption on the box's own background.
void DesignStyle::DrawGroupBox(const QStyleOptionComplex& option, QPainter& painter) const
{
    const auto& box = *qstyleoption_cast<const QStyleOptionGroupBox*>(&option);
    painter.save();
    if (box.subControls & SC_GroupBoxFrame) {
        const QRect frame = subControlRect(CC_GroupBox, &option, SC_GroupBoxFrame, nullptr);
        // A flat box gets a single shaded line along the top; otherwise a full sunken rectangle.
        if (box.features & QStyleOptionFrame::Flat)
            qDrawShadeLine(&painter, frame.left(), frame.top(), frame.right(), frame.top(),
                box.palette, true, 1, 0);
        else
            qDrawShadeRect(&painter, frame, box.palette, true, 1, 0);
    }
    if ((box.subControls & SC_GroupBoxLabel) && !box.text.isEmpty()) {
        const QRect label = subControlRect(CC_GroupBox, &option, SC_GroupBoxLabel, nullptr);
        // The window brush hides the frame line behind the caption before the text is drawn;
        // disabled boxes draw greyed text through the enabled flag.
        painter.fillRect(label, box.palette.window());
        drawItemText(&painter, label.adjusted(1, 0, 0, 0),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box.palette,
            box.state & State_Enabled, box.text, QPalette::WindowText);
    }
    painter.restore();
}

} // namespace platform
