#pragma once

#include <array>

// The account file: one section per account (see AccountSection), holding
// these keys in the order Create and Delete write them; Find reads the
// first three.
namespace AccountLayout {
inline constexpr char RelativePath[] = "Saves/Accounts.tt";
extern const std::array<const char*, 6> Keys;
} // namespace AccountLayout
