/*
 * Builds fonts at run time by rasterising characters into texture cells, then measures and draws
 * 16-bit text from them. CreateType makes an empty grid through CreateData, the settings calls
 * must come before the generation they are meant for, and both generation calls feed one loop,
 * Generate, which hands out cells in order. The index table leads from a character to its cell,
 * and measuring and drawing read the same width table, so they agree on advances. An Inst looks
 * its cells up in its Type and appends quads to its own sprite batch.
 */
#include "QvSystem/QvFont/QvDynFont.h"

#include <algorithm>
#include <cstring>

#include "Platform/Fonts/FontFace.h"
#include "QvSystem/QvFont/QvFontRaster.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

QvDynFontSystem QvDynFont;
QV_REGISTER_LEAK_DUMP(QvDynFont, QvLeakOrder_2D + 8);

namespace {
constexpr int32_t c_iIndexEntries = 65536;
constexpr float c_fSpaceInk = 0.3f; // em
} // namespace

// CreateData can stop part way, so each of these pointers may still be null here.
QvDynFontType::~QvDynFontType() {
    if (m_pSprite) QvSprite.ReleaseType(m_pSprite);
    if (m_pGlyphTexture) m_pGlyphTexture->Release();
    delete[] m_pIndexTable;
    delete[] m_pWidthTable;
}

// The caller's pointer is set only once the data is complete; a Type whose CreateData fails is
// released and out stays null.
bool QvDynFontSystem::CreateType(QvDynFontType*& out, const char* name, int32_t cell, int32_t across, int32_t down) {
    out = nullptr;
    QvDynFontType* type = nullptr;
    if (!QvKindSystem::CreateType(type, name)) return false;
    if (!type->CreateData(cell, across, down)) {
        ReleaseType(type);
        return false;
    }
    out = type;
    return true;
}

bool QvDynFontType::CreateData(int32_t cell, int32_t across, int32_t down) {
    if (cell < 1 || cell > 256 || across < 1 || across > 256 || down < 1 || down > 256) return false;
    std::snprintf(m_szFaceName, sizeof m_szFaceName, "%s", QvConfig.GUIFontFace);
    m_iCell = cell;
    m_iAcross = across;
    m_iDown = down;
    m_iMaxChars = across * down;
    m_fUStep = 1.0f / (float)across;
    m_fVStep = 1.0f / (float)down;
    m_pIndexTable = new (std::nothrow) uint16_t[c_iIndexEntries];
    m_pWidthTable = new (std::nothrow) float[(size_t)m_iMaxChars]();
    if (!m_pIndexTable || !m_pWidthTable) return false;
    if (!QvFontCreateGlyphTexture(m_pSprite, m_pGlyphTexture, QvDynFont.c_szKind, m_szName, across * cell, down * cell))
        return false;
    // Cell 0 is a real cell, so an empty entry is marked 0xFFFF rather than 0.
    std::fill(m_pIndexTable, m_pIndexTable + c_iIndexEntries, (uint16_t)0xFFFF);
    m_iGenerated = 0;
    return true;
}

// Cells already generated keep their old look, since Generate passes over characters that have
// one. A null name becomes empty, and a name over 63 characters is cut.
void QvDynFontType::SetFace(const char* faceName, int32_t weight, bool italic) {
    std::snprintf(m_szFaceName, sizeof m_szFaceName, "%s", faceName ? faceName : "");
    m_iWeight = weight;
    m_bItalic = italic;
}

void QvDynFontType::SetSuperSampling(int32_t superSize, bool filter, int32_t scale, int32_t offsetX, int32_t offsetY,
                                     int32_t spacing) {
    // At least 1, because widths are divided by it; the two upper limits keep scale x super size
    // at 1024000 or less, well inside 32 bits.
    m_iSuperSize = std::clamp(superSize, 1, 1024);
    m_bFilter = filter;
    m_iScale = std::clamp(scale, 1, 1000);
    m_iSuperOffsetX = offsetX;
    m_iSuperOffsetY = offsetY;
    m_iSpacing = spacing;
}

// One run: its own face at the current settings, every character next()
// gives (0 ends) that has no cell yet.
template <class FNext>
bool QvDynFontType::Generate(FNext&& next) {
    // The face is opened at scale per cent of the super size: scale 75 with super size 64 gives
    // 48. The floor of 1 covers small products, such as 1 x 64 / 100, which comes to 0.
    std::unique_ptr<Platform::Fonts::FontFace> face = Platform::Fonts::FontFace::Open(
        m_szFaceName, std::max(1, m_iScale * m_iSuperSize / 100), (uint32_t)m_iWeight, m_bItalic);
    uint8_t* bits = nullptr;
    if (!face || !QvFontBeginGeneration(m_pGlyphTexture, bits)) return false;
    QvFontSuperImage image;
    for (char32_t c = next(); c; c = next()) {
        if (m_pIndexTable[c] != 0xFFFF) continue;
        // A full grid drops the new character but not the run, so the result can still be true;
        // each further character without a cell logs the message again.
        if (m_iGenerated >= m_iMaxChars) {
            QvDebug.Message("[QvDynFont] (Type GenerateCharacter) Type \"%s\" has exceeded maximum texture chars (%d "
                            "by %d = %d chars)!",
                            m_szName, m_iAcross, m_iDown, m_iMaxChars);
            continue;
        }
        // The result is not looked at: a glyph that cannot be rendered leaves a clear image, and
        // the character gets a blank cell as wide as the spacing.
        QvFontRasterise(face.get(), face->GlyphIndex(c), m_iSuperSize, m_iSuperOffsetX, m_iSuperOffsetY, image);
        // Cells fill row by row: with 16 across and 32 pixel cells, cell 17 is column 1, row 1, at
        // pixel (32, 32).
        QvFontWriteCell(image, m_iCell, m_bFilter, bits, m_pGlyphTexture->m_iPitch, (m_iGenerated % m_iAcross) * m_iCell,
                        (m_iGenerated / m_iAcross) * m_iCell);
        // A space has no ink to measure, so it takes a fixed width. Otherwise 32 ink columns at
        // super size 64 give 0.5, and the default spacing of 8 makes the advance 0.53125.
        const float ink = c == U' ' ? c_fSpaceInk : (float)image.iInkColumns / (float)m_iSuperSize;
        m_pWidthTable[m_iGenerated] = (float)m_iSpacing * (1.0f / 256.0f) + ink;
        m_pIndexTable[c] = (uint16_t)m_iGenerated++;
    }
    return m_pGlyphTexture->Unlock();
}

bool QvDynFontType::GenerateCharacterRange(uint16_t first, uint16_t last) {
    uint32_t c = first;
    return Generate([&]() -> char32_t {
        // The counter is 32 bits wide so that a last of 0xFFFF ends the loop instead of wrapping
        // to 0. Character 0 is passed over, since returning it would end the run.
        while (c <= last) {
            if (const char32_t out = c++) return out;
        }
        return 0;
    });
}

bool QvDynFontType::GenerateCharacters(const char16_t* text) {
    if (!text) return true;
    return Generate([&]() -> char32_t { return *text ? (char32_t)*text++ : 0; });
}

void QvDynFontType::EqualiseDigitWidths() {
    float sum = 0.0f, largest = 0.0f;
    int32_t n = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d) {
        const uint16_t cell = Cell(d);
        if (cell == 0xFFFF) continue;
        sum += m_pWidthTable[cell];
        largest = std::max(largest, m_pWidthTable[cell]);
        ++n;
    }
    if (n == 0) return;
    const float width = (sum / (float)n + largest) * 0.5f;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        if (Cell(d) != 0xFFFF) m_pWidthTable[Cell(d)] = width;
}

bool QvDynFontType::CreateInst(QvDynFontInst*& out, const char* name, int32_t maxChars) {
    return QvDynFont.CreateInst(this, out, name, maxChars);
}

bool QvDynFontSystem::CreateInst(QvDynFontType* type, QvDynFontInst*& out, const char* name, int32_t maxChars) {
    return QvFontCreateInst(*this, type, out, name, maxChars);
}

float QvDynFontInst::GetCharacterWidth(char16_t character) const {
    if (!m_pType) return 0.0f;
    const uint16_t cell = m_pType->Cell(character);
    return cell == 0xFFFF ? 0.0f : m_pType->m_pWidthTable[cell] * m_fCharacterWidth;
}

float QvDynFontInst::GetTextWidth(const char16_t* text) const {
    if (!m_pType) return 0.0f;
    const QvDynFontType& type = *m_pType;
    return QvFontCellsWidth(type.Cells(), m_fCharacterWidth, text, [&](char16_t c) { return type.CellOf(c); });
}

void QvDynFontInst::PlainCore(float x, float y, const char16_t* text) {
    if (!m_pSprite || !m_pType || !text) return;
    const QvDynFontType& type = *m_pType;
    // The limit counts quads, not characters: a bordered text is drawn five times, so 10 visible
    // characters use 50.
    QvFontCellsCore(m_pSprite, m_pSprite->Used(), std::min(m_iMaxChars, m_pSprite->m_iCapacity), type.Cells(), x, y,
                    m_fCharacterWidth, m_fCharacterHeight, m_uColour, text, [&](char16_t c) { return type.CellOf(c); });
}
