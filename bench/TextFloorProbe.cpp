// The text floor: the least a window that shows text costs. One label and one
// edit in the fonts of the tool's main window, with the same stand-ins for
// families that are not installed, shown as the tool shows its main window.
#include "ShownProbe.h"

#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

QFont PixelFont(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(true);
    // The same stand-ins, through Qt's own substitution table, as a plain Qt
    // program would set them up.
    for (const platform::FontSubstitutes::Pair& pair : platform::FontSubstitutes::Pairs())
        QFont::insertSubstitution(
            QString::fromLatin1(pair.family), QString::fromLatin1(pair.substitute));

    QWidget window;
    window.setFont(PixelFont("MS Sans Serif", 11));
    QLabel label(QStringLiteral("BRELVO Control Beta"), &window);
    label.setFont(PixelFont("Comic Sans MS", 24));
    label.move(24, 144);
    label.adjustSize();
    QLineEdit edit(QStringLiteral("default"), &window);
    edit.setGeometry(183, 8, 90, 25);

    ShownProbe probe([&window]() -> QWidget* { return &window; });
    window.resize(283, 182);
    window.show();
    window.raise();
    window.activateWindow();
    return application.exec();
}
