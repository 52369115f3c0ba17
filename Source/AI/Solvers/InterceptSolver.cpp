/*
 * Predicts where and when each player can meet the ball by walking along its predicted flight, and
 * ranks each team's quickest man. Step clears everything at a goal, kick-off or corner; otherwise
 * Update works out one player index for both teams per call, so a full round takes five calls. The
 * results live in m_State, which the snapshot methods carry and most readers simply look up.
 * CanWinBall and the arrival methods search the flight afresh when asked. Meeting times are stored
 * as frame numbers and turned into remaining frames by subtracting FrameNumber.
 */
#include "AI/Solvers/InterceptSolver.h"

#include <cstdio>

#include "AI/Solvers/SolverNeighbours.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "MatchCore/MatchState/PlayerSlotIndex.h"
#include "Player/PlayerAction/Header.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

CInterceptSolver InterceptSolver;

namespace {

const char* const c_szFile = "InterceptSolver.cpp";

constexpr float c_fLargestFloat = 3.402823466e+38f;
// The largest signed int, held unsigned so that Update can count on past it without signed
// overflow.
constexpr uint32_t c_uResetFrameNumber = 2147483647u;
// Starting value for the search of the quickest player; a player needing this many frames or more
// is not ranked.
constexpr int32_t c_iResetFastestFrames = 99999;
constexpr int32_t c_iLastEntry = Ball_c_iFutureFrames - 1;
// A fast ball's interception point stays put while the new one is this near
// and further along the flight.
constexpr float c_fStickySpeed = 5.0f;
constexpr float c_fStickyRadius = 300.0f;
constexpr float c_fSlowBallSpeed = 2.0f;
constexpr float c_fWinBallReach = 457.2f;    // 5 yards
constexpr float c_fArrivalRadiusSq = 10000.0f; // 100 squared
constexpr int32_t c_iFirstToBallMargin = 5;
constexpr int32_t c_iWinBallMargin = 2;
constexpr int32_t c_iHumanInterceptSkill = 31;

// Frame counts add as the wrap-around of 32 bits: the reset count is the
// largest int, and a margin added to it must not overflow.
int32_t WrapAdd(int32_t a, int32_t b) { return (int32_t)((uint32_t)a + (uint32_t)b); }

// An index past the end reads the last entry, which lets the searches below step beyond the
// flight. Negative indexes are not caught.
const QvVec3& Entry(int32_t i) { return Ball.GetFuturePos(i < c_iLastEntry ? i : c_iLastEntry); }

float PlaneDistSq(const QvVec3& a, const QvVec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

float PlaneDist(const QvVec3& a, const QvVec3& b) { return QvSqrt(PlaneDistSq(a, b)); }

// Playable means within the player's own heading range or below control height. A ball above
// control height but under his lowest header is out of reach.
bool IsBallPlayableAt(int32_t team, int32_t player, float z) {
    return (CHeader::GetMinHeightAbleToDo(team, player) <= z && z <= CHeader::GetMaxHeightAbleToDo(team, player)) ||
           z < Ball_c_fMaxControlHeight;
}

bool IsTeamInRange(int32_t team, const char* operation) {
    // The result is returned as well as asserted, so callers still turn back if the assertion does
    // not stop the program.
    GAME_ASSERT(team >= 0 && team < 2, c_szFile, "[%s] iTeam = %d out of range!", operation, team);
    return team >= 0 && team < 2;
}

} // namespace

CInterceptSolver::CInterceptSolver() { Reset(); }

void CInterceptSolver::Reset() {
    SState& s = m_State;
    for (int32_t t = 0; t < 2; ++t) {
        for (int32_t p = 0; p < 5; ++p) {
            s.m_afDistFromBall[t][p] = c_fLargestFloat;
            s.m_avInteractionPos[t][p] = QvVec3{-99999.0f, -99999.0f, -99999.0f};
            // Far enough ahead to keep a reset player out of the ranking: at FrameNumber 1000 he
            // has 2147482647 frames left, which is not below 99999.
            s.m_auFrameNumberOfIntercept[t][p] = c_uResetFrameNumber;
        }
        s.m_aiClosestPlayerToBall[t] = 0;
        s.m_aiFastestPlayerToBall[t] = 0;
        s.m_aiNumFramesForFastestPlayerToReachBall[t] = c_iResetFastestFrames;
    }
    s.m_iNextPlayerIDToUpdate = 0;
}

// ------------------------------------------------------------ the record

void CInterceptSolver::Write(CRobustSnapshot& snapshot) {
    const SState& s = m_State;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            snapshot.WriteFloat(s.m_afDistFromBall[t][p]);
            // The unsigned frame number travels as a signed int; Read casts it back to the same 32
            // bits.
            snapshot.WriteInt((int32_t)s.m_auFrameNumberOfIntercept[t][p]);
            const QvVec3& v = s.m_avInteractionPos[t][p];
            snapshot.WriteVec3(v.x, v.y, v.z);
        }
    for (int32_t t = 0; t < 2; ++t) {
        snapshot.WriteInt(s.m_aiClosestPlayerToBall[t]);
        snapshot.WriteInt(s.m_aiFastestPlayerToBall[t]);
        snapshot.WriteInt(s.m_aiNumFramesForFastestPlayerToReachBall[t]);
    }
    snapshot.WriteInt(s.m_iNextPlayerIDToUpdate);
}

void CInterceptSolver::Read(CRobustSnapshot& snapshot) {
    // The players read back index roles, graph rows and the records: the
    // whole block is taken only once every value has passed.
    SState s = m_State;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            snapshot.ReadFloat(s.m_afDistFromBall[t][p]);
            int32_t frame = 0;
            snapshot.ReadInt(frame);
            s.m_auFrameNumberOfIntercept[t][p] = (uint32_t)frame;
            snapshot.ReadVec3(s.m_avInteractionPos[t][p]);
        }
    for (int32_t t = 0; t < 2; ++t) {
        snapshot.ReadInt(s.m_aiClosestPlayerToBall[t], 0, 4);
        snapshot.ReadInt(s.m_aiFastestPlayerToBall[t], 0, 4);
        // This count has no limits because, unlike the player numbers around it, it is not used as
        // an index.
        snapshot.ReadInt(s.m_aiNumFramesForFastestPlayerToReachBall[t]);
    }
    snapshot.ReadInt(s.m_iNextPlayerIDToUpdate, 0, 4);
    m_State = s;
}

bool CInterceptSolver::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    const SState& s = m_State;
    bool same = true;
    char label[96];
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            std::snprintf(label, sizeof label, "<CInterceptSolver> [%d][%d].m_fDistFromBall ", t, p);
            // The comparison stands to the left of && so that it runs even after a difference.
            // Written the other way round, the first mismatch would skip the later reads and leave
            // the snapshot at the wrong place.
            same = CompareSnapShotFloat(snapshot, s.m_afDistFromBall[t][p], prefix, label) && same;
            std::snprintf(label, sizeof label, "<CInterceptSolver> [%d][%d].m_iFrameNumberOfIntercept ", t, p);
            same = CompareSnapShotInt(snapshot, (int32_t)s.m_auFrameNumberOfIntercept[t][p], prefix, label) && same;
            std::snprintf(label, sizeof label, "<CInterceptSolver> [%d][%d].m_vInteractionPos ", t, p);
            same = CompareSnapShotVec3(snapshot, s.m_avInteractionPos[t][p], prefix, label) && same;
        }
    for (int32_t t = 0; t < 2; ++t) {
        std::snprintf(label, sizeof label, "<CInterceptSolver> m_iClosestPlayerToBall [%d] ", t);
        same = CompareSnapShotInt(snapshot, s.m_aiClosestPlayerToBall[t], prefix, label) && same;
        std::snprintf(label, sizeof label, "<CInterceptSolver> m_iFastestPlayerToBall [%d] ", t);
        same = CompareSnapShotInt(snapshot, s.m_aiFastestPlayerToBall[t], prefix, label) && same;
        std::snprintf(label, sizeof label, "<CInterceptSolver> m_iNumFramesForFastestPlayerToReachBall [%d] ", t);
        same = CompareSnapShotInt(snapshot, s.m_aiNumFramesForFastestPlayerToReachBall[t], prefix, label) && same;
    }
    return CompareSnapShotInt(snapshot, s.m_iNextPlayerIDToUpdate, prefix, "<CInterceptSolver> m_iNextPlayerIDToUpdate [",
                              "]") &&
           same;
}

// ------------------------------------------------------------ per frame

void CInterceptSolver::Step(int32_t) {
    // In these states Reset runs at each step, so the first Update afterwards begins a new round
    // with player 0.
    const int32_t state = GamePlayState.State();
    if (state == eGamePlay_Goal || state == eGamePlay_KickOff || state == eGamePlay_Corner)
        Reset();
    else
        Update();
}

void CInterceptSolver::Update() {
    SState& s = m_State;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) ++s.m_auFrameNumberOfIntercept[t][p];

    // Both teams' players with this index are worked out in the same call, which keeps the two
    // sides' results equally old.
    const int32_t p = s.m_iNextPlayerIDToUpdate;
    for (int32_t t = 0; t < 2; ++t) {
        QvVec3 point;
        int32_t frames = 0;
        FindIntercept(t, p, point, frames, ePace_Sprint);
        StoreIntercept(t, p, point, frames);
    }
    // Distances are refreshed as a round opens and the ranking as it closes, once player 4 has
    // been stored. The ranking thus rests on results up to four calls old and then stands for five
    // calls.
    if (p == 0) {
        UpdateDistancesFromBall(0);
        UpdateDistancesFromBall(1);
    } else if (p == 4) {
        UpdateFastestPlayers();
    }
    s.m_iNextPlayerIDToUpdate = p + 1 < 5 ? p + 1 : 0;
    ShowInterceptDisk();
}

// Gives distance per frame, the unit FramesToReach and FindIntercept count in. At sprint pace a
// penalised player is rated at his walking speed. The other pace is 0.6 of the plain sprint speed,
// scaled by his dribbling ability when he has the ball and by his speed ability when he has not.
float CInterceptSolver::Pace(int32_t team, int32_t player, EPace pace) const {
    if (!IsPlayerSlotInRange(team, player, "CInterceptSolver::Pace", c_szFile)) return 0.0f;
    const bool withBall = PlayerAction.IsPlayerWithBall(team, player);
    if (pace == ePace_Sprint)
        return Foul.IsPlayerPenalised(team, player) ? PlayerAnim.AverageWalkSpeed(team, player, withBall)
                                                    : PlayerAnim.AverageSprintSpeedWithAbility(team, player, withBall);
    const int32_t ability = withBall ? CPlayerAbilities::eAbility_DribbleSpeed : CPlayerAbilities::eAbility_Speed;
    return 0.6f * PlayerAnim.AverageSprintSpeed(team, player, withBall) *
           PlayerAnim.PlayerSpeedFactorFromSpeedAbility(team, player, ability);
}

int32_t CInterceptSolver::FramesToReach(int32_t team, int32_t player, const QvVec3& point, EPace pace) const {
    if (!IsPlayerSlotInRange(team, player, "CInterceptSolver::FramesToReach", c_szFile)) return c_iUnreachableFrames;
    const float speed = Pace(team, player, pace);
    // Written as a negation so that a speed that is not a number is turned away too, along with
    // zero, before the division.
    if (!(speed > 0.0f)) return c_iUnreachableFrames;
    const float frames = PlaneDist(PlayerAnim.Pos(team, player), point) / speed;
    // A crawl too slow for an int is as good as standing still.
    if (!(frames < 2147483520.0f)) return c_iUnreachableFrames;
    // The fraction is dropped: 250 units at 12 per frame is 20.83, which gives 20.
    return (int32_t)frames;
}

void CInterceptSolver::FindIntercept(int32_t team, int32_t player, QvVec3& point, int32_t& frames,
                                     EPace pace) const {
    if (!IsPlayerSlotInRange(team, player, "CInterceptSolver::FindIntercept", c_szFile)) {
        point = Entry(c_iLastEntry);
        frames = c_iUnreachableFrames;
        return;
    }
    const float speed = Pace(team, player, pace);
    const QvVec3& at = PlayerAnim.Pos(team, player);
    // Entry i is the ball i frames from now, so he meets it at the first entry he can cover in
    // time. At speed 10, entry 20 lets him run 200 units: a playable ball 190 away is met there,
    // one 210 away is not. Every second entry is tried.
    for (int32_t i = 2; i < c_iLastEntry; i += 2) {
        const QvVec3& p = Entry(i);
        // Tested before reach, so that a point off the pitch is not accepted as a meeting place.
        // The entry before it is used, with the time he needs to run there.
        if (!Pitch.IsInPlayArea(p)) {
            point = Entry(i - 1);
            frames = FramesToReach(team, player, point, pace);
            return;
        }
        if (IsBallPlayableAt(team, player, p.z) && (float)i * speed >= PlaneDist(at, p)) {
            point = p;
            frames = i;
            return;
        }
    }
    // He cannot meet the ball within the prediction, so he is sent to its last point. Here frames
    // is his running time and may exceed the length of the flight.
    point = Entry(c_iLastEntry);
    frames = FramesToReach(team, player, point, pace);
}

void CInterceptSolver::StoreIntercept(int32_t team, int32_t player, const QvVec3& point, int32_t frames) {
    if (!IsPlayerSlotInRange(team, player, "CInterceptSolver::StoreIntercept", c_szFile)) return;
    QvVec3& stored = m_State.m_avInteractionPos[team][player];
    // Keeps the target of an outfield player from sliding along with a fast ball. With (1000, 0)
    // stored and velocity (10, 0), a new point (1200, 0) is 200 away and gives 200 * 10 = 2000, so
    // the old one stays; (900, 0) gives -1000 and is taken. Player 0 takes each new point.
    if (Ball.m_fSpeed > c_fStickySpeed && player >= 1 && IsWithinDistance(stored, point, c_fStickyRadius)) {
        const float onwards = (point.x - stored.x) * Ball.m_vVel.x + (point.y - stored.y) * Ball.m_vVel.y;
        // Position and frame number are left alone together, so they still describe the same
        // meeting.
        if (onwards > 0.0f) return;
    }
    stored = QvVec3{point.x, point.y, 0.0f};
    // With FrameNumber 500 and 40 frames to go, 540 is stored, and GetFramesUntilIntercept gives
    // 540 - 500 = 40 back in that frame.
    m_State.m_auFrameNumberOfIntercept[team][player] = (uint32_t)FrameNumber + (uint32_t)frames;
}

void CInterceptSolver::UpdateDistancesFromBall(int32_t team) {
    if (!IsTeamInRange(team, "CInterceptSolver::UpdateDistancesFromBall")) return;
    // An inactive player keeps his last distance, which after Reset is the largest float.
    for (int32_t p = 0; p < 5; ++p)
        if (IsPlayerActive(team, p))
            m_State.m_afDistFromBall[team][p] = PlaneDist(PlayerAnim.Pos(team, p), Ball.GetPos());
}

void CInterceptSolver::UpdateFastestPlayers() {
    SState& s = m_State;
    for (int32_t t = 0; t < 2; ++t) {
        s.m_aiClosestPlayerToBall[t] = 0;
        s.m_aiFastestPlayerToBall[t] = 0;
        s.m_aiNumFramesForFastestPlayerToReachBall[t] = c_iResetFastestFrames;
    }
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            // The kicker is left out of the ranking. If nobody in a team qualifies, it keeps
            // player 0 with 99999 frames.
            if (SolverNeighbours.IsKicker(t, p)) continue;
            const int32_t f = GetFramesUntilIntercept(t, p);
            // Strictly less, so a tie goes to the lower number: with 30, 25 and 25 frames for
            // players 0, 1 and 2, player 1 is chosen.
            if (f < s.m_aiNumFramesForFastestPlayerToReachBall[t]) {
                s.m_aiNumFramesForFastestPlayerToReachBall[t] = f;
                s.m_aiFastestPlayerToBall[t] = p;
            }
        }
}

void CInterceptSolver::ShowInterceptDisk() const {
    const int32_t team = LocalHumanControl.LocalTeam(), player = LocalHumanControl.LocalPlayer();
    // Without a local player in range there is nobody to show the disk for.
    if (team < 0 || team > 1 || player < 0 || player > 4) return;
    // Returns before the hide below, so the disk is left as it is while he runs that skill.
    if (SolverNeighbours.RunningSkillType(team, player) == c_iHumanInterceptSkill) return;
    // Hidden before the next test, so that a disk from an earlier frame goes away once his own
    // team has the ball under control.
    SolverNeighbours.HideInterceptDisk();
    if (Ball.IsAnimated() && PlayerAction.m_iTeamWithBall == team) return;
    SolverNeighbours.ShowInterceptDiskAt(GetInterceptPosition(team, player));
}

// ------------------------------------------------------------ readers

void CInterceptSolver::GetInterceptPosition(QvVec3& out, int32_t team, int32_t player) const {
    // Out of range leaves the output untouched; the overload that returns a value starts from zero
    // and so gives the origin.
    if (!IsPlayerSlotInRange(team, player, "CInterceptSolver::GetInterceptPosition", c_szFile)) return;
    if (Ball.IsAnimated()) {
        const QvVec3& ball = Ball.GetPos();
        // A controlled ball has no free flight to meet, so each player gets the ball's place one
        // velocity step on: (100, 50) with velocity (4, -2) gives (104, 48).
        out = QvVec3{ball.x + Ball.m_vVel.x, ball.y + Ball.m_vVel.y, 0.0f};
        return;
    }
    out = m_State.m_avInteractionPos[team][player];
}

QvVec3 CInterceptSolver::GetInterceptPosition(int32_t team, int32_t player) const {
    QvVec3 out{0.0f, 0.0f, 0.0f};
    GetInterceptPosition(out, team, player);
    return out;
}

int32_t CInterceptSolver::GetFramesUntilIntercept(int32_t team, int32_t player) const {
    if (!IsPlayerSlotInRange(team, player, "CInterceptSolver::GetFramesUntilIntercept", c_szFile))
        return c_iResetFastestFrames;
    // Subtracting unsigned and casting afterwards gives a negative count for a meeting already
    // past: stored 500 at frame 503 gives -3.
    return (int32_t)(m_State.m_auFrameNumberOfIntercept[team][player] - (uint32_t)FrameNumber);
}

float CInterceptSolver::GetDistFromBall(int32_t team, int32_t player) const {
    if (!IsPlayerSlotInRange(team, player, "CInterceptSolver::GetDistFromBall", c_szFile)) return c_fLargestFloat;
    return m_State.m_afDistFromBall[team][player];
}

int32_t CInterceptSolver::GetFastestPlayerToBall(int32_t team) const {
    // The fallback 0 is also a valid player number, so a caller cannot tell a bad team from its
    // result.
    if (!IsTeamInRange(team, "CInterceptSolver::GetFastestPlayerToBall")) return 0;
    return m_State.m_aiFastestPlayerToBall[team];
}

int32_t CInterceptSolver::GetNumFramesForFastestPlayerToReachBall(int32_t team) const {
    if (!IsTeamInRange(team, "CInterceptSolver::GetNumFramesForFastestPlayerToReachBall")) return c_iResetFastestFrames;
    return m_State.m_aiNumFramesForFastestPlayerToReachBall[team];
}

int32_t CInterceptSolver::GetClosestPlayerToBall(int32_t team) const {
    if (!IsTeamInRange(team, "CInterceptSolver::GetClosestPlayerToBall")) return 0;
    return m_State.m_aiClosestPlayerToBall[team];
}

void CInterceptSolver::SetClosestPlayerToBall(int32_t team, int32_t value) {
    if (!IsTeamInRange(team, "CInterceptSolver::SetClosestPlayerToBall")) return;
    // The value lasts until Reset or the next ranking in UpdateFastestPlayers puts 0 back, or Read
    // replaces it. Keep it within 0 to 4, the range Read accepts.
    m_State.m_aiClosestPlayerToBall[team] = value;
}

bool CInterceptSolver::IsFastestPlayerToBall(int32_t team, int32_t player) const {
    if (!IsTeamInRange(team, "CInterceptSolver::IsFastestPlayerToBall")) return false;
    return m_State.m_aiFastestPlayerToBall[team] == player;
}

bool CInterceptSolver::IsPlayerFirstToBall(int32_t team, int32_t player) const {
    if (!IsPlayerSlotInRange(team, player, "CInterceptSolver::IsPlayerFirstToBall", c_szFile)) return false;
    // Measured against the other team's quickest man, not against team-mates. He needs more than
    // five frames in hand: 20 against 26 passes, 20 against 25 does not.
    return WrapAdd(GetFramesUntilIntercept(team, player), c_iFirstToBallMargin) <
           m_State.m_aiNumFramesForFastestPlayerToReachBall[1 - team];
}

bool CInterceptSolver::TeamReachesBallFirst(int32_t team) const {
    if (!IsTeamInRange(team, "CInterceptSolver::TeamReachesBallFirst")) return false;
    const int32_t* frames = m_State.m_aiNumFramesForFastestPlayerToReachBall;
    // Both teams can get false at once: with 20 and 23 frames neither has the required lead.
    return WrapAdd(frames[team], c_iFirstToBallMargin) < frames[1 - team];
}

// Follows the flight from the given frame while the ball keeps coming nearer, and returns the
// first frame tried that is no nearer or is off the pitch. With distances 300, 200, 150 and 180 at
// frames 10, 12, 14 and 16 it returns 16. It can return an index past the flight, which Entry
// reads as the last one.
int32_t CInterceptSolver::ExtendWhileApproaching(int32_t team, int32_t player, int32_t frame) const {
    const QvVec3& at = PlayerAnim.Pos(team, player);
    float previous = c_fLargestFloat;
    while (frame < Ball_c_iFutureFrames) {
        const QvVec3& p = Entry(frame);
        if (!Pitch.IsInPlayArea(p)) break;
        const float d2 = PlaneDistSq(at, p);
        if (!(d2 < previous)) break;
        previous = d2;
        frame += 2;
    }
    return frame;
}

bool CInterceptSolver::CanWinBall(int32_t team, int32_t player, QvVec3& point, int32_t& frames) const {
    // On this path point and frames are not written; on the others they are filled in even when
    // the answer is false.
    if (!IsPlayerSlotInRange(team, player, "CInterceptSolver::CanWinBall", c_szFile) || Ball.IsAnimated())
        return false;
    const QvVec3& at = PlayerAnim.Pos(team, player);
    // A nearly still ball is judged by distance alone, without looking at the opponents.
    if (Ball.m_fSpeed < c_fSlowBallSpeed) {
        const QvVec3& ball = Ball.GetPos();
        point = QvVec3{ball.x, ball.y, 0.0f};
        frames = FramesToReach(team, player, point, ePace_Reduced);
        return PlaneDist(at, ball) < c_fWinBallReach;
    }
    QvVec3 found;
    // His own time is taken at the reduced pace, while the opponents' stored count comes from
    // sprint pace, so the comparison below leans against him.
    FindIntercept(team, player, found, frames, ePace_Reduced);
    frames = ExtendWhileApproaching(team, player, frames);
    // This point keeps the height of the flight, whereas the slow-ball case above sets it to 0.
    point = Entry(frames);
    return PlaneDist(at, point) < c_fWinBallReach &&
           WrapAdd(frames, c_iWinBallMargin) < m_State.m_aiNumFramesForFastestPlayerToReachBall[1 - team];
}

// Finds the first odd entry within 100 units of the position in the plane, then moves on until the
// ball has come down to the height, and lastly steps back while the entry is off the pitch. The
// last step can return an entry where the ball is still above the height.
int32_t CInterceptSolver::FindBallArrivalFrame(const QvVec3& position, float height) const {
    int32_t i = 1;
    if (!(PlaneDistSq(Entry(1), position) < c_fArrivalRadiusSq)) {
        for (i = 3; i < Ball_c_iFutureFrames; i += 2)
            if (PlaneDistSq(Entry(i), position) < c_fArrivalRadiusSq) break;
        // The predicted flight does not come near the position at the entries tried.
        if (i >= Ball_c_iFutureFrames) return -1;
    }
    while (Entry(i).z > height && i < Ball_c_iFutureFrames) i += 2;
    while (!Pitch.IsInPlayArea(Entry(i)) && i >= 3) i -= 2;
    // The wait for the ball to drop can carry the index past the last entry, so callers should
    // read it through Entry, as FindBallArrivalPosition does.
    return i;
}

void CInterceptSolver::FindBallArrivalPosition(QvVec3& out, const QvVec3& position, float height) const {
    const int32_t frame = FindBallArrivalFrame(position, height);
    if (frame < 0) {
        // Without an arrival the position asked for is returned with its own height; a found point
        // is put on the ground.
        out = position;
        return;
    }
    const QvVec3& p = Entry(frame);
    out = QvVec3{p.x, p.y, 0.0f};
}
