#include "Control/GameControl/KickBar/KickBar.h"

#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"
#include "Player/PlayerAnim.h"

CKickBar KickBar;

namespace {

bool InRange(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

// The frames Action1 must be held before the bar moves, and the frames the
// position lags behind the hold.
constexpr int32_t c_iFirstChargingFrame = 3;
constexpr int32_t c_iChargeLag = 4;

} // namespace

void CKickBar::Reset() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) ResetPlayer(t, p);
}

template <class Op>
void CKickBar::Walk(Op& op) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            op.Int(m_aiBarPosition[t][p], "m_iCurrentBarPosition [", "]");
            op.Bool(m_abIsSelected[t][p], "m_bIsKickSelected ");
        }
}

void CKickBar::Write(CRobustSnapshot& snapshot) { WalkWrite(*this, snapshot); }

void CKickBar::Read(CRobustSnapshot& snapshot) { WalkRead(*this, snapshot); }

bool CKickBar::Compare(CRobustSnapshot& snapshot, const char* prefix) { return WalkCompare(*this, snapshot, prefix); }

// The bar charges in UpdatePlayer; nothing is kept per frame.
void CKickBar::Update() {}

void CKickBar::UpdatePlayer(int32_t team, int32_t player) {
    if (!InRange(team, player)) return;
    if (m_abIsSelected[team][player] && InputDevice.IsAction1PressedNotInUse(team, player)) {
        if (PlayerAnim.State(team, player) != CPlayerAnim::eState_DoingAction) ResetPlayer(team, player);
    } else if (InputDevice.IsAction1JustReleased(team, player)) {
        m_abIsSelected[team][player] = true;
    } else {
        const int32_t n = InputDevice.FramesAction1Down(team, player, 0);
        if (n >= c_iFirstChargingFrame) {
            const int32_t position = n - c_iChargeLag;
            m_aiBarPosition[team][player] = position > 1 ? position : 1;
        }
    }
}

void CKickBar::KickStarted(int32_t team, int32_t player, int32_t kickType) {
    GameControlNeighbours.CountKick(team, player, kickType);
    if (LocalHumanControl.IsControlled(team, player)) GameControlNeighbours.ShowLocalKick(kickType);
}

void CKickBar::ResetPlayer(int32_t team, int32_t player) {
    if (!InRange(team, player)) return;
    m_aiBarPosition[team][player] = 0;
    m_abIsSelected[team][player] = false;
}

int32_t CKickBar::CurrentBarPosition(int32_t team, int32_t player) const {
    return InRange(team, player) ? m_aiBarPosition[team][player] : 0;
}

bool CKickBar::IsSelected(int32_t team, int32_t player) const {
    return InRange(team, player) && m_abIsSelected[team][player];
}

void CKickBar::SetBarPosition(int32_t team, int32_t player, int32_t position) {
    if (InRange(team, player)) m_aiBarPosition[team][player] = position;
}

void CKickBar::SetSelected(int32_t team, int32_t player, bool selected) {
    if (InRange(team, player)) m_abIsSelected[team][player] = selected;
}

bool CKickBar::IsCharging(int32_t team, int32_t player) const {
    const int32_t position = CurrentBarPosition(team, player);
    return position >= 1 && position <= 11;
}

bool CKickBar::IsKickReady(int32_t team, int32_t player) const {
    return IsSelected(team, player) || IsOverCharged(team, player);
}

bool CKickBar::IsOverCharged(int32_t team, int32_t player) const {
    return CurrentBarPosition(team, player) > c_iMaxChargedPosition;
}

// The zones overlap at 4, which is both a low kick and a chip to feet.
bool CKickBar::IsLowKick(int32_t team, int32_t player) const {
    const float position = (float)CurrentBarPosition(team, player);
    return position > 0.0f && position <= 4.0008f;
}

bool CKickBar::IsChipToFeet(int32_t team, int32_t player) const {
    const float position = (float)CurrentBarPosition(team, player);
    return position > 3.9996f && position <= 7.8f;
}

bool CKickBar::IsChipToHead(int32_t team, int32_t player) const {
    const float position = (float)CurrentBarPosition(team, player);
    return position > 7.8f && position <= 12.0f;
}

bool CKickBar::IsShotReady(int32_t team, int32_t player) const {
    const int32_t position = CurrentBarPosition(team, player);
    return AimWidget.IsInShootMode(team, player) && position >= 1 && position <= c_iMaxChargedPosition;
}

float CKickBar::ShotSpeed(int32_t team, int32_t player, float maxSpeed) const {
    return maxSpeed * 0.75f + maxSpeed * 0.25f * (float)CurrentBarPosition(team, player) / 12.0f;
}
