#include "config/Unit4.h"

#include "config/ConfigValues.h"
#include "storage/ProfileFile.h"
#include "storage/ServerConfigLayout.h"
#include "ui_Unit4.h"

#include <array>

TForm4* Form4 = nullptr;

namespace {

// The file of the value being read or written, held for that one value.
std::unique_ptr<ProfileFile> IniFile;

std::array<ConfigField, 1> BannedValues(Ui::TForm4& ui)
{
    return { { { ServerConfigLayout::BannedAddresses, ui.Edit1 } } };
}

} // namespace

// At the designed width the Save button lies beyond the right edge; it is
// reached from Edit1 with Tab.
TForm4::TForm4(QWidget* parent)
    : platform::Form(parent)
    , ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    ApplyDesign();
    ui->xpButton1->setOnClick([this](QObject* s) { xpButton1Click(s); });
}

TForm4::~TForm4() = default;

void TForm4::FormCreate(QObject* /*Sender*/)
{
    ConfigValues::Load(IniFile, BannedValues(*ui));
}

void TForm4::xpButton1Click(QObject* /*Sender*/)
{
    ConfigValues::Save(IniFile, BannedValues(*ui));
}
