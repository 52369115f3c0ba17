/*
 * Draws and runs a tab where each of twelve abilities has a label, a level bar, a price and a Buy
 * button, split over two pages. Create builds the widgets, Localise gives them text, and
 * SetAbilityItems copies the server's current offers into the entries. Process then turns a press
 * on the open page into a purchase request, while UpdateWidgets and Render read the levels afresh,
 * so a bought level shows without being stored here. The entry number ties it all together: it
 * indexes the widgets, label keys and offers, names the ability value, and gives the page and row
 * through PageOf and RowOf.
 */
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_Abilities.h"

#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/PlayerAvatar/UIPlayerAvatar.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Network/Inventory/Inventory.h"
#include "Player/MyPlayerAbilities.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CMyPlayerScreen_Abilities MyPlayerScreen_Abilities;

namespace {
namespace SC = ScreenContract;
using Tab = CMyPlayerScreen_Abilities;

constexpr const char* c_szObject = "MyPlayerScreen_Abilities";
constexpr int32_t c_aiPageIcons[Tab::c_iNumPages] = {41, 42}; // Movement, Skills
constexpr const char16_t* c_aszPageKeys[Tab::c_iNumPages] = {u"PSTBMOVE", u"PSTBSKIL"};
constexpr const char16_t* c_aszPageTipKeys[Tab::c_iNumPages] = {u"PSTTMOVE", u"PSTTSKIL"};
constexpr const char* c_aszPageWords[Tab::c_iNumPages] = {"Movement", "Skills"};
constexpr const char* c_aszBuyWords[Tab::c_iNumPages] = {"Buy (Movement Ability)", "Buy (Skill Ability)"};
// Indexed by entry number, so the order has to follow the ability values that Level reads. Entry 0
// has no key, and Localise skips its label.
constexpr const char16_t* c_aszLabelKeys[Tab::c_iNumEntries] = {
    nullptr,     u"PSSTSPD",  u"PSSTSSPD", u"PSSTDSPD", u"PSSTDSSPD", u"PSSTSTAM", u"PSSTSTRE",
    u"PSSTCBSK", u"PSSTHESK", u"PSSTTASK", u"PSSTSHAC", u"PSSTPAAC",  u"PSSTKIPO"};
constexpr float c_fBarX = 172.0f, c_fBarWidth = 224.0f, c_fLabelWidth = 135.0f;
constexpr float c_fLevelX = 279.0f;

// Entries count from 1 and rows from 0, so entry 1 falls on row 0. PageOf divides by the same row
// count, which keeps page and row in step.
int32_t RowOf(int32_t entry) { return (entry - 1) % SMyPlayerTabFrame::c_iRowsPerPage; }
} // namespace

int32_t CMyPlayerScreen_Abilities::PageOf(int32_t entry) {
    // Without this test entry 0 would land on page 0 whenever a page has more than one row,
    // because -1 divided by the row count truncates to 0.
    if (entry < 1 || entry >= c_iNumEntries) return -1;
    return (entry - 1) / SMyPlayerTabFrame::c_iRowsPerPage;
}

int32_t CMyPlayerScreen_Abilities::Level(int32_t entry) { return MyPlayerAbilities.GetValue(entry); }

bool CMyPlayerScreen_Abilities::Create() {
    if (!m_Frame.Create(c_aiPageIcons, c_iNumPages)) return false;
    QvDialogBoxInst* d = m_Frame.m_pDialog;
    for (int32_t i = 0; i < c_iNumEntries; ++i) {
        SEntry& e = m_aEntries[i];
        const bool shown = i > 0;
        const float y = shown ? SMyPlayerTabFrame::RowY(RowOf(i)) : 0.0f;
        if (!UIComponentFactory.CreateGreenProgressBar(d, shown ? c_fBarX : 0.0f, y, c_fBarWidth, c_fLabelWidth,
                                                       e.pBar, &e.pLabel))
            return false;
        // Entry 0 gets a plain button at the origin instead of a row's Buy button. It still needs
        // all three widgets, since UpdateWidgets sets them for every entry without a null test.
        if (shown ? !m_Frame.CreateBuyButton(y, e.pBuy)
                  : !UIComponentFactory.CreateGreenRoundedTextButton(d, 0, 0, 104, 0, e.pBuy))
            return false;
        if (!shown) e.pLabel->IsVisible = e.pBar->IsVisible = e.pBuy->IsVisible = false;
    }
    return true;
}

void CMyPlayerScreen_Abilities::Destroy() {
    using UIWidgets::Free;
    for (SEntry& e : m_aEntries) {
        Free(e.pBuy);
        Free(e.pBar);
        Free(e.pLabel);
    }
    m_Frame.Destroy();
}

void CMyPlayerScreen_Abilities::Localise() {
    m_Frame.LocalisePages(c_aszPageKeys, c_aszPageTipKeys);
    for (int32_t i = 0; i < c_iNumEntries; ++i) {
        SEntry& e = m_aEntries[i];
        if (e.pLabel && c_aszLabelKeys[i]) e.pLabel->SetText(MainFastFindString(c_aszLabelKeys[i]));
        // The word comes from the parent screen, which must already hold it in the current
        // language when this runs.
        if (e.pBuy && e.pBuy->m_pLabel && e.pBuy->m_pLabel->m_pText)
            e.pBuy->m_pLabel->m_pText->SetText(MyPlayerScreen.m_pszBuyLabel);
    }
    m_pszLevelWord = MainFastFindString(u"PSSTLEV");
    m_pszBuyTip = MainFastFindString(u"PSTTBNAL");
}

void CMyPlayerScreen_Abilities::SetAbilityItems() {
    const int32_t n = AvailableItems.GetNumItems();
    for (int32_t i = 0; i < n; ++i) {
        // The item type doubles as the entry number. If two items share a type, the later one in
        // the list wins.
        const int32_t type = AvailableItems.GetItemType(i);
        // Only ability types name an entry.
        if (type < 1 || type >= c_iNumEntries) continue;
        m_aEntries[type].iItemId = AvailableItems.GetItemID(i);
        m_aEntries[type].iPrice = AvailableItems.GetItemPrice(i);
    }
}

void CMyPlayerScreen_Abilities::Process() {
    if (!m_Frame.m_pDialog) return;
    m_Frame.ProcessPages(c_szObject, c_aszPageWords);
    for (int32_t i = 1; i < c_iNumEntries; ++i) {
        SEntry& e = m_aEntries[i];
        if (PageOf(i) != m_Frame.m_iPage || !Pressed(e.pBuy)) continue;
        // PageOf gives 0 or 1 here, as the loop starts at entry 1, so it can index the words. The
        // press is reported even when no offer is held.
        SC::ReportButtonPress(c_szObject, c_aszBuyWords[PageOf(i)]);
        // Until the next offer arrives there is nothing to buy.
        if (e.iItemId >= 0) MyPlayerScreen.BuyItem(i, e.iItemId, e.iPrice, true);
    }
}

void CMyPlayerScreen_Abilities::UpdateToolTips() {
    m_Frame.PageToolTips();
    for (const SEntry& e : m_aEntries)
        if (e.pBuy && e.pBuy->IsVisible && e.pBuy->IsMouseOver) SC::SetToolTip(e.pBuy, m_pszBuyTip);
}

void CMyPlayerScreen_Abilities::UpdateWidgets() {
    if (!m_Frame.m_pDialog) return;
    for (int32_t i = 0; i < c_iNumEntries; ++i) {
        SEntry& e = m_aEntries[i];
        const bool shown = PageOf(i) == m_Frame.m_iPage;
        const int32_t level = Level(i);
        e.pLabel->IsVisible = e.pBar->IsVisible = e.pBuy->IsVisible = shown;
        // The bar takes a fraction: level 37 gives 37 / 100 = 0.37. At level 100 the bar is full
        // and the next line disables Buy.
        e.pBar->m_fProgress = float(level) / float(c_iMaxLevel);
        e.pBuy->IsEnabled = level < c_iMaxLevel;
    }
    // Other tabs write the same view request, so it is set only when UpdateDialog returns true.
    if (m_Frame.UpdateDialog()) UIPlayerAvatar.m_iRequestedView = 0;
}

void CMyPlayerScreen_Abilities::Render() {
    if (!m_Frame.m_pDialog) return;
    m_Frame.RenderFrame();
    const float x = m_Frame.X(), y = m_Frame.Y();
    const int32_t alpha = MyPlayerScreen.Alpha();
    for (int32_t i = 1; i < c_iNumEntries; ++i) {
        if (PageOf(i) != m_Frame.m_iPage) continue;
        const int32_t level = Level(i);
        const float rowY = y + SMyPlayerTabFrame::RowY(RowOf(i)) + 3;
        // The level word is drawn as text beside the number, never as a format.
        const std::string number = std::to_string(level);
        // Each char is widened to one char16_t, which is enough because to_string yields plain
        // ASCII. Level 37 becomes the level word, a space and "37".
        const std::u16string text = std::u16string(m_pszLevelWord) + u" " + std::u16string(number.begin(), number.end());
        DrawTabText(x + c_fLevelX, rowY, c_fBarWidth, text.c_str(), alpha);
        MyPlayerScreen.DrawItemPrice(x + SMyPlayerTabFrame::c_fPriceX, rowY, m_aEntries[i].iPrice,
                                     level < c_iMaxLevel);
    }
}
