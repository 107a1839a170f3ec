/*
 * Dispatches reading and writing of a field's text to whichever control the variant holds, a line
 * edit or a platform combo box.
 */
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
    // get_if yields null when the variant holds the combo, so the std::get below cannot throw.
    if (auto* const* edit = std::get_if<QLineEdit*>(&control_))
        return (*edit)->text();
    return std::get<platform::ComboBox*>(control_)->Text();
}

void ConfigField::SetText(const QString& text) const
{
    if (auto* const* edit = std::get_if<QLineEdit*>(&control_))
        (*edit)->setText(text);
    else
        std::get<platform::ComboBox*>(control_)->SetText(text);
}
