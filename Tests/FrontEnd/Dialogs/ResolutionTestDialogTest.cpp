// The display-mode question: kept by Yes or closing, reverted by No or by
// 750 frames without an answer while the window has the focus.
#include <SDL_scancode.h>

#include "DialogsFixture.h"

using namespace DialogsTest;

namespace {

// Puts the new mode into FsSystem and the old one into m_World, opens the question and feeds it
// frames. Run calls ResolutionTestDialog.Process inside each frame, so frames passed to Run are
// frames the countdown can use. The outcome is read from FsSystem and from the calls m_World
// recorded.
class ResolutionTestDialogTest : public DialogsFixture {
protected:
    void SetUp() override {
        DialogsFixture::SetUp();
        // The new mode is on; the tab remembers the old one.
        FsSystem.m_bFullScreen = true;
        FsSystem.m_bAntiAliasing = true;
        FsSystem.m_iDisplayModeIndex = 0;
        m_World.bRememberedFull = false;
        m_World.bRememberedAA = false;
        m_World.iRememberedMode = 0;
    }
    // FsSystem is global, so the flags are put back before the next test sees them.
    void TearDown() override {
        FsSystem.m_bFullScreen = false;
        FsSystem.m_bAntiAliasing = false;
        DialogsFixture::TearDown();
    }
    // The same input goes into every frame of the run, so a single key press is a run of one
    // frame.
    void Run(int32_t frames, const GuiTest::Input& in = {}) {
        for (int32_t i = 0; i < frames; ++i) Frame(in, [] { ResolutionTestDialog.Process(); });
    }
    bool Reverted() const {
        // "00 0" is full screen off, anti-aliasing off and mode 0, the remembered values from
        // SetUp.
        for (const std::string& c : m_World.calls)
            if (c == "ShowDisplaySettings 00 0") return true;
        return false;
    }
};

TEST_F(ResolutionTestDialogTest, SevenHundredFiftyFocusedFramesRevertTheModeAndTheTabsControls) {
    ResolutionTestDialog.Open();
    EXPECT_EQ(m_World.calls, (std::vector<std::string>{"GeneralSound"}));
    // Whole seconds left, plus one: 750 frames show 16.
    Run(1);
    EXPECT_EQ(Text(ResolutionTestDialog.CountDownText()->m_pText), "Restoring the old mode in 16 seconds");
    // 1 + 748 = 749 frames: less than a whole second is left, so 0 + 1 shows as 1.
    Run(748);
    EXPECT_TRUE(ResolutionTestDialog.IsActive());
    EXPECT_EQ(Text(ResolutionTestDialog.CountDownText()->m_pText), "Restoring the old mode in 1 seconds");
    EXPECT_FALSE(Reverted());
    Run(1);
    EXPECT_FALSE(ResolutionTestDialog.IsActive());
    EXPECT_TRUE(Reverted());
    EXPECT_FALSE(FsSystem.m_bFullScreen);
    EXPECT_FALSE(FsSystem.m_bAntiAliasing);
}

TEST_F(ResolutionTestDialogTest, FramesWithoutTheFocusDoNotCount) {
    ResolutionTestDialog.Open();
    // The loss of focus lasts until a later input gives it back. The losing frame does not count
    // either, so 750 remain after 1001 frames.
    Run(1, {.focus = 0});
    Run(1000);
    EXPECT_TRUE(ResolutionTestDialog.IsActive());
    EXPECT_EQ(ResolutionTestDialog.FramesLeft(), 750);
    Run(1, {.focus = 1});
    // 1 + 749 = 750, so the frame that regains the focus counts.
    Run(749);
    EXPECT_FALSE(ResolutionTestDialog.IsActive());
    EXPECT_TRUE(Reverted());
}

// Enter answers Yes, Escape No.
TEST_F(ResolutionTestDialogTest, YesInTheLastFrameKeepsTheModeAndNoRevertsAtOnce) {
    ResolutionTestDialog.Open();
    Run(749);
    ASSERT_EQ(ResolutionTestDialog.FramesLeft(), 1);
    // The answer comes in the frame that would otherwise run the count out, and the answer wins.
    Run(1, {.scanCode = SDL_SCANCODE_RETURN});
    EXPECT_FALSE(ResolutionTestDialog.IsActive());
    EXPECT_FALSE(Reverted());
    EXPECT_EQ(m_World.calls.back(), "RememberDisplaySettings 11 0");
    EXPECT_TRUE(FsSystem.m_bFullScreen);

    // Reverted searches the whole record, so it starts empty for the second opening. The mode kept
    // above is still on and can be reverted.
    m_World.calls.clear();
    ResolutionTestDialog.Open();
    Run(10);
    Run(1, {.scanCode = SDL_SCANCODE_ESCAPE});
    EXPECT_FALSE(ResolutionTestDialog.IsActive());
    EXPECT_TRUE(Reverted());
    EXPECT_FALSE(FsSystem.m_bFullScreen);
}

TEST_F(ResolutionTestDialogTest, OpeningAgainRestartsTheCount) {
    ResolutionTestDialog.Open();
    Run(300);
    EXPECT_EQ(ResolutionTestDialog.FramesLeft(), 450);
    // Opened while still active: the 450 frames left are replaced by a full 750, and 749 more do
    // not end it.
    ResolutionTestDialog.Open();
    EXPECT_EQ(ResolutionTestDialog.FramesLeft(), 750);
    Run(749);
    EXPECT_TRUE(ResolutionTestDialog.IsActive());
}

} // namespace
