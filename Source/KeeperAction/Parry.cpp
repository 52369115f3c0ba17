/*
 * Chooses the keeper's parry from a height kind and a side, which together pick one animation row
 * from a table. That row feeds the suitability test, the contact time and position, and the
 * animation Start plays. Update then waits for the contact frame and, if the ball is near enough,
 * gives the keeper the touch and turns the ball back through Deflect. CheckGetUp follows two of
 * the rows with a get-up.
 */
#include "KeeperAction/Parry.h"

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "Ball/Ball/Ball.h"
#include "KeeperAction/GetUp.h"
#include "KeeperAction/KeeperAction.h"
#include "KeeperAction/KeeperActionNeighbours.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

CParry Parry;

using namespace KeeperAction;

namespace {

constexpr const char* c_szFile = "Source\\KeeperAction\\Parry";
// Lowest and highest row of the table below. Update looks for contact only between them, so a
// table row outside this range would play without touching the ball.
constexpr int32_t c_iFirstRow = 86, c_iLastRow = 95;
constexpr int32_t c_iHighParryLeft45 = 92, c_iHighParryRight45 = 93;

// [side][kind]
constexpr int32_t c_aiParryRows[5][4] = {
    {94, 94, 94, 95}, {86, 88, 90, 90}, {87, 89, 91, 91}, {92, 92, 92, 92}, {93, 93, 93, 93},
};

} // namespace

int32_t CParry::DetermineAnimType(int32_t kind, int32_t side) {
    int32_t eAnimType = PlayerAnim.eAT_None;
    // Both indexes are checked before the table is read. Kind 2 on side 1 gives row 90, while side
    // 4 gives 93 for every kind. A bad pair is reported and still returns eAT_None.
    if (kind >= eKind_Foot && kind <= eKind_VeryHigh && side >= eSide_Forward && side <= eSide_Right45)
        eAnimType = c_aiParryRows[side][kind];
    GAME_ASSERT(eAnimType != PlayerAnim.eAT_None, c_szFile, "[CParry::DetermineAnimType] No anim type was determined!");
    return eAnimType;
}

int32_t CParry::GetHeightCategory(float z) { return HeightCategory(z, {25.0f, 100.0f, 150.0f}); }

bool CParry::IsAbleToDo(int32_t team) {
    return IsTeamInRange(team, "CParry::IsAbleToDo", c_szFile) && IsAbleToSave(team);
}

bool CParry::IsSuitableToDo(int32_t team, int32_t kind, int32_t side) {
    if (!IsTeamInRange(team, "CParry::IsSuitableToDo", c_szFile)) return false;
    return IsSuitableWithJitter(team, DetermineAnimType(kind, side), GoalkeeperLevels.GetParryJitter(team), c_fReach);
}

int32_t CParry::TimeToContact(int32_t, int32_t kind, int32_t side) {
    return CPlayerAction::TimeToContact(DetermineAnimType(kind, side));
}

void CParry::ContactWorldPos(QvVec3& out, int32_t team, int32_t kind, int32_t side) {
    if (!IsTeamInRange(team, "CParry::ContactWorldPos", c_szFile)) return;
    out = CPlayerAction::ContactWorldPos(team, c_iKeeper, DetermineAnimType(kind, side));
}

bool CParry::Start(int32_t team, int32_t kind, int32_t side) {
    if (!IsAbleToDo(team)) return false;
    StartAnim(team, DetermineAnimType(kind, side));
    return true;
}

void CParry::Update(int32_t team) {
    if (!IsTeamInRange(team, "CParry::Update", c_szFile)) return;
    if (!IsAtContactOf(team, c_iFirstRow, c_iLastRow)) return;
    // The negated less-than also leaves the ball alone when the distance is NaN.
    if (!(Distance3(Ball.GetPos(), ContactPointNow(team)) < GetKeeperReachMargin() + c_fContactReach)) return;
    Ball.PlayHeaderSound();
    KeeperActionNeighbours.NotifyBallTouched(team, c_iKeeper);
    // An outfield player who played the ball last keeps the credit.
    if (PlayerAction.m_iActionPlayer > 0) {
        // Must be copied before the team and action player are overwritten below, or the keeper
        // himself would be recorded as the earlier player.
        PlayerAction.m_iPlayerBeforeKeeperTeam = PlayerAction.m_iTeamWithBall;
        PlayerAction.m_iPlayerBeforeKeeper = PlayerAction.m_iActionPlayer;
    }
    PlayerAction.m_iTeamWithBall = team;
    PlayerAction.SetActionPlayer(c_iKeeper);
    // For example, (-800, 200, 100) becomes (400, 100, 50).
    Ball.m_vVel = Deflect(Ball.m_vVel);
}

void CParry::CheckGetUp(int32_t team) {
    if (!IsTeamInRange(team, "CParry::CheckGetUp", c_szFile)) return;
    const int32_t row = PlayerAnim.CurrentAnimType(team, c_iKeeper);
    if (row == c_iHighParryLeft45) CGetUp::Start(team, CGetUp::eDir_Left90);
    else if (row == c_iHighParryRight45) CGetUp::Start(team, CGetUp::eDir_Right90);
}
