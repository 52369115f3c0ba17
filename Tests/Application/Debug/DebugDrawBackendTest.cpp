// The client's debug backend on the null device: a frame of the collector
// draws its texts through the bitmap font "Game/ArialBold" after the lines,
// and the match modules' debug-text seams draw bordered through it, centred
// in the box where a seam asks for that.
#include <filesystem>
#include <fstream>

#include "Application/Debug/DebugDrawBackend.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "DebugFixture.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "KeeperAction/KeeperActionNeighbours.h"
#include "QvSystem/QvFont/QvFont.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvTexture/TextureFiles.h"

namespace {

class DebugDrawBackendTest : public DebugTest::DebugFixture {
protected:
    void SetUp() override {
        DebugFixture::SetUp();
        // Every cell half an em wide.
        TextureFiles::WriteTGA("Assets/Texture/Game/Font/ArialBold.tga", 64, 64);
        std::filesystem::create_directories("Assets/Font/Game");
        std::ofstream f("Assets/Font/Game/ArialBold.fnt");
        f << "NULL\n\nGame/Font/ArialBold\n16 16\n\n";
        // A grid of 16 by 16 cells needs 256 widths. At 0.5 a letter drawn 32 wide takes up 16,
        // which the expected positions below build on.
        for (int i = 0; i < 256; ++i) f << "0.5000\n";
    }
    // The service tables are global and hold functions that draw through the shared backend, so
    // they are emptied before another test can call them. The assets go first, while the fixture's
    // graphics device is still up.
    void TearDown() override {
        DebugDraw.ReleaseAssets();
        m_Real.ReleaseAssets();
        DebugDrawBackend().ReleaseAssets();
        SnapShotHistoryServices = {};
        ReplayIntegrityServices = {};
        KeeperActionNeighbours = {};
        GameControlNeighbours = {};
        DebugFixture::TearDown();
    }
    // Separate from the shared object behind DebugDrawBackend(), which the seams draw through.
    // That is why TearDown releases both.
    CDebugDrawBackend m_Real;
};

TEST_F(DebugDrawBackendTest, AFrameOfTheCollectorDrawsItsTextsThroughTheBitmapFont) {
    // The backend has to be set first, because InitAssets makes the font in it.
    DebugDraw.SetBackend(&m_Real);
    ASSERT_TRUE(DebugDraw.InitAssets());
    ASSERT_NE(m_Real.m_pFont, nullptr);
    EXPECT_STREQ(m_Real.m_pFontType->m_szName, "Game/ArialBold");
    EXPECT_STREQ(m_Real.m_pFont->m_szName, "Arial");
    EXPECT_EQ(m_Real.m_pFont->m_iMaxChars, 10240);
    DebugDraw.AddScreenText(0xFFFFFF00, "Hello");
    DebugDraw.AddLine2D({0, 0}, {10, 10}, 0xFFFFFFFF);
    // Drops what was recorded so far, so the loop below sees the draws of this frame only.
    Null()->ClearDraws();
    DebugDraw.Update();
    DebugDraw.Render();
    const QvTextureType* texture = m_Real.m_pFontType->m_pSprite->m_pTexture;
    ASSERT_NE(texture, nullptr);
    int32_t textDraws = 0;
    // The 2D line is drawn in the same frame, so the text is picked out by the font's texture.
    for (const auto& d : Null()->Draws())
        if (d.pTextures[0] == texture->m_pTex) {
            ++textDraws;
            // Each letter is drawn five times, four border copies and the text itself, with two
            // triangles per quad: 2 x 5 x 5 = 50.
            EXPECT_EQ(d.Call.uPrimitiveCount, 2u * 5 * 5) << "five letters, each bordered";
        }
    EXPECT_EQ(textDraws, 1);
    EXPECT_EQ(m_Real.m_pFont->m_pSprite->m_iCount, 0) << "emptied for the next frame";
}

TEST_F(DebugDrawBackendTest, TheSeamsDrawBorderedAndCentredWhereAsked) {
    InstallDebugTextSeams();
    ASSERT_TRUE(SnapShotHistoryServices.DrawDebugText.IsFilled());
    // A reference to the pointer, because the font is made by the first seam that draws; a copy
    // taken here would stay null.
    QvFontInst*& font = DebugDrawBackend().m_pFont;
    struct Case {
        const char* szSeam;
        void (*pfnDraw)();
        float fTextX; // the text copy's first quad
        float fCw;
    };
    // Centred, the box from 0 to 1024 has its middle at 512, and "AB" at width 32 takes 2 x 16 =
    // 32, so it starts 16 further left at 496. The other seams start at the x they are given, and
    // the last two take no size and draw at 8.
    const Case cases[] = {
        {"replay integrity", [] { ReplayIntegrityServices.DrawCentredDebugText(0, 100, 1024, 32, 32, 0xFFFF0000, "AB"); },
         512.0f - 16.0f, 32},
        {"snapshot history", [] { SnapShotHistoryServices.DrawDebugText(40, 100, 12, 12, 0xFFFF0000, "AB"); }, 40, 12},
        {"keeper action", [] { KeeperActionNeighbours.PrintDebugText(700, 100, "AB"); }, 700, 8},
        {"game control", [] { GameControlNeighbours.DrawDebugText("AB", 300, 100); }, 300, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szSeam);
        // The quads pile up until a frame is rendered, so each case starts from an empty sprite.
        if (font) font->m_pSprite->m_iCount = 0;
        c.pfnDraw();
        ASSERT_NE(font, nullptr) << "made at first use";
        ASSERT_EQ(font->m_pSprite->m_iCount, 10) << "two letters and four border copies";
        // The border copies come first and fill quads 0 to 7, so the text's own first letter is
        // quad 8.
        const QvSpriteCorner* text = font->m_pSprite->m_pQuads[8].m_aCorners;
        EXPECT_FLOAT_EQ(text[0].x, c.fTextX);
        EXPECT_FLOAT_EQ(text[1].x - text[0].x, c.fCw * 0.5f);
        EXPECT_EQ(font->m_pSprite->m_pQuads[0].m_aCorners[0].colour, 0xFF000000u);
    }
}

} // namespace
