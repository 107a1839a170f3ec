#pragma once

#include <QWidget>

namespace platform {

// Base of every window of the system. A window exists once for the whole
// run; showing it never makes a second instance and closing any window but
// the main one only hides it.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr) : QWidget(parent) {}

    // Set by a button with a modal result when it clicks. A window shown
    // modelessly stays open.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

private:
    int modalResult_ = 0;
};

} // namespace platform
