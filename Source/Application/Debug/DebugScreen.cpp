/*
 * Draws the developer pages whose toggles are on, measures the update and render rates, and flips
 * the toggles from the keyboard. Update draws first, then measures, then reads the keys, so a
 * flipped toggle shows from the next Update. The pages get their values from the DebugServices
 * table through structs with defaults, which lets most of them print before a match exists. Help,
 * game, player, ball and pitch pages go through DebugDraw, while the message page and the rates
 * place their text on its backend directly. CountRenderFrame runs apart from Update and keeps its
 * own counter and start time.
 */
#include "Application/Debug/DebugScreen.h"

#include "Application/Debug/DebugDraw.h"
#include "Application/Debug/DebugServices.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Utilities/Utf8.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvInput/QvInput.h"

#include <cstdio>
#include <string>
#include <vector>

CDebugScreen DebugScreen;

namespace {

constexpr uint8_t c_uKeyLeftControl = 0x1D;
constexpr uint8_t c_uKeyRightControl = 0x9D;
constexpr uint8_t c_uKeyK = 0x25;
constexpr uint8_t c_uKeyL = 0x26;

// The key of each toggle, in toggle order.
constexpr uint8_t c_auToggleKeys[CDebugScreen::Toggle_Count] = {
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x57, 0x58, 0x0F,
};

// Indexed by EToggle like the key table above, so a new toggle needs an entry at the same place in
// both.
const char* const c_aszToggleHelp[CDebugScreen::Toggle_Count] = {
    "F1 = Toggle Controls",          "F2 = Toggle Testbed Game Info",   "F3 = Toggle Game Info",
    "F4 = Toggle Testbed Player Text", "F5 = Toggle Player Text",       "F6 = Toggle Official Text",
    "F7 = Toggle Ball Info",         "F8 = Toggle Pitch Info",          "F9 = Toggle Testbed Debug Lines",
    "F11 = Toggle Debug Lines",      "F12 = Toggle Message Info",       "Tab = Toggle Advert Info",
};

constexpr float c_fMessageInfoX = 300.0f;
constexpr float c_fMessageInfoTop = 4.0f;
constexpr float c_fMessageInfoSize = 14.0f;
constexpr float c_fRateX = 860.0f;
constexpr float c_fRateSize = 20.0f;

// Gives an empty string when the name table is not there or the code lies outside it, so a help
// line then shows only its description.
std::string KeyName(uint32_t key) {
    if (!QvInput.m_pKeyNames || key >= (uint32_t)QvInputSystem::c_iKeyNames) return {};
    return WStringToUTF8(QvInput.m_pKeyNames[key]);
}

const char* TeamName(int32_t team) { return team == 0 ? "Home" : "Away"; }
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

bool IsCtrlDown() { return QvInput.IsKeyDown(c_uKeyLeftControl) || QvInput.IsKeyDown(c_uKeyRightControl); }

// Lifts a 2D pitch position to the 3D point that the drawing calls take, at height 0.
QvVec3 At(const QvVec2& p) { return {p.x, p.y, 0.0f}; }

} // namespace

// The values must stand in EToggle order, because the loop matches them by index alone. It stops
// before Toggle_AdvertInfo, which has no setting and keeps its current state.
void CDebugScreen::LoadToggles(const SMatchDebugSettings& s) {
    const bool values[] = {s.m_bDisplayControls,        s.m_bDisplayTestbedGameInfo, s.m_bDisplayGameInfo,
                           s.m_bDisplayTestbedPlayerInfo, s.m_bDisplayPlayerInfo,    s.m_bDisplayOfficialInfo,
                           s.m_bDisplayBallInfo,        s.m_bDisplayPitchInfo,       s.m_bDisplayTestbedDebugLines,
                           s.m_bDisplayDebugLines,      s.m_bDisplayMessageInfo};
    for (int i = 0; i < Toggle_AdvertInfo; ++i) m_abToggles[i] = values[i];
}

// Mirror of LoadToggles: the pointers need the same order, or a page would be saved under another
// page's setting.
void CDebugScreen::StoreToggles(SMatchDebugSettings& s) const {
    bool* values[] = {&s.m_bDisplayControls,        &s.m_bDisplayTestbedGameInfo, &s.m_bDisplayGameInfo,
                      &s.m_bDisplayTestbedPlayerInfo, &s.m_bDisplayPlayerInfo,    &s.m_bDisplayOfficialInfo,
                      &s.m_bDisplayBallInfo,        &s.m_bDisplayPitchInfo,       &s.m_bDisplayTestbedDebugLines,
                      &s.m_bDisplayDebugLines,      &s.m_bDisplayMessageInfo};
    for (int i = 0; i < Toggle_AdvertInfo; ++i) *values[i] = m_abToggles[i];
}

// While the collector is off this returns before HandleKeys as well, so the toggles cannot be
// changed then. Toggles that have no page here are still flipped by their keys, and their state
// can be read through IsOn.
void CDebugScreen::Update() {
    if (!DebugDraw.IsEnabled()) return;
    if (m_abToggles[Toggle_Controls]) DrawControlsHelp();
    if (m_abToggles[Toggle_GameInfo]) DrawGameInfo();
    if (m_abToggles[Toggle_PlayerInfo]) DrawPlayerText();
    if (m_abToggles[Toggle_BallInfo]) DrawBallInfo();
    if (m_abToggles[Toggle_PitchInfo]) DrawPitchInfo();
    if (m_abToggles[Toggle_MessageInfo]) DrawMessageInfo();
    if (m_abToggles[Toggle_AdvertInfo]) DrawAdvertInfo();
    ++m_iUpdateFrames;
    Measure(m_iUpdateFrames, m_uUpdateTimeMs, m_bUpdateTimeStarted, m_fUpdateFps);
    // Drawn after Measure so that a rate completed in this very frame is already shown.
    if (m_abToggles[Toggle_GameInfo]) DrawRates();
    HandleKeys();
}

// Uses the same measurement as Update on separate state, so the two rates can differ when some
// match frames are not rendered.
void CDebugScreen::CountRenderFrame() {
    if (!DebugDraw.IsEnabled()) return;
    ++m_iRenderFrames;
    Measure(m_iRenderFrames, m_uRenderTimeMs, m_bRenderTimeStarted, m_fRenderFps);
}

// Counts frames over windows of at least one second and sets fps only when a window closes; in
// between, the last rate stands. The caller raises the count before each call. For example, 63
// frames in 1050 ms give 63 * 1000 / 1050 = 60 frames per second.
void CDebugScreen::Measure(int32_t& frames, uint32_t& timeMs, bool& started, float& fps) {
    const uint32_t now = Platform::TimeMilliseconds();
    // The first call only opens the window. Its own frame is dropped from the count, because no
    // time has been measured for it yet.
    if (!started) {
        started = true;
        timeMs = now;
        frames = 0;
        return;
    }
    // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFF00 to
    // 0x00000300 gives 0x400, which is 1024 ms.
    const uint32_t elapsed = now - timeMs;
    if (elapsed >= 1000) {
        fps = (float)((double)frames * 1000.0 / (double)elapsed);
        frames = 0;
        timeMs = now;
    }
}

// A toggle flips once per press, on the step from up to down with Ctrl held. The key state is
// recorded with or without Ctrl, so pressing Ctrl while a function key is already down flips
// nothing.
void CDebugScreen::HandleKeys() {
    const bool ctrl = IsCtrlDown();
    for (int i = 0; i < Toggle_Count; ++i) {
        const bool down = QvInput.IsKeyDown(c_auToggleKeys[i]);
        if (down && !m_abKeyWasDown[i] && ctrl) m_abToggles[i] = !m_abToggles[i];
        m_abKeyWasDown[i] = down;
    }
}

// Lists the keys, and doubles as a view of the toggles: a line is white while its toggle is on and
// grey while it is off.
void CDebugScreen::DrawControlsHelp() {
    DebugDraw.AddHelpText(DebugScreen_c_uWhite, "[DEBUG]");
    for (int i = 0; i < Toggle_Count; ++i)
        DebugDraw.AddHelpText(m_abToggles[i] ? DebugScreen_c_uWhite : DebugScreen_c_uGrey, "%s", c_aszToggleHelp[i]);
    // KeyName returns a temporary string, so the pointer from c_str() is valid only until this
    // statement ends.
    DebugDraw.AddHelpText(DebugScreen_c_uWhite, "%s = Pause Action", KeyName(MatchDebugSettings.m_ucPauseAction).c_str());
    DebugDraw.AddHelpText(DebugScreen_c_uWhite, " ");
    DebugDraw.AddHelpText(DebugScreen_c_uWhite, "[CAMERA]");
    auto key = [](EDebugCameraKey k) { return KeyName(Debug::CameraKey(k)); };
    const uint32_t w = DebugScreen_c_uWhite;
    DebugDraw.AddHelpText(w, "%s = Shoulder Camera", key(DebugKey_ShoulderCamera).c_str());
    DebugDraw.AddHelpText(w, "%s = Main Game Camera", key(DebugKey_MainGameCamera).c_str());
    DebugDraw.AddHelpText(w, "%s/%s = Near/Far Rail Camera", key(DebugKey_NearRailCamera).c_str(),
                          key(DebugKey_FarRailCamera).c_str());
    DebugDraw.AddHelpText(w, "%s = Player Camera", key(DebugKey_PlayerCamera).c_str());
    DebugDraw.AddHelpText(w, "%s = Overhead Camera", KeyName(MatchDebugSettings.m_ucSelectOverheadCameraScanCode).c_str());
    DebugDraw.AddHelpText(w, "(%s/%s = Select/Deselect Ball/Player)", key(DebugKey_Select).c_str(),
                          key(DebugKey_Deselect).c_str());
    DebugDraw.AddHelpText(w, "(%s/%s = Adjust Camera Height)", key(DebugKey_CameraHeightUp).c_str(),
                          key(DebugKey_CameraHeightDown).c_str());
    DebugDraw.AddHelpText(w, "%s = Free Camera", KeyName(MatchDebugSettings.m_ucSelectFreeCameraScanCode).c_str());
    DebugDraw.AddHelpText(w, "%s = Free Camera Forward", key(DebugKey_FreeCameraForward).c_str());
    DebugDraw.AddHelpText(w, "%s = Free Camera Backward", key(DebugKey_FreeCameraBackward).c_str());
    DebugDraw.AddHelpText(w, "%s = Free Camera Left", key(DebugKey_FreeCameraLeft).c_str());
    DebugDraw.AddHelpText(w, "%s = Free Camera Right", key(DebugKey_FreeCameraRight).c_str());
    DebugDraw.AddHelpText(w, "%s = Free Camera Up", key(DebugKey_FreeCameraUp).c_str());
    DebugDraw.AddHelpText(w, "%s = Free Camera Down", key(DebugKey_FreeCameraDown).c_str());
}

// Prints the defaults of SDebugGameInfo when the GameInfo entry is not filled in: frame numbers of
// 0, empty states and player -1. The tracking report's key pair is also read here, so it works
// only while this page is on.
void CDebugScreen::DrawGameInfo() {
    SDebugGameInfo g;
    if (DebugServices.GameInfo) DebugServices.GameInfo(g);
    const uint32_t w = DebugScreen_c_uWhite;
    DebugDraw.AddScreenText(w, "TargetFrameNumber = %d", g.iTargetFrameNumber);
    DebugDraw.AddScreenText(w, "StartFrameNumber = %d", g.iStartFrameNumber);
    DebugDraw.AddScreenText(w, "AccurateFrameNumber = %d", g.iAccurateFrameNumber);
    DebugDraw.AddScreenText(w, "GameFrameNumber = %d", g.iGameFrameNumber);
    DebugDraw.AddScreenText(w, "GameState = %s", g.strGameState.c_str());
    DebugDraw.AddScreenText(w, "GamePlayState = %s", g.strGamePlayState.c_str());
    DebugDraw.AddScreenText(w, "PlayerBeforeKeeper = %s %d", TeamName(g.iPlayerBeforeKeeperTeam), g.iPlayerBeforeKeeper);
    DebugDraw.AddScreenText(w, "ActionPlayer = %s %d", TeamName(g.iActionPlayerTeam), g.iActionPlayer);
    DebugDraw.AddScreenText(w, "PlayerWithBall = %s %d", TeamName(g.iPlayerWithBallTeam), g.iPlayerWithBall);
    DebugDraw.AddScreenText(w, "IsAnyPlayerHoldingBall = %s", TrueFalse(g.bIsAnyPlayerHoldingBall));
    // Here the team itself can be -1 for no local player and is printed as None. The players above
    // mark that case by the player number alone, so they read \"Home -1\" by default.
    DebugDraw.AddScreenText(w, "LocalHumanControlled = %s %d",
                            g.iLocalHumanTeam < 0 ? "None" : TeamName(g.iLocalHumanTeam), g.iLocalHumanPlayer);
    DebugDraw.AddScreenText(w, "NumPlayersOnField = %u", g.uiNumPlayersOnField);
    DebugDraw.AddScreenText(w, "IsExiting = %s", TrueFalse(g.bIsExiting));
    DebugDraw.AddScreenText(w, "NetOpPResponseListSize = %u", g.uiNetOpPResponseListSize);
    DebugDraw.AddScreenText(w, "ClientStatus = %s", g.strClientStatus.c_str());
    DebugDraw.AddScreenText(w, "HostStatus = %s", g.strHostStatus.c_str());
    DebugDraw.AddScreenText(w, "%s", g.bIsHost ? "HOST" : "CLIENT");

    // K and L must be down together. The report starts once when the pair becomes complete, and
    // one of the keys must be released before it can start again.
    const bool tracking = QvInput.IsKeyDown(c_uKeyK) && QvInput.IsKeyDown(c_uKeyL);
    if (tracking && !m_bTrackingKeysWereDown && DebugServices.StartGameTrackingReport)
        DebugServices.StartGameTrackingReport();
    m_bTrackingKeysWereDown = tracking;
}

// Adds three lines for each player on the pitch, over two teams of five.
void CDebugScreen::DrawPlayerText() {
    for (int32_t team = 0; team < 2; ++team)
        for (int32_t player = 0; player < 5; ++player) {
            if (!Debug::IsPlayerOnPitch(team, player)) continue;
            // Declared inside the loop so that each player starts from the defaults and shows
            // nothing left over from the one before.
            SDebugPlayerInfo p;
            if (DebugServices.PlayerInfo) DebugServices.PlayerInfo(team, player, p);
            DebugDraw.AddPlayerText(team, player, DebugScreen_c_uWhite, "(%d, %d)", team, player);
            DebugDraw.AddPlayerText(team, player, DebugScreen_c_uWhite, "[MHC.IsControlled = %d]", p.iIsControlled);
            DebugDraw.AddPlayerText(team, player, DebugScreen_c_uWhite, "AnimFrame = %.2f", p.fAnimFrame);
        }
}

// Without a BallInfo entry the page shows zeros and \"Physics\", the defaults of the struct.
void CDebugScreen::DrawBallInfo() {
    SDebugBallInfo b;
    if (DebugServices.BallInfo) DebugServices.BallInfo(b);
    const uint32_t w = DebugScreen_c_uWhite;
    DebugDraw.AddBallText(w, "PrevPos = %.2f %.2f %.2f", b.vPrevPos.x, b.vPrevPos.y, b.vPrevPos.z);
    DebugDraw.AddBallText(w, "Pos = %.2f %.2f %.2f", b.vPos.x, b.vPos.y, b.vPos.z);
    DebugDraw.AddBallText(w, "Speed = %.2f", b.fSpeed);
    DebugDraw.AddBallText(w, "%s", b.bAnimated ? "Animated" : "Physics");
    DebugDraw.AddBallText(w, "%s", b.strModelText.c_str());
    DebugDraw.AddBallText(w, "AnimFrame = %.2f", b.fAnimFrame);
}

// Outlines each area of the pitch and writes the name of each corner position at that corner, so a
// wrong value can be traced to its field in Pitch.
void CDebugScreen::DrawPitchInfo() {
    const uint32_t colour = DebugScreen_c_uWhite;
    auto rect = [&](const QvVec2& a, const QvVec2& b, const char* nameA, const char* nameB) {
        DebugDraw.AddRect(At(a), At(b), colour);
        DebugDraw.DrawTextAt(At(a), 0.0f, colour, "%s", nameA);
        DebugDraw.DrawTextAt(At(b), 0.0f, colour, "%s", nameB);
    };
    // Goal mouths stand upright, so their corners are already 3D points with a height of their
    // own, and they need AddVerticalRect instead of the flat rectangle.
    auto mouth = [&](const QvVec3& a, const QvVec3& b, const char* nameA, const char* nameB) {
        DebugDraw.AddVerticalRect(a, b, colour);
        DebugDraw.DrawTextAt(a, 0.0f, colour, "%s", nameA);
        DebugDraw.DrawTextAt(b, 0.0f, colour, "%s", nameB);
    };
    // End 0 is labelled Home and end 1 Away throughout this page.
    const CPitch::SEnd& home = Pitch.End(0);
    const CPitch::SEnd& away = Pitch.End(1);
    rect(Pitch.PlayAreaMinPos(), Pitch.PlayAreaMaxPos(), "PlayAreaMinPos", "PlayAreaMaxPos");
    rect(Pitch.FieldMinPos(), Pitch.FieldMaxPos(), "FieldMinPos", "FieldMaxPos");
    rect(home.PenaltyAreaMinPos, home.PenaltyAreaMaxPos, "HomePenaltyAreaMinPos", "HomePenaltyAreaMaxPos");
    rect(away.PenaltyAreaMinPos, away.PenaltyAreaMaxPos, "AwayPenaltyAreaMinPos", "AwayPenaltyAreaMaxPos");
    rect(home.GoalAreaMinPos, home.GoalAreaMaxPos, "HomeGoalAreaMinPos", "HomeGoalAreaMaxPos");
    rect(away.GoalAreaMinPos, away.GoalAreaMaxPos, "AwayGoalAreaMinPos", "AwayGoalAreaMaxPos");
    mouth(home.GoalMouthMinPos, home.GoalMouthMaxPos, "HomeGoalMouthMinPos", "HomeGoalMouthMaxPos");
    mouth(away.GoalMouthMinPos, away.GoalMouthMaxPos, "AwayGoalMouthMinPos", "AwayGoalMouthMaxPos");
    mouth(home.NearMissGoalMouthMinPos, home.NearMissGoalMouthMaxPos, "NearMissHomeGoalMouthMinPos",
          "NearMissHomeGoalMouthMaxPos");
    mouth(away.NearMissGoalMouthMinPos, away.NearMissGoalMouthMaxPos, "NearMissAwayGoalMouthMinPos",
          "NearMissAwayGoalMouthMaxPos");
    DebugDraw.DrawTextAt(At(Pitch.CentreSpotPos()), 0.0f, colour, "CentreSpotPos");
    DebugDraw.DrawTextAt(At(home.PenaltySpotPos), 0.0f, colour, "HomePenaltySpotPos");
    DebugDraw.DrawTextAt(At(away.PenaltySpotPos), 0.0f, colour, "AwayPenaltySpotPos");
}

// Collects all the lines first and draws them at the end, so that optional lines and lists of
// varying length move the later rows down without any position being tracked.
void CDebugScreen::DrawMessageInfo() {
    IDebugDrawBackend* backend = DebugDraw.GetBackend();
    if (!backend) return;
    SDebugMessageInfo m;
    if (DebugServices.MessageInfo) DebugServices.MessageInfo(m);
    std::vector<std::string> lines;
    char text[CDebugDraw::DebugDraw_c_iTextSize];
    // Formats into the one shared buffer and stores a copy, so the next call may overwrite it.
    // Text longer than the buffer is cut off, not overrun.
    auto line = [&](const char* format, auto... args) {
        std::snprintf(text, sizeof text, format, args...);
        lines.push_back(text);
    };
    lines.push_back(m.bIsHost ? "HOST" : "CLIENT");
    line("Message Delay = %d (%d ms)", m.iMessageDelay, m.iMessageDelayMs);
    line("Message Count = %d", m.iMessageCount);
    line("Messages Late = %d", m.iMessagesLate);
    line("Active Message Insts = %d", m.iActiveInsts);
    line("Immediate Message Insts = %d", m.iImmediateInsts);
    line("InGame Message Insts = %d", m.iInGameInsts);
    // In the order of ELateResult, which indexes it. A value outside the four falls back to the
    // first text; the cast to unsigned makes a negative value fail the same test.
    static const char* const results[] = {"Late Message Too Late", "Cannot Restore SnapShot Data",
                                          "Late Message Processed", "SnapShot Data Restored"};
    for (const SDebugMessageInfo::SLate& l : m.aLate)
        line("%d %d %d %s", l.a, l.b, l.c, results[(unsigned)l.eResult < 4 ? l.eResult : 0]);
    line("SnapShot Inst = %d", m.iSnapShotInst);
    for (int32_t instant : m.aSnapShotInstants) line("%d", instant);
    line("Replay Record Inst = %d", m.iReplayRecordInst);
    line("Replay PlayBack Inst = %d", m.iReplayPlayBackInst);
    // Shows the last 16 records: with 20 the loop starts at 4. The size is compared before
    // subtracting because size_t would wrap below zero for a shorter list.
    size_t first = m.aRecords.size() > 16 ? m.aRecords.size() - 16 : 0;
    for (size_t i = first; i < m.aRecords.size(); ++i)
        line("%d %d %s", m.aRecords[i].a, m.aRecords[i].b, m.aRecords[i].strText.c_str());
    if (m.bAdjustingFrameSync) line("Adjusting Frame Sync (FrameDiff = %d)", m.iFrameDiff);
    if (m.bReplayIntegrityMode) {
        line("Replay Integrity Compare Insts = %d, %d (%s)", m.iIntegrityCompareA, m.iIntegrityCompareB,
             m.bIntegritySwapped ? "Swapped" : "Not Swapped");
        line("Replay Integrity Record Inst = %d", m.iIntegrityRecordInst);
        line("Replay Integrity PlayBack Inst = %d", m.iIntegrityPlayBackInst);
    }
    lines.push_back("Network Integrity");
    // Waiting is the default of the struct, so that is also what appears when no MessageInfo entry
    // is filled in. Any state other than the two tested here prints as all OK.
    if (m.eIntegrity == SDebugMessageInfo::Integrity_Waiting) {
        lines.push_back("Waiting to Sync");
    } else if (m.eIntegrity == SDebugMessageInfo::Integrity_OutOfSync) {
        lines.push_back("SnapShotCheckSum Out of Sync");
        line("%u [Host]", m.uiHostCheckSum);
        line("%u [Local]", m.uiLocalCheckSum);
    } else {
        lines.push_back("<All OK>");
    }
    // Row i sits at 4 + 14 * i, so row 10 is drawn at y 144.
    for (size_t i = 0; i < lines.size(); ++i)
        backend->DrawText(c_fMessageInfoX, c_fMessageInfoTop + c_fMessageInfoSize * (float)i, c_fMessageInfoSize,
                          DebugScreen_c_uWhite, lines[i], false);
}

void CDebugScreen::DrawAdvertInfo() { DebugServices.RenderAdvertInfo(); }

// Both rates read 0.00 until their first window of a second has closed. The rows lie 20 apart, the
// same as the text size, so they do not overlap.
void CDebugScreen::DrawRates() {
    IDebugDrawBackend* backend = DebugDraw.GetBackend();
    if (!backend) return;
    char text[64];
    std::snprintf(text, sizeof text, "Update FPS = %.2f", m_fUpdateFps);
    backend->DrawText(c_fRateX, 724.0f, c_fRateSize, DebugScreen_c_uWhite, text, false);
    std::snprintf(text, sizeof text, "Render FPS = %.2f", m_fRenderFps);
    backend->DrawText(c_fRateX, 744.0f, c_fRateSize, DebugScreen_c_uWhite, text, false);
}
