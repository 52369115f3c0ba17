#pragma once
// The rasteriser the glyph and dynamic fonts share: a glyph drawn large
// (super size) with FreeType, reduced to its cell in a locked A8R8G8B8
// texture as coverage << 24 | 0x00FFFFFF.
#include <cstdint>
#include <vector>

namespace Platform::Fonts {
class FontFace;
}
struct QvTextureType;
struct QvSpriteType;

// The Type's sprite (capacity 1, "QvSprite Type (for <kind> Type "<name>")")
// and its glyph texture, a width x height write target ("Target QvTexture
// Type (for ...)"), every texel transparent white.
bool QvFontCreateGlyphTexture(QvSpriteType*& sprite, QvTextureType*& texture, const char* kind, const char* typeName,
                              int32_t width, int32_t height);

// Locks the glyph texture for a generation run. The four virtual-screen
// constants are neutral while it is made ready and the caller's afterwards.
bool QvFontBeginGeneration(QvTextureType* texture, uint8_t*& bits);

struct QvFontSuperImage {
    std::vector<uint8_t> Coverage; // size x size, rows top first
    int32_t iSize = 0;
    int32_t iAdvance = 0;     // font pixels
    int32_t iInkColumns = 0;  // the rightmost column with coverage, counted from 1; 0 without ink
};

// The glyph white on clear at (offset x, offset y), that point its cell's top
// left as a text drawn there would have it. A face that cannot render it
// leaves the image clear (false).
bool QvFontRasterise(Platform::Fonts::FontFace* face, uint32_t glyph, int32_t size, int32_t offsetX, int32_t offsetY,
                     QvFontSuperImage& out);

// Into the cell x cell square at pixel (x, y) of the locked texture: each
// pixel the average of its source box (filter) or the source pixel under its
// centre.
void QvFontWriteCell(const QvFontSuperImage& image, int32_t cell, bool filter, uint8_t* bits, int32_t pitch,
                     int32_t x, int32_t y);
