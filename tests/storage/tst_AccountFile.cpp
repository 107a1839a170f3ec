/*
 * Tests Create, Find and Delete of AccountFile against a ProfileFile held in a fresh temporary
 * directory for each test. Inputs are passed as TextSource callables and results come back through
 * TextSink callables, so a test can log the order in which AccountFile reads each value. The
 * expected bytes fix the on-disk form: a section "[ACCOUNT n]" holding SNAME, SPASS, SMAIL,
 * SHASHKEY, IACCESS and ISTATUS. A key that is absent reads as "default".
 */
#include "platform/Exception.h"
#include "profile/ProfileFaultInjection.h"
#include "storage/AccountFile.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    // When the file cannot be opened, the marker "<missing>" makes a failed comparison show that,
    // rather than an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

AccountFile::TextSource Text(const QString& text)
{
    // The text is captured by value, so the source stays valid after the caller's string is gone.
    return [text] { return text; };
}

struct Found {
    QStringList values;
    // Each sink captures this, so the Found must outlive the call it is passed to. Values are
    // appended in call order.
    AccountFile::TextSink Sink()
    {
        return [this](const QString& value) { values << value; };
    }
};

} // namespace

class TestAccountFile : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Both members are rebuilt before every test. Replacing dir_ destroys the previous
        // QTemporaryDir and removes that test's file.
        dir_.emplace();
        file_.emplace(dir_->filePath("Accounts.tt"));
    }

    void findOfMissingAccountGivesDefaults();
    void createThenFind();
    void createKeepsOtherKeysOfTheSection();
    void deleteClearsAndFindSeesClearedValues();
    void numberTextIsUsedUnchanged();
    void formsTheSectionBeforeEveryKey();
    void failedKeyLeavesEarlierKeysWritten();

private:
    QStringList Find(const QString& number)
    {
        Found found;
        // The same Found's sink is passed three times, so name, password and mail land in one list
        // in that order.
        AccountFile::Find(*file_, Text(number), found.Sink(), found.Sink(), found.Sink());
        return found.values;
    }

    std::optional<QTemporaryDir> dir_;
    std::optional<ProfileFile> file_;
};

void TestAccountFile::findOfMissingAccountGivesDefaults()
{
    const QStringList defaults { "default", "default", "default" };
    QCOMPARE(Find("1"), defaults);
    // The fallbacks hold both before the file exists and for a number that was never created.
    AccountFile::Create(*file_, Text("1"), Text("n"), Text("p"), Text("m"), Text("0"));
    QCOMPARE(Find("2"), defaults);
}

void TestAccountFile::createThenFind()
{
    AccountFile::Create(*file_, Text("0"), Text("Name"), Text("Password"), Text("Mail"), Text("0"));
    // SHASHKEY is written as 0 whatever the inputs, and the last source fills both IACCESS and
    // ISTATUS: "0" gives 0 to both here, and "3" gives 3 below.
    QCOMPARE(Bytes(file_->FileName()),
        QByteArray(
            "[ACCOUNT "
            "0]\nSNAME=Name\nSPASS=Password\nSMAIL=Mail\nSHASHKEY=0\nIACCESS=0\nISTATUS=0\n"));
    QCOMPARE(Find("0"), QStringList({ "Name", "Password", "Mail" }));
}

void TestAccountFile::createKeepsOtherKeysOfTheSection()
{
    QFile file(file_->FileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file has CRLF line ends and an extra key, NOTE. Create must rewrite SNAME and SPASS in
    // place, append the missing keys at the end of the section, and leave section 8 and the line
    // ends as they were.
    file.write(
        "[ACCOUNT 7]\r\nSNAME=old\r\nNOTE=kept\r\nSPASS=old\r\n\r\n[ACCOUNT 8]\r\nSNAME=other\r\n");
    file.close();
    AccountFile::Create(*file_, Text("7"), Text("new"), Text("pw"), Text(""), Text("3"));
    QCOMPARE(Bytes(file_->FileName()),
        QByteArray(
            "[ACCOUNT "
            "7]\r\nSNAME=new\r\nNOTE=kept\r\nSPASS=pw\r\nSMAIL=\r\nSHASHKEY=0\r\nIACCESS=3\r\n"
            "ISTATUS=3\r\n\r\n[ACCOUNT 8]\r\nSNAME=other\r\n"));
    // An empty mail is stored as SMAIL= and reads back as "", not as the fallback.
    QCOMPARE(Find("7"), QStringList({ "new", "pw", "" }));
}

void TestAccountFile::deleteClearsAndFindSeesClearedValues()
{
    AccountFile::Create(*file_, Text("5"), Text("n"), Text("p"), Text("m"), Text("2"));
    AccountFile::Delete(*file_, Text("5"));
    AccountFile::Delete(*file_, Text("6")); // not there: made, cleared
    // Delete writes one space to each key except SHASHKEY, which goes back to 0. For number 6 it
    // adds the whole section.
    QCOMPARE(Bytes(file_->FileName()),
        QByteArray("[ACCOUNT 5]\nSNAME= \nSPASS= \nSMAIL= \nSHASHKEY=0\nIACCESS= \nISTATUS= \n"
                   "[ACCOUNT 6]\nSNAME= \nSPASS= \nSMAIL= \nSHASHKEY=0\nIACCESS= \nISTATUS= \n"));
    // A blank value reads as empty text, never as the fallback.
    QCOMPARE(Find("5"), QStringList({ "", "", "" }));
    QCOMPARE(Find("6"), QStringList({ "", "", "" }));
}

void TestAccountFile::numberTextIsUsedUnchanged()
{
    AccountFile::Create(*file_, Text("12"), Text("twelve"), Text("p"), Text("m"), Text("1"));
    // "12" and "012" get separate sections, and an empty number gives "[ACCOUNT ]".
    AccountFile::Create(*file_, Text("012"), Text("zero twelve"), Text("p"), Text("m"), Text("1"));
    AccountFile::Create(*file_, Text("a b"), Text("letters"), Text("p"), Text("m"), Text("1"));
    AccountFile::Create(*file_, Text(""), Text("empty"), Text("p"), Text("m"), Text("1"));
    const QByteArray text = Bytes(file_->FileName());
    for (const char* header :
        { "[ACCOUNT 12]\n", "[ACCOUNT 012]\n", "[ACCOUNT a b]\n", "[ACCOUNT ]\n" })
        QVERIFY2(text.contains(header), header);
    // value(0) picks the name and gives an empty QString if Find returned nothing.
    QCOMPARE(Find("12").value(0), QString("twelve"));
    QCOMPARE(Find("012").value(0), QString("zero twelve"));
    QCOMPARE(Find("a b").value(0), QString("letters"));
    QCOMPARE(Find("").value(0), QString("empty"));
}

void TestAccountFile::formsTheSectionBeforeEveryKey()
{
    QStringList calls;
    int numbers = 0;
    // The number changes as it is read: each key lands in the section of
    // the number read just before it.
    const AccountFile::TextSource number = [&] {
        calls << "number";
        return QString::number(++numbers);
    };
    const auto source = [&calls](const char* name) -> AccountFile::TextSource {
        return [&calls, name] {
            calls << name;
            return QString::fromLatin1(name);
        };
    };
    AccountFile::Create(
        *file_, number, source("name"), source("password"), source("mail"), source("gm"));
    // Each value is read before the number of its section. SHASHKEY reads only a number, and gm is
    // read twice, once for IACCESS and once for ISTATUS. This is how the numbers 1 to 6 map to the
    // keys.
    QCOMPARE(calls,
        QStringList({ "name", "number", "password", "number", "mail", "number", "number", "gm",
            "number", "gm", "number" }));
    QCOMPARE(Bytes(file_->FileName()),
        QByteArray("[ACCOUNT 1]\nSNAME=name\n[ACCOUNT 2]\nSPASS=password\n[ACCOUNT 3]\nSMAIL=mail\n"
                   "[ACCOUNT 4]\nSHASHKEY=0\n[ACCOUNT 5]\nIACCESS=gm\n[ACCOUNT 6]\nISTATUS=gm\n"));

    calls.clear();
    // Find reads the number again before each key, giving 7, 8 and 9. None of these exist, so each
    // sink gets "default".
    AccountFile::Find(
        *file_, number, [&](const QString& v) { calls << "sink " + v; },
        [&](const QString& v) { calls << "sink " + v; },
        [&](const QString& v) { calls << "sink " + v; });
    QCOMPARE(calls,
        QStringList(
            { "number", "sink default", "number", "sink default", "number", "sink default" }));
}

void TestAccountFile::failedKeyLeavesEarlierKeysWritten()
{
    QStringList calls;
    const auto source = [&calls](const char* name) -> AccountFile::TextSource {
        return [&calls, name] {
            calls << name;
            return QString::fromLatin1(name);
        };
    };
    // The injected failure hits the mail key of section ACCOUNT 9 with the detail "Disk refused".
    platform::ProfileFaultInjection fault("ACCOUNT 9", "smail", "Disk refused");
    try {
        AccountFile::Create(
            *file_, Text("9"), source("name"), source("password"), source("mail"), source("gm"));
        // QFAIL is reached only if Create did not throw.
        QFAIL("Create went through a failing key");
    } catch (const platform::EIniFileException& error) {
        QCOMPARE(error.Message(), "Unable to write to " + file_->FileName());
        QVERIFY(error.Detail().endsWith("Disk refused"));
    }
    // The mail value is read before its write fails, gm is never read, and Create stops at the
    // first failing key.
    QCOMPARE(calls, QStringList({ "name", "password", "mail" }));
    // Keys written before the failure stay in the file; nothing is rolled back.
    QCOMPARE(Bytes(file_->FileName()), QByteArray("[ACCOUNT 9]\nSNAME=name\nSPASS=password\n"));
    // With the fault still active, Delete clears SNAME and SPASS and then throws at the same key.
    QVERIFY_THROWS_EXCEPTION(platform::EIniFileException, AccountFile::Delete(*file_, Text("9")));
    QCOMPARE(Bytes(file_->FileName()), QByteArray("[ACCOUNT 9]\nSNAME= \nSPASS= \n"));
}

QTEST_GUILESS_MAIN(TestAccountFile)
#include "tst_AccountFile.moc"
