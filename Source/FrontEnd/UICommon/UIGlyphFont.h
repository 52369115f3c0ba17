#pragma once
// The glyph font every widget and screen of the front end draws its text
// with: the GUI system's font, bold, in the face of the GUIFontFace setting.
// Main thread only.
#include <cstdint>

#include "QvSystem/QvFont/QvGlyphFont.h"

// Generated at creation, in this order: the GUI's scripts, then Thai, the CJK
// punctuation and the kana of the interface languages. Ideographs and Hangul
// are generated when first placed, while cells remain.
extern const QvGlyphRange c_aUIGlyphRanges[];
extern const int32_t c_iUIGlyphRangeCount;

// False when the font or its glyph texture cannot be made.
bool CreateUIGlyphFont();
void ReleaseUIGlyphFont();
// The character size and colour of the texts that follow.
void SetUIGlyphFontStyle(float charWidth, float charHeight, uint32_t colour);
// Draws the text queued on the font's sprite, and empties it.
void RenderUIFontText();

// Gives the front end's driver the font's creation, release and flush.
void InstallUIGlyphFont();
