#pragma once
// Player names as the buddy windows keep and compare them.
#include <cstdint>

#include "Network/Buddies/BuddyList.h"
#include "Network/LogIn/LogIn.h"

namespace BuddyNames {

// At most 16 units, always terminated (a name from the servers may fill
// its field without a terminator).
inline void Copy(char16_t (&out)[17], const char16_t* in) {
    int32_t i = 0;
    for (; in && i < 16 && in[i]; ++i) out[i] = in[i];
    for (; i < 17; ++i) out[i] = 0;
}

// The local user's own name, letter case ignored.
inline bool IsUsersName(const char16_t* name) {
    return name && BuddyWire::CompareNoCase(name, LogIn.GetUserName()) == 0;
}

} // namespace BuddyNames
