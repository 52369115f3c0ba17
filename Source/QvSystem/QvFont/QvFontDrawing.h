#pragma once
// The drawing family every font kind shares: five formats, three styles and
// fitting, over whatever the kind draws (placed glyphs, bytes, 16-bit text).
// A kind's Inst derives from QvFontDrawing<Inst>, which holds the fields
// every font Inst has, and gives
//   float MeasureInput(const In&)            width at the current cw, virtual pixels
//   void PlainCore(float x, float y, const In&)  appends the quads at (x, y)
// The named members come from QV_FONT_MEMBERS below, all over the one Draw.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvSpriteType;

// Read as words by QvAssetData's FontFormatMode and FontStyleMode labels.
enum QvFontFormatMode : int32_t {
    QvFontFormat_LeftJustified = 1,
    QvFontFormat_RightJustified = 2,
    QvFontFormat_FullJustified = 3, // draws nothing
    QvFontFormat_Centred = 4,
    QvFontFormat_PointCentred = 5,
};
enum QvFontStyleMode : int32_t {
    QvFontStyle_Plain = 1,
    QvFontStyle_Shadowed = 2,
    QvFontStyle_Bordered = 3,
};

// Insts draw at most this many quads less one.
inline constexpr int32_t c_iQvFontMaxInstChars = 16384;

// The shadow's alpha from the text's: max(0, copies x text alpha + shadow alpha - copies x 255).
inline uint32_t QvFontShadowColour(uint32_t text, uint32_t shadow, int32_t copies) {
    int32_t a = copies * (int32_t)(text >> 24) + (int32_t)(shadow >> 24) - copies * 255;
    return (shadow & 0x00FFFFFFu) | ((uint32_t)(a < 0 ? 0 : a) << 24);
}

template <class TInst>
struct QvFontDrawing {
    float m_fCharacterWidth = 64.0f;  // one em in virtual pixels
    float m_fCharacterHeight = 64.0f; // quad height in virtual pixels
    uint32_t m_uColour = 0xFFFF00FF;
    float m_fShadowOffsetX = 1.0f, m_fShadowOffsetY = 1.0f; // of the shadow and of the border copies
    uint32_t m_uShadowColour = 0xFF000000;

    // x is the left edge, or the right edge of a not fitted RightJustified
    // text (the dispatchers pass x + width), or the centre point of
    // PointCentred; width bounds Centred and every fitted text.
    template <class In>
    void Draw(QvFontFormatMode format, QvFontStyleMode style, bool fit, float x, float y, float width, const In& in) {
        TInst& self = static_cast<TInst&>(*this);
        if (format != QvFontFormat_LeftJustified && format != QvFontFormat_RightJustified &&
            format != QvFontFormat_Centred && format != QvFontFormat_PointCentred)
            return;
        const float cw = self.m_fCharacterWidth;
        float w = 0.0f;
        if (fit || format != QvFontFormat_LeftJustified) w = self.MeasureInput(in);
        if (fit && w > width && w > 0.0f) {
            self.m_fCharacterWidth = cw * width / w;
            w = self.MeasureInput(in);
        }
        switch (format) {
        case QvFontFormat_RightJustified: x = (fit ? x + width : x) - w; break;
        case QvFontFormat_Centred: x = x + (width - w) * 0.5f; break;
        case QvFontFormat_PointCentred: x = x - w * 0.5f; break;
        default: break;
        }
        Styled(style, x, y, in);
        self.m_fCharacterWidth = cw;
    }

    // The three styled cores: the shadow one copy, the border four, each
    // under the text, the Inst's colour put back.
    template <class In>
    void Styled(QvFontStyleMode style, float x, float y, const In& in) {
        TInst& self = static_cast<TInst&>(*this);
        if (style == QvFontStyle_Shadowed || style == QvFontStyle_Bordered) {
            const uint32_t colour = self.m_uColour;
            const float ox = self.m_fShadowOffsetX, oy = self.m_fShadowOffsetY;
            if (style == QvFontStyle_Shadowed) {
                self.m_uColour = QvFontShadowColour(colour, self.m_uShadowColour, 1);
                self.PlainCore(x + ox, y + oy, in);
            } else {
                self.m_uColour = QvFontShadowColour(colour, self.m_uShadowColour, 4);
                self.PlainCore(x - ox, y - oy, in);
                self.PlainCore(x + ox, y - oy, in);
                self.PlainCore(x - ox, y + oy, in);
                self.PlainCore(x + ox, y + oy, in);
            }
            self.m_uColour = colour;
        }
        self.PlainCore(x, y, in);
    }

    // cw shrunk so that the input fits the width (never widened).
    template <class In>
    void FitTextToWidth(float width, const In& in) {
        TInst& self = static_cast<TInst&>(*this);
        const float w = self.MeasureInput(in);
        if (w > width && w > 0.0f) self.m_fCharacterWidth = self.m_fCharacterWidth * width / w;
    }

protected:
    // What the named members call; a kind whose input needs work first hides it.
    template <class In>
    void DrawInput(QvFontFormatMode format, QvFontStyleMode style, bool fit, float x, float y, float width,
                   const In& in) {
        Draw(format, style, fit, x, y, width, in);
    }
};

// The Inst's own batch for `kind` ("QvSprite Type (for <kind> Inst "<name>")"),
// with the effect and texture of the Type's sprite.
bool QvFontCreateInstSprite(QvSpriteType*& out, const char* kind, const char* instName, int32_t capacity,
                            const QvSpriteType* typeSprite);
// The batch's count of quads in use.
void QvFontSetCount(QvSpriteType* sprite, int32_t count);
// Releases the batch and empties the slot.
void QvFontReleaseSprite(QvSpriteType*& sprite);
// Appends quad n at (x, y), w x h, texture from (u, v) over du x dv.
void QvFontPutQuad(QvSpriteType* sprite, int32_t n, float x, float y, float w, float h, float u, float v, float du,
                   float dv, uint32_t colour);

// The batch of a font Inst that draws through sprites: made for its Type
// (the Type's sprite effect and texture) and made again when the Inst moves.
// The Inst declares `using QvFontInstBatch<...>::SetType;`.
template <class TInst, class TType, class TSystem>
struct QvFontInstBatch {
    QvSpriteType* m_pSprite = nullptr; // capacity max chars
    int32_t m_iMaxChars = 0;

    QvFontInstBatch() = default;
    QvFontInstBatch(const QvFontInstBatch&) = delete;
    QvFontInstBatch& operator=(const QvFontInstBatch&) = delete;
    ~QvFontInstBatch() { ReleaseData(); }

    bool CreateData() {
        ReleaseData();
        const TInst& self = static_cast<const TInst&>(*this);
        return self.m_pType &&
               QvFontCreateInstSprite(m_pSprite, TSystem::c_szKind, self.m_szName, m_iMaxChars, self.m_pType->m_pSprite);
    }
    void ReleaseData() { QvFontReleaseSprite(m_pSprite); }
    void SetType(TType* type) {
        TInst& self = static_cast<TInst&>(*this);
        if (type == self.m_pType) return;
        ReleaseData();
        QvSwapInstType(self, type);
        CreateData();
    }
};

// The grid of a font whose characters are cells (bitmap, dynamic): cell k at
// column k mod across, row k div across, its width in em.
struct QvFontCells {
    const float* pWidths;
    int32_t iAcross;
    float fUStep, fVStep;
};

// Width of a text of cell characters; cellOf(c) is the cell, or -1 for a
// character that draws nothing and takes no room.
template <class TChar, class FCell>
float QvFontCellsWidth(const QvFontCells& cells, float cw, const TChar* text, FCell&& cellOf) {
    float sum = 0.0f;
    if (text)
        for (; *text; ++text)
            if (const int32_t cell = cellOf(*text); cell >= 0) sum += cells.pWidths[cell];
    return cw * sum;
}

// Appends one quad a cell character from the batch's count on, at most
// maxChars in all.
template <class TChar, class FCell>
void QvFontCellsCore(QvSpriteType* sprite, int32_t used, int32_t capacity, const QvFontCells& cells, float x, float y,
                     float cw, float ch, uint32_t colour, const TChar* text, FCell&& cellOf) {
    int32_t n = used;
    for (; *text && n < capacity; ++text) {
        const int32_t cell = cellOf(*text);
        if (cell < 0) continue;
        const float w = cells.pWidths[cell];
        QvFontPutQuad(sprite, n, x, y, cw * w, ch, (float)(cell % cells.iAcross) * cells.fUStep,
                      (float)(cell / cells.iAcross) * cells.fVStep, cells.fUStep * w, cells.fVStep, colour);
        x += cw * w;
        ++n;
    }
    QvFontSetCount(sprite, n);
}

// Type CreateInst of the font kinds: max chars of 16384 or more refused with
// the kind's message; the Inst's CreateData makes its batch.
template <class TSystem, class TType, class TInst>
bool QvFontCreateInst(TSystem& system, TType* type, TInst*& out, const char* name, int32_t maxChars,
                      bool limited = true) {
    out = nullptr;
    if (limited && maxChars >= c_iQvFontMaxInstChars) {
        QvDebug.Message("[%s] (Type CreateInst) Inst \"%s\" has exceeded maximum (16384) characters!", TSystem::c_szKind,
                        name);
        return false;
    }
    TInst* inst = nullptr;
    if (!type || !system.QvKindSystem<TSystem, TType, TInst>::CreateInst(type, inst, name)) return false;
    inst->m_iMaxChars = maxChars < 0 ? 0 : maxChars;
    if (!inst->CreateData()) {
        system.ReleaseInst(inst);
        return false;
    }
    out = inst;
    return true;
}

#define QV_FONT_PARAMS(...) __VA_ARGS__

// The members of one style: Name_<format>_<Style>, NameFitted_<format>_<Style>.
// Params is the parenthesised input parameter list, Args builds the input.
#define QV_FONT_MEMBERS_OF_STYLE(Name, Style, Params, Args)                                                     \
    void Name##_LeftJustified_##Style(float x, float y, QV_FONT_PARAMS Params) {                               \
        DrawInput(QvFontFormat_LeftJustified, QvFontStyle_##Style, false, x, y, 0.0f, QV_FONT_PARAMS Args);     \
    }                                                                                                          \
    void Name##_RightJustified_##Style(float x, float y, QV_FONT_PARAMS Params) {                              \
        DrawInput(QvFontFormat_RightJustified, QvFontStyle_##Style, false, x, y, 0.0f, QV_FONT_PARAMS Args);    \
    }                                                                                                          \
    void Name##_Centred_##Style(float x, float y, float width, QV_FONT_PARAMS Params) {                        \
        DrawInput(QvFontFormat_Centred, QvFontStyle_##Style, false, x, y, width, QV_FONT_PARAMS Args);          \
    }                                                                                                          \
    void Name##_PointCentred_##Style(float x, float y, QV_FONT_PARAMS Params) {                                \
        DrawInput(QvFontFormat_PointCentred, QvFontStyle_##Style, false, x, y, 0.0f, QV_FONT_PARAMS Args);      \
    }                                                                                                          \
    void Name##Fitted_LeftJustified_##Style(float x, float y, float width, QV_FONT_PARAMS Params) {            \
        DrawInput(QvFontFormat_LeftJustified, QvFontStyle_##Style, true, x, y, width, QV_FONT_PARAMS Args);     \
    }                                                                                                          \
    void Name##Fitted_RightJustified_##Style(float x, float y, float width, QV_FONT_PARAMS Params) {           \
        DrawInput(QvFontFormat_RightJustified, QvFontStyle_##Style, true, x, y, width, QV_FONT_PARAMS Args);    \
    }                                                                                                          \
    void Name##Fitted_Centred_##Style(float x, float y, float width, QV_FONT_PARAMS Params) {                  \
        DrawInput(QvFontFormat_Centred, QvFontStyle_##Style, true, x, y, width, QV_FONT_PARAMS Args);           \
    }                                                                                                          \
    void Name##Fitted_PointCentred_##Style(float x, float y, float width, QV_FONT_PARAMS Params) {             \
        DrawInput(QvFontFormat_PointCentred, QvFontStyle_##Style, true, x, y, width, QV_FONT_PARAMS Args);      \
    }

// The 24 members of one input, and its dispatcher Name (x, y, width, input,
// format, style, fit): a not fitted RightJustified text ends at x + width.
#define QV_FONT_MEMBERS(Name, Params, Args)                                                                    \
    QV_FONT_MEMBERS_OF_STYLE(Name, Plain, Params, Args)                                                        \
    QV_FONT_MEMBERS_OF_STYLE(Name, Shadowed, Params, Args)                                                     \
    QV_FONT_MEMBERS_OF_STYLE(Name, Bordered, Params, Args)                                                     \
    void Name(float x, float y, float width, QV_FONT_PARAMS Params, int32_t format, int32_t style, bool fit) { \
        if (style < QvFontStyle_Plain || style > QvFontStyle_Bordered) return;                                 \
        if (format == QvFontFormat_RightJustified && !fit) x += width;                                         \
        DrawInput((QvFontFormatMode)format, (QvFontStyleMode)style, fit, x, y, width, QV_FONT_PARAMS Args);    \
    }
