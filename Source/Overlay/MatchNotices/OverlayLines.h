#pragma once
// The texts an overlay draws in a frame, as a list its tests can read: each
// line is drawn with the UI glyph font in the list's order and the list is
// flushed once after the last.
#include <cstdint>
#include <string>
#include <vector>

#include "QvSystem/QvFont/QvFontDrawing.h"

struct SOverlayLine {
    std::u16string sText;
    float fX = 0.0f, fY = 0.0f; // the format's anchor (PointCentred: the centre)
    float fSize = 16.0f; // character width and height
    uint32_t uColour = 0xFFFFFFFF;
    float fFitWidth = 0.0f; // 0: not fitted
    QvFontFormatMode eFormat = QvFontFormat_PointCentred;
    QvFontStyleMode eStyle = QvFontStyle_Bordered;
    uint32_t uBorder = 0xFF000000;
    float fBorderOffset = 1.0f;
};
using COverlayLines = std::vector<SOverlayLine>;

// Never null: a text not looked up yet is empty.
inline const char16_t* OverlayText(const char16_t* text) { return text ? text : u""; }

std::u16string OverlayNumber(int32_t value);

// Draws the lines (nothing without the UI font), then flushes the font.
void DrawOverlayLines(const COverlayLines& lines);
