/*
 * Drives the main navigation buttons: places them each frame, turns presses into screen changes,
 * and marks the current screen's button or blinks those that want attention. c_aRows ties each
 * button to its texts, icon and screen, and its order must follow EButton. Animate sets place and
 * visibility, UpdateWidgets sets what may be pressed or lit, Process acts on presses and Render
 * draws the result. Whether a certificate is held chooses between the full two-row layout and a
 * short single row. The status line is drawn with the bar but does not depend on its being in
 * view.
 */
#include "FrontEnd/Bars/MenuBar.h"

#include <string>

#include "Application/Settings/Files/Settings.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "Application/System/FsSystem.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/IconManager/IconManager.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Network/Buddies/BuddyList.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/LogIn/LogIn.h"
#include "Player/MyPlayerAvatar.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvTexture/QvTexture.h"

CMenuBar MenuBar;
SMenuBarNeighbours MenuBarNeighbours;

namespace {

using SM = CScreenManager;

// Label and tip are string table keys, not texts; they are null for Replay Integrity, whose
// literals Localise supplies. A screen of 0 leaves the button enabled on every screen.
struct SButtonRow {
    const char* m_szName;
    const char16_t* m_szLabel;
    const char16_t* m_szTip;
    int32_t m_iIcon;
    int32_t m_iScreen; // the screen it opens and is disabled on; 0 none
};

// By EButton.
const SButtonRow c_aRows[CMenuBar::c_iNumButtons] = {
    {"Logout", u"MBTBLO", u"MBTTLOB", 8, 0},
    {"Training", u"MBTBTU", u"MBTTTB", 10, SM::eScreen_PlayerTraining},
    {"Play", u"MBTBLB", u"MBTTLB", 85, SM::eScreen_Play},
    {"Chat", u"MBTBCH", u"MBTTCH", 16, SM::eScreen_Chat},
    {"My Player", u"MBTBPR", u"MBTTPB", 76, SM::eScreen_MyPlayer},
    {"My Team", u"MBTBHE", u"MBTTHB", 69, SM::eScreen_MyTeam},
    {"Tournament", u"MBTBTO", u"MBTTTO", 11, 0},
    {"News", u"MBTBNE", u"MBTTNB", 9, SM::eScreen_News},
    {"Replay", u"MBTBRE", u"MBTTRE", 12, SM::eScreen_GameReplays},
    {"Rankings", u"MBTBRA", u"MBTTRA", 83, SM::eScreen_Rankings},
    {"Options", u"MBTBOP", u"MBTTOB", 13, SM::eScreen_Options},
    {"Forums", u"MBTBFO", u"MBTTFO", 19, 0},
    {"Replay Integrity", nullptr, nullptr, 12, SM::eScreen_ReplayIntegrity},
};

// Replay Integrity is left out because Create makes it only when such recording is on.
constexpr CMenuBar::EButton c_aCreationOrder[] = {CMenuBar::eTraining, CMenuBar::ePlay,    CMenuBar::eChat,
                                                  CMenuBar::eMyPlayer, CMenuBar::eMyTeam,  CMenuBar::eTournament,
                                                  CMenuBar::eLogout,   CMenuBar::eNews,    CMenuBar::eReplay,
                                                  CMenuBar::eRankings, CMenuBar::eOptions, CMenuBar::eForums};

constexpr float c_fButtonWidth = 150.0f;
const char16_t* const c_szIntegrityTip =
    u"Allows you to load a replay integrity file|with its corresponding game replay file,|or compare two replay "
    u"integrity files";

bool Has(bool (*f)()) { return f && f(); }
// Takes anything that can be tested and called; an unfilled one answers false.
template <class TSeam>
bool Ask(const TSeam& seam) {
    return seam && seam();
}

bool IsCertificateHeld() { return Has(MenuBarNeighbours.HasCertificate); }

void Report(const char* category, const std::string& text) { FsReportEvent(category, text, 0); }

} // namespace

// With a certificate, two rows of six stand 160 apart, the lower shifted 32 left and 40 down;
// without one, five buttons stand at y + 20. Replay Integrity shares x = 336 with Replay (16 + 160
// * 2) and sits 40 below the lowest row. At the shown y of 656 the full layout therefore has rows
// at 656, 696 and 736.
void CMenuBar::Place(bool certificate, bool integrity, float y, SPlace out[c_iNumButtons]) {
    // Buttons outside the chosen layout stay invisible at (0, 0).
    for (int32_t i = 0; i < c_iNumButtons; ++i) out[i] = {};
    auto put = [&](EButton b, float x, float by) { out[b] = {true, x, by}; };
    if (certificate) {
        const EButton top[] = {eTraining, ePlay, eChat, eMyPlayer, eMyTeam, eTournament};
        const EButton bottom[] = {eLogout, eNews, eReplay, eRankings, eOptions, eForums};
        for (int32_t i = 0; i < 6; ++i) {
            put(top[i], 48.0f + 160.0f * i, y);
            put(bottom[i], 16.0f + 160.0f * i, y + 40.0f);
        }
    } else {
        const EButton row[] = {eLogout, eNews, eTraining, eMyPlayer, eOptions};
        for (int32_t i = 0; i < 5; ++i) put(row[i], 112.0f + 160.0f * i, y + 20.0f);
    }
    // Beside Replay's place whether or not Replay shows.
    if (integrity) out[eReplayIntegrity] = {true, 336.0f, (certificate ? y + 40.0f : y + 20.0f) + 40.0f};
}

int32_t CMenuBar::ButtonOfScreen(int32_t screen, bool integrity) {
    // Tournament's row holds screen 0, so that its button is never disabled, and the search below
    // could not find it.
    if (screen == SM::eScreen_Tournaments) return eTournament;
    for (int32_t i = 0; i < c_iNumButtons; ++i)
        if (c_aRows[i].m_iScreen == screen && screen != 0) return i == eReplayIntegrity && !integrity ? -1 : i;
    return -1;
}

bool CMenuBar::Create() {
    for (EButton b : c_aCreationOrder) {
        const bool ok = b == eLogout
                            ? UIComponentFactory.CreateMenuBarPointedLeftTextButton(0, 0, c_fButtonWidth,
                                                                                    c_aRows[b].m_iIcon, m_apButtons[b])
                            : UIComponentFactory.CreateMenuBarRoundedTextButton(0, 0, c_fButtonWidth,
                                                                                c_aRows[b].m_iIcon, m_apButtons[b]);
        if (!ok || !m_apButtons[b]) return false;
    }
    // Asked once: if the answer is no, this button's pointer stays null, and the loops over the
    // buttons skip it.
    m_bIntegrity = Ask(UserInterfaceNeighbours.IsReplayIntegrityRecording);
    if (m_bIntegrity && (!UIComponentFactory.CreateMenuBarRoundedTextButton(
                             0, 0, c_fButtonWidth, c_aRows[eReplayIntegrity].m_iIcon, m_apButtons[eReplayIntegrity]) ||
                         !m_apButtons[eReplayIntegrity]))
        return false;
    return QvTexture.LoadType(m_pSelectedTexture, "UI/Component/MenuBarOrangeRoundedButton_Normal", true);
}

void CMenuBar::Destroy() {
    for (QvTextButtonInst*& b : m_apButtons) {
        if (b) b->Release();
        b = nullptr;
    }
    if (m_pSelectedTexture) m_pSelectedTexture->Release();
    m_pSelectedTexture = nullptr;
}

// Alpha is 255 even here: the bar comes and goes by sliding between y = 756 and y = 656, not by
// fading.
void CMenuBar::FadeIn() { m_Transition.Set(c_fX, c_fHiddenY, 255); }

void CMenuBar::Show() {
    m_Transition.Start(0, ScreenContract::c_iSteps, c_fX, c_fShownY, 255);
    // Starting the cycle at 0 means the blinking buttons stay unlit for the first frames after the
    // bar appears.
    m_iBlink = 0;
}

void CMenuBar::Hide() { m_Transition.Start(0, ScreenContract::c_iSteps, c_fX, c_fHiddenY, 255); }

void CMenuBar::Localise() {
    for (int32_t i = 0; i < c_iNumButtons; ++i) {
        QvTextButtonInst* b = m_apButtons[i];
        if (!b) continue;
        // The literal case must be kept apart because its keys in c_aRows are null. The other tips
        // point into the loaded string table and must be fetched again when the language changes.
        const bool literal = i == eReplayIntegrity;
        if (b->m_pLabel && b->m_pLabel->m_pText)
            b->m_pLabel->m_pText->SetText(literal ? u"Replay Integrity" : MainFastFindString(c_aRows[i].m_szLabel));
        m_apszTips[i] = literal ? c_szIntegrityTip : MainFastFindString(c_aRows[i].m_szTip);
    }
}

void CMenuBar::Animate() {
    m_Transition.Update();
    SPlace places[c_iNumButtons];
    // The certificate is asked for on each call, so the layout switches as soon as the answer
    // changes.
    Place(IsCertificateHeld(), m_bIntegrity, m_Transition.m_fY, places);
    for (int32_t i = 0; i < c_iNumButtons; ++i) {
        QvTextButtonInst* b = m_apButtons[i];
        if (!b) continue;
        b->IsVisible = places[i].m_bVisible;
        b->m_Position = {places[i].m_fX, places[i].m_fY};
    }
}

void CMenuBar::Process() {
    if (!IsShownPlace()) return;
    // Visibility is tested first, so a button that the current layout leaves out cannot act.
    auto fired = [&](EButton b) { return m_apButtons[b] && m_apButtons[b]->IsVisible && m_apButtons[b]->Fires(); };
    auto press = [&](EButton b) {
        if (b == eTournament || b == eForums)
            Report("UI", std::string("MenuBar: ") + c_aRows[b].m_szName + " button pressed");
        else if (b != eReplayIntegrity)
            ScreenContract::ReportButtonPress("MenuBar", c_aRows[b].m_szName);
    };
    SM& s = ScreenManager;
    if (fired(eLogout)) press(eLogout), PerformLogOutProcess();
    if (fired(eTraining)) press(eTraining), s.GoToPlayerTrainingScreen();
    // The game mode is set before the screen change, so the lobby opens with the online match mode
    // in place; My Team does the same.
    if (fired(ePlay)) press(ePlay), GameMode = eGameMode_OnlineMatch, s.GoToLobbyScreen();
    if (fired(eChat)) press(eChat), s.GoToChatScreen();
    if (fired(eMyPlayer)) press(eMyPlayer), s.GoToMyPlayerScreen();
    if (fired(eMyTeam)) press(eMyTeam), GameMode = eGameMode_OnlineMatch, s.GoToMyTeamScreen();
    if (fired(eTournament)) press(eTournament), s.GoToTournamentsScreen();
    if (fired(eNews)) press(eNews), s.GoToNewsScreen();
    if (fired(eReplay)) press(eReplay), s.GoToGameReplaysScreen();
    if (fired(eRankings)) press(eRankings), s.GoToRankingsScreen();
    if (fired(eOptions)) press(eOptions), s.GoToOptionsScreen();
    if (fired(eForums)) {
        press(eForums);
        // A press opens the page only if UpdateWidgets has run at least 201 times since the last
        // accepted press; earlier presses are reported but open nothing. The counter starts at
        // 201, so the first press works at once.
        if (m_iForumsCounter >= c_iForumsFrames) {
            m_iForumsCounter = 0;
            const char16_t* url = ApplicationSettings.m_aszWebAddresses[SApplicationSettings::eWebAddress_Forums];
            if (url[0]) {
                GotoURL(url);
            } else if (!m_bForumsReported) {
                // A missing address is reported once, not on each press.
                m_bForumsReported = true;
                Report("Settings", std::string("ForumsURL is missing from ") + QvConfig.LocalLanguage + ".set!");
            }
        }
    }
    if (fired(eReplayIntegrity)) s.GoToReplayIntegrityScreen();
}

void CMenuBar::UpdateToolTips() {
    if (!IsShownPlace()) return;
    for (int32_t i = 0; i < c_iNumButtons; ++i) {
        QvTextButtonInst* b = m_apButtons[i];
        if (b && b->IsVisible && b->IsMouseOver) ScreenContract::SetToolTip(b, m_apszTips[i]);
    }
}

void CMenuBar::UpdateWidgets() {
    // Counted before the early return, so the forums wait also runs down while the bar is out of
    // view.
    ++m_iForumsCounter;
    if (!IsShownPlace()) return;
    SM& s = ScreenManager;
    const int32_t screen = s.m_iMainScreen;
    for (int32_t i = 0; i < c_iNumButtons; ++i)
        if (m_apButtons[i]) m_apButtons[i]->IsEnabled = c_aRows[i].m_iScreen == 0 || c_aRows[i].m_iScreen != screen;
    const bool entered = Game.IsGameEntered();
    // The common condition for all buttons: no modal dialog, no overlay, and not the half-time or
    // full-time screen.
    const bool a = s.m_bNoModalDialog && screen != SM::eScreen_HalfTime && screen != SM::eScreen_FullTime &&
                   s.m_iOverlay == SM::eOverlay_None;
    const bool certificate = IsCertificateHeld();
    for (int32_t i = 0; i < c_iNumButtons; ++i) {
        QvTextButtonInst* b = m_apButtons[i];
        if (!b) continue;
        switch (i) {
        case eLogout:
        case eTraining:
        // These three are also blocked once a game has been entered.
        case eReplay: b->IsActive = a && !entered; break;
        case ePlay: b->IsActive = a && certificate; break;
        case eMyTeam: b->IsActive = a && !Has(MenuBarNeighbours.IsSameTeamInBothRecords); break;
        default: b->IsActive = a; break;
        }
        b->Update();
    }
    for (bool& selected : m_abSelected) selected = false;
    if (s.m_bNoModalDialog) {
        // The count runs from 0 to 29 and the buttons are lit from 15 on, so they spend half of
        // each cycle lit. It stands still while a modal dialog is open.
        m_iBlink = (m_iBlink + 1) % c_iBlinkFrames;
        if (m_iBlink >= c_iBlinkFrames / 2) {
            // Training blinks until a certificate is held.
            m_abSelected[eTraining] = !certificate;
            // Play blinks for a new player who holds a certificate, and also as the way back to a
            // pre-game that is running while another screen is open.
            m_abSelected[ePlay] = (certificate && UserInterfaceSettings.m_bIsNewPlayer) ||
                                  (s.m_bPreGame && screen != SM::eScreen_Play && screen != SM::eScreen_HalfTime &&
                                   screen != SM::eScreen_FullTime);
            m_abSelected[eMyPlayer] = !UserInterfaceSettings.m_bIsPlayerAvatarSet;
            m_abSelected[eMyTeam] = UserInterface.m_bTeamChallengePending;
        }
    }
    const int32_t current = ButtonOfScreen(screen, m_bIntegrity);
    // Set after the blinking, so the current screen's button stays lit steadily whatever the blink
    // phase.
    if (current >= 0) m_abSelected[current] = true;

    // 27 is Escape. LastKey is cleared only when the key is acted on here; otherwise it is left as
    // it was.
    if (QvGUI.LastKey != 27) return;
    // During a pre-game Escape leads back to the lobby and never to the log-out question.
    if (s.m_bPreGame) {
        s.GoToLobbyScreen();
        QvGUI.LastKey = 0;
        return;
    }
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    // The question is queued only if no game is entered and neither the quick menu nor one of the
    // three dialogs is open, so Escape does not put it on top of them.
    if (screen >= SM::eScreen_News && !entered && !Has(MenuBarNeighbours.IsQuickMenuOpen) &&
        !Ask(n.IsBuddySystemDialogOpen) && !Ask(n.IsGeneralDialogShown) && !Ask(n.IsResolutionTestDialogOpen)) {
        GeneralDialog.QueueLogOutQuestion();
        QvGUI.LastKey = 0;
    }
}

void CMenuBar::Render() {
    if (IsShownPlace()) {
        for (int32_t i = 0; i < c_iNumButtons; ++i) {
            QvTextButtonInst* b = m_apButtons[i];
            if (!b || !b->IsVisible) continue;
            // Without the texture or a shown sprite the button falls through to its normal
            // drawing.
            if (m_abSelected[i] && m_pSelectedTexture && b->m_bShown && b->m_pSprite) {
                // The button's update puts its state's texture back next frame.
                b->m_pSprite->SetTextureType(m_pSelectedTexture);
                QvGUI.RenderFrame(b->m_pSprite, m_pSelectedTexture, b->m_pType->m_HorizFrame, b->m_pType->m_VertFrame,
                                  b->m_ScreenPos.x, b->m_ScreenPos.y, b->m_Size.x, b->m_Size.y, b->m_uScreenColour);
                // b->Render() is not called on this path, so the label has to be drawn separately,
                // after the frame that lies beneath it.
                b->m_pLabel->Render();
            } else {
                b->Render();
            }
        }
    }
    // Outside the test above, so the line remains while the bar is slid away.
    RenderStatusLine();
}

void CMenuBar::RenderStatusLine() {
    if (ScreenManager.m_iMainScreen <= SM::eScreen_LogIn) return;
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    const char16_t* name = LogIn.GetUserName();
    SetUIGlyphFontStyle(20.0f, 20.0f, 0xFFFFFFFFu);
    font->RenderText_PointCentred_Shadowed(132.0f, 742.0f, name);
    // The width must be measured while the 20-point style is set, before the smaller one below
    // replaces it.
    const float w = font->GetTextWidth(name);
    // The icon is 20 wide and starts 24 left of the centred name, which leaves a gap of 4. A name
    // 100 wide begins at 82 and its icon at 58.
    UserInterfaceNeighbours.DrawMenuIcon(76, 132.0f - w / 2.0f - 24.0f, 742.0f - 10.0f, 20.0f, 20.0f, 255);
    SetUIGlyphFontStyle(16.0f, 16.0f, 0xFFFFFFFFu);
    const std::u16string figure = UICommon.FormatGroupedNumber(UserStatisticsQuery.GetStatistic(0));
    // A table whose text takes no figure gets it in front.
    const char16_t* online = UICommon.GetText(CUICommon::UITUO);
    // The text is formatted only if it contains a percent sign; otherwise a figure of 57 is simply
    // put before it with a space.
    const std::u16string text = std::u16string(online).find(u'%') != std::u16string::npos
                                    ? FormatLocalisedText(u"UITUO", online, "s", {figure.c_str()})
                                    : figure + u" " + online;
    font->RenderText_RightJustified_Shadowed(1012.0f, 744.0f, text.c_str());
    RenderUIFontText();
}

// Clears up locally first, then takes one of two ways out depending on the master connection. With
// a connection the log-out is only queued, and this method does not change the screen itself.
void CMenuBar::PerformLogOutProcess() {
    SM& s = ScreenManager;
    // An entered game is left before the overlays close and the player file is written.
    if (Game.IsGameEntered() && MenuBarNeighbours.ExitPreGame) MenuBarNeighbours.ExitPreGame();
    s.CloseAllOverlays();
    s.CloseCountrySelectionOverlay();
    s.CloseOverlay(SM::eOverlay_PlayerInvitationToJoinTeam);
    Settings::WritePlayerFile();
    BuddyList.LeaveAllBuddyChats();
    if (s.m_bInChatRoom && UserInterface.m_iSelectedChatRoom >= 0) {
        ChatRoom.PartRoom(1024);
        // -1 marks no room as selected, so a second log-out does not leave the room again.
        UserInterface.m_iSelectedChatRoom = -1;
    }
    if (Ask(UserInterfaceNeighbours.IsMasterConnected)) {
        MyPlayerAvatar.SaveToFile();
        // Set before the operation is queued, so the flag already holds when the operation runs.
        UserInterface.m_bLoggingOut = true;
        ServerOperation.QueueLoggingOut(false);
        Report("Login", "queue log out from <CMenuBar::PerformLogOutProcess>");
    } else {
        // With no server to answer, the log-in screen is opened directly and the quit countdown
        // started; the avatar is not saved on this path.
        s.GoToLogInScreenAfterLogOut();
        UserInterface.m_iQuitCountdown = 50;
        Report("Login", "logging out when not connected to MS but still logged in - forcing client to exit");
    }
}
