#pragma once
// The player and team leaderboards (the number of ranked entries, a range
// by position, a range around an ID) and the challenges of a team, read
// from the master server's network operations. The rankings screens and
// the ticker read the entries once the server-operation queue saw the
// request finish. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Application/Utilities/DataPacketConstructor.h"

class CMasterClient;
class CNetworkOperation;

struct SPlayerLeaderboardEntry {
    static constexpr uint32_t c_uBytes = 124;
    uint8_t ab[c_uBytes];
    int32_t Rank() const;
    int32_t ID() const;
};

struct STeamLeaderboardEntry {
    static constexpr uint32_t c_uBytes = 128;
    uint8_t ab[c_uBytes];
    int32_t Rank() const;
    int32_t ID() const;
    // 24 UTF-16 units at offset 48, as received.
    void TeamName(char16_t (&out)[25]) const;
};

// Player and team boards differ in their entry and their operations.
template <class Entry, bool Team>
class CLeaderboardClientT {
public:
    CLeaderboardClientT() : m_Reader(0) {}
    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }

    void GetNumElements(uint8_t board);
    void GetRange(int32_t first, int32_t number, uint8_t board);
    void GetRangeNear(int32_t id, int32_t number, uint8_t board);

    // The completions (whatever their result byte).
    void OnCountReply(const uint8_t* data, uint32_t length);
    void OnEntriesReply(const uint8_t* data, uint32_t length);

    int32_t ElementCount() const { return m_iElementCount; }
    int32_t NumEntries() const { return int32_t(m_Entries.size()); }
    const Entry& GetEntry(int32_t i) const { return m_Entries[size_t(i)]; }
    int32_t Target() const { return m_iTarget; }
    int32_t TargetIndex() const { return m_iTargetIndex; }
    bool IsRangeDone() const { return IsDone(m_pRange); }
    bool IsNearDone() const { return IsDone(m_pNear); }
    bool IsCountDone() const { return IsDone(m_pCount); }
    uint8_t RangeResult() const;
    uint8_t NearResult() const;
    uint8_t CountResult() const;
    // Back to the start (tests).
    void Clear();

private:
    static bool IsDone(const std::shared_ptr<CNetworkOperation>& op);
    void Add(const std::shared_ptr<CNetworkOperation>& op);

    CMasterClient* m_pMaster = nullptr;
    CDataPacketConstructor m_Reader;
    std::shared_ptr<CNetworkOperation> m_pRange, m_pNear, m_pCount;
    int32_t m_iTarget = -1;
    int32_t m_iTargetIndex = -1;
    int32_t m_iElementCount = -1;
    std::vector<Entry> m_Entries;
};

using CLeaderboardClient = CLeaderboardClientT<SPlayerLeaderboardEntry, false>;
using CTeamLeaderboardClient = CLeaderboardClientT<STeamLeaderboardEntry, true>;
extern CLeaderboardClient LeaderboardClient;
extern CTeamLeaderboardClient TeamLeaderboardClient;

#pragma pack(push, 1)
struct SChallengeRecord {
    static constexpr uint32_t c_uBytes = 87;
    int32_t aiValues[4] = {0, 0, 0, -1};
    char16_t szTeamName[24] = {};
    char acTeamCode[3] = {'x', 'x', 0};
    int32_t aiMore[5] = {-1, 0, -1, 0, 0};
};
#pragma pack(pop)
static_assert(sizeof(SChallengeRecord) == SChallengeRecord::c_uBytes);

class CChallenges {
public:
    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }
    void GetChallengesForTeam(int32_t team);
    // At a match's end: the status 7 goes after the third value.
    void UpdateChallengeStatus(int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5, int32_t v6, int32_t v7,
                               int32_t v8);
    // From the pre-game screen.
    void UpdateChallengeStatus(int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5);
    void ClearChallenges() { m_Records.clear(); }

    void OnListReply(const uint8_t* data, uint32_t length);
    uint8_t ListResult() const;
    int32_t Count() const { return int32_t(m_Records.size()); }
    const SChallengeRecord& Record(int32_t i) const { return m_Records[size_t(i)]; }

private:
    CMasterClient* m_pMaster = nullptr;
    std::shared_ptr<CNetworkOperation> m_pList;
    std::vector<SChallengeRecord> m_Records;
};

extern CChallenges Challenges;

// The local player's region as the log-in gave it.
int32_t LeaderboardRegion();
