/*
 * Exercises platform::Picture, a widget that draws its image file unscaled from its top-left
 * corner and clipped to its rectangle. It reports left clicks through a handler and shows read
 * errors through ErrorDisplay. Before each test, init builds a new 100 x 80 window with a pure
 * green background holding a 30 x 20 picture at (10, -2), loaded with the two_blocks fixture and
 * with a handler that counts clicks. Pixel checks grab the window and compare colours within 4 per
 * channel, so green marks a place where the picture drew nothing.
 */
#include "platform/ErrorDisplay.h"
#include "platform/Picture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

namespace {

QString Fixture(const char* name)
{
    // An unset FIXTURES_DIR gives a path that starts at "/".
    return qEnvironmentVariable("FIXTURES_DIR") + u'/' + QString::fromLatin1(name);
}

bool Near(QRgb pixel, int r, int g, int b)
{
    return qAbs(qRed(pixel) - r) <= 4 && qAbs(qGreen(pixel) - g) <= 4
        && qAbs(qBlue(pixel) - b) <= 4;
}

} // namespace

class tst_Picture : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A new window for each test keeps a source or handler changed by one test from reaching
        // the next.
        window = std::make_unique<QWidget>();
        window->resize(100, 80);
        // Pure green differs from both picture colours, so any pixel still green was not painted
        // by the picture.
        window->setStyleSheet(QStringLiteral("background: rgb(0, 255, 0)"));
        picture = new platform::Picture(window.get());
        // Narrower and shorter than the 48 x 32 picture and two rows above.
        picture->setGeometry(10, -2, 30, 20);
        picture->setSource(Fixture("two_blocks.jpg"));
        clicks = 0;
        // The handler also checks that it is called with the picture itself as sender.
        picture->setOnClick([this](QObject* sender) {
            QCOMPARE(sender, picture);
            ++clicks;
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Deleting the window deletes the picture as its child; the next init sets the picture pointer
    // again.
    void cleanup() { window.reset(); }

    void drawsUnscaledFromTopLeftAndClipped()
    {
        const QImage shot = window->grab().toImage();
        // Window point (12, 2) is picture point (2, 4), which lies in the red top-left block.
        QVERIFY(Near(shot.pixel(12, 2), 200, 30, 30));
        // Column 27 of the picture is blue: it was not squeezed into 30 pixels.
        QVERIFY(Near(shot.pixel(10 + 27, 10), 30, 30, 200));
        // Nothing is drawn outside the control.
        QVERIFY(Near(shot.pixel(10 + 35, 10), 0, 255, 0));
        // Row 20 is below the control's bottom edge at -2 + 20 = 18, so it must stay green.
        QVERIFY(Near(shot.pixel(12, 20), 0, 255, 0));
    }

    void leftPressAndReleaseOverItClicks()
    {
        QWindow* handle = window->windowHandle();
        // Window point (20, 5) lies inside the picture's rectangle, which spans x 10 to 39 and y
        // -2 to 17; only the left button counts as a click.
        QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(clicks, 1);
        QTest::mouseClick(handle, Qt::RightButton, {}, QPoint(20, 5));
        QCOMPARE(clicks, 1);
    }

    void releaseOutsideDoesNotClick()
    {
        QWindow* handle = window->windowHandle();
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(20, 5));
        QTest::mouseMove(handle, QPoint(80, 60));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(80, 60));
        QCOMPARE(clicks, 0);
        // A press outside and a release over the picture is no click either.
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(80, 60));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(20, 5));
        QCOMPARE(clicks, 0);
    }

    void showsNoHint()
    {
        picture->setToolTip(QStringLiteral("BRELVO.gif"));
        // The ToolTip help event is sent straight to the picture, so no tooltip may appear even
        // though one is set.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), picture->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(picture, &help);
        QVERIFY(!QToolTip::isVisible());
        // With NoFocus, the picture never takes keyboard focus.
        QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
    }

    void drawsAnIconAtItsOwnSize()
    {
        picture->setSource(Fixture("solid_icon.png"));
        // Image() keeps the icon's own 16 x 16 size, not the control's 30 x 20.
        QCOMPARE(picture->Image().size(), QSize(16, 16));
        const QImage shot = window->grab().toImage();
        // Icon column 15 is its last column and still shows blue; column 17 lies past the icon and
        // shows the green background.
        QVERIFY(Near(shot.pixel(10 + 15, -2 + 13), 10, 120, 240));
        QVERIFY(Near(shot.pixel(10 + 17, -2 + 13), 0, 255, 0));
    }

    void unreadablePictureIsShownAsErrorAndLeftEmpty_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("truncated JPEG") << "truncated.jpg";
        QTest::newRow("not a picture") << "not_a_picture.jpg";
        // This row covers a file that cannot be opened at all, next to the two files that cannot
        // be decoded.
        QTest::newRow("missing") << "no_such_picture.jpg";
    }
    void unreadablePictureIsShownAsErrorAndLeftEmpty()
    {
        QFETCH(QString, file);
        QStringList errors;
        // SetPresenter returns the presenter it replaces, and that presenter is put back right
        // after setSource. The presenter receives a text and a detail, so two entries mean exactly
        // one error was shown.
        const auto previous = platform::ErrorDisplay::SetPresenter(
            [&](const QString& text, const QString& detail) { errors << text << detail; });
        picture->setSource(Fixture(qPrintable(file)));
        platform::ErrorDisplay::SetPresenter(previous);
        QCOMPARE(errors.size(), 2);
        // The error text must contain the full path that was given to setSource.
        QVERIFY2(errors[0].contains(Fixture(qPrintable(file))), qPrintable(errors[0]));
        QVERIFY(!errors[1].isEmpty());
        QVERIFY(picture->Image().isNull());
        // The failed load also drops the earlier two_blocks image, so the former red pixel at (12,
        // 2) now shows the green background.
        QVERIFY(Near(window->grab().toImage().pixel(12, 2), 0, 255, 0));
    }

    // Assistive technology sees a picture that clicks as a button it can
    // press; the press runs the click handler inside the handler guard, so
    // an error in it is shown, not thrown into Qt.
    void clickablePictureIsAButtonWithAPressAction()
    {
        picture->setAccessibleName(QStringLiteral("About Brelvo Control"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("About Brelvo Control"));
        // The picture is not focusable even in its button role, in line with NoFocus.
        QVERIFY(!accessible->state().focusable);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
        // The press action must run the same handler as a mouse click.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks, 1);

        QStringList errors;
        const auto previous = platform::ErrorDisplay::SetPresenter(
            [&](const QString& text, const QString&) { errors << text; });
        // The exception thrown by the handler is caught and passed to the presenter. Its text
        // starts with the exception's what() string.
        picture->setOnClick(
            [](QObject*) { throw std::runtime_error("Unable to write to x.conf"); });
        actions->doAction(QAccessibleActionInterface::pressAction());
        platform::ErrorDisplay::SetPresenter(previous);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(QLatin1String("Unable to write to x.conf")),
            qPrintable(errors[0]));

        // Without a click handler it is only a graphic, with nothing to press.
        picture->setOnClick({});
        // The same interface reports the new role, so the role is worked out from the current
        // handler each time.
        QCOMPARE(accessible->role(), QAccessible::Graphic);
        QVERIFY(!accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }

    void largeSourceIsTheAt2xCompanion_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("large");
        // "@2x" goes before the last extension of the file name only. A dot in a directory name or
        // the leading dot of a hidden file is not taken as an extension.
        QTest::newRow("resource") << ":/shell/BRELVO.jpg"
                                  << ":/shell/BRELVO@2x.jpg";
        QTest::newRow("dotted directory") << "/srv/v1.2/icon.png"
                                          << "/srv/v1.2/icon@2x.png";
        QTest::newRow("no extension") << "/srv/v1.2/icon"
                                      << "/srv/v1.2/icon@2x";
        QTest::newRow("hidden file") << "/srv/.icon"
                                     << "/srv/.icon@2x";
    }
    void largeSourceIsTheAt2xCompanion()
    {
        QFETCH(QString, source);
        QFETCH(QString, large);
        // LargeSource is a static mapping from one string to another; it touches no file.
        QCOMPARE(platform::Picture::LargeSource(source), large);
    }

    // Above 100 % the companion at twice the size is drawn pixel for pixel;
    // without one the picture is scaled smoothly, not in blocks; at 100 %
    // the picture itself is drawn.
    void scaledDisplaysDrawTheLargePicture()
    {
        QTemporaryDir dir;
        // A 2 x 1 picture with a 4 x 2 companion whose pixels all differ, so a render shows which
        // of the two was drawn.
        QImage small(2, 1, QImage::Format_RGB32);
        small.setPixel(0, 0, qRgb(200, 0, 0));
        small.setPixel(1, 0, qRgb(0, 0, 200));
        QImage large(4, 2, QImage::Format_RGB32);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 2; ++y)
                large.setPixel(x, y, qRgb(60 * x, 100 + 50 * y, 10));
        QVERIFY(small.save(dir.filePath(QStringLiteral("pic.png"))));
        // lone.png has no @2x file beside it, so it tests the smooth-scaling path.
        QVERIFY(small.save(dir.filePath(QStringLiteral("lone.png"))));
        QVERIFY(large.save(dir.filePath(QStringLiteral("pic@2x.png"))));

        auto render = [](platform::Picture& control, qreal ratio) {
            // The image is sized in device pixels for the 2 x 1 control at the given ratio, for
            // example 8 x 4 at ratio 4. The ratio is set back to 1 afterwards so that only the
            // device pixels are compared.
            QImage image(qRound(2 * ratio), qRound(1 * ratio), QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::black);
            control.render(&image);
            image.setDevicePixelRatio(1);
            return image;
        };
        platform::Picture pic;
        pic.resize(2, 1);
        pic.setSource(dir.filePath(QStringLiteral("pic.png")));
        QCOMPARE(render(pic, 1), small);
        // At ratio 2, the 4 x 2 device pixels must equal the companion exactly.
        QCOMPARE(render(pic, 2), large);
        // LargeImage holds the companion that setSource loaded next to the picture.
        QCOMPARE(pic.LargeImage(), large);

        platform::Picture lone;
        lone.resize(2, 1);
        lone.setSource(dir.filePath(QStringLiteral("lone.png")));
        QVERIFY(lone.LargeImage().isNull());
        // At ratio 4, a blocky scale of the two colours would give exactly two colours across row
        // 2. Smooth scaling blends them into more.
        const QImage scaled = render(lone, 4);
        QSet<QRgb> colors;
        for (int x = 0; x < scaled.width(); ++x)
            colors << scaled.pixel(x, 2);
        QVERIFY2(colors.size() > 2, "scaled in blocks");
    }

private:
    // The window owns the picture; picture is a plain pointer into it, and clicks is counted by
    // the handler set in init.
    std::unique_ptr<QWidget> window;
    platform::Picture* picture = nullptr;
    int clicks = 0;
};

QTEST_MAIN(tst_Picture)
#include "tst_Picture.moc"
