#include "Platform/Fonts/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Platform::Fonts {

namespace {

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return library;
}

// Faces to fall back on when fontconfig finds nothing at all.
constexpr const char* c_szFallbackFaces[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

} // namespace

char32_t NextCodePoint(const char16_t* text, int32_t count, int32_t& i) {
    char32_t c = text[i++];
    if (c >= 0xD800 && c < 0xDC00) {
        if (i < count && text[i] >= 0xDC00 && text[i] < 0xE000) return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
        return 0xFFFD;
    }
    if (c >= 0xDC00 && c < 0xE000) return 0xFFFD;
    return c;
}

bool FindFace(const char* faceName, uint32_t weight, bool italic, FaceFile* out) {
    *out = FaceFile{};
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        if (pattern) {
            if (faceName && *faceName) FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)faceName);
            FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType((int)(weight ? weight : 400)));
            FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
            FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            FcPattern* match = FcFontMatch(nullptr, pattern, &result);
            if (match) {
                FcChar8* file = nullptr;
                FcChar8* family = nullptr;
                int index = 0, w = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                    out->strPath = (const char*)file;
                    FcPatternGetInteger(match, FC_INDEX, 0, &index);
                    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
                        out->strFamily = (const char*)family;
                    FcPatternGetInteger(match, FC_WEIGHT, 0, &w);
                    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
                    out->iIndex = index;
                    out->bBold = w >= FC_WEIGHT_DEMIBOLD;
                    out->bItalic = slant != FC_SLANT_ROMAN;
                }
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        if (!out->strPath.empty()) return true;
    }
    for (const char* path : c_szFallbackFaces) {
        if (FILE* f = std::fopen(path, "rb")) {
            std::fclose(f);
            *out = FaceFile{path, 0, "fallback", false, false};
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
struct FontFace::Impl {
    FT_Face face = nullptr;
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
};

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const char* faceName, int32_t height, uint32_t weight, bool italic) {
    FT_Library library = Library();
    if (!library) return nullptr;
    std::unique_ptr<FontFace> font(new FontFace());
    if (!FindFace(faceName, weight, italic, &font->m_File)) return nullptr;
    font->m_pImpl = std::make_unique<Impl>();
    if (FT_New_Face(library, font->m_File.strPath.c_str(), font->m_File.iIndex, &font->m_pImpl->face) != 0) {
        font->m_pImpl->face = nullptr;
        return nullptr;
    }
    FT_Face face = font->m_pImpl->face;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (height == 0) height = 16;
    FT_Size_RequestRec request{};
    request.type = height > 0 ? FT_SIZE_REQUEST_TYPE_CELL : FT_SIZE_REQUEST_TYPE_NOMINAL;
    request.height = (FT_Long)(height > 0 ? height : -height) * 64;
    request.width = 0;
    if (FT_Request_Size(face, &request) != 0) return nullptr;
    font->m_uWeight = weight ? weight : 400;
    font->m_bItalic = italic;
    font->m_bEmbolden = font->m_uWeight >= 600 && !font->m_File.bBold;
    font->m_bOblique = italic && !font->m_File.bItalic;
    const FT_Size_Metrics& metrics = face->size->metrics;
    font->m_iAscent = (int32_t)((metrics.ascender + 63) >> 6);
    font->m_iDescent = (int32_t)((-metrics.descender + 63) >> 6);
    if (height > 0 && font->m_iAscent + font->m_iDescent > height) font->m_iDescent = height - font->m_iAscent;
    if (font->m_bOblique) {
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000}; // about 12 degrees
        FT_Set_Transform(face, &shear, nullptr);
    }
    return font;
}

uint32_t FontFace::GlyphIndex(char32_t code) const { return FT_Get_Char_Index(m_pImpl->face, (FT_ULong)code); }

bool FontFace::Load(uint32_t glyph) {
    FT_Face face = m_pImpl->face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    if (m_bEmbolden && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Pos strength = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
        FT_Outline_EmboldenXY(&face->glyph->outline, strength, 0);
        face->glyph->advance.x += strength;
        face->glyph->metrics.width += strength;
        face->glyph->metrics.horiAdvance += strength;
    }
    return true;
}

int32_t FontFace::Advance(uint32_t glyph) {
    if (!Load(glyph)) return 0;
    return (int32_t)((m_pImpl->face->glyph->advance.x + 32) >> 6);
}

AbcWidths FontFace::Abc(uint32_t glyph) {
    if (!Load(glyph)) return AbcWidths{0, 0, 0};
    const FT_Glyph_Metrics& m = m_pImpl->face->glyph->metrics;
    float a = (float)m.horiBearingX / 64.0f;
    float b = (float)m.width / 64.0f;
    float advance = (float)m_pImpl->face->glyph->advance.x / 64.0f;
    return AbcWidths{a, b, advance - a - b};
}

bool FontFace::Render(uint32_t glyph, GlyphImage* out) {
    *out = GlyphImage{};
    if (!Load(glyph)) return false;
    FT_GlyphSlot slot = m_pImpl->face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    out->iWidth = (int32_t)bitmap.width;
    out->iHeight = (int32_t)bitmap.rows;
    out->iLeft = slot->bitmap_left;
    out->iTop = slot->bitmap_top;
    out->iAdvance = (int32_t)((slot->advance.x + 32) >> 6);
    out->Coverage.resize((size_t)out->iWidth * out->iHeight);
    for (int32_t y = 0; y < out->iHeight; ++y) {
        const uint8_t* row = bitmap.buffer + (ptrdiff_t)y * bitmap.pitch;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(out->Coverage.data() + (size_t)y * out->iWidth, row, (size_t)out->iWidth);
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int32_t x = 0; x < out->iWidth; ++x)
                out->Coverage[(size_t)y * out->iWidth + x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
    }
    return true;
}

void FontFace::Place(const char16_t* text, int32_t count, std::vector<uint32_t>* glyphs,
                     std::vector<int32_t>* advances) {
    glyphs->clear();
    advances->clear();
    for (int32_t i = 0; i < count;) {
        uint32_t glyph = GlyphIndex(NextCodePoint(text, count, i));
        glyphs->push_back(glyph);
        advances->push_back(Advance(glyph));
    }
}

int32_t FontFace::TextWidth(const char16_t* text, int32_t count) {
    int32_t width = 0;
    for (int32_t i = 0; i < count;) width += Advance(GlyphIndex(NextCodePoint(text, count, i)));
    return width;
}

} // namespace Platform::Fonts
