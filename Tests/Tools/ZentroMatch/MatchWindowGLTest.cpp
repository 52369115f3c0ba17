// zentro-match drawing in a window on the GL backend under a virtual display:
// what it shows where its screen points say, and that drawing it changes
// nothing the match prints.
#include <sys/wait.h>

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "TestSupport/KeptScreenshot.h"
#include "TestSupport/ScratchDir.h"
#include "TestSupport/XvfbServer.h"

namespace {

const std::string c_strProgram = std::string(ZENTRO_BINARY_DIR) + "/Tools/ZentroMatch/zentro-match";

struct SRGB {
    int r = 0, g = 0, b = 0;
};

class MatchWindowGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
    }
    // Runs zentro-match in the scratch folder, stdout to out, stderr to err;
    // the exit code. A drawn half on software GL beside a loaded build can
    // take minutes.
    int Run(const std::string& args, const std::string& out, bool window) {
        const std::string env = window ? "DISPLAY=" + m_Display.Display() +
                                             " ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
                                             " SDL_VIDEODRIVER=x11 "
                                       : std::string();
        const std::string command = "cd " + m_Dir.Path().string() + " && " + env +
                                    "SDL_AUDIODRIVER=dummy timeout 600 " + c_strProgram + " " + args + " >" + out +
                                    " 2>" + out + ".err";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Text(const std::string& name) const {
        std::ifstream in(m_Dir.Path() / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TestSupport::XvfbServer m_Display;
    TestSupport::ScratchDir m_Dir;
};

SRGB At(FIBITMAP* image, int x, int y) {
    RGBQUAD c{};
    FreeImage_GetPixelColor(image, (unsigned)x, FreeImage_GetHeight(image) - 1 - (unsigned)y, &c);
    return {c.rgbRed, c.rgbGreen, c.rgbBlue};
}

// The pixels of the square of half side 4 round (x, y): the points are the
// centres of small shapes, a pixel or two off where the shape is thin.
std::vector<SRGB> Around(FIBITMAP* image, int x, int y) {
    std::vector<SRGB> out;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) out.push_back(At(image, x + dx, y + dy));
    return out;
}

bool Near(const SRGB& c, uint32_t rgb, int tolerance) {
    return std::abs(c.r - (int)(rgb >> 16 & 0xFF)) <= tolerance &&
           std::abs(c.g - (int)(rgb >> 8 & 0xFF)) <= tolerance && std::abs(c.b - (int)(rgb & 0xFF)) <= tolerance;
}

bool OnScreen(double x, double y) { return x >= 8 && x < 1024 - 8 && y >= 8 && y < 768 - 8; }

// Frame 260 of seed 3: the ball rolls from the kick-off among the players.
TEST_F(MatchWindowGLTest, TheBallAndTheKitsShowWhereTheScreenPointsSay) {
    ASSERT_EQ(Run("--window --seed 3 --game-length 0.5 --frames 262 --screen-points 260 --screenshot 260=shot.png",
                  "out.txt", true),
              0)
        << Text("out.txt.err");
    const std::string out = Text("out.txt");
    FIBITMAP* image = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "shot.png").c_str(), 0);
    ASSERT_NE(image, nullptr) << Text("out.txt.err");
    std::error_code ec;
    std::filesystem::copy_file(m_Dir.Path() / "shot.png", TestSupport::KeptImagePath("MatchWindowGLTest", "shot.png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    ASSERT_EQ(FreeImage_GetWidth(image), 1024u);
    ASSERT_EQ(FreeImage_GetHeight(image), 768u);

    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("frame 260: screen ball (\\S+) (\\S+)"))) << out;
    const double bx = std::stod(m[1]), by = std::stod(m[2]);
    ASSERT_TRUE(OnScreen(bx, by)) << out;
    // The ball's checks: its texture's light and dark colours.
    const std::vector<SRGB> ball = Around(image, (int)bx, (int)by);
    EXPECT_TRUE(std::any_of(ball.begin(), ball.end(),
                            [](const SRGB& c) { return Near(c, 0xF4F4F4, 24) || Near(c, 0x202020, 24); }))
        << "ball at " << bx << ", " << by;

    int torsos = 0;
    const std::regex line("frame 260: screen (\\d)\\.(\\d) feet \\S+ \\S+ torso (\\S+) (\\S+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
        const double x = std::stod((*it)[3]), y = std::stod((*it)[4]);
        if (!OnScreen(x, y)) continue;
        ++torsos;
        // The kit as drawn: the light grey of its texture, lit, never the
        // clear colour alone.
        const std::vector<SRGB> torso = Around(image, (int)x, (int)y);
        const SRGB brightest = *std::max_element(
            torso.begin(), torso.end(), [](const SRGB& a, const SRGB& b) { return a.r + a.g + a.b < b.r + b.g + b.b; });
        EXPECT_TRUE(Near(brightest, 0xE8E8E8, 32))
            << "player " << (*it)[1] << "." << (*it)[2] << " at " << x << ", " << y << " is " << brightest.r << " "
            << brightest.g << " " << brightest.b;
    }
    EXPECT_GE(torsos, 3) << out;
    FreeImage_Unload(image);
}

// Frame 260 of seed 3 looks across the pitch from the near side: the far
// crowd section stands over the far touch line wearing one of the crowd's
// blue textures (unlit, at its ambient half and dimmed by the distance fog,
// so told by its hue: blue well over red, and over green).
TEST_F(MatchWindowGLTest, TheFarCrowdSectionShowsTheCrowdsBlue) {
    ASSERT_EQ(Run("--window --seed 3 --game-length 0.5 --frames 262 --screen-points 260 --screenshot 260=crowd.png",
                  "out.txt", true),
              0)
        << Text("out.txt.err");
    const std::string out = Text("out.txt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("frame 260: screen crowd 1 (\\S+) (\\S+)"))) << out;
    const double x = std::stod(m[1]), y = std::stod(m[2]);
    ASSERT_TRUE(OnScreen(x, y)) << out;
    FIBITMAP* image = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "crowd.png").c_str(), 0);
    ASSERT_NE(image, nullptr) << Text("out.txt.err");
    for (const SRGB& c : Around(image, (int)x, (int)y))
        EXPECT_TRUE(c.b >= 24 && c.b >= 2 * c.r && c.b > c.g) << c.r << " " << c.g << " " << c.b;
    // The pitch in front of it is no such blue.
    const SRGB grass = At(image, (int)x, 600);
    EXPECT_GT(grass.g, grass.r) << grass.r << " " << grass.g << " " << grass.b;
    FreeImage_Unload(image);
}

// The installed adverts show on the boards and the pitch. Run in a folder
// holding the game tree's "Advertising": each board face on the screen shows
// its generated stripes (unlit, at the stadium's ambient half; a centre on
// the edge of two stripes shows a mix of them), and the pitch advert's disc
// lies over the centre spot's grass, blended by its alpha (0xC0) and the
// overlay's (0.375). The same frame without the folder gives the grass.
TEST_F(MatchWindowGLTest, TheBoardsAndThePitchShowTheInstalledAdverts) {
    const std::string args = "--window --seed 3 --game-length 0.5 --frames 262 --screen-points 260 ";
    ASSERT_EQ(Run(args + "--screenshot 260=plain.png", "plain.txt", true), 0) << Text("plain.txt.err");
    std::filesystem::create_directory_symlink(std::string(ZENTRO_BINARY_DIR) + "/GameTree/Advertising",
                                              m_Dir.Path() / "Advertising");
    ASSERT_EQ(Run(args + "--screenshot 260=adverts.png", "adverts.txt", true), 0) << Text("adverts.txt.err");
    std::error_code ec;
    std::filesystem::copy_file(m_Dir.Path() / "adverts.png",
                               TestSupport::KeptImagePath("MatchWindowGLTest", "adverts.png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    FIBITMAP* plain = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "plain.png").c_str(), 0);
    FIBITMAP* adverts = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "adverts.png").c_str(), 0);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(adverts, nullptr);
    // The stripes of AdBoard01 to AdBoard08 as generated.
    const uint32_t stripes[8][2] = {{0xE0A020, 0x805010}, {0x40C040, 0x206020}, {0x4060E0, 0x203080},
                                    {0xC040C0, 0x602060}, {0x40C0C0, 0x206060}, {0xE0E040, 0x808020},
                                    {0xE06040, 0x803020}, {0x8080E0, 0x404080}};
    const auto striped = [&](const SRGB& c, int board) {
        for (int step = 0; step <= 20; ++step) {
            const double t = step / 20.0;
            const auto mix = [&](int shift) {
                return 0.5 * (t * (stripes[board][0] >> shift & 0xFF) + (1 - t) * (stripes[board][1] >> shift & 0xFF));
            };
            if (std::abs(c.r - mix(16)) <= 24 && std::abs(c.g - mix(8)) <= 24 && std::abs(c.b - mix(0)) <= 24)
                return true;
        }
        return false;
    };
    const std::string out = Text("adverts.txt");
    int seen = 0;
    const std::regex line("frame 260: screen board (\\d)\\.(\\d+) (\\S+) (\\S+) (\\S+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
        const int board = std::stoi((*it)[1]) - 1;
        const double x = std::stod((*it)[3]), y = std::stod((*it)[4]), depth = std::stod((*it)[5]);
        if (depth <= 0 || !OnScreen(x, y)) continue;
        ++seen;
        const SRGB c = At(adverts, (int)x, (int)y);
        EXPECT_TRUE(striped(c, board)) << "board " << board + 1 << " at " << x << "," << y << ": " << c.r << " " << c.g
                                       << " " << c.b;
        const SRGB before = At(plain, (int)x, (int)y);
        EXPECT_FALSE(striped(before, board)) << before.r << " " << before.g << " " << before.b;
    }
    EXPECT_GE(seen, 1) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("frame 260: screen pitch advert (\\S+) (\\S+) (\\S+)"))) << out;
    const double px = std::stod(m[1]), py = std::stod(m[2]);
    ASSERT_TRUE(OnScreen(px, py)) << out;
    const SRGB grass = At(plain, (int)px, (int)py), logo = At(adverts, (int)px, (int)py);
    const double alpha = 0.375 * 0xC0 / 255.0;
    const auto blended = [&](int g) { return g * (1 - alpha) + 0xF0 * alpha; };
    EXPECT_NEAR(logo.r, blended(grass.r), 24) << grass.r << " " << grass.g << " " << grass.b;
    EXPECT_NEAR(logo.g, blended(grass.g), 24);
    EXPECT_NEAR(logo.b, blended(grass.b), 24);
    FreeImage_Unload(plain);
    FreeImage_Unload(adverts);
}

// The local user's kick-off pass leaves at 324: his kick bar stays shown for
// 100 frames, its gauge right of him in the kick bar's colour (blended over
// the grass), the low kick's icon beside it; before his kick, nothing there.
TEST_F(MatchWindowGLTest, TheKickBarShowsBesideTheLocalUsersKicker) {
    const std::string input = std::string(ZENTRO_SOURCE_DIR) + "/Tests/Tools/ZentroMatch/Input/kickoff-taker.txt";
    ASSERT_EQ(Run("--window --seed 3 --game-length 0.5 --trace --frames 345 --input 0.4=" + input +
                      " --screen-points 340 --screenshot 290=before.png --screenshot 340=kick.png",
                  "kick.txt", true),
              0)
        << Text("kick.txt.err");
    const std::string out = Text("kick.txt");
    ASSERT_NE(out.find("frame 324: 0.4 kicks (type 0)"), std::string::npos) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("frame 340: screen 0\\.4 feet (\\S+) (\\S+)"))) << out;
    const int x = (int)std::stod(m[1]), y = (int)std::stod(m[2]);
    ASSERT_TRUE(OnScreen(x, y)) << out;
    // Gauge-coloured and icon-coloured pixels right of his body and above his
    // feet.
    const auto count = [&](const char* file, auto&& like) {
        FIBITMAP* image = FreeImage_Load(FIF_PNG, (m_Dir.Path() / file).c_str(), 0);
        EXPECT_NE(image, nullptr) << file;
        if (!image) return -1;
        int n = 0;
        for (int py = std::max(y - 150, 0); py < std::min(y + 40, 768); ++py)
            for (int px = x + 30; px < std::min(x + 160, 1024); ++px) n += like(At(image, px, py));
        FreeImage_Unload(image);
        return n;
    };
    // The gauge's amber (FFD020 at alpha 9F over the grass) is yellow: red
    // and green alike and high, blue low, which neither grass nor kits are.
    const auto gauge = [](const SRGB& c) { return c.r > 150 && c.g > 150 && c.b < 80 && std::abs(c.r - c.g) < 40; };
    const auto icon = [](const SRGB& c) { return c.b > 150 && c.r < 120 && c.b > c.g; };
    std::error_code ec;
    std::filesystem::copy_file(m_Dir.Path() / "kick.png", TestSupport::KeptImagePath("MatchWindowGLTest", "kick.png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    EXPECT_GT(count("kick.png", gauge), 100) << "no gauge beside " << x << ", " << y;
    EXPECT_GT(count("kick.png", icon), 100) << "no low kick's icon beside " << x << ", " << y;
    EXPECT_EQ(count("before.png", gauge), 0);
    EXPECT_EQ(count("before.png", icon), 0);
}

// How many pixels of the rectangle are white: the scoreboard's clock glyphs.
int WhitePixels(FIBITMAP* image, int x0, int y0, int x1, int y1) {
    int white = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const SRGB c = At(image, x, y);
            if (c.r >= 240 && c.g >= 240 && c.b >= 240) ++white;
        }
    return white;
}

// Seed 3 kicks off at frame 103: before it the scoreboard is hidden, in the
// first half its clock is written over the panel.
TEST_F(MatchWindowGLTest, TheScoreboardClockShowsInTheFirstHalfAndNotBeforeTheKickOff) {
    ASSERT_EQ(Run("--window --seed 3 --game-length 0.5 --frames 264 --trace --screenshot 50=pre.png "
                  "--screenshot 262=first.png",
                  "out.txt", true),
              0)
        << Text("out.txt.err");
    ASSERT_NE(Text("out.txt").find("frame 103: FirstHalf"), std::string::npos) << Text("out.txt");
    for (const char* name : {"pre.png", "first.png"}) {
        std::error_code ec;
        std::filesystem::copy_file(m_Dir.Path() / name, TestSupport::KeptImagePath("MatchWindowGLTest", name),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    FIBITMAP* pre = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "pre.png").c_str(), 0);
    FIBITMAP* first = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "first.png").c_str(), 0);
    ASSERT_NE(pre, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(WhitePixels(pre, 160, 30, 250, 66), 0);
    EXPECT_GT(WhitePixels(first, 160, 30, 250, 66), 100);
    FreeImage_Unload(pre);
    FreeImage_Unload(first);
}

// Seed 33 of a 3-minute match gives its first corner at frame 1187; 20
// frames on the Corner picture has grown over the screen's centre.
TEST_F(MatchWindowGLTest, TwentyFramesIntoACornerItsPictureShowsAtTheCentre) {
    ASSERT_EQ(
        Run("--window --seed 33 --game-length 3 --frames 1209 --trace --screenshot 1207=corner.png", "out.txt", true),
        0)
        << Text("out.txt.err");
    ASSERT_NE(Text("out.txt").find("frame 1187: corner to"), std::string::npos) << Text("out.txt");
    std::error_code ec;
    std::filesystem::copy_file(m_Dir.Path() / "corner.png",
                               TestSupport::KeptImagePath("MatchWindowGLTest", "corner.png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    FIBITMAP* image = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "corner.png").c_str(), 0);
    ASSERT_NE(image, nullptr);
    // The generated Corner picture's colour.
    const SRGB c = At(image, 512, 320);
    EXPECT_TRUE(Near(c, 0x20C0E0, 8)) << c.r << " " << c.g << " " << c.b;
    FreeImage_Unload(image);
}

// Seed 9 of one-minute halves: 0.4's goal at frame 1098 goes into team 1's
// net in front of the camera following him; 22 frames on the goal's point
// shows the net's white lit at the midday ambient (a light grey) over most
// of the square round it, which neither the grass nor the stands are.
TEST_F(MatchWindowGLTest, AFewFramesAfterAGoalTheGoalsPointShowsTheNet) {
    ASSERT_EQ(Run("--window --seed 9 --game-length 1 --frames 1122 --trace --screen-points 1120 "
                  "--screenshot 1120=net.png",
                  "out.txt", true),
              0)
        << Text("out.txt.err");
    const std::string out = Text("out.txt");
    ASSERT_NE(out.find("frame 1098: goal for team 0, 1-0, scorer 0.4"), std::string::npos) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("frame 1120: screen goal 1 (\\S+) (\\S+)"))) << out;
    const double x = std::stod(m[1]), y = std::stod(m[2]);
    ASSERT_TRUE(OnScreen(x, y)) << out;
    std::error_code ec;
    std::filesystem::copy_file(m_Dir.Path() / "net.png", TestSupport::KeptImagePath("MatchWindowGLTest", "net.png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    FIBITMAP* image = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "net.png").c_str(), 0);
    ASSERT_NE(image, nullptr);
    const std::vector<SRGB> around = Around(image, (int)x, (int)y);
    // The net's white lit grey, over whatever advert the board behind carries:
    // a light neutral, which neither the grass nor the stands are.
    const auto net = std::count_if(around.begin(), around.end(), [](const SRGB& c) {
        return std::abs(c.r - c.g) <= 12 && std::abs(c.g - c.b) <= 12 && c.r >= 120 && c.r <= 235;
    });
    // The roof's edge crosses the square's top rows.
    EXPECT_GE(net, (long)around.size() / 3) << "at " << x << ", " << y;
    FreeImage_Unload(image);
}

// The point where the label of a player is written: his body's origin
// (about 260 up from the feet by the printed feet and torso at 0 and 120)
// raised by 170.
struct SLabelPoint {
    std::string strSlot;
    double x = 0.0, y = 0.0;
};
std::vector<SLabelPoint> LabelPoints(const std::string& out, int frame) {
    std::vector<SLabelPoint> points;
    const std::regex line("frame " + std::to_string(frame) +
                          ": screen (\\d\\.\\d) feet (\\S+) (\\S+) torso (\\S+) (\\S+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
        const double fx = std::stod((*it)[2]), fy = std::stod((*it)[3]), tx = std::stod((*it)[4]),
                     ty = std::stod((*it)[5]);
        constexpr double c_dLabelHeight = 260.0 / 120.0;
        points.push_back({(*it)[1], fx + (tx - fx) * c_dLabelHeight, fy + (ty - fy) * c_dLabelHeight});
    }
    return points;
}

// One match with everything on: rain at night, the 3D radar (drawn from the
// main camera, as the shoulder camera a player's user looks through shows
// none), names on, the local user's slot played from a file. In one picture,
// 16 frames after his kick-off pass: the radar's ball blob over its pitch's
// centre, the scoreboard's clock, a computer player's name above him, the
// stamina fill left of the local player and his kick bar right of him. At
// 450 the ball has gone off the left of the screen: the offscreen marker's
// disc stands at the left margin, where at 340 there is none. The radar's
// camera changes nothing the match prints, and without it the radar draws
// nothing there.
TEST_F(MatchWindowGLTest, EveryOverlayShowsAtItsPointInOnePicture) {
    const std::string input = std::string(ZENTRO_SOURCE_DIR) + "/Tests/Tools/ZentroMatch/Input/kickoff-taker.txt";
    const std::string args =
        "--seed 3 --game-length 0.5 --trace --frames 455 --weather 3 --time-of-day 3 --input 0.4=" + input;
    ASSERT_EQ(Run(args + " --screen-points 340", "headless.txt", false), 0) << Text("headless.txt.err");
    ASSERT_EQ(Run(args + " --screen-points 450", "away.txt", false), 0) << Text("away.txt.err");
    ASSERT_EQ(Run(args + " --window --radar-main-camera --screen-points 340 --screenshot 340=all.png "
                         "--screenshot 450=away.png",
                  "all.txt", true),
              0)
        << Text("all.txt.err");
    ASSERT_EQ(Run(args + " --window --screenshot 340=plain.png", "plain.txt", true), 0) << Text("plain.txt.err");
    const std::string out = Text("all.txt");
    // Only a drawn stadium has crowd sections and advert faces to print.
    EXPECT_EQ(std::regex_replace(out, std::regex("frame 340: screen (crowd|board|pitch advert) [^\n]*\n"), ""),
              Text("headless.txt"));
    ASSERT_NE(out.find("frame 324: 0.4 kicks (type 0)"), std::string::npos) << out;
    std::error_code ec;
    std::filesystem::copy_file(m_Dir.Path() / "all.png", TestSupport::KeptImagePath("MatchWindowGLTest", "all.png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    FIBITMAP* image = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "all.png").c_str(), 0);
    FIBITMAP* plain = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "plain.png").c_str(), 0);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(plain, nullptr);
    const auto count = [](FIBITMAP* picture, int x0, int y0, int x1, int y1, auto&& like) {
        int n = 0;
        for (int y = std::max(y0, 0); y <= std::min(y1, 767); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, 1023); ++x) n += like(At(picture, x, y));
        return n;
    };
    const auto white = [](const SRGB& c) { return c.r >= 230 && c.g >= 230 && c.b >= 230; };
    const auto cyan = [](const SRGB& c) { return c.r < 80 && c.g > 180 && c.b > 180; };
    const auto fill = [](const SRGB& c) { return Near(c, 0x30E040, 16); };
    const auto gauge = [](const SRGB& c) { return c.r > 150 && c.g > 150 && c.b < 80 && std::abs(c.r - c.g) < 40; };

    // The radar's viewport (320, 568, 384, 192) looks at the pitch's centre,
    // where the kick-off's ball still lies, from 15000 away.
    EXPECT_GT(count(image, 492, 645, 532, 680, white), 10) << "no ball blob at the radar's centre";
    EXPECT_EQ(count(plain, 492, 645, 532, 680, white), 0) << "a radar without the main camera";
    // Its pitch lies faintly over the grass: every point of the quad's middle
    // that no blob covers differs from the plain picture; the viewport's
    // corner, outside the quad, does not.
    int covered = 0, tinted = 0;
    for (int y = 640; y <= 705; ++y)
        for (int x = 420; x <= 600; ++x) {
            const SRGB c = At(image, x, y), p = At(plain, x, y);
            if (white(c)) continue;
            ++covered;
            tinted += c.r != p.r || c.g != p.g || c.b != p.b;
        }
    EXPECT_GT(tinted, covered * 9 / 10) << "no radar pitch: " << tinted << " of " << covered;
    const auto same = [&](int x, int y) {
        const SRGB c = At(image, x, y), p = At(plain, x, y);
        return c.r == p.r && c.g == p.g && c.b == p.b;
    };
    EXPECT_TRUE(same(330, 580) && same(690, 580)) << "the radar's pitch past its corners";
    EXPECT_GT(count(image, 160, 30, 250, 66, white), 100) << "no clock";

    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("frame 340: screen 0\\.4 feet (\\S+) (\\S+)"))) << out;
    const int fx = (int)std::stod(m[1]), fy = (int)std::stod(m[2]);
    ASSERT_TRUE(OnScreen(fx, fy)) << out;
    EXPECT_GT(count(image, fx - 60, fy - 80, fx - 20, fy, fill), 50) << "no stamina fill left of " << fx << ", " << fy;
    EXPECT_GT(count(image, fx + 30, fy - 150, fx + 160, fy + 40, gauge), 100) << "no kick bar right of " << fx;

    int labelled = 0, seen = 0;
    for (const SLabelPoint& p : LabelPoints(out, 340)) {
        if (p.strSlot == "0.4" || !OnScreen(p.x, p.y)) continue;
        ++seen;
        labelled += count(image, (int)p.x - 40, (int)p.y - 12, (int)p.x + 40, (int)p.y + 12, cyan) > 10;
    }
    EXPECT_GE(seen, 2) << out;
    EXPECT_GE(labelled, 1) << "no computer player's name above him";

    const std::string away = Text("away.txt");
    ASSERT_TRUE(std::regex_search(away, m, std::regex("frame 450: screen ball (\\S+) (\\S+) (\\S+)"))) << away;
    ASSERT_LT(std::stod(m[1]), 0.0) << "the ball is not off the left of the screen";
    ASSERT_GT(std::stod(m[3]), 0.0);
    FIBITMAP* marked = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "away.png").c_str(), 0);
    ASSERT_NE(marked, nullptr);
    std::filesystem::copy_file(m_Dir.Path() / "away.png", TestSupport::KeptImagePath("MatchWindowGLTest", "away.png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
    // The disc in its light or its dark phase, over the grass below the
    // stands: a neutral light or a near black, which grass and rain are not.
    const auto disc = [](const SRGB& c) {
        const bool neutral = std::abs(c.r - c.g) < 30 && std::abs(c.g - c.b) < 30;
        return (neutral && c.r >= 180) || (c.r < 70 && c.g < 90 && c.b < 70);
    };
    const int onMarked = count(marked, 8, 240, 110, 760, disc), onBefore = count(image, 8, 240, 110, 760, disc);
    EXPECT_GT(onMarked, 1000) << "no offscreen marker at the left margin";
    EXPECT_LT(onBefore, 100);
    FreeImage_Unload(marked);
    FreeImage_Unload(image);
    FreeImage_Unload(plain);
}

TEST_F(MatchWindowGLTest, TheWindowedMatchPrintsWhatAHeadlessOnePrints) {
    const std::string args = "--seed 4 --game-length 0.5 --trace --summary";
    ASSERT_EQ(Run(args, "headless.txt", false), 0) << Text("headless.txt.err");
    ASSERT_EQ(Run(args + " --window --screenshot 500=a.png --screenshot 900=b.png", "window.txt", true), 0)
        << Text("window.txt.err");
    EXPECT_EQ(Text("window.txt"), Text("headless.txt"));
    EXPECT_TRUE(std::filesystem::exists(m_Dir.Path() / "a.png"));
    EXPECT_TRUE(std::filesystem::exists(m_Dir.Path() / "b.png"));
}

// A replay played back in a window shows its panel and prints what the
// headless playback prints. In the first half the phase strip under the
// slider is green at a first-half frame's x and red over the pre-match
// stretch; while it plays, the Play and Pause place shows the Pause
// button's texture.
TEST_F(MatchWindowGLTest, AReplayInAWindowShowsItsPanelAndPrintsWhatHeadlessPlaybackPrints) {
    ASSERT_EQ(Run("--seed 3 --game-length 0.5 --save-replay r.rpl", "save.txt", false), 0) << Text("save.txt.err");
    const std::string args = "--play-replay r.rpl --trace --summary";
    ASSERT_EQ(Run(args, "headless.txt", false), 0) << Text("headless.txt.err");
    ASSERT_EQ(Run(args + " --window --screenshot 1200=first.png", "window.txt", true), 0) << Text("window.txt.err");
    const std::string printed = Text("window.txt");
    EXPECT_EQ(printed, Text("headless.txt"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(printed, m, std::regex("frame (\\d+): FirstHalf")));
    const int firstHalf = std::stoi(m[1]);
    ASSERT_TRUE(std::regex_search(printed, m, std::regex("frame (\\d+): HalfTime")));
    const int halfTime = std::stoi(m[1]);
    ASSERT_TRUE(std::regex_search(printed, m, std::regex("final: frame (\\d+)")));
    const int end = std::stoi(m[1]);
    ASSERT_LT(1200, halfTime);
    // The groove runs from x 320 for 384, inside the slider's end margins of 6.
    const auto stripX = [end](int frame) { return int(326.0 + 372.0 * frame / end + 0.5); };
    FIBITMAP* image = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "first.png").c_str(), 0);
    ASSERT_NE(image, nullptr);
    const SRGB green = At(image, stripX((firstHalf + 600) / 2), 748);
    const SRGB red = At(image, stripX(firstHalf / 2), 748);
    EXPECT_GT(green.g - green.r, 40) << green.r << " " << green.g << " " << green.b;
    EXPECT_GT(red.r - green.r, 20) << red.r << " " << red.g << " " << red.b;
    EXPECT_GT(green.g - red.g, 10);
    // Play and Pause share the rectangle (512, 632, 64, 64).
    for (const SRGB& c : {At(image, 520, 640), At(image, 544, 664), At(image, 568, 688)})
        EXPECT_TRUE(Near(c, 0xE0C020, 8)) << c.r << " " << c.g << " " << c.b;
    FreeImage_Unload(image);
}

// The weather seen: the sun's square at its point; a rainy night lit darker
// than the afternoon (the stands hide the sky from this camera: its draw is
// checked on the null device); the computer players stand on their yellow
// marks.
TEST_F(MatchWindowGLTest, TheSunTheComputerPlayersMarksAndTheDarkerRainyNightShow) {
    const std::string args = "--window --seed 3 --game-length 0.5 --frames 262 --screen-points 260 ";
    ASSERT_EQ(Run(args + "--weather 0 --time-of-day 1 --screenshot 260=sun.png", "sun.txt", true), 0)
        << Text("sun.txt.err");
    ASSERT_EQ(Run(args + "--weather 3 --time-of-day 3 --screenshot 260=rain.png", "rain.txt", true), 0)
        << Text("rain.txt.err");
    std::error_code ec;
    for (const char* name : {"sun.png", "rain.png"})
        std::filesystem::copy_file(m_Dir.Path() / name, TestSupport::KeptImagePath("MatchWindowGLTest", name),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    FIBITMAP* sun = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "sun.png").c_str(), 0);
    FIBITMAP* rain = FreeImage_Load(FIF_PNG, (m_Dir.Path() / "rain.png").c_str(), 0);
    ASSERT_NE(sun, nullptr);
    ASSERT_NE(rain, nullptr);
    for (const auto& [x, y] : {std::pair(4, 4), std::pair(512, 150), std::pair(100, 300)}) {
        const SRGB day = At(sun, x, y), night = At(rain, x, y);
        EXPECT_LT(10 * (night.r + night.g + night.b), 9 * (day.r + day.g + day.b))
            << x << "," << y << ": " << night.r << " " << night.g << " " << night.b << " against " << day.r << " "
            << day.g << " " << day.b;
    }

    const std::string out = Text("sun.txt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("frame 260: screen sun (\\S+) (\\S+) (\\S+)"))) << out;
    const double sx = std::stod(m[1]), sy = std::stod(m[2]), depth = std::stod(m[3]);
    if (depth > 0 && OnScreen(sx, sy)) {
        const SRGB centre = At(sun, (int)sx, (int)sy);
        EXPECT_GT(centre.r + centre.g + centre.b, 600) << "the sun at " << sx << ", " << sy;
    }
    // The computer players' feet stand on yellow (red and green high, blue
    // low); the local slot (0.4) has his ring instead, and the ball
    // carrier's glow may cover one mark.
    int marked = 0, seen = 0;
    const std::regex line("frame 260: screen (\\d)\\.(\\d) feet (\\S+) (\\S+) torso");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
        const double x = std::stod((*it)[3]), y = std::stod((*it)[4]);
        if (!OnScreen(x, y) || ((*it)[1] == "0" && (*it)[2] == "4")) continue;
        ++seen;
        const std::vector<SRGB> feet = Around(sun, (int)x, (int)y);
        marked += std::any_of(feet.begin(), feet.end(),
                              [](const SRGB& c) { return c.r > 200 && c.g > 200 && c.b < c.r - 60; });
    }
    EXPECT_GE(seen, 3) << out;
    EXPECT_GE(marked, seen - 1) << out;
    EXPECT_GE(marked, 2) << out;
    FreeImage_Unload(sun);
    FreeImage_Unload(rain);
}

// A screenshot whose frame the match never reaches, or whose file cannot be
// written, fails the run.
TEST_F(MatchWindowGLTest, AScreenshotNotTakenFailsTheRun) {
    EXPECT_EQ(Run("--window --seed 4 --game-length 0.5 --frames 50 --screenshot 40=a.png --screenshot 80=late.png",
                  "late.txt", true),
              1);
    EXPECT_NE(Text("late.txt.err").find("frame 80 was not drawn"), std::string::npos) << Text("late.txt.err");
    EXPECT_TRUE(std::filesystem::exists(m_Dir.Path() / "a.png"));
    EXPECT_EQ(Run("--window --seed 4 --game-length 0.5 --frames 50 --screenshot 40=no/such/dir/a.png", "bad.txt", true),
              1);
    EXPECT_NE(Text("bad.txt.err").find("could not be written"), std::string::npos) << Text("bad.txt.err");
}

// Refused before any window opens.
TEST(MatchWindowOptionsTest, BadWindowOptionsAreRefused) {
    struct SCase {
        const char* szArgs;
        const char* szMessage;
    };
    const SCase cases[] = {
        {"--screenshot 10=a.png", "need --window"},
        {"--real-time", "need --window"},
        {"--radar-main-camera", "need --window"},
        {"--window --screenshot 0=a.png", "--screenshot takes F=FILE.png"},
        {"--window --screenshot 10", "--screenshot takes F=FILE.png"},
        {"--window --screenshot x=a.png", "--screenshot takes F=FILE.png"},
        {"--window --screenshot 10=", "--screenshot takes F=FILE.png"},
        {"--window --draw-null", "one at a time"},
    };
    TestSupport::ScratchDir dir;
    for (const SCase& c : cases) {
        const std::string command = "cd " + dir.Path().string() + " && SDL_VIDEODRIVER=offscreen " + c_strProgram +
                                    " " + c.szArgs + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        std::ifstream in(dir.Path() / "err.txt");
        const std::string err(std::istreambuf_iterator<char>(in), {});
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.szArgs;
        EXPECT_NE(err.find(c.szMessage), std::string::npos) << c.szArgs << ": " << err;
    }
}

} // namespace
