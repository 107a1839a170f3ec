/*
 * Wires the account window's Find, Create and Delete buttons to the account file operations. Each
 * click opens a new ProfileFile on the account file into the module's shared pointer, and the
 * returned scope guard clears that pointer when the handler returns, whether the operation
 * finishes or throws. AccountFile receives getters for the controls' text and, for Find, setters
 * that write the found name, password and mail back into the edits. FormCreate fills the ban
 * duration, hour, minute and GM lists.
 */
#include "accounts/Unit5.h"

#include "storage/AccountFile.h"
#include "storage/AccountLayout.h"
#include "storage/ProfileFile.h"
#include "storage/SettingsPath.h"
#include "ui_Unit5.h"

#include <QScopeGuard>

TForm5* Form5 = nullptr;

namespace {

// The account file of the click under way; set when a click starts and
// released when it ends, also when a write fails.
std::unique_ptr<ProfileFile> AccountsIni;

auto OpenAccountsIni()
{
    AccountsIni = std::make_unique<ProfileFile>(SettingsPath(AccountLayout::RelativePath));
    // Each caller binds the returned guard to a local, so the file lives exactly as long as the
    // click handler; a discarded guard would release the file before the operation runs.
    return qScopeGuard([] { AccountsIni.reset(); });
}

} // namespace

TForm5::TForm5(QWidget* parent)
    : platform::Form(parent)
    , ui(std::make_unique<Ui::TForm5>())
{
    ui->setupUi(this);
    ApplyDesign();

    // These public pointers alias the widgets that setupUi created, so they are valid only after
    // that call.
    Find = ui->Find;
    AccountName = ui->AccountName;
    Welcome = ui->Welcome;
    Create = ui->Create;
    Delete = ui->Delete;
    Block = ui->Block;
    Password = ui->Password;
    Email = ui->Email;
    BannTxt = ui->BannTxt;
    Days = ui->Days;
    Hours = ui->Hours;
    Mins = ui->Mins;
    Label1 = ui->Label1;
    AccNoTxt = ui->AccNoTxt;
    AccNo = ui->AccNo;
    Label2 = ui->Label2;
    GM = ui->GM;

    // The Sender argument is passed through but none of the handlers use it.
    ui->Find->setOnClick([this](QObject* s) { FindClick(s); });
    ui->Create->setOnClick([this](QObject* s) { CreateClick(s); });
    ui->Delete->setOnClick([this](QObject* s) { DeleteClick(s); });
}

TForm5::~TForm5() = default;

void TForm5::FormCreate(QObject*)
{
    // Hours run from 1 to 23 and minutes from 1 to 59, so neither list offers zero.
    for (const char* days : { "1 Day", "7 Day", "14 Day", "21 Day" })
        Days->AddItem(QString::fromLatin1(days));
    for (int hour = 1; hour <= 23; ++hour)
        Hours->AddItem(QString::number(hour));
    for (int minute = 1; minute <= 59; ++minute)
        Mins->AddItem(QString::number(minute));
    for (const char* level : { "1", "2", "3" })
        GM->AddItem(QString::fromLatin1(level));
}

void TForm5::FindClick(QObject*)
{
    const auto release = OpenAccountsIni();
    // AccountFile gets getters and setters rather than values, so it decides when the controls are
    // read and written.
    AccountFile::Find(
        *AccountsIni, [this] { return AccNo->text(); },
        [this](const QString& name) { AccountName->setText(name); },
        [this](const QString& password) { Password->setText(password); },
        [this](const QString& mail) { Email->setText(mail); });
}

void TForm5::CreateClick(QObject*)
{
    const auto release = OpenAccountsIni();
    // The sixth value is the GM combo's editable text, which may differ from the listed levels 1,
    // 2 and 3.
    AccountFile::Create(
        *AccountsIni, [this] { return AccNo->text(); }, [this] { return AccountName->text(); },
        [this] { return Password->text(); }, [this] { return Email->text(); },
        [this] { return GM->Text(); });
}

void TForm5::DeleteClick(QObject*)
{
    const auto release = OpenAccountsIni();
    AccountFile::Delete(*AccountsIni, [this] { return AccNo->text(); });
}
