/*
 * Turns the time Action1 is held into a level per player, marks the kick as selected on release,
 * and tells the kick code which zone the level falls in. UpdatePlayer moves one player's level,
 * while Update looks after the bar drawn for the player controlled on this machine. The per-player
 * levels and selections are match state; the icon, mode and hold fields are display. Both go into
 * the snapshot, but only the match state is compared.
 */
#include "Control/GameControl/KickBar/KickBar.h"

#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"
#include "Player/PlayerAnim.h"
#include "PlayerRecords/PlayerStats.h"

CKickBar KickBar;

namespace {

// Guards the per-player arrays. Outside it the getters answer 0 or false and the setters do
// nothing, so callers may pass -1 for nobody.
bool InRange(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

// The frames Action1 must be held before the bar moves, and the frames the
// position lags behind the hold.
constexpr int32_t c_iFirstChargingFrame = 3;
// A hold of 3 frames would give -1 and is raised to 1, as are 4 and 5; from there the level grows
// by one a frame, so 6 frames give 2 and 10 give 6.
constexpr int32_t c_iChargeLag = 4;

} // namespace

void CKickBar::Reset() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            m_aiBarPosition[t][p] = 0;
            m_abIsSelected[t][p] = false;
        }
    m_iKickIcon = -1;
    m_iHeldKickIcon = -1;
    m_iBarMode = 0;
    m_iHoldFrames = 0;
    m_iHeldBarPosition = 0;
    m_bFluffSounded = false;
    m_bHoldingBar = false;
    m_bShownThisFrame = false;
}

// A level is never negative, an icon is none (-1) or one of six, the bar one
// of three textures: a record from outside with any other is refused.
template <class Op>
void CKickBar::Walk(Op& op) {
    // The largest 32-bit value, so the range check refuses negative levels and nothing else.
    constexpr int32_t c_iAnyLevel = 0x7FFFFFFF;
    // The order of this walk is the layout of the record. The players' ten levels and ten flags
    // must stay ahead of the display fields, because SKickBarComparer tells them apart by
    // counting.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            char a[64], b[64];
            op.Index(m_aiBarPosition[t][p], 0, c_iAnyLevel,
                     WalkLabel(op, a, "m_Status[%d][%d].m_iCurrentBarPosition ", t, p));
            op.Bool(m_abIsSelected[t][p], WalkLabel(op, b, "m_Status[%d][%d].m_bIsKickSelected ", t, p));
        }
    op.Index(m_iBarMode, 0, 2, "m_iBarMode ");
    op.Int(m_iHoldFrames, "m_iHoldFrames ");
    op.Index(m_iHeldBarPosition, 0, c_iAnyLevel, "m_iHeldBarPosition ");
    op.Index(m_iKickIcon, -1, 5, "m_iKickIcon ");
    op.Index(m_iHeldKickIcon, -1, 5, "m_iHeldKickIcon ");
    op.Bool(m_bHoldingBar, "m_bHoldingBar ");
    op.Bool(m_bShownThisFrame, "m_bShownThisFrame ");
    op.Bool(m_bFluffSounded, "m_bFluffSounded ");
}

void CKickBar::Write(CRobustSnapshot& snapshot) { WalkWrite(*this, snapshot); }

void CKickBar::Read(CRobustSnapshot& snapshot) { WalkRead(*this, snapshot); }

namespace {

// Compares the players' bars; the display is only read past, since it follows
// which player this machine controls and whether a frame was drawn.
struct SKickBarComparer : SSnapShotComparer {
    int32_t iPlayerValues = 0;
    void Index(int32_t& v, int32_t lowest, int32_t highest, const char* label) {
        // Two teams of five make ten levels; later Index calls are display values and go to Int,
        // which has then stopped comparing.
        if (iPlayerValues < 10) {
            ++iPlayerValues;
            SSnapShotComparer::Index(v, lowest, highest, label);
        } else {
            Int(v, label);
        }
    }
    void Int(int32_t& v, const char* label, const char* suffix = nullptr) {
        if (iPlayerValues < 10) {
            SSnapShotComparer::Int(v, label, suffix);
            return;
        }
        // The stored value is read and dropped, so that the next field is still read from its own
        // place.
        int32_t stored;
        s.ReadInt(stored);
    }
    int32_t iBools = 0;
    void Bool(bool& v, const char* label) {
        // Flags need a count of their own because Walk alternates them with the levels.
        if (iBools++ < 10) {
            SSnapShotComparer::Bool(v, label);
            return;
        }
        bool stored;
        s.ReadBool(stored);
    }
};

} // namespace

bool CKickBar::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    SKickBarComparer c{{snapshot, prefix}};
    Walk(c);
    return c.same;
}

void CKickBar::Update() {
    // The hold time stands still while the match is paused, so the held bar stays on screen.
    if (!GameControlNeighbours.IsMatchPaused()) --m_iHoldFrames;
    if (m_iHoldFrames < 1) {
        m_iKickIcon = -1;
        m_bHoldingBar = false;
    }
    const int32_t t = LocalHumanControl.LocalTeam(), p = LocalHumanControl.LocalPlayer();
    if (!InRange(t, p)) return;
    const int32_t level = m_aiBarPosition[t][p];
    // Arms the cue again once the level is back in the normal range, so one over-charge sounds it
    // once.
    if (level <= c_iMaxChargedPosition) m_bFluffSounded = false;
    PlayerStats.Player(t, p).PowerLevel = ShownFraction();
    if (level > c_iMaxChargedPosition) {
        // UpdatePlayer writes 0 or 1 here for the same player, so the over-charged look lasts only
        // if this runs after it.
        m_iBarMode = 2;
        // The cue is the local user's alone and a replayed frame has sounded.
        if (!m_bFluffSounded && !GameControlNeighbours.IsReSimulating()) {
            GameControlNeighbours.PlayFluffCue(t, p);
            m_bFluffSounded = true;
        }
    }
}

float CKickBar::ShownFraction() const {
    const int32_t t = LocalHumanControl.LocalTeam(), p = LocalHumanControl.LocalPlayer();
    if (!InRange(t, p)) return 0.0f;
    // During a hold the copied level is shown in place of the live one. Level 6 fills half the
    // bar, and levels above 12 are cut to a full one.
    const int32_t level = m_bHoldingBar ? m_iHeldBarPosition : m_aiBarPosition[t][p];
    const float f = (float)level / 12.0f;
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

// Three states in order: a selected kick waits with its level fixed, a release selects the level
// reached, and otherwise a held button charges. A fresh press drops a selected kick, except while
// the player is doing an action, when the kick may be under way.
void CKickBar::UpdatePlayer(int32_t team, int32_t player) {
    if (!InRange(team, player)) return;
    if (m_abIsSelected[team][player]) {
        // A fresh press cancels a selected kick that has not started.
        if (InputDevice.IsAction1PressedNotInUse(team, player) &&
            PlayerAnim.State(team, player) != CPlayerAnim::eState_DoingAction)
            ResetPlayer(team, player);
    } else if (InputDevice.IsAction1JustReleased(team, player)) {
        m_abIsSelected[team][player] = true;
    } else {
        const int32_t n = InputDevice.FramesAction1Down(team, player, 0);
        // Shorter holds leave the level as it was.
        if (n >= c_iFirstChargingFrame) {
            const int32_t position = n - c_iChargeLag;
            m_aiBarPosition[team][player] = position > 1 ? position : 1;
        }
    }
    if (LocalHumanControl.IsControlled(team, player)) {
        m_bShownThisFrame = true;
        m_iBarMode = AimWidget.IsInShootMode(team, player) ? 1 : 0;
    }
}

// Types 0 to 2 take icons 0 to 2 and types 10 to 12 take icons 3 to 5; another type leaves the
// present icon.
void CKickBar::SetKickIcon(int32_t team, int32_t player, int32_t kickType) {
    if (!LocalHumanControl.IsControlled(team, player)) return;
    switch (kickType) {
    case 0: m_iKickIcon = 0; break;
    case 1: m_iKickIcon = 1; break;
    case 2: m_iKickIcon = 2; break;
    case 10: m_iKickIcon = 3; break;
    case 11: m_iKickIcon = 4; break;
    case 12: m_iKickIcon = 5; break;
    default: break;
    }
}

void CKickBar::HoldLocalBar(int32_t team, int32_t player) {
    if (!LocalHumanControl.IsControlled(team, player)) return;
    m_bHoldingBar = true;
    m_iHoldFrames = c_iHoldDisplayFrames;
    // A copy is kept, so the shown bar stays put while the live level changes. ResetPlayer ends
    // the hold at once, Update when the time runs out.
    m_iHeldBarPosition = CurrentBarPosition(LocalHumanControl.LocalTeam(), LocalHumanControl.LocalPlayer());
    m_iHeldKickIcon = m_iKickIcon;
}

// An empty bar gives three quarters of the value, level 6 gives 0.875 and level 12 the full value.
// Levels above 12 go beyond it.
float CKickBar::ScaleByBarPosition(int32_t team, int32_t player, float value) const {
    return value * (0.75f + 0.25f * (float)CurrentBarPosition(team, player) / 12.0f);
}

void CKickBar::ResetPlayer(int32_t team, int32_t player) {
    if (team < 0 || player < 0 || !InRange(team, player)) return;
    // The display belongs to the local player, so resetting somebody else must leave it alone.
    if (LocalHumanControl.IsControlled(team, player)) {
        m_bHoldingBar = false;
        m_iKickIcon = -1;
        m_iHoldFrames = c_iHoldDisplayFrames;
        m_iBarMode = AimWidget.IsInShootMode(team, player) ? 1 : 0;
    }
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

// Level 12 is already full and no longer counts as charging.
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
    // Levels are whole numbers, so the three zones come down to 1 to 4, 4 to 7 and 8 to 12.
    // Callers settle level 4 by the order of their tests.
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
    // The same curve as ScaleByBarPosition: a maximum of 40 at level 6 gives 30 + 5 = 35.
    return maxSpeed * 0.75f + maxSpeed * 0.25f * (float)CurrentBarPosition(team, player) / 12.0f;
}
