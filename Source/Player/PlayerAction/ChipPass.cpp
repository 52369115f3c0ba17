/*
 * Describes the chipped pass as data, with one clip from standing and one from running; its
 * behaviour comes from the shared TKick base.
 */
#include "Player/PlayerAction/ChipPass.h"

#include "Player/PlayerAnim.h"

CChipPass ChipPass;

const KickAction::SKick CChipPass::c_Kick = {"CChipPass",
                                             CPlayerAnim::eAT_StandToChipPassForward,
                                             CPlayerAnim::eAT_RunToChipPassForward,
                                             c_fBaseMaxSpeed,
                                             KickAction::eSound_Kick,
                                             true};
