#pragma once
// What an online match hands its game peer, kept instance by instance, and
// the frame sync that lets an online sender's instances leave at all.
#include <cstring>
#include <vector>

#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/MessageServices.h"

namespace TestSupport {

inline std::vector<CMessage::SInst>* g_pSentToGamePeer = nullptr;

// The instance a sent message would be on the wire.
inline CMessage::SInst MakeInst(int32_t objectId, int32_t due, int32_t type, int32_t size, const void* data) {
    CMessage::SInst inst{};
    inst.m_iObjectID = objectId;
    inst.m_iDueFrameNumber = due;
    inst.m_eType = type;
    inst.m_iDataSize = size;
    if (size > 0) std::memcpy(inst.m_aData, data, (size_t)size);
    return inst;
}

// MessageServices.SendToGamePeer appends to `sent` from now on.
inline void CaptureSentToGamePeer(std::vector<CMessage::SInst>& sent) {
    g_pSentToGamePeer = &sent;
    MessageServices.SendToGamePeer = [](int32_t obj, int32_t due, int32_t type, int32_t size, const void* data) {
        if (g_pSentToGamePeer) g_pSentToGamePeer->push_back(MakeInst(obj, due, type, size, data));
    };
}

// An online match with its clock in step with the host's.
inline bool GoOnlineInSync() {
    Game.SetPendingSyncFrame(FrameNumber + 40);
    Game.AdjustClock();
    GameMode = eGameMode_OnlineMatch;
    return Game.IsClockSynced();
}

} // namespace TestSupport
