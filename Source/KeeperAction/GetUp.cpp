/*
 * Starts the get-up clip as a keeper action, its row taken from the direction and from whether he
 * has the ball: Left90 is 3, so row 130 without the ball and 135 with it.
 */
#include "KeeperAction/GetUp.h"

#include "Ball/Ball/Ball.h"
#include "KeeperAction/KeeperAction.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerAnim.h"

CGetUp GetUp;

using namespace KeeperAction;

namespace {
constexpr const char* c_szFile = "Source\\KeeperAction\\GetUp";
} // namespace

bool CGetUp::Start(int32_t team, int32_t direction) {
    if (!IsTeamInRange(team, "CGetUp::Start", c_szFile) || IsDoingAction(team)) return false;
    const bool hasBall = HasBall(team);
    int32_t eAnimType = PlayerAnim.eAT_None;
    // The range check keeps the two blocks apart: direction 5 without the ball would otherwise
    // give 132, the first row with the ball.
    if (direction >= eDir_Forward && direction <= eDir_Right90)
        eAnimType = (hasBall ? c_iFirstRowWithBall : c_iFirstRowWithoutBall) + direction;
    GAME_ASSERT(eAnimType != PlayerAnim.eAT_None, c_szFile, "[CGetUp::Start] No anim type was determined!");
    if (eAnimType == PlayerAnim.eAT_None) return false;
    if (hasBall) Ball.SetAnimated(true);
    StartAnim(team, eAnimType);
    return true;
}
