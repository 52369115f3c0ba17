/*
 * Sends team, team search and replay requests to the master server and turns the replies into
 * local records. In the manager, each request builds an operation, parks it in its slot and queues
 * it; the completion checks the result byte and length before it touches any state. Team records
 * pass through one field-by-field reader, so a malformed one is refused whole. The search and the
 * name lookup instead use a raw callback with a self pointer and a finished flag that callers
 * poll. Set the master client first, because without one nothing is sent.
 */
#include "Network/Teams/TeamManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Application/ReplayUpload/StoreReplayOnServer.h"
#include "Application/Utilities/DataPacketConstructor.h"
#include "Application/Utilities/TextChecks.h"
#include "Network/LogIn/LogIn.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/NetworkOperations/NetOps.h"
#include "Network/Session/Session.h"

// Defined ahead of the objects below because the destructors of FindTeam and TeamInfo may report
// through it; objects in one source file are destroyed in reverse order, so this table outlives
// them.
STeamManagerNeighbours TeamManagerNeighbours;
CTeamManager TeamManager;
CFindTeam FindTeam;
CTeamInfo TeamInfo;
CReplayStore ReplayStore;

namespace {

// Reply layout shared by the completions: the result code at byte 2, a single record from byte 3,
// list records from byte 4.
constexpr uint32_t c_uResultAt = 2;
constexpr uint32_t c_uRecordAt = 3;
constexpr uint32_t c_uListAt = 4;
// A reply's bytes its completion reads.
constexpr uint32_t c_uRecordReplyBytes = c_uRecordAt + STeamDetails::c_uBytes;
// Both 110s are the first byte after a team record: 3 + 107. Changing the size of STeamDetails
// moves them, and c_uLogInExtrasAt too (633 + 107 = 740).
constexpr uint32_t c_uRespondFlagAt = 110;
constexpr uint32_t c_uDetailsBlockAt = 110;
constexpr uint32_t c_uDonationAt = 8;
constexpr uint32_t c_uLogInTeamAt = 633;
constexpr uint32_t c_uLogInExtrasAt = 740;

// `needed` is a total byte count, not an index: a caller that reads only the result passes 3. The
// separate check against c_uResultAt keeps the result read in bounds even for a smaller `needed`.
bool IsSuccess(const uint8_t* data, uint32_t length, uint32_t needed) {
    return data != nullptr && length >= needed && length > c_uResultAt && data[c_uResultAt] == RESULT_SUCCESS;
}

// Any code other than the two waiting ones counts as done, so failures finish an operation as
// well. An empty pointer is not done, which makes "never requested" look like "still running".
bool IsDone(const std::shared_ptr<CNetworkOperation>& op) {
    if (!op) return false;
    const uint8_t r = op->GetResult();
    return r != RESULT_WAITING_TO_BE_SENT_TO_MASTER_SERVER && r != RESULT_WAITING_FOR_RESPONSE_FROM_MASTER_SERVER;
}

// Copies rather than casts, since wire offsets such as 633 or 99 are not aligned for an int32_t.
// The bytes are taken in the machine's own order.
int32_t I32At(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A wide field of `units` from the wire, terminated in `out` (units + 1);
// false unless it is valid text ending within the field or exactly filling it.
// What follows the terminator is not kept.
bool ReadWideField(const uint8_t* at, uint32_t units, char16_t* out) {
    bool ended = false;
    for (uint32_t i = 0; i < units; ++i) {
        // Units are little-endian pairs. After the first zero unit the rest of the field is
        // written as zeros, so stray bytes behind a short name never reach the record.
        out[i] = ended ? u'\0' : char16_t(at[2 * i] | at[2 * i + 1] << 8);
        ended = ended || out[i] == 0;
    }
    out[units] = 0;
    return IsValidWideText(out, int(units) + 1);
}

// Takes up to three bytes and stops at a zero; the fourth char stays zero, so a code filling all
// three bytes is still terminated for the check.
bool ReadCode(const uint8_t* at, char (&out)[4]) {
    std::memset(out, 0, sizeof out);
    for (int i = 0; i < 3 && at[i] != 0; ++i) out[i] = char(at[i]);
    return IsValidNarrowText(out, 4);
}

void Report(const char* text, int32_t value) { TeamManagerNeighbours.ReportEvent("GameOp", text, value); }

// Whole fixed-size records from offset 4 of a successful reply, in order.
template <class Record>
void ReadRecords(const uint8_t* data, uint32_t length, std::vector<Record>& out) {
    // Cleared before the check, so a failed or short reply leaves an empty list, not the previous
    // team's entries.
    out.clear();
    if (!IsSuccess(data, length, c_uListAt)) return;
    CDataPacketConstructor reader(length);
    reader.SetData(data, length);
    // Stops when less than a whole record is left. With 68-byte members, a 150-byte reply holds
    // two records (4 + 136) and the last 10 bytes are ignored.
    while (reader.CanRead(Record::c_uBytes)) {
        Record record;
        reader.ReadBytes(&record, Record::c_uBytes);
        out.push_back(record);
    }
}

} // namespace

// The caller must guarantee 107 readable bytes, as no length is passed. Texts and codes are
// checked first and the result is built in a local, so `out` changes only when everything was
// accepted.
bool ReadTeamDetails(const uint8_t* bytes, STeamDetails& out) {
    char16_t owner[17], name[25];
    char country[4], sponsored[4];
    if (!ReadWideField(bytes + 8, 16, owner) || !ReadWideField(bytes + 43, 24, name) ||
        !ReadCode(bytes + 40, country) || !ReadCode(bytes + 91, sponsored))
        return false;
    STeamDetails team;
    team.iTeamID = I32At(bytes);
    team.iOwnerID = I32At(bytes + 4);
    // Drops the extra terminator: a name that uses all 16 units is stored without one. Readers
    // must copy it into a longer buffer first, as TellChat does with the team name.
    std::memcpy(team.szOwnerName, owner, sizeof team.szOwnerName);
    std::memcpy(team.acCountryCode, country, 3);
    std::memcpy(team.szTeamName, name, sizeof team.szTeamName);
    std::memcpy(team.acSponsoredCode, sponsored, 3);
    team.uByte94 = bytes[94];
    team.uByte95 = bytes[95];
    std::memcpy(&team.uValue96, bytes + 96, 2);
    team.uViewedMark = bytes[98];
    team.iValue99 = I32At(bytes + 99);
    team.iValue103 = I32At(bytes + 103);
    out = team;
    return true;
}

// ---------------------------------------------------------------- the manager

void CTeamManager::Reset() {
    m_uOwner = m_uBusy = 0;
    m_OwnTeam = m_ViewedTeam = STeamDetails();
    std::memset(m_abOwnBlock, 0, sizeof m_abOwnBlock);
    std::memset(m_abViewedBlock, 0, sizeof m_abViewedBlock);
    // An empty block is four 0xFF bytes, -1 when read as an int32_t, followed by twelve zeros.
    // ClearTeam and OnCreateReply write the same pattern.
    std::memset(m_abOwnBlock, 0xFF, 4);
    std::memset(m_abViewedBlock, 0xFF, 4);
    m_OwnKit = m_ViewedKit = STeamKit();
    m_Members.clear();
    m_Permissions.clear();
    for (auto& op : m_apOperations) op.reset();
}

// Uses the client passed in, not m_pMaster, so it does not depend on SetMasterClient. The
// invitation lambdas look up the neighbour hooks when a push arrives, so hooks installed later are
// still used.
void CTeamManager::StartListeners(CMasterClient* client) {
    if (client == nullptr) return;
    client->AddOperation(std::make_shared<NetOp_ListenForTeamInvites>(
        [](const uint8_t* d, uint32_t n) { TeamManagerNeighbours.OnTeamInvite(d, n); }));
    client->AddOperation(std::make_shared<NetOp_ListenForTeamInviteResponse>(
        [](const uint8_t* d, uint32_t n) { TeamManagerNeighbours.OnTeamInviteResponse(d, n); }));
    client->AddOperation(std::make_shared<NetOp_ListenForTeamItemPurchaseNotification>());
    client->AddOperation(std::make_shared<NetOp_ListenForSetTeamKitNotification>());
}

// A slot holds one operation: a second request of the same kind replaces the first, and
// IsOperationFinished then tells only about the newer one. Without a client the operation is kept
// but not queued.
void CTeamManager::Add(EOperation slot, const std::shared_ptr<CNetworkOperation>& op) {
    m_apOperations[slot] = op;
    if (m_pMaster) m_pMaster->AddOperation(op);
}

void CTeamManager::TellChat(const STeamDetails& team) const {
    // One unit longer than the record's field, so a 24-unit name still ends in a zero.
    char16_t name[25] = {};
    std::memcpy(name, team.szTeamName, sizeof team.szTeamName);
    TeamManagerNeighbours.SendTeamChange(team.iTeamID, name);
}

void CTeamManager::CreateTeam(int32_t value, const char16_t* teamName) {
    // The completion captures `this`, so the manager must outlive the queued operation; the same
    // holds for the other requests with a callback.
    Add(eOp_Create, std::make_shared<NetOp_CreateTeamWithCallBack>(
                        value, teamName, [this](const uint8_t* d, uint32_t n) { OnCreateReply(d, n); }));
}

void CTeamManager::CloseTeam(int32_t value) {
    Add(eOp_Close, std::make_shared<NetOp_CloseTeamWithCallBack>(
                       value, [this](const uint8_t* d, uint32_t n) { OnNoTeamReply(d, n); }));
}

void CTeamManager::LeaveTeam(int32_t value) {
    Add(eOp_Leave, std::make_shared<NetOp_LeaveTeamWithCallBack>(
                       value, [this](const uint8_t* d, uint32_t n) { OnNoTeamReply(d, n); }));
}

void CTeamManager::InvitePlayer(int32_t a, int32_t b, const char16_t* text) {
    Add(eOp_Invite, std::make_shared<NetOp_InvitePlayer>(a, b, text));
}

void CTeamManager::RespondToTeamInvite(int32_t a, int32_t b, int32_t c, const char16_t* text, uint8_t answer) {
    Add(eOp_Respond, std::make_shared<NetOp_RespondToTeamInvite>(
                         a, b, c, text, answer, [this](const uint8_t* d, uint32_t n) { OnRespondReply(d, n); }));
}

void CTeamManager::EvictPlayer(int32_t a, int32_t b, const char16_t* playerName) {
    Add(eOp_Evict, std::make_shared<NetOp_EvictPlayer>(a, b, playerName, u""));
}

void CTeamManager::DonateToTeam(int32_t a, int32_t b) {
    Add(eOp_Donate,
        std::make_shared<NetOp_DonateToTeam>(a, b, [this](const uint8_t* d, uint32_t n) { OnDonateReply(d, n); }));
}

void CTeamManager::GetTeamMemberList(int32_t team) {
    Add(eOp_Members, std::make_shared<NetOp_GetTeamMemberListWithCallBack>(
                         team, [this](const uint8_t* d, uint32_t n) { OnMembersReply(d, n); }));
}

void CTeamManager::GetTeamPermissions(int32_t team) {
    Add(eOp_Permissions, std::make_shared<NetOp_GetPermissionsForPlayersTeam>(
                             team, [this](const uint8_t* d, uint32_t n) { OnPermissionsReply(d, n); }));
}

void CTeamManager::SetPermissionsForPlayer(int32_t a, const STeamPermission& permission) {
    uint8_t record[NetOp_SetPermissionsForPlayer::c_uRecordBytes];
    // Copies the record's leading bytes as they lie in memory, so c_uRecordBytes must not exceed
    // the 44 bytes of STeamPermission.
    std::memcpy(record, &permission, sizeof record);
    Add(eOp_SetPermissions, std::make_shared<NetOp_SetPermissionsForPlayer>(a, record));
}

void CTeamManager::GetTeamKit(int32_t team) {
    // Back to the default kit before asking, so that until a successful reply arrives the screens
    // do not show the kit of the team viewed before.
    m_ViewedKit = STeamKit();
    Add(eOp_GetKit, std::make_shared<NetOp_GetTeamKitWithCallBack>(
                        team, [this](const uint8_t* d, uint32_t n) { OnGetKitReply(d, n); }));
}

void CTeamManager::SetTeamKit(const STeamKit& kit) {
    STeamKit sent = kit;
    // The kit is sent under the player's own team id, whatever id the caller's copy carries.
    sent.iTeamID = m_OwnTeam.iTeamID;
    uint8_t bytes[NetOp_SetTeamKitWithCallBack::c_uKitBytes];
    std::memcpy(bytes, &sent, sizeof bytes);
    Add(eOp_SetKit, std::make_shared<NetOp_SetTeamKitWithCallBack>(Session.SessionID(), bytes,
                                                                   [this, sent](const uint8_t* d, uint32_t n) {
                                                                       // The own kit changes only once the server accepts.
                                                                       // `sent` is captured by value because the caller's
                                                                       // `kit` may be gone by then.
                                                                       if (IsSuccess(d, n, c_uResultAt + 1))
                                                                           m_OwnKit = sent;
                                                                   }));
}

// Needs 110 bytes, the result plus a whole record. The creator becomes the owner without comparing
// ids, and the extras block is emptied because this reply's completion reads none.
void CTeamManager::OnCreateReply(const uint8_t* data, uint32_t length) {
    if (!IsSuccess(data, length, c_uRecordReplyBytes)) return;
    STeamDetails team;
    if (!ReadTeamDetails(data + c_uRecordAt, team)) return Report("team record of a create reply refused", 0);
    std::memset(m_abOwnBlock, 0, sizeof m_abOwnBlock);
    std::memset(m_abOwnBlock, 0xFF, 4);
    m_OwnTeam = team;
    m_uOwner = 1;
    TellChat(m_OwnTeam);
}

// Shared by closing and leaving, which end in the same state: no team. Chat is told with id -1 and
// an empty name.
void CTeamManager::OnNoTeamReply(const uint8_t* data, uint32_t length) {
    if (!IsSuccess(data, length, c_uResultAt + 1)) return;
    ClearTeam();
    TeamManagerNeighbours.SendTeamChange(-1, u"");
}

void CTeamManager::OnRespondReply(const uint8_t* data, uint32_t length) {
    // The flag is the byte right after the record, so 111 bytes are needed. A zero flag changes
    // nothing, even though the result was a success.
    if (!IsSuccess(data, length, c_uRespondFlagAt + 1) || data[c_uRespondFlagAt] == 0) return;
    STeamDetails team;
    if (!ReadTeamDetails(data + c_uRecordAt, team)) return Report("team record of an invitation answer refused", 0);
    // A marked record describes the viewed team: it goes there, sets the busy flag, and leaves the
    // own team and chat untouched.
    if (team.uViewedMark != 0) {
        m_ViewedTeam = team;
        m_uBusy = 1;
        return;
    }
    TeamManagerNeighbours.RefreshTeamScreen();
    m_OwnTeam = team;
    m_uOwner = 0;
    TellChat(m_OwnTeam);
}

void CTeamManager::OnDonateReply(const uint8_t* data, uint32_t length) {
    if (!IsSuccess(data, length, c_uDonationAt + 4)) return;
    // The server's figure replaces the stored value and is not added to it. It lies in bytes 8 to
    // 11, hence the minimum length of 12.
    m_OwnTeam.iValue103 = I32At(data + c_uDonationAt);
}

void CTeamManager::OnMembersReply(const uint8_t* data, uint32_t length) { ReadRecords(data, length, m_Members); }

void CTeamManager::OnPermissionsReply(const uint8_t* data, uint32_t length) {
    ReadRecords(data, length, m_Permissions);
}

void CTeamManager::OnGetKitReply(const uint8_t* data, uint32_t length) {
    if (!IsSuccess(data, length, c_uRecordAt + STeamKit::c_uBytes)) return;
    std::memcpy(&m_ViewedKit, data + c_uRecordAt, STeamKit::c_uBytes);
}

void CTeamManager::TakePushedKit(const uint8_t* kit) {
    // No length comes along, so the caller vouches for 24 bytes; null keeps the current kit.
    if (kit != nullptr) std::memcpy(&m_OwnKit, kit, STeamKit::c_uBytes);
}

void CTeamManager::TakeLogInTeams(const uint8_t* reply, uint32_t length, int32_t playerId) {
    // Cleared first, so a short reply or a refused record leaves the player without a team instead
    // of with the one from an earlier log-in.
    ClearTeam();
    if (reply == nullptr || length < c_uLogInExtrasAt + 16) return;
    STeamDetails team;
    if (!ReadTeamDetails(reply + c_uLogInTeamAt, team)) return Report("team record of the log-in reply refused", 0);
    m_OwnTeam = team;
    // The id test comes first so that a record without a team (-1) never makes the player an
    // owner, even if both owner and player ids were -1.
    m_uOwner = team.iTeamID >= 0 && team.iOwnerID == playerId ? 1 : 0;
    if (team.iTeamID >= 0) std::memcpy(m_abOwnBlock, reply + c_uLogInExtrasAt, 16);
}

bool CTeamManager::IsViewingOwnTeam() const {
    // Both ids start at -1, so without the first test "no team" would count as viewing one's own
    // team.
    return m_OwnTeam.iTeamID != -1 && m_OwnTeam.iTeamID == m_ViewedTeam.iTeamID;
}

bool CTeamManager::IsMember(int32_t playerId) const {
    return std::any_of(m_Members.begin(), m_Members.end(),
                       [playerId](const STeamMember& m) { return m.iPlayerID == playerId; });
}

bool CTeamManager::IsMemberName(const char16_t* name) const {
    if (name == nullptr) return false;
    for (const STeamMember& m : m_Members) {
        // The stored name may fill all 16 units without a terminator, and the string view below
        // reads up to a zero, hence the 17-unit copy.
        char16_t member[17] = {};
        std::memcpy(member, m.szName, sizeof m.szName);
        if (std::u16string_view(member) == std::u16string_view(name)) return true;
    }
    return false;
}

bool CTeamManager::IsOperationFinished(EOperation op) const {
    return op >= 0 && op < eOp_Count && IsDone(m_apOperations[op]);
}

void CTeamManager::SetOwnTeamBlock(const uint8_t* block) {
    if (block) std::memcpy(m_abOwnBlock, block, sizeof m_abOwnBlock);
}

void CTeamManager::SetViewedTeamBlock(const uint8_t* block) {
    if (block) std::memcpy(m_abViewedBlock, block, sizeof m_abViewedBlock);
}

// Narrower than Reset: the viewed team, both kits, the permissions, the busy flag and the
// operation slots are left alone.
void CTeamManager::ClearTeam() {
    m_uOwner = 0;
    m_OwnTeam = STeamDetails();
    std::memset(m_abOwnBlock, 0, sizeof m_abOwnBlock);
    std::memset(m_abOwnBlock, 0xFF, 4);
    m_Members.clear();
}

// ---------------------------------------------------------------- the search

CFindTeam::~CFindTeam() {
    // The guards sit before and after the match array, count and result. A changed value means
    // something wrote outside its bounds, and this is reported when the object is destroyed.
    if (m_uiGuard1 != c_uGuard || m_uiGuard2 != c_uGuard) {
        char text[96];
        std::snprintf(text, sizeof text, "CFindTeam m_uiGuard1=%x m_uiGuard2=%x", m_uiGuard1, m_uiGuard2);
        Report(text, 0);
    }
}

bool CFindTeam::FindTeam(const char16_t* text, int32_t value) {
    if (m_pMaster == nullptr) return false;
    // While this is 0, GetResult answers c_iWaiting. The state is set before sending, so a
    // completion that ran inside the call would not be overwritten.
    m_uFinished = 0;
    m_iResult = c_iNoReply;
    m_pMaster->SendFindTeam(
        text, value != 0, LogIn.GetRegion(),
        [](const uint8_t* answer, uint32_t length, void* self) {
            // The callback is a plain function with a context pointer, so this object has to stay
            // alive until the reply comes.
            static_cast<CFindTeam*>(self)->OnReply(answer, length);
        },
        this);
    return true;
}

void CFindTeam::OnReply(const uint8_t* data, uint32_t length) {
    m_uFinished = 1;
    // Already marked finished, so an empty or too short reply ends the wait with the preset
    // c_iNoReply.
    if (data == nullptr || length <= c_uResultAt) return;
    m_iResult = data[c_uResultAt];
    // Only results 1 to 3 are followed by a list. Its count is the little-endian pair at bytes 3
    // and 4, and the entries start at byte 7.
    if (m_iResult < 1 || m_iResult > 3 || length < 7) return;
    const uint32_t count = uint32_t(data[3] | data[4] << 8);
    m_iCount = 0;
    uint32_t at = 7;
    // Each entry is a zero-terminated wide name, a 4-byte id and a zero-terminated code. For "AB"
    // with a two-letter code, the name takes bytes 7 to 12, the id 13 to 16 and the code 17 to 19,
    // so the next entry starts at 20. Entries beyond 20 matches are dropped.
    for (uint32_t i = 0; i < count && m_iCount < c_iMaxMatches; ++i) {
        STeamMatch match;
        uint32_t units = 0;
        while (units < 25 && at + 2 * units + 1 < length && (data[at + 2 * units] | data[at + 2 * units + 1]) != 0) {
            match.szName[units] = char16_t(data[at + 2 * units] | data[at + 2 * units + 1] << 8);
            ++units;
        }
        // The terminator must be there, within the field's 24 units.
        if (units >= 24 || at + 2 * units + 1 >= length || !IsValidWideText(match.szName, 25)) {
            // A bad name changes the result itself, whereas an id or code cut off by the end of
            // the data only ends the loop and keeps the result and the matches read so far.
            m_iResult = c_iInvalidText;
            return;
        }
        at += 2 * (units + 1);
        if (at + 4 > length) break;
        match.iTeamID = I32At(data + at);
        at += 4;
        uint32_t code = 0;
        while (code < 3 && at + code < length && data[at + code] != 0) ++code;
        // The code field has room for two characters and a zero, so three non-zero bytes are
        // refused, as is a code whose zero lies past the end.
        if (code > 2 || at + code >= length) break;
        std::memcpy(match.acCode, data + at, code);
        at += code + 1;
        m_aMatches[m_iCount++] = match;
    }
}

const char16_t* CFindTeam::GetName(int32_t i) const { return i >= 0 && i < m_iCount ? m_aMatches[i].szName : u""; }
int32_t CFindTeam::GetTeamID(int32_t i) const { return i >= 0 && i < m_iCount ? m_aMatches[i].iTeamID : -1; }
const char* CFindTeam::GetCode(int32_t i) const { return i >= 0 && i < m_iCount ? m_aMatches[i].acCode : ""; }

// ---------------------------------------------------------------- one team

CTeamInfo::~CTeamInfo() {
    if (m_uiGuard1 != c_uGuard || m_uiGuard2 != c_uGuard) {
        char text[96];
        std::snprintf(text, sizeof text, "CTeamInfo m_uiGuard1=%x m_uiGuard2=%x", m_uiGuard1, m_uiGuard2);
        Report(text, 0);
    }
}

bool CTeamInfo::GetTeamInfo(int32_t teamId) {
    if (m_pMaster == nullptr) return false;
    // Same scheme as the search, with its own codes: 5 while waiting, and 4 if the reply carries
    // no result.
    m_uFinished = 0;
    m_iResult = c_iNoReply;
    m_pMaster->SendTeamRequest(
        teamId,
        [](const uint8_t* answer, uint32_t length, void* self) {
            static_cast<CTeamInfo*>(self)->OnInfoReply(answer, length);
        },
        this);
    return true;
}

void CTeamInfo::OnInfoReply(const uint8_t* data, uint32_t length) {
    m_uFinished = 1;
    if (data == nullptr || length <= c_uResultAt) return;
    m_iResult = data[c_uResultAt];
    // Here only result 1 brings a name, and the full 48-byte field must be present (51 bytes in
    // all). Otherwise the earlier name stays.
    if (m_iResult != 1 || length < c_uRecordAt + 48) return;
    char16_t name[25];
    if (ReadWideField(data + c_uRecordAt, 24, name)) std::memcpy(m_szTeamName, name, sizeof name);
}

void CTeamInfo::GetTeamDetails(int32_t teamId) {
    m_pDetails = std::make_shared<NetOp_GetTeamDetailsWithCallBack>(
        teamId, [this](const uint8_t* d, uint32_t n) { OnDetailsReply(d, n); });
    if (m_pMaster) m_pMaster->AddOperation(m_pDetails);
}

void CTeamInfo::OnDetailsReply(const uint8_t* data, uint32_t length) {
    // Record and extras must both be there, 126 bytes. They are stored together after the record
    // is accepted, so they always describe the same team.
    if (!IsSuccess(data, length, c_uDetailsBlockAt + 16)) return;
    STeamDetails team;
    if (!ReadTeamDetails(data + c_uRecordAt, team)) return Report("team record of a details reply refused", 0);
    m_Details = team;
    std::memcpy(m_abBlock, data + c_uDetailsBlockAt, 16);
}

bool CTeamInfo::IsDetailsFinished() const { return IsDone(m_pDetails); }
uint8_t CTeamInfo::GetDetailsResult() const { return m_pDetails ? m_pDetails->GetResult() : uint8_t(24); }

// ---------------------------------------------------------------- replays

void CReplayStore::RequestStoreReplayFileOnServer(int32_t a, uint16_t b, uint8_t c) {
    m_pRequest = std::make_shared<NetOp_RequestStoreReplayFileOnServer>(a, b, c, LogIn.GetNumberOfLogIns());
    if (m_pMaster) m_pMaster->AddOperation(m_pRequest);
}

uint8_t CReplayStore::GetRequestResult() const { return m_pRequest ? m_pRequest->GetResult() : uint8_t(24); }

bool CReplayStore::Upload(SReplayUploadRequest request) {
    request.iTimesLoggedIn = LogIn.GetNumberOfLogIns();
    // Kept apart from the return value so that callers can tell an oversized replay from a job
    // that was not taken. Data exactly as large as the buffer is not refused.
    m_bRefused = request.uiDataSize > StoreReplayOnServer_c_uiBufferSize;
    // The finished flag is shared with the job by shared pointer, and IsFinished polls it.
    return StoreReplayOnServer(request, m_pFinished);
}
