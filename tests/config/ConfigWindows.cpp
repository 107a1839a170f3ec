/*
 * Test helpers that build the three configuration windows and then find, show, click and tab
 * through their controls. The windows are created, each with its creation handler run, in start-up
 * order and destroyed in reverse order, and each global pointer is reset to null.
 */
#include "ConfigWindows.h"

#include "config/Unit2.h"
#include "config/Unit3.h"
#include "config/Unit4.h"
#include "controls/xpButton.h"
#include "platform/ComboBox.h"
#include "platform/HandlerGuard.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

namespace {

template <class T> void Create(T*& reference)
{
    // The global is set before FormCreate runs, so a handler that reaches its window through the
    // global sees it.
    reference = new T;
    T* const window = reference;
    platform::Guarded([window] { window->FormCreate(window); });
}

template <class T> void Destroy(T*& reference)
{
    delete reference;
    // Reset to null so a later instance finds no stale pointer.
    reference = nullptr;
}

template <class T> T& Find(QWidget* window, const char* name)
{
    T* control = window->findChild<T*>(QString::fromLatin1(name));
    // A control that is missing or of another type throws, which fails the test instead of
    // dereferencing null.
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    return *control;
}

} // namespace

ConfigWindows::ConfigWindows()
{
    Create(Form2);
    Create(Form3);
    Create(Form4);
}

ConfigWindows::~ConfigWindows()
{
    Destroy(Form4);
    Destroy(Form3);
    Destroy(Form2);
}

QLineEdit& EditOf(QWidget* window, const char* name)
{
    return Find<QLineEdit>(window, name);
}

platform::ComboBox& ComboOf(QWidget* window, const char* name)
{
    return Find<platform::ComboBox>(window, name);
}

TxpButton& ButtonOf(QWidget* window, const char* name)
{
    return Find<TxpButton>(window, name);
}

QStringList ItemsOf(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

bool ShowActive(platform::Form* window)
{
    window->Show();
    return QTest::qWaitForWindowActive(window);
}

void Press(TxpButton& button)
{
    QWidget* const window = button.window();
    const QPoint at = button.mapTo(window, button.rect().center());
    // The point is mapped into window coordinates because the click is sent to the window handle.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}

QStringList TabWalk(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
        QWidget* const focus = QApplication::focusWidget();
        names << (focus ? focus->objectName() : QStringLiteral("<none>"));
    }
    return names;
}
