#include "platform/Exception.h"
#include "profile/DurableFileReplacer.h"
#include "profile/PrivateProfile.h"
#include "profile/ProfileFaultInjection.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <future>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::EIniFileException;
using platform::NewFileAccess;
using platform::PrivateProfile;

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

struct stat Stat(const QString& path)
{
    struct stat st { };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Entries of a directory other than the ones named.
QStringList Others(const QString& dir, const QStringList& known)
{
    QStringList names = QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : known)
        names.removeAll(name);
    return names;
}

// Runs a write that must be refused; returns the cause.
QString Refusal(
    const QString& path, const QString& section, const QString& key, const QString& value)
{
    try {
        PrivateProfile::WriteString(path, section, key, value);
    } catch (const EIniFileException& error) {
        if (error.Message() != QStringLiteral("Unable to write to ") + path)
            return QStringLiteral("wrong message: ") + error.Message();
        return error.Detail().isEmpty() ? QStringLiteral("<no cause>") : error.Detail();
    }
    return QString();
}

// Runs fn, failing the whole test run if it blocks (a read of a named pipe
// would never return).
template <class F> auto WithinSeconds(F fn)
{
    auto result = std::async(std::launch::async, fn);
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        qCritical("blocked for 10 s");
        std::_Exit(1);
    }
    return result.get();
}

// A small tmpfs mounted for one test (needs root).
class ScratchMount {
public:
    ScratchMount(const QString& where, const char* options)
        : where_(QFile::encodeName(where))
    {
        mounted_ = ::mount("tmpfs", where_.constData(), "tmpfs", 0, options) == 0;
    }
    ~ScratchMount()
    {
        if (mounted_)
            ::umount2(where_.constData(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }

private:
    QByteArray where_;
    bool mounted_ = false;
};

} // namespace

class TestProfileWrite : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        dir_.emplace();
        QVERIFY(dir_->isValid());
        path_ = dir_->filePath("System.conf");
    }

    void editsOnlyItsLine_data();
    void editsOnlyItsLine();
    void lastLineShapes_data();
    void lastLineShapes();
    void equalValueLeavesFileUntouched();
    void longValueSurvivesWritingBackItsCut();
    void roundTripsByteIdentical_data();
    void roundTripsByteIdentical();
    void saveKeepsUneditedValuesOfMixedEncodings();
    void refusesInputThatWouldBreakLines_data();
    void refusesInputThatWouldBreakLines();
    void refusesCharactersOutsideFileEncoding();
    void refusesMissingDirectoryAndDirectoryPath();
    void refusesReadOnlyFileAlsoAsRoot();
    void refusesDirectoryWhereNoFileCanBeMade();
    void refusesFullDisk();
    void replacesTargetOfSymbolicLink();
    void onlyRegularFilesUpToTheLimit_data();
    void onlyRegularFilesUpToTheLimit();
    void keepsModeAndOwner();
    void createsFilesWithTheirAccess();
    void redoesEditWhenFileChangedOnDisk();
    void givesUpWhenFileKeepsChanging();
    void injectedFailureLeavesFileUntouched();

private:
    std::optional<QTemporaryDir> dir_;
    QString path_;
};

void TestProfileWrite::editsOnlyItsLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("replace keeps key spelling and indent")
        << QByteArray("; c\n[Realm]\n  name \t= \"old\" \nMOTD=x\n") << "REALM"
        << "Name"
        << "new" << QByteArray("; c\n[Realm]\n  name=new\nMOTD=x\n");
    QTest::newRow("replace keeps line's own ending") << QByteArray("[S]\nA=1\r\nB=2\n") << "S"
                                                     << "A"
                                                     << "one" << QByteArray("[S]\nA=one\r\nB=2\n");
    QTest::newRow("replace last line without ending") << QByteArray("[S]\nA=1") << "S"
                                                      << "A"
                                                      << "2" << QByteArray("[S]\nA=2");
    QTest::newRow("value verbatim, no quoting")
        << QByteArray("[S]\nA=1\n") << "S"
        << "A"
        << " 1 ;; Normal " << QByteArray("[S]\nA= 1 ;; Normal \n");
    QTest::newRow("replace first of duplicates") << QByteArray("[S]\nA=1\nA=2\n[S]\nA=3\n") << "S"
                                                 << "A"
                                                 << "x" << QByteArray("[S]\nA=x\nA=2\n[S]\nA=3\n");
    QTest::newRow("new key after last entry, before blank lines")
        << QByteArray("[A]\nx=1\n; note\n\n\n[B]\ny=2\n") << "a"
        << "z"
        << "3" << QByteArray("[A]\nx=1\nz=3\n; note\n\n\n[B]\ny=2\n");
    QTest::newRow("new key in section without keys") << QByteArray("[A]\n\n[B]\n") << "A"
                                                     << "k"
                                                     << "v" << QByteArray("[A]\nk=v\n\n[B]\n");
    QTest::newRow("new key uses file's CRLF") << QByteArray("[A]\r\nx=1\r\n[B]\r\n") << "A"
                                              << "k"
                                              << "v" << QByteArray("[A]\r\nx=1\r\nk=v\r\n[B]\r\n");
    QTest::newRow("new key after last line without ending") << QByteArray("[A]\nx=1") << "A"
                                                            << "k"
                                                            << "v" << QByteArray("[A]\nx=1\nk=v\n");
    QTest::newRow("new key after header without ending") << QByteArray("[A]") << "A"
                                                         << "k"
                                                         << "v" << QByteArray("[A]\nk=v\n");
    QTest::newRow("new section at the end") << QByteArray("[A]\nx=1\n\n") << "B"
                                            << "k"
                                            << "v" << QByteArray("[A]\nx=1\n\n[B]\nk=v\n");
    QTest::newRow("new section after missing final ending")
        << QByteArray("[A]\r\nx=1") << "B"
        << "k"
        << "v" << QByteArray("[A]\r\nx=1\r\n[B]\r\nk=v\r\n");
    QTest::newRow("new section in lone-CR file") << QByteArray("[A]\rx=1\r") << "B"
                                                 << "k"
                                                 << "v" << QByteArray("[A]\rx=1\r[B]\rk=v\r");
    QTest::newRow("new section keeps name as given") << QByteArray("") << "ACCOUNT "
                                                     << "SNAME"
                                                     << "" << QByteArray("[ACCOUNT ]\nSNAME=\n");
    QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF[S]\nA=1\n") << "S"
                                          << "A"
                                          << "2" << QByteArray("\xEF\xBB\xBF[S]\nA=2\n");
    QTest::newRow("empty value differs from blank value") << QByteArray("[S]\nA=\n") << "S"
                                                          << "A"
                                                          << " " << QByteArray("[S]\nA= \n");
    QTest::newRow("key under comment-looking value") << QByteArray("[S]\nA=;x\n") << "S"
                                                     << "A"
                                                     << "[y" << QByteArray("[S]\nA=[y\n");
}

void TestProfileWrite::editsOnlyItsLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    if (!before.isEmpty())
        Put(path_, before);
    PrivateProfile::WriteString(path_, section, key, value);
    QCOMPARE(Bytes(path_), after);
    QCOMPARE(PrivateProfile::ReadString(path_, section, key).value_or("<missing>"),
        value.trimmed().isEmpty() ? QString() : value.trimmed());
    QCOMPARE(Others(dir_->path(), { "System.conf" }), QStringList());
}

// Every shape the last line of a file can take, for each kind of edit: the
// line cursor must not step past the end of the text.
void TestProfileWrite::lastLineShapes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");

    struct Shape {
        const char* name;
        QByteArray before;
        QByteArray replaced; // S/A=2
        QByteArray newKey; // S/B=2
        QByteArray newSection; // T/B=2
    };
    const QByteArray bom("\xEF\xBB\xBF");
    const Shape shapes[] = {
        { "no final ending", "[S]\nA=1", "[S]\nA=2", "[S]\nA=1\nB=2\n", "[S]\nA=1\n[T]\nB=2\n" },
        { "LF", "[S]\nA=1\n", "[S]\nA=2\n", "[S]\nA=1\nB=2\n", "[S]\nA=1\n[T]\nB=2\n" },
        { "lone CR", "[S]\rA=1\r", "[S]\rA=2\r", "[S]\rA=1\rB=2\r", "[S]\rA=1\r[T]\rB=2\r" },
        { "lone CR, no final ending", "[S]\rA=1", "[S]\rA=2", "[S]\rA=1\rB=2\r",
            "[S]\rA=1\r[T]\rB=2\r" },
        { "CRLF", "[S]\r\nA=1\r\n", "[S]\r\nA=2\r\n", "[S]\r\nA=1\r\nB=2\r\n",
            "[S]\r\nA=1\r\n[T]\r\nB=2\r\n" },
        { "CRLF cut after its CR", "[S]\r\nA=1\r", "[S]\r\nA=2\r", "[S]\r\nA=1\rB=2\r\n",
            "[S]\r\nA=1\r[T]\r\nB=2\r\n" },
        { "header only, lone CR", "[S]\r", "[S]\rA=2\r", "[S]\rB=2\r", "[S]\r[T]\rB=2\r" },
        { "empty file", "", "[S]\nA=2\n", "[S]\nB=2\n", "[T]\nB=2\n" },
        { "only a byte-order mark", bom, bom + "[S]\nA=2\n", bom + "[S]\nB=2\n",
            bom + "[T]\nB=2\n" },
    };
    for (const Shape& shape : shapes) {
        QTest::addRow("%s, replace", shape.name) << shape.before << "S"
                                                 << "A" << shape.replaced;
        QTest::addRow("%s, new key", shape.name) << shape.before << "S"
                                                 << "B" << shape.newKey;
        QTest::addRow("%s, new section", shape.name) << shape.before << "T"
                                                     << "B" << shape.newSection;
    }
}

void TestProfileWrite::lastLineShapes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);
    Put(path_, before);
    PrivateProfile::WriteString(path_, section, key, "2");
    QCOMPARE(Bytes(path_), after);
    QCOMPARE(PrivateProfile::ReadString(path_, section, key).value_or("<missing>"), QString("2"));
    // A second Save of the same value changes nothing.
    PrivateProfile::WriteString(path_, section, key, "2");
    QCOMPARE(Bytes(path_), after);
}

void TestProfileWrite::equalValueLeavesFileUntouched()
{
    const QByteArray before("[S]\nA = \"same\" \nB=\n");
    Put(path_, before);
    const struct stat old = Stat(path_);
    QTest::qSleep(20);
    PrivateProfile::WriteString(path_, "s", "a", "same");
    PrivateProfile::WriteString(path_, "S", "B", "");
    const struct stat now = Stat(path_);
    QCOMPARE(Bytes(path_), before);
    QCOMPARE(now.st_ino, old.st_ino);
    QCOMPARE(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
}

void TestProfileWrite::longValueSurvivesWritingBackItsCut()
{
    const QByteArray before = "[S]\nA=" + QByteArray(5000, 'x') + "\n";
    Put(path_, before);
    const QString read = *PrivateProfile::ReadString(path_, "S", "A");
    QCOMPARE(read.size(), PrivateProfile::MaxValueLength);
    PrivateProfile::WriteString(path_, "S", "A", read);
    QCOMPARE(Bytes(path_), before);
    // An edited long value is stored whole.
    PrivateProfile::WriteString(path_, "S", "A", read + "y");
    QCOMPARE(Bytes(path_), "[S]\nA=" + QByteArray(2047, 'x') + "y\n");
}

void TestProfileWrite::roundTripsByteIdentical_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("newValue");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("Latin-1 file") << QByteArray("[S]\nA=caf\xE9\nB=x\n")
                                  << QStringLiteral("\u00E9t\u00E9")
                                  << QByteArray("[S]\nA=caf\xE9\nB=\xE9t\xE9\n");
    QTest::newRow("UTF-8 file") << QByteArray("[S]\nA=caf\xC3\xA9\nB=x\n")
                                << QStringLiteral("\u00E9t\u00E9")
                                << QByteArray("[S]\nA=caf\xC3\xA9\nB=\xC3\xA9t\xC3\xA9\n");
    QTest::newRow("ASCII file takes UTF-8")
        << QByteArray("[S]\nA=cafe\nB=x\n") << QStringLiteral("\u20AC")
        << QByteArray("[S]\nA=cafe\nB=\xE2\x82\xAC\n");
}

void TestProfileWrite::roundTripsByteIdentical()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, newValue);
    QFETCH(QByteArray, after);
    Put(path_, before);
    // Reading every value and writing it back changes nothing.
    for (const char* key : { "A", "B" })
        PrivateProfile::WriteString(path_, "S", key, *PrivateProfile::ReadString(path_, "S", key));
    QCOMPARE(Bytes(path_), before);
    PrivateProfile::WriteString(path_, "S", "B", newValue);
    QCOMPARE(Bytes(path_), after);
    QCOMPARE(*PrivateProfile::ReadString(path_, "S", "B"), newValue);
}

// A file with one Latin-1 byte and one UTF-8 character: a Save that makes it
// valid UTF-8 must not re-encode the value it did not edit.
void TestProfileWrite::saveKeepsUneditedValuesOfMixedEncodings()
{
    Put(path_, "[Realm]\nName=Jos\xE9\nMOTD=\xEF\xBB\xBF\xC2\xA9 Brelvo\n");
    // As start-up reads them.
    const QString name = *PrivateProfile::ReadString(path_, "Realm", "Name");
    const QString motd = *PrivateProfile::ReadString(path_, "Realm", "MOTD");
    QCOMPARE(name, QStringLiteral("Jos\u00E9"));
    QCOMPARE(motd, QStringLiteral("\uFEFF\u00A9 Brelvo"));
    // The Save: Name edited to ASCII, MOTD written back as shown.
    PrivateProfile::WriteString(path_, "Realm", "Name", "Bob");
    PrivateProfile::WriteString(path_, "Realm", "MOTD", motd);
    QCOMPARE(Bytes(path_), QByteArray("[Realm]\nName=Bob\nMOTD=\xEF\xBB\xBF\xC2\xA9 Brelvo\n"));
    // Back to a Latin-1 name in what is now a UTF-8 file, and a Latin-1 text
    // whose bytes would read as UTF-8 in a Latin-1 file is refused.
    PrivateProfile::WriteString(path_, "Realm", "Name", name);
    QCOMPARE(*PrivateProfile::ReadString(path_, "Realm", "Name"), name);
    Put(path_, "[Realm]\nName=Jos\xE9\n");
    QVERIFY(Refusal(path_, "Realm", "MOTD", QStringLiteral("\u00C3\u00A9")).contains("read back"));
}

void TestProfileWrite::refusesInputThatWouldBreakLines_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("LF in value") << "S"
                                 << "A"
                                 << "x\n[Evil]";
    QTest::newRow("CR in value") << "S"
                                 << "A"
                                 << "x\rB=1";
    QTest::newRow("NUL in value") << "S"
                                  << "A" << QString("x") + QChar(0) + "y";
    QTest::newRow("LF in key") << "S"
                               << "A\nB"
                               << "1";
    QTest::newRow("LF in section") << "S\n[T"
                                   << "A"
                                   << "1";
    QTest::newRow("bracket in section") << "S]x"
                                        << "A"
                                        << "1";
    QTest::newRow("equals in key") << "S"
                                   << "A=B"
                                   << "1";
    QTest::newRow("key starts with semicolon") << "S"
                                               << " ;A"
                                               << "1";
    QTest::newRow("key starts with bracket") << "S"
                                             << "[A"
                                             << "1";
}

void TestProfileWrite::refusesInputThatWouldBreakLines()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QByteArray before("[S]\nA=1\n");
    Put(path_, before);
    // The cause names the key, so that a window's Save says which field.
    QVERIFY(Refusal(path_, section, key, value).startsWith(key + " in [" + section + "]: "));
    QCOMPARE(Bytes(path_), before);
    // Nothing is created either.
    const QString fresh = dir_->filePath("fresh.conf");
    QVERIFY(!Refusal(fresh, section, key, value).isEmpty());
    QVERIFY(!QFile::exists(fresh));
}

void TestProfileWrite::refusesCharactersOutsideFileEncoding()
{
    const QByteArray before("[S]\nA=caf\xE9\n");
    Put(path_, before);
    QVERIFY(Refusal(path_, "S", "A", QStringLiteral("\u20AC")).contains("Latin-1"));
    QCOMPARE(Bytes(path_), before);
}

void TestProfileWrite::refusesMissingDirectoryAndDirectoryPath()
{
    const QString missing = dir_->filePath("Saves/Accounts.tt");
    QVERIFY(Refusal(missing, "S", "A", "1").contains("No such file or directory"));
    QVERIFY(!QFileInfo::exists(dir_->filePath("Saves")));
    QDir(dir_->path()).mkdir("Configuration");
    QVERIFY(Refusal(dir_->filePath("Configuration"), "S", "A", "1").contains("is a directory"));
}

void TestProfileWrite::refusesReadOnlyFileAlsoAsRoot()
{
    const QByteArray before("[S]\nA=1\n");
    Put(path_, before);
    QVERIFY(QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(Refusal(path_, "S", "A", "2").contains("read-only"));
    QVERIFY(Refusal(path_, "S", "B", "2").contains("read-only"));
    QCOMPARE(Bytes(path_), before);
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
}

void TestProfileWrite::refusesDirectoryWhereNoFileCanBeMade()
{
    const QString sub = dir_->filePath("locked");
    QVERIFY(QDir(dir_->path()).mkpath("locked"));
    const QString path = sub + "/System.conf";
    Put(path, "[S]\nA=1\n");
    // Root passes permission bits, so it gets a read-only mount instead.
    std::optional<ScratchMount> mount;
    if (::geteuid() == 0) {
        Put(dir_->filePath("seed"), "[S]\nA=1\n");
        mount.emplace(sub, "size=64k,ro");
        if (!mount->Mounted())
            QSKIP("cannot mount a read-only tmpfs");
        QVERIFY(Refusal(path, "S", "A", "2").contains("cannot create a temporary file"));
        QVERIFY(Refusal(path, "S", "A", "2").contains(sub));
    } else {
        QVERIFY(QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(Refusal(path, "S", "A", "2").contains("Permission denied"));
        QCOMPARE(Bytes(path), QByteArray("[S]\nA=1\n"));
        QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void TestProfileWrite::refusesFullDisk()
{
    if (::geteuid() != 0)
        QSKIP("mounting a small tmpfs to fill needs root");
    const QString sub = dir_->filePath("small");
    QVERIFY(QDir(dir_->path()).mkpath("small"));
    ScratchMount mount(sub, "size=64k");
    if (!mount.Mounted())
        QSKIP("cannot mount a small tmpfs");
    const QString path = sub + "/Accounts.tt";
    const QByteArray before = "[S]\nA=1\n" + QByteArray(20000, ';') + "\n";
    Put(path, before);
    // Fill what is left, so that no full copy fits.
    {
        QFile filler(sub + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) { }
        filler.close();
        QFile::resize(sub + "/filler", filler.size() - 8192);
    }
    const QString cause = Refusal(path, "S", "A", "2");
    QVERIFY2(cause.contains("No space left on device"), qPrintable(cause));
    QCOMPARE(Bytes(path), before);
    QCOMPARE(Others(sub, { "Accounts.tt", "filler" }), QStringList());
}

void TestProfileWrite::replacesTargetOfSymbolicLink()
{
    QVERIFY(QDir(dir_->path()).mkpath("real"));
    const QString target = dir_->filePath("real/System.conf");
    Put(target, "[S]\nA=1\n");
    // A relative link to a relative link.
    QVERIFY(QDir(dir_->path()).mkpath("links"));
    QVERIFY(
        ::symlink("../real/System.conf", QFile::encodeName(dir_->filePath("links/one")).constData())
        == 0);
    QVERIFY(::symlink("links/one", QFile::encodeName(path_).constData()) == 0);
    PrivateProfile::WriteString(path_, "S", "A", "2");
    QCOMPARE(Bytes(target), QByteArray("[S]\nA=2\n"));
    QVERIFY(QFileInfo(path_).isSymLink());
    QVERIFY(QFileInfo(dir_->filePath("links/one")).isSymLink());
    QCOMPARE(Others(dir_->filePath("real"), { "System.conf" }), QStringList());
    // A dangling link gets its file made.
    QFile::remove(target);
    PrivateProfile::WriteString(path_, "S", "A", "3");
    QCOMPARE(Bytes(target), QByteArray("[S]\nA=3\n"));
    QVERIFY(QFileInfo(path_).isSymLink());
}

// A named pipe or a device never blocks or floods start-up, and a file
// beyond the size limit is not read: all read as missing, and a write to them
// is refused with the cause, touching nothing.
void TestProfileWrite::onlyRegularFilesUpToTheLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    QTest::newRow("named pipe") << "fifo"
                                << "is not a regular file";
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "is not a regular file";
    QTest::newRow("link to /dev/urandom") << "urandom"
                                          << "is not a regular file";
    QTest::newRow("one byte over 1 GiB") << "large"
                                         << "larger than 1 GiB";
}

void TestProfileWrite::onlyRegularFilesUpToTheLimit()
{
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    const QByteArray name = QFile::encodeName(path_);
    if (kind == "fifo") {
        QVERIFY(::mkfifo(name.constData(), 0644) == 0);
    } else if (kind == "large") {
        Put(path_, "[S]\nA=1\n"); // sparse: takes no space on disk
        QVERIFY(QFile::resize(path_, (qint64(1) << 30) + 1));
    } else {
        QVERIFY(::symlink(("/dev/" + kind.toLatin1()).constData(), name.constData()) == 0);
    }
    const struct stat before = Stat(path_);
    QCOMPARE(WithinSeconds([&] { return PrivateProfile::ReadString(path_, "S", "A"); }),
        std::optional<QString>());
    const QString refusal = WithinSeconds([&] { return Refusal(path_, "S", "A", "2"); });
    QVERIFY2(refusal.contains(cause), qPrintable(refusal));
    const struct stat after = Stat(path_);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(Others(dir_->path(), { "System.conf" }), QStringList());
}

void TestProfileWrite::keepsModeAndOwner()
{
    Put(path_, "[S]\nA=1\n");
    const QByteArray name = QFile::encodeName(path_);
    const bool root = ::geteuid() == 0;
    if (root)
        QVERIFY(::chown(name.constData(), 65534, 65534) == 0);
    QVERIFY(::chmod(name.constData(), root ? 02640 : 0640) == 0);
    PrivateProfile::WriteString(path_, "S", "A", "2");
    const struct stat st = Stat(path_);
    QCOMPARE(st.st_mode & 07777, root ? 02640u : 0640u);
    if (root) {
        QCOMPARE(st.st_uid, 65534u);
        QCOMPARE(st.st_gid, 65534u);
    }
    QCOMPARE(Bytes(path_), QByteArray("[S]\nA=2\n"));
}

void TestProfileWrite::createsFilesWithTheirAccess()
{
    const mode_t mask = ::umask(022);
    PrivateProfile::WriteString(path_, "S", "A", "1");
    QCOMPARE(Stat(path_).st_mode & 07777, 0644u);

    QVERIFY(QDir(dir_->path()).mkpath("Saves"));
    const QString saves = dir_->filePath("Saves");
    const bool root = ::geteuid() == 0;
    if (root)
        QVERIFY(::chown(QFile::encodeName(saves).constData(), 65534, 65534) == 0);
    const QString accounts = saves + "/Accounts.tt";
    PrivateProfile::WriteString(accounts, "ACCOUNT 1", "SPASS", "secret", NewFileAccess::OwnerOnly);
    const struct stat st = Stat(accounts);
    QCOMPARE(st.st_mode & 07777, 0600u);
    if (root) {
        QCOMPARE(st.st_uid, 65534u);
        QCOMPARE(st.st_gid, 65534u);
    }
    ::umask(mask);
}

void TestProfileWrite::redoesEditWhenFileChangedOnDisk()
{
    Put(path_, "[S]\nA=1\n");
    int calls = 0;
    const QString path = path_;
    platform::DurableFileReplacer::SetBeforeCommitHook([&calls, path](const QByteArray&) {
        if (calls++ == 0)
            Put(path, "[S]\nA=1\nServer=changed meanwhile\n");
    });
    PrivateProfile::WriteString(path_, "S", "A", "2");
    platform::DurableFileReplacer::SetBeforeCommitHook({});
    QCOMPARE(calls, 2);
    QCOMPARE(Bytes(path_), QByteArray("[S]\nA=2\nServer=changed meanwhile\n"));
    QCOMPARE(Others(dir_->path(), { "System.conf" }), QStringList());
}

void TestProfileWrite::givesUpWhenFileKeepsChanging()
{
    Put(path_, "[S]\nA=1\n");
    int calls = 0;
    const QString path = path_;
    platform::DurableFileReplacer::SetBeforeCommitHook([&calls, path](const QByteArray&) {
        Put(path, "[S]\nA=1\nB=" + QByteArray::number(++calls) + "\n");
    });
    const QString cause = Refusal(path_, "S", "A", "2");
    platform::DurableFileReplacer::SetBeforeCommitHook({});
    QVERIFY2(cause.contains("kept changing"), qPrintable(cause));
    QCOMPARE(calls, PrivateProfile::MaxAttempts);
    QCOMPARE(Bytes(path_), "[S]\nA=1\nB=" + QByteArray::number(calls) + "\n");
    QCOMPARE(Others(dir_->path(), { "System.conf" }), QStringList());
}

void TestProfileWrite::injectedFailureLeavesFileUntouched()
{
    const QByteArray before("[S]\nA=1\n");
    Put(path_, before);
    {
        platform::ProfileFaultInjection fault("s", "a", "Disk on fire");
        QVERIFY(Refusal(path_, "S", "A", "2").endsWith("Disk on fire"));
        PrivateProfile::WriteString(path_, "S", "B", "other key");
    }
    QCOMPARE(Bytes(path_), QByteArray("[S]\nA=1\nB=other key\n"));
    QCOMPARE(Others(dir_->path(), { "System.conf" }), QStringList());
    PrivateProfile::WriteString(path_, "S", "A", "2");
    QCOMPARE(Bytes(path_), QByteArray("[S]\nA=2\nB=other key\n"));
}

QTEST_GUILESS_MAIN(TestProfileWrite)
#include "tst_ProfileWrite.moc"
