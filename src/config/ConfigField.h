#pragma once

#include "storage/ProfileKey.h"

#include <QString>
#include <variant>

class QLineEdit;
namespace platform {
class ComboBox;
}

// One value of the server configuration file paired with the control that
// shows it. The value is the control's text, taken and set unchanged; for a
// combo box that is its editable text.
class ConfigField {
public:
    ConfigField(const ProfileKey& key, QLineEdit* edit);
    ConfigField(const ProfileKey& key, platform::ComboBox* combo);

    const ProfileKey& Key() const { return key_; }
    QString Text() const;
    void SetText(const QString& text) const;

private:
    ProfileKey key_;
    std::variant<QLineEdit*, platform::ComboBox*> control_;
};
