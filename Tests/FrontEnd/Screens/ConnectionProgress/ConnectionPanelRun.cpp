// The joiner's connection panel while his clock comes into step with the
// host's: two clients, each zentro-frontend a process of its own on the real
// clock, against the test services; a custom game without bots.
#include <FreeImage.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "TestSupport/DrawnTexts.h"
#include "TestSupport/FrontEndPairFixture.h"
#include "TestSupport/XvfbServer.h"

namespace {

using ConnectionPanelRun = TestSupport::FrontEndPairFixture;

using namespace TestSupport::PreGamePanel;

// The text of the run's first line that begins with `start` after its frame,
// "" for none.
std::string LineOf(const TestSupport::CFrontEndProcess& run, const std::string& start) {
    for (const std::string& line : run.Lines()) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, start.size(), start) == 0)
            return line.substr(space + 1);
    }
    return "";
}

// The host's game, created and entered.
std::string HostCreates() {
    return TestSupport::LogInScript("ann", "ann-pass") + TestSupport::c_szPlayScript +
           TestSupport::c_szCreateGameScript + "+60 await pregame 1 within 300\n" + Click("+5", c_szNoticeOk);
}

// The joiner at the game's row twice: selected, then joined; the panel
// awaited.
std::string JoinerJoins() {
    return TestSupport::LogInScript("cara", "cara-pass") + TestSupport::c_szPlayScript +
           "+20 mouse 370 105\n+1 wait busy 0 within 500\n+1 click left\n+10 await texts \"Pair game\" within 100\n" + Click("560", "456 186") +
           "+10 click left\n+1 await texts \"Synchronising with the host\" within 300\n";
}

// Texts probes from frame 700 to 1000, every 4 frames: at least one inside
// each sample's fifth of a second.
std::string SampleProbes() {
    std::string s;
    for (int32_t frame = 700; frame <= 1000; frame += 4) s += std::to_string(frame) + " probe texts\n";
    return s;
}

// What a texts probe showed of the panel: the percentage under its bar
// (centred at 512, 495, 22 high) and whether its sync line stood with it.
struct SPanelFrame {
    std::string strPercent;
    bool bSyncLine = false;
};
std::map<int32_t, SPanelFrame> PanelFrames(const TestSupport::CFrontEndProcess& run) {
    std::map<int32_t, SPanelFrame> frames;
    for (const TestSupport::SDrawnText& t : TestSupport::DrawnTexts(run.Printed())) {
        SPanelFrame& f = frames[t.iFrame];
        if (t.strText.rfind("Synchronising with the host", 0) == 0) f.bSyncLine = true;
        if (t.iY == 495 && t.iHeight == 22 && !t.strText.empty() && t.strText.back() == '%') f.strPercent = t.strText;
    }
    return frames;
}

// The joiner sees the panel from the frame he joins (4 % before the first
// sample), its bar full at the 24th sample, before the clock is in step;
// each handshake request is made once; the rules empty the outfield slots
// the bots held; Escape while connected leaves him in the game.
TEST_F(ConnectionPanelRun, TheJoinersPanelCountsTheSamplesAndKeepsHimInOnEscape) {
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame());
    // The clock takes 25 samples of a fifth of a second each: Escape comes
    // well inside them, the panel still up after it. The full bar is awaited
    // after the match's loading bar (0 % and 100 % where the panel's line
    // stands).
    const std::string joiner = JoinerJoins() + "+1 await texts \"4%\" within 300\n650 key Escape\n" +
                               "+2 await texts \"Synchronising with the host\" within 20\n" +
                               "+1 await texts \"100%\" within 600\n+1 await pregame 1 within 600\n+20 probe\n" +
                               SampleProbes();
    ASSERT_TRUE(RunBoth(HostCreates(), joiner, 1100));
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();
    EXPECT_EQ(m_Joiner.Count("failed await"), 0) << Prints();

    const int32_t shown = m_Joiner.FrameOf("awaited texts Synchronising"), first = m_Joiner.FrameOf("awaited texts 4%");
    EXPECT_GT(shown, 0) << Prints();
    EXPECT_EQ(first, shown) << "4 % on the panel's first frame\n" << Prints();
    const std::string firstLine = LineOf(m_Joiner, "awaited texts 4%");
    EXPECT_EQ(firstLine.substr(firstLine.size() - 3), " 4%") << firstLine;
    EXPECT_EQ(m_Joiner.Count("awaited texts Synchronising"), 2) << "the panel was up after Escape\n" << Prints();
    const int32_t full = m_Joiner.FrameOf("awaited texts 100%"), entered = m_Joiner.FrameOf("awaited pregame 1");
    EXPECT_GT(full, 650) << Prints();
    EXPECT_GT(entered, full) << "in the game after Escape\n" << Prints();
    // The full bar is the panel's: drawn with its sync line, and the count's
    // step after 96 %.
    const std::map<int32_t, SPanelFrame> frames = PanelFrames(m_Joiner);
    std::string before, bare;
    int32_t fullProbed = -1;
    for (const auto& [frame, f] : frames) {
        if (f.strPercent != "100%") {
            if (fullProbed < 0 && !f.strPercent.empty()) before = f.strPercent;
            continue;
        }
        if (fullProbed < 0) fullProbed = frame;
        if (!f.bSyncLine) bare += " " + std::to_string(frame);
    }
    EXPECT_GE(fullProbed, full) << Prints();
    EXPECT_EQ(before, "96%") << Prints();
    EXPECT_EQ(bare, "") << "100% without the panel's line at these frames\n" << Prints();

    for (const char* request : {"event Handshake 0 Team Details Requested", "event Handshake 0 Game Rules Requested"})
        EXPECT_EQ(m_Joiner.Count(request), 1) << request << "\n" << Prints();
    // Bots held the slots until the rules came (none in this game), and
    // nothing gives them back after.
    EXPECT_EQ(m_Joiner.Count("slots 13333 13333"), 1) << Prints();
    EXPECT_GT(m_Joiner.FrameOf("slots 10000 10000"), m_Joiner.FrameOf("slots 13333 13333")) << Prints();
    EXPECT_EQ(m_Joiner.Count("slots"), m_Joiner.Count("slots 00000 00000") + m_Joiner.Count("slots 13333 13333") +
                                           m_Joiner.Count("slots 10000 10000"))
        << Prints();

    EXPECT_EQ(m_Joiner.Count("event Play 0 Exiting pre-game"), 0) << Prints();
    EXPECT_EQ(m_Joiner.Count("dialog"), m_Joiner.Count("dialog 0")) << "no question on Escape\n" << Prints();
}

// The display's settings for the joiner's GL window, put back after.
class CDisplayEnvironment {
public:
    explicit CDisplayEnvironment(const TestSupport::XvfbServer& display) {
        for (size_t i = 0; i < 3; ++i)
            if (const char* value = std::getenv(c_aszNames[i])) m_aSaved[i] = value;
        TestSupport::UseDisplayForSdl(display);
    }
    ~CDisplayEnvironment() {
        for (size_t i = 0; i < 3; ++i)
            m_aSaved[i] ? setenv(c_aszNames[i], m_aSaved[i]->c_str(), 1) : unsetenv(c_aszNames[i]);
    }

private:
    static constexpr const char* c_aszNames[3] = {"DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"};
    std::optional<std::string> m_aSaved[3];
};

// The joiner on the GL backend: a shot of his panel while the clock takes
// its samples shows the bar's colour at the bar's left end.
TEST_F(ConnectionPanelRun, TheJoinersBarIsDrawnInItsColourFromItsLeftEnd) {
    TestSupport::XvfbServer display;
    if (!display.IsUp()) GTEST_SKIP() << "no Xvfb";
    const CDisplayEnvironment environment(display);
    ASSERT_NO_FATAL_FAILURE(StartServicesForCreatedGame());
    // The shot goes where the run was started: a name of this run's own.
    const std::string name = "connection-panel-" + m_Dir.filename().string();
    const std::filesystem::path file = std::filesystem::current_path() / (name + ".png");
    const std::string joiner = JoinerJoins() + "660 shot " + name + "\n";
    ASSERT_TRUE(RunBoth(HostCreates(), joiner, 700, {}, {"--backend", "gl"}));
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();
    EXPECT_EQ(m_Joiner.Count("failed await"), 0) << Prints();
    ASSERT_GT(m_Joiner.FrameOf("shot " + name), 0) << Prints();
    FIBITMAP* image = FreeImage_Load(FIF_PNG, file.c_str(), 0);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    ASSERT_NE(image, nullptr) << Prints();
    ASSERT_EQ(FreeImage_GetWidth(image), 1024u);
    // The bar's Inst at (384, 490), 256 by 32, inside its groove's margins.
    RGBQUAD c{};
    FreeImage_GetPixelColor(image, 390, FreeImage_GetHeight(image) - 1 - 506, &c);
    FreeImage_Unload(image);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", c.rgbRed, c.rgbGreen, c.rgbBlue);
    EXPECT_STREQ(hex, "3B7FD7");
}

} // namespace
