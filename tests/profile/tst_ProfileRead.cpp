/*
 * Checks the engine's read path through ReadString. A table of fixture files under the
 * FIXTURES_DIR directory drives readsFixture, one row per rule, while the other tests build their
 * files in temporary directories. Each row names a section, a key and the expected value: a null
 * string means the key must read as missing, and an empty string means present but empty. The
 * remaining tests cover a missing path or a directory, the 2047-character limit, encoding
 * detection per value, and whether repeated reads notice every change to the file on disk.
 */
#include "profile/PrivateProfile.h"

#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>

using platform::PrivateProfile;

// The read rules, each shown by a small fixture file.
class TestProfileRead : public QObject {
    Q_OBJECT

private slots:
    void readsFixture_data();
    void readsFixture();
    void missingFileReadsAsMissing();
    void cutsLongValueToReadLimit();
    void decodesByTheFilesEncoding();
    void seesEveryChangeOnDisk();
};

void TestProfileRead::readsFixture_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // null: missing

    // The request differs in case from the file's names; both section and key must match
    // regardless of letter case.
    QTest::newRow("names ignore case") << "case.ini"
                                       << "rEALM"
                                       << "NAME"
                                       << "Brelvo";
    QTest::newRow("blanks around names and value") << "blanks.ini"
                                                   << "Realm"
                                                   << "Name"
                                                   << "two words";
    // Blanks in the request are trimmed too: " Realm " and "Name\t" find the same key as the first
    // row.
    QTest::newRow("request with blanks") << "case.ini"
                                         << " Realm "
                                         << "Name\t"
                                         << "Brelvo";
    QTest::newRow("double quotes") << "quotes.ini"
                                   << "S"
                                   << "Double"
                                   << "quoted";
    QTest::newRow("single quotes") << "quotes.ini"
                                   << "S"
                                   << "Single"
                                   << "single";
    // Quotes are stripped only as a matching pair around the whole value; a mismatched pair and
    // inner quotes come back as written.
    QTest::newRow("mismatched quotes kept") << "quotes.ini"
                                            << "S"
                                            << "Mismatched"
                                            << "\"open'";
    QTest::newRow("inner quotes kept") << "quotes.ini"
                                       << "S"
                                       << "Inner"
                                       << "a \"b\" c";
    // Blanks are trimmed before the quotes are removed, so blanks inside the quotes survive.
    QTest::newRow("blanks inside quotes kept") << "quotes.ini"
                                               << "S"
                                               << "BlankInside"
                                               << " padded ";
    QTest::newRow("empty quotes") << "quotes.ini"
                                  << "S"
                                  << "EmptyQuotes"
                                  << "";
    // A single quote character is too short to be a pair and is returned as it stands.
    QTest::newRow("lone quote") << "quotes.ini"
                                << "S"
                                << "LoneQuote"
                                << "\"";
    // Only one pair is removed, so a doubly quoted value reads with its inner pair still on.
    QTest::newRow("one pair removed") << "quotes.ini"
                                      << "S"
                                      << "Twice"
                                      << "\"x\"";
    QTest::newRow("comments skipped") << "comments.ini"
                                      << "S"
                                      << "A"
                                      << "live";
    // An empty section name does not reach lines before the first header; those belong to no
    // section.
    QTest::newRow("lines before first section ignored") << "comments.ini"
                                                        << ""
                                                        << "A" << QString();
    // With a key repeated in one section, the first occurrence is returned.
    QTest::newRow("first key wins") << "duplicates.ini"
                                    << "S"
                                    << "A"
                                    << "first";
    // Only the first of two sections with the same name is searched, so a key found only in the
    // later one reads as missing.
    QTest::newRow("only first section searched") << "duplicates.ini"
                                                 << "S"
                                                 << "C" << QString();
    QTest::newRow("section after duplicate") << "duplicates.ini"
                                             << "Other"
                                             << "B"
                                             << "other";
    // CR LF, lone CR, LF and a mix of them in one file must all split lines, so the key on the
    // following line is still found.
    QTest::newRow("CRLF") << "crlf.ini"
                          << "S"
                          << "A"
                          << "crlf";
    QTest::newRow("CRLF next line") << "crlf.ini"
                                    << "S"
                                    << "B"
                                    << "next";
    QTest::newRow("lone CR") << "cr.ini"
                             << "S"
                             << "A"
                             << "cr";
    QTest::newRow("lone CR next line") << "cr.ini"
                                       << "S"
                                       << "B"
                                       << "next";
    QTest::newRow("mixed LF") << "mixed.ini"
                              << "S"
                              << "A"
                              << "lf";
    QTest::newRow("mixed CRLF") << "mixed.ini"
                                << "S"
                                << "B"
                                << "crlf";
    QTest::newRow("mixed CR") << "mixed.ini"
                              << "S"
                              << "C"
                              << "cr";
    QTest::newRow("mixed after blank") << "mixed.ini"
                                       << "S"
                                       << "D"
                                       << "after blank";
    // A UTF-8 byte-order mark before the first header must not stop [S] from matching.
    QTest::newRow("byte-order mark skipped") << "bom.ini"
                                             << "S"
                                             << "A"
                                             << "bom";
    QTest::newRow("no final line ending") << "no_final_newline.ini"
                                          << "S"
                                          << "A"
                                          << "no final line ending";
    // A line with no '=' is no key, yet it does not end the section: the key after it is still
    // found.
    QTest::newRow("line without equals is no key") << "no_equals.ini"
                                                   << "S"
                                                   << "NoEquals" << QString();
    QTest::newRow("key after line without equals") << "no_equals.ini"
                                                   << "S"
                                                   << "A"
                                                   << "with equals";
    QTest::newRow("empty value") << "no_equals.ini"
                                 << "S"
                                 << "Empty"
                                 << "";
    QTest::newRow("missing section") << "case.ini"
                                     << "Network"
                                     << "Name" << QString();
    QTest::newRow("missing key") << "case.ini"
                                 << "Realm"
                                 << "MOTD" << QString();
    // A value may itself contain '=', so key A reads as "1=2".
    QTest::newRow("text after header") << "headers.ini"
                                       << "S"
                                       << "A"
                                       << "1=2";
    QTest::newRow("header ends at first bracket") << "headers.ini"
                                                  << "T"
                                                  << "B"
                                                  << "header ends at first bracket";
    // A key line whose value holds "[S]" stays a key of its own section: A is found in Other but
    // not under S.
    QTest::newRow("bracket inside a value") << "brackets.ini"
                                            << "Other"
                                            << "A"
                                            << "value with [S] inside";
    QTest::newRow("bracket inside a value is no header") << "brackets.ini"
                                                         << "S"
                                                         << "A" << QString();
    QTest::newRow("indented header after CR") << "brackets.ini"
                                              << "S"
                                              << "B"
                                              << "indented header";
    // Its part that letter case cannot change, "\n[", ends where a line
    // ends: the search must move past such a hit, not stop on it.
    QTest::newRow("section name with a line break") << "duplicates.ini"
                                                    << "\n[S"
                                                    << "A" << QString();
    // A header ended by a lone CR still opens its section for the key on the next line.
    QTest::newRow("header ended by CR") << "brackets.ini"
                                        << "T"
                                        << "C"
                                        << "after cr header";
}

void TestProfileRead::readsFixture()
{
    QFETCH(QString, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // With the variable unset, the path starts at "/read/" and the exists check below fails,
    // naming that path.
    const QString path = qEnvironmentVariable("FIXTURES_DIR") + QStringLiteral("/read/") + file;
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const std::optional<QString> value = PrivateProfile::ReadString(path, section, key);
    // QString() is null while "" is only empty, which keeps the rows expecting a missing key apart
    // from those expecting an empty value.
    if (expected.isNull()) {
        QVERIFY2(!value, qPrintable(value.value_or(QString())));
    } else {
        QVERIFY(value);
        QCOMPARE(*value, expected);
    }
}

void TestProfileRead::missingFileReadsAsMissing()
{
    QTemporaryDir dir;
    QVERIFY(!PrivateProfile::ReadString(dir.filePath("none/System.conf"), "S", "A"));
    // A directory at the path reads as missing rather than raising an error.
    QVERIFY(!PrivateProfile::ReadString(dir.path(), "S", "A")); // a directory
}

void TestProfileRead::cutsLongValueToReadLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 2046 'a' plus "bcd" makes 2049 bytes; the read keeps 2047 characters, ending in "ab".
    const QByteArray value = QByteArray(2046, 'a') + "bcd";
    file.write("[S]\nA=" + value + "\n");
    file.close();
    QCOMPARE(*PrivateProfile::ReadString(path, "S", "A"), QString::fromLatin1(value.left(2047)));
}

void TestProfileRead::decodesByTheFilesEncoding()
{
    QTemporaryDir dir;
    // Each call rewrites the same file, so this test also needs reads to pick up a rewritten file.
    const auto read = [&](const QByteArray& bytes) {
        QFile file(dir.filePath("codec.ini"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        file.close();
        return PrivateProfile::ReadString(file.fileName(), "S", "A").value_or(QString());
    };
    // Valid UTF-8 "\xC3\xA9" and the lone Latin-1 byte 0xE9 must both read as U+00E9.
    QCOMPARE(read("[S]\nA=caf\xC3\xA9\n"), QStringLiteral("caf\u00E9"));
    QCOMPARE(read("[S]\nA=caf\xE9\n"), QStringLiteral("caf\u00E9"));
    // Each value by its own bytes: a Latin-1 byte elsewhere changes nothing.
    QCOMPARE(read("[S]\nA=caf\xC3\xA9\nB=\xE9\n"), QStringLiteral("caf\u00E9"));
    // A leading U+FEFF is part of the value, not a byte-order mark.
    QCOMPARE(read("[S]\nA=\xEF\xBB\xBFx\n"), QStringLiteral("\uFEFFx"));
    // The read limit counts characters, not bytes.
    const QString euros(3000, QChar(0x20AC));
    // 3000 euro signs are 9000 UTF-8 bytes; the read returns 2047 characters, not 2047 bytes of
    // them.
    QCOMPARE(read("[S]\nA=" + euros.toUtf8() + "\n"), euros.left(2047));
    // Cut before decoding, also where the cut falls inside a character.
    QString clefs(2046, QLatin1Char('a'));
    for (int i = 0; i < 3000; ++i)
        clefs += QStringLiteral("\U0001D11E");
    // Each U+1D11E is two UTF-16 units, so left(2048) is the 2046 letters plus one whole clef:
    // 2047 characters and no half surrogate pair at the end.
    QCOMPARE(read("[S]\nA=" + clefs.toUtf8() + "\n"), clefs.left(2048));
}

// Reads reuse the file's last contents only while it is the same file on
// disk: a rewrite of the same size, or another file of the same size and
// times put in its place, is read afresh.
void TestProfileRead::seesEveryChangeOnDisk()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("System.conf");
    const auto put = [](const QString& to, const QByteArray& bytes) {
        QFile file(to);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    put(path, "[S]\nA=1\n");
    QCOMPARE(*PrivateProfile::ReadString(path, "S", "A"), QString("1"));
    // Both contents are eight bytes, so a read that reused contents by size alone would still
    // return "1".
    put(path, "[S]\nA=2\n");
    QCOMPARE(*PrivateProfile::ReadString(path, "S", "A"), QString("2"));

    const QString other = dir.filePath("other");
    put(other, "[S]\nA=3\n");
    // A second file of the same size gets the original's access and modification times and is
    // renamed over it, so only the file itself differs at the path.
    struct stat st { };
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    // utimensat takes the access time first, then the modification time.
    const struct timespec times[2] = { st.st_atim, st.st_mtim };
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0) == 0);
    QVERIFY(
        ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
    QCOMPARE(*PrivateProfile::ReadString(path, "S", "A"), QString("3"));
    // Once the file is gone, the next read must report the key missing rather than reuse the last
    // contents.
    QVERIFY(QFile::remove(path));
    QVERIFY(!PrivateProfile::ReadString(path, "S", "A"));
}

QTEST_GUILESS_MAIN(TestProfileRead)
#include "tst_ProfileRead.moc"
