/*
 * Loads and saves configuration values one key at a time, opening the server configuration file
 * anew for each value through the caller's pointer and resetting it right after. OpenForOneValue
 * does both, so the file is released even when ReadString or WriteString throws.
 */
#include "config/ConfigValues.h"

#include "storage/ProfileFile.h"
#include "storage/ServerConfigLayout.h"
#include "storage/SettingsPath.h"

namespace {

const QString Fallback = QStringLiteral("default");

// Opens the file for one value and releases it when the value is done, also
// when the write fails.
class OpenForOneValue {
public:
    explicit OpenForOneValue(std::unique_ptr<ProfileFile>& file)
        : file_(file)
    {
        file_ = std::make_unique<ProfileFile>(
            SettingsPath(QString::fromLatin1(ServerConfigLayout::RelativePath)));
    }
    ~OpenForOneValue() { file_.reset(); }
    OpenForOneValue(const OpenForOneValue&) = delete;
    OpenForOneValue& operator=(const OpenForOneValue&) = delete;

    ProfileFile& operator*() const { return *file_; }

private:
    // A reference, not a copy, so the caller's own pointer is set and cleared; that pointer must
    // outlive the guard.
    std::unique_ptr<ProfileFile>& file_;
};

QString Name(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

void ConfigValues::Load(std::unique_ptr<ProfileFile>& file, std::span<const ConfigField> fields)
{
    for (const ConfigField& field : fields) {
        OpenForOneValue open(file);
        field.SetText(
            (*open).ReadString(Name(field.Key().Section), Name(field.Key().Key), Fallback));
    }
}

void ConfigValues::Save(std::unique_ptr<ProfileFile>& file, std::span<const ConfigField> fields)
{
    for (const ConfigField& field : fields) {
        OpenForOneValue open(file);
        (*open).WriteString(Name(field.Key().Section), Name(field.Key().Key), field.Text());
    }
}
