// Replies of the buddy and ignore lists and the buddy events, each in an
// allocation of exactly its size: nothing is read past the reply and the
// lists stay within their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Network/Buddies/BuddyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 65536) return 0;
    std::vector<uint8_t> reply(data, data + size);
    const uint32_t n = uint32_t(size);
    switch (reply[0]) {
    case 149: BuddyList.OnRefreshReply(reply.data(), n); break;
    case 153: BuddyList.OnAddReply(reply.data(), n); break;
    case 170: BuddyList.OnFindReply(reply.data(), n); break;
    case 155: IgnoreList.OnVerifyReply(reply.data(), n); break;
    case 156: IgnoreList.OnAddReply(reply.data(), n); break;
    case 157: IgnoreList.OnRemoveReply(reply.data(), n); break;
    case 158: BuddyList.ProcessBuddyEvents(reply.data(), n); break;
    default: return 0;
    }
    if (BuddyList.GetBuddyCount() > BuddyList_c_iMaxBuddies || IgnoreList.GetCount() > BuddyList_c_iMaxBuddies)
        std::abort();
    for (int32_t i = 0; i < BuddyList.GetBuddyCount(); ++i)
        if (BuddyList.GetBuddy(i)[15] != 0 || BuddyList.GetBuddyLocation(i)[31] != 0) std::abort();
    return 0;
}
