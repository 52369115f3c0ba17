/*
 * Points the hooks of the penalty shoot-out and the play skills at PlayerSwitch, so that their
 * calls end up there.
 */
#include "Game/Game/PlayerSwitchSeams.h"

#include "AI/PlaySkills/PlaySkillNeighbours.h"
#include "Control/PlayerSwitch/PlayerSwitch.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"

void ResetPlayerSwitch() {
    PlayerSwitch.ReturnAllKeeperControl();
    PlayerSwitch.Reset();
}

void FillPlayerSwitchSeams() {
    PenaltyShootoutServices.ResetPlayerSwitch = &ResetPlayerSwitch;
    // These lambdas capture nothing and reach the global PlayerSwitch at the time of the call, so
    // the hooks hold no state.
    PenaltyShootoutServices.SwitchControlToGoalkeeper = [](int32_t team, int32_t player) {
        PlayerSwitch.HandOverControl(team, player, team, 0);
    };
    PlaySkillNeighbours.GetPlayerControllingGK = [](int32_t team) { return PlayerSwitch.PlayerControllingGK(team); };
    PlaySkillNeighbours.ReleasePlayerControllingGK = [](int32_t team) { PlayerSwitch.ReleasePlayerControllingGK(team); };
}
