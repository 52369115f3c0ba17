// The front end's glyph font on the null backends: its grid holds every
// range, and the interface languages' texts find glyphs.
#include "FrontEnd/UICommon/UIGlyphFont.h"

#include <gtest/gtest.h>

#include <string>

#include "GuiFixture.h"
#include "QvSystem/QvGUI/QvGUI.h"

using namespace GuiTest;

namespace {

class UIGlyphFontTest : public GuiFixture {
protected:
    void TearDown() override {
        ReleaseUIGlyphFont();
        GuiFixture::TearDown();
    }
};

TEST_F(UIGlyphFontTest, EveryRangeFitsTheGridAndHasItsCells) {
    ASSERT_TRUE(CreateUIGlyphFont()) << AllMessages();
    QvGlyphFontType* type = QvGUI.m_pFontType;
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->m_iAcross * type->m_iDown, 2048);
    // More than a 32 x 32 grid holds, and room left for ideographs.
    EXPECT_GT(type->m_iGenerated, 1024);
    EXPECT_LT(type->m_iGenerated, 2048);
    for (int32_t r = 0; r < c_iUIGlyphRangeCount; ++r)
        for (uint32_t c = c_aUIGlyphRanges[r].uFirst; c <= c_aUIGlyphRanges[r].uLast; ++c) {
            QvGlyphKey glyph = type->GetGlyphIndex((char16_t)c);
            if (glyph != 0) {
                EXPECT_NE(type->GetCharacterIndex(glyph), c_uQvGlyphCellNone) << std::hex << c;
            }
        }
}

TEST_F(UIGlyphFontTest, TheInterfaceLanguagesTextsFindGlyphs) {
    ASSERT_TRUE(CreateUIGlyphFont()) << AllMessages();
    QvGlyphFontType* type = QvGUI.m_pFontType;
    for (const char16_t* text : {u"العربية", u"ไทย", u"日本語", u"한국어", u"カタカナ"}) {
        ASSERT_TRUE(type->GenerateCharacters(text));
        for (const char16_t* p = text; *p; ++p) {
            QvGlyphKey glyph = type->GetGlyphIndex(*p);
            EXPECT_NE(glyph, 0u) << std::hex << (uint32_t)*p;
            uint16_t cell = type->GetCharacterIndex(glyph);
            ASSERT_NE(cell, c_uQvGlyphCellNone) << std::hex << (uint32_t)*p;
            EXPECT_GT(type->m_pWidthTable[cell], 0.0f) << std::hex << (uint32_t)*p;
        }
        // Shaped and placed, every glyph is one of a face that draws it.
        QvGUI.m_pFontInst->DetermineCharacterPlacement(text);
        const QvGlyphKey* placed = QvGUI.m_pFontInst->GetGlyphIndexArray(0);
        ASSERT_GT(QvGUI.m_pFontInst->m_iGlyphCount, 0);
        for (int32_t i = 0; i < QvGUI.m_pFontInst->m_iGlyphCount; ++i) {
            EXPECT_NE(placed[i] & 0xFFFF, 0u) << i;
            EXPECT_NE(type->GetCharacterIndex(placed[i]), c_uQvGlyphCellNone) << i;
        }
    }
}

} // namespace
