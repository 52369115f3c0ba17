/*
 * Runs the keeper's distribution and the short steps of a computer team's set play, each as a
 * skill that is started, updated once a frame and written to or compared with a snapshot. The
 * keeper skill is a chain of early returns: he gets into position, then finds a receiver over
 * several frames, then turns and kicks. The pass skill needs its receivers and pass type set
 * between Reset and Start, because Start makes the choice. Write, Read and Compare must take their
 * fields in the same order, since a record holds values without names.
 */
#include "AI/PlaySkills/SetPlaySkills.h"

#include <cstdio>
#include <cstring>

#include "AI/PlaySkills/PlaySkillNeighbours.h"
#include "AI/PlayerUtility/QvPlayerUtilityFuncs.h"
#include "AI/SetPlays/SetPlayManager.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/Solvers/KeeperSolver.h"
#include "AI/Solvers/PassSolver.h"
#include "AI/Solvers/SolverGeometry.h"
#include "AI/Steering/Steering.h"
#include "AI/common/QvUtilityFuncs.h"
#include "AI/zones/CExclusionZones.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/KeeperControl/KeeperControl.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"

using SolverGeometry::Distance2D;
using SolverGeometry::Flat;

namespace {

constexpr float c_fGoalLineMargin = 182.88f; // 2 yards
// Longer than the goal-line margin and measured anew from where he stands, so the walk carries him
// past the margin instead of stopping on it.
constexpr float c_fStepOutDistance = 457.2f; // 5 yards
constexpr float c_fBootCampKickOut = 731.52f; // 8 yards
constexpr float c_fMinReceiverDistance = 182.88f;
constexpr float c_fMinBootCampDistance = 914.4f; // 10 yards
constexpr float c_fMarkedRadius = 457.2f;
// In radians: pi / 16.
constexpr float c_fSpaceFacingTolerance = 0.19634938f; // 11.25 degrees
constexpr int32_t c_iMinPossessionForOutsideTarget = 100;
constexpr uint32_t c_uBlue = 0xFF0000FFu;
constexpr uint32_t c_uRed = 0xFFFF0000u;

CSteering& SteeringOf(CTeamPlayer* player) { return *static_cast<CSteering*>(player->GetSteering()); }

void TurnTowards(CTeamPlayer* player, const QvVec3& pos) {
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(player->GetTeamID(), player->GetPlayerID(), pos);
}

bool IsDoingAction(int32_t team, int32_t player) {
    return PlayerAnim.Inst(team, player).State == CPlayerAnim::eState_DoingAction;
}

bool IsBootCampRunning() { return GameControlNeighbours.IsBootCampRunning(); }

// The point lies ahead of the keeper along his attacking direction.
bool IsAheadOf(CTeamPlayer* keeper, const QvVec3& pos) {
    QvVec3 to = Flat(pos) - Flat(keeper->GetPosition());
    // A point on the keeper's own spot has no direction. It counts as not ahead, and the normalise
    // below never gets a zero vector.
    if (QvVec3LengthSq(to) == 0.0f) return false;
    QvVec3Normalize(to, to);
    // Anything less than 90 degrees to either side of the attacking direction passes; a point
    // exactly level with him gives 0 and fails.
    return QvVec3Dot(to, keeper->GetAttackingDirection()) > 0.0f;
}

// The team whose players the receiver index names: the local human's while a
// lesson runs.
int32_t ReceiverTeam(int32_t keeperTeam) {
    if (!IsBootCampRunning()) return keeperTeam;
    const int32_t local = LocalHumanControl.LocalTeam();
    // The result indexes player tables, so a local team other than 0 or 1 falls back to the
    // keeper's own.
    return local == 0 || local == 1 ? local : keeperTeam;
}

void DebugText(CTeamPlayer* player, uint32_t colour, const char* text) {
    if (!AINeighbours.AreTestbedDebugLinesShown()) return;
    AINeighbours.AddDebugPlayerText(player->GetTeamID(), player->GetPlayerID(), colour, text);
}

// Compares the bits, not the values: 0.0 and -0.0 count as different, and two NaNs with the same
// bits count as equal. A restored record must match exactly, so there is no tolerance.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The stored x and y of a vector (z is not stored).
void ReadVector2(CRobustSnapshot& snapshot, QvVec3& v) {
    snapshot.ReadFloat(v.x);
    snapshot.ReadFloat(v.y);
    v.z = 0.0f;
}

// Reads both stored base bools; one label-only line when either differs.
bool CompareBaseLabelOnly(CRobustSnapshot& snapshot, bool finished, bool interruptable, const char* label) {
    // Both are read before either is tested, so the snapshot stands at the next field whatever the
    // result.
    bool storedFinished = false, storedInterruptable = false;
    snapshot.ReadBool(storedFinished);
    snapshot.ReadBool(storedInterruptable);
    if (storedFinished == finished && storedInterruptable == interruptable) return true;
    PrintSnapShotCompareLine(label);
    return false;
}

} // namespace

// ------------------------------------------------------------ distribution

void CSkill_PutBallBackInPlay::Reset() {
    // Also forgets the failed searches, so a restarted skill gets its full number of tries again.
    ResetBase(false);
    m_iReceiver = -1;
    m_vKickTarget = {0.0f, 0.0f, 0.0f};
    m_bHasPassOutStarted = false;
    m_iNumFramesSearchedForReceiverAtCurrentPos = 0;
}

// The state text is left out because Update rebuilds it each frame, and the search limit and throw
// range because they are fixed. A field added here must be added at the same place in Read and
// Compare.
void CSkill_PutBallBackInPlay::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteInt(m_iReceiver);
    snapshot.WriteBool(m_bHasPassOutStarted);
    snapshot.WriteInt(m_iNumFramesSearchedForReceiverAtCurrentPos);
    snapshot.WriteFloat(m_vKickTarget.x);
    snapshot.WriteFloat(m_vKickTarget.y);
}

void CSkill_PutBallBackInPlay::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    snapshot.ReadInt(m_iReceiver, -1, 4);
    snapshot.ReadBool(m_bHasPassOutStarted);
    snapshot.ReadInt(m_iNumFramesSearchedForReceiverAtCurrentPos);
    ReadVector2(snapshot, m_vKickTarget);
}

// A difference does not end the comparison: the remaining fields are still read, which reports
// every mismatch and leaves the snapshot at the end of this record.
bool CSkill_PutBallBackInPlay::Compare(CRobustSnapshot& snapshot, const char*) {
    bool same = CompareBase(snapshot);
    if (!CompareSkillInt(snapshot, m_iReceiver, "   <skill data> m_iReceiver ", "!=")) same = false;
    if (!CompareSkillBool(snapshot, m_bHasPassOutStarted, "   <skill data> m_bHasPassOutStarted ")) same = false;
    if (!CompareSkillInt(snapshot, m_iNumFramesSearchedForReceiverAtCurrentPos,
                         "   <skill data> m_iNumFramesSearchedForReceiverAtCurrentPos ", "!="))
        same = false;
    QvVec3 stored;
    ReadVector2(snapshot, stored);
    if (!SameFloat(stored.x, m_vKickTarget.x) || !SameFloat(stored.y, m_vKickTarget.y)) {
        char line[160];
        std::snprintf(line, sizeof line, "   <skill data> m_vKickTarget (%.2f, %.2f, %.2f)!=(%.2f, %.2f, %.2f)",
                      m_vKickTarget.x, m_vKickTarget.y, m_vKickTarget.z, stored.x, stored.y, stored.z);
        PrintSnapShotCompareLine(line);
        same = false;
    }
    return same;
}

void CSkill_PutBallBackInPlay::Start(CTeamPlayer* player) {
    Reset();
    // Only in open play does he stop first; at a goal kick this skill leaves his steering alone.
    if (GamePlayState.State() == eGamePlay_InPlay) SteeringOf(player).StopAndHoldPosition();
}

void CSkill_PutBallBackInPlay::Update(CTeamPlayer* player) {
    m_sStateText.clear();
    switch (GamePlayState.State()) {
    case eGamePlay_InPlay: DistributeFromHands(player); break;
    case eGamePlay_GoalKick:
    case eGamePlay_TakingGoalKick: AimGoalKick(player); break;
    default: break;
    }
}

// Each frame stops at the first condition not yet met: inside the area, far enough off the goal
// line, arrived at his steering target. Only then does a human or the search below decide the
// kick, so a keeper pushed out of place goes back to walking.
void CSkill_PutBallBackInPlay::DistributeFromHands(CTeamPlayer* keeper) {
    const int32_t team = keeper->GetTeamID(), p = keeper->GetPlayerID();
    CSteering& steering = SteeringOf(keeper);
    if (!IsPlayerSquareInPenaltyArea(team, p)) {
        QvVec3 home;
        GetKeeperDefaultPosition(home, team);
        steering.MoveToPositionKeepingFacing(home);
        m_sStateText += " |walking back";
        return;
    }
    const QvVec3 pos = Flat(keeper->GetPosition());
    const QvVec3 attack = keeper->GetAttackingDirection();
    // How far in front of his goal line he stands, along the pitch length.
    const float outFromLine = (pos.x - Pitch.GetGoalCentre(team).x) * attack.x;
    // Multiplying by attack.x makes the depth positive at both ends. With the goal at x = -5000,
    // the keeper at -4900 and attack.x = 1 it is 100; with 5000, 4900 and -1 it is also 100. Both
    // are within 182.88, so he steps out.
    if (outFromLine <= c_fGoalLineMargin) {
        steering.MoveToPositionKeepingFacing(pos + attack * c_fStepOutDistance);
        m_sStateText += " |Moving in front";
        return;
    }
    const CPlayerAnim::SInst& anim = PlayerAnim.Inst(team, p);
    // Passing the margin is not enough: he finishes the walk already under way before he looks for
    // a receiver.
    if (anim.State != CPlayerAnim::eState_TargetPosReached) {
        steering.MoveToPosition(anim.TargetPos);
        return;
    }
    const int32_t human = PlayerControllingGK(team);
    if (human != -1) {
        // The human's aim lands in m_vKickTarget, the same field the computer's choice uses, so
        // KickOut serves both. A press has no effect in a frame where KickOut refuses, for example
        // while he is still turning.
        AimWidget.TargetPos(team, human, m_vKickTarget);
        TurnTowards(keeper, m_vKickTarget);
        if (InputDevice.IsAction1PressedNotInUse(team, human)) KickOut(keeper);
        return;
    }
    ChooseReceiverAndPass(keeper);
}

// Spread over frames. A frame either searches, or follows a receiver found earlier, or, once the
// search limit is reached, plays into space. A receiver found in this frame is first aimed at in
// the next one.
void CSkill_PutBallBackInPlay::ChooseReceiverAndPass(CTeamPlayer* keeper) {
    const int32_t team = keeper->GetTeamID(), p = keeper->GetPlayerID();
    const bool opponentInZone = ExclusionZones.IsAnyOpponentInsideGoalkeeperZone();
    if (m_iReceiver != -1) {
        m_sStateText += " |selected " + std::to_string(m_iReceiver);
        // Read again each frame, so the target follows a receiver who is running.
        m_vKickTarget = Flat(PlayerAnim.Pos(ReceiverTeam(team), m_iReceiver));
        // With an opponent in the goalkeeper zone he only turns to his man; the pass waits until
        // the zone is empty.
        if (opponentInZone) {
            TurnTowards(keeper, m_vKickTarget);
            return;
        }
        UpdateTarget(keeper);
        m_sStateText += " |passing to selected";
        return;
    }
    // The count rises by one for each failed frame. With the limit of 100, frames 1 to 100 search
    // and the next one comes in here. Nothing in this branch lowers the count, so the search does
    // not resume until the skill is reset.
    if (m_iNumFramesSearchedForReceiverAtCurrentPos >= m_iSearchLimit) {
        if (opponentInZone) {
            keeper->FaceAttackingDirection();
            return;
        }
        if (IsBootCampRunning()) {
            // This point is 8 yards ahead, well inside the 30-yard throw range, so with the ball
            // in his hands KickOut makes it a throw.
            m_vKickTarget = Flat(keeper->GetPosition()) + keeper->GetAttackingDirection() * c_fBootCampKickOut;
            KickOut(keeper);
        } else {
            // A new point is drawn in each frame spent here, and the kick goes to the point of the
            // frame in which his facing is close enough. m_iReceiver is -1 on this path, so the
            // kick names nobody.
            m_vKickTarget = GetSpaceTarget(team);
            TurnTowards(keeper, m_vKickTarget);
            const CPlayerAnim::SInst& anim = PlayerAnim.Inst(team, p);
            const float diff = anim.CurrentFacingAngle - anim.DesiredFacingAngle;
            if ((diff < 0.0f ? -diff : diff) < c_fSpaceFacingTolerance)
                KickBall.DropKickToPos(team, p, m_vKickTarget, m_iReceiver);
        }
        m_sStateText += " |passing into space";
        return;
    }
    m_iReceiver = SelectReceiver(keeper);
    if (m_iReceiver == -1) {
        // While nobody is suitable he faces the origin of the pitch.
        TurnTowards(keeper, {0.0f, 0.0f, 0.0f});
        ++m_iNumFramesSearchedForReceiverAtCurrentPos;
    }
    m_sStateText += " |selecting player";
}

// Before the kick starts he is turned by his desired facing, which takes time; once it has started
// his current facing is set directly, to keep him in line with a moving receiver.
void CSkill_PutBallBackInPlay::UpdateTarget(CTeamPlayer* keeper) {
    const int32_t team = keeper->GetTeamID(), p = keeper->GetPlayerID();
    if (m_bHasPassOutStarted)
        PlayerAnim.SetCurrentFacingAngleFromTargetPos(team, p, m_vKickTarget);
    else
        TurnTowards(keeper, m_vKickTarget);
    // A target outside the play area is held back for a while, not refused for good: at 99 frames
    // of possession he waits, at 100 he plays the ball there anyway.
    if (!Pitch.IsInPlayArea(m_vKickTarget)) {
        DebugText(keeper, c_uRed, "TARGET OUT OF PLAY AREA!");
        if (BallPossession.m_iNumFramesBallCurrentlyInPossession < c_iMinPossessionForOutsideTarget) return;
    }
    // The aim of his pending kick: its vector.
    PlayerAction.m_aKickParams[team][p].m_vTarget = m_vKickTarget;
    DebugText(keeper, c_uRed, "************* UPDATING TARGET ***********");
    // During the throw or kick itself this returns at once, so it is the vector stored above that
    // carries a moved target to the pending kick.
    KickOut(keeper);
}

void CSkill_PutBallBackInPlay::KickOut(CTeamPlayer* keeper) {
    const int32_t team = keeper->GetTeamID(), p = keeper->GetPlayerID();
    // Both tests are needed: the first stops a second kick from starting over one in progress, the
    // second keeps the ball from leaving in a direction he is not facing.
    if (IsDoingAction(team, p) || !keeper->IsFacingPosition(m_vKickTarget)) return;
    // Measured from the ball, not from the keeper, and the limit itself still counts as a throw. A
    // target 20 yards off (1828.8) is thrown to; one 35 yards off (3200.4) gets a drop kick.
    if (Distance2D(Ball.GetPos(), m_vKickTarget) <= m_fThrowRange)
        KeeperControl::KeeperThrowToTarget(team, p, m_vKickTarget, m_iReceiver);
    else
        KickBall.DropKickToPos(team, p, m_vKickTarget, m_iReceiver);
    m_bHasPassOutStarted = true;
    // Reached only when a kick has really been started, so a refused attempt leaves the human in
    // control of the keeper.
    PlaySkillNeighbours.ReleasePlayerControllingGK(team);
}

void CSkill_PutBallBackInPlay::AimGoalKick(CTeamPlayer* keeper) {
    const int32_t team = keeper->GetTeamID(), p = keeper->GetPlayerID();
    // The choice is made afresh on every update, so a receiver who becomes marked or runs out of
    // play is dropped at the next one. No kick is started from here.
    m_iReceiver = SelectReceiver(keeper);
    m_vKickTarget = m_iReceiver != -1 ? Flat(PlayerAnim.Pos(ReceiverTeam(team), m_iReceiver)) : GetSpaceTarget(team);
    AimWidget.SetTargetPos(team, p, m_vKickTarget);
    AimWidget.SelectNearestReceiver(team, p);
}

// Tries its sources in order of priority: the local human during a lesson, then team-mates asking
// for the pass, then random draws. The first source that applies decides alone, even when its
// answer is -1.
int32_t CSkill_PutBallBackInPlay::SelectReceiver(CTeamPlayer* keeper) const {
    if (IsBootCampRunning()) {
        const int32_t t = LocalHumanControl.LocalTeam(), h = LocalHumanControl.LocalPlayer();
        // Checked before the position lookup, which uses both numbers as indices.
        if (t < 0 || t > 1 || h < 0 || h > 4) return -1;
        const QvVec3 pos = Flat(PlayerAnim.Pos(t, h));
        // The lesson has looser rules than IsSuitableReceiver: markers and the passing lane are
        // ignored, but he must be more than 10 yards away.
        const bool suitable = Pitch.IsInPlayArea(pos) &&
                              Distance2D(keeper->GetPosition(), pos) > c_fMinBootCampDistance && IsAheadOf(keeper, pos);
        return suitable ? h : -1;
    }
    int32_t requesters[5] = {};
    const int32_t count = PlaySkillNeighbours.GetPlayersRequestingPass(keeper->GetTeamID(), requesters);
    if (count > 0) {
        // The bound is capped at the five slots of requesters: a count of 3 gives 3, a count of 7
        // gives 5.
        const int32_t index = QvRndIntRange(0, count < 5 ? count : 5);
        const int32_t receiver = requesters[index];
        // An unsuitable requester is not replaced by another one or by a random draw. The frame
        // counts as a failed search, and the next frame draws again.
        return IsSuitableReceiver(keeper, receiver) ? receiver : -1;
    }
    // Draws can repeat, so a suitable team-mate may be missed in one frame; the caller's repeated
    // searches make up for that. The limit keeps the loop finite when nobody is suitable.
    for (int32_t draw = 0; draw < c_iMaxReceiverDraws; ++draw) {
        const int32_t receiver = QvRndIntRange(1, 5);
        if (IsSuitableReceiver(keeper, receiver)) return receiver;
    }
    return -1;
}

bool CSkill_PutBallBackInPlay::IsSuitableReceiver(CTeamPlayer* keeper, int32_t receiver) const {
    const int32_t team = keeper->GetTeamID();
    // The index can come from the request hook, so its range is tested before anything looks the
    // player up.
    if (receiver < 0 || receiver > 4 || !IsPlayerActive(team, receiver)) return false;
    const QvVec3 pos = Flat(PlayerAnim.Pos(team, receiver));
    if (!Pitch.IsInPlayArea(pos)) return false;
    const QvVec3 from = Flat(keeper->GetPosition());
    const float d = Distance2D(from, pos);
    // Written as a negated range so that a NaN distance is refused too.
    if (!(d > c_fMinReceiverDistance && d < Pitch.FieldMaxPos().x)) return false;
    if (!IsAheadOf(keeper, pos)) return false;
    if (!IsPosClearOfOpponents(team, c_fMarkedRadius, pos)) return false;
    return CPassSolver::CanPassBetweenPositions(from, pos, team);
}

QvVec3 CSkill_PutBallBackInPlay::GetSpaceTarget(int32_t team) {
    QvVec3 target = {0.0f, 0.0f, 0.0f};
    for (int32_t draw = 0; draw < c_iMaxSpaceDraws; ++draw) {
        // Drawn as for a team attacking towards positive x: up to 15 yards behind the halfway line
        // and 20 yards to either side. The orient call then turns the point to the team's real
        // direction.
        const float x = QvRndFloatRange(-1371.6f, 0.0f);
        const float y = QvRndFloatRange(-1828.8f, 1828.8f);
        QvVec2 v{x, y};
        Pitch.OrientVector2ForTeamInPlace(team, v);
        target = {v.x, v.y, 0.0f};
        if (AreTeamMatesNearerToPoint(team, target)) break;
    }
    return target;
}

void CSkill_PutBallBackInPlay::RenderDebugInfo(CTeamPlayer* player) {
    if (!AINeighbours.AreTestbedDebugLinesShown()) return;
    const std::string text = "PutBallBackInPlay: " + m_sStateText;
    AINeighbours.AddDebugPlayerText(player->GetTeamID(), player->GetPlayerID(), c_uBlue, text.c_str());
    DebugDrawPitchLine(player->GetPosition(), m_vKickTarget, c_uBlue);
}

// ------------------------------------------------------------ pass to chosen team-mates

void CSkill_PassBallToPlayers::Reset() {
    // Wipes the receiver bits and the pass type as well, so it must come before they are set up,
    // never between set-up and Start.
    ResetBase(false);
    m_PotentialReceivers = 0;
    m_iSelectedReceiver = -1;
    m_vTarget = {0.0f, 0.0f, 0.0f};
    m_ePassType = 0;
    m_bBallHasBeenKicked = false;
    m_bHasTerminated = false;
}

void CSkill_PassBallToPlayers::AddPotentialReceiver(int32_t player) {
    // One bit per player: with player 1 already in (2), adding player 3 gives 2 | 8 = 10. Adding
    // the same player twice changes nothing.
    if (player >= 1 && player <= 4) m_PotentialReceivers = (uint8_t)(m_PotentialReceivers | (1u << player));
}

void CSkill_PassBallToPlayers::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteBool(m_bHasTerminated);
    snapshot.WriteInt(m_iSelectedReceiver);
    snapshot.WriteFloat(m_vTarget.x);
    snapshot.WriteFloat(m_vTarget.y);
    snapshot.WriteInt(m_PotentialReceivers);
    snapshot.WriteInt(m_ePassType);
    snapshot.WriteBool(m_bBallHasBeenKicked);
}

void CSkill_PassBallToPlayers::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    snapshot.ReadBool(m_bHasTerminated);
    snapshot.ReadInt(m_iSelectedReceiver, -1, 4);
    ReadVector2(snapshot, m_vTarget);
    int32_t bits = 0;
    // The range check still lets through values with bit 0 set, such as 1. That does no harm,
    // since Start looks only at the bits of players 1 to 4.
    snapshot.ReadInt(bits, 0, c_iReceiverBits);
    m_PotentialReceivers = (uint8_t)bits;
    snapshot.ReadInt(m_ePassType);
    snapshot.ReadBool(m_bBallHasBeenKicked);
}

bool CSkill_PassBallToPlayers::Compare(CRobustSnapshot& snapshot, const char*) {
    bool same = CompareBaseLabelOnly(snapshot, m_bIsFinished, m_bIsInterruptable,
                                     "   <CSkill_PassBallToPlayers> m_bIsFinished or m_bIsInterruptable");
    // Reads its value whether or not an earlier field differed, so the fields after it stay in
    // step.
    auto flag = [&](bool current, const char* label) {
        bool stored = false;
        snapshot.ReadBool(stored);
        if (stored == current) return;
        PrintSnapShotCompareLine(label);
        same = false;
    };
    flag(m_bHasTerminated, "   <CSkill_PassBallToPlayers> m_bHasTerminated");
    if (!CompareSkillIntLabelOnly(snapshot, m_iSelectedReceiver, "   <CSkill_PassBallToPlayers> m_iSelectedReceiver"))
        same = false;
    QvVec3 stored;
    ReadVector2(snapshot, stored);
    // The height is not in the record, so any other than zero would be lost on a restore; it is
    // reported as a difference even when x and y agree.
    if (!SameFloat(stored.x, m_vTarget.x) || !SameFloat(stored.y, m_vTarget.y) || !SameFloat(m_vTarget.z, 0.0f)) {
        PrintSnapShotCompareLine("   <CSkill_PassBallToPlayers> m_vTarget");
        same = false;
    }
    if (!CompareSkillIntLabelOnly(snapshot, m_PotentialReceivers, "   <CSkill_PassBallToPlayers> m_PotentialReceivers"))
        same = false;
    if (!CompareSkillIntLabelOnly(snapshot, m_ePassType, "   <CSkill_PassBallToPlayers> m_ePassType")) same = false;
    flag(m_bBallHasBeenKicked, "   <CSkill_PassBallToPlayers> m_bBallHasBeenKicked");
    return same;
}

void CSkill_PassBallToPlayers::Start(CTeamPlayer* player) {
    // Sets the flags one by one instead of calling Reset, which would erase the receivers and pass
    // type just set up.
    m_bIsFinished = false;
    m_bIsInterruptable = true;
    m_bBallHasBeenKicked = false;
    // Nobody to pass to: over at once, without a draw.
    if ((m_PotentialReceivers & c_iReceiverBits) == 0) {
        m_bIsFinished = true;
        m_bHasTerminated = true;
        return;
    }
    // Draws until a listed player comes up. With bits 10 (players 1 and 3) a draw of 2 gives 10 &
    // 4 = 0 and is repeated, while 3 gives 8 and is taken. The empty check above is what
    // guarantees an end.
    int32_t receiver = 0;
    do {
        receiver = QvRndIntRange(1, 5);
    } while ((m_PotentialReceivers & (1u << receiver)) == 0);
    m_iSelectedReceiver = receiver;
    const int32_t team = player->GetTeamID();
    // The target is fixed here once; Update does not follow the receiver if he moves on while the
    // passer is turning. A type other than 1 or 2 aims at the origin.
    switch (m_ePassType) {
    case 1: m_vTarget = Flat(PlayerAnim.Pos(team, receiver)); break;
    case 2:
        AimWidget.CalcLeadingPassPos(m_vTarget, team, player->GetPlayerID(), receiver);
        // The record keeps the target in the pitch plane only.
        m_vTarget = Flat(m_vTarget);
        break;
    default: m_vTarget = {0.0f, 0.0f, 0.0f}; break;
    }
}

void CSkill_PassBallToPlayers::Update(CTeamPlayer* player) {
    if (m_bHasTerminated) return;
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    // The flag makes the pass a single event: until he faces the target each frame only turns him,
    // and after the kick this block is skipped.
    if (!m_bBallHasBeenKicked) {
        if (player->IsFacingPosition(m_vTarget)) {
            KickBall.PassToPos(team, p, m_vTarget, m_iSelectedReceiver);
            m_bBallHasBeenKicked = true;
        } else {
            TurnTowards(player, m_vTarget);
        }
    }
    // Also tested in the frame of the kick. The skill therefore lasts through the kick only if the
    // player is already in the doing-action state when PassToPos returns.
    if (m_bBallHasBeenKicked && !IsDoingAction(team, p)) {
        // The two flags answer different questions: this one opens IsInterruptable, the next one
        // makes HasCompleted true.
        m_bIsFinished = true;
        m_bHasTerminated = true;
    }
}

// ------------------------------------------------------------ wait for the pass

bool CSkill_WaitForBallToBePassed::Compare(CRobustSnapshot& snapshot, const char*) {
    return CompareBaseLabelOnly(snapshot, m_bIsFinished, m_bIsInterruptable,
                                "   <skill data> m_bIsFinished or m_bIsInterruptable");
}

void CSkill_WaitForBallToBePassed::Update(CTeamPlayer* player) { TurnTowards(player, Ball.GetPos()); }

// The kicking team is not compared.
bool CSkill_WaitForBallToBePassed::HasCompleted(CTeamPlayer* player) {
    // The answer comes from the blackboard alone. The skill keeps no progress of its own, which is
    // why its record needs nothing beyond the base flags.
    const CBlackboard& board = CBlackboard::GetInstance();
    return board.IsPassInPlay() && board.GetReceiver() == player->GetPlayerID();
}

// ------------------------------------------------------------ end of the play

void CSkill_TerminateSetPlay::Reset() {
    ResetBase(false);
    m_bTerminated = false;
}

void CSkill_TerminateSetPlay::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteBool(m_bTerminated);
}

void CSkill_TerminateSetPlay::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    snapshot.ReadBool(m_bTerminated);
}

bool CSkill_TerminateSetPlay::Compare(CRobustSnapshot& snapshot, const char*) {
    // All three values are read first, so the early returns below still leave the snapshot at the
    // end of this record.
    bool finished = false, interruptable = false, terminated = false;
    snapshot.ReadBool(finished);
    snapshot.ReadBool(interruptable);
    snapshot.ReadBool(terminated);
    if (finished != m_bIsFinished || interruptable != m_bIsInterruptable) {
        PrintSnapShotCompareLine("   <skill data> m_bIsFinished or m_bIsInterruptable");
        return false;
    }
    if (terminated != m_bTerminated) {
        PrintSnapShotCompareLine("   <skill data> m_bTerminated");
        return false;
    }
    return true;
}

// The play's end gives the player his default skill in place of this one,
// so nothing of this skill is touched after it.
void CSkill_TerminateSetPlay::Update(CTeamPlayer* player) {
    m_bTerminated = true;
    SetPlayManager.EndTeamSetPlay(player->GetTeamID());
}

// The caller owns the new object. Null for any other type lets NewPlayingSkillPrototype go on to
// the next group.
ISkill* NewSetPlaySkill(int32_t type) {
    switch (type) {
    case eSkill_PutBallBackInPlay: return new CSkill_PutBallBackInPlay();
    case eSkill_PassBallToPlayers: return new CSkill_PassBallToPlayers();
    case eSkill_WaitForBallToBePassed: return new CSkill_WaitForBallToBePassed();
    case eSkill_TerminateSetPlay: return new CSkill_TerminateSetPlay();
    default: return nullptr;
    }
}
