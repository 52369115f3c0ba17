// A match entered from the whole front end, run by the harness on the null
// backends: the match's frames count as the front end's, the script's lines
// reach its input at their frames, and its probes follow the match. One run
// per case (one process each).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Application/System/FsSystem.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "FrontEndRun.h"
#include "FrontEndScript.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"

namespace {

// The frame the match is entered at, and the frames it ran through.
constexpr int32_t c_iEnterFrame = 20;
int32_t g_iFramesInMatch = 0, g_iLeftAt = -1;
int32_t g_iMode = eGameMode_LocalMatch;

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

// A run whose frames end inside an online match leaves it there: the online
// loop would start the next match, and the run would never end.
TEST_F(FrontEndMatchRunTest, ARunEndingInsideAMatchLeavesIt) {
    g_iMode = eGameMode_OnlineMatch;
    ASSERT_EQ(Run("", 200), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_EQ(g_iLeftAt, 201) << m_Out.str();
    EXPECT_TRUE(Printed("201 quit frames")) << m_Out.str();
}

} // namespace
