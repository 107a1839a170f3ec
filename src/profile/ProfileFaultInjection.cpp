/*
 * Keeps a process-wide list of live fault objects: each adds itself on construction and removes
 * itself on destruction. CauseFor scans that list, so a fault applies only while its object
 * exists.
 */
#include "profile/ProfileFaultInjection.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
std::vector<const ProfileFaultInjection*>& Active()
{
    static std::vector<const ProfileFaultInjection*> active;
    return active;
}
} // namespace

ProfileFaultInjection::ProfileFaultInjection(QString section, QString key, QString cause)
    : section_(std::move(section))
    , key_(std::move(key))
    , cause_(std::move(cause))
{
    Active().push_back(this);
}

ProfileFaultInjection::~ProfileFaultInjection()
{
    auto& active = Active();
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

// When several objects match the same pair without regard to case, the earliest one still
// registered wins.
std::optional<QString> ProfileFaultInjection::CauseFor(const QString& section, const QString& key)
{
    for (const ProfileFaultInjection* fault : Active()) {
        if (fault->section_.compare(section, Qt::CaseInsensitive) == 0
            && fault->key_.compare(key, Qt::CaseInsensitive) == 0)
            return fault->cause_;
    }
    return std::nullopt;
}

} // namespace platform
