/*
 * Drives the Basic Configuration window, Form2, through its controls and then checks the server's
 * config file. Each test builds a TestServer first, either without a fixture or seeded with a
 * named one. It then optionally builds an ErrorLog to collect errors, and then ConfigWindows. The
 * controls already hold the file's values once ConfigWindows is built, so the server has to exist
 * before it. The cases cover the fallback text when no file exists, exact display of stored
 * values, a save that writes only the Basic keys, tab order, and reopening the other two windows
 * without reloading them.
 */
#include "ConfigWindows.h"
#include "ErrorLog.h"
#include "TestServer.h"

#include "config/Unit2.h"
#include "config/Unit3.h"
#include "config/Unit4.h"
#include "controls/xpButton.h"
#include "platform/ComboBox.h"
#include "storage/ServerConfigLayout.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The Basic Configuration window run in process against a temporary server
// directory.
class TestUnit2 : public QObject {
    Q_OBJECT
private slots:
    void missingFileShowsDefaultAndSaveWritesIt();
    void showsStoredTextUnchanged_data();
    void showsStoredTextUnchanged();
    void saveChangesOnlyItsOwnLines();
    void tabVisitsControlsInDesignOrder();
    void showsOtherWindowsWithoutReloading_data();
    void showsOtherWindowsWithoutReloading();
};

namespace {

// The six line edits of the window; with the Typ_Sel combo they make the seven Basic values that
// the save checks expect.
const char* const BasicControls[]
    = { "Name_Edit", "LogPort", "RelPort", "IP_Add", "MOTD_Edit", "Ply_Max" };

} // namespace

void TestUnit2::missingFileShowsDefaultAndSaveWritesIt()
{
    TestServer server;
    ErrorLog errors;
    ConfigWindows windows;

    for (const char* name : BasicControls)
        QCOMPARE(EditOf(Form2, name).text(), QStringLiteral("default"));
    platform::ComboBox& type = ComboOf(Form2, "Typ_Sel");
    QCOMPARE(type.Text(), QStringLiteral("default"));
    // Index -1: the fallback text is none of the four items, so the combo shows it as free text.
    QCOMPARE(type.currentIndex(), -1);
    QCOMPARE(ItemsOf(type), QStringList({ "PvP", "RP", "Normal", "RPPvP" }));

    QVERIFY(ShowActive(Form2));
    Press(ButtonOf(Form2, "Exit"));

    QVERIFY(errors.Entries().isEmpty());
    // Exit writes all seven Basic values, while the 22 Advanced keys and the banned-address key
    // stay at TestServer::Missing, so a save touches only its own window's lines.
    QCOMPARE(server.Read(ServerConfigLayout::Basic), QStringList(7, QStringLiteral("default")));
    QCOMPARE(server.Read(ServerConfigLayout::Advanced), QStringList(22, TestServer::Missing));
    QCOMPARE(server.Read(ServerConfigLayout::BannedAddresses), TestServer::Missing);
}

void TestUnit2::showsStoredTextUnchanged_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("name") << "Name_Edit"
                          << "Brelvo Test Realm";
    QTest::newRow("logon port") << "LogPort"
                                << "3724";
    QTest::newRow("realm port") << "RelPort"
                                << "8129";
    QTest::newRow("address") << "IP_Add"
                             << "127.0.0.1";
    // Guards against an empty stored message being replaced by the "default" fallback.
    QTest::newRow("empty value is not the fallback") << "MOTD_Edit"
                                                     << "";
    QTest::newRow("players") << "Ply_Max"
                             << "500";
}

void TestUnit2::showsStoredTextUnchanged()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    TestServer server(QStringLiteral("System.conf"));
    ConfigWindows windows;

    // EditOf takes a C string, so the row's name is converted to Latin-1 bytes that live only for
    // this statement.
    QCOMPARE(EditOf(Form2, control.toLatin1().constData()).text(), text);
    // A type that is none of the items, in another letter case, stays as it is.
    QCOMPARE(ComboOf(Form2, "Typ_Sel").Text(), QStringLiteral("pvp"));
    QCOMPARE(ComboOf(Form2, "Typ_Sel").currentIndex(), -1);
}

void TestUnit2::saveChangesOnlyItsOwnLines()
{
    TestServer server(QStringLiteral("System.conf"));
    ErrorLog errors;
    ConfigWindows windows;
    // Unsaved edits in the other two windows must not reach the file.
    EditOf(Form3, "PDS").setText(QStringLiteral("1"));
    EditOf(Form4, "Edit1").setText(QStringLiteral("1.2.3.4"));

    QVERIFY(ShowActive(Form2));
    EditOf(Form2, "Name_Edit").setText(QStringLiteral("Renamed Realm"));
    // A port with a letter in it is saved without any error entry; the expected fixture decides
    // the exact bytes written.
    EditOf(Form2, "LogPort").setText(QStringLiteral("37x4"));
    platform::ComboBox& type = ComboOf(Form2, "Typ_Sel");
    type.setFocus();
    type.SetText({});
    // With the text cleared, typing "RPP" completes to "RPPvP", the one item that starts with
    // those letters; "RP" does not start with three of them.
    QTest::keyClicks(&type, QStringLiteral("RPP"));
    QCOMPARE(type.Text(), QStringLiteral("RPPvP"));
    Press(ButtonOf(Form2, "Exit"));

    QVERIFY(errors.Entries().isEmpty());
    QCOMPARE(server.ConfBytes(), TestServer::Fixture(QStringLiteral("System.basic-saved.conf")));
    QVERIFY(Form2->isVisible());
}

void TestUnit2::tabVisitsControlsInDesignOrder()
{
    TestServer server;
    ConfigWindows windows;
    QVERIFY(ShowActive(Form2));
    // Showing the window puts focus on Exit, so the walk starts there.
    QCOMPARE(QApplication::focusWidget(), &ButtonOf(Form2, "Exit"));

    const QStringList expected { "xpButton1", "xpButton2", "MOTD_Edit", "Name_Edit", "LogPort",
        "RelPort", "IP_Add", "Ply_Max", "Typ_Sel", "Exit" };
    // The expected names end at Exit, where focus began, so the ten stops are checked as one full
    // cycle.
    QCOMPARE(TabWalk(expected.size()), expected);
}

void TestUnit2::showsOtherWindowsWithoutReloading_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    // xpButton1 opens the Advanced window (Form3) and xpButton2 opens the Ban Control window
    // (Form4); each row names an edit of the window that its button opens.
    QTest::newRow("Advanced") << "xpButton1"
                              << "PDS";
    QTest::newRow("Ban Control") << "xpButton2"
                                 << "Edit1";
}

void TestUnit2::showsOtherWindowsWithoutReloading()
{
    QFETCH(QString, button);
    QFETCH(QString, edit);
    TestServer server(QStringLiteral("System.conf"));
    ConfigWindows windows;
    // The static_cast gives the conditional operator one common pointer type, since Form3 and
    // Form4 are of different types.
    platform::Form* const other
        = button == "xpButton1" ? static_cast<platform::Form*>(Form3) : Form4;
    QLineEdit& text = EditOf(other, edit.toLatin1().constData());
    QVERIFY(ShowActive(Form2));

    Press(ButtonOf(Form2, button.toLatin1().constData()));
    QVERIFY(QTest::qWaitForWindowActive(other));
    text.setText(QStringLiteral("typed, not saved"));
    // Close hides the window without destroying it, so the edit and its typed text survive to the
    // second opening.
    other->Close();
    QVERIFY(!other->isVisible());
    // Advanced[4] is the key behind PDS, because the Advanced edits map to Advanced[i + 1] and PDS
    // is edit 3. Changing both keys on disk while the window is hidden means a reload on reopening
    // would replace the typed text.
    server.Write(ServerConfigLayout::Advanced[4], QStringLiteral("changed elsewhere"));
    server.Write(ServerConfigLayout::BannedAddresses, QStringLiteral("changed elsewhere"));

    QVERIFY(ShowActive(Form2));
    Press(ButtonOf(Form2, button.toLatin1().constData()));
    QVERIFY(QTest::qWaitForWindowActive(other));
    QCOMPARE(text.text(), QStringLiteral("typed, not saved"));
}

QTEST_MAIN(TestUnit2)
#include "tst_Unit2.moc"
