#include "config/ConfigField.h"

#include "platform/ComboBox.h"

#include <QLineEdit>

ConfigField::ConfigField(const ProfileKey& key, QLineEdit* edit)
    : key_(key)
    , control_(edit)
{
}

ConfigField::ConfigField(const ProfileKey& key, platform::ComboBox* combo)
    : key_(key)
    , control_(combo)
{
}

QString ConfigField::Text() const
{
    if (auto* const* edit = std::get_if<QLineEdit*>(&control_))
        return (*edit)->text();
    return std::get<platform::ComboBox*>(control_)->Text();
}

void ConfigField::SetText(const QString& text) const
{
    // A loaded value shows from its first character, not its last.
    if (auto* const* edit = std::get_if<QLineEdit*>(&control_)) {
        (*edit)->setText(text);
        (*edit)->setCursorPosition(0);
    } else
        std::get<platform::ComboBox*>(control_)->SetText(text);
}
