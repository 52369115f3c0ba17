// The Kit tab drawn by the GL backend: the two swatches in the chosen main
// and pattern colours, and the preview's kit painted with the main one.
#include "TeamTabsRun.h"

#include <cstdlib>

#include "FrontEnd/PlayerAvatar/UIPlayerAvatar.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen_Kit.h"
#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace TeamTabsRun;

// Dark Blue and Light Yellow of the kit items' colours.
constexpr uint32_t c_uDarkBlue = 0x0924A7, c_uLightYellow = 0xF2DB19;

class TeamKitShotGLTest : public MyScreensRunFixture {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", m_Display.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        MyScreensRunFixture::SetUp();
    }
    void AddToFixture(TestServices::SFixture& f) override {
        TeamOf(f).kit = {8004, 8111, 1903, 1904, 1905, 1901, 1902, 1903, 1904, 1905};
    }
    TestSupport::XvfbServer m_Display;
};

TEST_F(TeamKitShotGLTest, TheSwatchesShowTheChosenColoursAndThePreviewWearsTheMainOne) {
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0, shirt = 0;
    float swatches[2][2] = {};
    int32_t onTab = 0;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (frame == c_iAfterLogIn) m_pServices->PushTeamKit("ben");
        if (frame < c_iAfterLogIn || ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyTeam ||
            MyTeamScreen.m_iTab != CMyTeamScreen::eTab_Kit || ++onTab != 40)
            return;
        for (int32_t i = 0; i < 2; ++i) {
            swatches[i][0] = MyTeamScreen_Kit.m_apSwatches[i]->m_ScreenPos.x;
            swatches[i][1] = MyTeamScreen_Kit.m_apSwatches[i]->m_ScreenPos.y;
        }
        FrontEndRun::ReadFrontBuffer(pixels, width, height);
        // The shirt's body in the preview's kit.
        QvTextureType* kit = UIPlayerAvatar.m_Body.KitTexture;
        void* bits = nullptr;
        if (kit && kit->Lock(bits, Platform::Graphics::LOCK_READONLY)) {
            shirt = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(bits) +
                                                      size_t(120) * size_t(kit->m_iPitch))[70];
            kit->Unlock();
        }
    };
    // Kit 2 and back to Kit 1: the preview painted from the tab.
    const std::string script = LogInAndGo("ben", c_iMyTeamX, "6 MyTeam") + TabButton(1) +
                               Click(c_iTabX + 176 + 80, c_iTabY + 54 + 17, 10) +
                               Click(c_iTabX + 16 + 80, c_iTabY + 54 + 17, 10) + "+50 probe\n";
    ASSERT_EQ(Run(script, 330, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(width, 1024u) << m_Out.str();
    const uint32_t colours[2] = {c_uDarkBlue, c_uLightYellow};
    for (int32_t i = 0; i < 2; ++i) {
        // Left of the item's name, which is drawn over the middle.
        const int32_t x = int32_t(swatches[i][0]) + 6, y = int32_t(swatches[i][1]) + 4;
        EXPECT_EQ(x, c_iTabX + 191 + 6);
        const uint32_t p = pixels[size_t(y) * width + size_t(x)];
        EXPECT_TRUE(Near(p, colours[i], 24)) << i << std::hex << " got 0x" << p;
    }
    EXPECT_TRUE(Near(shirt, c_uDarkBlue, 24)) << std::hex << "got 0x" << shirt;
}

} // namespace
