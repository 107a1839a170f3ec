#include "shell/DisplayCheck.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QStringList DisplayVariables { QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
    QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("XDG_SESSION_TYPE") };

} // namespace

// Starting without a display: the check before the application object exists,
// and the real executable run with a cleared environment.
class tst_DisplayCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const QString& name : DisplayVariables)
            saved.insert(name, qgetenv(qPrintable(name)));
    }
    void cleanup()
    {
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            if (it.value().isNull())
                qunsetenv(qPrintable(it.key()));
            else
                qputenv(qPrintable(it.key()), it.value());
    }

    // What Qt itself would use to find a display: its "-platform" and
    // "-display" arguments (also with two dashes, and only with a value),
    // QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY.
    void missingDisplay_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("missing");
        QTest::newRow("nothing") << QString() << QStringList() << true;
        QTest::newRow("DISPLAY") << "DISPLAY=:0" << QStringList() << false;
        QTest::newRow("WAYLAND_DISPLAY") << "WAYLAND_DISPLAY=wayland-1" << QStringList() << false;
        QTest::newRow("QT_QPA_PLATFORM") << "QT_QPA_PLATFORM=offscreen" << QStringList() << false;
        QTest::newRow("-platform")
            << QString() << QStringList { "-platform", "offscreen" } << false;
        QTest::newRow("--platform") << QString() << QStringList { "--platform", "vnc" } << false;
        QTest::newRow("-display") << QString() << QStringList { "-display", ":1" } << false;
        QTest::newRow("-platform without a value")
            << QString() << QStringList { "-platform" } << true;
        QTest::newRow("a file named like a value")
            << QString() << QStringList { "offscreen", "-reverse" } << true;
        QTest::newRow("empty DISPLAY") << "DISPLAY=" << QStringList() << true;
    }
    void missingDisplay()
    {
        QFETCH(QString, variable);
        QFETCH(QStringList, arguments);
        QFETCH(bool, missing);
        for (const QString& name : DisplayVariables)
            qunsetenv(qPrintable(name));
        if (!variable.isEmpty())
            qputenv(
                qPrintable(variable.section(u'=', 0, 0)), variable.section(u'=', 1).toLocal8Bit());
        QList<QByteArray> storage { "Brelvo_Control" };
        for (const QString& argument : arguments)
            storage << argument.toLocal8Bit();
        std::vector<const char*> argv;
        for (const QByteArray& argument : storage)
            argv.push_back(argument.constData());
        const QString cause = DisplayCheck::MissingDisplay(int(argv.size()), argv.data());
        QCOMPARE(!cause.isEmpty(), missing);
    }

    // No display variable at all; a display that does not answer; a
    // platform plugin that does not exist. Each time one line of advice and
    // exit code 1, never Qt's abort.
    void refusesWithOneLineOfAdvice_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::newRow("no display") << QString();
        // An X display number nothing listens on.
        QTest::newRow("display not answering") << "DISPLAY=:64999";
        QTest::newRow("platform plugin missing") << "QT_QPA_PLATFORM=no-such-platform";
    }
    void refusesWithOneLineOfAdvice()
    {
        QFETCH(QString, variable);
        QProcessEnvironment environment;
        if (!variable.isEmpty())
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(BRELVO_EXECUTABLE), {});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        const QString error = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(error.endsWith(u'\n') && error.count(u'\n') == 1, qPrintable(error));
        QVERIFY2(error.startsWith(QLatin1String("Brelvo Control needs a graphical display")),
            qPrintable(error));
        QVERIFY2(error.contains(QLatin1String("README.md#remote-use")), qPrintable(error));
    }

    // A platform chosen on the command line needs no display variable.
    void platformArgumentStillWorks()
    {
        QTemporaryDir home;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), home.path());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(BRELVO_EXECUTABLE),
            { QStringLiteral("-platform"), QStringLiteral("offscreen") });
        QVERIFY(process.waitForStarted());
        // A refusal comes at once; the tool that started runs until closed.
        QVERIFY2(!process.waitForFinished(1500), process.readAllStandardError().constData());
        process.kill();
        process.waitForFinished();
    }

private:
    QHash<QString, QByteArray> saved;
};

QTEST_GUILESS_MAIN(tst_DisplayCheck)
#include "tst_DisplayCheck.moc"
