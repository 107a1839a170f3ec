#pragma once

#include <QProxyStyle>

namespace platform {

// The standard controls' look with the metrics of the window designs, over
// Qt's Fusion style: an editable combo box keeps a narrow drop-down button so
// that its text part holds what the designs put in it ("21 Day" in a 57 pixel
// box), and a group box draws its caption on its frame line, eight pixels
// from the left, the line running through the caption's middle.
class DesignStyle : public QProxyStyle {
    Q_OBJECT
public:
    DesignStyle();

    // Width of a combo box's drop-down button, its right border included.
    static constexpr int ComboButtonWidth = 16;
    // Distance of a group box caption from the box's left edge.
    static constexpr int GroupCaptionLeft = 8;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
        SubControl subControl, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
        QPainter* painter, const QWidget* widget) const override;

private:
    QRect ComboBoxRect(const QStyleOptionComplex& option, SubControl subControl) const;
    QRect GroupBoxRect(const QStyleOptionComplex& option, SubControl subControl) const;
    void DrawGroupBox(const QStyleOptionComplex& option, QPainter& painter) const;
};

} // namespace platform
