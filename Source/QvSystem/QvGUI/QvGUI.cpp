#include "QvSystem/QvGUI/QvGUI.h"

#include <algorithm>

#include "Platform/Window/Window.h"
#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCursor.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvWindows/QvWindows.h"

QvGUISystem QvGUI;

namespace {

constexpr uint32_t c_uKeyPageUp = 33, c_uKeyPageDown = 34, c_uKeyUp = 38, c_uKeyDown = 40;

template <class FChannel>
uint32_t PerChannel(uint32_t a, uint32_t b, FChannel&& channel) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int32_t r = channel((int32_t)((a >> shift) & 0xFF), (int32_t)((b >> shift) & 0xFF));
        out |= (uint32_t)std::clamp(r, 0, 255) << shift;
    }
    return out;
}

// The three cuts of one axis of a frame: the borders keep their size and
// meet in the middle of a rectangle smaller than both.
void Cuts(float start, float size, int32_t startBorder, int32_t endBorder, float (&at)[4]) {
    at[0] = start;
    if (size > (float)(startBorder + endBorder)) {
        at[1] = start + (float)startBorder;
        at[2] = start + size - (float)endBorder;
    } else {
        at[1] = at[2] = start + size / 2.0f;
    }
    at[3] = start + size;
}

void TexCuts(const QvGUIFrame& f, float size, float (&at)[4]) {
    at[0] = (float)f.m_iStartInset / size;
    at[1] = (float)f.m_iStartBorder / size;
    at[2] = 1.0f - (float)f.m_iEndBorder / size;
    at[3] = 1.0f - (float)f.m_iEndInset / size;
}

struct FrameGrid {
    float x[4], y[4], u[4], v[4];
    FrameGrid(const QvTextureType* texture, const QvGUIFrame& horiz, const QvGUIFrame& vert, float left, float top,
              float width, float height) {
        const float tw = texture && texture->m_uWidth ? (float)texture->m_uWidth : 1.0f;
        const float th = texture && texture->m_uHeight ? (float)texture->m_uHeight : 1.0f;
        TexCuts(horiz, tw, u);
        TexCuts(vert, th, v);
        Cuts(left, width, horiz.m_iStartBorder, horiz.m_iEndBorder, x);
        Cuts(top, height, vert.m_iStartBorder, vert.m_iEndBorder, y);
    }
    void Cell(QvSpriteQuad& q, int row, int column, uint32_t colour, float fromX) const {
        QvGUISetQuad(q, fromX, y[row], x[column + 1], y[row + 1], u[column], v[row], u[column + 1], v[row + 1], colour);
    }
    void Cell(QvSpriteQuad& q, int row, int column, uint32_t colour) const { Cell(q, row, column, colour, x[column]); }
};

// First, lines, hit: the line of a list at the mouse, or -1.
int32_t LineAtMouse(const QvGUIDialogPlace* dialog, float left, float right, float top, float lineHeight,
                    const QvGUIScrollRange* scrollBar, int32_t visibleLines, int32_t totalLines) {
    const QvMouseType* mouse = QvGUI.m_pMouse;
    if (!mouse || !QvGUISystem::WindowHasFocus() || lineHeight <= 0.0f) return -1;
    const float dx = dialog ? dialog->m_Position.x : 0.0f, dy = dialog ? dialog->m_Position.y : 0.0f;
    const float mx = mouse->m_Position.x, my = mouse->m_Position.y;
    if (mx < dx + left || mx > dx + right) return -1;
    if (my < dy + top || my >= dy + top + (float)visibleLines * lineHeight) return -1;
    const int32_t index = (int32_t)((my - dy - top) / lineHeight) + (scrollBar ? scrollBar->m_iFirst : 0);
    return index >= 0 && index < totalLines ? index : -1;
}

} // namespace

// ---------------------------------------------------------------- settings

bool QvGUIFontSettings::Load() {
    QvAssetDataSystem& a = QvAssetData;
    QvVec2 size{}, offset{};
    bool ok = a.ReadVec2(size) && a.ReadFloat(m_fLineSpacing);
    for (uint32_t& c : m_auTextCol) ok = ok && a.ReadCol(c);
    ok = ok && a.ReadVec2(offset);
    for (uint32_t& c : m_auShadowCol) ok = ok && a.ReadCol(c);
    m_fCharWidth = size.x, m_fCharHeight = size.y;
    m_fShadowOffsetX = offset.x, m_fShadowOffsetY = offset.y;
    return ok;
}

bool QvGUIFontSettings::Save() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.WriteVec2(m_fCharWidth, m_fCharHeight) && a.WriteSpace() && a.WriteFloat(m_fLineSpacing) &&
              a.WriteNewLine();
    for (uint32_t c : m_auTextCol) ok = ok && a.WriteCol(c) && a.WriteSpace();
    ok = ok && a.WriteNewLine() && a.WriteVec2(m_fShadowOffsetX, m_fShadowOffsetY) && a.WriteNewLine();
    for (uint32_t c : m_auShadowCol) ok = ok && a.WriteCol(c) && a.WriteSpace();
    return ok && a.WriteNewLine();
}

void QvGUIFontSettings::SetFont(float charWidth, float charHeight, float lineSpacing, uint32_t normal,
                                uint32_t mouseOver, uint32_t selected, uint32_t inactive) {
    m_fCharWidth = charWidth, m_fCharHeight = charHeight, m_fLineSpacing = lineSpacing;
    m_auTextCol[Normal] = normal, m_auTextCol[MouseOver] = mouseOver;
    m_auTextCol[Selected] = selected, m_auTextCol[Inactive] = inactive;
}

void QvGUIFontSettings::SetShadow(float offsetX, float offsetY, uint32_t normal, uint32_t mouseOver,
                                  uint32_t selected, uint32_t inactive) {
    m_fShadowOffsetX = offsetX, m_fShadowOffsetY = offsetY;
    m_auShadowCol[Normal] = normal, m_auShadowCol[MouseOver] = mouseOver;
    m_auShadowCol[Selected] = selected, m_auShadowCol[Inactive] = inactive;
}

// ---------------------------------------------------------------- widget parts

bool QvGUIFrame::Read() {
    QvAssetDataSystem& a = QvAssetData;
    return a.ReadInt(m_iStartInset) && a.ReadInt(m_iStartBorder) && a.ReadInt(m_iEndBorder) && a.ReadInt(m_iEndInset);
}

bool QvGUIFrame::Write() const {
    QvAssetDataSystem& a = QvAssetData;
    return a.WriteInt(m_iStartInset) && a.WriteSpace() && a.WriteInt(m_iStartBorder) && a.WriteSpace() &&
           a.WriteInt(m_iEndBorder) && a.WriteSpace() && a.WriteInt(m_iEndInset) && a.WriteNewLine();
}

bool QvGUITextureSlot::Load(const char* name) {
    if (!name) return true;
    Drop();
    return QvTexture.LoadType(m_pType, name, true);
}

bool QvGUITextureSlot::Create(const char* name) {
    Drop();
    return QvTexture.CreateUnloadedType(m_pType, name, true);
}

void QvGUITextureSlot::Set(QvTextureType* type) { QvSetTypeRef(m_pType, type); }

void QvGUITextureSlot::ClearFrom(QvSpriteType* sprite) const {
    if (sprite && m_pType && sprite->m_pTexture == m_pType) sprite->SetTextureType(nullptr);
}

void QvGUITextureSlot::Drop() {
    if (m_pType) m_pType->Release();
    m_pType = nullptr;
}

bool QvGUITextureSlot::Read() {
    Drop();
    return QvAssetData.ReadTextureType(m_pType);
}

bool QvGUITextureSlot::Write() const { return QvAssetData.WriteTextureType(m_pType) && QvAssetData.WriteNewLine(); }

bool QvGUIWidgetState::UpdateShown() {
    m_bShown = QvGUI.DialogIsVisible && IsVisible;
    if (m_bShown) m_ScreenPos = {m_Position.x + QvGUI.DialogPos.x, m_Position.y + QvGUI.DialogPos.y};
    return m_bShown;
}

bool QvGUIWidgetState::ReadState() {
    QvAssetDataSystem& a = QvAssetData;
    return a.ReadBool(IsVisible) && a.ReadBool(IsActive) && a.ReadVec2(m_Position) && a.ReadVec2(m_Size);
}

bool QvGUIWidgetState::WriteState() const {
    QvAssetDataSystem& a = QvAssetData;
    return a.WriteBool(IsVisible) && a.WriteNewLine() && a.WriteBool(IsActive) && a.WriteNewLine() &&
           a.WriteVec2(m_Position, 0, 1) && a.WriteSpace() && a.WriteVec2(m_Size, 0, 1) && a.WriteNewLine();
}

// ---------------------------------------------------------------- sprites

void QvGUISetQuad(QvSpriteQuad& q, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                  uint32_t colour) {
    q.m_aCorners[0] = {x0, y0, colour, u0, v0};
    q.m_aCorners[1] = {x1, y0, colour, u1, v0};
    q.m_aCorners[2] = {x1, y1, colour, u1, v1};
    q.m_aCorners[3] = {x0, y1, colour, u0, v1};
}

void QvGUIDrawSprite(QvSpriteType* sprite, int32_t quads) {
    sprite->m_iCount = quads;
    sprite->UpdateVertBuf();
    sprite->Render(c_QvBatch2DIdentity);
}

bool QvGUICreateSprite(QvSpriteType*& out, const char* role, const char* owner, const char* name, int32_t quads) {
    out = nullptr;
    char spriteName[c_iQvNameSize];
    std::snprintf(spriteName, sizeof spriteName, "%sQvSprite Type (for %s \"%s\")", role, owner, name);
    if (!QvSprite.CreateType(out, spriteName, quads)) return false;
    out->SetEffectType(QvGUI.m_pTexturedEffect);
    // Whole pictures unless the widget says otherwise.
    for (int32_t q = 0; q < quads; ++q) QvGUISetQuad(out->m_pQuads[q], 0, 0, 0, 0, 0, 0, 1, 1, 0xFFFFFFFF);
    return true;
}

void QvGUIReleaseSprite(QvSpriteType*& sprite) {
    if (!sprite) return;
    sprite->SetEffectType(nullptr);
    sprite->Release();
    sprite = nullptr;
}

// ---------------------------------------------------------------- lifetime

bool QvGUISystem::LoadEffectTypes(const char* colourEffectName, const char* texturedEffectName) {
    bool ok = true;
    if (colourEffectName) ok = QvEffect.LoadType(m_pColourEffect, colourEffectName) && ok;
    if (texturedEffectName) ok = QvEffect.LoadType(m_pTexturedEffect, texturedEffectName) && ok;
    return ok;
}

void QvGUISystem::ReleaseEffectTypes() {
    for (QvEffectType** slot : {&m_pColourEffect, &m_pTexturedEffect}) {
        if (*slot) (*slot)->Release();
        *slot = nullptr;
    }
}

bool QvGUISystem::CreateFont(const char* faceName, int32_t weight, bool italic, int32_t cellSize, int32_t gridWidth,
                             int32_t gridHeight, int32_t characterCapacity) {
    ReleaseFont();
    if (!QvGlyphFont.CreateType(m_pFontType, faceName, weight, italic, cellSize, gridWidth, gridHeight)) return false;
    if (m_pFontType->m_pSprite) m_pFontType->m_pSprite->SetEffectType(m_pTexturedEffect);
    return m_pFontType->CreateInst(m_pFontInst, faceName, characterCapacity);
}

void QvGUISystem::ReleaseFont() {
    if (m_pFontInst) m_pFontInst->Release();
    if (m_pFontType) m_pFontType->Release();
    m_pFontInst = nullptr;
    m_pFontType = nullptr;
}

void QvGUISystem::BeginFrame(uint32_t lastKey, uint32_t lastChar) {
    LastKey = lastKey;
    LastChar = lastChar;
    NumMoreChars = 0;
    // Set by a dialog the mouse is over; cleared here so that it keeps other
    // dialogs from taking the mouse only within the frame that set it.
    MouseCaptured = false;
    if (m_pCaret) m_pCaret->m_bVisible = false;
}

void QvGUISystem::KeepTyped(uint32_t key, uint32_t character) {
    if (!key && !character) return;
    if (m_iTyped == c_iMaxTyped) std::copy(m_aTyped + 1, m_aTyped + m_iTyped--, m_aTyped);
    m_aTyped[m_iTyped++] = {key, character};
}

void QvGUISystem::TakeTyped() {
    if (m_iTyped == 0) return;
    const auto printable = [this](int32_t i) {
        const QvTypedInput& t = m_aTyped[i];
        return !t.uKey && t.uChar >= 0x20 && t.uChar != 0x7F && t.uChar <= 0xFFFF;
    };
    const auto typedOnly = [&](int32_t i) {
        const QvTypedInput& t = m_aTyped[i];
        return !t.uKey && t.uChar && !printable(i);
    };
    LastKey = m_aTyped[0].uKey;
    LastChar = m_aTyped[0].uChar;
    NumMoreChars = 0;
    int32_t taken = 1;
    if (LastKey && !LastChar && !(m_iTyped > 1 && printable(1))) {
        // An action key: its own character (Return's, Tab's) with it, no more.
        if (m_iTyped > 1 && typedOnly(1)) LastChar = m_aTyped[taken++].uChar;
    } else {
        for (;;) {
            if (taken < m_iTyped && printable(taken)) {
                const uint32_t c = m_aTyped[taken++].uChar;
                if (!LastChar) LastChar = c;
                else MoreChars[NumMoreChars++] = (char16_t)c;
            } else if (taken + 1 < m_iTyped && m_aTyped[taken].uKey && !m_aTyped[taken].uChar && printable(taken + 1)) {
                ++taken; // the key of the character that follows
            } else {
                break;
            }
        }
    }
    std::copy(m_aTyped + taken, m_aTyped + m_iTyped, m_aTyped);
    m_iTyped -= taken;
}

// ---------------------------------------------------------------- context

void QvGUISystem::ResetDialogState() {
    DialogIsVisible = true;
    DialogIsActive = true;
    DialogPos = {0.0f, 0.0f};
    DialogBaseCol = 0xFFFFFFFF;
}

void QvGUISystem::RenderPipelineName(float x, float y) {
    if (!m_pFontInst || !m_pFontInst->m_pSprite) return;
    m_pFontInst->m_pSprite->m_iCount = 0;
    m_pFontInst->RenderText_LeftJustified_Plain(x, y, QvConfig.ProgrammablePipeline ? u"DirectX 9 Effect Pipeline"
                                                                                   : u"DirectX 9 Fixed Function Pipeline");
    m_pFontInst->m_pSprite->UpdateVertBuf();
    m_pFontInst->m_pSprite->Render(c_QvBatch2DIdentity);
}

void QvGUISystem::CheckDefaults(const char* label) const {
    if (!DialogIsVisible) QvDebug.Message("[%s] QvGUI.DialogIsVisible is not true!", label);
    if (!DialogIsActive) QvDebug.Message("[%s] QvGUI.DialogIsActive is not true!", label);
    if (DialogPos.x != 0.0f || DialogPos.y != 0.0f) QvDebug.Message("[%s] QvGUI.DialogPos is not (0.0f, 0.0f)!", label);
    if (DialogBaseCol != 0xFFFFFFFF) QvDebug.Message("[%s] QvGUI.DialogBaseCol is not 0xFFFFFFFF!", label);
}

// ---------------------------------------------------------------- colours

uint32_t QvGUISystem::ModulateCol(uint32_t a, uint32_t b) {
    return PerChannel(a, b, [](int32_t x, int32_t y) { return x * y / 255; });
}
uint32_t QvGUISystem::AddCol(uint32_t a, uint32_t b) {
    return PerChannel(a, b, [](int32_t x, int32_t y) { return x + y; });
}
uint32_t QvGUISystem::SubtractCol(uint32_t a, uint32_t b) {
    return PerChannel(a, b, [](int32_t x, int32_t y) { return x - y; });
}

// ---------------------------------------------------------------- drawing

void QvGUISystem::RenderFrame(QvSpriteType* sprite, const QvTextureType* texture, const QvGUIFrame& horiz,
                              const QvGUIFrame& vert, float x, float y, float width, float height, uint32_t colour) {
    if (!sprite || sprite->m_iCapacity < 9) return;
    const FrameGrid g(texture, horiz, vert, x, y, width, height);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) g.Cell(sprite->m_pQuads[3 * r + c], r, c, colour);
    QvGUIDrawSprite(sprite, 9);
}

// Where the top-middle segment of a frame with a gap in its top edge begins.
static float GapEnd(const QvGUIFrame& horiz, float x, float width, float gapWidth) {
    const float s = (float)(horiz.m_iStartBorder + horiz.m_iEndBorder);
    return x + gapWidth + s - std::min(width, s) / 2.0f;
}

void QvGUISystem::RenderHollowFrame(QvSpriteType* sprite, const QvTextureType* texture, const QvGUIFrame& horiz,
                                    const QvGUIFrame& vert, float x, float y, float width, float height,
                                    float gapWidth, uint32_t colour) {
    if (!sprite || sprite->m_iCapacity < 8) return;
    const FrameGrid g(texture, horiz, vert, x, y, width, height);
    const float gapStart = GapEnd(horiz, x, width, gapWidth);
    QvSpriteQuad* q = sprite->m_pQuads;
    g.Cell(q[0], 0, 0, colour);
    g.Cell(q[1], 0, 1, colour, gapStart);
    g.Cell(q[2], 0, 2, colour);
    g.Cell(q[3], 1, 0, colour);
    g.Cell(q[4], 1, 2, colour);
    for (int c = 0; c < 3; ++c) g.Cell(q[5 + c], 2, c, colour);
    QvGUIDrawSprite(sprite, 8);
}

void QvGUISystem::RenderOpenTopFrame(QvSpriteType* sprite, const QvTextureType* texture, const QvGUIFrame& horiz,
                                     const QvGUIFrame& vert, float x, float y, float width, float height,
                                     float gapWidth, uint32_t colour) {
    if (!sprite || sprite->m_iCapacity < 9) return;
    const FrameGrid g(texture, horiz, vert, x, y, width, height);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            QvSpriteQuad& q = sprite->m_pQuads[3 * r + c];
            if (r == 0 && c == 1)
                g.Cell(q, r, c, colour, GapEnd(horiz, x, width, gapWidth));
            else
                g.Cell(q, r, c, colour);
        }
    QvGUIDrawSprite(sprite, 9);
}

void QvGUISystem::RenderQuad(QvSpriteType* sprite, float x, float y, float width, float height, uint32_t colour) {
    if (!sprite || sprite->m_iCapacity < 1) return;
    QvSpriteCorner* c = sprite->m_pQuads[0].m_aCorners;
    const float xs[4] = {x, x + width, x + width, x}, ys[4] = {y, y, y + height, y + height};
    for (int k = 0; k < 4; ++k) c[k].x = xs[k], c[k].y = ys[k], c[k].colour = colour;
    QvGUIDrawSprite(sprite, 1);
}

// ---------------------------------------------------------------- texts

int32_t QvGUISystem::CountLines(const char16_t* text) const {
    int32_t lines = 1;
    for (const char16_t* p = text; p && *p; ++p) lines += *p == LineSeparator;
    return lines;
}

void QvGUISystem::CopyLine(char16_t* destination, int32_t capacity, const char16_t* text, int32_t lineIndex) const {
    if (!destination || capacity < 1) return;
    int32_t n = 0;
    const char16_t* p = text;
    for (int32_t line = 0; p && *p && line < lineIndex; ++p) line += *p == LineSeparator;
    // A text with fewer lines leaves p at its end.
    if (p && lineIndex >= 0)
        for (; *p && *p != LineSeparator && n < capacity - 1; ++p) destination[n++] = *p;
    destination[n] = 0;
}

float QvGUISystem::GetWidestLineWidth(const char16_t* text) const {
    if (!m_pFontInst || !text) return 0.0f;
    char16_t line[c_iWidestLineChars + 1];
    float widest = 0.0f;
    for (int32_t i = 0, n = CountLines(text); i < n; ++i) {
        CopyLine(line, c_iWidestLineChars + 1, text, i);
        widest = std::max(widest, m_pFontInst->GetTextWidth(line));
    }
    return widest;
}

// ---------------------------------------------------------------- list input

bool QvGUISystem::WindowHasFocus() { return QvWindows.m_hMainWindow && Platform::GetFocus() == QvWindows.m_hMainWindow; }

bool QvGUISystem::FindLineUnderMouse(int32_t& outIndex, const QvGUIDialogPlace* dialog, float left, float right,
                                     float top, float lineHeight, const QvGUIScrollRange* scrollBar,
                                     int32_t visibleLines, int32_t totalLines) const {
    outIndex = LineAtMouse(dialog, left, right, top, lineHeight, scrollBar, visibleLines, totalLines);
    return outIndex >= 0;
}

bool QvGUISystem::FindLineClicked(int32_t& outIndex, const QvGUIDialogPlace* dialog, float left, float right,
                                  float top, float lineHeight, const QvGUIScrollRange* scrollBar, int32_t visibleLines,
                                  int32_t totalLines) {
    QvMouseType* mouse = m_pMouse;
    if (!mouse || !mouse->m_abReArm[0] || !mouse->m_abReArm[1] || (!mouse->m_abHeld[0] && !mouse->m_abHeld[1]))
        return false;
    const int32_t index = LineAtMouse(dialog, left, right, top, lineHeight, scrollBar, visibleLines, totalLines);
    if (index < 0) return false;
    mouse->m_abReArm[0] = mouse->m_abReArm[1] = false;
    outIndex = index;
    return true;
}

void QvGUISystem::HandleScrollInput(QvGUIScrollRange* scrollBar, bool enabled, int32_t pageLines,
                                    int32_t totalLines) const {
    if (!scrollBar) return;
    int32_t first = scrollBar->m_iFirst;
    if (enabled && WindowHasFocus()) {
        const int32_t wheel = QvInput.m_MouseState.lZ;
        if (LastKey == c_uKeyUp || wheel > 0) --first;
        else if (LastKey == c_uKeyDown || wheel < 0) ++first;
        else if (LastKey == c_uKeyPageUp) first -= pageLines;
        else if (LastKey == c_uKeyPageDown) first += pageLines;
    }
    first = std::max(std::min(first, totalLines - pageLines), 0);
    scrollBar->m_iFirst = first;
    scrollBar->m_iTotal = std::max(totalLines, pageLines);
    scrollBar->m_iPage = pageLines;
}
