#pragma once

#include <QComboBox>
#include <QLineEdit>

// How much of a combo box's text its text part shows, in pixels: the
// distance the cursor travels from the first character to behind the last.
// It equals the text's width when the whole text is shown; a text part too
// narrow scrolls the text (when it paints) and shows less. The combo box
// must be on the screen.
inline int ShownTextWidth(QComboBox& combo)
{
    QLineEdit* edit = combo.lineEdit();
    auto cursorX = [edit] {
        edit->repaint();
        return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    edit->setCursorPosition(0);
    const int start = cursorX();
    edit->end(false);
    const int end = cursorX();
    edit->setCursorPosition(0);
    return end - start;
}
