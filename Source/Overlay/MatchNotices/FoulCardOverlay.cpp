/*
 * Draws a card beside each player who is serving a published penalty, and a fixed card with a
 * countdown for the local user. The overlay owns just two sprites; frames left and colours are
 * read from Foul on every Render, so there is no card state to keep in step. PlayerCards and
 * LocalCard work out the positions, and Render copies them into the quads and draws.
 */
#include "Overlay/MatchNotices/FoulCardOverlay.h"

#include "Control/BootCamp/BootCamp.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Fouls/Foul.h"
#include "Game/Game/Message/Replay.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvSprite/QvSprite.h"

CFoulCardOverlay FoulCardOverlay;

namespace {

constexpr int32_t c_iFramesPerSecond = 50;

// Starts with a count of 0, so no quad is drawn before Render has filled one. On failure, a sprite
// already made stays in out for Release.
bool CreateCardSprite(QvSpriteType*& out, const char* name, int32_t quads) {
    if (!QvSprite.CreateType(out, name, quads) || !out->LoadEffectType("SM2_2D_VertCol_BaseTex") ||
        !out->LoadTextureType("Game/Overlay/YellowCard"))
        return false;
    for (int32_t i = 0; i < quads; ++i)
        QvGUISetQuad(out->m_pQuads[i], 0, 0, 0, 0, 0, 0, 1, 1, CFoulCardOverlay::c_uInitialColour);
    out->m_iCount = 0;
    return true;
}

void SetQuad(QvSpriteType* s, int32_t i, const CFoulCardOverlay::SCard& c) {
    QvGUISetQuad(s->m_pQuads[i], c.fX0, c.fY0, c.fX1, c.fY1, 0, 0, 1, 1, c.uColour);
}

} // namespace

// Whole seconds plus one, so a running penalty never shows 0: 1 to 49 frames give 1, 50 give 2 and
// 120 give 3.
int32_t CFoulCardOverlay::SecondsLeft(int32_t frames) { return frames / c_iFramesPerSecond + 1; }

bool CFoulCardOverlay::Init() {
    Release();
    // The local sprite is not attempted if the first one fails.
    return CreateCardSprite(m_pMulti, "FoulCardOverlay Multi", c_iMultiQuads) &&
           CreateCardSprite(m_pLocal, "FoulCardOverlay Local", 1);
}

void CFoulCardOverlay::Release() {
    for (QvSpriteType** s : {&m_pMulti, &m_pLocal}) {
        if (*s) (*s)->Release();
        *s = nullptr;
    }
}

// Clears the published penalties in Foul, the source of what is drawn, rather than anything held
// here.
void CFoulCardOverlay::Reset() { Foul.ClearPublished(); }

// Returns at most ten cards, one per player, and none without a camera. The local player is
// included, so he has a card here as well as the fixed one.
std::vector<CFoulCardOverlay::SCard> CFoulCardOverlay::PlayerCards() {
    std::vector<SCard> cards;
    const QvCameraInst* camera = QvCamera.m_pCurrentInst;
    if (!camera) return cards;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (Foul.PublishedPenaltyFrames(t, p) <= 0) continue;
            const QvVec3 s = WorldPointToScreen(PlayerAnim.Pos(t, p));
            if (s.z <= 0.0f) continue; // behind the camera
            // World sizes shrink with depth. A focal length of 600 at depth 1200 gives 0.5, so the
            // 32 by 48 card is drawn 16 by 24, starting 60 left of the player.
            const float k = camera->m_fFocalLength / s.z;
            cards.push_back(
                {t, p, s.x - 120.0f * k, s.y - 24.0f * k, s.x - 88.0f * k, s.y + 24.0f * k, Foul.StatusColour(t, p)});
        }
    return cards;
}

// Returns false with both outputs untouched if there is no local player or no penalty left. The
// range check must precede the lookup by t and p.
bool CFoulCardOverlay::LocalCard(SCard& card, SOverlayLine& seconds) {
    const int32_t t = LocalHumanControl.LocalTeam(), p = LocalHumanControl.LocalPlayer();
    if (t < 0 || t > 1 || p < 0 || p > 4) return false;
    const int32_t frames = Foul.PublishedPenaltyFrames(t, p);
    if (frames < 1) return false;
    // Card and number are shifted by the same offset, so they stay together.
    const float x = QvConfig.VirtualScreenOffsetX;
    card = {t, p, c_fLocalX0 + x, c_fLocalY0, c_fLocalX1 + x, c_fLocalY1, Foul.StatusColour(t, p)};
    seconds = SOverlayLine{};
    seconds.sText = OverlayNumber(SecondsLeft(frames));
    seconds.fX = c_fSecondsX + x;
    seconds.fY = c_fSecondsY;
    seconds.fSize = c_fSecondsSize;
    return true;
}

void CFoulCardOverlay::Render() {
    if (m_pMulti) {
        const std::vector<SCard> cards = PlayerCards();
        int32_t n = 0;
        // Quads are filled from the front without gaps, since the count says how many of them are
        // used. SetQuad does not check the index, so the sprite needs a quad for every card.
        for (const SCard& c : cards) SetQuad(m_pMulti, n++, c);
        m_pMulti->m_iCount = n;
        m_pMulti->UpdateVertBuf();
        m_pMulti->Render(c_QvBatch2DIdentity);
    }
    SCard card;
    SOverlayLine seconds;
    if (!m_pLocal || !LocalCard(card, seconds)) return;
    SetQuad(m_pLocal, 0, card);
    m_pLocal->m_iCount = 1;
    // Quad and count must be set before the buffer is updated, and the buffer before the draw. The
    // seconds come last, over the card.
    m_pLocal->UpdateVertBuf();
    m_pLocal->Render(c_QvBatch2DIdentity);
    DrawOverlayLines({seconds});
}

// The same Reset is reached in three ways: by the HUD's reset list, by the replay and by the boot
// camp.
void InstallFoulCardOverlay() {
    SHudOverlayRow& row = HudOverlayRow(eHud_FoulCards);
    row.Init = [] { return FoulCardOverlay.Init(); };
    row.Release = [] { FoulCardOverlay.Release(); };
    row.Reset = [] { FoulCardOverlay.Reset(); };
    row.Render = [] { FoulCardOverlay.Render(); };
    ReplayServices.ResetFoulCardOverlay = [] { FoulCardOverlay.Reset(); };
    BootCampNeighbours.ResetFoulCardOverlay = [] { FoulCardOverlay.Reset(); };
}
