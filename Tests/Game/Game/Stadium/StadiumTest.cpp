#include <gtest/gtest.h>

#include <cstring>

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallNeighbours.h"
#include "Game/Game/Stadium/Environment.h"
#include "Game/Game/Stadium/Stadium.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchRunner.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"

namespace {

constexpr float c_fBallRadius = 24.0f;

// A headless match's stadium: built by its Init, from the pre-game ends, in
// the first generated stadium.
class StadiumTest : public MatchFixture {
protected:
    void SetUp() override {
        std::strcpy(Environment.m_szModelName, "Stadium1");
        MatchFixture::SetUp();
    }
    void TearDown() override {
        MatchFixture::TearDown();
        Environment.m_szModelName[0] = '\0';
    }
    static void ExpectNear(const QvVec3& got, const QvVec3& want) {
        EXPECT_NEAR(got.x, want.x, 0.01f);
        EXPECT_NEAR(got.y, want.y, 0.01f);
        EXPECT_NEAR(got.z, want.z, 0.01f);
    }
    static float GoalLine() { return Pitch.PlayAreaMinPos().x; }
    // The ball's frame from one position to the next.
    static bool EntersGoalMouth(const QvVec3& from, const QvVec3& to) {
        Ball.SetPos(to);
        Ball.m_vPrevPos = from;
        return HasBallEnteredGoalMouth();
    }
};

TEST_F(StadiumTest, PostsStandAboutBothGoalLines) {
    ASSERT_TRUE(Stadium.IsBuilt());
    const QvVec3 b = Pitch.GetGoalMouthBottomCorner(0), t = Pitch.GetGoalMouthTopCorner(0);
    ASSERT_LT(b.x, 0.0f);
    // Corners 0, 2, 7, 8 and 15 of the frame cover every x, y and z it uses.
    struct SCase {
        int32_t iVert;
        QvVec3 vPos;
    } const cases[] = {
        {0, {b.x - 45.0f, b.y - 5.0f, t.z - 1.0f}}, {2, {b.x + 5.0f, t.y + 5.0f, t.z + 5.0f}},
        {7, {b.x + 5.0f, b.y + 5.0f, t.z - 5.0f}},  {8, {b.x - 45.0f, b.y - 5.0f, b.z}},
        {15, {b.x + 5.0f, t.y - 5.0f, b.z}},
    };
    const QvCollMeshType* mesh = Stadium.m_pGoalPostMesh;
    ASSERT_EQ(mesh->m_iNumVerts, 16);
    ASSERT_EQ(mesh->m_iNumFaces, 12);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iVert);
        ExpectNear(Stadium.m_apGoalPost[0]->m_pVerts[c.iVert], c.vPos);
        // Team 1's end: the half turn about z.
        ExpectNear(Stadium.m_apGoalPost[1]->m_pVerts[c.iVert], {-c.vPos.x, -c.vPos.y, c.vPos.z});
    }
    const uint16_t first[4] = {0, 1, 2, 3}, last[4] = {2, 1, 13, 14};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(mesh->m_pFaces[0].m_auIndices[k], first[k]);
        EXPECT_EQ(mesh->m_pFaces[11].m_auIndices[k], last[k]);
    }
    EXPECT_EQ(Stadium.CollVol("Goal Post 1"), Stadium.m_apGoalPostVol[0]);
    EXPECT_EQ(Stadium.CollVol("Goal Post 2"), Stadium.m_apGoalPostVol[1]);
    EXPECT_EQ(Stadium.CollVol("Goal Post 3"), nullptr);
    EXPECT_EQ(QvCollMaterial.m_iNumRecords, 3);
}

// The quads stand a ball's radius behind the line, mouth 6 yards either
// side and 4.25 high, near miss 12 and 8.5, facing the pitch.
TEST_F(StadiumTest, GoalMouthAndNearMissQuadsAtBothEnds) {
    const float line = GoalLine();
    struct SCase {
        const char* szName;
        QvVec3 vFrom, vTo; // at team 0's end; team 1's is the half turn
        bool bMouth, bNearMiss;
    } const cases[] = {
        {"into the mouth", {line + 100.0f, 0.0f, 100.0f}, {line - 30.0f, 0.0f, 100.0f}, true, true},
        {"centre over the line, not the quad",
         {line + 100.0f, 0.0f, 100.0f},
         {line - 20.0f, 0.0f, 100.0f},
         false,
         false},
        {"wide of the post", {line + 100.0f, 700.0f, 100.0f}, {line - 100.0f, 700.0f, 100.0f}, false, true},
        {"over the bar", {line + 100.0f, 0.0f, 500.0f}, {line - 100.0f, 0.0f, 500.0f}, false, true},
        {"wide of everything", {line + 100.0f, 1200.0f, 100.0f}, {line - 100.0f, 1200.0f, 100.0f}, false, false},
        {"out of the goal", {line - 100.0f, 0.0f, 100.0f}, {line + 100.0f, 0.0f, 100.0f}, false, false},
    };
    for (const SCase& c : cases) {
        for (int32_t end = 0; end < 2; ++end) {
            SCOPED_TRACE(testing::Message() << c.szName << " end " << end);
            const float s = end == 0 ? 1.0f : -1.0f;
            const QvVec3 from = {s * c.vFrom.x, s * c.vFrom.y, c.vFrom.z}, to = {s * c.vTo.x, s * c.vTo.y, c.vTo.z};
            EXPECT_EQ(Stadium.CrossesGoalMouth(from, to), c.bMouth);
            EXPECT_EQ(Stadium.CrossesNearMiss(from, to), c.bNearMiss);
            EXPECT_EQ(EntersGoalMouth(from, to), c.bMouth);
        }
    }
}

// A ball whose centre is over the line but not yet wholly behind it is no
// goal; the next frame that takes it 24 further is.
TEST_F(StadiumTest, NoGoalUntilTheBallIsWhollyOverTheLine) {
    const float line = GoalLine();
    EXPECT_FALSE(EntersGoalMouth({line + 10.0f, 0.0f, 50.0f}, {line - 10.0f, 0.0f, 50.0f}));
    EXPECT_TRUE(EntersGoalMouth({line - 10.0f, 0.0f, 50.0f}, {line - 40.0f, 0.0f, 50.0f}));
}

// The ball meets the frames through the match's seam: driven at a post or
// the bar it comes back; between the posts it goes on.
TEST_F(StadiumTest, ABallAtAPostBouncesBack) {
    const QvVec3 b = Pitch.GetGoalMouthBottomCorner(0), t = Pitch.GetGoalMouthTopCorner(0);
    const float touching = b.x + 5.0f + c_fBallRadius - 4.0f;
    struct SCase {
        const char* szName;
        QvVec3 vPos, vVel;
        bool bHits;
    } const cases[] = {
        {"near post, team 0", {touching, b.y, 100.0f}, {-20.0f, 0.0f, 0.0f}, true},
        {"far post, team 0", {touching, t.y, 100.0f}, {-20.0f, 0.0f, 0.0f}, true},
        {"bar, team 0", {touching, 0.0f, t.z}, {-20.0f, 0.0f, 0.0f}, true},
        {"near post, team 1", {-touching, -b.y, 100.0f}, {20.0f, 0.0f, 0.0f}, true},
        {"between the posts", {touching, 0.0f, 100.0f}, {-20.0f, 0.0f, 0.0f}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Ball.SetPos(c.vPos);
        Ball.m_vVel = c.vVel;
        EXPECT_EQ(Ball.CollideWithGoalFramesAndBoards(), c.bHits);
        if (c.bHits)
            EXPECT_LT(Ball.m_vVel.x * c.vVel.x, 0.0f);
        else
            EXPECT_EQ(Ball.m_vVel.x, c.vVel.x);
    }
}

// The boards stand the field's margin outside the play area at either end
// and side: a ball driven into one comes back off it, one lofted over it
// goes on.
TEST_F(StadiumTest, AShotIntoTheBoardsBouncesOff) {
    ASSERT_NE(Stadium.CollVol("Advertisement Boards"), nullptr);
    EXPECT_EQ(Stadium.CollVol("Advertisement Boards"), Stadium.m_pAdvertisementBoardVol);
    const QvVec2 lo = Pitch.FieldMinPos(), hi = Pitch.FieldMaxPos();
    struct SCase {
        const char* szName;
        QvVec3 vPos, vVel;
        bool bHits;
    } const cases[] = {
        {"behind team 0's goal", {lo.x - 10.0f, 800.0f, 30.0f}, {-30.0f, 5.0f, 0.0f}, true},
        {"behind team 1's goal", {hi.x + 10.0f, -800.0f, 30.0f}, {30.0f, 0.0f, 0.0f}, true},
        {"far touch line", {1000.0f, lo.y - 10.0f, 30.0f}, {0.0f, -30.0f, 0.0f}, true},
        {"near touch line", {-2000.0f, hi.y - 10.0f, 60.0f}, {10.0f, 30.0f, 0.0f}, true},
        {"over the boards", {1000.0f, hi.y, 200.0f}, {0.0f, 30.0f, 0.0f}, false},
        {"short of the boards", {1000.0f, hi.y - 60.0f, 30.0f}, {0.0f, 30.0f, 0.0f}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Ball.SetPos(c.vPos);
        Ball.m_vVel = c.vVel;
        EXPECT_EQ(Ball.CollideWithGoalFramesAndBoards(), c.bHits);
        const float into = QvVec3Dot(Ball.m_vVel, c.vVel);
        if (c.bHits)
            EXPECT_LT(into, 0.0f);
        else
            EXPECT_EQ(into, QvVec3Dot(c.vVel, c.vVel));
    }
}

// The four flags stand at the play area's corners, near meaning +y.
TEST_F(StadiumTest, CornerFlagsStandAtTheFourCorners) {
    const QvVec2 lo = Pitch.PlayAreaMinPos(), hi = Pitch.PlayAreaMaxPos();
    const QvVec2 corners[CStadium::c_iNumCornerFlags] = {{lo.x, hi.y}, {lo.x, lo.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    for (int32_t i = 0; i < CStadium::c_iNumCornerFlags; ++i) {
        SCOPED_TRACE(i);
        const CStadium::SCornerFlag& flag = Stadium.m_aCornerFlags[i];
        ASSERT_NE(flag.m_pVol, nullptr);
        EXPECT_STREQ(flag.m_pInst->m_szName, "Corner Flag");
        QvVec3 centre = {0.0f, 0.0f, 0.0f};
        for (int32_t v = 0; v < flag.m_pInst->m_pType->m_iNumVerts; ++v) centre += flag.m_pInst->m_pVerts[v];
        centre = centre / (float)flag.m_pInst->m_pType->m_iNumVerts;
        EXPECT_NEAR(centre.x, corners[i].x, 1.0f);
        EXPECT_NEAR(centre.y, corners[i].y, 1.0f);
    }
}

// The tool's stadium: one of the four environment files, no other index.
TEST(StadiumOptionTest, TakesTheFourStadiumsOnly) {
    struct SCase {
        const char* szValue;
        bool bTaken;
        int32_t iStadium;
    } const cases[] = {{"0", true, 0}, {"3", true, 3}, {"4", false, 0}, {"-1", false, 0}, {"x", false, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szValue);
        const char* argv[] = {"zentro-match", "--stadium", c.szValue};
        SMatchOptions options;
        bool help = false;
        std::string error;
        EXPECT_EQ(ParseMatchOptions(3, argv, options, help, error), c.bTaken);
        EXPECT_EQ(options.iStadium, c.iStadium);
        if (!c.bTaken) {
            EXPECT_EQ(error, "--stadium needs a number from 0 to 3");
        }
    }
}

} // namespace
