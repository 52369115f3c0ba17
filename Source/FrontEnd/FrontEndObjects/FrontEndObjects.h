#pragma once
// The table of the front end's global objects: every screen, tab, overlay,
// bar and dialog the screen manager calls, one record of role functions
// each, keyed by the object and carrying its log name. There is no class
// hierarchy: each object's module fills its record at start-up, and the
// screen manager calls the roles in fixed lists (the orders below). An
// unfilled record's Create answers true and logs once, naming the object;
// its other roles do nothing.
//
// Main thread only.
#include <cstdint>
#include <span>

enum EFrontEndObject : int32_t {
    // Screens and the tabs the screen manager calls itself.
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
    // Overlays, in overlay id order (ids 3, 6 and 19 are reserved).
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
    // Buddy windows and dialogs.
    FrontEnd_BuddyListWindow,
    FrontEnd_BuddyQuickMenu,
    FrontEnd_BuddySystemDialog,
    FrontEnd_GeneralDialog,
    FrontEnd_NATTestDialog,
    FrontEnd_ResolutionTestDialog,
    // Bars, badges, models and the shared pieces.
    FrontEnd_LanguageBar,
    FrontEnd_MenuBar,
    FrontEnd_CountryFlag,
    FrontEnd_PlayerLevelBadge,
    FrontEnd_UIPlayerAvatar,
    FrontEnd_UITrophy,
    FrontEnd_UIComponentFactory,
    FrontEnd_LeaderboardTicker,
    FrontEnd_c_iNumObjects
};

enum EFrontEndRole : int32_t {
    FrontEndRole_Destroy,
    FrontEndRole_FadeIn,
    FrontEndRole_Localise,
    FrontEndRole_Relayout,
    FrontEndRole_Show,
    FrontEndRole_Hide,
    FrontEndRole_Deactivate,
    FrontEndRole_Reactivate,
    FrontEndRole_Animate,
    FrontEndRole_Process,
    FrontEndRole_UpdateToolTips,
    FrontEndRole_UpdateWidgets,
    FrontEndRole_Render,
    FrontEndRole_c_iNumRoles
};

struct SFrontEndRecord {
    const char* m_szName = "";
    bool (*Create)() = nullptr;
    // Indexed by EFrontEndRole.
    void (*Roles[FrontEndRole_c_iNumRoles])() = {};
};

class CFrontEndObjects {
public:
    CFrontEndObjects();

    SFrontEndRecord& operator[](EFrontEndObject object) { return m_aRecords[object]; }
    const SFrontEndRecord& operator[](EFrontEndObject object) const { return m_aRecords[object]; }
    // The object's log name ("LogInScreen", "MenuBar").
    const char* Name(EFrontEndObject object) const { return m_aRecords[object].m_szName; }

    // Create of an unfilled record answers true, logging its name once.
    bool Create(EFrontEndObject object);
    void Call(EFrontEndObject object, EFrontEndRole role) const;
    // Stops at the first false.
    bool CreateAll(std::span<const EFrontEndObject> objects);
    void CallAll(std::span<const EFrontEndObject> objects, EFrontEndRole role) const;

    // Every record empty again, the once-only logs forgotten (tests).
    void Reset();

    static const char* RoleName(EFrontEndRole role);

private:
    SFrontEndRecord m_aRecords[FrontEnd_c_iNumObjects];
    bool m_abCreateLogged[FrontEnd_c_iNumObjects] = {};
};

extern CFrontEndObjects FrontEndObjects;

// Where the unfilled records' lines go (null: the engine's debug output).
using FrontEndObjectLogSink = void (*)(const char* line);
void SetFrontEndObjectLogSink(FrontEndObjectLogSink sink);

// The lists the broadcasts walk.
namespace FrontEndLists {
// The main screens in id order (1 to 14).
extern const EFrontEndObject Screens[14];
// Screens with the pre-game screen between the options and half-time ones.
extern const EFrontEndObject ScreensWithPreGame[15];
// The overlays in id order.
extern const EFrontEndObject Overlays[25];
// Overlays with the buddy list window and the buddy chat overlay after id 16.
extern const EFrontEndObject OverlaysPrime[26];
// The screens and tabs created by the manager itself.
extern const EFrontEndObject CreatedScreens[20];
// The screens and tabs in localising order (also the relayout order).
extern const EFrontEndObject LocalisedScreens[20];
// The overlays in localising order: the ones of the second overlay list
// without the buddy windows, then the buddy chat overlay and the list window.
extern const EFrontEndObject LocalisedOverlays[26];
// The overlays drawn below the top bar, in drawing order.
extern const EFrontEndObject RenderedOverlays[22];
// The overlays drawn above the top bar.
extern const EFrontEndObject RenderedTopOverlays[3];
// The overlay of each overlay id (none for 0 and the reserved ids).
bool OverlayOfId(int32_t id, EFrontEndObject& out);
// The main screen of each id 1 to 14.
bool ScreenOfId(int32_t id, EFrontEndObject& out);
} // namespace FrontEndLists
