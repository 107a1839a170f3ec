#pragma once

#include <QAccessibleWidget>

class TxpButton;

// Presents a styled button to assistive technology as a push button named by
// its display text, with a press action that clicks it.
class TxpButtonAccessible : public QAccessibleWidget {
public:
    explicit TxpButtonAccessible(TxpButton* button);

    // Factory for QAccessible::installFactory.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    TxpButton* Button() const;
};
