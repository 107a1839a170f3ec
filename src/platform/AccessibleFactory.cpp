#include "platform/AccessibleFactory.h"

#include "platform/ComboBox.h"
#include "platform/ComboBoxAccessible.h"
#include "platform/Form.h"
#include "platform/Picture.h"
#include "platform/PictureAccessible.h"

#include <QAccessibleWidget>

namespace platform {

void AccessibleFactory::Install()
{
    static const bool installed = (QAccessible::installFactory(&AccessibleFactory::Create), true);
    Q_UNUSED(installed);
}

QAccessibleInterface* AccessibleFactory::Create(const QString&, QObject* object)
{
    // Qt asks once per class of the object, most derived first; the answer
    // does not depend on which of them it asks for.
    if (auto* form = qobject_cast<Form*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    if (auto* box = qobject_cast<ComboBox*>(object))
        return new ComboBoxAccessible(box);
    if (auto* picture = qobject_cast<Picture*>(object))
        return new PictureAccessible(picture);
    return nullptr;
}

} // namespace platform
