#pragma once

#include "storage/ProfileKey.h"

#include <array>

// The server configuration file's values that the configuration windows
// edit, each list in the order its window reads and writes them.
namespace ServerConfigLayout {
inline constexpr char RelativePath[] = "Configuration/System.conf";
extern const std::array<ProfileKey, 7> Basic;
extern const std::array<ProfileKey, 22> Advanced;
extern const ProfileKey BannedAddresses;
} // namespace ServerConfigLayout
