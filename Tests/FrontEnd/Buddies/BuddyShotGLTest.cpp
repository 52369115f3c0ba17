// The buddy windows drawn on the GL backend under a virtual display after a
// log-in: the list's group headings at their rows over the window, and the
// buddy system dialog's light-green frame.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../MyScreens/MyScreensRunFixture.h"
#include "FrontEnd/Buddies/BuddyListWindow.h"
#include "FrontEnd/Buddies/BuddySystemDialog.h"
#include "QvSystem/QvGUI/QvAlertBox.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
// The run unloads the GL driver before the end, so what the driver keeps has
// no module left to name.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace MyScreensRun;

struct SShot {
    std::vector<uint32_t> pixels;
    uint32_t uWidth = 0, uHeight = 0;
    uint32_t At(float x, float y) const {
        const uint32_t px = uint32_t(x * float(uWidth) / 1024.0f), py = uint32_t(y * float(uHeight) / 768.0f);
        return px < uWidth && py < uHeight ? pixels[size_t(py) * uWidth + px] & 0xFFFFFF : 0;
    }
    // Some pixel of the box is near white (text drawn there).
    bool HasWhite(float x, float y, float w, float h) const {
        for (float v = y; v < y + h; v += 1)
            for (float u = x; u < x + w; u += 1) {
                const uint32_t c = At(u, v);
                if ((c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) > 200) return true;
            }
        return false;
    }
};

std::string Hex(uint32_t c) {
    char s[8];
    std::snprintf(s, sizeof s, "%06X", c);
    return s;
}
int R(uint32_t c) { return int(c >> 16 & 0xFF); }
int G(uint32_t c) { return int(c >> 8 & 0xFF); }
int B(uint32_t c) { return int(c & 0xFF); }

class BuddyShotGLTest : public MyScreensRunFixture {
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

TEST_F(BuddyShotGLTest, TheGroupHeadingsSitAtTheirRowsAndTheDialogFrameIsLightGreen) {
    SShot list, dialog;
    float dx = 0, dy = 0, dw = 0, dh = 0;
    int32_t news = -1;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (news < 0 && ScreenManager.m_iMainScreen == CScreenManager::eScreen_News) news = frame;
        if (news < 0) return;
        // The window slid in after 15 frames; the shot is of the frame drawn before.
        if (frame == news + 40) FrontEndRun::ReadFrontBuffer(list.pixels, list.uWidth, list.uHeight);
        if (frame == news + 50) BuddySystemDialog.QueueLocateBuddyNotice(u"Ben");
        if (frame == news + 90) {
            if (const QvAlertBoxInst* a = BuddySystemDialog.Alert()) {
                dx = a->m_pDialog->m_Position.x, dy = a->m_pDialog->m_Position.y;
                dw = a->m_pDialog->m_Size.x, dh = a->m_pDialog->m_Size.y;
            }
            FrontEndRun::ReadFrontBuffer(dialog.pixels, dialog.uWidth, dialog.uHeight);
        }
    };
    const std::string script = "40 type \"eli\"\n42 key Tab\n44 type \"eli-pass\"\n54 key Return\n"
                               "55 await screen \"2 News\" within 600\n";
    ASSERT_EQ(Run(script, 260, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_FALSE(list.pixels.empty());
    ASSERT_FALSE(dialog.pixels.empty());

    // Each heading's row (55 apart from 177) holds white text from x 772;
    // 48 below it the separator's white line, then nothing up to the next.
    const float x = CBuddyListWindow::c_fX + CBuddyListWindow::c_fRowX;
    for (int32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("group " + std::to_string(k));
        const float heading = 125 + 52 + 55.0f * float(k);
        EXPECT_TRUE(list.HasWhite(x, heading + 2, 80, 20));
        if (k < 3) EXPECT_TRUE(list.HasWhite(x + 40, heading + 47, 100, 3)) << Hex(list.At(x + 40, heading + 48));
        EXPECT_FALSE(list.HasWhite(x + 40, heading + 50, 100, 4)) << Hex(list.At(x + 40, heading + 51));
    }
    // The window itself: its dark blue left of the rows.
    const uint32_t window = list.At(CBuddyListWindow::c_fX + 12, 125 + 300);
    EXPECT_GT(B(window), R(window) + 20) << Hex(window);

    // The dialog's left and right borders are green, their middles clear of text.
    ASSERT_GT(dw, 64.0f);
    for (const float bx : {dx + 8, dx + dw - 8}) {
        const uint32_t c = dialog.At(bx, dy + dh / 2);
        EXPECT_GT(G(c), R(c) + 40) << Hex(c);
        EXPECT_GT(G(c), B(c) + 40) << Hex(c);
    }
}

} // namespace
