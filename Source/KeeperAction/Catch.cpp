/*
 * Runs the keeper's catch from the choice of animation to the ball in his hands. Height and side
 * select an animation row, and the timing, contact position and suitability queries all derive
 * from that same row, so they describe the catch that Start would play. Update then follows the
 * running animation and decides at its contact frame whether the ball is close enough to be held.
 */
#include "KeeperAction/Catch.h"

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "KeeperAction/KeeperAction.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

CCatch Catch;

using namespace KeeperAction;

namespace {

constexpr const char* c_szFile = "Source\\KeeperAction\\Catch";
// Update recognises a catch by this range, so it must enclose every row that DetermineAnimType can
// choose.
constexpr int32_t c_iFirstRow = 96, c_iLastRow = 101;
constexpr float c_fHumanCarry = 0.25f, c_fContactCarry = 0.5f;

} // namespace

int32_t CCatch::DetermineAnimType(int32_t height, int32_t side) {
    int32_t eAnimType = PlayerAnim.eAT_None;
    if (side >= eSide_Forward && side <= eSide_Right) {
        switch (height) {
        case eHeight_Low: eAnimType = 96; break;
        case eHeight_Medium: eAnimType = 97; break;
        // Only this height tells the sides apart: left gives 100, right 101 and forward 98. A low
        // ball gives 96 from any valid side.
        case eHeight_High: eAnimType = side == eSide_Left ? 100 : side == eSide_Right ? 101 : 98; break;
        case eHeight_VeryHigh: eAnimType = 99; break;
        default: break;
        }
    }
    GAME_ASSERT(eAnimType != PlayerAnim.eAT_None, c_szFile, "[CCatch::DetermineAnimType] No anim type was determined!");
    return eAnimType;
}

int32_t CCatch::GetHeightCategory(float z) { return HeightCategory(z, {25.0f, 120.0f, 200.0f}); }

bool CCatch::IsAbleToDo(int32_t team) {
    return IsTeamInRange(team, "CCatch::IsAbleToDo", c_szFile) && IsAbleToSave(team);
}

bool CCatch::IsSuitableToDo(int32_t team, int32_t height, int32_t side) {
    if (!IsTeamInRange(team, "CCatch::IsSuitableToDo", c_szFile)) return false;
    // The reach is the same sum that Update tests at contact: with a margin of 20 it would be 100.
    return IsSuitableWithJitter(team, DetermineAnimType(height, side), GoalkeeperLevels.GetSaveJitterA(team),
                                GetKeeperReachMargin() + c_fReach);
}

int32_t CCatch::TimeToContact(int32_t, int32_t height, int32_t side) {
    return CPlayerAction::TimeToContact(DetermineAnimType(height, side));
}

void CCatch::ContactWorldPos(QvVec3& out, int32_t team, int32_t height, int32_t side) {
    // For a team out of range the output keeps whatever the caller had in it.
    if (!IsTeamInRange(team, "CCatch::ContactWorldPos", c_szFile)) return;
    out = CPlayerAction::ContactWorldPos(team, c_iKeeper, DetermineAnimType(height, side));
}

bool CCatch::Start(int32_t team, int32_t height, int32_t side) {
    if (!IsAbleToDo(team)) return false;
    StartAnim(team, DetermineAnimType(height, side));
    return true;
}

void CCatch::Update(int32_t team) {
    if (!IsTeamInRange(team, "CCatch::Update", c_szFile)) return;
    const int32_t row = PlayerAnim.CurrentAnimType(team, c_iKeeper);
    if (row < c_iFirstRow || row > c_iLastRow) return;
    // A keeper under human control is carried on every frame of the catch, and on the contact
    // frame he gets the 0.5 carry as well.
    if (MultiHumanControl.IsControlled(team, c_iKeeper))
        PlayerAction.AddSomeVelocityToPosition(team, c_iKeeper, c_fHumanCarry);
    if (!PlayerAnim.IsAtBallContactFrame(team, c_iKeeper)) return;
    PlayerAction.AddSomeVelocityToPosition(team, c_iKeeper, c_fContactCarry);
    // Measured after the carry. A ball exactly at the limit is not caught, and a missed ball is
    // left as it is.
    if (Distance3(Ball.GetPos(), ContactPointNow(team)) < GetKeeperReachMargin() + c_fReach) TakeBallIntoHands(team);
}
