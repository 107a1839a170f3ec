#pragma once

#include <QString>

class QWidget;

namespace platform {

// How assistive technology names a window's edits and combo boxes: after the
// label whose buddy they are, as the label reads on screen. A name the design
// gives a control itself is kept.
class AccessibleNames {
public:
    // The spoken form of a caption: without its mnemonic marker ("&&" is a
    // literal ampersand) and without the blanks some designs pad it with.
    static QString FromCaption(const QString& caption);

    // Names the control after the caption; an editable combo box's text part
    // takes the same name, so that it is never announced unnamed.
    static void Name(QWidget* control, const QString& caption);

    // Names every labelled control of the window that has no name yet and
    // passes each named combo box's name on to its text part.
    static void NameAfterLabels(QWidget* window);
};

} // namespace platform
