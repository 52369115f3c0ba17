#pragma once
// Bitmap fonts: 8-bit text drawn from a prepared texture of character cells,
// cell c for the byte c (taken unsigned), one advance in em per cell. They
// draw the debug and diagnostic text; the GUI uses the glyph font.
//
// Type files "Font/<name>.fnt": the sprite's effect ("NULL" for none), its
// texture, across and down (each 1 to 256), then across x down widths, cell
// 0 first. Inst files ".fnti" hold nothing.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvFontSystem;
extern QvFontSystem QvFont;
struct QvFontInst;

struct QvFontType : QvTypeRecord<QvFontType, QvFontInst, QvFontSystem, QvFont> {
    static constexpr int32_t c_iMaxCells = 256; // across and down each

    QvSpriteType* m_pSprite = nullptr; // capacity 1: the effect and texture the Insts copy
    int32_t m_iAcross = 0, m_iDown = 0, m_iCells = 0;
    float m_fUStep = 0.0f, m_fVStep = 0.0f;
    float* m_pWidthTable = nullptr; // per cell, em

    ~QvFontType();
    bool Load();
    bool Save() const;
    // Refuses max chars of 16384 or more.
    bool CreateInst(QvFontInst*& out, const char* name, int32_t maxChars);
    // The cell of byte c; -1 beyond the table.
    int32_t CellOf(char c) const { return (uint8_t)c < (uint32_t)m_iCells && m_pWidthTable ? (uint8_t)c : -1; }
    QvFontCells Cells() const { return {m_pWidthTable, m_iAcross, m_fUStep, m_fVStep}; }
};

struct QvFontInst : QvInstRecord<QvFontInst, QvFontType, QvFontSystem, QvFont>,
                    QvFontDrawing<QvFontInst>,
                    QvFontInstBatch<QvFontInst, QvFontType, QvFontSystem> {
    using QvFontInstBatch::SetType;

    bool Load();
    bool Save() const;

    float GetTextWidth(const char* text) const;
    // FitTextToWidth (width, text) comes from QvFontDrawing.

    // RenderText (x, y, width, text, format, style, fit) and the 24 members
    // (RenderText_LeftJustified_Plain ... RenderTextFitted_PointCentred_Bordered).
    QV_FONT_MEMBERS(RenderText, (const char* text), (text))

    // For QvFontDrawing: a byte beyond the cells draws nothing and does not advance.
    float MeasureInput(const char* text) const { return GetTextWidth(text); }
    void PlainCore(float x, float y, const char* text);
};

struct QvFontSystem : QvKindSystem<QvFontSystem, QvFontType, QvFontInst> {
    static constexpr const char* c_szKind = "QvFont";
    static constexpr auto c_pTypeDir = &QvConfigSystem::FontTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::FontTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::FontInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::FontInstExt;

    bool CreateInst(QvFontType* type, QvFontInst*& out, const char* name, int32_t maxChars);
};
