#pragma once
// The tournaments' lists, one tournament's details with its matches and its
// participants, read from the master server's multiplexed operations
// (commands 7 to 12); the payout of a finishing position; the earnings
// record the server sends as JSON text. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMasterClient;
class CNetworkOperation;

struct STournamentRecord {
    static constexpr uint32_t c_uBytes = 240;
    static constexpr int32_t c_iStateFinished = 5;
    uint8_t ab[c_uBytes] = {};
    STournamentRecord();
    int32_t State() const;
};

struct STournamentMatch {
    static constexpr uint32_t c_uBytes = 136;
    int32_t aiValues[4] = {};
    int32_t iTeamA = -1;
    int32_t iTeamB = -1;
    char16_t szTeamA[24] = {};
    char16_t szTeamB[24] = {};
    int32_t iValue = 0;
    int32_t iWinner = -1;
    int32_t aiMore[2] = {};
};
static_assert(sizeof(STournamentMatch) == STournamentMatch::c_uBytes);

struct STournamentParticipant {
    static constexpr uint32_t c_uBytes = 52;
    int32_t iTeamID = -1;
    char16_t szName[24] = {};
};
static_assert(sizeof(STournamentParticipant) == STournamentParticipant::c_uBytes);

class CTournamentClient {
public:
    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }

    void ListUpcomingAndCurrent(int32_t a, int32_t b);
    void ListCompleted(int32_t a, int32_t b, uint8_t c);
    void GetDetails(int32_t tournamentId);
    void GetParticipants(int32_t tournamentId);
    void Join(int32_t a, int32_t b);
    void Leave(int32_t a, int32_t b);

    // The kept operations' results (RESULT_UNKNOWN, 24, before any request).
    uint8_t GetListResult() const;
    uint8_t GetDetailsResult() const;
    uint8_t GetParticipantsResult() const;
    uint8_t GetJoinResult() const;
    uint8_t GetLeaveResult() const;

    // The completions, whole replies (id, instance, result, command, payload).
    void OnListReply(const uint8_t* data, uint32_t length);
    void OnDetailsReply(const uint8_t* data, uint32_t length);
    void OnParticipantsReply(const uint8_t* data, uint32_t length);

    int32_t NumTournaments() const { return int32_t(m_Tournaments.size()); }
    const STournamentRecord& Tournament(int32_t i) const { return m_Tournaments[size_t(i)]; }
    int32_t NumParticipants() const { return int32_t(m_Participants.size()); }
    const STournamentParticipant& Participant(int32_t i) const { return m_Participants[size_t(i)]; }
    const STournamentRecord& Current() const { return m_Current; }
    int32_t NumMatches() const { return int32_t(m_Matches.size()); }
    const STournamentMatch& Match(int32_t i) const { return m_Matches[size_t(i)]; }
    int32_t WinnerID() const { return m_iWinnerID; }
    const char16_t* WinnerName() const { return m_szWinnerName; }

private:
    void Add(const std::shared_ptr<CNetworkOperation>& operation);

    CMasterClient* m_pMaster = nullptr;
    std::shared_ptr<CNetworkOperation> m_pDetails, m_pList, m_pParticipants, m_pJoin, m_pLeave;
    std::vector<STournamentRecord> m_Tournaments;
    std::vector<STournamentParticipant> m_Participants;
    STournamentRecord m_Current;
    std::vector<STournamentMatch> m_Matches;
    int32_t m_iWinnerID = -1;
    char16_t m_szWinnerName[24] = {};
};

extern CTournamentClient TournamentClient;

// Per cent of the prize pot for a finishing position (0 = winner).
float PayoutPercent(int32_t position, int32_t numTeams);
float CalculatePayout(int32_t position, int32_t numTeams, float entryFee);
float CalculatePayoutForRound(int32_t round, int32_t lastRound, int32_t numTeams, float entryFee);
float CalculateWinnerPayout(int32_t numTeams, float entryFee);
int32_t PositionFromRound(int32_t lastRound, int32_t round);

class CEarningsRecord {
public:
    // At most this many units of the notification's text are parsed.
    static constexpr size_t c_uMaxTextUnits = 256;
    // Valid when exactly four of the five keys are present and not null.
    static CEarningsRecord FromJson(const char16_t* text);

    std::string strText; // UTF-8
    uint32_t uID = 0;
    uint32_t uTime = 0;
    int32_t iPeriod = 0;
    int32_t iEarnings = 0;
    int32_t iNextTime = 0;
    bool bValid = false;
};
