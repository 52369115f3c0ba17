/*
 * Turns UTF-16 text into sprite quads by way of a texture whose cells are filled as glyphs are
 * needed. A Type opens its faces and tables in CreateFontData; the Generate methods then map
 * characters to glyph keys and give a new key the next cell, between BeginGenerate and
 * EndGenerate. An Inst shapes text into its placement arrays, which measuring and drawing both
 * read, and PlainCore appends a quad for each glyph that has a cell. Measuring a text therefore
 * replaces the last placement, and may lock the Type's texture to add glyphs.
 */
#include "QvSystem/QvFont/QvGlyphFont.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Fonts/FontFace.h"
#include "QvSystem/QvFont/QvFontRaster.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

using Platform::Fonts::FontFace;

QvGlyphFontSystem QvGlyphFont;
QV_REGISTER_LEAK_DUMP(QvGlyphFont, QvLeakOrder_2D + 6);

// Cells are handed out in this order, so when a Type's grid is too small the later ranges go
// without. Both ends count: {0x0020, 0x007E} is 126 - 32 + 1 = 95 characters.
const QvGlyphRange c_aQvGUIGlyphRanges[] = {
    {0x0020, 0x007E}, {0x00A0, 0x017F}, {0x018F, 0x018F}, {0x0192, 0x0192}, {0x01A0, 0x01A1}, {0x01AF, 0x01B0},
    {0x01CD, 0x01DC}, {0x01FA, 0x01FF}, {0x0374, 0x0375}, {0x037A, 0x037E}, {0x0384, 0x038A}, {0x038C, 0x03A1},
    {0x03A3, 0x03CE}, {0x03D0, 0x03D7}, {0x0401, 0x040C}, {0x040E, 0x044F}, {0x0451, 0x045C}, {0x045E, 0x045F},
    {0x0490, 0x0493}, {0x0496, 0x0497}, {0x049A, 0x049D}, {0x04A2, 0x04A3}, {0x04AE, 0x04B3}, {0x04B8, 0x04BB},
    {0x04D8, 0x04D9}, {0x04E8, 0x04E9}, {0x060C, 0x060C}, {0x061B, 0x061B}, {0x061F, 0x061F}, {0x0621, 0x063A},
    {0x0640, 0x0655}, {0x0660, 0x06ED}, {0x06F0, 0x06FE}, {0x1EA0, 0x1EF9}, {0x2018, 0x201F}, {0xFB50, 0xFBB1},
    {0xFBD3, 0xFBE7}, {0xFBFC, 0xFBFF}, {0xFC5E, 0xFC62}, {0xFD3E, 0xFD3F}, {0xFDF2, 0xFDF2}, {0xFE80, 0xFEFC},
};
const int32_t c_iQvGUIGlyphRangeCount = (int32_t)(sizeof c_aQvGUIGlyphRanges / sizeof c_aQvGUIGlyphRanges[0]);

namespace {

constexpr int32_t c_iIndexEntries = 65536;

int32_t TextLength(const char16_t* text) {
    int32_t n = 0;
    if (text)
        while (text[n]) ++n;
    return n;
}

} // namespace

// ---------------------------------------------------------------------------
// Types.

QvGlyphFontType::~QvGlyphFontType() {
    // Copes with a Type whose CreateFontData stopped part way: the pointers it did not reach are
    // still null. The faces free themselves.
    if (m_pSprite) QvSprite.ReleaseType(m_pSprite);
    if (m_pGlyphTexture) m_pGlyphTexture->Release();
    for (uint16_t*& table : m_apIndexTable) delete[] table;
    delete[] m_pWidthTable;
}

bool QvGlyphFontSystem::CreateType(QvGlyphFontType*& out, const char* name, int32_t weight, bool italic,
                                   int32_t cell, int32_t across, int32_t down, const char* fallbackFace) {
    out = nullptr;
    QvGlyphFontType* type = nullptr;
    if (!QvKindSystem::CreateType(type, name)) return false;
    type->m_iWeight = weight;
    type->m_bItalic = italic;
    type->m_iCell = cell;
    type->m_iAcross = across;
    type->m_iDown = down;
    // Checked before CreateFontData divides by across and down. At the upper limits a texture side
    // is 256 * 256 = 65536 pixels.
    if (cell < 1 || across < 1 || down < 1 || cell > 256 || across > 256 || down > 256 ||
        !type->CreateFontData(fallbackFace ? fallbackFace : QvConfig.GUIFontFallbackFace)) {
        ReleaseType(type);
        return false;
    }
    out = type;
    return true;
}

bool QvGlyphFontType::CreateFontData(const char* fallbackFace) {
    // The faces share one height, so that advances from different faces can be summed and divided
    // by a single FontPixelHeight. The header's defaults give 100 * 64 / 100 = 64.
    const int32_t height = m_iScale * m_iSuperSize / 100;
    m_apFaces[0] = FontFace::Open(m_szName, height, (uint32_t)m_iWeight, m_bItalic);
    if (!m_apFaces[0]) return false;
    if (fallbackFace && *fallbackFace)
        m_apFaces[1] = FontFace::Open(fallbackFace, height, (uint32_t)m_iWeight, m_bItalic);
    // A face for each script the two do not draw, as fontconfig picks it.
    int32_t next = 2;
    // Four samples and slots 2 to 5 just fit the six faces. A face added for one sample is asked
    // about the next ones too, so a kana face that also has ideographs saves a slot.
    for (char32_t sample : {U'\u0E01', U'\u3042', U'\u4E00', U'\uAC00'}) {
        bool drawn = false;
        for (int32_t f = 0; f < next && !drawn; ++f) drawn = m_apFaces[f] && m_apFaces[f]->GlyphIndex(sample) != 0;
        Platform::Fonts::FaceFile file;
        if (drawn || next >= c_iQvGlyphFaces ||
            !Platform::Fonts::FindFaceForCharacter(sample, (uint32_t)m_iWeight, m_bItalic, &file))
            continue;
        std::unique_ptr<FontFace> face = FontFace::Open(file.strFamily.c_str(), height, (uint32_t)m_iWeight, m_bItalic);
        // Glyph 0 means missing, so a face that opens but lacks the sample is dropped. Only a kept
        // face moves next, which leaves no gaps from slot 2 on.
        if (face && face->GlyphIndex(sample) != 0) m_apFaces[next++] = std::move(face);
    }
    m_iMaxChars = m_iAcross * m_iDown;
    m_fUStep = 1.0f / (float)m_iAcross;
    m_fVStep = 1.0f / (float)m_iDown;
    for (uint16_t*& table : m_apIndexTable) {
        table = new (std::nothrow) uint16_t[c_iIndexEntries];
        if (!table) return false;
    }
    m_pWidthTable = new (std::nothrow) float[(size_t)m_iMaxChars]();
    if (!m_pWidthTable) return false;
    if (!QvFontCreateGlyphTexture(m_pSprite, m_pGlyphTexture, QvGlyphFont.c_szKind, m_szName, m_iAcross * m_iCell,
                                  m_iDown * m_iCell))
        return false;
    // Until this fill the tables hold indeterminate values, so no lookup may come before it.
    for (uint16_t* table : m_apIndexTable) std::fill(table, table + c_iIndexEntries, c_uQvGlyphCellNone);
    m_iGenerated = 0;
    return true;
}

void QvGlyphFontType::SetSuperSampling(int32_t superSize, bool filter, int32_t scale, int32_t offsetX,
                                       int32_t offsetY, int32_t) {
    // The limits keep superSize * scale within 1024 * 1000, far inside int32_t. The smallest pair
    // gives 1 * 1 / 100 = 0, which FontPixelHeight raises to 1 because widths are divided by it.
    m_iSuperSize = std::clamp(superSize, 1, 1024);
    m_bFilter = filter;
    m_iScale = std::clamp(scale, 1, 1000);
    m_iSuperOffsetX = offsetX;
    m_iSuperOffsetY = offsetY;
}

QvGlyphKey QvGlyphFontType::GetGlyphIndex(char16_t character) const {
    if (!m_apFaces[0]) return c_uQvNoGlyph;
    // A single UTF-16 unit cannot name a character beyond U+FFFF, so either half of a surrogate
    // pair is looked up as U+FFFD.
    char32_t code = character >= 0xD800 && character < 0xE000 ? 0xFFFD : character;
    // Face 0 wins whenever it has the character, and its keys are plain glyph ids. Glyph 300 of
    // face 2 becomes 2 << 16 | 300 = 131372.
    if (uint32_t id = m_apFaces[0]->GlyphIndex(code)) return id & 0xFFFF;
    for (int32_t f = 1; f < c_iQvGlyphFaces; ++f)
        if (m_apFaces[f])
            if (uint32_t id = m_apFaces[f]->GlyphIndex(code)) return (uint32_t)f << 16 | (id & 0xFFFF);
    return 0;
}

uint16_t QvGlyphFontType::GetCharacterIndex(QvGlyphKey glyph) const {
    const uint32_t face = glyph >> 16;
    // This turns c_uQvNoGlyph away as well: its upper half is 0xFFFF, far above the last face.
    if (face >= (uint32_t)c_iQvGlyphFaces || !m_apIndexTable[face]) return c_uQvGlyphCellNone;
    return m_apIndexTable[face][glyph & 0xFFFF];
}

bool QvGlyphFontType::BeginGenerate() {
    // A run already open is joined, so the texture is not locked twice. Runs are not counted: the
    // first EndGenerate closes it.
    if (m_bGenerating) return true;
    if (!m_pGlyphTexture) return false;
    if (!QvFontBeginGeneration(m_pGlyphTexture, m_pLockedBits)) return false;
    m_bGenerating = true;
    return true;
}

void QvGlyphFontType::EndGenerate() {
    if (!m_bGenerating) return;
    m_pGlyphTexture->Unlock();
    m_pLockedBits = nullptr;
    m_bGenerating = false;
}

// m_iGenerated is both the count of cells in use and the number of the next free one. Callers ask
// GetCharacterIndex first, because a glyph passed in twice would take a second cell.
bool QvGlyphFontType::GenerateGlyph(QvGlyphKey glyph) {
    if (m_iGenerated >= m_iMaxChars) {
        QvDebug.Message("[QvGlyphFont] (Type GenerateCharacter) Type \"%s\" has exceeded maximum texture chars (%d by "
                        "%d = %d chars)!",
                        m_szName, m_iAcross, m_iDown, m_iMaxChars);
        return false;
    }
    const uint32_t faceNumber = glyph >> 16, id = glyph & 0xFFFF;
    if (!m_bGenerating || faceNumber >= (uint32_t)c_iQvGlyphFaces) return false;
    QvFontSuperImage image;
    QvFontRasterise(m_apFaces[faceNumber].get(), id, m_iSuperSize, m_iSuperOffsetX, m_iSuperOffsetY, image);
    // Cells fill row by row: with 16 across, cell 35 is row 2, column 3, and with 32-pixel cells
    // its corner is at (96, 64).
    const int32_t row = m_iGenerated / m_iAcross, column = m_iGenerated % m_iAcross;
    QvFontWriteCell(image, m_iCell, m_bFilter, m_pLockedBits, m_pGlyphTexture->m_iPitch, column * m_iCell, row * m_iCell);
    const float advance = (float)image.iAdvance;
    m_pWidthTable[m_iGenerated] = advance;
    m_apIndexTable[faceNumber][id] = (uint16_t)m_iGenerated;
    ++m_iGenerated;
    return true;
}

bool QvGlyphFontType::GenerateCharacterRange(uint16_t first, uint16_t last) {
    if (!BeginGenerate()) return false;
    // The counter is wider than the bounds: a uint16_t would wrap from 0xFFFF to 0 and never pass
    // a last of 0xFFFF.
    for (uint32_t c = first; c <= last; ++c) {
        const QvGlyphKey glyph = GetGlyphIndex((char16_t)c);
        if (glyph != c_uQvNoGlyph && GetCharacterIndex(glyph) == c_uQvGlyphCellNone) GenerateGlyph(glyph);
    }
    EndGenerate();
    return true;
}

bool QvGlyphFontType::GenerateCharacters(const char16_t* text) {
    if (!text) return true;
    if (!BeginGenerate()) return false;
    for (const char16_t* p = text; *p; ++p) {
        const QvGlyphKey glyph = GetGlyphIndex(*p);
        if (glyph != c_uQvNoGlyph && GetCharacterIndex(glyph) == c_uQvGlyphCellNone) GenerateGlyph(glyph);
    }
    EndGenerate();
    return true;
}

bool QvGlyphFontType::GenerateRanges(const QvGlyphRange* ranges, int32_t count) {
    bool ok = true;
    // The call stands before ok so that a range that fails does not stop the later ones.
    for (int32_t i = 0; i < count; ++i) ok = GenerateCharacterRange(ranges[i].uFirst, ranges[i].uLast) && ok;
    return ok;
}

bool QvGlyphFontType::CreateInst(QvGlyphFontInst*& out, const char* name, int32_t maxChars) {
    return QvGlyphFont.CreateInst(this, out, name, maxChars);
}

// ---------------------------------------------------------------------------
// Insts.

bool QvGlyphFontSystem::CreateInst(QvGlyphFontType* type, QvGlyphFontInst*& out, const char* name,
                                   int32_t maxChars) {
    return QvFontCreateInst(*this, type, out, name, maxChars);
}

// The count is reset before the early return, so a null or empty text, or a Type without a face,
// leaves no glyphs rather than the previous text's.
void QvGlyphFontInst::DetermineCharacterPlacement(const char16_t* text) {
    int32_t length = TextLength(text);
    m_iGlyphCount = 0;
    if (length == 0 || !m_pType || !m_pType->m_apFaces[0]) return;
    if (length >= c_iQvGlyphFontMaxLineChars) {
        QvDebug.Message("[QvGlyphFont] (Inst DetermineCharacterPlacement) Maximum line characters (for Inst \"%s\") "
                        "exceeded! (MaxLineChars = %d TextLen = %d)!",
                        m_szName, c_iQvGlyphFontMaxLineChars, length);
        length = c_iQvGlyphFontMaxLineChars - 1;
    }
    QvGlyphFontType& type = *m_pType;
    // Borrowed pointers; the Type keeps the faces. Entry 0 is face 1, and empty slots are passed
    // as null.
    FontFace* fallbacks[c_iQvGlyphFaces - 1];
    for (int32_t f = 1; f < c_iQvGlyphFaces; ++f) fallbacks[f - 1] = type.m_apFaces[f].get();
    m_iGlyphCount = type.m_apFaces[0]->Shape(
        text, length, m_bRightToLeft, fallbacks, c_iQvGlyphFaces - 1,
        Platform::Fonts::FontFace::ShapeOut{m_auGlyphs, m_aiAdvances, c_iQvGlyphFontMaxLineChars, m_aiCarets});
    // Shaped forms no code point of the generated ranges reaches, and
    // scripts left to first use, get their cells now.
    bool began = false;
    for (int32_t i = 0; i < m_iGlyphCount && type.m_iGenerated < type.m_iMaxChars; ++i) {
        if (type.GetCharacterIndex(m_auGlyphs[i]) != c_uQvGlyphCellNone) continue;
        // The texture is locked only when the first missing glyph turns up, so a text whose glyphs
        // all have cells costs no lock.
        if (!began && !(began = type.BeginGenerate())) break;
        type.GenerateGlyph(m_auGlyphs[i]);
    }
    if (began) type.EndGenerate();
}

// Turns font pixels into drawing units: advances 32 and 16 at font height 64 and character width
// 20 give 48 * 20 / 64 = 15.
float QvGlyphFontInst::GetCharsWidth(const int32_t* advances, int32_t count) const {
    if (!advances || count <= 0 || !m_pType) return 0.0f;
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) sum += advances[i];
    return (float)sum * m_fCharacterWidth / m_pType->FontPixelHeight();
}

float QvGlyphFontInst::GetTextWidth(const char16_t* text) {
    DetermineCharacterPlacement(text);
    return GetCharsWidth(m_aiAdvances, m_iGlyphCount);
}

float QvGlyphFontInst::GetCharacterWidth(char16_t character) {
    const char16_t text[2] = {character, 0};
    return GetTextWidth(text);
}

float QvGlyphFontInst::GetCursorPosition(const char16_t* text, int32_t index) {
    if (!m_pType) return 0.0f;
    // The caret after the last character is the leading edge of a sentinel of
    // the same direction. An Arabic one is the hamza: strongly right to left
    // and joining nothing, so the letter before it keeps its form (U+0600 is
    // an Arabic number, a left-to-right run of its own in a right-to-left line).
    char16_t buffer[c_iQvGlyphFontMaxLineChars];
    // Two entries are kept back for the sentinel and the terminator. At most 1534 + 1 = 1535 units
    // are then placed, which DetermineCharacterPlacement does not cut.
    const int32_t length = std::min(TextLength(text), c_iQvGlyphFontMaxLineChars - 2);
    std::copy(text, text + length, buffer);
    const char16_t last = length > 0 ? buffer[length - 1] : 0;
    buffer[length] = last >= 0x0600 && last <= 0x06FF ? u'\u0621' : u'X';
    buffer[length + 1] = 0;
    DetermineCharacterPlacement(buffer);
    index = std::clamp(index, 0, length);
    return (float)m_aiCarets[index] * m_fCharacterWidth / m_pType->FontPixelHeight();
}

// Only narrows, and the new width stays on the Inst for later draws. A text 200 wide fitted to 100
// turns a character width of 20 into 10.
void QvGlyphFontInst::FitTextToWidth(float width, const char16_t* text) {
    const float w = GetTextWidth(text);
    if (w > width && w > 0.0f) m_fCharacterWidth = m_fCharacterWidth * width / w;
}

const QvGlyphKey* QvGlyphFontInst::GetGlyphIndexArray(int32_t index) const {
    return m_auGlyphs + std::clamp(index, 0, m_iGlyphCount);
}

const int32_t* QvGlyphFontInst::GetCharacterWidthArray(int32_t index) const {
    return m_aiAdvances + std::clamp(index, 0, m_iGlyphCount);
}

void QvGlyphFontInst::PlainCore(float x, float y, const QvPlacedGlyphs& placed) {
    m_bCoreDrawn = true;
    m_fCoreX = x;
    m_fCoreY = y;
    if (!m_pSprite || !m_pType || !placed.pGlyphs || !placed.pAdvances) return;
    const QvGlyphFontType& type = *m_pType;
    const float H = type.FontPixelHeight();
    const int32_t capacity = std::min(m_iMaxChars, m_pSprite->m_iCapacity);
    // Starts after the quads already in the sprite, so several texts can share it; glyphs beyond
    // the capacity are dropped.
    int32_t n = m_pSprite->Used();
    for (int32_t i = 0; i < placed.iCount; ++i) {
        if (n >= capacity) break;
        const uint16_t cell = type.GetCharacterIndex(placed.pGlyphs[i]);
        if (cell == c_uQvGlyphCellNone || cell >= type.m_iMaxChars) continue;
        const float a = (float)placed.pAdvances[i] / H;
        // Placement can give a glyph less advance than it was rasterised with, and the quad must
        // still show all of it. At H = 64, a placed advance of 32 and a table width of 48 give a =
        // 0.5 and q = 0.75; at character width 20 the quad is 15 wide and x moves by 10.
        const float q = std::max(a, type.m_pWidthTable[cell] / H);
        // The texture width is scaled by the same q as the quad, so the cell is cropped, not
        // squeezed.
        QvFontPutQuad(m_pSprite, n, x, y, m_fCharacterWidth * q, m_fCharacterHeight,
                      (float)(cell % type.m_iAcross) * type.m_fUStep, (float)(cell / type.m_iAcross) * type.m_fVStep,
                      type.m_fUStep * q, type.m_fVStep, m_uColour);
        x += m_fCharacterWidth * a;
        ++n;
    }
    m_pSprite->m_iCount = n;
}

void QvGlyphFontInst::RenderPlacedChars(float x, float y, const QvGlyphKey* glyphs, const int32_t* advances,
                                        int32_t count) {
    // No format is applied: x is the left edge as given, with no justifying or fitting to a width.
    Styled(QvFontStyle_Plain, x, y, QvPlacedGlyphs{glyphs, advances, count});
}
void QvGlyphFontInst::RenderPlacedChars_Shadowed(float x, float y, const QvGlyphKey* glyphs, const int32_t* advances,
                                                 int32_t count) {
    Styled(QvFontStyle_Shadowed, x, y, QvPlacedGlyphs{glyphs, advances, count});
}
void QvGlyphFontInst::RenderPlacedChars_Bordered(float x, float y, const QvGlyphKey* glyphs, const int32_t* advances,
                                                 int32_t count) {
    Styled(QvFontStyle_Bordered, x, y, QvPlacedGlyphs{glyphs, advances, count});
}

void QvGlyphFontInst::DrawInput(QvFontFormatMode format, QvFontStyleMode style, bool fit, float x, float y,
                                float width, const char16_t* text) {
    DetermineCharacterPlacement(text);
    // Cleared so that the observer is told only if this Draw reaches PlainCore, not because an
    // earlier one did.
    m_bCoreDrawn = false;
    Draw(format, style, fit, x, y, width, QvPlacedGlyphs{m_auGlyphs, m_aiAdvances, m_iGlyphCount});
    if (QvGlyphFont.m_pfnDrawObserver && m_bCoreDrawn && text)
        QvGlyphFont.m_pfnDrawObserver(text, m_fCoreX, m_fCoreY, m_fCharacterHeight, m_uColour);
}

void QvGlyphFontInst::DrawInput(QvFontFormatMode format, QvFontStyleMode style, bool fit, float x, float y,
                                float width, const QvGlyphKey* glyphs, const int32_t* advances, int32_t count) {
    // The glyphs are the caller's, so this neither reads nor replaces the Inst's own placement; a
    // negative count is taken as 0.
    Draw(format, style, fit, x, y, width, QvPlacedGlyphs{glyphs, advances, std::max(count, 0)});
}
