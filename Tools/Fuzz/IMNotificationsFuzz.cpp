// The master server's pushes to the instant messages (147, 163 to 165, 168,
// 169, 171) and the offline-messages block (159), each in an allocation of
// exactly its size, with a few buddies that have chat sessions to fill.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/InstantMessages/InstantMessages.h"

namespace {

void Setup() {
    // Two buddies, ids 30 and 31, as a full-list reply.
    const uint8_t reply[] = {149, 0, 2,  2,   0,   'B', 0,   'o', 0,   'b', 0,   0,   0,   30,  0, 0,   0,
                             2,   0, 0,  'G', 'B', 0,   255, 255, 255, 255, 0,   0,   0,   'C', 0, 'y', 0,
                             0,   0, 31, 0,   0,   0,   0,   0,   0,   0,   255, 255, 255, 255, 0, 0,   0};
    BuddyList.OnRefreshReply(reply, sizeof reply);
    if (BuddyList.GetBuddyCount() != 2) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (Setup(), true);
    (void)ready;
    if (size == 0 || size >= IM_c_uOfflineBytes) return 0;
    std::vector<uint8_t> packet(data, data + size);
    if (packet[0] == 159) {
        IM.StoreOfflineMessages(packet.data(), uint32_t(size));
        IM.ProcessOfflineMessages();
    } else {
        IM.ProcessIncomingPacket(packet.data(), uint32_t(size));
    }
    if (IM.GetUnreadCount() > IM_c_iMaxUnread) std::abort();
    for (int32_t i = 0; i < BuddyList.GetBuddyCount(); ++i) {
        if (BuddyList.GetBuddyUnreadMessageCount(i) > BuddyList_c_iMaxUnread) std::abort();
        const int32_t s = BuddyList.GetBuddySessionIndex(i);
        if (s >= 0 && ChatRoom.GetNumMessagesInSession(s) > ChatRoom_c_iMaxLines) std::abort();
    }
    return 0;
}
