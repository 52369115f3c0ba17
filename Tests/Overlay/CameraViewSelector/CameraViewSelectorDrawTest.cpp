// The view selector's spinner from the front end's templates, on the null
// backends: its arrows' keys, and where it is drawn.
#include <gtest/gtest.h>

#include "FactoryFixture.h"
#include "Game/Game/Game.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Participants/LocalUserSpectating.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/CameraViewSelector/CameraViewSelector.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"

namespace {

// Answers for the two service hooks, kept at namespace scope because the lambdas that return them
// capture nothing.
bool s_bSpectating = false, s_bPanelHidden = false;

// Runs the real selector and spinner and replaces only two services: whether the user is
// spectating, and whether the replay panel is hidden. The match's mode and state are globals, so
// they are saved and put back around each test.
class CameraViewSelectorDrawTest : public FactoryTest::FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        // The icons and the component factory are created before the selector's Init, which builds
        // its spinner from the factory's templates.
        ASSERT_TRUE(IconManager.Create()) << AllMessages();
        ASSERT_TRUE(UIComponentFactory.Create()) << AllMessages();
        ASSERT_TRUE(CameraViewSelector.Init());
        ASSERT_NE(CameraViewSelector.Spinner(), nullptr);
        CameraViewSelector.LookUpTexts();
        CameraViewSelector.Reset();
        // The hooks read the flags at call time, so a test only sets a flag and has no need to
        // install a hook again.
        ParticipantServices.IsSpectating = [] { return s_bSpectating; };
        MatchPresentationServices.AreReplayControlsHidden = [] { return s_bPanelHidden; };
        m_iGameMode = GameMode;
        // Saved before the next line overwrites it, otherwise TearDown would restore the test's
        // own value.
        m_iGameState = GameState.State;
        GameState.State = eGameState_FirstHalf;
    }
    void TearDown() override {
        GameMode = m_iGameMode;
        GameState.State = m_iGameState;
        SetLocalUserEnteredMatch(false);
        s_bSpectating = s_bPanelHidden = false;
        ParticipantServices.IsSpectating = nullptr;
        MatchPresentationServices.AreReplayControlsHidden = nullptr;
        // The last key belongs to the global Game, so one left over would reach the next test's
        // arrows.
        Game.ClearLastKey();
        CameraViewSelector.Reset();
        // The selector gives up its spinner before the font and the base fixture go.
        CameraViewSelector.Release();
        if (QvGUI.m_pFontType) QvGUI.ReleaseFont();
        FactoryFixture::TearDown();
    }
    int32_t m_iGameMode = 0;
    int32_t m_iGameState = 0;
};

TEST_F(CameraViewSelectorDrawTest, TheSpinnersArrowsAreTransientOnTheLeftAndRightArrowKeys) {
    const QvHorizSpinnerInst* spinner = CameraViewSelector.Spinner();
    EXPECT_EQ(spinner->m_pFirstArrow->m_iMode, QvButtonMode_Transient);
    EXPECT_EQ(spinner->m_pSecondArrow->m_iMode, QvButtonMode_Transient);
    // 37 and 39 are the key codes of the left and right arrow keys.
    EXPECT_EQ(spinner->m_pFirstArrow->m_iHotKey1, 37);
    EXPECT_EQ(spinner->m_pSecondArrow->m_iHotKey1, 39);
    EXPECT_EQ(spinner->m_pEditBox->m_Position.x, 362.0f + 22.0f);
    EXPECT_EQ(spinner->m_pEditBox->m_Position.y, 580.0f);
}

// The match's key of the frame reaches the arrows; the one they take is
// spent, another is left for the match.
TEST_F(CameraViewSelectorDrawTest, TheMatchsKeyStepsTheViewsThroughTheArrows) {
    GameMode = eGameMode_ReplayPlayback;
    // A key of 0 afterwards means that the spinner took it. The views wrap around: one step left
    // from 0 lands on 13.
    const struct {
        const char* szName;
        uint32_t uKey;
        int32_t iFrom, iTo;
        uint32_t uKeyAfter;
    } cases[] = {
        {"right from the main view", 39, 0, 1, 0},
        {"left from the main view wraps to the free view", 37, 0, 13, 0},
        {"another key steps nothing", 13, 2, 2, 13},
    };
    for (const auto& c : cases) {
        CameraViewSelector.SetCurrentView(c.iFrom);
        Game.SetLastKey(c.uKey);
        // The order matters: UpdateSpinner hands the frame's key to the arrows, and Update then
        // turns the arrow's press into a change of view.
        CameraViewSelector.UpdateSpinner();
        CameraViewSelector.Update();
        EXPECT_EQ(CameraViewSelector.CurrentView(), c.iTo) << c.szName;
        EXPECT_EQ(Game.LastKey(), c.uKeyAfter) << c.szName;
        // The third case leaves its key 13 in place. It is cleared first so that the extra
        // UpdateSpinner sees no key, and an arrow still held can't affect the next case.
        Game.ClearLastKey();
        CameraViewSelector.UpdateSpinner(); // the arrow lets go
    }
}

TEST_F(CameraViewSelectorDrawTest, ItIsDrawnForAReplayWithItsPanelAndASpectatorInTheMatchView) {
    // The rows come in pairs that differ in one flag: the hidden panel decides for a replay, and
    // having entered the match decides for a spectator.
    const struct {
        const char* szName;
        int32_t iGameMode;
        bool bSpectating, bEntered, bPanelHidden, bDrawn;
    } cases[] = {
        {"a replay with its panel shown", eGameMode_ReplayPlayback, false, false, false, true},
        {"a replay with its panel hidden", eGameMode_ReplayPlayback, false, false, true, false},
        {"a spectator in the match view", eGameMode_OnlineMatch, true, true, false, true},
        {"a spectator not yet in it", eGameMode_OnlineMatch, true, false, false, false},
    };
    for (const auto& c : cases) {
        GameMode = c.iGameMode;
        s_bSpectating = c.bSpectating;
        s_bPanelHidden = c.bPanelHidden;
        // Set for every row, false as well as true, so no row inherits the state of the one
        // before.
        SetLocalUserEnteredMatch(c.bEntered);
        CameraViewSelector.UpdateSpinner();
        // Cleared right before Render, so the count below covers the selector's own draws and
        // nothing else.
        Null()->ClearDraws();
        CameraViewSelector.Render();
        EXPECT_EQ(CameraViewSelector.IsShown(), c.bDrawn) << c.szName;
        // IsShown and the actual draws are checked separately, so a selector that calls itself
        // hidden but still draws would fail.
        if (c.bDrawn)
            EXPECT_GE(Null()->Draws().size(), 1u) << c.szName;
        else
            EXPECT_EQ(Null()->Draws().size(), 0u) << c.szName;
    }
}

} // namespace
