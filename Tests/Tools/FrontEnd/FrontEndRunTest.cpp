// zentro-frontend as a program: whole runs of the client's front end in a
// fresh copy of the build's game tree on the null backends.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport/FrontEndProcess.h"
#include "TestSupport/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

struct SResult {
    int iExit = -1;
    std::vector<std::string> lines; // the harness's own: those that start with a frame
    std::string strErrors;
};

class FrontEndRunTest : public ::testing::Test {
protected:
    SResult Run(const std::string& arguments, const std::string& script = "") {
        std::string command = std::string(ZENTRO_BINARY_DIR) + "/zentro-frontend " + arguments;
        if (!script.empty()) {
            const fs::path file = m_Dir.Path() / "script.txt";
            std::ofstream(file) << script;
            command += " --script " + file.string();
        }
        const fs::path errors = m_Dir.Path() / "errors.txt";
        command += " 2>" + errors.string();
        SResult r;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return r;
        char buffer[4096];
        std::string out;
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        const int status = ::pclose(pipe);
        r.iExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(out);
        for (std::string l; std::getline(lines, l);)
            if (!l.empty() && l[0] >= '0' && l[0] <= '9') r.lines.push_back(l);
        std::ifstream e(errors);
        std::ostringstream text;
        text << e.rdbuf();
        r.strErrors = text.str();
        return r;
    }
    static bool Has(const SResult& r, const std::string& line) {
        for (const std::string& l : r.lines)
            if (l == line) return true;
        return false;
    }

    TestSupport::ScratchDir m_Dir;
};

TEST_F(FrontEndRunTest, ANullRunOfFiveHundredFramesEndsAtFrameFiveHundred) {
    const SResult r = Run("--backend null --frames 500");
    EXPECT_EQ(r.iExit, 0) << r.strErrors;
    ASSERT_GE(r.lines.size(), 3u);
    const std::vector<std::string> end(r.lines.end() - 3, r.lines.end());
    EXPECT_EQ(end, (std::vector<std::string>{"500 frames 500", "500 quit frames", "500 failed -"}));
    // Every frame was drawn and slept on the manual clock.
    EXPECT_TRUE(Has(r, "500 drawn 499"));
    EXPECT_TRUE(Has(r, "500 slept 499"));
}

// The run is the script's alone: the same script prints the same twice.
TEST_F(FrontEndRunTest, TwoRunsOfAScriptPrintTheSame) {
    const std::string script = "5 mouse 512 384\n+1 click left\n+3 key Return\n+2 type \"ab\"\n20 slow 45\n25 probe\n";
    const SResult a = Run("--frames 60", script), b = Run("--frames 60", script);
    EXPECT_EQ(a.iExit, 0) << a.strErrors;
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_TRUE(Has(a, "60 frames 60"));
}

// A frame whose logic is slow loses its drawing; frames catch up undrawn and
// unslept until one ends before its deadline. The probes print at the start
// of a frame what the frames before it did.
TEST_F(FrontEndRunTest, ASlowFrameIsUndrawnAndTheFramesAfterItCatchUp) {
    struct SCase {
        int iSlowMs;
        std::vector<std::string> expected; // at frames 10..15
        std::vector<std::string> absent;
    };
    const SCase cases[] = {
        {30, {"10 drawn 9", "12 drawn 10", "12 slept 10"}, {"11 drawn 10", "11 slept 10"}},
        {70, {"10 drawn 9", "14 drawn 10", "14 slept 10"}, {"11 drawn 10", "12 drawn 10", "13 drawn 10"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iSlowMs);
        const SResult r = Run("--frames 20", "10 slow " + std::to_string(c.iSlowMs) + "\n");
        EXPECT_EQ(r.iExit, 0) << r.strErrors;
        for (const std::string& l : c.expected) EXPECT_TRUE(Has(r, l)) << l;
        for (const std::string& l : c.absent) EXPECT_FALSE(Has(r, l)) << l;
    }
}

TEST_F(FrontEndRunTest, HowARunEnds) {
    struct SCase {
        const char* szScript;
        int iExit;
        std::vector<std::string> end;
    };
    const SCase cases[] = {
        // The window closes at once; the loop sees it at the next pump.
        {"30 close\n", 0, {"31 frames 31", "31 quit close", "31 failed -"}},
        {"5 await drawn 1000 within 10\n", 3, {"16 frames 16", "16 quit await", "16 failed -"}},
        {"5 await drawn 8 within 10\n", 0, {"40 frames 40", "40 quit frames", "40 failed -"}},
        {"5 wait drawn 1000 within 10\n", 3, {"16 frames 16", "16 quit wait", "16 failed -"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szScript);
        const SResult r = Run("--frames 40", c.szScript);
        EXPECT_EQ(r.iExit, c.iExit) << r.strErrors;
        ASSERT_GE(r.lines.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(r.lines.end() - 3, r.lines.end()), c.end);
    }
}

// A wait holds the lines after it, absolute ones too, by the frames it
// waited; an await set after it counts its frames from where it was set.
TEST_F(FrontEndRunTest, AWaitHoldsTheLinesAfterIt) {
    const SResult r = Run("--frames 60",
                          "5 wait drawn 20 within 40\n+0 shot a\n+3 shot b\n12 shot c\n"
                          "13 await drawn 1000 within 2\n");
    EXPECT_EQ(r.iExit, 3) << r.strErrors;
    int32_t at = -1;
    for (const std::string& l : r.lines)
        if (l.find(" waited drawn 20") != std::string::npos) at = std::stoi(l);
    ASSERT_GT(at, 5) << "the wait held no frame";
    const int32_t held = at - 5;
    // The null backend refuses shots, by a line at each one's frame.
    EXPECT_TRUE(Has(r, std::to_string(at) + " shot a refused: no GL backend"));
    EXPECT_TRUE(Has(r, std::to_string(at + 3) + " shot b refused: no GL backend"));
    EXPECT_TRUE(Has(r, std::to_string(12 + held) + " shot c refused: no GL backend"));
    EXPECT_TRUE(Has(r, std::to_string(13 + held + 3) + " failed await drawn 1000"));
}

// A line or an argument the harness cannot read ends it before the client
// starts, named.
TEST_F(FrontEndRunTest, ABadLineOrArgumentIsNamedAndNothingRuns) {
    const SResult line = Run("--frames 40", "5 probe\n10 mouse 5000 0\n");
    EXPECT_EQ(line.iExit, 2);
    EXPECT_NE(line.strErrors.find("script.txt:2: expected X Y within -2048..4096: 10 mouse 5000 0"), std::string::npos)
        << line.strErrors;
    EXPECT_TRUE(line.lines.empty());
    struct SCase {
        const char* szArguments;
        const char* szNamed;
    };
    const SCase cases[] = {
        {"--backend vulkan", "--backend vulkan: expected null or gl"},
        {"--frames 0", "--frames 0: bad frame count"},
        {"--pace x", "--pace x: bad milliseconds"},
        {"--sing", "--sing: unknown argument"},
        {"--clock fast", "--clock fast: expected manual or real"},
        {"--home", "--home: expected a folder"},
        {"--game-minutes 0.4", "--game-minutes 0.4: expected minutes from 0.5 to 255"},
        {"--game-minutes 256", "--game-minutes 256: expected minutes from 0.5 to 255"},
        {"--game-minutes 5x", "--game-minutes 5x: expected minutes from 0.5 to 255"},
        {"--match-seed 0", "--match-seed 0: expected a seed from 1"},
        {"--match-seed one", "--match-seed one: expected a seed from 1"},
    };
    for (const SCase& c : cases) {
        const SResult r = Run(c.szArguments);
        EXPECT_EQ(r.iExit, 2) << c.szArguments;
        EXPECT_NE(r.strErrors.find(c.szNamed), std::string::npos) << r.strErrors;
    }
}

// Without its splash the front end loads nothing more and the run ends at
// once, the splash named.
TEST_F(FrontEndRunTest, ATreeWithoutTheSplashEndsAtOnceNamingIt) {
    const fs::path tree = m_Dir.Path() / "tree";
    fs::copy(fs::path(ZENTRO_BINARY_DIR) / "GameTree", tree, fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(tree / "Assets/Texture/Localised/English/SplashScreen.jpg"));
    const SResult r = Run("--frames 40 --tree " + tree.string());
    EXPECT_EQ(r.iExit, 1) << r.strErrors;
    EXPECT_TRUE(Has(r, "0 failed load Localised/English/SplashScreen")) << r.strErrors;
    EXPECT_TRUE(Has(r, "0 frames 0"));
    // The engine's loader names it too.
    EXPECT_NE(r.strErrors.find("\"Localised/English/SplashScreen\" load failed"), std::string::npos) << r.strErrors;
}

// Every report the client makes is printed with the frame it was made in,
// whether or not its category is switched on.
TEST_F(FrontEndRunTest, ReportsArePrintedWithTheirFrame) {
    const SResult r = Run("--frames 20");
    EXPECT_EQ(r.iExit, 0) << r.strErrors;
    auto find = [&](const std::string& start) {
        for (const std::string& l : r.lines)
            if (l.rfind(start, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(find("0 event Success 0 StartupSuccessful, build date: "));
    EXPECT_TRUE(Has(r, "20 event MasterClient 0 Shutdown"));
    // Before the run's end lines.
    ASSERT_GE(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[r.lines.size() - 4], "20 event MasterClient 0 Shutdown");
}

// The screen manager's probes: the log-in screen from the first frame, no
// overlay, no pre-game.
TEST_F(FrontEndRunTest, TheScreenProbesReadTheScreenManager) {
    const SResult r = Run("--backend null --frames 5");
    EXPECT_EQ(r.iExit, 0) << r.strErrors;
    EXPECT_TRUE(Has(r, "1 screen 1 LogIn"));
    EXPECT_TRUE(Has(r, "1 overlay 0 None"));
    EXPECT_TRUE(Has(r, "1 pregame 0"));
}

// A probe line prints every probe; the objects' probes, unchanged, are not
// printed again, while the frame counts print as they change.
TEST_F(FrontEndRunTest, AProbeLinePrintsEveryProbeAndChangesPrintOnTheirOwn) {
    const SResult r = Run("--frames 12", "5 probe\n");
    EXPECT_EQ(r.iExit, 0) << r.strErrors;
    for (const char* line : {"5 drawn 4", "5 slept 4", "5 screen 1 LogIn", "5 overlay 0 None", "5 pregame 0",
                             "5 dialog 0", "5 queue none"})
        EXPECT_TRUE(Has(r, line)) << line;
    EXPECT_TRUE(Has(r, "6 drawn 5"));
    for (const std::string& l : r.lines)
        for (const char* probe : {" screen ", " overlay ", " pregame ", " dialog ", " queue "})
            if (l.find(probe) != std::string::npos) EXPECT_TRUE(l.rfind("5 ", 0) == 0 || l.rfind("1 ", 0) == 0) << l;
}

} // namespace

namespace {

// The texts drawn: an await is met by a text that contains its value and
// names it with its place and colour; a probe line prints each text of the
// last drawn frame.
TEST_F(FrontEndRunTest, TheTextsProbeSeesWhatTheFrameDrew) {
    const SResult r = Run("--frames 60", "5 await texts \"Log In\" within 40\n50 probe texts\n");
    EXPECT_EQ(r.iExit, 0) << r.strErrors;
    const auto starting = [&](const std::string& start) {
        std::vector<std::string> found;
        for (const std::string& l : r.lines)
            if (l.rfind(start, 0) == 0) found.push_back(l);
        return found;
    };
    std::vector<std::string> awaited;
    for (const std::string& l : r.lines)
        if (l.find(" awaited texts Log In: ") != std::string::npos) awaited.push_back(l);
    ASSERT_EQ(awaited.size(), 1u);
    // "F awaited texts Log In: X Y HEIGHT 0xAARRGGBB TEXT"
    std::istringstream a(awaited[0].substr(awaited[0].find(": ") + 2));
    int x = -1, y = -1, height = -1;
    std::string colour, text;
    a >> x >> y >> height >> colour;
    std::getline(a, text);
    EXPECT_NE(x, -1);
    EXPECT_GT(y, 0);
    EXPECT_GT(height, 0);
    EXPECT_LT(height, 100);
    EXPECT_EQ(colour.size(), 10u);
    EXPECT_EQ(colour.rfind("0x", 0), 0u);
    EXPECT_NE(text.find("Log In"), std::string::npos);
    const std::vector<std::string> texts = starting("50 text ");
    EXPECT_GT(texts.size(), 3u);
    // The log-in panel has slid in: its button's label stands on the screen.
    bool logIn = false;
    for (const std::string& l : texts) {
        std::istringstream t(l.substr(std::string("50 text ").size()));
        int tx = -1, ty = -1;
        t >> tx >> ty;
        logIn |= l.find(" Log In") != std::string::npos && tx > 0 && tx < 1024 && ty > 0 && ty < 768;
    }
    EXPECT_TRUE(logIn);
    // A text never drawn fails its await.
    const SResult never = Run("--frames 60", "5 await texts \"No such words\" within 20\n");
    EXPECT_EQ(never.iExit, 3);
    EXPECT_TRUE(Has(never, "26 failed await texts No such words"));
}

// The match's probes read the match modules: no slot filled, no host status,
// the phase and whole seconds of the match clock, before any match.
TEST_F(FrontEndRunTest, TheMatchProbesPrintBeforeAnyMatch) {
    const SResult r = Run("--frames 10", "5 probe\n");
    EXPECT_EQ(r.iExit, 0) << r.strErrors;
    for (const char* line : {"5 slots 00000 00000", "5 hoststatus 0"}) EXPECT_TRUE(Has(r, line)) << line;
    bool state = false;
    for (const std::string& l : r.lines) state |= l.rfind("5 gamestate ", 0) == 0;
    EXPECT_TRUE(state);
    // An await's value is met by the probe's leading words.
    EXPECT_EQ(Run("--frames 10", "2 await screen 1 within 5\n").iExit, 0);
    EXPECT_EQ(Run("--frames 10", "2 await slots 00000 within 5\n").iExit, 0);
    EXPECT_EQ(Run("--frames 10", "2 await slots 0000 within 5\n").iExit, 3) << "a word is met whole";
}

// Two runs at once in one tree: with user folders of their own both run;
// sharing them, the instance lock refuses the second to start.
TEST_F(FrontEndRunTest, RunsSideBySideNeedUserFoldersOfTheirOwn) {
    const fs::path tree = m_Dir.Path() / "tree";
    fs::copy(fs::path(ZENTRO_BINARY_DIR) / "GameTree", tree, fs::copy_options::recursive);
    struct SCase {
        bool bShared;
        std::vector<int> exits; // sorted
    };
    for (const SCase& c : {SCase{false, {0, 0}}, SCase{true, {0, 1}}}) {
        SCOPED_TRACE(c.bShared);
        TestSupport::CFrontEndProcess runs[2];
        for (int i = 0; i < 2; ++i) {
            const fs::path home = m_Dir.Path() / (c.bShared ? "home" : "home" + std::to_string(i));
            ASSERT_TRUE(runs[i].Start(
                fs::path(ZENTRO_BINARY_DIR) / "zentro-frontend",
                m_Dir.Path() / (std::to_string(c.bShared) + std::to_string(i)),
                {"--tree", tree.string(), "--home", home.string(), "--clock", "real", "--frames", "150"}, ""));
        }
        std::vector<int> exits = {runs[0].Wait(120), runs[1].Wait(120)};
        std::sort(exits.begin(), exits.end());
        EXPECT_EQ(exits, c.exits) << runs[0].Errors() << runs[1].Errors();
    }
}

// On the real clock the frames take their time: 100 of them two seconds at
// least; the manual clock runs them as fast as it can.
TEST_F(FrontEndRunTest, TheRealClockTakesTheFramesTime) {
    const auto start = std::chrono::steady_clock::now();
    const SResult r = Run("--clock real --frames 100");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.iExit, 0) << r.strErrors;
    EXPECT_TRUE(Has(r, "100 frames 100"));
    EXPECT_GE(seconds, 1.9);
}

} // namespace
