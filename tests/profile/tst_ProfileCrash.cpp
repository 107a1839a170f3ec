#include "profile/PrivateProfile.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

// A writer killed at any moment leaves the file as it was before or after
// one whole write, never torn, and almost never a temporary file: that has
// no name until it is complete, and gets one only for the moment between
// linking it into the directory and the rename. One left from that moment is
// removed by the next successful write.
class TestProfileCrash : public QObject {
    Q_OBJECT

private slots:
    void killedWriterNeverTearsTheFile();
};

namespace {

QByteArray Accounts(const QByteArray& name)
{
    QByteArray text = "; accounts\n";
    for (int i = 0; i < 1000; ++i) {
        text += "[ACCOUNT " + QByteArray::number(i) + "]\nSNAME=" + (i == 500 ? name : "player")
            + "\nSPASS=pw\nSMAIL=p@example.org\nSHASHKEY=0\nIACCESS=0\nISTATUS=0\n\n";
    }
    return text;
}

QStringList Temps(const QString& dir)
{
    return QDir(dir).entryList({ ".Accounts.tt.tmp-*" }, QDir::Files | QDir::Hidden);
}

} // namespace

void TestProfileCrash::killedWriterNeverTearsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Accounts.tt");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Accounts("x"));
    }
    const QRegularExpression written("\\[ACCOUNT 500\\]\\nSNAME=(x{1,97})\\n");
    int tornSeen = 0;
    int leftTemps = 0;
    QSet<qsizetype> lengthsSeen; // shows that the writers got to write
    for (int round = 0; round < 60; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(CRASH_WRITER), { path });
        QVERIFY(writer.waitForStarted());
        QVERIFY(writer.waitForReadyRead(30000));
        QTest::qSleep(int(QRandomGenerator::global()->bounded(0, 30)));
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const QRegularExpressionMatch match = written.match(QString::fromLatin1(text));
        if (!match.hasMatch() || text != Accounts(match.captured(1).toLatin1()))
            ++tornSeen;
        else
            lengthsSeen.insert(match.capturedLength(1));
        leftTemps += int(Temps(dir.path()).size());
    }
    QCOMPARE(tornSeen, 0);
    QVERIFY(lengthsSeen.size() > 10);
    qInfo("temporary files seen after killed writers: %d", leftTemps);
    // Where the file system makes no unnamed files, the named fallback is
    // left behind by a kill as before, and only the clean-up below holds.
    const int unnamed
        = ::open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (unnamed >= 0) {
        ::close(unnamed);
        QVERIFY2(leftTemps <= 3, qPrintable(QString::number(leftTemps)));
    }
    platform::PrivateProfile::WriteString(path, "ACCOUNT 500", "SNAME", "after");
    QCOMPARE(Temps(dir.path()), QStringList());
    QCOMPARE(platform::PrivateProfile::ReadString(path, "ACCOUNT 500", "SNAME").value_or(""),
        QString("after"));
}

QTEST_GUILESS_MAIN(TestProfileCrash)
#include "tst_ProfileCrash.moc"
