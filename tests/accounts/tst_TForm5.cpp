/*
 * Tests the Account Control window in process. Each test gets a fresh temporary server directory
 * with the executable path overridden into it, a new window whose creation handler has run, and an
 * error presenter that records errors instead of showing them. Tests copy a fixture account file
 * in when they need one, drive the window by clicks, keys or direct handler calls, and check the
 * file's bytes and values through ProfileFile. cleanup undoes init in reverse order.
 */
#include "accounts/Unit5.h"
#include "controls/xpButton.h"
#include "platform/ComboBox.h"
#include "platform/ErrorDisplay.h"
#include "platform/ExecutablePath.h"
#include "profile/ProfileFaultInjection.h"
#include "storage/ProfileFile.h"

#include <QAbstractItemView>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    // A file that cannot be opened reads as empty bytes, so comparing against a missing file fails
    // instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Fixture(const QString& name)
{
    // Fixtures are found through the FIXTURES_DIR environment variable.
    return qEnvironmentVariable("FIXTURES_DIR") + QLatin1Char('/') + name;
}

// Sends a key to whichever control holds the focus, as the keyboard would.
void PressKey(Qt::Key key)
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), key);
}

// One recorded presentation: the main text and its detail.
struct Error {
    QString text;
    QString detail;
};

} // namespace

// Runs the Account Control window in process against an account file in a
// temporary server directory, with errors recorded instead of shown.
class TestTForm5 : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> serverDir;
    // Held in an optional so each test can emplace it and reset it before the directory it points
    // into is removed.
    std::optional<platform::ExecutablePath::Override> executable;
    std::unique_ptr<TForm5> form;
    QList<Error> errors;
    // The presenter replaced in init, put back in cleanup.
    platform::ErrorDisplay::Presenter previousPresenter;

    QString AccountsPath() const
    {
        // The same relative path as AccountLayout::RelativePath, inside the directory the
        // executable override points into.
        return serverDir->filePath(QStringLiteral("Saves/Accounts.tt"));
    }

    void InstallAccounts()
    {
        QVERIFY(QDir(serverDir->path()).mkpath(QStringLiteral("Saves")));
        QVERIFY(QFile::copy(Fixture(QStringLiteral("Accounts.tt")), AccountsPath()));
        // The copy is made owner read-write, so the window can write to it whatever permissions
        // the fixture file carries.
        QVERIFY(QFile::setPermissions(AccountsPath(), QFile::ReadOwner | QFile::WriteOwner));
    }

    // Every entry of the server directory, hidden ones too, so that a left
    // over temporary file shows.
    QStringList ServerFiles() const
    {
        QStringList files;
        QDirIterator it(serverDir->path(),
            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(serverDir->path()).relativeFilePath(it.next());
        return files;
    }

    QString Stored(const QString& section, const QString& key) const
    {
        // Reads through the same class the window writes with. The fallback "default" matches
        // Find's, so an absent key reads as "default".
        return ProfileFile(AccountsPath()).ReadString(section, key, QStringLiteral("default"));
    }

    // A left click on the button as the mouse gives it, so that an error of
    // its handler reaches the error display.
    void ClickButton(TxpButton* button)
    {
        // The button's centre is mapped into window coordinates and the click is sent to the
        // window handle.
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
            button->mapTo(form.get(), button->rect().center()));
    }

    void ShowActive()
    {
        form->show();
        form->activateWindow();
        // A failure here is recorded, but QVERIFY returns only from this helper.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

private slots:
    void init()
    {
        serverDir = std::make_unique<QTemporaryDir>();
        QVERIFY(serverDir->isValid());
        // Paths the window builds from the executable's directory now land inside the temporary
        // directory.
        executable.emplace(serverDir->filePath(QStringLiteral("Brelvo_Control")));
        errors.clear();
        // SetPresenter returns the presenter it replaces, which cleanup restores.
        previousPresenter = platform::ErrorDisplay::SetPresenter(
            [this](const QString& text, const QString& detail) {
                errors.append({ text, detail });
            });
        form = std::make_unique<TForm5>();
        // The creation handler is run by hand after construction.
        form->FormCreate(form.get());
    }

    void cleanup()
    {
        // The window is destroyed first, so anything reported while it goes down still reaches the
        // test's presenter.
        form.reset();
        platform::ErrorDisplay::SetPresenter(previousPresenter);
        executable.reset();
        serverDir.reset();
    }

    void createFillsListsAndKeepsInitialTexts()
    {
        ShowActive();
        QStringList hours, minutes;
        // Hours run from 1 to 23 and minutes from 1 to 59, with no 0 entry.
        for (int i = 1; i <= 23; ++i)
            hours << QString::number(i);
        for (int i = 1; i <= 59; ++i)
            minutes << QString::number(i);
        const auto items = [](const QComboBox* box) {
            QStringList list;
            for (int i = 0; i < box->count(); ++i)
                list << box->itemText(i);
            return list;
        };
        QCOMPARE(items(form->Days), QStringList({ "1 Day", "7 Day", "14 Day", "21 Day" }));
        QCOMPARE(items(form->Hours), hours);
        QCOMPARE(items(form->Mins), minutes);
        QCOMPARE(items(form->GM), QStringList({ "1", "2", "3" }));
        QCOMPARE(form->Days->Text(), QStringLiteral("Days"));
        QCOMPARE(form->Hours->Text(), QStringLiteral("Hours"));
        QCOMPARE(form->Mins->Text(), QStringLiteral("Mins"));
        QCOMPARE(form->GM->Text(), QStringLiteral("0"));
        // Opening and closing each popup must leave no item selected, and each row is 13 pixels
        // high.
        for (QComboBox* box : { form->Days, form->Hours, form->Mins, form->GM }) {
            QCOMPARE(box->currentIndex(), -1);
            box->showPopup();
            QCOMPARE(box->view()->visualRect(box->model()->index(0, 0)).height(), 13);
            box->hidePopup();
            QCOMPARE(box->currentIndex(), -1);
        }
    }

    void find_data()
    {
        QTest::addColumn<bool>("accountsFile");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("shown");
        const QStringList fallback { "default", "default", "default" };
        QTest::newRow("missing file") << false << "1" << fallback;
        QTest::newRow("missing section") << true << "99" << fallback;
        // "017" forms the section "ACCOUNT 017", not "ACCOUNT 17", so it falls back just like a
        // missing section.
        QTest::newRow("number with leading zero is another account") << true << "017" << fallback;
        QTest::newRow("existing account")
            << true << "17" << QStringList { "Borin", "anvil&hammer", "borin@example.net" };
    }

    void find()
    {
        QFETCH(bool, accountsFile);
        QFETCH(QString, number);
        QFETCH(QStringList, shown);
        if (accountsFile)
            InstallAccounts();
        form->AccNo->setText(number);
        form->GM->SetText(QStringLiteral("2"));
        ShowActive();

        ClickButton(form->Find);

        QCOMPARE(form->AccountName->text(), shown[0]);
        QCOMPARE(form->Password->text(), shown[1]);
        QCOMPARE(form->Email->text(), shown[2]);
        // The password edit masks its text, so what it displays differs from what it holds.
        QVERIFY(form->Password->displayText() != shown[1]);
        QCOMPARE(form->AccNo->text(), number);
        QCOMPARE(form->GM->Text(), QStringLiteral("2"));
        QVERIFY(errors.isEmpty());
        // Find only reads, so a missing file must stay missing.
        QCOMPARE(QFile::exists(AccountsPath()), accountsFile);
    }

    // With untouched edits, Create stores the placeholder texts: section "ACCOUNT 0", an empty
    // password, and GM "0" in both level keys.
    void createWithInitialTexts()
    {
        InstallAccounts();
        form->CreateClick(form->Create);

        const QString section = QStringLiteral("ACCOUNT 0");
        QCOMPARE(Stored(section, "SNAME"), QStringLiteral("Account Name"));
        QCOMPARE(Stored(section, "SPASS"), QString());
        QCOMPARE(Stored(section, "SMAIL"), QStringLiteral("E-Mail Address"));
        QCOMPARE(Stored(section, "SHASHKEY"), QStringLiteral("0"));
        QCOMPARE(Stored(section, "IACCESS"), QStringLiteral("0"));
        QCOMPARE(Stored(section, "ISTATUS"), QStringLiteral("0"));
        // The raw bytes show that the SPASS line is written with an empty value; Stored returns
        // empty text rather than "default" for that reason.
        QVERIFY(ReadBytes(AccountsPath()).contains("\nSPASS=\n"));
        QVERIFY(errors.isEmpty());
    }

    void createOverExistingAccountKeepsEverythingElse()
    {
        InstallAccounts();
        form->AccNo->setText(QStringLiteral("17"));
        form->AccountName->setText(QStringLiteral("Borin the Bold"));
        form->Password->setText(QStringLiteral("new secret"));
        form->Email->setText(QStringLiteral("bold@example.net"));
        form->GM->SetText(QStringLiteral("2"));

        form->CreateClick(form->Create);

        // A byte-for-byte match with the fixture shows that every other section and key is kept
        // and account 17 is rewritten in place.
        QCOMPARE(ReadBytes(AccountsPath()), ReadBytes(Fixture("Accounts-17-created.tt")));
        QCOMPARE(form->AccountName->text(), QStringLiteral("Borin the Bold"));

        // The edits are cleared and Find runs again to show that the written values read back.
        for (QLineEdit* edit : { form->AccountName, form->Password, form->Email })
            edit->clear();
        form->FindClick(form->Find);
        QCOMPARE(form->AccountName->text(), QStringLiteral("Borin the Bold"));
        QCOMPARE(form->Password->text(), QStringLiteral("new secret"));
        QCOMPARE(form->Email->text(), QStringLiteral("bold@example.net"));
    }

    void createStoresTypedGmLevelInBothKeys()
    {
        InstallAccounts();
        form->AccNo->setText(QStringLiteral("5"));
        // Selecting item 1 ("2") and then typing over it shows that the typed text wins.
        form->GM->setCurrentIndex(1);
        form->GM->lineEdit()->clear();
        QTest::keyClicks(form->GM->lineEdit(), QStringLiteral("GM 7"));

        form->CreateClick(form->Create);

        // The typed text is stored exactly as entered, without validation, in both level keys.
        QCOMPARE(Stored("ACCOUNT 5", "IACCESS"), QStringLiteral("GM 7"));
        QCOMPARE(Stored("ACCOUNT 5", "ISTATUS"), QStringLiteral("GM 7"));
    }

    void emptyNumberAddressesBarePrefix()
    {
        InstallAccounts();
        form->AccNo->clear();
        form->AccountName->setText(QStringLiteral("nobody"));

        form->CreateClick(form->Create);

        // An empty number gives the section "ACCOUNT " with its trailing space, which is separate
        // from "ACCOUNT 0".
        QVERIFY(ReadBytes(AccountsPath()).contains("[ACCOUNT ]"));
        QCOMPARE(Stored("ACCOUNT ", "SNAME"), QStringLiteral("nobody"));
        QCOMPARE(Stored("ACCOUNT 0", "SNAME"), QStringLiteral("default"));
    }

    void deleteClearsAndFindShowsClearedValues_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("existing account") << "17";
        // Delete writes all six keys for a missing account too, which creates its section.
        QTest::newRow("missing account") << "42";
    }

    void deleteClearsAndFindShowsClearedValues()
    {
        QFETCH(QString, number);
        InstallAccounts();
        form->AccNo->setText(number);
        form->AccountName->setText(QStringLiteral("kept"));

        form->DeleteClick(form->Delete);

        const QString section = QStringLiteral("ACCOUNT ") + number;
        const QByteArray bytes = ReadBytes(AccountsPath());
        for (const char* key : { "SNAME", "SPASS", "SMAIL", "IACCESS", "ISTATUS" })
            QVERIFY2(bytes.contains(QByteArray("\n") + key + "= \n"), key);
        QCOMPARE(Stored(section, "SHASHKEY"), QStringLiteral("0"));
        // Delete leaves the edits as they were.
        QCOMPARE(form->AccountName->text(), QStringLiteral("kept"));

        form->FindClick(form->Find);

        QCOMPARE(form->AccountName->text(), Stored(section, "SNAME"));
        QCOMPARE(form->Password->text(), Stored(section, "SPASS"));
        QCOMPARE(form->Email->text(), Stored(section, "SMAIL"));
        QVERIFY(form->AccountName->text() != QStringLiteral("default"));
        // Keys outside the six survive: the fixture's SLASTIP for account 17 is kept, while
        // account 42 never had one.
        QCOMPARE(Stored(section, "SLASTIP"),
            number == "17" ? QStringLiteral("10.0.0.7") : QStringLiteral("default"));
        QVERIFY(errors.isEmpty());
    }

    void missingSavesDirectoryShowsErrorAndWritesNothing()
    {
        ShowActive();
        form->Create->setFocus();
        // The Saves directory does not exist here, so the write fails.
        PressKey(Qt::Key_Space);

        QCOMPARE(errors.size(), 1);
        // One error names the full path with a trailing period. No file or directory is created,
        // temporary ones included, and the window stays open.
        QCOMPARE(errors[0].text,
            QStringLiteral("Unable to write to ") + serverDir->path() + "/Saves/Accounts.tt.");
        QCOMPARE(ServerFiles(), QStringList());
        QVERIFY(form->isVisible());
    }

    void failedFourthKeyLeavesFirstThreeWritten()
    {
        InstallAccounts();
        form->AccNo->setText(QStringLiteral("5"));
        ShowActive();
        {
            // While this object lives, the write of the account 5 SHASHKEY key fails; its scope
            // ends before the second click.
            platform::ProfileFaultInjection refuse(
                QStringLiteral("account 5"), QStringLiteral("shashkey"));
            ClickButton(form->Create);
        }
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].text.startsWith(QStringLiteral("Unable to write to ") + AccountsPath()));
        // The three keys written before the failure keep their values, and the last two are never
        // attempted.
        QCOMPARE(Stored("ACCOUNT 5", "SNAME"), QStringLiteral("Account Name"));
        QCOMPARE(Stored("ACCOUNT 5", "SPASS"), QString());
        QCOMPARE(Stored("ACCOUNT 5", "SMAIL"), QStringLiteral("E-Mail Address"));
        for (const char* key : { "SHASHKEY", "IACCESS", "ISTATUS" })
            QCOMPARE(Stored("ACCOUNT 5", key), QStringLiteral("default"));

        // The next click starts afresh.
        ClickButton(form->Create);
        // Still only one error: the second click, with the injection gone, writes all six keys.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(Stored("ACCOUNT 5", "ISTATUS"), QStringLiteral("0"));
    }

    void numberThatWouldBreakTheFileIsRefused_data()
    {
        QTest::addColumn<QString>("number");
        // A closing bracket or a line break in the number would break the section header.
        QTest::newRow("closing bracket") << "1]2";
        QTest::newRow("line break") << "1\n[X";
    }

    void numberThatWouldBreakTheFileIsRefused()
    {
        QFETCH(QString, number);
        InstallAccounts();
        const QByteArray before = ReadBytes(AccountsPath());
        form->AccNo->setText(number);
        // setText keeps these texts unchanged, so the refusal comes from the write, not from the
        // edit.
        QCOMPARE(form->AccNo->text(), number);
        ShowActive();

        ClickButton(form->Create);
        ClickButton(form->Delete);

        // Create and Delete each report one error with a detail. The file's bytes and the
        // directory listing stay as before, with no temporary file left behind.
        QCOMPARE(errors.size(), 2);
        QVERIFY(errors[0].text.startsWith(QStringLiteral("Unable to write to ") + AccountsPath()));
        QVERIFY(!errors[0].detail.isEmpty());
        QCOMPARE(ReadBytes(AccountsPath()), before);
        QCOMPARE(ServerFiles(), QStringList({ "Saves", "Saves/Accounts.tt" }));
    }

    void enterRunsFindOnce_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("account name edit") << "AccountName";
        QTest::newRow("number edit") << "AccNo";
        QTest::newRow("password edit") << "Password";
        QTest::newRow("GM level box, list closed") << "GM";
        QTest::newRow("Find focused") << "Find";
        QTest::newRow("Create focused") << "Create";
        QTest::newRow("Delete focused") << "Delete";
        QTest::newRow("Block focused") << "Block";
    }

    void enterRunsFindOnce()
    {
        QFETCH(QString, focus);
        InstallAccounts();
        const QByteArray before = ReadBytes(AccountsPath());
        int finds = 0, creates = 0, deletes = 0;
        // The handlers are replaced so clicks can be counted; Find still calls the real handler so
        // its result can be checked.
        form->Find->setOnClick([&](QObject* s) {
            ++finds;
            form->FindClick(s);
        });
        form->Create->setOnClick([&](QObject*) { ++creates; });
        form->Delete->setOnClick([&](QObject*) { ++deletes; });
        form->AccNo->setText(QStringLiteral("1"));
        ShowActive();
        form->findChild<QWidget*>(focus)->setFocus();

        PressKey(Qt::Key_Return);

        QCOMPARE(finds, 1);
        QCOMPARE(creates, 0);
        QCOMPARE(deletes, 0);
        // Account 1 in the fixture is named "admin".
        QCOMPARE(form->AccountName->text(), QStringLiteral("admin"));
        QCOMPARE(ReadBytes(AccountsPath()), before);
        // Enter runs Find without moving the focus and without writing to the file.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    void spaceClicksFocusedButton()
    {
        InstallAccounts();
        int finds = 0, creates = 0;
        form->Find->setOnClick([&](QObject*) { ++finds; });
        form->Create->setOnClick([&](QObject* s) {
            ++creates;
            form->CreateClick(s);
        });
        form->AccNo->setText(QStringLiteral("8"));
        ShowActive();
        form->Create->setFocus();

        // Space clicks only the focused button.
        PressKey(Qt::Key_Space);

        QCOMPARE(creates, 1);
        QCOMPARE(finds, 0);
        QCOMPARE(Stored("ACCOUNT 8", "SNAME"), QStringLiteral("Account Name"));
    }

    void focusStartsOnFindAndTabFollowsDesign()
    {
        ShowActive();
        // The focus starts on Find; twelve Tab presses visit the design order and come back to
        // Find.
        QCOMPARE(QApplication::focusWidget(), form->Find);
        const QList<QWidget*> order { form->AccountName, form->Create, form->Delete, form->Block,
            form->Password, form->Email, form->Days, form->Hours, form->Mins, form->AccNo, form->GM,
            form->Find };
        for (QWidget* next : order) {
            PressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void numberAcceptsAtMostFiveCharacters()
    {
        form->AccNo->clear();
        QTest::keyClicks(form->AccNo, QStringLiteral("12a4 67"));
        // Typing stops after five characters. Letters and spaces are accepted, so the edit limits
        // only the length: "12a4 67" becomes "12a4 ".
        QCOMPARE(form->AccNo->text(), QStringLiteral("12a4 "));
    }

    // Changing Days, Hours and Mins and pressing Block by key and by click leaves the file
    // unchanged and reports nothing.
    void banControlsChangeNothing()
    {
        InstallAccounts();
        const QByteArray before = ReadBytes(AccountsPath());
        ShowActive();
        form->Days->setCurrentIndex(2);
        form->Hours->setCurrentIndex(5);
        QTest::keyClicks(form->Mins->lineEdit(), QStringLiteral("30"));
        form->Block->setFocus();
        PressKey(Qt::Key_Space);
        ClickButton(form->Block);

        QCOMPARE(ReadBytes(AccountsPath()), before);
        QVERIFY(errors.isEmpty());
    }
};

// QTEST_MAIN creates the application object that the windows need.
QTEST_MAIN(TestTForm5)
#include "tst_TForm5.moc"
