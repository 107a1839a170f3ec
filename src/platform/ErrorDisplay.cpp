/*
 * Shows an error text either through a replaceable presenter or in an application-modal message
 * box. Show releases any mouse grab and formats the text first; the message box keeps plain text
 * in both of its parts and afterwards gives activation and focus back to the window that had them.
 */
#include "platform/ErrorDisplay.h"

#include "platform/Form.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

ErrorDisplay::Presenter& CurrentPresenter()
{
    static ErrorDisplay::Presenter presenter;
    return presenter;
}

} // namespace

QString ErrorDisplay::FormatText(const QString& message)
{
    // "Failed" becomes "Failed.", while "Done." and "(see log)" keep their endings, as '.' is not
    // above 46 and ')' is 41.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

ErrorDisplay::Presenter ErrorDisplay::SetPresenter(Presenter presenter)
{
    return std::exchange(CurrentPresenter(), std::move(presenter));
}

void ErrorDisplay::Show(const QString& message, const QString& detail)
{
    // A control that holds the mouse would otherwise keep receiving the
    // pointer while the box is up.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    const QString text = FormatText(message);
    if (const Presenter& presenter = CurrentPresenter()) {
        presenter(text, detail);
        return;
    }
    ShowMessageBox(text, detail);
}

void ErrorDisplay::ShowMessageBox(const QString& text, const QString& detail)
{
    QPointer<QWidget> previous = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    // With no active window the box is owned by the last activated form, which may be null.
    QWidget* owner = previous ? previous.data() : Form::LastActivated();

    QMessageBox box(
        QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (!detail.isEmpty()) {
        box.setInformativeText(detail);
        // A cause quoted from outside (a path, a system message) is text,
        // never markup.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
            label->setTextFormat(Qt::PlainText);
    }
    box.exec();

    // Activation is given back only if that window still exists, and focus only to a control still
    // inside it.
    if (previous) {
        previous->activateWindow();
        if (focus && focus->window() == previous)
            focus->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace platform
