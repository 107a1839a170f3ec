#include "accounts/Unit5.h"

#include "ui_Unit5.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent)
    : platform::Form(parent)
    , ui(std::make_unique<Ui::TForm5>())
{
    ui->setupUi(this);
    ApplyDesign();
}

TForm5::~TForm5() = default;
