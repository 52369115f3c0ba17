/*
 * Holds which main screen, overlay and pre-game state are current, and passes the stages of a
 * frame on to the front end's objects through FrontEndObjects. A frame runs Animate, Process,
 * UpdateToolTips, UpdateWidgets and Render in that order; UpdateWidgets settles m_bNoModalDialog,
 * which the panel tests of ScreenContract read until the next frame settles it again. The
 * switching methods hide the old screens, set m_iMainScreen and show the new one, while overlays
 * dim the screen under them and Reactivate brings it back. InstallScreenManager connects all this
 * to the user interface, the general dialog and the game.
 */
#include "FrontEnd/ScreenManager/ScreenManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Startup/Startup.h"
#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Dialogs/GeneralDialogNeighbours.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/IconManager/IconManager.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Network/FrameSync/FrameSync.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvQuickMenu.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvToolTip.h"
#include "QvSystem/QvGraph9/QvGraph9.h"

CScreenManager ScreenManager;

namespace L = FrontEndLists;

namespace {

void Call(EFrontEndObject object, EFrontEndRole role) { FrontEndObjects.Call(object, role); }
void Show(EFrontEndObject object) { Call(object, FrontEndRole_Show); }
void Hide(EFrontEndObject object) { Call(object, FrontEndRole_Hide); }

constexpr float c_fFullTurn = 6.2831853f;
constexpr const char* c_szBannerSlot = "Banner";

} // namespace

// Indexed by screen id, so the order must follow the eScreen values. Entry 0 also serves ids out
// of range. A name and its terminator have to fit in c_iNameLength.
const char16_t CScreenManager::c_aszScreenNames[c_iNumScreenIds][c_iNameLength] = {
    u"None",     u"LogIn",    u"News",           u"Play",        u"Chat",
    u"MyPlayer", u"MyTeam",   u"Tournaments",    u"Rankings",    u"Options",
    u"HalfTime", u"FullTime", u"PlayerTraining", u"GameReplays", u"ReplayIntegrity",
};

// Indexed by overlay id in the same way; an overlay inserted among the ids needs its name at the
// same place here.
const char16_t CScreenManager::c_aszOverlayNames[c_iNumOverlayIds][c_iNameLength] = {
    u"None",
    u"ChooseUserName",
    u"DonateToTeam",
    u"Registration",
    u"ForgottenPassword",
    u"CountrySelection",
    u"TeamSelection",
    u"PlayerDetails",
    u"TeamDetails",
    u"PlayerLevels",
    u"CountryLocation",
    u"UserFeedback",
    u"ReportBug",
    u"BuddyChatRoom",
    u"NewGame",
    u"TeamGame",
    u"NewChatRoom",
    u"JoinGamePassword",
    u"JoinChatRoomPassword",
    u"FindGame",
    u"FindChatRoom",
    u"FindBuddy",
    u"InvitePlayerToJoinTeam",
    u"PlayerInvitationToJoinTeam",
    u"PlayerDecisionToJoinTeam",
    u"AdvancedGraphicsSettings",
    u"TournamentPayouts",
    u"TournamentParticipants",
    u"TournamentDetails",
};

// An id outside the table answers entry 0, "None", instead of reading beyond it; -1 does so too.
const char16_t* CScreenManager::ScreenName(int32_t id) {
    return c_aszScreenNames[id >= 0 && id < c_iNumScreenIds ? id : 0];
}

const char16_t* CScreenManager::OverlayName(int32_t id) {
    return c_aszOverlayNames[id >= 0 && id < c_iNumOverlayIds ? id : 0];
}

// ------------------------------------------------------------------ widgets

bool CScreenManager::CreateOwnWidgets() {
    // Makes the type, then its texture, then the instance, and stops at the first that fails. What
    // was made stays in the members, where DestroyOwnWidgets finds it.
    auto graph = [](QvStaticGraphType*& type, QvStaticGraphInst*& inst, const char* name, const char* texture) {
        if (!QvStaticGraph.CreateType(type, name)) return false;
        if (texture && !type->LoadTextureTypes(texture, texture)) return false;
        return type->CreateInst(inst, name);
    };
    if (!graph(m_pBackgroundType, m_pBackground, "ScreenManager Background", "UI/Background")) return false;
    // Wider than the 1024 units of the layout and centred on it: -170.5 + 1365 / 2 = 512, so it
    // reaches 170.5 units past either side.
    m_pBackground->SetRect(-170.5f, 642.5f, 1365.0f, 126.0f);
    if (!graph(m_pBackgroundTopType, m_pBackgroundTop, "ScreenManager BackgroundTop", "UI/BackgroundTop")) return false;
    m_pBackgroundTop->SetRect(-170.5f, -0.5f, 1365.0f, 126.0f);
    // The logo's texture is the language's, loaded with the localised ones.
    char logo[128];
    std::snprintf(logo, sizeof logo, "Localised/%s/MainGameLogo", QvConfig.LocalLanguage);
    if (!graph(m_pLogoType, m_pLogo, "ScreenManager MainGameLogo", logo)) return false;
    if (!QvGraphButton.CreateType(m_pGoPremiumType, "ScreenManager GoPremium")) return false;
    constexpr const char* c_szDisabled = "UI/Component/GreyRoundedButton_Disabled";
    if (!m_pGoPremiumType->LoadTextureTypes("UI/Component/GreenRoundedButton_Normal",
                                            "UI/Component/GreenRoundedButton_Hovered",
                                            "UI/Component/GreenRoundedButton_Pressed", c_szDisabled, c_szDisabled) ||
        !m_pGoPremiumType->LoadSoundTypes("UI/HoverOverButton", "UI/UnpressButton", nullptr))
        return false;
    m_pGoPremiumType->SetHorizFrame(0, 16, 16, 0);
    m_pGoPremiumType->SetVertFrame(0, 16, 16, 0);
    if (!m_pGoPremiumType->CreateInst(m_pGoPremium, "ScreenManager GoPremium")) return false;
    m_pGoPremium->m_iMode = QvButtonMode_Transient;
    char premium[128];
    std::snprintf(premium, sizeof premium, "Localised/%s/GoPremium", QvConfig.LocalLanguage);
    if (!graph(m_pGoPremiumPictureType, m_pGoPremiumPicture, "ScreenManager GoPremium", premium)) return false;
    if (!QvToolTip.CreateType(m_pToolTipType, "Tool Tip", 12, 128)) return false;
    if (!m_pToolTipType->LoadTextureType("UI/Component/ToolTip")) return false;
    m_pToolTipType->SetHorizFrame(0, 16, 16, 0);
    m_pToolTipType->SetVertFrame(0, 20, 20, 0);
    if (QvStaticTextType* lines = m_pToolTipType->m_pMessageType)
        lines->SetFont(18.0f, 18.0f, 18.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    if (!m_pToolTipType->CreateInst(m_pToolTip, "Tool Tip")) return false;
    m_pToolTip->IsVisible = false;
    PlaceOwnWidgets();
    return true;
}

// The entering-game screen's panels: the factory's, in their own colours.
bool CScreenManager::CreateFactoryWidgets() {
    // These panels have no parent dialog to update and draw them; RenderEnterGameScreen does both
    // itself. Their colours are set once all five exist, replacing the ones the factory gave.
    QvStaticGraphInst** p = m_apEnterGamePanels;
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateGreyTranslucentPanel(nullptr, 100.0f, 190.0f, 824.0f, 388.0f, p[0]) ||
        !f.CreateGreenPanel(nullptr, 128.0f, 218.0f, 768.0f, 72.0f, p[1]) ||
        !f.CreateGreenPanel(nullptr, 128.0f, 294.0f, 768.0f, 136.0f, p[2]) ||
        !f.CreateBluePanel(nullptr, 128.0f, 434.0f, 768.0f, 116.0f, p[3]) ||
        !f.CreateScenePictorial(nullptr, 102.0f, 192.0f, 820.0f, 384.0f, p[4]))
        return false;
    p[0]->m_uColour = 0xFF000000u;
    p[1]->m_uColour = 0xFF803030u;
    p[2]->m_uColour = 0xFF308030u;
    p[3]->m_uColour = 0xFF3040A0u;
    return true;
}

// Releases each instance before the type it was made from. Null pointers are skipped and released
// ones become null, so this works after a Create that stopped halfway.
void CScreenManager::DestroyOwnWidgets() {
    auto release = [](auto*& p) {
        if (p) p->Release();
        p = nullptr;
    };
    release(m_pBackground);
    release(m_pBackgroundType);
    release(m_pBackgroundTop);
    release(m_pBackgroundTopType);
    release(m_pLogo);
    release(m_pLogoType);
    release(m_pGoPremium);
    release(m_pGoPremiumType);
    release(m_pGoPremiumPicture);
    release(m_pGoPremiumPictureType);
    for (QvStaticGraphInst*& panel : m_apEnterGamePanels) release(panel);
    release(m_pToolTip);
    release(m_pToolTipType);
}

// Runs on every Animate, as the logo's height and the pulse change. The picture grows around a
// fixed centre: with a pulse of 8 it starts at 892 and is 104 wide, with none at 896 and 96 wide,
// and both are centred on 944, the button's own centre.
void CScreenManager::PlaceOwnWidgets() {
    const float y = LogoY();
    if (m_pLogo) m_pLogo->SetRect(6.0f, y, 172.0f, 162.0f);
    if (m_pGoPremium) m_pGoPremium->SetRect(880.0f, y + 1.0f, 128.0f, 112.0f);
    if (m_pGoPremiumPicture)
        m_pGoPremiumPicture->SetRect(896.0f - m_fPulse / 2.0f, y + 9.0f - m_fPulse / 2.0f, 96.0f + m_fPulse,
                                     96.0f + m_fPulse);
}

// ------------------------------------------------------------------ broadcasts

bool CScreenManager::Create() {
    // The factory has to exist before CreateFactoryWidgets uses it, and both come before the
    // screens and overlays are created. Any failure ends the start at once with false.
    if (!CreateOwnWidgets()) return false;
    if (!FrontEndObjects.Create(FrontEnd_UIComponentFactory) || !CreateFactoryWidgets()) return false;
    return CreateObjects();
}

// Creates the objects group by group and gives up at the first failure. Destroy repeats these
// groups, so an object added to a local list here has to be added to the one there as well.
bool CScreenManager::CreateObjects() {
    static constexpr EFrontEndObject c_aBefore[] = {FrontEnd_CountryFlag, FrontEnd_PlayerLevelBadge,
                                                    FrontEnd_LanguageBar, FrontEnd_MenuBar};
    static constexpr EFrontEndObject c_aDialogs[] = {FrontEnd_BuddyQuickMenu, FrontEnd_BuddySystemDialog,
                                                     FrontEnd_GeneralDialog, FrontEnd_NATTestDialog,
                                                     FrontEnd_ResolutionTestDialog};
    if (!FrontEndObjects.CreateAll(c_aBefore) || !FrontEndObjects.CreateAll(L::CreatedScreens) ||
        !FrontEndObjects.CreateAll(L::OverlaysPrime) || !FrontEndObjects.CreateAll(c_aDialogs))
        return false;
    if (!m_SelectedTabTexture.Load("UI/Component/OrangeRoundedButton_Normal")) return false;
    return FrontEndObjects.Create(FrontEnd_UIPlayerAvatar) && FrontEndObjects.Create(FrontEnd_UITrophy);
}

// Takes the manager's own widgets first, among them the panels the factory made, then the objects,
// and the factory itself last.
void CScreenManager::Destroy() {
    DestroyOwnWidgets();
    static constexpr EFrontEndObject c_aBefore[] = {FrontEnd_CountryFlag, FrontEnd_PlayerLevelBadge,
                                                    FrontEnd_LanguageBar, FrontEnd_MenuBar};
    static constexpr EFrontEndObject c_aDialogs[] = {FrontEnd_BuddyQuickMenu, FrontEnd_BuddySystemDialog,
                                                     FrontEnd_GeneralDialog, FrontEnd_NATTestDialog,
                                                     FrontEnd_ResolutionTestDialog};
    FrontEndObjects.CallAll(c_aBefore, FrontEndRole_Destroy);
    FrontEndObjects.CallAll(L::CreatedScreens, FrontEndRole_Destroy);
    FrontEndObjects.CallAll(L::OverlaysPrime, FrontEndRole_Destroy);
    FrontEndObjects.CallAll(c_aDialogs, FrontEndRole_Destroy);
    m_SelectedTabTexture.Drop();
    Call(FrontEnd_UIPlayerAvatar, FrontEndRole_Destroy);
    Call(FrontEnd_UITrophy, FrontEndRole_Destroy);
    Call(FrontEnd_UIComponentFactory, FrontEndRole_Destroy);
}

void CScreenManager::FadeIn() {
    // Set places the logo above the screen at once, so that the later SlideLogoIn has a place to
    // slide in from.
    m_LogoTransition.Set(6.0f, c_fLogoHiddenY, 255.0f);
    Call(FrontEnd_LanguageBar, FrontEndRole_FadeIn);
    Call(FrontEnd_MenuBar, FrontEndRole_FadeIn);
    FrontEndObjects.CallAll(L::ScreensWithPreGame, FrontEndRole_FadeIn);
    FrontEndObjects.CallAll(L::OverlaysPrime, FrontEndRole_FadeIn);
    Call(FrontEnd_UIPlayerAvatar, FrontEndRole_FadeIn);
}

void CScreenManager::Localise() {
    // Looked up here once and kept, since UpdateToolTips may need the text on every frame.
    m_strGoPremiumTip = MainFastFindString(u"SMTTGP");
    Call(FrontEnd_LanguageBar, FrontEndRole_Localise);
    Call(FrontEnd_MenuBar, FrontEndRole_Localise);
    // The 17 used below is a position in LocalisedScreens: the entries up to the full-time screen,
    // after which the shoot-out's texts are due. A screen put into the list before that point
    // moves the split, so the number has to change with it. The list must hold at least 17
    // entries.
    const std::span<const EFrontEndObject> screens(L::LocalisedScreens);
    // The shoot-out's texts come after the full-time screen's.
    FrontEndObjects.CallAll(screens.first(17), FrontEndRole_Localise);
    UserInterfaceNeighbours.LocaliseShootoutTexts();
    FrontEndObjects.CallAll(screens.subspan(17), FrontEndRole_Localise);
    FrontEndObjects.CallAll(L::LocalisedOverlays, FrontEndRole_Localise);
    static constexpr EFrontEndObject c_aDialogs[] = {FrontEnd_GeneralDialog, FrontEnd_BuddySystemDialog,
                                                     FrontEnd_NATTestDialog, FrontEnd_ResolutionTestDialog,
                                                     FrontEnd_BuddyQuickMenu};
    FrontEndObjects.CallAll(c_aDialogs, FrontEndRole_Localise);
}

void CScreenManager::Relayout() {
    if (m_pToolTip) {
        // The tip's lines are aligned by language. Lines that do not exist are skipped.
        const bool rightToLeft = UserInterfaceNeighbours.LanguageIndex() == c_iRightToLeftLanguage;
        for (int32_t i = 0; i < m_pToolTip->m_iLineCapacity; ++i)
            if (QvStaticTextInst* line = m_pToolTip->m_ppLines[i])
                line->m_iFormat = rightToLeft ? QvFontFormat_RightJustified : QvFontFormat_LeftJustified;
    }
    Call(FrontEnd_MenuBar, FrontEndRole_Relayout);
    FrontEndObjects.CallAll(L::LocalisedScreens, FrontEndRole_Relayout);
    FrontEndObjects.CallAll(L::LocalisedOverlays, FrontEndRole_Relayout);
    static constexpr EFrontEndObject c_aDialogs[] = {FrontEnd_GeneralDialog, FrontEnd_BuddySystemDialog,
                                                     FrontEnd_NATTestDialog, FrontEnd_ResolutionTestDialog};
    FrontEndObjects.CallAll(c_aDialogs, FrontEndRole_Relayout);
}

void CScreenManager::Animate() {
    m_LogoTransition.Update();
    // The top band grows from 126 to 192 only on the log-in screen, and only while the language
    // bar needs two rows.
    const bool tall = m_iMainScreen == eScreen_LogIn && ScreenManagerNeighbours.IsLanguageBarTwoRows();
    if (m_pBackgroundTop) m_pBackgroundTop->m_Size.y = tall ? 192.0f : 126.0f;
    // The sine swings the picture's size both ways around 96. While the button is inactive the
    // pulse is 0, but the angle below keeps running.
    m_fPulse = IsGoPremiumActive() ? c_fPulseSize * std::sin(m_fPulseAngle) : 0.0f;
    PlaceOwnWidgets();
    m_fPulseAngle += c_fPulseStep;
    // Subtracts a full turn instead of starting again at 0, so the remainder is kept and the pulse
    // does not jump: 6.30 goes on at about 0.017. It also keeps the angle small, where a float is
    // precise.
    if (m_fPulseAngle >= c_fFullTurn) m_fPulseAngle -= c_fFullTurn;
    Call(FrontEnd_LanguageBar, FrontEndRole_Animate);
    Call(FrontEnd_MenuBar, FrontEndRole_Animate);
    FrontEndObjects.CallAll(L::ScreensWithPreGame, FrontEndRole_Animate);
    Call(FrontEnd_UIPlayerAvatar, FrontEndRole_Animate);
    FrontEndObjects.CallAll(L::OverlaysPrime, FrontEndRole_Animate);
}

// Server operations are driven first. While one is busy the method ends there, so none of the
// buttons and screens below reacts. The objects are then called whatever screen is current, and
// decide themselves whether to act.
void CScreenManager::Process() {
    if (StartupSeams.pfnNetworkUpdate) StartupSeams.pfnNetworkUpdate();
    ScreenManagerNeighbours.ProcessPreGameAutoStart();
    UserInterfaceNeighbours.ProcessServerOperations();
    if (UserInterfaceNeighbours.IsServerOperationBusy()) return;
    if (m_pGoPremium && m_pGoPremium->Fires()) {
        ScreenContract::ReportButtonPress("ScreenManager", "Go Premium");
        UserInterfaceNeighbours.OpenBuySubscriptionURL();
    }
    if (IsPreGameUp()) Call(FrontEnd_PreGameScreen, FrontEndRole_Process);
    FrontEndObjects.CallAll(L::Screens, FrontEndRole_Process);
    FrontEndObjects.CallAll(L::Overlays, FrontEndRole_Process);
    Call(FrontEnd_BuddyListWindow, FrontEndRole_Process);
    // Excludes both the state without a screen and the log-in screen. Read after the screens have
    // run, so a change of screen made by one of them already counts here.
    if (m_iMainScreen > eScreen_LogIn) {
        RefreshUserStatistics();
        Call(FrontEnd_NATTestDialog, FrontEndRole_Process);
    }
    if (m_iMainScreen == eScreen_Options) Call(FrontEnd_ResolutionTestDialog, FrontEndRole_Process);
    Call(FrontEnd_LanguageBar, FrontEndRole_Process);
    Call(FrontEnd_MenuBar, FrontEndRole_Process);
}

// Needs a session and no open general dialog. The time is noted only when a refresh is really
// queued, so one that falls due under a dialog goes out at the first call after it closes. The
// unsigned difference works across the wrap: from 0xFFFFFF00 to 0x00000100 is 512 ms.
void CScreenManager::RefreshUserStatistics() {
    if (UserInterfaceNeighbours.SessionId() == -1 || UserInterfaceNeighbours.IsGeneralDialogShown()) return;
    const uint32_t now = Platform::TimeMilliseconds();
    // Unsigned difference: right across the wrap of the millisecond clock.
    if (now - m_uLastStatisticsRefresh < c_uStatisticsRefreshMs) return;
    UserInterfaceNeighbours.QueueRefreshingUserStatistics();
    m_uLastStatisticsRefresh = now;
}

void CScreenManager::UpdateToolTips() {
    // Hidden at the start of each frame, so a tip does not outlive the moment when the mouse
    // leaves its widget.
    if (m_pToolTip) m_pToolTip->IsVisible = false;
    ScreenManagerNeighbours.UpdateTeamRanksEloToolTip();
    // The permissions tab of the team screen shows its tips even when the player has turned tool
    // tips off. The Elo tip above comes before that setting is tested as well.
    const bool permissions =
        m_iMainScreen == eScreen_MyTeam && ScreenManagerNeighbours.MyTeamScreenTab() == c_iMyTeamPermissionsTab;
    if (!UserInterfaceSettings.m_bShowToolTips && !permissions) return;
    if (m_pGoPremium && m_pGoPremium->IsMouseOver) ScreenContract::SetToolTip(m_pGoPremium, m_strGoPremiumTip.c_str());
    if (IsPreGameUp()) Call(FrontEnd_PreGameScreen, FrontEndRole_UpdateToolTips);
    Call(FrontEnd_LanguageBar, FrontEndRole_UpdateToolTips);
    Call(FrontEnd_MenuBar, FrontEndRole_UpdateToolTips);
    FrontEndObjects.CallAll(L::Screens, FrontEndRole_UpdateToolTips);
    FrontEndObjects.CallAll(L::Overlays, FrontEndRole_UpdateToolTips);
    Call(FrontEnd_BuddyListWindow, FrontEndRole_UpdateToolTips);
}

// Counts calls, not time, so the interval follows the frame rate. A countdown of 1 reaches 0 and
// swaps in this same call. The old content leaves the slot before the new one is loaded into it,
// and LoadBannerAdvert starts the countdown again.
void CScreenManager::UpdateBanner() {
    UserInterfaceNeighbours.MeasureBannerVisibility();
    if (--m_iBannerCountdown > 0) return;
    UserInterfaceNeighbours.ReleaseAdContent(c_szBannerSlot);
    LoadBannerAdvert();
}

void CScreenManager::UpdateWidgets() {
    UserInterfaceNeighbours.UpdateAdReporter();
    if (m_iMainScreen != eScreen_LogIn) UpdateBanner();
    const bool generalDialog = UserInterfaceNeighbours.IsGeneralDialogShown();
    // Settled before the screens and overlays update, so they see a dialog opened during this
    // frame's Process. Process and UpdateToolTips run earlier in the frame and so use the value of
    // the frame before.
    m_bNoModalDialog = !QvQuickMenu.IsAnyInstOpen() && !UserInterfaceNeighbours.IsBuddySystemDialogOpen() &&
                       !generalDialog && !UserInterfaceNeighbours.IsResolutionTestDialogOpen();
    if (IsPreGameUp()) Call(FrontEnd_PreGameScreen, FrontEndRole_UpdateWidgets);
    FrontEndObjects.CallAll(L::Screens, FrontEndRole_UpdateWidgets);
    Call(FrontEnd_UIPlayerAvatar, FrontEndRole_UpdateWidgets);
    FrontEndObjects.CallAll(L::Overlays, FrontEndRole_UpdateWidgets);
    Call(FrontEnd_BuddyListWindow, FrontEndRole_UpdateWidgets);
    Call(FrontEnd_BuddyQuickMenu, FrontEndRole_UpdateWidgets);
    Call(FrontEnd_LanguageBar, FrontEndRole_UpdateWidgets);
    Call(FrontEnd_MenuBar, FrontEndRole_UpdateWidgets);
    Call(FrontEnd_LeaderboardTicker, FrontEndRole_UpdateWidgets);
    UserInterfaceNeighbours.UpdateServerOperationDisplay();
    // The general dialog is processed here and not in Process, which stops early while a server
    // operation is busy; its buttons therefore keep working then.
    Call(FrontEnd_GeneralDialog, FrontEndRole_Process);
    // Asked again rather than taken from generalDialog, because the dialog may have closed or
    // opened in its own Process just above. The buddy dialog gets its turn only while no general
    // dialog is shown.
    if (!UserInterfaceNeighbours.IsGeneralDialogShown()) {
        Call(FrontEnd_BuddySystemDialog, FrontEndRole_Process);
        if (UserInterfaceNeighbours.IsBuddySystemDialogOpen())
            Call(FrontEnd_BuddySystemDialog, FrontEndRole_UpdateWidgets);
    } else {
        Call(FrontEnd_GeneralDialog, FrontEndRole_UpdateWidgets);
    }
    // The engine's widgets take their screen place and texture in Update.
    for (QvStaticGraphInst* graph : {m_pBackground, m_pBackgroundTop, m_pLogo, m_pGoPremiumPicture})
        if (graph) graph->Update();
    if (m_pGoPremium) {
        // Disabled it shows the grey texture; inactive it takes no mouse.
        m_pGoPremium->IsEnabled = IsGoPremiumActive();
        m_pGoPremium->IsActive = m_bNoModalDialog;
        m_pGoPremium->Update();
    }
    // Comes after the other widgets, when the frame's tip has been chosen.
    if (m_pToolTip) m_pToolTip->Update();
}

// The order of the calls is the depth, back to front: the screens and most overlays lie under the
// top band and the logo, while the top overlays and the tip cover those. Moving a call changes
// what hides what.
void CScreenManager::Render() {
    if (m_pBackground) m_pBackground->Render();
    Call(FrontEnd_MenuBar, FrontEndRole_Render);
    if (IsPreGameUp()) Call(FrontEnd_PreGameScreen, FrontEndRole_Render);
    FrontEndObjects.CallAll(L::Screens, FrontEndRole_Render);
    Call(FrontEnd_UIPlayerAvatar, FrontEndRole_Render);
    Call(FrontEnd_BuddyListWindow, FrontEndRole_Render);
    FrontEndObjects.CallAll(L::RenderedOverlays, FrontEndRole_Render);
    if (m_pBackgroundTop) m_pBackgroundTop->Render();
    const int32_t phase = GameState.State;
    // During play the logo is out of the way; it stays in the pre-game phase and at half and full
    // time, and whenever no game has been entered.
    const bool logoHidden = Game.IsGameEntered() && phase != eGameState_PreGame && phase != eGameState_HalfTime &&
                            phase != eGameState_FullTime;
    if (m_pLogo && !logoHidden) m_pLogo->Render();
    if (m_pGoPremium) m_pGoPremium->Render();
    if (m_pGoPremiumPicture) m_pGoPremiumPicture->Render();
    Call(FrontEnd_LanguageBar, FrontEndRole_Render);
    Call(FrontEnd_LeaderboardTicker, FrontEndRole_Render);
    FrontEndObjects.CallAll(L::RenderedTopOverlays, FrontEndRole_Render);
    if (m_pToolTip) m_pToolTip->Render();
}

// A whole front end frame inside a match. The quick menu and the dialogs are not part of Render,
// so they are drawn after it and lie on top.
void CScreenManager::UpdateAndRenderInMatch() {
    Animate();
    Process();
    UpdateToolTips();
    UpdateWidgets();
    Render();
    UserInterfaceNeighbours.RenderActivityIcon();
    Call(FrontEnd_BuddyQuickMenu, FrontEndRole_Render);
    Call(FrontEnd_BuddySystemDialog, FrontEndRole_Render);
    Call(FrontEnd_GeneralDialog, FrontEndRole_Render);
    if (m_iMainScreen == eScreen_Options) Call(FrontEnd_ResolutionTestDialog, FrontEndRole_Render);
}

// Draws the picture shown while a game is being entered, outside the usual frame, and answers
// false when there is no device to draw on.
bool CScreenManager::RenderEnterGameScreen() {
    if (!QvGraph9.m_pD3DDevice) return false;
    // Done before the passes, since RenderEnterGameIcons draws the shirts of both sides in a
    // replay.
    if (GameMode == eGameMode_ReplayPlayback) UserInterfaceNeighbours.GenerateShirtButtonTextures();
    // No dialog of the frame updates them: placed and coloured here.
    for (QvStaticGraphInst* panel : m_apEnterGamePanels)
        if (panel) panel->Update();
    // Once per back buffer.
    for (int32_t pass = 0; pass < 2; ++pass) {
        QvGraph9.BeginScene();
        QvGraph9.Clear(0x1 /* target */, 0xFF000000u);
        UserInterfaceNeighbours.RenderMenuBackground();
        if (m_pBackground) m_pBackground->Render();
        if (m_pBackgroundTop) m_pBackgroundTop->Render();
        if (m_pLogo) m_pLogo->Render();
        if (m_pGoPremium) m_pGoPremium->Render();
        if (m_pGoPremiumPicture) m_pGoPremiumPicture->Render();
        for (QvStaticGraphInst* panel : m_apEnterGamePanels)
            if (panel) panel->Render();
        RenderEnterGameIcons();
        RenderEnterGameTexts();
        QvGraph9.EndScene();
        QvGraph9.Present();
    }
    return true;
}

void CScreenManager::RenderEnterGameIcons() {
    // A match and a replay have two sides to show, at 300 and 724, both 212 from the centre at
    // 512. Boot camp has none.
    const bool sides = GameMode == eGameMode_OnlineMatch || GameMode == eGameMode_ReplayPlayback;
    if (sides) {
        UserInterfaceNeighbours.RenderShirtIcon(300.0f, 318.0f, 0);
        UserInterfaceNeighbours.RenderShirtIcon(724.0f, 318.0f, 1);
    }
    constexpr float c_fModeIcon = 96.0f;
    // x is the icon's left edge: 464 + 48 = 512 puts a single icon in the middle. The outer two of
    // boot camp stand 120 to either side, at 344 and 584.
    auto icon = [](int32_t number, float x) { IconManager.DrawIcon(number, x, 314.0f, c_fModeIcon, c_fModeIcon, 255); };
    if (GameMode == eGameMode_OnlineMatch) {
        if (UserInterfaceNeighbours.IsHostingDedicatedGame())
            icon(11, 464.0f);
        else
            icon(UserInterfaceNeighbours.IsOpponentTeamSelected() ? 69 : 85, 464.0f);
    } else if (GameMode == eGameMode_BootCamp) {
        icon(10, 464.0f);
        icon(41, 344.0f);
        icon(42, 584.0f);
    } else if (GameMode == eGameMode_ReplayPlayback) {
        icon(12, 464.0f);
    }
}

void CScreenManager::RenderEnterGameTexts() {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    // The default title, kept for a replay and for modes without a branch of their own below.
    const char16_t* title = UICommon.GetText(CUICommon::EGTGR);
    if (GameMode == eGameMode_OnlineMatch) {
        const char16_t* name = UserInterfaceNeighbours.JoinedGameName();
        title = name ? name : u"";
    } else if (GameMode == eGameMode_BootCamp) {
        title = UICommon.GetText(CUICommon::EGTBCT);
    }
    SetUIGlyphFontStyle(40.0f, 40.0f, 0xFFFFFFFFu);
    font->RenderText_PointCentred_Bordered(512.0f, 232.0f, title);
    SetUIGlyphFontStyle(32.0f, 32.0f, 0xFFFFFFFFu);
    font->RenderText_PointCentred_Bordered(512.0f, 452.0f, UICommon.GetText(CUICommon::EGTLOAD));
    if (GameMode == eGameMode_OnlineMatch || GameMode == eGameMode_ReplayPlayback) {
        for (int32_t side = 0; side < 2; ++side) {
            // A side's name may be null and is then drawn as an empty text. The names are centred
            // at the same x as the shirts above them.
            const char16_t* name = UserInterfaceNeighbours.SideName(side);
            font->RenderTextFitted_PointCentred_Bordered(side ? 724.0f : 300.0f, 368.0f, 256.0f, name ? name : u"");
        }
    }
    RenderUIFontText();
}

// The flag alone is not enough: frames must be in sync and the player must not have joined late.
// This gates the pre-game screen's processing, tips, widgets and drawing, but not Animate, which
// goes through ScreensWithPreGame regardless.
bool CScreenManager::IsPreGameUp() const {
    return m_bPreGame && g_FrameSync.IsSynced() && !UserInterfaceNeighbours.IsJoinedLate();
}

// False without a screen, at log-in and on the news, and for premium players. It decides both
// whether the button is enabled and whether its picture pulses.
bool CScreenManager::IsGoPremiumActive() const {
    return m_iMainScreen > eScreen_News && !UserInterfaceNeighbours.IsPremium();
}

// The lobby, options and pre-game screens are told whatever the current id. The id then picks one
// more, from chat upwards: options has had its call already, and the half-time and full-time
// screens are never dimmed here. The variable screen has a value only once ScreenOfId answers
// true, so that test stays last.
void CScreenManager::DeactivateCurrentScreen(bool logInAndNews) {
    if (logInAndNews) {
        Call(FrontEnd_LogInScreen, FrontEndRole_Deactivate);
        Call(FrontEnd_NewsScreen, FrontEndRole_Deactivate);
    }
    Call(FrontEnd_LobbyScreen, FrontEndRole_Deactivate);
    Call(FrontEnd_OptionsScreen, FrontEndRole_Deactivate);
    Call(FrontEnd_PreGameScreen, FrontEndRole_Deactivate);
    EFrontEndObject screen;
    if (m_iMainScreen >= eScreen_Chat && m_iMainScreen != eScreen_Options && m_iMainScreen != eScreen_HalfTime &&
        m_iMainScreen != eScreen_FullTime && L::ScreenOfId(m_iMainScreen, screen))
        Call(screen, FrontEndRole_Deactivate);
}

void CScreenManager::Reactivate() {
    Call(FrontEnd_LogInScreen, FrontEndRole_Reactivate);
    Call(FrontEnd_NewsScreen, FrontEndRole_Reactivate);
    // While the buddy list window is open, the screens below stay as they are and only log-in and
    // news come back. From here on the method mirrors DeactivateCurrentScreen, and the two
    // conditions have to stay alike, or a dimmed screen would not be brightened again.
    if (ScreenManagerNeighbours.IsBuddyListWindowOpen()) return;
    Call(FrontEnd_LobbyScreen, FrontEndRole_Reactivate);
    Call(FrontEnd_OptionsScreen, FrontEndRole_Reactivate);
    Call(FrontEnd_PreGameScreen, FrontEndRole_Reactivate);
    EFrontEndObject screen;
    if (m_iMainScreen >= eScreen_Chat && m_iMainScreen != eScreen_Options && m_iMainScreen != eScreen_HalfTime &&
        m_iMainScreen != eScreen_FullTime && L::ScreenOfId(m_iMainScreen, screen))
        Call(screen, FrontEndRole_Reactivate);
}

// ------------------------------------------------------------------ banner, logo, zoom

void CScreenManager::LoadBannerAdvert() {
    // Each step uses the one before: the content is loaded, its id is read from the slot, then the
    // texture is filled. Restarting the countdown at the end gives an advert loaded after log-in
    // its full time as well.
    UserInterfaceNeighbours.LoadAdContent(c_szBannerSlot, c_iBannerContentValue);
    UserInterfaceNeighbours.SetBannerAdID(UserInterfaceNeighbours.GetActiveAdIDForSlot(c_szBannerSlot));
    UserInterfaceNeighbours.FillBannerTexture();
    m_iBannerCountdown = c_iBannerRefreshFrames;
}

void CScreenManager::ReleaseBannerAdvert() { UserInterfaceNeighbours.ReleaseAdContent(c_szBannerSlot); }

// Only the height moves; x stays at 6 and the logo at full alpha. UserInterfaceNeighbours reaches
// this with steps and a height of its own.
void CScreenManager::SlideLogo(int32_t steps, float y) { m_LogoTransition.Start(0, steps, 6.0f, y, 255.0f); }
void CScreenManager::SlideLogoIn() { SlideLogo(ScreenContract::c_iSteps, c_fLogoShownY); }
void CScreenManager::SlideLogoOut() { SlideLogo(ScreenContract::c_iSteps, c_fLogoHiddenY); }

void CScreenManager::BeginOverlayZoom(float alpha) {
    if (!UserInterfaceSettings.m_bShowOverlayFadeEffect) return;
    // Keeps all six values, as everything changed below has to be put back exactly by
    // EndOverlayZoom.
    m_iSavedVirtualWidth = QvConfig.VirtualScreenWidth;
    m_iSavedVirtualHeight = QvConfig.VirtualScreenHeight;
    m_fSavedOffsetX = QvConfig.VirtualScreenOffsetX;
    m_fSavedOffsetY = QvConfig.VirtualScreenOffsetY;
    m_fSavedScaleX = QvConfig.VirtualScreenScaleX;
    m_fSavedScaleY = QvConfig.VirtualScreenScaleY;
    m_bZoomed = true;
    // Whole units, so the overlay lands on the same pixels every frame.
    const int32_t d = 255 - static_cast<int32_t>(alpha);
    // Keeps the proportions, so the overlay shrinks evenly as it fades. On 1024 by 768 an alpha of
    // 200 gives d = 55 and dh = 768 * 55 / 1024 = 41, a virtual screen of 1079 by 809. At alpha
    // 255 nothing changes. A width of 0 is kept out of the division.
    const int32_t dh = m_iSavedVirtualWidth > 0 ? m_iSavedVirtualHeight * d / m_iSavedVirtualWidth : 0;
    QvConfig.VirtualScreenWidth = m_iSavedVirtualWidth + d;
    QvConfig.VirtualScreenHeight = m_iSavedVirtualHeight + dh;
    QvConfig.CalcVirtualScreenConstants();
    // Written after CalcVirtualScreenConstants so that these values are the ones that hold. Half
    // the growth goes to either side, 27 and 20 in the example, and a virtual screen wider than
    // 1024 adds half its surplus.
    QvConfig.VirtualScreenOffsetX = static_cast<float>(d / 2 + (m_iSavedVirtualWidth - 1024) / 2);
    QvConfig.VirtualScreenOffsetY = static_cast<float>(dh / 2);
}

void CScreenManager::EndOverlayZoom() {
    // Without a zoom begun there are no saved values to restore, which is what m_bZoomed guards.
    // The scales are put back directly, so nothing is calculated again.
    if (!UserInterfaceSettings.m_bShowOverlayFadeEffect || !m_bZoomed) return;
    m_bZoomed = false;
    QvConfig.VirtualScreenWidth = m_iSavedVirtualWidth;
    QvConfig.VirtualScreenHeight = m_iSavedVirtualHeight;
    QvConfig.VirtualScreenOffsetX = m_fSavedOffsetX;
    QvConfig.VirtualScreenOffsetY = m_fSavedOffsetY;
    QvConfig.VirtualScreenScaleX = m_fSavedScaleX;
    QvConfig.VirtualScreenScaleY = m_fSavedScaleY;
}

// ------------------------------------------------------------------ switching

void CScreenManager::HideAllScreens() {
    // Leaves out the log-in, pre-game, half-time and full-time screens; the methods that leave one
    // of those hide it themselves.
    static constexpr EFrontEndObject c_aScreens[] = {
        FrontEnd_NewsScreen,        FrontEnd_LobbyScreen,          FrontEnd_ChatScreen,
        FrontEnd_MyPlayerScreen,    FrontEnd_MyTeamScreen,         FrontEnd_TournamentsScreen,
        FrontEnd_RankingsScreen,    FrontEnd_OptionsScreen,        FrontEnd_PlayerTrainingScreen,
        FrontEnd_GameReplaysScreen, FrontEnd_ReplayIntegrityScreen};
    FrontEndObjects.CallAll(c_aScreens, FrontEndRole_Hide);
}

// Hides the overlays and forgets the current one, but does not brighten the screen beneath; that
// takes a Reactivate.
void CScreenManager::CloseAllOverlays() {
    m_iOverlay = eOverlay_None;
    FrontEndObjects.CallAll(L::Overlays, FrontEndRole_Hide);
}

// The common way between main screens. The old ones are hidden and the id is set before the new
// one is shown, so its Show already finds itself current. Overlays and the pre-game flag are left
// as they are.
void CScreenManager::SwitchTo(int32_t id) {
    ScreenManagerNeighbours.CloseBuddyListWindow();
    HideAllScreens();
    m_iMainScreen = id;
    EFrontEndObject screen;
    if (L::ScreenOfId(id, screen)) Show(screen);
    UserInterfaceNeighbours.PlaySwipeSound();
}

// Returns to log-in from any state: overlays, pre-game and both break screens go as well, and the
// logo slides in. The banner is released only if a screen was up, as before the first one none has
// been loaded.
void CScreenManager::GoToLogInScreen() {
    Reactivate();
    if (m_iMainScreen != eScreen_None) ReleaseBannerAdvert();
    Hide(FrontEnd_MenuBar);
    Hide(FrontEnd_BuddyListWindow);
    CloseAllOverlays();
    HideAllScreens();
    Hide(FrontEnd_PreGameScreen);
    Hide(FrontEnd_HalfTimeScreen);
    Hide(FrontEnd_FullTimeScreen);
    m_bPreGame = false;
    m_bInChatRoom = false;
    m_iMainScreen = eScreen_LogIn;
    Show(FrontEnd_LogInScreen);
    SlideLogoIn();
    Show(FrontEnd_LanguageBar);
    UserInterfaceNeighbours.PlaySwipeSound();
}

// The shorter way back after logging out. Unlike GoToLogInScreen it leaves the overlays, the
// pre-game flag and the logo alone.
void CScreenManager::GoToLogInScreenAfterLogOut() {
    Reactivate();
    ReleaseBannerAdvert();
    Hide(FrontEnd_MenuBar);
    HideAllScreens();
    m_bInChatRoom = false;
    Hide(FrontEnd_BuddyListWindow);
    m_iMainScreen = eScreen_LogIn;
    Show(FrontEnd_LogInScreen);
    Show(FrontEnd_LanguageBar);
    UserInterfaceNeighbours.PlaySwipeSound();
}

// The first screen of a session, so it also brings in the menu bar, resets the options tab and
// loads the first banner; UpdateBanner takes over from there.
void CScreenManager::GoToNewsScreenAfterLogIn() {
    ScreenManagerNeighbours.OpenBuddyListWindow();
    ScreenManagerNeighbours.ResetOptionsScreenTab();
    Hide(FrontEnd_LanguageBar);
    Hide(FrontEnd_LogInScreen);
    m_iMainScreen = eScreen_News;
    Show(FrontEnd_MenuBar);
    Show(FrontEnd_NewsScreen);
    LoadBannerAdvert();
    UserInterfaceNeighbours.PlaySwipeSound();
}

// The main screens reached through SwitchTo close the buddy list window, while news opens it.
void CScreenManager::GoToNewsScreen() {
    ScreenManagerNeighbours.OpenBuddyListWindow();
    HideAllScreens();
    m_iMainScreen = eScreen_News;
    Show(FrontEnd_NewsScreen);
    UserInterfaceNeighbours.PlaySwipeSound();
}

void CScreenManager::GoToLobbyScreen() {
    ScreenManagerNeighbours.CloseBuddyListWindow();
    HideAllScreens();
    m_iMainScreen = eScreen_Play;
    // Under the pre-game screen the lobby's own panel stays hidden.
    if (!m_bPreGame) Show(FrontEnd_LobbyScreen);
    UserInterfaceNeighbours.PlaySwipeSound();
}

void CScreenManager::GoToChatScreen() { SwitchTo(eScreen_Chat); }
void CScreenManager::GoToMyPlayerScreen() { SwitchTo(eScreen_MyPlayer); }

// Unlike SwitchTo this also closes the overlays, so one that was open does not stay on top of the
// team screen.
void CScreenManager::GoToMyTeamScreen() {
    ScreenManagerNeighbours.CloseBuddyListWindow();
    HideAllScreens();
    CloseAllOverlays();
    m_iMainScreen = eScreen_MyTeam;
    Show(FrontEnd_MyTeamScreen);
    UserInterfaceNeighbours.PlaySwipeSound();
}

void CScreenManager::GoToTournamentsScreen() { SwitchTo(eScreen_Tournaments); }
void CScreenManager::GoToRankingsScreen() { SwitchTo(eScreen_Rankings); }
void CScreenManager::GoToOptionsScreen() { SwitchTo(eScreen_Options); }
void CScreenManager::GoToPlayerTrainingScreen() { SwitchTo(eScreen_PlayerTraining); }
void CScreenManager::GoToGameReplaysScreen() { SwitchTo(eScreen_GameReplays); }
void CScreenManager::GoToReplayIntegrityScreen() { SwitchTo(eScreen_ReplayIntegrity); }

// Hides nothing and does not keep the old id; CloseOptionsScreenInGame works out from the game
// mode where to return.
void CScreenManager::ShowOptionsScreenInGame() {
    m_iMainScreen = eScreen_Options;
    Show(FrontEnd_OptionsScreen);
    UserInterfaceNeighbours.PlaySwipeSound();
}

// A match returns to the play screen, boot camp to player training and a replay to the replays. In
// any other mode m_iMainScreen keeps its value. Only the id is set: no screen is shown.
void CScreenManager::CloseOptionsScreenInGame() {
    Hide(FrontEnd_OptionsScreen);
    if (GameMode == eGameMode_OnlineMatch)
        m_iMainScreen = eScreen_Play;
    else if (GameMode == eGameMode_BootCamp)
        m_iMainScreen = eScreen_PlayerTraining;
    else if (GameMode == eGameMode_ReplayPlayback)
        m_iMainScreen = eScreen_GameReplays;
}

// Clears the front end for a break in the match. The pre-game flag goes too, so IsPreGameUp turns
// false and the pre-game screen is neither processed nor drawn behind the break.
void CScreenManager::ShowBreakScreen(int32_t id, EFrontEndObject screen) {
    Hide(FrontEnd_BuddyListWindow);
    CloseAllOverlays();
    HideAllScreens();
    m_iMainScreen = id;
    Show(screen);
    m_bPreGame = false;
}

// The counterpart of ShowBreakScreen: back to the play id with the pre-game flag set. The lobby is
// not shown, as its panel stays hidden under the pre-game screen.
void CScreenManager::LeaveBreakScreen(EFrontEndObject screen) {
    ScreenManagerNeighbours.CloseBuddyListWindow();
    Hide(screen);
    m_iMainScreen = eScreen_Play;
    m_bPreGame = true;
}

void CScreenManager::ShowHalfTimeScreen() { ShowBreakScreen(eScreen_HalfTime, FrontEnd_HalfTimeScreen); }
void CScreenManager::ShowFullTimeScreen() { ShowBreakScreen(eScreen_FullTime, FrontEnd_FullTimeScreen); }
void CScreenManager::LeaveHalfTimeScreen() { LeaveBreakScreen(FrontEnd_HalfTimeScreen); }
void CScreenManager::LeaveFullTimeScreen() { LeaveBreakScreen(FrontEnd_FullTimeScreen); }

// Calls no Show and plays no sound: setting the flag is enough for the frame methods to bring up
// the pre-game screen once IsPreGameUp agrees.
void CScreenManager::GoToLobbyForPreGame() {
    ScreenManagerNeighbours.CloseBuddyListWindow();
    CloseAllOverlays();
    HideAllScreens();
    m_iMainScreen = eScreen_Play;
    m_bPreGame = true;
}

void CScreenManager::EnterPreGame() {
    // Selects the last game of the list, index 4 of 5; an empty list gives -1. Both game lists are
    // scrolled to their end to match.
    UserInterface.m_iSelectedGame = UserInterfaceNeighbours.NumberOfGames() - 1;
    ScreenManagerNeighbours.ScrollCurrentGameListToEnd();
    ScreenManagerNeighbours.ScrollSpectateGameListToEnd();
    Hide(FrontEnd_NewGameOverlay);
    Hide(FrontEnd_TeamGameOverlay);
    // The team screen is hidden altogether; other screens were dimmed by the overlay and are
    // brightened instead.
    if (m_iMainScreen == eScreen_MyTeam)
        Hide(FrontEnd_MyTeamScreen);
    else
        Reactivate();
    Hide(FrontEnd_LobbyScreen);
    m_iOverlay = eOverlay_None;
    // Saved before the next line overwrites it. The pre-game flag itself is not touched here.
    m_iSavedScreen = m_iMainScreen;
    m_iMainScreen = eScreen_Play;
}

void CScreenManager::EnterPreGameAfterJoining() {
    Hide(FrontEnd_JoinGamePasswordOverlay);
    if (m_iMainScreen == eScreen_MyTeam)
        Hide(FrontEnd_MyTeamScreen);
    else
        Reactivate();
    Hide(FrontEnd_LobbyScreen);
    m_iOverlay = eOverlay_None;
    // With the pre-game already running, the screen saved earlier is kept. Saving again would put
    // the play screen, which is current by then, in its place.
    if (!m_bPreGame) {
        m_iSavedScreen = m_iMainScreen;
        m_iMainScreen = eScreen_Play;
        UserInterfaceNeighbours.PlaySwipeSound();
    }
    ScreenManagerNeighbours.ClearPreGameHighPingWarning();
}

// Leaves the pre-game for the screen given by the caller, not for m_iSavedScreen. The flag is
// cleared before the new screen is shown, so a Show that reads it finds the pre-game over.
void CScreenManager::ReturnFromPreGame(int32_t id) {
    ScreenManagerNeighbours.CloseBuddyListWindow();
    Hide(FrontEnd_BuddyChatOverlay);
    m_iOverlay = eOverlay_None;
    HideAllScreens();
    m_bPreGame = false;
    Hide(FrontEnd_PreGameScreen);
    m_iMainScreen = id;
    EFrontEndObject screen;
    if (L::ScreenOfId(id, screen)) Show(screen);
    UserInterfaceNeighbours.PlaySwipeSound();
}

void CScreenManager::ReturnFromPreGameToLobby() { ReturnFromPreGame(eScreen_Play); }
void CScreenManager::ReturnFromPreGameToMyTeam() { ReturnFromPreGame(eScreen_MyTeam); }

// An id without an object changes nothing. Otherwise the id becomes current before the overlay is
// shown and the screens beneath are dimmed, log-in and news included.
void CScreenManager::ShowOverlay(int32_t id) {
    EFrontEndObject overlay;
    if (!L::OverlayOfId(id, overlay)) return;
    // Only one overlay id is remembered, so an overlay that may be open beneath the new one is
    // hidden here: the buddy chat under the player and team ones, the room search under the
    // password question.
    switch (id) {
    case eOverlay_PlayerDetails:
    case eOverlay_TeamDetails:
    case eOverlay_PlayerLevels:
    case eOverlay_CountryLocation:
    case eOverlay_InvitePlayerToJoinTeam:
    case eOverlay_PlayerInvitationToJoinTeam:
    case eOverlay_PlayerDecisionToJoinTeam: Hide(FrontEnd_BuddyChatOverlay); break;
    case eOverlay_JoinChatRoomPassword: Hide(FrontEnd_FindChatRoomOverlay); break;
    default: break;
    }
    m_iOverlay = id;
    Show(overlay);
    DeactivateCurrentScreen(true);
    // The buddy chat opens silently.
    if (id != eOverlay_BuddyChatRoom) UserInterfaceNeighbours.PlayAppearSound();
}

// Hides the overlay given and brightens the screen, as far as an open buddy list window lets
// Reactivate go. The current overlay becomes none whichever id was passed.
void CScreenManager::CloseOverlay(int32_t id) {
    EFrontEndObject overlay;
    if (!L::OverlayOfId(id, overlay)) return;
    Hide(overlay);
    Reactivate();
    m_iOverlay = eOverlay_None;
}

// Brightens the screen and forgets the overlay without hiding it here; CloseOverlay does the
// hiding as well.
void CScreenManager::CloseRegistrationOverlay() {
    Reactivate();
    m_iOverlay = eOverlay_None;
}

void CScreenManager::CloseTeamSelectionOverlay() {
    Reactivate();
    m_iOverlay = eOverlay_None;
}

void CScreenManager::OnChatRoomJoined() {
    Hide(FrontEnd_FindChatRoomOverlay);
    Hide(FrontEnd_JoinChatRoomPasswordOverlay);
    Reactivate();
    Hide(FrontEnd_ChatScreen_ChatRoomList);
    // Joining a room may finish while the player is creating a game or a room; those three
    // overlays stay current, any other gives way.
    if (m_iOverlay != eOverlay_NewGame && m_iOverlay != eOverlay_TeamGame && m_iOverlay != eOverlay_NewChatRoom)
        m_iOverlay = eOverlay_None;
    // Remembered on every screen, but the room itself is shown only if the chat screen is current.
    m_bInChatRoom = true;
    if (m_iMainScreen == eScreen_Chat) {
        Show(FrontEnd_ChatScreen_ChatRoom);
        UserInterfaceNeighbours.PlaySwipeSound();
    }
}

void CScreenManager::OnChatRoomCreated() {
    // Selects the last room of the list, in the way EnterPreGame selects the last game, and
    // scrolls the list to it.
    UserInterface.m_iSelectedChatRoom = UserInterfaceNeighbours.NumberOfChatRooms() - 1;
    ScreenManagerNeighbours.ScrollChatRoomListToLastRoom();
    Hide(FrontEnd_NewChatRoomOverlay);
    Reactivate();
    Hide(FrontEnd_ChatScreen_ChatRoomList);
    m_iOverlay = eOverlay_None;
    m_bInChatRoom = true;
    Show(FrontEnd_ChatScreen_ChatRoom);
}

void CScreenManager::CloseChatRoom() {
    Hide(FrontEnd_ChatScreen_ChatRoom);
    m_bInChatRoom = false;
    // The room list returns only on the chat screen and not during a log-out, when the log-in
    // screen is about to take over.
    if (m_iMainScreen == eScreen_Chat && !UserInterface.m_bLoggingOut) {
        Show(FrontEnd_ChatScreen_ChatRoomList);
        UserInterfaceNeighbours.PlaySwipeSound();
    }
}

// ------------------------------------------------------------------ install

void InstallScreenManager() {
    // Fills the tables through which other parts reach this manager without including it. The
    // lambdas capture nothing and go to the one global ScreenManager, so this has to run before an
    // entry is first called.
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    n.CreateScreens = [] { return ScreenManager.Create(); };
    n.DestroyScreens = [] { ScreenManager.Destroy(); };
    n.FadeIn = [] {
        ScreenManager.FadeIn();
        // The loop starts now: the first statistics refresh is 30 s on.
        ScreenManager.m_uLastStatisticsRefresh = Platform::TimeMilliseconds();
    };
    n.GoToLogInScreen = [] { ScreenManager.GoToLogInScreen(); };
    n.Animate = [] { ScreenManager.Animate(); };
    n.Process = [] { ScreenManager.Process(); };
    n.UpdateToolTips = [] { ScreenManager.UpdateToolTips(); };
    n.UpdateWidgets = [] { ScreenManager.UpdateWidgets(); };
    n.Render = [] { ScreenManager.Render(); };
    n.MainScreen = [] { return ScreenManager.m_iMainScreen; };
    n.ShowHalfTimeScreen = [] { ScreenManager.ShowHalfTimeScreen(); };
    n.LeaveHalfTimeScreen = [] { ScreenManager.LeaveHalfTimeScreen(); };
    n.ShowFullTimeScreen = [] { ScreenManager.ShowFullTimeScreen(); };
    n.LeaveFullTimeScreen = [] { ScreenManager.LeaveFullTimeScreen(); };
    n.SlideLogo = [](int32_t steps, float y) { ScreenManager.SlideLogo(steps, y); };
    n.IsNoModalDialog = [] { return ScreenManager.m_bNoModalDialog; };
    n.CloseAllOverlays = [] { ScreenManager.CloseAllOverlays(); };
    // A shorter list than HideAllScreens has: the player training, game replays and replay
    // integrity screens are not in it.
    n.HideMainScreens = [] {
        static constexpr EFrontEndObject c_aScreens[] = {
            FrontEnd_NewsScreen,   FrontEnd_LobbyScreen,       FrontEnd_ChatScreen,     FrontEnd_MyPlayerScreen,
            FrontEnd_MyTeamScreen, FrontEnd_TournamentsScreen, FrontEnd_RankingsScreen, FrontEnd_OptionsScreen};
        FrontEndObjects.CallAll(c_aScreens, FrontEndRole_Hide);
    };
    n.RenderEnterGameScreen = [] { return ScreenManager.RenderEnterGameScreen(); };
    // The harness's probes: an id with its name.
    static constexpr auto named = [](int32_t id, const char16_t* name) {
        // The id, a space and the name, so screen 3 reads "3 Play". Narrowing each character is
        // enough because the names in both tables are plain ASCII.
        std::string text = std::to_string(id) + " ";
        for (const char16_t* c = name; *c; ++c) text += static_cast<char>(*c);
        return text;
    };
    n.ProbeScreen = [] {
        return named(ScreenManager.m_iMainScreen, CScreenManager::ScreenName(ScreenManager.m_iMainScreen));
    };
    n.ProbeOverlay = [] {
        return named(ScreenManager.m_iOverlay, CScreenManager::OverlayName(ScreenManager.m_iOverlay));
    };
    n.ProbePreGame = [] { return std::string(ScreenManager.m_bPreGame ? "1" : "0"); };
    // Writes the id alone; no screen is hidden or shown.
    n.SetMainScreen = [](int32_t screen) { ScreenManager.m_iMainScreen = screen; };
    n.SetLastStatisticsRefresh = [](uint32_t ms) { ScreenManager.m_uLastStatisticsRefresh = ms; };
    n.LocaliseScreens = [] { ScreenManager.Localise(); };
    n.RelayoutScreens = [] { ScreenManager.Relayout(); };
    SGeneralDialogNeighbours& d = GeneralDialogNeighbours;
    d.MainScreen = [] { return ScreenManager.m_iMainScreen; };
    d.GoToLobbyScreen = [] { ScreenManager.GoToLobbyScreen(); };
    d.GoToMyTeamScreen = [] { ScreenManager.GoToMyTeamScreen(); };
    // Works on a copy of the game's services and hands the whole set back, so the other entries
    // keep what was installed before.
    SGameServices services = Game.Services();
    services.RefreshUserStatistics = [] { ScreenManager.RefreshUserStatistics(); };
    Game.SetServices(services);
}
