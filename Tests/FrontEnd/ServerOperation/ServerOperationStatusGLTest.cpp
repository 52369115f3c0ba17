// The status line of a running server operation on the OpenGL backend, on
// Mesa under an X server of the test's own: the transmitter icon 8 units
// left of the status text, its two pictures five frames apart, and nothing
// once the operation has ended.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Application/Strings/MainStringTable.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "GuiGLFixture.h"
#include "LangGen.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "TestSupport/KeptScreenshot.h"
#include "TreeTextures.h"

using namespace GuiTest;

// LeakSanitizer looks this function up by its exact C name, so it needs C linkage and has to stay
// outside the unnamed namespace.
extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }

namespace {

// The scripted news result: 21 keeps the operation waiting, 28 ends it.
int32_t g_iResult = 21;

// Renders the queue's status widgets into a 1024 by 768 window and reads the pixels back from
// screenshots. The positions in the test are tied to that size: the text is centred on x = 512,
// half the width.
class ServerOperationStatusTest : public GuiGLFixture {
protected:
    ServerOperationStatusTest() : GuiGLFixture(1024, 768) {}
    void TearDown() override {
        // Without a display the test skips before creating anything, so there is nothing to
        // release.
        if (OwnDisplayIsUp()) {
            // Destroy has to act on the object that made the widgets, so it comes before the
            // assignment that replaces it.
            ServerOperation.Destroy();
            ServerOperation = CServerOperation();
            for (SServerOperationRow& row : CServerOperation::Rows) row = SServerOperationRow{};
            ServerOperationNeighbours = SServerOperationNeighbours{};
            CMainStringTable::Release();
            QvLocal.ReleaseAllTypes();
            QvEffect.ReleaseAllTypes();
        }
        GuiGLFixture::TearDown();
    }
    static uint32_t At(FIBITMAP* image, int x, int y) {
        RGBQUAD c{};
        // FreeImage counts rows from the bottom, the test from the top: in a 768-row image y = 748
        // reads row 19. A coordinate outside the image leaves the zeroed colour, which comes back
        // as opaque black.
        FreeImage_GetPixelColor(image, (unsigned)x, FreeImage_GetHeight(image) - 1 - (unsigned)y, &c);
        return 0xFF000000u | (uint32_t)c.rgbRed << 16 | (uint32_t)c.rgbGreen << 8 | c.rgbBlue;
    }
    // One front-end frame of the queue, drawn and kept as `name`.
    std::unique_ptr<TestSupport::KeptScreenshot> Frame(const char* name) {
        // The queue moves on before the widgets are updated and drawn, so the picture shows the
        // state after this frame's poll.
        ServerOperation.Process();
        ServerOperation.UpdateWidgets();
        QvGraph9.BeginScene();
        QvGraph9.Clear(0x1 /* target */, 0xFF000000u);
        QvGraph9.SetZEnable(false);
        ServerOperation.Render();
        RenderUIFontText();
        QvGraph9.SetZEnable(true);
        QvGraph9.EndScene();
        QvGraph9.Present();
        EXPECT_TRUE(QvGraph9.TakeScreenShot());
        auto shot = std::make_unique<TestSupport::KeptScreenshot>("ServerOperationStatusTest", name);
        // The next screenshot takes the same file name.
        std::filesystem::remove("ScreenShot_0000.bmp");
        return shot;
    }
};

TEST_F(ServerOperationStatusTest, TheIconAlternatesBesideTheStatusTextWhileAnOperationRuns) {
    if (!OwnDisplayIsUp()) GTEST_SKIP();
    AssetGen::SSources sources;
    std::string err;
    ASSERT_TRUE(ReadTreeSources(sources, err)) << err;
    // The alpha byte is forced to full because At() does the same; otherwise equal colours could
    // compare as different.
    const uint32_t first = TreeTexture(sources, "UI/Transmitter1").uColour | 0xFF000000u;
    const uint32_t second = TreeTexture(sources, "UI/Transmitter2").uColour | 0xFF000000u;
    // The pictures are told apart by colour alone, so equal colours would make the later checks
    // meaningless.
    ASSERT_NE(first, second);
    for (const char* t : {"UI/Transmitter1", "UI/Transmitter2"}) WriteTexture(TreeTexture(sources, t));
    const std::string fx = "Effects/SM2_2D_VertCol_BaseTex.fx";
    ASSERT_EQ(sources.Files.count(fx), 1u);
    const std::filesystem::path effects =
        std::filesystem::path(std::string(QvConfig.ApplicationWritePath) + QvConfig.AssetDir + QvConfig.EffectTypeDir);
    std::filesystem::create_directories(effects);
    // The effect, textures, string table and font are all put in place before Create() and the
    // first draw.
    TestSupport::WriteFileBytes(effects / (std::string("SM2_2D_VertCol_BaseTex") + QvConfig.EffectTypeExt),
                                sources.Files[fx]);
    LangGen::Result table = LangGen::Convert(
        TestSupport::ReadFileBytes(TestSupport::SourceRoot() / "Tools/AssetGen/Sources/Local/English.txt"));
    ASSERT_TRUE(table.bOk) << table.strError;
    std::filesystem::create_directories("Assets/Local");
    TestSupport::WriteFileBytes("Assets/Local/English.lng", table.strBytes);
    std::strcpy(QvConfig.LocalLanguage, "English");
    ASSERT_TRUE(CMainStringTable::Load());
    ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << All();

    g_iResult = 21;
    // Any session opens the start gate for the news request.
    ServerOperationNeighbours.SessionId = [] { return 7; };
    ServerOperationNeighbours.RequestTimeoutMs = [] { return uint32_t(15000); };
    // The start handler does nothing and the poll handler passes on g_iResult, so the test decides
    // by one variable how long the operation runs.
    CServerOperation::Rows[CServerOperation::eType_RetrievingLatestNews] = {
        [](CServerOperation&) {},
        [](CServerOperation& q) {
            static const CServerOperation::SResultRule rule = {{20, 21}, 28, 27, nullptr, 0};
            q.ApplyResult(g_iResult, rule);
        },
        "RetrievingLatestNews", "Login"};
    ASSERT_TRUE(ServerOperation.Create()) << All();
    ServerOperation.Localise();
    ServerOperation.Enqueue(CServerOperation::eType_RetrievingLatestNews);
    // This call only starts the operation. It is first polled inside Frame(), where 21 keeps it
    // waiting.
    ServerOperation.Process();
    ASSERT_EQ(ServerOperation.CurrentType(), CServerOperation::eType_RetrievingLatestNews);

    auto shot = Frame("First.png");
    ASSERT_NE(shot->Image(), nullptr);
    const float w = QvGUI.m_pFontInst->GetTextWidth(ServerOperation.StatusText(ServerOperation.CurrentType()));
    ASSERT_GT(w, 40.0f);
    // The text begins at 512 - w/2 and the icon ends 8 units before that, so this point lies 16
    // units inside the icon's right edge. With w = 100 the text starts at 462, the icon ends at
    // 454 and the sample is at 438; the one 20 further left, at 418, must be background.
    const int iconX = int(488.0f - w * 0.5f), iconY = 748;
    EXPECT_EQ(At(shot->Image(), iconX, iconY), first);
    EXPECT_EQ(At(shot->Image(), iconX - 20, iconY), 0xFF000000u) << "left of the icon";
    int lit = 0;
    for (int y = 736; y < 768; ++y)
        for (int x = int(512 - w / 2); x < int(512 + w / 2); ++x) {
            const uint32_t c = At(shot->Image(), x, y);
            // A pixel counts as white when all three channels exceed 0xC0, which leaves out the
            // dim edges of smoothed glyphs.
            lit += (c & 0xFF) > 0xC0 && (c >> 8 & 0xFF) > 0xC0 && (c >> 16 & 0xFF) > 0xC0;
        }
    EXPECT_GT(lit, 20) << "the white status text around (512, 744)";

    // Four frames here and the next one make five since the first picture, which is when the icon
    // changes.
    for (int i = 0; i < 4; ++i) Frame("Between.png");
    shot = Frame("Second.png");
    EXPECT_EQ(At(shot->Image(), iconX, iconY), second);

    g_iResult = 28;
    // This frame polls the 28 and ends the operation. The pixels are checked only on the frame
    // after it.
    shot = Frame("Ended.png");
    EXPECT_EQ(ServerOperation.CurrentType(), 0);
    shot = Frame("After.png");
    // The region covers the icon and the middle of the text, sampled at every second pixel. All of
    // it must be background again.
    for (int x = 380; x < 640; x += 2)
        for (int y = 730; y < 768; y += 2) {
            const uint32_t c = At(shot->Image(), x, y);
            ASSERT_TRUE(c != first && c != second) << x << "," << y;
            ASSERT_EQ(c, 0xFF000000u) << x << "," << y;
        }
}

} // namespace
