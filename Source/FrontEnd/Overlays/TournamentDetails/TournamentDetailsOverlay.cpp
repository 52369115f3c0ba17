/*
 * Shows one tournament's bracket in a dialog that can be zoomed and dragged, and keeps it current
 * while it is open. Refresh copies the tournament client's data into a built bracket, cached
 * titles and the winner's name; Render draws from those copies and reads neither the client nor
 * the games. Process turns buttons, wheel, keys and mouse into changes of the view, and counts
 * down to the next request to the server, whose operation code reaches Refresh again through the
 * hook installed at the end. The bracket and the view are separate state, so new data leaves zoom
 * and pan as they are.
 */
#include "FrontEnd/Overlays/TournamentDetails/TournamentDetailsOverlay.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/PlayerAvatar/UITrophy.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/TournamentTexts.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "FrontEnd/UICommon/WidgetHelpers.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "Network/Tournaments/Tournaments.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvLine2D/QvLine2D.h"
#include "QvSystem/QvSprite/QvSprite.h"

CTournamentDetailsOverlay TournamentDetailsOverlay;

namespace {
namespace SC = ScreenContract;
namespace TB = TournamentBracket;
using UIWidgets::Free;

// Windows virtual-key codes. The main keyboard and the number pad have different codes for plus
// and minus, so both are listed.
constexpr uint32_t c_uKeyHome = 36, c_uKeyEquals = 187, c_uKeyMinus = 189, c_uKeyAdd = 107, c_uKeySubtract = 109;
constexpr float c_fProcessAlpha = 252;
// Sized for a full bracket of 63 slots: two quads each (shadow and box) makes 126, three
// connection segments each makes 189. Raise these together with c_iMaxSlots.
constexpr int32_t c_iMaxQuads = 126, c_iMaxLines = 189;
constexpr const char* c_aszZoomNames[2] = {"TournamentDetails ZoomIn", "TournamentDetails ZoomOut"};
constexpr const char* c_aszZoomTextures[2][4] = {
    {"UI/Component/GreenZoomInButton_Normal", "UI/Component/GreenZoomInButton_Hovered",
     "UI/Component/GreenZoomInButton_Pressed", "UI/Component/GreyZoomInButton_Disabled"},
    {"UI/Component/GreenZoomOutButton_Normal", "UI/Component/GreenZoomOutButton_Hovered",
     "UI/Component/GreenZoomOutButton_Pressed", "UI/Component/GreyZoomOutButton_Disabled"}};
// Index 0 is zoom in and index 1 zoom out in every two-element zoom array here; Process and
// UpdateWidgets rely on that order.
constexpr float c_afZoomX[2] = {640, 682};

// The sound is played only when the level really changed, so a step refused at either end is
// silent.
void Step(int32_t step, float px, float py) {
    if (TournamentDetailsOverlay.m_View.Step(step, px, py)) UICommon.PlayUISound(CUICommon::eSound_MovedCursor);
}
} // namespace

// Stops at the first failure and frees nothing itself; whatever was already made stays in the
// members, where Destroy finds it.
bool CTournamentDetailsOverlay::Create() {
    CUIComponentFactory& f = UIComponentFactory;
    if (!f.CreateDarkGreenOpaqueDialogBox(m_pDialog, c_fX, c_fY, c_fWidth, c_fHeight, 11, &m_pTitle)) return false;
    if (!f.CreateGreenRoundedTextButton(m_pDialog, 734, 448, 100, -1, m_pReset) ||
        !f.CreateGreenRoundedTextButton(m_pDialog, 834, 448, 100, -1, m_pClose))
        return false;
    for (int32_t i = 0; i < 2; ++i) {
        const char* const* t = c_aszZoomTextures[i];
        if (!QvGraphButton.CreateType(m_apZoomTypes[i], c_aszZoomNames[i]) ||
            !m_apZoomTypes[i]->LoadTextureTypes(t[0], t[1], t[2], t[3], t[3]) ||
            !m_apZoomTypes[i]->LoadSoundTypes("UI/HoverOverButton", "UI/PressButton", nullptr) ||
            !m_apZoomTypes[i]->CreateInst(m_apZoom[i], c_aszZoomNames[i]))
            return false;
        m_apZoom[i]->SetRect(c_afZoomX[i], 445, 40, 40);
        m_apZoom[i]->m_iMode = QvButtonMode_AutoRepeat;
        if (!m_pDialog->AddComponentInst(QvComponentKind_GraphButton, m_apZoom[i])) return false;
    }
    // Codes 13 and 27 are Enter and Escape: Enter resets the view, as Home does, and only Escape
    // closes.
    m_pReset->m_iHotKey1 = 13;
    m_pReset->m_iHotKey2 = int32_t(c_uKeyHome);
    m_pClose->m_iHotKey1 = 27;
    // The last argument is the capacity that Render must stay within: one background quad, four
    // border lines, and the box and connection limits above.
    if (!QvSprite.CreateType(m_pBackground, "TournamentDetails Background", 1) ||
        !m_pBackground->LoadEffectType("SM2_2D_VertCol") ||
        !QvSprite.CreateType(m_pPanel, "TournamentDetails Panel", c_iMaxQuads) ||
        !m_pPanel->LoadEffectType("SM2_2D_VertCol") ||
        !QvLine2D.CreateType(m_pBorder, "TournamentDetails Border", 4) || !m_pBorder->LoadEffectType("SM2_2D_VertCol") ||
        !QvLine2D.CreateType(m_pConnections, "TournamentDetails Connection", c_iMaxLines) ||
        !m_pConnections->LoadEffectType("SM2_2D_VertCol"))
        return false;
    m_Transition.Set(c_fX, c_fY, 0);
    return true;
}

// Frees in the reverse order of Create, so the zoom button instances go before their types and the
// dialog goes after the buttons added to it.
void CTournamentDetailsOverlay::Destroy() {
    Free(m_pConnections);
    Free(m_pBorder);
    Free(m_pPanel);
    Free(m_pBackground);
    for (QvGraphButtonInst*& b : m_apZoom) Free(b);
    for (QvGraphButtonType*& t : m_apZoomTypes) Free(t);
    Free(m_pClose);
    Free(m_pReset);
    Free(m_pTitle);
    Free(m_pDialog);
}

void CTournamentDetailsOverlay::FadeIn() { SC::PlaceOverlayHidden(m_Transition); }

void CTournamentDetailsOverlay::Show() {
    SC::ShowOverlay(m_Transition);
    // Must come before the view's Reset, which picks the starting zoom from the number of rounds
    // in the new bracket.
    Refresh();
    const QvVec2 mouse = QvGUI.m_pMouse ? QvGUI.m_pMouse->m_Position : QvVec2{0, 0};
    m_View.Reset(m_Bracket.iRounds, mouse.x, mouse.y);
    m_View.bPanSuspended = false;
    m_iCountdown = c_iRefreshFrames;
}

void CTournamentDetailsOverlay::Hide() { SC::HideOverlay(m_Transition); }

void CTournamentDetailsOverlay::Localise() {
    UIWidgets::SetButtonLabel(m_pReset, u"TDOTBRES");
    UIWidgets::SetButtonLabel(m_pClose, u"TDOTBCLO");
    m_pszResetTip = MainFastFindString(u"TDOTTRES");
    m_pszCloseTip = MainFastFindString(u"TDOTTCLO");
    // The dialog title and round titles are cached as finished text, so a change of language has
    // to build them again.
    Refresh();
}

// Runs on Show, on Localise and from the server operation hook. It does not touch m_View, so a
// player who has zoomed in keeps the same place when the details are reloaded.
void CTournamentDetailsOverlay::Refresh() {
    const STournamentFields t = STournamentFields::Read(TournamentClient.Current());
    std::vector<STournamentGame> games;
    for (int32_t i = 0; i < TournamentClient.NumMatches(); ++i)
        games.push_back(STournamentGame::Read(TournamentClient.Match(i)));
    m_Bracket = TB::Build(t.uRounds, games);
    // Kept so that Process can ask for the same tournament again.
    m_uID = t.uID;
    if (m_pTitle && m_pTitle->m_pText)
        m_pTitle->m_pText->SetText(TournamentTitle(u"TDOSTTDH", t.uID, t.uPeriod, t.uStartTime).c_str());
    // A number of 0 marks a title that takes no argument and is used as it stands; the others have
    // their round number formatted in. A string that is not found gives an empty title in the
    // unnumbered case.
    for (int32_t r = 0; r < m_Bracket.iRounds; ++r) {
        const TB::STitle& title = m_Bracket.aTitles[r];
        const char16_t* text = MainFastFindString(title.pszKey);
        m_astrTitles[r] = title.iNumber > 0 ? FormatLocalisedText(title.pszKey, text, "d", {SLocalisedArg(title.iNumber)})
                                            : std::u16string(text ? text : u"");
    }
    // The team count is signed, and without the lower bound a -1 would become 4294967295 in the
    // conversion.
    m_iTier = CUITrophy::GetTrophyIndex(t.uPeriod, uint32_t(std::max(t.iTeams, 0)));
    // Copies the whole array whatever the name's length, so WinnerName must point to at least that
    // many units. The forced terminator limits the shown name to 23 units.
    std::memcpy(m_szWinner, TournamentClient.WinnerName(), sizeof m_szWinner);
    m_szWinner[23] = 0;
}

void CTournamentDetailsOverlay::Animate() {
    m_Transition.Update();
    if (!m_pDialog) return;
    m_pDialog->SetRect(m_Transition.m_fX, m_Transition.m_fY, c_fWidth, c_fHeight);
    // Puts the alpha in the top byte over white, so 128 gives 0x80FFFFFF. The clamp comes first
    // because a negative float has no defined conversion to unsigned, and 256 shifted by 24 would
    // wrap to 0.
    m_pDialog->BaseCol = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
}

void CTournamentDetailsOverlay::UpdateWidgets() {
    // Stands before the visibility test, so the angle goes on advancing while this overlay is
    // hidden.
    UserInterface.AdvanceTrophyAngle(UITrophy.m_fAngle);
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    const bool bracket = m_Bracket.HasBracket();
    // Set before the dialog's Update, so that the buttons are updated with this frame's state.
    // Without a bracket both are off.
    m_apZoom[0]->IsEnabled = bracket && m_View.CanZoomIn();
    m_apZoom[1]->IsEnabled = bracket && m_View.CanZoomOut();
    m_pDialog->IsActive = SC::IsOverlayPanelActive(CScreenManager::eOverlay_TournamentDetails);
    m_pDialog->Update();
}

void CTournamentDetailsOverlay::Process() {
    // Neither input nor the refresh countdown runs until the fade-in has passed this alpha, and
    // both stop as soon as a fade-out drops to it.
    if (!m_pDialog || m_Transition.m_fAlpha <= c_fProcessAlpha) return;
    // The test is below zero, so a countdown set to 3 fires on the fourth call. It is set again at
    // once, without waiting for an answer.
    if (--m_iCountdown < 0) {
        ServerOperation.QueueGettingTournamentDetails(int32_t(m_uID));
        m_iCountdown = c_iRefreshFrames;
    }
    const QvVec2 mouse = QvGUI.m_pMouse ? QvGUI.m_pMouse->m_Position : QvVec2{0, 0};
    if (m_pReset->Fires()) {
        SC::ReportButtonPress("TournamentDetailsOverlay", "Reset");
        m_View.Reset(m_Bracket.iRounds, mouse.x, mouse.y);
    }
    if (m_pClose->Fires()) {
        SC::ReportButtonPress("TournamentDetailsOverlay", "Close");
        ScreenManager.CloseTournamentDetailsOverlay();
        // Leaves at once so that the closing frame does not also zoom or pan. Reset and Close are
        // handled above the bracket test because they must work for details that make no bracket.
        return;
    }
    if (!m_Bracket.HasBracket()) return;
    for (int32_t i = 0; i < 2; ++i)
        if (m_apZoom[i]->IsEnabled && m_apZoom[i]->Fires()) {
            // Keeps the press that zooms from also dragging the bracket. The buttons zoom about
            // the middle of the view, since the mouse is over the button itself; wheel and keys
            // zoom about the mouse.
            m_View.bPanSuspended = true;
            Step(i == 0 ? -1 : 1, TB::c_fCentreX, TB::c_fCentreY);
        }
    // Only the sign of the wheel counts, so a fast turn within one frame is still a single step.
    const int32_t wheel = QvInput.m_MouseState.lZ;
    const uint32_t key = QvGUI.LastKey;
    if ((wheel > 0 || key == c_uKeyEquals || key == c_uKeyAdd) && m_View.CanZoomIn()) Step(-1, mouse.x, mouse.y);
    if ((wheel < 0 || key == c_uKeyMinus || key == c_uKeySubtract) && m_View.CanZoomOut()) Step(1, mouse.x, mouse.y);
    QvMouseType* m = QvGUI.m_pMouse;
    const bool held = m && m->m_abHeld[0];
    // Each new click decides again who owns the press: over a zoom button panning stays suspended,
    // anywhere else it is allowed.
    if (m && m->IsClicked(0)) {
        const bool onZoom = m_apZoom[0]->IsMouseOver || m_apZoom[1]->IsMouseOver;
        m_View.bPanSuspended = onZoom;
    }
    if (!m_View.bPanSuspended) {
        // Called with the button up as well, because that is when the drag anchor is brought up to
        // date.
        m_View.Drag(mouse.x, mouse.y, held);
        if (held && m) m->ConsumeClick(0);
    }
}

void CTournamentDetailsOverlay::UpdateToolTips() {
    if (!SC::IsOverlayVisible(m_Transition)) return;
    if (m_pReset->IsMouseOver) SC::SetToolTip(m_pReset, m_pszResetTip);
    if (m_pClose->IsMouseOver) SC::SetToolTip(m_pClose, m_pszCloseTip);
}

void CTournamentDetailsOverlay::Render() {
    if (!m_pDialog || !SC::IsOverlayVisible(m_Transition)) return;
    ScreenManager.BeginOverlayZoom(m_Transition.m_fAlpha);
    m_pDialog->Render();
    const int32_t alpha = int32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f));
    const float x = m_Transition.m_fX, y = m_Transition.m_fY;
    if (m_Bracket.HasBracket()) {
        // The pan has no limits, so the bracket could otherwise be drawn outside the dialog's
        // inner area. Nothing between here and DisableScissorTest may return, or later drawing
        // would stay clipped.
        QvGraph9.SetScissorRect(x + 11, y + 47, x + c_fWidth - 13, y + c_fHeight - 13);
        QvGraph9.EnableScissorTest();
        const TB::SView& v = m_View;
        const float s = v.fScale;
        // Scales a colour's own alpha by the overlay's, so everything fades together: a shadow of
        // 0x40 (64) at overlay alpha 128 gets 64 * 128 / 255 = 32.
        const auto colour = [&](uint32_t rgb, uint32_t a) { return (a * uint32_t(alpha) / 255) << 24 | (rgb & 0xFFFFFFu); };
        // The background and its border.
        const float hx = (m_Bracket.fWidth / 2 + 200) * s, hy = (m_Bracket.fHeight / 2 + 200) * s;
        const float cx = v.ScreenX(0), cy = v.ScreenY(0);
        QvGUISetQuad(m_pBackground->m_pQuads[0], cx - hx, cy - hy, cx + hx, cy + hy, 0, 0, 1, 1, colour(0, 0x20));
        QvGUIDrawSprite(m_pBackground, 1);
        // The fifth corner repeats the first, so line i can run from corner i to i + 1 and the
        // fourth closes the frame.
        const float corners[5][2] = {{cx - hx, cy - hy}, {cx + hx, cy - hy}, {cx + hx, cy + hy}, {cx - hx, cy + hy},
                                     {cx - hx, cy - hy}};
        for (int32_t i = 0; i < 4; ++i)
            m_pBorder->m_pLines[i] = {{{corners[i][0], corners[i][1], colour(0, 255), 0, 0},
                                       {corners[i + 1][0], corners[i + 1][1], colour(0, 255), 0, 0}}};
        m_pBorder->m_iCount = 4;
        m_pBorder->UpdateVertBuf();
        m_pBorder->Render(c_QvBatch2DIdentity);
        // Shadows and boxes, then the connections.
        int32_t quads = 0, lines = 0;
        for (int32_t i = 0; i < m_Bracket.iSlots && quads + 2 <= c_iMaxQuads; ++i) {
            if (!m_Bracket.IsDrawn(i)) continue;
            const TB::SSlot& sl = m_Bracket.aSlots[i];
            const float bx = v.ScreenX(sl.fX), by = v.ScreenY(sl.fY), bw = TB::c_fBoxW * s, bh = TB::c_fBoxH * s;
            // The shadow goes in before its box, so that the box covers all of it but the 8 units
            // sticking out right and below.
            QvGUISetQuad(m_pPanel->m_pQuads[quads++], bx + 8 * s, by + 8 * s, bx + bw + 8 * s, by + bh + 8 * s, 0, 0, 1,
                         1, colour(0, 0x40));
            QvGUISetQuad(m_pPanel->m_pQuads[quads++], bx, by, bx + bw, by + bh, 0, 0, 1, 1,
                         colour(TB::StateColour(sl.uState), 255));
            if (!m_Bracket.IsConnected(i)) continue;
            // Four points make three segments: out from the box, up or down to the next round's
            // line, and on to the next box.
            for (int32_t p = 0; p < 3 && lines < c_iMaxLines; ++p)
                m_pConnections->m_pLines[lines++] = {
                    {{v.ScreenX(sl.afLineX[p]), v.ScreenY(sl.afLineY[p]), colour(0xFFFFFF, 255), 0, 0},
                     {v.ScreenX(sl.afLineX[p + 1]), v.ScreenY(sl.afLineY[p + 1]), colour(0xFFFFFF, 255), 0, 0}}};
        }
        QvGUIDrawSprite(m_pPanel, quads);
        m_pConnections->m_iCount = lines;
        m_pConnections->UpdateVertBuf();
        m_pConnections->Render(c_QvBatch2DIdentity);
        // The names, scores, marks and labels.
        QvGlyphFontInst* font = QvGUI.m_pFontInst;
        for (int32_t i = 0; font && i < m_Bracket.iSlots; ++i) {
            if (!m_Bracket.IsDrawn(i)) continue;
            const TB::SSlot& sl = m_Bracket.aSlots[i];
            const float bx = v.ScreenX(sl.fX), by = v.ScreenY(sl.fY);
            // States 5 to 8. State 9 is numerically above them but has no result to show, hence
            // the second test.
            const bool finished = sl.uState >= TB::c_uStateFinished && sl.uState != TB::c_uStateNoOpponent;
            const char16_t* names[2] = {sl.szHome, sl.szAway};
            const int32_t ids[2] = {sl.iHomeID, sl.iAwayID};
            const uint32_t scores[2] = {sl.uHomeScore, sl.uAwayScore};
            for (int32_t n = 0; n < 2; ++n) {
                // Matters only in finished games, where the name whose ID is not the winner's
                // turns grey. In the others both names stay white.
                const bool won = ids[n] == sl.iWinnerID;
                const float ny = by + (n == 0 ? 2.5f : 35.0f) * s;
                SetUIGlyphFontStyle(25 * s, 25 * s, colour(finished && !won ? 0xC0C0C0 : 0xFFFFFF, 255));
                // The 260 wide field is centred on 136, so it starts at 136 - 130 = 6 and ends at
                // 266, clear of the score or mark at 294.
                font->RenderTextFitted_Centred_Shadowed(bx + (136 - 130) * s, ny, 260 * s, names[n]);
                // Only the complete state shows scores; the other finished states get a tick or a
                // cross, and none beside an empty name.
                if (sl.uState == TB::c_uStateComplete) {
                    const std::string score = std::to_string(scores[n]);
                    const std::u16string text(score.begin(), score.end());
                    font->RenderText_LeftJustified_Shadowed(bx + 294 * s, ny, text.c_str());
                } else if (finished && names[n][0]) {
                    UICommon.DrawTickOrCross(won, bx + 294 * s, ny, 22 * s, alpha);
                }
            }
            SetUIGlyphFontStyle(25 * s, 25 * s, colour(0x000000, 255));
            // A box is 65 high, so 70 puts the label just past its lower edge.
            font->RenderText_PointCentred_Plain(bx + TB::c_fBoxW / 2 * s, by + 70 * s,
                                                MainFastFindString(TB::StateLabelKey(sl.uState)));
        }
        for (int32_t r = 0; font && r < m_Bracket.iRounds; ++r) {
            // A title stands over its round's first box. In the first round that may be a slot
            // that is not drawn, so with slots 0 and 1 empty the title moves over slot 2. Later
            // rounds have no hidden slots.
            int32_t first = m_Bracket.aiFirstSlot[r];
            while (r == 0 && first < m_Bracket.iSlots - 1 && !m_Bracket.IsDrawn(first)) ++first;
            // A round that starts past the slot limit has no box to stand over, and reading its
            // slot could run off the array.
            if (first >= m_Bracket.iSlots) continue;
            const TB::SSlot& sl = m_Bracket.aSlots[first];
            SetUIGlyphFontStyle(32 * s, 32 * s, colour(0xFFFFFF, 255));
            font->RenderText_PointCentred_Shadowed(v.ScreenX(sl.fX + TB::c_fBoxW / 2), v.ScreenY(sl.fY - 100),
                                                   m_astrTitles[r].c_str());
        }
        // The trophy in the right margin, the winner under it.
        const float mx = v.ScreenX(m_Bracket.fWidth / 2 - TB::c_fMargin), my = v.ScreenY(0);
        if (font && m_szWinner[0]) {
            SetUIGlyphFontStyle(40 * s, 40 * s, colour(0xFFFFFF, 255));
            font->RenderText_PointCentred_Shadowed(mx + TB::c_fMargin / 2 * s, my + 0.4f * 400 * s, m_szWinner);
        }
        RenderUIFontText();
        // UITrophy is a global object, so its index is set right before drawing instead of being
        // relied on from an earlier frame.
        UITrophy.m_iTrophyIndex = m_iTier;
        UITrophy.Render(mx, my - 200 * s, TB::c_fMargin * s, 400 * s);
        QvGraph9.DisableScissorTest();
    }
    ScreenManager.EndOverlayZoom();
}

void InstallTournamentDetailsOverlay() {
    FillScreenRecord(FrontEnd_TournamentDetailsOverlay, TournamentDetailsOverlay);
    FrontEndObjects[FrontEnd_TournamentDetailsOverlay].Roles[FrontEndRole_Relayout] = [] {
        TournamentDetailsOverlay.Relayout();
    };
    // Closes the refresh loop: Process queues the request, and the server operation code calls
    // back here to rebuild the bracket from the client's data.
    ServerOperationScreens.RefreshTournamentDetails = [] { TournamentDetailsOverlay.Refresh(); };
}
