// The General tab drawn by the GL backend: the level-up bar green up to the
// share of the level's span the earnings reached, white after it.
#include "MyScreensRunFixture.h"

#include <cstdlib>

#include "FrontEnd/PlayerAvatar/UIPlayerAvatar.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_AvatarItems.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_General.h"
#include "Platform/Graphics/Image/ImageFile.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerAvatar.h"
#include "Player/PlayerKit.h"
#include "QvSystem/QvMesh/QvMesh.h"
#include "Team/Team.h"
#include "Team/TeamKit.h"
#include "Player/PlayerLevel.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
// The run unloads the GL driver before the end: the leak check is the other tests'.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace MyScreensRun;

class MyPlayerShotGLTest : public MyScreensRunFixture {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", m_Display.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        MyScreensRunFixture::SetUp();
    }
    TestSupport::XvfbServer m_Display;
};

TEST_F(MyPlayerShotGLTest, TheLevelUpBarIsGreenUpToTheEarningsShareThenWhite) {
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    int32_t shownFrame = -1;
    float barX = 0, barY = 0;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyPlayer) return;
        if (shownFrame < 0) shownFrame = frame;
        // Slid in and the badge faded to its rest.
        if (frame - shownFrame != 260 || !MyPlayerScreen_General.m_pLevelBar) return;
        barX = MyPlayerScreen_General.m_pLevelBar->m_ScreenPos.x;
        barY = MyPlayerScreen_General.m_pLevelBar->m_ScreenPos.y;
        FrontEndRun::ReadFrontBuffer(pixels, width, height);
    };
    const std::string script = LogInAndGo("amy", c_iMyPlayerX, "5 MyPlayer") + "+300 probe\n";
    ASSERT_EQ(Run(script, 800, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(width, 1024u) << m_Out.str();
    // amy's 64000 between two thresholds.
    const int32_t level = CPlayerLevel::LevelFromPoints(64000);
    const double from = double(CPlayerLevel::PointsForLevel(level)),
                 to = double(CPlayerLevel::PointsForLevel(level + 1));
    ASSERT_LT(from, 64000.0);
    ASSERT_GT(to, 64000.0);
    const int32_t x0 = int32_t(barX + 0.5f), y = int32_t(barY + 4.0f);
    EXPECT_EQ(x0, 8 + 497);
    const int32_t edge = x0 + int32_t((64000.0 - from) / (to - from) * 160.0);
    ASSERT_GT(edge, x0 + 2);
    ASSERT_LT(edge, x0 + 158);
    for (int32_t x = x0 + 1; x < edge - 1; ++x)
        EXPECT_TRUE(Near(pixels[size_t(y) * width + size_t(x)], 0x00FF00, 32)) << "green at " << x;
    // The bar starts half a unit in, so its end may cover part of one more pixel.
    for (int32_t x = edge + 2; x < x0 + 159; ++x)
        EXPECT_TRUE(Near(pixels[size_t(y) * width + size_t(x)], 0xFFFFFF, 32)) << "white at " << x;
}

} // namespace

namespace {

using namespace MyScreensRun;

// The preview's 3D view: the dialog at (724, 177), the view 17 and 51 in;
// the head view's camera 325 in front of the player, 30 degrees high.
constexpr int32_t c_iDialogX = 724, c_iDialogY = 177;
constexpr int32_t c_iViewX = c_iDialogX + 17, c_iViewY = c_iDialogY + 51, c_iViewW = 256, c_iViewH = 373;
constexpr float c_fHalfFovTan = 0.26794919f; // tan 15 degrees

uint32_t Pixel(const std::vector<uint32_t>& pixels, uint32_t width, int32_t x, int32_t y) {
    return pixels[size_t(y) * width + size_t(x)];
}

// The kit's main colour and the skin colour the user's avatar wears.
uint32_t KitColour() {
    const auto& kit = TeamKit.OwnKit(UIPlayerAvatar.m_iKit);
    const int32_t slot = CTeam::eKitSlot_MainColour;
    return PlayerKit.Colour(slot, PlayerKit.ItemListIndex(slot, kit[slot]));
}
uint32_t SkinColour() {
    const CPlayerAvatar::SItem* item =
        PlayerAvatar.ResolveItem(eAvatarSlot_SkinColour, MyPlayerAvatar.ItemId(eAvatarSlot_SkinColour));
    return item ? item->uColour : 0;
}

bool Near(uint32_t pixel, uint32_t colour) { return MyScreensRun::Near(pixel, colour, 24); }

// The topmost run of the view's middle column in the colour: its first row and length.
std::pair<int32_t, int32_t> TopRun(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t colour) {
    int32_t y = 0;
    const auto at = [&](int32_t row) { return Near(Pixel(pixels, width, c_iViewX + c_iViewW / 2, c_iViewY + row), colour); };
    while (y < c_iViewH && !at(y)) ++y;
    int32_t n = 0;
    while (y + n < c_iViewH && at(y + n)) ++n;
    return {y, n};
}

TEST_F(MyPlayerShotGLTest, TheAvatarTabShowsTheSkinAndKitAndTheHeadPageTheFace) {
    std::vector<uint32_t> body, head;
    uint32_t width = 0, height = 0, kit = 0, skin = 0;
    int32_t avatarFrame = -1;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyPlayer ||
            MyPlayerScreen.m_iTab != CMyPlayerScreen::eTab_Avatar)
            return;
        if (avatarFrame < 0) avatarFrame = frame;
        // Slid in, the whole player in view.
        if (frame - avatarFrame == 30) {
            FrontEndRun::ReadFrontBuffer(body, width, height);
            kit = KitColour();
            skin = SkinColour();
        }
        // The head view reached.
        if (MyPlayerScreen_Avatar.m_Frame.m_iPage == 1 && UIPlayerAvatar.m_iCurrentView == 1 &&
            UIPlayerAvatar.m_iMoveFrames == 0 && head.empty())
            FrontEndRun::ReadFrontBuffer(head, width, height);
    };
    const std::string script = LogInAndGo("amy", c_iMyPlayerX, "5 MyPlayer") + "+40 mouse 500 100\n" +
                               Click(-20 + 300 + 64, 135 + 54 + 17, 20) + "+40 mouse 500 100\n" +
                               Click(8 + 16 + 128 + 64, 178 + 54 + 17, 10) + "+60 mouse 500 100\n";
    ASSERT_EQ(Run(script, 420, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(width, 1024u) << m_Out.str();
    ASSERT_FALSE(body.empty());
    ASSERT_FALSE(head.empty()) << m_Out.str();
    // The shirt at the middle of the view, the arms either side of it.
    struct SPoint {
        int32_t iX, iY;
        uint32_t uColour;
        const char* szWhat;
    };
    const SPoint points[] = {{128, 186, kit, "chest"}, {164, 212, skin, "left arm"}, {89, 212, skin, "right arm"}};
    for (const SPoint& p : points)
        EXPECT_TRUE(Near(Pixel(body, width, c_iViewX + p.iX, c_iViewY + p.iY), p.uColour))
            << p.szWhat << std::hex << " " << Pixel(body, width, c_iViewX + p.iX, c_iViewY + p.iY) << " "
            << p.uColour;
    // The preview's frame in the dark-blue dialog's colours, as the my player
    // dialog's; its top band below the closed buddy list window's edge.
    EXPECT_TRUE(Near(Pixel(body, width, c_iDialogX + 145, c_iDialogY + 45), Pixel(body, width, -20 + 620, 135 + 15)));
    EXPECT_TRUE(Near(Pixel(body, width, c_iDialogX + 286, c_iDialogY + 223), Pixel(body, width, -20 + 720, 135 + 265)));
    EXPECT_FALSE(Near(Pixel(body, width, c_iDialogX + 145, c_iDialogY + 45), kit));
    // The head page brings the face, the column's first skin, near the middle and larger.
    const auto [wholeAt, whole] = TopRun(body, width, skin);
    const auto [nearAt, near] = TopRun(head, width, skin);
    EXPECT_LT(wholeAt, c_iViewH / 2);
    EXPECT_GE(whole, 4);
    EXPECT_GT(nearAt, c_iViewH / 3);
    EXPECT_LT(nearAt, c_iViewH * 2 / 3);
    EXPECT_GT(near * 2, whole * 3) << whole;
}

} // namespace
