#include "accounts/Unit5.h"
#include "config/Unit2.h"
#include "config/Unit3.h"
#include "config/Unit4.h"
#include "controls/xpButton.h"
#include "platform/Application.h"
#include "platform/ErrorDisplay.h"
#include "platform/ExecutablePath.h"
#include "platform/Picture.h"
#include "shell/StartUp.h"
#include "shell/Unit1.h"
#include "shell/Unit6.h"

#include "../platform/ComboText.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// The whole tool on a 1920 x 1080 screen scaled by QT_SCALE_FACTOR (CTest
// runs it at 100 %, 125 %, 150 % and 200 %): every window opens on the
// screen, at its designed position whenever it fits there.
class tst_ScaledScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QCOMPARE(screen->geometry().size() * screen->devicePixelRatio(), QSize(1920, 1080));
        QVERIFY(serverDir.isValid());
        executable.emplace(serverDir.filePath(QStringLiteral("Brelvo_Control")));
        previousPresenter = platform::ErrorDisplay::SetPresenter(
            [this](const QString& text, const QString&) { errors << text; });
        StartUp::CreateWindows(*platform::Application::Instance());
        for (platform::Form* form : platform::Application::Instance()->Forms()) {
            form->Show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
        }
    }
    void cleanupTestCase() { platform::ErrorDisplay::SetPresenter(previousPresenter); }

    void everyWindowOpensOnTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        for (platform::Form* form : platform::Application::Instance()->Forms()) {
            const QString name = form->objectName() + QLatin1Char(' ') + form->windowTitle();
            const QRect frame = form->frameGeometry();
            const QPoint designed(
                form->property("designLeft").toInt(), form->property("designTop").toInt());
            QVERIFY2(available.contains(frame.topLeft()), qPrintable(name));
            // Fits at its designed position: stays there.
            if (available.contains(QRect(designed, frame.size())))
                QVERIFY2(frame.topLeft() == designed, qPrintable(name));
            // Along an axis where it is larger than the screen it starts at
            // the screen's edge; otherwise it lies wholly on the screen.
            if (frame.width() > available.width())
                QVERIFY2(frame.left() == available.left(), qPrintable(name));
            else
                QVERIFY2(frame.right() <= available.right(), qPrintable(name));
            if (frame.height() > available.height())
                QVERIFY2(frame.top() == available.top(), qPrintable(name));
            else
                QVERIFY2(frame.bottom() <= available.bottom(), qPrintable(name));
        }
        QVERIFY(errors.isEmpty());
    }

    // The controls the windows cannot do without are on the screen: Basic
    // Configuration's three buttons, Advanced Configuration's buttons, and
    // its last edit wherever the window is not taller than the screen.
    void essentialControlsAreOnTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QList<QPair<platform::Form*, QString>> controls { { Form2, "Exit" }, { Form2, "xpButton1" },
            { Form2, "xpButton2" }, { Form3, "xpButton1" }, { Form3, "Close" } };
        if (Form3->frameGeometry().height() <= available.height())
            controls.append({ Form3, "GOI" });
        for (const auto& [form, name] : controls) {
            const QWidget* control = form->findChild<QWidget*>(name);
            QVERIFY2(control, qPrintable(name));
            const QRect global(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(available.contains(global), qPrintable(control->objectName()));
        }
    }

    // The styled buttons' outline is as wide on the right as on the left,
    // wherever the button lies on the screen's pixels.
    void buttonOutlinesAreEven()
    {
        const QImage window = Form1->grab().toImage();
        const qreal scale = window.devicePixelRatio();
        for (const char* name : { "Conf_Button", "xpButton1", "xpButton2" }) {
            const QWidget* button = Form1->findChild<QWidget*>(name);
            QVERIFY(button);
            const QRect area = button->geometry();
            const int y = qRound((area.top() + area.height() / 2) * scale);
            auto runOf = [&](int x, int step, const QColor& color) {
                while (window.pixelColor(x, y) != color)
                    x += step;
                int run = 0;
                for (; window.pixelColor(x, y) == color; x += step)
                    ++run;
                return run;
            };
            const int left = qFloor(area.left() * scale) - 1;
            const int right = qCeil((area.left() + area.width()) * scale);
            for (const QColor& color : { QColor(0, 60, 116), QColor(188, 212, 246) }) {
                const int fromLeft = runOf(left, 1, color);
                QVERIFY(fromLeft >= 1);
                QCOMPARE(runOf(right, -1, color), fromLeft);
            }
        }
    }

    // Above 100 % the logo and the icon come from their pictures drawn at
    // twice the size; at 200 % the logo shows that picture pixel for pixel
    // and at 100 % the designed one.
    void logoAndIconAreDrawnForTheScale()
    {
        auto* logo = Form1->findChild<platform::Picture*>(QStringLiteral("Image1"));
        auto* icon = Form6->findChild<platform::Picture*>(QStringLiteral("Image1"));
        QVERIFY(logo && icon);
        const QImage window = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal scale = window.devicePixelRatio();
        if (scale == 1 || scale == 2) {
            // The control starts above the window: its top rows are cut.
            const QRect visible = logo->geometry().intersected(Form1->rect());
            const QRect shown(visible.topLeft() * scale, visible.size() * scale);
            QImage expected = (scale == 1 ? logo->Image() : logo->LargeImage())
                                  .convertToFormat(QImage::Format_RGB32)
                                  .copy(shown.translated(-logo->pos() * scale));
            expected.setDevicePixelRatio(scale);
            QCOMPARE(window.copy(shown), expected);
        }
        if (scale > 1) {
            QCOMPARE(logo->LargeImage().size(), QSize(360, 300));
            Form6->grab();
            QCOMPARE(icon->LargeImage().size(), QSize(96, 96));
            QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(96, 96)));
        }
    }

    // Account Control's Days box shows its longest choice whole.
    void daysBoxShowsTwentyOneDayWhole()
    {
        auto* days = Form5->findChild<QComboBox*>(QStringLiteral("Days"));
        QVERIFY(days);
        days->setCurrentIndex(days->findText(QStringLiteral("21 Day")));
        QCOMPARE(days->currentText(), QStringLiteral("21 Day"));
        const int width = days->fontMetrics().horizontalAdvance(days->currentText());
        QVERIFY2(ShownTextWidth(*days) >= width - 1,
            qPrintable(
                QStringLiteral("shows %1 of %2 pixels").arg(ShownTextWidth(*days)).arg(width)));
    }

private:
    QTemporaryDir serverDir;
    std::optional<platform::ExecutablePath::Override> executable;
    platform::ErrorDisplay::Presenter previousPresenter;
    QStringList errors;
};

int main(int argc, char** argv)
{
    platform::Application application(argc, argv);
    tst_ScaledScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ScaledScreen.moc"
