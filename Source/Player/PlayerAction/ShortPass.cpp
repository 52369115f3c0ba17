/*
 * Defines the row for the floor pass: the shared kick code with the ordinary kick sound, taken
 * from the feet, with separate clips for standing and moving.
 */
#include "Player/PlayerAction/ShortPass.h"

#include "Player/PlayerAnim.h"

CShortPass ShortPass;

const KickAction::SKick CShortPass::c_Kick = {"CShortPass",
                                              CPlayerAnim::eAT_StandToFloorPassForward,
                                              CPlayerAnim::eAT_RunToFloorPassForward,
                                              c_fBaseMaxSpeed,
                                              KickAction::eSound_Kick,
                                              true};
