// Two clients become buddies against the test services, each zentro-frontend
// a process of its own on the real clock, Ann's drawn on the GL backend under
// a virtual display of the test's own: Ann finds Bob and asks him, Bob
// accepts, each list shows the other online, and Ann's chat line reaches Bob.
#include <FreeImage.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestSupport/DrawnTexts.h"
#include "TestSupport/FrontEndPairFixture.h"
#include "TestSupport/XvfbServer.h"

namespace {

// The buddy list window slid in at (744, 125): its headings 55 apart from
// y 177 while each group holds one row or none, a group's first row 26
// below its heading, the rows' texts from x 772.
constexpr int32_t c_iRowX = 744 + 28, c_iBandTop = 125 + 52, c_iGroupStep = 55, c_iFirstRow = 26;
constexpr const char* c_aszHeadings[4] = {"Messages", "Online", "Offline", "Ignored"};
// The window's Find Buddy button; the find-buddy overlay's first result and
// its Add Buddy button.
constexpr const char* c_szFindBuddy = "871 562";
constexpr const char* c_szFirstResult = "420 323";
constexpr const char* c_szAddBuddy = "585 535";
// The closed window's Activate button.
constexpr const char* c_szActivate = "870 172";

// Texts probes over a few frames from the first: a frame in which only a
// texture was filled shows none of the screen's.
constexpr int32_t c_iProbes = 6, c_iProbeStep = 3;
std::string Probes(int32_t from) {
    std::string s;
    for (int32_t i = 0; i < c_iProbes; ++i) s += std::to_string(from + c_iProbeStep * i) + " probe texts\n";
    return s;
}

std::string Click(const std::string& frame, const std::string& at) {
    return frame + " mouse " + at + "\n+1 wait busy 0 within 500\n+1 click left\n";
}
// The row of the group's first member, for a click.
std::string GroupRow(int32_t group) {
    return std::to_string(c_iRowX + 40) + " " + std::to_string(c_iBandTop + c_iGroupStep * group + c_iFirstRow + 9);
}

struct SShot {
    FIBITMAP* pImage = nullptr;
    ~SShot() {
        if (pImage) FreeImage_Unload(pImage);
    }
    bool Load(const std::filesystem::path& file) {
        pImage = FreeImage_Load(FIF_PNG, file.string().c_str());
        return pImage != nullptr;
    }
    // The RGB at (x, y) in the window's 1024 x 768 units, the top row first.
    uint32_t At(int32_t x, int32_t y) const {
        const uint32_t w = FreeImage_GetWidth(pImage), h = FreeImage_GetHeight(pImage);
        const uint32_t px = uint32_t(x) * w / 1024u, py = uint32_t(y) * h / 768u;
        RGBQUAD c{};
        if (px >= w || py >= h || !FreeImage_GetPixelColor(pImage, px, h - 1 - py, &c)) return 0;
        return uint32_t(c.rgbRed) << 16 | uint32_t(c.rgbGreen) << 8 | c.rgbBlue;
    }
    // Some pixel of the box is near white.
    bool HasWhite(int32_t x, int32_t y, int32_t w, int32_t h) const {
        for (int32_t v = y; v < y + h; ++v)
            for (int32_t u = x; u < x + w; ++u) {
                const uint32_t c = At(u, v);
                if ((c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) > 200) return true;
            }
        return false;
    }
};
int R(uint32_t c) { return int(c >> 16 & 0xFF); }
int G(uint32_t c) { return int(c >> 8 & 0xFF); }
int B(uint32_t c) { return int(c & 0xFF); }
bool Green(uint32_t c) { return G(c) > R(c) + 40 && G(c) > B(c) + 40; }
std::string Hex(uint32_t c) {
    char s[8];
    std::snprintf(s, sizeof s, "%06X", c);
    return s;
}

class BuddiesPairRun : public TestSupport::FrontEndPairFixture {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        TestSupport::UseDisplayForSdl(m_Display);
        FrontEndPairFixture::SetUp();
        // Nobody is anybody's buddy or ignored to begin with.
        for (TestServices::SAccount& a : m_World.accounts) {
            a.buddies.clear();
            a.ignored.clear();
        }
    }
    static std::string Out(const TestSupport::CFrontEndProcess& run) {
        std::string out;
        for (const std::string& line : run.Lines()) out += line + "\n";
        return out;
    }
    // The texts from the window's row x that the probes from the frame on
    // showed.
    static std::vector<TestSupport::SDrawnText> WindowTexts(const TestSupport::CFrontEndProcess& run, int32_t from) {
        std::vector<TestSupport::SDrawnText> texts;
        const std::string out = Out(run);
        for (int32_t i = 0; i < c_iProbes; ++i)
            for (const TestSupport::SDrawnText& t : TestSupport::DrawnTexts(out, from + c_iProbeStep * i))
                if (t.iX >= c_iRowX && t.iX < c_iRowX + 40) texts.push_back(t);
        return texts;
    }
    static bool Drawn(const std::vector<TestSupport::SDrawnText>& texts, const std::string& text, int32_t y) {
        for (const TestSupport::SDrawnText& t : texts)
            if (t.strText == text && t.iY == y) return true;
        return false;
    }
    // Ann drawn on GL, Bob on the null backend: one software-rendered
    // client keeps both in step on the real clock.
    bool RunPair(const std::string& annScript, const std::string& bobScript, int32_t frames) {
        const auto arguments = [&](const std::string& client, const char* backend) {
            return std::vector<std::string>{"--tree",   Tree(client).string(), "--clock",   "real",
                                            "--frames", std::to_string(frames), "--backend", backend};
        };
        const std::filesystem::path program = ZENTRO_BINARY_DIR "/zentro-frontend";
        if (!m_Host.Start(program, m_Dir / "host", arguments("host", "gl"), annScript) ||
            !m_Joiner.Start(program, m_Dir / "joiner", arguments("joiner", "null"), bobScript))
            return false;
        const int32_t seconds = 60 + frames / 25;
        m_iHostExit = m_Host.Wait(seconds);
        m_iJoinerExit = m_Joiner.Wait(seconds);
        return true;
    }
    TestSupport::XvfbServer m_Display;
};

TEST_F(BuddiesPairRun, AnnFindsAndAsksBobWhoAcceptsThenTheyChat) {
    ASSERT_NO_FATAL_FAILURE(StartServices());
    // Script lines do not wait for awaits: each step leaves room for the
    // other client's.
    const std::string ann = TestSupport::LogInScript("ann", "ann-pass") + Click("150", c_szFindBuddy) +
                            "170 type \"Bob\"\n180 key Return\n+1 await texts \"Bob\" within 100\n" +
                            Click("240", c_szFirstResult) + Click("250", c_szAddBuddy) +
                            "+1 await texts \"request has been sent\" within 150\n320 shot ann-sent\n" + Probes(322) +
                            "400 key Return\n401 await texts \"has accepted your buddy request\" within 350\n"
                            "760 key Return\n950 shot ann-list\n" + Click("1000", GroupRow(1)) +
                            "1060 type \"hello bob\"\n1070 key Return\n+1 await texts \"> hello bob\" within 100\n";
    // Bob's own list learns of Ann as lists do, at his next log-in: Escape
    // docks his window, Escape again and Return log him out; his name and
    // password are kept for the log-in; his window's Activate opens it.
    const std::string bob = TestSupport::LogInScript("bob", "bob-pass") +
                            "250 await texts \"wants to be your buddy\" within 250\n"
                            "510 key Return\n560 key Escape\n570 key Escape\n580 key Return\n"
                            "581 await screen 1 within 200\n700 key Return\n701 await screen 2 within 300\n" +
                            Click("780", c_szActivate) + Probes(850) + Probes(1200) + Click("1230", GroupRow(0)) +
                            "+1 await texts \"> hello bob\" within 100\n";
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    // The shots go where the runs start.
    std::filesystem::current_path(m_Dir, ec);
    const bool ran = RunPair(ann, bob, 1400);
    std::filesystem::current_path(here, ec);
    ASSERT_TRUE(ran);
    EXPECT_EQ(m_iHostExit, 0) << Prints();
    EXPECT_EQ(m_iJoinerExit, 0) << Prints();
    for (const TestSupport::CFrontEndProcess* run : {&m_Host, &m_Joiner}) EXPECT_EQ(run->Count("failed await"), 0);

    // Bob lists Ann online, under its heading (his texts; Ann's list is
    // checked by its pixels below).
    const std::vector<TestSupport::SDrawnText> listed = WindowTexts(m_Joiner, 850);
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_TRUE(Drawn(listed, c_aszHeadings[k], c_iBandTop + c_iGroupStep * k)) << c_aszHeadings[k];
    EXPECT_TRUE(Drawn(listed, "Ann", c_iBandTop + c_iGroupStep + c_iFirstRow)) << Out(m_Joiner);
    // Ann's line came to Bob: she moved to his messages, and her chat shows it.
    EXPECT_TRUE(Drawn(WindowTexts(m_Joiner, 1200), "Ann", c_iBandTop + c_iFirstRow)) << Out(m_Joiner);
    EXPECT_GT(m_Joiner.FrameOf("awaited texts > hello bob"), 1230) << Prints();
    EXPECT_GT(m_Host.FrameOf("awaited texts > hello bob"), 1070) << Prints();

    // Ann's window: white heading text at each heading's row, the separator
    // line under each of the first three groups, nothing just below it.
    SShot list, sent;
    ASSERT_TRUE(list.Load(m_Dir / "ann-list.png"));
    for (int32_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(c_aszHeadings[k]);
        const int32_t heading = c_iBandTop + c_iGroupStep * k;
        EXPECT_TRUE(list.HasWhite(c_iRowX, heading + 2, 80, 20));
        if (k < 3) {
            EXPECT_TRUE(list.HasWhite(c_iRowX + 40, heading + 47, 100, 3)) << Hex(list.At(c_iRowX + 40, heading + 48));
        }
        EXPECT_FALSE(list.HasWhite(c_iRowX + 40, heading + 50, 100, 4)) << Hex(list.At(c_iRowX + 40, heading + 51));
    }
    // Bob's name in the online group's row, in its green.
    bool onlineGreen = false;
    const int32_t row = c_iBandTop + c_iGroupStep + c_iFirstRow;
    for (int32_t v = row; v < row + 19 && !onlineGreen; ++v)
        for (int32_t u = c_iRowX + 28; u < c_iRowX + 90 && !onlineGreen; ++u) {
            const uint32_t c = list.At(u, v);
            onlineGreen = G(c) > 200 && R(c) < 90 && B(c) < 90;
        }
    EXPECT_TRUE(onlineGreen) << Hex(list.At(c_iRowX + 40, row + 9));

    // Ann's request-sent notice: light green at both sides of its message
    // line, mirrored about the window's middle.
    ASSERT_TRUE(sent.Load(m_Dir / "ann-sent.png"));
    const TestSupport::SDrawnText* message = nullptr;
    const std::vector<TestSupport::SDrawnText> shown = TestSupport::DrawnTexts(Out(m_Host));
    for (const TestSupport::SDrawnText& t : shown)
        if (t.iFrame >= 322 && t.strText.find("request has been sent") != std::string::npos) message = &t;
    ASSERT_NE(message, nullptr) << Out(m_Host);
    const int32_t y = message->iY + message->iHeight / 2;
    int32_t border = -1;
    for (int32_t x = message->iX - 1; x > 0 && border < 0; --x)
        if (Green(sent.At(x, y))) border = x;
    ASSERT_GT(border, message->iX - 120) << Hex(sent.At(message->iX - 60, y));
    EXPECT_TRUE(Green(sent.At(1023 - border, y))) << Hex(sent.At(1023 - border, y));
}

} // namespace
