/*
 * Filters every key press in the application and, before the focused control gets it, offers
 * Enter, Escape and dialog characters to the window's DialogKeyTarget controls. eventFilter picks
 * the one delivery of a press to handle, Route decides whether the key is a dialog key or a dialog
 * character and whether the focused control keeps it, and OfferToTargets walks the controls in
 * order until one reports it handled. Returning true from the filter consumes the press.
 */
#include "platform/DialogKeyRouter.h"

#include "platform/DialogKeyTarget.h"
#include "platform/Form.h"
#include "platform/HandlerGuard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace platform {

namespace {

bool IsDialogKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// The character a key press types, or a null character for none.
QChar TypedCharacter(const QKeyEvent& key)
{
    const QString text = key.text();
    if (!text.isEmpty() && text.front().isPrint())
        return text.front();
    // Some platforms send Alt+letter without text.
    const int code = key.key();
    // A key without text gives a lower-case letter or a digit; any other key gives no character.
    if (code >= Qt::Key_A && code <= Qt::Key_Z)
        return QChar(u'a' + (code - Qt::Key_A));
    if (code >= Qt::Key_0 && code <= Qt::Key_9)
        return QChar(u'0' + (code - Qt::Key_0));
    return {};
}

// The window's controls in creation order, depth first.
void CollectTargets(QObject* parent, QList<QPointer<QWidget>>& targets)
{
    for (QObject* child : parent->children()) {
        if (!child->isWidgetType())
            continue;
        auto* widget = static_cast<QWidget*>(child);
        // A child window, such as a dialog parented to this one, is skipped together with its
        // controls.
        if (widget->isWindow())
            continue;
        if (dynamic_cast<DialogKeyTarget*>(widget))
            targets.append(widget);
        // Descends into every control, target or not, so targets nested in containers are found.
        CollectTargets(widget, targets);
    }
}

template <class Offer> bool OfferToTargets(Form& form, Offer offer)
{
    // Collected afresh for each key and held as QPointer, so a control destroyed by an earlier
    // target's handler is skipped.
    QList<QPointer<QWidget>> targets;
    CollectTargets(&form, targets);
    for (const QPointer<QWidget>& widget : targets) {
        if (!widget)
            continue;
        auto* target = dynamic_cast<DialogKeyTarget*>(widget.data());
        // A target whose handler failed has acted on the key: it goes no further.
        bool handled = true;
        Guarded([&] { handled = offer(*target); });
        if (handled)
            return true;
    }
    return false;
}

} // namespace

void DialogKeyRouter::Install()
{
    static QPointer<DialogKeyRouter> router;
    // The QPointer clears if the router's parent, the application, is destroyed, so a later
    // application gets a new router.
    if (router || !QCoreApplication::instance())
        return;
    router = new DialogKeyRouter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(router);
}

bool DialogKeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A key the focused control ignores travels on to its parents; it is
    // routed once, where it first arrives.
    QWidget* focus = QApplication::focusWidget();
    // With a focus widget only its own delivery counts; without one, only the window's.
    if (focus ? widget != focus : !widget->isWindow())
        return false;
    auto* form = qobject_cast<Form*>(widget->window());
    if (!form)
        return false;
    bool handled = false;
    Guarded([&] { handled = Route(*form, focus, *static_cast<QKeyEvent*>(event)); });
    return handled;
}

bool DialogKeyRouter::Route(Form& form, QWidget* focus, const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (IsDialogKey(key.key()))
        return !ClaimsKey(focus, key.key()) && OfferKey(form, key.key());

    const QChar ch = TypedCharacter(key);
    if (ch.isNull() || (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const bool alt = modifiers & Qt::AltModifier;
    // Alt+character is offered even when the focused control takes text.
    if (!alt && TakesCharacters(focus))
        return false;
    return OfferChar(form, ch);
}

bool DialogKeyRouter::ClaimsKey(const QWidget* focus, int key)
{
    if (!focus)
        return false;
    // Escape is never claimed by a text edit; a read-only edit claims neither key.
    if (key != Qt::Key_Escape) {
        if (auto* edit = qobject_cast<const QPlainTextEdit*>(focus))
            return !edit->isReadOnly();
        if (auto* edit = qobject_cast<const QTextEdit*>(focus))
            return !edit->isReadOnly();
    }
    // An open drop-down list takes Enter and Escape to close itself.
    for (const QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* combo = qobject_cast<const QComboBox*>(w))
            return combo->view() && combo->view()->isVisible();
    }
    return false;
}

bool DialogKeyRouter::TakesCharacters(const QWidget* focus)
{
    return focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
}

bool DialogKeyRouter::OfferKey(Form& form, int key)
{
    return OfferToTargets(form, [key](DialogKeyTarget& target) { return target.DialogKey(key); });
}

bool DialogKeyRouter::OfferChar(Form& form, QChar ch)
{
    return OfferToTargets(form, [ch](DialogKeyTarget& target) { return target.DialogChar(ch); });
}

} // namespace platform
