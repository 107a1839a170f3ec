/*
 * Turns label captions into spoken names and copies a combo box's name onto its editable line, so
 * both parts are announced alike.
 */
#include "platform/AccessibleNames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace platform {

namespace {

void NameTextPart(QComboBox* box)
{
    if (QLineEdit* text = box->lineEdit(); text && text->accessibleName() != box->accessibleName())
        text->setAccessibleName(box->accessibleName());
}

} // namespace

QString AccessibleNames::FromCaption(const QString& caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Each '&' is dropped and the next character kept as is, so " &Name: " becomes "Name:" and
        // "A&&B" becomes "A&B". A final '&' is kept.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        spoken += caption[i];
    }
    return spoken.trimmed();
}

void AccessibleNames::Name(QWidget* control, const QString& caption)
{
    control->setAccessibleName(FromCaption(caption));
    if (auto* box = qobject_cast<QComboBox*>(control))
        NameTextPart(box);
}

void AccessibleNames::NameAfterLabels(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (buddy && buddy->accessibleName().isEmpty())
            Name(buddy, label->text());
    }
    // This pass also covers combo boxes that the design named itself rather than through a label.
    for (QComboBox* box : window->findChildren<QComboBox*>())
        if (!box->accessibleName().isEmpty())
            NameTextPart(box);
}

} // namespace platform
