#pragma once

#include <QChar>

namespace platform {

// A control that takes part in a window's dialog-key routing. When Enter or
// Escape is not claimed by the focused control, the window offers the key to
// each of its controls in order until one returns true (handled). Alt+char,
// and a plain char while the focused control takes no characters, is offered
// as a dialog character the same way.
class DialogKeyTarget {
public:
    virtual ~DialogKeyTarget() = default;

    // key is a Qt::Key value (Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape).
    virtual bool DialogKey(int key) = 0;
    virtual bool DialogChar(QChar ch) = 0;
};

} // namespace platform
