#include "Game/GamePlay/GamePlay.h"

#include "AI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl.h"
#include "Game/GameState/GameState.h"
#include "Game/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "Team/FormationTypes.h"
#include "Team/Team.h"

namespace {

constexpr char c_aszGamePlayStateNames[eGamePlay_NumberOf][32] = {
    "NotInPlay",   "InPlay",         "KickOff",         "TakingKickOff",     "ThrowIn",         "TakingThrowIn",
    "Corner",      "TakingCorner",   "GoalKick",        "TakingGoalKick",    "Offside",         "Foul",
    "FreeKick",    "TakingFreeKick", "Penalty",         "TakingPenalty",     "YellowCard",      "ShowingYellowCard",
    "RedCard",     "ShowingRedCard", "SendingOff",      "SubstitutePlayerOff", "SubstitutePlayerOn", "Goal",
};

constexpr float c_fGoalDepth = 274.32f;        // 3 yards
constexpr float c_fInsideGoalHalfWidth = 411.48f; // 4.5 yards
constexpr float c_fKickOffTakerBehindBall = 40.0f;

// The kick-off taker: the outfield player of the team's formation nearest the
// centre spot (the first one on a tie).
int32_t KickOffTaker(int32_t team) {
    int32_t best = 1;
    float bestDist = 1e38f;
    for (int32_t p = 1; p < Team_c_iMaxPlayers; ++p) {
        const QvVec2 pos = FormationTypes.GetPlayerPos2D(team, p);
        const float d = pos.x * pos.x + pos.y * pos.y;
        if (d < bestDist) {
            bestDist = d;
            best = p;
        }
    }
    return best;
}

QvVec3 KickOffPosition(int32_t team, int32_t player) {
    if (player == PlayerAction.m_iActionPlayer && team == PlayerAction.m_iTeamWithBall)
        return Pitch.OrientVectorForTeam(team, {-c_fKickOffTakerBehindBall, 0.0f, 0.0f});
    return FormationTypes.GetPlayerPitchPos(team, player);
}

// The players go to their kick-off places (the default kick-off play until
// the set plays take it over).
void StartKickOffPlay() {
    for (int32_t t = 0; t < CTeam::eNumberOf; ++t)
        for (int32_t p = 0; p < Team_c_iMaxPlayers; ++p) {
            if (!IsPlayerActive(t, p)) continue;
            PlayerAnim.MoveToTargetPos(t, p, CPlayerAnim::eState_JogToTargetPos, KickOffPosition(t, p), false);
        }
}

// Everybody stands at his kick-off place.
bool ArePlayersInKickOffPositions() {
    for (int32_t t = 0; t < CTeam::eNumberOf; ++t)
        for (int32_t p = 0; p < Team_c_iMaxPlayers; ++p) {
            if (!IsPlayerActive(t, p)) continue;
            if (PlayerAnim.State(t, p) != CPlayerAnim::eState_TargetPosReached) return false;
        }
    return true;
}

int32_t TakerFrames(int32_t team, int32_t player, int32_t aiMin, int32_t aiMax) {
    if (ZentroAI.IsPlayerAIControlled(team, player)) return QvRndIntRange(aiMin, aiMax + 1);
    return CGamePlay::c_iHumanTakerFrames;
}

// The x of a position seen from team 0 (negated while the ends are swapped).
float XSeenFromTeam0(const QvVec3& pos) { return Pitch.AreEndsSwapped() ? -pos.x : pos.x; }

// The ball's segment of this frame against one goal: it crosses the goal line
// inside the mouth, or it has come to lie inside the goal behind that line.
bool HasBallEnteredGoal(float goalLineX, float outwards) {
    const QvVec3 from = Ball.m_vPrevPos;
    const QvVec3 to = Ball.GetPos();
    const float a = (from.x - goalLineX) * outwards;
    const float b = (to.x - goalLineX) * outwards;
    if (a < 0.0f && b >= 0.0f) {
        const float t = (0.0f - a) / (b - a);
        const float y = from.y + (to.y - from.y) * t;
        const float z = from.z + (to.z - from.z) * t;
        if (y > -CPitch::c_fGoalMouthHalfWidth && y < CPitch::c_fGoalMouthHalfWidth && z < CPitch::c_fGoalMouthHeight)
            return true;
    }
    return b >= 0.0f && b < c_fGoalDepth && to.y > -CPitch::c_fGoalMouthHalfWidth &&
           to.y < CPitch::c_fGoalMouthHalfWidth && to.z < CPitch::c_fGoalMouthHeight;
}

bool IsBallHeldByKeeperWhoTouchedLast() {
    return Ball.IsAnimated() && PlayerAction.m_iActionPlayer == 0;
}

} // namespace

const char* GetGamePlayStateName(int32_t state) {
    if (state < 0 || state >= eGamePlay_NumberOf) return "Unknown";
    return c_aszGamePlayStateNames[state];
}

bool HasBallEnteredGoalMouth() {
    return HasBallEnteredGoal(Pitch.PlayAreaMinPos().x, -1.0f) || HasBallEnteredGoal(Pitch.PlayAreaMaxPos().x, 1.0f);
}

bool IsBallInsideGoal() {
    const QvVec3 p = Ball.GetPos();
    const bool behindMin = p.x < Pitch.PlayAreaMinPos().x && Pitch.PlayAreaMinPos().x - p.x < c_fGoalDepth;
    const bool behindMax = p.x > Pitch.PlayAreaMaxPos().x && p.x - Pitch.PlayAreaMaxPos().x < c_fGoalDepth;
    return (behindMin || behindMax) && p.y > -c_fInsideGoalHalfWidth && p.y < c_fInsideGoalHalfWidth && p.z > 0.0f &&
           p.z < c_fGoalDepth;
}

void CGamePlay::ResetRestartRecord() {
    m_vRestartPos = {0.0f, 0.0f, 0.0f};
    m_bIsPenaltyArea = false;
    m_bIsOwnGoal = false;
    m_iRestartCountdown = 0;
    m_iGoalTeam = -1;
    m_iScorerTeam = -1;
    m_iScorerPlayer = -1;
}

bool CGamePlay::IsRestartBeingTaken() const {
    switch (m_eState) {
    case eGamePlay_TakingKickOff:
    case eGamePlay_TakingThrowIn:
    case eGamePlay_TakingCorner:
    case eGamePlay_TakingGoalKick:
    case eGamePlay_TakingFreeKick:
    case eGamePlay_TakingPenalty: return true;
    default: return false;
    }
}

void CGamePlay::Update() {
    switch (m_eState) {
    case eGamePlay_NotInPlay:
        PlayerAction.SetActionPlayer(-1);
        PlayerAction.SetPlayerWithBall(-1);
        Ball.SetAnimated(false);
        break;
    case eGamePlay_InPlay: UpdateInPlay(); break;
    case eGamePlay_KickOff: UpdateKickOff(); break;
    case eGamePlay_TakingKickOff: UpdateTakingKickOff(); break;
    case eGamePlay_Goal: UpdateGoal(); break;
    default: break;
    }
}

void CGamePlay::SetKickOff(int32_t team) {
    m_eState = eGamePlay_KickOff;
    m_vRestartPos = {0.0f, 0.0f, 0.0f};
    PlayerAction.m_iTeamWithBall = team;
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    StopOutfieldPlayers();
    PlayerAction.SetActionPlayer(KickOffTaker(team));
    StartKickOffPlay();
    Ball.Reset();
    Ball.SetPos({0.0f, 0.0f, c_fBallRestHeight});
    Ball.m_vPrevPos = Ball.GetPos();
    ZentroAI.Reset();
}

void CGamePlay::UpdateKickOff() {
    if (!ArePlayersInKickOffPositions()) return;
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t taker = PlayerAction.m_iActionPlayer;
    m_eState = eGamePlay_TakingKickOff;
    m_iRestartCountdown = TakerFrames(team, taker, 50, 150);
    PlayerAction.SetPlayerWithBall(taker);
    Ball.SetAnimated(false);
}

void CGamePlay::UpdateTakingKickOff() {
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t taker = PlayerAction.m_iActionPlayer;
    if (taker < 0) {
        m_eState = eGamePlay_InPlay;
        return;
    }
    --m_iRestartCountdown;
    const bool start = m_iRestartCountdown > 0 ? MultiHumanControl.IsAction1Pressed(team, taker) : true;
    if (start && PlayerAnim.State(team, taker) != CPlayerAnim::eState_DoingAction) {
        PlayerAnim.SetCurrentAnimType(team, taker, CPlayerAnim::eAT_KickOffPass);
        PlayerAnim.SetState_DoingAction(team, taker);
    }
    if (PlayerAnim.CurrentAnimType(team, taker) == CPlayerAnim::eAT_KickOffPass &&
        PlayerAnim.IsAtBallContactFrame(team, taker)) {
        PlayerAction.SetPlayerWithBall(-1);
        Ball.SetAnimated(false);
        // No set play chooses a receiver yet: the ball stays on the spot.
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        m_eState = eGamePlay_InPlay;
        Ball.PlayKickSound();
    }
}

void CGamePlay::UpdateGoal() {
    --m_iRestartCountdown;
    if (m_iRestartCountdown < 1) SetKickOff(m_iGoalTeam == CTeam::eHome ? CTeam::eAway : CTeam::eHome);
}

void CGamePlay::UpdateInPlay() {
    GameState.Seconds += GameState.SecondsInc;
    const int32_t possession = PlayerAction.m_iTeamWithBall;
    if (possession >= 0 && possession < CTeam::eNumberOf) ++MatchScore.m_Teams[possession].m_iPossessionFrames;

    if (!IsBallOffPitch()) return;
    if (GameRules.GE && HasBallEnteredGoalMouth() && !IsBallHeldByKeeperWhoTouchedLast()) AwardGoal(Ball.GetPos());
    // Corners, goal kicks and throw-ins are awarded once the set plays exist;
    // until then a ball beyond the lines stays in play.
}

void CGamePlay::AwardGoal(const QvVec3& ballPos) {
    m_eState = eGamePlay_Goal;
    int32_t scorerTeam = PlayerAction.m_iTeamWithBall;
    int32_t scorer = PlayerAction.m_iActionPlayer;
    if (scorer == 0 && PlayerAction.m_iPlayerBeforeKeeper >= 0) {
        scorerTeam = PlayerAction.m_iPlayerBeforeKeeperTeam;
        scorer = PlayerAction.m_iPlayerBeforeKeeper;
    }
    const float x = XSeenFromTeam0(ballPos);
    // Behind team 0's goal line (the minimum x seen from team 0) the goal is
    // team 1's.
    const int32_t goalTeam = x < Pitch.PlayAreaMinPos().x ? CTeam::eAway : CTeam::eHome;
    const bool ownGoal = scorerTeam != goalTeam;
    m_iGoalTeam = goalTeam;
    m_iScorerTeam = scorerTeam;
    m_iScorerPlayer = scorer;
    for (int32_t t = 0; t < CTeam::eNumberOf; ++t)
        for (int32_t p = 0; p < Team_c_iMaxPlayers; ++p)
            if (IsPlayerActive(t, p)) PlayerAnim.StandStill(t, p);
    if (GameState.State != eGameState_Penalties) {
        m_bIsOwnGoal = ownGoal;
        ++MatchScore.m_Teams[goalTeam].m_iGoals;
    }
    m_iRestartCountdown = c_iGoalFrames;
    Ball.SetAnimated(false);
    StopOutfieldPlayers();
}
