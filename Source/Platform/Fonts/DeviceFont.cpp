/*
 * Draws UTF-16 text on the device from glyph images kept in texture pages. DrawTextW breaks the
 * text into lines, has the face shape each one, fetches the glyphs through Cache, gathers their
 * quads per page and then draws page by page between saving and restoring the device states. Cache
 * is the one place that renders glyphs and fills pages, placing them on shelves from left to
 * right; the preload methods only call it early. Glyphs and pages are kept until Release drops the
 * last reference.
 */
#include "Platform/Fonts/DeviceFont.h"

#include <string>

#include <algorithm>
#include <cstring>

namespace Platform::Fonts {

using namespace Platform::Graphics;

namespace {

struct TextVertex {
    float x, y, z, rhw;
    Colour colour;
    float u, v;
};
// The device reads these vertices as raw bytes laid out by c_uTextFVF: four floats, a 4-byte
// colour and two floats make 16 + 4 + 8 = 28, with no room for padding.
static_assert(sizeof(TextVertex) == 28);
constexpr uint32_t c_uTextFVF = FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1;

// Every state the drawing changes, read before and written back after.
class SavedStates {
public:
    explicit SavedStates(Device* device) : m_pDevice(device) {
        for (uint32_t i = 0; i < c_uRenderCount; ++i) device->GetRenderState(c_Render[i], &m_Render[i]);
        for (uint32_t stage = 0; stage < 2; ++stage)
            for (uint32_t i = 0; i < c_uStageCount; ++i) device->GetTextureStageState(stage, c_Stage[i], &m_Stage[stage][i]);
        for (uint32_t i = 0; i < c_uSamplerCount; ++i) device->GetSamplerState(0, c_Sampler[i], &m_Sampler[i]);
        device->GetTexture(0, &m_pTexture);
        device->GetFVF(&m_uFVF);
        device->GetVertexDeclaration(&m_pDeclaration);
        device->GetStreamSource(0, &m_pStream, &m_uStreamOffset, &m_uStreamStride);
    }
    ~SavedStates() {
        Device* device = m_pDevice;
        for (uint32_t i = 0; i < c_uRenderCount; ++i) device->SetRenderState(c_Render[i], m_Render[i]);
        for (uint32_t stage = 0; stage < 2; ++stage)
            for (uint32_t i = 0; i < c_uStageCount; ++i) device->SetTextureStageState(stage, c_Stage[i], m_Stage[stage][i]);
        for (uint32_t i = 0; i < c_uSamplerCount; ++i) device->SetSamplerState(0, c_Sampler[i], m_Sampler[i]);
        device->SetTexture(0, m_pTexture);
        if (m_pTexture) m_pTexture->Release();
        // Only one vertex format is put back: the declaration if one was set, else the FVF code.
        if (m_pDeclaration) {
            device->SetVertexDeclaration(m_pDeclaration);
            m_pDeclaration->Release();
        } else {
            device->SetFVF(m_uFVF);
        }
        device->SetStreamSource(0, m_pStream, m_uStreamOffset, m_uStreamStride);
        if (m_pStream) m_pStream->Release();
    }

private:
    // Every render state that SetTextStates changes must be listed here, or it stays changed for
    // the caller's later drawing; the counts below follow the tables.
    static constexpr RenderState c_Render[] = {
        RS_ALPHABLENDENABLE, RS_SRCBLEND,      RS_DESTBLEND,      RS_BLENDOP,      RS_ALPHATESTENABLE,
        RS_ZENABLE,          RS_ZWRITEENABLE,  RS_CULLMODE,       RS_FILLMODE,     RS_LIGHTING,
        RS_FOGENABLE,        RS_STENCILENABLE, RS_COLORWRITEENABLE, RS_SEPARATEALPHABLENDENABLE, RS_SHADEMODE,
        RS_SPECULARENABLE,   RS_VERTEXBLEND,
    };
    static constexpr TextureStageState c_Stage[] = {
        TSS_COLOROP,   TSS_COLORARG1,     TSS_COLORARG2,           TSS_ALPHAOP,
        TSS_ALPHAARG1, TSS_ALPHAARG2,     TSS_TEXCOORDINDEX,       TSS_TEXTURETRANSFORMFLAGS,
    };
    static constexpr SamplerState c_Sampler[] = {SAMP_MINFILTER, SAMP_MAGFILTER, SAMP_MIPFILTER, SAMP_ADDRESSU,
                                                 SAMP_ADDRESSV};
    static constexpr uint32_t c_uRenderCount = sizeof(c_Render) / sizeof(c_Render[0]);
    static constexpr uint32_t c_uStageCount = sizeof(c_Stage) / sizeof(c_Stage[0]);
    static constexpr uint32_t c_uSamplerCount = sizeof(c_Sampler) / sizeof(c_Sampler[0]);

    Device* m_pDevice;
    uint32_t m_Render[c_uRenderCount];
    uint32_t m_Stage[2][c_uStageCount];
    uint32_t m_Sampler[c_uSamplerCount];
    Texture* m_pTexture = nullptr;
    uint32_t m_uFVF = 0;
    VertexDeclaration* m_pDeclaration = nullptr;
    VertexBuffer* m_pStream = nullptr;
    uint32_t m_uStreamOffset = 0, m_uStreamStride = 0;
};

// Texture and vertex colour are multiplied, then blended over the target by the resulting alpha.
// The page texels are white with coverage as alpha, so the text takes the vertex colour: coverage
// 128 at colour alpha 255 gives about half strength.
void SetTextStates(Device* device) {
    device->SetRenderState(RS_ALPHABLENDENABLE, 1);
    device->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    device->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    device->SetRenderState(RS_BLENDOP, BLENDOP_ADD);
    device->SetRenderState(RS_SEPARATEALPHABLENDENABLE, 0);
    device->SetRenderState(RS_ALPHATESTENABLE, 0);
    device->SetRenderState(RS_ZENABLE, 0);
    device->SetRenderState(RS_ZWRITEENABLE, 0);
    device->SetRenderState(RS_CULLMODE, CULL_NONE);
    device->SetRenderState(RS_FILLMODE, FILL_SOLID);
    device->SetRenderState(RS_LIGHTING, 0);
    device->SetRenderState(RS_FOGENABLE, 0);
    device->SetRenderState(RS_STENCILENABLE, 0);
    device->SetRenderState(RS_COLORWRITEENABLE, 0xF);
    device->SetRenderState(RS_SHADEMODE, SHADE_GOURAUD);
    device->SetRenderState(RS_SPECULARENABLE, 0);
    device->SetRenderState(RS_VERTEXBLEND, 0);
    device->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
    device->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
    device->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
    device->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
    device->SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
    device->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
    device->SetTextureStageState(0, TSS_TEXCOORDINDEX, 0);
    device->SetTextureStageState(0, TSS_TEXTURETRANSFORMFLAGS, 0);
    device->SetTextureStageState(1, TSS_COLOROP, TOP_DISABLE);
    device->SetTextureStageState(1, TSS_ALPHAOP, TOP_DISABLE);
    // Glyph texels fall one to one on screen pixels, so point sampling keeps them sharp.
    device->SetSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
    device->SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
    device->SetSamplerState(0, SAMP_MIPFILTER, TEXF_NONE);
    device->SetSamplerState(0, SAMP_ADDRESSU, TADDRESS_CLAMP);
    device->SetSamplerState(0, SAMP_ADDRESSV, TADDRESS_CLAMP);
    device->SetFVF(c_uTextFVF);
}

// A negative count measures up to the terminator; any other is used as it stands. The text must
// not be null, which the callers check first.
int32_t TextLength(const char16_t* text, int32_t count) {
    if (count >= 0) return count;
    int32_t n = 0;
    while (text[n]) ++n;
    return n;
}

} // namespace

// The unnamed arguments are ignored. The face is opened before the font is allocated, so a failure
// there leaves nothing to free. The new font starts with one reference, the caller's, and takes
// none on the device, which must stay alive while the font draws.
Result DeviceFont::Create(Device* device, int32_t height, uint32_t, uint32_t weight, uint32_t, bool italic, uint32_t,
                          uint32_t, uint32_t, uint32_t, const char* faceName, DeviceFont** out) {
    if (!out) return GFXERR_INVALIDCALL;
    *out = nullptr;
    if (!device) return GFXERR_INVALIDCALL;
    std::unique_ptr<FontFace> face = FontFace::Open(faceName, height, weight, italic);
    if (!face) return GFXERR_NOTAVAILABLE;
    DeviceFont* font = new DeviceFont();
    font->m_pDevice = device;
    font->m_pFace = std::move(face);
    *out = font;
    return GFX_OK;
}

DeviceFont::~DeviceFont() {
    for (Texture* page : m_Pages) page->Release();
}

uint32_t DeviceFont::Release() {
    if (--m_uRefs == 0) {
        delete this;
        return 0;
    }
    return m_uRefs;
}

// Only raises the flag that makes DrawTextW answer 0; pages and cached glyphs are kept and serve
// again after the reset.
Result DeviceFont::OnLostDevice() {
    m_bLost = true;
    return GFX_OK;
}

Result DeviceFont::OnResetDevice() {
    m_bLost = false;
    return GFX_OK;
}

// Starts an empty page and puts the shelf cursor at its corner; space left on earlier pages is not
// used again. On failure nothing changes.
bool DeviceFont::NewPage() {
    Texture* page = nullptr;
    if (Failed(m_pDevice->CreateTexture(c_iPageSize, c_iPageSize, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &page)))
        return false;
    m_Pages.push_back(page);
    m_iShelfX = m_iShelfY = m_iShelfHeight = 0;
    return true;
}

// Finds or makes the entry for a glyph. Null means that a page could not be created, and then
// nothing is stored, so a later call tries again. The pointer stays good while the font lives, as
// the map does not move its entries and none are erased.
const DeviceFont::Glyph* DeviceFont::Cache(uint32_t index) {
    auto found = m_Glyphs.find(index);
    if (found != m_Glyphs.end()) return &found->second;
    GlyphImage image;
    if (!m_pFace->Render(index, &image)) {
        // A glyph that cannot be rendered is remembered too, with no page but its advance, so it
        // is not tried on every draw.
        Glyph none{-1, 0, 0, 0, 0, 0, 0, m_pFace->Advance(index)};
        return &m_Glyphs.emplace(index, none).first->second;
    }
    Glyph glyph{-1, 0, 0, image.iWidth, image.iHeight, image.iLeft, image.iTop, image.iAdvance};
    // Blank glyphs and those over 510 pixels either way keep page -1: they move the pen but draw
    // nothing.
    if (image.iWidth > 0 && image.iHeight > 0 && image.iWidth + 2 <= c_iPageSize && image.iHeight + 2 <= c_iPageSize) {
        if (m_Pages.empty() && !NewPage()) return nullptr;
        // Each glyph takes its size plus a one-texel margin on every side. With the cursor at 500
        // a glyph 20 wide needs 500 + 22 = 522 > 512, so a new shelf starts below the tallest
        // glyph of this one.
        if (m_iShelfX + image.iWidth + 2 > c_iPageSize) {
            m_iShelfX = 0;
            m_iShelfY += m_iShelfHeight;
            m_iShelfHeight = 0;
        }
        // Too low for this page: NewPage also resets the cursor, so the position below is taken on
        // the new page.
        if (m_iShelfY + image.iHeight + 2 > c_iPageSize && !NewPage()) return nullptr;
        glyph.iPage = (int32_t)m_Pages.size() - 1;
        glyph.iX = m_iShelfX + 1;
        glyph.iY = m_iShelfY + 1;
        // Locking just this area makes pBits point at the glyph's own top left texel, so rows
        // count from 0.
        Rect area{glyph.iX, glyph.iY, glyph.iX + image.iWidth, glyph.iY + image.iHeight};
        LockedRect locked;
        if (Succeeded(m_Pages[glyph.iPage]->LockRect(0, &locked, &area, 0))) {
            for (int32_t y = 0; y < image.iHeight; ++y) {
                uint8_t* row = (uint8_t*)locked.pBits + (size_t)y * locked.Pitch;
                for (int32_t x = 0; x < image.iWidth; ++x) {
                    Colour c = ((Colour)image.Coverage[(size_t)y * image.iWidth + x] << 24) | 0x00FFFFFF;
                    std::memcpy(row + x * 4, &c, 4);
                }
            }
            m_Pages[glyph.iPage]->UnlockRect(0);
        }
        m_iShelfX += image.iWidth + 2;
        m_iShelfHeight = std::max(m_iShelfHeight, image.iHeight + 2);
    }
    return &m_Glyphs.emplace(index, glyph).first->second;
}

// The upper bound is the last Unicode code point. Characters the face lacks share glyph 0, and
// glyphs cached before a failure stay cached.
Result DeviceFont::PreloadCharacters(uint32_t first, uint32_t last) {
    if (first > last || last > 0x10FFFF) return GFXERR_INVALIDCALL;
    for (uint32_t c = first; c <= last; ++c)
        if (!Cache(m_pFace->GlyphIndex(c))) return GFXERR_OUTOFVIDEOMEMORY;
    return GFX_OK;
}

Result DeviceFont::PreloadTextW(const char16_t* text, int32_t count) {
    if (!text) return GFXERR_INVALIDCALL;
    count = TextLength(text, count);
    for (int32_t i = 0; i < count;)
        if (!Cache(m_pFace->GlyphIndex(NextCodePoint(text, count, i)))) return GFXERR_OUTOFVIDEOMEMORY;
    return GFX_OK;
}

namespace {
// A line's characters as they are shaped: without its line-break characters.
std::u16string WithoutLineBreaks(const char16_t* text, int32_t start, int32_t end) {
    std::u16string line;
    for (int32_t i = start; i < end; ++i)
        if (text[i] != u'\r' && text[i] != u'\n') line += text[i];
    return line;
}
} // namespace

// Splits the text into ranges at line feeds and, when wrapping, at spaces. Widths summed on the
// way are unshaped advances used to choose the breaks; the last loop replaces them. Empty text
// still gives one line, and a trailing line feed adds an empty one.
void DeviceFont::BreakLines(const char16_t* text, int32_t count, uint32_t format, int32_t width,
                            std::vector<Line>* lines) {
    lines->clear();
    bool single = (format & DT_SINGLELINE) != 0;
    // A width of 0, as with no rectangle, turns wrapping off instead of breaking at every space.
    bool wrap = (format & DT_WORDBREAK) && !single && width > 0;
    int32_t start = 0, lineWidth = 0, lastSpace = -1, widthAtSpace = 0;
    for (int32_t i = 0; i < count;) {
        int32_t at = i;
        char32_t c = NextCodePoint(text, count, i);
        if (c == u'\n' && !single) {
            lines->push_back(Line{start, at, lineWidth});
            start = i;
            lineWidth = 0;
            lastSpace = -1;
            continue;
        }
        if (c == u'\r' || c == u'\n') continue;
        int32_t advance = Cache(m_pFace->GlyphIndex(c)) ? m_Glyphs[m_pFace->GlyphIndex(c)].iAdvance : 0;
        if (c == u' ') {
            // The width is taken before the space is added, since a line broken here ends in front
            // of it.
            lastSpace = at;
            widthAtSpace = lineWidth;
        }
        // With advances of 10 and a width of 50, "aaa bbb" overflows at the second b (50 + 10):
        // the line is 0 to 3, and the next starts at 4 with one b already measured. A word with no
        // space before it is left to overflow.
        if (wrap && lineWidth + advance > width && lastSpace > start) {
            lines->push_back(Line{start, lastSpace, widthAtSpace});
            start = lastSpace + 1;
            lineWidth = m_pFace->TextWidth(text + start, at - start);
            lastSpace = -1;
        }
        lineWidth += advance;
    }
    lines->push_back(Line{start, count, lineWidth});
    // Lines are as wide as they are drawn: shaped, kerning and all.
    for (Line& l : *lines) {
        const std::u16string shaped = WithoutLineBreaks(text, l.iStart, l.iEnd);
        l.iWidth = m_pFace->TextWidth(shaped.data(), (int32_t)shaped.size());
    }
}

// Layout, glyph caching and quads come first, drawing last. Without a rectangle the text starts at
// 0, 0 unwrapped and unclipped.
int32_t DeviceFont::DrawTextW(void*, const char16_t* text, int32_t count, Rect* rect, uint32_t format, Colour colour) {
    if (!text || m_bLost || !m_pDevice) return 0;
    count = TextLength(text, count);
    Rect area = rect ? *rect : Rect{0, 0, 0, 0};
    std::vector<Line> lines;
    BreakLines(text, count, format, area.right - area.left, &lines);
    int32_t lineHeight = m_pFace->Height();
    int32_t textHeight = lineHeight * (int32_t)lines.size();
    if (format & DT_CALCRECT) {
        int32_t widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.iWidth);
        if (rect) {
            rect->right = rect->left + widest;
            rect->bottom = rect->top + textHeight;
        }
        return textHeight;
    }
    // Bottom wins over centred. Text taller than the rectangle then starts above its top, and
    // clipping trims it.
    int32_t y = area.top;
    if (format & DT_BOTTOM) y = area.bottom - textHeight;
    else if (format & DT_VCENTER) y = area.top + (area.bottom - area.top - textHeight) / 2;
    bool clip = !(format & DT_NOCLIP) && rect;

    // Quads per page, clipped to the rectangle unless asked not to.
    std::vector<std::vector<TextVertex>> batches(m_Pages.size() + 1);
    auto addQuad = [&](const Glyph& g, float x0, float y0) {
        float x1 = x0 + (float)g.iWidth, y1 = y0 + (float)g.iHeight;
        float u0 = (float)g.iX / c_iPageSize, v0 = (float)g.iY / c_iPageSize;
        float u1 = (float)(g.iX + g.iWidth) / c_iPageSize, v1 = (float)(g.iY + g.iHeight) / c_iPageSize;
        if (clip) {
            float cl = (float)area.left, ct = (float)area.top, cr = (float)area.right, cb = (float)area.bottom;
            // Wholly outside, so no quad; otherwise each cut edge moves its texture coordinate by
            // the same number of texels. A quad from 6 to 16 cut at 10 moves u0 by 4 / 512.
            if (x1 <= cl || x0 >= cr || y1 <= ct || y0 >= cb) return;
            if (x0 < cl) { u0 += (cl - x0) / c_iPageSize; x0 = cl; }
            if (y0 < ct) { v0 += (ct - y0) / c_iPageSize; y0 = ct; }
            if (x1 > cr) { u1 -= (x1 - cr) / c_iPageSize; x1 = cr; }
            if (y1 > cb) { v1 -= (y1 - cb) / c_iPageSize; y1 = cb; }
        }
        // Pixel centres lie on whole numbers, so quads sit half a pixel up-left.
        x0 -= 0.5f, y0 -= 0.5f, x1 -= 0.5f, y1 -= 0.5f;
        std::vector<TextVertex>& batch = batches[(size_t)g.iPage];
        TextVertex a{x0, y0, 0.0f, 1.0f, colour, u0, v0}, b{x1, y0, 0.0f, 1.0f, colour, u1, v0};
        TextVertex c{x0, y1, 0.0f, 1.0f, colour, u0, v1}, d{x1, y1, 0.0f, 1.0f, colour, u1, v1};
        batch.insert(batch.end(), {a, b, c, c, b, d});
    };
    for (const Line& line : lines) {
        // The line shaped, without its line-break characters.
        const std::u16string shaped = WithoutLineBreaks(text, line.iStart, line.iEnd);
        std::vector<uint32_t> glyphs;
        std::vector<int32_t> advances;
        m_pFace->Place(shaped.data(), (int32_t)shaped.size(), &glyphs, &advances);
        int32_t lineWidth = 0;
        for (int32_t a : advances) lineWidth += a;
        int32_t x = area.left;
        if (format & DT_RIGHT) x = area.right - lineWidth;
        else if (format & DT_CENTER) x = area.left + (area.right - area.left - lineWidth) / 2;
        int32_t baseline = y + m_pFace->Ascent();
        for (size_t k = 0; k < glyphs.size(); ++k) {
            // Place uses no fallback face, so the bits above the low 16, where Shape puts the face
            // index, are 0 here.
            const Glyph* g = Cache(glyphs[k] & 0xFFFF);
            if (!g) break;
            if (g->iPage >= 0) {
                // Caching may have opened pages since the batches were sized.
                if ((size_t)g->iPage >= batches.size()) batches.resize(m_Pages.size());
                addQuad(*g, (float)(x + g->iLeft), (float)(baseline - g->iTop));
            }
            // The shaped advance, not the cached one, so kerning counts.
            x += advances[k];
        }
        y += lineHeight;
    }

    // Restores the states when the method returns, after the last draw call; glyph uploads are
    // already done by now.
    SavedStates saved(m_pDevice);
    SetTextStates(m_pDevice);
    bool drawn = true;
    // A failed page does not stop the others, but makes the answer 0.
    for (size_t page = 0; page < batches.size() && page < m_Pages.size(); ++page) {
        if (batches[page].empty()) continue;
        m_pDevice->SetTexture(0, m_Pages[page]);
        if (Failed(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, (uint32_t)batches[page].size() / 3,
                                              batches[page].data(), sizeof(TextVertex))))
            drawn = false;
    }
    return drawn ? textHeight : 0;
}

} // namespace Platform::Fonts
