// Point masses: the contact response through the force (resting, sliding and
// static friction, the bounce, pinned, sunk), the scene steps, both files in
// both forms and the files refused.
#include <cstring>
#include <filesystem>
#include <string>

#include "QvSystem/QvCloth/ClothFixture.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvPointMass/QvPointMass.h"

namespace {

// A floor box whose top face (z = 0, material 1) faces +z; the point's own
// material 0. Pair rules: dynamic friction 0.5 (the smaller), static 0.5
// (the larger), restitution 0.75 (the larger); the point's own is 0.5.
class QvPointMassTest : public ClothFixture {
protected:
    // The base fixture comes first, since the materials and everything made from them rest on what
    // it sets up.
    void SetUp() override {
        ClothFixture::SetUp();
        ASSERT_TRUE(QvCollMaterial.Allocate(2));
        // The numbers that matter are, in order, restitution, static friction and dynamic
        // friction. The two records differ in each, and neither holds all the winning values: the
        // pair takes restitution 0.75 and static friction 0.5 from the floor but dynamic friction
        // 0.5 from this same floor record against 0.75 here, while the bounce alone uses the 0.5
        // given here.
        ASSERT_TRUE(QvCollMaterial.SetRecord(0, 0, "Point", 0.5f, 0.25f, 0.75f, 0.0f));
        ASSERT_TRUE(QvCollMaterial.SetRecord(1, 0, "Floor", 0.75f, 0.5f, 0.5f, 0.0f));
    }
    // Insts go before the Types they were made from, and the materials go after both.
    void TearDown() override {
        QvPointMass.ReleaseAllInsts();
        QvPointMass.ReleaseAllTypes();
        QvCollMaterial.Free();
        ClothFixture::TearDown();
    }
    // The box spans 0 to 10 in x and y, so the points the cases place at (5, 5) are over the
    // middle of its top face and away from its edges.
    static QvCollVolInst* Floor() {
        QvCollMeshType* t = nullptr;
        EXPECT_TRUE(QvCollMesh.CreateBoxType(t, "Floor", {0, 0, -10}, {10, 10, 0}, 1));
        QvCollVolInst* v = nullptr;
        EXPECT_TRUE(QvCollVol.CreateInst(v, "Floor"));
        EXPECT_TRUE(v->AddCollMeshInst(Place(t, "Floor")));
        // The bounds are computed from the meshes the volume holds, so this has to follow
        // AddCollMeshInst.
        v->UpdateBounds();
        return v;
    }
    // Mass 2, radius 2, damping 1.
    static QvPointMassType* Ball() {
        QvPointMassType* t = nullptr;
        EXPECT_TRUE(QvPointMass.CreateType(t, "Ball"));
        t->m_fMass = 2.0f;
        t->m_fRadius = 2.0f;
        return t;
    }
};

// A contact does not move the point or set its velocity directly. It adds to the force, and the
// integration in the same StepAll turns that into motion. Each case therefore gives a start, a
// push and the exact position and velocity after its steps.
TEST_F(QvPointMassTest, ContactAnswersThroughTheForceOfTheNextIntegrate) {
    struct Case {
        const char* what;
        float gravity;
        QvVec3 pos, vel, push; // push: the caller's own force, added after gravity
        bool pinned, collide;
        int steps;
        QvVec3 wantPos, wantVel;
    };
    // Weight 0.5 a step under gravity 0.25: the normal force is -0.5, so
    // sliding friction takes 0.25 of momentum a step and static friction
    // holds up to 0.25.
    const Case cases[] = {
        {"at rest on the floor", 0.25f, {5, 5, 1.5f}, {}, {}, false, true, 20, {5, 5, 1.5f}, {}},
        {"sliding", 0.25f, {5, 5, 1.5f}, {1, 0, 0}, {}, false, true, 1, {5.875f, 5, 1.5f}, {0.875f, 0, 0}},
        {"at rest, pushed within the static limit",
         0.25f,
         {5, 5, 1.5f},
         {},
         {0.2f, 0, 0},
         false,
         true,
         1,
         {5, 5, 1.5f},
         {}},
        {"at rest, pushed beyond the static limit",
         0.25f,
         {5, 5, 1.5f},
         {},
         {0.4f, 0, 0},
         false,
         true,
         1,
         {5.075f, 5, 1.5f},
         {0.075f, 0, 0}},
        {"slower than 0.001 is at rest",
         0.25f,
         {5, 5, 1.5f},
         {0.0005f, 0, 0},
         {0.2f, 0, 0},
         false,
         true,
         1,
         {5.0005f, 5, 1.5f},
         {0.0005f, 0, 0}},
        // The bounce keeps the point's own restitution, not the pair's.
        {"impact: vn -2 with e 0.5", 0, {5, 5, 1.5f}, {0, 0, -2}, {}, false, true, 1, {5, 5, 2.5f}, {0, 0, 1}},
        // Friction in proportion to the impact: 0.5 x 0.75 x 4 of momentum.
        {"impact while sliding", 0, {5, 5, 1.5f}, {1, 0, -2}, {}, false, true, 1, {5.25f, 5, 2.5f}, {0.25f, 0, 1}},
        {"impact almost at rest: the tangential momentum held",
         0,
         {5, 5, 1.5f},
         {0.0005f, 0, -2},
         {},
         false,
         true,
         1,
         {5, 5, 2.5f},
         {0, 0, 1}},
        {"leaving the floor: no response", 0, {5, 5, 1.5f}, {0, 0, 1}, {}, false, true, 1, {5, 5, 2.5f}, {0, 0, 1}},
        {"pinned", 0.25f, {5, 5, 1.5f}, {1, 2, 3}, {4, 0, 0}, true, true, 3, {5, 5, 1.5f}, {1, 2, 3}},
        {"not colliding: falls", 0.25f, {5, 5, 1.5f}, {}, {}, false, false, 2, {5, 5, 0.75f}, {0, 0, -0.5f}},
        {"out of reach: falls", 0.25f, {5, 5, 4}, {}, {}, false, true, 1, {5, 5, 3.75f}, {0, 0, -0.25f}},
        // Nothing moves it back out: it rests at the depth it reached.
        {"sunk into the floor", 0.25f, {5, 5, 0.25f}, {}, {}, false, true, 20, {5, 5, 0.25f}, {}},
    };
    // The floor and the Type serve all cases; only the point and the scene are made anew.
    QvCollVolInst* floor = Floor();
    QvPointMassType* t = Ball();
    for (const Case& c : cases) {
        // The old point and the scene that lists it both go before the next case, so StepAll walks
        // one point and each case starts with nothing left over.
        QvPointMass.ReleaseAllInsts();
        QvPhysicsScene.m_pCurrentType = nullptr;
        QvPhysicsScene.ReleaseAllTypes();
        QvPointMassInst* p = nullptr;
        ASSERT_TRUE(t->CreateInst(p, c.what));
        p->m_vPos = c.pos;
        p->m_vVel = c.vel;
        p->m_bPinned = c.pinned;
        p->m_bCollideWithVolumes = c.collide;
        CurrentScene({floor})->AddPointMassInst(p);
        QvPhysics.m_fGravityPerIteration = c.gravity;
        for (int i = 0; i < c.steps; ++i) {
            QvPointMass.ApplyGravityAll();
            // The push must come after gravity, because ApplyGravityAll clears the force first,
            // and it must be repeated each step for the same reason.
            p->AddForce(c.push);
            QvPointMass.StepAll();
        }
        ExpectVec(p->m_vPos, c.wantPos, std::string(c.what) + ": position");
        ExpectVec(p->m_vVel, c.wantVel, std::string(c.what) + ": velocity");
    }
}

// Both calls walk the current scene's list node by node, not the registry of Insts. A point
// outside the list keeps its force and does not move, and one listed twice is handled twice.
TEST_F(QvPointMassTest, TheSceneStepsClearTheForceFirstAndWalkOnlyTheCurrentScenesPoints) {
    QvPointMassType* t = Ball();
    t->m_fDamping = 0.5f;
    QvPointMassInst *listed = nullptr, *twice = nullptr, *other = nullptr;
    ASSERT_TRUE(t->CreateInst(listed, "Listed"));
    ASSERT_TRUE(t->CreateInst(twice, "Twice"));
    ASSERT_TRUE(t->CreateInst(other, "Other"));
    QvPhysics.m_fGravityPerIteration = 1.0f;
    // Without a current scene both calls do nothing, even though three points exist.
    QvPointMass.ApplyGravityAll();
    QvPointMass.StepAll();
    EXPECT_TRUE(listed->m_vForce == (QvVec3{0, 0, 0})) << "no current scene";

    QvPhysicsSceneType* s = CurrentScene({});
    s->AddPointMassInst(listed);
    s->AddPointMassInst(twice);
    s->AddPointMassInst(twice);
    // These forces are what ApplyGravityAll must clear; the point outside the scene keeps its 6.
    for (QvPointMassInst* p : {listed, twice, other}) p->AddForce({6, 0, 0});
    QvPointMass.ApplyGravityAll();
    ExpectVec(listed->m_vForce, {0, 0, -2}, "earlier forces cleared, the weight added");
    // Clearing once before the whole walk would leave -4 here. Clearing at each node gives -2, the
    // weight of mass 2 under gravity 1.
    ExpectVec(twice->m_vForce, {0, 0, -2}, "listed twice: cleared between");
    ExpectVec(other->m_vForce, {6, 0, 0}, "not listed");
    // Damping 0.5 scales the velocity after the move. The point listed once goes to velocity -1,
    // moves to -1 and keeps -0.5. The one listed twice then adds -1 again from the same force,
    // which StepAll does not clear, and moves by -1.5 to -2.5.
    QvPointMass.StepAll();
    ExpectVec(listed->m_vPos, {0, 0, -1}, "one step");
    ExpectVec(listed->m_vVel, {0, 0, -0.5f}, "damped after the move");
    ExpectVec(twice->m_vPos, {0, 0, -2.5f}, "two steps of the one force");
    ExpectVec(other->m_vPos, {0, 0, 0}, "not listed");
}

// Text keeps four decimals, so the values are chosen to be exact both in four decimals and as
// floats. That lets the comparisons ask for equality in either form.
TEST_F(QvPointMassTest, TypeAndInstFilesRoundTripInBothForms) {
    std::filesystem::create_directories(m_Dir / "Assets/PointMass");
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        QvPointMassType* t = nullptr;
        ASSERT_TRUE(QvPointMass.CreateType(t, "Pebble"));
        // A new Type starts undamped; the value is changed below so that a load which skips it
        // would show.
        EXPECT_EQ(t->m_fDamping, 1.0f);
        t->m_fMass = 2.5f;
        t->m_fRadius = 0.125f;
        t->m_iMaterial = 7;
        t->m_fDamping = 0.9375f;
        QvPointMassInst* p = nullptr;
        ASSERT_TRUE(t->CreateInst(p, "Pebble"));
        p->m_vPos = {1.5f, -2.25f, 300};
        p->m_vVel = {0, 0.5f, -0.0625f};
        // Both flags are set to the opposite of what the cut-short Inst test and the contact cases
        // rely on, so that a load leaving the defaults in place would be seen.
        p->m_bPinned = true;
        p->m_bCollideWithVolumes = false;
        ASSERT_TRUE(t->Save());
        ASSERT_TRUE(p->Save());
        if (!binary) {
            // The column widths and the CR LF line ends are part of the format, so the text is
            // compared byte by byte.
            EXPECT_EQ(GetAsset("PointMass/Pebble.ptm"), "      2.5000\r\n      0.1250\r\n  7\r\n  0.9375\r\n");
            EXPECT_EQ(GetAsset("PointMass/Pebble.ptmi"),
                      "      1.5000      -2.2500     300.0000\r\n      0.0000       0.5000      -0.0625\r\nTrue\r\n"
                      "False\r\n");
        }
        QvPointMassType* back = nullptr;
        ASSERT_TRUE(QvPointMass.CreateType(back, "Pebble"));
        ASSERT_TRUE(back->Load());
        EXPECT_EQ(back->m_fMass, 2.5f);
        EXPECT_EQ(back->m_fRadius, 0.125f);
        EXPECT_EQ(back->m_iMaterial, 7);
        EXPECT_EQ(back->m_fDamping, 0.9375f);
        QvPointMassInst* loaded = nullptr;
        ASSERT_TRUE(back->LoadInst(loaded, "Pebble"));
        EXPECT_TRUE(loaded->m_vPos == p->m_vPos);
        EXPECT_TRUE(loaded->m_vVel == p->m_vVel);
        EXPECT_TRUE(loaded->m_bPinned);
        EXPECT_FALSE(loaded->m_bCollideWithVolumes);
        // Clears both forms' records away only after the comparisons, which still read p.
        QvPointMass.ReleaseAllInsts();
        QvPointMass.ReleaseAllTypes();
    }
}

// Load has to read and check the whole file before it changes the record. A file that fails, even
// on its last value, leaves mass 3 and material 2 from the good one.
TEST_F(QvPointMassTest, ZeroMassAndFilesCutShortAreRefusedAndLeaveTheRecordAsItWas) {
    struct Case {
        const char* what;
        bool binary;
        std::string text;
    };
    // Builds a binary Type file of sixteen bytes with the mass in the first four and zeros in the
    // rest. A mass of 0 gives the refused file, and dropping the last byte gives the short one.
    auto binaryType = [](float mass) {
        std::string bytes(16, '\0');
        std::memcpy(&bytes[0], &mass, 4);
        return bytes;
    };
    const Case cases[] = {
        {"zero mass", false, "0.0\n1.0\n0\n1.0\n"},
        {"negative zero mass", false, "-0.0\n1.0\n0\n1.0\n"},
        {"no damping", false, "1.0\n1.0\n0\n"},
        {"binary: zero mass", true, binaryType(0.0f)},
        {"binary: a byte short", true, binaryType(1.0f).substr(0, 15)},
    };
    // The good file is loaded first, so there are known values that a failed load could spoil.
    PutAsset("PointMass/Good.ptm", "3.0\n1.0\n2\n0.5\n");
    QvPointMassType* t = nullptr;
    ASSERT_TRUE(QvPointMass.LoadType(t, "Good"));
    for (const Case& c : cases) {
        QvConfig.ReadBinaryAssetData = c.binary;
        PutAsset("PointMass/Good.ptm", c.text);
        // Messages are counted per case, so the earlier failures must not add to this one.
        m_Messages.clear();
        EXPECT_FALSE(t->Load()) << c.what;
        EXPECT_EQ(t->m_fMass, 3.0f) << c.what;
        EXPECT_EQ(t->m_iMaterial, 2) << c.what;
        EXPECT_EQ(CountMessagesWith("[QvPointMass] (Type Load) Type \"Good\" load failed!"), 1) << c.what;
    }
    QvConfig.ReadBinaryAssetData = false;
    PutAsset("PointMass/Good.ptm", binaryType(1.0f));
    QvConfig.ReadBinaryAssetData = true;
    // The same sixteen bytes with mass 1 do load, so the binary cases above fail for the zero mass
    // and the missing byte and not for the zeros that follow.
    EXPECT_TRUE(t->Load()) << "binary: sixteen bytes";
    QvConfig.ReadBinaryAssetData = false;

    // The second flag is missing. LoadInst returns false but still hands back the Inst, with the
    // position and the flag it did read not applied.
    PutAsset("PointMass/Good.ptmi", "1 2 3\n4 5 6\nTrue\n");
    QvPointMassInst* p = nullptr;
    EXPECT_FALSE(t->LoadInst(p, "Good"));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->m_vPos == (QvVec3{0, 0, 0}));
    EXPECT_FALSE(p->m_bPinned);
    EXPECT_EQ(CountMessagesWith("[QvPointMass] (Inst Load) Inst \"Good\" load failed!"), 1);
}

} // namespace
