// Strands: strut corrections into the gathered correction, one integration
// against volumes (collision before motion, pinned nodes pushed out), a
// strand resting on a floor, bounds from the rest shape, the scene step,
// both files in both forms and the files refused.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QvSystem/QvCloth/ClothFixture.h"
#include "QvSystem/QvStrand/QvStrand.h"

namespace {

// The fixture builds strand Types in memory and adds to ClothFixture the release of strands. Most
// tests set the Type's stiffness, damping and radius, write the Inst's nodes directly, then call
// ApplyStruts or Integrate alone, so each half of a step is checked apart from the other. StepAll
// is used where the whole step or the choice of strands matters, and the file tests go through
// Save and Load.
class QvStrandTest : public ClothFixture {
protected:
    void TearDown() override {
        // Insts refer to their Type's struts and settings, so they are released before the Types,
        // and both before the base fixture's teardown.
        QvStrand.ReleaseAllInsts();
        QvStrand.ReleaseAllTypes();
        ClothFixture::TearDown();
    }
    // Nodes resting at the given points, struts between the given pairs; all
    // bounds zero.
    static QvStrandType* Shape(const char* name, const std::vector<QvVec3>& rest,
                               const std::vector<std::pair<int32_t, int32_t>>& struts) {
        QvStrandType* t = nullptr;
        EXPECT_TRUE(QvStrand.CreateType(t, name, (int32_t)rest.size(), (int32_t)struts.size()));
        // CreateType sets the capacities and leaves the counts in use at zero, so they have to be
        // raised here before the nodes and struts take part.
        t->m_iNumNodes = (int32_t)rest.size();
        t->m_iNumStruts = (int32_t)struts.size();
        for (size_t i = 0; i < rest.size(); ++i) t->m_pNodes[i].m_vRestPos = rest[i];
        // Strut ends are stored as given, even when they name no node. With both bounds zero a
        // strut counts as stretched at any length, until SetStrutLengths or a test gives it
        // bounds.
        for (size_t i = 0; i < struts.size(); ++i) t->m_pStruts[i] = {struts[i].first, struts[i].second, 0, 0};
        return t;
    }
};

TEST_F(QvStrandTest, AStrutGathersCorrectionsOnlyOutsideItsBoundsAndNeverMovesOrSpeedsANode) {
    struct Case {
        const char* what;
        float len, min, max;
        bool pinA, pinB;
        float corrA, corrB; // x correction of each end
    };
    // Stiffness 0.5: a stretch to 10 of a strut at most 8 long gives each end 1.
    const Case cases[] = {
        {"within the bounds", 5, 2, 8, false, false, 0, 0},
        {"exactly at max", 8, 0, 8, false, false, 0, 0},
        {"coincident nodes", 0, 2, 8, false, false, 0, 0},
        {"stretched", 10, 0, 8, false, false, 1, -1},
        {"squashed", 2, 4, 8, false, false, -1, 1},
        {"both bounds broken: max wins", 10, 12, 8, false, false, 1, -1},
        {"stretched, first end pinned", 10, 0, 8, true, false, 0, -1},
        {"stretched, both ends pinned", 10, 0, 8, true, true, 0, 0},
    };
    // The strut runs from node 2 to node 0: its ends are not in node order.
    QvStrandType* t = Shape("Strut", {{}, {}, {}}, {{2, 0}});
    t->m_fStiffness = 0.5f;
    // One Inst serves all the cases; both end nodes are overwritten in full each time, so nothing
    // gathered in one case reaches the next.
    QvStrandInst* strand = Placed(t);
    for (const Case& c : cases) {
        t->m_pStruts[0].m_fMin = c.min;
        t->m_pStruts[0].m_fMax = c.max;
        QvStrandNode& a = strand->m_pNodes[2];
        QvStrandNode& b = strand->m_pNodes[0];
        // The z correction of 0.5 stands for what other struts have already gathered. It must
        // still be there afterwards, which shows that ApplyStruts adds to the correction and does
        // not replace it.
        a = {{3, 4, 5}, {0.25f, 0, 0}, {0, 0, 0.5f}, c.pinA, {}};
        b = {{3 + c.len, 4, 5}, {0.25f, 0, 0}, {0, 0, 0.5f}, c.pinB, {}};
        strand->ApplyStruts();
        ExpectVec(a.m_vCorr, {c.corrA, 0, 0.5f}, c.what);
        ExpectVec(b.m_vCorr, {c.corrB, 0, 0.5f}, c.what);
        // Velocity and position are compared exactly, since ApplyStruts must leave both to
        // Integrate.
        EXPECT_TRUE(a.m_vVel == (QvVec3{0.25f, 0, 0}) && b.m_vVel == (QvVec3{0.25f, 0, 0})) << c.what;
        EXPECT_TRUE(a.m_vPos == (QvVec3{3, 4, 5})) << c.what;
    }
}

// One node, damping 0.5, radius 2, gravity 0.25 a step; the floor's top face
// is z = 0 and faces +z.
TEST_F(QvStrandTest, IntegrateTestsTheVolumesBeforeMovingAndPushesPinnedNodesOut) {
    struct Case {
        const char* what;
        bool collide, pinned;
        QvVec3 pos, vel, corr, wantPos, wantVel, wantCorr;
    };
    // For a free node the order is volumes, then gravity and correction into the velocity, then
    // the move, then damping. In the first case the velocity becomes (1, 0.5, -0.25), the node
    // moves by all of it to (6, 5.5, 19.75), and only then is the velocity halved. Damping before
    // the move would give x = 5.5. The correction is used up and cleared.
    const Case cases[] = {
        // Gravity and the gathered correction reach the velocity in this step.
        {"free, in the air",
         true,
         false,
         {5, 5, 20},
         {1, 0, 0},
         {0, 0.5f, 0},
         {6, 5.5f, 19.75f},
         {0.5f, 0.25f, -0.125f},
         {}},
        // Out of reach before the move: not pushed, though it ends inside.
        {"free, falling into reach", true, false, {5, 5, 2.5f}, {0, 0, -1}, {}, {5, 5, 1.25f}, {0, 0, -0.625f}, {}},
        // Pushed to 2, the bounce leaves a tenth of -1 upward, then the step.
        {"free, in reach", true, false, {5, 5, 1}, {0, 0, -1}, {}, {5, 5, 1.85f}, {0, 0, -0.075f}, {}},
        {"free, volumes not asked for", false, false, {5, 5, 1}, {0, 0, -1}, {}, {5, 5, -0.25f}, {0, 0, -0.625f}, {}},
        // Pushed out; friction 1 takes 4 off the tangential 3, the bounce
        // leaves 0.4 up; no gravity, no damping, the correction kept.
        {"pinned, in reach", true, true, {5, 5, 1}, {3, 0, -4}, {1, 1, 1}, {5, 5, 2}, {-1, 0, 0.4f}, {1, 1, 1}},
        {"pinned, out of reach", true, true, {5, 5, 9}, {3, 0, -4}, {}, {5, 5, 9}, {3, 0, -4}, {}},
    };
    QvPhysics.m_fGravityPerIteration = 0.25f;
    // The box spans 0 to 10 in x and y, so nodes at (5, 5) are far from its sides and the top face
    // is the one they meet.
    QvCollVolInst* floor = BoxVolume("Floor", {0, 0, -10}, {10, 10, 0});
    CurrentScene({floor});
    QvStrandType* t = Shape("Node", {{}}, {});
    t->m_fDamping = 0.5f;
    t->m_fCollisionRadius = 2.0f;
    QvStrandInst* strand = Placed(t);
    for (const Case& c : cases) {
        t->m_bCollideWithVolumes = c.collide;
        // The whole node is replaced, with position, velocity, correction and pinned flag, so the
        // cases do not depend on their order.
        strand->m_pNodes[0] = {c.pos, c.vel, c.corr, c.pinned, {}};
        strand->Integrate();
        const QvStrandNode& n = strand->m_pNodes[0];
        ExpectVec(n.m_vPos, c.wantPos, std::string(c.what) + ": position");
        ExpectVec(n.m_vVel, c.wantVel, std::string(c.what) + ": velocity");
        ExpectVec(n.m_vCorr, c.wantCorr, std::string(c.what) + ": correction");
    }
}

// Two nodes 4 apart held by a strut of bounds [3.6, 4.4], dropped from 5
// above a floor with radius 2: they come to rest on it, never further into
// it than one step's fall, and stay the strut's length apart.
TEST_F(QvStrandTest, AStrandDroppedOntoAFloorComesToRestOnIt) {
    QvPhysics.m_fGravityPerIteration = 0.05f;
    CurrentScene({BoxVolume("Floor", {-10, -10, -10}, {10, 10, 0})});
    QvStrandType* t = Shape("Rod", {{-2, 0, 7}, {2, 0, 7}}, {{0, 1}});
    t->m_fStiffness = 0.5f;
    t->m_fDamping = 0.9f;
    t->m_fCollisionRadius = 2.0f;
    t->m_bCollideWithVolumes = true;
    // The nodes rest 4 apart, so these factors give the bounds 3.6 and 4.4.
    t->SetStrutLengths(0.9f, 1.1f);
    QvStrandInst* strand = Placed(t);
    // StepAll goes by the current scene's list, so without this line the strand would hang in the
    // air for all 400 steps.
    QvPhysicsScene.m_pCurrentType->AddStrandInst(strand);
    for (int step = 0; step < 400; ++step) {
        QvStrand.StepAll();
        // Gravity 0.05 and damping 0.9 limit the fall: the velocity settles at (0.45 + 0.05) * 0.9
        // = 0.45, a move of 0.5 a step. A node just out of reach above 2 therefore ends no lower
        // than about 1.5, and 1.0 leaves room below that.
        for (int i = 0; i < 2; ++i) EXPECT_GT(strand->m_pNodes[i].m_vPos.z, 1.0f) << "step " << step;
    }
    for (int i = 0; i < 2; ++i) {
        // The rest height is the floor's 0 plus the collision radius 2.
        EXPECT_NEAR(strand->m_pNodes[i].m_vPos.z, 2.0f, 0.1f) << i;
        EXPECT_LT(QvVec3Length(strand->m_pNodes[i].m_vVel), 0.1f) << i;
    }
    const float apart = QvVec3Distance(strand->m_pNodes[0].m_vPos, strand->m_pNodes[1].m_vPos);
    // The strut's own bounds with 0.1 of slack on each side, since a strut pulls its nodes back
    // over several steps and does not hold them rigidly.
    EXPECT_GE(apart, 3.5f);
    EXPECT_LE(apart, 4.5f);
}

TEST_F(QvStrandTest, BoundsAndValuesFromTheTypeAndStrutsOutsideTheNodesAreSkipped) {
    // A 3-4-5 triangle, so the rest lengths are whole numbers: strut 0-1 is 3 long and gets 1.5 to
    // 6, strut 1-2 is 5 long and gets a maximum of 10. The last two struts name nodes 7 and -1,
    // which have no rest position to measure, so their bounds stay zero.
    QvStrandType* t = Shape("Tri", {{0, 0, 0}, {3, 0, 0}, {0, 4, 0}}, {{0, 1}, {1, 2}, {2, 7}, {-1, 0}});
    t->SetStrutLengths(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(t->m_pStruts[0].m_fMin, 1.5f);
    EXPECT_FLOAT_EQ(t->m_pStruts[0].m_fMax, 6.0f);
    EXPECT_FLOAT_EQ(t->m_pStruts[1].m_fMax, 10.0f);
    EXPECT_EQ(t->m_pStruts[2].m_fMax, 0.0f);
    EXPECT_EQ(t->m_pStruts[3].m_fMax, 0.0f);
    t->SetNodeValues(0.75f);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(t->m_pNodes[i].m_fValue, 0.75f);

    // Moved to a larger Type, the Inst keeps its three nodes: struts naming
    // the fourth are skipped.
    QvStrandInst* strand = Placed(t);
    // The first strut names node 3, which the new Type has and the Inst does not. Checking strut
    // ends against the Type's count would read past the Inst's array, so the Inst's own count has
    // to be the limit.
    QvStrandType* big = Shape("Big", {{0, 0, 0}, {3, 0, 0}, {0, 4, 0}, {9, 9, 9}}, {{3, 0}, {0, 1}});
    big->m_fStiffness = 1.0f;
    strand->SetType(big);
    EXPECT_EQ(strand->NumNodes(), 3);
    strand->ApplyStruts(); // bounds zero: the strut 0-1 pulls fully together
    // Length 3 against a maximum of 0 at stiffness 1 gives each end the full 3, towards the other.
    ExpectVec(strand->m_pNodes[0].m_vCorr, {3, 0, 0}, "node 0");
    ExpectVec(strand->m_pNodes[1].m_vCorr, {-3, 0, 0}, "node 1");
    QvPhysics.m_fGravityPerIteration = 0.0f;
    // The Type now has more nodes than the Inst, so this loop too has to stop at the Inst's three.
    strand->Integrate();
    EXPECT_TRUE(strand->Release());
}

TEST_F(QvStrandTest, CreateTypeAllocatesBothArraysOrLeavesNoType) {
    QvStrandType* t = nullptr;
    // Zero nodes is a valid size, and the node array is then null. The calls on the bare Inst
    // below have to get through with nothing to work on.
    ASSERT_TRUE(QvStrand.CreateType(t, "Empty", 0, 0));
    EXPECT_EQ(t->m_pNodes, nullptr);
    QvStrandInst* bare = Placed(t, "Bare");
    bare->ApplyStruts();
    bare->Integrate();
    // The pointer is reused, but "Empty" stays in the list. That is why the count at the end is 2:
    // "Empty" and "Sized", with "Negative" leaving no entry.
    ASSERT_TRUE(QvStrand.CreateType(t, "Sized", 3, 2));
    EXPECT_EQ(t->m_iMaxNodes, 3);
    EXPECT_EQ(t->m_iMaxStruts, 2);
    EXPECT_EQ(t->m_iNumNodes, 0);
    EXPECT_EQ(t->m_pStruts[1].m_iNodeB, 0);
    EXPECT_FALSE(QvStrand.CreateType(t, "Negative", -1, 2));
    // On failure the caller's pointer is cleared, so it does not go on pointing at the Type it
    // held before.
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(QvStrand.FindType("Negative"), nullptr);
    EXPECT_EQ(CountMessagesWith("[QvStrand] (CreateType) Type \"Negative\" creation failed!"), 1);
    EXPECT_EQ(QvStrand.m_iTypeCount, 2);
}

TEST_F(QvStrandTest, StepAllStepsTheCurrentScenesStrandsOnly) {
    QvPhysics.m_fGravityPerIteration = 1.0f;
    QvStrandType* t = Shape("Drop", {{}}, {});
    t->m_fDamping = 1.0f;
    QvStrandInst* listed = Placed(t, "Listed");
    QvStrandInst* other = Placed(t, "Other");
    // Without a current scene StepAll has no list to go by and must return without moving any
    // strand.
    QvStrand.StepAll();
    EXPECT_EQ(listed->m_pNodes[0].m_vPos.z, 0.0f) << "no current scene";
    CurrentScene({})->AddStrandInst(listed);
    QvStrand.StepAll();
    QvStrand.StepAll();
    // With gravity 1 and no damping the velocity is -1 and then -2, so two steps fall 1 + 2 = 3.
    // The earlier call without a scene must not have added a step or any speed.
    EXPECT_FLOAT_EQ(listed->m_pNodes[0].m_vPos.z, -3.0f);
    EXPECT_EQ(other->m_pNodes[0].m_vPos.z, 0.0f);
}

TEST_F(QvStrandTest, TypeAndInstFilesRoundTripInBothForms) {
    std::filesystem::create_directories(m_Dir / "Assets/Strand");
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        // The numbers fit the four decimals of the text form, so exact comparison works after
        // reading either form back. The second strut runs from node 2 to node 1 to show that the
        // order of the ends is kept.
        QvStrandType* t = Shape("Rope", {{0.5f, -7, 2}, {1, 2, 3}, {-4, 0.25f, 8}}, {{0, 1}, {2, 1}});
        t->m_fStiffness = 0.5f;
        t->m_fDamping = 0.9875f;
        t->m_fCollisionRadius = 4.5f;
        t->m_bCollideWithVolumes = true;
        for (int32_t i = 0; i < 3; ++i) t->m_pNodes[i].m_fValue = 0.25f * i;
        t->SetStrutLengths(0.5f, 1.5f);
        QvStrandInst* strand = Placed(t, "Rope");
        for (int32_t i = 0; i < 3; ++i) {
            strand->m_pNodes[i].m_vVel = {0.125f * i, -1, 2};
            strand->m_pNodes[i].m_vCorr = {1, 2, 0.5f * i};
            strand->m_pNodes[i].m_bPinned = i == 1;
        }
        ASSERT_TRUE(t->Save());
        ASSERT_TRUE(strand->Save());
        if (!binary) {
            // The file opens with stiffness, damping, radius and the collision flag, then the node
            // count and one line of rest position and value per node.
            const std::string head = "  0.5000\r\n  0.9875\r\n      4.5000\r\nTrue\r\n\r\n3\r\n"
                                     "      0.5000      -7.0000       2.0000       0.0000\r\n";
            // The first number is the last node's value, 0.25 * 2. After the strut count each
            // strut is written as its two ends only.
            const std::string tail = "      0.5000\r\n\r\n2\r\n    0     1\r\n    2     1\r\n";
            const std::string file = GetAsset("Strand/Rope.str");
            EXPECT_EQ(file.substr(0, head.size()), head);
            EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
        }

        QvStrandType* back = nullptr;
        // Created with no room at all, so Load has to take both capacities from the counts in the
        // file.
        ASSERT_TRUE(QvStrand.CreateType(back, "Rope", 0, 0));
        ASSERT_TRUE(back->Load());
        EXPECT_EQ(back->m_iNumNodes, 3);
        EXPECT_EQ(back->m_iMaxNodes, 3);
        EXPECT_EQ(back->m_iNumStruts, 2);
        EXPECT_EQ(back->m_iMaxStruts, 2);
        EXPECT_EQ(back->m_fStiffness, 0.5f);
        EXPECT_EQ(back->m_fDamping, 0.9875f);
        EXPECT_EQ(back->m_fCollisionRadius, 4.5f);
        EXPECT_TRUE(back->m_bCollideWithVolumes);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(back->m_pNodes[i].m_vRestPos == t->m_pNodes[i].m_vRestPos) << i;
            EXPECT_EQ(back->m_pNodes[i].m_fValue, t->m_pNodes[i].m_fValue) << i;
        }
        // The bounds are not in the file.
        EXPECT_EQ(back->m_pStruts[1].m_iNodeA, 2);
        EXPECT_EQ(back->m_pStruts[1].m_iNodeB, 1);
        EXPECT_EQ(back->m_pStruts[1].m_fMax, 0.0f);

        QvStrandInst* loaded = nullptr;
        ASSERT_TRUE(back->LoadInst(loaded, "Rope"));
        for (int32_t i = 0; i < 3; ++i) {
            const QvStrandNode &a = strand->m_pNodes[i], &b = loaded->m_pNodes[i];
            // All three vectors are compared exactly, including the correction, so a strand saved
            // between ApplyStruts and Integrate goes on where it stopped.
            EXPECT_TRUE(a.m_vPos == b.m_vPos && a.m_vVel == b.m_vVel && a.m_vCorr == b.m_vCorr) << i;
            EXPECT_EQ(a.m_bPinned, b.m_bPinned) << i;
        }
        // The second pass uses the same names, so both lists are emptied before it starts.
        QvStrand.ReleaseAllInsts();
        QvStrand.ReleaseAllTypes();
    }
}

TEST_F(QvStrandTest, FilesOfBadCountsOrStrutsOutsideTheNodesAreRefused) {
    const std::string head = "1.0\n1.0\n0.5\nFalse\n";
    const std::string twoNodes = "2\n0 0 0 0\n1 0 0 0\n";
    struct Case {
        const char* what;
        std::string text;
    };
    // Every text starts with a well-formed head, so the refusal comes from the counts or records
    // after it. With two nodes the valid ends are 0 and 1, which makes "0 2" the first one out of
    // range.
    const Case cases[] = {
        {"negative node count", head + "-1\n1\n0 0\n"},
        {"more nodes than the file holds", head + "100000\n0 0 0 0\n"},
        {"a node cut short", head + "2\n0 0 0 0\n1 0 0\n"},
        {"negative strut count", head + twoNodes + "-2\n"},
        {"more struts than the file holds", head + twoNodes + "1000\n0 1\n"},
        {"a strut naming the node count", head + twoNodes + "1\n0 2\n"},
        {"a strut naming a negative node", head + twoNodes + "1\n-1 1\n"},
        {"a strut cut short", head + twoNodes + "1\n0\n"},
        {"no strut count", head + twoNodes},
    };
    // The Type is loaded once from a good file, and the same file is then overwritten for each
    // case. The checks after each Load show that a refused file leaves the earlier nodes and
    // struts untouched, so a file has to be checked in full before anything is replaced.
    PutAsset("Strand/Good.str", head + twoNodes + "1\n0 1\n");
    QvStrandType* good = nullptr;
    ASSERT_TRUE(QvStrand.LoadType(good, "Good"));
    for (const Case& c : cases) {
        PutAsset("Strand/Good.str", c.text);
        m_Messages.clear();
        EXPECT_FALSE(good->Load()) << c.what;
        EXPECT_EQ(good->m_iNumNodes, 2) << c.what;
        EXPECT_EQ(good->m_iNumStruts, 1) << c.what;
        EXPECT_TRUE(good->m_pNodes[1].m_vRestPos == (QvVec3{1, 0, 0})) << c.what;
        EXPECT_EQ(CountMessagesWith("[QvStrand] (Type Load) Type \"Good\" load failed!"), 1) << c.what;
    }

    // The binary form: three floats, a flag byte, then the counts.
    auto binaryFile = [](int32_t nodes, int32_t nodeRecords, int32_t struts, std::vector<int32_t> ends) {
        std::string bytes(13, '\0');
        bytes.append((const char*)&nodes, 4);
        bytes += std::string(16 * nodeRecords, '\0');
        bytes.append((const char*)&struts, 4);
        for (int32_t e : ends) bytes.append((const char*)&e, 4);
        return bytes;
    };
    QvConfig.ReadBinaryAssetData = true;
    // The huge counts are chosen to go wrong in a 32-bit size: 0x7FFFFFFF * 16 would come out as
    // -16 and 0x40000000 * 8 as 0, and either could pass a simple check against the file's length.
    const Case binaryCases[] = {
        {"binary: negative node count", binaryFile(-5, 0, 0, {})},
        {"binary: a huge node count", binaryFile(0x7FFFFFFF, 1, 0, {})},
        {"binary: a huge strut count", binaryFile(2, 2, 0x40000000, {0, 1})},
        {"binary: a strut past the nodes", binaryFile(2, 2, 1, {1, 5})},
    };
    for (const Case& c : binaryCases) {
        PutAsset("Strand/Good.str", c.text);
        EXPECT_FALSE(good->Load()) << c.what;
        EXPECT_EQ(good->m_iNumNodes, 2) << c.what;
    }
    // A file of the same shape with valid ends must load. Otherwise the refusals above could come
    // from the binary form being misread as a whole.
    PutAsset("Strand/Good.str", binaryFile(2, 2, 1, {1, 0}));
    EXPECT_TRUE(good->Load()) << "binary: a fitting file";
    QvConfig.ReadBinaryAssetData = false;

    // An Inst file short of its Type's nodes leaves the Inst's nodes alone.
    PutAsset("Strand/Good.stri", "9 9 9 0 0 0 0 0 0 True\n");
    QvStrandInst* strand = nullptr;
    EXPECT_FALSE(good->LoadInst(strand, "Good"));
    // The Inst exists although its file was refused. Node 0 stays unpinned even though the file's
    // one complete record says True, so records are not applied as they are read.
    ASSERT_NE(strand, nullptr);
    EXPECT_FALSE(strand->m_pNodes[0].m_bPinned);
    EXPECT_EQ(CountMessagesWith("[QvStrand] (Inst Load) Inst \"Good\" load failed!"), 1);
}

} // namespace
