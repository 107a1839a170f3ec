#pragma once

#include "platform/Form.h"

#include <QObject>
#include <memory>

namespace Ui {
class TForm2;
}

// The Basic Configuration window: the seven basic values of the server
// configuration file, and the way to the Advanced and banned-address windows.
class TForm2 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    void FormCreate(QObject* Sender);
    // "Save": writes the seven values.
    void ExitClick(QObject* Sender);
    // "Advanced": shows Form3.
    void xpButton1Click(QObject* Sender);
    // "Ban Control": shows Form4.
    void xpButton2Click(QObject* Sender);

private:
    std::unique_ptr<Ui::TForm2> ui;
};

extern TForm2* Form2;
