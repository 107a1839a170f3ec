#pragma once

class QFont;
class QWidget;

namespace platform {

// Fonts in window designs are written as family and point size for a screen
// of 96 pixels per inch; the system draws them at that pixel height whatever
// the screen's resolution.
class DesignFont {
public:
    // MulDiv(points, 96, 72): 8 -> 11, 10 -> 13, 12 -> 16, 18 -> 24.
    static int PixelHeight(int points);
    // A copy of font with its point size replaced by the pixel height;
    // a font already given in pixels comes back unchanged.
    static QFont ToPixels(const QFont& font);
    // Converts every explicitly set font of root and its descendants, and the
    // font held by any widget's own "Font" property.
    static void ApplyToTree(QWidget* root);

private:
    static void ApplyToWidget(QWidget* widget);
};

} // namespace platform
