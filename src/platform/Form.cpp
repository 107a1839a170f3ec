#include "platform/Form.h"

#include "platform/AccessibleFactory.h"
#include "platform/AccessibleNames.h"
#include "platform/Application.h"
#include "platform/DesignFont.h"
#include "platform/DialogKeyRouter.h"
#include "platform/HandlerGuard.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShowEvent>

namespace platform {

namespace {

// Dynamic property of an edit whose text is held out of its layout: the echo
// mode it shows its text in once its window is first shown.
constexpr char HeldEchoMode[] = "heldEchoMode";

QPointer<Form>& LastActivatedForm()
{
    static QPointer<Form> form;
    return form;
}

} // namespace

Form::Form(QWidget* parent)
    : QWidget(parent)
{
    AccessibleFactory::Install();
    DialogKeyRouter::Install();
}

void Form::ApplyDesign()
{
    const QVariant left = property("designLeft");
    const QVariant top = property("designTop");
    if (left.isValid() && top.isValid())
        move(left.toInt(), top.toInt());
    designApplied_ = true;
    if (!isVisible())
        HoldEditText();
    DesignFont::ApplyToTree(this);
    if (fontHeld_)
        heldFont_ = DesignFont::ToPixels(heldFont_);
    AccessibleNames::NameAfterLabels(this);
}

void Form::SizeLabelsToText()
{
    // Labels size themselves to their text, so that a stand-in font a few
    // pixels wider than the designed one never cuts a caption short. A label
    // whose "autoSize" property is false keeps the size it was given.
    for (QLabel* label : findChildren<QLabel*>()) {
        const QVariant autoSize = label->property("autoSize");
        if (!label->wordWrap() && (!autoSize.isValid() || autoSize.toBool()))
            label->adjustSize();
    }
}

void Form::HoldEditText()
{
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        const QLineEdit::EchoMode designed = edit->echoMode();
        if (designed == QLineEdit::NoEcho)
            continue; // shows nothing by design
        edit->setProperty(HeldEchoMode, int(designed));
        edit->setEchoMode(QLineEdit::NoEcho);
    }
}

void Form::ReleaseEditText()
{
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        const QVariant held = edit->property(HeldEchoMode);
        if (!held.isValid())
            continue;
        edit->setProperty(HeldEchoMode, QVariant());
        edit->setEchoMode(QLineEdit::EchoMode(held.toInt()));
    }
}

void Form::changeEvent(QEvent* event)
{
    // Only a font given to the window itself counts; a change it inherits
    // from the application leaves a held font held.
    if (event->type() == QEvent::FontChange && testAttribute(Qt::WA_SetFont)) {
        if (!designApplied_ && !shownBefore_)
            HoldFont();
        else
            fontHeld_ = false; // given after the design: it replaces the held one
    }
    QWidget::changeEvent(event);
}

void Form::HoldFont()
{
    heldFont_ = font();
    fontHeld_ = true;
    // Back to the application's font, which has no resolve mask and so
    // leaves no font of the window's own.
    setFont(QFont());
}

void Form::ReleaseFont()
{
    if (!fontHeld_)
        return;
    fontHeld_ = false;
    setFont(heldFont_);
}

void Form::Show()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void Form::Close()
{
    close();
}

Form* Form::LastActivated()
{
    return LastActivatedForm().data();
}

bool Form::event(QEvent* event)
{
    // Measuring and laying out text loads fonts, so a window takes its font,
    // sizes its labels and lays out its edits' text when it is first shown,
    // before its first painting. Polishing is no time for it: Qt polishes
    // every window, hidden or not, as soon as the loop runs.
    if (event->type() == QEvent::Show && !shownBefore_) {
        shownBefore_ = true;
        Guarded([this] {
            ReleaseFont();
            ReleaseEditText();
            SizeLabelsToText();
        });
    }
    if (event->type() == QEvent::WindowActivate) {
        LastActivatedForm() = this;
        if (!activatedBefore_) {
            activatedBefore_ = true;
            Guarded([this] { FocusFirstControl(); });
        }
    }
    return QWidget::event(event);
}

void Form::closeEvent(QCloseEvent* event)
{
    event->accept();
    Guarded([this] {
        if (Application* application = Application::Instance();
            application && application->MainForm() == this)
            application->Terminate();
    });
}

void Form::showEvent(QShowEvent* event)
{
    if (!placed_ && !event->spontaneous()) {
        placed_ = true;
        const QVariant left = property("designLeft");
        const QVariant top = property("designTop");
        if (left.isValid() && top.isValid())
            Guarded(
                [&] { WindowPlacement::PlaceOnScreen(*this, QPoint(left.toInt(), top.toInt())); });
    }
    QWidget::showEvent(event);
}

void Form::FocusFirstControl()
{
    if (focusWidget())
        return;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)
            && w->window() == this) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace platform
