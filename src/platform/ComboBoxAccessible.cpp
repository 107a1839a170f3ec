/*
 * Exposes a combo box's list view and, when present, its text part as accessible children, and
 * reports the edited text or the current item as the value. The children are rebuilt from the box
 * on each call, so child indexes follow the order of Parts. The show-menu and press actions both
 * toggle the drop-down list.
 */
#include "platform/ComboBoxAccessible.h"

#include "platform/HandlerGuard.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace platform {

ComboBoxAccessible::ComboBoxAccessible(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

QComboBox* ComboBoxAccessible::Box() const
{
    return static_cast<QComboBox*>(widget());
}

QList<QObject*> ComboBoxAccessible::Parts() const
{
    // The view comes first, so index 0 is always the list.
    QList<QObject*> parts { Box()->view() };
    if (QLineEdit* text = Box()->lineEdit())
        parts << text;
    return parts;
}

QString ComboBoxAccessible::text(QAccessible::Text t) const
{
    // An editable box reports its typed text, which need not match any item.
    if (t == QAccessible::Value)
        return Box()->isEditable() ? Box()->lineEdit()->text() : Box()->currentText();
    // The name comes from the control's own name or its label, as for any
    // other control.
    return QAccessibleWidget::text(t);
}

int ComboBoxAccessible::childCount() const
{
    return int(Parts().size());
}

QAccessibleInterface* ComboBoxAccessible::child(int index) const
{
    const QList<QObject*> parts = Parts();
    if (index < 0 || index >= parts.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(parts[index]);
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // A null child or an object that is not a part gives -1.
    return child ? int(Parts().indexOf(child->object())) : -1;
}

QAccessibleInterface* ComboBoxAccessible::childAt(int x, int y) const
{
    for (QObject* part : Parts()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(part);
        // Hidden parts, such as a closed list, are never hit.
        if (accessible && accessible->isValid() && !accessible->state().invisible
            && accessible->rect().contains(x, y))
            return accessible;
    }
    return nullptr;
}

QStringList ComboBoxAccessible::actionNames() const
{
    return QStringList { showMenuAction(), pressAction() } + QAccessibleWidget::actionNames();
}

void ComboBoxAccessible::doAction(const QString& actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Either action closes an open list and opens a closed one.
    Guarded([this] {
        if (Box()->view()->isVisible())
            Box()->hidePopup();
        else
            Box()->showPopup();
    });
}

QStringList ComboBoxAccessible::keyBindingsForAction(const QString& actionName) const
{
    // Only the show-menu action reports a key binding; press falls back to the base class.
    if (actionName == showMenuAction())
        return { QStringLiteral("Alt+Down") };
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

} // namespace platform
