/*
 * Runs two tabs from one class, each instance driven by a constant table of pages and rows bound
 * to avatar slots. The chosen items live in MyPlayerAvatar, not in the spinners: Process steps the
 * slot there and refreshes the preview, and UpdateWidgets copies the resulting index and limits
 * back to the spinner. Render then draws the item's name over the emptied spinner field, with its
 * price beside it. Widget arrays run parallel to the config's rows and pages, so one index serves
 * the table entry, its widgets and its tips.
 */
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_AvatarItems.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/PlayerAvatar/UIPlayerAvatar.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerAvatar.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace {
namespace SC = ScreenContract;
using Tab = CMyPlayerScreen_AvatarItems;
using P = CUIPlayerAvatar;

// Passed to BuyItem as the first argument for every purchase made here, where the Abilities tab
// passes its entry number, 1 to 12.
constexpr int32_t c_iItemMall = 31;
constexpr int32_t c_iRestoreIcon = 24;
constexpr float c_fSpinnerX = 167.0f, c_fSpinnerWidth = 184.0f, c_fSpinnerLabelWidth = 140.0f;
constexpr float c_fNameWidth = 174.0f;

// Part masks shared by several rows and pages. They name what the preview has to compose again, so
// a step in eye colour, for instance, need not touch the meshes.
constexpr uint32_t c_uFaceAndBody = P::ePart_Face | P::ePart_Body;
constexpr uint32_t c_uFaceAndEyes = P::ePart_Face | P::ePart_Eyes;

// clang-format off
constexpr Tab::SPage c_aAvatarPages[] = {
    {44, u"PSTBGBO", u"PSTTBS", "Body", u"PSTTRBS", c_uFaceAndBody | P::ePart_Boots, [] { MyPlayerAvatar.ResetBody(); }},
    {45, u"PSTBGHE", u"PSTTHS", "Head", u"PSTTRHS", P::ePart_Meshes | P::ePart_Hair, [] { MyPlayerAvatar.ResetHead(); }},
    {46, u"PSTBGFA", u"PSTTFS", "Face", u"PSTTRFS", c_uFaceAndEyes, [] { MyPlayerAvatar.ResetFace(); }},
    {47, u"PSTBFH", u"PSTTFHS", "Facial Hair", u"PSTTRFH", c_uFaceAndEyes, [] { MyPlayerAvatar.ResetFacialHair(); }},
};
// Row numbers restart at 0 on each page, and slots 7 and 11 have no row. The table holds 17 rows,
// exactly c_iMaxRows, so a further row needs that limit raised as the widget arrays are sized by
// it. Sex, Height and Build pass no parts to the refresh and are the rows left unlocked under a
// preset face.
constexpr Tab::SRow c_aAvatarRows[] = {
    {0, 0, 0, u"PSSTSX", u"PSTTCSX", nullptr, "Sex", 0, false},
    {1, 0, 1, u"PSSTHT", u"PSTTCHT", nullptr, "Height", 0, false},
    {2, 0, 2, u"PSSTBU", u"PSTTCBU", nullptr, "Build", 0, false},
    {3, 0, 3, u"PSSTSC", u"PSTTCSC", nullptr, "Skin Colour", c_uFaceAndBody, true},
    {4, 1, 0, u"PSSTHE", u"PSTTCHE", nullptr, "Head", P::ePart_Meshes | P::ePart_Face, true},
    {5, 1, 1, u"PSSTHS", u"PSTTCHS", nullptr, "Hair", P::ePart_Meshes | P::ePart_Hair, true},
    {6, 1, 2, u"PSSTHC", u"PSTTCHC", nullptr, "Hair Colour", P::ePart_Hair, true},
    {8, 2, 0, u"PSSTEC", u"PSTTCEC", nullptr, "Eye Colour", P::ePart_Eyes, true},
    {9, 2, 1, u"PSSTNC", u"PSTTCNC", nullptr, "Nose Colour", P::ePart_Face, true},
    {10, 2, 2, u"PSSTMC", u"PSTTCMC", nullptr, "Mouth Colour", P::ePart_Face, true},
    {12, 2, 3, u"PSSTCC", u"PSTTCCC", nullptr, "Cheek Colour", P::ePart_Face, true},
    {13, 2, 4, u"PSSTAC", u"PSTTCAC", nullptr, "Ear Colour", P::ePart_Face, true},
    {14, 3, 0, u"PSSTEB", u"PSTTCEB", nullptr, "Eyebrows", P::ePart_Face, true},
    {15, 3, 1, u"PSSTSB", u"PSTTCSB", nullptr, "Sideburns", P::ePart_Face, true},
    {16, 3, 2, u"PSSTMO", u"PSTTCMO", nullptr, "Moustache", P::ePart_Face, true},
    {17, 3, 3, u"PSSTBE", u"PSTTCBE", nullptr, "Beard", P::ePart_Face, true},
    {18, 3, 4, u"PSSTFHC", u"PSTTFHC", nullptr, "Facial Hair Colour", P::ePart_Face, true},
};
// The null restore functions make HasRestore false for this tab, so Create makes no restore
// buttons and Process doesn't look for them.
constexpr Tab::SPage c_aAccessoryPages[] = {
    {49, u"PSAGTBHE", u"PSAGTTHE", "Head", nullptr, 0, nullptr},
    {50, u"PSAGTBBO", u"PSAGTTBO", "Body", nullptr, 0, nullptr},
    {51, u"PSAGTBLA", u"PSAGTTLA", "Left Arm", nullptr, 0, nullptr},
    {52, u"PSAGTBRA", u"PSAGTTRA", "Right Arm", nullptr, 0, nullptr},
    {53, u"PSAGTBFE", u"PSAGTTFE", "Feet", nullptr, 0, nullptr},
};
// The two arms share their keys, on slots of their own.
constexpr Tab::SRow c_aAccessoryRows[] = {
    {19, 0, 0, u"PSAGSTHA", u"PSAGTTCHA", u"PSAGTTBHA", "Hat", P::ePart_Meshes, false},
    {20, 0, 1, u"PSAGSTBA", u"PSAGTTCBA", u"PSAGTTBBA", "Bandana", P::ePart_Meshes, false},
    {21, 0, 2, u"PSAGSTGL", u"PSAGTTCGL", u"PSAGTTBGL", "Glasses", P::ePart_Meshes, false},
    {22, 0, 3, u"PSAGSTRT", u"PSAGTTCRT", u"PSAGTTBRT", "Rear Head Tattoo", P::ePart_Meshes, false},
    {23, 1, 0, u"PSAGSTNC", u"PSAGTTCNC", u"PSAGTTBNC", "Neck Chain", P::ePart_Meshes, false},
    {24, 2, 0, u"PSAGSTAB", u"PSAGTTCAB", u"PSAGTTBAB", "Left Arm Band", P::ePart_Meshes, false},
    {25, 2, 1, u"PSAGSTWB", u"PSAGTTCWB", u"PSAGTTBWB", "Left Watch/Bracelet", P::ePart_Meshes, false},
    {26, 2, 2, u"PSAGSTHT", u"PSAGTTCHT", u"PSAGTTBHT", "Left Hand Tattoo", P::ePart_Meshes, false},
    {27, 3, 0, u"PSAGSTAB", u"PSAGTTCAB", u"PSAGTTBAB", "Right Arm Band", P::ePart_Meshes, false},
    {28, 3, 1, u"PSAGSTWB", u"PSAGTTCWB", u"PSAGTTBWB", "Right Watch/Bracelet", P::ePart_Meshes, false},
    {29, 3, 2, u"PSAGSTHT", u"PSAGTTCHT", u"PSAGTTBHT", "Right Hand Tattoo", P::ePart_Meshes, false},
    {30, 4, 0, u"PSAGSTBO", u"PSAGTTCBO", u"PSAGTTBBO", "Boots", P::ePart_Meshes | P::ePart_Boots, false},
};
// clang-format on

constexpr Tab::SConfig c_AvatarConfig = {"MyPlayerScreen_Avatar", c_aAvatarPages, int32_t(std::size(c_aAvatarPages)),
                                         c_aAvatarRows, int32_t(std::size(c_aAvatarRows)), 279.0f,
                                         [](int32_t page) { return page == 0 ? 0 : 1; }};
// The last member maps a page to a preview view. Here each page has its own, page 0 giving view 1
// and page 4 view 5, while the Avatar tab uses view 0 for its first page and view 1 for the rest.
constexpr Tab::SConfig c_AccessoriesConfig = {
    "MyPlayerScreen_Accessories", c_aAccessoryPages, int32_t(std::size(c_aAccessoryPages)), c_aAccessoryRows,
    int32_t(std::size(c_aAccessoryRows)), 280.0f, [](int32_t page) { return page + 1; }};

// Called after each step or restore. The refresh is requested even for a mask of 0, and the flag
// tells the parent screen that the avatar differs.
void Changed(uint32_t parts) {
    MyScreensNeighbours.RefreshAvatarPreview(parts);
    MyPlayerScreen.m_bAvatarChanged = true;
}
} // namespace

// Each instance keeps a reference to its config, not a copy, so the configs have to be objects of
// static lifetime like these.
CMyPlayerScreen_AvatarItems MyPlayerScreen_Avatar(c_AvatarConfig);
CMyPlayerScreen_AvatarItems MyPlayerScreen_Accessories(c_AccessoriesConfig);

// Goes from the slot to the chosen index in MyPlayerAvatar, then to that entry of the slot's list
// in PlayerAvatar. The pointer refers to a record inside the listed item, so callers here use it
// at once and don't keep it.
const SPlayerItem* CurrentAvatarItem(int32_t slot) {
    const CPlayerAvatar::SItem* item = PlayerAvatar.Item(slot, MyPlayerAvatar.ItemListIndex(slot));
    return item ? &item->Record : nullptr;
}

int32_t AvatarItemPrice(int32_t slot) {
    const SPlayerItem* item = CurrentAvatarItem(slot);
    // The unsigned price is capped before the cast: 3,000,000,000 becomes 2,147,483,647 instead of
    // turning negative. With no listed item the price is 0.
    return item ? int32_t(std::min<uint32_t>(item->m_uPrice, 0x7FFFFFFFu)) : 0;
}

// Selected gives a negative index when no preset is chosen, so preset 0 counts as assigned.
bool CMyPlayerScreen_AvatarItems::IsPresetAssigned() { return PlayerAvatarPresets.Selected() >= 0; }

// Page 0 answers for the whole config. A config must therefore give a restore function to all of
// its pages or to none, since Process calls the page's function without testing it.
bool CMyPlayerScreen_AvatarItems::HasRestore() const { return m_Config.pPages[0].pfnRestore != nullptr; }

bool CMyPlayerScreen_AvatarItems::Create() {
    // The frame wants the icons as one array, so they are gathered from the page table. The page
    // count must not exceed c_iMaxPages.
    int32_t icons[SMyPlayerTabFrame::c_iMaxPages] = {};
    for (int32_t p = 0; p < m_Config.iNumPages; ++p) icons[p] = m_Config.pPages[p].iIcon;
    if (!m_Frame.Create(icons, m_Config.iNumPages)) return false;
    QvDialogBoxInst* d = m_Frame.m_pDialog;
    for (int32_t r = 0; r < m_Config.iNumRows; ++r) {
        const float y = SMyPlayerTabFrame::RowY(m_Config.pRows[r].iRow);
        // The spinner and the Buy button share the same y, which puts them on one line. Rows of
        // different pages overlap here, and UpdateWidgets shows those of the open page only.
        if (!UIComponentFactory.CreateDarkBlueHorizSpinner(d, c_fSpinnerX, y, c_fSpinnerWidth, c_fSpinnerLabelWidth,
                                                           m_apSpinners[r]) ||
            !m_Frame.CreateBuyButton(y, m_apBuy[r]))
            return false;
        // The value is an index into the slot's list, so it starts at 0 and is clamped. The upper
        // limit depends on the list and is set in Show and UpdateWidgets.
        m_apSpinners[r]->m_iMinimum = 0;
        m_apSpinners[r]->m_iLimitMode = QvSpinnerLimitMode_Clamp;
    }
    // One restore button is made for each page, all at the same place, and UpdateWidgets shows the
    // one whose page is open.
    if (!HasRestore()) return true;
    for (int32_t p = 0; p < m_Config.iNumPages; ++p)
        if (!UIComponentFactory.CreateLightOrangeRoundedTextButton(d, 194, 329, 174, c_iRestoreIcon, m_apRestore[p]))
            return false;
    return true;
}

void CMyPlayerScreen_AvatarItems::Destroy() {
    using UIWidgets::Free;
    // The buttons and spinners are freed before the frame, which holds the dialog they were
    // created on.
    for (QvTextButtonInst*& b : m_apRestore) Free(b);
    for (QvTextButtonInst*& b : m_apBuy) Free(b);
    for (QvHorizSpinnerInst*& s : m_apSpinners) Free(s);
    m_Frame.Destroy();
}

void CMyPlayerScreen_AvatarItems::Show() {
    for (int32_t r = 0; r < m_Config.iNumRows; ++r) {
        QvHorizSpinnerInst* s = m_apSpinners[r];
        if (!s) continue;
        const int32_t slot = m_Config.pRows[r].iSlot;
        // The maximum is the last index, so five items give 4. An empty list would give -1 and is
        // raised to 0 to keep the maximum from falling below the minimum.
        s->m_iMaximum = std::max(PlayerAvatar.NumItems(slot) - 1, 0);
        s->m_iValue = MyPlayerAvatar.ItemListIndex(slot);
    }
}

void CMyPlayerScreen_AvatarItems::Localise() {
    const char16_t* labels[SMyPlayerTabFrame::c_iMaxPages] = {};
    const char16_t* tips[SMyPlayerTabFrame::c_iMaxPages] = {};
    for (int32_t p = 0; p < m_Config.iNumPages; ++p) {
        labels[p] = m_Config.pPages[p].szLabelKey;
        tips[p] = m_Config.pPages[p].szTipKey;
        if (m_apRestore[p] && m_apRestore[p]->m_pLabel && m_apRestore[p]->m_pLabel->m_pText)
            m_apRestore[p]->m_pLabel->m_pText->SetText(UICommon.GetText(CUICommon::UITBRD));
        m_apszRestoreTips[p] =
            m_Config.pPages[p].szRestoreTipKey ? MainFastFindString(m_Config.pPages[p].szRestoreTipKey) : u"";
    }
    m_Frame.LocalisePages(labels, tips);
    for (int32_t r = 0; r < m_Config.iNumRows; ++r) {
        const SRow& row = m_Config.pRows[r];
        if (m_apSpinners[r] && m_apSpinners[r]->m_pEditBox && m_apSpinners[r]->m_pEditBox->m_pLabel)
            m_apSpinners[r]->m_pEditBox->m_pLabel->SetText(MainFastFindString(row.szLabelKey));
        m_apszSpinnerTips[r] = MainFastFindString(row.szSpinnerTipKey);
        // A missing tip stays null instead of becoming empty text, because UpdateToolTips tests
        // the pointer to decide whether the button has a tip. All rows of the Avatar tab take this
        // path.
        m_apszBuyTips[r] = row.szBuyTipKey ? MainFastFindString(row.szBuyTipKey) : nullptr;
        if (m_apBuy[r] && m_apBuy[r]->m_pLabel && m_apBuy[r]->m_pLabel->m_pText)
            m_apBuy[r]->m_pLabel->m_pText->SetText(MyPlayerScreen.m_pszBuyLabel);
    }
}

void CMyPlayerScreen_AvatarItems::Process() {
    if (!m_Frame.m_pDialog) return;
    const char* object = m_Config.szObject;
    const char* words[SMyPlayerTabFrame::c_iMaxPages] = {};
    for (int32_t p = 0; p < m_Config.iNumPages; ++p) words[p] = m_Config.pPages[p].szWord;
    m_Frame.ProcessPages(object, words);
    const int32_t page = m_Frame.m_iPage;
    for (int32_t r = 0; r < m_Config.iNumRows; ++r) {
        const SRow& row = m_Config.pRows[r];
        const QvHorizSpinnerInst* s = m_apSpinners[r];
        if (row.iPage != page || !s) continue;
        // The step is made on the avatar, and the spinner's own value is left alone. UpdateWidgets
        // later copies the new index into it.
        if (Pressed(s->m_pFirstArrow)) {
            MyPlayerAvatar.SelectPreviousItem(row.iSlot);
            Changed(row.uRefresh);
        }
        if (Pressed(s->m_pSecondArrow)) {
            MyPlayerAvatar.SelectNextItem(row.iSlot);
            Changed(row.uRefresh);
        }
    }
    // The page is range-checked before it indexes the buttons, as the frame's page number comes
    // from outside this class.
    if (HasRestore() && page >= 0 && page < m_Config.iNumPages && Pressed(m_apRestore[page])) {
        const SPage& p = m_Config.pPages[page];
        // The report joins the page's word to the action, as in "Body Restore Defaults".
        SC::ReportButtonPress(object, (std::string(p.szWord) + " Restore Defaults").c_str());
        p.pfnRestore();
        Changed(p.uRestoreRefresh);
    }
    // Buy presses are handled in a second loop, after the steps and the restore. The id and price
    // are thus those of the item chosen at the end of this pass.
    for (int32_t r = 0; r < m_Config.iNumRows; ++r) {
        const SRow& row = m_Config.pRows[r];
        if (row.iPage != page || !Pressed(m_apBuy[r])) continue;
        SC::ReportButtonPress(object, (std::string("Buy ") + row.szWord).c_str());
        int32_t id = MyPlayerAvatar.ItemId(row.iSlot);
        MyPlayerScreen.BuyItem(c_iItemMall, id, AvatarItemPrice(row.iSlot), false);
    }
}

void CMyPlayerScreen_AvatarItems::UpdateToolTips() {
    m_Frame.PageToolTips();
    const int32_t page = m_Frame.m_iPage;
    for (int32_t r = 0; r < m_Config.iNumRows; ++r) {
        if (m_Config.pRows[r].iPage != page) continue;
        const QvHorizSpinnerInst* s = m_apSpinners[r];
        // Hovering either arrow brings up the tip, but it is attached to the whole spinner.
        for (const QvGraphButtonInst* arrow : {s->m_pFirstArrow, s->m_pSecondArrow})
            if (arrow && arrow->IsVisible && arrow->IsMouseOver) SC::SetToolTip(s, m_apszSpinnerTips[r]);
        if (m_apszBuyTips[r] && m_apBuy[r]->IsVisible && m_apBuy[r]->IsMouseOver)
            SC::SetToolTip(m_apBuy[r], m_apszBuyTips[r]);
    }
    if (HasRestore() && page >= 0 && page < m_Config.iNumPages && m_apRestore[page] &&
        m_apRestore[page]->IsMouseOver)
        SC::SetToolTip(m_apRestore[page], m_apszRestoreTips[page]);
}

void CMyPlayerScreen_AvatarItems::UpdateWidgets() {
    if (!m_Frame.m_pDialog) return;
    const int32_t page = m_Frame.m_iPage;
    for (int32_t r = 0; r < m_Config.iNumRows; ++r) {
        const SRow& row = m_Config.pRows[r];
        QvHorizSpinnerInst* s = m_apSpinners[r];
        const bool shown = row.iPage == page;
        SetHorizSpinnerVisible(s, shown);
        m_apBuy[r]->IsVisible = shown;
        // The count and index are read again on every pass, so a changed list or a restored
        // default reaches the spinner without another Show.
        const int32_t count = PlayerAvatar.NumItems(row.iSlot);
        const int32_t at = MyPlayerAvatar.ItemListIndex(row.iSlot);
        const bool locked = IsLocked(row);
        s->m_iMaximum = std::max(count - 1, 0);
        s->m_iValue = at;
        // The arrows go dead at the ends of the list. With five items and index 4, the first stays
        // enabled and the second is disabled, as 4 < 4 fails. With an empty list and index 0 both
        // are disabled.
        s->m_pFirstArrow->IsEnabled = !locked && at > 0;
        s->m_pSecondArrow->IsEnabled = !locked && at < count - 1;
        // Buy is offered only for an item the player can't use yet. The preset lock plays no part
        // here: it stops the arrows, not the purchase.
        m_apBuy[r]->IsEnabled = !MyPlayerAvatar.IsItemAvailable(row.iSlot);
    }
    for (int32_t p = 0; p < m_Config.iNumPages; ++p)
        if (m_apRestore[p]) {
            m_apRestore[p]->IsVisible = p == page;
            m_apRestore[p]->IsEnabled = !IsPresetAssigned();
        }
    // The dialog is updated before the fields are emptied below, so text the update may leave in
    // them is gone by the time Render draws the dialog. The result is kept for the view request at
    // the end.
    const bool active = m_Frame.UpdateDialog();
    // The field shows no number: the item's name is drawn over it.
    for (int32_t r = 0; r < m_Config.iNumRows; ++r)
        if (m_apSpinners[r]->m_pEditBox) m_apSpinners[r]->m_pEditBox->SetText(u"");
    // The view request is shared with the other tabs, so a tab that isn't active must leave it
    // alone.
    if (active) UIPlayerAvatar.m_iRequestedView = m_Config.pfnView(page);
}

void CMyPlayerScreen_AvatarItems::Render() {
    if (!m_Frame.m_pDialog) return;
    m_Frame.RenderFrame();
    const float x = m_Frame.X(), y = m_Frame.Y();
    const int32_t alpha = MyPlayerScreen.Alpha();
    for (int32_t r = 0; r < m_Config.iNumRows; ++r) {
        const SRow& row = m_Config.pRows[r];
        if (row.iPage != m_Frame.m_iPage) continue;
        const float rowY = y + SMyPlayerTabFrame::RowY(row.iRow) + 3;
        const SPlayerItem* item = CurrentAvatarItem(row.iSlot);
        // A locked row draws no name, since a preset face stands in for its choice, but its price
        // is still drawn.
        if (item && !IsLocked(row)) DrawTabText(x + m_Config.fNameX, rowY, c_fNameWidth, item->m_szName, alpha);
        MyPlayerScreen.DrawAvatarItemPrice(x + SMyPlayerTabFrame::c_fPriceX, rowY, row.iSlot);
    }
}
