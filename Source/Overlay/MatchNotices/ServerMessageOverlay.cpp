/*
 * Shows a blinking two-line notice with the number of server messages waiting in the general
 * dialog. Render passes the count, the frame number and the screen's horizontal offset to Compose,
 * which holds no state of its own, and an empty result hides panel and text together.
 */
#include "Overlay/MatchNotices/ServerMessageOverlay.h"

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"

CServerMessageOverlay ServerMessageOverlay;

bool CServerMessageOverlay::Init() {
    Release();
    return UIComponentFactory.CreateGreyTranslucentPanel(nullptr, c_fX, c_fY, c_fWidth, c_fHeight, m_pPanel);
}

void CServerMessageOverlay::Release() {
    if (m_pPanel) m_pPanel->Release();
    m_pPanel = nullptr;
}

void CServerMessageOverlay::Localise() {
    m_pszYouHave = MainFastFindString(u"SMOTYHU");
    m_pszOne = MainFastFindString(u"SMOTSM1");
    m_pszMany = MainFastFindString(u"SMOTSM2");
}

COverlayLines CServerMessageOverlay::Compose(int32_t waiting, int32_t frame, float xOffset) const {
    // The notice is dark for the first 25 frames of every 50. A count of zero or less gives no
    // lines at any frame.
    if (waiting <= 0 || frame % 50 < 25) return {};
    SOverlayLine l;
    // The middle of the panel: 824 + 96 = 920 when the offset is 0.
    l.fX = c_fX + xOffset + c_fWidth / 2.0f;
    l.fSize = c_fTextSize;
    l.uColour = c_uColour;
    l.fFitWidth = c_fTextWidth;
    // Both lines start as copies of the same style, so only their text and height remain to be
    // set.
    COverlayLines lines(2, l);
    // The cut to 63 characters comes after formatting, so it counts the digits of the number too.
    lines[0].sText = FormatLocalisedText(u"SMOTYHU", m_pszYouHave, "d", {waiting}).substr(0, c_iMaxChars);
    lines[0].fY = 692.0f;
    lines[1].sText = OverlayText(waiting == 1 ? m_pszOne : m_pszMany);
    lines[1].fY = 712.0f;
    return lines;
}

void CServerMessageOverlay::Render() {
    const float x = QvConfig.VirtualScreenOffsetX;
    const COverlayLines lines = Compose(GeneralDialog.IncomingMessageCount(), FrameNumber, x);
    if (lines.empty()) return;
    if (m_pPanel) {
        // Init places the panel without the offset, so its position is set again before each draw
        // to keep it under the text.
        m_pPanel->m_Position = {c_fX + x, c_fY};
        m_pPanel->Update();
        m_pPanel->Render();
    }
    DrawOverlayLines(lines);
}

void InstallServerMessageOverlay() {
    SHudOverlayRow& row = HudOverlayRow(eHud_ServerMessage);
    row.Init = [] { return ServerMessageOverlay.Init(); };
    row.Release = [] { ServerMessageOverlay.Release(); };
    row.Localise = [] { ServerMessageOverlay.Localise(); };
    row.Render = [] { ServerMessageOverlay.Render(); };
}
