// The glyph font on the null device: its cells and tables, placement through
// the shaping (visual order, joined forms, carets, lines too long for the
// arrays) and the drawing family's positions, styles, fits and capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "FontFixture.h"
#include "Platform/Fonts/FontFace.h"

namespace {

// Fixture with a ready GUI font of 64 x 32 cells, each 32 texels square, and one Inst of it. Tests
// place or draw a text through the Inst, then compare the sprite's quads and the placement arrays
// with the type's cell and width tables.
class QvGlyphFontTest : public FontFixture {
protected:
    void SetUp() override {
        FontFixture::SetUp();
        m_pType = MakeGUIFont();
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers unchecked.
        ASSERT_NE(m_pType, nullptr);
        m_pInst = MakeInst(m_pType);
        ASSERT_NE(m_pInst, nullptr);
        m_pInst->m_uColour = 0xFF102030;
        m_pInst->m_uShadowColour = 0xFF000000;
        // The two offsets differ, so that swapped axes would show.
        m_pInst->m_fShadowOffsetX = 2.0f;
        m_pInst->m_fShadowOffsetY = 3.0f;
        // Messages from building the font are dropped, so a test sees only its own.
        m_Messages.clear();
    }
    int32_t Count() const { return m_pInst->m_pSprite->m_iCount; }
    const QvSpriteCorner* Quad(int32_t i) const { return m_pInst->m_pSprite->m_pQuads[i].m_aCorners; }
    // Takes texel coordinates over the whole texture, not within a cell. Each call locks and
    // unlocks the texture, which makes it slow for large scans.
    uint32_t TexelAt(int32_t x, int32_t y) {
        void* bits = nullptr;
        EXPECT_TRUE(m_pType->m_pGlyphTexture->Lock(bits, 0));
        // The pitch counts bytes, so y is multiplied by it and x by the 4 bytes of a texel. The
        // value is copied out before Unlock, after which the pointer must not be used.
        uint32_t v = *reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(bits) +
                                                          (ptrdiff_t)y * m_pType->m_pGlyphTexture->m_iPitch + x * 4);
        m_pType->m_pGlyphTexture->Unlock();
        return v;
    }

    QvGlyphFontType* m_pType = nullptr;
    QvGlyphFontInst* m_pInst = nullptr;
};

TEST_F(QvGlyphFontTest, GeneratingARangeAgainAddsNoCellsAndKeepsTheVirtualScreenMapping) {
    // None of the four values is a plain 0 or 1, so a mapping that generation reset, or changed
    // and did not put back, would be noticed.
    QvConfig.VirtualScreenOffsetX = 12.5f;
    QvConfig.VirtualScreenOffsetY = -3.0f;
    QvConfig.VirtualScreenScaleX = 1.25f;
    QvConfig.VirtualScreenScaleY = 0.75f;
    const int32_t cells = m_pType->m_iGenerated;
    EXPECT_GT(cells, 900);
    EXPECT_TRUE(m_pType->GenerateCharacterRange(0x0020, 0x007E));
    // These Latin, Cyrillic and Arabic letters already have cells. Generating them again succeeds
    // without using up more of the texture.
    EXPECT_TRUE(m_pType->GenerateCharacters(u"Hello \u0416\u0628"));
    EXPECT_EQ(m_pType->m_iGenerated, cells);
    EXPECT_EQ(QvConfig.VirtualScreenOffsetX, 12.5f);
    EXPECT_EQ(QvConfig.VirtualScreenOffsetY, -3.0f);
    EXPECT_EQ(QvConfig.VirtualScreenScaleX, 1.25f);
    EXPECT_EQ(QvConfig.VirtualScreenScaleY, 0.75f);
}

TEST_F(QvGlyphFontTest, CellsAreWhiteWithTheCoverageInAlpha) {
    const int32_t size = 64 * 32;
    std::set<uint32_t> alphas;
    // Every third texel each way is enough and keeps the number of locks down to a ninth of the
    // 2048 x 1024 texels.
    for (int32_t y = 0; y < 32 * 32; y += 3)
        for (int32_t x = 0; x < size; x += 3) {
            const uint32_t t = TexelAt(x, y);
            // The colour stays white even where alpha is zero, so filtering at a glyph's edge
            // cannot blend in a dark fringe.
            ASSERT_EQ(t & 0x00FFFFFFu, 0x00FFFFFFu) << x << "," << y;
            alphas.insert(t >> 24);
        }
    EXPECT_TRUE(alphas.count(0) && alphas.count(255)) << "ink and background";
    // Plain on-or-off coverage would give just two alpha values.
    EXPECT_GT(alphas.size(), 16u) << "filtered edges";
    // The stem of "l" is solid in the middle of its cell and the cell's corner is clear.
    const uint16_t cell = m_pType->GetCharacterIndex(m_pType->GetGlyphIndex(u'l'));
    ASSERT_NE(cell, c_uQvGlyphCellNone);
    // Cells run row by row, 64 to a row. Cell 130 is column 2 of row 2, so its corner is at texel
    // (64, 64).
    const int32_t cx = (cell % 64) * 32, cy = (cell / 64) * 32;
    // Holds the greatest alpha found across the cell's row 16, so 255 means full coverage
    // somewhere in the stem.
    uint32_t darkest = 0;
    for (int32_t x = 0; x < 32; ++x) darkest = std::max(darkest, TexelAt(cx + x, cy + 16) >> 24);
    EXPECT_EQ(darkest, 255u);
    EXPECT_EQ(TexelAt(cx + 31, cy + 31) >> 24, 0u);
}

// Widths are each glyph's own advance, whatever the code point.
TEST_F(QvGlyphFontTest, WidthsAreTheGlyphsAdvancesAboveLatin1Too) {
    for (char16_t c : {u'A', u'\u0416', u'\u03A9', u'\u0628', u'\u1EA0'}) {
        SCOPED_TRACE((int)c);
        // The key carries the face number in its upper 16 bits and the glyph's index within that
        // face in the lower 16, so 0x00010025 is glyph 0x25 of face 1.
        const QvGlyphKey g = m_pType->GetGlyphIndex(c);
        const uint16_t cell = m_pType->GetCharacterIndex(g);
        ASSERT_NE(cell, c_uQvGlyphCellNone);
        const float advance = (float)m_pType->Face((int32_t)(g >> 16))->Advance(g & 0xFFFF);
        EXPECT_GT(advance, 0.0f);
        // The table holds the advance in the font's own pixels, not scaled to the Inst's character
        // size.
        EXPECT_EQ(m_pType->m_pWidthTable[cell], advance);
        EXPECT_GT(m_pInst->GetCharacterWidth(c), 0.0f);
    }
}

TEST_F(QvGlyphFontTest, InstsOf16384CharactersOrMoreAreRefused) {
    struct Case {
        int32_t iMaxChars;
        bool bMade;
    };
    // 16383 is the largest size accepted, and the Inst pointer stays null for the refused ones.
    for (const Case& c : {Case{16383, true}, Case{16384, false}, Case{100000, false}}) {
        SCOPED_TRACE(c.iMaxChars);
        m_Messages.clear();
        QvGlyphFontInst* i = nullptr;
        EXPECT_EQ(m_pType->CreateInst(i, "Big", c.iMaxChars), c.bMade);
        EXPECT_EQ(i != nullptr, c.bMade);
        EXPECT_EQ(HasMessage("[QvGlyphFont] (Type CreateInst) Inst \"Big\" has exceeded maximum (16384) characters!"),
                  !c.bMade)
            << AllMessages();
        if (i) {
            EXPECT_EQ(i->m_pSprite->m_iCapacity, c.iMaxChars);
            // Released again so that the fixture's own Inst is the only one left, as the message
            // below counts.
            EXPECT_TRUE(i->Release());
        }
    }
    // A type with Insts refuses to go, which keeps their pointers to it valid.
    EXPECT_FALSE(m_pType->Release()) << "an Inst remains";
    EXPECT_TRUE(HasMessage("[QvGlyphFont] (Type Release) Type \"Liberation Sans\" still has 1 instances! - Release "
                           "failed!"));
}

using QvGlyphFontFullTest = FontFixture;

TEST_F(QvGlyphFontFullTest, The1025thGlyphOfA32By32FontIsRefusedAndStaysWithoutACell) {
    QvGlyphFontType* t = MakeGUIFont(32, 32, false);
    ASSERT_NE(t, nullptr);
    // More distinct glyphs than cells.
    ASSERT_TRUE(t->GenerateCharacterRange(0x0020, 0x07FF));
    // The grid has 32 x 32 = 1024 cells. Running out of them stops further glyphs but does not
    // make the range call fail.
    EXPECT_EQ(t->m_iGenerated, 1024);
    EXPECT_TRUE(HasMessage("[QvGlyphFont] (Type GenerateCharacter) Type \"Liberation Sans\" has exceeded "
                           "maximum texture chars (32 by 32 = 1024 chars)!"))
        << AllMessages();
    int32_t without = 0;
    // The loop visits 2016 code points, and several can share one glyph key, so the check below
    // asks only for more than none.
    for (uint32_t c = 0x0020; c <= 0x07FF; ++c)
        without += t->GetCharacterIndex(t->GetGlyphIndex((char16_t)c)) == c_uQvGlyphCellNone;
    EXPECT_GT(without, 0);
    // Placement does not generate into a full texture either.
    QvGlyphFontInst* i = MakeInst(t);
    // This character lies outside the generated range, so with room left its placement would have
    // asked for a new cell.
    i->DetermineCharacterPlacement(u"\u4E2D");
    EXPECT_EQ(t->m_iGenerated, 1024);
}

TEST_F(QvGlyphFontTest, FormatsStartWhereTheyShouldAndFullJustifiedDrawsNothing) {
    const char16_t* text = u"Abc";
    // The expected starts are worked out from this measured width, so the test does not depend on
    // the face's exact metrics.
    const float w = m_pInst->GetTextWidth(text);
    ASSERT_GT(w, 0.0f);
    struct Case {
        int32_t iFormat;
        float fStart;
    };
    const float x = 100.0f, width = 300.0f;
    // With a text width of 60 the starts are 100, 340, 220 and 70. Point-centred text treats x as
    // its middle and takes no account of the box width.
    for (const Case& c : {Case{QvFontFormat_LeftJustified, x}, Case{QvFontFormat_RightJustified, x + width - w},
                          Case{QvFontFormat_Centred, x + (width - w) / 2}, Case{QvFontFormat_PointCentred, x - w / 2}}) {
        SCOPED_TRACE(c.iFormat);
        // The text is narrower than the box, so fitting must change nothing.
        for (bool fit : {false, true}) {
            m_pInst->m_pSprite->m_iCount = 0;
            m_pInst->RenderText(x, 50.0f, width, text, c.iFormat, QvFontStyle_Plain, fit);
            ASSERT_EQ(Count(), 3);
            EXPECT_FLOAT_EQ(Quad(0)[0].x, c.fStart) << fit;
            EXPECT_FLOAT_EQ(Quad(0)[0].y, 50.0f);
        }
    }
    // The named members agree with the dispatcher.
    m_pInst->m_pSprite->m_iCount = 0;
    // This member takes the right edge itself, whereas RenderText takes the left edge and a width.
    m_pInst->RenderText_RightJustified_Plain(x + width, 50.0f, text);
    EXPECT_FLOAT_EQ(Quad(0)[0].x, x + width - w);
    m_pInst->m_pSprite->m_iCount = 0;
    // Draws the glyphs that the call above left in the placement arrays, without placing the text
    // again.
    m_pInst->RenderChars_PointCentred_Plain(x, 50.0f, m_pInst->GetGlyphIndexArray(0), m_pInst->GetCharacterWidthArray(0),
                                            m_pInst->m_iGlyphCount);
    EXPECT_FLOAT_EQ(Quad(0)[0].x, x - w / 2);

    for (int32_t format : {3, 0, 6}) {
        // Starting from 2 and not 0 shows a cleared sprite as well as an added quad.
        m_pInst->m_pSprite->m_iCount = 2;
        m_pInst->RenderText(x, 50.0f, width, text, format, QvFontStyle_Bordered, false);
        EXPECT_EQ(Count(), 2) << format;
    }
    m_pInst->m_pSprite->m_iCount = 0;
    m_pInst->RenderText(x, 50.0f, width, text, QvFontFormat_LeftJustified, 4, false);
    EXPECT_EQ(Count(), 0) << "unknown style";
}

TEST_F(QvGlyphFontTest, AnEmptyTextHasNoWidthAndDrawsNothing) {
    EXPECT_EQ(m_pInst->GetTextWidth(u""), 0.0f);
    // A null text is measured like an empty one.
    EXPECT_EQ(m_pInst->GetTextWidth(nullptr), 0.0f);
    // The fit has a text width of zero to work with here and must still leave the sprite empty.
    m_pInst->RenderTextFitted_Centred_Bordered(0, 0, 100, u"");
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(m_pInst->GetCursorPosition(u"", 0), 0.0f);
}

TEST_F(QvGlyphFontTest, FittingShrinksOnlyTheWidthAndPutsItBack) {
    const char16_t* text = u"Fitted text";
    const float w = m_pInst->GetTextWidth(text);
    struct Case {
        float fWidth;
        float fSpan;
    };
    // A box twice as wide leaves the text at its natural width, as fitting never stretches. A box
    // half as wide squeezes it to the box.
    for (const Case& c : {Case{w * 2, w}, Case{w / 2, w / 2}}) {
        SCOPED_TRACE(c.fWidth);
        for (bool placed : {false, true}) {
            m_pInst->m_pSprite->m_iCount = 0;
            if (placed) {
                m_pInst->DetermineCharacterPlacement(text);
                // The getters point into the Inst's own arrays, which the next placement
                // overwrites, so the glyphs and advances are copied before being passed back in.
                std::vector<QvGlyphKey> glyphs(m_pInst->GetGlyphIndexArray(0), m_pInst->GetGlyphIndexArray(0) + m_pInst->m_iGlyphCount);
                std::vector<int32_t> advances(m_pInst->GetCharacterWidthArray(0),
                                              m_pInst->GetCharacterWidthArray(0) + m_pInst->m_iGlyphCount);
                m_pInst->RenderCharsFitted_LeftJustified_Plain(10, 20, c.fWidth, glyphs.data(), advances.data(),
                                                               (int32_t)glyphs.size());
            } else {
                m_pInst->RenderTextFitted_LeftJustified_Plain(10, 20, c.fWidth, text);
            }
            ASSERT_GT(Count(), 0);
            // The pen ends at the left edge of the last quad plus its advance.
            const int32_t last = Count() - 1;
            const float advance = (float)m_pInst->m_aiAdvances[m_pInst->m_iGlyphCount - 1];
            // Advances are stored unsqueezed in font pixels, so the fit ratio and the character
            // size are applied here. An advance of 10 at half width, with a font pixel height of
            // 20, is 10 x 0.5 x 64 / 20 = 16 screen pixels.
            const float end = Quad(last)[0].x + advance * (c.fSpan / w) * 64.0f / m_pType->FontPixelHeight();
            EXPECT_NEAR(end - 10.0f, c.fSpan, 0.01f) << placed;
            EXPECT_FLOAT_EQ(Quad(0)[3].y - Quad(0)[0].y, 64.0f) << "the height stays";
            // The Inst's own width is back after the draw, so the next text is not squeezed too.
            EXPECT_EQ(m_pInst->m_fCharacterWidth, 64.0f);
        }
    }
}

TEST_F(QvGlyphFontTest, ShadowAndBorderAlphaFollowTheTextAlpha) {
    struct Case {
        QvFontStyleMode eStyle;
        uint32_t uText, uShadow;
        int32_t iCopies;
        uint32_t uCopyAlpha;
        float fDx, fDy; // first copy's offset
    };
    // An opaque text has an opaque border, but at text alpha 0x80 the border's alpha is 0. A
    // shadow instead takes over the text's alpha, here 0xC8 = 200, in place of its own.
    for (const Case& c : {Case{QvFontStyle_Bordered, 0xFF102030, 0xFF000000, 4, 255, -2, -3},
                          Case{QvFontStyle_Bordered, 0x80102030, 0xFF000000, 4, 0, -2, -3},
                          Case{QvFontStyle_Shadowed, 0xC8102030, 0xFF112233, 1, 200, 2, 3}}) {
        SCOPED_TRACE(c.uText);
        m_pInst->m_uColour = c.uText;
        m_pInst->m_uShadowColour = c.uShadow;
        m_pInst->m_pSprite->m_iCount = 0;
        m_pInst->RenderText(40, 60, 0, u"H", QvFontFormat_LeftJustified, c.eStyle, false);
        // The copies come before the text in the sprite, so the text is painted over them.
        ASSERT_EQ(Count(), c.iCopies + 1);
        for (int32_t k = 0; k < c.iCopies; ++k)
            EXPECT_EQ(Quad(k)[0].colour, (c.uShadow & 0x00FFFFFF) | c.uCopyAlpha << 24) << k;
        // The first border copy goes up and left, to (38, 57), while the shadow goes down and
        // right, to (42, 63).
        EXPECT_FLOAT_EQ(Quad(0)[0].x, 40 + c.fDx);
        EXPECT_FLOAT_EQ(Quad(0)[0].y, 60 + c.fDy);
        EXPECT_EQ(Quad(c.iCopies)[0].colour, c.uText);
        EXPECT_FLOAT_EQ(Quad(c.iCopies)[0].x, 40);
        EXPECT_EQ(m_pInst->m_uColour, c.uText);
    }
}

// A tool is told of each text with the left edge its format gave, its top,
// its character height (kept when a fitted text is narrowed) and the text's
// own colour (not a shadow's or a border's); an unknown format draws nothing
// and tells nothing, and placed glyphs carry no text.
struct SToldText {
    std::u16string text;
    float fX, fY, fHeight;
    uint32_t uColour;
};
// The observer below captures nothing, so it records into this global. The text is copied into a
// string there, since only a pointer is handed over.
std::vector<SToldText> g_Told;

TEST_F(QvGlyphFontTest, TheDrawObserverIsToldEachTextItsPlaceAndColour) {
    // The observer hangs on QvGlyphFont, which the other tests draw through too, so it is taken
    // off again at the end.
    QvGlyphFont.m_pfnDrawObserver = [](const char16_t* text, float x, float y, float height, uint32_t colour) {
        g_Told.push_back({text, x, y, height, colour});
    };
    const char16_t* text = u"Told";
    const float w = m_pInst->GetTextWidth(text);
    struct Case {
        int32_t iFormat, iStyle;
        bool bFit;
        float fWidth, fX;
        size_t uTold;
    };
    const float x = 100.0f, width = 300.0f;
    // The height now differs from the 64-pixel width, so an observer told the wrong one of the two
    // would be caught.
    m_pInst->m_fCharacterHeight = 24.0f;
    for (const Case& c : {Case{QvFontFormat_LeftJustified, QvFontStyle_Bordered, false, width, x, 1},
                          Case{QvFontFormat_Centred, QvFontStyle_Shadowed, false, width, x + (width - w) / 2, 1},
                          Case{QvFontFormat_PointCentred, QvFontStyle_Plain, false, width, x - w / 2, 1},
                          Case{QvFontFormat_LeftJustified, QvFontStyle_Bordered, true, w / 2, x, 1},
                          Case{6, QvFontStyle_Plain, false, width, 0, 0}}) {
        SCOPED_TRACE(c.iFormat);
        SCOPED_TRACE(c.bFit);
        g_Told.clear();
        m_pInst->m_uColour = 0xC0FF8000;
        m_pInst->RenderText(x, 50.0f, c.fWidth, text, c.iFormat, c.iStyle, c.bFit);
        // Fatal because the first entry is read below, and the unknown format leaves the list
        // empty.
        ASSERT_EQ(g_Told.size(), c.uTold);
        if (!c.uTold) continue;
        EXPECT_EQ(g_Told[0].text, text);
        EXPECT_FLOAT_EQ(g_Told[0].fX, c.fX);
        EXPECT_FLOAT_EQ(g_Told[0].fY, 50.0f);
        EXPECT_FLOAT_EQ(g_Told[0].fHeight, 24.0f);
        EXPECT_EQ(g_Told[0].uColour, 0xC0FF8000u);
    }
    g_Told.clear();
    // Placement puts the glyphs into the arrays, and the RenderChars call then has only those to
    // draw and no text to report.
    m_pInst->DetermineCharacterPlacement(text);
    m_pInst->RenderChars_LeftJustified_Plain(0, 0, m_pInst->GetGlyphIndexArray(0), m_pInst->GetCharacterWidthArray(0),
                                             m_pInst->m_iGlyphCount);
    EXPECT_TRUE(g_Told.empty());
    QvGlyphFont.m_pfnDrawObserver = nullptr;
}

TEST_F(QvGlyphFontTest, QuadsCoverTheirCellsAndAdvanceThePen) {
    // Width and height differ, so a mix-up between the axes cannot pass.
    m_pInst->m_fCharacterWidth = 32.0f;
    m_pInst->m_fCharacterHeight = 40.0f;
    m_pInst->RenderText_LeftJustified_Plain(5, 7, u"AV");
    ASSERT_EQ(Count(), 2);
    const float H = m_pType->FontPixelHeight();
    const uint16_t cell = m_pType->GetCharacterIndex(m_pInst->m_auGlyphs[0]);
    const float a = (float)m_pInst->m_aiAdvances[0] / H;
    // The quad takes the wider of the placed advance and the table's width, so a shortened advance
    // does not cut the glyph off. The pen moves by the advance alone: with 0.5 and 0.6 the quad is
    // 19.2 pixels wide, but the next one starts 16 pixels on.
    const float q = std::max(a, m_pType->m_pWidthTable[cell] / H);
    const QvSpriteCorner* c = Quad(0);
    EXPECT_FLOAT_EQ(c[1].x, 5 + 32 * q);
    EXPECT_FLOAT_EQ(c[2].y, 7 + 40);
    EXPECT_FLOAT_EQ(c[0].u, (float)(cell % 64) / 64.0f);
    EXPECT_FLOAT_EQ(c[0].v, (float)(cell / 64) / 32.0f);
    // The texture span uses the same q as the screen width, so the glyph keeps its proportions.
    EXPECT_FLOAT_EQ(c[1].u, c[0].u + q / 64.0f);
    EXPECT_FLOAT_EQ(c[3].v, c[0].v + 1.0f / 32.0f);
    EXPECT_FLOAT_EQ(Quad(1)[0].x, 5 + 32 * a);
}

TEST_F(QvGlyphFontTest, ACaretFollowsEachCharacterAndTheLastOneEndsTheText) {
    const char16_t* text = u"Caret";
    const float w = m_pInst->GetTextWidth(text);
    // The caret and the text width agree to within half a pixel, not exactly.
    EXPECT_NEAR(m_pInst->GetCursorPosition(text, 5), w, 0.5f);
    EXPECT_EQ(m_pInst->GetCursorPosition(text, 0), 0.0f);
    float previous = 0.0f;
    for (int32_t i = 1; i <= 5; ++i) {
        const float at = m_pInst->GetCursorPosition(text, i);
        EXPECT_GT(at, previous) << i;
        previous = at;
    }
    // An index past the end is treated as the text's length.
    EXPECT_EQ(m_pInst->GetCursorPosition(text, 99), m_pInst->GetCursorPosition(text, 5)) << "clamped";
    // Right to left: carets run from the right end of the word to its left
    // end, where the Arabic sentinel stands.
    const char16_t* arabic = u"\u0643\u062A\u0628";
    m_pInst->m_bRightToLeft = true;
    const float wa = m_pInst->GetTextWidth(arabic);
    float carets[4];
    // The index counts characters in reading order, so caret 0 stands at the right end of this
    // word.
    for (int32_t i = 0; i < 4; ++i) carets[i] = m_pInst->GetCursorPosition(arabic, i);
    EXPECT_GT(carets[0], carets[1]);
    EXPECT_GT(carets[1], carets[2]);
    EXPECT_GT(carets[2], carets[3]);
    EXPECT_GT(carets[3], 0.0f) << "the sentinel's width";
    // Both carets include the sentinel's width, so it cancels out in the difference and the word's
    // own width remains.
    EXPECT_NEAR(carets[0] - carets[3], wa, 0.5f);
}

// kaf, teh, beh: drawn left to right as final beh, medial teh, initial kaf.
TEST_F(QvGlyphFontTest, AnArabicWordComesOutInVisualOrderWithJoinedFormsInCells) {
    // The letters' own direction orders the word, so the result is the same whichever way the line
    // runs.
    for (bool rtl : {true, false}) {
        SCOPED_TRACE(rtl);
        m_pInst->m_bRightToLeft = rtl;
        m_pInst->DetermineCharacterPlacement(u"\u0643\u062A\u0628");
        ASSERT_EQ(m_pInst->m_iGlyphCount, 3);
        // The expected glyphs are looked up by the code points of the joined forms, listed from
        // left to right.
        const char16_t forms[3] = {u'\uFE90', u'\uFE98', u'\uFEDB'};
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(m_pInst->m_auGlyphs[i], m_pType->GetGlyphIndex(forms[i])) << i;
            EXPECT_EQ(m_pInst->m_auGlyphs[i] >> 16, 1u) << "the fallback face";
            // The text holds only the base letters, so the joined shapes need cells of their own
            // to be drawn.
            EXPECT_NE(m_pType->GetCharacterIndex(m_pInst->m_auGlyphs[i]), c_uQvGlyphCellNone) << i;
        }
    }
    // A Latin word inside a right-to-left line keeps its own order.
    m_pInst->m_bRightToLeft = true;
    // Read as beh, space, a, b, this is drawn as a, b, space, beh: the order of the runs is
    // reversed but not the letters within ab.
    m_pInst->DetermineCharacterPlacement(u"\u0628 ab");
    ASSERT_EQ(m_pInst->m_iGlyphCount, 4);
    EXPECT_EQ(m_pInst->m_auGlyphs[0], m_pType->GetGlyphIndex(u'a'));
    EXPECT_EQ(m_pInst->m_auGlyphs[1], m_pType->GetGlyphIndex(u'b'));
    // Next to a space the beh has nothing to join, so it keeps the glyph of its plain code point.
    EXPECT_EQ(m_pInst->m_auGlyphs[3], m_pType->GetGlyphIndex(u'\u0628'));
}

// Scripts the ranges leave out, and lone surrogates, get cells when first placed.
TEST_F(QvGlyphFontTest, GlyphsMissingFromTheTextureAreGeneratedWhenPlaced) {
    const int32_t before = m_pType->m_iGenerated;
    m_pInst->RenderText_LeftJustified_Plain(0, 0, u"\u0394\u2603\xD800");
    EXPECT_EQ(m_pInst->m_auGlyphs[2], m_pType->GetGlyphIndex(u'\uFFFD'));
    EXPECT_GT(m_pType->m_iGenerated, before);
    for (int32_t i = 0; i < m_pInst->m_iGlyphCount; ++i)
        EXPECT_NE(m_pType->GetCharacterIndex(m_pInst->m_auGlyphs[i]), c_uQvGlyphCellNone) << i;
    // A glyph without a cell would have left the sprite short of a quad.
    EXPECT_EQ(Count(), m_pInst->m_iGlyphCount);
}

TEST_F(QvGlyphFontTest, ABorderedTextOf1229GlyphsFillsTheSprite) {
    // With four border copies and the text, 1229 glyphs need 6145 quads, one more than the
    // sprite's 6144.
    const std::u16string text(1229, u'a');
    m_pInst->RenderText_LeftJustified_Bordered(0, 0, text.c_str());
    ASSERT_EQ(Count(), 6144);
    // The border takes 4 x 1229 = 4916 quads, numbered 0 to 4915. That leaves 1228 for the text,
    // so its last glyph is dropped.
    EXPECT_EQ(Quad(4915)[0].colour, 0xFF000000u) << "the last border quad";
    EXPECT_EQ(Quad(4916)[0].colour, 0xFF102030u) << "the first text quad";
    EXPECT_EQ(6144 - 4916, 1228);
    m_pInst->RenderText_LeftJustified_Plain(0, 0, u"more");
    // A full sprite takes no more quads and keeps those it has.
    EXPECT_EQ(Count(), 6144);
}

// Placement arrays hold 1536 entries; longer texts are cut after the message.
TEST_F(QvGlyphFontTest, LinesTooLongForThePlacementArraysAreCut) {
    struct Case {
        int32_t iLength;
        int32_t iGlyphs;
        bool bMessage;
    };
    // The 1536 entries serve at most 1535 characters, so a text of exactly 1536 is the first to be
    // cut and reported.
    for (const Case& c : {Case{1535, 1535, false}, Case{1536, 1535, true}, Case{2000, 1535, true}}) {
        SCOPED_TRACE(c.iLength);
        m_Messages.clear();
        std::u16string text((size_t)c.iLength, u'i');
        // An Arabic letter among the Latin ones makes the line run in both directions, so the cut
        // is tested on mixed text.
        text[100] = u'\u0628';
        m_pInst->m_pSprite->m_iCount = 0;
        m_pInst->RenderText_Centred_Shadowed(0, 0, 1024, text.c_str());
        EXPECT_EQ(m_pInst->m_iGlyphCount, c.iGlyphs);
        // A shadowed glyph takes two quads, so the longest line needs 3070 and the sprite's
        // capacity does not limit it.
        EXPECT_EQ(Count(), 2 * c.iGlyphs);
        const std::string message = "[QvGlyphFont] (Inst DetermineCharacterPlacement) Maximum line characters (for "
                                    "Inst \"GUI\") exceeded! (MaxLineChars = 1536 TextLen = " +
                                    std::to_string(c.iLength) + ")!";
        EXPECT_EQ(HasMessage(message), c.bMessage) << AllMessages();
        // A caret index beyond the cut still gives a position within the line.
        EXPECT_GT(m_pInst->GetCursorPosition(text.c_str(), c.iLength), 0.0f);
    }
}

TEST_F(QvGlyphFontTest, SetTypeMovesTheInstAndItsSprite) {
    QvGlyphFontType* other = MakeGUIFont(16, 16, false);
    ASSERT_NE(other, nullptr);
    m_pInst->SetType(other);
    EXPECT_EQ(m_pInst->m_pType, other);
    // Both types' counts have to follow the move, because a type's release depends on its count.
    EXPECT_EQ(other->m_iInsts, 1);
    EXPECT_EQ(m_pType->m_iInsts, 0);
    ASSERT_NE(m_pInst->m_pSprite, nullptr);
    // The sprite must draw from the new type's texture, since the cell numbers now come from that
    // type's grid.
    EXPECT_EQ(m_pInst->m_pSprite->m_pTexture, other->m_pGlyphTexture);
    EXPECT_EQ(m_pInst->m_pSprite->m_iCapacity, 6144);
    // With its only Inst moved away, the old type can be released.
    EXPECT_TRUE(m_pType->Release());
}

} // namespace
