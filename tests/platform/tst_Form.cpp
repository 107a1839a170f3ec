#include "platform/DesignFont.h"
#include "platform/Form.h"
#include "platform/WindowPlacement.h"
#include "platform/LabeledEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QtTest>

namespace {

// A control that keeps its own font apart from the widget's, as the styled
// button does.
class OwnFontWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
public:
    using QWidget::QWidget;
    QFont Font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }

private:
    QFont font_;
};

// Records a widget's size and font when it is first painted.
class FirstPainting : public QObject {
public:
    explicit FirstPainting(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            size = static_cast<QWidget*>(watched)->size();
            font = static_cast<QWidget*>(watched)->font();
        }
        return false;
    }
    bool seen = false;
    QSize size;
    QFont font;
};

class EditForm : public platform::Form {
public:
    EditForm()
    {
        new QLabel(QStringLiteral("not focusable"), this);
        second = new QLineEdit(this);
        first = new QLineEdit(this);
        third = new QLineEdit(this);
        first->move(0, 0);
        second->move(0, 30);
        third->move(0, 60);
        // Created second, first, third; the tab order puts second after first.
        setTabOrder(first, second);
        resize(200, 100);
    }
    QLineEdit* first;
    QLineEdit* second;
    QLineEdit* third;
};

} // namespace

class tst_Form : public QObject {
    Q_OBJECT
private slots:
    void pixelHeight_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("8") << 8 << 11;
        QTest::newRow("9") << 9 << 12;
        QTest::newRow("10") << 10 << 13;
        QTest::newRow("12") << 12 << 16;
        QTest::newRow("18") << 18 << 24;
        QTest::newRow("negative rounds away from zero") << -8 << -11;
    }
    void pixelHeight()
    {
        QFETCH(int, points);
        QFETCH(int, pixels);
        QCOMPARE(platform::DesignFont::PixelHeight(points), pixels);
    }

    void applyDesignPlacesWindowAndConvertsFonts()
    {
        platform::Form form;
        form.setProperty("designLeft", 444);
        form.setProperty("designTop", 341);
        form.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        auto* inherits = new QLabel(&form);
        auto* big = new QLabel(&form);
        big->setFont(QFont(QStringLiteral("Comic Sans MS"), 18));
        auto* own = new OwnFontWidget(&form);
        own->setFont(QFont(QStringLiteral("Tahoma"), 8));

        form.ApplyDesign();

        QCOMPARE(form.pos(), QPoint(444, 341));
        // A window built hidden takes its own font when it is first shown.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(inherits->font().pixelSize(), 11);
        QCOMPARE(big->font().pixelSize(), 24);
        QCOMPARE(big->font().family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(own->Font().pixelSize(), 11);
        QCOMPARE(own->Font().family(), QStringLiteral("Tahoma"));
    }

    // The design sets a window's font before it makes the controls that
    // inherit it; a window built hidden takes that font when it is first
    // shown, and its controls are first painted in it. A font given to the
    // window after the design replaces the designed one; one the application
    // gives every window meanwhile does not.
    void hiddenWindowsTakeTheirFontWhenFirstShown()
    {
        const QFont comic(QStringLiteral("Comic Sans MS"), 12);
        platform::Form designed;
        designed.setFont(comic);
        auto* edit = new QLineEdit(QStringLiteral("Data/Maps"), &designed);
        designed.ApplyDesign();
        const QFont applicationFont = QApplication::font();
        QFont larger = applicationFont;
        larger.setPixelSize(30);
        QApplication::setFont(larger);
        QCoreApplication::processEvents(); // Qt hands the change on in posted events
        const FirstPainting editPainted(edit);
        designed.show();
        QTRY_VERIFY(editPainted.seen);
        QApplication::setFont(applicationFont);
        QCOMPARE(editPainted.font.family(), comic.family());
        QCOMPARE(editPainted.font.pixelSize(), 16);
        QCOMPARE(designed.font().pixelSize(), 16);

        platform::Form refonted;
        refonted.setFont(comic);
        auto* other = new QLineEdit(&refonted);
        refonted.ApplyDesign();
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPixelSize(13);
        refonted.setFont(tahoma);
        refonted.show();
        QVERIFY(QTest::qWaitForWindowExposed(&refonted));
        QCOMPARE(other->font().family(), tahoma.family());
        QCOMPARE(other->font().pixelSize(), 13);
    }

    // A label designed narrower than its text in the running font grows to
    // show all of it, and a labelled edit's caption is as wide as its text.
    // A window built hidden at start-up measures both when it is shown,
    // before it is first painted, in the font it has by then.
    void applyDesignSizesLabelsToTheirText()
    {
        platform::Form form;
        auto* label = new QLabel(QStringLiteral("Permently Bann Or Your Acctivation"), &form);
        label->setGeometry(72, 176, 20, 13);
        auto* edit = new platform::LabeledEdit(&form);
        edit->setGeometry(8, 80, 201, 31);
        edit->setLabelText(QStringLiteral("Extra Logon Workers"));

        form.ApplyDesign();
        // The loop polishes every window, hidden or not.
        QCoreApplication::processEvents();
        QFont larger = form.font();
        larger.setPixelSize(22);
        form.setFont(larger);
        const FirstPainting labelPainted(label);
        const FirstPainting captionPainted(edit->Label());
        form.show();
        QTRY_VERIFY(labelPainted.seen && captionPainted.seen);

        QCOMPARE(label->pos(), QPoint(72, 176));
        QVERIFY(labelPainted.size.width() >= QFontMetrics(larger).horizontalAdvance(label->text()));
        QCOMPARE(captionPainted.size,
            QSize(QFontMetrics(larger).horizontalAdvance(edit->LabelText()), 23));
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    }

    // The design's labels name their buddies for assistive technology, as
    // they read on screen; a name the design gives a control is kept. The
    // window itself is reported as a window, by its caption.
    void applyDesignNamesControlsAfterTheirLabels()
    {
        platform::Form form;
        form.setWindowTitle(QStringLiteral("Basic Configuration"));
        auto* port = new QLineEdit(&form);
        auto* portLabel = new QLabel(QStringLiteral("Login &Port "), &form);
        portLabel->setBuddy(port);
        auto* named = new QLineEdit(&form);
        named->setAccessibleName(QStringLiteral("Password"));
        (new QLabel(QStringLiteral("Account Number"), &form))->setBuddy(named);

        form.ApplyDesign();

        QCOMPARE(QAccessible::queryAccessibleInterface(port)->text(QAccessible::Name),
            QStringLiteral("Login Port"));
        QCOMPARE(QAccessible::queryAccessibleInterface(named)->text(QAccessible::Name),
            QStringLiteral("Password"));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Basic Configuration"));
    }

    void firstActivationFocusesFirstControlInTabOrder()
    {
        EditForm form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_COMPARE(form.focusWidget(), form.first);
        QTest::keyClick(form.first, Qt::Key_Tab);
        QCOMPARE(form.focusWidget(), form.second);
        QTest::keyClick(form.second, Qt::Key_Tab);
        QCOMPARE(form.focusWidget(), form.third);
    }

    void closeHidesAndShowBringsBackTheSameContents()
    {
        EditForm other;
        other.Show();
        EditForm form;
        form.move(120, 90);
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.second->setFocus();
        QTest::keyClicks(form.second, QStringLiteral("unsaved"));
        const QPoint shownAt = form.pos();

        form.Close();
        QVERIFY(form.isHidden());
        QVERIFY(other.isVisible());

        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.pos(), shownAt);
        QCOMPARE(form.second->text(), QStringLiteral("unsaved"));
        QCOMPARE(form.focusWidget(), form.second);

        // The close box takes the same path.
        QVERIFY(form.close());
        QVERIFY(form.isHidden());
        form.Show();
        QVERIFY(form.isVisible());
    }

    // A window built hidden lays out no text in its edits until it is first
    // shown; what the edits hold is there all along, and the first showing
    // displays it in each edit's designed mode.
    void editsShowTheirTextFromTheFirstShowing()
    {
        EditForm form;
        form.second->setEchoMode(QLineEdit::Password);
        form.ApplyDesign();
        form.first->setText(QStringLiteral("Data/Maps"));
        form.second->setText(QStringLiteral("secret"));
        QCOMPARE(form.first->text(), QStringLiteral("Data/Maps"));
        QCOMPARE(form.second->text(), QStringLiteral("secret"));

        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.first->echoMode(), QLineEdit::Normal);
        QCOMPARE(form.first->displayText(), QStringLiteral("Data/Maps"));
        QCOMPARE(form.second->echoMode(), QLineEdit::Password);
        QCOMPARE(form.second->displayText().size(), 6);
        QVERIFY(form.second->displayText() != QStringLiteral("secret"));
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(form.first);
        QVERIFY(edit);
        QCOMPARE(edit->text(QAccessible::Value), QStringLiteral("Data/Maps"));

        // Hiding and showing again changes nothing.
        form.Close();
        form.first->setText(QStringLiteral("Data/Other"));
        form.Show();
        QCOMPARE(form.first->displayText(), QStringLiteral("Data/Other"));
        QCOMPARE(form.second->echoMode(), QLineEdit::Password);
    }

    void showRestoresAMinimizedWindow()
    {
        EditForm form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.showMinimized();
        form.Show();
        QVERIFY(!form.isMinimized());
        QVERIFY(form.isVisible());
    }

    // Outer frames at their designed positions on a 960 x 540 area (1920 x
    // 1080 at 200 %) below a 30 pixel panel.
    void placement_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("placed");
        QTest::newRow("fits: stays") << QRect(444, 341, 287, 186) << QPoint(444, 341);
        QTest::newRow("touches the edges: stays") << QRect(0, 30, 960, 510) << QPoint(0, 30);
        QTest::newRow("below the bottom: up as little as needed")
            << QRect(432, 243, 319, 404) << QPoint(432, 136);
        QTest::newRow("beyond the right and bottom")
            << QRect(900, 500, 100, 60) << QPoint(860, 480);
        QTest::newRow("above the area: title bar brought down")
            << QRect(10, 0, 100, 60) << QPoint(10, 30);
        QTest::newRow("left of the area") << QRect(-50, 100, 100, 60) << QPoint(0, 100);
        QTest::newRow("taller than the area: at its top")
            << QRect(247, 130, 707, 626) << QPoint(247, 30);
        QTest::newRow("wider than the area: at its left")
            << QRect(0, 268, 1160, 39) << QPoint(0, 268);
        QTest::newRow("larger both ways, off to the right")
            << QRect(2000, 900, 1200, 900) << QPoint(0, 30);
    }
    void placement()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, placed);
        QCOMPARE(platform::WindowPlacement::Place(frame, QRect(0, 30, 960, 510)), placed);
    }

    // A window designed partly off the screen opens on it once; where the
    // user or the program puts it afterwards is kept.
    void firstShowMovesADesignedPositionOntoTheScreen()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        EditForm form;
        form.setProperty("designLeft", available.right() - 100);
        form.setProperty("designTop", available.bottom() - 40);
        form.ApplyDesign();
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(available.contains(form.frameGeometry()));

        form.Close();
        form.move(available.right() - 50, 20);
        form.Show();
        QTRY_COMPARE(form.pos(), QPoint(available.right() - 50, 20));

        EditForm moved;
        moved.setProperty("designLeft", 30);
        moved.setProperty("designTop", 40);
        moved.ApplyDesign();
        moved.move(available.right() - 20, 60);
        moved.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&moved));
        QCOMPARE(moved.pos(), QPoint(available.right() - 20, 60));
    }
};

QTEST_MAIN(tst_Form)
#include "tst_Form.moc"
