/*
 * Shows the teams entered in one tournament as numbered rows in fixed columns, and queues a new
 * server request at intervals while it is the current overlay. SetTournament stores which
 * tournament is meant; the title and the request both use that stored state. Animate copies the
 * transition's position and alpha to the dialog, and Render places its text from the same
 * transition, so frame and text move together. Render reads the teams from TournamentClient on
 * each call, as no list is kept here.
 */
#include "FrontEnd/Overlays/TournamentParticipants/TournamentParticipantsOverlay.h"

#include <algorithm>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/TournamentTexts.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Network/Tournaments/Tournaments.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

CTournamentParticipantsOverlay TournamentParticipantsOverlay;

namespace {
namespace SC = ScreenContract;
using UIWidgets::Free;
// Equals the step between neighbouring entries of c_afColumnX (25, 250, 475, 700), so the two must
// change together.
constexpr float c_fColumnW = 225;
} // namespace

// Stops at the first widget that fails and returns false; what was built by then stays in the
// members for Destroy.
bool CTournamentParticipantsOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, c_fX, c_fY, c_fWidth, c_fHeight, 69, &m_pTitle)) return false;
    QvDialogBoxInst* d = m_pDialog;
    bool ok = f.CreateGreenPanel(d, 17, 52, 916, 390, m_pPanel);
    // The height runs from y 56 to the end of the last row: 81 + 22.75 * 16 - 56 = 389.
    for (int32_t c = 0; ok && c < c_iColumns; ++c)
        ok = f.CreateColumnPanel(d, c_afColumnX[c], 56, 40, c_fRowsY + c_fRowPitch * c_iRows - 56, m_apColumns[c]);
    ok = ok && f.CreateSeparator(d, 25, c_fRowsY - 2, 904, 4, m_pSeparator) &&
         f.CreateScenePictorial(d, 30, 420, 160, 60, m_pPictorial) &&
         f.CreateGreenRoundedTextButton(d, 834, 448, 100, -1, m_pOK);
    if (!ok) return false;
    m_pOK->m_iHotKey1 = 13;
    m_pOK->m_iHotKey2 = 27;
    m_Transition.Set(c_fX, c_fY, 0);
    return true;
}

// Frees in reverse order of Create, the dialog last because the other widgets were created in it.
void CTournamentParticipantsOverlay::Destroy() {
    Free(m_pOK);
    Free(m_pPictorial);
    Free(m_pSeparator);
    for (QvStaticGraphInst*& g : m_apColumns) Free(g);
    Free(m_pPanel);
    Free(m_pTitle);
    Free(m_pDialog);
}

void CTournamentParticipantsOverlay::FadeIn() { SC::PlaceOverlayHidden(m_Transition); }

// Sends no request itself: it restarts the countdown, so a full interval passes before Process
// asks.
void CTournamentParticipantsOverlay::Show() {
    SC::ShowOverlay(m_Transition);
    m_iCountdown = c_iRefreshFrames;
}

void CTournamentParticipantsOverlay::Hide() { SC::HideOverlay(m_Transition); }

void CTournamentParticipantsOverlay::Localise() {
    m_pszHeading = MainFastFindString(u"TTOCHTN");
    m_pszEmpty = MainFastFindString(u"TTOTNTE");
    UIWidgets::SetButtonLabel(m_pOK, u"UITOK");
    // The title is composed from localised text, so it is built again from the stored values.
    SetTournament(m_uID, m_uPeriod, m_uStartTime);
}

// The values are stored even without a title widget, so that a later Localise can still compose
// the title from them.
void CTournamentParticipantsOverlay::SetTournament(uint32_t id, uint32_t period, uint32_t startTime) {
    m_uID = id, m_uPeriod = period, m_uStartTime = startTime;
    if (m_pTitle && m_pTitle->m_pText)
        m_pTitle->m_pText->SetText(TournamentTitle(u"TTOSTTTH", id, period, startTime).c_str());
}

void CTournamentParticipantsOverlay::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, c_fWidth, c_fHeight);
    // Alpha goes into the top byte over white, so 128 gives 0x80FFFFFF. The clamp keeps a value
    // outside 0 to 255 from spoiling the packed colour.
    m_pDialog->BaseCol = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
}

void CTournamentParticipantsOverlay::UpdateWidgets() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    m_pDialog->IsActive = SC::IsOverlayPanelActive(CScreenManager::eOverlay_TournamentParticipants);
    m_pDialog->Update();
}

// OK only closes: the display options are applied by the options screen alone.
void CTournamentParticipantsOverlay::Process() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    // The overlay test comes first, so the countdown stands still while another overlay is
    // current. It falls from 750 to 0 without a request; the step to -1 queues one and restarts
    // it.
    if (ScreenManager.m_iOverlay == CScreenManager::eOverlay_TournamentParticipants && --m_iCountdown < 0) {
        ServerOperation.QueueGettingTournamentParticipants(int32_t(m_uID));
        m_iCountdown = c_iRefreshFrames;
    }
    if (m_pOK->Fires()) ScreenManager.CloseTournamentParticipantsOverlay();
}

void CTournamentParticipantsOverlay::Render() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    // The early return has to stay above this call, since EndOverlayZoom is reached only at the
    // end of the method.
    ScreenManager.BeginOverlayZoom(m_Transition.m_fAlpha);
    m_pDialog->Render();
    const int32_t alpha = int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f));
    const float x = m_Transition.m_fX, y = m_Transition.m_fY;
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    // The cap of 64 is 4 columns of 16, which keeps i / c_iRows below 4 and so inside c_afColumnX.
    const int32_t count = std::min(TournamentClient.NumParticipants(), c_iMaxShown);
    if (font) {
        SetUIGlyphFontStyle(14, 14, ColourAtAlpha(0xFFFFFF, alpha));
        for (int32_t c = 0; c < c_iColumns; ++c)
            font->RenderTextFitted_LeftJustified_Shadowed(x + c_afColumnX[c] + 44, y + 60, c_fColumnW - 50,
                                                          m_pszHeading);
        if (count == 0) font->RenderText_PointCentred_Shadowed(x + c_fWidth / 2, y + c_fHeight / 2, m_pszEmpty);
    }
    for (int32_t i = 0; i < count; ++i) {
        // Fills each column downwards before the next: i = 17 gives column 1, row 1, so x + 250
        // and y + 81 + 22.75 + 2 = y + 105.75.
        const float cx = x + c_afColumnX[i / c_iRows], ry = y + c_fRowsY + c_fRowPitch * float(i % c_iRows) + 2;
        char16_t name[24];
        const STournamentParticipant& p = TournamentClient.Participant(i);
        std::copy(p.szName, p.szName + 24, name);
        // Ends the copy even if all 24 units were in use; such a name is cut to 23.
        name[23] = 0;
        const std::string n = std::to_string(i + 1);
        const std::u16string position(n.begin(), n.end());
        if (font) {
            SetUIGlyphFontStyle(14, 14, ColourAtAlpha(0xFFFFFF, alpha));
            font->RenderText_RightJustified_Shadowed(cx + 26, ry, position.c_str());
        }
        SetUIGlyphFontStyle(14, 14, ColourAtAlpha(0xFFFFFF, alpha));
        DrawTeamListCell(cx + 44, ry, c_fColumnW - 50, alpha, name, false, true);
    }
    RenderUIFontText();
    ScreenManager.EndOverlayZoom();
}

// The relayout role is set after FillScreenRecord, so this entry is the one that stands.
void InstallTournamentParticipantsOverlay() {
    FillScreenRecord(FrontEnd_TournamentParticipantsOverlay, TournamentParticipantsOverlay);
    FrontEndObjects[FrontEnd_TournamentParticipantsOverlay].Roles[FrontEndRole_Relayout] = [] {
        TournamentParticipantsOverlay.Relayout();
    };
}
