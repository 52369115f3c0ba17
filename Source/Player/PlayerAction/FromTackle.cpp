/*
 * Puts a tackled player into one of two clips picked by a random draw. Start refuses a player
 * already in an action and otherwise sets clip and state; the clip then runs without further work
 * here.
 */
#include "Player/PlayerAction/FromTackle.h"

#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"

CFromTackle FromTackle;

namespace {

constexpr const char* c_szFile = "Source\\PlayerAction\\FromTackle";

} // namespace

bool CFromTackle::IsAbleToDo(int32_t team, int32_t player) {
    if (!CheckPlayerIndex(team, player, "CFromTackle::IsAbleToDo", c_szFile)) return false;
    return PlayerAnim.State(team, player) != CPlayerAnim::eState_DoingAction;
}

bool CFromTackle::Start(int32_t team, int32_t player, int32_t tripChanceDivisor) {
    if (!IsAbleToDo(team, player)) return false;
    // Drawn only after the check, so a refused start uses up no random number.
    const int32_t r = QvRndInt(tripChanceDivisor);
    PlayerAnim.SetCurrentAnimType(team, player,
                                  r != 0 ? CPlayerAnim::eAT_TripFromTackle_Medium : CPlayerAnim::eAT_StumbleFromTackle);
    PlayerAnim.SetState_DoingAction(team, player);
    return true;
}
