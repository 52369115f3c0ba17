// The ring of recent records and its rewinds, the seek records of playback,
// and the on-screen comparison in its exact print forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ball/Ball/BallPossession.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

std::vector<std::string> s_Lines;
std::vector<float> s_LineYs;
std::vector<int32_t> s_Restored;
bool s_bShift = false;

class SnapShotHistoryTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch(2);
        PlayToFirstHalfInPlay();
        // The steps above may have left records behind. After the reset the next take goes into
        // slot 0, which the slot numbers in the tests count on.
        SnapShotHistory.Reset();
        SnapShotHistory.SetCompareDisplayOn(true);
        s_Lines.clear();
        s_LineYs.clear();
        s_Restored.clear();
        s_bShift = false;
        SnapShotHistoryServices.DrawDebugText = [](float x, float y, float sx, float sy, uint32_t colour,
                                                   const char* text) {
            EXPECT_EQ(x, 480.0f);
            EXPECT_EQ(sx, 12.0f);
            EXPECT_EQ(sy, 12.0f);
            EXPECT_EQ(colour, 0xFF00FFFFu);
            s_Lines.push_back(text);
            s_LineYs.push_back(y);
        };
        SnapShotHistoryServices.SnapShotRestored = [](int32_t frame) { s_Restored.push_back(frame); };
        SnapShotHistoryServices.IsKeyDown = [](int32_t code) { return code == 42 && s_bShift; };
    }
    void TearDown() override {
        SnapShotHistoryServices.DrawDebugText = nullptr;
        SnapShotHistoryServices.SnapShotRestored = nullptr;
        SnapShotHistoryServices.IsKeyDown = nullptr;
        SnapShotHistory.FreeSeekRecords();
        MatchFixture::TearDown();
    }
    // Records taken at these frames, in this order.
    static void TakeAt(std::initializer_list<int32_t> frames) {
        // Sets the frame number by hand instead of playing the frames, so a record's frame can be
        // chosen freely while the rest of the match stands still.
        for (int32_t f : frames) {
            FrameNumber = f;
            SnapShotHistory.TakeNow();
        }
    }
};

TEST_F(SnapShotHistoryTest, TheFiftyFirstTakeOverwritesSlotZero) {
    // One take at 1003 and 49 from 1005 to 1245 fill the 50 slots. The next slot is then already
    // back at 0 while 1003 is still found there; the take at 1250 is the one that replaces it.
    TakeAt({1003}); // a period's start
    for (int32_t f = 1005; f < 1005 + 49 * 5; f += 5) TakeAt({f});
    EXPECT_EQ(SnapShotHistory.NextSlot(), 0);
    ASSERT_NE(SnapShotHistory.FindRecordForFrame(1003), nullptr);
    TakeAt({1250});
    EXPECT_EQ(SnapShotHistory.FindRecordForFrame(1003), nullptr);
    EXPECT_EQ(SnapShotHistory.Record(0).m_iFrameNumber, 1250);
    EXPECT_EQ(SnapShotHistory.NextSlot(), 1);
}

TEST_F(SnapShotHistoryTest, ARewindRestoresTheRecordZeroToFourFramesBackAndNeverALaterOne) {
    TakeAt({1003, 1005, 1010, 1015});
    // A restored frame of -1 means that nothing is restored. Otherwise the next slot is that of
    // the restored record itself, which is taken again when play goes on: 1009 finds 1005 in slot
    // 1, and the next slot is 1. Slot 0 is the exception: 1004 restores 1003 from it, but the next
    // slot is 1, as a new take there would lose the period's start. 1020 finds nothing, because
    // 1015 is five frames back.
    struct SCase {
        int32_t iFrame, iRestored, iNextSlot;
    };
    const SCase cases[] = {
        {1002, -1, -1}, // earlier than every record: nothing
        {1003, 1003, 1}, // the period start in slot 0 must survive
        {1004, 1003, 1}, {1009, 1005, 1}, {1010, 1010, 2}, {1019, 1015, 3}, {1020, -1, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iFrame);
        s_Restored.clear();
        FrameNumber = 2000;
        const int32_t next = SnapShotHistory.NextSlot();
        EXPECT_EQ(SnapShotHistory.RewindToFrame(c.iFrame), c.iRestored);
        if (c.iRestored < 0) {
            EXPECT_EQ(FrameNumber, 2000);
            EXPECT_EQ(SnapShotHistory.NextSlot(), next);
            EXPECT_TRUE(s_Restored.empty());
        } else {
            EXPECT_EQ(FrameNumber, c.iRestored);
            EXPECT_EQ(SnapShotHistory.NextSlot(), c.iNextSlot);
            EXPECT_EQ(s_Restored, std::vector<int32_t>{c.iRestored});
        }
        // Put the ring back as it was for the next case.
        SnapShotHistory.Reset();
        TakeAt({1003, 1005, 1010, 1015});
    }
}

// An observer reading records after a step of catching up would miss the
// ones the ring overwrote within it: each take is told as it happens.
TEST_F(SnapShotHistoryTest, EveryTakeIsToldEvenOneOverwrittenWithinTheSameStep) {
    static std::vector<std::pair<int32_t, uint32_t>> s_Taken;
    s_Taken.clear();
    SnapShotHistoryServices.SnapShotTaken = [](const SSnapShot& r) {
        // The checksum is taken inside the hook, because the ring may reuse the record's slot
        // later in the same step.
        s_Taken.emplace_back(r.m_iFrameNumber, GetSnapShotCheckSum(r));
    };
    // Frames 1000 to 1275 make 56 takes for 50 slots, so the six from 1000 to 1025 are
    // overwritten, yet the hook must have told of all 56.
    for (int32_t f = 1000; f <= 1000 + 55 * 5; f += 5) TakeAt({f});
    // TearDown does not clear this hook, so it is removed here, ahead of the first ASSERT that
    // could end the test.
    SnapShotHistoryServices.SnapShotTaken = nullptr;
    ASSERT_EQ(s_Taken.size(), 56u);
    EXPECT_EQ(s_Taken.front().first, 1000);
    EXPECT_EQ(s_Taken.back().first, 1275);
    EXPECT_EQ(SnapShotHistory.FindRecordForFrame(1000), nullptr) << "the ring still holds it: no overwrite shown";
    const SSnapShot* newest = SnapShotHistory.FindRecordForFrame(1275);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(s_Taken.back().second, GetSnapShotCheckSum(*newest));
}

TEST_F(SnapShotHistoryTest, SeekRecordsAreTakenOnlyOnTheFirstPass) {
    // One record for every 25 frames with both ends included: 100, 125, 150, 175 and 200 give 5.
    ASSERT_TRUE(SnapShotHistory.AllocateSeekRecords(100, 200));
    EXPECT_EQ(SnapShotHistory.NumSeekRecords(), 5);
    SnapShotHistory.ClearSeekRecords();
    EXPECT_EQ(SnapShotHistory.RestoreNewestSeekRecord(), -1);
    // The last frame played is 159, so 100, 125 and 150 are taken while the records for 175 and
    // 200 stay empty.
    for (FrameNumber = 100; FrameNumber < 160; ++FrameNumber) SnapShotHistory.UpdateSeekRecords();
    const uint32_t seed = RndSeed;
    EXPECT_EQ(SnapShotHistory.SeekToFrame(149), 125);
    EXPECT_EQ(FrameNumber, 125);
    // Played again after the backward seek: the record of 125 is not retaken.
    RndSeed = seed ^ 1;
    for (FrameNumber = 125; FrameNumber < 130; ++FrameNumber) SnapShotHistory.UpdateSeekRecords();
    EXPECT_EQ(SnapShotHistory.SeekToFrame(126), 125);
    EXPECT_EQ(SnapShotHistory.RestoreNewestSeekRecord(), 150);
    EXPECT_EQ(SnapShotHistory.SeekToFrame(99), -1);
    // The record for 175 was never reached, and the seek does not fall back to the one of 150.
    // Refused seeks call no hook, so the list below has just the three restores.
    EXPECT_EQ(SnapShotHistory.SeekToFrame(175), -1);
    EXPECT_EQ(s_Restored, (std::vector<int32_t>{125, 125, 150}));
    // A replay too long for the memory is refused.
    EXPECT_FALSE(SnapShotHistory.AllocateSeekRecords(0, INT32_MAX));
    // A refused request also gives up the records held before it, so the count falls from 5 to 0.
    EXPECT_EQ(SnapShotHistory.NumSeekRecords(), 0);
    EXPECT_FALSE(SnapShotHistory.AllocateSeekRecords(10, 9));
}

const char* const c_szHeader =
    "-------------------------- ( toggle RI compare data display on/off with shift+S ) --------------------------";

TEST_F(SnapShotHistoryTest, TheComparisonPrintsOneLinePerDifferenceInItsForms) {
    SSnapShot record;
    TakeSnapShot(record);
    struct SCase {
        const char* szName;
        void (*fnPerturb)();
        std::vector<std::string> lines;
    };
    const SCase cases[] = {
        {"unchanged", [] {}, {c_szHeader, "<OK>"}},
        {"score", [] { MatchScore.m_Teams[0].m_iGoals += 1; }, {c_szHeader, "GameStats TeamArray (0)"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Each case starts from the recorded state again; otherwise the change of the case before
        // would print as a further difference.
        ASSERT_TRUE(RestoreSnapShot(record));
        c.fnPerturb();
        s_Lines.clear();
        SnapShotHistory.CompareWithSnapShot(record);
        EXPECT_EQ(s_Lines, c.lines);
    }
    // A changed frame and seed print as integer and unsigned.
    ASSERT_TRUE(RestoreSnapShot(record));
    const int32_t frame = FrameNumber;
    // The recorded value prints first and the live one second: a record of frame 1000 would read
    // [1000 != 1003].
    FrameNumber = frame + 3;
    RndSeed = record.m_uRandomNumber + 1;
    s_Lines.clear();
    SnapShotHistory.CompareWithSnapShot(record);
    ASSERT_EQ(s_Lines.size(), 3u);
    EXPECT_EQ(s_Lines[1], "Game FrameNumber [" + std::to_string(frame) + " != " + std::to_string(frame + 3) + "]");
    EXPECT_EQ(s_Lines[2], "System RandomNumber [" + std::to_string(record.m_uRandomNumber) +
                              " != " + std::to_string(record.m_uRandomNumber + 1) + "]");
    // A player's position: vector form with the pair.
    ASSERT_TRUE(RestoreSnapShot(record));
    PlayerAnim.Inst(1, 3).Pos() = {100.0f, -25.5f, 0.0f};
    // Players are stored side after side, five to a side, so player 3 of side 1 is entry 1 * 5 + 3
    // = 8.
    const QvVec3 stored = record.m_aPlayerAnims[8].m_vPos;
    s_Lines.clear();
    SnapShotHistory.CompareWithSnapShot(record);
    char expected[256];
    std::snprintf(expected, sizeof expected, "PlayerAnim Pos (1, 3) [(%.2f, %.2f, %.2f) != (100.00, -25.50, 0.00)]",
                  stored.x, stored.y, stored.z);
    EXPECT_EQ(s_Lines, (std::vector<std::string>{c_szHeader, expected}));
}

// A module of the store prints its own lines, then the history its label.
TEST_F(SnapShotHistoryTest, AStoreModuleDifferencePrintsItsLinesThenItsLabel) {
    SSnapShot record;
    TakeSnapShot(record);
    const int32_t stored = BallPossession.m_iNumFramesBallCurrentlyLoose;
    BallPossession.m_iNumFramesBallCurrentlyLoose = stored + 5;
    SnapShotHistory.CompareWithSnapShot(record);
    // The module prints the live value first and the recorded one second, the reverse of the
    // history's own lines.
    const std::string line = "   <BallPossession> m_iNumFramesBallCurrentlyLoose [" + std::to_string(stored + 5) +
                             " != " + std::to_string(stored) + "]";
    EXPECT_EQ(s_Lines, (std::vector<std::string>{c_szHeader, line, "BallPossession SerialData"}));
}

TEST_F(SnapShotHistoryTest, TheDisplayOffPrintsNothingAndShiftSTogglesIt) {
    SSnapShot record;
    TakeSnapShot(record);
    ++FrameNumber;
    s_bShift = true;
    // The key stays set for all three comparisons, and the toggle acts before anything is drawn.
    // With shift held the first call switches the display off and prints nothing; the second,
    // without shift, toggles nothing; the third switches it on and prints the header and the frame
    // difference.
    Game.SetLastKey(83);
    SnapShotHistory.CompareWithSnapShot(record);
    EXPECT_TRUE(s_Lines.empty());
    EXPECT_FALSE(SnapShotHistory.IsCompareDisplayOn());
    s_bShift = false;
    SnapShotHistory.CompareWithSnapShot(record);
    EXPECT_TRUE(s_Lines.empty());
    s_bShift = true;
    SnapShotHistory.CompareWithSnapShot(record);
    EXPECT_EQ(s_Lines.size(), 2u);
    Game.SetLastKey(0);
}

TEST_F(SnapShotHistoryTest, AtMostFiftyThreeLinesAreDrawnTenApartFrom240) {
    SSnapShot record;
    TakeSnapShot(record);
    // Ten players with six changed values each make 60 differences, or 61 lines with the header.
    // Drawing ends at 53, and the last line lies at 240 + 52 * 10 = 760.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            PlayerAnim.Inst(t, p).Pos().x += 1.0f;
            PlayerAnim.Inst(t, p).Vel().x += 1.0f;
            PlayerAnim.Inst(t, p).TargetPos.x += 1.0f;
            PlayerAnim.Inst(t, p).CurrentFacingAngle += 1.0f;
            PlayerAnim.Inst(t, p).DesiredFacingAngle += 1.0f;
            PlayerAnim.Inst(t, p).SpeedFactor += 1.0f;
        }
    SnapShotHistory.CompareWithSnapShot(record);
    ASSERT_EQ(s_Lines.size(), 53u);
    EXPECT_EQ(s_LineYs.front(), 240.0f);
    EXPECT_EQ(s_LineYs.back(), 760.0f);
}

} // namespace
