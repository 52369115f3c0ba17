// A shot of main screen 2 with the news after a log-in, on the GL backend
// under a virtual display: the blue panel's colour at its centre.
#include "LogInRunFixture.h"

#include <cstdio>
#include <cstdlib>

#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
// The run unloads the GL driver before the end, so what the driver keeps has
// no module left to name.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace LogInRun;

class NewsShotGLTest : public LogInRunFixture {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        setenv("DISPLAY", m_Display.Display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        LogInRunFixture::SetUp();
    }
    uint32_t At(const std::vector<uint32_t>& shot, float x, float y) const {
        const uint32_t px = uint32_t(x * m_Seen.uWidth / 1024.0f), py = uint32_t(y * m_Seen.uHeight / 768.0f);
        return shot[(size_t)py * m_Seen.uWidth + px] & 0xFFFFFF;
    }
    TestSupport::XvfbServer m_Display;
};

TEST_F(NewsShotGLTest, TheBluePanelIsBlueAtItsCentre) {
    // Short lines: the panel's centre stays clear of text.
    m_pServices->SetNewsAnswer(1, u"News\nToday\n");
    m_Seen.iLogInShotFrame = 45; // the news shot is read 30 frames after screen 2
    const char* script = "50 type \"ann\"\n52 key Tab\n54 type \"ann-pass\"\n60 key Return\n"
                         "61 await screen \"2 News\" within 600\n400 close\n";
    ASSERT_EQ(Run(script, 1000, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_FALSE(m_Seen.newsShot.empty());
    const uint32_t c = At(m_Seen.newsShot, 441, 402);
    const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06X", c);
    EXPECT_GE(b - r, 64) << hex;
    EXPECT_GE(b - g, 64) << hex;
}

} // namespace
