/*
 * Position i of this list pairs with value i in AccountFile's value arrays.
 */
#include "storage/AccountLayout.h"

namespace AccountLayout {
const std::array<const char*, 6> Keys
    = { "SNAME", "SPASS", "SMAIL", "SHASHKEY", "IACCESS", "ISTATUS" };
} // namespace AccountLayout
