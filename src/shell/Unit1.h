#pragma once

#include "platform/Form.h"

#include <memory>

namespace Ui {
class TForm1;
}

// The main window: the logo, the title label and the buttons that show the
// Basic Configuration and Account Control windows and end the program.
// Closing it ends the application.
class TForm1 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void Conf_ButtonClick(QObject* Sender);
    void xpButton1Click(QObject* Sender);
    void xpButton2Click(QObject* Sender);
    void Image1Click(QObject* Sender);

    std::unique_ptr<Ui::TForm1> ui;
};

extern TForm1* Form1;
