// zentro-frontend on the GL backend under a virtual display: its shots read
// back at named points.
#include <sys/wait.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport/KeptScreenshot.h"
#include "TestSupport/ScratchDir.h"
#include "TestSupport/XvfbServer.h"

namespace fs = std::filesystem;

namespace {

class FrontEndGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
    }
    // Runs the script in the shots' folder; the exit code.
    int Run(const std::string& script, int frames, const std::string& options = "") {
        std::ofstream(m_Dir.Path() / "script.txt") << script;
        // The GL driver is unloaded before the program ends, so what it keeps
        // cannot be told from a leak of ours: no leak report on this backend.
        const std::string command = "cd " + m_Dir.Path().string() + " && DISPLAY=" + m_Display.Display() +
                                    " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" +
                                    " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 60 " + ZENTRO_BINARY_DIR +
                                    "/zentro-frontend --backend gl " + options + " --frames " + std::to_string(frames) +
                                    " --script script.txt >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Text(const char* name) const {
        std::ifstream in(m_Dir.Path() / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The shot, also kept in the build tree to be looked at.
    FIBITMAP* Shot(const std::string& name) {
        const fs::path file = m_Dir.Path() / (name + ".png");
        FIBITMAP* image = FreeImage_Load(FIF_PNG, file.c_str(), 0);
        if (image) {
            std::error_code ec;
            fs::copy_file(file, TestSupport::KeptImagePath("FrontEndGLTest", name + ".png"),
                          fs::copy_options::overwrite_existing, ec);
        }
        return image;
    }
    // The pixel at (x, y) from the top, 0xRRGGBB.
    static uint32_t At(FIBITMAP* image, int x, int y) {
        RGBQUAD c{};
        FreeImage_GetPixelColor(image, (unsigned)x, FreeImage_GetHeight(image) - 1 - (unsigned)y, &c);
        return (uint32_t)c.rgbRed << 16 | (uint32_t)c.rgbGreen << 8 | c.rgbBlue;
    }
    // Each channel within `tolerance`: the splash is a JPEG, filtered.
    static bool Near(uint32_t a, uint32_t b, int tolerance) {
        for (int shift : {0, 8, 16})
            if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > tolerance) return false;
        return true;
    }

    TestSupport::XvfbServer m_Display;
    TestSupport::ScratchDir m_Dir;
};

// The splash's checks (128 texels, 256 x 192 on the screen) in their two
// colours, as presented before the first frame.
TEST_F(FrontEndGLTest, TheSplashShowsItsColoursBeforeTheFirstFrame) {
    ASSERT_EQ(Run("0 shot splash\n", 3), 0) << Text("err.txt");
    EXPECT_NE(Text("out.txt").find("0 shot splash\n"), std::string::npos) << Text("out.txt");
    FIBITMAP* image = Shot("splash");
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(FreeImage_GetWidth(image), 1024u);
    constexpr uint32_t c_uRed = 0xD02020, c_uBlue = 0x2040D0;
    struct SPoint {
        int x, y;
        uint32_t colour;
    };
    const SPoint points[] = {
        {128, 96, c_uRed}, {384, 96, c_uBlue}, {640, 288, c_uBlue}, {384, 480, c_uBlue}, {896, 672, c_uRed},
    };
    for (const SPoint& p : points)
        EXPECT_TRUE(Near(At(image, p.x, p.y), p.colour, 16))
            << p.x << "," << p.y << ": " << std::hex << At(image, p.x, p.y);
    FreeImage_Unload(image);
}

// The pointer's picture hangs from its hot spot at the top left, wherever
// the scripted mouse took it: the start, and away from it (the pointer goes
// by the mouse device's motion).
TEST_F(FrontEndGLTest, TheMousePointerIsDrawnBelowAndRightOfTheMouse) {
    struct SCase {
        int x, y;
    };
    for (const SCase& c : {SCase{512, 384}, SCase{300, 200}, SCase{700, 600}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const std::string name = "mouse" + std::to_string(c.x);
        ASSERT_EQ(Run("1 mouse " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n4 shot " + name + "\n", 6), 0)
            << Text("err.txt");
        FIBITMAP* image = Shot(name);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(Near(At(image, c.x + 2, c.y + 8), 0xF0E020, 8)) << std::hex << At(image, c.x + 2, c.y + 8);
        // Left of and above the hot spot is the menus' background, not the pointer.
        EXPECT_FALSE(Near(At(image, c.x - 4, c.y - 4), 0xF0E020, 8)) << std::hex << At(image, c.x - 4, c.y - 4);
        FreeImage_Unload(image);
    }
}

// The log-in frame once the logo has slid in: the two bars, the logo and
// the Go Premium picture in their generated colours.
TEST_F(FrontEndGLTest, TheLogInFrameShowsTheBarsLogoAndGoPremiumPicture) {
    ASSERT_EQ(Run("20 shot login\n", 22), 0) << Text("err.txt");
    // The whole front end came up: nothing failed to load, no dialog is up.
    const std::string out = Text("out.txt");
    EXPECT_NE(out.find("1 screen 1 LogIn\n"), std::string::npos) << out;
    EXPECT_NE(out.find("1 dialog 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("22 quit frames\n22 failed -\n"), std::string::npos) << out;
    FIBITMAP* image = Shot("login");
    ASSERT_NE(image, nullptr);
    struct SPoint {
        int x, y;
        uint32_t colour;
    };
    const SPoint points[] = {
        {512, 700, 0x183870}, // the bottom bar
        {600, 60, 0x284888}, // the top bar
        {92, 83, 0xFF8000}, // the logo's centre
        {944, 59, 0xE0C020}, // the Go Premium picture's centre
    };
    for (const SPoint& p : points)
        EXPECT_TRUE(Near(At(image, p.x, p.y), p.colour, 8))
            << p.x << "," << p.y << ": " << std::hex << At(image, p.x, p.y);
    FreeImage_Unload(image);
}

// On the real clock a slow frame makes the next ones late, and a late frame
// is not drawn; the frame an await with a shot is met in is drawn all the
// same, and its picture is the shot taken as the next one starts.
TEST_F(FrontEndGLTest, AnAwaitsShotIsOfTheFrameItWasMetInDrawnHoweverLate) {
    ASSERT_EQ(Run("5 slow 400\n6 await screen 1 shot met\n", 12, "--clock real"), 0) << Text("err.txt");
    const std::string out = Text("out.txt");
    EXPECT_NE(out.find("\n7 awaited screen 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n8 shot met\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n8 drawn "), std::string::npos) << out;
    EXPECT_EQ(out.find("\n7 drawn "), std::string::npos) << out;
    FIBITMAP* image = Shot("met");
    ASSERT_NE(image, nullptr);
    FreeImage_Unload(image);
}

} // namespace
