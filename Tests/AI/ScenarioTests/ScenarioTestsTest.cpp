// The AI scenario list in a match: the keys that step through it, the bare
// match every scenario starts from, each scenario's set-up, the instructions
// shown until Enter, the repeated kick, the earnings samples and the idle
// ball.
#include "AI/ScenarioTests/TestList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/ScenarioTests/ScenarioTestNeighbours.h"
#include "AI/ScenarioTests/Scenarios.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/Formation/TeamFormation.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/TeamAI/ZentroAINeighbours.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Earnings/GameEarnings.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

namespace {

// One captured call of the debug text hook; the hook's first float and its last flag are not kept.
struct SText {
    float y, size;
    uint32_t colour;
    std::string text;
};

// The hooks installed in SetUp are lambdas without captures, so they can reach the running test
// only through these file-level variables. SetUp resets them, since they outlive each fixture.
std::vector<SText> s_Texts;
bool s_bRightShift = false;
CTestList* s_pList = nullptr;
std::vector<const CGameEarnings*> s_Shown;

// A match whose AI step is the scenario list's, the debug display captured
// frame by frame.
class ScenarioListTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        s_pList = &list;
        s_Texts.clear();
        s_Shown.clear();
        s_bRightShift = false;
        StartMatch();
        SGameServices services;
        // Runs the list's update in place of the AI step on every frame. It dereferences s_pList,
        // which is why that pointer is set before the services are installed.
        services.ReplaceAIStep = [](void*) { s_pList->Update(); };
        Game.SetServices(services);
        ScenarioTestNeighbours.DrawDebugText = [](float, float y, float size, uint32_t colour, const char* text,
                                                  bool) { s_Texts.push_back({y, size, colour, text}); };
        // Keeps the hook found here so that TearDown can put it back. SetUp must not run twice
        // without a TearDown between, or the test's own lambda would be saved as the original.
        m_pfnKeyDown = ZentroAINeighbours.IsKeyDown.Get();
        ZentroAINeighbours.IsKeyDown = [](int32_t scanCode) {
            return scanCode == CTestList::c_iRightShiftScanCode && s_bRightShift;
        };
        EarningsServices.ShowOverlay = [](const CGameEarnings& e) { s_Shown.push_back(&e); };
        list.Init();
    }
    // The hooks are global and would otherwise stay in place for later tests. Some tests call
    // TearDown and SetUp themselves to get a new match for each case, so the two have to undo each
    // other completely.
    void TearDown() override {
        ScenarioTestNeighbours.DrawDebugText = nullptr;
        ZentroAINeighbours.IsKeyDown = m_pfnKeyDown;
        EarningsServices.ShowOverlay = nullptr;
        s_pList = nullptr;
        MatchFixture::TearDown();
    }
    // The first scenario started (frame 11).
    void StartFirst() {
        while (FrameNumber <= CTestList::c_iFirstFrame) Step();
        // The counter has to pass c_iFirstFrame, not just reach it, before anything runs. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(list.Test(0).m_bIsTestRunning);
    }
    // Steps forward to the scenario and starts it.
    void GoTo(int32_t index) {
        // The index must be one the list has: forward on the last scenario stays there, so GoTo(6)
        // with six scenarios would loop for ever. It must be called with the list still at its
        // first scenario.
        StartFirst();
        while (list.CurrentIndex() < index) Step(CTestList::c_uForwardKey);
        // The key only moves the index and ends the scenario being left; the next update starts
        // the new one.
        Step();
        ASSERT_EQ(list.CurrentIndex(), index);
        ASSERT_TRUE(list.Test(index).m_bIsTestRunning);
    }
    // This frame's texts only.
    std::vector<SText> StepAndShow(uint32_t key = 0) {
        // The hook only appends, so earlier frames' texts have to go first. The result is a copy
        // and survives later steps.
        s_Texts.clear();
        Step(key);
        return s_Texts;
    }
    static bool Shows(const std::vector<SText>& texts, const std::string& text) {
        for (const SText& t : texts)
            if (t.text == text) return true;
        return false;
    }

    CTestList list;
    bool (*m_pfnKeyDown)(int32_t) = nullptr;
};

QvVec3 PosOf(int32_t team, int32_t player) { return PlayerAnim.Inst(team, player).Pos(); }

// Compares x and y only, to within 0.01; a test that cares about height checks z itself.
void ExpectAt(int32_t team, int32_t player, const QvVec3& pos) {
    const QvVec3 at = PosOf(team, player);
    EXPECT_NEAR(at.x, pos.x, 0.01f) << team << "." << player;
    EXPECT_NEAR(at.y, pos.y, 0.01f) << team << "." << player;
}

TEST_F(ScenarioListTest, InitListsTheSixScenariosAndNothingRunsBeforeFrameEleven) {
    EXPECT_EQ(GameState.State, eGameState_BootCamp);
    ASSERT_EQ(list.Count(), 6);
    EXPECT_NE(dynamic_cast<CTest_GameEarningsDisplay*>(&list.Test(0)), nullptr);
    EXPECT_NE(dynamic_cast<CTest_BicycleKick*>(&list.Test(1)), nullptr);
    EXPECT_NE(dynamic_cast<CTest_Header*>(&list.Test(2)), nullptr);
    EXPECT_NE(dynamic_cast<CTest_InterceptToHeader*>(&list.Test(4)), nullptr);
    // A dynamic_cast also succeeds for a class derived from the target, so this check alone would
    // not tell the two header scenarios apart. The next line rules the other one out.
    EXPECT_NE(dynamic_cast<CTest_HeaderShot*>(&list.Test(3)), nullptr);
    EXPECT_EQ(dynamic_cast<CTest_InterceptToHeader*>(&list.Test(3)), nullptr);
    EXPECT_NE(dynamic_cast<CTest_DummyLast*>(&list.Test(5)), nullptr);
    EXPECT_EQ(list.CurrentIndex(), 0);
    while (FrameNumber < CTestList::c_iFirstFrame) Step();
    EXPECT_FALSE(list.Test(0).m_bIsTestRunning);
    EXPECT_EQ(GameState.State, eGameState_BootCamp);
    // This one step both starts the first scenario and takes the match from boot camp into the
    // first half.
    Step();
    EXPECT_TRUE(list.Test(0).m_bIsTestRunning);
    EXPECT_EQ(GameState.State, eGameState_FirstHalf);
    // The match clock is held while the scenarios run.
    StepFrames(200);
    EXPECT_EQ(GameState.State, eGameState_FirstHalf);
    EXPECT_LT(GameState.Seconds, 1.0f);
}

// O goes back unless on the first, P forward unless on the last or with
// right Shift held, Backspace restarts unless right Shift is held.
TEST_F(ScenarioListTest, KeysStepBackForwardAndRestart) {
    struct SCase {
        const char* szWhat;
        int32_t iFrom;
        uint32_t uKey;
        bool bRightShift;
        int32_t iTo;
        // Separate from the index because a restart keeps the index and still ends the scenario.
        bool bFromEnded; // the scenario left was ended
    };
    const SCase cases[] = {
        {"O on the first", 0, CTestList::c_uBackKey, false, 0, false},
        {"O goes back", 2, CTestList::c_uBackKey, false, 1, true},
        {"O with right Shift", 2, CTestList::c_uBackKey, true, 1, true},
        {"P goes on", 0, CTestList::c_uForwardKey, false, 1, true},
        {"P on the last", 5, CTestList::c_uForwardKey, false, 5, false},
        {"P with right Shift", 1, CTestList::c_uForwardKey, true, 1, false},
        {"Backspace restarts", 3, CTestList::c_uRestartKey, false, 3, true},
        {"Backspace with right Shift", 3, CTestList::c_uRestartKey, true, 3, false},
        {"another key", 1, 'Q', false, 1, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // The framework has already run SetUp once, so each case tears that match down before
        // building its own. The last case's match is left for the framework's own TearDown.
        TearDown();
        SetUp();
        GoTo(c.iFrom);
        // Must come after GoTo, which steps forward with P: with right Shift held P does nothing
        // and GoTo would never return.
        s_bRightShift = c.bRightShift;
        Step(c.uKey);
        EXPECT_EQ(list.CurrentIndex(), c.iTo);
        // For a plain Backspace from 3 the index is 3 before and after, and only this flag shows
        // the restart: the scenario is stopped for one frame and running again after the next.
        EXPECT_EQ(list.Test(c.iFrom).m_bIsTestRunning, !c.bFromEnded);
        // The next update starts whatever is current.
        Step();
        EXPECT_TRUE(list.Test(c.iTo).m_bIsTestRunning);
    }
}

TEST_F(ScenarioListTest, BackspaceStartsTheScenarioAfresh) {
    GoTo(2);
    // The same reference is read again after the restart, so the test relies on the list ending
    // and starting the same object, not replacing it.
    const auto& header = dynamic_cast<const CTest_Header&>(list.Test(2));
    Step(ScenarioTests_c_uEnterKey);
    EXPECT_TRUE(header.IsStarted());
    StepFrames(30);
    EXPECT_EQ(header.Kicks(), 1);
    EXPECT_NE(PlayerAction.m_iPlayerWithBall, 1);
    // Two steps are needed: the key's frame ends the scenario, and the next one starts it, with
    // the counters cleared and the ball back with the kicker at his spot.
    Step(CTestList::c_uRestartKey);
    Step();
    EXPECT_FALSE(header.IsStarted());
    EXPECT_EQ(header.Kicks(), 0);
    EXPECT_EQ(PlayerAction.m_iTeamWithBall, 1);
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, 1);
    ExpectAt(1, 1, CTest_Header::c_vKickerPos);
}

TEST_F(ScenarioListTest, EndCurrentTestEndsOnlyARunningScenario) {
    list.EndCurrentTest(); // nothing running yet
    EXPECT_FALSE(list.Test(0).m_bIsTestRunning);
    StartFirst();
    list.EndCurrentTest();
    EXPECT_FALSE(list.Test(0).m_bIsTestRunning);
    // Ending a scenario does not move the list on; the same one stays current.
    EXPECT_EQ(list.CurrentIndex(), 0);
}

// Every scenario starts from a bare match: no AI, no humans, everybody off
// the pitch, the ball free at the centre spot, in play, no set play.
TEST_F(ScenarioListTest, ResetLeavesTheMatchBare) {
    StartFirst();
    // The lines up to the reset spoil what the checks below read: control of a player by AI and by
    // a human, possession, the ball's motion and animation, and the state of play. Without them
    // the checks could pass on a match that was bare already.
    ZentroAI.SetPlayerToBeAIControlled(1, 3);
    ZentroAI.SetPlayerToBeHumanControlled(0, 2, true);
    ZentroAI.GetPlayer(1, 3).GiveBall();
    Ball.m_vVel = {3.0f, 4.0f, 5.0f};
    Ball.SetAnimated(true);
    GamePlayState.SetState(eGamePlay_ThrowIn);
    ResetTestScenario();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SCOPED_TRACE(testing::Message() << t << "." << p);
            EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(t, p));
            EXPECT_FALSE(MultiHumanControl.IsControlled(t, p));
            EXPECT_FALSE(LocalHumanControl.IsControlled(t, p));
            const QvVec3 at = PosOf(t, p);
            // Compared exactly because no frame runs between the reset and this check. Once the
            // match steps, it moves such players to the edge of the pitch.
            EXPECT_EQ(at.x, ScenarioTests_c_vOffPitch.x);
            EXPECT_EQ(at.y, ScenarioTests_c_vOffPitch.y);
            EXPECT_EQ(at.z, ScenarioTests_c_vOffPitch.z);
        }
    EXPECT_EQ(LocalHumanControl.LocalTeam(), -1);
    EXPECT_EQ(LocalHumanControl.LocalPlayer(), -1);
    EXPECT_EQ(GamePlayState.State(), eGamePlay_InPlay);
    EXPECT_EQ(Ball.GetPos().x, 0.0f);
    EXPECT_EQ(Ball.GetPos().y, 0.0f);
    EXPECT_EQ(Ball.GetPos().z, 0.0f);
    EXPECT_FALSE(Ball.IsAnimated());
    EXPECT_EQ(Ball.m_vVel.x, 0.0f);
    EXPECT_EQ(Ball.m_vVel.z, 0.0f);
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
    EXPECT_EQ(PlayerAction.m_iActionPlayer, -1);
    // Nobody's ball, but a team index the per-team tables can take.
    EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
    EXPECT_FALSE(PlayerAction.m_bIsAnyPlayerHoldingBall);
}

// Each scenario's set-up: who has the ball where, who else stands where and
// who plays him.
TEST_F(ScenarioListTest, EachScenarioPlacesWhatItsRowSays) {
    // Who is expected to play a placed player. eLocalHuman has to show in both the local and the
    // multi-human control, and eAI in neither.
    enum EControl { eNobody, eAI, eLocalHuman };
    struct SPlaced {
        int32_t iTeam, iPlayer;
        QvVec3 vPos;
        EControl eControl;
    };
    struct SCase {
        int32_t iIndex;
        const char* szTitle;
        int32_t iBallTeam, iBallPlayer; // -1: nobody
        // Players not listed here are expected off the pitch with nobody playing them.
        std::vector<SPlaced> placed;
    };
    // Scenario 0 has no row, as it places all ten players and has a test of its own. Rows 3 and 4
    // share their positions and differ in the title and in who plays player 1 of team 0: the local
    // human in one, the AI in the other.
    const SCase cases[] = {
        {1, "Testing bicycle kick", 1, 1,
         {{1, 1, CTest_BicycleKick::c_vKickerPos, eNobody}, {1, 2, {-2743.2f, 914.4f, 0.0f}, eAI}}},
        {2, "Testing header action", 1, 1,
         {{1, 1, {2743.2f, 0.0f, 0.0f}, eNobody}, {0, 1, {0.0f, 0.0f, 0.0f}, eLocalHuman}}},
        {3, "Testing header shot action", 0, 2,
         {{0, 2, {3657.6f, 2286.0f, 0.0f}, eNobody}, {0, 1, {2743.2f, 0.0f, 0.0f}, eLocalHuman}}},
        {4, "Testing header intercept", 0, 2,
         {{0, 2, {3657.6f, 2286.0f, 0.0f}, eNobody}, {0, 1, {2743.2f, 0.0f, 0.0f}, eAI}}},
        {5, nullptr, -1, -1, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iIndex);
        TearDown();
        SetUp();
        GoTo(c.iIndex);
        // The cast to a reference throws if the scenario is not a CTitledTest, so a row without a
        // title must not reach it.
        if (c.szTitle) {
            EXPECT_STREQ(dynamic_cast<CTitledTest&>(list.Test(c.iIndex)).Title(), c.szTitle);
        }
        if (c.iBallPlayer >= 0) {
            EXPECT_EQ(PlayerAction.m_iTeamWithBall, c.iBallTeam);
            EXPECT_EQ(PlayerAction.m_iPlayerWithBall, c.iBallPlayer);
            EXPECT_EQ(PlayerAction.m_iActionPlayer, c.iBallPlayer);
        } else {
            EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
            EXPECT_EQ(Ball.GetPos().x, ScenarioTests_c_vBallParked.x);
            EXPECT_EQ(Ball.GetPos().y, ScenarioTests_c_vBallParked.y);
        }
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                SCOPED_TRACE(testing::Message() << t << "." << p);
                // Stays null for a player the row does not list, which below selects the off-pitch
                // checks and eNobody. In row 2, for example, 0.1 is found with eLocalHuman, while
                // 0.0 is not found.
                const SPlaced* placed = nullptr;
                for (const SPlaced& s : c.placed)
                    if (s.iTeam == t && s.iPlayer == p) placed = &s;
                if (placed) {
                    ExpectAt(t, p, placed->vPos);
                } else {
                    // Off the pitch; the match keeps him on its edge.
                    EXPECT_EQ(PosOf(t, p).x, 0.0f);
                    // Allows one unit inside the lower edge, since the match has stepped and no
                    // longer leaves him at the exact off-pitch spot.
                    EXPECT_LE(PosOf(t, p).y, Pitch.PlayAreaMinPos().y + 1.0f);
                }
                const EControl control = placed ? placed->eControl : eNobody;
                EXPECT_EQ(ZentroAI.IsPlayerAIControlled(t, p), control == eAI);
                EXPECT_EQ(LocalHumanControl.IsControlled(t, p), control == eLocalHuman);
                EXPECT_EQ(MultiHumanControl.IsControlled(t, p), control == eLocalHuman);
            }
    }
}

TEST_F(ScenarioListTest, PlacingInFormationPutsEveryPlayerOnHisPositionFacingZero) {
    StartFirst();
    ResetTestScenario();
    QvVec3 expected[2][5];
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            // Read before the placement, so the expected spots do not come from where the players
            // ended up.
            expected[t][p] = ZentroAI.GetTeam(t).GetFormation().GetStrategicPosition(p);
            // Turns everybody away from zero first; otherwise the facing check at the end would
            // pass even if the placement never touched the angle.
            PlayerAnim.SetFacingAngle(t, p, 1.0f);
        }
    PlaceTeamsInFormation();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            ExpectAt(t, p, expected[t][p]);
            // ExpectAt leaves the height out, so it is checked here.
            EXPECT_EQ(PosOf(t, p).z, 0.0f);
            EXPECT_EQ(PlayerAnim.Inst(t, p).CurrentFacingAngle, 0.0f);
        }
}

TEST_F(ScenarioListTest, TheEarningsScenarioPlacesBothTeamsAndGivesTheLocalPlayerTheBall) {
    StartFirst();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) EXPECT_TRUE(Pitch.IsInPlayArea(PosOf(t, p))) << t << "." << p;
    EXPECT_TRUE(LocalHumanControl.IsControlled(0, 1));
    EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, 1);
}

// Until Enter: the title, the instructions and the two fixed lines; after
// it, the title alone, and the kick is played.
TEST_F(ScenarioListTest, InstructionsUntilEnterThenTheBehaviour) {
    GoTo(2);
    const auto& header = dynamic_cast<const CTest_Header&>(list.Test(2));
    // Several frames, to show that the texts are drawn again on each one and that the kick does
    // not start by itself.
    for (int32_t i = 0; i < 3; ++i) {
        const std::vector<SText> texts = StepAndShow();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].text, "Testing header action");
        EXPECT_EQ(texts[0].y, 20.0f);
        EXPECT_EQ(texts[0].size, 24.0f);
        EXPECT_EQ(texts[0].colour, ScenarioTests_c_uTitleColour);
        // The size is unsigned, so size() - 2 would wrap round for a single text. This has to stop
        // the test before the indexing below.
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[texts.size() - 2].text, "Press enter to start test.");
        EXPECT_EQ(texts[texts.size() - 2].y, 570.0f);
        EXPECT_EQ(texts.back().text, "Press P when ready for next test.");
        EXPECT_EQ(texts.back().y, 592.0f);
        // With only three texts, index 1 would be the Enter line at 570. Finding 480 here
        // therefore also proves at least one line of instructions between the title and the two
        // fixed lines.
        EXPECT_EQ(texts[1].y, 480.0f);
    }
    EXPECT_EQ(header.Kicks(), 0);
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, 1);
    // What the frame of the key press itself shows is not checked; the title alone is required
    // from the next frame on.
    StepAndShow(ScenarioTests_c_uEnterKey);
    const std::vector<SText> texts = StepAndShow();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Testing header action");
    ASSERT_TRUE(StepUntil([&] { return header.Kicks() == 1; }, 50));
}

// The ball comes back to the kicker once it has settled for more than 50
// frames, and the kick is played again.
TEST_F(ScenarioListTest, ASettledBallGoesBackToTheKickerAndTheKickIsRepeated) {
    GoTo(1);
    const auto& bicycle = dynamic_cast<const CTest_BicycleKick&>(list.Test(1));
    Step(ScenarioTests_c_uEnterKey);
    ASSERT_TRUE(StepUntil([&] { return bicycle.Kicks() == 1; }, 50));
    // The limit is generous because the ball has to fly, come to rest and then lie for more than
    // 50 frames before the kick can be repeated.
    ASSERT_TRUE(StepUntil([&] { return bicycle.Kicks() == 2; }, 3000));
    ExpectAt(1, 1, CTest_BicycleKick::c_vKickerPos);
    EXPECT_EQ(GamePlayState.State(), eGamePlay_InPlay);
}

TEST_F(ScenarioListTest, CommaAndFullStopStepThroughTheFourEarningsSamples) {
    StartFirst();
    const auto& earnings = dynamic_cast<const CTest_GameEarningsDisplay&>(list.Test(0));
    // The sample must not move before Enter, or the first one shown below would be the second.
    Step(CTest_GameEarningsDisplay::c_uNextKey); // before Enter: ignored
    EXPECT_EQ(earnings.Shown(), 0);
    EXPECT_TRUE(s_Shown.empty());
    Step(ScenarioTests_c_uEnterKey);
    ASSERT_EQ(s_Shown.size(), 1u);
    // Compared by address: the overlay has to be given the scenario's own sample, not a copy of
    // it.
    EXPECT_EQ(s_Shown.back(), &earnings.Sample(0));
    // Starting from sample 0, the presses try both ends: previous stays at 0, three nexts reach 3,
    // a fourth stays there, and previous then gives 2.
    const struct {
        uint32_t uKey;
        int32_t iShown;
    } presses[] = {{CTest_GameEarningsDisplay::c_uPreviousKey, 0}, {CTest_GameEarningsDisplay::c_uNextKey, 1},
                   {CTest_GameEarningsDisplay::c_uNextKey, 2},     {CTest_GameEarningsDisplay::c_uNextKey, 3},
                   {CTest_GameEarningsDisplay::c_uNextKey, 3},     {CTest_GameEarningsDisplay::c_uPreviousKey, 2}};
    for (const auto& press : presses) {
        Step(press.uKey);
        EXPECT_EQ(earnings.Shown(), press.iShown);
        // Looks at the latest overlay call only, so it holds at the ends whether or not a press
        // without effect shows the sample again.
        EXPECT_EQ(s_Shown.back(), &earnings.Sample(press.iShown));
    }
    // Each sample a breakdown of its own.
    for (int32_t i = 1; i < CTest_GameEarningsDisplay::c_iNumSamples; ++i)
        EXPECT_NE(earnings.Sample(i).Amount(), earnings.Sample(0).Amount()) << i;
}

TEST_F(ScenarioListTest, TheEarningsBallGoesBackToTheLocalPlayerWhenItLiesIdle) {
    StartFirst();
    Step(ScenarioTests_c_uEnterKey);
    // The local player holds the ball from the start of the scenario, so it has to be taken from
    // him before it can lie idle.
    TakeBallFromPlayers();
    Ball.SetPos({500.0f, 500.0f, 0.0f});
    // Stops five frames short of the limit, where the ball must still be nobody's, then allows
    // twenty more for its return. The exact frame is left open.
    StepFrames(ScenarioTests_c_iIdleBallFrames - 5);
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
    ASSERT_TRUE(StepUntil([] { return PlayerAction.m_iPlayerWithBall == 1; }, 20));
    EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
}

TEST_F(ScenarioListTest, TheLastScenarioShowsTheClosingText) {
    GoTo(5);
    const std::vector<SText> texts = StepAndShow();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "All tests completed successfully");
    EXPECT_EQ(texts[0].colour, 0xFFFFFF00u);
    // Showing the closing text does not count as finishing: the scenario stays unfinished.
    EXPECT_FALSE(list.Test(5).m_bIsTestFinished);
}

// An idle ball out of play is dropped at the centre spot from the air; one
// on the pitch or still moving stays.
TEST_F(ScenarioListTest, AnIdleBallOutOfPlayIsDroppedAtTheCentre) {
    StartFirst();
    struct SCase {
        const char* szWhat;
        QvVec3 vPos;
        float fSpeed;
        bool bDropped;
    };
    const SCase cases[] = {
        {"still, off the pitch", ScenarioTests_c_vBallParked, 0.0f, true},
        {"moving, off the pitch", ScenarioTests_c_vBallParked, 2.5f, false},
        {"still, on the pitch", {100.0f, 100.0f, 0.0f}, 0.0f, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // Each row sets both position and speed, since the first one leaves the ball in the air
        // above the centre spot.
        Ball.SetPos(c.vPos);
        Ball.m_fSpeed = c.fSpeed;
        // The caller owns the count and RestartIdleBall changes it through the argument, so a new
        // one for each row keeps idle frames from carrying over. The function is called directly,
        // without match steps, so nothing else moves the ball.
        int32_t idle = 0;
        for (int32_t i = 0; i < ScenarioTests_c_iIdleBallFrames; ++i) RestartIdleBall(idle);
        EXPECT_EQ(Ball.GetPos().z, c.vPos.z); // not yet: more than 50 frames
        // One call past the limit: with a limit of 50 the ball stays put through call 50, and call
        // 51 drops it in the first row only.
        RestartIdleBall(idle);
        EXPECT_EQ(Ball.GetPos().z, c.bDropped ? ScenarioTests_c_vBallDrop.z : c.vPos.z);
        EXPECT_EQ(Ball.GetPos().x, c.bDropped ? 0.0f : c.vPos.x);
    }
}

} // namespace
