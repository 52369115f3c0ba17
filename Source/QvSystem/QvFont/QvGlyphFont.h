#pragma once
// Glyph fonts: a typeface rasterised at run time into a texture of cells, so
// that UTF-16 text in any script the face (or its fallback face) covers is
// drawn as sprite quads. Text is shaped (ligatures, joining forms, marks) and
// put in visual order by Platform::Fonts before it is drawn. A glyph is a key,
// face number << 16 | glyph id (face 0 the Type's face, then its fallbacks);
// each face has its own table from glyph id to cell.
//
// Generation rasterises each glyph large (super size) with FreeType and
// reduces it to the cell by a box filter (or point sampling), written as
// coverage << 24 | 0x00FFFFFF. Cells are never freed; a glyph that placement
// finds missing is generated then, while cells remain.
//
// Users set the Inst's cw, ch, colours and offsets, empty its sprite
// (m_iCount = 0), draw, then UpdateVertBuf and Render the sprite.
//
// Texts come from users and servers: placement never writes past its arrays
// (a line of 1536 characters or more is placed as its first 1535), and a lone
// surrogate is U+FFFD.
//
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

namespace Platform::Fonts {
class FontFace;
}
struct QvSpriteType;
struct QvTextureType;

struct QvGlyphFontSystem;
extern QvGlyphFontSystem QvGlyphFont;
struct QvGlyphFontInst;

using QvGlyphKey = uint32_t;
inline constexpr QvGlyphKey c_uQvNoGlyph = 0xFFFFFFFFu;
inline constexpr uint16_t c_uQvGlyphCellNone = 0xFFFF;
// The Type's face, its fallback, and faces fontconfig picks for the scripts
// neither draws (Thai, kana, ideographs, Hangul).
inline constexpr int32_t c_iQvGlyphFaces = 6;
// Entries of the placement arrays; the glyph array keeps 6144 bytes.
inline constexpr int32_t c_iQvGlyphFontMaxLineChars = 1536;

// The GUI's character ranges (inclusive), in the order they are generated.
struct QvGlyphRange {
    uint16_t uFirst, uLast;
};
extern const QvGlyphRange c_aQvGUIGlyphRanges[];
extern const int32_t c_iQvGUIGlyphRangeCount;

struct QvGlyphFontType : QvTypeRecord<QvGlyphFontType, QvGlyphFontInst, QvGlyphFontSystem, QvGlyphFont> {
    std::unique_ptr<Platform::Fonts::FontFace> m_apFaces[c_iQvGlyphFaces]; // the face, then fallbacks (may be null)
    QvSpriteType* m_pSprite = nullptr;       // capacity 1: the effect and glyph texture the Insts copy
    QvTextureType* m_pGlyphTexture = nullptr; // write target, A8R8G8B8
    int32_t m_iWeight = 400;
    bool m_bItalic = false;
    int32_t m_iSuperSize = 64;
    int32_t m_iCell = 0;
    bool m_bFilter = true;
    int32_t m_iScale = 100; // per cent
    int32_t m_iSuperOffsetX = 0, m_iSuperOffsetY = 0;
    int32_t m_iAcross = 0, m_iDown = 0, m_iMaxChars = 0;
    float m_fUStep = 0.0f, m_fVStep = 0.0f;
    int32_t m_iGenerated = 0;
    uint16_t* m_apIndexTable[c_iQvGlyphFaces] = {}; // 65536 entries each: glyph id -> cell
    float* m_pWidthTable = nullptr;                 // per cell: the glyph's advance in font pixels
    bool m_bGenerating = false;                     // between BeginGenerate and EndGenerate
    uint8_t* m_pLockedBits = nullptr;               // the glyph texture while generating

    ~QvGlyphFontType();

    // The faces (this Type's name, and the fallback face), the tables, the
    // sprite and the glyph texture; every cell free.
    bool CreateFontData(const char* fallbackFace);
    // Takes effect from the next generation; the faces keep the height they
    // were opened with. `spacing` is not read.
    void SetSuperSampling(int32_t superSize, bool filter, int32_t scale, int32_t offsetX, int32_t offsetY,
                          int32_t spacing);
    // Every character (inclusive range, or up to the terminator) whose glyph
    // has no cell yet. False when the run could not begin.
    bool GenerateCharacterRange(uint16_t first, uint16_t last);
    bool GenerateCharacters(const char16_t* text);
    // Each range in turn (the GUI passes c_aQvGUIGlyphRanges).
    bool GenerateRanges(const QvGlyphRange* ranges, int32_t count);

    // The character's glyph in the face, else in the fallback face, else the
    // face's missing glyph (key 0); c_uQvNoGlyph without a face.
    QvGlyphKey GetGlyphIndex(char16_t character) const;
    // The glyph's cell, c_uQvGlyphCellNone when it has none.
    uint16_t GetCharacterIndex(QvGlyphKey glyph) const;
    // super size x scale / 100: the height advances are measured against.
    float FontPixelHeight() const { return (float)std::max(1, m_iSuperSize * m_iScale / 100); }

    // A generation run; Begin saves and End restores the virtual-screen
    // constants. GenerateGlyph fills the next cell (message when full).
    bool BeginGenerate();
    void EndGenerate();
    bool GenerateGlyph(QvGlyphKey glyph);

    // Refuses max chars of 16384 or more.
    bool CreateInst(QvGlyphFontInst*& out, const char* name, int32_t maxChars);

    Platform::Fonts::FontFace* Face(int32_t face) const {
        return face >= 0 && face < c_iQvGlyphFaces ? m_apFaces[face].get() : nullptr;
    }
};

// Glyphs already placed, as the Inst's arrays hold them.
struct QvPlacedGlyphs {
    const QvGlyphKey* pGlyphs;
    const int32_t* pAdvances; // font pixels
    int32_t iCount;
};

struct QvGlyphFontInst : QvInstRecord<QvGlyphFontInst, QvGlyphFontType, QvGlyphFontSystem, QvGlyphFont>,
                         QvFontDrawing<QvGlyphFontInst>,
                         QvFontInstBatch<QvGlyphFontInst, QvGlyphFontType, QvGlyphFontSystem> {
    // m_pSprite (capacity max chars), m_iMaxChars, CreateData, ReleaseData and
    // SetType (the Inst moved to another Type, its sprite made again for it).
    using QvFontInstBatch::SetType;
    bool m_bRightToLeft = false; // the paragraph direction of placement

    // The last placement: glyphs in visual order from left to right, their
    // advances, one caret (font pixels) per character of the placed text.
    int32_t m_iGlyphCount = 0;
    int32_t m_aiAdvances[c_iQvGlyphFontMaxLineChars] = {};
    int32_t m_aiCarets[c_iQvGlyphFontMaxLineChars] = {};
    QvGlyphKey m_auGlyphs[c_iQvGlyphFontMaxLineChars] = {};

    // Shapes the text into the arrays above.
    void DetermineCharacterPlacement(const char16_t* text);
    float GetTextWidth(const char16_t* text);
    float GetCharsWidth(const int32_t* advances, int32_t count) const;
    float GetCharacterWidth(char16_t character);
    // The caret x before character `index` (0 .. length).
    float GetCursorPosition(const char16_t* text, int32_t index);
    void FitTextToWidth(float width, const char16_t* text);
    // Entry `index` of the last placement's glyphs / advances (0 .. count).
    const QvGlyphKey* GetGlyphIndexArray(int32_t index) const;
    const int32_t* GetCharacterWidthArray(int32_t index) const;

    // The styled cores over placed glyphs.
    void RenderPlacedChars(float x, float y, const QvGlyphKey* glyphs, const int32_t* advances, int32_t count);
    void RenderPlacedChars_Shadowed(float x, float y, const QvGlyphKey* glyphs, const int32_t* advances,
                                    int32_t count);
    void RenderPlacedChars_Bordered(float x, float y, const QvGlyphKey* glyphs, const int32_t* advances,
                                    int32_t count);

    // RenderText, RenderChars and the 48 members
    // (RenderText_LeftJustified_Plain ... RenderCharsFitted_PointCentred_Bordered).
    QV_FONT_MEMBERS(RenderText, (const char16_t* text), (text))
    QV_FONT_MEMBERS(RenderChars, (const QvGlyphKey* glyphs, const int32_t* advances, int32_t count),
                    (glyphs, advances, count))

    // For QvFontDrawing.
    float MeasureInput(const QvPlacedGlyphs& placed) const {
        return GetCharsWidth(placed.pAdvances, placed.iCount);
    }
    void PlainCore(float x, float y, const QvPlacedGlyphs& placed);

private:
    // Where the last core drew: the text's own copy comes after its shadows.
    bool m_bCoreDrawn = false;
    float m_fCoreX = 0.0f, m_fCoreY = 0.0f;

    void DrawInput(QvFontFormatMode format, QvFontStyleMode style, bool fit, float x, float y, float width,
                   const char16_t* text);
    void DrawInput(QvFontFormatMode format, QvFontStyleMode style, bool fit, float x, float y, float width,
                   const QvGlyphKey* glyphs, const int32_t* advances, int32_t count);
};

struct QvGlyphFontSystem : QvKindSystem<QvGlyphFontSystem, QvGlyphFontType, QvGlyphFontInst> {
    static constexpr const char* c_szKind = "QvGlyphFont";

    // The face is the Type's name; the fallback face (by default the setting
    // GUIFontFallbackFace) covers what it lacks. False with no Type when the
    // data cannot be made.
    bool CreateType(QvGlyphFontType*& out, const char* name, int32_t weight, bool italic, int32_t cell,
                    int32_t across, int32_t down, const char* fallbackFace = nullptr);
    // Refuses max chars of 16384 or more.
    bool CreateInst(QvGlyphFontType* type, QvGlyphFontInst*& out, const char* name, int32_t maxChars);

    // Told of every text drawn, with the place of its left edge (after its
    // format), its top, its character height and its colour (not the
    // shadow's); a tool's (null: none). Glyphs drawn already placed carry no
    // text and are not told.
    void (*m_pfnDrawObserver)(const char16_t* text, float x, float y, float height, uint32_t colour) = nullptr;
};

