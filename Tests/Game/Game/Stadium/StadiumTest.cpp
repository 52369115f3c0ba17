#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallNeighbours.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/HumanControl/ControlNeighbours.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/AdvertisingServices.h"
#include "Game/Game/Crowd/Crowd.h"
#include "Game/Game/GoalNets/GoalNets.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/PowerUpEffects/GoalShield.h"
#include "Game/Game/PowerUpEffects/WoodenKeeper.h"
#include "Game/Game/Stadium/Environment.h"
#include "Game/Game/Stadium/Stadium.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchRunner.h"
#include "NullDrawing.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Overlay/Scanner/Scanner.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvTexture/QvTexture.h"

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

// A match in another stadium than the one built builds it again at its start;
// one in the same keeps what it has.
TEST_F(StadiumTest, AnotherStadiumIsBuiltAgainAtTheMatchStart) {
    const int32_t saved = Environment.m_iStadiumIndex;
    ASSERT_TRUE(Stadium.IsBuiltFor(saved));
    QvCollVolInst* const before = Stadium.CollVol("Goal Post 1");
    StartMatch();
    EXPECT_EQ(Stadium.CollVol("Goal Post 1"), before);
    Environment.m_iStadiumIndex = (saved + 2) % 4;
    StartMatch();
    EXPECT_TRUE(Stadium.IsBuiltFor(Environment.m_iStadiumIndex));
    EXPECT_TRUE(Stadium.IsBuilt());
    EXPECT_FALSE(Game.IsExitRequested());
    Environment.m_iStadiumIndex = saved;
}

// The game tree's stadium and goal models on the null device, built as a
// drawn match builds them.
class DrawnStadiumTest : public StadiumTest {
protected:
    void SetUp() override {
        StadiumTest::SetUp();
        const std::filesystem::path tree = HeardSounds::GameTreeSounds().parent_path();
        for (const char* folder : {"Model", "Texture", "Effect"})
            std::filesystem::create_directory_symlink(tree / folder, sounds->Root() / "Assets" / folder);
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::Graphics::ResetNullSettings();
        ASSERT_TRUE(QvGraph9.InitSystem());
        m_Saved = Environment;
    }
    void TearDown() override {
        Stadium.Release();
        AdvertisingServices.BoardAdvertisementCount = nullptr;
        AdvertisingServices.BoardAdvertisementTexture = nullptr;
        for (QvTextureType*& t : m_apAdverts)
            if (t) t->Release();
        Environment = m_Saved;
        QvGraph9.ReleaseSystem();
        StadiumTest::TearDown();
    }
    static bool Build(int32_t stadium, int32_t firstBoard = 6) {
        Environment.m_iStadiumIndex = stadium;
        std::snprintf(Environment.m_szModelName, sizeof Environment.m_szModelName, "Stadium%d", (int)stadium + 1);
        Environment.m_iFirstAdvertisementMesh = firstBoard;
        return Stadium.Init(true);
    }
    static const QvMat4& TypeMatrix(int32_t mesh) { return Stadium.m_pStadiumModel->MeshType(mesh)->m_LocalMatrix; }
    static const QvMat4& InstMatrix(int32_t mesh) { return Stadium.StadiumInst()->MeshInst(mesh)->m_LocalMatrix; }
    static QvTextureType* BoardTexture(int32_t mesh) {
        return Stadium.m_pStadiumModel->MeshType(mesh)->m_pMaterial->m_pTextures[0];
    }
    // What the drawn board shows: its Inst's own material.
    static QvTextureType* DrawnBoardTexture(int32_t mesh) {
        return Stadium.StadiumInst()->MeshInst(mesh)->m_pMaterial->m_pTextures[0];
    }
    // Eight adverts for the four boards of a generated stadium.
    void OfferAdverts() {
        for (int32_t i = 0; i < 8; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Advert%d", (int)i);
            ASSERT_TRUE(QvTexture.CreateType(m_apAdverts[i], name, false, false));
        }
        static QvTextureType* const* s_ppAdverts;
        s_ppAdverts = m_apAdverts;
        AdvertisingServices.BoardAdvertisementCount = [] { return 8; };
        AdvertisingServices.BoardAdvertisementTexture = [](int32_t i) { return s_ppAdverts[i]; };
    }
    CEnvironment m_Saved;
    QvTextureType* m_apAdverts[8] = {};
};

// Ground and stands (0, 1) and the crowd (2 to 5) are held y-up, the boards
// (6 to 9) as they stand; the crowd sections stand round the pitch.
TEST_F(DrawnStadiumTest, EachGeneratedStadiumHoldsWhatTheStretchAssumes) {
    for (int32_t stadium = 0; stadium < 4; ++stadium) {
        SCOPED_TRACE(stadium);
        ASSERT_TRUE(Build(stadium));
        EXPECT_TRUE(Stadium.IsBuiltFor(stadium));
        ASSERT_EQ(Stadium.m_pStadiumModel->m_iNumMeshes, 10);
        for (int32_t mesh = 0; mesh < 10; ++mesh) {
            SCOPED_TRACE(mesh);
            const QvMat4& m = InstMatrix(mesh);
            const bool yUp = mesh < 6;
            const float want[3][3] = {
                {1, 0, 0}, {0, yUp ? 0.0f : 1.0f, yUp ? 1.0f : 0.0f}, {0, yUp ? -1.0f : 0.0f, yUp ? 0.0f : 1.0f}};
            for (int32_t r = 0; r < 3; ++r)
                for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(m.m[r][c], want[r][c]) << r << "," << c;
            EXPECT_EQ(m.m[3][0], 0.0f);
            EXPECT_EQ(m.m[3][1], 0.0f);
        }
        QvVec3 near, far, home, away;
        ASSERT_TRUE(Stadium.CrowdSectionCentre(0, near) && Stadium.CrowdSectionCentre(1, far) &&
                    Stadium.CrowdSectionCentre(2, home) && Stadium.CrowdSectionCentre(3, away));
        // The match camera's side is the near one.
        EXPECT_GT(near.y, Pitch.PlayAreaMaxPos().y);
        EXPECT_LT(far.y, Pitch.PlayAreaMinPos().y);
        EXPECT_LT(home.x, Pitch.PlayAreaMinPos().x);
        EXPECT_GT(away.x, Pitch.PlayAreaMaxPos().x);
        EXPECT_GT(far.z, 0.0f);
        EXPECT_EQ(Stadium.CrowdSectionInst(1), Stadium.StadiumInst()->MeshInst(3));
        EXPECT_EQ(Stadium.CrowdSectionInst(4), nullptr);
        ASSERT_NE(Stadium.GoalsInst(), nullptr);
        EXPECT_EQ(Stadium.GoalsInst()->MeshInst(0)->m_aRenderFlags[QvRenderFlag_Shadow], 1);
        // The frames stand just behind the goal lines the collision posts use.
        for (int32_t mesh = 0; mesh < 6; ++mesh) {
            const float x = Stadium.GoalsInst()->MeshInst(mesh)->m_LocalMatrix.m[3][0];
            EXPECT_NEAR(std::fabs(x), Pitch.PlayAreaMaxPos().x + 12.0f, 1.0f) << mesh;
        }
    }
    // A headless build has no models, and nothing to say about the crowd.
    ASSERT_TRUE(Stadium.Init(false));
    QvVec3 centre;
    EXPECT_EQ(Stadium.StadiumInst(), nullptr);
    EXPECT_FALSE(Stadium.CrowdSectionCentre(0, centre));
}

// The crowd's texture cycle reaches the four sections' meshes as drawn.
TEST_F(DrawnStadiumTest, TheCrowdSectionsWearTheTexturesTheCrowdCycles) {
    ASSERT_TRUE(Build(0));
    ASSERT_TRUE(Crowd.Init(true));
    for (int32_t step = 0; step < 12; ++step) {
        Crowd.AnimateTextures();
        for (int32_t s = 0; s < CStadium::c_iNumCrowdSections; ++s) {
            SCOPED_TRACE(s);
            const QvMaterialInst* material = Stadium.CrowdSectionMaterial(s);
            ASSERT_NE(material, nullptr);
            EXPECT_EQ(material, Stadium.CrowdSectionInst(s)->m_pMaterial) << "the copy its draw uses";
            ASSERT_GE(Crowd.m_aiShown[s], 0);
            EXPECT_EQ(material->m_pTextures[0], Crowd.m_apTextures[Crowd.m_aiShown[s]]);
        }
    }
    Crowd.Release();
    EXPECT_EQ(Stadium.CrowdSectionMaterial(CStadium::c_iNumCrowdSections), nullptr);
}

TEST_F(DrawnStadiumTest, AStadiumWithoutItsModelFailsToBuild) {
    Environment.m_iStadiumIndex = 0;
    std::snprintf(Environment.m_szModelName, sizeof Environment.m_szModelName, "NoSuchStadium");
    EXPECT_FALSE(Stadium.Init(true));
    EXPECT_FALSE(Stadium.IsBuilt());
    EXPECT_EQ(Stadium.StadiumInst(), nullptr);
}

// The test pitch's scale 0.96 is the models' 0.8 stretched by 1.2: along x
// and y for every mesh (the y-up ones through their z), on stadium 0 only.
TEST_F(DrawnStadiumTest, TheTestPitchStretchesStadiumZeroOnly) {
    struct SCase {
        int32_t iStadium;
        bool bEnabled, bStretched;
    } const cases[] = {{0, true, true}, {1, true, false}, {0, false, false}};
    const float f = 0.96f / 0.8f;
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stadium " << c.iStadium << " enabled " << c.bEnabled);
        ASSERT_TRUE(Build(c.iStadium));
        const float crowdRadius = Stadium.m_pStadiumModel->MeshType(3)->m_fRadius;
        const float boardRadius = Stadium.m_pStadiumModel->MeshType(7)->m_fRadius;
        Stadium.ApplyTestPitchScale(c.bEnabled, 0.96f);
        const float s = c.bStretched ? f : 1.0f;
        for (const QvMat4* m : {&TypeMatrix(3), &InstMatrix(3)}) {
            EXPECT_FLOAT_EQ(m->m[0][0], s);
            EXPECT_FLOAT_EQ(m->m[2][1], -s);
            EXPECT_EQ(m->m[1][1], 0.0f);
        }
        for (const QvMat4* m : {&TypeMatrix(7), &InstMatrix(7)}) {
            EXPECT_FLOAT_EQ(m->m[0][0], s);
            EXPECT_FLOAT_EQ(m->m[1][1], s);
            EXPECT_EQ(m->m[2][1], 0.0f);
        }
        EXPECT_FLOAT_EQ(Stadium.m_pStadiumModel->MeshType(3)->m_fRadius, crowdRadius * s);
        EXPECT_FLOAT_EQ(Stadium.m_pStadiumModel->MeshType(7)->m_fRadius, boardRadius * s);
        EXPECT_FLOAT_EQ(Stadium.GoalsInst()->MeshInst(0)->m_LocalMatrix.m[0][0], s);
        EXPECT_FLOAT_EQ(Stadium.GoalsInst()->MeshInst(1)->m_LocalMatrix.m[0][0], 1.0f);
    }
}

// The boards take the adverts in order from the first board mesh; adverts
// beyond the model's last mesh find no board and change nothing.
TEST_F(DrawnStadiumTest, ABoardPastTheMeshCountIsSkipped) {
    OfferAdverts();
    struct SCase {
        int32_t iFirstBoard;
        int32_t aiAdvertOfMesh[10]; // -1: no advert
    } const cases[] = {
        {6, {-1, -1, -1, -1, -1, -1, 0, 1, 2, 3}},
        {9, {-1, -1, -1, -1, -1, -1, -1, -1, -1, 0}},
        {10, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iFirstBoard);
        ASSERT_TRUE(Build(0, c.iFirstBoard));
        QvTextureType* before[10];
        for (int32_t mesh = 0; mesh < 10; ++mesh) before[mesh] = BoardTexture(mesh);
        Stadium.SetAdvertisementTextures(true);
        for (int32_t mesh = 0; mesh < 10; ++mesh) {
            const int32_t advert = c.aiAdvertOfMesh[mesh];
            EXPECT_EQ(BoardTexture(mesh), advert < 0 ? before[mesh] : m_apAdverts[advert]) << mesh;
            if (advert >= 0) {
                EXPECT_EQ(DrawnBoardTexture(mesh), m_apAdverts[advert]) << mesh;
            }
        }
        // The stretch walks the same meshes and no further.
        Stadium.ApplyTestPitchScale(true, 0.96f);
        Stadium.SetAdvertisementTextures(false);
        for (int32_t mesh = 0; mesh < 10; ++mesh)
            EXPECT_EQ(BoardTexture(mesh), c.aiAdvertOfMesh[mesh] < 0 ? before[mesh] : nullptr) << mesh;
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

// A game tree whose second stadium is played on a bigger pitch than the
// first, so that its goals, and with them its posts, mouths and nets, stand
// elsewhere: a match there after one in the first must meet only its own.
class StadiumSeriesTest : public ::testing::Test {
protected:
    static constexpr float c_fSecondPitchScale = 0.9f;

    struct SSeenAtEnd {
        int32_t iBuiltStadium = -1;
        std::string strBoards;
        float fNetX[2] = {}, fGoalLineX[2] = {}, fMouthX[2] = {};
        std::vector<const QvCollVolInst*> vKeeperWorld, vWanted;
        bool bSceneHoldsStadium = false, bSceneHoldsNets = false;
        int32_t iSceneModels = 0, iSceneDynMeshes = 0;
        // The radar's pitch corners and goal frames, when it is drawn.
        std::vector<QvVec3> vRadar;
    };
    struct SSeries {
        std::vector<SMatchResult> vResults;
        SSeenAtEnd seen;
    };

    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path tree = MatchRunner_DefaultGameTree();
        root = fs::temp_directory_path() / ("StadiumSeriesTest." + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Assets" / "Environment");
        for (const fs::directory_entry& e : fs::directory_iterator(tree))
            if (e.path().filename() != "Assets") fs::create_symlink(e.path(), root / e.path().filename());
        for (const fs::directory_entry& e : fs::directory_iterator(tree / "Assets"))
            if (e.path().filename() != "Environment")
                fs::create_symlink(e.path(), root / "Assets" / e.path().filename());
        for (int32_t i = 1; i <= 4; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Stadium%02d.env", (int)i);
            std::FILE* f = std::fopen((root / "Assets" / "Environment" / name).c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fprintf(f, "Stadium%d 6 %.1f 3000 -4000 10000\n", (int)i, i == 2 ? c_fSecondPitchScale : 0.8);
            std::fclose(f);
        }
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        Environment.m_iStadiumIndex = 0;
    }

    SMatchOptions Options(uint32_t seed, bool drawing) const {
        SMatchOptions o;
        o.uSeed = seed;
        o.fGameLengthMinutes = 2.0f;
        o.strGameTree = root.string();
        o.bDrawing = drawing;
        if (drawing) o.pfnAfterPresent = NullDrawing::AfterPresent;
        return o;
    }

    // What the last match of a series met, taken before the world goes.
    static void SeeTheWorld(const SMatchResult& r, void* context) {
        SSeries& series = *static_cast<SSeries*>(context);
        series.vResults.push_back(r);
        SSeenAtEnd& s = series.seen;
        s = SSeenAtEnd();
        s.iBuiltStadium = Stadium.BuiltStadiumIndex();
        s.strBoards = Stadium.m_pAdvertisementBoardMesh ? Stadium.m_pAdvertisementBoardMesh->m_szName : "";
        for (int32_t end = 0; end < 2; ++end) {
            s.fNetX[end] = GoalNets.Net(end).m_vGoalPos.x;
            s.fGoalLineX[end] = end == 0 ? Pitch.PlayAreaMinPos().x : Pitch.PlayAreaMaxPos().x;
            s.fMouthX[end] = Stadium.m_apGoalMouth[end]->m_pVerts[0].x;
        }
        if (const QvPhysicsSceneType* world = WoodenKeeper.PhysicsScene())
            world->m_CollVolList.ForEach([&](const QvCollVolInst* v) { s.vKeeperWorld.push_back(v); });
        s.vWanted = {Stadium.CollVol("Goal Post 1"), Stadium.CollVol("Goal Post 2"),
                     Stadium.CollVol("Advertisement Boards"), GoalShield.CollVol(0), GoalShield.CollVol(1)};
        if (const QvSceneType* scene = QvScene.m_pCurrentType) {
            const QvSceneList& models = scene->List(QvSceneKind_Model);
            const QvSceneList& meshes = scene->List(QvSceneKind_DynMesh);
            s.iSceneModels = models.m_iCount;
            s.iSceneDynMeshes = meshes.m_iCount;
            int32_t stadium = 0, nets = 0;
            models.ForEach<QvModelInst>(
                [&](QvModelInst& m) { stadium += &m == Stadium.StadiumInst() || &m == Stadium.GoalsInst(); });
            meshes.ForEach<QvDynMeshInst>([&](QvDynMeshInst& m) {
                nets += &m == GoalNets.Net(0).m_pMeshInst || &m == GoalNets.Net(1).m_pMeshInst;
            });
            s.bSceneHoldsStadium = stadium == 2;
            s.bSceneHoldsNets = nets == 2;
        }
        if (const QvDynMeshType* pitch = Scanner3D.Pitch())
            for (int32_t i = 0; i < pitch->m_iNumVerts; ++i) s.vRadar.push_back(pitch->m_pVerts[i].m_vPos);
        if (const QvLineType* lines = Scanner3D.Lines())
            for (int32_t i = 0; i < CScanner3D::c_iBallLine; ++i) {
                s.vRadar.push_back(lines->m_pLines[i].m_A.m_vPos);
                s.vRadar.push_back(lines->m_pLines[i].m_B.m_vPos);
            }
    }

    SSeries Play(SMatchOptions options) const {
        SSeries series;
        EXPECT_TRUE(RunMatches(options, nullptr, SeeTheWorld, &series));
        return series;
    }

    std::filesystem::path root;
};

// The first match in stadium 0, the second in stadium 1: the second plays as
// a fresh world's first match in stadium 1 does, headless and drawn, and
// meets stadium 1's posts, mouths, boards and nets, its keepers' physics
// only those.
TEST_F(StadiumSeriesTest, TheSecondMatchMeetsOnlyTheSecondStadium) {
    for (const bool drawing : {false, true}) {
        SCOPED_TRACE(drawing ? "drawn" : "headless");
        std::string error;
        if (drawing) {
            ASSERT_TRUE(NullDrawing::Open(error)) << error;
        }
        SMatchOptions series = Options(9, drawing);
        series.iMatches = 2;
        series.pfnStadiumOfMatch = [](int32_t match) { return match == 0 ? 0 : 1; };
        const SSeries played = Play(series);
        SMatchOptions fresh = Options(10, drawing);
        fresh.iStadium = 1;
        const SSeries alone = Play(fresh);
        if (drawing) NullDrawing::Close();
        ASSERT_EQ(played.vResults.size(), 2u);
        ASSERT_EQ(alone.vResults.size(), 1u);
        const SMatchResult &second = played.vResults[1], &first = alone.vResults[0];
        EXPECT_TRUE(second.bReachedEnd);
        EXPECT_GT(second.iHomeGoals + second.iAwayGoals, 0) << "no goal: the nets were never met";
        EXPECT_EQ(second.uStateCrc, first.uStateCrc);
        EXPECT_EQ(second.iFrames, first.iFrames);
        EXPECT_EQ(second.iHomeGoals, first.iHomeGoals);
        EXPECT_EQ(second.iAwayGoals, first.iAwayGoals);

        const SSeenAtEnd& s = played.seen;
        EXPECT_EQ(s.iBuiltStadium, 1);
        EXPECT_EQ(s.strBoards, "Game/Stadium2/AdBoard");
        // The bigger pitch's goal lines, not the first stadium's.
        EXPECT_NEAR(s.fGoalLineX[1], 11000.232f * c_fSecondPitchScale / 2.0f, 1.0f);
        for (int32_t end = 0; end < 2; ++end) {
            SCOPED_TRACE(end);
            EXPECT_EQ(s.fNetX[end], s.fGoalLineX[end]);
            EXPECT_NEAR(s.fMouthX[end], s.fGoalLineX[end] + (end == 0 ? -c_fBallRadius : c_fBallRadius), 0.01f);
        }
        // Ground first, then the stadium's three and the two shields.
        ASSERT_EQ(s.vKeeperWorld.size(), 6u);
        for (size_t i = 0; i < s.vWanted.size(); ++i) {
            ASSERT_NE(s.vWanted[i], nullptr) << i;
            EXPECT_EQ(s.vKeeperWorld[i + 1], s.vWanted[i]) << i;
        }
        EXPECT_EQ(s.bSceneHoldsStadium, drawing);
        EXPECT_EQ(s.bSceneHoldsNets, drawing);
        // Nothing of the first stadium is left beside them.
        EXPECT_EQ(s.iSceneModels, alone.seen.iSceneModels);
        EXPECT_EQ(s.iSceneDynMeshes, alone.seen.iSceneDynMeshes);
    }
}

// The HUD drawn on the null device: the radar's 3D pitch and goal frames in
// the second match of a series stand where a fresh world's first match in
// that stadium puts them, on its bigger pitch.
TEST_F(StadiumSeriesTest, TheSecondStadiumsRadarIsBuiltOnItsOwnPitch) {
    const SMatchPresentationServices savedServices = MatchPresentationServices;
    const SMessageServices savedMessages = MessageServices;
    const SGameControlNeighbours savedGameControl = GameControlNeighbours;
    const SControlNeighbours savedControl = ControlNeighbours;
    const SUserInterfaceNeighbours savedInterface = UserInterfaceNeighbours;
    const SHudConditions savedConditions = HudConditions();
    std::string error;
    ASSERT_TRUE(NullDrawing::Open(error)) << error;
    InstallHudOverlays();
    SMatchOptions series = Options(9, true);
    series.fGameLengthMinutes = 0.5f;
    series.iMatches = 2;
    series.pfnStadiumOfMatch = [](int32_t match) { return match == 0 ? 0 : 1; };
    const SSeries played = Play(series);
    SMatchOptions fresh = Options(10, true);
    fresh.fGameLengthMinutes = 0.5f;
    fresh.iStadium = 1;
    const SSeries alone = Play(fresh);
    NullDrawing::Close();
    for (int32_t i = 0; i < eHud_NumberOf; ++i) HudOverlayRow((EHudOverlay)i) = {};
    HudConditions() = savedConditions;
    MatchPresentationServices = savedServices;
    MessageServices = savedMessages;
    GameControlNeighbours = savedGameControl;
    ControlNeighbours = savedControl;
    UserInterfaceNeighbours = savedInterface;

    const std::vector<QvVec3>& second = played.seen.vRadar;
    ASSERT_EQ(second.size(), 4u + 2u * CScanner3D::c_iBallLine);
    ASSERT_EQ(alone.seen.vRadar.size(), second.size());
    for (size_t i = 0; i < second.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(second[i].x, alone.seen.vRadar[i].x);
        EXPECT_EQ(second[i].y, alone.seen.vRadar[i].y);
        EXPECT_EQ(second[i].z, alone.seen.vRadar[i].z);
    }
    // The far corner on the bigger pitch's goal line, stretched as the flat
    // map's picture is.
    EXPECT_NEAR(second[2].x, 11000.232f * c_fSecondPitchScale / 2.0f * CScanner3D::c_fScaleX, 1.0f);
    EXPECT_NEAR(std::fabs(second[4].x), played.seen.fGoalLineX[1], 1.0f) << "a goal frame off its goal line";
}

} // namespace
