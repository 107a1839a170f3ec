#pragma once

#include <QComboBox>

namespace platform {

// A drop-down combo box with an editable text part: unsorted list, typed
// text is never inserted as an item, and while the user types the text is
// completed inline from the first item that begins with what was typed.
// The text part is independent of the list: adding items or setting the
// text selects no item.
class ComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    explicit ComboBox(QWidget* parent = nullptr);

    // Adds an item without selecting it or changing the text part.
    void AddItem(const QString& item);

    QString Text() const;
    void SetText(const QString& text);
    void setText(const QString& text) { SetText(text); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Builds the completer that completes typed text from the items.
    void EnsureCompleter();
};

} // namespace platform
