// The GUI's glyph font on the OpenGL backend, on Mesa under an X server of
// the test's own: generated from all of its ranges on a 64 x 32 grid, it
// draws a bordered Latin, Cyrillic and Arabic line. On each line's middle row
// the text colour is found inside a stem, the border colour just outside it,
// and the background away from the text. The atlas and the screenshot are
// kept as PNGs in the build tree's test-work/GlyphFontGLTest/.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGraph9/GLOnOwnDisplay.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "TestSupport/KeptScreenshot.h"

using namespace Platform::Graphics;

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libX11.so\nleak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:libgallium\nleak:dri\nleak:libLLVM\n"
           "leak:libfontconfig\n";
}

namespace {

constexpr uint32_t c_uBackground = 0xFF202020, c_uText = 0xFFFFFF00, c_uBorder = 0xFF0000FF;

class GlyphFontGLTest : public GLFixture {
protected:
    void SetUp() override {
        if (!OwnDisplayIsUp()) GTEST_SKIP() << "no Xvfb";
        m_uWidth = 512;
        m_uHeight = 256;
        GLFixture::SetUp();
    }
    void TearDown() override {
        if (!OwnDisplayIsUp()) return;
        QvGlyphFont.ReleaseAllInsts();
        QvGlyphFont.ReleaseAllTypes();
        QvSprite.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        GLFixture::TearDown();
    }
};

bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > 8) return false;
    return true;
}

void SaveAtlas(QvTextureType* texture, const std::filesystem::path& path) {
    void* bits = nullptr;
    ASSERT_TRUE(texture->Lock(bits, 0));
    const int w = (int)texture->m_uWidth, h = (int)texture->m_uHeight;
    FIBITMAP* image = FreeImage_Allocate(w, h, 32);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(bits) + (ptrdiff_t)y * texture->m_iPitch);
        uint8_t* out = FreeImage_GetScanLine(image, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            // Coverage as grey on black, so that the picture shows the glyphs.
            const uint8_t a = (uint8_t)(row[x] >> 24);
            out[4 * x + 0] = out[4 * x + 1] = out[4 * x + 2] = a;
            out[4 * x + 3] = 255;
        }
    }
    texture->Unlock();
    FreeImage_Save(FIF_PNG, image, path.c_str(), 0);
    FreeImage_Unload(image);
}

TEST_F(GlyphFontGLTest, BorderedLinesOfThreeScriptsShowTextBorderAndBackground) {
    QvConfig.VirtualScreenWidth = (int32_t)m_uWidth;
    QvConfig.VirtualScreenHeight = (int32_t)m_uHeight;
    QvConfig.CalcVirtualScreenConstants();
    QvConfig.ProgrammablePipeline = false;
    for (int i = 0; i < 128; ++i) QvConfig.ScreenShotDir[i] = 0;

    QvGlyphFontType* font = nullptr;
    ASSERT_TRUE(QvGlyphFont.CreateType(font, c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32)) << All();
    font->SetSuperSampling(64, true, 98, 0, 0, 8);
    ASSERT_TRUE(font->GenerateRanges(c_aQvGUIGlyphRanges, c_iQvGUIGlyphRangeCount));
    EXPECT_GT(font->m_iGenerated, 900);
    SaveAtlas(font->m_pGlyphTexture, TestSupport::KeptImagePath("GlyphFontGLTest", "GlyphFontAtlas.png"));

    QvGlyphFontInst* text = nullptr;
    ASSERT_TRUE(font->CreateInst(text, "GUI", 6144)) << All();
    text->m_fCharacterWidth = text->m_fCharacterHeight = 64.0f;
    text->m_uColour = c_uText;
    text->m_uShadowColour = c_uBorder;
    text->m_fShadowOffsetX = text->m_fShadowOffsetY = 3.0f;
    struct Line {
        const char16_t* szText;
        bool bRightToLeft;
        float y;
        const char* szWhat;
    };
    const Line lines[] = {{u"Hill", false, 10, "Latin"},
                          {u"\u0416\u0438\u0437\u043D\u044C", false, 90, "Cyrillic"},
                          {u"\u0643\u062A\u0628 \u0644\u0645\u0646", true, 170, "Arabic"}};
    text->m_pSprite->m_iCount = 0;
    for (const Line& l : lines) {
        text->m_bRightToLeft = l.bRightToLeft;
        text->RenderText_LeftJustified_Bordered(20, l.y, l.szText);
    }
    ASSERT_TRUE(text->m_pSprite->UpdateVertBuf());

    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uBackground);
    QvGraph9.SetZEnable(false);
    text->m_pSprite->Render(c_QvBatch2DIdentity);
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();
    QvGraph9.Present();
    ASSERT_TRUE(QvGraph9.TakeScreenShot()) << All();
    const TestSupport::KeptScreenshot screenshot("GlyphFontGLTest", "GlyphFontScreen.png");
    FIBITMAP* image = screenshot.Image();
    ASSERT_NE(image, nullptr);

    for (const Line& l : lines) {
        SCOPED_TRACE(l.szWhat);
        text->m_bRightToLeft = l.bRightToLeft;
        const float width = text->GetTextWidth(l.szText);
        // The middle of the letters' x-height band.
        const uint32_t y = (uint32_t)(l.y + 38);
        // A stem: the text colour with the border colour within 5 pixels to its left.
        uint32_t stem = 0, inside = 0;
        for (uint32_t x = 18; x < 20 + (uint32_t)width && !stem; ++x) {
            if (ScreenshotPixel(image, x, y) != c_uText) continue;
            ++inside;
            for (uint32_t b = x - 5; b < x && !stem; ++b)
                if (Near(ScreenshotPixel(image, b, y), c_uBorder)) stem = x;
        }
        EXPECT_GT(inside, 0u) << "the text colour";
        EXPECT_NE(stem, 0u) << "the border just outside a stem";
        EXPECT_EQ(ScreenshotPixel(image, 10, y), c_uBackground) << "left of the line";
        EXPECT_EQ(ScreenshotPixel(image, 20 + (uint32_t)width + 12, y), c_uBackground) << "right of the line";
    }
    EXPECT_EQ(ScreenshotPixel(image, 500, 250), c_uBackground);
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
