/*
 * Builds the GUI system's font with the characters the interface needs and hands its creation,
 * release and flush to the driver through InstallUIGlyphFont. Text is queued on the font's one
 * sprite in the style last given to SetUIGlyphFontStyle, and RenderUIFontText later draws the
 * whole queue and empties it.
 */
#include "FrontEnd/UICommon/UIGlyphFont.h"

#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "QvSystem/QvBatch2D/QvBatch2D.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvSprite/QvSprite.h"

// Pairs of first and last character, both included: the first pair takes 95 cells. The count below
// follows the array, so a range can be added without changing it, as long as the grid's 2048 cells
// suffice.
const QvGlyphRange c_aUIGlyphRanges[] = {
    {0x0020, 0x007E},
    {0x00A0, 0x017F},
    {0x018F, 0x018F},
    {0x0192, 0x0192},
    {0x01A0, 0x01A1},
    {0x01AF, 0x01B0},
    {0x01CD, 0x01DC},
    {0x01FA, 0x01FF},
    {0x0374, 0x0375},
    {0x037A, 0x037E},
    {0x0384, 0x038A},
    {0x038C, 0x03A1},
    {0x03A3, 0x03CE},
    {0x03D0, 0x03D7},
    {0x0401, 0x040C},
    {0x040E, 0x044F},
    {0x0451, 0x045C},
    {0x045E, 0x045F},
    {0x0490, 0x0493},
    {0x0496, 0x0497},
    {0x049A, 0x049D},
    {0x04A2, 0x04A3},
    {0x04AE, 0x04B3},
    {0x04B8, 0x04BB},
    {0x04D8, 0x04D9},
    {0x04E8, 0x04E9},
    {0x060C, 0x060C},
    {0x061B, 0x061B},
    {0x061F, 0x061F},
    {0x0621, 0x063A},
    {0x0640, 0x0655},
    {0x0660, 0x06ED},
    {0x06F0, 0x06FE},
    {0x1EA0, 0x1EF9},
    {0x2018, 0x201F},
    {0xFB50, 0xFBB1},
    {0xFBD3, 0xFBE7},
    {0xFBFC, 0xFBFF},
    {0xFC5E, 0xFC62},
    {0xFD3E, 0xFD3F},
    {0xFDF2, 0xFDF2},
    {0xFE80, 0xFEFC},
    // The name boxes take the interface languages' scripts too.
    {0x0E01, 0x0E5B},
    {0x3000, 0x303F},
    {0x3040, 0x30FF},
};
const int32_t c_iUIGlyphRangeCount = (int32_t)(sizeof c_aUIGlyphRanges / sizeof c_aUIGlyphRanges[0]);

namespace {

// 64 x 32 cells of 32 pixels: the ranges above take more than 1024 cells.
constexpr int32_t c_iCellSize = 32, c_iGridWidth = 64, c_iGridHeight = 32, c_iCharacters = 6144;

} // namespace

bool CreateUIGlyphFont() {
    if (!QvGUI.CreateFont(QvConfig.GUIFontFace, 700, false, c_iCellSize, c_iGridWidth, c_iGridHeight, c_iCharacters))
        return false;
    // Set before GenerateRanges, so that it is in force when the glyphs are made.
    QvGUI.m_pFontType->SetSuperSampling(64, true, 98, 0, 0, 8);
    return QvGUI.m_pFontType->GenerateRanges(c_aUIGlyphRanges, c_iUIGlyphRangeCount);
}

void ReleaseUIGlyphFont() {
    QvGUI.ReleaseFont();
    QvGUI.ReleaseEffectTypes();
}

void SetUIGlyphFontStyle(float charWidth, float charHeight, uint32_t colour) {
    // Does nothing while there is no font instance, before creation for example.
    if (!QvGUI.m_pFontInst) return;
    QvGUI.m_pFontInst->m_fCharacterWidth = charWidth;
    QvGUI.m_pFontInst->m_fCharacterHeight = charHeight;
    QvGUI.m_pFontInst->m_uColour = colour;
}

void RenderUIFontText() {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (!font || !font->m_pSprite) return;
    // The queued glyphs must be in the vertex buffer before the draw; zeroing the count afterwards
    // keeps them from being drawn again at the next flush.
    font->m_pSprite->UpdateVertBuf();
    font->m_pSprite->Render(c_QvBatch2DIdentity);
    font->m_pSprite->m_iCount = 0;
}

void InstallUIGlyphFont() {
    UserInterfaceNeighbours.CreateUIGlyphFont = &CreateUIGlyphFont;
    UserInterfaceNeighbours.ReleaseUIGlyphFont = &ReleaseUIGlyphFont;
    UserInterfaceNeighbours.RenderUIFontText = &RenderUIFontText;
}
