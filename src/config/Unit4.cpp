#include "config/Unit4.h"

#include "ui_Unit4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent)
    : platform::Form(parent)
    , ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    ApplyDesign();
}

TForm4::~TForm4() = default;
