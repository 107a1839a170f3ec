#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace platform {

// Hands assistive technology the window layer's own presentations: a window
// is a window (not a client area), a combo box is named by its caption and a
// picture that clicks is a button.
class AccessibleFactory {
public:
    // Registers the factory with Qt once; later calls do nothing.
    static void Install();

    static QAccessibleInterface* Create(const QString& className, QObject* object);
};

} // namespace platform
