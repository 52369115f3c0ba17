/*
 * Connects the front end's modules by storing lambdas in their neighbour tables, so that one
 * module can use another without including it. InstallFrontEnd calls the modules' install
 * functions in a set order, the user interface first, and fills the remaining entries between and
 * after them. Many entries only forward to a global object at the time of the call; others add a
 * range check, a colour or a default. A few are copied from entries filled earlier, so the order
 * of those assignments matters.
 */
#include "InstallFrontEnd.h"

#include "InstallBreakChat.h"
#include "InstallBuddies.h"
#include "InstallChat.h"
#include "InstallMatchExit.h"

#include <algorithm>

#include "Advertising/AdManager.h"
#include "Advertising/AdReporter.h"
#include "Advertising/AdSurfaces.h"
#include "Advertising/AdUpdater.h"
#include "Advertising/AdvertisingNeighbours.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "FrontEnd/Backgrounds/InstallBackgrounds.h"
#include "FrontEnd/Buddies/BuddyQuickMenu.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "FrontEnd/Buddies/InstallBuddyWindows.h"
#include "FrontEnd/PlayerAvatar/InstallPlayerAvatar.h"
#include "FrontEnd/Bars/InstallBars.h"
#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "Network/Chat/ChatRoom.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/IconManager/IconManager.h"
#include "FrontEnd/Lobby/InstallLobbyScreens.h"
#include "FrontEnd/LogIn/InstallLogInScreens.h"
#include "FrontEnd/Options/InstallOptionsScreens.h"
#include "FrontEnd/Overlays/DonateToTeam/InstallDonateToTeam.h"
#include "FrontEnd/Overlays/Information/InformationOverlays.h"
#include "FrontEnd/Overlays/Feedback/FeedbackOverlay.h"
#include "FrontEnd/Overlays/Invitations/InvitationOverlays.h"
#include "FrontEnd/Overlays/SearchJoin/SearchJoinOverlays.h"
#include "FrontEnd/Replay/InstallReplayScreens.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/Breaks/BreakScreen.h"
#include "FrontEnd/Screens/Breaks/BreakScreenNeighbours.h"
#include "FrontEnd/Screens/ConnectionProgress/ConnectionProgressPanel.h"
#include "FrontEnd/Screens/MyPlayer/InstallMyPlayerScreens.h"
#include "FrontEnd/Screens/Rankings/RankingsScreen.h"
#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"
#include "FrontEnd/Screens/MyTeam/InstallMyTeamScreens.h"
#include "FrontEnd/Screens/Tournaments/TournamentsScreen.h"
#include "FrontEnd/Overlays/TournamentDetails/TournamentDetailsOverlay.h"
#include "FrontEnd/Overlays/TournamentParticipants/TournamentParticipantsOverlay.h"
#include "FrontEnd/Overlays/TournamentPayouts/TournamentPayoutsOverlay.h"
#include "FrontEnd/Screens/News/NewsScreen.h"
#include "FrontEnd/Screens/PlayerTraining/PlayerTrainingScreen.h"
#include "FrontEnd/Screens/PreGame/InstallPreGameScreen.h"
#include "FrontEnd/Screens/PreGame/PreGameNeighbours.h"
#include "FrontEnd/Screens/PreGame/PreGameScreen.h"
#include "FrontEnd/ServerOperation/LogInOperations.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/Ticker/InstallTicker.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/LogIn/LogIn.h"
#include "Network/LogIn/LogInInstall.h"
#include "Network/NetworkGame/NetworkGame.h"
#include "Overlay/Banners/Banners.h"
#include "Overlay/CameraViewSelector/CameraViewSelector.h"
#include "Overlay/ChatText/ChatText.h"
#include "Overlay/GameMenuOverlay/GameMenuOverlay.h"
#include "Overlay/GameReplayUserInterface/GameReplayUserInterface.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Overlay/MatchNotices/MatchNotices.h"
#include "Overlay/Scoreboard/Scoreboard.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvToolTip.h"

namespace {

// The icon manager and the component factory stay beneath the driver and
// the dialogs (the match overlays and their tests use them alone), and the
// shared helpers cannot see the dialogs that use them: their answers meet
// here.
void InstallWidgetProviders() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    n.CreateIcons = [] { return IconManager.Create(); };
    n.DestroyIcons = [] { IconManager.Destroy(); };
    n.DrawMenuIcon = [](int32_t icon, float x, float y, float w, float h, int32_t alpha) {
        IconManager.DrawIcon(icon, x, y, w, h, alpha);
    };
    SFrontEndRecord& factory = FrontEndObjects[FrontEnd_UIComponentFactory];
    // Creation has its own field in the record, while destruction is one of the roles, so the two
    // are stored differently.
    factory.Create = [] { return UIComponentFactory.Create(); };
    factory.Roles[FrontEndRole_Destroy] = [] { UIComponentFactory.Destroy(); };

    SGeneralDialogNeighbours& d = GeneralDialogNeighbours;
    // Drawn inside the general dialog's box: no parent of their own.
    d.CreateRightLabelledCheckBox = [](float x, float y, float labelWidth, QvCheckBoxInst*& out) {
        return UIComponentFactory.CreateRightLabelledCheckBox(nullptr, x, y, labelWidth, out);
    };
    // This one hands the caller's parent on, unlike the check box above, which is created without
    // one.
    d.CreateNormalWhiteStaticText = [](QvDialogBoxInst* parent, float x, float y, float width, QvStaticTextInst*& out) {
        return UIComponentFactory.CreateNormalWhiteStaticText(parent, x, y, width, out);
    };
    // The result is dropped here and for the button below: a number outside 1 to 94 or a missing
    // widget leaves the picture as it was, and the dialog is not told.
    d.SetStaticGraphIcon = [](QvStaticGraphInst* graph, int32_t icon) { IconManager.SetStaticGraphIcon(graph, icon); };
    d.SetButtonIcon = [](QvTextButtonInst* button, int32_t icon) { IconManager.SetButtonIcon(button, icon); };
    d.PlayGeneralMessageSound = [] { UICommon.PlayUISound(CUICommon::eSound_GeneralMessage); };
    d.PlayErrorMessageSound = [] { UICommon.PlayUISound(CUICommon::eSound_ErrorMessage); };
}

// The banner surface behind the screen manager's advert entries, the
// reporter's frame and the log-in chain's updater start.
void InstallBannerAdvert() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    n.CreateBannerTexture = [] { return BannerAd.CreateTexture(); };
    n.ReleaseBannerTexture = [] { BannerAd.ReleaseTexture(); };
    n.InitMovieSurfaces = [] { return MovieAd.Init(); };
    n.RenderBannerAdDebug = [] { BannerAd.RenderDebug(); };
    n.RenderMovieAdDebug = [] { MovieAd.RenderDebug(); };
    n.LoadAdContent = [](const char* slot, int32_t value) {
        // The load fills the same m_Content, so the old content has to be released first; the
        // other order would release what was just loaded.
        ReleaseAdContent(BannerAd.m_Content);
        LoadAdContent(BannerAd.m_Content, slot, value);
    };
    // The slot name is ignored because there is one banner content, whichever slot it was loaded
    // for.
    n.ReleaseAdContent = [](const char*) { ReleaseAdContent(BannerAd.m_Content); };
    n.GetActiveAdIDForSlot = [](const char* slot) { return GetActiveAdIDForSlot(slot); };
    // Changes only the ID kept with the content; the content itself is replaced through
    // LoadAdContent.
    n.SetBannerAdID = [](int32_t adId) { BannerAd.m_Content.m_iAdId = adId; };
    n.FillBannerTexture = [] { BannerAd.FillTexture(); };
    n.MeasureBannerVisibility = [] { BannerAd.MeasureVisibility(); };
    n.UpdateAdReporter = [] { AdReporter.Update(); };
    // Both steps wait for the log-in chain to call, since the reporter's player ID is known only
    // from this argument.
    LogInOperationsNeighbours.StartAdUpdater = [](int32_t playerId) {
        CAdUpdater::Start();
        AdReporter.SetPlayerID(playerId);
    };
}

// The game chat as the pre-game shows it.
constexpr float c_fGameChatCharSize = 20.0f, c_fGameChatLineHeight = 19.0f, c_fGameChatWidth = 556.0f;

// The game chat's participants: the pre-game's column beside its chat, the
// breaks' from x 696 of their panel beside their scroll bar.
constexpr float c_fParticipantSize = 16.0f, c_fParticipantRowHeight = 20.0f;
// Both colours have a full alpha byte; the fade comes from the transition passed beside them, so a
// new colour here should be opaque too.
constexpr uint32_t c_uParticipantColour = 0xFF00FFC0u, c_uSelectedParticipantColour = 0xFFFFFFFFu;
constexpr float c_fBreakParticipantsX = 696.0f, c_fBreakParticipantsY = 366.0f, c_fBreakParticipantsW = 280.0f;

// Makes a transition that moves nothing and only fades, for text that has to follow an alpha given
// as a number. Alpha 128 gives 128.0f to Set and 0x80000000 as the packed bits.
QvGUITransition AtAlpha(int32_t alpha) {
    QvGUITransition t;
    t.Set(0.0f, 0.0f, float(alpha));
    // Written after Set, so this value stands whatever Set stored. The clamp keeps a value such as
    // 300 at 0xFF000000, where a bare shift would wrap it to a faint 0x2C000000.
    t.m_uAlphaBits = uint32_t(std::clamp(alpha, 0, 255)) << 24;
    return t;
}

// The one list drawing for both places: the pre-game passes no dialog and its own position, the
// breaks pass their dialog and the constants above. Text size, row height and colours are
// therefore the same in both.
void RenderGameParticipants(const QvGUIDialogPlace* dialog, const QvGUITransition& t, int32_t view, int32_t first,
                            int32_t rows, float x, float y, float width) {
    ChatRoomView.RenderParticipants(view, dialog, &t, first, rows, x, y, width, c_fParticipantSize,
                                    c_fParticipantRowHeight, c_uParticipantColour, c_uSelectedParticipantColour);
    RenderUIFontText();
}

void InstallGameParticipants() {
    PreGameNeighbours.RenderParticipants = [](int32_t view, float x, float y, int32_t first, int32_t rows,
                                              int32_t alpha) {
        RenderGameParticipants(nullptr, AtAlpha(alpha), view, first, rows, x, y, CPreGameScreen::c_fParticipantsW);
    };
    PreGameNeighbours.RenderParticipantCount = [](int32_t view, float x, float y, int32_t alpha) {
        const QvGUITransition t = AtAlpha(alpha);
        ChatRoomView.RenderParticipantCount(view, nullptr, &t, x, y, c_fParticipantSize, c_uParticipantColour);
        RenderUIFontText();
    };
    PreGameNeighbours.ParticipantCount = [](int32_t view) {
        // The view number is checked because it indexes m_aViews directly; an unknown view counts
        // as empty.
        return view >= 0 && view < ChatRoomView_c_iNumViews ? ChatRoomView.m_aViews[view].iCount : 0;
    };
    PreGameNeighbours.SelectedParticipant = [](int32_t view) {
        // -1 means that no row is selected, the same value ClearParticipantSelection passes below
        // to clear a selection.
        return view >= 0 && view < ChatRoomView_c_iNumViews ? ChatRoomView.m_aViews[view].iSelected : -1;
    };
    PreGameNeighbours.SelectParticipant = [](int32_t view, int32_t row) { ChatRoomView.SelectParticipant(view, row); };
    PreGameNeighbours.ClearParticipants = [](int32_t view) { ChatRoomView.ClearParticipants(view); };
    PreGameNeighbours.IsQuickMenuOpen = [] { return BuddyQuickMenu.IsAnyOpen(); };
    PreGameNeighbours.OpenParticipantMenu = [](float x, float y) {
        // The menu acts on the row selected in the pre-game's own chat view, so the selection has
        // to be made before this is called.
        const SChatParticipant* p = ChatRoomView.GetSelectedParticipant(CPreGameScreen::c_iChatView);
        // With nobody selected p is null: the tests stop before reading the name, both choices are
        // off, and the menu is still opened.
        BuddyQuickMenu.OpenForPreGameUser(x, y, p && CanAddAsBuddy(p->szName), p && CanIgnore(p->szName));
    };
    // Copies the function stored a few lines above, so that assignment must come first. A later
    // change to the pre-game's entry would not reach the breaks.
    BreakScreenNeighbours.ParticipantCount = PreGameNeighbours.ParticipantCount;
    BreakScreenNeighbours.ClearParticipantSelection = [](int32_t view) { ChatRoomView.SelectParticipant(view, -1); };
    BreakScreenNeighbours.RenderParticipantCount = [](const QvDialogBoxInst* dialog, int32_t view) {
        // The count fades with its dialog: the top byte of BaseCol is the alpha, so 0x80FFFFFF
        // gives 128. Without a dialog it is drawn at 255.
        const QvGUITransition t = AtAlpha(int32_t(dialog ? dialog->BaseCol >> 24 : 255));
        // The count stands 22 units above the first participant row, at y 344 for a list that
        // starts at 366.
        ChatRoomView.RenderParticipantCount(view, dialog, &t, c_fBreakParticipantsX, c_fBreakParticipantsY - 22.0f,
                                            c_fParticipantSize, c_uParticipantColour);
        RenderUIFontText();
    };
    BreakScreenNeighbours.RenderParticipants = [](const QvDialogBoxInst* dialog, int32_t view, int32_t first,
                                                  int32_t rows) {
        // Takes its alpha from the dialog in the same way as the count, so the heading and the
        // rows fade together.
        RenderGameParticipants(dialog, AtAlpha(int32_t(dialog ? dialog->BaseCol >> 24 : 255)), view, first, rows,
                               c_fBreakParticipantsX, c_fBreakParticipantsY, c_fBreakParticipantsW);
    };
}

// The screens that came apart answer each other here: the pre-game's and
// the breaks' chat through the chat view, the leave and the session through
// the pre-game and the game peer.
void InstallScreenLinks() {
    PreGameNeighbours.SubmitText = [](int32_t session, const char16_t* text, float width) {
        ChatRoomView.SubmitText(session, text, (int32_t)width);
    };
    PreGameNeighbours.RefreshParticipants = [](int32_t view, int32_t session) {
        ChatRoomView.RefreshParticipants(view, session);
    };
    PreGameNeighbours.ReselectParticipant = [](int32_t view) { ChatRoomView.ReselectParticipant(view); };
    // The game chat's lines: the newest of them for a negative first line.
    PreGameNeighbours.RenderLines = [](int32_t session, float x, float y, int32_t first, int32_t lines, int32_t) {
        // With 30 messages and 8 lines a negative first line starts at 22, which shows the last 8.
        // With 5 messages the difference is -3 and the start is held at 0. A first line of 0 or
        // more is used as given, which is how a scrolled view keeps its place.
        const int32_t from = first >= 0 ? first : std::max(0, ChatRoom.GetNumMessagesInSession(session) - lines);
        ChatRoomView.RenderLines(nullptr, nullptr, session, from, lines, x, y, c_fGameChatCharSize,
                                 c_fGameChatLineHeight, c_fGameChatWidth);
    };
    // The breaks' entries are filled in two parts: this call sets the input and the lines, and the
    // next sets the drawing, count and clearing of the participants.
    InstallBreakChat();
    InstallGameParticipants();
    ConnectionPanelNeighbours.IsInSession = [] { return GamePeer.IsInSession(); };
    ConnectionPanelNeighbours.ExitPreGame = [] { PreGameScreen.ExitPreGame(); };
    // Copied from the connection panel's entries, so the two lines above must run first. The
    // my-player and my-team side then leaves a session in exactly the way the panel does.
    MyScreensNeighbours.IsInGameSession = ConnectionPanelNeighbours.IsInSession;
    MyScreensNeighbours.ExitPreGame = ConnectionPanelNeighbours.ExitPreGame;
    // The current game is asked for at each call, so the ID follows a change of game.
    MyScreensNeighbours.CurrentChallengeID = [] { return NetworkGame.GetCurrentGame().iChallengeID; };
}

} // namespace

// Where two steps write the same entry the later one wins, so moving a call can change which
// function ends up in a table.
void InstallFrontEnd() {
    // The loop first: the later ones add to the game services it sets.
    InstallUserInterface();
    InstallUIGlyphFont();
    InstallUICommon();
    InstallWidgetProviders();
    InstallScreenManager();
    InstallDialogs();
    InstallMatchPresentation();
    InstallServerOperation();
    InstallLogInOperations();
    InstallBars();
    InstallLogInScreens();
    InstallNewsScreen();
    InstallFeedbackOverlays();
    InstallOptionsScreens();
    InstallBackgrounds();
    InstallPlayerAvatar();
    InstallReplayScreens();
    InstallPlayerTrainingScreen();
    InstallBreakScreens();
    InstallConnectionProgressPanel();
    InstallLobbyScreens();
    InstallMyPlayerScreens();
    InstallMyTeamScreens();
    InstallRankingsScreens();
    // The tournaments screen and its overlays.
    InstallTournamentsScreens();
    InstallTournamentPayoutsOverlay();
    InstallTournamentParticipantsOverlay();
    InstallTournamentDetailsOverlay();
    InstallInformationOverlays();
    InstallTicker();
    InstallDonateToTeam();
    InstallSearchJoinOverlays();
    InstallInvitationOverlays();
    InstallPreGameScreen();
    // Comes after the installs of the break screens, the connection panel, the my-player screens
    // and the pre-game, whose tables it writes to. Anything those installs store in the same
    // entries is replaced here, not the other way round.
    InstallScreenLinks();
    // One step draws the front end's in-match frame, then the connection
    // panel over it. Its widgets take what the pumps typed since the last
    // drawn frame.
    HudOverlayRow(eHud_InMatchFrontEnd).Render = [] {
        QvGUI.TakeTyped();
        RenderPreGameInMatch();
        RenderConnectionPanelInMatch();
    };
    InstallHudOverlays();
    // InstallBreakChat has by now put ScrollGameChatLines into ChatRoomViewNeighbours, and this
    // call adds to the same table, so it must not reset the table as a whole.
    InstallChatFrontEnd();
    InstallScoreboard();
    InstallBanners();
    InstallGameMenuOverlay();
    // Adds the match entries to GeneralDialogNeighbours, the table InstallWidgetProviders began
    // with the widgets and sounds.
    InstallMatchExit();
    InstallChatText();
    InstallGameReplayUserInterface();
    InstallMatchNotices();
    GameMenuNeighbours.MainScreen = [] { return ScreenManager.m_iMainScreen; };
    GameMenuNeighbours.IsOptionsScreenCurrent = [] {
        return ScreenManager.m_iMainScreen == CScreenManager::eScreen_Options;
    };
    GameMenuNeighbours.ShowOptionsScreen = [] { ScreenManager.ShowOptionsScreenInGame(); };
    GameMenuNeighbours.CloseOptionsScreen = [] { ScreenManager.CloseOptionsScreenInGame(); };
    // The Enter that chose Exit is the menu's: the question opens in this
    // frame's drawing, whose widgets would take it as its Yes.
    GameMenuNeighbours.QueueExitQuestion = [] {
        // The key can be held in two places, as the last key and among the typed input; clearing
        // one alone would leave the other for the question to read.
        QvGUI.LastKey = 0;
        QvGUI.DropTyped();
        GeneralDialog.QueueExitGameQuestion();
    };
    GameMenuNeighbours.RunFrontEndOverMatch = [] { ScreenManager.UpdateAndRenderInMatch(); };
    GameMenuNeighbours.ShowToolTip = [](const void* owner, const char16_t* text) {
        // Both tests come before the text is set, so with tool tips switched off, or before the
        // tip exists, nothing is left behind to show later.
        if (!ScreenManager.m_pToolTip || !UserInterfaceSettings.m_bShowToolTips) return;
        // Set, updated and drawn within one call, so the tip appears in the same frame as the menu
        // that asked for it.
        ScreenContract::SetToolTip(owner, text);
        ScreenManager.m_pToolTip->Update();
        ScreenManager.m_pToolTip->Render();
    };
    // The message on screen waits for its answer as much as a queued one: the
    // menu under it must not take the clicks and keys meant for it.
    GameMenuNeighbours.IsGeneralDialogWaiting = [] {
        // Type 0 means that no message is on screen. The queue is not enough by itself: one
        // message showing and none behind it gives a count of 0 and must still answer true.
        return GeneralDialog.CurrentType() != 0 || GeneralDialog.QueuedCount() > 0;
    };
    GameMenuNeighbours.PlaySelectSound = [] { UICommon.PlayUISound(CUICommon::eSound_MovedCursor); };
    InstallBuddiesFrontEnd();
    InstallBuddyWindows();
    UserInterfaceNeighbours.SetAdRefreshInterval = [](int32_t frames) {
        // The cast does not check the sign: -1 would become 4294967295 frames, so callers must
        // pass 0 or more. The report interval below is cast in the same way.
        AdManager.SetAdRefreshInterval(uint32_t(frames));
    };
    UserInterfaceNeighbours.SetReportInterval = [](int32_t frames) { AdManager.SetReportInterval(uint32_t(frames)); };
    UserInterfaceNeighbours.CheckDefaultAdFiles = [] {
        AdManager.CheckDefaultFiles();
        return true; // a missing file is the dialog's to say, not a failed load
    };
    // Called after InstallUserInterface and InstallLogInOperations because it writes to both their
    // tables, and its entries should be the ones that remain.
    InstallBannerAdvert();
    AdvertisingNeighbours.QueueInstallationError = [] { GeneralDialog.QueueInstallationError(); };
    AdvertisingNeighbours.PlayerCountryCode = &CountryCode;
    LogInNeighbours.QueueError = [](const char16_t* title, const char16_t* text) {
        GeneralDialog.QueueError(title, text);
    };
    LogInNeighbours.CloseChatRoom = [] { ScreenManager.CloseChatRoom(); };
}
