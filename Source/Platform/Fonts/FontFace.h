#pragma once
// Installed typefaces by name. The engine asks for Windows face names ("Arial",
// "Tahoma", ...); fontconfig resolves every name to an installed face (a
// metric-compatible free face where there is one, its default face
// otherwise), so any name gives a font. Faces are rasterised with FreeType.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Fonts {

struct FaceFile {
    std::string strPath;
    int iIndex;             // face index within the file
    std::string strFamily;  // the family found
    bool bBold, bItalic;    // what the file itself is (missing styles are synthesised)
};

// The installed face for a name, weight (400 normal, 700 bold) and slant.
// False only when no font at all is installed.
bool FindFace(const char* faceName, uint32_t weight, bool italic, FaceFile* out);
// The installed face fontconfig picks to draw the code point; false when no
// face holds it.
bool FindFaceForCharacter(char32_t code, uint32_t weight, bool italic, FaceFile* out);

// A glyph's coverage, one byte per pixel, rows top first.
struct GlyphImage {
    int32_t iWidth, iHeight;
    int32_t iLeft; // from the pen position to the first column
    int32_t iTop;  // from the baseline up to the first row
    int32_t iAdvance;
    std::vector<uint8_t> Coverage;
};

// A character's horizontal extents in pixels: before the ink, the ink, after it.
struct AbcWidths {
    float fA, fB, fC;
};

class FontFace {
public:
    // height > 0: cell height (ascent + descent) in pixels; height < 0: character
    // (em) height; 0: a default of 16. Null when FreeType cannot open the face.
    static std::unique_ptr<FontFace> Open(const char* faceName, int32_t height, uint32_t weight, bool italic);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FaceFile& File() const { return m_File; }
    int32_t Ascent() const { return m_iAscent; }
    int32_t Descent() const { return m_iDescent; }
    int32_t Height() const { return m_iAscent + m_iDescent; }
    uint32_t Weight() const { return m_uWeight; }
    bool Italic() const { return m_bItalic; }

    // The face's glyph for a code point; 0 (the missing glyph) when it has none.
    uint32_t GlyphIndex(char32_t code) const;
    int32_t Advance(uint32_t glyph);
    AbcWidths Abc(uint32_t glyph);
    bool Render(uint32_t glyph, GlyphImage* out);

    // A shaped line: glyph keys (face number << 16 | glyph id, face 0 this
    // face and 1 the fallback) in visual order from left to right, their
    // advances in pixels, and per character (UTF-16 unit) of the text the
    // caret at its cluster's leading edge. Output stops at its capacity.
    struct ShapeOut {
        uint32_t* pGlyphs;
        int32_t* pAdvances;
        int32_t iCapacity;
        int32_t* pCarets; // count entries; may be null
    };
    // Shapes one line with HarfBuzz, runs this face lacks with the fallback
    // face (may be null), in the order of the bidirectional algorithm with the
    // paragraph direction given. The answer is the number of glyphs written.
    int32_t Shape(const char16_t* text, int32_t count, bool rightToLeft, FontFace* fallback, const ShapeOut& out);
    // The same with several fallback faces, each run in the first that has
    // its characters; their keys' face numbers are 1 + the index.
    int32_t Shape(const char16_t* text, int32_t count, bool rightToLeft, FontFace* const* fallbacks,
                  int32_t fallbackCount, const ShapeOut& out);
    // The glyphs of a shaped line, keys as Shape gives them.
    void Place(const char16_t* text, int32_t count, std::vector<uint32_t>* glyphs, std::vector<int32_t>* advances);
    // Width of one shaped line: the sum of its advances.
    int32_t TextWidth(const char16_t* text, int32_t count);

private:
    FontFace() = default;
    bool Load(uint32_t glyph);

    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
    FaceFile m_File{};
    int32_t m_iAscent = 0, m_iDescent = 0;
    uint32_t m_uWeight = 400;
    bool m_bItalic = false;
    bool m_bEmbolden = false, m_bOblique = false;
};

// Next code point of UTF-16 text (a lone surrogate is U+FFFD); advances i.
char32_t NextCodePoint(const char16_t* text, int32_t count, int32_t& i);

} // namespace Platform::Fonts
