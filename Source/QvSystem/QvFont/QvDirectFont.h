#pragma once
// Direct fonts: 16-bit text drawn straight through a device font at device
// pixels mapped from the virtual screen. Fitting changes cw only, which this
// kind does not draw with, so a fitted text keeps the font's own size.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvFont/QvFontDrawing.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvWindowsFontType;
struct QvDirectFontSystem;
extern QvDirectFontSystem QvDirectFont;
struct QvDirectFontInst;

struct QvDirectFontType : QvTypeRecord<QvDirectFontType, QvDirectFontInst, QvDirectFontSystem, QvDirectFont> {
    QvWindowsFontType* m_pWindowsFont = nullptr; // none until SetFace
    char m_szFaceName[64] = {};
    int32_t m_iHeight = 64;
    int32_t m_iWeight = 400;
    bool m_bItalic = false;
    // Stored only.
    int32_t m_iScale = 100, m_iSuperOffsetX = 0, m_iSuperOffsetY = 0, m_iSpacing = 8;

    ~QvDirectFontType();
    // (Re)creates the device font.
    bool SetFace(const char* faceName, int32_t weight, bool italic);
    void SetSuperSampling(int32_t scale, int32_t offsetX, int32_t offsetY, int32_t spacing);
    bool AddCharactersInRange(uint32_t first, uint32_t last);
    bool AddCharactersInString(const char16_t* text);
    bool CreateInst(QvDirectFontInst*& out, const char* name, int32_t maxChars);
};

struct QvDirectFontInst : QvInstRecord<QvDirectFontInst, QvDirectFontType, QvDirectFontSystem, QvDirectFont>,
                          QvFontDrawing<QvDirectFontInst> {
    int32_t m_iMaxChars = 0;

    bool CreateData() { return true; } // the device font draws without a batch of its own
    void SetCharacter(float width, float height, uint32_t colour);
    // The text's extent in the direct font's own face x virtual scale x.
    float GetTextWidth(const char16_t* text) const;
    float GetCharacterWidth(char16_t character) const;

    QV_FONT_MEMBERS(RenderText, (const char16_t* text), (text))

    float MeasureInput(const char16_t* text) const { return GetTextWidth(text); }
    void PlainCore(float x, float y, const char16_t* text);
};

struct QvDirectFontSystem : QvKindSystem<QvDirectFontSystem, QvDirectFontType, QvDirectFontInst> {
    static constexpr const char* c_szKind = "QvDirectFont";

    // The face defaults to the setting GUIFontFace.
    bool CreateType(QvDirectFontType*& out, const char* name);
    bool CreateInst(QvDirectFontType* type, QvDirectFontInst*& out, const char* name, int32_t maxChars);
};
