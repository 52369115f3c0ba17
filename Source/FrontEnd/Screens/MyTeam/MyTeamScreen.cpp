/*
 * Runs the my team screen: a parent dialog that slides and fades, five tab buttons, and five
 * global tab objects. Creation, showing, hiding, language and animation go to all the tabs, while
 * processing, tool tips, widget updates and drawing go to the tab at m_iTab alone. UpdateWidgets
 * records the button presses in m_Presses, and the next Process acts on them by changing m_iTab
 * and queueing the server requests the new tab needs. Whether the user has a team decides which
 * tab buttons are enabled and whose balance is drawn. The avatar preview is a separate front-end
 * object, driven here through its roles.
 */
#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Bars/MenuBar.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/PlayerAvatar/UIPlayerAvatar.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Challenges.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_General.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Kit.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Permissions.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Players.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Inventory/Inventory.h"
#include "Network/Teams/TeamManager.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CMyTeamScreen MyTeamScreen;

namespace {
namespace SC = ScreenContract;

// The buttons are 128 wide and 128 apart, so they touch: 44 + 128 = 172. This table and the three
// below are indexed by the tab's number, so their order must match the eTab values.
constexpr float c_afTabX[CMyTeamScreen::c_iNumTabs] = {44, 172, 300, 428, 556};
// Information, Kit, TeamPlayer, Permissions, Challenge.
constexpr int32_t c_aiTabIcons[CMyTeamScreen::c_iNumTabs] = {62, 72, 76, 54, 55};
constexpr const char16_t* c_aszTabKeys[CMyTeamScreen::c_iNumTabs] = {u"MTSTBGE", u"MTSTBKI", u"MTSTBPL", u"MTSTBPE",
                                                                     u"MTSTBCH"};
constexpr const char16_t* c_aszTabTipKeys[CMyTeamScreen::c_iNumTabs] = {u"MTSTTGTS", u"MTSTTKIS", u"MTSTTPLS",
                                                                        u"MTSTTPES", u"MTSTTCHS"};
constexpr int32_t c_iTeamIcon = 69;
constexpr int32_t c_iTeamItems = 30;
// Marks a tab's chosen item as used up after a purchase; see PurchaseTeamItem.
constexpr int32_t c_iResetItem = 0xFFFF;

using UIWidgets::Free;

using UIWidgets::SetButtonLabel;

// Takes a generic lambda, so every tab class must have the method it calls, even if empty;
// otherwise the call does not compile. The tabs are visited in the order written here.
template <class F>
void ForEachTab(F&& f) {
    f(MyTeamScreen_General);
    f(MyTeamScreen_Kit);
    f(MyTeamScreen_Players);
    f(MyTeamScreen_Permissions);
    f(MyTeamScreen_Challenges);
}

// Runs the action on one tab only. A number that names no tab does nothing, which matters because
// m_iTab can also be set from outside through SetMyTeamTab.
template <class F>
void WithTab(int32_t tab, F&& f) {
    switch (tab) {
    case CMyTeamScreen::eTab_General: f(MyTeamScreen_General); break;
    case CMyTeamScreen::eTab_Kit: f(MyTeamScreen_Kit); break;
    case CMyTeamScreen::eTab_Players: f(MyTeamScreen_Players); break;
    case CMyTeamScreen::eTab_Permissions: f(MyTeamScreen_Permissions); break;
    case CMyTeamScreen::eTab_Challenges: f(MyTeamScreen_Challenges); break;
    default: break;
    }
}

void Preview(EFrontEndRole role) { FrontEndObjects.Call(FrontEnd_UIPlayerAvatar, role); }
} // namespace

// Team id 0 counts as a team; only a negative id means none.
bool CMyTeamScreen::HasTeam() { return TeamManager.GetTeamID(false) >= 0; }
bool CMyTeamScreen::IsOnScreen() const { return SC::IsOnScreen(m_Transition, SC::c_fHiddenX); }
bool CMyTeamScreen::CanAct() const { return SC::CanAct(m_Transition, SC::c_fHiddenX); }
// The callers shift this into the top byte of a colour, so it must stay within 0 to 255: an
// unclamped 300 would lose its high bit there and show as 44.
int32_t CMyTeamScreen::Alpha() const { return int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)); }

bool CMyTeamScreen::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, SC::c_fHiddenX, SC::c_fScreenY, c_fWidth, c_fHeight,
                                              c_iTeamIcon, &m_pTitle))
        return false;
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (!f.CreateDarkBlueRoundedTextButton(m_pDialog, c_afTabX[i], 54, 128, c_aiTabIcons[i], m_apTabButtons[i]))
            return false;
    if (!f.CreateDarkBlueRoundedButton(m_pDialog, 444, 424, 120, m_pBuyDollars)) return false;
    bool ok = true;
    // After the first failure `ok` stays false and the remaining tabs are passed over without
    // being created. The parent dialog and its buttons exist before any tab is created.
    ForEachTab([&](auto& tab) { ok = ok && tab.Create(); });
    return ok;
}

void CMyTeamScreen::Destroy() {
    Free(m_pBuyDollars);
    for (QvTextButtonInst*& b : m_apTabButtons) Free(b);
    Free(m_pTitle);
    Free(m_pDialog);
    ForEachTab([](auto& tab) { tab.Destroy(); });
}

// Puts a tab's dialog at a fixed offset inside the parent and gives it the parent's alpha: with
// the parent at x 100 the tab starts at 128. A null dialog is ignored.
void CMyTeamScreen::PlaceTab(QvDialogBoxInst* tab) const {
    if (!tab) return;
    tab->SetRect(m_Transition.m_fX + 28, m_Transition.m_fY + 43, 690, 438);
    tab->BaseCol = (uint32_t(Alpha()) << 24) | 0xFFFFFFu;
}

// Tells whether new data should be shown now: this screen must be the main one, on either of the
// two tabs given. It can also change the tab: if the team is gone by then, the screen falls back
// to General and the answer is false.
bool CMyTeamScreen::ShouldRefresh(int32_t tab, int32_t otherTab) {
    if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyTeam || (m_iTab != tab && m_iTab != otherTab))
        return false;
    if (HasTeam()) return true;
    m_iTab = eTab_General;
    return false;
}

void CMyTeamScreen::FadeIn() { SC::PlaceScreenHidden(m_Transition, SC::c_fHiddenX, SC::c_fScreenY); }

void CMyTeamScreen::Show() {
    // The transition starts first; the preview's kit is then set before the preview is prepared,
    // since the preparation builds from it.
    SC::ShowScreen(m_Transition, SC::c_fScreenY);
    // The preview wears the kit tab's current kit.
    UIPlayerAvatar.m_iKit = MyTeamScreen_Kit.m_iKit;
    MyScreensNeighbours.PrepareAvatarPreview(true);
    ServerOperation.QueueGettingTeamInventory();
    ForEachTab([](auto& tab) { tab.Show(); });
    Preview(FrontEndRole_Show);
    // Cleared last, so a flag raised while the preview was prepared and shown does not count as a
    // change.
    UIPlayerAvatar.m_bKitChanged = false;
}

void CMyTeamScreen::Hide() {
    SC::HideScreen(m_Transition, SC::c_fHiddenX, SC::c_fScreenY);
    // Drops kit choices that were not saved, so the kit matches the inventory again once the
    // screen is left.
    MyScreensNeighbours.ApplyTeamKitItemsFromInventory();
    ForEachTab([](auto& tab) { tab.Hide(); });
    // On the tabs without the preview it goes at once.
    const bool previewless = m_iTab == eTab_Players || m_iTab == eTab_Permissions || m_iTab == eTab_Challenges;
    // Hiding at once applies only while this is still the main screen and the tab shows no
    // preview. In every other case the preview goes through its normal Hide role.
    if (ScreenManager.m_iMainScreen == CScreenManager::eScreen_MyTeam && previewless)
        MyScreensNeighbours.HideAvatarPreviewAtOnce();
    else
        Preview(FrontEndRole_Hide);
}

void CMyTeamScreen::Deactivate() {
    SC::DeactivateScreen(m_Transition);
    Preview(FrontEndRole_Deactivate);
}

void CMyTeamScreen::Reactivate() {
    SC::ReactivateScreen(m_Transition);
    Preview(FrontEndRole_Reactivate);
}

void CMyTeamScreen::Localise() {
    if (m_pTitle && m_pTitle->m_pText) m_pTitle->m_pText->SetText(MainFastFindString(u"MTSSTMY"));
    for (int32_t i = 0; i < c_iNumTabs; ++i) {
        SetButtonLabel(m_apTabButtons[i], c_aszTabKeys[i]);
        m_apszTabTips[i] = MainFastFindString(c_aszTabTipKeys[i]);
    }
    SetButtonLabel(m_pBuyDollars, u"PSABGD");
    m_pszBuyDollarsTip = MainFastFindString(u"PSTTBDT");
    // Render and PurchaseTeamItem use these pointers as they stand, so they are looked up again
    // here whenever the language is set.
    m_pszBalanceLabel = MainFastFindString(u"PSSTBA2");
    m_pszTeamBalanceLabel = MainFastFindString(u"PSSTTBA2");
    m_pszNoMoneyTitle = MainFastFindString(u"PSABPI");
    m_pszNoMoneyText = MainFastFindString(u"PSABIF");
    ForEachTab([](auto& tab) { tab.Localise(); });
}

void CMyTeamScreen::Relayout() { MyTeamScreen_General.Relayout(); }

void CMyTeamScreen::Animate() {
    // Moved on before anything is placed, so the parent and the tabs, which PlaceTab sets from the
    // same transition, share one position in a frame. Done afterwards, the dialogs would trail by
    // a frame.
    m_Transition.Update();
    if (m_pDialog) {
        m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, c_fWidth, c_fHeight);
        m_pDialog->BaseCol = (uint32_t(Alpha()) << 24) | 0xFFFFFFu;
    }
    ForEachTab([](auto& tab) { tab.Animate(); });
}

void CMyTeamScreen::Process() {
    if (!m_pDialog || !IsOnScreen()) return;
    if (CanAct()) {
        // Tab buttons are disabled without a team, but the team may be lost after the press was
        // recorded, so the member, permission and challenge requests below test the id again.
        const int32_t team = TeamManager.GetTeamID(false);
        // Each test sees the tab set by the one before it. If two buttons were pressed in one
        // frame, the later test decides the tab, and the requests of both are queued.
        if (m_iTab != eTab_General && m_Presses.m_abTabs[eTab_General]) {
            SC::ReportButtonPress("MyTeamScreen", "General");
            m_iTab = eTab_General;
            ServerOperation.QueueGettingAvailableItems(c_iTeamItems, 0);
        }
        if (m_iTab != eTab_Kit && m_Presses.m_abTabs[eTab_Kit]) {
            m_iTab = eTab_Kit;
            // The flag keeps later visits to the kit tab from asking for every list again.
            if (!m_bKitListsRequested) {
                m_bKitListsRequested = true;
                // Kit categories are numbered from 1, hence the loop up to and including the last.
                for (int32_t k = 1; k <= c_iNumKitCategories; ++k) ServerOperation.QueueGettingAvailableTeamItems(k, 0);
            }
        }
        if (m_iTab != eTab_Players && m_Presses.m_abTabs[eTab_Players]) {
            SC::ReportButtonPress("MyTeamScreen", "Players");
            m_iTab = eTab_Players;
            if (team >= 0) ServerOperation.QueueGettingTeamMemberList(team);
        }
        if (m_iTab != eTab_Permissions && m_Presses.m_abTabs[eTab_Permissions]) {
            SC::ReportButtonPress("MyTeamScreen", "Permissions");
            m_iTab = eTab_Permissions;
            if (team >= 0) ServerOperation.QueueGettingTeamPermissions();
        }
        if (m_iTab != eTab_Challenges && m_Presses.m_abTabs[eTab_Challenges]) {
            SC::ReportButtonPress("MyTeamScreen", "Challenges");
            m_iTab = eTab_Challenges;
            if (team >= 0) {
                ServerOperation.QueueGettingTeamChallenges(team);
                // The countdown restarts with the request just queued, so the next refresh is
                // timed from this visit.
                MyScreensNeighbours.SetChallengesRefreshCountdown(c_iChallengesRefreshFrames);
            }
        }
        // Away from its tab a challenge game is looked up no more.
        if (m_iTab != eTab_Challenges) MyTeamScreen_Challenges.StopRetries();
        // Runs after the switches above, so a newly chosen tab is processed in the same frame.
        WithTab(m_iTab, [](auto& tab) { tab.Process(); });
        Preview(FrontEndRole_Process);
    }
    // Outside the CanAct block, so this needs only the screen to be visible. TakePress is asked
    // only for a real press, because a successful call restarts the cool-down.
    if (m_Presses.m_bBuyDollars && m_BuyDollars.TakePress()) m_BuyDollars.Open("MyTeamScreen");
}

void CMyTeamScreen::UpdateToolTips() {
    if (!CanAct()) return;
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (i != m_iTab && m_apTabButtons[i] && m_apTabButtons[i]->IsMouseOver)
            SC::SetToolTip(m_apTabButtons[i], m_apszTabTips[i]);
    if (m_pBuyDollars && m_pBuyDollars->IsVisible && m_pBuyDollars->IsMouseOver)
        SC::SetToolTip(m_pBuyDollars, m_pszBuyDollarsTip);
    WithTab(m_iTab, [](auto& tab) { tab.UpdateToolTips(); });
}

void CMyTeamScreen::UpdateWidgets() {
    if (m_pDialog && IsOnScreen()) {
        // The parent's activity also serves the tabs, and takes no input while the buddy list
        // window is open.
        m_pDialog->IsActive =
            SC::IsScreenPanelActive(CScreenManager::eScreen_MyTeam) && !ScreenManagerNeighbours.IsBuddyListWindowOpen();
        WithTab(m_iTab, [](auto& tab) { tab.UpdateWidgets(); });
        const bool team = HasTeam();
        // Starts at Kit, so General's button is left alone and stays reachable without a team. The
        // flags are set before m_Presses.Update, which refuses presses on disabled buttons.
        for (int32_t i = eTab_Kit; i < c_iNumTabs; ++i)
            if (m_apTabButtons[i]) m_apTabButtons[i]->IsEnabled = team;
        // Shown under the same condition as the user's own balance in Render.
        if (m_pBuyDollars) m_pBuyDollars->IsVisible = m_iTab == eTab_General && !team;
        m_Presses.Update(m_pDialog, m_apTabButtons, c_iNumTabs, m_pBuyDollars);
        QvGUI.ResetDialogState();
    }
    // A pending challenge blinks its tab with the menu bar.
    const bool challengeLit = UserInterface.m_bTeamChallengePending && MenuBar.m_iBlink >= CMenuBar::c_iBlinkFrames / 2;
    // Outside the on-screen block, so Tick counts the cool-down on while the screen is hidden. The
    // buy button is passed only in the lit part of its blink, otherwise null.
    m_Presses.ShowSelection(m_apTabButtons, c_iNumTabs, m_iTab, challengeLit ? eTab_Challenges : -1,
                            m_BuyDollars.Tick(PlayerInventory.GetBalance()) ? m_pBuyDollars : nullptr);
}

void CMyTeamScreen::Render() {
    if (!m_pDialog || !IsOnScreen()) return;
    m_pDialog->Render();
    // The tab is drawn over the parent dialog, and the balance line over both.
    WithTab(m_iTab, [](auto& tab) { tab.Render(); });
    const float x = m_Transition.m_fX, y = m_Transition.m_fY;
    const bool team = HasTeam();
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (m_iTab == eTab_General && !team) {
        if (font) {
            SetUIGlyphFontStyle(20, 20, ColourAtAlpha(0xFF40FF40u, Alpha()));
            // The label ends at x + 299 and the amount starts at x + 309, a gap of 10. The team
            // balance below keeps the same gap with 417 and 427.
            font->RenderText_RightJustified_Shadowed(x + 299, y + 430, m_pszBalanceLabel);
        }
        DrawDollarsListCell(x + 309, y + 430, 200, Alpha(), PlayerInventory.GetBalance(), eDollarsPlacement_Left,
                            c_iDollarsStyleShadowed);
    } else if (m_iTab == eTab_Kit && team) {
        if (font) {
            SetUIGlyphFontStyle(20, 20, ColourAtAlpha(0xFF40FF40u, Alpha()));
            font->RenderText_RightJustified_Shadowed(x + 417, y + 428, m_pszTeamBalanceLabel);
        }
        DrawDollarsListCell(x + 427, y + 428, 200, Alpha(), TeamInventory.GetBalance(), eDollarsPlacement_Left,
                            c_iDollarsStyleShadowed);
    }
}

// `item` is the caller's own choice, passed by reference. With `reset` it is overwritten after a
// purchase is queued, and the category's list is asked for again.
void CMyTeamScreen::PurchaseTeamItem(int32_t category, int32_t& item, int32_t price, bool reset) {
    // A price equal to the balance is allowed: 500 buys an item for 500. When the money is short
    // the user gets a warning, and `item` and the lists stay as they were.
    if (TeamInventory.GetBalance() < price) {
        GeneralDialog.QueueWarning(m_pszNoMoneyTitle, m_pszNoMoneyText);
        return;
    }
    // Queued before the reset below, which would otherwise replace the id being bought.
    ServerOperation.QueuePurchasingTeamItem(item);
    if (!reset) return;
    item = c_iResetItem;
    ServerOperation.QueueGettingAvailableTeamItems(category, 0);
}

bool IsTabButtonPressed(const QvTextButtonInst* b) { return b && b->IsVisible && b->IsEnabled && b->Fires(); }
// Does not ask for IsEnabled, so a disabled button still counts as hovered.
bool IsTabButtonHovered(const QvTextButtonInst* b) { return b && b->IsVisible && b->IsMouseOver; }

void ExitPreGameIfChallengeGame(int32_t challengeId) {
    const int32_t current = MyScreensNeighbours.CurrentChallengeID();
    // 0 means the current game belongs to no challenge. Without that test a message carrying id 0
    // would match an ordinary game and end it.
    if (current != 0 && current == challengeId && MyScreensNeighbours.IsInGameSession())
        MyScreensNeighbours.ExitPreGame();
}

void RefreshCurrentGameListIfLobbyShown() {
    // On other main screens no request is queued at all.
    if (ScreenManager.m_iMainScreen == CScreenManager::eScreen_Play) ServerOperation.QueueRefreshingCurrentGameList();
}
