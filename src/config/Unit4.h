#pragma once

#include "platform/Form.h"

#include <QObject>
#include <memory>

namespace Ui {
class TForm4;
}

// The banned-address window: one long line holding the banned IP addresses,
// stored as one value and never split or checked.
class TForm4 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    void FormCreate(QObject* Sender);
    // "Save": writes the text of Edit1.
    void xpButton1Click(QObject* Sender);

private:
    std::unique_ptr<Ui::TForm4> ui;
};

extern TForm4* Form4;
