// The restart instructions: each restart state's lines for its taker and
// for everybody else, the go frames after a restart and the scorer's blink.
#include "Overlay/MatchNotices/RestartInstructionsOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnglishTable.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "Player/PlayerAttribs.h"

using OverlayTest::English;
using OverlayTest::Formatted;

namespace {

using CRI = CRestartInstructionsOverlay;

// Feeds the overlay hand-made inputs, one restart state at a time, and compares the composed
// lines, their heights and the panel flag with what the taker or an onlooker should see. Compose
// depends on more than its inputs: a restart that has been taken loads a counter of go frames, and
// later calls in play use it up. The order of calls within a test therefore matters, and SetUp
// clears the counter so that no test starts with frames left from another. The last test goes
// through Gather instead, which collects the inputs from the game's own state.
class RestartInstructionsTest : public OverlayTest::EnglishTableTest {
protected:
    void SetUp() override {
        EnglishTableTest::SetUp();
        RestartInstructionsOverlay.Localise();
        RestartInstructionsOverlay.SetGoFrames(0);
    }
    // The default frame, 10, is the first at which the blink shows the kick line, so a test that
    // does not care about blinking gets all the lines.
    static CRI::SInputs Inputs(int32_t state, bool local, int32_t frame = 10) {
        CRI::SInputs in;
        in.iGamePlayState = state;
        in.bLocalTakes = local;
        in.iSeconds = 7;
        in.iFrame = frame;
        const char16_t* keys[] = {u"W", u"S", u"A", u"D", u"LMB"};
        // The loop reads c_iNumKeys entries, so the table above must have at least that many, in
        // the order in which the overlay uses its keys.
        for (int32_t i = 0; i < CRI::c_iNumKeys; ++i) in.asKeys[i] = keys[i];
        in.sScorer = u"Scorer %s";
        return in;
    }
    // The parts of a line that the tests compare. The fit width is reduced to whether there is
    // one, so its exact size is not pinned here.
    struct SLine {
        std::u16string text;
        float y;
        bool fitted;
        bool operator==(const SLine&) const = default;
    };
    static std::vector<SLine> Lines(const CRI::SFrame& f) {
        std::vector<SLine> out;
        for (const SOverlayLine& l : f.lines) out.push_back({l.sText, l.fY, l.fFitWidth > 0.0f});
        return out;
    }
};

// An onlooker gets one unfitted line at 108 and no panel; a taker gets fitted lines ending with
// the seconds. A goal kick has a third view: when the taker's team has the selected player, the
// seconds show alone at 198, without a panel.
TEST_F(RestartInstructionsTest, EachRestartTellsItsTakerWhatToDoAndTheOthersWhoIsTakingIt) {
    const std::u16string seconds = Formatted(u"TGEOSEC", {u"7"});
    const struct {
        int32_t state;
        bool local;
        bool selected;
        std::vector<SLine> lines;
        bool panel;
    } cases[] = {
        {eGamePlay_TakingKickOff,
         true,
         false,
         {{Formatted(u"TGEOKO", {u"LMB"}), 138, true}, {seconds, 168, true}},
         true},
        {eGamePlay_TakingKickOff, false, false, {{English(u"TGEOWKO"), 108, false}}, false},
        {eGamePlay_TakingThrowIn, true, false, {{seconds, 120, true}}, true},
        {eGamePlay_TakingThrowIn, false, false, {{English(u"TGEOWTI"), 108, false}}, false},
        {eGamePlay_TakingCorner, true, false, {{seconds, 138, true}}, true},
        {eGamePlay_TakingCorner, false, false, {{English(u"TGEOWC"), 108, false}}, false},
        {eGamePlay_TakingGoalKick, true, false, {{seconds, 138, true}}, true},
        {eGamePlay_TakingGoalKick, false, true, {{seconds, 198, true}}, false},
        {eGamePlay_TakingGoalKick, false, false, {{English(u"TGEOWGK"), 108, false}}, false},
        {eGamePlay_TakingFreeKick,
         true,
         false,
         {{Formatted(u"TGEOSTR", {u"W", u"S"}), 108, true},
          {Formatted(u"TGEOCUR", {u"A", u"D"}), 138, true},
          {Formatted(u"TGEOKO", {u"LMB"}), 168, true},
          {seconds, 198, true}},
         true},
        {eGamePlay_TakingFreeKick, false, false, {{English(u"TGEOWFK"), 108, false}}, false},
        {eGamePlay_TakingPenalty,
         true,
         false,
         {{Formatted(u"TGEOSTR", {u"W", u"S"}), 108, true},
          {Formatted(u"TGEOCUR", {u"A", u"D"}), 138, true},
          {Formatted(u"TGEOSHO", {u"LMB"}), 168, true},
          {seconds, 198, true}},
         true},
        {eGamePlay_TakingPenalty, false, false, {{English(u"TGEOWP"), 108, false}}, false},
        {eGamePlay_ThrowIn, false, false, {{English(u"TGEOMTI"), 108, false}}, false},
        {eGamePlay_Foul, true, false, {}, false},
        {eGamePlay_NotInPlay, true, false, {}, false},
    };
    // The cases share one overlay and run in order. The throw-in just taken loads the go frames,
    // yet the foul and the ball out of play after it must still come out empty: go belongs to open
    // play.
    for (const auto& c : cases) {
        CRI::SInputs in = Inputs(c.state, c.local);
        in.bTakerTeamHasSelected = c.selected;
        const CRI::SFrame f = RestartInstructionsOverlay.Compose(in);
        EXPECT_EQ(Lines(f), c.lines) << c.state << " local " << c.local;
        EXPECT_EQ(f.bPanel, c.panel) << c.state;
        for (const SOverlayLine& l : f.lines) {
            EXPECT_EQ(l.uColour, CRI::c_uColour);
            EXPECT_EQ(l.fX, 512.0f);
        }
    }
    // A missing key could give the same failure text on both sides of the comparisons above, and
    // they would still pass. This shows that the keys are really in the table.
    for (const std::u16string& t : {English(u"TGEOKO"), English(u"TGEOSEC"), English(u"TGEOSTR")})
        EXPECT_NE(t, MainStringTable_c_szFindStringFailed);
}

TEST_F(RestartInstructionsTest, TheBlinkHidesTheKickLineForTenFramesOfThirty) {
    // The line is hidden while frame % 30 is below 10, so both ends of that range are tried in the
    // first period and the second.
    for (int32_t frame : {0, 9, 30, 39}) {
        const CRI::SFrame f = RestartInstructionsOverlay.Compose(Inputs(eGamePlay_TakingFreeKick, true, frame));
        EXPECT_EQ(f.lines.size(), 3u) << frame;
    }
    for (int32_t frame : {10, 29, 40})
        EXPECT_EQ(RestartInstructionsOverlay.Compose(Inputs(eGamePlay_TakingFreeKick, true, frame)).lines.size(), 4u);
    // At a kick-off the hidden phase takes the seconds away with the kick line, so nothing is
    // left; a free kick keeps its other three lines.
    EXPECT_TRUE(RestartInstructionsOverlay.Compose(Inputs(eGamePlay_TakingKickOff, true, 5)).lines.empty());
}

TEST_F(RestartInstructionsTest, AfterEachRestartGoShowsForAHundredFramesOfPlay) {
    for (int32_t state : {eGamePlay_KickOff, eGamePlay_ThrowIn, eGamePlay_Corner, eGamePlay_GoalKick,
                          eGamePlay_FreeKick, eGamePlay_Penalty}) {
        // Composing the taken restart once loads the counter with 100, and each frame composed in
        // play uses one. The 150 frames run past the end, so the next state starts from an empty
        // counter.
        RestartInstructionsOverlay.Compose(Inputs(state, false));
        ASSERT_EQ(RestartInstructionsOverlay.GoFrames(), 100) << state;
        int32_t shown = 0;
        for (int32_t frame = 0; frame < 150; ++frame) {
            const CRI::SFrame f = RestartInstructionsOverlay.Compose(Inputs(eGamePlay_InPlay, false, frame));
            if (!f.lines.empty()) {
                EXPECT_EQ(f.lines[0].sText, English(u"TGEOGO"));
                EXPECT_EQ(f.lines[0].fY, 108.0f);
                ++shown;
            }
        }
        EXPECT_EQ(shown, 100) << state;
    }
}

TEST_F(RestartInstructionsTest, AfterAGoalTheScorersNameBlinksAsPlainText) {
    // The name shows in the second half of each 50 frames: 24 is the last frame without it, 25 and
    // 49 are the first and last with it, and 50 starts the next period without it.
    for (int32_t frame : {24, 25, 49, 50}) {
        const CRI::SFrame f = RestartInstructionsOverlay.Compose(Inputs(eGamePlay_Goal, false, frame));
        EXPECT_TRUE(f.bPanel);
        // The checks below index the lines, so a short frame has to stop the test here.
        ASSERT_GE(f.lines.size(), 1u);
        EXPECT_EQ(f.lines[0].sText, English(u"TGEOGSB"));
        EXPECT_EQ(f.lines[0].fY, 128.0f);
        const bool named = frame % 50 >= 25;
        ASSERT_EQ(f.lines.size(), named ? 2u : 1u) << frame;
        if (!named) continue;
        EXPECT_EQ(f.lines[1].sText, u"Scorer %s") << "a name is never a format";
        EXPECT_EQ(f.lines[1].uColour, 0xFFFFFFFFu);
        EXPECT_EQ(f.lines[1].fY, 160.0f);
    }
}

// The boot camp counts its own goals past the rules: their scorer is named
// only while the rules have none.
TEST_F(RestartInstructionsTest, ATrainingGoalsScorerIsNamedWhenTheRulesHaveNone) {
    // A scorer left in the rules' record would take precedence over the training one, so the
    // record is emptied first.
    GamePlayState.ResetRestartRecord();
    PlayerAttribs.SetPlayerName(0, 4, u"Trainee");
    CRI::SetTrainingScorer(0, 4);
    EXPECT_EQ(CRI::Gather().sScorer, u"Trainee");
    // A place of (-1, -1) means no training scorer. It gives an empty name and also keeps the
    // stored place from lasting beyond this test.
    CRI::SetTrainingScorer(-1, -1);
    EXPECT_EQ(CRI::Gather().sScorer, u"");
}

} // namespace
