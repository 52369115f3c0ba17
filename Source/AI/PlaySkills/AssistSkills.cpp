/*
 * Runs short assists that steer a player in the human's place: chasing the ball, a quick kick, a
 * quick tackle and a move to the aimed point. Start takes the player over and picks a target,
 * Update steers towards it frame by frame, and Stop clears the pitch marker and unlocks the aim.
 * The flag m_bAlignToAimWidgetAndTerminate splits Update in two: while it is false the player
 * pursues the target, and once it is true he stops and turns to the aim until the skill is
 * finished. Write, Read and Compare handle the same fields in the same order, so a new field has
 * to go into all three at the same place.
 */
#include "AI/PlaySkills/AssistSkills.h"

#include <bit>
#include <cstdio>

#include "AI/PlaySkills/PlaySkillNeighbours.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/DummySkill.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/Steering/Steering.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameController/ControlHandlers.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/FootInTackle.h"
#include "Player/PlayerAction/RunningLongPass.h"
#include "Player/PlayerAnim.h"
#include "PlayerRecords/PlayerStats.h"

namespace {

// Colours are packed with alpha in the top byte, then red, green and blue, which is why yellow has
// both the red and the green byte full.
constexpr uint32_t c_uRed = 0xFFFF0000u;
constexpr uint32_t c_uGreen = 0xFF00FF00u;
constexpr uint32_t c_uBlue = 0xFF0000FFu;
constexpr uint32_t c_uYellow = 0xFFFFFF00u;
constexpr uint32_t c_uBlack = 0xFF000000u;
// The same red as above at partial opacity: the alpha byte 0x4F is 79 of 255, about 31 percent.
constexpr uint32_t c_uPitchLineColour = 0x4FFF0000u;
constexpr float c_fDebugHeight = 5.0f;
constexpr int32_t c_iLastFuturePathFrame = 99;
// How far the carried ball's point moves towards the approach around its holder.
constexpr float c_fApproachBlend = 0.2f;

constexpr const char* c_szSteerLabel = "   <skill data> m_bSteerToTargetOriented ";
constexpr const char* c_szAlignLabel = "   <skill data> m_bAlignToAimWidgetAndTerminate ";
constexpr const char* c_szMovementKeyLabel = "   <skill data> m_bIsAlreadyPressingAMovementKey ";
constexpr const char* c_szB1Label = "   <skill data> m_bIsAlreadyPressingB1 ";
constexpr const char* c_szB2Label = "   <skill data> m_bIsAlreadyPressingB2 ";
constexpr const char* c_szUsedLabel = "   <skill data> m_iTimeUsedSoFar ";
constexpr const char* c_szAvailableLabel = "   <skill data> m_iTimeAvailable ";
constexpr const char* c_szTeamLabel = "   <skill data> m_iTeamControlingBall ";
constexpr const char* c_szPlayerLabel = "   <skill data> m_iPlayerControlingBall ";
constexpr const char* c_szAnimatedLabel = "   <skill data> m_bIsBallAnimated ";
constexpr const char* c_szSpaced = " != ";

int32_t TeamOf(const CTeamPlayer* player) { return player->GetTeamID(); }
int32_t IdOf(const CTeamPlayer* player) { return player->GetPlayerID(); }
CSteering& SteeringOf(CTeamPlayer* player) { return *player->GetSteering(); }

// Drops the height so that targets and start positions lie on the ground plane.
QvVec3 Flat(const QvVec3& v) { return {v.x, v.y, 0.0f}; }

// The target begins at the origin, so that is the answer should TargetPos write nothing to it.
QvVec3 AimTarget(int32_t team, int32_t player) {
    QvVec3 target = {0.0f, 0.0f, 0.0f};
    AimWidget.TargetPos(team, player, target);
    return target;
}

// What every assist's Start does first: the human lets go of the player, and
// his aim follows the ball.
void TakeFromHuman(int32_t team, int32_t player) {
    GameController.Inst(team, player).m_bIsHumanInControl = false;
    AimWidget.LockOntoBall(team, player);
}

// What every interception and quick assist's Stop does.
void HideAndUnlock(int32_t team, int32_t player) {
    PlaySkillNeighbours.HideInterceptDisk(team, player);
    AimWidget.Unlock(team, player);
}

// A key's "held since Start" flag only ever goes from true to false.
void ClearIfReleased(bool& flag, bool pressed) {
    if (!pressed) flag = false;
}

// The target's x and y, as the record keeps them.
void WriteTargetXY(CRobustSnapshot& snapshot, const QvVec3& v) { snapshot.WriteVec2(v.x, v.y); }

// Compares bit patterns rather than values, because peers must agree exactly: 0.0 and -0.0 count
// as different here, while two identical NaN patterns count as equal. Both floats are read before
// the test, so the snapshot has moved past them whatever the result.
bool CompareTargetXY(CRobustSnapshot& snapshot, const QvVec3& current) {
    QvVec3 stored = {0.0f, 0.0f, 0.0f};
    snapshot.ReadVec2(stored);
    if (std::bit_cast<uint32_t>(stored.x) == std::bit_cast<uint32_t>(current.x) &&
        std::bit_cast<uint32_t>(stored.y) == std::bit_cast<uint32_t>(current.y))
        return true;
    char line[256];
    // The current value is printed first and the stored one second. With two decimals, values that
    // differ only in their low bits look alike in the message although the comparison failed. The
    // record carries x and y alone, so z takes no part in the test.
    std::snprintf(line, sizeof line, "m_vInterceptTarget: (%.2f, %.2f, %.2f) != (%.2f, %.2f, %.2f)", current.x,
                  current.y, current.z, stored.x, stored.y, stored.z);
    PrintSnapShotCompareLine(line);
    return false;
}

bool CompareSpacedBool(CRobustSnapshot& snapshot, bool current, const char* label) {
    return CompareSnapShotBool(snapshot, current, nullptr, label);
}

} // namespace

// Creates the skill object for a type, or answers null for a type that is not an assist. Nothing
// here keeps the pointer, so the object belongs to whoever asked for it.
ISkill* NewAssistSkill(int32_t type) {
    switch (type) {
    case eSkillHA_InterceptBall: return new CSkillHA_InterceptBall();
    case eSkillHA_InterceptBallAfterPlayerSwitch: return new CSkillHA_InterceptBallAfterPlayerSwitch();
    case eSkillHA_QuickKickBall: return new CSkillHA_QuickKickBall();
    case eSkillHA_QuickTackle: return new CSkillHA_QuickTackle();
    case eSkillHA_MoveToPosition: return new CSkillHA_MoveToPosition();
    case eSkillHA_DummySkill: return new CSkillHA_DummySkill();
    default: return nullptr;
    }
}

// ------------------------------------------------------------ interception

template <class Derived, int32_t Type>
void TSkillHA_Intercept<Derived, Type>::Reset() {
    // The start position is left alone here; Start sets it after calling Reset.
    this->ResetBase(false);
    m_vInterceptTarget = {0.0f, 0.0f, 0.0f};
    m_bSteerToTargetOriented = false;
    m_bIsAlreadyPressingB1 = false;
    m_bIsAlreadyPressingB2 = false;
    m_bIsAlreadyPressingAMovementKey = false;
    m_bAlignToAimWidgetAndTerminate = false;
    m_iTimeUsedSoFar = 0;
    // -1 stands for no player and no team, and is also the lower bound Read gives for both fields.
    m_iPlayerControlingBall = -1;
    m_iTeamControlingBall = -1;
    m_bIsBallAnimated = false;
    m_iTimeAvailable = 0;
}

template <class Derived, int32_t Type>
void TSkillHA_Intercept<Derived, Type>::Write(CRobustSnapshot& snapshot) {
    // The base fields go first, as Read and Compare take them first too.
    this->WriteBase(snapshot);
    snapshot.WriteBool(m_bSteerToTargetOriented);
    snapshot.WriteBool(m_bAlignToAimWidgetAndTerminate);
    snapshot.WriteBool(m_bIsAlreadyPressingAMovementKey);
    snapshot.WriteBool(m_bIsAlreadyPressingB1);
    snapshot.WriteBool(m_bIsAlreadyPressingB2);
    WriteTargetXY(snapshot, m_vInterceptTarget);
    snapshot.WriteInt(m_iTimeUsedSoFar);
    snapshot.WriteInt(m_iTimeAvailable);
    snapshot.WriteInt(m_iTeamControlingBall);
    snapshot.WriteInt(m_iPlayerControlingBall);
    snapshot.WriteBool(m_bIsBallAnimated);
}

template <class Derived, int32_t Type>
void TSkillHA_Intercept<Derived, Type>::Read(CRobustSnapshot& snapshot) {
    this->ReadBase(snapshot);
    snapshot.ReadBool(m_bSteerToTargetOriented);
    snapshot.ReadBool(m_bAlignToAimWidgetAndTerminate);
    snapshot.ReadBool(m_bIsAlreadyPressingAMovementKey);
    snapshot.ReadBool(m_bIsAlreadyPressingB1);
    snapshot.ReadBool(m_bIsAlreadyPressingB2);
    snapshot.ReadVec2(m_vInterceptTarget);
    snapshot.ReadInt(m_iTimeUsedSoFar);
    snapshot.ReadInt(m_iTimeAvailable);
    // The bounds admit -1 for nobody, teams 0 and 1, and players 0 to 4.
    snapshot.ReadInt(m_iTeamControlingBall, -1, 1);
    snapshot.ReadInt(m_iPlayerControlingBall, -1, 4);
    snapshot.ReadBool(m_bIsBallAnimated);
}

template <class Derived, int32_t Type>
bool TSkillHA_Intercept<Derived, Type>::Compare(CRobustSnapshot& snapshot, const char*) {
    // Each comparison stands to the left of "&& same", so it runs even after an earlier mismatch.
    // Written the other way round, the first difference would short-circuit the rest, leaving
    // their values unread in the snapshot and their mismatches unreported.
    bool same = this->CompareBase(snapshot);
    same = CompareSpacedBool(snapshot, m_bSteerToTargetOriented, c_szSteerLabel) && same;
    same = CompareSkillBool(snapshot, m_bAlignToAimWidgetAndTerminate, c_szAlignLabel) && same;
    same = CompareSkillBool(snapshot, m_bIsAlreadyPressingAMovementKey, c_szMovementKeyLabel) && same;
    same = CompareSkillBool(snapshot, m_bIsAlreadyPressingB1, c_szB1Label) && same;
    same = CompareSkillBool(snapshot, m_bIsAlreadyPressingB2, c_szB2Label) && same;
    same = CompareTargetXY(snapshot, m_vInterceptTarget) && same;
    same = CompareSkillInt(snapshot, m_iTimeUsedSoFar, c_szUsedLabel, c_szSpaced) && same;
    same = CompareSkillInt(snapshot, m_iTimeAvailable, c_szAvailableLabel, c_szSpaced) && same;
    same = CompareSkillInt(snapshot, m_iTeamControlingBall, c_szTeamLabel, c_szSpaced) && same;
    same = CompareSkillInt(snapshot, m_iPlayerControlingBall, c_szPlayerLabel, c_szSpaced) && same;
    same = CompareSpacedBool(snapshot, m_bIsBallAnimated, c_szAnimatedLabel) && same;
    return same;
}

// Remembers who has the ball and whether it is animated. Chase holds these three values against
// the live ones to notice that the situation changed, and they are part of the snapshot so that a
// restored skill reaches the same decision.
template <class Derived, int32_t Type>
void TSkillHA_Intercept<Derived, Type>::StoreBallOwner() {
    m_iTeamControlingBall = PlayerAction.m_iTeamWithBall;
    m_iPlayerControlingBall = PlayerAction.m_iActionPlayer;
    m_bIsBallAnimated = Ball.IsAnimated();
}

template <class Derived, int32_t Type>
void TSkillHA_Intercept<Derived, Type>::Start(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    this->m_bIsFinished = false;
    // Must come before the assignments below, since it would wipe the ball owner, the key flags
    // and the target.
    Reset();
    StoreBallOwner();
    m_vStartPos = Flat(player->GetPosition());
    TakeFromHuman(team, id);
    m_bAlignToAimWidgetAndTerminate = false;
    // The flags record keys that were down already at the start, so that a held key can be told
    // from a new press. After a player switch the movement key counts as not held, and since
    // Update only ever clears the flag it stays false for the whole skill.
    m_bIsAlreadyPressingAMovementKey = c_bAfterSwitch ? false : InputDevice.IsDirectionPressed(team, id);
    m_bIsAlreadyPressingB1 = InputDevice.IsAction1PressedNotInUse(team, id);
    m_bIsAlreadyPressingB2 = InputDevice.IsAction2PressedNotInUse(team, id);
    // The time budget in frames; Update counts against it and ends the chase when it is exceeded.
    m_iTimeAvailable = PlayerStats.GetNumInterceptFramesRemaining(team, id);
    m_vInterceptTarget = InterceptSolver.GetInterceptPosition(team, id);
    int32_t frames = 0;
    // The answer selects the way of moving in Chase: true means stepping towards a kept target
    // while facing the aim, false means running to an intercept point asked for anew each frame.
    m_bSteerToTargetOriented = InterceptSolver.CanWinBall(team, id, m_vInterceptTarget, frames);
    // Flattened after CanWinBall has been given the target, so no height is left in it whatever
    // the solver worked with.
    m_vInterceptTarget = Flat(m_vInterceptTarget);
    KickBar.ResetPlayer(team, id);
}

template <class Derived, int32_t Type>
void TSkillHA_Intercept<Derived, Type>::Update(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    CSteering& steering = SteeringOf(player);
    // Pursuit phase. Several conditions below can raise the flag, and the check at the end of the
    // method then already calls Close in the same frame instead of steering once more.
    if (!m_bAlignToAimWidgetAndTerminate) {
        StartTacklesIfAllowed(team, id);
        StartDribble(team, id);
        ClearIfReleased(m_bIsAlreadyPressingAMovementKey, InputDevice.IsDirectionPressed(team, id));
        ClearIfReleased(m_bIsAlreadyPressingB1, InputDevice.IsAction1PressedNotInUse(team, id));
        ClearIfReleased(m_bIsAlreadyPressingB2, InputDevice.IsAction2PressedNotInUse(team, id));
        // The kick bar is brought up to date before the header or kick that depends on it is
        // tried.
        KickBar.UpdatePlayer(team, id);
        if (HeadOrKickByKickBar(team, id)) m_bAlignToAimWidgetAndTerminate = true;
        PlaySkillNeighbours.ShowInterceptDisk(team, id, m_vInterceptTarget);
        // The line is drawn for a locally controlled player alone and vanishes once the time
        // budget is used up.
        if (LocalHumanControl.IsControlled(team, id) && m_iTimeUsedSoFar < m_iTimeAvailable)
            PlaySkillNeighbours.AddPitchLine(Flat(player->GetPosition()), m_vInterceptTarget, c_uPitchLineColour);
        // The two skills end differently. After a player switch the chase ends as soon as any
        // player has the ball; the ordinary interception lasts as long as the second action key is
        // held and ends when it is let go.
        if constexpr (c_bAfterSwitch) {
            if (PlayerAction.m_iPlayerWithBall != -1) m_bAlignToAimWidgetAndTerminate = true;
        } else {
            if (!InputDevice.IsAction2PressedNotInUse(team, id)) m_bAlignToAimWidgetAndTerminate = true;
        }
        // Time is charged only while the player is still on his way; waiting at the target costs
        // nothing.
        if (!steering.IsAtTargetDestination()) {
            ++m_iTimeUsedSoFar;
            // The level is cleared first and then adjusted by the share of time left, so the
            // frames do not add up on one another. With 50 frames available, 10 used and a maximum
            // of 100, the share passed is (50 - 10) / 100 = 0.4.
            PlayerStats.Player(team, id).InterceptLevel = 0.0f;
            PlayerStats.AdjustInterceptLevel(team, id,
                                             (float)(m_iTimeAvailable - m_iTimeUsedSoFar) /
                                                 (float)PlayerStats.GetMaxInterceptFramesAllowedForPlayer(team, id));
        }
        // The comparison is strict: with 50 frames available the 50th counted frame still chases
        // and the 51st ends it. Having won the ball ends it as well, whatever time is left.
        if (m_iTimeUsedSoFar > m_iTimeAvailable || PlayerAction.IsPlayerWithBall(team, id)) {
            m_bAlignToAimWidgetAndTerminate = true;
            steering.StopAndHoldPosition();
        }
    }
    if (m_bAlignToAimWidgetAndTerminate)
        Close(player);
    else
        Chase(player);
}

template <class Derived, int32_t Type>
void TSkillHA_Intercept<Derived, Type>::Chase(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    CSteering& steering = SteeringOf(player);
    // A change of ball holder, or of the ball being animated, makes the earlier verdict stale, so
    // the solver is asked again. Without a change a winnable target stays where it is, which keeps
    // the player from swerving after a new point each frame.
    if (m_iTeamControlingBall != PlayerAction.m_iTeamWithBall ||
        m_iPlayerControlingBall != PlayerAction.m_iActionPlayer || m_bIsBallAnimated != Ball.IsAnimated()) {
        StoreBallOwner();
        int32_t frames = 0;
        m_bSteerToTargetOriented = InterceptSolver.CanWinBall(team, id, m_vInterceptTarget, frames);
        m_vInterceptTarget = Flat(m_vInterceptTarget);
    }
    // With no winnable point to hold on to, the intercept position is followed frame by frame.
    if (!m_bSteerToTargetOriented) m_vInterceptTarget = Flat(InterceptSolver.GetInterceptPosition(team, id));
    steering.SetTargetDestination(m_vInterceptTarget);
    // The player faces the aim while stepping to a winnable ball, ready to play it that way;
    // otherwise he simply runs to the target.
    if (m_bSteerToTargetOriented) {
        steering.SetLookAtTarget(AimTarget(team, id));
        steering.StepRelativeToLookAt(true);
    } else {
        steering.UpdateMoveToTarget(true);
    }
    if (steering.IsAtTargetDestination()) steering.ArriveAtTarget();
}

template <class Derived, int32_t Type>
void TSkillHA_Intercept<Derived, Type>::Close(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    // Until the player has stopped and faces the aim, the skill stays unfinished. After that it
    // still waits as long as the second action key is held without the ball, keeping the kick bar
    // alive so that a header or kick can yet happen; letting go of the key or getting the ball
    // finishes it.
    if (StopAndFaceAim(team, id)) {
        if (!PlayerAction.IsPlayerWithBall(team, id) && InputDevice.IsAction2PressedNotInUse(team, id)) {
            KickBar.UpdatePlayer(team, id);
            HeadOrKickByKickBar(team, id);
        } else {
            this->m_bIsFinished = true;
        }
    }
    // Tackles and dribbles remain on offer while closing, including on the frame that finishes the
    // skill.
    StartTacklesIfAllowed(team, id);
    StartDribble(team, id);
}

template <class Derived, int32_t Type>
void TSkillHA_Intercept<Derived, Type>::Stop(CTeamPlayer* player) {
    HideAndUnlock(TeamOf(player), IdOf(player));
}

template <class Derived, int32_t Type>
void TSkillHA_Intercept<Derived, Type>::RenderDebugInfo(CTeamPlayer* player) {
    // Draws nothing without a player or with the test lines switched off; the null check has to
    // come first because the player is used right below.
    if (!player || !AINeighbours.AreTestbedDebugLinesShown()) return;
    const int32_t team = TeamOf(player), id = IdOf(player);
    QvVec3 start = m_vStartPos;
    start.z = c_fDebugHeight;
    AINeighbours.AddDebugCircle(start, 20.0f, c_uRed);
    const QvVec3 pos = player->GetPosition();
    const QvVec3 target = SteeringOf(player).GetTargetDestination();
    AINeighbours.AddDebugLine(target, pos, c_uRed);
    for (float r : {20.0f, 40.0f}) AINeighbours.AddDebugCircle(target, r, c_uBlue);
    // The rings show the way of moving: yellow when stepping to a winnable ball, black when
    // running. The large circle below is green for the fastest player to the ball and red
    // otherwise.
    for (float r : {40.0f, 50.0f, 60.0f})
        AINeighbours.AddDebugCircle(pos, r, m_bSteerToTargetOriented ? c_uYellow : c_uBlack);
    DebugDrawPitchCircle(pos, 100.0f, InterceptSolver.IsFastestPlayerToBall(team, id) ? c_uGreen : c_uRed);
    if (m_bSteerToTargetOriented) AINeighbours.AddDebugLine(pos, m_vInterceptTarget, c_uGreen);
}

// Instantiates the template for both skills. This has to stay below the member definitions,
// because an explicit instantiation covers only the members defined before it.
template class TSkillHA_Intercept<CSkillHA_InterceptBall, eSkillHA_InterceptBall>;
template class TSkillHA_Intercept<CSkillHA_InterceptBallAfterPlayerSwitch, eSkillHA_InterceptBallAfterPlayerSwitch>;

// ------------------------------------------------------------ quick actions

template <class Derived, int32_t Type>
void TSkillHA_Quick<Derived, Type>::Reset() {
    // The base part is reset with the same argument as in the other assists, then the fields that
    // go into the snapshot.
    this->ResetBase(false);
    m_vInterceptTarget = {0.0f, 0.0f, 0.0f};
    m_bAlignToAimWidgetAndTerminate = false;
    m_iTimeUsedSoFar = 0;
    m_iTimeAvailable = 0;
}

template <class Derived, int32_t Type>
void TSkillHA_Quick<Derived, Type>::Write(CRobustSnapshot& snapshot) {
    this->WriteBase(snapshot);
    snapshot.WriteBool(m_bAlignToAimWidgetAndTerminate);
    WriteTargetXY(snapshot, m_vInterceptTarget);
    snapshot.WriteInt(m_iTimeUsedSoFar);
    snapshot.WriteInt(m_iTimeAvailable);
}

template <class Derived, int32_t Type>
void TSkillHA_Quick<Derived, Type>::Read(CRobustSnapshot& snapshot) {
    this->ReadBase(snapshot);
    snapshot.ReadBool(m_bAlignToAimWidgetAndTerminate);
    snapshot.ReadVec2(m_vInterceptTarget);
    snapshot.ReadInt(m_iTimeUsedSoFar);
    snapshot.ReadInt(m_iTimeAvailable);
}

template <class Derived, int32_t Type>
bool TSkillHA_Quick<Derived, Type>::Compare(CRobustSnapshot& snapshot, const char*) {
    // As in the interception, every field is compared even after a mismatch, to keep the reads in
    // step with Write.
    bool same = this->CompareBase(snapshot);
    same = CompareSkillBool(snapshot, m_bAlignToAimWidgetAndTerminate, c_szAlignLabel) && same;
    same = CompareTargetXY(snapshot, m_vInterceptTarget) && same;
    same = CompareSkillInt(snapshot, m_iTimeUsedSoFar, c_szUsedLabel, c_szSpaced) && same;
    same = CompareSkillInt(snapshot, m_iTimeAvailable, c_szAvailableLabel, c_szSpaced) && same;
    return same;
}

// The part of Start that both quick skills share. It calls Reset, so the caller has to choose its
// target afterwards or the target would be zeroed.
template <class Derived, int32_t Type>
void TSkillHA_Quick<Derived, Type>::TakeOver(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    this->m_bIsFinished = false;
    Reset();
    TakeFromHuman(team, id);
    m_bAlignToAimWidgetAndTerminate = false;
    // Turns the intercept level into a whole number, dropping the fraction: a level of 0.5 gives
    // 50. The quick skills measure their length by QuickKickWindow, not by this value.
    m_iTimeAvailable = (int32_t)(PlayerStats.Player(team, id).InterceptLevel * 100.0f);
}

// Called each frame once the flag is up; the skill finishes on the first frame in which
// StopAndFaceAim answers true.
template <class Derived, int32_t Type>
void TSkillHA_Quick<Derived, Type>::Close(CTeamPlayer* player) {
    if (StopAndFaceAim(TeamOf(player), IdOf(player))) this->m_bIsFinished = true;
}

template <class Derived, int32_t Type>
void TSkillHA_Quick<Derived, Type>::Stop(CTeamPlayer* player) {
    HideAndUnlock(TeamOf(player), IdOf(player));
}

template class TSkillHA_Quick<CSkillHA_QuickKickBall, eSkillHA_QuickKickBall>;
template class TSkillHA_Quick<CSkillHA_QuickTackle, eSkillHA_QuickTackle>;

// Chooses where to run for the kick. A ball that is not animated is met at the solver's intercept
// point; an animated one is met on its future path, shifted a little towards an approach around
// its holder.
QvVec3 CSkillHA_QuickKickBall::KickTarget(int32_t team, int32_t player) {
    const QvVec3 intercept = InterceptSolver.GetInterceptPosition(team, player);
    if (!Ball.IsAnimated()) return Flat(intercept);
    // The frame sum may be the solver's "never"; the path ends at frame 99.
    int64_t frame = (int64_t)CRunningLongPass::TimeToContact(team, player, true) +
                    (int64_t)InterceptSolver.GetFramesUntilIntercept(team, player);
    // Both terms were widened to 64 bits before the addition, so even a huge frame count cannot
    // overflow: 2147483647 + 12 gives 2147483659, which is then cut to 99.
    if (frame > c_iLastFuturePathFrame) frame = c_iLastFuturePathFrame;
    const QvVec3 onPath = Ball.GetFuturePos((int32_t)frame);
    const QvVec3 approach = CSteering::AdjustApproachAroundBallHolder(
        team, player, intercept, PlayerAction.m_iTeamWithBall, PlayerAction.m_iActionPlayer);
    // A linear blend, one fifth of the way from the path to the approach point: with 100 on the
    // path and 200 for the approach the result is 100 + 100 * 0.2 = 120.
    return Flat({onPath.x + (approach.x - onPath.x) * c_fApproachBlend,
                 onPath.y + (approach.y - onPath.y) * c_fApproachBlend, 0.0f});
}

void CSkillHA_QuickKickBall::Start(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    // Has to precede the target, which the reset inside it clears.
    TakeOver(player);
    m_vInterceptTarget = KickTarget(team, id);
    SteeringOf(player).SetTargetDestination(m_vInterceptTarget);
    KickBar.ResetPlayer(team, id);
}

void CSkillHA_QuickKickBall::Update(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    if (!m_bAlignToAimWidgetAndTerminate) {
        ++m_iTimeUsedSoFar;
        // Twice the window that the quick tackle gets, and strict: a window of 10 would end the
        // run on the 21st frame.
        if (m_iTimeUsedSoFar > 2 * QuickKickWindow) m_bAlignToAimWidgetAndTerminate = true;
        // A team-mate, or the player himself, already carries the ball, so there is nothing left
        // to run for.
        if (Ball.IsAnimated() && PlayerAction.m_iTeamWithBall == team) m_bAlignToAimWidgetAndTerminate = true;
    }
    // Tested a second time because the block above may just have raised the flag; a frame that
    // times out must not steer or kick any more.
    if (!m_bAlignToAimWidgetAndTerminate) {
        CSteering& steering = SteeringOf(player);
        // Worked out afresh each frame, as both the ball's path and its holder move on.
        m_vInterceptTarget = KickTarget(team, id);
        steering.SetTargetDestination(m_vInterceptTarget);
        steering.SetLookAtTarget(AimTarget(team, id));
        steering.StepRelativeToLookAt(true);
        StartDribble(team, id);
        KickBar.UpdatePlayer(team, id);
        // A header or kick raises the flag, and the line below then closes in this very frame.
        if (HeadOrKickByKickBar(team, id)) m_bAlignToAimWidgetAndTerminate = true;
    }
    if (m_bAlignToAimWidgetAndTerminate) Close(player);
}

void CSkillHA_QuickTackle::Start(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    TakeOver(player);
    // The tackle makes straight for the intercept point, with no blend for an animated ball as the
    // quick kick has.
    m_vInterceptTarget = Flat(InterceptSolver.GetInterceptPosition(team, id));
    SteeringOf(player).SetTargetDestination(m_vInterceptTarget);
}

void CSkillHA_QuickTackle::Update(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    if (!m_bAlignToAimWidgetAndTerminate) {
        ++m_iTimeUsedSoFar;
        // When the window has run out the tackle is started whatever the distance to the ball, and
        // the flag ends the pursuit. The steering below still runs once more on that frame before
        // Close takes over.
        if (m_iTimeUsedSoFar > QuickKickWindow) {
            m_bAlignToAimWidgetAndTerminate = true;
            CFootInTackle::Start(team, id);
        }
        CSteering& steering = SteeringOf(player);
        m_vInterceptTarget = Flat(InterceptSolver.GetInterceptPosition(team, id));
        steering.SetTargetDestination(m_vInterceptTarget);
        steering.UpdateMoveToTarget(true);
        // An earlier tackle needs an opponent carrying the ball within reach. Teams are 0 and 1,
        // so 1 - team is the other side, and the value -1 for no team matches neither. This branch
        // leaves the flag as it is, so the window goes on counting.
        if (Ball.IsAnimated() && PlayerAction.m_iTeamWithBall == 1 - team &&
            PlayerAction.DistanceToBall(team, id) < c_fTackleDistance)
            CFootInTackle::Start(team, id);
    }
    if (m_bAlignToAimWidgetAndTerminate) Close(player);
}

// ------------------------------------------------------------ move to a point

void CSkillHA_MoveToPosition::Reset() {
    ResetBase(false);
    m_vTarget = {0.0f, 0.0f, 0.0f};
    m_bIsAlreadyPressingAMovementKey = false;
    m_bIsAlreadyPressingB1 = false;
    m_bAlignToAimWidgetAndTerminate = false;
}

void CSkillHA_MoveToPosition::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    // The whole vector is handled by the skill helpers here, unlike the interception target, of
    // which only x and y are kept.
    WriteSkillVector(snapshot, m_vTarget);
    snapshot.WriteBool(m_bAlignToAimWidgetAndTerminate);
    snapshot.WriteBool(m_bIsAlreadyPressingAMovementKey);
    snapshot.WriteBool(m_bIsAlreadyPressingB1);
}

void CSkillHA_MoveToPosition::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    ReadSkillVector(snapshot, m_vTarget);
    snapshot.ReadBool(m_bAlignToAimWidgetAndTerminate);
    snapshot.ReadBool(m_bIsAlreadyPressingAMovementKey);
    snapshot.ReadBool(m_bIsAlreadyPressingB1);
}

bool CSkillHA_MoveToPosition::Compare(CRobustSnapshot& snapshot, const char*) {
    // The same rule of comparing first and combining afterwards holds here, so no field is
    // skipped.
    bool same = CompareBase(snapshot);
    same = CompareSkillVector(snapshot, m_vTarget, c_szSkillTargetLabel) && same;
    same = CompareSkillBool(snapshot, m_bAlignToAimWidgetAndTerminate, c_szAlignLabel) && same;
    same = CompareSkillBool(snapshot, m_bIsAlreadyPressingAMovementKey, c_szMovementKeyLabel) && same;
    same = CompareSkillBool(snapshot, m_bIsAlreadyPressingB1, c_szB1Label) && same;
    return same;
}

// Takes the point aimed at now as the new destination and moves the marker there. Start uses it
// for the first target and Update whenever the move key is pressed.
void CSkillHA_MoveToPosition::TargetAim(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    m_vTarget = Flat(AimTarget(team, id));
    SteeringOf(player).SetTargetDestination(m_vTarget);
    PlaySkillNeighbours.ShowMoveToMarker(team, id, m_vTarget);
}

void CSkillHA_MoveToPosition::Start(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    m_bIsFinished = false;
    SetInterruptable();
    // Clears the target and the key flags, so it has to run before they are filled in below.
    Reset();
    TakeFromHuman(team, id);
    m_bAlignToAimWidgetAndTerminate = false;
    m_bIsAlreadyPressingAMovementKey = InputDevice.IsDirectionPressed(team, id);
    m_bIsAlreadyPressingB1 = InputDevice.IsAction1PressedNotInUse(team, id);
    TargetAim(player);
    m_vStartPos = Flat(player->GetPosition());
    KickBar.ResetPlayer(team, id);
}

void CSkillHA_MoveToPosition::Update(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    // Closing phase: nothing but stopping and turning is done, so no kick or tackle is offered
    // here, unlike in the interception.
    if (m_bAlignToAimWidgetAndTerminate) {
        if (StopAndFaceAim(team, id)) m_bIsFinished = true;
        return;
    }
    const bool direction = InputDevice.IsDirectionPressed(team, id);
    ClearIfReleased(m_bIsAlreadyPressingAMovementKey, direction);
    ClearIfReleased(m_bIsAlreadyPressingB1, InputDevice.IsAction1PressedNotInUse(team, id));
    CSteering& steering = SteeringOf(player);
    // A direction key held since the start does not cancel the move: its flag is still true.
    // Letting go clears the flag, and the next press then counts as the human taking the player
    // back. The return leaves the stopping itself to the next frame.
    if (steering.IsAtTargetDestination() || (direction && !m_bIsAlreadyPressingAMovementKey)) {
        m_bAlignToAimWidgetAndTerminate = true;
        return;
    }
    steering.UpdateMoveToTarget(MultiHumanControl.IsSprintPressed(team, id));
    // This frame's step was already made towards the old point; the new one is steered for from
    // the next frame on.
    if (MultiHumanControl.IsMoveToPressed(team, id)) TargetAim(player);
    // With the ball the player is offered the actions for it, and the kick bar code below is
    // skipped.
    if (PlayerAction.IsPlayerWithBall(team, id)) {
        StartActionsWithBall(team, id);
        return;
    }
    StartActionsWithoutBall(team, id);
    // An assist offered there has replaced this one, which must not act on.
    if (player->GetCurrentSkill() != this) return;
    KickBar.UpdatePlayer(team, id);
    // The order of the tests matters: no action may be under way and the bar must be ready before
    // anything is tried, and the kick is attempted only if the header was not. Either one ends the
    // move.
    if (PlayerAnim.State(team, id) != CPlayerAnim::eState_DoingAction && KickBar.IsKickReady(team, id) &&
        (HeaderByKickBar(team, id) || KickBall.KickWithKickBar(team, id)))
        m_bAlignToAimWidgetAndTerminate = true;
}

void CSkillHA_MoveToPosition::Stop(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), id = IdOf(player);
    // Stop may come while the move is still under way, so it marks the skill finished itself
    // rather than relying on Update having done so.
    m_bIsFinished = true;
    SetInterruptable();
    PlaySkillNeighbours.HideMoveToMarker(team, id);
    AimWidget.Unlock(team, id);
}

// ------------------------------------------------------------ placeholder

void CSkillHA_DummySkill::RenderDebugInfo(CTeamPlayer* player) { DrawDummySkillCircles(player); }
