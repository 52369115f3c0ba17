#pragma once
// Dynamic fonts: characters of a face rasterised at run time into a texture
// of cells, found by their 16-bit character code (no shaping), each with its
// ink width plus a fixed spacing as its advance. Drawn one quad a character,
// as the bitmap font is.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvTextureType;
struct QvDynFontSystem;
extern QvDynFontSystem QvDynFont;
struct QvDynFontInst;

struct QvDynFontType : QvTypeRecord<QvDynFontType, QvDynFontInst, QvDynFontSystem, QvDynFont> {
    QvSpriteType* m_pSprite = nullptr;        // capacity 1: the effect and glyph texture the Insts copy
    QvTextureType* m_pGlyphTexture = nullptr; // write target, A8R8G8B8
    char m_szFaceName[64] = {};
    int32_t m_iWeight = 400;
    bool m_bItalic = false;
    int32_t m_iSuperSize = 64;
    int32_t m_iCell = 0;
    bool m_bFilter = true;
    int32_t m_iScale = 100; // per cent
    int32_t m_iSuperOffsetX = 0, m_iSuperOffsetY = 0;
    int32_t m_iSpacing = 8; // 256ths of an em added to every advance
    int32_t m_iAcross = 0, m_iDown = 0, m_iMaxChars = 0;
    float m_fUStep = 0.0f, m_fVStep = 0.0f;
    int32_t m_iGenerated = 0;
    uint16_t* m_pIndexTable = nullptr; // 65536 entries: character -> cell, 0xFFFF none
    float* m_pWidthTable = nullptr;    // per cell, em

    ~QvDynFontType();
    bool CreateData(int32_t cell, int32_t across, int32_t down);
    // Apply to the next generation.
    void SetFace(const char* faceName, int32_t weight, bool italic);
    void SetSuperSampling(int32_t superSize, bool filter, int32_t scale, int32_t offsetX, int32_t offsetY,
                          int32_t spacing);
    bool GenerateCharacterRange(uint16_t first, uint16_t last);
    bool GenerateCharacters(const char16_t* text);
    // The generated digits take (average + largest) / 2 of their widths.
    void EqualiseDigitWidths();
    bool CreateInst(QvDynFontInst*& out, const char* name, int32_t maxChars);
    uint16_t Cell(char16_t c) const { return m_pIndexTable ? m_pIndexTable[c] : 0xFFFF; }
    int32_t CellOf(char16_t c) const { return Cell(c) == 0xFFFF ? -1 : Cell(c); }
    QvFontCells Cells() const { return {m_pWidthTable, m_iAcross, m_fUStep, m_fVStep}; }

private:
    template <class FNext>
    bool Generate(FNext&& next);
};

struct QvDynFontInst : QvInstRecord<QvDynFontInst, QvDynFontType, QvDynFontSystem, QvDynFont>,
                       QvFontDrawing<QvDynFontInst>,
                       QvFontInstBatch<QvDynFontInst, QvDynFontType, QvDynFontSystem> {
    using QvFontInstBatch::SetType;

    float GetCharacterWidth(char16_t character) const;
    float GetTextWidth(const char16_t* text) const;
    // FitTextToWidth (width, text) comes from QvFontDrawing.

    QV_FONT_MEMBERS(RenderText, (const char16_t* text), (text))

    // For QvFontDrawing: characters never generated draw nothing and take no room.
    float MeasureInput(const char16_t* text) const { return GetTextWidth(text); }
    void PlainCore(float x, float y, const char16_t* text);
};

struct QvDynFontSystem : QvKindSystem<QvDynFontSystem, QvDynFontType, QvDynFontInst> {
    static constexpr const char* c_szKind = "QvDynFont";

    // The face defaults to the setting GUIFontFace, weight 400, upright.
    bool CreateType(QvDynFontType*& out, const char* name, int32_t cell, int32_t across, int32_t down);
    bool CreateInst(QvDynFontType* type, QvDynFontInst*& out, const char* name, int32_t maxChars);
};
