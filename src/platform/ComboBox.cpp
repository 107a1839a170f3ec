#include "platform/ComboBox.h"

#include "platform/AccessibleFactory.h"

#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>

namespace platform {

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    AccessibleFactory::Install();
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    completer()->setCompletionMode(QCompleter::InlineCompletion);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    completer()->setModelSorting(QCompleter::UnsortedModel);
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
