/*
 * Tests the banned-address window, Form4, whose single edit Edit1 holds the whole space-separated
 * list. Its Save button, xpButton1, lies outside the window at the designed size. Each test seeds
 * a TestServer, builds ConfigWindows and reaches Save with Tab followed by Space or Return. The
 * cases check that only the banned-address key changes, that an emptied value survives a restart,
 * and that typed addresses are appended.
 */
#include "ConfigWindows.h"
#include "ErrorLog.h"
#include "TestServer.h"

#include "config/Unit4.h"
#include "controls/xpButton.h"
#include "storage/ServerConfigLayout.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// The banned-address window run in process against a temporary server
// directory.
class TestUnit4 : public QObject {
    Q_OBJECT
private slots:
    void missingFileShowsDefaultAndSaveWritesIt();
    void emptiedValueStaysEmptyAfterRestart();
    void saveIsReachedFromTheEditByKeyboard_data();
    void saveIsReachedFromTheEditByKeyboard();
};

namespace {

// Tab from the edit to the Save button, which lies beyond the right edge at
// the designed size, and press it with the given key.
void SaveByKeyboard(Qt::Key key)
{
    // A null widget makes QTest send each key to the focus widget, so this follows focus from the
    // edit to Save.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    QTest::keyClick(static_cast<QWidget*>(nullptr), key);
}

} // namespace

void TestUnit4::missingFileShowsDefaultAndSaveWritesIt()
{
    TestServer server;
    ErrorLog errors;
    ConfigWindows windows;
    QCOMPARE(EditOf(Form4, "Edit1").text(), QStringLiteral("default"));

    QVERIFY(ShowActive(Form4));
    SaveByKeyboard(Qt::Key_Space);

    QVERIFY(errors.Entries().isEmpty());
    // Only the banned-address key is written; every Basic and Advanced key stays at
    // TestServer::Missing.
    QCOMPARE(server.Read(ServerConfigLayout::BannedAddresses), QStringLiteral("default"));
    QCOMPARE(server.Read(ServerConfigLayout::Basic), QStringList(7, TestServer::Missing));
    QCOMPARE(server.Read(ServerConfigLayout::Advanced), QStringList(22, TestServer::Missing));
}

void TestUnit4::emptiedValueStaysEmptyAfterRestart()
{
    TestServer server(QStringLiteral("System.conf"));
    ErrorLog errors;
    {
        ConfigWindows windows;
        QCOMPARE(EditOf(Form4, "Edit1").text(), QStringLiteral("10.0.0.13 192.168.7.21"));
        QVERIFY(ShowActive(Form4));
        EditOf(Form4, "Edit1").clear();
        SaveByKeyboard(Qt::Key_Space);
    }
    QVERIFY(errors.Entries().isEmpty());
    QCOMPARE(server.ConfBytes(), TestServer::Fixture(QStringLiteral("System.banned-emptied.conf")));

    ConfigWindows restarted;
    // The emptied value reloads as empty, not as the "default" fallback shown when no file exists.
    QCOMPARE(EditOf(Form4, "Edit1").text(), QString());
}

void TestUnit4::saveIsReachedFromTheEditByKeyboard_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Space") << Qt::Key_Space;
    QTest::newRow("Enter") << Qt::Key_Return;
}

void TestUnit4::saveIsReachedFromTheEditByKeyboard()
{
    QFETCH(Qt::Key, key);
    TestServer server(QStringLiteral("System.conf"));
    ErrorLog errors;
    ConfigWindows windows;
    QVERIFY(ShowActive(Form4));
    QLineEdit& edit = EditOf(Form4, "Edit1");
    QCOMPARE(QApplication::focusWidget(), &edit);
    // End moves the cursor past the stored list, so the typed text is appended with its leading
    // space as the separator.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_End);
    QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral(" 10.0.0.99"));

    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &ButtonOf(Form4, "xpButton1"));
    // The button's left edge is at or past the form's width, so it is out of sight and is reached
    // here by Tab.
    QVERIFY(ButtonOf(Form4, "xpButton1").x() >= Form4->width());
    QTest::keyClick(static_cast<QWidget*>(nullptr), key);

    QVERIFY(errors.Entries().isEmpty());
    QCOMPARE(server.Read(ServerConfigLayout::BannedAddresses),
        QStringLiteral("10.0.0.13 192.168.7.21 10.0.0.99"));
}

QTEST_MAIN(TestUnit4)
#include "tst_Unit4.moc"
