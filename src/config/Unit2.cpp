#include "config/Unit2.h"

#include "config/ConfigValues.h"
#include "config/Unit3.h"
#include "config/Unit4.h"
#include "storage/ProfileFile.h"
#include "storage/ServerConfigLayout.h"
#include "ui_Unit2.h"

TForm2* Form2 = nullptr;

namespace {

// The file of the value being read or written, held for that one value.
std::unique_ptr<ProfileFile> IniFile;

// The seven values in the order of the layout, each with its control.
std::array<ConfigField, 7> BasicValues(Ui::TForm2& ui)
{
    const auto& key = ServerConfigLayout::Basic;
    return { {
        { key[0], ui.Name_Edit },
        { key[1], ui.LogPort },
        { key[2], ui.RelPort },
        { key[3], ui.IP_Add },
        { key[4], ui.MOTD_Edit },
        { key[5], ui.Ply_Max },
        { key[6], ui.Typ_Sel },
    } };
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : platform::Form(parent)
    , ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    ApplyDesign();
    ui->Exit->setOnClick([this](QObject* s) { ExitClick(s); });
    ui->xpButton1->setOnClick([this](QObject* s) { xpButton1Click(s); });
    ui->xpButton2->setOnClick([this](QObject* s) { xpButton2Click(s); });
}

TForm2::~TForm2() = default;

void TForm2::FormCreate(QObject* /*Sender*/)
{
    for (const char* item : { "PvP", "RP", "Normal", "RPPvP" })
        ui->Typ_Sel->AddItem(QString::fromLatin1(item));
    ConfigValues::Load(IniFile, BasicValues(*ui));
}

void TForm2::ExitClick(QObject* /*Sender*/)
{
    ConfigValues::Save(IniFile, BasicValues(*ui));
}

void TForm2::xpButton1Click(QObject* /*Sender*/)
{
    Form3->Show();
}

void TForm2::xpButton2Click(QObject* /*Sender*/)
{
    Form4->Show();
}
