#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace platform {

class Form;

// Routes the keyboard the way the system's windows expect, before the
// focused control sees a key:
// - Enter or Escape that the focused control does not claim (a multi-line
//   text edit claims Enter) is offered to each DialogKeyTarget of the window,
//   in the window's order of controls, until one handles it; only if none
//   does, it goes on to the focused control.
// - Alt+character, and a plain character while the focused control takes
//   no characters, is offered to each control as a dialog character.
// One instance filters the events of the whole application.
class DialogKeyRouter : public QObject {
    Q_OBJECT
public:
    // Installs the router on the application once; later calls do nothing.
    static void Install();

    // Offers the key to the window's controls; true when one handled it.
    static bool Route(Form& form, QWidget* focus, const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    static bool ClaimsKey(const QWidget* focus, int key);
    static bool TakesCharacters(const QWidget* focus);
    static bool OfferKey(Form& form, int key);
    static bool OfferChar(Form& form, QChar ch);
};

} // namespace platform
