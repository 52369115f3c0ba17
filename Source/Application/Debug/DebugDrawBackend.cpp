/*
 * Implements the drawing side of the debug collector with the engine's line lists and a bordered
 * font. CDebugLineBackend copies queued lines into its two line objects and renders them;
 * CDebugDrawBackend adds text, which goes through the font's sprite and is rendered and emptied by
 * RenderTexts after the lines. InstallDebugTextSeams points the text hooks of other modules at the
 * one shared backend, so their text joins the same batch.
 */
#include "Application/Debug/DebugDrawBackend.h"

#include "Application/Debug/DebugDraw.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "KeeperAction/KeeperActionNeighbours.h"
#include "QvSystem/QvFont/QvFont.h"
#include "QvSystem/QvSprite/QvSprite.h"

#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvLine2D/QvLine2D.h"

namespace {

// Takes the pointer by reference and nulls it, so a repeated release does nothing.
template <class TType>
void ReleaseLines(TType*& lines) {
    if (lines) lines->Release();
    lines = nullptr;
}

} // namespace

// The derived destructor has already released the lines through its own ReleaseAssets, so for such
// an object this second pass finds null pointers.
CDebugLineBackend::~CDebugLineBackend() { CDebugLineBackend::ReleaseAssets(); }

bool CDebugLineBackend::CreateLineTypes(int32_t max2DLines, int32_t max3DLines) {
    if (m_bFailLineTypes) return false;
    ReleaseLines(m_pLines2D);
    ReleaseLines(m_pLines3D);
    // Both line objects are made or neither is kept: the first failing step stops the chain, and
    // whatever exists by then is released. A previous pair is already gone at this point, even
    // when the new one fails.
    if (!QvLine2D.CreateType(m_pLines2D, "FsDebug", max2DLines) || !m_pLines2D->LoadEffectType("SM2_2D_VertCol") ||
        !QvLine.CreateType(m_pLines3D, "FsDebug", max3DLines) || !m_pLines3D->LoadEffectType("SM2_3D_VertCol")) {
        ReleaseLines(m_pLines2D);
        ReleaseLines(m_pLines3D);
        return false;
    }
    m_bHasLineTypes = true;
    return true;
}

void CDebugLineBackend::ReleaseAssets() {
    ReleaseLines(m_pLines2D);
    ReleaseLines(m_pLines3D);
    m_bHasLineTypes = false;
}

// Copies the lines, so the caller may reuse its arrays afterwards. Counts are clamped to what each
// line object can hold, and either object may be absent without stopping the other.
void CDebugLineBackend::UpdateLines(const SDebugLine2D* lines2D, int32_t count2D,
                                             const SDebugLine3D* lines3D, int32_t count3D) {
    ++m_iUpdates;
    if (m_pLines2D) {
        const int32_t n = QvBatch2DClamp(count2D, m_pLines2D->m_iCapacity);
        for (int32_t i = 0; i < n; ++i)
            m_pLines2D->m_pLines[i] = {{{lines2D[i].m_vFrom.x, lines2D[i].m_vFrom.y, lines2D[i].m_uFromColour, 0, 0},
                                        {lines2D[i].m_vTo.x, lines2D[i].m_vTo.y, lines2D[i].m_uToColour, 0, 0}}};
        m_pLines2D->m_iCount = n;
        m_pLines2D->UpdateVertBuf();
    }
    if (!m_pLines3D) return;
    const int32_t n = QvBatchClamp(count3D, m_pLines3D->m_iCapacity);
    for (int32_t i = 0; i < n; ++i) {
        QvLineSegment& l = m_pLines3D->m_pLines[i];
        l.m_A.m_vPos = lines3D[i].m_vFrom;
        l.m_A.m_uColour = lines3D[i].m_uFromColour;
        l.m_B.m_vPos = lines3D[i].m_vTo;
        l.m_B.m_uColour = lines3D[i].m_uToColour;
    }
    m_pLines3D->m_iActive = n;
    m_pLines3D->UpdateVertBuf();
}

void CDebugLineBackend::RenderLines() {
    ++m_iRenders;
    if (m_pLines2D) m_pLines2D->Render(c_QvBatch2DIdentity);
    if (m_pLines3D) m_pLines3D->Render(c_QvBatchIdentity);
}

void CDebugLineBackend::RenderWorldLines() {
    if (m_pLines3D) m_pLines3D->Render(c_QvBatchIdentity);
}

void CDebugLineBackend::RenderScreenLines() {
    if (m_pLines2D) m_pLines2D->Render(c_QvBatch2DIdentity);
}

// ---------------------------------------------------------------------------

CDebugDrawBackend::~CDebugDrawBackend() { CDebugDrawBackend::ReleaseAssets(); }

bool CDebugDrawBackend::CreateFont() {
    // Set before the attempt so that a failure is remembered: DrawBorderedText then does not try
    // to load the font again on each call. ReleaseAssets clears it and allows a new try.
    m_bFontTried = true;
    if (m_pFont) return true;
    QvFontType* type = nullptr;
    if (!QvFont.LoadType(type, "Game/ArialBold")) {
        // A failed load may still have set the pointer, so it is released here.
        if (type) type->Release();
        return false;
    }
    if (!type->CreateInst(m_pFont, "Arial", 10240)) {
        type->Release();
        return false;
    }
    m_pFontType = type;
    // Starts the batch empty, since RenderTexts draws whatever the count says.
    m_pFont->m_pSprite->m_iCount = 0;
    return true;
}

// Releases the font instance before the type that created it.
void CDebugDrawBackend::ReleaseAssets() {
    CDebugLineBackend::ReleaseAssets();
    if (m_pFont) m_pFont->Release();
    if (m_pFontType) m_pFontType->Release();
    m_pFont = nullptr;
    m_pFontType = nullptr;
    m_bFontTried = false;
}

void CDebugDrawBackend::RenderLines() {
    CDebugLineBackend::RenderLines();
    RenderTexts();
}

// Texts go with the screen lines, so the world line step draws none and they come out after the
// lines of this step.
void CDebugDrawBackend::RenderScreenLines() {
    CDebugLineBackend::RenderScreenLines();
    RenderTexts();
}

void CDebugDrawBackend::RenderTexts() {
    if (!m_pFont) return;
    QvSpriteType* sprite = m_pFont->m_pSprite;
    if (sprite->m_iCount > 0 && sprite->UpdateVertBuf()) sprite->Render(c_QvBatch2DIdentity);
    // Emptied even when the buffer update failed, so texts never carry over into the next render.
    sprite->m_iCount = 0;
}

void CDebugDrawBackend::DrawBorderedText(float x, float y, float boxWidth, float cw, float ch, uint32_t colour,
                                         const char* text) {
    // Makes the font on first need, because the hooks can be called without InitAssets having run.
    // DrawText does not do this and draws nothing until a font exists.
    if (!m_pFont && !m_bFontTried) CreateFont();
    if (!m_pFont || !text) return;
    m_pFont->m_fCharacterWidth = cw;
    m_pFont->m_fCharacterHeight = ch;
    m_pFont->m_uColour = colour;
    m_pFont->m_uShadowColour = 0xFF000000;
    // A box width of 0 selects left-justified text starting at x; a positive one centres the text
    // in the box.
    if (boxWidth > 0.0f) m_pFont->RenderText_Centred_Bordered(x, y, boxWidth, text);
    else m_pFont->RenderText_LeftJustified_Bordered(x, y, text);
}

void CDebugDrawBackend::DrawText(float x, float y, float size, uint32_t colour, const std::string& text,
                                 bool centred) {
    if (!m_pFont) return;
    m_pFont->m_fCharacterWidth = m_pFont->m_fCharacterHeight = size;
    m_pFont->m_uColour = colour;
    m_pFont->m_uShadowColour = 0xFF000000;
    if (centred) m_pFont->RenderText_PointCentred_Bordered(x, y, text.c_str());
    else m_pFont->RenderText_LeftJustified_Bordered(x, y, text.c_str());
}

// Built on the first call, so callers do not depend on the order in which globals are constructed.
CDebugDrawBackend& DebugDrawBackend() {
    static CDebugDrawBackend s_Backend;
    return s_Backend;
}

namespace {

// The sizes the modules' texts were laid out for: scale is one em in pixels
// and the keeper's and game control's lines are 8 x 16.
constexpr float c_fFixedWidth = 8.0f, c_fFixedHeight = 16.0f;
constexpr uint32_t c_uWhite = 0xFFFFFFFF;

} // namespace

// A backend that was set earlier stays in place for DebugDraw, but the four hooks below use the
// shared one regardless.
void InstallDebugTextSeams() {
    if (!DebugDraw.GetBackend()) DebugDraw.SetBackend(&DebugDrawBackend());
    SnapShotHistoryServices.DrawDebugText = [](float x, float y, float scaleX, float scaleY, uint32_t colour,
                                               const char* text) {
        DebugDrawBackend().DrawBorderedText(x, y, 0.0f, scaleX, scaleY, colour, text);
    };
    ReplayIntegrityServices.DrawCentredDebugText = [](float x, float y, float boxWidth, float scaleX, float scaleY,
                                                      uint32_t colour, const char* text) {
        DebugDrawBackend().DrawBorderedText(x, y, boxWidth, scaleX, scaleY, colour, text);
    };
    KeeperActionNeighbours.PrintDebugText = [](float x, float y, const char* text) {
        DebugDrawBackend().DrawBorderedText(x, y, 0.0f, c_fFixedWidth, c_fFixedHeight, c_uWhite, text);
    };
    GameControlNeighbours.DrawDebugText = [](const char* text, float x, float y) {
        DebugDrawBackend().DrawBorderedText(x, y, 0.0f, c_fFixedWidth, c_fFixedHeight, c_uWhite, text);
    };
}
