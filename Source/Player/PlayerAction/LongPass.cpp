/*
 * Defines the row that makes a long pass out of the shared kick code: taken from the feet, with
 * the hard-kick sound and separate clips for standing and moving.
 */
#include "Player/PlayerAction/LongPass.h"

#include "Player/PlayerAnim.h"

CLongPass LongPass;

const KickAction::SKick CLongPass::c_Kick = {"CLongPass",
                                             CPlayerAnim::eAT_StandToLongPassForward,
                                             CPlayerAnim::eAT_RunToLongPassForward,
                                             c_fBaseMaxSpeed,
                                             KickAction::eSound_HardKick,
                                             true};
