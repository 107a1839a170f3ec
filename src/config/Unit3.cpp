#include "config/Unit3.h"

#include "config/ConfigValues.h"
#include "storage/ProfileFile.h"
#include "storage/ServerConfigLayout.h"
#include "ui_Unit3.h"

#include <array>

TForm3* Form3 = nullptr;

namespace {

// The file of the value being read or written, held for that one value.
std::unique_ptr<ProfileFile> IniFile;

// The 22 values in the order of the layout, each with its control. The order
// is neither the tab order nor the order on screen. "Creature Template"
// (Creature_Temp) has no key and is never loaded or saved.
std::array<ConfigField, 22> AdvancedValues(Ui::TForm3& ui)
{
    const auto& key = ServerConfigLayout::Advanced;
    return { {
        { key[0], ui.PCL },
        { key[1], ui.Plugins },
        { key[2], ui.MF },
        { key[3], ui.Patches },
        { key[4], ui.PDS },
        { key[5], ui.Acc },
        { key[6], ui.SG },
        { key[7], ui.Char_Temp },
        { key[8], ui.Items_Temp },
        { key[9], ui.Quest_Temp },
        { key[10], ui.NPC_Text },
        { key[11], ui.GOT },
        { key[12], ui.Creature },
        { key[13], ui.Nodes },
        { key[14], ui.GOI },
        { key[15], ui.Chars },
        { key[16], ui.Items },
        { key[17], ui.Addons },
        { key[18], ui.ELW },
        { key[19], ui.ELL },
        { key[20], ui.ERW },
        { key[21], ui.ERL },
    } };
}

} // namespace

TForm3::TForm3(QWidget* parent)
    : platform::Form(parent)
    , ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    ApplyDesign();
    ui->xpButton1->setOnClick([this](QObject* s) { xpButton1Click(s); });
    // "Close" has no action: it only shows the button's pressed look.
}

TForm3::~TForm3() = default;

void TForm3::FormCreate(QObject* /*Sender*/)
{
    for (const char* item : { "0 ;; Fast", "1 ;; Normal", "2 ;; Maximum" })
        ui->PCL->AddItem(QString::fromLatin1(item));
    ConfigValues::Load(IniFile, AdvancedValues(*ui));
}

void TForm3::xpButton1Click(QObject* /*Sender*/)
{
    ConfigValues::Save(IniFile, AdvancedValues(*ui));
}
