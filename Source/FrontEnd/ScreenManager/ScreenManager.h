#pragma once
// The one object that knows which main screen is current and which overlay
// is open: every switch between screens, every overlay's opening and
// closing, and the per-frame broadcasts of the role functions to every
// front-end object (FrontEndObjects.h) in their fixed orders. Also its own
// widgets: the two bars, the main logo, the Go Premium button, the shared
// tool tip, the entering-game panels and the selected-tab texture.
//
// Screens, overlays, bars, the online services' answers and the match call
// the switching operations; none of them sets the ids directly. The objects
// follow the contract of ScreenContract.h.
//
// Main thread only.
#include <cstdint>
#include <string>

#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvGUI/QvGUITransition.h"

enum EFrontEndObject : int32_t;

struct QvStaticGraphType;
struct QvStaticGraphInst;
struct QvGraphButtonType;
struct QvGraphButtonInst;
struct QvToolTipType;
struct QvToolTipInst;
struct QvTextureType;
struct QvDialogBoxInst;

class CScreenManager {
public:
    enum EScreenId : int32_t {
        eScreen_None = 0,
        eScreen_LogIn = 1,
        eScreen_News = 2,
        eScreen_Play = 3,
        eScreen_Chat = 4,
        eScreen_MyPlayer = 5,
        eScreen_MyTeam = 6,
        eScreen_Tournaments = 7,
        eScreen_Rankings = 8,
        eScreen_Options = 9,
        eScreen_HalfTime = 10,
        eScreen_FullTime = 11,
        eScreen_PlayerTraining = 12,
        eScreen_GameReplays = 13,
        eScreen_ReplayIntegrity = 14,
        c_iNumScreenIds = 15
    };
    enum EOverlayId : int32_t {
        eOverlay_None = 0,
        eOverlay_ChooseUserName = 1,
        eOverlay_DonateToTeam = 2,
        eOverlay_Registration = 3,
        eOverlay_ForgottenPassword = 4,
        eOverlay_CountrySelection = 5,
        eOverlay_TeamSelection = 6,
        eOverlay_PlayerDetails = 7,
        eOverlay_TeamDetails = 8,
        eOverlay_PlayerLevels = 9,
        eOverlay_CountryLocation = 10,
        eOverlay_UserFeedback = 11,
        eOverlay_ReportBug = 12,
        eOverlay_BuddyChatRoom = 13,
        eOverlay_NewGame = 14,
        eOverlay_TeamGame = 15,
        eOverlay_NewChatRoom = 16,
        eOverlay_JoinGamePassword = 17,
        eOverlay_JoinChatRoomPassword = 18,
        eOverlay_FindGame = 19,
        eOverlay_FindChatRoom = 20,
        eOverlay_FindBuddy = 21,
        eOverlay_InvitePlayerToJoinTeam = 22,
        eOverlay_PlayerInvitationToJoinTeam = 23,
        eOverlay_PlayerDecisionToJoinTeam = 24,
        eOverlay_AdvancedGraphicsSettings = 25,
        eOverlay_TournamentPayouts = 26,
        eOverlay_TournamentParticipants = 27,
        eOverlay_TournamentDetails = 28,
        c_iNumOverlayIds = 29
    };

    // Name rows of 64 bytes.
    static constexpr int32_t c_iNameLength = 32;
    static const char16_t c_aszScreenNames[c_iNumScreenIds][c_iNameLength];
    static const char16_t c_aszOverlayNames[c_iNumOverlayIds][c_iNameLength];
    // "None" for an id outside the table.
    static const char16_t* ScreenName(int32_t id);
    static const char16_t* OverlayName(int32_t id);

    static constexpr int32_t c_iBannerRefreshFrames = 1500;
    static constexpr int32_t c_iBannerContentValue = 589;
    static constexpr uint32_t c_uStatisticsRefreshMs = 30000;
    static constexpr float c_fPulseStep = 0.08726647f; // 5 degrees
    static constexpr float c_fPulseSize = 8.0f;
    static constexpr float c_fLogoShownY = 2.0f;
    static constexpr float c_fLogoHiddenY = -173.0f;
    static constexpr int32_t c_iMyTeamPermissionsTab = 3;
    static constexpr int32_t c_iRightToLeftLanguage = 13;

    // Fields in the order the objects know them.
    int32_t m_iMainScreen = eScreen_None;
    int32_t m_iOverlay = eOverlay_None;
    int32_t m_iSavedScreen = eScreen_None;
    bool m_bPreGame = false;
    bool m_bInChatRoom = false;
    bool m_bNoModalDialog = true;
    // The overlay zoom's saved virtual screen: width, height, offsets, scales.
    int32_t m_iSavedVirtualWidth = 0, m_iSavedVirtualHeight = 0;
    float m_fSavedOffsetX = 0.0f, m_fSavedOffsetY = 0.0f, m_fSavedScaleX = 0.0f, m_fSavedScaleY = 0.0f;
    bool m_bZoomed = false;
    uint32_t m_uLastStatisticsRefresh = 0; // ms
    int32_t m_iBannerCountdown = 0; // frames
    float m_fPulseAngle = 0.0f; // also read by the new-game overlay
    float m_fPulse = 0.0f;
    QvGUITransition m_LogoTransition;

    // Broadcasts.
    bool Create();
    void FadeIn();
    void Localise();
    void Relayout();
    void Animate();
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();
    void Destroy();
    void DeactivateCurrentScreen(bool logInAndNews);
    void Reactivate();
    // The in-match game menu's frame in one call.
    void UpdateAndRenderInMatch();
    // The objects' part of Create alone (after the manager's own widgets).
    bool CreateObjects();
    // Drawn twice, once per back buffer, just before a match; true when drawn.
    bool RenderEnterGameScreen();

    // The pre-game screen's roles run only while the pre-game is up, the
    // frames synchronised and this client did not join late.
    bool IsPreGameUp() const;
    // While the main screen is a later one than the news screen and the
    // player has no premium account.
    bool IsGoPremiumActive() const;

    void RefreshUserStatistics();
    void LoadBannerAdvert();
    void ReleaseBannerAdvert();

    void SlideLogoIn();
    void SlideLogoOut();
    void SlideLogo(int32_t steps, float y);
    float LogoY() const { return m_LogoTransition.m_fY; }

    void BeginOverlayZoom(float alpha);
    void EndOverlayZoom();

    // Main-screen switches.
    void GoToLogInScreen();
    void GoToLogInScreenAfterLogOut();
    void GoToNewsScreenAfterLogIn();
    void GoToNewsScreen();
    void GoToLobbyScreen();
    void GoToChatScreen();
    void GoToMyPlayerScreen();
    void GoToMyTeamScreen();
    void GoToTournamentsScreen();
    void GoToRankingsScreen();
    void GoToOptionsScreen();
    void GoToPlayerTrainingScreen();
    void GoToGameReplaysScreen();
    void GoToReplayIntegrityScreen();
    void ShowOptionsScreenInGame();
    void CloseOptionsScreenInGame();
    void ShowHalfTimeScreen();
    void ShowFullTimeScreen();
    void LeaveHalfTimeScreen();
    void LeaveFullTimeScreen();
    void GoToLobbyForPreGame();
    void EnterPreGame();
    void EnterPreGameAfterJoining();
    void ReturnFromPreGameToLobby();
    void ReturnFromPreGameToMyTeam();

    void CloseAllOverlays();
    void HideAllScreens();

    // Chat-room answers.
    void OnChatRoomJoined();
    void OnChatRoomCreated();
    void CloseChatRoom();

    // An overlay by id: the other overlay hidden first where the id has
    // one, the id, its Show, the screens dimmed, the sound (not for the
    // buddy chat). Nothing for 0 or a reserved id.
    void ShowOverlay(int32_t id);
    // Its Hide, the screens back, id 0.
    void CloseOverlay(int32_t id);

    void ShowChooseUserNameOverlay() { ShowOverlay(eOverlay_ChooseUserName); }
    void CloseChooseUserNameOverlay() { CloseOverlay(eOverlay_ChooseUserName); }
    void ShowDonateToTeamOverlay() { ShowOverlay(eOverlay_DonateToTeam); }
    void CloseDonateToTeamOverlay() { CloseOverlay(eOverlay_DonateToTeam); }
    void ShowForgottenPasswordOverlay() { ShowOverlay(eOverlay_ForgottenPassword); }
    void CloseForgottenPasswordOverlay() { CloseOverlay(eOverlay_ForgottenPassword); }
    void ShowCountrySelectionOverlay() { ShowOverlay(eOverlay_CountrySelection); }
    void CloseCountrySelectionOverlay() { CloseOverlay(eOverlay_CountrySelection); }
    void ShowPlayerDetailsOverlay() { ShowOverlay(eOverlay_PlayerDetails); }
    void ClosePlayerDetailsOverlay() { CloseOverlay(eOverlay_PlayerDetails); }
    void ShowTeamDetailsOverlay() { ShowOverlay(eOverlay_TeamDetails); }
    void CloseTeamDetailsOverlay() { CloseOverlay(eOverlay_TeamDetails); }
    void ShowPlayerLevelsOverlay() { ShowOverlay(eOverlay_PlayerLevels); }
    void ClosePlayerLevelsOverlay() { CloseOverlay(eOverlay_PlayerLevels); }
    void ShowCountryLocationOverlay() { ShowOverlay(eOverlay_CountryLocation); }
    void CloseCountryLocationOverlay() { CloseOverlay(eOverlay_CountryLocation); }
    void ShowUserFeedbackOverlay() { ShowOverlay(eOverlay_UserFeedback); }
    void CloseUserFeedbackOverlay() { CloseOverlay(eOverlay_UserFeedback); }
    void ShowReportBugOverlay() { ShowOverlay(eOverlay_ReportBug); }
    void CloseReportBugOverlay() { CloseOverlay(eOverlay_ReportBug); }
    void ShowBuddyChatOverlay() { ShowOverlay(eOverlay_BuddyChatRoom); }
    void CloseBuddyChatOverlay() { CloseOverlay(eOverlay_BuddyChatRoom); }
    void ShowNewGameOverlay() { ShowOverlay(eOverlay_NewGame); }
    void CloseNewGameOverlay() { CloseOverlay(eOverlay_NewGame); }
    void ShowTeamGameOverlay() { ShowOverlay(eOverlay_TeamGame); }
    void CloseTeamGameOverlay() { CloseOverlay(eOverlay_TeamGame); }
    void ShowNewChatRoomOverlay() { ShowOverlay(eOverlay_NewChatRoom); }
    void CloseNewChatRoomOverlay() { CloseOverlay(eOverlay_NewChatRoom); }
    void ShowJoinGamePasswordOverlay() { ShowOverlay(eOverlay_JoinGamePassword); }
    void CloseJoinGamePasswordOverlay() { CloseOverlay(eOverlay_JoinGamePassword); }
    void ShowJoinChatRoomPasswordOverlay() { ShowOverlay(eOverlay_JoinChatRoomPassword); }
    void CloseJoinChatRoomPasswordOverlay() { CloseOverlay(eOverlay_JoinChatRoomPassword); }
    void ShowFindChatRoomOverlay() { ShowOverlay(eOverlay_FindChatRoom); }
    void CloseFindChatRoomOverlay() { CloseOverlay(eOverlay_FindChatRoom); }
    void ShowFindBuddyOverlay() { ShowOverlay(eOverlay_FindBuddy); }
    void CloseFindBuddyOverlay() { CloseOverlay(eOverlay_FindBuddy); }
    void ShowInvitePlayerToJoinTeamOverlay() { ShowOverlay(eOverlay_InvitePlayerToJoinTeam); }
    void CloseInvitePlayerToJoinTeamOverlay() { CloseOverlay(eOverlay_InvitePlayerToJoinTeam); }
    void ShowPlayerInvitationToJoinTeamOverlay() { ShowOverlay(eOverlay_PlayerInvitationToJoinTeam); }
    void ClosePlayerInvitationToJoinTeamOverlay() { CloseOverlay(eOverlay_PlayerInvitationToJoinTeam); }
    void ShowPlayerDecisionToJoinTeamOverlay() { ShowOverlay(eOverlay_PlayerDecisionToJoinTeam); }
    void ClosePlayerDecisionToJoinTeamOverlay() { CloseOverlay(eOverlay_PlayerDecisionToJoinTeam); }
    void ShowAdvancedGraphicsSettingsOverlay() { ShowOverlay(eOverlay_AdvancedGraphicsSettings); }
    void CloseAdvancedGraphicsSettingsOverlay() { CloseOverlay(eOverlay_AdvancedGraphicsSettings); }
    void ShowTournamentPayoutsOverlay() { ShowOverlay(eOverlay_TournamentPayouts); }
    void CloseTournamentPayoutsOverlay() { CloseOverlay(eOverlay_TournamentPayouts); }
    void ShowTournamentParticipantsOverlay() { ShowOverlay(eOverlay_TournamentParticipants); }
    void CloseTournamentParticipantsOverlay() { CloseOverlay(eOverlay_TournamentParticipants); }
    void ShowTournamentDetailsOverlay() { ShowOverlay(eOverlay_TournamentDetails); }
    void CloseTournamentDetailsOverlay() { CloseOverlay(eOverlay_TournamentDetails); }
    // The reserved ids' closings the online services still call.
    void CloseRegistrationOverlay();
    void CloseTeamSelectionOverlay();

    // Own widgets (null until made).
    QvStaticGraphType* m_pBackgroundType = nullptr;
    QvStaticGraphInst* m_pBackground = nullptr;
    QvStaticGraphType* m_pBackgroundTopType = nullptr;
    QvStaticGraphInst* m_pBackgroundTop = nullptr;
    QvStaticGraphType* m_pLogoType = nullptr;
    QvStaticGraphInst* m_pLogo = nullptr;
    QvGraphButtonType* m_pGoPremiumType = nullptr;
    QvGraphButtonInst* m_pGoPremium = nullptr;
    QvStaticGraphType* m_pGoPremiumPictureType = nullptr;
    QvStaticGraphInst* m_pGoPremiumPicture = nullptr;
    std::u16string m_strGoPremiumTip;
    // The entering-game screen: grey panel, three coloured panels, scene.
    static constexpr int32_t c_iEnterGamePanels = 5;
    QvStaticGraphInst* m_apEnterGamePanels[c_iEnterGamePanels] = {};
    QvToolTipType* m_pToolTipType = nullptr;
    QvToolTipInst* m_pToolTip = nullptr;
    QvGUITexture m_SelectedTabTexture;

private:
    bool CreateOwnWidgets();
    // The widgets cloned from the component factory's templates.
    bool CreateFactoryWidgets();
    void DestroyOwnWidgets();
    void PlaceOwnWidgets();
    // A main-screen switch's common steps: buddy list window closed, every
    // screen hidden, the id, the screen's Show, the swipe sound.
    void SwitchTo(int32_t id);
    void ReturnFromPreGame(int32_t id);
    // Half time and full time: every overlay and screen away, the break's
    // screen shown, out of the pre-game; and back to the play screen.
    void ShowBreakScreen(int32_t id, EFrontEndObject screen);
    void LeaveBreakScreen(EFrontEndObject screen);
    void UpdateBanner();
    void RenderEnterGameTexts();
    void RenderEnterGameIcons();
};

extern CScreenManager ScreenManager;

// Fills the screen manager's section of the driver's neighbours and the
// match's statistics refresh.
void InstallScreenManager();
