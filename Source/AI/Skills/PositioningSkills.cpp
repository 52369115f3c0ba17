/*
 * Moves AI players about the pitch, or holds them in place, by giving their steering a target and
 * one movement call per update. The skills with a preset target finish on arrival; the wandering,
 * keeper, jostling and shooting ones keep going and now and then redraw their choice at random.
 * Jostling and shooting keep their target only in the steering, not in the skill. The random draws
 * have to come out alike on every peer, so the number and order of draws matter as much as their
 * values.
 */
#include "AI/Skills/PositioningSkills.h"

#include "AI/Steering/Steering.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/TeamPlayer.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

namespace {

// Marks a target nobody has set yet; far outside any real position.
constexpr QvVec3 c_vUnset{-99999.0f, -99999.0f, -99999.0f};

// The cast is unchecked, so the player's steering must really be a CSteering.
CSteering& SteeringOf(CTeamPlayer* player) { return *static_cast<CSteering*>(player->GetSteering()); }

void FaceBall(CTeamPlayer* player) {
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(player->GetTeamID(), player->GetPlayerID(), Ball.GetPos());
}

// Squared and without height, so limits compared with it must be squared too.
float DistanceSq2D(const QvVec3& a, const QvVec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

QvVec3 Flat(const QvVec3& v) { return {v.x, v.y, 0.0f}; }

} // namespace

// ------------------------------------------------------------ waiting

void CSkill_WaitAndTrackBall::Update(CTeamPlayer* player) {
    SteeringOf(player).StopAndHoldPosition();
    FaceBall(player);
}

void CSkill_MoveToStrategicPosition::Update(CTeamPlayer* player) {
    SteeringOf(player).MoveToPositionFacingBall(player->GetStrategicPosition());
}

void CSkill_MoveToStrategicPosition::RenderDebugInfo(CTeamPlayer* player) { player->DrawStrategicPosition(); }

// ------------------------------------------------------------ to a target

template <class Derived, int32_t Type>
void TMoveToTargetSkill<Derived, Type>::Reset() {
    this->ResetBase(false);
    this->m_vTarget = c_vUnset;
}

// Leaves the target alone: it has to be set between Reset and Start.
template <class Derived, int32_t Type>
void TMoveToTargetSkill<Derived, Type>::Start(CTeamPlayer*) {
    this->m_bIsFinished = false;
    this->SetUninterruptable();
}

template <class Derived, int32_t Type>
void TMoveToTargetSkill<Derived, Type>::Update(CTeamPlayer* player) {
    CSteering& steering = SteeringOf(player);
    if (PlayerAction.IsPlayerWithBall(player->GetTeamID(), player->GetPlayerID())) {
        // Decided at compile time for each skill type. With the ball, the dribble uses the plain
        // move and the other skill keeps its facing; without the ball, both face it.
        if constexpr (Type == eSkill_DribbleToPosition)
            steering.MoveToPosition(this->m_vTarget);
        else
            steering.MoveToPositionKeepingFacing(this->m_vTarget);
    } else {
        steering.MoveToPositionFacingBall(this->m_vTarget);
    }
    // Asked after the move call, which has just given the steering this target. Being near only
    // allows an interruption; the skill goes on until it arrives.
    if (steering.IsAtTargetDestination()) {
        this->m_bIsFinished = true;
        this->SetInterruptable();
    } else if (steering.IsNearTargetDestination()) {
        this->SetInterruptable();
    }
}

template <class Derived, int32_t Type>
void TMoveToTargetSkill<Derived, Type>::Stop(CTeamPlayer*) {
    this->m_bIsFinished = true;
    this->SetInterruptable();
}

// The template's member bodies are in this file only, so another skill built on it needs its own
// instantiation here or it will not link.
template class TMoveToTargetSkill<CSkill_MoveToPosition, eSkill_MoveToPosition>;
template class TMoveToTargetSkill<CSkill_DribbleToPosition, eSkill_DribbleToPosition>;

// ------------------------------------------------------------ random place

void CSkill_MoveToRandomPitchPosition::Reset() {
    ResetBase(false);
    m_vTarget = c_vUnset;
}

// A position equal to the steering's present target changes nothing, neither the stored target nor
// the finished flag.
void CSkill_MoveToRandomPitchPosition::TakeDestination(CTeamPlayer* player, const QvVec3& pos) {
    if (IsEqualVector3(pos, SteeringOf(player).GetTargetDestination())) return;
    m_vTarget = pos;
    m_bIsFinished = false;
}

void CSkill_MoveToRandomPitchPosition::Start(CTeamPlayer* player) {
    m_bIsFinished = false;
    TakeDestination(player, Pitch.GetRandomPosInPlayArea());
}

void CSkill_MoveToRandomPitchPosition::Update(CTeamPlayer* player) {
    CSteering& steering = SteeringOf(player);
    steering.MoveToPosition(m_vTarget);
    if (!steering.IsAtTargetDestination()) return;
    // Rolled only while he stands at his destination. If the draw is even over 0 to 100, he moves
    // on in about 1 of 200 updates and otherwise just watches the ball.
    if (QvRndDouble(100.0) >= 0.5) {
        FaceBall(player);
        return;
    }
    // Five yards clear of everybody a person plays in the agreed state, so
    // every peer draws alike; a pitch too crowded keeps the old destination.
    for (int32_t draw = 0; draw < c_iMaxDestinationDraws; ++draw) {
        const QvVec3 pos = Pitch.GetRandomPosInPlayArea();
        bool clear = true;
        // Both loop conditions test clear, so the first human-controlled player found too close
        // ends the search for this draw.
        for (int32_t t = 0; t < 2 && clear; ++t)
            for (int32_t p = 0; p < 5 && clear; ++p)
                if (MultiHumanControl.IsControlled(t, p) &&
                    DistanceSq2D(pos, PlayerAnim.Pos(t, p)) < c_fClearOfHumansSq)
                    clear = false;
        if (clear) {
            TakeDestination(player, pos);
            return;
        }
    }
}

// ------------------------------------------------------------ keeper's place

void CSkill_KeepGoodPosition::Reset() {
    ResetBase(false);
    m_fMinDefenseDist = 0.0f;
    m_fMaxDefenseDist = 0.0f;
    m_fJiggleOffset = 1.0f;
}

// The jiggle offset goes first, then the minimum and maximum. Read and Compare depend on this
// order, which is not the order in Reset.
void CSkill_KeepGoodPosition::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteFloat(m_fJiggleOffset);
    snapshot.WriteFloat(m_fMinDefenseDist);
    snapshot.WriteFloat(m_fMaxDefenseDist);
}

void CSkill_KeepGoodPosition::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    snapshot.ReadFloat(m_fJiggleOffset);
    snapshot.ReadFloat(m_fMinDefenseDist);
    snapshot.ReadFloat(m_fMaxDefenseDist);
}

bool CSkill_KeepGoodPosition::Compare(CRobustSnapshot& snapshot, const char*) {
    bool same = CompareBase(snapshot);
    // Each comparison runs even after a difference, since it also moves the record on to the next
    // value.
    if (!CompareSkillFloat(snapshot, m_fJiggleOffset, "   <skill data> m_fJiggleOffset ", "!=")) same = false;
    if (!CompareSkillFloat(snapshot, m_fMinDefenseDist, "   <skill data> m_fMinDefenseDist ", "!=")) same = false;
    if (!CompareSkillFloat(snapshot, m_fMaxDefenseDist, "   <skill data> m_fMaxDefenseDist ", "!=")) same = false;
    return same;
}

// The ranges do not overlap, so the minimum, at most 91.44, stays below the maximum, at least
// 182.88.
void CSkill_KeepGoodPosition::DrawDefenseDistances() {
    m_fMinDefenseDist = QvRndFloatRange(-2.0f, 91.44f);
    m_fMaxDefenseDist = QvRndFloatRange(182.88f, 365.76f);
}

void CSkill_KeepGoodPosition::Start(CTeamPlayer*) { DrawDefenseDistances(); }

void CSkill_KeepGoodPosition::Update(CTeamPlayer* player) {
    m_sDebugText = "keep good position";
    if (QvRndFloat(1.0f) < 0.01f) DrawDefenseDistances();
    CSteering& steering = SteeringOf(player);
    // The target is refreshed on every update and set before the distance to it is asked for, so
    // the choice below uses the new point.
    steering.SetTargetDestination(AINeighbours.GetAngleNarrowingPosition(player->GetTeamID(), player->GetPlayerID()));
    // He makes straight for the target only when both it and the ball are far off. At 800 from the
    // target with the ball 1000 away, he still moves facing the ball.
    if (steering.GetDistanceToTarget() > 731.52f && steering.GetDistanceToBall() > 1371.6f)
        steering.UpdateMoveToTarget(true);
    else
        steering.UpdateMoveFacingBall(false);
}

void CSkill_KeepGoodPosition::RenderDebugInfo(CTeamPlayer* player) {
    if (!AINeighbours.AreTestbedDebugLinesShown()) return;
    const std::string text = "KeepGoodPosition: " + m_sDebugText;
    AINeighbours.AddDebugPlayerText(player->GetTeamID(), player->GetPlayerID(), 0xFF00FF00u, text.c_str());
}

// ------------------------------------------------------------ jostling

void CSkill_JostleForPosition::Start(CTeamPlayer* player) {
    // His own spot is the first target, so he holds his ground until a new spot is drawn.
    SteeringOf(player).SetTargetDestination(Flat(player->GetPosition()));
}

void CSkill_JostleForPosition::Update(CTeamPlayer* player) {
    // With an even draw over 0 to 1, a new spot comes in about 1 of 100 updates.
    if (QvRndFloat(1.0f) < 0.01f) ChooseNewSpot(player);
    SteeringOf(player).UpdateMoveFacingBall(false);
}

void CSkill_JostleForPosition::ChooseNewSpot(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    const QvVec3 here = Flat(player->GetPosition());
    QvVec3 spot = here;
    for (int32_t i = 0; i < c_iMaxSpotTries; ++i) {
        const float dx = QvRndFloatRange(-c_fSpotRange, c_fSpotRange);
        const float dy = QvRndFloatRange(-c_fSpotRange, c_fSpotRange);
        // Each try is measured from where he stands, not from the previous try, so the spot never
        // drifts beyond the range on either axis. If no try passes the test below, the last one
        // drawn is used.
        spot = {here.x + dx, here.y + dy, 0.0f};
        if (!AINeighbours.IsPosInExclusionZone(team, p, spot) && Pitch.IsInPlayArea(spot)) break;
    }
    SteeringOf(player).SetTargetDestination(spot);
}

// ------------------------------------------------------------ shooting place

QvVec3 CSkill_GetInShootingPos::ShootingPosition(int32_t team) {
    // Takes the pitch end with the other team's index: end 1 for team 0, end 0 for team 1. A
    // penalty spot at (1000, 0) gives x from 725.68 to 1274.32 and y from -640.08 to 640.08.
    const QvVec2 spot = Pitch.End(1 - team).PenaltySpotPos;
    const float x = spot.x + QvRndFloatRange(-274.32f, 274.32f);
    const float y = spot.y + QvRndFloatRange(-640.08f, 640.08f);
    return {x, y, 0.0f};
}

void CSkill_GetInShootingPos::Start(CTeamPlayer* player) {
    SteeringOf(player).SetTargetDestination(ShootingPosition(player->GetTeamID()));
}

void CSkill_GetInShootingPos::Update(CTeamPlayer* player) {
    // The steering keeps the place between redraws, so the movement call below needs no target of
    // its own.
    if (QvRndFloat(1.0f) < 0.01f) SteeringOf(player).SetTargetDestination(ShootingPosition(player->GetTeamID()));
    SteeringOf(player).UpdateMoveToTarget(true);
}
