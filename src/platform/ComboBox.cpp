#include "platform/ComboBox.h"

#include "platform/AccessibleFactory.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

namespace platform {

namespace {

// Stands in as the text part's completer while QComboBox takes the text
// part, so that QComboBox does not build a completer of its own.
QCompleter* StandInCompleter()
{
    static QPointer<QCompleter> standIn;
    if (!standIn)
        standIn = new QCompleter(QCoreApplication::instance());
    return standIn;
}

bool IsTyping(const QEvent* event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod;
}

} // namespace

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    AccessibleFactory::Install();
    // The text part, given directly: setEditable would also build the
    // drop-down list's popup, which Qt builds anyway when the list first
    // drops down, and size the box to its contents, which its design sets.
    // The completer is built when the user first types.
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    edit->setCompleter(StandInCompleter());
    setLineEdit(edit);
    edit->setCompleter(nullptr);
    edit->installEventFilter(this);
    setInsertPolicy(QComboBox::NoInsert);
}

void ComboBox::EnsureCompleter()
{
    if (completer())
        return;
    auto* items = new QCompleter(model(), lineEdit());
    items->setCompletionMode(QCompleter::InlineCompletion);
    items->setCaseSensitivity(Qt::CaseInsensitive);
    items->setModelSorting(QCompleter::UnsortedModel);
    items->setCompletionColumn(modelColumn());
    setCompleter(items);
}

bool ComboBox::event(QEvent* event)
{
    if (IsTyping(event))
        EnsureCompleter();
    return QComboBox::event(event);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // Keys can reach the text part directly, not only through the box.
    if (watched == lineEdit() && IsTyping(event))
        EnsureCompleter();
    return QComboBox::eventFilter(watched, event);
}

void ComboBox::AddItem(const QString& item)
{
    const QString text = Text();
    const int index = currentIndex();
    QSignalBlocker blocker(this);
    addItem(item);
    // QComboBox selects the first item added to an empty list.
    if (currentIndex() != index) {
        setCurrentIndex(index);
        lineEdit()->setText(text);
    }
}

void ComboBox::changeEvent(QEvent* event)
{
    // QComboBox builds the drop-down list's popup to hand it a new font. A
    // popup built later takes the box's font itself, so until one exists
    // only the text part's place is brought up to date.
    if (event->type() == QEvent::FontChange && !findChild<QAbstractItemView*>()) {
        QComboBox::resizeEvent(nullptr);
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

QString ComboBox::Text() const
{
    return lineEdit()->text();
}

void ComboBox::SetText(const QString& text)
{
    setCurrentIndex(-1);
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(0);
}

} // namespace platform
