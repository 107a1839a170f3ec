#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace platform {

// Presents a combo box to assistive technology by its caption, with its text
// as the value. Qt's own presentation on this platform names a combo box by
// its current text, so a screen reader would announce the value twice and
// the caption never.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* box);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QComboBox* Box() const;
    // The list and, when the text can be edited, the text part.
    QList<QObject*> Parts() const;
};

} // namespace platform
