#pragma once
// Keeps this machine's user visible to his peers in an online match, and
// takes him out of it when he has left the mouse alone too long: a keep-alive
// message when nothing was sent for half a second, and after 45 seconds
// without mouse movement the slot is given up with a warning (the second
// time, the game session ends too). Keys alone do not count as activity.
#include <cstdint>

class CInactivityMonitor {
public:
    static constexpr int32_t c_iKeepAliveFrames = 25;
    static constexpr int32_t c_iIdleFrames = 2250;
    static constexpr int32_t c_iDisconnectReasonKicked = 13;

    // First in the simulation step, on the engine's mouse movement of the
    // frame; never on re-simulated frames.
    void Update();
    void Update(int32_t mouseX, int32_t mouseY);
    // The texts of the warning dialog (title, first and second warning).
    void LoadTexts();

    // A human-control message went out.
    void RestartMessageCount() { m_iFramesSinceLastMessage = 0; }
    // The pre-game screen: both counts to 0.
    void ClearCounts();
    // A chat line was sent.
    void ClearIdleFrames() { m_iIdleFrames = 0; }
    // A new game was joined.
    void ClearTimesParted() { m_iTimesParted = 0; }
    // Back to the state at program start.
    void Reset();

    int32_t FramesSinceLastMessage() const { return m_iFramesSinceLastMessage; }
    int32_t IdleFrames() const { return m_iIdleFrames; }
    int32_t TimesParted() const { return m_iTimesParted; }

private:
    const char* m_szTitleText = nullptr;
    const char* m_szFirstWarningText = nullptr;
    const char* m_szSecondWarningText = nullptr;
    int32_t m_iFramesSinceLastMessage = 0;
    int32_t m_iIdleFrames = 0;
    int32_t m_iTimesParted = 0;
};

extern CInactivityMonitor InactivityMonitor;
