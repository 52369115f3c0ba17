/*
 * Builds the pitch geometry from a scale and a match phase, then answers position queries from it.
 * SetDimensions has to run before the ends are set up, because each end is measured from the play
 * area's x limits; after a change of scale the ends must be set up again. The swap flag stored
 * with the ends also decides how vectors are turned into a team's frame, so areas and frames
 * agree.
 */
#include "MatchCore/Pitch/Pitch.h"

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameState.h"

CPitch Pitch;

namespace {

constexpr const char* c_szFile = "Source\\Game\\Pitch";

// Reports a team outside 0..1; callers then answer as for no area at all.
bool CheckTeam(int32_t iTeam, const char* szOperation) {
    // The assertion only reports and execution goes on, so the range is tested again for the
    // caller.
    GAME_ASSERT(iTeam >= 0 && iTeam < 2, c_szFile, "[CPitch::%s] iTeam = %d out of range!", szOperation, iTeam);
    return iTeam >= 0 && iTeam < 2;
}

bool IsInRect(const QvVec2& min, const QvVec2& max, const QvVec3& p) {
    // Needs min at or below max on both axes, which SetUpEnd arranges for either end. A NaN
    // coordinate is outside.
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
}

float ClampBetween(float v, float lo, float hi) {
    // Crossed bounds come from a margin over half the extent. At scale 1, a margin of 4000 across
    // the width gives 342.4 and -342.4, which are swapped so that y is held between them.
    if (hi < lo) {
        const float t = lo;
        lo = hi;
        hi = t;
    }
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

} // namespace

void CPitch::SetDimensions(float scale) {
    m_fScale = scale;
    SetDimensions();
}

void CPitch::SetDimensions() {
    m_fLength = m_fScale * c_fFullLength;
    m_fWidth = m_fScale * c_fFullWidth;
    m_PlayAreaMinPos = {-0.5f * m_fLength, -0.5f * m_fWidth};
    m_PlayAreaMaxPos = {0.5f * m_fLength, 0.5f * m_fWidth};
    // The margins are not scaled: at scale 0.5 the play area ends at x 2750.058 and the field at
    // 3350.058.
    m_FieldMinPos = {m_PlayAreaMinPos.x - c_fFieldMarginX, m_PlayAreaMinPos.y - c_fFieldMarginY};
    m_FieldMaxPos = {m_PlayAreaMaxPos.x + c_fFieldMarginX, m_PlayAreaMaxPos.y + c_fFieldMarginY};
    m_CentreSpotPos = {0.0f, 0.0f};
}

void CPitch::SetUpEnds() { SetUpEndsForPhase(GameState.State); }

void CPitch::SetUpEndsForPhase(int32_t phase) {
    // Phases other than the two second halves clear the flag, full time included.
    m_bEndsSwapped = phase == eGameState_SecondHalf || phase == eGameState_ExtraTimeSecondHalf;
    SetUpEnd(m_Ends[0], m_bEndsSwapped);
    SetUpEnd(m_Ends[1], !m_bEndsSwapped);
    // Must follow both SetUpEnd calls, since it copies team 1's finished end over team 0's.
    if (phase == eGameState_Penalties) UseSingleGoalForPenalties();
}

void CPitch::RestoreEnds(bool swapped, int32_t phase) {
    // The flag is taken as given and the phase decides only whether the single goal applies.
    m_bEndsSwapped = swapped;
    SetUpEnd(m_Ends[0], m_bEndsSwapped);
    SetUpEnd(m_Ends[1], !m_bEndsSwapped);
    if (phase == eGameState_Penalties) UseSingleGoalForPenalties();
}

// Every product is formed as scale x yards x 91.44 in single precision, left
// to right, so that each peer gets the same bits.
void CPitch::SetUpEnd(SEnd& end, bool flipped) const {
    const float s = m_fScale;
    const float y = c_fYard;
    // X is the goal line this end is built from. Unflipped at scale 1 it is -5500.116, so the
    // penalty spot lies near x -4402.836 and the penalty area reaches to about -3854.196.
    const float X = flipped ? m_PlayAreaMaxPos.x : m_PlayAreaMinPos.x;
    if (!flipped) {
        end.PenaltySpotPos = {X + s * 12.0f * y, 0.0f};
        end.PenaltyAreaMinPos = {X, s * -22.0f * y};
        end.PenaltyAreaMaxPos = {X + s * 18.0f * y, s * 22.0f * y};
        end.GoalAreaMinPos = {X, s * -10.0f * y};
        end.GoalAreaMaxPos = {X + s * 6.0f * y, s * 10.0f * y};
    } else {
        // Here the goal line is the larger x, so depths are subtracted and X becomes the max
        // corner; this keeps min below max for IsInRect.
        end.PenaltySpotPos = {X - s * 12.0f * y, 0.0f};
        end.PenaltyAreaMinPos = {X - s * 18.0f * y, s * -22.0f * y};
        end.PenaltyAreaMaxPos = {X, s * 22.0f * y};
        end.GoalAreaMinPos = {X - s * 6.0f * y, s * -10.0f * y};
        end.GoalAreaMaxPos = {X, s * 10.0f * y};
    }
    // The goals keep their real size whatever the scale.
    end.GoalMouthMinPos = {X, -c_fGoalMouthHalfWidth, 0.0f};
    end.GoalMouthMaxPos = {X, c_fGoalMouthHalfWidth, c_fGoalMouthHeight};
    end.NearMissGoalMouthMinPos = {X, -c_fNearMissHalfWidth, 0.0f};
    end.NearMissGoalMouthMaxPos = {X, c_fNearMissHalfWidth, c_fNearMissHeight};
}

void CPitch::UseSingleGoalForPenalties() {
    // Afterwards both teams' area and goal queries answer from one end. The swap flag is
    // untouched, so OrientVectorForTeam and IsInOwnHalf still tell the teams apart.
    SEnd& home = m_Ends[0];
    const SEnd& away = m_Ends[1];
    home.PenaltySpotPos = away.PenaltySpotPos;
    home.PenaltyAreaMinPos = away.PenaltyAreaMinPos;
    home.PenaltyAreaMaxPos = away.PenaltyAreaMaxPos;
    home.GoalAreaMinPos = away.GoalAreaMinPos;
    home.GoalAreaMaxPos = away.GoalAreaMaxPos;
    home.GoalMouthMinPos = away.GoalMouthMinPos;
    home.GoalMouthMaxPos = away.GoalMouthMaxPos;
}

QvVec3 CPitch::OrientVectorForTeam(int32_t team, const QvVec3& v) const {
    CheckTeam(team, "OrientVectorForTeam");
    // With the ends unswapped, team 1's (300, -50, 10) becomes (-300, 50, 10). A team outside 0..1
    // is reported and then treated like team 0.
    if (IsFlippedForTeam(team)) return {-v.x, -v.y, v.z};
    return v;
}

bool CPitch::OrientVector2ForTeamInPlace(int32_t team, QvVec2& v) const {
    CheckTeam(team, "OrientVector2ForTeamInPlace");
    if (!IsFlippedForTeam(team)) return false;
    v.x = -v.x;
    v.y = -v.y;
    return true;
}

const CPitch::SEnd& CPitch::End(int32_t team) const {
    // A reference must refer to something, so a bad team gets team 0's end. It points at the live
    // record, which the next set-up of the ends rewrites.
    return CheckTeam(team, "End") ? m_Ends[team] : m_Ends[0];
}

QvVec3 CPitch::GetGoalCentre(int32_t team) const {
    if (!CheckTeam(team, "GetGoalCentre")) return {0.0f, 0.0f, 0.0f};
    const SEnd& end = m_Ends[team];
    return {(end.GoalMouthMinPos.x + end.GoalMouthMaxPos.x) * 0.5f,
            (end.GoalMouthMinPos.y + end.GoalMouthMaxPos.y) * 0.5f, end.GoalMouthMinPos.z * 0.5f};
}

QvVec3 CPitch::GetGoalMouthBottomCorner(int32_t team) const {
    if (!CheckTeam(team, "GetGoalMouthBottomCorner")) return {0.0f, 0.0f, 0.0f};
    return m_Ends[team].GoalMouthMinPos;
}

QvVec3 CPitch::GetGoalMouthTopCorner(int32_t team) const {
    if (!CheckTeam(team, "GetGoalMouthTopCorner")) return {0.0f, 0.0f, 0.0f};
    return m_Ends[team].GoalMouthMaxPos;
}

QvVec3 CPitch::GetRandomPosInPenaltyArea(int32_t team) const {
    // A bad team still costs its two draws, so the sequence stays in step.
    const SEnd& end = CheckTeam(team, "GetRandomPosInPenaltyArea") ? m_Ends[team] : m_Ends[0];
    const float x = QvRndFloatRange(end.PenaltyAreaMinPos.x, end.PenaltyAreaMaxPos.x);
    const float y = QvRndFloatRange(end.PenaltyAreaMinPos.y, end.PenaltyAreaMaxPos.y);
    return {x, y, 0.0f};
}

QvVec3 CPitch::GetRandomPosInPlayArea() const {
    const float x = QvRndFloatRange(m_PlayAreaMinPos.x, m_PlayAreaMaxPos.x);
    const float y = QvRndFloatRange(m_PlayAreaMinPos.y, m_PlayAreaMaxPos.y);
    return {x, y, 0.0f};
}

bool CPitch::IsInPlayArea(const QvVec3& p) const { return IsInRect(m_PlayAreaMinPos, m_PlayAreaMaxPos, p); }

bool CPitch::IsInPitchSurround(const QvVec3& p) const { return IsInRect(m_FieldMinPos, m_FieldMaxPos, p); }

bool CPitch::IsInPenaltyArea(int32_t team, const QvVec3& p) const {
    if (!CheckTeam(team, "IsInPenaltyArea")) return false;
    return IsInRect(m_Ends[team].PenaltyAreaMinPos, m_Ends[team].PenaltyAreaMaxPos, p);
}

bool CPitch::IsInGoalArea(int32_t team, const QvVec3& p) const {
    if (!CheckTeam(team, "IsInGoalArea")) return false;
    return IsInRect(m_Ends[team].GoalAreaMinPos, m_Ends[team].GoalAreaMaxPos, p);
}

bool CPitch::IsInOwnHalf(int32_t team, const QvVec3& p) const {
    if (!CheckTeam(team, "IsInOwnHalf")) return false;
    // With the ends unswapped, x 200 is in team 1's own half, as it turns into -200. The pitch
    // limits are not tested, so a point behind the goal line counts too.
    return OrientVectorForTeam(team, p).x < 0.0f;
}

// Adds the play-area test that IsInOwnHalf leaves out. A point off the pitch answers false before
// the team is checked, so a bad team goes unreported there.
bool CPitch::IsInTeamHalf(int32_t team, const QvVec3& p) const { return IsInPlayArea(p) && IsInOwnHalf(team, p); }

void CPitch::ClampToPlayArea(QvVec2& p, float margin) const {
    // At scale 1, a margin of 100 holds x within 5400.116 of the centre.
    p.x = ClampBetween(p.x, m_PlayAreaMinPos.x + margin, m_PlayAreaMaxPos.x - margin);
    p.y = ClampBetween(p.y, m_PlayAreaMinPos.y + margin, m_PlayAreaMaxPos.y - margin);
}
