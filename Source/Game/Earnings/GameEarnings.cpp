/*
 * Turns the registration of a finished match into a breakdown of twelve rows and publishes it.
 * CEarningsRegistration keeps its own copy of the match and queues the operation; when the answer
 * reaches OnRegistered, the copy and the values of the EarningsServices table go through
 * Construct, which fills the rows. The finished CGameEarnings then goes to the overlay and, as one
 * line of text, to the event reporter. The three globals are the shared state, so Register has to
 * come before the answer that reads its record.
 */
#include "Game/Earnings/GameEarnings.h"

#include <cstdio>

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameState.h"

SEarningsServices EarningsServices = {};
CGameEarnings GameEarnings;
CEarningsRegistration EarningsRegistration;

namespace {

constexpr const char* c_szFile = "Source\\Game\\GameEarnings";

constexpr const char* c_apszLabels[CGameEarnings::eRow_NumberOf] = {
    "Earnings for completing a game: ",
    "Player Rank Earnings: ",
    "Game Result Multiplier: ",
    "Bonus Total: ",
    "Qualifying Player Multiplier: ",
    "SubTotal: ",
    "Team Game Multiplier: ",
    "SubTotal: ",
    "Premium Player Multiplier: ",
    "TOTAL: ",
    "%Time in game: ",
    "GRAND TOTAL: ",
};

// The cast keeps the value only while hi is at most 255; Register passes 100, so 130 becomes 100
// and -5 becomes 0.
uint8_t ClampToByte(int32_t v, int32_t hi) { return (uint8_t)(v < 0 ? 0 : v > hi ? hi : v); }

} // namespace

// The order of the last three calls counts: Calculate multiplies the rows that SetBaseValues has
// just written, and SetBaseValues clears the totals again.
void CGameEarnings::Construct(int32_t result, int32_t qualifyingPlayers, int32_t rank, int32_t fourth, int32_t fifth,
                              uint8_t teamGame, uint8_t premium, uint8_t timeInGame, uint8_t duration) {
    m_iResult = result;
    m_iQualifyingPlayers = qualifyingPlayers;
    m_iRank = rank;
    m_iFourth = fourth;
    m_iFifth = fifth;
    m_uTeamGame = teamGame;
    m_uPremium = premium;
    m_uTimeInGame = timeInGame;
    m_uDuration = duration;
    SetBaseValues();
    Calculate();
    SetLabels();
}

void CGameEarnings::SetBaseValues() {
    int32_t* v = m_aiValues;
    v[eRow_Completing] = m_uDuration;
    v[eRow_RankEarnings] = m_iRank;
    // A result outside 1 to 4 gets the multiplier 0, which carries through the products and leaves
    // a grand total of 0.
    switch (m_iResult) {
    case 1: v[eRow_ResultMultiplier] = 5; break;      // win
    case 2:                                           // loss
    case 3: v[eRow_ResultMultiplier] = 1; break;      // goalless draw
    case 4: v[eRow_ResultMultiplier] = 3; break;      // score draw
    default: v[eRow_ResultMultiplier] = 0; break;
    }
    // At least 1, so that a match without qualifying players keeps its bonus instead of
    // multiplying it by 0.
    v[eRow_QualifyingMultiplier] = m_iQualifyingPlayers > 1 ? m_iQualifyingPlayers : 1;
    v[eRow_TeamGameMultiplier] = m_uTeamGame ? 2 : 1;
    v[eRow_PremiumMultiplier] = m_uPremium ? 2 : 1;
    v[eRow_TimeInGame] = m_uTimeInGame;
    v[eRow_BonusTotal] = v[eRow_FirstSubTotal] = v[eRow_SecondSubTotal] = v[eRow_Total] = v[eRow_GrandTotal] = 0;
}

// Each total is the one before it times the next multiplier. With 10 minutes, rank 4 and a win:
// (10 + 4) * 5 = 70, with 3 qualifying players 210, as a team game 420, without premium still 420;
// at 33 percent of the time 138.6 is cut to 138.
void CGameEarnings::Calculate() {
    int32_t* v = m_aiValues;
    v[eRow_BonusTotal] = (v[eRow_Completing] + v[eRow_RankEarnings]) * v[eRow_ResultMultiplier];
    v[eRow_FirstSubTotal] = v[eRow_BonusTotal] * v[eRow_QualifyingMultiplier];
    v[eRow_SecondSubTotal] = v[eRow_FirstSubTotal] * v[eRow_TeamGameMultiplier];
    v[eRow_Total] = v[eRow_SecondSubTotal] * v[eRow_PremiumMultiplier];
    // From 100 percent on the total is taken over as an integer, so a full match loses nothing to
    // float rounding or to the cut.
    if (v[eRow_TimeInGame] >= 100)
        v[eRow_GrandTotal] = v[eRow_Total];
    else
        v[eRow_GrandTotal] = (int32_t)((float)v[eRow_TimeInGame] * 0.01f * (float)v[eRow_Total]);
    m_iAmount = v[eRow_GrandTotal];
}

void CGameEarnings::SetLabels() {
    // Only pointers to string literals are stored, so nothing is owned or released; the table's
    // order has to match ERow.
    for (int32_t i = 0; i < eRow_NumberOf; ++i) m_apszLabels[i] = c_apszLabels[i];
}

void CGameEarnings::Format(char (&text)[c_iFormatSize]) const {
    std::snprintf(text, sizeof(text), "amnt: %u, res: %u, qual: %u, rank: %u, team %u, prem %u, time %u, dur: %u",
                  (unsigned)m_iAmount, (unsigned)m_iResult, (unsigned)m_iQualifyingPlayers, (unsigned)m_iRank,
                  (unsigned)m_uTeamGame, (unsigned)m_uPremium, (unsigned)m_uTimeInGame, (unsigned)m_uDuration);
}

int32_t CGameEarnings::GetValue(int32_t row) const {
    // The report alone does not stop the read, so the range is tested again below before the array
    // is indexed.
    GAME_ASSERT(row >= 0 && row < eRow_NumberOf, c_szFile, "[CGameEarnings::GetValue] iIndex = %d out of range!", row);
    if (row < 0 || row >= eRow_NumberOf) return 0;
    return m_aiValues[row];
}

const char* CGameEarnings::GetLabel(int32_t row) const {
    if (row < 0 || row >= eRow_NumberOf || !m_apszLabels[row]) return "";
    return m_apszLabels[row];
}

void CGameEarnings::OnRegistered(const SEarningsAnswer& answer) {
    if (answer.uStatus != SEarningsAnswer::c_uStatusDone && answer.uStatus != SEarningsAnswer::c_uStatusDoneAlready)
        return;
    const SEarningsServices& s = EarningsServices;
    const int32_t points = s.LifetimeEarnings ? s.LifetimeEarnings() : 0;
    const int32_t rank = (s.LevelFromPoints ? s.LevelFromPoints(points) : 0) + 1;
    const float minutes = GameRules.GDM;
    // Clamped before the cast, because converting a float outside the byte's range is undefined;
    // 7.5 minutes count as 7.
    const uint8_t duration = minutes >= 255.0f ? 255 : minutes > 0.0f ? (uint8_t)minutes : 0;
    const STrackingRecord& record = EarningsRegistration.Record();
    const int32_t qualifying = record.m_uNumQualifyingPlayers;
    Construct(EarningsRegistration.Result(), qualifying, rank, 0, s.SessionValue ? s.SessionValue() : 0,
              record.m_uIsRegisteredTeamMatch ? 1 : 0, s.IsPremiumPlayer && s.IsPremiumPlayer() ? 1 : 0,
              EarningsRegistration.Percentage(), duration);
    if (s.ShowOverlay) s.ShowOverlay(*this);
    // The overlay has been shown by now, so without a reporter only the text is skipped.
    if (!s.ReportEvent) return;
    char breakdown[c_iFormatSize];
    Format(breakdown);
    char text[c_iFormatSize + 64];
    if (answer.iValue != 0)
        std::snprintf(text, sizeof(text), "response = %d [ %s ]", answer.iValue, breakdown);
    else
        std::snprintf(text, sizeof(text), "not yet validated %d [ %s ]", answer.iValue, breakdown);
    s.ReportEvent("Earnings", text, answer.iValue);
}

void CEarningsRegistration::Register(const STrackingRecord& record, int32_t percentage, int32_t result) {
    m_Record = record;
    m_uPercentage = ClampToByte(percentage, 100);
    m_iResult = result;
    m_bPending = true;
    // Queued last, so that a service answering at once already finds the record, percentage and
    // result in place.
    if (EarningsServices.QueueRegistration) EarningsServices.QueueRegistration(m_uPercentage, m_iResult);
}

void CEarningsRegistration::Clear() {
    m_Record = STrackingRecord();
    m_uPercentage = 0;
    m_iResult = 0;
    m_bPending = false;
}
