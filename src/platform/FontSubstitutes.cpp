#include "platform/FontSubstitutes.h"

#include <QFont>

namespace platform {

void FontSubstitutes::Install()
{
    // Qt falls back to a substitute only when the family itself is missing.
    static const struct {
        const char* family;
        const char* substitute;
    } substitutes[] = {
        { "MS Sans Serif", "Liberation Sans" },
        { "Tahoma", "DejaVu Sans" },
        { "Comic Sans MS", "Comic Neue" },
        { "Courier New", "Liberation Mono" },
    };
    for (const auto& s : substitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.substitute));
}

} // namespace platform
