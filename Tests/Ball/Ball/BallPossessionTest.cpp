// Possession bookkeeping, and its snapshot slots.
#include "BallTestWorld.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

namespace {

// Drives the possession bookkeeping frame by frame and checks its current and previous possessor,
// its frame counts and its snapshot. Give and Loose write to the ball's seam, and Frames then
// calls Update, so a test changes the seam first and runs at least one frame before it looks at
// the result. Teams and players are indices, with -1 for nobody.
class Possession : public BallTestWorld {
protected:
    void Give(int team, int player) {
        BallSeam.m_iTeamWithBall = team;
        BallSeam.m_iActionPlayer = player;
        BallSeam.m_iPlayerWithBall = player;
    }
    // Clears only the player with the ball. The seam's team and action player keep their old
    // values, so looseness has to come from m_iPlayerWithBall alone.
    void Loose() { BallSeam.m_iPlayerWithBall = -1; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) BallPossession.Update();
    }
    CBallPossession& P = BallPossession;
};

TEST_F(Possession, ReceiverCountsFromOneAndHasJustGainedItForFourteenFrames) {
    Frames(3);
    EXPECT_EQ(P.m_iNumFramesBallCurrentlyLoose, 3);
    Give(1, 2);
    Frames(1);
    EXPECT_EQ(P.m_iNumFramesBallCurrentlyInPossession, 1);
    EXPECT_EQ(P.m_iNumFramesBallCurrentlyLoose, 0);
    EXPECT_EQ(P.m_iCurrentPossessingTeam, 1);
    EXPECT_EQ(P.m_iCurrentPossessingPlayer, 2);
    EXPECT_EQ(P.m_iPreviousPossessingTeam, -1) << "nobody had it before";
    // The count is 1 on entry and each check comes before its frame, so the passes see counts 1 to
    // 14. The last pass leaves 15, the first count that is no longer a fresh gain.
    for (int f = 1; f <= 14; ++f) {
        EXPECT_TRUE(P.HasJustGainedPossession(1, 2)) << f;
        Frames(1);
    }
    EXPECT_EQ(P.m_iNumFramesBallCurrentlyInPossession, 15);
    EXPECT_FALSE(P.HasJustGainedPossession(1, 2));
    EXPECT_FALSE(P.HasJustGainedPossession(0, 2)) << "another team's player";
    EXPECT_FALSE(P.HasJustGainedPossession(-1, -1));
}

TEST_F(Possession, LoosingTheBallRecordsThePossessorWhoHadIt) {
    Give(0, 4);
    Frames(5);
    Loose();
    Frames(1);
    EXPECT_EQ(P.m_iPreviousPossessingTeam, 0);
    EXPECT_EQ(P.m_iPreviousPossessingPlayer, 4);
    // The frame that notices the loss records the possessor with a count of 0, while the loose
    // count already reads 1. Six more frames therefore give 6 and 7.
    EXPECT_EQ(P.m_iNumFramesBallNotInPossessionOfPreviousPlayer, 0);
    EXPECT_EQ(P.m_iCurrentPossessingTeam, -1);
    EXPECT_EQ(P.m_iCurrentPossessingPlayer, -1);
    EXPECT_EQ(P.m_iNumFramesBallCurrentlyInPossession, 0);
    EXPECT_EQ(P.m_iNumFramesBallCurrentlyLoose, 1);
    EXPECT_TRUE(P.IsPreviousPossessor(0, 4));
    Frames(6);
    EXPECT_EQ(P.m_iNumFramesBallNotInPossessionOfPreviousPlayer, 6);
    EXPECT_EQ(P.m_iNumFramesBallCurrentlyLoose, 7);
    EXPECT_TRUE(P.IsPreviousPossessor(0, 4)) << "kept while the ball is loose";
}

TEST_F(Possession, DirectPassRecordsTheFirstAndRestartsTheCount) {
    Give(0, 1);
    Frames(8);
    Give(0, 3);
    Frames(1);
    EXPECT_TRUE(P.IsPreviousPossessor(0, 1));
    EXPECT_EQ(P.m_iCurrentPossessingPlayer, 3);
    EXPECT_EQ(P.m_iNumFramesBallCurrentlyInPossession, 1);
    EXPECT_TRUE(P.HasJustGainedPossession(0, 3));
    Give(1, 3); // same index, other team
    Frames(1);
    EXPECT_TRUE(P.IsPreviousPossessor(0, 3));
    EXPECT_EQ(P.m_iCurrentPossessingTeam, 1);
    EXPECT_EQ(P.m_iNumFramesBallCurrentlyInPossession, 1);
}

// The possessor is the team's action player, which need not be the player
// with the ball: a deflection off another player changes possession at once.
TEST_F(Possession, ActionPlayerIsThePossessor) {
    Give(1, 2);
    Frames(3);
    BallSeam.m_iActionPlayer = 4;
    Frames(1);
    EXPECT_EQ(P.m_iCurrentPossessingPlayer, 4);
    EXPECT_TRUE(P.IsPreviousPossessor(1, 2));
}

TEST_F(Possession, SnapshotRoundTripAndNamedCompareLines) {
    Give(1, 2);
    Frames(4);
    Loose();
    Frames(2);
    CRobustSnapshot s;
    s.Reset();
    P.Write(s);
    EXPECT_EQ(s.NumInts(), 7);
    CBallPossession copy;
    s.ResetReadPosition();
    copy.Read(s);
    EXPECT_EQ(copy.m_iNumFramesBallCurrentlyLoose, 2);
    EXPECT_EQ(copy.m_iPreviousPossessingTeam, 1);
    EXPECT_EQ(copy.m_iPreviousPossessingPlayer, 2);
    // Of the two loose frames, the first records the possessor at 0 and the second makes it 1.
    EXPECT_EQ(copy.m_iNumFramesBallNotInPossessionOfPreviousPlayer, 1);

    std::vector<std::string> lines;
    SetSnapShotCompareSink([](const char* line, void* ctx) { static_cast<std::vector<std::string>*>(ctx)->push_back(line); },
                           &lines);
    // Compare takes its values from the snapshot as Read does, so the read position goes back to
    // the start before each call.
    s.ResetReadPosition();
    EXPECT_TRUE(copy.Compare(s, nullptr));
    EXPECT_TRUE(lines.empty());
    // Two fields differ now and one call must report both, so the comparison has to go on after
    // its first mismatch.
    copy.m_iCurrentPossessingPlayer = 3;
    copy.m_iNumFramesBallNotInPossessionOfPreviousPlayer = 9;
    s.ResetReadPosition();
    EXPECT_FALSE(copy.Compare(s, ""));
    // Detached before the ASSERT, which can leave the test early: the sink holds the address of
    // the local vector.
    SetSnapShotCompareSink(nullptr, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "<BallPossession> m_iCurrentPossessingPlayer [3 != -1]");
    EXPECT_EQ(lines[1], "<BallPossession> m_iNumFramesBallNotInPossessionOfPreviousPlayer [9 != 1]");
    EXPECT_EQ(s.NumInts(), 7) << "compare read all seven";

    P.Reset();
    EXPECT_EQ(P.m_iCurrentPossessingTeam, -1);
    EXPECT_EQ(P.m_iPreviousPossessingPlayer, -1);
    EXPECT_EQ(P.m_iNumFramesBallCurrentlyLoose, 0);
}

} // namespace
