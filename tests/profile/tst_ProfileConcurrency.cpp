/*
 * Sets the profile engine against other processes writing the same file, all started from one
 * helper program that takes its mode as the first argument. The first test runs two helpers in
 * "keys" mode on one file and then reads back every key each should have added. The second repeats
 * one-second rounds in which this process saves a key while a helper rewrites the file in place.
 * Both tests judge only the file left after the race.
 */
#include "platform/Exception.h"
#include "profile/PrivateProfile.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using platform::PrivateProfile;

// Writes that meet other writers of the same file: other copies of the tool,
// and a game server that rewrites the file in place. Runs for a few seconds;
// BRELVO_STRESS_SECONDS sets a longer run.
class TestProfileConcurrency : public QObject {
    Q_OBJECT

private slots:
    void twoCopiesLoseNoWrite();
    void inPlaceWriterNeverTearsTheFile();
};

namespace {

const QString Helper = QStringLiteral(STRESS_WRITER);

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, which in the second test counts as a round with
    // lost keys.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

void TestProfileConcurrency::twoCopiesLoseNoWrite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Accounts.tt");
    Put(path, "; accounts\n[Keys]\n");
    // Each helper's keys are expected under its prefix, A0 to A79 and B0 to B79, each holding its
    // own index; a key missing at the end reads as "<lost>" and fails the comparison.
    constexpr int Keys = 80;
    QProcess first;
    QProcess second;
    first.start(Helper, { "keys", path, "A", QString::number(Keys) });
    second.start(Helper, { "keys", path, "B", QString::number(Keys) });
    QVERIFY(first.waitForFinished(120000) && second.waitForFinished(120000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    for (const char* prefix : { "A", "B" }) {
        for (int i = 0; i < Keys; ++i) {
            QCOMPARE(PrivateProfile::ReadString(path, "Keys", prefix + QString::number(i))
                         .value_or("<lost>"),
                QString::number(i));
        }
    }
    // Exactly one entry may remain: a temporary or lock file left by either writer fails here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList { "Accounts.tt" });
}

// The server's rewrite leaves the file empty for a moment, longer when the
// machine is busy. A Save must never take that moment for the file's
// contents: every round ends with all the server's keys in place.
void TestProfileConcurrency::inPlaceWriterNeverTearsTheFile()
{
    // Without the variable the run lasts four seconds; the value is truncated to whole rounds, at
    // least one, so 2.7 gives two rounds.
    const double total = qEnvironmentVariableIsSet("BRELVO_STRESS_SECONDS")
        ? qEnvironmentVariable("BRELVO_STRESS_SECONDS").toDouble()
        : 4.0;
    const int rounds = std::max(1, int(total));
    QByteArray base = "; server settings\n[Realm]\nName=Brelvo\n[Data]\n";
    // Every server key line is framed by LF on both sides, so the check below looks for
    // "\nKeyN=value N\n" and "\nKey1=value 1\n" cannot match Key10's line.
    for (int i = 0; i < 100; ++i)
        base += "Key" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\n";

    // Two busy processes beside the writers, as on a loaded machine.
    QList<QProcess*> spinners;
    for (int i = 0; i < 2; ++i) {
        spinners.append(new QProcess(this));
        // Spinners are asked to run five seconds past the whole test, so they stay busy until they
        // are killed at the end.
        spinners.back()->start(Helper, { "spin", QString::number(total + 5) });
    }

    int lostRounds = 0;
    int saved = 0;
    int refused = 0;
    long rewrites = 0;
    long serverChangesLost = 0;
    for (int round = 0; round < rounds; ++round) {
        // A fresh directory and copy of the base file each round keeps one round's losses from
        // reaching the next.
        QTemporaryDir dir;
        const QString path = dir.filePath("System.conf");
        Put(path, base);
        QProcess server;
        server.start(Helper, { "rewrite", path, "1" });
        QVERIFY(server.waitForStarted());
        QElapsedTimer timer;
        timer.start();
        // Saves run as fast as possible for one second; a refusal passes only if its detail says
        // the file "kept changing".
        for (int i = 0; timer.elapsed() < 1000; ++i) {
            try {
                PrivateProfile::WriteString(path, "Realm", "Engine", QString::number(i));
                ++saved;
            } catch (const platform::EIniFileException& error) {
                QVERIFY2(error.Detail().contains("kept changing"), qPrintable(error.Detail()));
                ++refused;
            }
        }
        QVERIFY(server.waitForFinished(30000));
        QCOMPARE(server.exitCode(), 0);
        // The helper's counts are summed only for the summary line and are not checked.
        const QRegularExpressionMatch figures
            = QRegularExpression("rewrites (\\d+) lost (\\d+)")
                  .match(QString::fromLatin1(server.readAllStandardOutput()));
        QVERIFY(figures.hasMatch());
        rewrites += figures.captured(1).toLong();
        serverChangesLost += figures.captured(2).toLong();
        const QByteArray after = Bytes(path);
        for (int i = 0; i < 100; ++i) {
            if (!after.contains(
                    "\nKey" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\n")) {
                ++lostRounds;
                qInfo("round %d ends with: %s", round, after.left(300).constData());
                break;
            }
        }
    }
    for (QProcess* spinner : spinners) {
        spinner->kill();
        spinner->waitForFinished();
    }
    qInfo("%d rounds, %d ended with lost keys; the engine saved %d times, refused %d; the "
          "server rewrote %ld times, %ld of its changes were replaced by a Save",
        rounds, lostRounds, saved, refused, rewrites, serverChangesLost);
    // At least one save must succeed over all rounds, so a run in which every write was refused
    // also fails.
    QCOMPARE(lostRounds, 0);
    QVERIFY(saved > 0);
}

QTEST_GUILESS_MAIN(TestProfileConcurrency)
#include "tst_ProfileConcurrency.moc"
