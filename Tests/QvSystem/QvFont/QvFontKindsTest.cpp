// The bitmap, dynamic and direct fonts on the null device: cells by byte and
// by character code, widths from the file and from the ink, the checks on
// what a font file may hold, and the direct font's device position.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FontFixture.h"
#include "Platform/Fonts/DeviceFont.h"
#include "QvSystem/QvTexture/TextureFiles.h"
#include "QvSystem/QvWindowsFont/QvWindowsFont.h"

namespace {

// Fixture for bitmap fonts read from disk. SetUp writes one texture, WriteFont writes a font file
// that names it, and LoadFont turns that file into a type with one Inst. The tests then read the
// quads the Inst appended to its sprite.
class QvFontKindsTest : public FontFixture {
protected:
    void SetUp() override {
        FontFixture::SetUp();
        // An ofstream creates no directories, so without this WriteFont would fail silently and a
        // later load would find no file.
        std::filesystem::create_directories("Assets/Font");
        // The file's stem has to match the texture name that WriteFont puts in the font file.
        TextureFiles::WriteTGA("Assets/Texture/Cells.tga", 32, 32);
    }
    // A font file of across x down cells, every width `width`, those named in `widths` their own.
    static void WriteFont(const char* name, int32_t across, int32_t down, float width,
                          std::initializer_list<std::pair<int, float>> widths = {}) {
        std::ofstream f(std::string("Assets/Font/") + name + ".fnt");
        f << "NULL\n\nCells\n" << across << " " << down << "\n\n";
        // For a zero or negative product, such as -1 x 4, the loop does not run and the file ends
        // after the grid line.
        for (int32_t i = 0; i < across * down; ++i) {
            float w = width;
            // An entry for a cell outside the grid is ignored, and of two entries for one cell the
            // later wins.
            for (auto [cell, own] : widths)
                if (cell == i) w = own;
            f << w << "\n";
        }
    }
    // Returns null when the load or the creation fails, as ASSERT cannot be used in a function
    // that returns a value. Callers therefore assert on the result before using it.
    QvFontInst* LoadFont(const char* name, int32_t maxChars = 256) {
        QvFontType* t = nullptr;
        EXPECT_TRUE(QvFont.LoadType(t, name)) << AllMessages();
        QvFontInst* i = nullptr;
        if (t) {
            EXPECT_TRUE(t->CreateInst(i, "Arial", maxChars)) << AllMessages();
        }
        return i;
    }
    // The index is not checked here, so the tests assert the sprite's count first. Corners 0 and 1
    // share the top edge, and corner 3 lies below corner 0.
    static const QvSpriteCorner* Quad(QvSpriteType* s, int32_t i) { return s->m_pQuads[i].m_aCorners; }
};

// Where char is signed, byte 0xE9 is -23. It has to be read as unsigned to reach cell 233 instead
// of an entry before the table.
TEST_F(QvFontKindsTest, BitmapFontBytesPickTheirCellsUnsigned) {
    // Cell 233 alone is wider, so a wrong cell shows in the width as well as in the texture
    // coordinates.
    WriteFont("Grid", 16, 16, 0.5f, {{233, 0.75f}});
    QvFontInst* font = LoadFont("Grid");
    ASSERT_NE(font, nullptr);
    struct Case {
        const char* szText;
        int32_t iCell;
        float fWidth;
    };
    // On the 16 x 16 grid, cell 233 is column 9 of row 14, so u is 9 / 16 = 0.5625 and v is 14 /
    // 16 = 0.875.
    for (const Case& c : {Case{"\xE9", 233, 0.75f}, Case{"A", 65, 0.5f}, Case{"\xFF", 255, 0.5f}}) {
        SCOPED_TRACE(c.iCell);
        // Texts append to the sprite, so the count goes back to zero to make quad 0 belong to this
        // case.
        font->m_pSprite->m_iCount = 0;
        font->RenderText_LeftJustified_Plain(10, 20, c.szText);
        ASSERT_EQ(font->m_pSprite->m_iCount, 1);
        const QvSpriteCorner* q = Quad(font->m_pSprite, 0);
        EXPECT_FLOAT_EQ(q[0].u, (float)(c.iCell % 16) / 16.0f);
        EXPECT_FLOAT_EQ(q[0].v, (float)(c.iCell / 16) / 16.0f);
        // The quad is narrowed in the texture and on the screen alike, so the glyph is not
        // stretched. A width of 0.75 takes three quarters of the cell and 48 of 64 pixels.
        EXPECT_FLOAT_EQ(q[1].u - q[0].u, c.fWidth / 16.0f);
        EXPECT_FLOAT_EQ(q[1].x - q[0].x, 64.0f * c.fWidth);
        EXPECT_FLOAT_EQ(font->GetTextWidth(c.szText), 64.0f * c.fWidth);
    }
}

TEST_F(QvFontKindsTest, BitmapFontZeroWidthsStackAndFullJustifiedDrawsNothing) {
    WriteFont("Zero", 16, 16, 0.0f);
    QvFontInst* font = LoadFont("Zero");
    ASSERT_NE(font, nullptr);
    font->RenderText(30, 0, 100, "abc", QvFontFormat_LeftJustified, QvFontStyle_Plain, false);
    // A zero width still gives a quad for each character, but the pen never moves from x = 30.
    ASSERT_EQ(font->m_pSprite->m_iCount, 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Quad(font->m_pSprite, i)[0].x, 30.0f);
        EXPECT_EQ(Quad(font->m_pSprite, i)[1].x, 30.0f);
    }
    font->RenderText(30, 0, 100, "abc", QvFontFormat_FullJustified, QvFontStyle_Bordered, true);
    // The count was not reset, so 3 means the full-justified text added nothing, even with fitting
    // on and a text width of zero.
    EXPECT_EQ(font->m_pSprite->m_iCount, 3);
}

// The text is 4 x 32 = 128 pixels wide, so the 64-pixel box halves it to 16 a character. It then
// fills the box, leaving a centring offset of zero.
TEST_F(QvFontKindsTest, BitmapFontFittedCentredTextTwiceTheBoxIsDrawnAtHalfWidthFromX) {
    WriteFont("Half", 16, 16, 0.5f);
    QvFontInst* font = LoadFont("Half");
    ASSERT_NE(font, nullptr);
    // Four characters of 32 pixels in a 64-pixel box.
    font->RenderTextFitted_Centred_Shadowed(100, 0, 64, "abcd");
    ASSERT_EQ(font->m_pSprite->m_iCount, 8);
    // Quads 0 to 3 are the shadow, drawn first so that the text covers it. Quad 4 is the first
    // character of the text itself.
    const QvSpriteCorner* text = Quad(font->m_pSprite, 4);
    EXPECT_FLOAT_EQ(text[0].x, 100.0f);
    EXPECT_FLOAT_EQ(text[1].x - text[0].x, 16.0f);
    EXPECT_FLOAT_EQ(text[3].y - text[0].y, 64.0f);
    // Fitting narrows the character width only while it draws, so later texts keep their size.
    EXPECT_EQ(font->m_fCharacterWidth, 64.0f);
}

// Cells only as far as the file has them; a byte beyond draws nothing.
TEST_F(QvFontKindsTest, BitmapFontGridsOutsideOneTo256AndBytesBeyondTheCellsAreRefused) {
    struct Case {
        int32_t iAcross, iDown;
        bool bLoads;
    };
    // 256 is the largest accepted count and 257 the first refused one, while 0 and -1 lie below
    // the range.
    for (const Case& c : {Case{0, 16, false}, Case{16, 257, false}, Case{-1, 4, false}, Case{256, 1, true},
                          Case{8, 8, true}}) {
        SCOPED_TRACE(std::to_string(c.iAcross) + " x " + std::to_string(c.iDown));
        m_Messages.clear();
        // The name carries the grid, so each case has its own file and the 8 x 8 type can be found
        // by name below.
        const std::string name = "Grid" + std::to_string(c.iAcross) + "x" + std::to_string(c.iDown);
        WriteFont(name.c_str(), c.iAcross, c.iDown, 0.5f);
        QvFontType* t = nullptr;
        EXPECT_EQ(QvFont.LoadType(t, name.c_str()), c.bLoads) << AllMessages();
        // The message has to be there exactly when the load is refused.
        EXPECT_EQ(HasMessage("[QvFont] (Type Load) Type \"" + name + "\" load failed!"), !c.bLoads) << AllMessages();
    }
    QvFontType* small = QvFont.FindType("Grid8x8");
    ASSERT_NE(small, nullptr);
    QvFontInst* font = nullptr;
    ASSERT_TRUE(small->CreateInst(font, "Small", 16));
    // The literal is split because a \x escape takes in all hex digits that follow, so \x01A would
    // be read as the single value 0x1A.
    font->RenderText_LeftJustified_Plain(0, 0, "\x01" "A\xE9\x02");
    ASSERT_EQ(font->m_pSprite->m_iCount, 2) << "bytes 65 and 233 lie beyond 64 cells";
    // Byte 2 starts at 64 x 0.5 = 32, right after byte 1, so the two bytes between them moved
    // nothing.
    EXPECT_FLOAT_EQ(Quad(font->m_pSprite, 1)[0].x, 32.0f) << "and take no room";
    EXPECT_FLOAT_EQ(font->GetTextWidth("A\xE9"), 0.0f);
}

TEST_F(QvFontKindsTest, BitmapFontFilesSaveAndLoadBack) {
    WriteFont("Saved", 4, 2, 0.25f, {{3, 0.875f}});
    QvFontInst* font = LoadFont("Saved");
    ASSERT_NE(font, nullptr);
    QvConfig.ApplicationWritePath[0] = 0;
    ASSERT_TRUE(font->m_pType->Save());
    std::ifstream in("Assets/Font/Saved.fnt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("4 2"), std::string::npos) << text.str();
    // WriteFont prints this width as 0.875, so finding four decimals shows that Save rewrote the
    // file.
    EXPECT_NE(text.str().find("0.8750"), std::string::npos) << text.str();
    QvFontType* again = nullptr;
    // The type in memory is dropped, Insts first, so that the values checked below come from the
    // saved file.
    QvFont.ReleaseAllInsts();
    QvFont.ReleaseAllTypes();
    ASSERT_TRUE(QvFont.LoadType(again, "Saved")) << AllMessages();
    EXPECT_EQ(again->m_iCells, 8);
    EXPECT_FLOAT_EQ(again->m_pWidthTable[3], 0.875f);
    EXPECT_FLOAT_EQ(again->m_pWidthTable[0], 0.25f);
}

class QvDynFontTest : public FontFixture {
protected:
    static const QvSpriteCorner* Quad(QvDynFontInst* f, int32_t i) { return f->m_pSprite->m_pQuads[i].m_aCorners; }
    // The face is set before any character is generated, because the cells and widths are made
    // from it. The grid has 8 x 8 = 64 cells, and null comes back if the type or the Inst cannot
    // be made.
    QvDynFontInst* Make(const char16_t* characters, const char* face = nullptr) {
        QvDynFontType* t = nullptr;
        EXPECT_TRUE(QvDynFont.CreateType(t, "Digits", 32, 8, 8)) << AllMessages();
        if (!t) return nullptr;
        if (face) t->SetFace(face, 400, false);
        EXPECT_TRUE(t->GenerateCharacters(characters));
        QvDynFontInst* i = nullptr;
        EXPECT_TRUE(t->CreateInst(i, "Digits", 64)) << AllMessages();
        return i;
    }
};

TEST_F(QvDynFontTest, ASpaceIsThreeTenthsOfAnEmPlusTheSpacing) {
    QvDynFontInst* font = Make(u" l");
    ASSERT_NE(font, nullptr);
    // With 64-pixel characters this is 64 x 0.33125 = 21.2 pixels.
    EXPECT_FLOAT_EQ(font->GetCharacterWidth(u' '), 64.0f * (0.3f + 8.0f / 256.0f));
    const float l = font->GetCharacterWidth(u'l');
    // The spacing alone is 64 x 8 / 256 = 2 pixels, so anything above that is measured ink.
    EXPECT_GT(l, 64.0f * 8.0f / 256.0f) << "ink";
    EXPECT_LT(l, 64.0f * 0.5f);
    EXPECT_EQ(font->GetCharacterWidth(u'x'), 0.0f) << "never generated";
}

TEST_F(QvDynFontTest, EqualisedDigitsShareTheMeanOfTheirAverageAndWidest) {
    // Its 1 and 7 end their ink at different columns.
    QvDynFontInst* font = Make(u"17", "DejaVu Sans");
    ASSERT_NE(font, nullptr);
    // Both widths are read before the equalising, which overwrites them.
    const float one = font->GetCharacterWidth(u'1'), seven = font->GetCharacterWidth(u'7');
    ASSERT_GT(one, 0.0f);
    // Equal widths would meet the formula even if the equalising did nothing.
    ASSERT_NE(one, seven) << "measured from their own ink";
    font->m_pType->EqualiseDigitWidths();
    // Only two digits were generated, so the average is over two and not ten. Widths of 20 and 30
    // average 25, and the mean of that and the widest is 27.5.
    const float expected = ((one + seven) / 2 + std::max(one, seven)) / 2;
    EXPECT_NEAR(font->GetCharacterWidth(u'1'), expected, 1e-4f);
    EXPECT_NEAR(font->GetCharacterWidth(u'7'), expected, 1e-4f);
}

TEST_F(QvDynFontTest, ACharacterNeverGeneratedLeavesNoGap) {
    QvDynFontInst* font = Make(u"17");
    ASSERT_NE(font, nullptr);
    const float one = font->GetCharacterWidth(u'1');
    // Drawing does not generate the missing x, so the 7 begins where the 1 ends.
    font->RenderText_LeftJustified_Plain(10, 0, u"1x7");
    ASSERT_EQ(font->m_pSprite->m_iCount, 2);
    EXPECT_FLOAT_EQ(Quad(font, 1)[0].x, 10 + one);
    EXPECT_FLOAT_EQ(font->GetTextWidth(u"1x7"), one + font->GetCharacterWidth(u'7'));
}

TEST_F(QvDynFontTest, AFullTextureRefusesFurtherCharactersAndInstsHaveTheirLimit) {
    QvDynFontType* t = nullptr;
    ASSERT_TRUE(QvDynFont.CreateType(t, "Tiny", 16, 2, 2));
    // Six characters meet four cells: a to d get one, e and f do not, and the call still returns
    // true.
    EXPECT_TRUE(t->GenerateCharacterRange(u'a', u'f'));
    EXPECT_EQ(t->m_iGenerated, 4);
    // 0xFFFF is the answer for a character without a cell.
    EXPECT_EQ(t->Cell(u'e'), 0xFFFF);
    EXPECT_TRUE(HasMessage("[QvDynFont] (Type GenerateCharacter) Type \"Tiny\" has exceeded maximum texture chars (2 by "
                           "2 = 4 chars)!"))
        << AllMessages();
    QvDynFontInst* i = nullptr;
    // The limit is exclusive, so 16384 itself is refused.
    EXPECT_FALSE(t->CreateInst(i, "Big", 16384));
    EXPECT_TRUE(HasMessage("[QvDynFont] (Type CreateInst) Inst \"Big\" has exceeded maximum (16384) characters!"));
}

using QvDirectFontTest = FontFixture;

// Virtual (400, 300) on an 800 x 600 design shown at 1024 x 768 is device (512, 384).
TEST_F(QvDirectFontTest, TextIsDrawnAtTheDevicePixelOfItsVirtualPoint) {
    QvConfig.VirtualScreenOffsetX = QvConfig.VirtualScreenOffsetY = 0.0f;
    QvConfig.VirtualScreenScaleX = 1024.0f / 800.0f;
    QvConfig.VirtualScreenScaleY = 768.0f / 600.0f;
    QvDirectFontType* t = nullptr;
    ASSERT_TRUE(QvDirectFont.CreateType(t, "Direct"));
    // Preloading needs a face, so the same call fails here and succeeds once SetFace has run.
    EXPECT_FALSE(t->AddCharactersInRange(0x20, 0x7E)) << "no face yet";
    EXPECT_TRUE(HasMessage("[QvDirectFont] (Type AddCharactersInRange) 'm_pWindowsFont->PreloadCharacters' failed!"));
    ASSERT_TRUE(t->SetFace(c_szQvDefaultGUIFontFace, 700, false)) << AllMessages();
    EXPECT_TRUE(t->AddCharactersInRange(0x20, 0x7E));
    QvDirectFontInst* font = nullptr;
    ASSERT_TRUE(t->CreateInst(font, "Direct", 100000)) << "no character limit";
    font->SetCharacter(20, 20, 0xFF336699);
    Null()->ClearDraws();
    font->RenderText_LeftJustified_Plain(400, 300, u"H");
    // Held by reference because it is read again after the second text; a copy would still show
    // one draw.
    const auto& draws = Null()->Draws();
    ASSERT_EQ(draws.size(), 1u);
    float first[2];
    // The vertex data starts with the x and y of the first corner.
    std::memcpy(first, draws[0].Vertices.data(), sizeof first);
    Platform::Fonts::FontFace& face = t->m_pWindowsFont->m_pFont->Face();
    Platform::Fonts::GlyphImage h;
    ASSERT_TRUE(face.Render(face.GlyphIndex(U'H'), &h));
    EXPECT_FLOAT_EQ(first[0], 512.0f + (float)h.iLeft - 0.5f);
    // The virtual y is the top of the line and the baseline lies one ascent below it. With an
    // ascent of 18 and a glyph top of 14, the quad starts 4 pixels down, less the half pixel taken
    // off both axes.
    EXPECT_FLOAT_EQ(first[1], 384.0f + (float)(face.Ascent() - h.iTop) - 0.5f);
    // The width is the face's extent x virtual scale x.
    EXPECT_FLOAT_EQ(font->GetTextWidth(u"Hi"), (float)face.TextWidth(u"Hi", 2) * 1024.0f / 800.0f);

    // Bordered: four copies then the text, the border's alpha from the text's.
    Null()->ClearDraws();
    font->m_uColour = 0x80FFFFFF;
    font->RenderText_PointCentred_Bordered(400, 300, u"H");
    ASSERT_EQ(draws.size(), 5u);
    uint32_t colour;
    // The colour lies 16 bytes into the vertex.
    std::memcpy(&colour, draws[0].Vertices.data() + 16, 4);
    // A text alpha of 0x80 gives the border copies alpha 0, not a half-transparent border.
    EXPECT_EQ(colour, 0x00000000u);
    std::memcpy(&colour, draws[4].Vertices.data() + 16, 4);
    EXPECT_EQ(colour, 0x80FFFFFFu);
}

} // namespace
