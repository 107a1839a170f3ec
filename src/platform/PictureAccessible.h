#pragma once

#include <QAccessibleWidget>

namespace platform {

class Picture;

// Presents a picture to assistive technology. A picture that does something
// when clicked is a button named after what it does, with a press action that
// clicks it; it still takes no keyboard focus. Any other picture is a graphic.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(Picture* picture);

    QAccessible::Role role() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    Picture* Image() const;
};

} // namespace platform
