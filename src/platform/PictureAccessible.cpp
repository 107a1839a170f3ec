/*
 * Decides the role and actions afresh on each query from whether the picture has a click handler,
 * so a handler set or cleared later changes what assistive technology sees.
 */
#include "platform/PictureAccessible.h"

#include "platform/Picture.h"

namespace platform {

PictureAccessible::PictureAccessible(Picture* picture)
    : QAccessibleWidget(picture, QAccessible::Graphic)
{
}

Picture* PictureAccessible::Image() const
{
    return static_cast<Picture*>(widget());
}

QAccessible::Role PictureAccessible::role() const
{
    return Image()->Clickable() ? QAccessible::Button : QAccessible::Graphic;
}

QStringList PictureAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (Image()->Clickable() && Image()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void PictureAccessible::doAction(const QString& actionName)
{
    // A press on a disabled picture is consumed here and not passed to the base.
    if (actionName == pressAction()) {
        if (Image()->isEnabled())
            Image()->Click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace platform
