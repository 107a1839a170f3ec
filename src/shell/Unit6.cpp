/*
 * Builds the About window from its generated layout, applies the design, and makes the xpButton1
 * click close the window.
 */
#include "shell/Unit6.h"

#include "ui_Unit6.h"

TForm6* Form6 = nullptr;

TForm6::TForm6(QWidget* parent)
    : platform::Form(parent)
    , ui(std::make_unique<Ui::TForm6>())
{
    ui->setupUi(this);
    ApplyDesign();

    ui->xpButton1->setOnClick([this](QObject* s) { xpButton1Click(s); });
}

TForm6::~TForm6() = default;

void TForm6::xpButton1Click(QObject*)
{
    Close();
}
