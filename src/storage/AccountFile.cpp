/*
 * Carries out the account operations by walking the shared key list. Find reads the first three
 * keys into their sinks, and Create and Delete write all six through WriteAll. Sources are called
 * once per key, so the number is read again and the section formed again for each key.
 */
#include "storage/AccountFile.h"

#include "storage/AccountLayout.h"
#include "storage/AccountSection.h"

#include <array>

namespace {

const QString Fallback = QStringLiteral("default");

void WriteAll(ProfileFile& file, const AccountFile::TextSource& number,
    const std::array<AccountFile::TextSource, 6>& values)
{
    // Values are matched to keys by position, so the array order must follow AccountLayout::Keys.
    // The value source is called before the number source, and a throwing write stops the loop
    // with the earlier keys already written.
    for (std::size_t i = 0; i < AccountLayout::Keys.size(); ++i) {
        const QString value = values[i]();
        file.WriteString(AccountSection(number()), QLatin1String(AccountLayout::Keys[i]), value);
    }
}

AccountFile::TextSource Constant(const char* text)
{
    // The lambda keeps only the pointer, so the text must outlive the source; the callers here
    // pass string literals.
    return [text] { return QString::fromLatin1(text); };
}

} // namespace

void AccountFile::Find(ProfileFile& file, const TextSource& number, const TextSink& name,
    const TextSink& password, const TextSink& mail)
{
    // Sinks are matched to the first three keys by index: name to SNAME, password to SPASS, mail
    // to SMAIL.
    const std::array<const TextSink*, 3> sinks = { &name, &password, &mail };
    for (std::size_t i = 0; i < sinks.size(); ++i)
        (*sinks[i])(file.ReadString(
            AccountSection(number()), QLatin1String(AccountLayout::Keys[i]), Fallback));
}

void AccountFile::Create(ProfileFile& file, const TextSource& number, const TextSource& name,
    const TextSource& password, const TextSource& mail, const TextSource& gmLevel)
{
    // The GM level source fills both IACCESS and ISTATUS and is called twice.
    WriteAll(file, number, { name, password, mail, Constant("0"), gmLevel, gmLevel });
}

void AccountFile::Delete(ProfileFile& file, const TextSource& number)
{
    const TextSource cleared = Constant(" ");
    // The section and all six keys stay in the file, holding one space each, with SHASHKEY set to
    // "0".
    WriteAll(file, number, { cleared, cleared, cleared, Constant("0"), cleared, cleared });
}
