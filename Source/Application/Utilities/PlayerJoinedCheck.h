#pragma once
// Watches that this client receives its own player-joined message back. The
// caller passes the simulation frame and reports the event when Check says
// the message never came.
#include <cstdint>

constexpr const char* PlayerJoinedCheck_c_szEventCategory = "GamePeer";
constexpr const char* PlayerJoinedCheck_c_szEventText = "FAILED to receive PlayerJoinedMessage from self";

class CPlayerJoinedCheck {
public:
    static constexpr int32_t PlayerJoinedCheck_c_iMaxWaitFrames = 200;

    // This client has just sent its own player-joined message.
    void Start(uint32_t peer, uint32_t slot, int32_t currentFrame);
    // A player-joined message arrived; clears the check when it is ours.
    void Confirm(uint32_t peer, uint32_t slot);
    void Reset();
    // Once per frame. True (and cleared) when more than 200 frames have
    // passed without confirmation: report PlayerJoinedCheck_c_szEventText
    // under PlayerJoinedCheck_c_szEventCategory with value 0.
    bool Check(int32_t currentFrame);

    bool IsPending() const { return m_iSentFrame >= 0; }

private:
    int32_t m_iSentFrame = -1;
    uint32_t m_uiPeer = 0xFFFFFFFF;
    uint32_t m_uiSlot = 0xFFFFFFFF;
};
