#include "platform/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <qpa/qplatformfontdatabase.h>

namespace platform {

namespace {

constexpr FontSubstitutes::Pair Standard[] = {
    { "MS Sans Serif", "Liberation Sans" },
    { "Tahoma", "DejaVu Sans" },
    { "Comic Sans MS", "Comic Neue" },
    { "Courier New", "Liberation Mono" },
};

} // namespace

std::span<const FontSubstitutes::Pair> FontSubstitutes::Pairs()
{
    return Standard;
}

void FontSubstitutes::Install()
{
    Install(Standard);
}

void FontSubstitutes::Install(std::span<const Pair> pairs)
{
    // Listing the families fills Qt's font database, which the first text
    // of any window would do anyway; a second name can only be given to a
    // family the database holds.
    const QStringList installed = QFontDatabase::families();
    const auto isInstalled = [&installed](const QString& family) {
        return installed.contains(family, Qt::CaseInsensitive);
    };
    for (const Pair& pair : pairs) {
        const QString family = QString::fromLatin1(pair.family);
        const QString substitute = QString::fromLatin1(pair.substitute);
        if (isInstalled(family))
            continue;
        if (isInstalled(substitute))
            QPlatformFontDatabase::registerAliasToFontFamily(substitute, family);
        else
            QFont::insertSubstitution(family, substitute);
    }
}

} // namespace platform
