/*
 * Holds the table of front-end objects and the fixed lists in which their functions are called. A
 * caller picks a list and passes it to CreateAll or CallAll, which look up each object's record
 * and run the function found there. List order is call order, so moving an entry changes when that
 * object is created, localised or drawn. The two id functions at the end translate numeric overlay
 * and screen ids into objects through the same lists.
 */
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"

#include <string>

#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"

#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

// The constructor empties the table during static initialisation. The order between source files
// is not fixed there, so a record must be filled after that stage or its contents may be wiped.
CFrontEndObjects FrontEndObjects;
SScreenManagerNeighbours ScreenManagerNeighbours;

namespace {

// Null sends the lines to QvDebug instead.
FrontEndObjectLogSink g_pfnSink = nullptr;

// Indexed by EFrontEndObject, so both must keep the same order. An extra name does not compile,
// but a forgotten one leaves a null pointer at the end, which Create would pass to std::string.
constexpr const char* c_aszNames[FrontEnd_c_iNumObjects] = {
    "LogInScreen",
    "NewsScreen",
    "LobbyScreen",
    "LobbyScreen_Play",
    "LobbyScreen_CurrentGameList",
    "LobbyScreen_SpectateGameList",
    "ChatScreen",
    "ChatScreen_ChatRoomList",
    "ChatScreen_ChatRoom",
    "MyPlayerScreen",
    "MyTeamScreen",
    "TournamentsScreen",
    "RankingsScreen",
    "OptionsScreen",
    "PreGameScreen",
    "HalfTimeScreen",
    "FullTimeScreen",
    "PlayerTrainingScreen",
    "GameReplaysScreen",
    "ReplayIntegrityScreen",
    "ChooseUserNameOverlay",
    "DonateToTeamOverlay",
    "ForgottenPasswordOverlay",
    "CountrySelectionOverlay",
    "PlayerDetailsOverlay",
    "TeamDetailsOverlay",
    "PlayerLevelsOverlay",
    "CountryLocationOverlay",
    "UserFeedbackOverlay",
    "ReportBugOverlay",
    "BuddyChatOverlay",
    "NewGameOverlay",
    "TeamGameOverlay",
    "NewChatRoomOverlay",
    "JoinGamePasswordOverlay",
    "JoinChatRoomPasswordOverlay",
    "FindChatRoomOverlay",
    "FindBuddyOverlay",
    "InvitePlayerToJoinTeamOverlay",
    "PlayerInvitationToJoinTeamOverlay",
    "PlayerDecisionToJoinTeamOverlay",
    "AdvancedGraphicsSettingsOverlay",
    "TournamentPayoutsOverlay",
    "TournamentParticipantsOverlay",
    "TournamentDetailsOverlay",
    "BuddyListWindow",
    "BuddyQuickMenu",
    "BuddySystemDialog",
    "GeneralDialog",
    "NATTestDialog",
    "ResolutionTestDialog",
    "LanguageBar",
    "MenuBar",
    "CountryFlag",
    "PlayerLevelBadge",
    "UIPlayerAvatar",
    "UITrophy",
    "UIComponentFactory",
    "LeaderboardTicker",
};

// Indexed by EFrontEndRole, in the same order as that enum.
constexpr const char* c_aszRoles[FrontEndRole_c_iNumRoles] = {
    "Destroy",    "FadeIn",  "Localise", "Relayout",       "Show",          "Hide",   "Deactivate",
    "Reactivate", "Animate", "Process",  "UpdateToolTips", "UpdateWidgets", "Render",
};

} // namespace

CFrontEndObjects::CFrontEndObjects() { Reset(); }

// Drops the function pointers as well as the log flags, so the modules must fill their records
// again afterwards. Only the names are put back.
void CFrontEndObjects::Reset() {
    for (int32_t i = 0; i < FrontEnd_c_iNumObjects; ++i) {
        m_aRecords[i] = SFrontEndRecord{};
        m_aRecords[i].m_szName = c_aszNames[i];
        m_abCreateLogged[i] = false;
    }
}

// Out-of-range values are accepted: -1 and 13 both give "None".
const char* CFrontEndObjects::RoleName(EFrontEndRole role) {
    return role >= 0 && role < FrontEndRole_c_iNumRoles ? c_aszRoles[role] : "None";
}

// A filled record's own result is passed on without logging. The object is used as an index
// unchecked, so FrontEnd_c_iNumObjects itself is not a valid argument.
bool CFrontEndObjects::Create(EFrontEndObject object) {
    const SFrontEndRecord& record = m_aRecords[object];
    if (record.Create) return record.Create();
    if (!m_abCreateLogged[object]) {
        m_abCreateLogged[object] = true;
        // The text lives only until the end of this block, so a sink that wants to keep it must
        // copy it.
        const std::string line = std::string(record.m_szName) + ": not built, nothing created\n";
        if (g_pfnSink)
            g_pfnSink(line.c_str());
        else
            QvDebug.String("%s", line.c_str());
    }
    // An absent object counts as success, since a false here would make CreateAll stop and skip
    // everything behind it.
    return true;
}

// An empty role is skipped silently. FillScreenRecord, for instance, sets no Relayout, Deactivate
// or Reactivate, so those calls pass over such an object unless its module adds them.
void CFrontEndObjects::Call(EFrontEndObject object, EFrontEndRole role) const {
    if (auto f = m_aRecords[object].Roles[role]) f();
}

// Objects created before the failure stay created, and the ones after it are not tried. Undoing
// the partial work is left to the caller. An empty list gives true.
bool CFrontEndObjects::CreateAll(std::span<const EFrontEndObject> objects) {
    for (EFrontEndObject object : objects)
        if (!Create(object)) return false;
    return true;
}

// Roles return nothing, so one object cannot stop the walk, and every entry gets its call in list
// order.
void CFrontEndObjects::CallAll(std::span<const EFrontEndObject> objects, EFrontEndRole role) const {
    for (EFrontEndObject object : objects) Call(object, role);
}

// The function must stay callable until it is replaced, because Create may use it at any later
// time. Passing null returns to the debug output.
void SetFrontEndObjectLogSink(FrontEndObjectLogSink sink) { g_pfnSink = sink; }

namespace FrontEndLists {

// ScreenOfId reads this by position: id n is entry n - 1. The pre-game screen has no id here, so
// adding it would shift the ids from 10 on by one. The const lists are visible to other source
// files only because the header declares them extern.
const EFrontEndObject Screens[14] = {
    FrontEnd_LogInScreen,       FrontEnd_NewsScreen,
    FrontEnd_LobbyScreen,       FrontEnd_ChatScreen,
    FrontEnd_MyPlayerScreen,    FrontEnd_MyTeamScreen,
    FrontEnd_TournamentsScreen, FrontEnd_RankingsScreen,
    FrontEnd_OptionsScreen,     FrontEnd_HalfTimeScreen,
    FrontEnd_FullTimeScreen,    FrontEnd_PlayerTrainingScreen,
    FrontEnd_GameReplaysScreen, FrontEnd_ReplayIntegrityScreen,
};

// Same order as Screens, with the pre-game screen inserted at index 9. It is not used for id
// lookup.
const EFrontEndObject ScreensWithPreGame[15] = {
    FrontEnd_LogInScreen,          FrontEnd_NewsScreen,        FrontEnd_LobbyScreen,           FrontEnd_ChatScreen,
    FrontEnd_MyPlayerScreen,       FrontEnd_MyTeamScreen,      FrontEnd_TournamentsScreen,     FrontEnd_RankingsScreen,
    FrontEnd_OptionsScreen,        FrontEnd_PreGameScreen,     FrontEnd_HalfTimeScreen,        FrontEnd_FullTimeScreen,
    FrontEnd_PlayerTrainingScreen, FrontEnd_GameReplaysScreen, FrontEnd_ReplayIntegrityScreen,
};

// c_aiOverlayIndex holds positions in this array, so inserting or moving an entry means changing
// that table too.
const EFrontEndObject Overlays[25] = {
    FrontEnd_ChooseUserNameOverlay,
    FrontEnd_DonateToTeamOverlay,
    FrontEnd_ForgottenPasswordOverlay,
    FrontEnd_CountrySelectionOverlay,
    FrontEnd_PlayerDetailsOverlay,
    FrontEnd_TeamDetailsOverlay,
    FrontEnd_PlayerLevelsOverlay,
    FrontEnd_CountryLocationOverlay,
    FrontEnd_UserFeedbackOverlay,
    FrontEnd_ReportBugOverlay,
    FrontEnd_BuddyChatOverlay,
    FrontEnd_NewGameOverlay,
    FrontEnd_TeamGameOverlay,
    FrontEnd_NewChatRoomOverlay,
    FrontEnd_JoinGamePasswordOverlay,
    FrontEnd_JoinChatRoomPasswordOverlay,
    FrontEnd_FindChatRoomOverlay,
    FrontEnd_FindBuddyOverlay,
    FrontEnd_InvitePlayerToJoinTeamOverlay,
    FrontEnd_PlayerInvitationToJoinTeamOverlay,
    FrontEnd_PlayerDecisionToJoinTeamOverlay,
    FrontEnd_AdvancedGraphicsSettingsOverlay,
    FrontEnd_TournamentPayoutsOverlay,
    FrontEnd_TournamentParticipantsOverlay,
    FrontEnd_TournamentDetailsOverlay,
};

// All of Overlays plus the buddy list window. The buddy chat overlay moves from between the bug
// report and new game overlays to just behind the list window.
const EFrontEndObject OverlaysPrime[26] = {
    FrontEnd_ChooseUserNameOverlay,
    FrontEnd_DonateToTeamOverlay,
    FrontEnd_ForgottenPasswordOverlay,
    FrontEnd_CountrySelectionOverlay,
    FrontEnd_PlayerDetailsOverlay,
    FrontEnd_TeamDetailsOverlay,
    FrontEnd_PlayerLevelsOverlay,
    FrontEnd_CountryLocationOverlay,
    FrontEnd_UserFeedbackOverlay,
    FrontEnd_ReportBugOverlay,
    FrontEnd_NewGameOverlay,
    FrontEnd_TeamGameOverlay,
    FrontEnd_NewChatRoomOverlay,
    FrontEnd_BuddyListWindow,
    FrontEnd_BuddyChatOverlay,
    FrontEnd_JoinGamePasswordOverlay,
    FrontEnd_JoinChatRoomPasswordOverlay,
    FrontEnd_FindChatRoomOverlay,
    FrontEnd_FindBuddyOverlay,
    FrontEnd_InvitePlayerToJoinTeamOverlay,
    FrontEnd_PlayerInvitationToJoinTeamOverlay,
    FrontEnd_PlayerDecisionToJoinTeamOverlay,
    FrontEnd_AdvancedGraphicsSettingsOverlay,
    FrontEnd_TournamentPayoutsOverlay,
    FrontEnd_TournamentParticipantsOverlay,
    FrontEnd_TournamentDetailsOverlay,
};

// Each tab comes after its parent screen, so if the lobby or chat screen fails, CreateAll stops
// before trying its tabs.
const EFrontEndObject CreatedScreens[20] = {
    FrontEnd_LogInScreen,
    FrontEnd_NewsScreen,
    FrontEnd_LobbyScreen,
    FrontEnd_LobbyScreen_Play,
    FrontEnd_LobbyScreen_CurrentGameList,
    FrontEnd_LobbyScreen_SpectateGameList,
    FrontEnd_ChatScreen,
    FrontEnd_ChatScreen_ChatRoomList,
    FrontEnd_ChatScreen_ChatRoom,
    FrontEnd_MyPlayerScreen,
    FrontEnd_MyTeamScreen,
    FrontEnd_TournamentsScreen,
    FrontEnd_RankingsScreen,
    FrontEnd_OptionsScreen,
    FrontEnd_PreGameScreen,
    FrontEnd_HalfTimeScreen,
    FrontEnd_FullTimeScreen,
    FrontEnd_PlayerTrainingScreen,
    FrontEnd_GameReplaysScreen,
    FrontEnd_ReplayIntegrityScreen,
};

// The same 20 objects as CreatedScreens, with the lobby and chat groups moved behind the options
// screen. The compiler does not check that the lists agree, so a new screen has to be added to
// each by hand.
const EFrontEndObject LocalisedScreens[20] = {
    FrontEnd_LogInScreen,
    FrontEnd_NewsScreen,
    FrontEnd_MyPlayerScreen,
    FrontEnd_MyTeamScreen,
    FrontEnd_TournamentsScreen,
    FrontEnd_RankingsScreen,
    FrontEnd_OptionsScreen,
    FrontEnd_LobbyScreen,
    FrontEnd_LobbyScreen_Play,
    FrontEnd_LobbyScreen_CurrentGameList,
    FrontEnd_LobbyScreen_SpectateGameList,
    FrontEnd_ChatScreen,
    FrontEnd_ChatScreen_ChatRoomList,
    FrontEnd_ChatScreen_ChatRoom,
    FrontEnd_PreGameScreen,
    FrontEnd_HalfTimeScreen,
    FrontEnd_FullTimeScreen,
    FrontEnd_PlayerTrainingScreen,
    FrontEnd_GameReplaysScreen,
    FrontEnd_ReplayIntegrityScreen,
};

// The same 26 objects as OverlaysPrime in another order, so an addition to one normally belongs in
// the other.
const EFrontEndObject LocalisedOverlays[26] = {
    FrontEnd_ChooseUserNameOverlay,
    FrontEnd_DonateToTeamOverlay,
    FrontEnd_ForgottenPasswordOverlay,
    FrontEnd_CountrySelectionOverlay,
    FrontEnd_PlayerDetailsOverlay,
    FrontEnd_TeamDetailsOverlay,
    FrontEnd_PlayerLevelsOverlay,
    FrontEnd_CountryLocationOverlay,
    FrontEnd_UserFeedbackOverlay,
    FrontEnd_ReportBugOverlay,
    FrontEnd_NewGameOverlay,
    FrontEnd_TeamGameOverlay,
    FrontEnd_NewChatRoomOverlay,
    FrontEnd_JoinGamePasswordOverlay,
    FrontEnd_JoinChatRoomPasswordOverlay,
    FrontEnd_FindChatRoomOverlay,
    FrontEnd_FindBuddyOverlay,
    FrontEnd_InvitePlayerToJoinTeamOverlay,
    FrontEnd_PlayerInvitationToJoinTeamOverlay,
    FrontEnd_PlayerDecisionToJoinTeamOverlay,
    FrontEnd_AdvancedGraphicsSettingsOverlay,
    FrontEnd_TournamentPayoutsOverlay,
    FrontEnd_TournamentParticipantsOverlay,
    FrontEnd_TournamentDetailsOverlay,
    FrontEnd_BuddyChatOverlay,
    FrontEnd_BuddyListWindow,
};

// Later entries are drawn over earlier ones, which puts the buddy chat overlay on top of this
// group. Together with RenderedTopOverlays it covers each entry of Overlays once; the buddy list
// window is in neither.
const EFrontEndObject RenderedOverlays[22] = {
    FrontEnd_ChooseUserNameOverlay,
    FrontEnd_DonateToTeamOverlay,
    FrontEnd_ForgottenPasswordOverlay,
    FrontEnd_CountrySelectionOverlay,
    FrontEnd_PlayerDetailsOverlay,
    FrontEnd_TeamDetailsOverlay,
    FrontEnd_CountryLocationOverlay,
    FrontEnd_NewGameOverlay,
    FrontEnd_TeamGameOverlay,
    FrontEnd_NewChatRoomOverlay,
    FrontEnd_JoinGamePasswordOverlay,
    FrontEnd_JoinChatRoomPasswordOverlay,
    FrontEnd_FindChatRoomOverlay,
    FrontEnd_FindBuddyOverlay,
    FrontEnd_InvitePlayerToJoinTeamOverlay,
    FrontEnd_PlayerInvitationToJoinTeamOverlay,
    FrontEnd_PlayerDecisionToJoinTeamOverlay,
    FrontEnd_AdvancedGraphicsSettingsOverlay,
    FrontEnd_TournamentPayoutsOverlay,
    FrontEnd_TournamentParticipantsOverlay,
    FrontEnd_TournamentDetailsOverlay,
    FrontEnd_BuddyChatOverlay,
};

// Kept apart from RenderedOverlays so the top bar can be drawn between the two walks. An overlay
// placed in both lists would be drawn twice.
const EFrontEndObject RenderedTopOverlays[3] = {
    FrontEnd_PlayerLevelsOverlay,
    FrontEnd_UserFeedbackOverlay,
    FrontEnd_ReportBugOverlay,
};

namespace {
// Overlay ids 1 to 28 in table order; the reserved 3, 6 and 19 map to -1.
constexpr int32_t c_aiOverlayIndex[29] = {-1, 0,  1,  -1, 2,  3,  -1, 4,  5,  6,  7,  8,  9,  10, 11,
                                          12, 13, 14, 15, -1, 16, 17, 18, 19, 20, 21, 22, 23, 24};
} // namespace

// Id 13 maps to index 10, the buddy chat overlay, and id 28 to index 24, the last entry. Id 19
// maps to -1 and gives false. The range test comes first because the id indexes the table. On
// false, out is left untouched, so the caller must check the result before using it.
bool OverlayOfId(int32_t id, EFrontEndObject& out) {
    if (id < 0 || id > 28 || c_aiOverlayIndex[id] < 0) return false;
    out = Overlays[c_aiOverlayIndex[id]];
    return true;
}

// Id 1 gives the log-in screen and id 10 gives Screens[9], the half-time screen. For 0, 15 or a
// negative id it answers false and leaves out as it was. The limit 14 is the length of Screens and
// has to follow it.
bool ScreenOfId(int32_t id, EFrontEndObject& out) {
    if (id < 1 || id > 14) return false;
    out = Screens[id - 1];
    return true;
}

} // namespace FrontEndLists
