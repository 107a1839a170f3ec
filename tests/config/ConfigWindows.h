#pragma once

#include <QString>

class QWidget;
class QComboBox;
class QLineEdit;
class TxpButton;
namespace platform {
class ComboBox;
class Form;
}

// The three configuration windows built as at start-up: Form2, Form3 and
// Form4 in this order, each running its creation handler right after it is
// built. Destroying the object destroys the windows, so a second instance
// plays the next start of the application.
class ConfigWindows {
public:
    ConfigWindows();
    ~ConfigWindows();
    ConfigWindows(const ConfigWindows&) = delete;
    ConfigWindows& operator=(const ConfigWindows&) = delete;
};

// The named control of a window; a missing control fails the test.
QLineEdit& EditOf(QWidget* window, const char* name);
platform::ComboBox& ComboOf(QWidget* window, const char* name);
TxpButton& ButtonOf(QWidget* window, const char* name);

// The texts of a combo box's list, in order.
QStringList ItemsOf(const QComboBox& combo);

// Shows the window and waits until it is active; false if it never is.
bool ShowActive(platform::Form* window);

// Clicks the button with the left mouse button, through its window.
void Press(TxpButton& button);

// Names of the widgets holding the focus after each of count presses of Tab
// sent through the focus.
QStringList TabWalk(int count);
