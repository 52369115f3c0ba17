/*
 * Forms the frame around the four tabs and passes them their calls. Create, Destroy, Show, Hide,
 * Localise and Animate reach all four, while Process, UpdateToolTips, UpdateWidgets and Render
 * reach the current one only. UpdateWidgets collects button presses in m_Presses and Process acts
 * on them, changing m_iTab. Avatar choices are provisional during a visit; Hide settles and saves
 * them.
 */
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"

#include <algorithm>

#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_Abilities.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_AvatarItems.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_General.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Game/Game/Message/MessageServices.h"
#include "Network/Inventory/Inventory.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerLevel.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CMyPlayerScreen MyPlayerScreen;

namespace {
namespace SC = ScreenContract;

// The step equals the 128 button width used in Create, so the tabs sit edge to edge: 44 + 128 =
// 172.
constexpr float c_afTabX[CMyPlayerScreen::c_iNumTabs] = {44, 172, 300, 428};
// Information, Abilities, Avatar, Accessories.
constexpr int32_t c_aiTabIcons[CMyPlayerScreen::c_iNumTabs] = {62, 40, 43, 48};
constexpr const char16_t* c_aszTabKeys[CMyPlayerScreen::c_iNumTabs] = {u"PSTBGE", u"PSTBAB", u"PSTBAV", u"PSTBACC"};
constexpr const char16_t* c_aszTabTipKeys[CMyPlayerScreen::c_iNumTabs] = {u"PSTTGPS", u"PSTTAS", u"PSTTAVS",
                                                                          u"PSTTACCS"};
constexpr const char* c_aszTabNames[CMyPlayerScreen::c_iNumTabs] = {"General", "Abilities", "Avatar", "Accessories"};
constexpr int32_t c_iTeamPlayerIcon = 76;
constexpr int32_t c_iItemMall = 31;

using UIWidgets::Free;

using UIWidgets::SetButtonLabel;

// The callable must be generic, as it is instantiated for each tab object's own type; the tabs
// need matching method names, not a common base.
template <class F>
void ForEachTab(F&& f) {
    f(MyPlayerScreen_General);
    f(MyPlayerScreen_Abilities);
    f(MyPlayerScreen_Avatar);
    f(MyPlayerScreen_Accessories);
}

template <class F>
void WithTab(int32_t tab, F&& f) {
    switch (tab) {
    case CMyPlayerScreen::eTab_General: f(MyPlayerScreen_General); break;
    case CMyPlayerScreen::eTab_Abilities: f(MyPlayerScreen_Abilities); break;
    case CMyPlayerScreen::eTab_Avatar: f(MyPlayerScreen_Avatar); break;
    case CMyPlayerScreen::eTab_Accessories: f(MyPlayerScreen_Accessories); break;
    // An index outside the four tabs calls nothing.
    default: break;
    }
}

void Preview(EFrontEndRole role) { FrontEndObjects.Call(FrontEnd_UIPlayerAvatar, role); }
} // namespace

bool CMyPlayerScreen::IsOnScreen() const { return SC::IsOnScreen(m_Transition, SC::c_fHiddenX); }
bool CMyPlayerScreen::CanAct() const { return SC::CanAct(m_Transition, SC::c_fHiddenX); }
// The clamp matters to Animate, which shifts this into the top byte of a colour; a value above 255
// would lose its high bits there and show as a wrong alpha.
int32_t CMyPlayerScreen::Alpha() const { return int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)); }

bool CMyPlayerScreen::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, SC::c_fHiddenX, SC::c_fScreenY, c_fWidth, c_fHeight,
                                              c_iTeamPlayerIcon, &m_pTitle))
        return false;
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (!f.CreateDarkBlueRoundedTextButton(m_pDialog, c_afTabX[i], 54, 128, c_aiTabIcons[i], m_apTabButtons[i]))
            return false;
    if (!f.CreateDarkBlueRoundedButton(m_pDialog, 444, 424, 120, m_pBuyDollars)) return false;
    bool ok = true;
    // The && stops further Create calls after the first failure, though the loop still visits the
    // remaining tabs.
    ForEachTab([&](auto& tab) { ok = ok && tab.Create(); });
    return ok;
}

void CMyPlayerScreen::Destroy() {
    // The tabs and buttons were created on the dialog, so they are released before it.
    ForEachTab([](auto& tab) { tab.Destroy(); });
    Free(m_pBuyDollars);
    for (QvTextButtonInst*& b : m_apTabButtons) Free(b);
    Free(m_pTitle);
    Free(m_pDialog);
}

void CMyPlayerScreen::FadeIn() { SC::PlaceScreenHidden(m_Transition, SC::c_fHiddenX, SC::c_fScreenY); }

void CMyPlayerScreen::Show() {
    SC::ShowScreen(m_Transition, SC::c_fScreenY);
    MyScreensNeighbours.PrepareAvatarPreview(false);
    // All four tabs are shown, not just the current one, because switching tabs in Process only
    // changes the index and makes no Show call.
    ForEachTab([](auto& tab) { tab.Show(); });
    Preview(FrontEndRole_Show);
    // Cleared on entry, so Hide saves only when something changed during this visit.
    m_bAvatarChanged = false;
    ServerOperation.QueueGettingInventory();
}

void CMyPlayerScreen::Hide() {
    SC::HideScreen(m_Transition, SC::c_fHiddenX, SC::c_fScreenY);
    // Unbought choices never leave the screen.
    MyPlayerAvatar.CommitAvailableItems();
    MyPlayerAvatar.RevertToCommittedItems();
    // The log-out process saves the avatar itself.
    if (m_bAvatarChanged && !UserInterface.m_bLoggingOut) {
        MyPlayerAvatar.SaveToFile();
        // The running game hears of the change only while the local user is in the selected shirt;
        // otherwise the avatar is just saved.
        if (MyScreensNeighbours.IsInGameSession() && MessageServices.IsLocalUserInSelectedShirt())
            MyScreensNeighbours.SendCommittedAvatarToGame();
    }
    ForEachTab([](auto& tab) { tab.Hide(); });
    Preview(FrontEndRole_Hide);
}

void CMyPlayerScreen::Deactivate() {
    SC::DeactivateScreen(m_Transition);
    Preview(FrontEndRole_Deactivate);
}

void CMyPlayerScreen::Reactivate() {
    SC::ReactivateScreen(m_Transition);
    Preview(FrontEndRole_Reactivate);
}

void CMyPlayerScreen::Localise() {
    if (m_pTitle && m_pTitle->m_pText) m_pTitle->m_pText->SetText(MainFastFindString(u"PSSTPP"));
    for (int32_t i = 0; i < c_iNumTabs; ++i) {
        SetButtonLabel(m_apTabButtons[i], c_aszTabKeys[i]);
        m_apszTabTips[i] = MainFastFindString(c_aszTabTipKeys[i]);
    }
    SetButtonLabel(m_pBuyDollars, u"PSABGD");
    m_pszBuyDollarsTip = MainFastFindString(u"PSTTBDT");
    m_pszPriceHeading = MainFastFindString(u"PSSTIC");
    m_pszBuyLabel = MainFastFindString(u"PSTBBUY");
    m_pszBalanceLabel = MainFastFindString(u"PSSTBA2");
    m_pszNoMoneyTitle = MainFastFindString(u"PSABPI");
    m_pszNoMoneyText = MainFastFindString(u"PSABIF");
    MyPlayerScreen_General.Localise();
    // The level names are looked up by narrow keys, while the string table takes wide ones. Up to
    // 31 characters are widened and then terminated, and a null key becomes an empty one. The
    // unsigned char cast prevents sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
    PlayerLevel.Localise([](const char* key) {
        char16_t wide[32];
        int32_t i = 0;
        for (; key && key[i] && i < 31; ++i) wide[i] = char16_t((unsigned char)key[i]);
        wide[i] = 0;
        return MainFastFindString(wide);
    });
    MyPlayerScreen_Abilities.Localise();
    MyPlayerScreen_Avatar.Localise();
    MyPlayerScreen_Accessories.Localise();
}

void CMyPlayerScreen::Relayout() { MyPlayerScreen_General.Relayout(); }

void CMyPlayerScreen::Animate() {
    // Runs without an on-screen test, since this update is what moves the screen in and out.
    m_Transition.Update();
    if (m_pDialog) {
        m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, c_fWidth, c_fHeight);
        // Only the alpha varies over white: 128 gives 0x80FFFFFF.
        m_pDialog->BaseCol = (uint32_t(Alpha()) << 24) | 0xFFFFFFu;
    }
    ForEachTab([](auto& tab) { tab.Animate(); });
}

void CMyPlayerScreen::Process() {
    if (!m_pDialog || !IsOnScreen()) return;
    if (CanAct()) {
        for (int32_t i = 0; i < c_iNumTabs; ++i) {
            // A press on the tab already open is ignored, so it does not ask the server for its
            // items again.
            if (i == m_iTab || !m_Presses.m_abTabs[i]) continue;
            SC::ReportButtonPress("MyPlayerScreen", c_aszTabNames[i]);
            m_iTab = i;
            // These two tabs ask for their item lists each time they are switched to. Returning to
            // the screen with one already current does not pass through here.
            if (i == eTab_Abilities) ServerOperation.QueueGettingAvailableItems(0, 0);
            if (i == eTab_Accessories) ServerOperation.QueueGettingAvailableItems(c_iItemMall, 0);
        }
        // Uses the index just set above, so a newly chosen tab is processed in the same frame.
        WithTab(m_iTab, [](auto& tab) { tab.Process(); });
        Preview(FrontEndRole_Process);
    }
    // Stands outside the CanAct block, so TakePress has the say over whether the dialog opens. It
    // is called only when there was a press.
    if (m_Presses.m_bBuyDollars && m_BuyDollars.TakePress()) m_BuyDollars.Open("MyPlayerScreen");
}

void CMyPlayerScreen::UpdateToolTips() {
    if (!CanAct()) return;
    for (int32_t i = 0; i < c_iNumTabs; ++i)
        if (i != m_iTab && m_apTabButtons[i] && m_apTabButtons[i]->IsMouseOver)
            SC::SetToolTip(m_apTabButtons[i], m_apszTabTips[i]);
    // The visibility test is needed because UpdateWidgets hides this button on General.
    if (m_pBuyDollars && m_pBuyDollars->IsVisible && m_pBuyDollars->IsMouseOver)
        SC::SetToolTip(m_pBuyDollars, m_pszBuyDollarsTip);
    WithTab(m_iTab, [](auto& tab) { tab.UpdateToolTips(); });
}

void CMyPlayerScreen::UpdateWidgets() {
    if (m_pDialog && IsOnScreen()) {
        m_pDialog->IsActive = SC::IsScreenPanelActive(CScreenManager::eScreen_MyPlayer);
        WithTab(m_iTab, [](auto& tab) { tab.UpdateWidgets(); });
        // The tab's dialog has just replaced the GUI's dialog context; the tab
        // and buy buttons sit on this dialog and are placed through it.
        if (m_pBuyDollars) m_pBuyDollars->IsVisible = m_iTab != eTab_General;
        m_Presses.Update(m_pDialog, m_apTabButtons, c_iNumTabs, m_pBuyDollars);
        QvGUI.ResetDialogState();
    }
    // Runs even when the screen is off, so the buy button's Tick sees the balance on every call;
    // its result decides whether the button is highlighted.
    m_Presses.ShowSelection(m_apTabButtons, c_iNumTabs, m_iTab, -1,
                            m_BuyDollars.Tick(PlayerInventory.GetBalance()) ? m_pBuyDollars : nullptr);
}

void CMyPlayerScreen::Render() {
    if (!m_pDialog || !IsOnScreen()) return;
    // The dialog is drawn first, so the tab's contents lie on top of it.
    m_pDialog->Render();
    WithTab(m_iTab, [](auto& tab) { tab.Render(); });
    // General has no balance line here, just as it has no buy button.
    if (m_iTab == eTab_General) return;
    const float x = m_Transition.m_fX, y = m_Transition.m_fY;
    if (QvGlyphFontInst* font = QvGUI.m_pFontInst) {
        SetUIGlyphFontStyle(20, 20, ColourAtAlpha(0xFF40FF40u, Alpha()));
        font->RenderText_RightJustified_Shadowed(x + 299, y + 430, m_pszBalanceLabel);
    }
    // The label ends at x + 299 and the amount starts at x + 309, which leaves a gap of 10
    // whatever the label's length in each language.
    DrawDollarsListCell(x + 309, y + 430, 200, Alpha(), PlayerInventory.GetBalance(), eDollarsPlacement_Left,
                        c_iDollarsStyleShadowed);
}

void CMyPlayerScreen::DrawItemPrice(float x, float y, int32_t price, bool buyable) const {
    if (buyable && price >= 1) {
        DrawDollarsListCell(x, y, 200, Alpha(), price, eDollarsPlacement_Centred, c_iDollarsStyleShadowed);
        return;
    }
    if (QvGlyphFontInst* font = QvGUI.m_pFontInst) {
        SetUIGlyphFontStyle(20, 20, ColourAtAlpha(0xFFFFFFFFu, Alpha()));
        font->RenderText_PointCentred_Shadowed(x, y, u"-");
    }
}

void CMyPlayerScreen::DrawAvatarItemPrice(float x, float y, int32_t slot) const {
    // Availability is negated: an item the user may already wear has nothing to buy and shows "-".
    DrawItemPrice(x, y, AvatarItemPrice(slot), !MyPlayerAvatar.IsItemAvailable(slot));
}

void CMyPlayerScreen::BuyItem(int32_t type, int32_t& item, int32_t price, bool refetch) {
    // A balance equal to the price is enough: 500 buys an item at 500, while 499 brings the
    // warning and leaves the item id untouched.
    if (PlayerInventory.GetBalance() < price) {
        GeneralDialog.QueueWarning(m_pszNoMoneyTitle, m_pszNoMoneyText);
        return;
    }
    ServerOperation.QueuePurchasingItem(item);
    if (!refetch) return;
    // The id is a reference to the caller's own selection, so it is cleared only after the
    // purchase has been queued with it. Without refetch the selection stays.
    item = -1;
    ServerOperation.QueueGettingAvailableItems(type, 0);
}
