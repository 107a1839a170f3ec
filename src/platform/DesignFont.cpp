/*
 * Converts design point sizes to pixel sizes at 96 per inch, so that fonts keep the same pixel
 * height on any screen, both for fonts set on widgets and for a font held in a widget's "Font"
 * property.
 */
#include "platform/DesignFont.h"

#include <QFont>
#include <QWidget>

namespace platform {

namespace {

constexpr char OwnFontProperty[] = "Font";

} // namespace

int DesignFont::PixelHeight(int points)
{
    // Rounded to nearest, halves away from zero, as the platform's MulDiv.
    const long long product = static_cast<long long>(points) * 96;
    const long long half = 72 / 2;
    // 8 points: 768 + 36 = 804, / 72 = 11; for -8 the half is subtracted, so truncation gives -11
    // and halves round away from zero in both signs.
    return static_cast<int>(product >= 0 ? (product + half) / 72 : (product - half) / 72);
}

QFont DesignFont::ToPixels(const QFont& font)
{
    // Qt reports a point size of -1 for a pixel-sized font.
    if (font.pointSize() <= 0)
        return font;
    QFont converted = font;
    converted.setPixelSize(PixelHeight(font.pointSize()));
    return converted;
}

void DesignFont::ApplyToTree(QWidget* root)
{
    ApplyToWidget(root);
    // findChildren searches recursively, so this reaches every descendant.
    for (QWidget* child : root->findChildren<QWidget*>())
        ApplyToWidget(child);
}

void DesignFont::ApplyToWidget(QWidget* widget)
{
    // Only fonts set on this widget itself are converted; inherited fonts follow their converted
    // source.
    if (widget->testAttribute(Qt::WA_SetFont) && widget->font().pointSize() > 0)
        widget->setFont(ToPixels(widget->font()));

    const QVariant own = widget->property(OwnFontProperty);
    if (own.isValid() && own.canConvert<QFont>()) {
        const QFont font = own.value<QFont>();
        if (font.pointSize() > 0)
            widget->setProperty(OwnFontProperty, ToPixels(font));
    }
}

} // namespace platform
