#pragma once
// Pages of match information for developers, toggled with Ctrl and a
// function key (or Tab), drawn through the debug collector and therefore
// inert while its switch is off. Main thread only.
#include <cstdint>

struct SMatchDebugSettings;

class CDebugScreen {
public:
    enum EToggle {
        Toggle_Controls,
        Toggle_TestbedGameInfo,
        Toggle_GameInfo,
        Toggle_TestbedPlayerInfo,
        Toggle_PlayerInfo,
        Toggle_OfficialInfo,
        Toggle_BallInfo,
        Toggle_PitchInfo,
        Toggle_TestbedDebugLines,
        Toggle_DebugLines,
        Toggle_MessageInfo,
        Toggle_AdvertInfo,
        Toggle_Count
    };
    static constexpr uint32_t DebugScreen_c_uWhite = 0xFFFFFFFF;
    static constexpr uint32_t DebugScreen_c_uGrey = 0xFF808080;

    // Once per match frame; does nothing while the debug collector is off.
    void Update();
    // Counted only in frames that render.
    void CountRenderFrame();

    bool IsOn(EToggle toggle) const { return m_abToggles[toggle]; }
    void SetToggle(EToggle toggle, bool on) { m_abToggles[toggle] = on; }

    // Toggles 0 to 10 from and to "Game.set".
    void LoadToggles(const SMatchDebugSettings& settings);
    void StoreToggles(SMatchDebugSettings& settings) const;

    float GetUpdateFps() const { return m_fUpdateFps; }
    float GetRenderFps() const { return m_fRenderFps; }

private:
    void DrawControlsHelp();
    void DrawGameInfo();
    void DrawPlayerText();
    void DrawBallInfo();
    void DrawPitchInfo();
    void DrawMessageInfo();
    void DrawAdvertInfo();
    void DrawRates();
    void HandleKeys();
    // Milliseconds of the system timer: seconds in a float lose their
    // fraction once the machine has run for days.
    static void Measure(int32_t& frames, uint32_t& timeMs, bool& started, float& fps);

    bool m_abToggles[Toggle_Count] = {};
    int32_t m_iUpdateFrames = 0;
    uint32_t m_uUpdateTimeMs = 0; // the last measurement
    bool m_bUpdateTimeStarted = false;
    float m_fUpdateFps = 0.0f;
    int32_t m_iRenderFrames = 0;
    uint32_t m_uRenderTimeMs = 0;
    bool m_bRenderTimeStarted = false;
    float m_fRenderFps = 0.0f;
    bool m_abKeyWasDown[Toggle_Count] = {};
    bool m_bTrackingKeysWereDown = false;
};

extern CDebugScreen DebugScreen;
