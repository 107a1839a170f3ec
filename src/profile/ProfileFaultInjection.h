#pragma once

#include <QString>
#include <optional>

namespace platform {

// Makes the engine fail a write of one section/key (names compared without
// regard to case) for as long as this object lives. The failure happens
// where the file would be replaced, as a refusal by the operating system
// would: the file stays untouched and the error takes the normal path.
class ProfileFaultInjection {
public:
    ProfileFaultInjection(
        QString section, QString key, QString cause = QStringLiteral("Injected failure"));
    ~ProfileFaultInjection();
    ProfileFaultInjection(const ProfileFaultInjection&) = delete;
    ProfileFaultInjection& operator=(const ProfileFaultInjection&) = delete;

    // The cause of an injected failure for this section/key, if any.
    static std::optional<QString> CauseFor(const QString& section, const QString& key);

private:
    QString section_;
    QString key_;
    QString cause_;
};

} // namespace platform
