/*
 * Turns the parameters of a chosen rule into a skill offered to one player, or into a power-up
 * call. Each Execute first resolves the acting player through GetActingPlayer, and a null ends the
 * action without effect. A skill is then taken from the pool, given its target or opponent where
 * it needs one, and handed to AssignSkill last. Team players, leading-pass points and power-ups
 * are reached through the AIActionNeighbours table, so its entries have to be filled before these
 * actions can do anything.
 */
#include "AI/Actions/AIActions.h"

#include "AI/Actions/AIActionNeighbours.h"
#include "AI/Difficulty/PlayerTraits.h"
#include "AI/Skills/PositioningSkills.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/SkillSetUps.h"
#include "AI/Solvers/PassSolver.h"
#include "AI/Skills/TeamPlayer.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

constexpr const char* c_szFile = "Source\\AI\\Actions\\AIActions";
constexpr int32_t c_iNumPlayers = 5;
// How far ahead a pass's receiver is predicted.
constexpr int32_t c_iReceiverLookAheadFrames = 14;
// The two kinds go to SetKickType as plain numbers, so they must stay in step with what the pass
// skill understands.
constexpr int32_t c_iGroundPass = 0;
constexpr int32_t c_iChippedPass = 1;

// The running skill refuses to be replaced: a pass would only be refused.
bool IsBusy(const CTeamPlayer& player) {
    // A player without a running skill counts as free. The pass actions ask this before they take
    // anything from the pool.
    const ISkill* running = player.GetCurrentSkill();
    return running && !running->IsInterruptable();
}

// The receiver's predicted position moved by the pass offset in the
// direction (Center leaves it where it is).
QvVec3 ReceiverOffsetPoint(const CTeamPlayer& receiver, int32_t direction, int32_t team) {
    // The lead length depends on the distance between the ball as it is now and the receiver as he
    // will be, not on where he stands at the moment.
    const QvVec3 predicted = receiver.GetFuturePosition(c_iReceiverLookAheadFrames);
    const float length = CPassSolver::GetLeadDistance(GetDistanceFromBall2D(predicted));
    // With a predicted point of (500, 100, 0), a direction vector of (1, 0, 0) and a length of 200
    // the pass goes to (700, 100, 0). The team is passed along because the direction is resolved
    // for a side.
    return predicted + GetDirectionVector(direction, team) * length;
}

// A fresh skill of the type, set up and offered to the player; nothing when
// the pool cannot hand the type out.
template <class TSetUp>
void OfferSetUpSkill(CTeamPlayer& player, int32_t skillType, TSetUp setUp) {
    ISkill* skill = CSkillPool::GetInstance().AcquireSkill(skillType);
    if (!skill) return;
    // The set-up has to come before the offer, so that AssignSkill is given a skill that already
    // knows its target. It also runs before this function returns, which is why the callers'
    // lambdas may capture their locals by reference.
    setUp(skill);
    player.AssignSkill(skill);
}

void OfferPass(CTeamPlayer& passer, const QvVec3& target, int32_t receiver, int32_t kind) {
    OfferSetUpSkill(passer, eSkill_PassBall, [&](ISkill* skill) {
        // The pool hands out a plain ISkill, so the set-up interface is found at run time. Without
        // that interface the set-up is skipped and the skill is offered as it came.
        if (auto* pass = dynamic_cast<IPassBallSetUp*>(skill)) {
            pass->SetTargetAndReceiver(target, receiver);
            pass->SetKickType(kind);
        }
    });
}

// Common path of the ground and the chipped pass, which differ in kind alone. List index 1 is the
// receiver and index 2 the direction.
void PassToReceiverOffset(const CParameterList& parameters, int32_t team, int32_t kind) {
    CTeamPlayer* passer = GetActingPlayer(parameters, team);
    if (!passer || IsBusy(*passer)) return;
    const int32_t receiver = GetParameterValue(parameters, 1);
    // A missing receiver arrives here as -1, for which the table gives null, so the action ends
    // before a skill is acquired.
    CTeamPlayer* mate = AIActionNeighbours.GetTeamPlayer(team, receiver);
    if (!mate) return;
    OfferPass(*passer, ReceiverOffsetPoint(*mate, GetParameterValue(parameters, 2), team), receiver, kind);
}

// The opponent is named by player number alone; SetOpponent is given no team.
void OfferMark(const CParameterList& parameters, int32_t team, int32_t opponent) {
    if (CTeamPlayer* player = GetActingPlayer(parameters, team))
        OfferSetUpSkill(*player, eSkill_MarkPlayer, [&](ISkill* skill) {
            if (auto* mark = dynamic_cast<IMarkPlayerSetUp*>(skill)) mark->SetOpponent(opponent);
        });
}

// A move or dribble skill (a target skill of that class) sent the player's
// direction offset away from the origin in the direction of parameter 2.
template <class TSkillClass>
void OfferTargetInDirection(const CParameterList& parameters, int32_t team, bool fromStrategicPosition) {
    // No busy test is made here, unlike in the passes: the skill is offered and the player
    // decides.
    CTeamPlayer* player = GetActingPlayer(parameters, team);
    if (!player) return;
    const QvVec3 origin = fromStrategicPosition ? player->GetStrategicPosition() : player->GetPosition();
    const float offset = PlayerTraits.GetDirectionOffset(team, player->GetPlayerID());
    // From an origin of (0, 0, 0), an offset of 300 and a direction vector of (0, 1, 0) give the
    // target (0, 300, 0). The offset is looked up per player, so the same rule sends two players
    // different distances.
    const QvVec3 target = origin + GetDirectionVector(GetParameterValue(parameters, 1), team) * offset;
    // The cast is unchecked: the pool must return a TSkillClass for TSkillClass::c_iType. Keep
    // that pairing when adding another target skill.
    OfferSetUpSkill(*player, TSkillClass::c_iType,
                    [&](ISkill* skill) { static_cast<TSkillClass*>(skill)->SetTarget(player, target); });
}

} // namespace

// The index counts from 0, so the acting player, called parameter 1 elsewhere, is index 0. A null
// entry gives -1 just as a short list does, and -1 then fails the player range check.
int32_t GetParameterValue(const CParameterList& parameters, size_t index) {
    return index < parameters.size() && parameters[index] ? parameters[index]->GetValue() : -1;
}

// Height is left out: a ball at (300, 400, 200) is 500 from the origin, however high it flies.
float GetDistanceFromBall2D(const QvVec3& pos) {
    const QvVec3& ball = Ball.GetPos();
    const float dx = ball.x - pos.x;
    const float dy = ball.y - pos.y;
    return QvSqrt(dx * dx + dy * dy);
}

CTeamPlayer* GetActingPlayer(const CParameterList& parameters, int32_t team) {
    const int32_t player = GetParameterValue(parameters, 0);
    const bool valid = team >= 0 && team < 2 && player >= 0 && player < c_iNumPlayers;
    GAME_ASSERT(valid, c_szFile, "[IAction::Execute] team %d, player %d out of range!", team, player);
    // The result is tested again after the assertion, so a bad index does not reach the table even
    // if the assertion lets execution go on.
    return valid ? AIActionNeighbours.GetTeamPlayer(team, player) : nullptr;
}

// Serves the TSkillAction classes, whose skills need nothing from the rule beyond the acting
// player.
void OfferSkill(const CParameterList& parameters, int32_t team, int32_t skillType) {
    CTeamPlayer* player = GetActingPlayer(parameters, team);
    if (!player) return;
    // A type not in the pool yet comes back null and offers nothing.
    player->AssignSkill(CSkillPool::GetInstance().AcquireSkill(skillType));
}

void CCrossBall::Execute(const CParameterList& parameters, int32_t team) {
    if (CTeamPlayer* player = GetActingPlayer(parameters, team))
        OfferSetUpSkill(*player, eSkill_CrossBall, [&](ISkill* skill) {
            // The skill picks its own target from the player it is given; the rule supplies none.
            if (auto* cross = dynamic_cast<ICrossBallSetUp*>(skill)) cross->ChooseTarget(player);
        });
}

void CMarkBallOwner::Execute(const CParameterList& parameters, int32_t team) {
    // The ball's last actor is read when the action runs, not when the rule was written or bound.
    OfferMark(parameters, team, PlayerAction.m_iActionPlayer);
}

void CMarkReceiver::Execute(const CParameterList& parameters, int32_t team) {
    OfferMark(parameters, team, GetParameterValue(parameters, 1));
}

void CMoveInDirection::Execute(const CParameterList& parameters, int32_t team) {
    OfferTargetInDirection<CSkill_MoveToPosition>(parameters, team, false);
}

void CDribbleInDirection::Execute(const CParameterList& parameters, int32_t team) {
    OfferTargetInDirection<CSkill_DribbleToPosition>(parameters, team, false);
}

void CMoveToSPOffset::Execute(const CParameterList& parameters, int32_t team) {
    // Measured from the strategic position, whereas the target of CMoveInDirection shifts along
    // with the player as he moves.
    OfferTargetInDirection<CSkill_MoveToPosition>(parameters, team, true);
}

void CPassBallToTeamMate::Execute(const CParameterList& parameters, int32_t team) {
    PassToReceiverOffset(parameters, team, c_iGroundPass);
}

void CChipBallToTeamMate::Execute(const CParameterList& parameters, int32_t team) {
    PassToReceiverOffset(parameters, team, c_iChippedPass);
}

// Takes no direction: the leading-pass point replaces the offset, and a third parameter would be
// ignored.
void CMakeLeadingPassToTeamMate::Execute(const CParameterList& parameters, int32_t team) {
    CTeamPlayer* passer = GetActingPlayer(parameters, team);
    if (!passer || IsBusy(*passer)) return;
    const int32_t receiver = GetParameterValue(parameters, 1);
    const QvVec3 target = AIActionNeighbours.CalcLeadingPassPos(team, passer->GetPlayerID(), receiver);
    OfferPass(*passer, target, receiver, c_iGroundPass);
}

void CPassBallToHumanPlayer::Execute(const CParameterList& parameters, int32_t team) {
    CTeamPlayer* passer = GetActingPlayer(parameters, team);
    if (!passer || IsBusy(*passer)) return;
    for (int32_t mate = 0; mate < c_iNumPlayers; ++mate) {
        // The passer is skipped because he may be controlled by a person himself. With players 1
        // and 3 controlled and 1 passing, the ball goes to 3.
        if (mate == passer->GetPlayerID() || !MultiHumanControl.IsControlled(team, mate)) continue;
        CTeamPlayer* human = AIActionNeighbours.GetTeamPlayer(team, mate);
        // The search stops at the first controlled team-mate, even when the table has no player
        // for him.
        if (!human) return;
        // Aimed straight at the predicted position, without the lead offset the other team-mate
        // passes add.
        OfferPass(*passer, human->GetFuturePosition(c_iReceiverLookAheadFrames), mate, c_iGroundPass);
        return;
    }
}

// Power-ups bypass the skill pool, so neither the running skill nor AssignSkill has a say here.
void CUseGoalShield::Execute(const CParameterList& parameters, int32_t team) {
    if (CTeamPlayer* player = GetActingPlayer(parameters, team))
        AIActionNeighbours.TryRaiseGoalShield(team, player->GetPlayerID());
}

void CUseShockWave::Execute(const CParameterList& parameters, int32_t team) {
    if (CTeamPlayer* player = GetActingPlayer(parameters, team))
        AIActionNeighbours.UseShockWave(team, player->GetPlayerID());
}
