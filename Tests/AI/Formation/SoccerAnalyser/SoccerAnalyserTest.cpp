// The soccer analyser on a sized pitch: the ring of ball samples, the
// lingering count, forwardness, free space and pass options, and its
// snapshot with the refused ring index.
#include "AI/Formation/SoccerAnalyser/SoccerAnalyser.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AI/Formation/FormationNeighbours.h"
#include "AI/Rules/CoordinationGraph.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAnim.h"

namespace {

// The graph, flags and lines sit at file scope because the lambdas that SetUp installs capture
// nothing and can reach only what is static.
CCoordinationGraph s_Graph;
// One flag for each player index of a team. The installed pass test ignores the position and the
// other number it is given, so a case blocks a pass simply by clearing the receiver's flag.
bool s_abPassClear[5];
std::vector<std::string> s_Lines;

// The analyser is a singleton that outlives each case, so it is reset both before and after the
// test body. Otherwise samples and counts from one case would run on into the next.
class SoccerAnalyserTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        analyser.Reset();
        s_Graph.Reset();
        for (bool& clear : s_abPassClear) clear = true;
        FormationNeighbours.CoordinationGraph = [](int32_t) -> const CCoordinationGraph* { return &s_Graph; };
        analyser.SetPassClearTest([](const QvVec3&, int32_t, int32_t player) { return s_abPassClear[player]; });
        s_Lines.clear();
        // Collects the lines that a failing Compare reports, one string for each differing value,
        // so a case can check both their text and their order.
        SetSnapShotCompareSink([](const char* line, void*) { s_Lines.push_back(line); }, nullptr);
        // Everybody far off in a corner unless a case places him.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) Place(t, p, {-Pitch.Length(), -Pitch.Width(), 0.0f});
        L = Pitch.Length();
    }
    // The hooks point at data of this file, so they are taken out before the base fixture shuts
    // the match down.
    void TearDown() override {
        analyser.SetPassClearTest(nullptr);
        FormationNeighbours.CoordinationGraph = nullptr;
        SetSnapShotCompareSink(nullptr, nullptr);
        analyser.Reset();
        MatchFixture::TearDown();
    }
    static void Place(int32_t t, int32_t p, const QvVec3& at) { PlayerAnim.Inst(t, p).Pos() = at; }
    // Updates as the AI root's strategy step runs them, every fifth frame.
    void UpdateAtFrame(int32_t frame, const QvVec3& ball) {
        // The frame number and the ball must be in place before Update, which takes no arguments
        // and reads both from the globals.
        FrameNumber = frame;
        Ball.SetPos(ball);
        analyser.Update();
    }
    CSoccerAnalyser& analyser = CSoccerAnalyser::GetInstance();
    float L = 0.0f;
};

// The ball's x equals the frame number, so a slot's x tells when it was sampled. At frame 20 the
// index is 20 / 15 + 1 = 2 and the slot holds 15, the sample from frame 15. At frame 150 the index
// is 11 % 10 = 1, so the ring has wrapped.
TEST_F(SoccerAnalyserTest, TheRingTakesASampleEveryFifteenFramesFromSlotOne) {
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(analyser.BallHistory(i), QvVec3({0, 0, 0}));
    for (int32_t frame = 0; frame <= 150; frame += 5) {
        UpdateAtFrame(frame, {float(frame), -2.0f * frame, 50.0f});
        const int32_t index = (frame / 15 + 1) % 10;
        ASSERT_EQ(analyser.CurIndex(), index) << "frame " << frame;
        EXPECT_EQ(analyser.BallHistory(index).x, float(frame - frame % 15)) << "frame " << frame;
        // The ball flies at height 50, yet the sample holds 0: the ring keeps the position on the
        // ground only.
        EXPECT_EQ(analyser.BallHistory(index).z, 0.0f);
    }
    // Eleven samples: the first one's slot holds the eleventh, the next the
    // second sample's.
    EXPECT_EQ(analyser.BallHistory(1).x, 150.0f);
    // Slot 2 was filled at frame 15 and its turn to be overwritten has not come yet, which shows
    // that wrapping replaces one slot at a time.
    EXPECT_EQ(analyser.BallHistory(2).x, 15.0f);
}

TEST_F(SoccerAnalyserTest, TheLingeringCountGrowsWhileTheBallStaysWithinFiveYards) {
    // Near the centre spot it lingers from the first update after a reset.
    int32_t frame = 0;
    // A reset ring holds only zeros, which reads as a ball that has been on the centre spot all
    // along. This ball is about 156 from there, well within the limit, so the very first update
    // counts 1.
    for (int32_t n = 1; n <= 8; ++n, frame += 5) {
        UpdateAtFrame(frame, {100.0f, -120.0f, 30.0f});
        EXPECT_EQ(analyser.m_iNumFramesBallIsLingering, n);
    }
    // Ten samples on the centre spot fill the ring; five yards from it
    // exactly is still near.
    analyser.Reset();
    frame = 0;
    // The samples fall on frames 0 to 135, one per update, and leave the count at 10. The update
    // at frame 150 then lies exactly on the limit and makes it 11, so the comparison includes the
    // limit.
    for (int32_t i = 0; i < 10; ++i, frame += 15) UpdateAtFrame(frame, {0.0f, 0.0f, 0.0f});
    UpdateAtFrame(frame, {CSoccerAnalyser::c_fLingerDistance, 0.0f, 0.0f});
    EXPECT_EQ(analyser.m_iNumFramesBallIsLingering, 11);
    // Farther, and the count drops to 0; it stays there until the six
    // samples before the newest are all of the ball at rest after the move.
    frame += 15;
    UpdateAtFrame(frame, {2000.0f, 0.0f, 0.0f});
    EXPECT_EQ(analyser.m_iNumFramesBallIsLingering, 0);
    // The move was sampled at frame 165 and the samples after it come at 180, 195 and so on, every
    // third update. At update 17 the six samples before the newest still reach back to frame 150,
    // near the centre spot. At update 18, frame 255, they are those of 165 to 240, all near the
    // ball, and the count starts at 1.
    for (int32_t update = 1; update <= 21; ++update) {
        frame += 5;
        UpdateAtFrame(frame, {2000.0f, 10.0f, 0.0f});
        EXPECT_EQ(analyser.m_iNumFramesBallIsLingering, update < 18 ? 0 : update - 17) << "update " << update;
    }
}

TEST_F(SoccerAnalyserTest, ForwardnessRisesToTheFoldAndFallsToSevenTenthsAtTheOtherGoal) {
    struct SCase {
        int32_t iTeam;
        float fFromOwnGoal; // fraction of the length towards the other goal
        float fExpected;
    };
    // Up to 0.85 the value is the distance from the own goal line as a fraction of the length,
    // without its sign, so -0.1 gives 0.1. Beyond the fold it falls at the same rate: 1.0 gives
    // 0.85 - 0.15 = 0.7. At 1.8 that would be -0.1, and the result stops at 0.
    const SCase cases[] = {
        {0, 0.0f, 0.0f}, {0, 0.5f, 0.5f}, {0, 0.85f, 0.85f}, {0, 1.0f, 0.7f}, {0, -0.1f, 0.1f},
        {0, 1.8f, 0.0f}, {1, 0.0f, 0.0f}, {1, 0.85f, 0.85f}, {1, 1.0f, 0.7f}, {1, 0.25f, 0.25f},
    };
    for (const SCase& c : cases) {
        const float goalLine = Pitch.GetGoalMouthBottomCorner(c.iTeam).x;
        // The side each team defends is read from the pitch, so the cases hold whichever goal a
        // team has.
        const float towards = goalLine < 0.0f ? 1.0f : -1.0f;
        const QvVec3 pos{goalLine + towards * c.fFromOwnGoal * L, 123.0f, 0.0f};
        EXPECT_NEAR(analyser.GetForwardness(c.iTeam, pos), c.fExpected, 1e-5f)
            << "team " << c.iTeam << " at " << c.fFromOwnGoal;
    }
}

TEST_F(SoccerAnalyserTest, FreeSpaceIsTheSmallestRampOfTheOpponentsInFrontAndBehind) {
    // Team 0's player 2 at the origin faces +x.
    Place(0, 2, {0.0f, 0.0f, 0.0f});
    PlayerAnim.Inst(0, 2).CurrentFacingAngle = 1.5707964f;
    struct SCase {
        const char* szName;
        std::vector<QvVec3> Opponents;
        float fExpected;
    };
    // The ramp runs from 0 at 91.44 to 1 at 731.52 in front, but at 274.32 behind. In front
    // halfway is (411.48 - 91.44) / 640.08 = 0.5. In the case of two opponents the front one gives
    // 0.857 and the one behind (228.6 - 91.44) / 182.88 = 0.75, which is the result.
    const SCase cases[] = {
        {"nobody within the outer distances", {{731.6f, 0, 0}, {-274.4f, 0, 0}, {-5.0f, 280.0f, 0}}, 1.0f},
        {"in front at the inner distance", {{91.44f, 0, 0}}, 0.0f},
        {"inside the inner distance", {{50.0f, 0, 0}, {2000, 0, 0}}, 0.0f},
        {"in front halfway", {{411.48f, 0, 0}}, 0.5f},
        {"behind halfway", {{-182.88f, 0, 0}}, 0.5f},
        {"behind beyond three yards", {{-500.0f, 0, 0}}, 1.0f},
        {"the nearer ramp counts", {{640.08f, 0, 0}, {-228.6f, 0, 0}}, 0.75f},
        {"behind at the inner distance", {{-91.44f, 0, 0}}, 0.0f},
    };
    for (const SCase& c : cases) {
        // Puts all five opponents far behind the player first, so that nobody placed by the
        // previous case still counts.
        for (int32_t p = 0; p < 5; ++p) Place(1, p, {-L, -L, 0.0f});
        // The added height must not matter. Measured in space, an opponent at 91.44 would be 99.8
        // away and give about 0.013 instead of 0, which is more than the tolerance.
        for (size_t i = 0; i < c.Opponents.size(); ++i) Place(1, int32_t(i), c.Opponents[i] + QvVec3{0, 0, 40.0f});
        EXPECT_NEAR(analyser.GetFreeSpaceFactor(0, 2, {0.0f, 0.0f, 0.0f}), c.fExpected, 1e-4f) << c.szName;
    }
}

// Each receiver adds his own forwardness, and the sum is divided by 4 however many are linked. Two
// open receivers at 0.85 therefore give 1.7 / 4 = 0.425. The position handed in, at 0.3, does not
// show in the result.
TEST_F(SoccerAnalyserTest, PassOptionsAddTheForwardnessOfLinkedReachableTeamMatesOverFour) {
    const float goalLine = Pitch.GetGoalMouthBottomCorner(0).x;
    const float towards = goalLine < 0.0f ? 1.0f : -1.0f;
    auto at = [&](float fraction) { return QvVec3{goalLine + towards * fraction * L, 0.0f, 0.0f}; };
    struct SCase {
        const char* szName;
        std::vector<int32_t> Links; // of player 1
        std::vector<int32_t> Blocked;
        float fExpected;
    };
    // Team-mates 2, 3, 4 at 0.85 of the length, the keeper at 0.5.
    const SCase cases[] = {
        {"none linked", {}, {}, 0.0f},
        {"three linked and clear", {2, 3, 4}, {}, 3 * 0.85f / 4},
        {"one blocked", {2, 3, 4}, {3}, 2 * 0.85f / 4},
        {"all blocked", {2, 3, 4}, {2, 3, 4}, 0.0f},
        {"the keeper's link is not counted", {0, 2}, {}, 0.85f / 4},
    };
    Place(0, 0, at(0.5f));
    for (int32_t k = 2; k < 5; ++k) Place(0, k, at(0.85f));
    for (const SCase& c : cases) {
        // Edges and flags from the previous case would otherwise add up with those of this one.
        s_Graph.Reset();
        for (int32_t k : c.Links) s_Graph.AddEdge(1, k);
        for (bool& clear : s_abPassClear) clear = true;
        for (int32_t k : c.Blocked) s_abPassClear[k] = false;
        EXPECT_NEAR(analyser.GetPassOptionsValue(0, 1, at(0.3f)), c.fExpected, 1e-5f) << c.szName;
    }
    // With all four linked, clear and at the fold it is the fold itself.
    Place(0, 1, at(0.85f));
    s_Graph.Reset();
    for (int32_t k = 1; k < 5; ++k) s_Graph.AddEdge(0, k);
    for (bool& clear : s_abPassClear) clear = true;
    EXPECT_NEAR(analyser.GetPassOptionsValue(0, 0, at(0.3f)), 0.85f, 1e-5f);
    // Without the team AI's graph there are no options.
    FormationNeighbours.CoordinationGraph = nullptr;
    EXPECT_EQ(analyser.GetPassOptionsValue(0, 0, at(0.3f)), 0.0f);
}

TEST_F(SoccerAnalyserTest, TheSnapshotRoundTripsAndARingIndexOutsideRefusesTheRecord) {
    for (int32_t frame = 0; frame <= 60; frame += 5) UpdateAtFrame(frame, {3.0f * frame, 7.0f, 9.0f});
    CRobustSnapshot s;
    s.Reset();
    analyser.Write(s);
    // The two ints are the ring index and the lingering count; the thirty floats are the ten
    // samples of three coordinates each.
    EXPECT_EQ(s.NumInts(), 2);
    EXPECT_EQ(s.NumFloats(), 30);
    const int32_t index = analyser.CurIndex();
    const int32_t count = analyser.m_iNumFramesBallIsLingering;
    // Resetting makes the live analyser differ from the record, so that Compare has something to
    // report and Read something to restore.
    analyser.Reset();
    s.ResetReadPosition();
    EXPECT_FALSE(analyser.Compare(s, ""));
    // One line for the index, five for the samples and one for the count. Frames 0, 15, 30, 45 and
    // 60 filled slots 1 to 5; the other five slots are zero on both sides and report nothing.
    ASSERT_EQ(s_Lines.size(), 1u + 5u + 1u);
    EXPECT_EQ(s_Lines[0], "<CSoccerAnalyser> m_iCurIndex [0 != " + std::to_string(index) + "]");
    EXPECT_EQ(s_Lines[1], "<CSoccerAnalyser> m_BallHistory[i] [(0.00, 0.00, 0.00) != (0.00, 7.00, 0.00)]");
    EXPECT_EQ(s_Lines[6], "<CSoccerAnalyser> m_iNumFramesBallIsLingering [0 != " + std::to_string(count) + "]");
    // Compare reads through the record just as Read does, so the position has to go back to the
    // start between them.
    s.ResetReadPosition();
    analyser.Read(s);
    EXPECT_TRUE(s.IsFullyRead());
    EXPECT_EQ(analyser.CurIndex(), index);
    EXPECT_EQ(analyser.BallHistory(index), QvVec3({180.0f, 7.0f, 0.0f}));
    s_Lines.clear();
    s.ResetReadPosition();
    EXPECT_TRUE(analyser.Compare(s, ""));
    EXPECT_TRUE(s_Lines.empty());

    // The two values just outside the ring's 0 to 9. The rest of the hand-made record has the
    // regular layout, so the index alone causes the refusal, and the analyser must keep its
    // earlier index.
    for (int32_t bad : {-1, 10}) {
        CRobustSnapshot b;
        b.Reset();
        b.WriteInt(bad);
        for (int32_t i = 0; i < 10; ++i) b.WriteVec3(1.0f, 2.0f, 0.0f);
        b.WriteInt(0);
        b.ResetReadPosition();
        EXPECT_THROW(analyser.Read(b), std::runtime_error) << bad;
        EXPECT_EQ(analyser.CurIndex(), index) << bad;
    }
}

TEST_F(SoccerAnalyserTest, TheAIRootResetsAndCarriesTheAnalyser) {
    for (int32_t frame = 0; frame <= 30; frame += 5) UpdateAtFrame(frame, {500.0f, 0.0f, 0.0f});
    // By frame 30 the index is 3. Were it still 0, the check after the root's reset would prove
    // nothing.
    ASSERT_NE(analyser.CurIndex(), 0);
    CRobustSnapshot s;
    s.Reset();
    ZentroAI.Write(s);
    const int32_t index = analyser.CurIndex();
    ZentroAI.Reset();
    EXPECT_EQ(analyser.CurIndex(), 0);
    EXPECT_EQ(analyser.m_iNumFramesBallIsLingering, 0);
    s.ResetReadPosition();
    ZentroAI.Read(s);
    EXPECT_EQ(analyser.CurIndex(), index);
}

} // namespace
