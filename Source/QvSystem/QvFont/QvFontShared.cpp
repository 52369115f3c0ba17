/*
 * Holds the work the font kinds share: making glyph textures and Inst sprites, filling quads, and
 * turning a rendered glyph into a texture cell. For a generated character, QvFontBeginGeneration
 * locks the texture, QvFontRasterise draws the glyph into a large coverage image and
 * QvFontWriteCell reduces that image into the locked bits. The lock outlives these calls, so the
 * caller must unlock when its run is done.
 */
#include <algorithm>
#include <cstdio>

#include "Platform/Fonts/FontFace.h"
#include "QvSystem/QvConfig/QvPlainPixelScope.h"
#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvFont/QvFontRaster.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

// On failure, whatever was already made stays in the caller's two pointers for the caller to
// release; QvDynFontType does that in its destructor.
bool QvFontCreateGlyphTexture(QvSpriteType*& sprite, QvTextureType*& texture, const char* kind, const char* typeName,
                              int32_t width, int32_t height) {
    char name[c_iQvNameSize + 64];
    std::snprintf(name, sizeof name, "QvSprite Type (for %s Type \"%s\")", kind, typeName);
    if (!QvSprite.CreateType(sprite, name, 1)) return false;
    std::snprintf(name, sizeof name, "Target QvTexture Type (for %s Type \"%s\")", kind, typeName);
    if (!QvTexture.CreateWriteTargetType(texture, name, (uint32_t)width, (uint32_t)height,
                                         Platform::Graphics::FMT_A8R8G8B8, false))
        return false;
    sprite->SetTextureType(texture);
    void* bits = nullptr;
    if (!texture->Lock(bits, 0)) return false;
    for (int32_t y = 0; y < height; ++y) {
        // Rows are stepped by the pitch, which may be larger than width x 4 bytes.
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bits) + (ptrdiff_t)y * texture->m_iPitch);
        // Clear texels have the same white as inked ones, so filtering between them when drawn
        // blends alpha without darkening the edges.
        std::fill(row, row + width, 0x00FFFFFFu);
    }
    return texture->Unlock();
}

bool QvFontBeginGeneration(QvTextureType* texture, uint8_t*& bits) {
    bits = nullptr;
    if (!texture) return false;
    void* locked = nullptr;
    bool ok = false;
    {
        const QvPlainPixelScope pixels;
        ok = texture->Lock(locked, 0);
    }
    bits = static_cast<uint8_t*>(locked);
    return ok;
}

bool QvFontCreateInstSprite(QvSpriteType*& out, const char* kind, const char* instName, int32_t capacity,
                            const QvSpriteType* typeSprite) {
    if (!typeSprite) return false;
    char name[c_iQvNameSize + 64];
    std::snprintf(name, sizeof name, "QvSprite Type (for %s Inst \"%s\")", kind, instName);
    if (!QvSprite.CreateType(out, name, capacity)) return false;
    // The Inst's sprite takes the effect and texture the Type's sprite has at this moment.
    out->SetEffectType(typeSprite->m_pEffect);
    out->SetTextureType(typeSprite->m_pTexture);
    return true;
}

void QvFontSetCount(QvSpriteType* sprite, int32_t count) { sprite->m_iCount = count; }

void QvFontReleaseSprite(QvSpriteType*& sprite) {
    if (sprite) QvSprite.ReleaseType(sprite);
    sprite = nullptr;
}

// Corners run top left, top right, bottom right, bottom left, with y growing downwards. The caller
// keeps n below the capacity and sets the count afterwards, as QvFontCellsCore does.
void QvFontPutQuad(QvSpriteType* sprite, int32_t n, float x, float y, float w, float h, float u, float v, float du,
                   float dv, uint32_t colour) {
    QvSpriteCorner* corner = sprite->m_pQuads[n].m_aCorners;
    corner[0] = {x, y, colour, u, v};
    corner[1] = {x + w, y, colour, u + du, v};
    corner[2] = {x + w, y + h, colour, u + du, v + dv};
    corner[3] = {x, y + h, colour, u, v + dv};
}

bool QvFontRasterise(Platform::Fonts::FontFace* face, uint32_t glyph, int32_t size, int32_t offsetX, int32_t offsetY,
                     QvFontSuperImage& out) {
    out.iSize = size;
    // Clearing comes before the render can fail, so a reused image never shows the previous glyph.
    out.Coverage.assign((size_t)size * size, 0);
    out.iAdvance = out.iInkColumns = 0;
    Platform::Fonts::GlyphImage image;
    if (!face || !face->Render(glyph, &image)) return false;
    out.iAdvance = image.iAdvance;
    // The baseline lies one ascent below the offset, and iTop is taken off it: offset 0, ascent 50
    // and iTop 40 put the first row at 10.
    const int32_t left = offsetX + image.iLeft, top = offsetY + face->Ascent() - image.iTop;
    for (int32_t r = 0; r < image.iHeight; ++r) {
        const int32_t y = top + r;
        if (y < 0 || y >= size) continue;
        for (int32_t c = 0; c < image.iWidth; ++c) {
            const int32_t x = left + c;
            const uint8_t coverage = image.Coverage[(size_t)r * image.iWidth + c];
            // Pixels outside the square are clipped, and clear ones are skipped so that they do
            // not widen the ink.
            if (x < 0 || x >= size || !coverage) continue;
            out.Coverage[(size_t)y * size + x] = coverage;
            // Counted from the image's left edge, so the gap before the glyph is included: ink in
            // columns 3 to 12 gives 13.
            out.iInkColumns = std::max(out.iInkColumns, x + 1);
        }
    }
    return true;
}

void QvFontWriteCell(const QvFontSuperImage& image, int32_t cell, bool filter, uint8_t* bits, int32_t pitch,
                     int32_t x, int32_t y) {
    const int32_t S = image.iSize;
    for (int32_t r = 0; r < cell; ++r) {
        uint32_t* out = reinterpret_cast<uint32_t*>(bits + (ptrdiff_t)(y + r) * pitch) + x;
        for (int32_t c = 0; c < cell; ++c) {
            uint32_t coverage;
            if (filter) {
                // Integer bounds make neighbouring boxes meet without gaps: 64 source rows into 24
                // give rows 0 to 1, then 2 to 4. The max keeps a box at least one pixel wide when
                // the cell is larger than the image.
                const int32_t y0 = r * S / cell, y1 = std::max(y0 + 1, (r + 1) * S / cell);
                const int32_t x0 = c * S / cell, x1 = std::max(x0 + 1, (c + 1) * S / cell);
                uint32_t sum = 0, n = 0;
                for (int32_t sy = y0; sy < y1 && sy < S; ++sy)
                    for (int32_t sx = x0; sx < x1 && sx < S; ++sx, ++n) sum += image.Coverage[(size_t)sy * S + sx];
                coverage = n ? sum / n : 0;
            } else {
                // The centre of pixel r is (r + 0.5) x S / cell, doubled to stay in integers: S 64
                // and cell 32 pick source rows 1, 3, 5 and so on.
                const int32_t sy = std::min(S - 1, (2 * r + 1) * S / (2 * cell));
                const int32_t sx = std::min(S - 1, (2 * c + 1) * S / (2 * cell));
                coverage = image.Coverage[(size_t)sy * S + sx];
            }
            out[c] = coverage << 24 | 0x00FFFFFFu;
        }
    }
}
