#pragma once

#include "platform/Form.h"

#include <memory>

namespace Ui {
class TForm5;
}

class TForm5 : public platform::Form {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

private:
    std::unique_ptr<Ui::TForm5> ui;
};

extern TForm5* Form5;
