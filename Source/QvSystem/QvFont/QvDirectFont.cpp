/*
 * Draws and measures 16-bit text with a device font that the Type owns and its Insts use.
 * CreateType only records a default face name; SetFace creates the font, so it must succeed before
 * characters can be preloaded or text appears. Insts reach the font through their Type on each
 * call, and a later SetFace therefore changes what existing Insts draw.
 */
#include "QvSystem/QvFont/QvDirectFont.h"

#include <cstdio>

#include "Platform/Fonts/DeviceFont.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvWindowsFont/QvWindowsFont.h"

QvDirectFontSystem QvDirectFont;
QV_REGISTER_LEAK_DUMP(QvDirectFont, QvLeakOrder_2D + 9);

namespace {
int32_t Length(const char16_t* text) {
    // Counts 16-bit units up to the terminator, so a surrogate pair counts as two. The text must
    // not be null.
    int32_t n = 0;
    while (text[n]) ++n;
    return n;
}
} // namespace

QvDirectFontType::~QvDirectFontType() {
    if (m_pWindowsFont) m_pWindowsFont->Release();
}

bool QvDirectFontSystem::CreateType(QvDirectFontType*& out, const char* name) {
    if (!QvKindSystem::CreateType(out, name)) return false;
    std::snprintf(out->m_szFaceName, sizeof out->m_szFaceName, "%s", QvConfig.GUIFontFace);
    return true;
}

bool QvDirectFontType::SetFace(const char* faceName, int32_t weight, bool italic) {
    // A null name becomes an empty one, and a name over 63 characters is cut to fit. The new
    // settings stay stored even if creating the font fails below.
    std::snprintf(m_szFaceName, sizeof m_szFaceName, "%s", faceName ? faceName : "");
    m_iWeight = weight;
    m_bItalic = italic;
    // The old font goes first, so a failure leaves the Type with no font rather than the previous
    // one. The height is read from m_iHeight at creation, so a change to it shows after the next
    // SetFace.
    if (m_pWindowsFont) m_pWindowsFont->Release();
    m_pWindowsFont = nullptr;
    if (!QvWindowsFont.CreateType(m_pWindowsFont, m_szFaceName, m_iHeight, (uint32_t)weight, italic)) {
        m_pWindowsFont = nullptr;
        QvDebug.Message("[QvDirectFont] (Type CreateFontData) 'QvWindowsFont.CreateType' failed!");
        return false;
    }
    return true;
}

void QvDirectFontType::SetSuperSampling(int32_t scale, int32_t offsetX, int32_t offsetY, int32_t spacing) {
    m_iScale = scale;
    m_iSuperOffsetX = offsetX;
    m_iSuperOffsetY = offsetY;
    m_iSpacing = spacing;
}

bool QvDirectFontType::AddCharactersInRange(uint32_t first, uint32_t last) {
    if (!m_pWindowsFont || Platform::Graphics::Failed(m_pWindowsFont->m_pFont->PreloadCharacters(first, last))) {
        QvDebug.Message("[QvDirectFont] (Type AddCharactersInRange) 'm_pWindowsFont->PreloadCharacters' failed!");
        return false;
    }
    return true;
}

bool QvDirectFontType::AddCharactersInString(const char16_t* text) {
    // The -1 length means the text runs to its terminator.
    if (!m_pWindowsFont || !text || Platform::Graphics::Failed(m_pWindowsFont->m_pFont->PreloadTextW(text, -1))) {
        QvDebug.Message("[QvDirectFont] (Type AddCharactersInString) 'm_pWindowsFont->PreloadTextW' failed!");
        return false;
    }
    return true;
}

bool QvDirectFontType::CreateInst(QvDirectFontInst*& out, const char* name, int32_t maxChars) {
    return QvDirectFont.CreateInst(this, out, name, maxChars);
}

bool QvDirectFontSystem::CreateInst(QvDirectFontType* type, QvDirectFontInst*& out, const char* name,
                                    int32_t maxChars) {
    return QvFontCreateInst(*this, type, out, name, maxChars, false);
}

void QvDirectFontInst::SetCharacter(float width, float height, uint32_t colour) {
    m_fCharacterWidth = width;
    m_fCharacterHeight = height;
    m_uColour = colour;
}

float QvDirectFontInst::GetTextWidth(const char16_t* text) const {
    // Without text or a font the width is 0, so callers can measure before SetFace has run.
    if (!text || !m_pType || !m_pType->m_pWindowsFont || !m_pType->m_pWindowsFont->m_pFont) return 0.0f;
    return (float)m_pType->m_pWindowsFont->m_pFont->Face().TextWidth(text, Length(text)) * QvConfig.VirtualScreenScaleX;
}

float QvDirectFontInst::GetCharacterWidth(char16_t character) const {
    // The second element is the terminator that GetTextWidth needs to find the end.
    const char16_t text[2] = {character, 0};
    return GetTextWidth(text);
}

void QvDirectFontInst::PlainCore(float x, float y, const char16_t* text) {
    if (!text || !m_pType || !m_pType->m_pWindowsFont || !m_pType->m_pWindowsFont->m_pFont) return;
    // The offset is added before scaling, and the cast drops the fraction: offset 10, x 5.5 and
    // scale 1.5 give 23.25, so 23.
    const int32_t left = (int32_t)((QvConfig.VirtualScreenOffsetX + x) * QvConfig.VirtualScreenScaleX);
    const int32_t top = (int32_t)((QvConfig.VirtualScreenOffsetY + y) * QvConfig.VirtualScreenScaleY);
    // The rectangle has no area and only fixes the top left corner; DT_NOCLIP lets the text extend
    // beyond it.
    Platform::Graphics::Rect rect{left, top, left, top};
    m_pType->m_pWindowsFont->m_pFont->DrawTextW(nullptr, text, -1, &rect, Platform::Fonts::DT_NOCLIP, m_uColour);
}
