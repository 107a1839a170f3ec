/*
 * Drives the Advanced Configuration window, Form3, and checks what its 22 values do on screen and
 * on disk. Each test seeds a TestServer, builds ConfigWindows, which loads the controls, and
 * mostly saves through xpButton1. The cases cover the fallback when no file exists, the pairing of
 * every control with its key, a save that writes only the Advanced keys, and an injected write
 * failure that stops the save partway. They also check that the Close button has no effect and
 * that tab order matches the design. NewValue gives each key a text of its own, so a control
 * paired with the wrong key shows up in the comparisons.
 */
#include "ConfigWindows.h"
#include "ErrorLog.h"
#include "TestServer.h"

#include "config/Unit3.h"
#include "controls/xpButton.h"
#include "platform/ComboBox.h"
#include "profile/ProfileFaultInjection.h"
#include "storage/ServerConfigLayout.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <array>

// The Advanced Configuration window run in process against a temporary server
// directory.
class TestUnit3 : public QObject {
    Q_OBJECT
private slots:
    void missingFileShowsDefaultAndSaveWritesIt();
    void showsWhatTheFileHolds();
    void saveChangesOnlyItsOwnLines();
    void failedWriteStopsSaveAtThatValue();
    void closeButtonDoesNothing();
    void tabVisitsControlsInDesignOrder();
};

namespace {

// The edits in the order of the layout's keys (the combo box PCL comes first,
// before these).
const std::array<const char*, 21> AdvancedEdits { "Plugins", "MF", "Patches", "PDS", "Acc", "SG",
    "Char_Temp", "Items_Temp", "Quest_Temp", "NPC_Text", "GOT", "Creature", "Nodes", "GOI", "Chars",
    "Items", "Addons", "ELW", "ELL", "ERW", "ERL" };

// Gives each key a distinct text, "new " followed by the key name, so a value written under the
// wrong key or shown in the wrong control is caught.
QString NewValue(const ProfileKey& key)
{
    return QStringLiteral("new ") + key.Key;
}

} // namespace

void TestUnit3::missingFileShowsDefaultAndSaveWritesIt()
{
    TestServer server;
    ErrorLog errors;
    ConfigWindows windows;

    for (const char* name : AdvancedEdits)
        QCOMPARE(EditOf(Form3, name).text(), QStringLiteral("default"));
    // Creature_Temp has no key, so with no file it stays empty instead of showing the fallback.
    QCOMPARE(EditOf(Form3, "Creature_Temp").text(), QString());
    platform::ComboBox& level = ComboOf(Form3, "PCL");
    QCOMPARE(level.Text(), QStringLiteral("default"));
    QCOMPARE(level.currentIndex(), -1);
    QCOMPARE(ItemsOf(level), QStringList({ "0 ;; Fast", "1 ;; Normal", "2 ;; Maximum" }));

    QVERIFY(ShowActive(Form3));
    Press(ButtonOf(Form3, "xpButton1"));

    QVERIFY(errors.Entries().isEmpty());
    // 22 values: the PCL combo first, then the 21 edits.
    QCOMPARE(server.Read(ServerConfigLayout::Advanced), QStringList(22, QStringLiteral("default")));
    QCOMPARE(server.Read(ServerConfigLayout::Basic), QStringList(7, TestServer::Missing));
    QCOMPARE(server.Read(ServerConfigLayout::BannedAddresses), TestServer::Missing);
}

void TestUnit3::showsWhatTheFileHolds()
{
    TestServer server(QStringLiteral("System.conf"));
    ConfigWindows windows;

    // A level digit alone is none of the items and is shown as it is.
    QCOMPARE(ComboOf(Form3, "PCL").Text(), QStringLiteral("2"));
    QCOMPARE(ComboOf(Form3, "PCL").currentIndex(), -1);
    // Every value of the fixture differs, so a control paired with the wrong
    // key shows.
    for (size_t i = 0; i < AdvancedEdits.size(); ++i)
        QCOMPARE(EditOf(Form3, AdvancedEdits[i]).text(),
            server.Read(ServerConfigLayout::Advanced[i + 1]));
    // A literal check alongside the loop, which compares the window against the same Read that is
    // used on disk.
    QCOMPARE(EditOf(Form3, "GOT").text(), QStringLiteral("Data/GameObjectTemplates.txt"));
    QCOMPARE(EditOf(Form3, "Creature_Temp").text(), QString());
}

void TestUnit3::saveChangesOnlyItsOwnLines()
{
    TestServer server(QStringLiteral("System.conf"));
    ErrorLog errors;
    ConfigWindows windows;
    QVERIFY(ShowActive(Form3));

    // Choosing an item shows its full text in the combo, the level digit together with its label.
    ComboOf(Form3, "PCL").setCurrentIndex(1);
    QCOMPARE(ComboOf(Form3, "PCL").Text(), QStringLiteral("1 ;; Normal"));
    EditOf(Form3, "GOT").setText(QStringLiteral("Data/GOT2.txt"));
    EditOf(Form3, "ERL").setText(QStringLiteral("four"));
    // "Creature Template" has no key: what is typed there reaches no file.
    QTest::keyClicks(&EditOf(Form3, "Creature_Temp"), QStringLiteral("Saves/Templates.tt"));
    Press(ButtonOf(Form3, "xpButton1"));

    QVERIFY(errors.Entries().isEmpty());
    QCOMPARE(server.ConfBytes(), TestServer::Fixture(QStringLiteral("System.advanced-saved.conf")));
}

void TestUnit3::failedWriteStopsSaveAtThatValue()
{
    TestServer server(QStringLiteral("System.conf"));
    ErrorLog errors;
    ConfigWindows windows;
    QVERIFY(ShowActive(Form3));
    // The fixture's 22 Advanced values before any edit, in layout order.
    std::array<QString, 22> old;
    for (size_t i = 0; i < old.size(); ++i)
        old[i] = server.Read(ServerConfigLayout::Advanced[i]);
    // Set as text because "new ..." is none of the combo's items.
    ComboOf(Form3, "PCL").SetText(NewValue(ServerConfigLayout::Advanced[0]));
    for (size_t i = 0; i < AdvancedEdits.size(); ++i)
        EditOf(Form3, AdvancedEdits[i]).setText(NewValue(ServerConfigLayout::Advanced[i + 1]));

    {
        // While this object lives, writing CreaturesDBInfo under Data fails with "Injected
        // failure"; the block ends it before the retry below.
        platform::ProfileFaultInjection refused(
            QStringLiteral("Data"), QStringLiteral("CreaturesDBInfo"));
        Press(ButtonOf(Form3, "xpButton1"));
    }

    QCOMPARE(errors.Entries().size(), 1);
    QCOMPARE(errors.Entries().front().Text, "Unable to write to " + server.ConfPath() + '.');
    QVERIFY(errors.Entries().front().Detail.endsWith(QStringLiteral("Injected failure")));
    // Worked index: Advanced[0] is PCL and edit i sits at Advanced[i + 1], so index 12 is edit 11,
    // "Creature", the control checked below.
    const size_t failed = 12; // "CreaturesDBInfo", the 13th value
    QCOMPARE(QByteArray(ServerConfigLayout::Advanced[failed].Key), QByteArray("CreaturesDBInfo"));
    for (size_t i = 0; i < old.size(); ++i) {
        const ProfileKey& key = ServerConfigLayout::Advanced[i];
        // Keys 0 to 11 hold new values and keys 12 to 21 keep the fixture's: the save writes in
        // layout order and stops at the refused key.
        QCOMPARE(server.Read(key), i < failed ? NewValue(key) : old[i]);
    }
    QVERIFY(Form3->isVisible());
    // The window keeps the text that failed to save, ready for the retry.
    QCOMPARE(EditOf(Form3, "Creature").text(), NewValue(ServerConfigLayout::Advanced[failed]));

    // Once the cause is gone, pressing Save again writes everything.
    Press(ButtonOf(Form3, "xpButton1"));
    // Still one entry: the retry logs nothing new.
    QCOMPARE(errors.Entries().size(), 1);
    for (const ProfileKey& key : ServerConfigLayout::Advanced)
        QCOMPARE(server.Read(key), NewValue(key));
}

void TestUnit3::closeButtonDoesNothing()
{
    TestServer server(QStringLiteral("System.conf"));
    ErrorLog errors;
    ConfigWindows windows;
    QVERIFY(ShowActive(Form3));
    EditOf(Form3, "PDS").setText(QStringLiteral("1"));

    // Close neither hides the window nor writes anything: the file stays byte-identical to the
    // fixture.
    Press(ButtonOf(Form3, "Close"));

    QVERIFY(Form3->isVisible());
    QVERIFY(errors.Entries().isEmpty());
    QCOMPARE(server.ConfBytes(), TestServer::Fixture(QStringLiteral("System.conf")));
}

void TestUnit3::tabVisitsControlsInDesignOrder()
{
    TestServer server;
    ConfigWindows windows;
    QVERIFY(ShowActive(Form3));
    // Focus starts on PCL, and the walk ends back there after all 25 stops, in an order unlike the
    // layout's key order.
    QCOMPARE(QApplication::focusWidget(), &ComboOf(Form3, "PCL"));

    const QStringList expected { "Plugins", "MF", "Patches", "Acc", "SG", "Char_Temp", "Items_Temp",
        "Quest_Temp", "NPC_Text", "Creature_Temp", "Creature", "GOT", "Nodes", "Chars", "Items",
        "Addons", "GOI", "PDS", "ELW", "ELL", "ERW", "ERL", "xpButton1", "Close", "PCL" };
    QCOMPARE(TabWalk(expected.size()), expected);
}

QTEST_MAIN(TestUnit3)
#include "tst_Unit3.moc"
