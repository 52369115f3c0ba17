// The hints: each localising appends the eight texts and a match's end
// clears them; the selection steps at restarts after play and chooses
// nothing without texts; the line is laid out and drawn in online play only.
#include "Overlay/HintSystem/HintSystem.h"

#include <gtest/gtest.h>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Game/Game/MatchPresentationServices.h"
#include "GuiFixture.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "QvSystem/QvGUI/QvTextBox.h"

using namespace GuiTest;

namespace {

// The hint system is a single shared instance, so its state is reset both before and after each
// test. The font is created before the overlay's Init and released after the overlay, which shows
// its text in a GUI text box.
class HintSystemTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << AllMessages();
        ASSERT_TRUE(HintSystemOverlay.Init());
        CHintSystem::Instance().ResetState();
        m_iSavedMode = GameMode;
    }
    void TearDown() override {
        GameMode = m_iSavedMode;
        // State and play go back to fixed values, while the mode returns to the one saved in
        // SetUp.
        GameState.State = eGameState_PreGame;
        GamePlayState.SetState(eGamePlay_InPlay);
        CHintSystem::Instance().ResetState();
        HintSystemOverlay.Release();
        QvGUI.ReleaseFont();
        GuiFixture::TearDown();
    }
    int32_t m_iSavedMode = 0;
};

TEST_F(HintSystemTest, EachLocalisingAppendsTheEightTextsAndTheMatchEndClearsThem) {
    CHintSystem& hints = CHintSystem::Instance();
    hints.Localise();
    EXPECT_EQ(hints.NumTexts(), 8);
    // A second call does not replace the first eight texts but adds to them, so the list keeps
    // growing until a match's end clears it.
    hints.Localise();
    EXPECT_EQ(hints.NumTexts(), 16);
    // The match's end reaches the list through the presentation services.
    InstallHudOverlays();
    MatchPresentationServices.ClearHints();
    EXPECT_EQ(hints.NumTexts(), 0);
    // The game controller's clear of the active flag, each frame.
    EXPECT_TRUE(hints.IsActive());
    GameControlNeighbours.ClearHintFlag();
    EXPECT_FALSE(hints.IsActive());
    EXPECT_TRUE(UserInterfaceSettings.m_bHintSystemIsActive) << "the user's saved choice is not the match's flag";
}

// A hint is visible during play and hidden at a restart, where the index moves on for the next
// stretch. TakingThrowIn right after ThrowIn stays at 1, because the system no longer remembers
// being in play. After 6 the index returns to 0, so index 7 is not reached.
TEST_F(HintSystemTest, TheSelectionStepsAtEachRestartAfterPlayAndSkipsTheEighthText) {
    CHintSystem& hints = CHintSystem::Instance();
    hints.Localise();
    GameState.State = eGameState_FirstHalf;
    struct Step {
        int32_t play;
        int32_t index;
        bool shown;
    };
    // In play, then restarts: only the first frame after play steps.
    const Step steps[] = {
        {eGamePlay_InPlay, 0, true},    {eGamePlay_ThrowIn, 1, false},      {eGamePlay_TakingThrowIn, 1, false},
        {eGamePlay_InPlay, 1, true},    {eGamePlay_TakingCorner, 2, false}, {eGamePlay_InPlay, 2, true},
        {eGamePlay_GoalKick, 3, false}, {eGamePlay_InPlay, 3, true},        {eGamePlay_FreeKick, 4, false},
        {eGamePlay_InPlay, 4, true},    {eGamePlay_Penalty, 5, false},      {eGamePlay_InPlay, 5, true},
        {eGamePlay_KickOff, 6, false},  {eGamePlay_InPlay, 6, true},        {eGamePlay_ThrowIn, 0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.play);
        GamePlayState.SetState(s.play);
        hints.Update();
        EXPECT_EQ(hints.CurrentIndex(), s.index);
        EXPECT_EQ(HintSystemOverlay.IsShown(), s.shown);
        EXPECT_EQ(hints.WasInPlay(), s.shown);
    }
    // Outside the halves play does not count.
    GameState.State = eGameState_HalfTime;
    // In play by the play state, yet hidden, because the match is at half time.
    GamePlayState.SetState(eGamePlay_InPlay);
    hints.Update();
    EXPECT_FALSE(HintSystemOverlay.IsShown());
}

// Covers both reasons for choosing nothing: first an empty list while active, then a full list
// while inactive. The sequence goes from play to a restart twice and would otherwise leave the
// index at 2. WasInPlay must stay false as well, or a later restart would step the selection.
TEST_F(HintSystemTest, NoHintIsChosenWithoutTextsOrWhileInactive) {
    CHintSystem& hints = CHintSystem::Instance();
    GameState.State = eGameState_FirstHalf;
    for (bool withTexts : {false, true}) {
        hints.ResetState();
        if (withTexts) {
            hints.Localise();
            hints.SetActive(false);
        }
        for (int32_t play : {eGamePlay_InPlay, eGamePlay_ThrowIn, eGamePlay_InPlay, eGamePlay_Corner}) {
            GamePlayState.SetState(play);
            hints.Update();
        }
        EXPECT_EQ(hints.CurrentIndex(), 0);
        EXPECT_FALSE(hints.WasInPlay());
    }
}

TEST_F(HintSystemTest, TheLineIsLaidOutAndDrawnInOnlinePlayOnly) {
    // A text of two lines, with a format that asks for more than it gets.
    GameMode = eGameMode_OnlineMatch;
    // Two placeholders get one argument, so the second becomes empty text rather than a read past
    // the arguments. The bar splits the text into two lines of 20 units each, giving the height of
    // 40 and, with 4 left below, a top edge at 724.
    HintSystemOverlay.Show(u"first %s|second %s", {u"Enter"});
    const QvTextBoxInst* box = HintSystemOverlay.TextBox();
    EXPECT_EQ(std::u16string(box->m_pText), u"first Enter|second ");
    EXPECT_FLOAT_EQ(box->m_Position.x, 16.0f);
    EXPECT_FLOAT_EQ(box->m_Size.x, 1024.0f - 32.0f);
    EXPECT_FLOAT_EQ(box->m_Size.y, 40.0f);
    EXPECT_FLOAT_EQ(box->m_Position.y, 768.0f - 4.0f - 40.0f);
    struct Case {
        int32_t mode;
        bool shown, drawn;
    };
    const Case cases[] = {
        {eGameMode_OnlineMatch, true, true},     {eGameMode_OnlineMatch, false, false},
        {eGameMode_LocalMatch, true, false},     {eGameMode_BootCamp, true, false},
        {eGameMode_ReplayPlayback, true, false},
    };
    // The text shown above stays in place; each case changes just the mode and the shown flag.
    // Being shown is not enough by itself: the last three cases are shown but draw nothing,
    // because the mode is not an online match.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GameMode = c.mode;
        HintSystemOverlay.SetShown(c.shown);
        // Quads from the case before would otherwise count as drawn in this one.
        Null()->ClearDraws();
        HintSystemOverlay.Update();
        HintSystemOverlay.Render();
        EXPECT_EQ(!Quads().empty(), c.drawn);
    }
}

} // namespace
