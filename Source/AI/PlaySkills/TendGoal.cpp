/*
 * Drives the goalkeeper as a state machine whose current state is another skill, borrowed from the
 * skill pool and held in m_pSkill. Each update first picks the state from the phase of play, the
 * ball and who has it, and then runs it, so a decision takes effect in the same frame. States are
 * swapped through ChangeTo; Reset and Stop put a placeholder in instead. A snapshot holds the type
 * of the state followed by the state's own data, because the type is needed to get an object that
 * can read the rest.
 */
#include "AI/PlaySkills/TendGoal.h"

#include <cstdio>

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/Solvers/KeeperSolver.h"
#include "AI/Solvers/SolverGeometry.h"
#include "AI/Steering/Steering.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/GameControl/KeeperControl/KeeperControl.h"
#include "KeeperAction/KeeperSaves.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/Dribble.h"

using namespace SolverGeometry;

namespace {

constexpr uint32_t c_uRed = 0xFFFF0000u;
constexpr uint32_t c_uGreen = 0xFF00FF00u;
constexpr uint32_t c_uWhite = 0xFFFFFFFFu;
constexpr int32_t c_iPathLineFrames = 25;
constexpr float c_fDebugHeight = 5.0f;
// Marks a corner as long past once the keeper has the ball.
constexpr int32_t c_iCornerLongAgo = 99999;

CSkillPool& Pool() { return CSkillPool::GetInstance(); }

// -1: no state (a pool without the placeholder's class).
int32_t ReadStateType(CRobustSnapshot& snapshot) { return Pool().ReadStoredType(snapshot, "CSkillGK_TendGoal", true); }

CSteering& SteeringOf(CTeamPlayer* player) { return *player->GetSteering(); }

QvVec3 DefaultPosition(int32_t team) {
    QvVec3 pos;
    GetKeeperDefaultPosition(pos, team);
    return pos;
}

} // namespace

// Adds two offsets to the goal centre: one straight up the pitch, one along the ground towards the
// ball. He therefore shades to the side the corner comes from.
QvVec3 GetCornerDefencePosition(int32_t team) {
    const QvVec3 goal = Pitch.GetGoalCentre(team);
    const QvVec3 ahead = Pitch.OrientVectorForTeam(team, {1.0f, 0.0f, 0.0f});
    const QvVec3 towardsBall = Normalized(Flat(Ball.GetPos() - goal));
    return goal + ahead * CSkillGK_TendGoal::c_fCornerDefenceDepth +
           towardsBall * CSkillGK_TendGoal::c_fCornerDefenceTowardsBall;
}

// ------------------------------------------------------------ life cycle

void CSkillGK_TendGoal::ReplaceStateWithPlaceholder() {
    // The old state goes back to the pool before the pointer is overwritten, or it would be lost
    // to the pool. The pool may have no placeholder to give, so the methods here test m_pSkill
    // before using it.
    if (m_pSkill) Pool().ReleaseSkill(m_pSkill);
    m_pSkill = Pool().AcquireSkill(eSkill_DummySkill);
}

void CSkillGK_TendGoal::Reset() {
    m_bIsFinished = false;
    m_bIsInterruptable = false;
    ReplaceStateWithPlaceholder();
}

void CSkillGK_TendGoal::Stop(CTeamPlayer*) {
    // Unlike Reset, this leaves the skill finished and open to interruption.
    m_bIsFinished = true;
    m_bIsInterruptable = true;
    ReplaceStateWithPlaceholder();
}

const char* CSkillGK_TendGoal::GetName() const { return m_pSkill ? m_pSkill->GetName() : "TendGoal"; }

void CSkillGK_TendGoal::ChangeTo(CTeamPlayer* player, int32_t type) {
    // When the pool has no skill of the type, the present state simply carries on.
    if (ISkill* state = Pool().AcquireSkill(type)) ChangeState(player, state);
}

// ------------------------------------------------------------ decisions

void CSkillGK_TendGoal::Update(CTeamPlayer* player) {
    // Must come before the decision: a corner still counted as recent would send DecideLooseBall
    // into a save although he already has the ball.
    if (PlayerAction.IsPlayerWithBall(player->GetTeamID(), player->GetPlayerID()))
        GameController.m_iNumFramesSinceCornerKick = c_iCornerLongAgo;
    DecideByGamePlayState(player);
    CStateMachine::Update(player);
}

// Cases that return have settled the frame themselves. Those that break, and phases not listed,
// end at the bottom, where the placeholder takes over and he walks to his default position.
void CSkillGK_TendGoal::DecideByGamePlayState(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID();
    const bool ownBall = PlayerAction.m_iTeamWithBall == team;
    CSteering& steering = SteeringOf(player);
    switch (GamePlayState.State()) {
    case eGamePlay_InPlay: DecideInPlay(player); return;
    case eGamePlay_TakingThrowIn:
        // Both changes run every frame: the keeper-position state starts
        // afresh each frame of the throw.
        ChangeTo(player, eSkill_DummySkill);
        ChangeTo(player, eSkill_KeepGoodPosition);
        return;
    case eGamePlay_Corner:
        if (ownBall) {
            DecideInPlay(player);
            return;
        }
        break;
    case eGamePlay_TakingCorner:
        if (ownBall) {
            DecideInPlay(player);
            return;
        }
        // The placeholder keeps any earlier state from running while this code steers him to the
        // corner position directly.
        ChangeTo(player, eSkill_DummySkill);
        steering.SetTargetDestination(GetCornerDefencePosition(team));
        steering.UpdateMoveFacingBall(false);
        return;
    case eGamePlay_GoalKick: ChangeTo(player, eSkill_DummySkill); return;
    case eGamePlay_TakingGoalKick:
        // In this phase the distribution skill only aims.
        ChangeTo(player, ownBall ? eSkill_PutBallBackInPlay : eSkill_KeepGoodPosition);
        return;
    // Whatever state he is in is kept and goes on running.
    case eGamePlay_TakingPenalty: return;
    default: break;
    }
    ChangeTo(player, eSkill_DummySkill);
    steering.MoveToPosition(DefaultPosition(team));
}

void CSkillGK_TendGoal::DecideInPlay(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    // With the ball in the other team's half nothing below is considered, neither a save nor a
    // steal.
    if (Pitch.IsInOwnHalf(1 - team, Ball.GetPos())) {
        ChangeTo(player, eSkill_KeepGoodPosition);
        return;
    }
    // The catch-or-dive choice is skipped while a save is running, so it is not made again in the
    // middle of one.
    const bool saving = m_pSkill && m_pSkill->GetType() == eSkillGK_SaveBall;
    if (!saving && Distance2D(Ball.GetPos(), Pitch.GetGoalCentre(team)) < c_fSaveAttemptRange && IsBallOnPitch())
        ChooseKeeperCatchOrDive(team);
    if (Ball.IsAnimated()) {
        KeeperControl::TryStealFromBallHolder(team, p);
        CDribble::Start(team, p);
        // Asked again because the steal or the dribble start may have changed the ball. If it is
        // no longer animated, the present state is kept for this frame.
        if (Ball.IsAnimated()) {
            // A keeper whose level lets him read the shot reacts as to a loose ball while the ball
            // is still animated; the others treat it as held until it is released.
            if (GoalkeeperLevels.CanReadShot() && DoesBallTrajectoryIntersectGoalLine(team))
                DecideLooseBall(player);
            else
                DecideInPossession(player);
        }
    } else {
        DecideLooseBall(player);
    }
    CDribble::Start(team, p);
    DebugDrawPitchLine(Ball.GetPos(), Ball.GetFuturePos(c_iPathLineFrames), c_uWhite);
}

// Three cases: a team-mate has the ball and he keeps his position; he has it himself and
// distributes it from his hands or picks it up first; otherwise he reacts by how near his goal it
// is.
void CSkillGK_TendGoal::DecideInPossession(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    if (PlayerAction.m_iTeamWithBall == team) {
        if (PlayerAction.m_iActionPlayer != p) {
            ChangeTo(player, eSkill_KeepGoodPosition);
            return;
        }
        m_sStateText = "got Ball";
        if (PlayerAction.IsPlayerHoldingBall(team, p)) {
            m_sStateText = "Holding Ball";
            ChangeTo(player, eSkill_PutBallBackInPlay);
        } else {
            ChangeTo(player, eSkillGK_PickUpBall);
        }
        return;
    }
    ChangeTo(player, IsBallNearGoal(team) ? eSkillGK_AnimatedBallBehindDefense : eSkill_KeepGoodPosition);
}

// The order is the priority: a ball off the pitch, then a corner or a ball heading for the goal
// line, then one behind the defence, then plain positioning. A ball both on target and behind the
// defence is therefore a save.
void CSkillGK_TendGoal::DecideLooseBall(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID();
    if (!IsBallOnPitch()) {
        ChangeTo(player, eSkill_KeepGoodPosition);
        m_sStateText = "Ball off pitch: move to default pos";
        return;
    }
    if (GameController.WasCornerKickedRecently() || DoesBallTrajectoryIntersectGoalLine(team)) {
        // A save gives way to nothing; any other state gives way to a save.
        if (m_pSkill && m_pSkill->GetType() != eSkillGK_SaveBall) m_pSkill->SetInterruptable();
        ChangeTo(player, eSkillGK_SaveBall);
        return;
    }
    // The range is a fraction of the pitch length, so it grows and shrinks with the pitch.
    if (IsBallWithinDistanceOfGoal(team, c_fBehindDefenceRangeOfLength * Pitch.Length()) &&
        IsBallBehindDefenceCentrally(team)) {
        m_sStateText = "ball behind defense";
        // He leaves his goal only if both hold: player 0 is the quickest of his team to the ball,
        // and his team gets there before the other. Otherwise he stays in position.
        if (InterceptSolver.GetFastestPlayerToBall(team) == 0 && InterceptSolver.TeamReachesBallFirst(team)) {
            ChangeTo(player, eSkill_InterceptBall);
            m_sStateText = "intercepting ball";
        } else {
            ChangeTo(player, eSkill_KeepGoodPosition);
        }
        return;
    }
    ChangeTo(player, eSkill_KeepGoodPosition);
}

// ------------------------------------------------------------ record

void CSkillGK_TendGoal::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteInt(m_pSkill ? m_pSkill->GetType() : (int32_t)eSkill_None);
    if (m_pSkill) m_pSkill->Write(snapshot);
}

void CSkillGK_TendGoal::Read(CRobustSnapshot& snapshot) {
    // The type first (the ints are a sequence of their own): a refused
    // record leaves the skill as it was.
    const int32_t type = ReadStateType(snapshot);
    ReadBase(snapshot);
    // The stored state's own data says where it stands: not started.
    if (m_pSkill) Pool().ReleaseSkill(m_pSkill);
    // Taken by the stored type, so that the object reading the data is of the class that wrote it.
    m_pSkill = Pool().AcquireSkill(type);
    if (m_pSkill) m_pSkill->Read(snapshot);
}

bool CSkillGK_TendGoal::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    const bool base = CompareBase(snapshot);
    const int32_t type = ReadStateType(snapshot);
    const int32_t current = m_pSkill ? m_pSkill->GetType() : (int32_t)eSkill_None;
    // The base result comes last in the expression, so the state's data is compared and read even
    // when the base flags differ.
    if (type == current) return (!m_pSkill || m_pSkill->Compare(snapshot, prefix)) && base;
    char line[160];
    std::snprintf(line, sizeof line, "<skill data> m_pSkill : %s != %s", GetSkillTypeName(current),
                  GetSkillTypeName(type));
    PrintSnapShotCompareLine(line);
    // The stored data belongs to another class and cannot be compared with the current state. It
    // still has to be passed over, or whatever follows would be read from the wrong place.
    Pool().SkipStoredSkill(snapshot, type);
    return false;
}

// ------------------------------------------------------------ debug

void CSkillGK_TendGoal::RenderDebugInfo(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID();
    if (AINeighbours.AreTestbedDebugLinesShown()) {
        // Outlines the goal area in red while a loose ball is on course for the goal line, the
        // same trajectory test that makes DecideLooseBall choose a save.
        if (!Ball.IsAnimated() && DoesBallTrajectoryIntersectGoalLine(team)) {
            const CPitch::SEnd& end = Pitch.End(team);
            const QvVec3 a{end.GoalAreaMinPos.x, end.GoalAreaMinPos.y, c_fDebugHeight};
            const QvVec3 b{end.GoalAreaMaxPos.x, end.GoalAreaMinPos.y, c_fDebugHeight};
            const QvVec3 c{end.GoalAreaMaxPos.x, end.GoalAreaMaxPos.y, c_fDebugHeight};
            const QvVec3 d{end.GoalAreaMinPos.x, end.GoalAreaMaxPos.y, c_fDebugHeight};
            DebugDrawPitchLine(a, b, c_uRed);
            DebugDrawPitchLine(b, c, c_uRed);
            DebugDrawPitchLine(c, d, c_uRed);
            DebugDrawPitchLine(d, a, c_uRed);
        }
        if (m_pSkill) m_pSkill->RenderDebugInfo(player);
    }
    // Shown even when the testbed lines are off. Decisions that set no text leave the previous one
    // in place, so it can be older than the current state.
    const std::string text = "TendGoal: " + m_sStateText;
    AINeighbours.AddDebugPlayerText(team, player->GetPlayerID(), c_uGreen, text.c_str());
}

// The caller owns the new object; any other type gives null.
ISkill* NewTendGoalSkill(int32_t type) { return type == eSkillGK_TendGoal ? new CSkillGK_TendGoal() : nullptr; }
