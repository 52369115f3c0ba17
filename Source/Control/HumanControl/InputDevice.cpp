/*
 * Turns the agreed input in MultiHumanControl into button timings for each slot: frames held,
 * frames up, length of the last press, and whether the press has been claimed. Update advances
 * these counts, and the queries combine them with the current input read straight from
 * MultiHumanControl. Update therefore has to run after the frame's input is set, or the two
 * sources disagree. Direction and turn queries are mirrored while a team's controls are reversed.
 */
#include "Control/HumanControl/InputDevice.h"

#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"

CInputDevice InputDevice;

namespace {

constexpr const char* c_szFile = "Source\\Control\\InputDevice";
constexpr float c_fMouseTurnScale = 0.00004f;
constexpr float c_fMaxTurnAngle = 3.14159f;

// One button's frame: its held and up counts, last press length and in-use
// flag.
void UpdateButton(bool down, int32_t& downCount, int32_t& upCount, int32_t& lastPress, bool& inUse) {
    // The in-use flag is not touched while the button is down. A button pressed again after only
    // one or two frames up therefore still counts as in use for the whole new press.
    if (down) {
        ++downCount;
        upCount = 0;
        return;
    }
    // The flag outlives the release frame and the one after it.
    if (upCount > 1) inUse = false;
    ++upCount;
    // downCount still holds the press length here, so it has to be copied before it is zeroed.
    // After three frames down, the first frame up gives upCount 1, lastPress 3 and downCount 0.
    if (upCount == 1) lastPress = downCount;
    downCount = 0;
}

// The part of v beyond n, never below zero: Above(7, 5) is 2 and Above(3, 5) is 0.
int32_t Above(int32_t v, int32_t n) { return v - n > 0 ? v - n : 0; }

// Past the dead zone on that side of the axis; a reversed team's sides swap.
bool IsPastDeadZone(float v, bool positiveSide, bool reversed) {
    // For a reversed team, forward asks for v below the negative limit and backward for v above
    // the positive one. Both tests are strict, so a value exactly on the limit is not pressed.
    return positiveSide != reversed ? v > CInputDevice::c_fDeadZone : v < -CInputDevice::c_fDeadZone;
}

} // namespace

// The single list of fields behind Write, Read and Compare. Its order and types are the stored
// layout, so a field added or moved here changes all three together, and a snapshot written with
// another order would be read into the wrong fields.
template <class Op>
void CInputDevice::SInst::Walk(Op& op) {
    op.Int(m_iAccumulatedFramesActionButton1Down, "m_iAccumulatedFramesActionButton1Down ");
    op.Int(m_iAccumulatedFramesActionButton2Down, "m_iAccumulatedFramesActionButton2Down ");
    op.Int(m_iAccumulatedFramesActionButton3Down, "m_iAccumulatedFramesActionButton3Down ");
    op.Int(m_iNumFramesActionButton1Up, "m_iNumFramesActionButton1Up ");
    op.Int(m_iNumFramesActionButton2Up, "m_iNumFramesActionButton2Up ");
    op.Int(m_iNumFramesActionButton3Up, "m_iNumFramesActionButton3Up ");
    op.Int(m_iLastFramesDownActionButton1, "m_iLastFramesDownActionButton1 ");
    op.Int(m_iLastFramesDownActionButton2, "m_iLastFramesDownActionButton2 ");
    op.Int(m_iLastFramesDownActionButton3, "m_iLastFramesDownActionButton3 ");
    op.Int(m_ePlayerStatusWhenButtonPressed, "m_ePlayerStatusWhenButtonPressed ");
    op.Int(m_iMouseX, "m_iMouseX ");
    op.Bool(m_bIsUsingB1, "m_bIsUsingB1 ");
    op.Bool(m_bIsUsingB2, "m_bIsUsingB2 ");
    op.Bool(m_bIsUsingB3, "m_bIsUsingB3 ");
}

void CInputDevice::SInst::Reset() { *this = SInst(); }

// Not const, because Walk is shared with Read, which has to change the fields.
void CInputDevice::SInst::Write(CRobustSnapshot& snapshot) {
    SSnapShotWriter w{snapshot};
    Walk(w);
}

void CInputDevice::SInst::Read(CRobustSnapshot& snapshot) {
    SSnapShotReader r{snapshot};
    Walk(r);
}

bool CInputDevice::SInst::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    SSnapShotComparer c{snapshot, prefix};
    Walk(c);
    // Walk returns nothing, so the comparer gathers the result of all 14 fields in its own flag.
    return c.same;
}

bool CInputDevice::InRange(int32_t team, int32_t player, const char* op) {
    GAME_ASSERT(team >= 0 && team < 2, c_szFile, "[CInputDevice::%s] iTeam = %d out of range!", op, team);
    GAME_ASSERT(player >= 0 && player < 5, c_szFile, "[CInputDevice::%s] iPlayer = %d out of range!", op, player);
    return team >= 0 && team < 2 && player >= 0 && player < 5;
}

const CInputDevice::SInst& CInputDevice::Inst(int32_t team, int32_t player) const {
    // Stands in for a bad slot, so queries can read through the reference without checking. It is
    // shared and const, and no slot's state is touched.
    static const SInst s_Idle;
    return InRange(team, player, "Inst") ? m_aInsts[team * 5 + player] : s_Idle;
}

bool CInputDevice::IsReversed(int32_t team) const { return ControlNeighbours.IsReversedTeam(team); }

// Each call counts as one frame for the slot, so a second call in the same frame would double the
// button counts and add the mouse movement twice.
void CInputDevice::Update(int32_t team, int32_t player) {
    if (!InRange(team, player, "Update")) return;
    SInst& s = m_aInsts[team * 5 + player];
    const CMultiHumanControl& h = MultiHumanControl;
    s.m_iMouseX += h.MouseXMovement(team, player);
    // Clamping the stored sum each time lets movement the other way take effect at once, instead
    // of first working off an excess. Update itself never zeroes the sum.
    if (s.m_iMouseX > c_iMaxMouseX) s.m_iMouseX = c_iMaxMouseX;
    if (s.m_iMouseX < -c_iMaxMouseX) s.m_iMouseX = -c_iMaxMouseX;
    const bool b1 = h.IsAction1Pressed(team, player);
    const bool b2 = h.IsAction2Pressed(team, player);
    const bool b3 = h.IsAction3Pressed(team, player);
    UpdateButton(b1, s.m_iAccumulatedFramesActionButton1Down, s.m_iNumFramesActionButton1Up,
                 s.m_iLastFramesDownActionButton1, s.m_bIsUsingB1);
    UpdateButton(b2, s.m_iAccumulatedFramesActionButton2Down, s.m_iNumFramesActionButton2Up,
                 s.m_iLastFramesDownActionButton2, s.m_bIsUsingB2);
    UpdateButton(b3, s.m_iAccumulatedFramesActionButton3Down, s.m_iNumFramesActionButton3Up,
                 s.m_iLastFramesDownActionButton3, s.m_bIsUsingB3);
    // One button still held is enough to keep the stored status; it goes back to 2 only when all
    // three are up.
    if (!b1 && !b2 && !b3) s.m_ePlayerStatusWhenButtonPressed = 2;
}

bool CInputDevice::IsAction1PressedNotInUse(int32_t team, int32_t player) const {
    // Once MarkAction1InUse has claimed the press, this stays false until the button is let go,
    // though the button itself still reads as pressed.
    return MultiHumanControl.IsAction1Pressed(team, player) && !Inst(team, player).m_bIsUsingB1;
}

bool CInputDevice::IsAction2PressedNotInUse(int32_t team, int32_t player) const {
    return MultiHumanControl.IsAction2Pressed(team, player) && !Inst(team, player).m_bIsUsingB2;
}

bool CInputDevice::IsAction3PressedNotInUse(int32_t team, int32_t player) const {
    return MultiHumanControl.IsAction3Pressed(team, player) && !Inst(team, player).m_bIsUsingB3;
}

bool CInputDevice::IsAction1JustReleased(int32_t team, int32_t player) const {
    const SInst& s = Inst(team, player);
    // The up count is 1 only after the Update that first sees the button up. UpdateButton keeps
    // the in-use flag past that frame, so a claimed press does not report a release as well.
    return s.m_iNumFramesActionButton1Up == 1 && !s.m_bIsUsingB1;
}

bool CInputDevice::IsAction3JustReleased(int32_t team, int32_t player) const {
    const SInst& s = Inst(team, player);
    return s.m_iNumFramesActionButton3Up == 1 && !s.m_bIsUsingB3;
}

int32_t CInputDevice::FramesAction1Down(int32_t team, int32_t player, int32_t n) const {
    // The first n frames do not count: 12 frames held with n = 10 gives 2, and 10 or fewer give 0.
    return Above(Inst(team, player).m_iAccumulatedFramesActionButton1Down, n);
}

int32_t CInputDevice::FramesAction2Down(int32_t team, int32_t player, int32_t n) const {
    return Above(Inst(team, player).m_iAccumulatedFramesActionButton2Down, n);
}

int32_t CInputDevice::FramesAction3Down(int32_t team, int32_t player, int32_t n) const {
    return Above(Inst(team, player).m_iAccumulatedFramesActionButton3Down, n);
}

int32_t CInputDevice::LastPressLengthAction1(int32_t team, int32_t player, int32_t n) const {
    // This length is replaced only at the next release, so while the button is held again it still
    // describes the press before.
    return Above(Inst(team, player).m_iLastFramesDownActionButton1, n);
}

int32_t CInputDevice::LastPressLengthAction3(int32_t team, int32_t player, int32_t n) const {
    return Above(Inst(team, player).m_iLastFramesDownActionButton3, n);
}

void CInputDevice::MarkAction1InUse(int32_t team, int32_t player) {
    // The claim ends in the third Update in a row that finds the button up.
    if (InRange(team, player, "MarkAction1InUse")) m_aInsts[team * 5 + player].m_bIsUsingB1 = true;
}

void CInputDevice::MarkAction3InUse(int32_t team, int32_t player) {
    if (InRange(team, player, "MarkAction3InUse")) m_aInsts[team * 5 + player].m_bIsUsingB3 = true;
}

int32_t CInputDevice::MouseXAccumulator(int32_t team, int32_t player) const { return Inst(team, player).m_iMouseX; }

float CInputDevice::MouseTurnAngle(int32_t team, int32_t player) const {
    // Uses this frame's movement, not the accumulator. A movement of 1000 gives 0.04, and the
    // largest 16-bit value, 32767, gives about 1.31.
    float angle = (float)MultiHumanControl.MouseXMovement(team, player) * c_fMouseTurnScale;
    if (angle > c_fMaxTurnAngle) angle = c_fMaxTurnAngle;
    if (angle < -c_fMaxTurnAngle) angle = -c_fMaxTurnAngle;
    return IsReversed(team) ? -angle : angle;
}

bool CInputDevice::IsForwardPressed(int32_t team, int32_t player) const {
    // A stored +8 reads as 1.0. Normally that is tested as 1.0 > c_fDeadZone, for a reversed team
    // as 1.0 < -c_fDeadZone.
    return IsPastDeadZone(MultiHumanControl.ControllerYPosition(team, player), true, IsReversed(team));
}

bool CInputDevice::IsBackwardPressed(int32_t team, int32_t player) const {
    return IsPastDeadZone(MultiHumanControl.ControllerYPosition(team, player), false, IsReversed(team));
}

bool CInputDevice::IsRightPressed(int32_t team, int32_t player) const {
    return IsPastDeadZone(MultiHumanControl.ControllerXPosition(team, player), true, IsReversed(team));
}

bool CInputDevice::IsLeftPressed(int32_t team, int32_t player) const {
    return IsPastDeadZone(MultiHumanControl.ControllerXPosition(team, player), false, IsReversed(team));
}

bool CInputDevice::IsDirectionPressed(int32_t team, int32_t player) const {
    // Reversal only swaps the sides within each axis, so this result is the same for a reversed
    // team.
    return IsForwardPressed(team, player) || IsBackwardPressed(team, player) || IsRightPressed(team, player) ||
           IsLeftPressed(team, player);
}

bool CInputDevice::IsNoActionPressed(int32_t team, int32_t player) const {
    const CMultiHumanControl& h = MultiHumanControl;
    // Looks at the raw buttons, so a claimed press still counts as pressed. Move-to, sprint and
    // request-pass are not considered.
    return !h.IsAction1Pressed(team, player) && !h.IsAction2Pressed(team, player) && !h.IsAction3Pressed(team, player);
}

bool CInputDevice::IsRequestPassPressed(int32_t team, int32_t player) const {
    return MultiHumanControl.IsRequestPassPressed(team, player);
}

void CInputDevice::ResetPlayer(int32_t team, int32_t player) {
    // Clears the timings and the claims but not the input in MultiHumanControl, so a button still
    // held is counted afresh from the next Update.
    if (InRange(team, player, "ResetPlayer")) m_aInsts[team * 5 + player].Reset();
}

void CInputDevice::ResetAll() {
    for (SInst& s : m_aInsts) s.Reset();
}

void CInputDevice::WriteAll(CRobustSnapshot& snapshot) {
    // Slots go out in flat order, team 0 first, and ReadAll and CompareAll rely on the same order.
    for (SInst& s : m_aInsts) s.Write(snapshot);
}

void CInputDevice::ReadAll(CRobustSnapshot& snapshot) {
    for (SInst& s : m_aInsts) s.Read(snapshot);
}

bool CInputDevice::CompareAll(CRobustSnapshot& snapshot) {
    bool same = true;
    for (int32_t i = 0; i < 10; ++i) {
        char prefix[16];
        prefix[0] = '[';
        // One digit is enough for each index: i = 7 gives 7 / 5 = 1 and 7 % 5 = 2, so the prefix
        // is "[1][2] ".
        prefix[1] = (char)('0' + i / 5);
        prefix[2] = ']';
        prefix[3] = '[';
        prefix[4] = (char)('0' + i % 5);
        prefix[5] = ']';
        prefix[6] = ' ';
        prefix[7] = '\0';
        // Compare stands left of the && so that it runs for each slot. With same first, one
        // mismatch would skip the slots after it.
        same = m_aInsts[i].Compare(snapshot, prefix) && same;
    }
    return same;
}
