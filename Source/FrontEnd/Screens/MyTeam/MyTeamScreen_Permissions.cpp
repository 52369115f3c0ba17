/*
 * Turns the team's permission records into a grid of check boxes, and a changed box into a request
 * to the server. Show clears the grid and may queue the fetch; ApplyPermissions then copies the
 * records into the boxes and the shadow, and only after that does Process compare the two. The
 * shadow holds the flags last applied or sent, so a difference between it and a box is an edit not
 * yet queued. SelectLocalMember finds the user's own record, from which UpdateWidgets works out
 * the rows that can be edited. A row number is an index into the records, whose count is read
 * afresh on use.
 */
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Permissions.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/FrontEndObjects/ScreenManagerNeighbours.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/LogIn/LogIn.h"
#include "Network/Teams/TeamManager.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvVertDivider.h"

CMyTeamScreen_Permissions MyTeamScreen_Permissions;

namespace {
namespace SC = ScreenContract;
using UIWidgets::Free;
using P = CMyTeamScreen_Permissions;

// Tip texts for boxes the user may change, indexed by flag like the record's flags, so the order
// here must follow the record's. The table below holds the texts for boxes that are locked.
constexpr const char16_t* c_aszCanKeys[P::c_iFlags] = {u"MTSETTSTP", u"MTSETTRTM", u"MTSETTSTM", u"MTSETTJNT",
                                                       u"MTSETTCJC", u"MTSETTMTK", u"MTSETTMTS"};
constexpr const char16_t* c_aszCannotKeys[P::c_iFlags] = {u"MTSDTTSTP", u"MTSDTTRTM", u"MTSDTTSTM", u"MTSDTTJNT",
                                                          u"MTSDTTCJC", u"MTSDTTMTK", u"MTSDTTMTS"};
constexpr float c_fRowsX = 20, c_fRowsW = 670, c_fNameColumnEnd = 206, c_fHeadingY = 57, c_fPanelY = 52;
constexpr uint32_t c_uSelectorColour = 0x60000000, c_uHeadingColour = 0xFF40FF40, c_uNameColour = 0xFFFFFFFF;
constexpr int32_t c_iNameUnits = 16;

// A record's manager byte and seven flags, as the record holds them.
struct SFlags {
    uint8_t uManager;
    uint8_t auFlags[P::c_iFlags];
};
SFlags FlagsOf(const STeamPermission& p) {
    // Stops the build if the record's words and the struct's eight bytes ever differ in size,
    // since the copy below would then read or fill the wrong amount.
    static_assert(sizeof(SFlags) == sizeof p.aiWords);
    SFlags f;
    std::memcpy(&f, p.aiWords, sizeof f);
    return f;
}

// Both names are cut to the same length before they are compared, so a long login name still
// matches a record that holds its shortened form. An empty name matches nothing, not even another
// empty one.
bool SameName(const char16_t* a, const char16_t* b) {
    char16_t x[c_iNameUnits], y[c_iNameUnits];
    CopyCut(x, c_iNameUnits, a);
    CopyCut(y, c_iNameUnits, b);
    return x[0] && std::u16string_view(x) == std::u16string_view(y);
}
} // namespace

int32_t CMyTeamScreen_Permissions::ShownRows() {
    return std::min<int32_t>(c_iRows, int32_t(TeamManager.Permissions().size()));
}

bool CMyTeamScreen_Permissions::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, SC::c_fHiddenX + 28, SC::c_fScreenY + 43, 690, 438, 0, nullptr))
        return false;
    QvDialogBoxInst* d = m_pDialog;
    if (!f.CreateGreenPanel(d, 17, c_fPanelY, 656, 371, m_pPanel) ||
        !f.CreateColumnPanel(d, 20, 55, 651, 24, m_pColumns) || !f.CreateVertDivider(d, 55, 371, m_pDivider, 1) ||
        !f.CreateScenePictorial(d, 17, 52, 656, 371, m_pScene) || !f.CreateSeparator(d, 20, 80, 651, 1, m_pSeparator) ||
        !f.CreateFaintSelector(d, m_pHover) || !f.CreateSelector(d, m_pSelection))
        return false;
    // The divider goes to x 206, ten units left of the first box column at 216. The count is
    // checked because the control array is indexed directly.
    if (m_pDivider->m_iControlCount > 0) m_pDivider->m_pControls[0].m_fX = c_fNameColumnEnd;
    // Boxes stand on a 24-unit grid that starts at 216, 81: row 2, flag 3 lands at 288, 129. The
    // seventh column is created too, because its box takes part in the comparison in Process,
    // although UpdateWidgets keeps it hidden.
    for (int32_t r = 0; r < c_iRows; ++r)
        for (int32_t c = 0; c < c_iFlags; ++c)
            if (!f.CreateSmallDarkBlueCheckBox(d, c_fBoxX + c_fStep * float(c), c_fBoxY + c_fStep * float(r), 0,
                                               m_apBoxes[r][c]))
                return false;
    m_pSelection->m_uColour = c_uSelectorColour;
    m_pHover->IsVisible = m_pSelection->IsVisible = false;
    return true;
}

void CMyTeamScreen_Permissions::Destroy() {
    // The widgets placed on the dialog go before the dialog itself. The loop takes the pointers by
    // reference so that Free gets the array's own entries and not copies.
    for (auto& row : m_apBoxes)
        for (QvCheckBoxInst*& b : row) Free(b);
    Free(m_pSelection);
    Free(m_pHover);
    Free(m_pSeparator);
    Free(m_pScene);
    Free(m_pDivider);
    Free(m_pColumns);
    Free(m_pPanel);
    Free(m_pDialog);
}

void CMyTeamScreen_Permissions::Show() {
    if (MyTeamScreen.m_iTab == CMyTeamScreen::eTab_Permissions && CMyTeamScreen::HasTeam())
        ServerOperation.QueueGettingTeamPermissions();
    // Boxes start locked and unticked, and stay locked until the local row is known, because
    // UpdateWidgets leaves IsEnabled alone while that row is -1.
    for (auto& row : m_apBoxes)
        for (QvCheckBoxInst* b : row)
            if (b) b->IsEnabled = b->IsChecked = false;
    UserInterface.m_iHoveredRow = -1;
    m_iHovered = -1;
    m_iLocalRow = -1;
    // Must go with the clearing of the boxes. The shadow still holds the former flags, so with
    // this left true Process would take the emptied boxes for edits and send them.
    m_bLoaded = false;
}

void CMyTeamScreen_Permissions::Localise() {
    m_pszNameHeading = MainFastFindString(u"MTSPHTUN1");
    m_pszFlagsHeading = MainFastFindString(u"MTSPHPER");
    for (int32_t c = 0; c < c_iFlags; ++c) {
        m_apszCanTips[c] = MainFastFindString(c_aszCanKeys[c]);
        m_apszCannotTips[c] = MainFastFindString(c_aszCannotKeys[c]);
    }
}

void CMyTeamScreen_Permissions::Animate() { MyTeamScreen.PlaceTab(m_pDialog); }

void CMyTeamScreen_Permissions::RefreshIfShown() {
    if (MyTeamScreen.ShouldRefresh(CMyTeamScreen::eTab_Permissions)) ServerOperation.QueueGettingTeamPermissions();
}

// Writes box and shadow together, so Process finds no difference and does not send the server's
// own answer back. The shadow keeps the raw byte while the box gets only on or off.
void CMyTeamScreen_Permissions::ApplyPermissions() {
    const std::vector<STeamPermission>& records = TeamManager.Permissions();
    for (int32_t r = 0; r < ShownRows(); ++r) {
        const SFlags f = FlagsOf(records[size_t(r)]);
        for (int32_t c = 0; c < c_iFlags; ++c) {
            m_aauShadow[r][c] = f.auFlags[c];
            if (m_apBoxes[r][c]) m_apBoxes[r][c]->IsChecked = f.auFlags[c] != 0;
        }
    }
    m_bLoaded = true;
}

void CMyTeamScreen_Permissions::SelectLocalMember() {
    const std::vector<STeamPermission>& records = TeamManager.Permissions();
    m_iLocalRow = -1;
    // Searches all the records, not just the twelve shown, so the user's rights are found even
    // when their own row has no place in the grid. With no match the row stays -1 and nothing can
    // be edited.
    for (size_t i = 0; i < records.size(); ++i)
        if (SameName(records[i].szName, LogIn.GetUserName())) m_iLocalRow = int32_t(i);
}

// Three conditions must hold: the user's record has flag 0 set, the target is not a manager, and
// the target is not the user. A holder of flag 0 therefore cannot take it from themselves here.
bool CMyTeamScreen_Permissions::CanEditRow(int32_t row) const {
    const std::vector<STeamPermission>& records = TeamManager.Permissions();
    if (m_iLocalRow < 0 || records.empty() || row < 0 || row >= ShownRows()) return false;
    // The records may have shrunk since the local row was found.
    const int32_t local = std::min<int32_t>(m_iLocalRow, int32_t(records.size()) - 1);
    return FlagsOf(records[size_t(local)]).auFlags[0] != 0 && FlagsOf(records[size_t(row)]).uManager == 0 &&
           row != local;
}

void CMyTeamScreen_Permissions::Process() {
    if (!m_pDialog) return;
    const int32_t rows = ShownRows();
    // There is no scroll bar, hence the null pointer: the twelve rows are all the tab can show.
    m_iHovered = UserInterface.UpdateListHover(m_pDialog, c_fRowsX, c_fRowsX + c_fRowsW, c_fBoxY, c_fStep, nullptr,
                                               c_iRows, rows)
                     ? UserInterface.m_iHoveredRow
                     : -1;
    if (!m_bLoaded) return;
    const std::vector<STeamPermission>& records = TeamManager.Permissions();
    for (int32_t r = 0; r < rows; ++r) {
        uint8_t flags[c_iFlags];
        bool changed = false;
        for (int32_t c = 0; c < c_iFlags; ++c) {
            flags[c] = m_apBoxes[r][c] && m_apBoxes[r][c]->IsChecked ? 1 : 0;
            // Compared as on or off, not byte by byte, so a record byte of 2 beside a ticked box
            // is no change.
            changed = changed || (flags[c] != 0) != (m_aauShadow[r][c] != 0);
        }
        if (!changed) continue;
        // The hidden last flag goes back as it came.
        flags[c_iFlags - 1] = m_aauShadow[r][c_iFlags - 1];
        // The shadow takes the new flags at once, without waiting for an answer; otherwise the
        // same edit would be queued again on the next call. The request carries all seven flags of
        // the member, not only the changed one.
        std::memcpy(m_aauShadow[r], flags, sizeof flags);
        ServerOperation.QueueSettingTeamPermissions(records[size_t(r)].iPlayerID, flags);
    }
}

void CMyTeamScreen_Permissions::UpdateToolTips() {
    if (!m_pDialog || !QvGUI.m_pMouse) return;
    const std::vector<STeamPermission>& records = TeamManager.Permissions();
    const QvVec2 mouse = QvGUI.m_pMouse->m_Position;
    for (int32_t r = 0; r < ShownRows(); ++r)
        for (int32_t c = 0; c < c_iShownFlags; ++c) {
            const QvCheckBoxInst* b = m_apBoxes[r][c];
            if (!b || !b->IsVisible) continue;
            // The box's rectangle is tested by hand for locked boxes, while enabled ones go by
            // IsMouseOver. The right and lower edges are exclusive, so touching boxes never both
            // count as hit.
            const bool inside = mouse.x >= b->m_ScreenPos.x && mouse.x < b->m_ScreenPos.x + b->m_Size.x &&
                                mouse.y >= b->m_ScreenPos.y && mouse.y < b->m_ScreenPos.y + b->m_Size.y;
            if (b->IsEnabled ? !b->IsMouseOver : !inside) continue;
            const char16_t* tip = b->IsEnabled ? m_apszCanTips[c] : m_apszCannotTips[c];
            char16_t name[c_iNameUnits];
            CopyCut(name, c_iNameUnits, records[size_t(r)].szName);
            // The tip text has one string argument, the member's name, and the key passed must
            // belong to the same table as the tip.
            const std::u16string text = FormatLocalisedText(b->IsEnabled ? c_aszCanKeys[c] : c_aszCannotKeys[c], tip,
                                                            "s", {SLocalisedArg(name)});
            SC::SetToolTip(b, text.c_str());
        }
}

void CMyTeamScreen_Permissions::UpdateWidgets() {
    if (!m_pDialog) return;
    const int32_t rows = ShownRows();
    for (int32_t r = 0; r < c_iRows; ++r) {
        const bool editable = CanEditRow(r);
        for (int32_t c = 0; c < c_iFlags; ++c) {
            QvCheckBoxInst* b = m_apBoxes[r][c];
            if (!b) continue;
            b->IsVisible = r < rows && c < c_iShownFlags;
            if (m_iLocalRow >= 0) b->IsEnabled = editable;
        }
    }
    const bool free =
        ScreenManager.m_iOverlay == CScreenManager::eOverlay_None && !ScreenManagerNeighbours.IsBuddyListWindowOpen();
    m_pHover->IsVisible = free && m_iHovered >= 0 && m_iHovered < rows;
    // Row 2 gives y 52 + 28 + 48 = 128, one unit above its boxes at 129. The maximum keeps the
    // rectangle on the first row while nothing is hovered.
    m_pHover->SetRect(c_fRowsX, c_fPanelY + 28 + c_fStep * float(std::max(m_iHovered, 0)), c_fRowsW, c_fStep);
    // With no records rows - 1 is -1, so the bar is hidden even if a local row is still
    // remembered.
    const int32_t local = std::min(m_iLocalRow, rows - 1);
    m_pSelection->IsVisible = m_iLocalRow >= 0 && local >= 0;
    m_pSelection->SetRect(c_fRowsX, c_fPanelY + 28 + c_fStep * float(std::max(local, 0)), c_fRowsW, c_fStep);
    m_pDialog->IsActive = MyTeamScreen.m_pDialog && MyTeamScreen.m_pDialog->IsActive;
    m_pDialog->Update();
}

void CMyTeamScreen_Permissions::Render() {
    if (!m_pDialog) return;
    m_pDialog->Render();
    const int32_t alpha = MyTeamScreen.Alpha();
    const float x = m_pDialog->m_Position.x, y = m_pDialog->m_Position.y;
    if (QvGlyphFontInst* font = QvGUI.m_pFontInst) {
        SetUIGlyphFontStyle(16, 16, ColourAtAlpha(c_uHeadingColour, alpha));
        font->RenderTextFitted_LeftJustified_Shadowed(x + 24, y + c_fHeadingY, c_fNameColumnEnd - 28, m_pszNameHeading);
        font->RenderTextFitted_LeftJustified_Shadowed(x + c_fNameColumnEnd + 4, y + c_fHeadingY,
                                                      671 - c_fNameColumnEnd - 8, m_pszFlagsHeading);
    }
    const std::vector<STeamPermission>& records = TeamManager.Permissions();
    for (int32_t r = 0; r < ShownRows(); ++r) {
        char16_t name[c_iNameUnits];
        CopyCut(name, c_iNameUnits, records[size_t(r)].szName);
        SetUIGlyphFontStyle(16, 16, ColourAtAlpha(c_uNameColour, alpha));
        // Names line up with the boxes: row 0 gives 57 + 24 = 81, the same as c_fBoxY.
        const float ry = y + c_fHeadingY + c_fStep * float(r + 1);
        const float w = c_fNameColumnEnd - 28;
        if (FlagsOf(records[size_t(r)]).uManager)
            DrawTeamManagerListCell(x + 24, ry, w, alpha, name, false, true);
        else
            DrawTeamPlayerListCell(x + 24, ry, w, alpha, name, false, true);
    }
    RenderUIFontText();
}
