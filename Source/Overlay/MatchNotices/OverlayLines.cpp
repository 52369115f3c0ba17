/*
 * Formats integers as UTF-16 text and turns a list of line records into calls on the shared UI
 * font.
 */
#include "Overlay/MatchNotices/OverlayLines.h"

#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"

std::u16string OverlayNumber(int32_t value) {
    std::u16string s;
    // Digits and the minus sign are ASCII, so each char widens to one UTF-16 unit unchanged.
    for (char c : std::to_string(value)) s += char16_t(c);
    return s;
}

void DrawOverlayLines(const COverlayLines& lines) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font) return;
    for (const SOverlayLine& l : lines) {
        if (l.sText.empty()) continue;
        SetUIGlyphFontStyle(l.fSize, l.fSize, l.uColour);
        // The shadow settings live on the shared font, so they are set again for each line before
        // its text.
        font->m_uShadowColour = l.uBorder;
        font->m_fShadowOffsetX = font->m_fShadowOffsetY = l.fBorderOffset;
        font->RenderText(l.fX, l.fY, l.fFitWidth, l.sText.c_str(), l.eFormat, l.eStyle, l.fFitWidth > 0.0f);
    }
    RenderUIFontText();
}
