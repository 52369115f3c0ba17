/*
 * Finds, sizes, renders and shapes fonts by way of fontconfig, FreeType, FriBidi and HarfBuzz.
 * FontFace::Open picks a file, sets its size and notes whether bold or italic must be imitated;
 * Load applies the bold to single glyphs and Shape adds the same widening to shaped advances.
 * Shape splits text into runs of one direction and one face, orders them for display and yields
 * glyphs, whole-pixel advances and carets. The glyph slot and the shaping buffers are shared by
 * the calls on a face, so such calls must not overlap.
 */
#include "Platform/Fonts/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include <fribidi.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Platform::Fonts {

namespace {

// Made on first use and kept for the life of the process; null if FreeType cannot start, which
// makes each Open fail.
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

// Reads one code point and moves i past it; i must be below count. In hex, the pair D83D DE00
// gives 10000 + (3D << 10) + 200 = 1F600. An unpaired surrogate gives U+FFFD and moves by one
// unit, so a loop over damaged text still ends.
char32_t NextCodePoint(const char16_t* text, int32_t count, int32_t& i) {
    char32_t c = text[i++];
    if (c >= 0xD800 && c < 0xDC00) {
        if (i < count && text[i] >= 0xDC00 && text[i] < 0xE000) return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
        return 0xFFFD;
    }
    if (c >= 0xDC00 && c < 0xE000) return 0xFFFD;
    return c;
}

namespace {

// fontconfig's best match for the name (or none), the style and, when code
// is not 0, a face holding that code point.
bool MatchFace(const char* faceName, char32_t code, uint32_t weight, bool italic, FaceFile* out) {
    *out = FaceFile{};
    if (FcInit()) {
        FcPattern* pattern = FcPatternCreate();
        if (pattern) {
            if (faceName && *faceName) FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)faceName);
            if (code) {
                FcCharSet* charset = FcCharSetCreate();
                if (charset) {
                    FcCharSetAddChar(charset, (FcChar32)code);
                    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
                    FcCharSetDestroy(charset);
                }
            }
            FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType((int)(weight ? weight : 400)));
            FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
            FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            // The answer is the nearest font, not an exact one, so an unknown family still yields
            // a face.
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
                    // The style of the file found, not the one asked for; Open compares the two to
                    // decide what to imitate.
                    out->bBold = w >= FC_WEIGHT_DEMIBOLD;
                    out->bItalic = slant != FC_SLANT_ROMAN;
                }
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
        if (!out->strPath.empty()) return true;
    }
    return false;
}

} // namespace

bool FindFaceForCharacter(char32_t code, uint32_t weight, bool italic, FaceFile* out) {
    return code != 0 && MatchFace(nullptr, code, weight, italic, out);
}

bool FindFace(const char* faceName, uint32_t weight, bool italic, FaceFile* out) {
    if (MatchFace(faceName, 0, weight, italic, out)) return true;
    for (const char* path : c_szFallbackFaces) {
        // Opened just to see that it can be read. It is recorded as neither bold nor italic, so
        // Open imitates those styles.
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
    hb_font_t* font = nullptr; // shapes on the face at its size
    FT_Pos embolden = 0;       // 26.6 pixels added to each advance of a synthesised bold
    // Kept from line to line, so that shaping a line allocates nothing once warm.
    hb_buffer_t* buffer = nullptr;
    std::vector<uint32_t> codes;
    std::vector<int32_t> unitOf;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<uint8_t> clusterStart;
    // Each may still be null when Open gave up half way. The HarfBuzz font holds its own reference
    // on the face.
    ~Impl() {
        if (buffer) hb_buffer_destroy(buffer);
        if (font) hb_font_destroy(font);
        if (face) FT_Done_Face(face);
    }
};

// Defined here because Impl must be complete where it is deleted.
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
    // A positive height is the whole cell, ascender to descender; a negative one is the em size.
    // Sizes are in 1/64 pixel: 20 asks for a cell of 1280, -20 for an em of 1280.
    request.type = height > 0 ? FT_SIZE_REQUEST_TYPE_CELL : FT_SIZE_REQUEST_TYPE_NOMINAL;
    request.height = (FT_Long)(height > 0 ? height : -height) * 64;
    request.width = 0;
    if (FT_Request_Size(face, &request) != 0) return nullptr;
    font->m_uWeight = weight ? weight : 400;
    font->m_bItalic = italic;
    font->m_bEmbolden = font->m_uWeight >= 600 && !font->m_File.bBold;
    font->m_bOblique = italic && !font->m_File.bItalic;
    const FT_Size_Metrics& metrics = face->size->metrics;
    // Both round up: 1165 / 64 = 18.2 gives 19. Together they can then pass the cell: at height
    // 20, 15.3 and 4.7 become 16 and 5, and the descent is cut to 4.
    font->m_iAscent = (int32_t)((metrics.ascender + 63) >> 6);
    font->m_iDescent = (int32_t)((-metrics.descender + 63) >> 6);
    if (height > 0 && font->m_iAscent + font->m_iDescent > height) font->m_iDescent = height - font->m_iAscent;
    if (font->m_bOblique) {
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000}; // about 12 degrees
        FT_Set_Transform(face, &shear, nullptr);
    }
    // One 24th of the em in 1/64 pixel, so a 24-pixel em is widened by one pixel (1536 / 24 = 64).
    if (font->m_bEmbolden) font->m_pImpl->embolden = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
    // Made after the size is set, as it takes its scale from the face. The load flags match those
    // of Load, so both see the same hinted advances.
    font->m_pImpl->font = hb_ft_font_create_referenced(face);
    if (!font->m_pImpl->font) return nullptr;
    hb_ft_font_set_load_flags(font->m_pImpl->font, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
    return font;
}

// 0 when the face lacks the character, which Shape takes as the sign to try a fallback.
uint32_t FontFace::GlyphIndex(char32_t code) const { return FT_Get_Char_Index(m_pImpl->face, (FT_ULong)code); }

// Fills the face's single glyph slot, so results must be read before the next Load. The shear set
// in Open is applied by FreeType while loading; bold is added here, sideways only, and the advance
// grows with it.
bool FontFace::Load(uint32_t glyph) {
    FT_Face face = m_pImpl->face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    if (m_bEmbolden && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Pos strength = m_pImpl->embolden;
        FT_Outline_EmboldenXY(&face->glyph->outline, strength, 0);
        face->glyph->advance.x += strength;
        face->glyph->metrics.width += strength;
        face->glyph->metrics.horiAdvance += strength;
    }
    return true;
}

int32_t FontFace::Advance(uint32_t glyph) {
    if (!Load(glyph)) return 0;
    // Rounds to the nearest pixel: 672 / 64 = 10.5 gives 11.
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
            // One bit per pixel, highest first: pixel 10 is bit 0x20 of byte 1.
            for (int32_t x = 0; x < out->iWidth; ++x)
                out->Coverage[(size_t)y * out->iWidth + x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
    }
    return true;
}

namespace {

// Characters that stay with the face of the character before them, so that
// a cluster is shaped by one face.
bool JoinsPrevious(char32_t c) {
    // The zero-width non-joiner and joiner are format characters, not marks, so the category test
    // below would miss them.
    if (c == 0x200C || c == 0x200D) return true;
    hb_unicode_general_category_t cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

struct Run {
    int32_t iStart, iEnd; // code points
    int32_t iFace;
    FriBidiLevel level;
};

} // namespace

// The parameter's own address serves as a list of one, good for the length of the call; null gives
// an empty list.
int32_t FontFace::Shape(const char16_t* text, int32_t count, bool rightToLeft, FontFace* fallback,
                        const ShapeOut& out) {
    return Shape(text, count, rightToLeft, &fallback, fallback ? 1 : 0, out);
}

// Works in code points, with unitOf leading back to UTF-16 units for the carets. Glyphs come out
// from left to right as seen, at most iCapacity of them, and the answer is how many were written.
int32_t FontFace::Shape(const char16_t* text, int32_t count, bool rightToLeft, FontFace* const* fallbacks,
                        int32_t fallbackCount, const ShapeOut& out) {
    if (!text || count <= 0 || out.iCapacity <= 0) return 0;
    Impl& m = *m_pImpl;
    // Code points, and the first UTF-16 unit of each.
    std::vector<uint32_t>& codes = m.codes;
    std::vector<int32_t>& unitOf = m.unitOf;
    codes.clear();
    unitOf.clear();
    for (int32_t i = 0; i < count;) {
        unitOf.push_back(i);
        codes.push_back((uint32_t)NextCodePoint(text, count, i));
    }
    // An end mark, so that the units of the last code point can be bounded by unitOf[next] with
    // next = n.
    unitOf.push_back(count);
    const int32_t n = (int32_t)codes.size();

    m.types.resize((size_t)n);
    m.brackets.resize((size_t)n);
    m.levels.resize((size_t)n);
    std::vector<FriBidiLevel>& levels = m.levels;
    const FriBidiChar* chars = reinterpret_cast<const FriBidiChar*>(codes.data());
    fribidi_get_bidi_types(chars, n, m.types.data());
    fribidi_get_bracket_types(chars, n, m.types.data(), m.brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // Gives each character a level: even reads left to right, odd right to left. If it fails, all
    // get the paragraph's own direction.
    if (!fribidi_get_par_embedding_levels_ex(m.types.data(), m.brackets.data(), n, &direction, levels.data()))
        std::fill(levels.begin(), levels.end(), (FriBidiLevel)(rightToLeft ? 1 : 0));

    // Runs of one level and one face.
    auto faceOf = [&](int32_t f) { return f == 0 ? this : fallbacks[f - 1]; };
    std::vector<Run> runs;
    int32_t previousFace = 0;
    for (int32_t i = 0; i < n; ++i) {
        // Stays 0 when no face has the character, which then shows as this face's missing glyph.
        int32_t face = 0;
        if (i > 0 && JoinsPrevious(codes[(size_t)i]))
            face = previousFace;
        else if (GlyphIndex(codes[(size_t)i]) == 0)
            // The first fallback that has the character.
            for (int32_t f = 0; f < fallbackCount; ++f)
                if (fallbacks[f] && fallbacks[f]->GlyphIndex(codes[(size_t)i]) != 0) {
                    face = f + 1;
                    break;
                }
        previousFace = face;
        if (!runs.empty() && runs.back().iFace == face && runs.back().level == levels[(size_t)i]) runs.back().iEnd = i + 1;
        else runs.push_back(Run{i, i + 1, face, levels[(size_t)i]});
    }
    // Visual order of the runs: from the highest level down to the lowest odd
    // one, every stretch at that level or above is reversed.
    FriBidiLevel highest = 0, lowestOdd = 255;
    for (const Run& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level & 1) lowestOdd = std::min(lowestOdd, r.level);
    }
    // Take levels 0 1 2 1 0 for runs A B C D E: level 2 reverses C alone, level 1 turns B C D into
    // D C B, giving A D C B E. With no odd level lowestOdd stays 255 and nothing moves.
    for (int32_t level = highest; level >= (int32_t)lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + (ptrdiff_t)i, runs.begin() + (ptrdiff_t)j);
            i = j;
        }
    }

    if (out.pCarets)
        for (int32_t u = 0; u < count; ++u) out.pCarets[u] = 0;
    std::vector<uint8_t>& clusterStart = m.clusterStart;
    clusterStart.assign((size_t)n, 0);
    if (!m.buffer) m.buffer = hb_buffer_create();
    hb_buffer_t* buffer = m.buffer;
    int32_t written = 0;
    hb_position_t pen = 0; // 26.6
    for (const Run& run : runs) {
        FontFace* face = faceOf(run.iFace);
        hb_buffer_clear_contents(buffer);
        // The whole text is passed with the run marked inside it, so that letters at the run's
        // edges see their neighbours and cluster values index codes directly.
        hb_buffer_add_utf32(buffer, codes.data(), n, (unsigned)run.iStart, run.iEnd - run.iStart);
        hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(face->m_pImpl->font, buffer, nullptr, 0);
        unsigned int glyphCount = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &glyphCount);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &glyphCount);
        const bool rtl = (run.level & 1) != 0;
        // All starts of the run must be marked before the loop below, since in a right-to-left run
        // the logically next cluster comes earlier.
        for (unsigned k = 0; k < glyphCount; ++k) clusterStart[info[k].cluster] = 1;
        // Glyphs come in visual order; a cluster's glyphs are consecutive.
        for (unsigned g = 0; g < glyphCount;) {
            unsigned e = g;
            hb_position_t width = 0;
            while (e < glyphCount && info[e].cluster == info[g].cluster) {
                width += pos[e].x_advance + (pos[e].x_advance ? face->m_pImpl->embolden : 0);
                ++e;
            }
            // The cluster's characters: from its first code point to the next
            // cluster's start in logical order.
            uint32_t first = info[g].cluster, next = first + 1;
            while (next < (uint32_t)run.iEnd && !clusterStart[next]) ++next;
            // The caret is at the leading edge, which is the right one in right-to-left text. All
            // units of a cluster share it, so both halves of a surrogate pair or all letters of a
            // ligature get one position.
            const int32_t caret = (int32_t)(((rtl ? pen + width : pen) + 32) >> 6);
            if (out.pCarets)
                for (int32_t u = unitOf[first]; u < unitOf[next]; ++u) out.pCarets[u] = caret;
            for (unsigned k = g; k < e; ++k) {
                hb_position_t advance = pos[k].x_advance + (pos[k].x_advance ? face->m_pImpl->embolden : 0);
                // Whole pixels that add up to the pen's own rounding.
                const int32_t before = (int32_t)((pen + 32) >> 6);
                pen += advance;
                // A full output drops glyphs but the pen moves on, so the carets are still filled
                // for the whole text.
                if (written < out.iCapacity) {
                    out.pGlyphs[written] = (uint32_t)run.iFace << 16 | (info[k].codepoint & 0xFFFF);
                    // Two advances of 10.5 pixels give 11 and then 21 - 11 = 10, so rounding
                    // errors do not add up.
                    out.pAdvances[written] = (int32_t)((pen + 32) >> 6) - before;
                    ++written;
                }
            }
            g = e;
        }
    }
    return written;
}

void FontFace::Place(const char16_t* text, int32_t count, std::vector<uint32_t>* glyphs,
                     std::vector<int32_t>* advances) {
    // Room for two glyphs per unit and one more; a line shaped into more is cut short.
    glyphs->assign((size_t)std::max(count, 0) * 2 + 1, 0);
    advances->assign(glyphs->size(), 0);
    int32_t n = Shape(text, count, false, nullptr, ShapeOut{glyphs->data(), advances->data(), (int32_t)glyphs->size(), nullptr});
    glyphs->resize((size_t)n);
    advances->resize((size_t)n);
}

// Adds up the same advances that DrawTextW steps by, so measured and drawn widths agree.
int32_t FontFace::TextWidth(const char16_t* text, int32_t count) {
    std::vector<uint32_t> glyphs;
    std::vector<int32_t> advances;
    Place(text, count, &glyphs, &advances);
    int32_t width = 0;
    for (int32_t a : advances) width += a;
    return width;
}

} // namespace Platform::Fonts
