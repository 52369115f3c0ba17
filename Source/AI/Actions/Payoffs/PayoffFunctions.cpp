/*
 * Computes the numbers that rules are worth. For a ball position the rule's parameters are first
 * turned into a point on the pitch, which ValueOfPosition then scores and GetPayoff adjusts for
 * the kind of move. For a tackle the ball carrier's place and the time the ball has lingered
 * become a chance, which is held against a random draw. The random payoffs advance a shared
 * sequence, so adding, dropping or reordering their calls changes later draws.
 */
#include "AI/Actions/Payoffs/PayoffFunctions.h"

#include <cstdio>

#include "AI/Actions/AIActionNeighbours.h"
#include "AI/Actions/AIActions.h"
#include "AI/Formation/SoccerAnalyser/SoccerAnalyser.h"
#include "AI/Solvers/PassSolver.h"
#include "AI/Solvers/ShootSolver.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

constexpr int32_t c_iNumPlayers = 5;
constexpr float c_fRequestBonus = 150.0f;
constexpr float c_fChipFactor = 0.8f;
constexpr float c_fBackwardPenalty = 5.0f;
constexpr float c_fTacklePayoff = 105.0f;

// Guards the lookups by team and player below; it has to pass before PlayerAnim.Pos is asked.
bool IsValidPlayer(int32_t team, int32_t player) {
    return team >= 0 && team < 2 && player >= 0 && player < c_iNumPlayers;
}

// A missing direction, read as -1, does not count as backward.
bool IsBackward(int32_t direction) {
    return direction == eAIDir_SouthEast || direction == eAIDir_South || direction == eAIDir_SouthWest;
}

} // namespace

std::string CCGPayoffFunc_ConstValue::GetName() const {
    char text[64];
    std::snprintf(text, sizeof text, "ConstPayoff(%.3f)", m_fValue);
    return text;
}

float CCGPayoffFunc_RandValue::GetPayoff(const CParameterList&, int32_t) { return QvRndFloatRange(m_fMin, m_fMax); }

std::string CCGPayoffFunc_RandValue::GetName() const {
    char text[96];
    // The space before the closing bracket is part of the name, as in "RandPayoff(0.000, 1.000 )";
    // keep it if names are compared.
    std::snprintf(text, sizeof text, "RandPayoff(%.3f, %.3f )", m_fMin, m_fMax);
    return text;
}

float CCGPayoffFunc_BallPosition::ValueOfPosition(int32_t team, int32_t mate, const QvVec3& pos) const {
    // Returns before the request bonus, so a call for the ball cannot make a point in this area
    // worth anything.
    if (Pitch.IsInGoalArea(1 - team, pos)) return 0.0f;
    // With the default weights, pass options of 0.5, a shooting value of 0.4 and a forwardness of
    // 0.6 give 15 + 20 + 12 = 47.
    float s = AIActionNeighbours.GetPassOptionsValue(team, mate, pos) * m_fSupportWeight;
    s += CShootSolver::CalculateShootingValueOfPosition(team, pos) * m_fShotWeight;
    s += AIActionNeighbours.GetForwardness(team, pos) * m_fPositionWeight;
    // The bonus is added unweighted, lifting that 47 to 197, so a request can easily outweigh the
    // quality of the point.
    if (AIActionNeighbours.IsPlayerRequestingAPass(team, mate)) s += c_fRequestBonus;
    return s;
}

float CCGPayoffFunc_BallPosition::GetPayoff(const CParameterList& parameters, int32_t team) {
    const int32_t mate = GetParameterValue(parameters, 0);
    const int32_t direction = GetParameterValue(parameters, 1);
    const int32_t kind = GetParameterValue(parameters, 2);
    // Only an unbound rule could name nobody; it is worth nothing.
    if (!IsValidPlayer(team, mate)) return 0.0f;

    QvVec3 pos;
    if (kind == eKind_LeadingPass) {
        // The passer is the ball's last actor; the direction parameter plays no part in this kind.
        pos = AIActionNeighbours.CalcLeadingPassPos(team, PlayerAction.m_iActionPlayer, mate);
        pos.z = 0.0f;
    } else {
        const QvVec3& at = PlayerAnim.Pos(team, mate);
        const float length = CPassSolver::GetLeadDistance(GetDistanceFromBall2D(at));
        // The parameter itself is asked for its vector, so a short list or a null entry must be
        // caught before the call.
        const QvVec3 v = parameters.size() > 1 && parameters[1] ? parameters[1]->GetVector(team, mate) : QvVec3{};
        // A mate at (100, 50) with a length of 200 and a vector of (1, 0) gives (300, 50, 0).
        pos = {at.x + length * v.x, at.y + length * v.y, 0.0f};
    }

    float s = ValueOfPosition(team, mate, pos);
    if (kind == eKind_Chip) s *= c_fChipFactor;
    if (kind == eKind_WithBall) {
        // Taken off before the multiplication, so free space scales the penalty too: 47 backward
        // with a factor of 0.5 is (47 - 5) * 0.5 = 21.
        if (IsBackward(direction)) s -= c_fBackwardPenalty;
        s *= AIActionNeighbours.GetFreeSpaceFactor(team, mate, pos);
    }
    return s;
}

float CCGPayoffFunc_Tackling::TackleChance(int32_t team) {
    const int32_t carrierTeam = PlayerAction.m_iTeamWithBall;
    const int32_t carrier = PlayerAction.m_iActionPlayer;
    // Checked before the carrier's position is read; with nobody on the ball there is no one to
    // tackle.
    if (PlayerAction.m_iPlayerWithBall < 0 || !IsValidPlayer(carrierTeam, carrier)) return 0.0f;
    const QvVec3& at = PlayerAnim.Pos(carrierTeam, carrier);
    if (Pitch.IsInPenaltyArea(team, at)) return 1.0f;
    // 0 at the carrier's own goal line, 0.1 at the tackling team's.
    const float length = Pitch.Length();
    const float x = Pitch.OrientVectorForTeam(carrierTeam, at).x;
    // On a pitch 1000 long, a carrier at x = 200 gives 0.1 * 700 / 1000 = 0.07.
    float chance = 0.1f * (0.5f * length + x) / length;
    const int32_t lingering = CSoccerAnalyser::GetInstance().m_iNumFramesBallIsLingering;
    // The factor starts just above 2 and grows with the frames: 125 of them make it 12, turning
    // 0.07 into 0.84. The result is not capped at 1, as it is only compared with a draw.
    if (lingering > 0) chance *= 2.0f + 20.0f * (float)lingering / 250.0f;
    return chance;
}

float CCGPayoffFunc_Tackling::GetPayoff(const CParameterList&, int32_t team) {
    const float chance = TackleChance(team);
    // Drawn whatever the chance: the number of draws is lock-step state.
    const float r = QvRndFloat(1.0f);
    // The comparison is strict, so a chance of 0 does not win even against a draw of 0.
    return chance > r ? c_fTacklePayoff : 0.0f;
}
