/*
 * Remembers recent ball positions on the ground plane and rates pitch positions for a team. Update
 * stores a due sample before it tests the lingering count, because the count compares the newest
 * slot with those before it. The rating methods leave that memory alone and work from live player
 * positions, the pitch and the coordination graph. The pass rating sums forwardness values over
 * the team-mates that a replaceable test finds reachable. Snapshots carry the ring and the count,
 * but not the installed test.
 */
#include "AI/Formation/SoccerAnalyser/SoccerAnalyser.h"

#include <algorithm>
#include <cmath>

#include "AI/Formation/FormationNeighbours.h"
#include "AI/PlayerUtility/QvPlayerUtilityFuncs.h"
#include "AI/Rules/CoordinationGraph.h"
#include "AI/Solvers/PassSolver.h"
#include "Ball/Ball/Ball.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAnim.h"

namespace {

constexpr int32_t c_iNumPlayers = 5;
constexpr float c_fFacingConeDegrees = 180.0f;

float Distance2D(const QvVec3& a, const QvVec3& b) { return QvVec3Distance({a.x, a.y, 0.0f}, {b.x, b.y, 0.0f}); }

} // namespace

CSoccerAnalyser::CSoccerAnalyser() : m_pfnPassClear(&CPassSolver::CanPassFromPositionToPlayer) { Reset(); }

CSoccerAnalyser& CSoccerAnalyser::GetInstance() {
    static CSoccerAnalyser analyser;
    return analyser;
}

void CSoccerAnalyser::SetPassClearTest(PassClearTest test) {
    m_pfnPassClear = test ? test : &CPassSolver::CanPassFromPositionToPlayer;
}

// The pass test is left alone, so an installed one outlives a Reset.
void CSoccerAnalyser::Reset() {
    m_iCurIndex = 0;
    for (QvVec3& sample : m_BallHistory) sample = {0.0f, 0.0f, 0.0f};
    m_iNumFramesBallIsLingering = 0;
}

void CSoccerAnalyser::Update() {
    RecordBallPosition();
    UpdateBallLingering();
}

void CSoccerAnalyser::RecordBallPosition() {
    if (FrameNumber % c_iSampleFrames != 0) return;
    // The index moves before the write, so it names the newest sample. The first one after a Reset
    // goes into slot 1, and slot 9 is followed by slot 0.
    m_iCurIndex = (m_iCurIndex + 1) % c_iNumSamples;
    const QvVec3& ball = Ball.GetPos();
    m_BallHistory[m_iCurIndex] = {ball.x, ball.y, 0.0f};
}

// Between two samples the same samples are compared again, so a count once
// dropped stays 0 until the ball has stayed near the newest for six periods.
void CSoccerAnalyser::UpdateBallLingering() {
    ++m_iNumFramesBallIsLingering;
    const QvVec3& newest = m_BallHistory[m_iCurIndex];
    for (int32_t k = 1; k <= c_iLingerSamples; ++k) {
        // Adding the ring size keeps the index from going negative: with the newest in slot 2 and
        // k = 4, (2 - 4 + 10) % 10 gives slot 8.
        const QvVec3& earlier = m_BallHistory[(m_iCurIndex - k + c_iNumSamples) % c_iNumSamples];
        if (Distance2D(newest, earlier) > c_fLingerDistance) {
            m_iNumFramesBallIsLingering = 0;
            return;
        }
    }
}

float CSoccerAnalyser::GetForwardness(int32_t team, const QvVec3& pos) const {
    const float goalLineX = Pitch.GetGoalMouthBottomCorner(team).x;
    const float length = Pitch.Length();
    float d = std::fabs(pos.x - goalLineX);
    const float fold = c_fForwardnessFold * length;
    // Mirrors the distance at the fold: 0.95 of the length becomes 2 * 0.85 - 0.95 = 0.75.
    if (d > fold) d = 2.0f * fold - d;
    return std::clamp(d / length, 0.0f, 1.0f);
}

float CSoccerAnalyser::GetFreeSpaceFactor(int32_t team, int32_t player, const QvVec3& pos) const {
    float f = 1.0f;
    const int32_t other = team == 0 ? 1 : 0;
    for (int32_t o = 0; o < c_iNumPlayers; ++o) {
        const QvVec3& at = PlayerAnim.Pos(other, o);
        const QvVec3 opponent{at.x, at.y, 0.0f};
        const float d = Distance2D(pos, opponent);
        // The cone test is given the player and the opponent but not pos, while the distance above
        // is measured from pos.
        const bool inFront = IsPosInPlayersFacingCone(team, player, opponent, c_fFacingConeDegrees);
        const float inner = inFront ? m_fFrontInnerDistance : m_fRearInnerDistance;
        const float outer = inFront ? m_fFrontOuterDistance : m_fRearOuterDistance;
        // An opponent 411.48 away in front gives (411.48 - 91.44) / (731.52 - 91.44) = 0.5. At the
        // same distance behind he is past the outer 274.32 and changes nothing. The closest threat
        // decides, as the minimum is kept.
        if (d <= outer) f = std::min(f, (d - inner) / (outer - inner));
        // Inside the inner distance the ratio is negative; returning here keeps the result at 0 or
        // above, and no later opponent could raise it.
        if (f <= 0.0f) return 0.0f;
    }
    return f;
}

float CSoccerAnalyser::GetPassOptionsValue(int32_t team, int32_t player, const QvVec3& pos) const {
    const CCoordinationGraph* graph = FormationNeighbours.CoordinationGraph(team);
    if (!graph) return 0.0f;
    const CBitString16 row = graph->GetRow(static_cast<unsigned>(player));
    float sum = 0.0f;
    // Player 0 is left out as a receiver, which leaves at most four team-mates to sum.
    for (int32_t k = 1; k < c_iNumPlayers; ++k)
        if (row.IsSet(static_cast<unsigned>(k)) && m_pfnPassClear(pos, team, k))
            sum += GetForwardness(team, PlayerAnim.Pos(team, k));
    // Over four whatever the number of team-mates counted.
    return sum * 0.25f;
}

void CSoccerAnalyser::Write(CRobustSnapshot& snapshot) {
    snapshot.WriteInt(m_iCurIndex);
    for (const QvVec3& sample : m_BallHistory) snapshot.WriteVec3(sample.x, sample.y, sample.z);
    snapshot.WriteInt(m_iNumFramesBallIsLingering);
}

void CSoccerAnalyser::Read(CRobustSnapshot& snapshot) {
    // The index picks a slot of the ring.
    snapshot.ReadInt(m_iCurIndex, 0, c_iNumSamples - 1);
    for (QvVec3& sample : m_BallHistory) snapshot.ReadVec3(sample);
    snapshot.ReadInt(m_iNumFramesBallIsLingering);
}

bool CSoccerAnalyser::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    // Goes through the values in Write's order and carries on after a mismatch, so that each
    // difference gets its own comparison.
    bool same = CompareSnapShotInt(snapshot, m_iCurIndex, prefix, "<CSoccerAnalyser> m_iCurIndex [", "]");
    for (const QvVec3& sample : m_BallHistory)
        if (!CompareSnapShotVec3(snapshot, sample, prefix, "<CSoccerAnalyser> m_BallHistory[i] [", "]")) same = false;
    if (!CompareSnapShotInt(snapshot, m_iNumFramesBallIsLingering, prefix,
                            "<CSoccerAnalyser> m_iNumFramesBallIsLingering [", "]"))
        same = false;
    return same;
}
