// The general dialog inside the whole front end, run by the harness on the
// null backends: the probes as messages come and go, and the exits its
// messages start. One run per case (one process each).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Application/System/FsSystem.h"
#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "FrontEndRun.h"
#include "FrontEndScript.h"

namespace {

// What is queued at the start of frame 5.
void (*g_pfnQueue)() = nullptr;

class FrontEndDialogRunTest : public ::testing::Test {
protected:
    int Run(void (*queue)(), const std::string& script, int32_t frames) {
        g_pfnQueue = queue;
        FrontEndRun::SOptions options;
        options.iFrames = frames;
        std::string error;
        EXPECT_TRUE(FrontEndScript::Parse(script, "script", options.script, error)) << error;
        options.afterInstall = [] {
            UserInterfaceNeighbours.Animate = [] {
                if (FsSystem.m_iFrameCounter == 5 && g_pfnQueue) g_pfnQueue();
                ScreenManager.Animate();
            };
        };
        return FrontEndRun::Run(options, m_Out);
    }
    bool Printed(const std::string& line) const { return m_Out.str().find("\n" + line + "\n") != std::string::npos; }
    std::ostringstream m_Out;
};

// Three queued in one frame: the first opens, the others wait in order, and
// each press of Return (seen the frame after its line) closes the current
// one; the next opens in the frame after that, until none is left.
TEST_F(FrontEndDialogRunTest, TheProbesFollowMessagesAsTheyComeAndGo) {
    const char* script = "10 key Return\n20 key Return\n30 key Return\n";
    ASSERT_EQ(Run(
                  [] {
                      GeneralDialog.QueueError(u"A", u"first");
                      GeneralDialog.QueueWarning(u"B", u"second");
                      GeneralDialog.QueueInformation(u"C", u"third");
                  },
                  script, 40),
              FrontEndRun::eExit_Done)
        << m_Out.str();
    const std::string out = m_Out.str();
    for (const char* line : {"1 dialog 0", "1 queue none", "6 dialog 3", "6 queue 2,1", "12 dialog 0", "13 dialog 2",
                             "13 queue 1", "22 dialog 0", "23 dialog 1", "23 queue none", "32 dialog 0"})
        EXPECT_TRUE(Printed(line)) << line << "\n" << out;
    EXPECT_TRUE(Printed("40 quit frames")) << out;
}

// A fatal error's OK ends the client 50 frames on, the installation error's
// 250 (after its download page), each with the whole shut-down. The key
// of the line at frame 10 is pressed in frame 11.
TEST_F(FrontEndDialogRunTest, TheFatalErrorsExitEndsTheRunFiftyFramesAfterThePress) {
    ASSERT_EQ(Run([] { GeneralDialog.QueueFatalError(u"Fatal", u"fatal"); }, "10 key Return\n", 500),
              FrontEndRun::eExit_Done)
        << m_Out.str();
    EXPECT_TRUE(Printed("6 dialog 4")) << m_Out.str();
    EXPECT_TRUE(Printed("12 dialog 0")) << m_Out.str();
    EXPECT_TRUE(Printed("61 quit client")) << m_Out.str();
}

TEST_F(FrontEndDialogRunTest, TheInstallationErrorsExitEndsTheRun250FramesAfterThePress) {
    ASSERT_EQ(Run([] { GeneralDialog.QueueInstallationError(); }, "10 key Return\n", 500), FrontEndRun::eExit_Done)
        << m_Out.str();
    EXPECT_TRUE(Printed("6 dialog 10")) << m_Out.str();
    EXPECT_TRUE(Printed("261 quit client")) << m_Out.str();
}

} // namespace
