/*
 * Records the latest kick on one shared board and answers questions about it until it ends.
 * SetKickStarted closes the previous kick through ClearKick, fills in the new one, then tells the
 * kick bar, the statistics, KickBall and an observer. After that a touch by someone else or the
 * distance test in Update ends it, again through ClearKick, which resets the identifying fields to
 * -1. The table of markers is independent: the start or end of a kick leaves it alone. Snapshots
 * store, restore and compare both parts through the single Walk.
 */
#include "Control/GameControl/Blackboard/Blackboard.h"

#include "AI/SetPlays/SetPlayManager.h"
#include "AI/Solvers/PassSolver.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"
#include "Player/PlayerAction.h"
#include "PlayerRecords/PlayerStats.h"

namespace {

const char* const c_szFile = "Source\\AI\\Blackboard\\Blackboard";

// Observer and context live outside the board, so neither Reset nor a restored snapshot drops
// them.
CBlackboard::KickObserver s_pfnKickObserver = nullptr;
void* s_pKickObserverContext = nullptr;

} // namespace

CBlackboard& CBlackboard::GetInstance() {
    // Never destroyed: the AI root, a global, stops its players' skills when
    // the program ends, and a marking skill's stop still writes here.
    static CBlackboard* s_pBlackboard = new CBlackboard();
    return *s_pBlackboard;
}

// Unlike ClearKick, this ends no set play, and it also frees all the markers and restarts the kick
// numbers at 0.
void CBlackboard::Reset() {
    for (auto& team : m_PlayerMarkers)
        for (int32_t& marker : team) marker = eUnassigned;
    m_iKickType = -1;
    m_iFrameKickStarted = 0;
    m_iTimeToTarget = 0;
    m_iKickingTeam = -1;
    m_iKickingPlayer = -1;
    m_iReceiver = -1;
    m_vKickTarget = {0.0f, 0.0f, 0.0f};
    m_vKickStartPos = {0.0f, 0.0f, 0.0f};
    m_bIsPassInPlay = false;
    m_iKickID = 0;
    m_bIsKickTargetValid = false;
    m_vPassTarget = {0.0f, 0.0f, 0.0f};
}

// The start position's height is not kept.
template <class Op>
void CBlackboard::Walk(Op& op) {
    // Writing, reading and comparing share this order, so moving or adding an entry changes the
    // record format for all three.
    op.Int(m_iKickType, "<blackboard> m_iKickType [", "]");
    op.Int(m_iFrameKickStarted, "<blackboard> m_iFrameKickStarted [", "]");
    op.Int(m_iTimeToTarget, "<blackboard> m_iTimeToTarget [", "]");
    op.Index(m_iReceiver, -1, 4, "<blackboard> m_iReceiver ");
    op.Index(m_iKickingPlayer, -1, 4, "<blackboard> m_iKickingPlayer ");
    op.Index(m_iKickingTeam, -1, 1, "<blackboard> m_iKickingTeam ");
    op.Bool(m_bIsPassInPlay, "<blackboard> m_bIsPassInPlay ");
    op.Float(m_vKickStartPos.x, "<blackboard> m_vKickStartPos.x");
    op.Float(m_vKickStartPos.y, "<blackboard> m_vKickStartPos.y");
    op.Vec3(m_vKickTarget, "<blackboard> m_vKickTarget ");
    op.Bool(m_bIsKickTargetValid, "<blackboard> m_bIsKickTargetValid ");
    op.Int(m_iKickID, "<blackboard> m_iKickID ");
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            // The longest label, with one digit for each index, takes 34 characters and the
            // terminator, so 48 bytes are enough.
            char label[48];
            op.Index(m_PlayerMarkers[t][p], -1, 4,
                     WalkLabel(op, label, "<blackboard> player marker [%d][%d] ", (int)t, (int)p));
        }
}

void CBlackboard::Write(CRobustSnapshot& snapshot) { WalkWrite(*this, snapshot); }

// The indices are range-checked: a record out of range is refused whole.
void CBlackboard::Read(CRobustSnapshot& snapshot) { WalkRead(*this, snapshot); }

bool CBlackboard::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    return WalkCompare(*this, snapshot, prefix);
}

void CBlackboard::SetKickStarted(int32_t team, int32_t player, int32_t receiver, const QvVec3& target, int32_t kickType,
                                 int32_t framesToTarget) {
    // The asserts report a bad index; the test after them returns before any field changes, so the
    // previous kick stays on record. A receiver of -1 is valid and means that nobody was named.
    GAME_ASSERT(team >= 0 && team <= 1, c_szFile, "<CBlackboard::SetKickStarted>:invalid team index");
    GAME_ASSERT(player < 5, c_szFile, "<CBlackboard::SetKickStarted>:invalid player index");
    GAME_ASSERT(receiver < 5, c_szFile, "<CBlackboard::SetKickStarted>:invalid player index");
    // Nothing is recorded for indices no player has: the record would be refused.
    if (team < 0 || team > 1 || player < 0 || player > 4 || receiver < -1 || receiver > 4) return;

    // Must come before the new values are stored: ClearKick compares the old kicking team and
    // receiver with the present ball holder to decide whether a set play ends.
    ClearKick();
    // The height is dropped because Update compares distances in the pitch plane.
    m_vKickTarget = {target.x, target.y, 0.0f};
    m_bIsKickTargetValid = true;
    m_vKickStartPos = Ball.GetPos();
    m_iKickType = kickType;
    // ClearKick leaves this number alone, so two kicks by the same player can still be told apart.
    ++m_iKickID;
    m_iFrameKickStarted = FrameNumber;
    m_iTimeToTarget = framesToTarget;
    m_iKickingTeam = team;
    m_iKickingPlayer = player;
    m_iReceiver = receiver;
    // A pass without a named receiver gets whoever the solver finds near the target. A shot
    // without one stays at -1, so it is not a pass in play and is followed by its valid target
    // alone.
    if (m_iReceiver == -1 && !IsShotKick(kickType))
        m_iReceiver = CPassSolver::FindReceiverNearPosition(team, player, target);

    m_bIsPassInPlay = m_iReceiver != -1;
    if (m_bIsPassInPlay && LocalHumanControl.IsControlled(team, m_iReceiver) && GameMode != eGameMode_ReplayPlayback)
        GameControlNeighbours.PlayPassCallSound(team, player);
    if (IsShotKick(kickType)) PlayerStats.IncrementShotsTaken(team, player);
    KickBar.SetKickIcon(team, player, kickType);
    KickBar.HoldLocalBar(team, player);
    KickBall.SetLastKicker(team, player);
    // Comes last so that the observer sees the finished record, including a receiver found by the
    // search.
    if (s_pfnKickObserver) s_pfnKickObserver(*this, s_pKickObserverContext);
}

void CBlackboard::SetKickObserver(KickObserver observer, void* context) {
    s_pfnKickObserver = observer;
    s_pKickObserverContext = context;
}

// The target, start position and flight time keep their old values, so check IsKickTargetValid
// before using the target. Calling this again with no kick on record changes nothing.
void CBlackboard::ClearKick() {
    // The set play ends only if somebody now holds the ball and it is not the intended receiver. A
    // loose ball, or a pass that arrived, leaves it running. The test needs the old team and
    // receiver, so it precedes the resets below.
    if (m_bIsPassInPlay && PlayerAction.m_iPlayerWithBall != -1 &&
        !PlayerAction.IsPlayerWithBall(m_iKickingTeam, m_iReceiver))
        SetPlayManager.EndTeamSetPlay(m_iKickingTeam);
    m_bIsPassInPlay = false;
    m_iKickingTeam = -1;
    m_iKickingPlayer = -1;
    m_iReceiver = -1;
    m_bIsKickTargetValid = false;
    m_iKickType = -1;
    m_iFrameKickStarted = -1;
}

// The kicker's own touch (a dribble) keeps the kick.
void CBlackboard::NotifyBallTouched(int32_t team, int32_t player) {
    // The save has to be counted before ClearKick wipes the kicking team and type. The wipe also
    // stops a second touch by the keeper from counting the same shot twice.
    if (player == 0) CountShotSavedBy(team);
    if (team != m_iKickingTeam || player != m_iKickingPlayer) ClearKick();
}

void CBlackboard::CountShotSavedBy(int32_t keeperTeam) const {
    if ((keeperTeam == 0 || keeperTeam == 1) && m_iKickingTeam == 1 - keeperTeam && IsShotKick(m_iKickType))
        PlayerStats.IncrementShotsSaved(keeperTeam, 0);
}

// The kick ends once the ball is farther from where it started than the
// target is. Both are measured from the start in the pitch plane: the start's
// height is not in the state record (and adds the same to both).
void CBlackboard::Update() {
    // Either flag keeps the test running, since a shot may have a target but no receiver. Once
    // both are false, the leftover positions are not consulted.
    if (!m_bIsPassInPlay && !m_bIsKickTargetValid) return;
    const QvVec3 start = {m_vKickStartPos.x, m_vKickStartPos.y, 0.0f};
    const QvVec3& ball = Ball.GetPos();
    // Squared distances give the same ordering without a root. With the start at (0, 0) and the
    // target at (300, 400), the limit is 250000: a ball at (0, 501) gives 251001 and ends the
    // kick, whatever its direction. Equal distances do not end it.
    const float targetDistSq = QvVec3DistanceSq(start, m_vKickTarget);
    const float ballDistSq = QvVec3DistanceSq(start, {ball.x, ball.y, 0.0f});
    if (ballDistSq > targetDistSq) ClearKick();
}

void CBlackboard::SetPlayerIsMarked(int32_t team, int32_t player, int32_t marker) {
    if (team < 0 || team > 1 || player < 0 || player > 4 || marker < eUnassigned || marker > 4) return;
    // Repeating the same marker is fine, but a different one, even eUnassigned, trips the assert
    // while the player is marked. Release him with ClearPlayerMarker first.
    GAME_ASSERT((m_PlayerMarkers[team][player] == eUnassigned || m_PlayerMarkers[team][player] == marker), c_szFile,
                "<CBlackboard::SetPlayerIsMarked>: player is already marked");
    m_PlayerMarkers[team][player] = marker;
}

void CBlackboard::ClearPlayerMarker(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return;
    m_PlayerMarkers[team][player] = eUnassigned;
}

int32_t CBlackboard::GetPlayerMarker(int32_t team, int32_t player) const {
    if (team < 0 || team > 1 || player < 0 || player > 4) return eUnassigned;
    return m_PlayerMarkers[team][player];
}

// With no kick on record both fields are -1, so no real slot matches.
bool CBlackboard::IsKicker(int32_t team, int32_t player) const {
    return team == m_iKickingTeam && player == m_iKickingPlayer;
}

bool CBlackboard::IsActionPlayerTheKicker() const {
    return IsKicker(PlayerAction.m_iTeamWithBall, PlayerAction.m_iActionPlayer);
}

bool CBlackboard::IsIntendedReceiver(int32_t team, int32_t player) const {
    return team == m_iKickingTeam && player == m_iReceiver;
}

bool CBlackboard::IsCurveKick() const { return m_iKickType >= 10 && m_iKickType <= 13; }

// Frame sums wrap rather than overflow: a restored record may hold any frame, and
// in range the wrapped sum is the plain one.
int32_t CBlackboard::GetFramesToTarget() const {
    // A kick at frame 100 with 30 frames of flight gives 20 at frame 110, and a negative number
    // after frame 130.
    return static_cast<int32_t>(static_cast<uint32_t>(m_iFrameKickStarted) + static_cast<uint32_t>(m_iTimeToTarget) -
                                static_cast<uint32_t>(FrameNumber));
}

int32_t CBlackboard::GetKickReferenceFrame() const {
    // Mirrors the current frame about the start: a kick at frame 100 gives 90 at frame 110.
    return static_cast<int32_t>(2u * static_cast<uint32_t>(m_iFrameKickStarted) - static_cast<uint32_t>(FrameNumber));
}
