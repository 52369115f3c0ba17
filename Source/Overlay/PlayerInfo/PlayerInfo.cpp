/*
 * Draws a table of slots over a dialog while a key is held. Init builds the widgets, Localise
 * fetches the texts and PollKey sets the flag that Render tests. Render draws the dialog, then
 * writes the cells itself with the GUI font, taking each row fresh from SlotRow, so names, states
 * and pings are not cached here. A null m_pDialog stands for "no table" and makes Render do
 * nothing.
 */
#include "Overlay/PlayerInfo/PlayerInfo.h"

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Control/HumanControl/HumanControl.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/Ping/Ping.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvInput/QvInput.h"
#include "Team/Team.h"

CPlayerInfoOverlay PlayerInfoOverlay;

namespace {

// The order is that of m_apszTexts: 0 to 3 head the four columns, 4 and 5 are the team words that
// SlotRow picks.
constexpr const char16_t* c_apszKeys[6] = {u"PIOTPOS", u"PIOTUN", u"PIOTCS", u"PIOTPNG", u"PIOTRE", u"PIOTBL"};
constexpr float c_afBoundaries[6] = {16.0f, 136.0f, 296.0f, 456.0f, 556.0f, 560.0f};
constexpr float c_fFontSize = 24.0f, c_fRowStep = 28.0f;

// Nulling the pointer makes a second Release harmless, which Init relies on when it starts by
// releasing.
template <class T>
void ReleaseInst(T*& inst) {
    if (inst) inst->Release();
    inst = nullptr;
}

// A text is null until Localise has run, and a u16string must not be built from null.
const char16_t* OrEmpty(const char16_t* text) { return text ? text : u""; }

} // namespace

bool CPlayerInfoOverlay::Init() {
    Release();
    if (!UserInterfaceSettings.m_bUserInterfaceIsEnabled) return true;
    CUIComponentFactory& f = UIComponentFactory;
    // Without the front end's templates (a tool's match) there is no table.
    if (!f.CreateDarkBlueTransparentDialogBox(m_pDialog, c_fX, c_fY, c_fWidth, c_fHeight, -1, nullptr)) {
        Release();
        return true;
    }
    // Made with zero x and width; Render gives each panel the place and size of its column.
    for (QvStaticGraphInst*& panel : m_apPanels)
        if (!f.CreateColumnPanel(m_pDialog, 0.0f, 46.0f, 0.0f, 296.0f, panel)) return false;
    if (!f.CreatePlayer02Pictorial(m_pDialog, 10.0f, 9.0f, 154.0f, 332.0f, m_apPictures[0])) return false;
    if (!f.CreatePlayer04Pictorial(m_pDialog, 480.0f, 9.0f, 182.0f, 320.0f, m_apPictures[1])) return false;
    if (!f.CreateHeadingIconText(m_pDialog, 16.0f, 16.0f, c_fWidth - 32.0f, 26, m_pHeading)) return false;
    if (!f.CreateVertDivider(m_pDialog, 46.0f, 46.0f + 343.0f, m_pDivider, 6)) return false;
    // Bounded by the divider's own control count as well, so a divider with fewer controls is not
    // overrun.
    for (int32_t i = 0; i < 6 && i < m_pDivider->m_iControlCount; ++i)
        m_pDivider->m_pControls[i].m_fX = c_afBoundaries[i];
    return true;
}

void CPlayerInfoOverlay::Release() {
    // The components before the dialog that lists them.
    ReleaseInst(m_pDivider);
    ReleaseInst(m_pHeading);
    for (QvStaticGraphInst*& picture : m_apPictures) ReleaseInst(picture);
    for (QvStaticGraphInst*& panel : m_apPanels) ReleaseInst(panel);
    ReleaseInst(m_pDialog);
}

// The heading's text lives in the widget, so this has to run after Init has made it, and again
// after another Init. The other texts are kept as pointers, which Release leaves alone.
void CPlayerInfoOverlay::Localise() {
    if (!UserInterfaceSettings.m_bUserInterfaceIsEnabled) return;
    if (m_pHeading && m_pHeading->m_pText) m_pHeading->m_pText->SetText(MainFastFindString(u"PIOTPI"));
    for (int32_t i = 0; i < 6; ++i) m_apszTexts[i] = MainFastFindString(c_apszKeys[i]);
}

void CPlayerInfoOverlay::PollKey() { m_bShown = QvInput.IsKeyDown(c_uTabScanCode); }

CPlayerInfoOverlay::SRow CPlayerInfoOverlay::SlotRow(int32_t team, int32_t player) const {
    SRow row;
    SCell& position = row.aCells[0];
    position.sText = OrEmpty(m_apszTexts[team == 0 ? 4 : 5]);
    position.sText += u' ';
    // Slots count from 0 but labels from 1: player 1 of team 0 reads as text 4, a space and "2".
    // The digits are ASCII, so widening char by char is enough.
    for (char c : std::to_string(player + 1)) position.sText += char16_t(c);
    position.uColour = Team.MainColour(team, CTeam::eKitType_Outfield);
    position.uBorder = Team.PatternColour(team, CTeam::eKitType_Outfield);
    // A peer's name: drawn as text, never as a format.
    const bool person = MultiHumanControl.IsControlled(team, player);
    row.aCells[1].sText = PlayerAttribs.PlayerName(team, player);
    row.aCells[1].uColour = person ? c_uWhite : c_uBotName;
    // Without a person in the slot, cells 2 and 3 keep their empty text, which draw skips.
    if (!person) return row;
    const int32_t userId = PlayerAttribs.PlayerId(team, player);
    // A negative id has no client state to ask for; the ping cell is still filled.
    if (userId >= 0) ClientStatus.GetStateNameAndColForPlayer(row.aCells[2].sText, row.aCells[2].uColour, userId);
    Ping.GetInfoStringAndColForPlayer(row.aCells[3].sText, row.aCells[3].uColour, team, player, true);
    return row;
}

void CPlayerInfoOverlay::Render() {
    if (!m_bShown || !m_pDialog) return;
    m_pDialog->Update();
    m_pDialog->Render();
    for (int32_t i = 0; i < 2; ++i) {
        // Panels 0 and 1 go behind columns 1 and 3, the name and the ping.
        const int32_t column = 1 + 2 * i;
        m_apPanels[i]->m_Position.x = c_afColumnX[column];
        m_apPanels[i]->m_Size.x = c_afColumnWidth[column];
    }
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    const float x = m_pDialog->m_Position.x;
    auto draw = [&](int32_t column, float y, const SCell& cell) {
        if (cell.sText.empty()) return;
        // The style is set for each cell because the colour differs; the shadow settings follow it
        // so that they hold for this text.
        SetUIGlyphFontStyle(c_fFontSize, c_fFontSize, cell.uColour);
        font->m_fShadowOffsetX = font->m_fShadowOffsetY = 1.0f;
        font->m_uShadowColour = cell.uBorder;
        // The text is inset by 4 units on both sides: column 0 starts at 16 + 4 = 20 and is 80 - 8
        // = 72 wide.
        font->RenderText(x + c_afColumnX[column] + 4.0f, y, c_afColumnWidth[column] - 8.0f, cell.sText.c_str(),
                         QvFontFormat_Centred, QvFontStyle_Bordered, true);
    };
    float y = m_pDialog->m_Position.y + 56.0f;
    for (int32_t column = 0; column < c_iColumns; ++column) draw(column, y, SCell{OrEmpty(m_apszTexts[column])});
    y += c_fRowStep;
    // Measured from the dialog's top, the headings are at 56, the first team's rows at 96, 124,
    // 152 and 180, and the second's at 220, 248, 276 and 304. Player 0 is left out, so each team
    // has four rows.
    for (int32_t team = 0; team < 2; ++team) {
        y += 12.0f;
        for (int32_t player = 1; player < 5; ++player) {
            const SRow row = SlotRow(team, player);
            for (int32_t column = 0; column < c_iColumns; ++column) draw(column, y, row.aCells[column]);
            y += c_fRowStep;
        }
    }
    RenderUIFontText();
}
