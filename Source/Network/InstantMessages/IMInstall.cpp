/*
 * Hands the master client to the buddy, ignore, message and ban objects, then fills the seam
 * tables of those modules' neighbours with forwarding lambdas. Afterwards packets offered by the
 * master client reach CIM, log-in data reaches the buddy list or the offline message store, and
 * chat rooms look up buddies without knowing the list itself.
 */
#include "Network/InstantMessages/IMInstall.h"

#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/Chat/TextCommand.h"
#include "Network/InstantMessages/InstantMessages.h"
#include "Network/LogIn/LogIn.h"
#include "Network/MasterClient/MasterClient.h"

namespace {

// A buddy's value that is -1 when it has none.
bool Held(int32_t value, int32_t* out) {
    *out = value;
    // The out value is written on failure too, so the caller then holds -1.
    return value != -1;
}

} // namespace

void InstallBuddiesAndMessages(CMasterClient* client) {
    BuddyList.SetMasterClient(client);
    IgnoreList.SetMasterClient(client);
    IM.SetMasterClient(client);
    SystemBan.SetMasterClient(client);
    // The target seam is looked up when an event is reported, not here, so it may be filled after
    // this function has run.
    auto report = [](const char* category, const char* text, int32_t value) {
        MasterClientNeighbours.ReportEvent(category, text, value);
    };
    BuddyListNeighbours.ReportEvent = report;
    IMNeighbours.ReportEvent = report;

    ChatRoomNeighbours.FindBuddyByChatRoomID = [](int32_t roomId, int32_t* buddy) {
        return Held(BuddyList.FindBuddyByChatRoomID(roomId), buddy);
    };
    ChatRoomNeighbours.FindBuddyBySessionIndex = [](int32_t sessionIndex, int32_t* buddy) {
        return Held(BuddyList.FindBuddyBySessionIndex(sessionIndex), buddy);
    };
    ChatRoomNeighbours.BuddySessionIndex = [](int32_t buddy, int32_t* sessionIndex) {
        return Held(BuddyList.GetBuddySessionIndex(buddy), sessionIndex);
    };
    ChatRoomNeighbours.BuddyChatRoomID = [](int32_t buddy, int32_t* roomId) {
        return Held(BuddyList.GetBuddyChatRoomID(buddy), roomId);
    };
    ChatRoomNeighbours.SetBuddyChatRoomID = [](int32_t buddy, int32_t roomId) {
        BuddyList.SetBuddyChatRoomID(buddy, roomId);
    };
    ChatRoomNeighbours.SetBuddyUnread = [](int32_t buddy) { BuddyList.SetBuddyUnread(buddy, true); };
    ChatRoomNeighbours.BuddyStatus = [](int32_t buddy) { return BuddyList.GetBuddyStatus(buddy); };
    // Player id 0 stands for the local player here; packet 163 passes a buddy's id in the same
    // place.
    ChatRoomNeighbours.SetOwnStatus = [](int32_t status, const char16_t* location) {
        BuddyList.SetStatus(status, location, 0);
    };
    ChatRoomNeighbours.IsIgnored = [](const char16_t* name) { return IgnoreList.IsIgnored(name); };
    // Turns a list index into a player id. The range test comes first, so the -1 of a failed
    // lookup sends nothing.
    ChatRoomNeighbours.SendInstantMessage = [](int32_t buddy, const char16_t* text) {
        if (buddy >= 0 && buddy < BuddyList.GetBuddyCount())
            IM.SendInstantMessage(BuddyList.GetBuddyPlayerID(buddy), text);
    };

    TextCommandNeighbours.AddIgnore = [](const char16_t* name) { return IgnoreList.AddIgnore(name); };
    TextCommandNeighbours.RemoveIgnore = [](const char16_t* name) { return IgnoreList.RemoveIgnore(name); };
    TextCommandNeighbours.LocalPlayerID = [] { return LogIn.GetPlayerID(); };

    // The numbers match the cases of CIM::ProcessIncomingPacket. A packet type added there has to
    // be listed here as well, or it is dropped before it arrives.
    MasterClientNeighbours.OfferPacket = [](const uint8_t* data, uint32_t length) {
        if (data == nullptr || length < 1) return;
        switch (data[0]) {
        case 147:
        case 163:
        case 164:
        case 165:
        case 168:
        case 169:
        case 171: IM.ProcessIncomingPacket(data, length); break;
        default: break;
        }
    };
    LogInNeighbours.ProcessBuddyEvents = [](const uint8_t* data, uint32_t length) {
        BuddyList.ProcessBuddyEvents(data, length);
    };
    LogInNeighbours.StoreOfflineMessages = [](const uint8_t* data, uint32_t length) {
        IM.StoreOfflineMessages(data, length);
    };
    // The returned bool is dropped: without a client or session no request goes out and the log-in
    // is not told.
    LogInNeighbours.RequestInstantMessages = [] { IM.RegisterNotifyPeer(); };
    LogInNeighbours.RefreshBuddyList = [] { BuddyList.RefreshBuddyList(); };
    LogInNeighbours.VerifyIgnoreList = [] { IgnoreList.VerifyIgnoreList(); };
}
