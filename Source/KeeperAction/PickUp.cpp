/*
 * Lets the keeper gather a ball his team already has. Start marks the ball as held and plays one
 * fixed animation, and Update puts the ball at the contact point on that animation's contact
 * frame.
 */
#include "KeeperAction/PickUp.h"

#include "Ball/Ball/Ball.h"
#include "KeeperAction/KeeperAction.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

CPickUp PickUp;

using namespace KeeperAction;

namespace {
constexpr const char* c_szFile = "Source\\KeeperAction\\PickUp";
} // namespace

bool CPickUp::IsAbleToDo(int32_t team) {
    if (!IsTeamInRange(team, "CPickUp::IsAbleToDo", c_szFile)) return false;
    return HasBall(team) && !PlayerAction.m_bIsAnyPlayerHoldingBall && !IsDoingAction(team);
}

bool CPickUp::Start(int32_t team) {
    if (!IsAbleToDo(team)) return false;
    PlayerAnim.SetCurrentAnimType(team, c_iKeeper, c_iAnimType);
    // Set at the start, not at contact, so IsAbleToDo refuses another pick-up from here on.
    PlayerAction.m_bIsAnyPlayerHoldingBall = true;
    PlayerAnim.SetState_DoingAction(team, c_iKeeper);
    PlayerAction.m_iPlayerBeforeKeeper = c_iKeeper;
    PlayerAction.m_iPlayerBeforeKeeperTeam = team;
    return true;
}

void CPickUp::Update(int32_t team) {
    if (!IsTeamInRange(team, "CPickUp::Update", c_szFile)) return;
    if (IsAtContactOf(team, c_iAnimType, c_iAnimType)) Ball.SetPos(ContactPointNow(team));
}
