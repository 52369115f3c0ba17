// A match entered from the whole front end, run by the harness on the null
// backends: the match's frames count as the front end's, the script's lines
// reach its input at their frames, and its probes follow the match. One run
// per case (one process each).
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "Application/System/FsSystem.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "FrontEndRun.h"
#include "FrontEndScript.h"
#include "Game/Game/Game.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"

namespace {

// The frame the match is entered at, and the frames it ran through.
constexpr int32_t c_iEnterFrame = 20;
int32_t g_iFramesInMatch = 0, g_iLeftAt = -1;
int32_t g_iMode = eGameMode_LocalMatch;
// The match's final state taken after it was left, as zentro-match takes it.
std::string g_strFinal;

class FrontEndMatchRunTest : public ::testing::Test {
protected:
    int Run(const std::string& script, int32_t frames) {
        FrontEndRun::SOptions options;
        options.iFrames = frames;
        std::string error;
        EXPECT_TRUE(FrontEndScript::Parse(script, "script", options.script, error)) << error;
        options.afterInstall = [] {
            UserInterfaceNeighbours.Animate = [] {
                ScreenManager.Animate();
                if (FsSystem.m_iFrameCounter != c_iEnterFrame) return;
                // A match of the computer's players, entered as the front
                // end enters any match.
                GameMode = g_iMode;
                const int32_t entered = FsSystem.m_iFrameCounter;
                UserInterface.EnterGame();
                g_iFramesInMatch = FsSystem.m_iFrameCounter - entered;
                g_iLeftAt = FsSystem.m_iFrameCounter;
                SSnapShot record;
                Game.SetGameEntered(true);
                TakeSnapShot(record);
                Game.SetGameEntered(false);
                char text[96];
                std::snprintf(text, sizeof text, "digest %08x checksum %08x score %d-%d",
                              GetSnapShotDigest(record), GetSnapShotCheckSum(record), MatchScore.m_Teams[0].m_iGoals,
                              MatchScore.m_Teams[1].m_iGoals);
                g_strFinal = text;
            };
        };
        return FrontEndRun::Run(options, m_Out);
    }
    bool Printed(const std::string& line) const { return m_Out.str().find("\n" + line + "\n") != std::string::npos; }
    std::ostringstream m_Out;
};

// The match's frames go on with the system's count, and the script's lines
// reach the match's own input at their frames: Escape at frame 300 ends the
// local match in the frame after its line. The probes follow the match's
// slots and host status.
TEST_F(FrontEndMatchRunTest, TheScriptsKeyEndsALocalMatchAtItsFrame) {
    ASSERT_EQ(Run("100 await gamestate 1 within 5\n300 key Escape\n", 400), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_TRUE(Printed("21 slots 13333 13333")) << m_Out.str();
    EXPECT_TRUE(Printed("21 hoststatus 1")) << m_Out.str();
    EXPECT_EQ(g_iLeftAt, 301) << m_Out.str();
    EXPECT_EQ(g_iFramesInMatch, 301 - c_iEnterFrame);
    EXPECT_TRUE(Printed("101 awaited gamestate 1")) << m_Out.str();
}

// The mode follows the match in and out; the points name the ball and each
// footballer's torso on the screen; the end is the left match's final state.
TEST_F(FrontEndMatchRunTest, TheModePointsAndEndProbesFollowTheMatch) {
    // Return starts the first half, Escape leaves the match.
    ASSERT_EQ(Run("10 probe points\n100 probe points\n110 key Return\n111 await gamestate 2 within 20\n"
                  "300 key Escape\n",
                  400),
              FrontEndRun::eExit_Done)
        << m_Out.str();
    const std::string out = m_Out.str();
    EXPECT_TRUE(Printed("1 mode front end")) << out;
    EXPECT_TRUE(Printed("21 mode local match")) << out;
    EXPECT_TRUE(Printed("10 points -")) << out;
    const size_t at = out.find("\n100 points ball ");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string points = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    for (const char* torso : {", 0.0 ", ", 0.4 ", ", 1.0 ", ", 1.4 "}) EXPECT_NE(points.find(torso), std::string::npos) << points;
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(points.c_str(), "100 points ball %f %f", &x, &y), 2) << points;
    EXPECT_TRUE(x > 0 && x < 1024 && y > 0 && y < 768) << "the kick-off's ball is in view: " << points;
    ASSERT_FALSE(g_strFinal.empty());
    EXPECT_TRUE(Printed(std::to_string(g_iLeftAt) + " end " + g_strFinal) ||
                Printed(std::to_string(g_iLeftAt + 1) + " end " + g_strFinal))
        << g_strFinal << "\n"
        << out;
    EXPECT_TRUE(Printed(std::to_string(g_iLeftAt) + " mode front end") ||
                Printed(std::to_string(g_iLeftAt + 1) + " mode front end"))
        << out;
}

// A run whose frames end inside an online match leaves it there: the online
// loop would start the next match, and the run would never end.
TEST_F(FrontEndMatchRunTest, ARunEndingInsideAMatchLeavesIt) {
    g_iMode = eGameMode_OnlineMatch;
    ASSERT_EQ(Run("", 200), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(g_iLeftAt, 201) << m_Out.str();
    EXPECT_TRUE(Printed("201 quit frames")) << m_Out.str();
}

} // namespace
