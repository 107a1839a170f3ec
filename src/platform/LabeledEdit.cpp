#include "platform/LabeledEdit.h"

#include "platform/AccessibleNames.h"

#include <QEvent>
#include <QLabel>

namespace platform {

LabeledEdit::LabeledEdit(QWidget* parent)
    : QLineEdit(parent)
{
    AttachLabel();
}

LabeledEdit::~LabeledEdit()
{
    DropLabel();
}

void LabeledEdit::DropLabel()
{
    // The label stops reporting to this edit before it goes: its own
    // destruction sends events, which must not reach eventFilter and be
    // compared with a label that is no longer one.
    if (QLabel* label = label_.data()) {
        label_.clear();
        label->removeEventFilter(this);
        delete label;
    }
}

QString LabeledEdit::LabelText() const
{
    return labelText_;
}

void LabeledEdit::setLabelText(const QString& text)
{
    labelText_ = text;
    AccessibleNames::Name(this, text);
    if (label_)
        label_->setText(text);
    PlaceLabel();
}

bool LabeledEdit::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        AttachLabel();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        PlaceLabel();
        break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (label_)
            label_->setVisible(event->type() == QEvent::ShowToParent);
        break;
    case QEvent::EnabledChange:
        if (label_)
            label_->setEnabled(isEnabled());
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

bool LabeledEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The label's width follows its text in the font it is drawn with.
    if (event->type() == QEvent::FontChange && watched == label_.data())
        PlaceLabel();
    return QLineEdit::eventFilter(watched, event);
}

void LabeledEdit::AttachLabel()
{
    if (!parentWidget()) {
        DropLabel();
        return;
    }
    if (!label_) {
        label_ = new QLabel(parentWidget());
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->setTextFormat(Qt::PlainText);
        // Its edit places and sizes it.
        label_->setProperty("autoSize", false);
        // Assistive technology names the edit after it and reports it as
        // the edit's label.
        label_->setBuddy(this);
        label_->installEventFilter(this);
    } else if (label_->parentWidget() != parentWidget()) {
        label_->setParent(parentWidget());
    }
    label_->setText(labelText_);
    label_->setVisible(!(testAttribute(Qt::WA_WState_ExplicitShowHide) && isHidden()));
    PlaceLabel();
}

void LabeledEdit::PlaceLabel()
{
    if (!label_)
        return;
    // Measuring the caption loads its font, so an edit not yet shown keeps
    // the label's width until it is shown, before it is first painted.
    const int width
        = isVisible() ? label_->fontMetrics().horizontalAdvance(labelText_) : label_->width();
    label_->setGeometry(x(), y() - LabelSpacing - LabelHeight, width, LabelHeight);
}

} // namespace platform
