#pragma once
// The local player's team, the team looked at in the team screens, its
// members, permissions and kits, kept as the master server reports them; the
// team search; one team's details and a team's name by its id; the request to
// store a replay on the server. The server-operation queue starts the
// operations and polls them; the team screens read the records. Main thread
// only: every completion runs in the master client's Update.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Shared/Seams/Seam.h"

class CMasterClient;
class CNetworkOperation;
struct SReplayUploadRequest;

// What the team records ask of the chat client and the front end.
struct STeamManagerNeighbours {
    ZENTRO_SEAM_TABLE(TeamManagerNeighbours);
    // CChatClient::SendTeamNameAndIDChange: id -1 and an empty name for no team.
    ZENTRO_SEAM(void(int32_t teamId, const char16_t* name), SendTeamChange);
    // The team screen's refresh after the player joined a team.
    ZENTRO_SEAM(void(), RefreshTeamScreen);
    // The invitation overlays: the pushes of 197 and 199 as they came.
    ZENTRO_SEAM(void(const uint8_t* data, uint32_t length), OnTeamInvite);
    ZENTRO_SEAM(void(const uint8_t* data, uint32_t length), OnTeamInviteResponse);
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
};
extern STeamManagerNeighbours TeamManagerNeighbours;

#pragma pack(push, 1)
struct STeamDetails {
    static constexpr uint32_t c_uBytes = 107;
    int32_t iTeamID = -1;
    int32_t iOwnerID = -1;
    char16_t szOwnerName[16] = {};
    char acCountryCode[3] = {};
    char16_t szTeamName[24] = {};
    char acSponsoredCode[3] = {};
    uint8_t uByte94 = 0;
    uint8_t uByte95 = 0;
    uint16_t uValue96 = 0;
    uint8_t uViewedMark = 0; // set in an invitation answer's record of the viewed team
    int32_t iValue99 = 0;
    int32_t iValue103 = 0; // what a donation updates
};
struct STeamMember {
    static constexpr uint32_t c_uBytes = 68;
    int32_t iPlayerID = -1;
    char16_t szName[16] = {};
    int32_t aiValues[6] = {0, 0, 0, 0, -1, 0};
    char acCountryCode[3] = {'x', 'x', 0};
    char acSponsoredCode[3] = {'x', 'x', 0};
    uint16_t uValue = 0;
};
struct STeamPermission {
    static constexpr uint32_t c_uBytes = 44;
    int32_t iPlayerID = -1;
    char16_t szName[16] = {};
    int32_t aiWords[2] = {};
};
struct STeamKit {
    static constexpr uint32_t c_uBytes = 24;
    int32_t iTeamID = -1;
    uint16_t auValues[10] = {1900, 1902, 1903, 1904, 1905, 1901, 1902, 1903, 1904, 1905};
};
#pragma pack(pop)
static_assert(sizeof(STeamDetails) == STeamDetails::c_uBytes);
static_assert(sizeof(STeamMember) == STeamMember::c_uBytes);
static_assert(sizeof(STeamPermission) == STeamPermission::c_uBytes);
static_assert(sizeof(STeamKit) == STeamKit::c_uBytes);

// Copies a record from wire bytes field by field; false (and `out` kept) when
// a text is not valid text within its width or a code not within 3 bytes.
bool ReadTeamDetails(const uint8_t* bytes, STeamDetails& out);

class CTeamManager {
public:
    enum EOperation {
        eOp_Create,
        eOp_Close,
        eOp_Leave,
        eOp_Invite,
        eOp_Respond,
        eOp_Evict,
        eOp_Donate,
        eOp_Members,
        eOp_Permissions,
        eOp_SetPermissions,
        eOp_GetKit,
        eOp_SetKit,
        eOp_Count = 13, // the last is never filled
    };

    CTeamManager() { Reset(); }
    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }
    // The four persistent listeners, once at start-up.
    void StartListeners(CMasterClient* client);
    // Empty records and lists, no operations (start-up and tests).
    void Reset();

    void CreateTeam(int32_t value, const char16_t* teamName);
    void CloseTeam(int32_t value);
    void LeaveTeam(int32_t value);
    void InvitePlayer(int32_t a, int32_t b, const char16_t* text);
    void RespondToTeamInvite(int32_t a, int32_t b, int32_t c, const char16_t* text, uint8_t answer);
    void EvictPlayer(int32_t a, int32_t b, const char16_t* playerName);
    void DonateToTeam(int32_t a, int32_t b);
    void GetTeamMemberList(int32_t team);
    void GetTeamPermissions(int32_t team);
    void SetPermissionsForPlayer(int32_t a, const STeamPermission& permission);
    void GetTeamKit(int32_t team);
    void SetTeamKit(const STeamKit& kit);

    // The completions: act on RESULT_SUCCESS with the bytes they read, else nothing.
    void OnCreateReply(const uint8_t* data, uint32_t length);
    void OnNoTeamReply(const uint8_t* data, uint32_t length);
    void OnRespondReply(const uint8_t* data, uint32_t length);
    void OnDonateReply(const uint8_t* data, uint32_t length);
    void OnMembersReply(const uint8_t* data, uint32_t length);
    void OnPermissionsReply(const uint8_t* data, uint32_t length);
    void OnGetKitReply(const uint8_t* data, uint32_t length);
    // A 206 push's 24 kit bytes.
    void TakePushedKit(const uint8_t* kit);
    // The team records of a log-in reply (from byte 633: record, then 16
    // bytes of extras); the player owns the team when the record's owner is him.
    void TakeLogInTeams(const uint8_t* reply, uint32_t length, int32_t playerId);

    int32_t GetTeamID(bool viewed) const { return viewed ? m_ViewedTeam.iTeamID : m_OwnTeam.iTeamID; }
    bool IsViewingOwnTeam() const;
    bool IsMember(int32_t playerId) const;
    bool IsMemberName(const char16_t* name) const;
    bool IsOperationFinished(EOperation op) const;
    const std::shared_ptr<CNetworkOperation>& Operation(EOperation op) const { return m_apOperations[op]; }

    const STeamDetails& OwnTeam() const { return m_OwnTeam; }
    const STeamDetails& ViewedTeam() const { return m_ViewedTeam; }
    void SetOwnTeam(const STeamDetails& team) { m_OwnTeam = team; }
    void SetViewedTeam(const STeamDetails& team) { m_ViewedTeam = team; }
    const uint8_t* OwnTeamBlock() const { return m_abOwnBlock; }
    const uint8_t* ViewedTeamBlock() const { return m_abViewedBlock; }
    void SetOwnTeamBlock(const uint8_t* block);
    void SetViewedTeamBlock(const uint8_t* block);
    const STeamKit& OwnKit() const { return m_OwnKit; }
    const STeamKit& ViewedKit() const { return m_ViewedKit; }
    void SetOwnKit(const STeamKit& kit) { m_OwnKit = kit; }
    void SetViewedKit(const STeamKit& kit) { m_ViewedKit = kit; }
    const std::vector<STeamMember>& Members() const { return m_Members; }
    const std::vector<STeamPermission>& Permissions() const { return m_Permissions; }
    bool IsOwner() const { return m_uOwner != 0; }
    bool IsBusy() const { return m_uBusy != 0; }

    void ClearTeam();
    void SetBusy(bool busy) { m_uBusy = busy ? 1 : 0; }

private:
    void Add(EOperation slot, const std::shared_ptr<CNetworkOperation>& op);
    void TellChat(const STeamDetails& team) const;

    CMasterClient* m_pMaster = nullptr;
    uint8_t m_uOwner = 0;
    uint8_t m_uBusy = 0;
    STeamDetails m_OwnTeam;
    uint8_t m_abOwnBlock[16] = {};
    STeamKit m_OwnKit;
    STeamDetails m_ViewedTeam;
    uint8_t m_abViewedBlock[16] = {};
    std::vector<STeamMember> m_Members;
    STeamKit m_ViewedKit;
    std::vector<STeamPermission> m_Permissions;
    std::array<std::shared_ptr<CNetworkOperation>, eOp_Count> m_apOperations;
};
extern CTeamManager TeamManager;

struct STeamMatch {
    char16_t szName[25] = {};
    int32_t iTeamID = -1;
    char acCode[3] = {};
};

class CFindTeam {
public:
    static constexpr uint32_t c_uGuard = 0xFDFDFDFD;
    static constexpr int32_t c_iMaxMatches = 20;
    enum : int32_t { c_iWaiting = 8, c_iNoReply = 6, c_iInvalidText = 7 };

    ~CFindTeam();
    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }
    // Request 189: the search text and the value; false without a master client.
    bool FindTeam(const char16_t* text, int32_t value);
    void OnReply(const uint8_t* data, uint32_t length);

    const char16_t* GetName(int32_t i) const;
    int32_t GetTeamID(int32_t i) const;
    const char* GetCode(int32_t i) const;
    int32_t GetCount() const { return m_iCount; }
    bool IsFinished() const { return m_uFinished != 0; }
    int32_t GetResult() const { return m_uFinished ? m_iResult : int32_t(c_iWaiting); }
    void Clear() { m_iCount = 0; }

private:
    uint32_t m_uiGuard1 = c_uGuard;
    STeamMatch m_aMatches[c_iMaxMatches];
    int32_t m_iCount = 0;
    uint8_t m_uFinished = 1;
    int32_t m_iResult = c_iNoReply;
    uint32_t m_uiGuard2 = c_uGuard;
    CMasterClient* m_pMaster = nullptr;
};
extern CFindTeam FindTeam;

class CTeamInfo {
public:
    static constexpr uint32_t c_uGuard = 0xFDFDFDFD;
    enum : int32_t { c_iWaiting = 5, c_iNoReply = 4 };

    ~CTeamInfo();
    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }
    // Request 190: the name of the team.
    bool GetTeamInfo(int32_t teamId);
    void OnInfoReply(const uint8_t* data, uint32_t length);
    // The team-details operation.
    void GetTeamDetails(int32_t teamId);
    void OnDetailsReply(const uint8_t* data, uint32_t length);

    bool IsInfoFinished() const { return m_uFinished != 0; }
    int32_t GetInfoResult() const { return m_uFinished ? m_iResult : int32_t(c_iWaiting); }
    const char16_t* GetTeamName() const { return m_szTeamName; }
    bool IsDetailsFinished() const;
    // The details operation's result (RESULT_UNKNOWN, 24, before any request).
    uint8_t GetDetailsResult() const;
    const STeamDetails& Details() const { return m_Details; }
    const uint8_t* DetailsBlock() const { return m_abBlock; }

private:
    std::shared_ptr<CNetworkOperation> m_pDetails;
    uint32_t m_uiGuard1 = c_uGuard;
    uint8_t m_uFinished = 1;
    int32_t m_iResult = c_iNoReply;
    char16_t m_szTeamName[25] = {};
    uint32_t m_uiGuard2 = c_uGuard;
    STeamDetails m_Details;
    uint8_t m_abBlock[16] = {};
    CMasterClient* m_pMaster = nullptr;
};
extern CTeamInfo TeamInfo;

// Storing a finished match's replay on the server: the request, then the
// upload job with the log-in count.
class CReplayStore {
public:
    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }
    void RequestStoreReplayFileOnServer(int32_t a, uint16_t b, uint8_t c);
    // The request's RESULT_ code (24, unknown, before any request).
    uint8_t GetRequestResult() const;
    // False and refused when the data is above the upload buffer; else
    // whether the job went to the pool.
    bool Upload(SReplayUploadRequest request);
    bool IsRefused() const { return m_bRefused; }
    bool IsFinished() const { return m_pFinished->load(std::memory_order_acquire); }

private:
    CMasterClient* m_pMaster = nullptr;
    std::shared_ptr<CNetworkOperation> m_pRequest;
    bool m_bRefused = false;
    std::shared_ptr<std::atomic<bool>> m_pFinished = std::make_shared<std::atomic<bool>>(true);
};
extern CReplayStore ReplayStore;
