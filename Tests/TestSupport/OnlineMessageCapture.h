#pragma once
// For tests of the in-match messages: a match put online and in frame sync,
// so that what is sent leaves for the game peer, and the instance a sent
// message would be on the wire.
#include <gtest/gtest.h>

#include <cstring>

#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Message/Message.h"

namespace OnlineMessageCapture {

inline CMessage::SInst MakeInst(int32_t objectId, int32_t due, int32_t type, int32_t size, const void* data) {
    CMessage::SInst inst{};
    inst.m_iObjectID = objectId;
    inst.m_iDueFrameNumber = due;
    inst.m_eType = type;
    inst.m_iDataSize = size;
    if (size > 0) std::memcpy(inst.m_aData, data, (size_t)size);
    return inst;
}

// Call through ASSERT_NO_FATAL_FAILURE where the sync must hold.
inline void GoOnlineInSync() {
    Game.SetPendingSyncFrame(FrameNumber + 40);
    Game.AdjustClock();
    ASSERT_TRUE(Game.IsClockSynced());
    GameMode = eGameMode_OnlineMatch;
}

} // namespace OnlineMessageCapture
