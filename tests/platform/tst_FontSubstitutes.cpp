/*
 * Checks that font families named by the designs are drawn in the substitute each is paired with,
 * unless the family itself is installed. Install without arguments sets up the designs' own pairs,
 * and Install with a list adds more. Each family is then checked at three pixel sizes.
 */
#include "platform/FontSubstitutes.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

#include <array>

class tst_FontSubstitutes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The designs' own pairs, and one whose family is installed here.
        platform::FontSubstitutes::Install();
        static constexpr std::array<platform::FontSubstitutes::Pair, 1> installed { {
            { "Liberation Mono", "DejaVu Sans" },
        } };
        platform::FontSubstitutes::Install(installed);
    }

    void designFamilyIsDrawnInItsStandIn_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("drawnIn");
        const QStringList installed = QFontDatabase::families();
        // The expected family depends on the machine's installed families, so the rows hold with
        // or without the design fonts.
        for (const platform::FontSubstitutes::Pair& pair : platform::FontSubstitutes::Pairs()) {
            // A design family that is installed is used itself.
            const QString family = QString::fromLatin1(pair.family);
            QTest::newRow(pair.family)
                << family
                << (installed.contains(family, Qt::CaseInsensitive)
                           ? family
                           : QString::fromLatin1(pair.substitute));
        }
        // This family's pair names DejaVu Sans, but the family is installed here and keeps its own
        // font.
        QTest::newRow("an installed family keeps its own font")
            << QStringLiteral("Liberation Mono") << QStringLiteral("Liberation Mono");
    }

    void designFamilyIsDrawnInItsStandIn()
    {
        QFETCH(QString, family);
        QFETCH(QString, drawnIn);
        for (const int pixels : { 11, 16, 24 }) {
            QFont font(family);
            font.setPixelSize(pixels);
            QCOMPARE(QFontInfo(font).family(), drawnIn);
            // The substitute must also keep the requested pixel size.
            QCOMPARE(QFontInfo(font).pixelSize(), pixels);
        }
    }
};

QTEST_MAIN(tst_FontSubstitutes)
#include "tst_FontSubstitutes.moc"
