#include "Overlay/GameReplayUserInterface/GameReplayUserInterface.h"

#include <cstdio>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Game.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "MatchCore/MatchState/GameMode.h"
#include "QvSystem/QvInput/QvInput.h"

SReplayPanelNeighbours ReplayPanelNeighbours;
CGameReplayUserInterface GameReplayUserInterface;

const CGameReplayUserInterface::SButtonDef CGameReplayUserInterface::c_aButtons[eButton_NumberOf] = {
    {"GameReplayUserInterface Restart", "Restart", "UI/PressButton", {320, 640, 64, 48}, 70},
    {"GameReplayUserInterface FastReverse", "FastReverse", "UI/PressButton", {384, 640, 64, 48}, 71},
    {"GameReplayUserInterface FrameReverse", "FrameReverse", "UI/MoveSlider", {448, 640, 64, 48}, 72},
    {"GameReplayUserInterface Play", "Play", "UI/PressButton", {512, 632, 64, 64}, 74},
    {"GameReplayUserInterface Pause", "Pause", "UI/PressButton", {512, 632, 64, 64}, 74},
    {"GameReplayUserInterface FrameAdvance", "FrameAdvance", "UI/MoveSlider", {576, 640, 64, 48}, 75},
    {"GameReplayUserInterface FastForward", "FastForward", "UI/PressButton", {640, 640, 64, 48}, 76},
};

void CGameReplayUserInterface::Reset() {
    for (bool& pressed : m_abPressed) pressed = false;
    m_iBlink = 0;
}

float CGameReplayUserInterface::FrameToTimelineX(int32_t frame) const {
    const float left = c_fSliderX + m_fLeftMargin;
    const int32_t span = Replay.EndFrameNumber - Replay.StartFrameNumber;
    // A replay whose end is its start has no length: all of it sits at the left end.
    if (span == 0) return left;
    const float width = c_fGrooveWidth - m_fLeftMargin - m_fRightMargin;
    return left + width * float(frame - Replay.StartFrameNumber) / float(span);
}

void CGameReplayUserInterface::AddPhaseSegment(int32_t frame, uint32_t colour) {
    if (frame <= 0 || m_iNumVertices + 4 > c_iMaxStripQuads * 4) return;
    const float x0 = FrameToTimelineX(m_iTimelineCursor), x1 = FrameToTimelineX(frame);
    const float y = c_fSliderY;
    SVertex* v = &m_aVertices[m_iNumVertices];
    v[0] = {x0, y + 16, colour};
    v[1] = {x1, y + 16, colour};
    v[2] = {x1, y + 32, colour};
    v[3] = {x0, y + 32, colour};
    m_iNumVertices += 4;
    m_iTimelineCursor = frame;
    m_uNextColour = colour == c_uGreen ? c_uRed : c_uGreen;
}

void CGameReplayUserInterface::BuildTimeline() {
    m_iTimelineCursor = Replay.StartFrameNumber;
    m_iNumVertices = 0;
    // A replay that never reached the first half is all pre-match stretch.
    m_uNextColour = c_uRed;
    AddPhaseSegment(Replay.EnterFirstHalfFrameNumber, c_uRed);
    AddPhaseSegment(Replay.ExitFirstHalfFrameNumber, c_uGreen);
    AddPhaseSegment(Replay.EnterSecondHalfFrameNumber, c_uRed);
    AddPhaseSegment(Replay.ExitSecondHalfFrameNumber, c_uGreen);
    AddPhaseSegment(Replay.EnterPenaltiesHalfFrameNumber, c_uRed);
    AddPhaseSegment(Replay.ExitPenaltiesHalfFrameNumber, c_uGreen);
    AddPhaseSegment(Replay.EndFrameNumber, m_uNextColour);
    int32_t goals = Replay.m_iNumMarkers;
    if (goals < 0) goals = 0;
    if (goals > c_iMaxGoalLines) goals = c_iMaxGoalLines;
    for (int32_t i = 0; i < goals; ++i) {
        const uint32_t entry = Replay.m_auMarkers[i];
        const uint32_t colour = c_auTeamColours[(entry & 0x80000000u) ? 1 : 0];
        const float x = FrameToTimelineX(int32_t(entry & 0x7FFFFFFFu));
        m_aGoalLines[i] = {{x, c_fSliderY + 16, colour}, {x, c_fSliderY + 32, colour}};
    }
    m_iNumGoalLines = goals;
}

void CGameReplayUserInterface::RenderSeekableRange() {
    const float x0 = FrameToTimelineX(Replay.StartFrameNumber);
    float x1 = x0;
    int32_t last = -1;
    for (int32_t i = 0; i < CSnapShotHistory::c_iNumRecords; ++i) {
        const int32_t frame = SnapShotHistory.Record(i).m_iFrameNumber;
        if (frame < 0) break;
        last = frame;
    }
    if (last >= 0) x1 = FrameToTimelineX(last);
    const float y = c_fSliderY;
    m_aRange[0] = {x0, y - 5, c_uRed};
    m_aRange[1] = {x1, y - 5, c_uRed};
    m_aRange[2] = {x1, y - 2, c_uRed};
    m_aRange[3] = {x0, y - 2, c_uRed};
}

int32_t CGameReplayUserInterface::HotKeyButton(uint32_t key) const {
    for (int32_t b = 0; b < eButton_NumberOf; ++b) {
        const SButtonState& s = m_aButtons[b];
        if (c_aButtons[b].uHotKey == key && s.bVisible && s.bEnabled && s.bActive) return b;
    }
    return -1;
}

void CGameReplayUserInterface::UpdateInput(uint32_t lastKey) {
    if (lastKey == c_uKeyTab) m_bShown = !m_bShown;
    // The hot keys act while the panel is hidden too.
    const int32_t hot = HotKeyButton(lastKey);
    if (hot >= 0) m_abPressed[hot] = true;
    static constexpr int32_t c_aStates[eButton_NumberOf] = {
        -1,
        CReplay::eControl_Rewinding,
        CReplay::eControl_StepBack,
        CReplay::eControl_Playing,
        CReplay::eControl_Paused,
        CReplay::eControl_StepForward,
        CReplay::eControl_FastForward,
    };
    for (int32_t b = 0; b < eButton_NumberOf; ++b) {
        if (!m_abPressed[b]) continue;
        m_abPressed[b] = false;
        if (b == eButton_Restart)
            ReplayPanelNeighbours.RestartPlayback();
        else
            Replay.m_iControlState = c_aStates[b];
    }
}

void CGameReplayUserInterface::Update(int32_t frameCounter, bool paused, bool rightButtonHeld) {
    for (SButtonState& s : m_aButtons) s.bActive = !rightButtonHeld;
    const bool playing = Replay.m_iControlState == CReplay::eControl_Playing;
    m_aButtons[eButton_Play].bVisible = !playing;
    m_aButtons[eButton_Pause].bVisible = playing;
    const bool afterStart = frameCounter > Replay.StartFrameNumber + 1;
    const bool beforeEnd = frameCounter < Replay.EndFrameNumber;
    m_aButtons[eButton_FastReverse].bEnabled = afterStart;
    m_aButtons[eButton_FrameReverse].bEnabled = afterStart;
    m_aButtons[eButton_Play].bEnabled = beforeEnd;
    m_aButtons[eButton_Pause].bEnabled = true;
    m_aButtons[eButton_FrameAdvance].bEnabled = beforeEnd;
    m_aButtons[eButton_FastForward].bEnabled = beforeEnd;
    if (paused && beforeEnd) {
        if (++m_iBlink >= c_iBlinkPeriod) m_iBlink = 0;
    }
}

const char16_t* FormatReplayTime(int32_t frame) {
    static char16_t s_szBuffer[32];
    const int32_t rate = CGame::FramesPerSecond() > 0 ? CGame::FramesPerSecond() : 50;
    const int32_t minutes = frame / (rate * 60);
    const int32_t seconds = (frame - minutes * rate * 60) / rate;
    char narrow[32];
    std::snprintf(narrow, sizeof narrow, "%d:%02d", minutes, seconds);
    int32_t i = 0;
    for (; narrow[i] && i < 31; ++i) s_szBuffer[i] = char16_t(narrow[i]);
    s_szBuffer[i] = 0;
    return s_szBuffer;
}

void InstallGameReplayUserInterface() {
    ReplayServices.RenderSeekableRange = [] { GameReplayUserInterface.RenderSeekableRange(); };
    MatchPresentationServices.UpdateReplayPanel = [] {
        CGameReplayUserInterface& ui = GameReplayUserInterface;
        // A new replay (or a restarted one read again) gets its strip built once.
        static uint32_t s_uGame = 0, s_uMatch = 0;
        static int32_t s_iStart = -1, s_iEnd = -1;
        if (Replay.GameID != s_uGame || Replay.MatchID != s_uMatch || Replay.StartFrameNumber != s_iStart ||
            Replay.EndFrameNumber != s_iEnd) {
            s_uGame = Replay.GameID, s_uMatch = Replay.MatchID;
            s_iStart = Replay.StartFrameNumber, s_iEnd = Replay.EndFrameNumber;
            ui.BuildTimeline();
        }
        ui.UpdateInput(Game.LastKey());
        ui.RenderSeekableRange();
        ui.Update(FrameNumber, Game.IsPaused(), QvInput.IsMouseButtonDown(1));
    };
    MatchPresentationServices.AreReplayControlsHidden = [] { return !GameReplayUserInterface.IsShown(); };
    ReplayPanelNeighbours.RestartPlayback = [] {
        ReplayServices.ResetChatText();
        LocalHumanControl.SetLocalPlayer(-1, -1);
        Replay.StartPlayback();
        if (ReplayIntegrity.IsEnabled()) {
            SnapShotHistory.Reset();
            ReplayIntegrity.ClearRecords();
        } else {
            SnapShotHistory.Disable();
            ReplayIntegrity.ResetCompareIndex();
        }
    };
}
