/*
 * Checks that settings paths follow the executable's directory and that overrides of it nest and
 * restore. It also checks that every layout key names a value present in the sample server files.
 * Reading without files must create nothing, a failed write must name the full path and create no
 * directory, and a new account file must be private.
 */
#include "platform/Exception.h"
#include "platform/ExecutablePath.h"
#include "storage/AccountLayout.h"
#include "storage/ProfileFile.h"
#include "storage/ServerConfigLayout.h"
#include "storage/SettingsPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

class TestProfileFile : public QObject {
    Q_OBJECT

private slots:
    void settingsPathFollowsTheExecutable();
    void everyLayoutKeyIsInTheSampleServerFile();
    void readsFallBackWithoutFiles();
    void writeErrorNamesTheFullPath();
    void newAccountFileIsPrivate();
};

void TestProfileFile::settingsPathFollowsTheExecutable()
{
    // Without an override, a relative setting resolves under applicationDirPath().
    QCOMPARE(SettingsPath("Saves/Accounts.tt"),
        QCoreApplication::applicationDirPath() + "/Saves/Accounts.tt");
    {
        // The override lasts for its scope. The space in the path is kept, and "a//b" below is
        // appended without being normalised.
        platform::ExecutablePath::Override exe("/srv/realm one/Brelvo_Control");
        QCOMPARE(SettingsPath(ServerConfigLayout::RelativePath),
            QString("/srv/realm one/Configuration/System.conf"));
        {
            platform::ExecutablePath::Override inner("/x/y");
            QCOMPARE(SettingsPath("a//b"), QString("/x/a//b"));
        }
        // Leaving the inner scope restores the outer override, and leaving that scope restores the
        // real executable path.
        QCOMPARE(platform::ExecutablePath::FileName(), QString("/srv/realm one/Brelvo_Control"));
    }
    QCOMPARE(platform::ExecutablePath::FileName(), QCoreApplication::applicationFilePath());
}

// Catches a misspelt section or key: each must read a stored value from the
// sample server directory.
void TestProfileFile::everyLayoutKeyIsInTheSampleServerFile()
{
    // EXAMPLES_DIR is a string literal joined at compile time with the server path.
    ProfileFile file(QStringLiteral(EXAMPLES_DIR "/server/") + ServerConfigLayout::RelativePath);
    std::vector<ProfileKey> keys(
        ServerConfigLayout::Basic.begin(), ServerConfigLayout::Basic.end());
    keys.insert(
        keys.end(), ServerConfigLayout::Advanced.begin(), ServerConfigLayout::Advanced.end());
    keys.push_back(ServerConfigLayout::BannedAddresses);
    for (const ProfileKey& key : keys)
        QVERIFY2(file.ReadString(key.Section, key.Key, "default") != "default", key.Key);

    ProfileFile accounts(QStringLiteral(EXAMPLES_DIR "/server/") + AccountLayout::RelativePath);
    for (const char* key : AccountLayout::Keys)
        QVERIFY2(accounts.ReadString("ACCOUNT 1", key, "default") != "default", key);
}

void TestProfileFile::readsFallBackWithoutFiles()
{
    QTemporaryDir dir;
    // The executable is pointed into an empty temporary directory, so no settings file exists.
    platform::ExecutablePath::Override exe(dir.filePath("Brelvo_Control"));
    ProfileFile file(SettingsPath(ServerConfigLayout::RelativePath));
    QCOMPARE(file.FileName(), dir.path() + "/Configuration/System.conf");
    for (const ProfileKey& key : ServerConfigLayout::Advanced)
        QCOMPARE(file.ReadString(key.Section, key.Key, "default"), QString("default"));
    // QDir::Hidden is included, so a stray dot file made by a read would also fail the check.
    QVERIFY(QDir(dir.path())
                .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)
                .isEmpty());
}

void TestProfileFile::writeErrorNamesTheFullPath()
{
    QTemporaryDir dir;
    platform::ExecutablePath::Override exe(dir.filePath("Brelvo_Control"));
    // The Saves directory is never made, so the write must fail.
    ProfileFile file(SettingsPath(AccountLayout::RelativePath));
    try {
        file.WriteString("ACCOUNT 0", "SNAME", "x");
        QFAIL("write to a missing directory succeeded");
    } catch (const platform::EIniFileException& error) {
        QCOMPARE(error.Message(), "Unable to write to " + dir.path() + "/Saves/Accounts.tt");
        QVERIFY(error.Detail().contains("No such file or directory"));
    }
    // The failed write leaves no Saves directory behind.
    QVERIFY(!QFileInfo::exists(dir.filePath("Saves")));
}

void TestProfileFile::newAccountFileIsPrivate()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("Saves") && QDir(dir.path()).mkpath("Configuration"));
    // Under umask 022 a new file would normally be 0644. The account file must still come out
    // owner-only, while the config file stays readable by others.
    const mode_t mask = ::umask(022);
    ProfileFile accounts(dir.path() + "/Saves/Accounts.tt");
    accounts.WriteString("ACCOUNT 1", "SPASS", "secret");
    ProfileFile config(dir.path() + "/Configuration/System.conf");
    config.WriteString("Realm", "Name", "x");
    ::umask(mask);
    // Masking with 0x7777 keeps the owner, user, group and other bits, so no group or other
    // permission may remain.
    QCOMPARE(QFileInfo(accounts.FileName()).permissions() & 0x7777,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QVERIFY(QFileInfo(config.FileName()).permissions().testFlag(QFile::ReadOther));
}

QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_ProfileFile.moc"
