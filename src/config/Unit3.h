#pragma once

#include "platform/Form.h"

#include <QObject>
#include <memory>

namespace Ui {
class TForm3;
}

// The Advanced Configuration window: compression level, patch speed, the data
// locations and the extra logon and realm workers and listeners.
class TForm3 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    void FormCreate(QObject* Sender);
    // "Save": writes the 22 values.
    void xpButton1Click(QObject* Sender);

private:
    std::unique_ptr<Ui::TForm3> ui;
};

extern TForm3* Form3;
