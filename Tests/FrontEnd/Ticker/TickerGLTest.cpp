// The ticker drawn in the whole front end on the GL backend under a virtual
// display, its generator seeded by the harness, on either pipeline: the dots
// take the picture's read-back pixels row by row, the brightest dot shows
// brighter on the screen than the darkest, two lit neighbours light the
// pixels between them (the dots are drawn at their size), and a rank list's
// bar fills its row to the end.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "Application/System/FsSystem.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/Ticker/TickerTapeDisplay.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "FrontEndRun.h"
#include "Network/Leaderboards/Leaderboards.h"
#include "Platform/Graphics/Device/Device.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvParticle2D/QvParticle2D.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace Platform::Graphics;
using CTicker = CTickerTapeDisplay;

constexpr int32_t c_iNewsFrame = 40;

// What the frames saw; reset by each run.
struct SSeen {
    bool bTextChecked = false;
    int32_t iMismatches = -1; // dots whose colour is not the picture's pixel
    int32_t iLit = 0;         // pixels other than the background
    int32_t iLitDot = -1, iUnlitDot = -1; // the brightest and the darkest
    int32_t iLitPair = -1;                // a brightest dot whose right neighbour is as bright
    int32_t iBrightest = 0;               // their brightness
    int32_t iEffect = 0;
    std::vector<uint32_t> shot;
    uint32_t uWidth = 0, uHeight = 0;
    float afMapping[4] = {}; // the virtual screen's offsets and scales at the shot
    bool bRanksGiven = false;
    bool bRankEnd = false;
    uint32_t uRankDot = 0;
    int32_t iRankFramesLeft = -1;
} g_Seen;
bool g_bProgrammable = false;

int32_t Brightness(uint32_t c) { return int32_t(c >> 16 & 0xFF) + int32_t(c >> 8 & 0xFF) + int32_t(c & 0xFF); }

// The picture as it was read back for this frame's dots.
bool ReadPicture(std::vector<uint32_t>& pixels) {
    Surface* copy = nullptr;
    Device* device = QvGraph9.m_pD3DDevice;
    const CTicker& t = TickerTapeDisplay;
    if (!device || !t.m_pTarget || Failed(device->CreateOffscreenPlainSurface(CTicker::c_iColumns, CTicker::c_iLines,
                                                                              FMT_A8R8G8B8, POOL_SYSTEMMEM, &copy)))
        return false;
    bool ok = !Failed(device->GetRenderTargetData(t.m_pTarget->m_pTargetSurface, copy));
    LockedRect locked = {};
    if (ok && !Failed(copy->LockRect(&locked, nullptr, LOCK_READONLY))) {
        pixels.resize(CTicker::c_iDots);
        for (int32_t r = 0; r < CTicker::c_iLines; ++r)
            std::memcpy(&pixels[size_t(r) * CTicker::c_iColumns],
                        static_cast<const uint8_t*>(locked.pBits) + ptrdiff_t(r) * locked.Pitch, 4 * CTicker::c_iColumns);
        copy->UnlockRect();
    } else {
        ok = false;
    }
    copy->Release();
    return ok;
}

// The first segment's text on the picture: every dot against its pixel.
void CheckText() {
    const CTicker& t = TickerTapeDisplay;
    if (t.m_iNext != 1 || t.m_iEffect < 1 || t.m_iEffect > 10) return;
    std::vector<uint32_t> pixels;
    if (!ReadPicture(pixels)) return;
    // The text shows: pixels off the background, and more than one colour.
    int32_t lit = 0, others = 0;
    for (uint32_t p : pixels) lit += p != CTicker::c_uBackground, others += p != pixels[0];
    if (lit == 0 || others == 0) return;
    g_Seen.bTextChecked = true;
    g_Seen.iLit = lit;
    g_Seen.iMismatches = 0;
    g_Seen.iEffect = t.m_iEffect;
    // The brightest dot and the darkest: on some effects the text is the
    // dark one, on a lit background.
    int32_t brightest = -1, darkest = 1 << 30;
    for (int32_t i = 0; i < CTicker::c_iDots; ++i) {
        const uint32_t dot = t.m_pDots->m_pParticles[i].colour;
        g_Seen.iMismatches += dot != pixels[size_t(i)];
        if (Brightness(dot) < darkest) darkest = Brightness(dot), g_Seen.iUnlitDot = i;
        if (Brightness(dot) > brightest) brightest = Brightness(dot), g_Seen.iLitDot = i;
    }
    for (int32_t i = 0; i < CTicker::c_iDots && g_Seen.iLitPair < 0; ++i)
        if ((i + 1) % CTicker::c_iColumns != 0 && Brightness(t.m_pDots->m_pParticles[i].colour) == brightest &&
            Brightness(t.m_pDots->m_pParticles[i + 1].colour) == brightest)
            g_Seen.iLitPair = i;
    g_Seen.iBrightest = brightest;
    FrontEndRun::ReadFrontBuffer(g_Seen.shot, g_Seen.uWidth, g_Seen.uHeight);
    const float mapping[4] = {QvConfig.VirtualScreenOffsetX, QvConfig.VirtualScreenOffsetY,
                              QvConfig.VirtualScreenScaleX, QvConfig.VirtualScreenScaleY};
    std::memcpy(g_Seen.afMapping, mapping, sizeof mapping);
}

// One player row, as the server sends it, in place of the week's list.
void GiveOneRank() {
    std::vector<uint8_t> reply(4 + SPlayerLeaderboardEntry::c_uBytes, 0);
    uint8_t* b = reply.data() + 4;
    b[4] = 1;
    for (size_t u = 0; u < 5; ++u) b[12 + 2 * u] = uint8_t("Avery"[u]);
    std::memcpy(b + 96, "fr", 2);
    LeaderboardClient.OnEntriesReply(reply.data(), uint32_t(reply.size()));
    TickerTapeDisplay.SetPlayerRanks();
    LeaderboardClient.Clear();
    g_Seen.bRanksGiven = true;
    g_Seen.iRankFramesLeft = TickerTapeDisplay.m_iFramesLeft;
}

void EachFrame() {
    const int32_t frame = FsSystem.m_iFrameCounter;
    // Start-up and the display settings set it from the configuration.
    QvConfig.ProgrammablePipeline = g_bProgrammable;
    if (frame == c_iNewsFrame) ScreenManager.GoToNewsScreenAfterLogIn();
    const CTicker& t = TickerTapeDisplay;
    if (frame > c_iNewsFrame && !g_Seen.bTextChecked) CheckText();
    if (g_Seen.bTextChecked && !g_Seen.bRanksGiven) GiveOneRank();
    // The frame drawn last was the list's last.
    if (g_Seen.bRanksGiven && !g_Seen.bRankEnd && t.m_iEffect == 24 && t.m_iFramesLeft == 0) {
        g_Seen.bRankEnd = true;
        g_Seen.uRankDot = t.m_pDots->m_pParticles[16 * CTicker::c_iColumns + 38].colour;
    }
    ScreenManager.Animate();
}

// Whether the run draws with the programmable pipeline.
class TickerGLTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        TestSupport::UseDisplayForSdl(m_Display);
        g_Seen = SSeen();
        g_bProgrammable = GetParam();
    }
    // The shot's pixel under a point of the virtual screen.
    static uint32_t At(float vx, float vy) {
        const float* m = g_Seen.afMapping;
        const uint32_t x = uint32_t((vx + m[0]) * m[2]), y = uint32_t((vy + m[1]) * m[3]);
        return x < g_Seen.uWidth && y < g_Seen.uHeight ? g_Seen.shot[size_t(y) * g_Seen.uWidth + x] : 0u;
    }
    // Right of the dot's centre by this many virtual pixels.
    static uint32_t DotOnScreen(int32_t dot, float right = 0.0f) {
        return At(207 + 2.5f * float(dot % CTicker::c_iColumns) + right, 20 + 2.5f * float(dot / CTicker::c_iColumns));
    }
    TestSupport::XvfbServer m_Display;
    std::ostringstream m_Out;
};

TEST_P(TickerGLTest, TheDotsShowThePictureAndARankBarFillsItsRow) {
    FrontEndRun::SOptions options;
    options.bGL = true;
    options.iFrames = 700;
    options.afterInstall = [] { UserInterfaceNeighbours.Animate = &EachFrame; };
    ASSERT_EQ(FrontEndRun::Run(options, m_Out), FrontEndRun::eExit_Done) << m_Out.str();

    ASSERT_TRUE(g_Seen.bTextChecked) << "the first segment's text was never on the picture";
    EXPECT_EQ(g_Seen.iMismatches, 0);
    EXPECT_GT(g_Seen.iLit, 0);
    ASSERT_GE(g_Seen.iUnlitDot, 0);
    ASSERT_GE(g_Seen.iLitDot, 0);
    ASSERT_FALSE(g_Seen.shot.empty());
    EXPECT_GT(Brightness(DotOnScreen(g_Seen.iLitDot)), Brightness(DotOnScreen(g_Seen.iUnlitDot)))
        << "effect " << g_Seen.iEffect << std::hex << ": " << DotOnScreen(g_Seen.iLitDot) << " "
        << DotOnScreen(g_Seen.iUnlitDot) << " dots " << std::dec << g_Seen.iLitDot << " " << g_Seen.iUnlitDot
        << " shot " << g_Seen.uWidth << "x" << g_Seen.uHeight << " mapping " << g_Seen.afMapping[0] << " "
        << g_Seen.afMapping[1] << " " << g_Seen.afMapping[2] << " " << g_Seen.afMapping[3];
    // Half-way to the next dot: one-pixel dots leave the panel showing there.
    ASSERT_GE(g_Seen.iLitPair, 0) << "no two lit dots side by side";
    EXPECT_GT(Brightness(DotOnScreen(g_Seen.iLitPair, 1.25f)),
              (g_Seen.iBrightest + Brightness(CTicker::c_uBackground)) / 2)
        << "effect " << g_Seen.iEffect << " dot " << g_Seen.iLitPair << std::hex << ": "
        << DotOnScreen(g_Seen.iLitPair) << " then " << DotOnScreen(g_Seen.iLitPair, 1.25f) << " then "
        << DotOnScreen(g_Seen.iLitPair + 1);

    EXPECT_EQ(g_Seen.iRankFramesLeft, 128 + 220);
    ASSERT_TRUE(g_Seen.bRankEnd) << "the rank list never reached its last frame";
    EXPECT_EQ(g_Seen.uRankDot, 0xFF006000u) << std::hex << g_Seen.uRankDot;
}

INSTANTIATE_TEST_SUITE_P(Pipelines, TickerGLTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Programmable" : "FixedFunction");
                         });

} // namespace
