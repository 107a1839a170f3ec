/*
 * Checks that JpegDecoder::Decode turns fixture files into images and raises platform::Exception
 * for damaged or empty data. Each test reads a fixture through DecodeFixture from the directory
 * named by FIXTURES_DIR, then checks the size and sample pixels within a small tolerance.
 */
#include "platform/Exception.h"
#include "platform/JpegDecoder.h"

#include <QFile>
#include <QtTest>

using platform::JpegDecoder;

namespace {

QString Fixture(const char* name)
{
    return qEnvironmentVariable("FIXTURES_DIR") + u'/' + QString::fromLatin1(name);
}

QImage DecodeFixture(const char* name)
{
    QFile file(Fixture(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    // The file name goes in with the bytes so that an error can name the file, which
    // damagedDataIsAnError checks.
    return JpegDecoder::Decode(file.readAll(), file.fileName());
}

bool Near(QRgb pixel, int r, int g, int b)
{
    // Allows up to 4 per channel because JPEG is lossy: for example red 203 passes for 200, but
    // 205 fails.
    return qAbs(qRed(pixel) - r) <= 4 && qAbs(qGreen(pixel) - g) <= 4
        && qAbs(qBlue(pixel) - b) <= 4;
}

} // namespace

class tst_JpegDecoder : public QObject {
    Q_OBJECT
private slots:
    void decodesColourPicture()
    {
        const QImage image = DecodeFixture("two_blocks.jpg");
        QCOMPARE(image.size(), QSize(48, 32));
        // Pixel (4, 4) lies in the red top-left block and (43, 27) in the blue bottom-right block.
        QVERIFY(Near(image.pixel(4, 4), 200, 30, 30));
        QVERIFY(Near(image.pixel(43, 27), 30, 30, 200));
    }

    void decodesGreyPictureAsColour()
    {
        const QImage image = DecodeFixture("gray.jpg");
        QCOMPARE(image.size(), QSize(48, 32));
        const QRgb pixel = image.pixel(4, 4);
        // Equal channels show that the grey value was copied into red, green and blue.
        QCOMPARE(qRed(pixel), qGreen(pixel));
        QCOMPARE(qGreen(pixel), qBlue(pixel));
    }

    void damagedDataIsAnError_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("truncated") << "truncated.jpg";
        QTest::newRow("not a picture") << "not_a_picture.jpg";
    }
    void damagedDataIsAnError()
    {
        QFETCH(QString, file);
        try {
            DecodeFixture(qPrintable(file));
            QFAIL("no error raised");
        } catch (const platform::Exception& e) {
            // The message must end with the name given to Decode, which here is the full fixture
            // path ending in the bare file name. On failure, QVERIFY2 prints the message.
            QVERIFY2(e.Message().endsWith(file), qPrintable(e.Message()));
            QVERIFY(!e.Detail().isEmpty());
        }
    }

    void emptyDataIsAnError()
    {
        // An empty buffer must also throw rather than return a null image.
        QVERIFY_THROWS_EXCEPTION(
            platform::Exception, JpegDecoder::Decode(QByteArray(), QStringLiteral("empty")));
    }
};

QTEST_GUILESS_MAIN(tst_JpegDecoder)
#include "tst_JpegDecoder.moc"
