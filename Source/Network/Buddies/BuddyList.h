#pragma once
// The player's buddies and ignored players as the master server reports
// them. Every operation follows one pattern: it sends one request with its
// own completion, the pair (finished, result) starts at the no-reply code,
// and the reader answers the waiting code until the reply (or time-out) came.
#include <cstdint>

#include "Network/Chat/ChatTypes.h"
#include "Shared/Seams/Seam.h"

class CMasterClient;

// What the buddy lists ask of the modules above them.
struct SBuddyListNeighbours {
    ZENTRO_SEAM_TABLE(BuddyListNeighbours);
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // The buddy system dialog's alert of this kind for the player.
    ZENTRO_SEAM(void(int32_t kind, const char16_t* name, int32_t playerId), QueueBuddyAlert);
};
extern SBuddyListNeighbours BuddyListNeighbours;

inline constexpr int32_t BuddyList_c_iMaxBuddies = 1024;
inline constexpr int32_t BuddyList_c_iMaxMatches = 20;
inline constexpr int32_t BuddyList_c_iMaxUnread = 32;
// The request's 1024-byte block carries this many ids.
inline constexpr int32_t BuddyList_c_iMaxIdsSent = 256;

struct SBuddy {
    uint32_t uKey = 0;
    char16_t szName[16] = {};
    int32_t iPlayerID = 0;
    int32_t iStatus = 0;
    char16_t szLocation[32] = {};
    char szCountryCode[3] = {};
    char szSponsoredTeamCode[3] = {};
    TeamNameAndID team;
    int32_t iSessionIndex = -1;
    int32_t iChatRoomID = -1;
    uint8_t bUnread = 0;
    int32_t aiUnreadMessages[BuddyList_c_iMaxUnread] = {};
    int32_t iNumUnread = 0;
};

struct SBuddyMatch {
    char16_t szName[16] = {};
    char szCountryCode[3] = {};
};

// A notification 171: the player's codes and team.
struct SPlayerDetails {
    int32_t iPlayerID = 0;
    char szCountryCode[3] = {};
    char szSponsoredTeamCode[3] = {};
    TeamNameAndID team;
};

// One operation's state.
struct SOperationState {
    uint8_t bFinished = 1;
    int32_t iResult = 0;
    void Start(int32_t noReply) {
        bFinished = 0;
        iResult = noReply;
    }
    int32_t Read(int32_t waiting) const { return bFinished ? iResult : waiting; }
};

class CBuddyList {
public:
    static constexpr uint32_t c_uGuard = 0xFDFDFDFDu;
    enum ESort : int32_t { eSort_Key = 0, eSort_PlayerID = 1 };

    CBuddyList();
    ~CBuddyList();
    CBuddyList(const CBuddyList&) = delete;
    CBuddyList& operator=(const CBuddyList&) = delete;

    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }
    // Empties both lists of buddies and matches (a new run's state).
    void Clear();

    // The operations: false and nothing sent without a session.
    bool RefreshBuddyList();
    bool RequestAddBuddy(const char16_t* name);
    bool AnswerBuddyRequest(int32_t playerId, bool accept);
    bool AcknowledgeRejection(int32_t playerId);
    bool AddBuddy(int32_t playerId);
    bool RemoveBuddy(const char16_t* name);
    bool FindBuddy(const char16_t* text);
    int32_t GetRefreshResult() const { return m_Refresh.Read(6); }
    int32_t GetRequestAddResult() const { return m_RequestAdd.Read(8); }
    int32_t GetAnswerResult() const { return m_Answer.Read(6); }
    int32_t GetAcknowledgeResult() const { return m_Acknowledge.Read(5); }
    int32_t GetAddResult() const { return m_Add.Read(8); }
    // A finished remove of result 1 takes the buddy out, once.
    int32_t GetRemoveResult();
    int32_t GetFindResult() const { return m_Find.Read(8); }

    // The replies, also for the tests and the fuzzer (null: no reply came).
    void OnRefreshReply(const uint8_t* data, uint32_t length);
    void OnAddReply(const uint8_t* data, uint32_t length);
    void OnFindReply(const uint8_t* data, uint32_t length);

    int32_t GetBuddyCount() const { return m_iCount; }
    const char16_t* GetBuddy(int32_t i) const;
    int32_t GetBuddyPlayerID(int32_t i) const;
    int32_t GetBuddyStatus(int32_t i) const;
    bool IsBuddyOnline(int32_t i) const { return GetBuddyStatus(i) != 0; }
    const char16_t* GetBuddyLocation(int32_t i) const;
    int32_t GetBuddyTeamID(int32_t i) const;
    int32_t GetBuddyChatRoomID(int32_t i) const;
    int32_t GetBuddySessionIndex(int32_t i) const;
    bool GetBuddyUnread(int32_t i) const;
    int32_t GetBuddyUnreadMessageCount(int32_t i) const;
    int32_t GetBuddyUnreadMessage(int32_t i, int32_t j) const;
    const SBuddy* GetBuddyRecord(int32_t i) const { return Valid(i) ? &m_aBuddies[i] : nullptr; }
    int32_t FindBuddyByPlayerID(int32_t playerId) const;
    int32_t FindBuddyByChatRoomID(int32_t roomId) const;
    int32_t FindBuddyBySessionIndex(int32_t sessionIndex) const;
    bool IsBuddy(int32_t playerId) const { return FindBuddyByPlayerID(playerId) >= 0; }
    bool IsBuddyName(const char16_t* name) const { return FindBuddyByName(name) >= 0; }
    int32_t FindBuddyByName(const char16_t* name) const;

    void SetBuddyUnread(int32_t i, bool unread);
    void SetBuddyChatRoomID(int32_t i, int32_t roomId);
    void SetBuddySessionIndex(int32_t i, int32_t index);
    // Player id 0: the player's own status goes to the server (148).
    void SetStatus(int32_t status, const char16_t* location, int32_t playerId);
    void RenameBuddy(int32_t playerId, const char16_t* name);
    void UpdateBuddyDetails(const SPlayerDetails& details);
    void AddUnreadMessage(int32_t i, int32_t messageId);
    void RemoveUnreadMessage(int32_t messageId);
    void ClearUnreadMessages();

    int32_t GetMatchCount() const { return m_iMatchCount; }
    void ClearMatches() { m_iMatchCount = 0; }
    // Lets the first-call reports be made again (tests).
    void ForgetFirstCallReports() { m_bMatchNameReported = m_bMatchDetailReported = m_bKeyReported = false; }
    const char16_t* GetMatchName(int32_t i);
    const SBuddyMatch& GetMatchDetail(int32_t i);

    // The raw handler of 158; the single event of 164.
    void ProcessBuddyEvents(const uint8_t* data, uint32_t length);
    bool HandleBuddyEvent(int32_t type, int32_t playerId, const char16_t* name);
    void LeaveAllBuddyChats();

    // The ids of the request in ascending id order (at most 256) and the
    // CRC of all names in that order; the list is left in key order.
    int32_t BuildIdList(int32_t (&ids)[BuddyList_c_iMaxIdsSent], uint32_t& crc);

private:
    bool Valid(int32_t i) const { return i >= 0 && i < m_iCount; }
    bool CanSend() const;
    void GenerateSortKey(int32_t i);
    void Sort(ESort field);

    uint32_t m_uiGuard1 = c_uGuard;
    ESort m_eSortField = eSort_Key;
    int32_t m_iSortDirection = 0;
    SBuddy m_aBuddies[BuddyList_c_iMaxBuddies];
    int32_t m_iCount = 0;
    SBuddyMatch m_aMatches[BuddyList_c_iMaxMatches];
    int32_t m_iMatchCount = 0;
    SOperationState m_Refresh, m_RequestAdd, m_Answer, m_Acknowledge, m_Add, m_Remove, m_Find;
    int32_t m_iRemoving = -1;
    uint32_t m_uiGuard2 = c_uGuard;
    bool m_bMatchNameReported = false, m_bMatchDetailReported = false, m_bKeyReported = false;
    CMasterClient* m_pMaster = nullptr;
};

struct SIgnoredPlayer {
    char16_t szName[16] = {};
    int32_t iPlayerID = 0;
    int32_t iStatus = 0;
    char16_t szLocation[32] = {};
    char szCountryCode[3] = {};
    char szSponsoredTeamCode[3] = {};
    TeamNameAndID team;
};

class CIgnoreList {
public:
    static constexpr uint32_t c_uGuard = 0xFDFDFDFDu;

    CIgnoreList();
    ~CIgnoreList();
    CIgnoreList(const CIgnoreList&) = delete;
    CIgnoreList& operator=(const CIgnoreList&) = delete;

    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }
    void Clear() { m_iCount = 0; }

    bool VerifyIgnoreList();
    bool AddIgnore(const char16_t* name);
    bool RemoveIgnore(const char16_t* name);
    int32_t GetVerifyResult() const { return m_Verify.Read(6); }
    int32_t GetAddResult() const { return m_Add.Read(7); }
    int32_t GetRemoveResult() const { return m_Remove.Read(5); }
    int32_t GetAddedPlayerID() const { return m_iAddedPlayerID; }

    void OnVerifyReply(const uint8_t* data, uint32_t length);
    void OnAddReply(const uint8_t* data, uint32_t length);
    void OnRemoveReply(const uint8_t* data, uint32_t length);

    bool IsIgnored(const char16_t* name) const { return Find(name) >= 0; }
    bool IsIgnoredPlayerID(int32_t playerId) const;
    int32_t GetCount() const { return m_iCount; }
    // Null for a bad index.
    const char16_t* GetName(int32_t i) const { return Valid(i) ? m_aPlayers[i].szName : nullptr; }
    int32_t GetPlayerID(int32_t i) const { return Valid(i) ? m_aPlayers[i].iPlayerID : -1; }
    const SIgnoredPlayer* GetRecord(int32_t i) const { return Valid(i) ? &m_aPlayers[i] : nullptr; }
    void RenameIgnored(int32_t playerId, const char16_t* name);
    void UpdateIgnoredDetails(const SPlayerDetails& details);
    int32_t BuildIdList(int32_t (&ids)[BuddyList_c_iMaxIdsSent], uint32_t& crc);

private:
    bool Valid(int32_t i) const { return i >= 0 && i < m_iCount; }
    int32_t Find(const char16_t* name) const;
    int32_t FindID(int32_t playerId) const;

    uint32_t m_uiGuard1 = c_uGuard;
    SIgnoredPlayer m_aPlayers[BuddyList_c_iMaxBuddies];
    int32_t m_iCount = 0;
    SOperationState m_Verify, m_Add, m_Remove;
    int32_t m_iAddedPlayerID = 0;
    char16_t m_szAdding[16] = {};
    int32_t m_iRemoving = -1;
    uint32_t m_uiGuard2 = c_uGuard;
    CMasterClient* m_pMaster = nullptr;
};

extern CBuddyList BuddyList;
extern CIgnoreList IgnoreList;

// Shared by both lists' replies.
namespace BuddyWire {
// A text up to its terminator within the packet: at most maxUnits units
// with the terminator, valid; cut to the field. at moves past the terminator.
bool Wide(const uint8_t* data, uint32_t length, uint32_t& at, uint32_t maxUnits, char16_t* out, uint32_t fieldUnits);
bool Narrow(const uint8_t* data, uint32_t length, uint32_t& at, uint32_t maxBytes, char* out, uint32_t fieldBytes);
bool I32(const uint8_t* data, uint32_t length, uint32_t& at, int32_t& out);
// A full player record of the 149 and 155 replies.
bool Record(const uint8_t* data, uint32_t length, uint32_t& at, SIgnoredPlayer& out);
int32_t CompareNoCase(const char16_t* a, const char16_t* b);
void Copy(char16_t* out, const char16_t* in, uint32_t fieldUnits);
// CRC-32 of the names packed as UTF-16, each with its terminator.
uint32_t NamesCrc(const char16_t* const* names, int32_t count);
} // namespace BuddyWire
