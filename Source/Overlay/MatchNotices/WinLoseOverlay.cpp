/*
 * Shows the local team's result at the end of a match as a panel, a picture and a text. Init loads
 * the pictures for all three outcomes, and Render picks one each frame from the current score, so
 * no result is stored here. Everything hangs on the visible flag: the earnings service sets it
 * together with that of the earnings rows, Tick passes the frame step on to those rows only while
 * it is set, and Reset clears it.
 */
#include "Overlay/MatchNotices/WinLoseOverlay.h"

#include "Application/Strings/MainStringTable.h"
#include "Control/HumanControl/HumanControl.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Earnings/GameEarnings.h"
#include "Game/Game/MatchPresentationServices.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Overlay/MatchNotices/GameEarningsOverlay.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

CWinLoseOverlay WinLoseOverlay;

namespace {

constexpr uint32_t c_uWhite = 0xFFFFFFFF;
// This table and the one of string keys follow EPicture's order, winner, loser, draw, because the
// picture's value indexes both.
constexpr const char* c_apszTextures[CWinLoseOverlay::ePicture_NumberOf] = {"Game/Overlay/Winner", "Game/Overlay/Loser",
                                                                            "Game/Overlay/Draw"};
constexpr const char16_t* c_apszKeys[CWinLoseOverlay::ePicture_NumberOf] = {u"WLOTYW", u"WLOTYL", u"WLOTDR"};

} // namespace

CWinLoseOverlay::EPicture CWinLoseOverlay::PictureFor(int32_t result) {
    switch (result) {
    case 1: return ePicture_Winner;
    case 2: return ePicture_Loser;
    case 3:
    case 4: return ePicture_Draw;
    // Any other result has no picture. ePicture_None is -1, so callers must test for it before
    // using it as an index.
    default: return ePicture_None;
    }
}

// Stops at the first part that fails and leaves those already made in their members, where
// Release, or the next Init through it, frees them.
bool CWinLoseOverlay::Init() {
    Release();
    if (!UIComponentFactory.CreateGreyTranslucentPanel(nullptr, c_fX, c_fY, c_fWidth, c_fHeight, m_pPanel))
        return false;
    if (!QvSprite.CreateType(m_pPicture, "WinLoseOverlay Picture", 1) ||
        !m_pPicture->LoadEffectType("SM2_2D_VertCol_BaseTex"))
        return false;
    for (int32_t i = 0; i < ePicture_NumberOf; ++i)
        if (!QvTexture.LoadType(m_apTextures[i], c_apszTextures[i], true)) return false;
    // Comes last because it writes the quad of the sprite created above.
    Reset();
    return true;
}

void CWinLoseOverlay::Release() {
    if (m_pPicture) {
        // Takes the texture off the sprite before either is released, so the sprite does not go on
        // pointing at one of the textures freed below.
        m_pPicture->SetTextureType(nullptr);
        m_pPicture->Release();
    }
    m_pPicture = nullptr;
    for (QvTextureType*& t : m_apTextures) {
        if (t) t->Release();
        t = nullptr;
    }
    if (m_pPanel) m_pPanel->Release();
    m_pPanel = nullptr;
}

void CWinLoseOverlay::Localise() {
    for (int32_t i = 0; i < ePicture_NumberOf; ++i) m_apszTexts[i] = MainFastFindString(c_apszKeys[i]);
}

void CWinLoseOverlay::Reset() {
    m_bVisible = false;
    // Without a sprite only the flag is cleared, so a reset before Init or after Release does no
    // harm.
    if (!m_pPicture) return;
    // A square of 256 units from (160, 256) to (416, 512) showing the whole texture. Its middle is
    // x = 288, the same x that TextFor centres on.
    QvGUISetQuad(m_pPicture->m_pQuads[0], 160.0f, 256.0f, 416.0f, 512.0f, 0.0f, 0.0f, 1.0f, 1.0f, c_uWhite);
    m_pPicture->m_iCount = 1;
    m_pPicture->UpdateVertBuf();
}

void CWinLoseOverlay::Tick() {
    if (m_bVisible) GameEarningsOverlay.Tick();
}

SOverlayLine CWinLoseOverlay::TextFor(EPicture picture) const {
    SOverlayLine l;
    // The test keeps -1 from indexing the texts; with no picture the line comes back with its text
    // empty.
    if (picture != ePicture_None) l.sText = OverlayText(m_apszTexts[picture]);
    l.fX = 288.0f;
    l.fY = 204.0f;
    l.fSize = 32.0f;
    return l;
}

void CWinLoseOverlay::Render() {
    if (!m_bVisible) return;
    const EPicture picture = PictureFor(MatchScore.GetResultForTeam(LocalHumanControl.LocalTeam()));
    if (m_pPanel) {
        m_pPanel->Update();
        m_pPanel->Render();
    }
    // The one sprite serves all outcomes, so its texture is chosen just before it is drawn.
    if (m_pPicture && picture != ePicture_None) {
        m_pPicture->SetTextureType(m_apTextures[picture]);
        m_pPicture->Render(c_QvBatch2DIdentity);
    }
    DrawOverlayLines({TextFor(picture)});
}

void InstallWinLoseOverlay() {
    SHudOverlayRow& row = HudOverlayRow(eHud_WinLose);
    row.Init = [] { return WinLoseOverlay.Init(); };
    row.Release = [] { WinLoseOverlay.Release(); };
    row.Reset = [] { WinLoseOverlay.Reset(); };
    row.Localise = [] { WinLoseOverlay.Localise(); };
    row.Render = [] { WinLoseOverlay.Render(); };
    MatchPresentationServices.TickWinLose = [] { WinLoseOverlay.Tick(); };
    // The earnings' answer shows both, the rows over the picture.
    EarningsServices.ShowOverlay = [](const CGameEarnings& earnings) {
        GameEarningsOverlay.Show(earnings);
        GameEarningsOverlay.SetVisible(true);
        // Set along with the rows' own flag, since Tick advances their reveal only while this
        // overlay is visible.
        WinLoseOverlay.SetVisible(true);
    };
}
