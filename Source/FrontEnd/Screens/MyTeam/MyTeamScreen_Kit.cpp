/*
 * Edits the team's two kits, five items each, and previews the choice on the avatar. TeamKit holds
 * the working choice: Process steps it when a spinner arrow fires, and UpdateWidgets copies it
 * back into the spinners, swatches and button states, so a spinner's own value is never the
 * source. The item lists, prices and colours come from PlayerKit and are looked up by slot and
 * list position. Every change of kit or item must be followed by PaintPreview, or the avatar keeps
 * the old texture. Nothing is saved until Set Team Kit queues all ten item ids.
 */
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Kit.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/PlayerAvatar/UIPlayerAvatar.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Network/Teams/TeamManager.h"
#include "Player/PlayerItemServices.h"
#include "Player/PlayerKit.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "Team/TeamKit.h"

CMyTeamScreen_Kit MyTeamScreen_Kit;

namespace {
namespace SC = ScreenContract;
using UIWidgets::Free;
using UIWidgets::SetButtonLabel;
using K = CMyTeamScreen_Kit;

constexpr const char16_t* c_aszKitKeys[K::c_iKits] = {u"MTSKTBK1", u"MTSKTBK2"};
constexpr const char16_t* c_aszKitTipKeys[K::c_iKits] = {u"MTSKTTVK1", u"MTSKTTVK2"};
// Indexed by kit, then slot. The slot order is the same in all these tables, in TeamKit and in
// PlayerKit's lists.
constexpr const char16_t* c_aszLabelKeys[K::c_iKits][K::c_iSlots] = {
    {u"MTSKSTMC1", u"MTSKSTPC1", u"MTSKSTSP1", u"MTSKSTSH1", u"MTSKSTSO1"},
    {u"MTSKSTMC2", u"MTSKSTPC2", u"MTSKSTSP2", u"MTSKSTSH2", u"MTSKSTSO2"}};
constexpr const char16_t* c_aszSpinnerTipKeys[K::c_iKits][K::c_iSlots] = {
    {u"MTSKTTMC1", u"MTSKTTPC1", u"MTSKTTSP1", u"MTSKTTSH1", u"MTSKTTSO1"},
    {u"MTSKTTMC2", u"MTSKTTPC2", u"MTSKTTSP2", u"MTSKTTSH2", u"MTSKTTSO2"}};
constexpr const char16_t* c_aszBuyTipKeys[K::c_iSlots] = {u"MTSKTTBMC", u"MTSKTTBPC", u"MTSKTTBSP", u"MTSKTTBSH",
                                                          u"MTSKTTBSO"};
// Fixed English words for the button reports, not localised. They also show the slot order: slots
// 0 and 1 are the colours, which the swatches and the clash test depend on.
constexpr const char* c_aszSlotWords[K::c_iSlots] = {"Main Colour", "Pattern Colour", "Shirt Pattern", "Shorts Pattern",
                                                     "Socks Pattern"};
constexpr int32_t c_aiKitIcons[K::c_iKits] = {73, 74};
constexpr int32_t c_iBuyIcon = 37, c_iAcceptIcon = 58;
constexpr float c_fSlotStep = 40;
constexpr uint32_t c_uHeadingColour = 0xFF40FF40, c_uNameColour = 0xFFFFFFFF;

// Fires is asked only of an arrow that is visible and enabled, so the other kit's hidden spinners
// and an arrow at the end of its list do nothing.
bool Fired(const QvGraphButtonInst* b) { return b && b->IsVisible && b->IsEnabled && b->Fires(); }
// Leaves out the enabled test that Fired makes, so a greyed arrow at the end of a list still shows
// its tip.
bool Over(const QvGraphButtonInst* b) { return b && b->IsVisible && b->IsMouseOver; }
} // namespace

// Compares the working choice with the saved one. If the saved ids cannot be had the answer is
// false, which keeps both Reset and Set Team Kit disabled.
bool CMyTeamScreen_Kit::KitsChanged() {
    int32_t saved[10] = {};
    if (!PlayerItemServices.GetTeamKitItemIds(false, saved)) return false;
    // The ten ids are flat, first kit first: i = 7 is kit 7 / 5 = 1, slot 7 % 5 = 2, the second
    // kit's shirt pattern. Process fills the list it sends in the same order.
    for (int32_t i = 0; i < 10; ++i)
        if (TeamKit.GetItem(i / c_iSlots, i % c_iSlots) != saved[i]) return true;
    return false;
}

// Covers both kits, not only the one on show, because both are saved together: one unavailable
// item on the hidden kit is enough to disable Set Team Kit.
bool CMyTeamScreen_Kit::AllAvailable() {
    for (int32_t k = 0; k < c_iKits; ++k)
        for (int32_t s = 0; s < c_iSlots; ++s)
            if (!TeamKit.IsKitItemAvailable(k, s)) return false;
    return true;
}

bool CMyTeamScreen_Kit::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, SC::c_fHiddenX + 28, SC::c_fScreenY + 43, 690, 438, 0, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    if (!f.CreateGreenPanel(d, 17, 90, 656, 333, m_pPanel) || !f.CreateColumnPanel(d, 416, 90, 120, 281, m_pColumns) ||
        !f.CreateScenePictorial(d, 17, 90, 656, 333, m_pScene) ||
        !f.CreateSeparator(d, 20, 118, 651, 1, m_apSeparators[0]) ||
        !f.CreateSeparator(d, 20, 371, 651, 1, m_apSeparators[1]))
        return false;
    for (int32_t k = 0; k < c_iKits; ++k)
        if (!f.CreateDarkBlueRoundedTextButton(d, 16 + 160.0f * float(k), 54, 160, c_aiKitIcons[k], m_apKitButtons[k]))
            return false;
    if (!f.CreateDarkBlueRoundedButton(d, 182, 335, 190, m_pReset) ||
        !f.CreateDarkBlueRoundedTextButton(d, 376, 335, 150, c_iAcceptIcon, m_pSetTeamKit))
        return false;
    // Both kits' spinners and Buy buttons are made at the same places, row s at 40 * s below the
    // first. UpdateWidgets shows one kit's set, so switching kits creates nothing.
    for (int32_t k = 0; k < c_iKits; ++k)
        for (int32_t s = 0; s < c_iSlots; ++s)
            if (!f.CreateDarkBlueHorizSpinner(d, 167, 131 + c_fSlotStep * float(s), 184, 140, m_apSpinners[k][s]) ||
                !f.CreateDarkBlueRoundedTextButton(d, 559, 128 + c_fSlotStep * float(s), 104, c_iBuyIcon,
                                                   m_apBuy[k][s]))
                return false;
    // Plain colour, no texture, over the colour spinners' boxes.
    if (!QvStaticGraph.CreateType(m_pSwatchType, "MyTeamScreen_Kit KitColour")) return false;
    const char* names[2] = {"MyTeamScreen_Kit KitMainColour", "MyTeamScreen_Kit KitPatternColour"};
    for (int32_t i = 0; i < 2; ++i) {
        // Made straight from the type and not by the factory, so each swatch must be added to the
        // dialog by hand below. The swatches are added after the spinners they cover.
        if (!m_pSwatchType->CreateInst(m_apSwatches[i], names[i])) return false;
        m_apSwatches[i]->SetRect(191, 133 + c_fSlotStep * float(i), 180, 24);
        if (m_apSwatches[i]->m_pSprite) m_apSwatches[i]->m_pSprite->SetEffectType(QvGUI.m_pColourEffect);
        if (!d->AddComponentInst(QvComponentKind_StaticGraph, m_apSwatches[i])) return false;
    }
    return true;
}

// Goes from the widgets made last back towards the dialog, with the swatches before the type they
// were made from.
void CMyTeamScreen_Kit::Destroy() {
    for (auto& row : m_apBuy)
        for (QvTextButtonInst*& b : row) Free(b);
    for (auto& row : m_apSpinners)
        for (QvHorizSpinnerInst*& s : row) Free(s);
    for (QvStaticGraphInst*& s : m_apSwatches) Free(s);
    Free(m_pSwatchType);
    Free(m_pSetTeamKit);
    Free(m_pReset);
    for (QvTextButtonInst*& b : m_apKitButtons) Free(b);
    for (QvStaticGraphInst*& s : m_apSeparators) Free(s);
    Free(m_pScene);
    Free(m_pColumns);
    Free(m_pPanel);
    Free(m_pDialog);
}

// The limit mode and the minimum are set only here, while UpdateWidgets renews the maximum and
// value. Both kits are prepared, so changing kits needs no further Show.
void CMyTeamScreen_Kit::Show() {
    for (int32_t k = 0; k < c_iKits; ++k)
        for (int32_t s = 0; s < c_iSlots; ++s)
            if (QvHorizSpinnerInst* sp = m_apSpinners[k][s]) {
                sp->m_iLimitMode = QvSpinnerLimitMode_Clamp;
                sp->m_iMinimum = 0;
                // The last valid position, so 6 items give 5. An empty list would give -1 and is
                // held at 0, so the maximum never falls below the minimum.
                sp->m_iMaximum = std::max(0, PlayerKit.NumItems(s) - 1);
                sp->m_iValue = TeamKit.GetItemListIndex(k, s);
            }
}

// Sets the texts of both kits, including the one that is hidden, so a later change of kit needs no
// new look-up.
void CMyTeamScreen_Kit::Localise() {
    for (int32_t k = 0; k < c_iKits; ++k) {
        SetButtonLabel(m_apKitButtons[k], c_aszKitKeys[k]);
        m_apszKitTips[k] = MainFastFindString(c_aszKitTipKeys[k]);
        for (int32_t s = 0; s < c_iSlots; ++s) {
            QvHorizSpinnerInst* sp = m_apSpinners[k][s];
            if (sp && sp->m_pEditBox && sp->m_pEditBox->m_pLabel)
                sp->m_pEditBox->m_pLabel->SetText(MainFastFindString(c_aszLabelKeys[k][s]));
            m_apszSpinnerTips[k][s] = MainFastFindString(c_aszSpinnerTipKeys[k][s]);
            SetButtonLabel(m_apBuy[k][s], u"PSTBBUY");
        }
    }
    for (int32_t s = 0; s < c_iSlots; ++s) m_apszBuyTips[s] = MainFastFindString(c_aszBuyTipKeys[s]);
    SetButtonLabel(m_pReset, u"MTSKTBRTK");
    SetButtonLabel(m_pSetTeamKit, u"MTSKTBSTK");
    m_pszResetTip = MainFastFindString(u"MTSKTTRTK");
    m_pszSetTip = MainFastFindString(u"MTSKTTSTK");
    m_pszPriceHeading = MainFastFindString(u"PSSTIC");
    m_pszClashTitle = MainFastFindString(u"MTSKSTKH");
    m_pszClashText = MainFastFindString(u"MTSKSTKM");
}

void CMyTeamScreen_Kit::Animate() { MyTeamScreen.PlaceTab(m_pDialog); }

// Points the avatar at the kit on show and rebuilds its texture from the current choice. It
// therefore has to run after m_iKit or TeamKit has changed, not before.
void CMyTeamScreen_Kit::PaintPreview() {
    UIPlayerAvatar.m_iKit = m_iKit;
    PlayerKit.ConstructTeamKitPreviewTexture(m_iKit, UIPlayerAvatar.m_Body.KitTexture);
    ++m_iPreviewPaints;
}

void CMyTeamScreen_Kit::Process() {
    if (!m_pDialog) return;
    // Each flag is cleared as it is read, so one press switches the kit once. This comes first so
    // that everything below, from the arrows to Buy, already works on the newly chosen kit.
    for (int32_t k = 0; k < c_iKits; ++k)
        if (std::exchange(m_KitPresses.m_abTabs[k], false)) {
            m_iKit = k;
            PaintPreview();
        }
    const int32_t k = m_iKit;
    for (int32_t s = 0; s < c_iSlots; ++s) {
        const QvHorizSpinnerInst* sp = m_apSpinners[k][s];
        if (!sp) continue;
        const bool previous = Fired(sp->m_pFirstArrow), next = Fired(sp->m_pSecondArrow);
        // The step is made in TeamKit, not in the spinner, and UpdateWidgets then shows the new
        // position.
        if (previous) TeamKit.PrevItem(k, s);
        if (next) TeamKit.NextItem(k, s);
        if (!previous && !next) continue;
        PaintPreview();
        // Set only when an item was stepped, not when the kit was merely switched; Reset clears it
        // again.
        UIPlayerAvatar.m_bKitChanged = true;
    }
    for (int32_t s = 0; s < c_iSlots; ++s) {
        if (!IsTabButtonPressed(m_apBuy[k][s])) continue;
        // The kit is numbered from 1 in the report: k = 0 and slot 0 give "Buy (Kit1) Kit Main
        // Colour".
        const std::string button = std::string("Buy (Kit") + char('1' + k) + ") Kit " + c_aszSlotWords[s];
        SC::ReportButtonPress("MyTeamScreen_Kit", button.c_str());
        // The item bought is the one now chosen in that row. If the list has no item at that
        // position the press is reported but no purchase is started.
        const SPlayerItem* item = PlayerKit.Item(s, TeamKit.GetItemListIndex(k, s));
        if (item) PlayerKit.CheckKitItemPurchase(item->m_uUniqueItemID, int32_t(item->m_uPrice));
    }
    if (IsTabButtonPressed(m_pReset)) {
        // The saved items must be back in place before the repaint, or the preview would still
        // show the dropped choice.
        PlayerKit.ApplyTeamKitItemsFromInventory();
        PaintPreview();
        UIPlayerAvatar.m_bKitChanged = false;
    }
    if (IsTabButtonPressed(m_pSetTeamKit)) {
        const CTeamKit::Kit &home = TeamKit.OwnKit(0), &away = TeamKit.OwnKit(1);
        // Compares the main colour, pattern colour and shirt pattern of the two kits; shorts and
        // socks take no part. On a clash there is only the warning: nothing is sent or reported,
        // and the choice stays as it is for the player to change.
        if (PlayerKit.DoKitColoursClash(home[0], home[1], home[2], away[0], away[1], away[2])) {
            GeneralDialog.QueueWarning(m_pszClashTitle, m_pszClashText);
        } else {
            int32_t ids[10];
            for (int32_t i = 0; i < 10; ++i) ids[i] = TeamKit.GetItem(i / c_iSlots, i % c_iSlots);
            // Both kits go in one request, even if only one item differs.
            ServerOperation.QueueSettingTeamKit(TeamManager.GetTeamID(false), ids);
            SC::ReportButtonPress("MyTeamScreen_Kit", "Set Team Kit");
        }
    }
}

// Finds the item's slot from its id, and an unknown id buys nothing. PurchaseTeamItem is given the
// category counted from 1, so a main colour, slot 0 here, is passed as 1.
void CMyTeamScreen_Kit::PurchaseKitItem(int32_t itemId, int32_t price) {
    int32_t category = 0, position = 0;
    if (!PlayerKit.FindItem(itemId, category, position)) return;
    MyTeamScreen.PurchaseTeamItem(category + 1, itemId, price, false);
}

void CMyTeamScreen_Kit::RefreshTeamInventoryIfShown() {
    if (MyTeamScreen.ShouldRefresh(CMyTeamScreen::eTab_General, CMyTeamScreen::eTab_Kit))
        ServerOperation.QueueGettingTeamInventory();
}

void CMyTeamScreen_Kit::UpdateToolTips() {
    // The kit already on show gets no tip, since pressing its button would change nothing.
    for (int32_t k = 0; k < c_iKits; ++k)
        if (k != m_iKit && IsTabButtonHovered(m_apKitButtons[k])) SC::SetToolTip(m_apKitButtons[k], m_apszKitTips[k]);
    for (int32_t s = 0; s < c_iSlots; ++s) {
        const QvHorizSpinnerInst* sp = m_apSpinners[m_iKit][s];
        // The tip belongs to the whole spinner, whichever of its arrows the mouse is over.
        if (sp && (Over(sp->m_pFirstArrow) || Over(sp->m_pSecondArrow)))
            SC::SetToolTip(sp, m_apszSpinnerTips[m_iKit][s]);
        if (IsTabButtonHovered(m_apBuy[m_iKit][s])) SC::SetToolTip(m_apBuy[m_iKit][s], m_apszBuyTips[s]);
    }
    if (IsTabButtonHovered(m_pReset)) SC::SetToolTip(m_pReset, m_pszResetTip);
    if (IsTabButtonHovered(m_pSetTeamKit)) SC::SetToolTip(m_pSetTeamKit, m_pszSetTip);
}

void CMyTeamScreen_Kit::UpdateWidgets() {
    if (!m_pDialog) return;
    const bool team = CMyTeamScreen::HasTeam();
    for (int32_t k = 0; k < c_iKits; ++k)
        for (int32_t s = 0; s < c_iSlots; ++s) {
            QvHorizSpinnerInst* sp = m_apSpinners[k][s];
            const bool current = k == m_iKit;
            SetHorizSpinnerVisible(sp, current);
            const int32_t position = TeamKit.GetItemListIndex(k, s);
            // Renewed on each call because the list's size and the position can both change while
            // the tab is open.
            sp->m_iMaximum = std::max(0, PlayerKit.NumItems(s) - 1);
            sp->m_iValue = position;
            // With 6 items, position 0 enables only the next arrow and position 5 only the
            // previous one. For an empty list the next arrow is compared with -1, not with the
            // maximum of 0, so it stays off.
            if (sp->m_pFirstArrow) sp->m_pFirstArrow->IsEnabled = position > 0;
            if (sp->m_pSecondArrow) sp->m_pSecondArrow->IsEnabled = position < PlayerKit.NumItems(s) - 1;
            m_apBuy[k][s]->IsVisible = current;
            // Buy is offered only for an item the team does not have available. The price and the
            // balance play no part in this.
            m_apBuy[k][s]->IsEnabled = team && !TeamKit.IsKitItemAvailable(k, s);
        }
    // Swatch i shows slot i of the kit on show, which holds only because the two colours are the
    // first two slots.
    for (int32_t i = 0; i < 2; ++i)
        m_apSwatches[i]->m_uColour = PlayerKit.Colour(i, TeamKit.GetItemListIndex(m_iKit, i));
    const bool changed = KitsChanged();
    m_pReset->IsEnabled = changed;
    // Needs a team, a difference from the saved kits and every chosen item available. An
    // unavailable item can thus be tried on and previewed, but not saved.
    m_pSetTeamKit->IsEnabled = team && changed && AllAvailable();
    m_pDialog->IsActive = MyTeamScreen.m_pDialog && MyTeamScreen.m_pDialog->IsActive;
    // The dialog is updated through m_KitPresses, whose tab flags Process takes. It runs after the
    // loop above so that the spinners and buttons already have their new states.
    m_KitPresses.Update(m_pDialog, m_apKitButtons, c_iKits, nullptr);
    m_KitPresses.ShowSelection(m_apKitButtons, c_iKits, m_iKit, -1, nullptr);
}

void CMyTeamScreen_Kit::Render() {
    if (!m_pDialog) return;
    // The dialog goes first because the item names are drawn over its spinners and swatches.
    m_pDialog->Render();
    const int32_t alpha = MyTeamScreen.Alpha();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (font) {
        SetUIGlyphFontStyle(20, 20, ColourAtAlpha(c_uHeadingColour, alpha));
        font->RenderText_PointCentred_Shadowed(x + 476, y + 97, m_pszPriceHeading);
    }
    for (int32_t s = 0; s < c_iSlots; ++s) {
        const SPlayerItem* item = PlayerKit.Item(s, TeamKit.GetItemListIndex(m_iKit, s));
        // A slot without an item leaves its row blank, and the rows below keep their places
        // because ry is worked out from s.
        if (!item) continue;
        // Three units below the top of the spinner in the same row: 134 against 131 for the first,
        // 174 against 171 for the second.
        const float ry = y + 134 + c_fSlotStep * float(s);
        if (font) {
            SetUIGlyphFontStyle(20, 20, ColourAtAlpha(c_uNameColour, alpha));
            font->RenderTextFitted_PointCentred_Shadowed(x + 280, ry, 174, item->m_szName);
        }
        // Drawn even when there is no font instance for the names. The last argument is true for
        // an item the team still lacks, the same test that enables its Buy button.
        MyPlayerScreen.DrawItemPrice(x + 476, ry, int32_t(item->m_uPrice), !TeamKit.IsKitItemAvailable(m_iKit, s));
    }
    RenderUIFontText();
}
