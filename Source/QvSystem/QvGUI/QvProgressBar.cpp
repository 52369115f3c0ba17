/*
 * Draws a groove and a bar whose length follows m_fProgress. Update turns the position, size and
 * margins into the bar's place and length, tints both colours and picks the active or inactive
 * textures; Render then builds the bar's quad from those results. Changes to the progress
 * therefore show after the next Update.
 */
#include "QvSystem/QvGUI/QvProgressBar.h"

#include "QvSystem/QvSprite/QvSprite.h"

QvProgressBarSystem QvProgressBar;
QV_REGISTER_LEAK_DUMP(QvProgressBar, QvLeakOrder_GUI + 13);

namespace {

// The groove or bar sprites of the Type's Insts.
auto SpritesOf(const QvProgressBarType* type, QvSpriteType* QvProgressBarInst::*sprite) {
    // Captures by value, since the walk happens when Release calls this, after SpritesOf has
    // returned.
    return [type, sprite](auto&& visit) {
        for (QvProgressBarInst* i = QvProgressBar.m_pInstHead; i; i = i->m_pNext)
            if (i->m_pType == type) visit(i->*sprite);
    };
}

} // namespace

bool QvProgressBarType::Load() {
    return QvProgressBar.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadFloat(m_fMarginLeft) && a.ReadFloat(m_fMarginRight) && a.ReadFloat(m_fMarginTop) &&
                  a.ReadFloat(m_fMarginBottom);
        ok = ok && m_GrooveHorizFrame.Read() && m_GrooveVertFrame.Read();
        return ok && m_ActiveGroove.Read() && m_InactiveGroove.Read() && m_ActiveBar.Read() && m_InactiveBar.Read();
    });
}

bool QvProgressBarType::Save() const {
    return QvProgressBar.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteFloat(m_fMarginLeft) && a.WriteSpace() && a.WriteFloat(m_fMarginRight) && a.WriteSpace() &&
                  a.WriteFloat(m_fMarginTop) && a.WriteSpace() && a.WriteFloat(m_fMarginBottom) && a.WriteNewLine();
        ok = ok && m_GrooveHorizFrame.Write() && m_GrooveVertFrame.Write();
        return ok && m_ActiveGroove.Write() && m_InactiveGroove.Write() && m_ActiveBar.Write() && m_InactiveBar.Write();
    });
}

void QvProgressBarType::SetBarMargins(float left, float right, float top, float bottom) {
    m_fMarginLeft = left, m_fMarginRight = right, m_fMarginTop = top, m_fMarginBottom = bottom;
}

bool QvProgressBarType::LoadTextureTypes(const char* activeGroove, const char* inactiveGroove, const char* activeBar,
                                         const char* inactiveBar) {
    // Load stands to the left of && from here on, so each slot is tried even after an earlier one
    // has failed, and the answer is still false.
    bool ok = m_ActiveGroove.Load(activeGroove);
    ok = m_InactiveGroove.Load(inactiveGroove) && ok;
    ok = m_ActiveBar.Load(activeBar) && ok;
    return m_InactiveBar.Load(inactiveBar) && ok;
}

void QvProgressBarType::ReleaseActiveGrooveTextureType() {
    // One groove sprite serves both states, so the active and the inactive release walk the same
    // sprites; the bar pair works alike.
    m_ActiveGroove.Release(SpritesOf(this, &QvProgressBarInst::m_pGrooveSprite));
}
void QvProgressBarType::ReleaseInactiveGrooveTextureType() {
    m_InactiveGroove.Release(SpritesOf(this, &QvProgressBarInst::m_pGrooveSprite));
}
void QvProgressBarType::ReleaseActiveBarTextureType() {
    m_ActiveBar.Release(SpritesOf(this, &QvProgressBarInst::m_pBarSprite));
}
void QvProgressBarType::ReleaseInactiveBarTextureType() {
    m_InactiveBar.Release(SpritesOf(this, &QvProgressBarInst::m_pBarSprite));
}

QvProgressBarInst::~QvProgressBarInst() {
    QvGUIReleaseSprite(m_pGrooveSprite);
    QvGUIReleaseSprite(m_pBarSprite);
}

bool QvProgressBarInst::Init() {
    // If the second sprite fails, the first stays in its field for the destructor to release.
    if (!QvGUICreateSprite(m_pGrooveSprite, "Groove ", "QvProgressBar Inst", m_szName, 9) ||
        !QvGUICreateSprite(m_pBarSprite, "Bar ", "QvProgressBar Inst", m_szName, 1))
        return false;
    // Render gives the bar texture coordinates above 1 when the scale calls for repeats, which
    // needs wrapping along U.
    m_pBarSprite->m_uAddressU = c_uQvBatch2DWrap;
    return true;
}

bool QvProgressBarInst::Load() {
    return QvProgressBar.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        // IsReversed is in neither Load nor Save, so an owner that wants it sets it in code.
        return a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadFloat(m_fProgress) &&
               a.ReadFloat(m_fBarTextureScale) && a.ReadVec2(m_Position) && a.ReadVec2(m_Size) &&
               a.ReadCol(m_uGrooveColour) && a.ReadCol(m_uBarColour);
    });
}

bool QvProgressBarInst::Save() const {
    return QvProgressBar.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        return a.WriteBool(IsVisible) && a.WriteNewLine() && a.WriteBool(IsActive) && a.WriteNewLine() &&
               a.WriteFloat(m_fProgress) && a.WriteNewLine() && a.WriteFloat(m_fBarTextureScale) && a.WriteNewLine() &&
               a.WriteVec2(m_Position, 0, 1) && a.WriteNewLine() && a.WriteVec2(m_Size, 0, 1) && a.WriteNewLine() &&
               a.WriteCol(m_uGrooveColour) && a.WriteNewLine() && a.WriteCol(m_uBarColour) && a.WriteNewLine();
    });
}

void QvProgressBarInst::Update() {
    if (!UpdateShown()) return;
    m_uScreenGrooveColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uGrooveColour);
    m_uScreenBarColour = QvGUI.ModulateCol(QvGUI.DialogBaseCol, m_uBarColour);
    const QvProgressBarType* t = m_pType;
    // Without a Type the margins count as zero and both sprites lose their texture; Render draws
    // nothing then.
    const float left = t ? t->m_fMarginLeft : 0.0f, right = t ? t->m_fMarginRight : 0.0f;
    const float top = t ? t->m_fMarginTop : 0.0f, bottom = t ? t->m_fMarginBottom : 0.0f;
    // Holds the fixed end of the bar: the left end normally, the right end when reversed.
    m_BarPos = {IsReversed ? m_ScreenPos.x + m_Size.x - right : m_ScreenPos.x + left, m_ScreenPos.y + top};
    // Width 200 with margins of 4 each side at progress 0.5 gives (192 + 0.5) * 0.5 = 96.25. The
    // progress is not limited here, so the owner keeps it within 0 to 1 or the bar leaves the
    // groove.
    m_BarSize = {(m_Size.x - left - right + 0.5f) * m_fProgress, m_Size.y - top - bottom + 0.5f};
    m_pGrooveSprite->SetTextureType(!t ? nullptr : IsActive ? t->m_ActiveGroove.m_pType : t->m_InactiveGroove.m_pType);
    m_pBarSprite->SetTextureType(!t ? nullptr : IsActive ? t->m_ActiveBar.m_pType : t->m_InactiveBar.m_pType);
}

void QvProgressBarInst::Render() {
    if (!m_bShown || !m_pType) return;
    QvGUI.RenderFrame(m_pGrooveSprite, m_pType->m_ActiveGroove.m_pType, m_pType->m_GrooveHorizFrame,
                      m_pType->m_GrooveVertFrame, m_ScreenPos.x, m_ScreenPos.y, m_Size.x, m_Size.y,
                      m_uScreenGrooveColour);
    // Reversed, x1 lies to the left of x0: from 206 a bar of 96.25 reaches 109.75. The texture's
    // start stays at the fixed end both ways.
    const float x0 = m_BarPos.x, x1 = IsReversed ? x0 - m_BarSize.x : x0 + m_BarSize.x;
    const float y0 = m_BarPos.y, y1 = y0 + m_BarSize.y;
    // The repeats grow with the bar, which keeps their size steady: scale 4 shows two repeats at
    // progress 0.5 and four at 1.
    const float s = m_fBarTextureScale * m_fProgress;
    QvGUISetQuad(m_pBarSprite->m_pQuads[0], x0, y0, x1, y1, 0.0f, 0.0f, s, 1.0f, m_uScreenBarColour);
    QvGUIDrawSprite(m_pBarSprite, 1);
}
