// Shots of the log-in screen and of main screen 2 after a log-in, on the GL
// backend under a virtual display, read at named points: the panel's, the
// buttons' and the menu bar's colours where they stand.
#include "LogInRunFixture.h"

#include <cstdio>
#include <cstdlib>

#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
// The run unloads the GL driver before the end, so what the driver keeps has
// no module left to name: the leak check is the other tests' here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace LogInRun;

class LogInShotGLTest : public LogInRunFixture {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", m_Display.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        LogInRunFixture::SetUp();
    }
    // The pixel at a virtual-screen point (1024 x 768), 0xRRGGBB.
    uint32_t At(const std::vector<uint32_t>& shot, float x, float y) const {
        const uint32_t px = uint32_t(x * m_Seen.uWidth / 1024.0f), py = uint32_t(y * m_Seen.uHeight / 768.0f);
        return shot[(size_t)py * m_Seen.uWidth + px] & 0xFFFFFF;
    }
    static int R(uint32_t c) { return int(c >> 16 & 0xFF); }
    static int G(uint32_t c) { return int(c >> 8 & 0xFF); }
    static int B(uint32_t c) { return int(c & 0xFF); }
    static bool Greenish(uint32_t c) { return G(c) > R(c) + 20 && G(c) > B(c) + 20; }
    // The translucent dark-blue panel, over the menus' stadium behind it.
    static bool Bluish(uint32_t c) { return B(c) > R(c) + 20 && B(c) >= G(c); }
    static bool White(uint32_t c) { return R(c) > 200 && G(c) > 200 && B(c) > 200; }
    // The placeholder picture: warm, never the panel's or a box's blue.
    static bool Picture(uint32_t c) { return R(c) > 150 && !Bluish(c) && !White(c); }
    static bool NotPicture(uint32_t c) { return !Picture(c); }
    TestSupport::XvfbServer m_Display;
};

TEST_F(LogInShotGLTest, TheLogInPanelAndMenuBarShowTheirColoursInPlace) {
    m_Seen.iLogInShotFrame = 45;
    const char* script = "50 type \"ann\"\n52 key Tab\n54 type \"ann-pass\"\n60 key Return\n"
                         "61 await screen \"2 News\" within 600\n400 close\n";
    ASSERT_EQ(Run(script, 1000, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_FALSE(m_Seen.logInShot.empty());
    ASSERT_FALSE(m_Seen.newsShot.empty());
    const auto hex = [](uint32_t c) {
        char text[8];
        std::snprintf(text, sizeof text, "%06X", c);
        return std::string(text);
    };
    // The log-in screen: the panel slid in at x -20, y 250; its buttons
    // green; the Exit button below it green; right of the panel nothing.
    const struct {
        const char* what;
        float x, y;
        bool (*test)(uint32_t);
    } logIn[] = {
        {"the panel's body", 300, 540, Bluish},
        {"Log In", 392, 500, Greenish},
        {"Register Now", 150, 500, Greenish},
        {"Exit", 180, 700, Greenish},
        // Inside the panel (x -20, y 250): its body left of the form and
        // below the remember box; each button of the form green.
        {"the body under the labels", 100, 470, Bluish},
        {"the body between the remember box and the picture", 405, 446, Bluish},
        {"Forgotten Password", 330, 495, Greenish},
        {"the remember box", 386, 446, White},
        {"the remember box's right edge", 400, 446, White},
        {"the picture", 456, 362, Picture},
        {"the name box's right end", 365, 352, NotPicture},
        {"the password box's right end", 365, 408, NotPicture},
        {"right of the name box", 400, 352, NotPicture},
    };
    for (const auto& p : logIn)
        EXPECT_TRUE(p.test(At(m_Seen.logInShot, p.x, p.y))) << p.what << " " << hex(At(m_Seen.logInShot, p.x, p.y));
    // Screen 2: ann holds the certificate, so two rows at y 656 and 696;
    // each rounded button's left band in its skin's colour, News (the
    // current screen's) in the selected skin's.
    const struct {
        const char* what;
        float x, y;
        uint32_t colour;
    } menu[] = {{"Training", 55, 673, 0x26397F}, {"Options", 663, 713, 0x26397F}, {"News", 183, 713, 0xE07A1F}};
    for (const auto& p : menu) {
        const uint32_t c = At(m_Seen.newsShot, p.x, p.y);
        EXPECT_LE(std::abs(R(c) - R(p.colour)) + std::abs(G(c) - G(p.colour)) + std::abs(B(c) - B(p.colour)), 60)
            << p.what << " " << hex(c);
    }
    EXPECT_FALSE(Greenish(At(m_Seen.newsShot, 392, 500))) << "the panel's Log In is gone";
}

} // namespace
