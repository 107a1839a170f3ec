/*
 * The main window builds its designer layout, then binds each button and the logo to a handler
 * that either shows another global form or closes this one. F1 is added as a keyboard route to the
 * logo's click.
 */
#include "shell/Unit1.h"

#include "accounts/Unit5.h"
#include "config/Unit2.h"
#include "shell/Unit6.h"

#include "ui_Unit1.h"

#include <QShortcut>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : platform::Form(parent)
    , ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    ApplyDesign();

    // Each handler ignores its sender; the lambdas pass it on only to fit the click callback's
    // signature.
    ui->Conf_Button->setOnClick([this](QObject* s) { Conf_ButtonClick(s); });
    ui->xpButton1->setOnClick([this](QObject* s) { xpButton1Click(s); });
    ui->xpButton2->setOnClick([this](QObject* s) { xpButton2Click(s); });
    ui->Image1->setOnClick([this](QObject* s) { Image1Click(s); });
    // The logo takes no focus; F1 is its keyboard path, a click on it exactly.
    auto* about = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(about, &QShortcut::activated, ui->Image1, &platform::Picture::Click);
}

TForm1::~TForm1() = default;

void TForm1::Conf_ButtonClick(QObject*)
{
    Form2->Show();
}

void TForm1::xpButton1Click(QObject*)
{
    Form5->Show();
}

void TForm1::xpButton2Click(QObject*)
{
    Close();
}

void TForm1::Image1Click(QObject*)
{
    Form6->Show();
}
