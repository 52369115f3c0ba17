// Cloth: link corrections and the grid's links, bounds from the rest shape,
// one integration step against volumes, the scene step, placing and
// clearing, the two files in both forms and the files refused.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QvSystem/QvCloth/ClothFixture.h"

namespace {

class QvClothTest : public ClothFixture {};

TEST_F(QvClothTest, OneLinkCorrectsVelocitiesOnlyOutsideItsBounds) {
    struct Case {
        const char* what;
        float len, min, max;
        bool pinA, pinB;
        float velA, velB; // x velocity change of each end
    };
    // Stiffness 0.5: a stretch to 10 of a link at most 8 long gives each end 1.
    const Case cases[] = {
        {"within the bounds", 5, 2, 8, false, false, 0, 0},
        {"exactly at max", 8, 0, 8, false, false, 0, 0},
        {"exactly at min", 2, 2, 8, false, false, 0, 0},
        {"min 0, shorter than at rest", 1, 0, 8, false, false, 0, 0},
        {"coincident nodes", 0, 2, 8, false, false, 0, 0},
        {"stretched", 10, 0, 8, false, false, 1, -1},
        {"squashed", 2, 4, 8, false, false, -1, 1},
        {"both bounds broken: max wins", 10, 12, 8, false, false, 1, -1},
        {"stretched, first end pinned", 10, 0, 8, true, false, 0, -1},
        {"stretched, second end pinned", 10, 0, 8, false, true, 1, 0},
        {"stretched, both pinned", 10, 0, 8, true, true, 0, 0},
    };
    QvClothType* t = Grid("Link", 2, 1);
    t->m_fStiffness = 0.5f;
    QvClothInst* cloth = Placed(t);
    for (const Case& c : cases) {
        t->m_pNodes[0].m_fRightMin = c.min;
        t->m_pNodes[0].m_fRightMax = c.max;
        QvClothNode& a = cloth->m_pNodes[0];
        QvClothNode& b = cloth->m_pNodes[1];
        a = {{3, 4, 5}, {0.25f, 0, 0}, {}, c.pinA, {}};
        b = {{3 + c.len, 4, 5}, {0.25f, 0, 0}, {}, c.pinB, {}};
        cloth->ApplyConstraints();
        ExpectVec(a.m_vVel, {0.25f + c.velA, 0, 0}, c.what);
        ExpectVec(b.m_vVel, {0.25f + c.velB, 0, 0}, c.what);
        // Positions move only in Integrate.
        EXPECT_TRUE(a.m_vPos == (QvVec3{3, 4, 5})) << c.what;
        EXPECT_TRUE(b.m_vPos == (QvVec3{3 + c.len, 4, 5})) << c.what;
    }
}

// Loaded grids: all bounds zero, so every link of positive length pulls its
// ends fully together (stiffness 1) and a node's velocity is the sum of
// (other end - itself) over its links. Nodes rest at (c, -r, 0).
TEST_F(QvClothTest, LoadedGridPullsEveryLinkItHasAndNoOther) {
    struct Case {
        const char* what;
        int width, height;
        bool diagonal;
        std::vector<QvVec3> vel; // per node
    };
    const Case cases[] = {
        {"2 x 2 without diagonals", 2, 2, false, {{1, -1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}},
        {"2 x 2 with diagonals", 2, 2, true, {{2, -2, 0}, {-2, -2, 0}, {2, 2, 0}, {-2, 2, 0}}},
        {"width 1: down links only", 1, 3, true, {{0, -1, 0}, {0, 0, 0}, {0, 1, 0}}},
        {"height 1: right links only", 3, 1, true, {{1, 0, 0}, {0, 0, 0}, {-1, 0, 0}}},
        {"one node", 1, 1, true, {{0, 0, 0}}},
    };
    for (const Case& c : cases) {
        std::string text = "1.0 1.0 0.0 0.5 ";
        text += c.diagonal ? "True" : "False";
        text += " False\n" + std::to_string(c.width) + " " + std::to_string(c.height) + "\n";
        for (int r = 0; r < c.height; ++r)
            for (int col = 0; col < c.width; ++col) text += std::to_string(col) + " " + std::to_string(-r) + " 0\n";
        const std::string name = "Grid" + std::to_string(&c - cases);
        PutAsset("Cloth/" + name + ".clo", text);
        QvClothType* t = nullptr;
        ASSERT_TRUE(QvCloth.LoadType(t, name.c_str())) << c.what;
        ASSERT_EQ(t->m_iNumNodes, c.width * c.height) << c.what;
        EXPECT_EQ(t->m_iMaxNodes, c.width * c.height) << c.what;
        for (int32_t i = 0; i < t->m_iNumNodes; ++i) {
            const QvClothTypeNode& n = t->m_pNodes[i];
            const float bounds[8] = {n.m_fRightMin, n.m_fRightMax, n.m_fDownMin,     n.m_fDownMax,
                                     n.m_fDiagMin,  n.m_fDiagMax,  n.m_fAntiDiagMin, n.m_fAntiDiagMax};
            for (float b : bounds) EXPECT_EQ(b, 0.0f) << c.what;
        }
        QvClothInst* cloth = Placed(t, c.what);
        cloth->ApplyConstraints();
        for (int32_t i = 0; i < t->m_iNumNodes; ++i)
            ExpectVec(cloth->m_pNodes[i].m_vVel, c.vel[i], std::string(c.what) + " node " + std::to_string(i));
    }
}

TEST_F(QvClothTest, BoundsComeFromTheRestShapeAndANetOfLowerFactorZeroOnlyResistsStretching) {
    QvClothType* t = Grid("Net", 3, 2, 2.0f);
    t->m_pNodes[4].m_vRestPos = {2, -2, 1.5f}; // (1, 1) out of the plane
    t->m_fStiffness = 1.0f;
    t->SetConstraintLengths(0.5f, 2.0f);
    const QvClothTypeNode* n = t->m_pNodes;
    EXPECT_FLOAT_EQ(n[0].m_fRightMin, 1.0f);
    EXPECT_FLOAT_EQ(n[0].m_fRightMax, 4.0f);
    EXPECT_FLOAT_EQ(n[1].m_fDownMax, 5.0f);                  // (0, 1) to (1, 1): 2.5 long
    EXPECT_FLOAT_EQ(n[0].m_fDiagMax, 2.0f * std::sqrt(10.25f)); // (0, 0) to (1, 1)
    EXPECT_FLOAT_EQ(n[3].m_fAntiDiagMin, 0.5f * 2.828427f);  // (1, 0) to (0, 1), kept on (1, 0)
    EXPECT_FLOAT_EQ(n[4].m_fAntiDiagMax, 2.0f * std::sqrt(10.25f)); // (1, 1) to (0, 2)
    EXPECT_FLOAT_EQ(n[3].m_fRightMax, 5.0f);                 // (1, 0) to (1, 1)
    // The last column has no right link, the last row no down link and no
    // diagonals.
    EXPECT_EQ(n[2].m_fRightMax, 0.0f);
    EXPECT_EQ(n[2].m_fDiagMax, 0.0f);
    EXPECT_EQ(n[5].m_fRightMax, 0.0f);
    EXPECT_EQ(n[4].m_fDownMax, 0.0f);

    t->m_bDiagonal = true;
    t->SetConstraintLengths(0.0f, 1.0f);
    QvClothInst* cloth = Placed(t);
    struct Case {
        const char* what;
        float scale;
        bool pulled;
    };
    const Case cases[] = {{"at rest", 1.0f, false}, {"squeezed", 0.5f, false}, {"stretched", 1.5f, true}};
    for (const Case& c : cases) {
        QvMat4 m;
        QvMat4Scaling(m, c.scale, c.scale, c.scale);
        cloth->PlaceNodes(m);
        cloth->ClearMotion();
        cloth->ApplyConstraints();
        bool moved = false;
        for (int32_t i = 0; i < t->m_iNumNodes; ++i) moved |= !(cloth->m_pNodes[i].m_vVel == (QvVec3{0, 0, 0}));
        EXPECT_EQ(moved, c.pulled) << c.what;
    }
}

// One node (stiffness and links play no part), damping 0.5, radius 2,
// gravity 0.25 a step. The boxes' top faces face +z.
TEST_F(QvClothTest, IntegrateMovesFreeNodesPushesOutOfTheFirstTouchedVolumeAndDampsAll) {
    QvCollVolInst* low = BoxVolume("Low", {0, 0, -10}, {10, 10, 0});
    QvCollVolInst* high = BoxVolume("High", {0, 0, -10}, {10, 10, 0.5f});
    QvCollVolInst* far = BoxVolume("Far", {100, 100, -10}, {110, 110, 0});
    enum Scene { None, Empty, LowOnly, LowHigh, HighLow, FarLow };
    struct Case {
        const char* what;
        Scene scene;
        bool collide, pinned;
        QvVec3 pos, vel, wantPos, wantVel;
    };
    const Case cases[] = {
        {"free, no current scene", None, true, false, {5, 5, 20}, {1, 0, 0}, {6, 5, 19.75f}, {0.5f, 0, -0.125f}},
        {"free, scene without volumes", Empty, true, false, {5, 5, 20}, {1, 0, 0}, {6, 5, 19.75f}, {0.5f, 0, -0.125f}},
        {"free, volumes not asked for", LowOnly, false, false, {5, 5, 1}, {0, 0, 0}, {5, 5, 0.75f}, {0, 0, -0.125f}},
        // Falls to 1 above the face, pushed to 2; the bounce keeps a tenth.
        {"free, falling onto a face", LowOnly, true, false, {5, 5, 1.25f}, {0, 0, 0}, {5, 5, 2}, {0, 0, 0.0125f}},
        {"pinned, no volume", Empty, true, true, {5, 5, 1}, {3, 0, -4}, {5, 5, 1}, {1.5f, 0, -2}},
        // Friction 1 takes 4 off the tangential 3, the bounce leaves 0.4 up.
        {"pinned inside reach of a face", LowOnly, true, true, {5, 5, 1}, {3, 0, -4}, {5, 5, 2}, {-0.5f, 0, 0.2f}},
        {"two volumes: the first only", LowHigh, true, true, {5, 5, 1}, {0, 0, 0}, {5, 5, 2}, {0, 0, 0}},
        {"two volumes the other way", HighLow, true, true, {5, 5, 1}, {0, 0, 0}, {5, 5, 2.5f}, {0, 0, 0}},
        {"an untouched volume first", FarLow, true, true, {5, 5, 1}, {0, 0, 0}, {5, 5, 2}, {0, 0, 0}},
    };
    QvPhysics.m_fGravityPerIteration = 0.25f;
    QvClothType* t = Grid("Node", 1, 1);
    t->m_fDamping = 0.5f;
    t->m_fCollisionRadius = 2.0f;
    QvClothInst* cloth = Placed(t);
    for (const Case& c : cases) {
        QvPhysicsScene.m_pCurrentType = nullptr;
        QvPhysicsScene.ReleaseAllTypes();
        switch (c.scene) {
        case None: break;
        case Empty: CurrentScene({}); break;
        case LowOnly: CurrentScene({low}); break;
        case LowHigh: CurrentScene({low, high}); break;
        case HighLow: CurrentScene({high, low}); break;
        case FarLow: CurrentScene({far, low}); break;
        }
        t->m_bCollideWithVolumes = c.collide;
        cloth->m_pNodes[0] = {c.pos, c.vel, {7, 8, 9}, c.pinned, {}};
        cloth->Integrate();
        ExpectVec(cloth->m_pNodes[0].m_vPos, c.wantPos, std::string(c.what) + ": position");
        ExpectVec(cloth->m_pNodes[0].m_vVel, c.wantVel, std::string(c.what) + ": velocity");
        EXPECT_TRUE(cloth->m_pNodes[0].m_vReserved == (QvVec3{7, 8, 9})) << c.what;
    }
}

TEST_F(QvClothTest, StepAllStepsTheCurrentScenesClothsOnlyAndNothingWithoutAScene) {
    QvPhysics.m_fGravityPerIteration = 1.0f;
    QvClothType* t = Grid("Drop", 1, 1);
    t->m_fDamping = 1.0f;
    QvClothInst* listed = Placed(t, "Listed");
    QvClothInst* twice = Placed(t, "Twice");
    QvClothInst* other = Placed(t, "Other");
    QvClothInst* all[] = {listed, twice, other};

    QvCloth.StepAll();
    for (QvClothInst* c : all) EXPECT_TRUE(c->m_pNodes[0].m_vPos == (QvVec3{0, 0, 0})) << c->m_szName;

    CurrentScene({}, {listed, twice, twice});
    QvCloth.StepAll();
    EXPECT_FLOAT_EQ(listed->m_pNodes[0].m_vPos.z, -1.0f);
    EXPECT_FLOAT_EQ(twice->m_pNodes[0].m_vPos.z, -3.0f); // listed twice: stepped twice
    EXPECT_FLOAT_EQ(other->m_pNodes[0].m_vPos.z, 0.0f);
}

TEST_F(QvClothTest, PlaceNodesClearMotionAndUnpinAll) {
    QvClothType* t = Grid("Sheet", 2, 2);
    QvClothInst* cloth = Placed(t);
    for (int32_t i = 0; i < 4; ++i) cloth->m_pNodes[i] = {{}, {1, 2, 3}, {4, 5, 6}, i % 2 == 0, {}};
    QvMat4 scale, move, m;
    QvMat4Scaling(scale, 2, 2, 2);
    QvMat4Translation(move, 10, 20, 30);
    QvMat4Multiply(m, scale, move);
    cloth->PlaceNodes(m);
    ExpectVec(cloth->m_pNodes[3].m_vPos, {12, 18, 30}, "placed (1, 1)");
    ExpectVec(cloth->m_pNodes[3].m_vVel, {1, 2, 3}, "placing keeps the velocity");

    cloth->ClearMotion();
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(cloth->m_pNodes[i].m_vVel == (QvVec3{0, 0, 0}));
        EXPECT_TRUE(cloth->m_pNodes[i].m_vReserved == (QvVec3{0, 0, 0}));
        EXPECT_EQ(cloth->m_pNodes[i].m_bPinned, i % 2 == 0);
    }
    ExpectVec(cloth->m_pNodes[3].m_vPos, {12, 18, 30}, "clearing keeps the position");
    cloth->UnpinAll();
    for (int32_t i = 0; i < 4; ++i) EXPECT_FALSE(cloth->m_pNodes[i].m_bPinned);
}

TEST_F(QvClothTest, TypesAndInstsCountTheirInstsAndAnInstOnALargerTypeStepsOnlyItsOwnNodes) {
    QvClothType* empty = nullptr;
    ASSERT_TRUE(QvCloth.CreateType(empty, "Empty", 0));
    EXPECT_EQ(empty->m_pNodes, nullptr);
    QvClothInst* bare = nullptr;
    ASSERT_TRUE(empty->CreateInst(bare, "Bare"));
    bare->ApplyConstraints();
    bare->Integrate();

    QvClothType* small = nullptr;
    ASSERT_TRUE(QvCloth.CreateType(small, "Small", 2));
    EXPECT_EQ(small->m_iMaxNodes, 2);
    EXPECT_EQ(small->m_iNumNodes, 0);
    EXPECT_TRUE(small->m_pNodes[1].m_vRestPos == (QvVec3{0, 0, 0}));
    QvClothInst* cloth = nullptr;
    ASSERT_TRUE(small->CreateInst(cloth, "Cloth"));
    EXPECT_EQ(cloth->m_iMaxNodes, 2);
    EXPECT_FALSE(small->Release());
    EXPECT_EQ(CountMessagesWith("[QvCloth] (Type Release) Type \"Small\" still has 1 instances! - Release failed!"), 1);

    // Its array stays two nodes long on a 4 x 4 Type: the passes keep to it.
    QvClothType* large = Grid("Large", 4, 4);
    large->m_fDamping = 1.0f;
    large->m_fStiffness = 1.0f;
    cloth->SetType(large);
    EXPECT_EQ(small->m_iInsts, 0);
    EXPECT_EQ(large->m_iInsts, 1);
    EXPECT_EQ(cloth->NumNodes(), 2);
    QvMat4 identity;
    QvMat4Identity(identity);
    cloth->PlaceNodes(identity);
    QvPhysics.m_fGravityPerIteration = 1.0f;
    cloth->ApplyConstraints(); // the 4 x 4 grid does not fit: no links
    cloth->Integrate();
    ExpectVec(cloth->m_pNodes[1].m_vPos, {1, 0, -1}, "second node stepped");
    EXPECT_TRUE(small->Release());
    EXPECT_TRUE(cloth->Release());
    EXPECT_EQ(large->m_iInsts, 0);
}

TEST_F(QvClothTest, TypeAndInstFilesRoundTripInBothForms) {
    std::filesystem::create_directories(m_Dir / "Assets/Cloth");
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        QvClothType* t = Grid("Net", 3, 2, 1.25f, {0.5f, -7.0f, 2.0f});
        t->m_fStiffness = 0.5f;
        t->m_fDamping = 0.9875f;
        t->m_fReserved = 3.0f;
        t->m_fCollisionRadius = 4.5f;
        t->m_bDiagonal = true;
        t->m_bCollideWithVolumes = false;
        QvClothInst* cloth = Placed(t, "Net");
        for (int32_t i = 0; i < 6; ++i) {
            cloth->m_pNodes[i].m_vVel = {0.125f * i, -1, 2};
            cloth->m_pNodes[i].m_vReserved = {1, 2, 0.5f * i};
            cloth->m_pNodes[i].m_bPinned = i != 4;
        }
        ASSERT_TRUE(t->Save());
        ASSERT_TRUE(cloth->Save());
        if (!binary) {
            const std::string head = "  0.5000   0.9875       3.0000       4.5000 True False\r\n\r\n3 2\r\n";
            EXPECT_EQ(GetAsset("Cloth/Net.clo").substr(0, head.size()), head);
        }

        QvClothType* back = nullptr;
        ASSERT_TRUE(QvCloth.CreateType(back, "Net", 0));
        ASSERT_TRUE(back->Load());
        EXPECT_EQ(back->m_iWidth, 3);
        EXPECT_EQ(back->m_iHeight, 2);
        EXPECT_EQ(back->m_iNumNodes, 6);
        EXPECT_EQ(back->m_fStiffness, 0.5f);
        EXPECT_EQ(back->m_fDamping, 0.9875f);
        EXPECT_EQ(back->m_fReserved, 3.0f);
        EXPECT_EQ(back->m_fCollisionRadius, 4.5f);
        EXPECT_TRUE(back->m_bDiagonal);
        EXPECT_FALSE(back->m_bCollideWithVolumes);
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_TRUE(back->m_pNodes[i].m_vRestPos == t->m_pNodes[i].m_vRestPos) << i;

        QvClothInst* loaded = nullptr;
        ASSERT_TRUE(back->LoadInst(loaded, "Net"));
        for (int32_t i = 0; i < 6; ++i) {
            const QvClothNode &a = cloth->m_pNodes[i], &b = loaded->m_pNodes[i];
            EXPECT_TRUE(a.m_vPos == b.m_vPos && a.m_vVel == b.m_vVel && a.m_vReserved == b.m_vReserved) << i;
            EXPECT_EQ(a.m_bPinned, b.m_bPinned) << i;
        }
        QvCloth.ReleaseAllInsts();
        QvCloth.ReleaseAllTypes();
    }
}

TEST_F(QvClothTest, FilesOfNoGridOrTooManyNodesOrCutShortAreRefused) {
    const std::string head = "1.0 1.0 0.0 0.5 False False\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"width 0", head + "0 3\n"},
        {"height 0", head + "3 0\n"},
        {"negative width and height", head + "-2 -3\n1 2 3\n4 5 6\n7 8 9\n1 2 3\n4 5 6\n7 8 9\n"},
        {"width x height overflows", head + "65536 65537\n0 0 0\n"},
        {"more nodes than the file holds", head + "1000 1000\n0 0 0\n0 0 0\n"},
        {"a node cut short", head + "2 1\n0 0 0\n1 0\n"},
        {"no size", "1.0 1.0 0.0 0.5 False"},
    };
    for (const Case& c : cases) {
        PutAsset(std::string("Cloth/Bad.clo"), c.text);
        QvClothType* t = nullptr;
        ASSERT_TRUE(QvCloth.CreateType(t, "Bad", 0));
        m_Messages.clear();
        EXPECT_FALSE(t->Load()) << c.what;
        EXPECT_FALSE(t->m_bLoaded) << c.what;
        EXPECT_EQ(t->m_pNodes, nullptr) << c.what;
        EXPECT_EQ(CountMessagesWith("[QvCloth] (Type Load) Type \"Bad\" load failed!"), 1) << c.what;
        EXPECT_TRUE(t->Release());
    }

    // The binary form: four floats, two flag bytes, width and height.
    auto binaryFile = [](int32_t width, int32_t height, int nodes) {
        std::string bytes(26, '\0');
        std::memcpy(&bytes[18], &width, 4);
        std::memcpy(&bytes[22], &height, 4);
        return bytes + std::string(12 * nodes, '\0');
    };
    QvConfig.ReadBinaryAssetData = true;
    const Case binaryCases[] = {
        {"binary: width x height overflows", binaryFile(65536, 65536, 1)},
        {"binary: negative height", binaryFile(3, -1, 3)},
        {"binary: a node short", binaryFile(2, 2, 3)},
    };
    for (const Case& c : binaryCases) {
        PutAsset("Cloth/Bad.clo", c.text);
        QvClothType* t = nullptr;
        ASSERT_TRUE(QvCloth.CreateType(t, "Bad", 0));
        EXPECT_FALSE(t->Load()) << c.what;
        EXPECT_EQ(t->m_pNodes, nullptr) << c.what;
        EXPECT_TRUE(t->Release());
    }
    PutAsset("Cloth/Bad.clo", binaryFile(2, 2, 4));
    QvClothType* fine = nullptr;
    EXPECT_TRUE(QvCloth.LoadType(fine, "Bad"));
    QvConfig.ReadBinaryAssetData = false;

    // A refused file leaves a loaded Type as it was.
    PutAsset("Cloth/Good.clo", head + "2 1\n1 2 3\n4 5 6\n");
    QvClothType* good = nullptr;
    ASSERT_TRUE(QvCloth.LoadType(good, "Good"));
    PutAsset("Cloth/Good.clo", head + "3 1\n1 2 3\n4 5 6\n");
    EXPECT_FALSE(good->Load());
    EXPECT_EQ(good->m_iNumNodes, 2);
    EXPECT_TRUE(good->m_pNodes[1].m_vRestPos == (QvVec3{4, 5, 6}));

    // An Inst file short of its Type's nodes leaves the Inst's nodes alone.
    PutAsset("Cloth/Good.cloi", "9 9 9 0 0 0 0 0 0 True\n");
    QvClothInst* cloth = nullptr;
    EXPECT_FALSE(good->LoadInst(cloth, "Good"));
    ASSERT_NE(cloth, nullptr);
    EXPECT_FALSE(cloth->m_pNodes[0].m_bPinned);
    EXPECT_EQ(CountMessagesWith("[QvCloth] (Inst Load) Inst \"Good\" load failed!"), 1);
    EXPECT_FALSE(QvCloth.LoadType(good, "Missing"));
}

} // namespace
