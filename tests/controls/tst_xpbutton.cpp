/*
 * Exercises TxpButton, a custom-painted push button, through real windows, synthetic events and
 * direct calls. Window hosts the button under test, a CountingButton that tallies paints and
 * double clicks, next to a second TxpButton that can take focus away. Tests drive the button with
 * QTest mouse moves and clicks on the window handle, or with key events sent straight to it. They
 * then read click counters, state queries and grabbed images. Pixel checks compare exact colours
 * from the table at the top, so the font and sizes are pinned. init clears the shared
 * TestErrorSink, so each test sees only the errors that its own click handlers raise.
 */
#include "controls/xpButton.h"

#include "TestErrorSink.h"
#include "platform/Exception.h"
#include "platform/Form.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTest>
#include <QtMath>
#include <memory>

namespace {

// Exact colours expected at chosen pixels of the grabbed button; Caption is the font colour that
// Window sets.
const QColor Light(253, 253, 253);
const QColor Lavender(205, 204, 223);
const QColor Orange(248, 179, 48);
const QColor OuterFill(214, 211, 211);
const QColor Border(0, 60, 116);
const QColor TopBevel(206, 231, 255);
const QColor BottomBevel(105, 130, 238);
const QColor InnerBevel(188, 212, 246);
const QColor White(255, 255, 255);
const QColor DisabledFill(241, 241, 237);
const QColor DisabledBorder(196, 195, 191);
const QColor DisabledText(161, 161, 146);
const QColor Caption(200, 0, 0);

// Flips each channel, so Light (253, 253, 253) becomes (2, 2, 2); the focus outline's dots show
// the face inverted this way.
QColor Inverted(const QColor& c)
{
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}

// Counts paintings, to tell a repaint at once from none.
class CountingButton : public TxpButton {
public:
    using TxpButton::TxpButton;
    int paints = 0;
    int doubleClicks = 0;
    bool pressedByDoubleClick = false;

protected:
    // Counted before painting, so a test can tell whether a setter painted synchronously.
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        TxpButton::paintEvent(event);
    }
    // IsPressed is read after the base handler, and the flag stays set once any double click
    // leaves the button pressed.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        TxpButton::mouseDoubleClickEvent(event);
        ++doubleClicks;
        pressedByDoubleClick = pressedByDoubleClick || IsPressed();
    }
};

// Counts the events of the given types that reach a watched object.
class EventCounter : public QObject {
public:
    explicit EventCounter(QList<QEvent::Type> types)
        : types_(std::move(types))
    {
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (types_.contains(event->type()))
            ++count;
        // Returns false so every event still reaches the watched object; the filter only counts.
        return false;
    }

private:
    QList<QEvent::Type> types_;
};

// A modeless window with two buttons; the first one is the one under test.
struct Window {
    platform::Form form;
    CountingButton* button;
    TxpButton* other;
    int clicks = 0;
    int otherClicks = 0;

    // The form is 200 x 100, and the button sits at 20, 20 with its default 75 x 25 size. It
    // therefore spans x 20 to 94, clear of the other button at x 110.
    Window()
    {
        form.resize(200, 100);
        button = new CountingButton(&form);
        button->move(20, 20);
        button->setCaption(QStringLiteral("OK"));
        // The font is pinned by family and pixel size, so the text metrics in acceleratorUnderline
        // match what is painted.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        button->setFont(font);
        button->setFontColor(Caption);
        // The handler also checks that the sender passed in is the button itself.
        button->setOnClick([this](QObject* sender) {
            QCOMPARE(sender, static_cast<QObject*>(button));
            ++clicks;
        });
        other = new TxpButton(&form);
        other->move(110, 20);
        other->setOnClick([this](QObject*) { ++otherClicks; });
    }

    bool Show()
    {
        form.show();
        return QTest::qWaitForWindowActive(&form);
    }
    QWindow* Handle() { return form.windowHandle(); }
    // Brings the pointer over the button from outside, so that it enters
    // whatever an earlier test left the pointer at.
    void Hover(QPoint at)
    {
        // Starting from Off makes sure the move onto the button crosses its edge and produces an
        // enter.
        QTest::mouseMove(Handle(), Off());
        QTest::mouseMove(Handle(), at);
    }
    // A point of the button, in window coordinates.
    QPoint On(int x = 10, int y = 10) const { return button->mapTo(&form, QPoint(x, y)); }
    // Off is at y 90, below both buttons, which end at y 45.
    QPoint Off() const { return QPoint(5, 90); }
    // Renders the button alone, so pixel points are in button coordinates.
    QImage Look() const { return button->grab().toImage(); }
};

void SendKey(QWidget* target, QEvent::Type type, int key, bool autoRepeat = false)
{
    // sendEvent delivers the event at once and straight to target, whatever has focus; autoRepeat
    // marks it as a key repeat.
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &event);
}

using PixelChecks = QList<QPair<QPoint, QColor>>;

} // namespace

class tst_xpButton : public QObject {
    Q_OBJECT
private slots:
    void init();
    void constructionDefaults();
    void looks_data();
    void looks();
    void longCaptionIsClippedToTheFace();
    void outlineIsEvenAtFractionalScales_data();
    void outlineIsEvenAtFractionalScales();
    void acceleratorUnderline_data();
    void acceleratorUnderline();
    void pressDragOutReleaseOutsideThenComeBack();
    void doubleClickGivesTwoClicks();
    void rightButtonDoesNothing();
    void heldSpaceWithAutoRepeatClicksOnce();
    void anotherKeysReleaseClicksAHeldButton();
    void enterAndSpaceClickOtherKeysDoNot();
    void dialogKey_data();
    void dialogKey();
    void dialogChar_data();
    void dialogChar();
    void captionSetterRepaintsOnlyOnChange();
    void focusFollowsTheWindowEnterAndExitTheControl();
    void modalResultGoesToTheWindowWhichStaysOpen();
    void failingClickHandlerLeavesTheButtonReleased();
    void accessibleAsPushButton();
};

void tst_xpButton::init()
{
    // Errors() is one static list for the whole run, so it is emptied before each test.
    TestErrorSink::Errors().clear();
}

void tst_xpButton::constructionDefaults()
{
    TxpButton button;
    QCOMPARE(button.size(), QSize(75, 25));
    QCOMPARE(button.Caption(), QStringLiteral("XP Button"));
    QVERIFY(button.isEnabled());
    QVERIFY(button.TabStop());
    QCOMPARE(button.focusPolicy(), Qt::TabFocus);
    QVERIFY(!button.IsPressed() && !button.IsMouseOver() && !button.IsFocused());
    QVERIFY(!button.Default() && !button.Cancel());
    QCOMPARE(button.ModalResult(), 0);
    // The window's font never reaches the caption.
    QWidget parent;
    QFont big = parent.font();
    big.setPixelSize(40);
    parent.setFont(big);
    auto* child = new TxpButton(&parent);
    QVERIFY(child->Font().pixelSize() != 40);
}

void tst_xpButton::looks_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<PixelChecks>("checks");

    // Frame pixels shared by every enabled state: the outer fill, the dark border on all four
    // sides, the top and bottom bevels, the inner bevel, and the white edge at row 24 and column
    // 74.
    const PixelChecks frame { { { 0, 5 }, OuterFill }, { { 2, 1 }, Border }, { { 1, 10 }, Border },
        { { 73, 10 }, Border }, { { 10, 23 }, Border }, { { 10, 2 }, TopBevel },
        { { 10, 22 }, BottomBevel }, { { 2, 10 }, InnerBevel }, { { 72, 10 }, InnerBevel },
        { { 10, 24 }, White }, { { 74, 10 }, White } };
    // Without the hover ring, the pixels just inside the bevel are inner bevel at the top and
    // bottom and white at the sides.
    const PixelChecks noRing { { { 10, 3 }, InnerBevel }, { { 10, 21 }, InnerBevel },
        { { 3, 10 }, White }, { { 71, 10 }, White } };
    // Hot and pushed states draw an orange ring over those same pixels, while the corners at 3, 3
    // and 71, 21 stay inner bevel.
    const PixelChecks ring { { { 10, 3 }, Orange }, { { 10, 21 }, Orange }, { { 3, 10 }, Orange },
        { { 71, 10 }, Orange }, { { 3, 3 }, InnerBevel }, { { 71, 21 }, InnerBevel } };
    // 25 px high: 8 bands of 2 rows over rows 4..19 and a strip on row 20.
    // Pressing gives the focus, so the points keep off the focus outline's dots.
    const PixelChecks normalFace { { { 6, 5 }, Light }, { { 6, 6 }, QColor(246, 246, 249) },
        { { 60, 13 }, QColor(226, 225, 236) }, { { 6, 19 }, Lavender }, { { 7, 20 }, Lavender } };
    // Pushed: 12 bands of one row from the bottom colour up, then 5 light rows.
    const PixelChecks pushedFace { { { 7, 4 }, Lavender }, { { 60, 15 }, Light },
        { { 7, 20 }, Light } };

    QTest::newRow("normal") << "normal" << frame + noRing + normalFace;
    QTest::newRow("hot") << "hot" << frame + ring + normalFace;
    QTest::newRow("pushed") << "pushed" << frame + ring + pushedFace;
    QTest::newRow("held, pointer away") << "away" << frame + noRing + normalFace;
    // The focus outline is dotted: 4, 4 and 4, 6 are inverted while their neighbours 5, 4 and 4, 5
    // keep the face colour. 6, 6 lies inside the outline and is untouched.
    QTest::newRow("focused") << "focused"
                             << frame + noRing
            + PixelChecks { { { 4, 4 }, Inverted(Light) }, { { 5, 4 }, Light }, { { 4, 5 }, Light },
                  { { 4, 6 }, Inverted(QColor(246, 246, 249)) }, { { 70, 20 }, Inverted(Lavender) },
                  { { 69, 20 }, Lavender }, { { 6, 6 }, QColor(246, 246, 249) } };
    // A disabled button's corners show the palette's button colour, not the window background that
    // looks checks for the other states.
    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    QTest::newRow("disabled") << "disabled"
                              << PixelChecks { { { 0, 0 }, buttonFace }, { { 74, 0 }, buttonFace },
                                     { { 74, 24 }, buttonFace }, { { 0, 24 }, buttonFace },
                                     { { 0, 10 }, OuterFill }, { { 1, 0 }, OuterFill },
                                     { { 2, 1 }, DisabledBorder }, { { 1, 10 }, DisabledBorder },
                                     { { 73, 10 }, DisabledBorder }, { { 10, 10 }, DisabledFill },
                                     { { 6, 6 }, DisabledFill }, { { 10, 2 }, DisabledFill },
                                     { { 3, 10 }, DisabledFill }, { { 10, 24 }, OuterFill } };
}

void tst_xpButton::looks()
{
    QFETCH(QString, state);
    QFETCH(PixelChecks, checks);
    Window w;
    QVERIFY(w.Show());
    // Focus starts on the other button, so only a press or setFocus can put it on the button under
    // test.
    w.other->setFocus();
    if (state == "hot" || state == "pushed" || state == "away")
        w.Hover(w.On());
    if (state == "pushed" || state == "away")
        QTest::mousePress(w.Handle(), Qt::LeftButton, {}, w.On());
    if (state == "away")
        QTest::mouseMove(w.Handle(), w.Off());
    if (state == "focused")
        w.button->setFocus(Qt::TabFocusReason);
    if (state == "disabled")
        w.button->setEnabled(false);
    // A mouse press gives the focus, so the pushed and away states are focused too.
    QCOMPARE(w.button->IsFocused(), state == "focused" || state == "pushed" || state == "away");

    const QImage look = w.Look();
    for (const auto& [point, color] : checks) {
        const QColor pixel = look.pixelColor(point);
        QVERIFY2(pixel == color,
            qPrintable(QStringLiteral("%1,%2 is %3, not %4")
                           .arg(point.x())
                           .arg(point.y())
                           .arg(pixel.name(), color.name())));
    }
    if (state != "disabled") {
        // The corners outside the outer rounded rectangle show the background.
        const QColor background = w.button->palette().color(QPalette::Window);
        QCOMPARE(look.pixelColor(0, 0), background);
        QCOMPARE(look.pixelColor(74, 24), background);
    }
    // Ends the press this test started before the window is destroyed.
    if (state == "pushed" || state == "away")
        QTest::mouseRelease(w.Handle(), Qt::LeftButton, {}, w.On());
}

void tst_xpButton::outlineIsEvenAtFractionalScales_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("size");
    QTest::newRow("125 %, 90 x 25") << 1.25 << QSize(90, 25);
    QTest::newRow("150 %, 90 x 25") << 1.5 << QSize(90, 25);
    QTest::newRow("125 %, 81 x 25") << 1.25 << QSize(81, 25);
    QTest::newRow("150 %, 167 x 22") << 1.5 << QSize(167, 22);
    QTest::newRow("175 %, 185 x 25") << 1.75 << QSize(185, 25);
}

// The dark blue outline and the light blue bevel inside it are as wide on
// the right as on the left, and as high at the bottom as at the top.
void tst_xpButton::outlineIsEvenAtFractionalScales()
{
    QFETCH(qreal, scale);
    QFETCH(QSize, size);
    TxpButton button;
    button.resize(size);
    button.setCaption(QString());
    // The image is the scaled size rounded up, so 81 x 25 at 125 % gives 102 x 32. The device
    // pixel ratio makes render paint at that scale, and the empty caption keeps text out of the
    // runs.
    QImage look(qCeil(size.width() * scale), qCeil(size.height() * scale), QImage::Format_RGB32);
    look.setDevicePixelRatio(scale);
    look.fill(Qt::black);
    button.render(&look);

    // Walks from at by step to the first pixel of the colour, then counts how many pixels of it
    // follow in a line; the result is 0 if the colour never occurs.
    auto runOf = [&look](QPoint at, QPoint step, const QColor& color) {
        while (look.rect().contains(at) && look.pixelColor(at) != color)
            at += step;
        int run = 0;
        for (; look.rect().contains(at) && look.pixelColor(at) == color; at += step)
            ++run;
        return run;
    };
    // The last pixel row and column covered at this scale: 81 x 1.25 = 101.25 rounds to 101, so
    // right is 100, one short of the 102-pixel image.
    const int right = qRound(size.width() * scale) - 1;
    const int bottom = qRound(size.height() * scale) - 1;
    const int midX = right / 2;
    // Runs are measured along the middle row and column, away from the rounded corners.
    const int midY = bottom / 2;
    for (const QColor& color : { Border, InnerBevel }) {
        const int left = runOf(QPoint(0, midY), QPoint(1, 0), color);
        QVERIFY(left >= 1);
        QCOMPARE(runOf(QPoint(right, midY), QPoint(-1, 0), color), left);
    }
    // Only the border is compared vertically; the inner bevel is checked on the left and right
    // only.
    const int top = runOf(QPoint(midX, 0), QPoint(0, 1), Border);
    QVERIFY(top >= 1);
    QCOMPARE(runOf(QPoint(midX, bottom), QPoint(0, -1), Border), top);
}

void tst_xpButton::longCaptionIsClippedToTheFace()
{
    Window w;
    w.button->setCaption(QStringLiteral("A caption far wider than the button itself is"));
    QVERIFY(w.Show());
    const QImage look = w.Look();
    // Rows 4 to 20 stay white at columns 3 and 71, and column 2 stays inner bevel, so no caption
    // text is drawn over the edges.
    for (int y = 4; y < 21; ++y) {
        QCOMPARE(look.pixelColor(3, y), White);
        QCOMPARE(look.pixelColor(71, y), White);
        QCOMPARE(look.pixelColor(2, y), InnerBevel);
    }
}

void tst_xpButton::acceleratorUnderline_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("underlined"); // display text up to and with the marked character
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("Sa&ve") << "Sa&ve"
                           << "Sav" << false << true;
    QTest::newRow("held shifts the line") << "Sa&ve"
                                          << "Sav" << true << true;
    QTest::newRow("disabled, grey line") << "Sa&ve"
                                         << "Sav" << false << false;
    QTest::newRow("doubled ampersand underlines the second") << "A&&B"
                                                             << "A&" << false << true;
    QTest::newRow("trailing ampersand: no line") << "Save&"
                                                 << "" << false << true;
}

void tst_xpButton::acceleratorUnderline()
{
    QFETCH(QString, caption);
    QFETCH(QString, underlined);
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);
    Window w;
    w.button->setCaption(caption);
    w.button->setEnabled(enabled);
    QVERIFY(w.Show());
    if (pressed) {
        w.button->setFocus();
        // Holding Space keeps the button pressed, which moves the caption down and right by 1 px,
        // the p offset below.
        SendKey(w.button, QEvent::KeyPress, Qt::Key_Space);
    }
    w.button->repaint();

    // The caption as drawn; the underline position is found by measuring it.
    const QString display = w.button->DisplayText();
    const QFontMetrics metrics(w.button->Font());
    const int p = pressed ? 1 : 0;
    // The caption is centred in the 75 x 25 button, and y is the row just below the text box.
    const int x0 = (75 - metrics.horizontalAdvance(display)) / 2 + p;
    const int y = (25 - metrics.height()) / 2 + metrics.height() + p;
    // The line spans only the marked character: for "Sa&ve", from is x0 plus the width of "Sa" and
    // to is x0 plus the width of "Sav". An empty underlined sets from to 1000 and to to 0, so no x
    // is on the line.
    const int from
        = underlined.isEmpty() ? 1000 : x0 + metrics.horizontalAdvance(underlined.chopped(1));
    const int to = underlined.isEmpty() ? 0 : x0 + metrics.horizontalAdvance(underlined);
    // The line must be at least 3 px wide; the empty case is exempt.
    QVERIFY(to - from >= (underlined.isEmpty() ? -1000 : 3));
    const QColor ink = enabled ? Caption : DisabledText;
    const QImage look = w.Look();
    // Every face column is checked: the caption colour may appear on that row only under the
    // marked character.
    for (int x = 4; x < 71; ++x) {
        const bool onLine = x >= from && x < to;
        QVERIFY2((look.pixelColor(x, y) == ink) == onLine, qPrintable(QString::number(x)));
    }
    if (pressed)
        SendKey(w.button, QEvent::KeyRelease, Qt::Key_Space);
}

void tst_xpButton::pressDragOutReleaseOutsideThenComeBack()
{
    Window w;
    QVERIFY(w.Show());
    w.Hover(w.On());
    QVERIFY(w.button->IsMouseOver());
    QTest::mousePress(w.Handle(), Qt::LeftButton, {}, w.On());
    QVERIFY(w.button->IsPressed());
    QVERIFY(w.button->hasFocus());

    QTest::mouseMove(w.Handle(), w.Off());
    QVERIFY(!w.button->IsMouseOver());
    QTest::mouseRelease(w.Handle(), Qt::LeftButton, {}, w.Off());
    // A release away from the button neither clicks nor ends the hold.
    QCOMPARE(w.clicks, 0);
    QVERIFY(w.button->IsPressed());
    QCOMPARE(w.Look().pixelColor(6, 6), QColor(246, 246, 249)); // normal face

    QTest::mouseMove(w.Handle(), w.On(30, 12));
    QVERIFY(w.button->IsMouseOver());
    QCOMPARE(w.Look().pixelColor(7, 4), Lavender); // pushed face again

    // A press while still held changes nothing; its release over the button clicks once.
    QTest::mousePress(w.Handle(), Qt::LeftButton, {}, w.On(30, 12));
    QTest::mouseRelease(w.Handle(), Qt::LeftButton, {}, w.On(30, 12));
    QCOMPARE(w.clicks, 1);
    QVERIFY(!w.button->IsPressed());

    // Held again and released outside: a key release ends the hold with a click.
    QTest::mousePress(w.Handle(), Qt::LeftButton, {}, w.On());
    QTest::mouseMove(w.Handle(), w.Off());
    QTest::mouseRelease(w.Handle(), Qt::LeftButton, {}, w.Off());
    QCOMPARE(w.clicks, 1);
    SendKey(w.button, QEvent::KeyRelease, Qt::Key_Shift);
    QCOMPARE(w.clicks, 2);
    QVERIFY(!w.button->IsPressed());
}

void tst_xpButton::doubleClickGivesTwoClicks()
{
    Window w;
    QVERIFY(w.Show());
    w.Hover(w.On());
    QTest::mouseDClick(w.Handle(), Qt::LeftButton, {}, w.On());
    // Two clicks and one double-click event: the double click is not folded into a single click.
    QCOMPARE(w.clicks, 2);
    QCOMPARE(w.button->doubleClicks, 1);
    QVERIFY(!w.button->pressedByDoubleClick); // the second press shows no pushed look
    QVERIFY(!w.button->IsPressed());
}

void tst_xpButton::rightButtonDoesNothing()
{
    Window w;
    QVERIFY(w.Show());
    w.other->setFocus();
    // Counts mouse and context-menu events that reach the form, showing that the button does not
    // let right-button events pass up to its parent.
    EventCounter parentMouse({ QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
        QEvent::MouseButtonDblClick, QEvent::ContextMenu });
    w.form.installEventFilter(&parentMouse);

    w.Hover(w.On());
    QTest::mouseClick(w.Handle(), Qt::RightButton, {}, w.On());
    QTest::mouseDClick(w.Handle(), Qt::RightButton, {}, w.On());

    QCOMPARE(w.clicks, 0);
    QVERIFY(!w.button->IsPressed());
    // A right click does not take focus, unlike a left press.
    QVERIFY(!w.button->hasFocus());
    QCOMPARE(parentMouse.count, 0);
}

void tst_xpButton::heldSpaceWithAutoRepeatClicksOnce()
{
    Window w;
    QVERIFY(w.Show());
    w.button->setFocus();
    SendKey(w.button, QEvent::KeyPress, Qt::Key_Space);
    QVERIFY(w.button->IsPressed());
    for (int i = 0; i < 3; ++i) {
        // Repeat releases and presses, as a held key sends them, neither click nor release the
        // button.
        SendKey(w.button, QEvent::KeyRelease, Qt::Key_Space, true);
        SendKey(w.button, QEvent::KeyPress, Qt::Key_Space, true);
    }
    QCOMPARE(w.clicks, 0);
    QVERIFY(w.button->IsPressed());
    SendKey(w.button, QEvent::KeyRelease, Qt::Key_Space);
    QCOMPARE(w.clicks, 1);
    QVERIFY(!w.button->IsPressed());
}

void tst_xpButton::anotherKeysReleaseClicksAHeldButton()
{
    Window w;
    QVERIFY(w.Show());
    w.button->setFocus();
    SendKey(w.button, QEvent::KeyPress, Qt::Key_Space);
    SendKey(w.button, QEvent::KeyPress, Qt::Key_A);
    // A release of any other key while Space holds the button clicks it.
    SendKey(w.button, QEvent::KeyRelease, Qt::Key_A);
    QCOMPARE(w.clicks, 1);
    QVERIFY(!w.button->IsPressed());
    // The held key repeating after that does not press the button again.
    SendKey(w.button, QEvent::KeyPress, Qt::Key_Space, true);
    SendKey(w.button, QEvent::KeyRelease, Qt::Key_Space);
    QCOMPARE(w.clicks, 1);
}

void tst_xpButton::enterAndSpaceClickOtherKeysDoNot()
{
    Window w;
    QVERIFY(w.Show());
    w.button->setFocus();
    for (int key : { int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space) }) {
        SendKey(w.button, QEvent::KeyPress, key);
        QVERIFY(w.button->IsPressed());
        SendKey(w.button, QEvent::KeyRelease, key);
    }
    QCOMPARE(w.clicks, 3);
    // Other keys, Escape and Tab included, neither press the button nor click it.
    for (int key : { int(Qt::Key_A), int(Qt::Key_Escape), int(Qt::Key_Tab) }) {
        SendKey(w.button, QEvent::KeyPress, key);
        SendKey(w.button, QEvent::KeyRelease, key);
    }
    QCOMPARE(w.clicks, 3);
}

void tst_xpButton::dialogKey_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("isCancel");
    QTest::addColumn<int>("key");
    // Says whether DialogKey handles the key, and so whether exactly one click happens.
    QTest::addColumn<bool>("clicks");

    QTest::newRow("default, Return") << true << true << false << int(Qt::Key_Return) << true;
    QTest::newRow("default, keypad Enter") << true << true << false << int(Qt::Key_Enter) << true;
    QTest::newRow("default, Escape") << true << true << false << int(Qt::Key_Escape) << false;
    QTest::newRow("cancel, Escape") << true << false << true << int(Qt::Key_Escape) << true;
    QTest::newRow("cancel, Return") << true << false << true << int(Qt::Key_Return) << false;
    QTest::newRow("neither, Return") << true << false << false << int(Qt::Key_Return) << false;
    // Space is neither a default key nor a cancel key, even with both flags set.
    QTest::newRow("both, Space") << true << true << true << int(Qt::Key_Space) << false;
    // Disabled buttons ignore their dialog key.
    QTest::newRow("disabled default") << false << true << false << int(Qt::Key_Return) << false;
    QTest::newRow("disabled cancel") << false << false << true << int(Qt::Key_Escape) << false;
}

void tst_xpButton::dialogKey()
{
    QFETCH(bool, enabled);
    QFETCH(bool, isDefault);
    QFETCH(bool, isCancel);
    QFETCH(int, key);
    QFETCH(bool, clicks);
    Window w;
    w.button->setEnabled(enabled);
    w.button->setDefault(isDefault);
    w.button->setCancel(isCancel);
    // Called through the DialogKeyTarget interface on a window that is never shown; the click
    // happens at once and leaves no pressed state.
    platform::DialogKeyTarget& target = *w.button;
    QCOMPARE(target.DialogKey(key), clicks);
    QCOMPARE(w.clicks, clicks ? 1 : 0);
    QVERIFY(!w.button->IsPressed());
}

void tst_xpButton::dialogChar_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("chars");
    QTest::addColumn<int>("clicks");

    // Worked case: the mark is on v, so v and V click while S does not, giving 2.
    QTest::newRow("marked letter, either case") << "Sa&ve"
                                                << "vVS" << 2;
    QTest::newRow("doubled ampersand marks nothing") << "A&&B"
                                                     << "&aAbB" << 0;
    // With two marks only the last one, A, counts, so a clicks and f does not.
    QTest::newRow("last mark counts") << "&Find &Acc"
                                      << "fa" << 1;
    QTest::newRow("trailing ampersand marks nothing") << "Save&"
                                                      << "&eE" << 0;
    QTest::newRow("no ampersand") << "Save"
                                  << "sS" << 0;
    // Only the digit itself matches; ! is not folded onto 1.
    QTest::newRow("digit") << "Item &1"
                           << "1!" << 1;
    // é matches but É does not, because case folding covers only a to z.
    QTest::newRow("only a to z fold case") << "&\u00e9"
                                           << "\u00c9\u00e9" << 1;
}

void tst_xpButton::dialogChar()
{
    QFETCH(QString, caption);
    QFETCH(QString, chars);
    QFETCH(int, clicks);
    // The same count is expected whether the button is enabled or not.
    for (bool enabled : { true, false }) {
        Window w;
        w.button->setCaption(caption);
        w.button->setEnabled(enabled);
        for (QChar ch : chars)
            QVERIFY(!w.button->DialogChar(ch));
        QCOMPARE(w.clicks, clicks);
    }
}

void tst_xpButton::captionSetterRepaintsOnlyOnChange()
{
    Window w;
    QVERIFY(w.Show());
    // Waits for the first paint, then flushes any queued paint so the baseline count is stable.
    QTRY_VERIFY(w.button->paints > 0);
    QCoreApplication::processEvents();
    const int before = w.button->paints;
    w.button->setCaption(QStringLiteral("OK"));
    // Setting the same caption paints nothing.
    QCOMPARE(w.button->paints, before);
    w.button->setCaption(QStringLiteral("ok"));
    // A change in letter case alone counts as a change and repaints at once, without the event
    // loop running.
    QCOMPARE(w.button->paints, before + 1);
    QFont font = w.button->Font();
    font.setBold(true);
    w.button->setFont(font);
    QCOMPARE(w.button->paints, before + 2);
    QVERIFY(w.button->Font().bold());
    QCoreApplication::processEvents();
    // The setters queued no further paint.
    QCOMPARE(w.button->paints, before + 2);
}

void tst_xpButton::focusFollowsTheWindowEnterAndExitTheControl()
{
    Window w;
    QStringList log;
    w.button->setOnEnter([&](QObject*) { log << "enter"; });
    w.button->setOnExit([&](QObject*) { log << "exit"; });
    QVERIFY(w.Show());
    w.other->setFocus();
    log.clear();
    w.button->setFocus(Qt::TabFocusReason);
    QVERIFY(w.button->IsFocused());
    // Moving focus onto the button from another control fires OnEnter once.
    QCOMPARE(log, QStringList { "enter" });

    // Another application window takes the keyboard: focus lost, control kept.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(!w.button->IsFocused());
    w.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QVERIFY(w.button->IsFocused());
    // Activating the window again restores IsFocused without firing another enter.
    QCOMPARE(log, QStringList { "enter" });

    w.other->setFocus(Qt::TabFocusReason);
    QVERIFY(!w.button->IsFocused());
    // Moving focus to another control fires OnExit.
    QCOMPARE(log, (QStringList { "enter", "exit" }));
}

void tst_xpButton::modalResultGoesToTheWindowWhichStaysOpen()
{
    Window w;
    // The inner button sits in a panel, so its modal result has to reach the form through an
    // intermediate widget.
    auto* panel = new QWidget(&w.form);
    auto* inner = new TxpButton(panel);
    inner->setModalResult(2);
    bool clicked = false;
    inner->setOnClick([&](QObject*) {
        QCOMPARE(w.form.ModalResult(), 0); // the handler runs first
        clicked = true;
    });
    QVERIFY(w.Show());
    w.button->Click();
    // A button whose modal result is 0 leaves the form's result at 0.
    QCOMPARE(w.form.ModalResult(), 0);
    inner->Click();
    QVERIFY(clicked);
    QCOMPARE(w.form.ModalResult(), 2);
    QVERIFY(w.form.isVisible());

    TxpButton orphan;
    orphan.setModalResult(1);
    orphan.Click(); // no window to tell, nothing happens
}

void tst_xpButton::failingClickHandlerLeavesTheButtonReleased()
{
    Window w;
    w.button->setModalResult(1);
    w.button->setOnClick(
        [](QObject*) { throw platform::Exception(QStringLiteral("Click failed")); });
    QVERIFY(w.Show());
    w.Hover(w.On());
    QTest::mousePress(w.Handle(), Qt::LeftButton, {}, w.On());
    QTest::mouseRelease(w.Handle(), Qt::LeftButton, {}, w.On());
    // The exception's text reaches the error sink with a full stop added.
    QCOMPARE(TestErrorSink::Errors(), QStringList { "Click failed." });
    QVERIFY(!w.button->IsPressed());
    // The failed handler leaves the form's modal result unset.
    QCOMPARE(w.form.ModalResult(), 0);

    SendKey(w.button, QEvent::KeyPress, Qt::Key_Space);
    SendKey(w.button, QEvent::KeyRelease, Qt::Key_Space);
    // A keyboard click runs the same handler and fails the same way, and the button is not left
    // held.
    QCOMPARE(TestErrorSink::Errors().size(), 2);
    QVERIFY(!w.button->IsPressed());
}

void tst_xpButton::accessibleAsPushButton()
{
    Window w;
    w.button->setCaption(QStringLiteral("Sa&ve"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::PushButton);
    // The accessible name drops the accelerator mark.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Save"));
    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press action carries at least one key binding.
    QVERIFY(!actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()).isEmpty());
    // Performing the press action clicks the button once.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w.clicks, 1);

    w.button->setCaption(QStringLiteral("A&&B"));
    // The name follows a caption change, with the doubled ampersand shown as one.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("A&B"));
}

QTEST_MAIN(tst_xpButton)
#include "tst_xpbutton.moc"
