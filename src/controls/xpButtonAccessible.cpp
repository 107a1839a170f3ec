/*
 * Presents TxpButton to assistive technology through Qt's accessibility factory. Create answers
 * only for the class name TxpButton. The interface reads the button's display text, caption,
 * pressed flag and Default property on every query. Its press action calls Click only while the
 * button is enabled.
 */
#include "controls/xpButtonAccessible.h"

#include "controls/xpButton.h"
#include "platform/HandlerGuard.h"

TxpButtonAccessible::TxpButtonAccessible(TxpButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

QAccessibleInterface* TxpButtonAccessible::Create(const QString& className, QObject* object)
{
    // Qt calls factories with each class name up the object's class chain, so a subclass is
    // matched when the name TxpButton comes up.
    if (className != QLatin1String("TxpButton"))
        return nullptr;
    if (auto* button = qobject_cast<TxpButton*>(object))
        return new TxpButtonAccessible(button);
    return nullptr;
}

TxpButton* TxpButtonAccessible::Button() const
{
    return static_cast<TxpButton*>(widget());
}

QString TxpButtonAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return Button()->DisplayText();
    case QAccessible::Accelerator: {
        // The raw caption is used so that its '&' marker reaches QKeySequence::mnemonic; the
        // result is empty when nothing is marked.
        const QKeySequence sequence = QKeySequence::mnemonic(Button()->Caption());
        return sequence.toString(QKeySequence::NativeText);
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State TxpButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = Button()->IsPressed();
    // Default only adds the flag; it never clears what the base state set.
    if (Button()->Default())
        s.defaultButton = true;
    return s;
}

QStringList TxpButtonAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (widget()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void TxpButtonAccessible::doAction(const QString& actionName)
{
    // A press while disabled falls through to the base class and does not click.
    if (actionName == pressAction() && widget()->isEnabled()) {
        platform::Guarded([this] { Button()->Click(); });
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList TxpButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction()) {
        const QString accelerator = text(QAccessible::Accelerator);
        if (!accelerator.isEmpty())
            return { accelerator };
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
