// The operations of the player's team: look-ups, creating, leaving and
// closing, donations, invitations, evictions, members, permissions, kits
// and challenges.
#include <cstring>

#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/OperationRows.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "Network/NetworkOperations/NetworkOperation.h"
#include "Network/Teams/TeamManager.h"
#include "Player/PlayerItemServices.h"
#include "Player/PlayerKit.h"

using CSO = CServerOperation;
using EEnd = CSO::EEnd;

namespace OperationRows {
namespace {

// Compared with MyTeamTab() after an eviction to decide whether the member list is on show.
constexpr int32_t c_iMembersTab = 2;
// No failure table below has a row for 68, so EndIfNotYetImplemented must look for it before the
// result goes to ApplyNet.
constexpr int32_t c_iNotYetImplemented = 68;

// Queue methods that carry a single number pack it with OneValue, and the matching start reads it
// back from element 0.
const auto& Ints(const CSO& q) { return q.CurrentParams().Integers.aiValues; }
// Called by the starts and not by the Queue methods, so a request uses the session that is current
// when it goes out, not the one at the time of queueing.
int32_t SessionID() { return ServerOperationNeighbours.SessionId(); }

// The team manager keeps its operations by kind, and a kind may have no object yet. That case
// reads as c_iUnknown instead of being dereferenced.
int32_t OperationResult(CTeamManager::EOperation op) {
    const auto& operation = TeamManager.Operation(op);
    return operation ? int32_t(operation->GetResult()) : int32_t(c_iUnknown);
}

// The server's answer for work the client cannot do yet comes as a literal.
bool EndIfNotYetImplemented(CSO& q, int32_t result) {
    // False leaves the operation untouched, and the caller goes on to ApplyNet. True means the
    // operation has been reported and ended here, so the caller must not apply the result a second
    // time.
    if (result != c_iNotYetImplemented) return false;
    q.ReportCurrent(": OPERATION NOT YET IMPLEMENTED VIA CLIENT");
    q.EndWithError(q.TitleText(q.CurrentType()), u"Operation not yet|implemented via client!");
    return true;
}

// A failure row holds the result code, an English reason (or null), the key of the text for the
// player and the way the operation ends. These three rows are shared by several tables; where an
// operation needs another text or severity for the same code, its table spells out its own row.
constexpr CSO::SFailure c_NotInATeam = {56, "PLAYER NOT IN A TEAM", "SOABPNMET", EEnd::Error};
constexpr CSO::SFailure c_NotManager = {58, "PLAYER NOT MANAGER", "SOABPNMAT", EEnd::Error};
constexpr CSO::SFailure c_TeamNotFound = {65, "TEAM NOT FOUND", "SOABTNF", EEnd::Error};

// ---------------------------------------------------------------- starts

void StartGettingTeamInfo(CSO& q) {
    // GetTeamInfo and FindTeam report at once when a request cannot begin, so these two starts
    // fail the operation on the spot. The other starts ignore any such answer and leave the
    // outcome to their Process function.
    if (!TeamInfo.GetTeamInfo(Ints(q)[0])) FailBeginKey(q, "failed begin get team info", "SOABBGT");
}
void StartFindingTeam(CSO& q) {
    const auto& t = q.CurrentParams().TeamText;
    if (!FindTeam.FindTeam(t.szText, t.bFlag)) FailBeginKey(q, "failed begin find team", "SOABBFT");
}
// The outcome is picked up later from GetDetailsResult by ProcessGettingTeamDetails.
void StartGettingTeamDetails(CSO& q) { TeamInfo.GetTeamDetails(Ints(q)[0]); }
void StartSettingTeamKit(CSO& q) {
    STeamKit kit;
    kit.iTeamID = q.CurrentParams().TeamKit.iTeamID;
    // The size is that of the destination, so auItems must hold at least as many bytes and the
    // same 16-bit element type as auValues.
    std::memcpy(kit.auValues, q.CurrentParams().TeamKit.auItems, sizeof kit.auValues);
    TeamManager.SetTeamKit(kit);
}
void StartGettingTeamKit(CSO& q) { TeamManager.GetTeamKit(Ints(q)[0]); }
void StartCreatingTeam(CSO& q) { TeamManager.CreateTeam(SessionID(), q.CurrentParams().TeamText.szText); }
void StartLeavingTeam(CSO&) { TeamManager.LeaveTeam(SessionID()); }
void StartClosingTeam(CSO&) { TeamManager.CloseTeam(SessionID()); }
void StartDonatingToTeam(CSO& q) { TeamManager.DonateToTeam(SessionID(), Ints(q)[0]); }
// An invitation has no parameter block of its own. It borrows RespondingToInvite and uses the
// first value and the text; the second value and the flag are neither set nor read.
void StartInvitingPlayerToJoinTeam(CSO& q) {
    const auto& r = q.CurrentParams().RespondingToInvite;
    TeamManager.InvitePlayer(SessionID(), r.aiValues[0], r.szText);
}
void StartRespondingToInvite(CSO& q) {
    const auto& r = q.CurrentParams().RespondingToInvite;
    // The two IDs go out in the order in which QueueRespondingToInvite stored them, followed by
    // the text and the answer as 1 or 0.
    TeamManager.RespondToTeamInvite(SessionID(), r.aiValues[0], r.aiValues[1], r.szText, r.bFlag);
}
void StartEvictingPlayerFromTeam(CSO& q) {
    const auto& p = q.CurrentParams().Player;
    TeamManager.EvictPlayer(SessionID(), p.aiValues[0], p.szName);
}
void StartGettingTeamMemberList(CSO& q) { TeamManager.GetTeamMemberList(Ints(q)[0]); }
void StartGettingTeamPermissions(CSO&) { TeamManager.GetTeamPermissions(SessionID()); }
void StartSettingTeamPermissions(CSO& q) {
    // The record: the player, an empty name, a zero byte, the seven flags.
    STeamPermission permission;
    permission.iPlayerID = q.CurrentParams().Permissions.iPlayerID;
    // The record is built as bytes and then copied over aiWords, so the layout does not depend on
    // the byte order of the machine. The flags start at byte 1 and byte 0 stays 0: flags
    // 1,0,0,0,0,0,1 become 0,1,0,0,0,0,0,1. aiWords must therefore span at least 8 bytes.
    uint8_t words[sizeof permission.aiWords] = {};
    std::memcpy(words + 1, q.CurrentParams().Permissions.abFlags, 7);
    std::memcpy(permission.aiWords, words, sizeof words);
    TeamManager.SetPermissionsForPlayer(SessionID(), permission);
}
void StartGettingTeamChallenges(CSO& q) { Challenges.GetChallengesForTeam(Ints(q)[0]); }

// ---------------------------------------------------------------- results

constexpr CSO::SFailure c_aTeamInfo[] = {
    {2, nullptr, "SOABUT", EEnd::Error}, {3, "UNKNOWN", "SOABUNE", EEnd::Error}, {4, "TIMEOUT", "SOABTO", EEnd::Error}};
// Team info and team search number their results in their own way, apart from the codes of the
// team manager. Even between the two the numbers differ: 5 is handed to Apply as an argument here,
// but is the UNKNOWN row in c_aFindTeam. The tables cannot be exchanged.
void ProcessGettingTeamInfo(CSO& q) { Apply(q, TeamInfo.GetInfoResult(), 5, 1, 0, c_aTeamInfo); }

// Codes 2 and 3 end as warnings and carry no English reason, while the rest are errors.
constexpr CSO::SFailure c_aFindTeam[] = {
    {2, nullptr, "SOABNMF", EEnd::Warning},         {3, nullptr, "SOABTMM", EEnd::Warning},
    {4, "INVALID KEYWORD", "SOABIFK", EEnd::Error}, {5, "UNKNOWN", "SOABUNE", EEnd::Error},
    {6, "TIMEOUT", "SOABTO", EEnd::Error},          {7, "INVALID RESPONSE", "SOABIR", EEnd::Error}};
void ProcessFindingTeam(CSO& q) { Apply(q, FindTeam.GetResult(), 8, 1, 0, c_aFindTeam); }

constexpr CSO::SFailure c_aTeamDetails[] = {c_TimedOut, c_Database, c_TeamNotFound};
void ProcessGettingTeamDetails(CSO& q) {
    // The overlay opens on success alone. Other outcomes, a request still pending among them,
    // leave the screen as it is.
    if (ApplyNet(q, TeamInfo.GetDetailsResult(), c_iNotLoggedIn, c_aTeamDetails) == CSO::EOutcome::Success)
        ScreenManager.ShowTeamDetailsOverlay();
}

// Code 42 appears in several tables with the same reason but a different text key, which is why it
// is not one of the shared rows.
constexpr CSO::SFailure c_aSetKit[] = {
    c_LostConnection, c_TimedOut,  c_Unknown, c_Database, {42, "DO NOT HAVE PERMISSION", "SOABDNPMK", EEnd::Warning},
    c_NotInATeam,     c_NotManager};
void ProcessSettingTeamKit(CSO& q) {
    ApplyNet(q, OperationResult(CTeamManager::eOp_SetKit), c_iNotLoggedIn, c_aSetKit);
}

constexpr CSO::SFailure c_aGetKit[] = {c_LostConnection, c_TimedOut, c_Database};
void ProcessGettingTeamKit(CSO& q) {
    // c_iNever stands where the calls that send a session ID pass c_iNotLoggedIn: this request
    // carries a team ID and no session. The member list and the challenges do the same.
    if (ApplyNet(q, OperationResult(CTeamManager::eOp_GetKit), c_iNever, c_aGetKit) == CSO::EOutcome::Success)
        PlayerKit.ApplyTeamKitItemsFromInventory();
}

// Code 32 is an error with its own text here and a warning with another text in c_aDonate, so the
// row is written out in both tables.
constexpr CSO::SFailure c_aCreate[] = {c_TimedOut,
                                       c_Database,
                                       {32, "INSUFFICIENT FUNDS", "SOABIDCT", EEnd::Error},
                                       {53, "INVALID TEAM NAME", "SOABITN", EEnd::Error},
                                       {54, "NAME ALREADY EXISTS", "SOABTNAE", EEnd::Warning},
                                       {55, "ALREADY MEMBER OF TEAM", "SOABPAMT", EEnd::Error}};
void ProcessCreatingTeam(CSO& q) { ApplyNet(q, OperationResult(CTeamManager::eOp_Create), c_iNotLoggedIn, c_aCreate); }

constexpr CSO::SFailure c_aLeave[] = {c_TimedOut, c_Database, c_NotInATeam};
void ProcessLeavingTeam(CSO& q) {
    // The result is read once, and the same value is used for the test for 68 and for the table.
    const int32_t result = OperationResult(CTeamManager::eOp_Leave);
    if (!EndIfNotYetImplemented(q, result)) ApplyNet(q, result, c_iNotLoggedIn, c_aLeave);
}

constexpr CSO::SFailure c_aClose[] = {c_TimedOut,
                                      c_Database,
                                      c_NotInATeam,
                                      c_NotManager,
                                      {59, "ERROR DEACTIVATING TEAM", "SOABECT", EEnd::Error},
                                      {67, "CANNOT CLOSE A SPONSORED TEAM VIA CLIENT", "SOABCCOTC", EEnd::Error}};
void ProcessClosingTeam(CSO& q) { ApplyNet(q, OperationResult(CTeamManager::eOp_Close), c_iNotLoggedIn, c_aClose); }

constexpr CSO::SFailure c_aDonate[] = {c_TimedOut,
                                       c_Database,
                                       {32, "INSUFFICIENT FUNDS", "SOABIDDT", EEnd::Warning},
                                       {46, "PROBLEM COMMITTING TRANSACTION", "SOABTF", EEnd::Error},
                                       c_NotInATeam};
void ProcessDonatingToTeam(CSO& q) {
    // Read before ApplyNet so that the title below does not depend on which operation is current
    // once the result has been applied.
    const int32_t type = q.CurrentType();
    if (ApplyNet(q, OperationResult(CTeamManager::eOp_Donate), c_iNotLoggedIn, c_aDonate) != CSO::EOutcome::Success)
        return;
    q.EndWithInformation(q.TitleText(type), q.DialogText("SOABTS"));
    // Reached only after a donation went through; a failure such as 32 returns above without
    // closing the overlay.
    ScreenManager.CloseDonateToTeamOverlay();
    // The balance changed: the inventory is read again.
    q.Enqueue(CSO::eType_GettingInventory);
}

// The codes step from 64 to 69 and 70. The 68 between them is caught by EndIfNotYetImplemented
// before this table is used.
constexpr CSO::SFailure c_aInvite[] = {
    c_TimedOut,
    c_Database,
    {31, "PLAYER NOT FOUND", "SOABNSP", EEnd::Error},
    {33, "PLAYER ON IGNORE LIST", "SOABCIPIL", EEnd::Warning},
    {42, "DO NOT HAVE PERMISSION", "SOABDNPRM", EEnd::Warning},
    {47, "NOT IN REGION", "SOABTCJTR", EEnd::Warning},
    c_NotInATeam,
    c_NotManager,
    {60, "ALREADY INVITED PLAYER TO TEAM", "SOABPAIJT", EEnd::Warning},
    {61, "CANNOT SEND INVITE TO EXISTING TEAM MEMBER", "SOABCIETM", EEnd::Warning},
    {62, "INVITEE NOT LOGGED IN", "SOABIPNLI", EEnd::Warning},
    {64, "NOT PERMITTED TO INVITE A TEAM MANAGER", "SOABCITMA", EEnd::Warning},
    {69, "NOT PERMITTED TO INVITE PLAYER WITH DIFFERENT SPONSORED TEAM CODE", "SOABCIPOT", EEnd::Warning},
    {70, "TEAM FULL", "SOABTAHMP", EEnd::Warning}};
void ProcessInvitingPlayerToJoinTeam(CSO& q) {
    const int32_t result = OperationResult(CTeamManager::eOp_Invite);
    if (!EndIfNotYetImplemented(q, result)) ApplyNet(q, result, c_iNotLoggedIn, c_aInvite);
}

constexpr CSO::SFailure c_aRespond[] = {c_TimedOut, c_Database, {63, "NO INVITE FOUND", "SOABNIF", EEnd::Error}};
void ProcessRespondingToInvite(CSO& q) {
    ApplyNet(q, OperationResult(CTeamManager::eOp_Respond), c_iNotLoggedIn, c_aRespond);
}

constexpr CSO::SFailure c_aEvict[] = {
    c_TimedOut,   c_Database,   {42, "DO NOT HAVE PERMISSION", "SOABDNPSM", EEnd::Warning},
    c_NotInATeam, c_NotManager, {66, "EJECTEE NOT IN PLAYERS TEAM", "SOABPNMYT", EEnd::Error}};
// A successful eviction makes the list on screen out of date. It is not edited in place: a new
// list is queued, and ProcessGettingTeamMemberList rebuilds the tab when that arrives. On another
// screen or tab nothing is fetched.
void ProcessEvictingPlayerFromTeam(CSO& q) {
    const int32_t result = OperationResult(CTeamManager::eOp_Evict);
    if (EndIfNotYetImplemented(q, result)) return;
    if (ApplyNet(q, result, c_iNotLoggedIn, c_aEvict) != CSO::EOutcome::Success) return;
    // Only a members tab on screen shows the list that changed.
    if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyTeam ||
        ServerOperationScreens.MyTeamTab() != c_iMembersTab)
        return;
    // IDs from 0 up count as a team. A negative one means there is no list to ask for, so the page
    // goes back to tab 0.
    const int32_t team = TeamManager.GetTeamID(false);
    if (team >= 0)
        q.QueueGettingTeamMemberList(team);
    else
        ServerOperationScreens.SetMyTeamTab(0);
}

constexpr CSO::SFailure c_aMembers[] = {c_TimedOut, c_NotInATeam, c_TeamNotFound};
// Also the second half of an eviction, which queues this operation to refresh the members tab.
void ProcessGettingTeamMemberList(CSO& q) {
    if (ApplyNet(q, OperationResult(CTeamManager::eOp_Members), c_iNever, c_aMembers) == CSO::EOutcome::Success)
        ServerOperationScreens.RebuildTeamMembers();
}

constexpr CSO::SFailure c_aPermissions[] = {c_LostConnection, c_TimedOut, c_Unknown, c_Database, c_NotInATeam};
void ProcessGettingTeamPermissions(CSO& q) {
    if (ApplyNet(q, OperationResult(CTeamManager::eOp_Permissions), c_iNotLoggedIn, c_aPermissions) ==
        CSO::EOutcome::Success)
        ServerOperationScreens.RebuildTeamPermissions();
}

// Success is a row of this table: it ends as Information with a text, not silently. Code 56 is a
// warning here, so the shared c_NotInATeam, an error, is not used.
constexpr CSO::SFailure c_aSetPermissions[] = {c_LostConnection,
                                               c_TimedOut,
                                               c_Unknown,
                                               {c_iSuccess, nullptr, "SOABTPUFP", EEnd::Information},
                                               c_Database,
                                               {42, "DO NOT HAVE PERMISSION", "SOABDNPSP", EEnd::Warning},
                                               {56, "PLAYER NOT IN A TEAM", "SOABPNMET", EEnd::Warning},
                                               {57, "PLAYER NOT IN YOUR TEAM", "SOABPNMTT", EEnd::Error}};
void ProcessSettingTeamPermissions(CSO& q) {
    // The rule is built by hand because c_iSuccess has to reach the table. c_iNever fills the
    // field before c_iNotLoggedIn so that no result is taken there first, and the array size goes
    // along because the rule holds a plain pointer.
    const CSO::SResultRule rule = {{c_iPendingSend, c_iPendingReply},
                                   c_iNever,
                                   c_iNotLoggedIn,
                                   c_aSetPermissions,
                                   int32_t(std::size(c_aSetPermissions))};
    q.ApplyResult(OperationResult(CTeamManager::eOp_SetPermissions), rule);
}

constexpr CSO::SFailure c_aChallenges[] = {c_LostConnection, c_TimedOut, c_Unknown};
// The result comes from the Challenges object, not from the team manager, so OperationResult is
// not used.
void ProcessGettingTeamChallenges(CSO& q) { ApplyNet(q, Challenges.ListResult(), c_iNever, c_aChallenges); }

} // namespace

// Enters the start and process functions of the team operations into the shared Rows table. It has
// to run before one of these operations is queued, since the functions are found through its type.
void InstallTeamOperations() {
    struct SRow {
        int32_t iType;
        void (*pfnStart)(CSO&);
        void (*pfnProcess)(CSO&);
    };
    const SRow rows[] = {
        {CSO::eType_GettingTeamInfo, &StartGettingTeamInfo, &ProcessGettingTeamInfo},
        {CSO::eType_FindingTeam, &StartFindingTeam, &ProcessFindingTeam},
        {CSO::eType_GettingTeamDetails, &StartGettingTeamDetails, &ProcessGettingTeamDetails},
        {CSO::eType_SettingTeamKit, &StartSettingTeamKit, &ProcessSettingTeamKit},
        {CSO::eType_GettingTeamKit, &StartGettingTeamKit, &ProcessGettingTeamKit},
        {CSO::eType_CreatingTeam, &StartCreatingTeam, &ProcessCreatingTeam},
        {CSO::eType_LeavingTeam, &StartLeavingTeam, &ProcessLeavingTeam},
        {CSO::eType_ClosingTeam, &StartClosingTeam, &ProcessClosingTeam},
        {CSO::eType_DonatingToTeam, &StartDonatingToTeam, &ProcessDonatingToTeam},
        {CSO::eType_InvitingPlayerToJoinTeam, &StartInvitingPlayerToJoinTeam, &ProcessInvitingPlayerToJoinTeam},
        {CSO::eType_RespondingToInvite, &StartRespondingToInvite, &ProcessRespondingToInvite},
        {CSO::eType_EvictingPlayerFromTeam, &StartEvictingPlayerFromTeam, &ProcessEvictingPlayerFromTeam},
        {CSO::eType_GettingTeamMemberList, &StartGettingTeamMemberList, &ProcessGettingTeamMemberList},
        {CSO::eType_GettingTeamPermissions, &StartGettingTeamPermissions, &ProcessGettingTeamPermissions},
        {CSO::eType_SettingTeamPermissions, &StartSettingTeamPermissions, &ProcessSettingTeamPermissions},
        {CSO::eType_GettingTeamChallenges, &StartGettingTeamChallenges, &ProcessGettingTeamChallenges},
    };
    // The type is the index, so the order of the rows above is free, but a type listed twice would
    // keep the later pair. The whole entry is replaced, with no function in its third place.
    for (const SRow& r : rows) CSO::Rows[r.iType] = {r.pfnStart, r.pfnProcess, nullptr, "GameOp"};

    // Player item code queues a team kit through this callback. The array reference makes the
    // compiler reject a list that does not have exactly ten IDs.
    PlayerItemServices.QueueSettingTeamKit = [](int32_t teamId, const int32_t(&kitIds)[10]) {
        ServerOperation.QueueSettingTeamKit(teamId, kitIds);
    };
}

} // namespace OperationRows

using namespace OperationRows;

// The Queue methods only pack parameters. What they write must match what the Start function of
// the same type reads, here element 0 of the integers.
void CServerOperation::QueueGettingTeamInfo(int32_t teamId) {
    SServerOperationParams p = OneValue(teamId);
    QueueIfConnected(eType_GettingTeamInfo, p);
}
void CServerOperation::QueueFindingTeam(const char16_t* text, bool flag) {
    SServerOperationParams p;
    // 24 is the limit handed to CopyText for the search text, and the same limit applies to the
    // name in QueueCreatingTeam.
    CopyText(p.TeamText.szText, text, 24);
    p.TeamText.bFlag = flag ? 1 : 0;
    QueueIfConnected(eType_FindingTeam, p);
}
void CServerOperation::QueueGettingTeamDetails(int32_t teamId) {
    SServerOperationParams p = OneValue(teamId);
    QueueIfConnected(eType_GettingTeamDetails, p);
}
void CServerOperation::QueueSettingTeamKit(int32_t teamId, const int32_t (&itemIds)[10]) {
    SServerOperationParams p;
    p.TeamKit.iTeamID = teamId;
    // IDs are kept in 16 bits, so they must lie between 0 and 65535 to survive; an empty place
    // given as -1 is stored as 65535.
    for (int32_t i = 0; i < 10; ++i) p.TeamKit.auItems[i] = uint16_t(itemIds[i]);
    QueueIfConnected(eType_SettingTeamKit, p);
}
void CServerOperation::QueueGettingTeamKit(int32_t teamId) {
    SServerOperationParams p = OneValue(teamId);
    QueueIfConnected(eType_GettingTeamKit, p);
}
void CServerOperation::QueueCreatingTeam(const char16_t* name) {
    SServerOperationParams p;
    // Shares TeamText with the team search. The flag is left alone, as StartCreatingTeam reads the
    // text only.
    CopyText(p.TeamText.szText, name, 24);
    QueueIfConnected(eType_CreatingTeam, p);
}
void CServerOperation::QueueLeavingTeam() { QueueIfConnected(eType_LeavingTeam); }
void CServerOperation::QueueClosingTeam() { QueueIfConnected(eType_ClosingTeam); }
void CServerOperation::QueueDonatingToTeam(int32_t amount) {
    SServerOperationParams p = OneValue(amount);
    QueueIfConnected(eType_DonatingToTeam, p);
}
void CServerOperation::QueueInvitingPlayerToJoinTeam(int32_t playerId, const char16_t* text) {
    SServerOperationParams p;
    // Uses the block of the invitation reply; StartInvitingPlayerToJoinTeam reads back exactly
    // these two fields.
    p.RespondingToInvite.aiValues[0] = playerId;
    CopyText(p.RespondingToInvite.szText, text, SServerOperationParams::c_iLongText);
    QueueIfConnected(eType_InvitingPlayerToJoinTeam, p);
}
void CServerOperation::QueueRespondingToInvite(int32_t firstId, int32_t secondId, const char16_t* text, bool answer) {
    SServerOperationParams p;
    // The order of the two IDs matters, because StartRespondingToInvite passes them on by
    // position.
    p.RespondingToInvite.aiValues[0] = firstId;
    p.RespondingToInvite.aiValues[1] = secondId;
    CopyText(p.RespondingToInvite.szText, text, SServerOperationParams::c_iLongText);
    p.RespondingToInvite.bFlag = answer ? 1 : 0;
    QueueIfConnected(eType_RespondingToInvite, p);
}
void CServerOperation::QueueEvictingPlayerFromTeam(int32_t playerId, const char16_t* name) {
    SServerOperationParams p;
    p.Player.aiValues[0] = playerId;
    // Player names are limited to 16 here, against 24 for team names.
    CopyText(p.Player.szName, name, 16);
    QueueIfConnected(eType_EvictingPlayerFromTeam, p);
}
void CServerOperation::QueueGettingTeamMemberList(int32_t teamId) {
    SServerOperationParams p = OneValue(teamId);
    QueueIfConnected(eType_GettingTeamMemberList, p);
}
void CServerOperation::QueueGettingTeamPermissions() { QueueIfConnected(eType_GettingTeamPermissions); }
void CServerOperation::QueueSettingTeamPermissions(int32_t playerId, const uint8_t (&flags)[7]) {
    SServerOperationParams p;
    p.Permissions.iPlayerID = playerId;
    // The seven bytes are copied as given and not reduced to 0 or 1, and
    // StartSettingTeamPermissions sends them on in the same order.
    std::memcpy(p.Permissions.abFlags, flags, 7);
    QueueIfConnected(eType_SettingTeamPermissions, p);
}
void CServerOperation::QueueGettingTeamChallenges(int32_t teamId) {
    SServerOperationParams p = OneValue(teamId);
    QueueIfConnected(eType_GettingTeamChallenges, p);
}
