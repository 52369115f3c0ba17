/*
 * Turns the local user's devices into match messages and sends only what changed. Update first
 * passes its gates (a local slot, not spectating, a phase of play, no overlay), then compares
 * buttons, direction, wheel and mouse with the values last sent. Direction goes out on even frames
 * and the mouse total on odd ones. The sender and its context sit in members only while Update
 * runs, so Send does nothing at other times.
 */
#include "Control/HumanControl/HumanControl.h"

#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/InactivityMonitor.h"
#include "Control/HumanControl/KeyBindings.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"

CLocalHumanControl LocalHumanControl;

namespace {

constexpr const char* c_szFile = "Source\\Control\\LocalHumanControl";
constexpr int8_t c_cDirection = 8;
constexpr int32_t c_iWheelUnit = 120;

// The six buttons in their polling order, with their controls.
constexpr int32_t c_aiButtonControls[6] = {CKeyBindings::eControl_Action1, CKeyBindings::eControl_Action2,
                                           CKeyBindings::eControl_Action3, CKeyBindings::eControl_MoveTo,
                                           CKeyBindings::eControl_Sprint,  CKeyBindings::eControl_RequestPass};

bool IsQuietPhase(int32_t phase) {
    return phase == eGameState_PreGame || phase == eGameState_HalfTime || phase == eGameState_FullTime ||
           phase == eGameState_PostGame;
}

// Takes 64-bit values so that the callers' sums and products are limited before they are narrowed.
int32_t Clamp(int64_t v, int64_t lo, int64_t hi) { return (int32_t)(v < lo ? lo : v > hi ? hi : v); }

// The sender of the real match; each message also restarts the inactivity monitor's message count.
// A caller that hands Update its own sender bypasses both calls.
void SendToMatch(void*, int32_t objectId, int32_t type, int32_t size, const void* data) {
    ControlNeighbours.SendMessage(objectId, type, size, data);
    InactivityMonitor.RestartMessageCount();
}

} // namespace

bool CLocalHumanControl::IsControlled(int32_t team, int32_t player) const {
    // -1 is a permitted "nobody" and answers false before the range asserts can fire.
    if (team == -1 || player == -1) return false;
    GAME_ASSERT(team >= 0 && team < 2, c_szFile, "[CLocalHumanControl::IsControlled] iTeam = %d out of range!", team);
    GAME_ASSERT(player >= 0 && player < 5, c_szFile, "[CLocalHumanControl::IsControlled] iPlayer = %d out of range!",
                player);
    return team == m_iTeam && player == m_iPlayer;
}

void CLocalHumanControl::SetLocalPlayer(int32_t team, int32_t player) {
    m_iTeam = team;
    m_iPlayer = player;
}

void CLocalHumanControl::EnableAllControls() {
    for (bool& e : m_abEnabled) e = true;
}

void CLocalHumanControl::SetIsEnabled(int32_t control, bool enabled) {
    if (control >= 0 && control < eEnable_Count) m_abEnabled[control] = enabled;
}

bool CLocalHumanControl::IsEnabled(int32_t control) const {
    return control >= 0 && control < eEnable_Count && m_abEnabled[control];
}

// Afterwards Update takes zero as the state already sent: an input still held is sent again, and
// one released in the meantime sends nothing.
void CLocalHumanControl::ClearSentInput() {
    m_iAccumulatedMouseX = m_iAccumulatedMouseY = 0;
    m_sLastMouseX = m_sLastMouseY = 0;
    m_cLastWheel = m_cLastControllerX = m_cLastControllerY = 0;
    for (bool& b : m_abLastButtons) b = false;
}

void CLocalHumanControl::Reset() { *this = CLocalHumanControl(); }

void CLocalHumanControl::Send(int32_t type, int32_t size, const void* data) {
    // The object id holds the team from bit 4 up and the player in the low four bits: team 1,
    // player 3 gives 19.
    if (m_pfnSend) m_pfnSend(m_pSendContext, m_iTeam << 4 | m_iPlayer, type, size, data);
}

void CLocalHumanControl::Update() { Update(SControlInput::FromEngine(), SendToMatch, nullptr); }

void CLocalHumanControl::Update(const SControlInput& input, HumanControlSender send, void* context) {
    // Returns before any last-sent value is touched, so a button that changed during a quiet phase
    // still differs afterwards and is sent then.
    if (m_iPlayer < 0 || m_iTeam < 0 || ControlNeighbours.IsSpectating() || IsQuietPhase(GameState.State)) return;
    m_pfnSend = send;
    m_pSendContext = context;
    const uint8_t zero[4] = {};

    // While an overlay covers the match no control is read; the peers are
    // told once that the mouse (and, for the menu, the direction) is still.
    const bool info = ControlNeighbours.IsPlayerInfoOverlayOpen();
    const bool menu = ControlNeighbours.IsGameMenuOpen();
    if (info || menu) {
        // The flag limits this to one message per opening. The last-sent values are zeroed along
        // with it, so the first real movement afterwards counts as a change.
        if (info && !m_bZeroSentForPlayerInfo) {
            Send(CMultiHumanControl::eMessage_MouseMovement, 4, zero);
            m_sLastMouseX = m_sLastMouseY = 0;
            m_bZeroSentForPlayerInfo = true;
        }
        if (menu && !m_bZeroSentForGameMenu) {
            Send(CMultiHumanControl::eMessage_ControllerPosition, 2, zero);
            Send(CMultiHumanControl::eMessage_MouseMovement, 4, zero);
            m_cLastControllerX = m_cLastControllerY = 0;
            m_sLastMouseX = m_sLastMouseY = 0;
            m_bZeroSentForGameMenu = true;
        }
        m_pfnSend = nullptr;
        return;
    }
    // Reached only with both overlays closed; this arms the zero messages for the next opening.
    m_bZeroSentForPlayerInfo = m_bZeroSentForGameMenu = false;

    const CKeyBindings& keys = KeyBindings;
    // The chat box takes the keyboard: buttons keep their last state.
    if (!ControlNeighbours.IsChatInputOpen()) {
        for (int32_t i = 0; i < 6; ++i) {
            // A disabled button keeps its last-sent state, so any difference goes out once it is
            // enabled again.
            if (!m_abEnabled[eEnable_Action1 + i]) continue;
            const bool down = keys.IsControlDown(c_aiButtonControls[i], input);
            if (down == m_abLastButtons[i]) continue;
            m_abLastButtons[i] = down;
            // Types come in pressed/released pairs in the order of c_aiButtonControls: the release
            // of Action2 (i = 1) is eMessage_Action1Pressed + 3. ApplyMessage undoes this
            // arithmetic, so the table and the message enum must keep the same order.
            Send(CMultiHumanControl::eMessage_Action1Pressed + 2 * i + (down ? 0 : 1), 0, nullptr);
        }
        if (FrameNumber % 2 == 0 && m_abEnabled[eEnable_DirectionKeys]) {
            // Forward wins over backward and left over right when both are held. The 8 sent here
            // reads as 1.0 on the receiving side, which scales by 0.125.
            int8_t y = 0, x = 0;
            if (keys.IsControlDown(CKeyBindings::eControl_MoveForward, input))
                y = c_cDirection;
            else if (keys.IsControlDown(CKeyBindings::eControl_MoveBackward, input))
                y = -c_cDirection;
            if (keys.IsControlDown(CKeyBindings::eControl_StrafeLeft, input))
                x = -c_cDirection;
            else if (keys.IsControlDown(CKeyBindings::eControl_StrafeRight, input))
                x = c_cDirection;
            if (x != m_cLastControllerX || y != m_cLastControllerY) {
                m_cLastControllerX = x;
                m_cLastControllerY = y;
                const uint8_t data[2] = {(uint8_t)x, (uint8_t)y};
                Send(CMultiHumanControl::eMessage_ControllerPosition, 2, data);
            }
        }
        if (m_abEnabled[eEnable_MouseWheel]) {
            // The division drops part notches: a delta of 60 gives 0 and 240 gives 2. The frame
            // after a turn sends 0, because 0 then differs from the last value.
            const int8_t notches = (int8_t)Clamp(input.iWheelDelta / c_iWheelUnit, -128, 127);
            if (notches != m_cLastWheel) {
                m_cLastWheel = notches;
                const uint8_t data[1] = {(uint8_t)notches};
                Send(CMultiHumanControl::eMessage_MouseWheelNotches, 1, data);
            }
        }
    }

    // The mouse keeps flowing under the chat box; it goes out as the total
    // of two frames.
    if (m_abEnabled[eEnable_MouseMovement]) {
        // Summed on every frame, in 64 bits: a movement of 3 at sensitivity 50 adds 150.
        m_iAccumulatedMouseX =
            Clamp((int64_t)m_iAccumulatedMouseX + (int64_t)input.iMouseX * keys.m_iHorizMouseSensitivity, INT32_MIN,
                  INT32_MAX);
        m_iAccumulatedMouseY =
            Clamp((int64_t)m_iAccumulatedMouseY + (int64_t)input.iMouseY * keys.m_iVertMouseSensitivity, INT32_MIN,
                  INT32_MAX);
        if (FrameNumber % 2 == 1) {
            const int16_t x = (int16_t)Clamp(m_iAccumulatedMouseX, -c_iMaxMouseMovement, c_iMaxMouseMovement);
            const int16_t y = (int16_t)Clamp(m_iAccumulatedMouseY, -c_iMaxMouseMovement, c_iMaxMouseMovement);
            // The receiver keeps the last movement until told otherwise, so a steady total is not
            // repeated and a stop is sent once as zero.
            if (x != m_sLastMouseX || y != m_sLastMouseY) {
                m_sLastMouseX = x;
                m_sLastMouseY = y;
                // Low byte first, as ApplyMessage reads it: -2 travels as FE FF.
                const uint8_t data[4] = {(uint8_t)(x & 0xFF), (uint8_t)((uint16_t)x >> 8), (uint8_t)(y & 0xFF),
                                         (uint8_t)((uint16_t)y >> 8)};
                Send(CMultiHumanControl::eMessage_MouseMovement, 4, data);
            }
            // Restarts even when nothing was sent, so movement beyond the limit is dropped and not
            // carried into the next pair of frames.
            m_iAccumulatedMouseX = m_iAccumulatedMouseY = 0;
        }
    }
    m_pfnSend = nullptr;
}
