/*
 * Connects the footballers' action code and the keeper's actions through tables of callbacks, so
 * that each side calls the other without including it. One call fills the tables for both
 * directions, and it must come before anything calls through these entries. Calling it again
 * simply assigns the same callbacks.
 */
#include "Game/Game/KeeperActionSeams.h"

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "KeeperAction/Catch.h"
#include "KeeperAction/Distribution.h"
#include "KeeperAction/Dive.h"
#include "KeeperAction/GetUp.h"
#include "KeeperAction/KeeperActionNeighbours.h"
#include "KeeperAction/Parry.h"
#include "KeeperAction/PickUp.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerNeighbours.h"

void FillKeeperActionSeams() {
    SPlayerActionNeighbours& a = PlayerActionNeighbours;
    a.UpdateKeeperCatch = [](int32_t team) { CCatch::Update(team); };
    // Dive is updated through its global object, the other actions through static functions of
    // their classes.
    a.UpdateKeeperDive = [](int32_t team) { Dive.Update(team); };
    a.UpdateKeeperParry = [](int32_t team) { CParry::Update(team); };
    a.UpdateKeeperGetUp = [](int32_t team) { CGetUp::Update(team); };
    a.UpdateKeeperPickUp = [](int32_t team) { CPickUp::Update(team); };
    a.UpdateKeeperRollOut = [](int32_t team) { CRollOut::Update(team); };
    a.UpdateKeeperOverarmThrow = [](int32_t team) { COverarmThrow::Update(team); };
    a.UpdateKeeperLongOverarmThrow = [](int32_t team) { CLongOverarmThrow::Update(team); };
    a.UpdateKeeperDropKick = [](int32_t team) { CDropKick::Update(team); };
    // One hook serves two actions, with the dive's check running before the parry's.
    PlayerNeighbours.KeeperFollowUps = [](int32_t team) {
        CDive::CheckGetUp(team);
        CParry::CheckGetUp(team);
    };

    SKeeperActionNeighbours& k = KeeperActionNeighbours;
    k.NotifyBallTouched = [](int32_t team, int32_t player) { CBlackboard::GetInstance().NotifyBallTouched(team, player); };
    k.CountShotSaved = [](int32_t team) { CBlackboard::GetInstance().CountShotSavedBy(team); };
    // The mode is read on each call, so a change after the tables are filled is still seen.
    k.IsOnlineMatch = [] { return GameMode == eGameMode_OnlineMatch; };
    k.IsKeyDown = [](int32_t scanCode) { return SnapShotHistoryServices.IsKeyDown(scanCode); };
}
