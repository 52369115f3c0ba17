/*
 * Asks the master server for ranked entries and team challenges and keeps the parsed answers for
 * its readers. A query builds a network operation whose callback parses the reply into the
 * client's own lists. The operation stays in a shared pointer so that its result byte can be
 * polled, and it is queued when a master client is set. One template serves both boards, with SOps
 * choosing the operations. The range and near requests fill the same entry list, so the later
 * reply replaces the earlier one.
 */
#include "Network/Leaderboards/Leaderboards.h"

#include <cstring>

#include "Network/LogIn/LogIn.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/NetworkOperations/NetOps.h"

CLeaderboardClient LeaderboardClient;
CTeamLeaderboardClient TeamLeaderboardClient;
CChallenges Challenges;

namespace {

// Reported when there is no operation to ask: the request was not made yet, or Clear dropped it.
constexpr uint8_t c_uResultUnknown = 24;

// Copied because the byte arrays give no alignment guarantee; the value is taken in the machine's
// own byte order.
int32_t I32At(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint8_t ResultOf(const std::shared_ptr<CNetworkOperation>& op) { return op ? op->GetResult() : c_uResultUnknown; }

template <bool Team>
struct SOps;
template <>
struct SOps<false> {
    using Count = NetOp_GetNumLeaderboardElementsWithCallBack;
    using Range = NetOp_GetLeaderBoardRangeWithCallBack;
    using Near = NetOp_GetLeaderBoardRangeNearPlayerIDWithCallBack;
    static void SetNear(Near& op, int32_t id) { op.m_iPlayerID = id; }
};
template <>
struct SOps<true> {
    using Count = NetOp_GetNumTeamLeaderboardElementsWithCallBack;
    using Range = NetOp_GetTeamLeaderBoardRangeWithCallBack;
    using Near = NetOp_GetLeaderBoardRangeNearTeamIDWithCallBack;
    // The near-team operation takes the ID in m_iFirst, where the player one has m_iPlayerID;
    // SetNear hides this difference from GetRangeNear.
    static void SetNear(Near& op, int32_t id) { op.m_iFirst = id; }
};

} // namespace

int32_t LeaderboardRegion() { return LogIn.GetRegion(); }

int32_t SPlayerLeaderboardEntry::Rank() const { return I32At(ab); }
int32_t SPlayerLeaderboardEntry::ID() const { return I32At(ab + 8); }
int32_t STeamLeaderboardEntry::Rank() const { return I32At(ab); }
int32_t STeamLeaderboardEntry::ID() const { return I32At(ab + 8); }
void STeamLeaderboardEntry::TeamName(char16_t (&out)[25]) const {
    // The 48 bytes fill units 0 to 23, so a full-length name arrives without a terminator; unit 24
    // supplies it.
    std::memcpy(out, ab + 48, 48);
    out[24] = 0;
}

template <class Entry, bool Team>
void CLeaderboardClientT<Entry, Team>::Add(const std::shared_ptr<CNetworkOperation>& op) {
    if (m_pMaster) m_pMaster->AddOperation(op);
}

template <class Entry, bool Team>
void CLeaderboardClientT<Entry, Team>::GetNumElements(uint8_t board) {
    auto op =
        std::make_shared<typename SOps<Team>::Count>([this](const uint8_t* d, uint32_t n) { OnCountReply(d, n); });
    op->m_uBoard = board;
    op->m_iRegion = LeaderboardRegion();
    m_pCount = op;
    Add(op);
}

template <class Entry, bool Team>
void CLeaderboardClientT<Entry, Team>::GetRange(int32_t first, int32_t number, uint8_t board) {
    auto op =
        std::make_shared<typename SOps<Team>::Range>([this](const uint8_t* d, uint32_t n) { OnEntriesReply(d, n); });
    op->m_iFirst = first;
    op->m_iNumber = number;
    op->m_uBoard = board;
    op->m_iRegion = LeaderboardRegion();
    m_pRange = op;
    Add(op);
}

template <class Entry, bool Team>
void CLeaderboardClientT<Entry, Team>::GetRangeNear(int32_t id, int32_t number, uint8_t board) {
    auto op =
        std::make_shared<typename SOps<Team>::Near>([this](const uint8_t* d, uint32_t n) { OnEntriesReply(d, n); });
    SOps<Team>::SetNear(*op, id);
    op->m_iNumber = number;
    op->m_uBoard = board;
    op->m_iRegion = LeaderboardRegion();
    // OnEntriesReply compares every entry's ID with this, so it is set before the operation is
    // queued.
    m_iTarget = id;
    m_pNear = op;
    Add(op);
}

template <class Entry, bool Team>
void CLeaderboardClientT<Entry, Team>::OnCountReply(const uint8_t* data, uint32_t length) {
    m_Reader.SetData(data, length);
    m_iElementCount = m_Reader.CanRead(4) ? m_Reader.ReadInt32() : -1;
}

template <class Entry, bool Team>
void CLeaderboardClientT<Entry, Team>::OnEntriesReply(const uint8_t* data, uint32_t length) {
    m_Entries.clear();
    m_Reader.SetData(data, length);
    // A trailing piece shorter than an entry is dropped: 300 readable bytes of 124-byte player
    // entries give two entries and leave 52 unread.
    while (m_Reader.CanRead(Entry::c_uBytes)) {
        Entry entry;
        m_Reader.ReadBytes(entry.ab, Entry::c_uBytes);
        if (entry.ID() == m_iTarget) m_iTargetIndex = int32_t(m_Entries.size());
        m_Entries.push_back(entry);
    }
}

template <class Entry, bool Team>
bool CLeaderboardClientT<Entry, Team>::IsDone(const std::shared_ptr<CNetworkOperation>& op) {
    // A request not yet made counts as not done. Anything but the two waiting results counts as
    // done, failures included, so success has to be read from the result itself.
    if (!op) return false;
    const uint8_t r = op->GetResult();
    return r != RESULT_WAITING_TO_BE_SENT_TO_MASTER_SERVER && r != RESULT_WAITING_FOR_RESPONSE_FROM_MASTER_SERVER;
}

template <class Entry, bool Team>
uint8_t CLeaderboardClientT<Entry, Team>::RangeResult() const {
    return ResultOf(m_pRange);
}
template <class Entry, bool Team>
uint8_t CLeaderboardClientT<Entry, Team>::NearResult() const {
    return ResultOf(m_pNear);
}
template <class Entry, bool Team>
uint8_t CLeaderboardClientT<Entry, Team>::CountResult() const {
    return ResultOf(m_pCount);
}

template <class Entry, bool Team>
void CLeaderboardClientT<Entry, Team>::Clear() {
    m_pRange.reset();
    m_pNear.reset();
    m_pCount.reset();
    m_iTarget = m_iTargetIndex = m_iElementCount = -1;
    m_Entries.clear();
}

// The member functions are defined in this source file, so both board kinds are instantiated here
// for other sources to link against.
template class CLeaderboardClientT<SPlayerLeaderboardEntry, false>;
template class CLeaderboardClientT<STeamLeaderboardEntry, true>;

// ---------------------------------------------------------------- challenges

void CChallenges::GetChallengesForTeam(int32_t team) {
    m_pList = std::make_shared<NetOp_GetChallengesForTeamWithCallBack>(
        team, [this](const uint8_t* d, uint32_t n) { OnListReply(d, n); });
    if (m_pMaster) m_pMaster->AddOperation(m_pList);
}

void CChallenges::UpdateChallengeStatus(int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5, int32_t v6,
                                        int32_t v7, int32_t v8) {
    // The fixed 7 goes fourth, which moves v4 to v8 one place on. The operation is not stored, so
    // ListResult says nothing about it.
    auto op = std::make_shared<NetOp_UpdateChallengeStatusWithCallBack>(v1, v2, v3, 7, v4, v5, v6, v7, v8, nullptr);
    if (m_pMaster) m_pMaster->AddOperation(op);
}

void CChallenges::UpdateChallengeStatus(int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5) {
    auto op = std::make_shared<NetOp_UpdateChallengeStatusWithCallBack>(v1, v2, v3, v4, v5, nullptr);
    if (m_pMaster) m_pMaster->AddOperation(op);
}

void CChallenges::OnListReply(const uint8_t* data, uint32_t length) {
    // Cleared before the checks, so a failed or short reply leaves an empty list and not the
    // previous team's records.
    m_Records.clear();
    if (!data || length < 4 || data[2] != RESULT_SUCCESS) return;
    CDataPacketConstructor reader(0);
    reader.SetData(data, length);
    while (reader.CanRead(SChallengeRecord::c_uBytes)) {
        SChallengeRecord record;
        reader.ReadBytes(&record, SChallengeRecord::c_uBytes);
        m_Records.push_back(record);
    }
}

uint8_t CChallenges::ListResult() const { return ResultOf(m_pList); }
