#pragma once

#include "platform/Form.h"

#include <memory>

namespace Ui {
class TForm6;
}

// The About window: the application icon and where to find more
// information; "OK" hides it.
class TForm6 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;

    void xpButton1Click(QObject* Sender);

    std::unique_ptr<Ui::TForm6> ui;
};

extern TForm6* Form6;
