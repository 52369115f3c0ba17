// Water grids: springs toward exact lengths in both directions, motion with
// no gravity (pinned nodes too), lengths from the rest shape, the scene
// step, both files in both forms and the files refused.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QvSystem/QvCloth/ClothFixture.h"
#include "QvSystem/QvWater/QvWater.h"

namespace {

class QvWaterTest : public ClothFixture {
protected:
    void TearDown() override {
        QvWater.ReleaseAllInsts();
        QvWater.ReleaseAllTypes();
        ClothFixture::TearDown();
    }
};

TEST_F(QvWaterTest, ASpringPullsOrPushesTowardItsLengthAndSparesPinnedEnds) {
    struct Case {
        const char* what;
        float len, rest;
        bool pinA, pinB;
        float velA, velB; // x velocity change of each end
    };
    // Stiffness 0.5: a spring of length 8 at 10 gives each end 1.
    const Case cases[] = {
        {"at its length", 8, 8, false, false, 0, 0},
        {"longer: pulled together", 10, 8, false, false, 1, -1},
        {"shorter: pushed apart", 4, 8, false, false, -2, 2},
        {"coincident nodes", 0, 8, false, false, 0, 0},
        {"longer, first end pinned", 10, 8, true, false, 0, -1},
        {"longer, second end pinned", 10, 8, false, true, 1, 0},
        {"longer, both pinned", 10, 8, true, true, 0, 0},
    };
    QvWaterType* t = GridOf(QvWater, "Spring", 2, 1);
    t->m_fStiffness = 0.5f;
    QvWaterInst* water = Placed(t);
    for (const Case& c : cases) {
        t->m_pNodes[0].m_fRightLen = c.rest;
        QvWaterNode& a = water->m_pNodes[0];
        QvWaterNode& b = water->m_pNodes[1];
        a = {{3, 4, 5}, {0.25f, 0, 0}, c.pinA, {}};
        b = {{3 + c.len, 4, 5}, {0.25f, 0, 0}, c.pinB, {}};
        water->ApplySprings();
        ExpectVec(a.m_vVel, {0.25f + c.velA, 0, 0}, c.what);
        ExpectVec(b.m_vVel, {0.25f + c.velB, 0, 0}, c.what);
        EXPECT_TRUE(a.m_vPos == (QvVec3{3, 4, 5})) << c.what;
    }
}

// Every link at its rest length times 0.5 (stiffness 1): each node's velocity
// is the sum of half of (other end - itself) over the links it has.
TEST_F(QvWaterTest, TheGridSpringsEveryLinkItHasAndTheDiagonalsOnlyWhenAsked) {
    struct Case {
        const char* what;
        int width, height;
        bool diagonal;
        std::vector<QvVec3> vel;
    };
    const Case cases[] = {
        {"2 x 2 without diagonals",
         2,
         2,
         false,
         {{0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}},
        {"2 x 2 with diagonals", 2, 2, true, {{1, -1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}},
        {"width 1: down links only", 1, 3, true, {{0, -0.5f, 0}, {0, 0, 0}, {0, 0.5f, 0}}},
    };
    for (const Case& c : cases) {
        const std::string name = "Grid" + std::to_string(&c - cases);
        QvWaterType* t = GridOf(QvWater, name.c_str(), c.width, c.height);
        t->m_fStiffness = 1.0f;
        t->m_bDiagonal = c.diagonal;
        QvWaterInst* water = Placed(t, c.what);
        t->SetRestLengths(1.0f);
        water->ApplySprings();
        for (int32_t i = 0; i < t->m_iNumNodes; ++i)
            EXPECT_TRUE(water->m_pNodes[i].m_vVel == (QvVec3{0, 0, 0})) << c.what << ": at rest, node " << i;
        t->SetRestLengths(0.5f);
        water->ApplySprings();
        for (int32_t i = 0; i < t->m_iNumNodes; ++i)
            ExpectVec(water->m_pNodes[i].m_vVel, c.vel[i], std::string(c.what) + " node " + std::to_string(i));
    }
    // The anti-diagonal of a cell is kept on its lower left node.
    QvWaterType* t = GridOf(QvWater, "Lengths", 3, 2, 2.0f);
    t->SetRestLengths(1.5f);
    EXPECT_FLOAT_EQ(t->m_pNodes[3].m_fAntiDiagLen, 1.5f * 2.828427f);
    EXPECT_FLOAT_EQ(t->m_pNodes[0].m_fDiagLen, 1.5f * 2.828427f);
    EXPECT_FLOAT_EQ(t->m_pNodes[1].m_fDownLen, 3.0f);
    EXPECT_EQ(t->m_pNodes[2].m_fRightLen, 0.0f);
}

TEST_F(QvWaterTest, IntegrateMovesAndDampsEveryNodeWithoutGravityAndStepAllWalksTheCurrentScene) {
    QvPhysics.m_fGravityPerIteration = 1.0f;
    QvWaterType* t = GridOf(QvWater, "Pool", 2, 1);
    t->m_fDamping = 0.5f;
    QvWaterInst* water = Placed(t);
    water->m_pNodes[0] = {{0, 0, 0}, {2, 0, 4}, true, {}};
    water->m_pNodes[1] = {{1, 0, 0}, {0, 2, 0}, false, {}};
    water->Integrate();
    ExpectVec(water->m_pNodes[0].m_vPos, {2, 0, 4}, "pinned moves by its velocity");
    ExpectVec(water->m_pNodes[0].m_vVel, {1, 0, 2}, "pinned damped");
    ExpectVec(water->m_pNodes[1].m_vPos, {1, 2, 0}, "free: no gravity");
    ExpectVec(water->m_pNodes[1].m_vVel, {0, 1, 0}, "free damped");

    water->ClearVelocities();
    EXPECT_TRUE(water->m_pNodes[0].m_vVel == (QvVec3{0, 0, 0}));
    EXPECT_TRUE(water->m_pNodes[0].m_bPinned);

    // Lengths zero: the spring pulls the two ends together, half each with
    // stiffness 0.5; listed twice, stepped twice.
    t->m_fStiffness = 0.5f;
    t->m_fDamping = 1.0f;
    water->m_pNodes[0] = {{0, 0, 0}, {}, false, {}};
    water->m_pNodes[1] = {{4, 0, 0}, {}, false, {}};
    QvWaterInst* other = Placed(t, "Other");
    QvWater.StepAll();
    EXPECT_TRUE(water->m_pNodes[0].m_vPos == (QvVec3{0, 0, 0})) << "no current scene";
    QvPhysicsSceneType* s = CurrentScene({});
    s->AddWaterInst(water);
    QvWater.StepAll();
    ExpectVec(water->m_pNodes[0].m_vPos, {2, 0, 0}, "one step");
    ExpectVec(water->m_pNodes[1].m_vPos, {2, 0, 0}, "one step");
    ExpectVec(other->m_pNodes[1].m_vPos, {1, 0, 0}, "not listed");
}

TEST_F(QvWaterTest, TypesAndInstsKeepToTheirArrays) {
    QvWaterType* small = GridOf(QvWater, "Small", 2, 1);
    QvWaterInst* water = Placed(small);
    QvWaterType* large = GridOf(QvWater, "Large", 4, 4);
    large->m_fStiffness = 1.0f;
    large->m_fDamping = 1.0f;
    water->SetType(large);
    EXPECT_EQ(small->m_iInsts, 0);
    EXPECT_EQ(water->NumNodes(), 2);
    QvMat4 identity;
    QvMat4Identity(identity);
    water->PlaceNodes(identity);
    water->m_pNodes[1].m_vVel = {0, 0, 1};
    water->ApplySprings(); // the 4 x 4 grid does not fit: no springs
    water->Integrate();
    ExpectVec(water->m_pNodes[1].m_vPos, {1, 0, 1}, "second node stepped");
    EXPECT_TRUE(water->Release());

    QvWaterType* empty = nullptr;
    ASSERT_TRUE(QvWater.CreateType(empty, "Empty", 0));
    QvWaterInst* bare = Placed(empty, "Bare");
    bare->ApplySprings();
    bare->Integrate();
    EXPECT_FALSE(empty->Save());
    EXPECT_EQ(CountMessagesWith("[QvWater] (Type Save) Type \"Empty\" save failed!"), 1);
}

TEST_F(QvWaterTest, TypeAndInstFilesRoundTripInBothForms) {
    std::filesystem::create_directories(m_Dir / "Assets/Water");
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        QvWaterType* t = GridOf(QvWater, "Lake", 3, 2, 1.25f);
        t->m_pNodes[4].m_vRestPos.z = -0.5f;
        t->m_fStiffness = 0.5f;
        t->m_fDamping = 0.9875f;
        t->m_bDiagonal = true;
        QvWaterInst* water = Placed(t, "Lake");
        for (int32_t i = 0; i < 6; ++i) {
            water->m_pNodes[i].m_vVel = {0.125f * i, -1, 2};
            water->m_pNodes[i].m_bPinned = i != 4;
        }
        ASSERT_TRUE(t->Save());
        ASSERT_TRUE(water->Save());
        if (!binary) {
            const std::string head = "  0.5000\r\n  0.9875\r\nTrue\r\n\r\n3 2\r\n";
            EXPECT_EQ(GetAsset("Water/Lake.wat").substr(0, head.size()), head);
        }
        QvWaterType* back = nullptr;
        ASSERT_TRUE(QvWater.CreateType(back, "Lake", 0));
        ASSERT_TRUE(back->Load());
        EXPECT_EQ(back->m_iWidth, 3);
        EXPECT_EQ(back->m_iHeight, 2);
        EXPECT_EQ(back->m_iNumNodes, 6);
        EXPECT_EQ(back->m_iMaxNodes, 6);
        EXPECT_EQ(back->m_fStiffness, 0.5f);
        EXPECT_EQ(back->m_fDamping, 0.9875f);
        EXPECT_TRUE(back->m_bDiagonal);
        for (int32_t i = 0; i < 6; ++i) {
            EXPECT_TRUE(back->m_pNodes[i].m_vRestPos == t->m_pNodes[i].m_vRestPos) << i;
            EXPECT_EQ(back->m_pNodes[i].m_fRightLen, 0.0f) << i;
        }
        QvWaterInst* loaded = nullptr;
        ASSERT_TRUE(back->LoadInst(loaded, "Lake"));
        for (int32_t i = 0; i < 6; ++i) {
            const QvWaterNode &a = water->m_pNodes[i], &b = loaded->m_pNodes[i];
            EXPECT_TRUE(a.m_vPos == b.m_vPos && a.m_vVel == b.m_vVel) << i;
            EXPECT_EQ(a.m_bPinned, b.m_bPinned) << i;
        }
        QvWater.ReleaseAllInsts();
        QvWater.ReleaseAllTypes();
    }
}

TEST_F(QvWaterTest, FilesOfNoGridOrTooManyNodesOrCutShortAreRefused) {
    const std::string head = "1.0\n1.0\nFalse\n";
    struct Case {
        const char* what;
        bool binary;
        std::string text;
    };
    // The binary form: two floats, a flag byte, width and height.
    auto binaryFile = [](int32_t width, int32_t height, int nodes) {
        std::string bytes(17, '\0');
        std::memcpy(&bytes[9], &width, 4);
        std::memcpy(&bytes[13], &height, 4);
        return bytes + std::string(12 * nodes, '\0');
    };
    const Case cases[] = {
        {"width 0", false, head + "0 3\n"},
        {"negative width and height", false, head + "-2 -3\n1 2 3\n4 5 6\n7 8 9\n1 2 3\n4 5 6\n7 8 9\n"},
        {"width x height overflows", false, head + "65536 65537\n0 0 0\n"},
        {"more nodes than the file holds", false, head + "1000 1000\n0 0 0\n0 0 0\n"},
        {"a node cut short", false, head + "2 1\n0 0 0\n1 0\n"},
        {"no size", false, "1.0 1.0 False"},
        {"binary: width x height overflows", true, binaryFile(65536, 65536, 1)},
        {"binary: negative height", true, binaryFile(3, -1, 3)},
        {"binary: a node short", true, binaryFile(2, 2, 3)},
    };
    PutAsset("Water/Good.wat", head + "2 1\n1 2 3\n4 5 6\n");
    QvWaterType* good = nullptr;
    ASSERT_TRUE(QvWater.LoadType(good, "Good"));
    for (const Case& c : cases) {
        QvConfig.ReadBinaryAssetData = c.binary;
        PutAsset("Water/Good.wat", c.text);
        m_Messages.clear();
        EXPECT_FALSE(good->Load()) << c.what;
        EXPECT_EQ(good->m_iNumNodes, 2) << c.what;
        EXPECT_TRUE(good->m_pNodes[1].m_vRestPos == (QvVec3{4, 5, 6})) << c.what;
        EXPECT_EQ(CountMessagesWith("[QvWater] (Type Load) Type \"Good\" load failed!"), 1) << c.what;
    }
    QvConfig.ReadBinaryAssetData = true;
    PutAsset("Water/Good.wat", binaryFile(2, 2, 4));
    EXPECT_TRUE(good->Load()) << "binary: a fitting file";
    EXPECT_EQ(good->m_iNumNodes, 4);
    QvConfig.ReadBinaryAssetData = false;

    PutAsset("Water/Good.wati", "9 9 9 0 0 0 True\n");
    QvWaterInst* water = nullptr;
    EXPECT_FALSE(good->LoadInst(water, "Good"));
    ASSERT_NE(water, nullptr);
    EXPECT_FALSE(water->m_pNodes[0].m_bPinned);
    EXPECT_EQ(CountMessagesWith("[QvWater] (Inst Load) Inst \"Good\" load failed!"), 1);
}

} // namespace
