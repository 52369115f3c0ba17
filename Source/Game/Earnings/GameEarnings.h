#pragma once
// The earnings of a finished online match: the tracking record goes to the
// master server through the earnings registration; when the server answers,
// the breakdown of the in-game currency earned is computed, shown on the
// earnings overlay and reported. The server decides what is credited.
#include "Shared/Seams/Seam.h"
#include <cstdint>

#include "Game/Earnings/TrackingRecord.h"

class CGameEarnings;

// What the earnings need of the online-services client, the overlays and the
// reporting; null entries answer as when nothing is known: rank 1 (level 0),
// no premium, nothing shown, nothing reported or queued.
struct SEarningsServices {
    ZENTRO_SEAM_TABLE(EarningsServices);
    // Server operation 72: the earnings registration of the local user.
    ZENTRO_SEAM(void(int32_t percentage, int32_t result), QueueRegistration);
    // CPlayerInventory::GetLifetimeEarnings and CPlayerLevel::LevelFromPoints.
    ZENTRO_SEAM(int32_t(), LifetimeEarnings);
    ZENTRO_SEAM(int32_t(int32_t points), LevelFromPoints);
    // CLogIn::IsPremiumPlayer.
    ZENTRO_SEAM(bool(), IsPremiumPlayer);
    // The session data's value the breakdown carries as its fifth input.
    ZENTRO_SEAM(int32_t(), SessionValue);
    // CGameEarningsOverlay::Show.
    ZENTRO_SEAM(void(const CGameEarnings& earnings), ShowOverlay);
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
};

extern SEarningsServices EarningsServices;

// The registration's answer: a status byte (28 and 37 mean done) and a value.
struct SEarningsAnswer {
    static constexpr uint8_t c_uStatusDone = 28;
    static constexpr uint8_t c_uStatusDoneAlready = 37;
    uint8_t uStatus = 0;
    int32_t iValue = 0;
};

class CGameEarnings {
public:
    enum ERow : int32_t {
        eRow_Completing = 0,
        eRow_RankEarnings,
        eRow_ResultMultiplier,
        eRow_BonusTotal,
        eRow_QualifyingMultiplier,
        eRow_FirstSubTotal,
        eRow_TeamGameMultiplier,
        eRow_SecondSubTotal,
        eRow_PremiumMultiplier,
        eRow_Total,
        eRow_TimeInGame,
        eRow_GrandTotal,
        eRow_NumberOf,
    };
    static constexpr int32_t c_iFormatSize = 160;

    // Stores the inputs, then SetBaseValues, Calculate and SetLabels. The
    // result is CMatchScore's: 1 win, 2 loss, 3 goalless draw, 4 score draw.
    void Construct(int32_t result, int32_t qualifyingPlayers, int32_t rank, int32_t fourth, int32_t fifth,
                   uint8_t teamGame, uint8_t premium, uint8_t timeInGame, uint8_t duration);
    void SetBaseValues();
    void Calculate();
    void SetLabels();

    // "amnt: %u, res: %u, qual: %u, rank: %u, team %u, prem %u, time %u, dur: %u"
    void Format(char (&text)[c_iFormatSize]) const;
    // The value of a row; 0 for a row outside 0..11 (reported).
    int32_t GetValue(int32_t row) const;
    // The label of a row; empty outside 0..11 or before SetLabels.
    const char* GetLabel(int32_t row) const;
    int32_t Amount() const { return m_iAmount; }
    // CMatchScore's result the breakdown was made for.
    int32_t Result() const { return m_iResult; }

    // The registration operation's completion: with a done status, the
    // breakdown of the registered match is computed, shown and reported.
    void OnRegistered(const SEarningsAnswer& answer);

private:
    const char* m_apszLabels[eRow_NumberOf] = {};
    int32_t m_iResult = 0;
    int32_t m_iQualifyingPlayers = 0;
    int32_t m_iRank = 0;
    int32_t m_iFourth = 0;
    int32_t m_iFifth = 0;
    uint8_t m_uTeamGame = 0;
    uint8_t m_uPremium = 0;
    uint8_t m_uTimeInGame = 0; // percent
    uint8_t m_uDuration = 0;   // minutes
    int32_t m_aiValues[eRow_NumberOf] = {};
    int32_t m_iAmount = 0;
};

extern CGameEarnings GameEarnings;

// The match handed to the registration: the tracking record copied whole,
// the local user's percentage of time in the match and the result for his
// team.
class CEarningsRegistration {
public:
    // Copies the record and queues the registration operation.
    void Register(const STrackingRecord& record, int32_t percentage, int32_t result);

    const STrackingRecord& Record() const { return m_Record; }
    uint8_t Percentage() const { return m_uPercentage; }
    int32_t Result() const { return m_iResult; }
    bool IsPending() const { return m_bPending; }
    void Clear();

private:
    STrackingRecord m_Record;
    uint8_t m_uPercentage = 0;
    int32_t m_iResult = 0;
    bool m_bPending = false;
};

extern CEarningsRegistration EarningsRegistration;
