/*
 * Works out a player's goal-kick place when it is asked for, from where he stands at that moment,
 * and does not read the key-position lists. Asking also marks him as a participant.
 */
#include "RestartPlays/SetPlays/GoalKickPlays/CDefaultGoalKickPlay.h"

#include "AI/zones/CExclusionZones.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "RestartPlays/RestartPlays.h"
#include "AI/SetPlays/SetPlayManager.h"

QvVec3& CDefaultGoalKickPlay::GetPlayerPos(QvVec3& out, int32_t team, int32_t player) {
    RestartPlays.AddPlayerToParticipatingPlayers(team, player);
    const QvVec3& r = GamePlayState.RestartPos();
    if (team == PlayerAction.m_iTeamWithBall && player == PlayerAction.m_iActionPlayer) {
        out = {r.x < 0.0f ? r.x - c_fTakerBehindBall : r.x + c_fTakerBehindBall, r.y, r.z};
        return out;
    }
    const QvVec3 pos = PlayerAnim.Pos(team, player);
    QvVec3 place = {pos.x, pos.y, 0.0f};
    const bool onPitch = Pitch.IsInPlayArea(place);
    if (onPitch && !ExclusionZones.IsExcludedAtRestart(team, player, place)) {
        out = place;
        return out;
    }
    // The shift is the depth of the penalty area, towards x = 0: with a depth of 1650 a player on
    // the pitch at x = -5000 goes to -3350.
    const CPitch::SEnd& end = Pitch.End(team);
    float d = end.PenaltyAreaMaxPos.x - end.PenaltyAreaMinPos.x;
    if (!onPitch) d += c_fOffPitchExtra;
    if (place.x < 0.0f)
        place.x += d;
    else
        place.x -= d;
    // The shift leaves y as it was, so a player beyond a touch line is brought back only by this
    // clamp.
    QvVec2 flat = {place.x, place.y};
    Pitch.ClampToPlayArea(flat, c_fPlayAreaMargin);
    out = {flat.x, flat.y, 0.0f};
    return out;
}

void CDefaultGoalKickPlay::InitializeAIPlayersWithSetPlaySkills() { SetPlayManager.ClearAllSetPlays(); }
