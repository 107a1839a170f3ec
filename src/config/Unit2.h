#pragma once

#include "platform/Form.h"

#include <memory>

namespace Ui {
class TForm2;
}

class TForm2 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

private:
    std::unique_ptr<Ui::TForm2> ui;
};

extern TForm2* Form2;
