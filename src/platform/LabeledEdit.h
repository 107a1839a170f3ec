#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace platform {

// A single-line edit with its caption in a label directly above it. The label
// is a sibling in the same parent, 23 pixels high and as wide as its text,
// its bottom 3 pixels above the edit's top; it moves, shows, hides and is
// enabled together with the edit. It is the edit's buddy, so assistive
// technology announces the edit by its caption.
class LabeledEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString LabelText READ LabelText WRITE setLabelText)
public:
    explicit LabeledEdit(QWidget* parent = nullptr);
    ~LabeledEdit() override;

    QString LabelText() const;
    void setLabelText(const QString& text);
    QLabel* Label() const { return label_; }

    static constexpr int LabelHeight = 23;
    static constexpr int LabelSpacing = 3;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AttachLabel();
    void DropLabel();
    void PlaceLabel();

    QPointer<QLabel> label_;
    QString labelText_;
};

} // namespace platform
