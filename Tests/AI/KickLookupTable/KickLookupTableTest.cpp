/*
 * Checks the kick table from the flown grid of kicks, through the filing of trajectories by
 * distance, to the lookups that return magnitude, lift and frames. Small tables made by hand pin
 * down the boundaries and ties, while full builds are compared by a digest of their contents. A
 * build flies the global ball under global gravity and restart state, so each case first puts
 * these into a known state. Reports from the game's asserts are collected during a case, which
 * lets it check that a report came, or that none did.
 */
#include "AI/KickLookupTable/KickLookupTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "Ball/Ball/BallNeighbours.h"
#include "Ball/BallSeam/BallSeam.h"
#include "KickTableDigest.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"

namespace {

// Each case gets its own list of assert texts, and the static pointer leads the sink to the list
// of the case now running.
class KickLookupTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink's lambda captures nothing, so it finds the list through this pointer, which
        // must be set before the first assert can arrive.
        s_pAsserts = &asserts;
        SetGameAssertSink([](const char* text, void*) { s_pAsserts->push_back(text); }, nullptr);
        BallSeam.Reset();
        Ball.Reset();
        SetBallGravity(50);
        GamePlayState.SetState(eGamePlay_NotInPlay);
    }
    // The list dies with the fixture object, so the sink has to go first; a later assert would
    // otherwise write to a list that no longer exists.
    void TearDown() override { SetGameAssertSink(nullptr, nullptr); }

    // Built once for the cases that only read it.
    static const CKickLookupTable& Built() {
        static CKickLookupTable table;
        table.Build();
        return table;
    }

    // Looks for a part of the text, so a case may leave out the function name that stands before
    // the message.
    bool Reported(const std::string& text) const {
        for (const std::string& a : asserts)
            if (a.find(text) != std::string::npos) return true;
        return false;
    }

    static std::vector<std::string>* s_pAsserts;
    std::vector<std::string> asserts;
};

std::vector<std::string>* KickLookupTableTest::s_pAsserts = nullptr;

// A trajectory made by hand: one record per (speed, height, distance).
struct SRec {
    float fSpeed, fHeight, fDistance;
};
// Frames are numbered from 0 in the order of the list, so the second record of a kick is its frame
// 1. The boundary cases below rely on that when they check the frames of an entry.
SBallTrajectory Made(float magnitude, float lift, std::initializer_list<SRec> records) {
    SBallTrajectory t;
    t.m_fKickMagnitude = magnitude;
    t.m_fKickLift = lift;
    int32_t frame = 0;
    for (const SRec& r : records) t.AddBallData(frame++, r.fSpeed, r.fHeight, r.fDistance);
    return t;
}

// Negative distances show the rounding: -250.7 becomes -200, where rounding down would give -300.
// The key itself has no upper limit, so 12000 stays 12000; it is the filing that leaves such
// distances out.
TEST_F(KickLookupTableTest, DistanceKeysAreWholeHundredsTowardsZero) {
    const std::pair<float, int32_t> cases[] = {
        {0.0f, 0},        {99.99f, 0},         {100.0f, 100},       {250.7f, 200},   {11900.0f, 11900},
        {11999.99f, 11900}, {12000.0f, 12000}, {-99.0f, 0},         {-250.7f, -200},
    };
    for (const auto& [distance, key] : cases) EXPECT_EQ(CKickLookupTable::DistanceKey(distance), key) << distance;
}

// 30 lifts by 57 magnitudes, lift-major; each flight starts resting at the
// kick spot and is recorded frame by frame until the ball is nearly still.
TEST_F(KickLookupTableTest, TheGridHolds1710KicksLiftMajor) {
    std::vector<SBallTrajectory> list;
    CKickLookupTable::BuildBallTrajectories(list);
    ASSERT_EQ(list.size(), 1710u);
    for (size_t i = 0; i < list.size(); ++i) {
        const SBallTrajectory& t = list[i];
        // The division is done in whole numbers before the cast. Kick 56 is lift 6 with magnitude
        // 57, kick 57 is lift 7 with magnitude 1, and the last, 1709, is lift 35 with magnitude
        // 57.
        ASSERT_EQ(t.m_fKickLift, (float)(6 + i / 57)) << i;
        ASSERT_EQ(t.m_fKickMagnitude, (float)(1 + i % 57)) << i;
        // With fewer than two records the speed check below would have nothing to look at.
        ASSERT_GE(t.m_Trajectory.size(), 2u) << i;
        EXPECT_EQ(t.m_Trajectory[0].m_fDistance, 0.0f);
        EXPECT_EQ(t.m_Trajectory[0].m_fHeight, Ball_c_fRadius);
        for (size_t f = 0; f < t.m_Trajectory.size(); ++f) ASSERT_EQ(t.m_Trajectory[f].m_iFrame, (int32_t)f);
        // Every recorded frame after the first still moves faster than 0.5.
        for (size_t f = 1; f < t.m_Trajectory.size(); ++f) ASSERT_GT(t.m_Trajectory[f].m_fSpeed, 0.5f) << i;
    }
    // The first speed is the previous flight's last (0 after the reset).
    EXPECT_EQ(list[0].m_Trajectory[0].m_fSpeed, 0.0f);
    // The second flight opens with the speed at which the first one ended. That is 0.5 or less,
    // since recording stops there, but not yet zero.
    EXPECT_GT(list[1].m_Trajectory[0].m_fSpeed, 0.0f);
    EXPECT_LE(list[1].m_Trajectory[0].m_fSpeed, 0.5f);
    // A harder kick of the same lift flies further.
    EXPECT_GT(list[56].m_Trajectory.back().m_fDistance, list[0].m_Trajectory.back().m_fDistance);
    EXPECT_TRUE(asserts.empty());
}

// Every flight starts with a record at distance 0 and frame 0, so all kicks of a range tie for key
// 0. The first one filed stays, and as the grid goes lift by lift, that is magnitude 1 at the
// lowest lift of the range.
TEST_F(KickLookupTableTest, KeyZeroHoldsTheFirstKickOfEachLiftRange) {
    const CKickLookupTable& table = Built();
    struct SCase {
        const CKickLookupTable::KickMap* pMap;
        float fLift;
    };
    const SCase cases[] = {{&table.KickLookup(), 6.0f}, {&table.ChipKickLookup(), 21.0f},
                           {&table.DropKickLookup(), 25.0f}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fLift);
        ASSERT_EQ(c.pMap->count(0), 1u);
        const CKickLookupTable::SKickEntry& e = c.pMap->at(0);
        EXPECT_EQ(e.m_fMagnitude, 1.0f);
        EXPECT_EQ(e.m_fLift, c.fLift);
        EXPECT_EQ(e.m_iFrames, 0);
    }
}

// Every map is filled, in whole hundreds below 12000, within its lift range.
TEST_F(KickLookupTableTest, MapsHoldHundredsBelow12000InTheirLiftRanges) {
    const CKickLookupTable& table = Built();
    struct SCase {
        const char* szName;
        const CKickLookupTable::KickMap* pMap;
        float fMinLift, fMaxLift;
    };
    // The ranges include both ends. Ground and chip kicks share out the lifts without overlap,
    // while drop and high kicks draw on lifts that the chip map covers too.
    const SCase cases[] = {{"ground", &table.KickLookup(), 6.0f, 20.0f},
                           {"chip", &table.ChipKickLookup(), 21.0f, 35.0f},
                           {"drop", &table.DropKickLookup(), 25.0f, 35.0f},
                           {"high", &table.HighKickLookup(), 21.0f, 35.0f}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // An empty map would pass the loop below without a single check.
        ASSERT_FALSE(c.pMap->empty());
        for (const auto& [key, e] : *c.pMap) {
            EXPECT_GE(key, 0);
            EXPECT_LT(key, 12000);
            EXPECT_EQ(key % 100, 0);
            EXPECT_GE(e.m_fLift, c.fMinLift);
            EXPECT_LE(e.m_fLift, c.fMaxLift);
            EXPECT_GE(e.m_fMagnitude, 1.0f);
            EXPECT_LE(e.m_fMagnitude, 57.0f);
        }
    }
}

// A record is receivable up to speed 30 and height 35 inclusive, and a
// header ball lies strictly between 182.88 and 256.032 on the way down.
TEST_F(KickLookupTableTest, ReceivableAndHeaderHeightBoundaries) {
    struct SCase {
        const char* szName;
        float fLift;
        SRec prev, rec;
        bool bGround, bChip, bHigh;
    };
    // Each case has an earlier record, which supplies the previous height, and the record under
    // test. The header cases move at speed 40, too fast to be receivable, so only the header rule
    // can file them. The last two cases lie at 12000 or beyond and satisfy a rule otherwise, so it
    // is the distance alone that keeps them out.
    const SCase cases[] = {
        {"speed 30, height 35", 10.0f, {0, 0, 0}, {30.0f, 35.0f, 500.0f}, true, false, false},
        {"speed 30.01", 10.0f, {0, 0, 0}, {30.01f, 35.0f, 500.0f}, false, false, false},
        {"height 35.01", 10.0f, {0, 0, 0}, {30.0f, 35.01f, 500.0f}, false, false, false},
        {"chip lift 21", 21.0f, {0, 0, 0}, {10.0f, 24.0f, 500.0f}, false, true, false},
        {"coming down at 200", 30.0f, {40.0f, 210.0f, 400.0f}, {40.0f, 200.0f, 500.0f}, false, false, true},
        {"at exactly 182.88", 30.0f, {40.0f, 190.0f, 400.0f}, {40.0f, 182.88f, 500.0f}, false, false, false},
        {"at exactly 256.032", 30.0f, {40.0f, 260.0f, 400.0f}, {40.0f, 256.032f, 500.0f}, false, false, false},
        {"level at 200", 30.0f, {40.0f, 200.0f, 400.0f}, {40.0f, 200.0f, 500.0f}, false, false, false},
        {"going up at 200", 30.0f, {40.0f, 190.0f, 400.0f}, {40.0f, 200.0f, 500.0f}, false, false, false},
        {"header ball of lift 20", 20.0f, {40.0f, 210.0f, 400.0f}, {40.0f, 200.0f, 500.0f}, false, false, false},
        {"receivable at 12000", 10.0f, {0, 0, 0}, {10.0f, 24.0f, 12000.0f}, false, false, false},
        {"header ball at 12050", 30.0f, {40.0f, 210.0f, 11000.0f}, {40.0f, 200.0f, 12050.0f}, false, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A new table for each case, because nearly all of them use key 500 and an entry left from
        // before would be counted again.
        CKickLookupTable table;
        const SBallTrajectory t = Made(5.0f, c.fLift, {c.prev, c.rec});
        table.BuildFromTrajectories({t});
        // Only the key of the second record is looked up. An earlier record at rest on distance 0
        // may be filed as well, but under key 0, where it does not disturb the counts.
        const int32_t key = CKickLookupTable::DistanceKey(c.rec.fDistance);
        EXPECT_EQ(table.KickLookup().count(key), c.bGround ? 1u : 0u);
        EXPECT_EQ(table.ChipKickLookup().count(key), c.bChip ? 1u : 0u);
        EXPECT_EQ(table.HighKickLookup().count(key), c.bHigh ? 1u : 0u);
        if (c.bHigh) {
            // The entry carries the frame of the record that was filed, here the second one, and
            // not the length of the flight.
            EXPECT_EQ(table.HighKickLookup().at(key).m_iFrames, 1);
        }
    }
}

// The previous height runs on into the next kick: a kick whose first record
// lies below the last of the kick before counts as coming down.
TEST_F(KickLookupTableTest, ThePreviousHeightCarriesIntoTheNextKick) {
    CKickLookupTable table;
    // Each kick has a single record, so within the second kick there is no earlier height to
    // compare with. It is filed under 300 only because 200 lies below the 250 left over from the
    // first kick.
    table.BuildFromTrajectories({Made(5.0f, 30.0f, {{40.0f, 250.0f, 100.0f}}), Made(6.0f, 30.0f, {{40.0f, 200.0f, 300.0f}})});
    ASSERT_EQ(table.HighKickLookup().count(300), 1u);
    EXPECT_EQ(table.HighKickLookup().at(300).m_fMagnitude, 6.0f);
}

// The soonest kick stays; of equal frames the first filed; a lift of 25 or
// more counts among the drop kicks too.
TEST_F(KickLookupTableTest, FilingKeepsTheSoonestAndTheFirstOfATie) {
    // Key 800 goes through 40 frames, a tie at 40, then 35, then 36, and ends with the kick of 35
    // frames. Its lift of 20 is the highest that still counts as a ground kick.
    CKickLookupTable table;
    table.AddKickEntry(800, 10.0f, 8.0f, 40);
    table.AddKickEntry(800, 11.0f, 9.0f, 40);  // a tie: the first stays
    table.AddKickEntry(800, 12.0f, 20.0f, 35); // sooner: replaces
    table.AddKickEntry(800, 13.0f, 6.0f, 36);  // later: ignored
    const CKickLookupTable::SKickEntry e = table.KickLookup().at(800);
    EXPECT_EQ(e.m_fMagnitude, 12.0f);
    EXPECT_EQ(e.m_fLift, 20.0f);
    EXPECT_EQ(e.m_iFrames, 35);

    // Lift 24 is a chip but not yet a drop kick, so only one of the two maps takes it.
    table.AddKickEntry(900, 20.0f, 24.0f, 50);
    EXPECT_EQ(table.ChipKickLookup().count(900), 1u);
    EXPECT_EQ(table.DropKickLookup().count(900), 0u);
    // One call with two outcomes: in the chip map this kick ties at 50 frames and loses to the
    // earlier one, while in the drop map key 900 is still free and it goes in.
    table.AddKickEntry(900, 21.0f, 25.0f, 50);
    EXPECT_EQ(table.ChipKickLookup().at(900).m_fMagnitude, 20.0f);
    EXPECT_EQ(table.DropKickLookup().at(900).m_fMagnitude, 21.0f);
    EXPECT_TRUE(table.KickLookup().count(900) == 0);

    // A lift of 20 is refused even though the key is free. From 21 on the sooner kick wins as in
    // the other maps, so 9 frames replace 10.
    table.AddHighKickEntry(700, 30.0f, 20.0f, 10);
    EXPECT_TRUE(table.HighKickLookup().empty());
    table.AddHighKickEntry(700, 30.0f, 21.0f, 10);
    table.AddHighKickEntry(700, 31.0f, 22.0f, 9);
    EXPECT_EQ(table.HighKickLookup().at(700).m_fMagnitude, 31.0f);
}

TEST_F(KickLookupTableTest, LookupsCopyTheEntryOfTheKey) {
    CKickLookupTable table;
    table.AddKickEntry(300, 9.0f, 7.0f, 21);
    // With lift 30 this entry lands in both the chip and the drop map but not in the ground map,
    // which leaves key 500 open for the ground lookup to fall back on the chips.
    table.AddKickEntry(500, 14.0f, 30.0f, 33); // a chip and a drop kick
    table.AddHighKickEntry(500, 15.0f, 31.0f, 25);
    using Getter = bool (CKickLookupTable::*)(float, float&, float&, int32_t&) const;
    struct SCase {
        const char* szName;
        Getter fnGet;
        float fDistance;
        bool bFound;
        float fMagnitude, fLift;
        int32_t iFrames;
    };
    // The distance is cut to its key first, so 399.9 finds the entry at 300 and 599 the one at
    // 500. The fallback goes one way only: a chip lookup at 300 fails although a ground kick is
    // filed there.
    const SCase cases[] = {
        {"ground", &CKickLookupTable::GetKickParamsRqdForDist, 399.9f, true, 9.0f, 7.0f, 21},
        {"ground falls back on the chips", &CKickLookupTable::GetKickParamsRqdForDist, 550.0f, true, 14.0f, 30.0f, 33},
        {"chip", &CKickLookupTable::GetChipKickParamsRqdForDist, 500.0f, true, 14.0f, 30.0f, 33},
        {"drop", &CKickLookupTable::GetDropKickParamsRqdForDist, 599.0f, true, 14.0f, 30.0f, 33},
        {"high", &CKickLookupTable::GetHighKickParamsRqdForDist, 500.5f, true, 15.0f, 31.0f, 25},
        {"no ground entry", &CKickLookupTable::GetKickParamsRqdForDist, 700.0f, false, -1.0f, -2.0f, -3},
        {"no chip entry", &CKickLookupTable::GetChipKickParamsRqdForDist, 300.0f, false, -1.0f, -2.0f, -3},
        {"no high entry", &CKickLookupTable::GetHighKickParamsRqdForDist, 12000.0f, false, -1.0f, -2.0f, -3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Reports of the previous case would otherwise count for this one.
        asserts.clear();
        // Values that no entry holds. A lookup that finds nothing must leave all three as they
        // are, and the failing cases expect exactly these numbers back.
        float magnitude = -1.0f, lift = -2.0f;
        int32_t frames = -3;
        EXPECT_EQ((table.*c.fnGet)(c.fDistance, magnitude, lift, frames), c.bFound);
        EXPECT_EQ(magnitude, c.fMagnitude);
        EXPECT_EQ(lift, c.fLift);
        EXPECT_EQ(frames, c.iFrames);
        EXPECT_EQ(Reported("no entry found in table for this distance!"), !c.bFound);
        // Entries filed by hand are enough for the table to count as created; Build has not run
        // here, and even a failed lookup reports only the missing distance.
        EXPECT_FALSE(Reported("table not been created yet!"));
    }
}

// The table holds no entries at all. Each of the four lookups has to report under its own name,
// return false and leave the caller's values alone.
TEST_F(KickLookupTableTest, ALookupBeforeTheBuildIsReported) {
    const CKickLookupTable table;
    float magnitude = 5.0f, lift = 6.0f;
    int32_t frames = 7;
    const char* const names[] = {"GetKickParamsRqdForDist", "GetChipKickParamsRqdForDist",
                                 "GetDropKickParamsRqdForDist", "GetHighKickParamsRqdForDist"};
    EXPECT_FALSE(table.GetKickParamsRqdForDist(100.0f, magnitude, lift, frames));
    EXPECT_FALSE(table.GetChipKickParamsRqdForDist(100.0f, magnitude, lift, frames));
    EXPECT_FALSE(table.GetDropKickParamsRqdForDist(100.0f, magnitude, lift, frames));
    EXPECT_FALSE(table.GetHighKickParamsRqdForDist(100.0f, magnitude, lift, frames));
    for (const char* name : names)
        EXPECT_TRUE(Reported(std::string("<CKickLookupTable::") + name + ">: table not been created yet!")) << name;
    EXPECT_EQ(magnitude, 5.0f);
    EXPECT_EQ(lift, 6.0f);
    EXPECT_EQ(frames, 7);
}

// Built twice, or built by another table, the maps are the same bits: the
// digest every build gives.
TEST_F(KickLookupTableTest, EveryBuildFilesTheSameKicks) {
    CKickLookupTable table;
    table.Build();
    const uint32_t first = KickTableDigest(table);
    EXPECT_EQ(first, c_uKickTableDigest) << std::hex << first;
    // The second build goes into maps that are already full. The equal digest shows that the
    // earlier entries change nothing in the outcome.
    table.Build();
    EXPECT_EQ(KickTableDigest(table), first);
    EXPECT_EQ(KickTableDigest(Built()), first);
    EXPECT_TRUE(asserts.empty());
}

// What a match leaves in the ball, the gravity and the restart state does
// not reach the kicks; the build gives the match back its collision answer
// and gravity, and leaves the ball reset at the origin in KickOff.
TEST_F(KickLookupTableTest, StateLeftByAMatchDoesNotReachTheKicks) {
    // Everything up to the collision flag is set away from what SetUp prepared. If the build took
    // over a single one of these values that affects a flight, the digest would differ.
    SetBallGravity(25);
    Ball.m_fCurve = 0.2f;
    Ball.m_fSpeed = 9.0f;
    Ball.m_fRestitution = 0.1f;
    Ball.m_fGroundFriction = 0.5f;
    Ball.m_fAirDrag = 0.9f;
    Ball.SetAnimated(true);
    GamePlayState.SetState(eGamePlay_ThrowIn);
    BallSeam.m_bBallPlayerCollisionsAreEnabled = true;
    // Taken after the change to 25, so the check below proves that the build gives back the
    // gravity it found and not the 50 set in SetUp.
    const float gravity = g_fBallGravity;

    CKickLookupTable table;
    table.Build();
    EXPECT_EQ(KickTableDigest(table), c_uKickTableDigest);

    EXPECT_EQ(g_fBallGravity, gravity);
    // The flag was set through the seam and is read here through the neighbours, the way the
    // ball's own side asks for it.
    EXPECT_TRUE(BallNeighbours.BallPlayerCollisionsAreEnabled());
    // Unlike gravity and the collision flag, the restart state is not given back: ThrowIn went in
    // and KickOff comes out. Code that builds a table must set its own state afterwards.
    EXPECT_EQ(GamePlayState.State(), eGamePlay_KickOff);
    EXPECT_FALSE(Ball.IsAnimated());
    EXPECT_EQ(Ball.m_fCurve, 0.0f);
    EXPECT_EQ(Ball.GetPos().x, 0.0f);
    EXPECT_EQ(Ball.GetPos().z, 0.0f);
    EXPECT_EQ(Ball.m_vVel.x, 0.0f);
}

} // namespace
