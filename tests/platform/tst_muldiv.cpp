/*
 * Checks MulDiv, both the global function and platform::MulDiv, against one table. It computes
 * number times numerator divided by denominator, rounded to the nearest integer with halves going
 * away from zero. The product may exceed 32 bits, and the result is -1 for a zero denominator or a
 * result that does not fit in an int.
 */
#include "platform/MulDiv.h"

#include <QTest>
#include <limits>

class tst_MulDiv : public QObject {
    Q_OBJECT
private slots:
    void rounding_data();
    void rounding();
};

void tst_MulDiv::rounding_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");

    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    QTest::newRow("exact") << 6 << 4 << 3 << 8;
    QTest::newRow("below half rounds down") << 1 << 4 << 10 << 0;
    QTest::newRow("above half rounds up") << 1 << 6 << 10 << 1;
    // 1 * 1 / 2 = 0.5, which rounds up to 1.
    QTest::newRow("half rounds up") << 1 << 1 << 2 << 1;
    // 3 * -49 / 6 = -24.5, which rounds to -25.
    QTest::newRow("negative half rounds away from zero") << 3 << -49 << 6 << -25;
    QTest::newRow("negative below half") << 1 << -4 << 10 << 0;
    // 1 * 3 / -2 = -1.5, which rounds to -2.
    QTest::newRow("negative denominator") << 1 << 3 << -2 << -2;
    QTest::newRow("both negative") << -1 << 3 << -2 << 2;
    // 8 * 96 / 72 = 10.67, which rounds to 11; 10 points give 13.33, which rounds to 13.
    QTest::newRow("design font 8 pt") << 8 << 96 << 72 << 11;
    QTest::newRow("design font 10 pt") << 10 << 96 << 72 << 13;
    QTest::newRow("design font 12 pt") << 12 << 96 << 72 << 16;
    QTest::newRow("design font 18 pt") << 18 << 96 << 72 << 24;
    // intMax * intMax needs 62 bits, yet the division by intMax brings the result back to intMax.
    QTest::newRow("product beyond 32 bits") << intMax << intMax << intMax << intMax;
    QTest::newRow("smallest int survives") << intMin << 3 << 3 << intMin;
    // intMax * 4 / 2 = 2 * intMax, which does not fit in an int, so the result is -1.
    QTest::newRow("result too large") << intMax << 4 << 2 << -1;
    QTest::newRow("result too small") << intMin << 4 << 2 << -1;
    QTest::newRow("zero denominator") << 5 << 7 << 0 << -1;
    QTest::newRow("zero number") << 0 << 7 << 3 << 0;
}

void tst_MulDiv::rounding()
{
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    // Both functions must give the same answer for every row.
    QCOMPARE(MulDiv(number, numerator, denominator), expected);
    QCOMPARE(platform::MulDiv(number, numerator, denominator), expected);
}

QTEST_APPLESS_MAIN(tst_MulDiv)
#include "tst_muldiv.moc"
