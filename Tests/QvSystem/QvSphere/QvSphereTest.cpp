#include "QvSystem/QvSphere/QvSphere.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QvSystem/QvRigid/BodyFixture.h"

namespace {

// Spheres with speed limits far away.
class QvSphereTest : public BodyFixture {
protected:
    void TearDown() override {
        QvSphere.ReleaseAllInsts();
        QvSphere.ReleaseAllTypes();
        BodyFixture::TearDown();
    }

    static QvSphereType* MakeType(const char* name, float radius, float correction) {
        QvSphereType* t = nullptr;
        EXPECT_TRUE(QvSphere.CreateType(t, name));
        t->m_fRadius = radius;
        t->m_fMass = 1.0f;
        t->m_vInverseInertia = {1.0f, 1.0f, 1.0f};
        t->m_fPenetrationCorrection = correction;
        t->m_fMaxSpeed = 1.0e6f;
        t->m_fMaxAngularSpeed = 1.0e6f;
        t->m_bLoaded = true;
        return t;
    }
    QvSphereInst* Place(QvSphereType* t, const QvVec3& pos, const char* name = "Ball") {
        QvSphereInst* s = nullptr;
        EXPECT_TRUE(t->CreateInst(s, name));
        s->m_vPos = pos;
        EXPECT_TRUE(m_pScene->AddSphereInst(s));
        return s;
    }
};

// ------------------------------------------------------------- contacts

// Two overlapping spheres part along their centre line at once, each by its
// share of the corrected overlap (the lighter one the more); the second
// Collide of the same CollideAll finds what is left and parts them again.
TEST_F(QvSphereTest, OverlappingSpheresPartAtOnceFromBothSides) {
    struct Case {
        const char* what;
        float massB;
        float aFirst, bFirst; // x after A's Collide
        float aLast, bLast;   // after B's
    };
    const Case cases[] = {
        {"equal masses", 1.0f, -1.25f, 16.25f, -1.875f, 16.875f},
        {"B three times as heavy", 3.0f, -1.875f, 15.625f, -2.8125f, 15.9375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvSphereType* ta = MakeType("A", 10.0f, 0.5f);
        QvSphereType* tb = MakeType("B", 10.0f, 0.5f);
        tb->m_fMass = c.massB;
        QvSphereInst* a = Place(ta, {0, 0, 100}, "A");
        QvSphereInst* b = Place(tb, {15, 0, 100}, "B");
        a->Collide();
        EXPECT_FLOAT_EQ(a->m_vPos.x, c.aFirst);
        EXPECT_FLOAT_EQ(b->m_vPos.x, c.bFirst);
        b->Collide();
        EXPECT_FLOAT_EQ(a->m_vPos.x, c.aLast);
        EXPECT_FLOAT_EQ(b->m_vPos.x, c.bLast);
        EXPECT_EQ(a->m_vPos.z, 100.0f);
        // Resting spheres get no bounce.
        EXPECT_EQ(a->m_vVel, (QvVec3{0, 0, 0}));
        for (QvSphereInst* s : {a, b}) {
            ASSERT_TRUE(m_pScene->RemoveSphereInst(s));
            ASSERT_TRUE(s->Release());
        }
        ASSERT_TRUE(ta->Release());
        ASSERT_TRUE(tb->Release());
    }
}

// Approaching spheres bounce apart along the centre line with the first
// one's restitution, equal and opposite; the other's share waits in its
// gathered forces for its own Collide.
TEST_F(QvSphereTest, ApproachingSpheresBounceApart) {
    QvSphereType* t = MakeType("Ten", 10.0f, 0.0f);
    t->m_fRestitution = 0.5f;
    QvSphereInst* a = Place(t, {0, 0, 0}, "A");
    QvSphereInst* b = Place(t, {19, 0, 0}, "B");
    a->m_vVel = {1, 0, 0};
    a->Collide();
    // vrel . n = 1, j = 1 x -1.5 / (1 + 1) = -0.75.
    EXPECT_FLOAT_EQ(a->m_vVel.x, 0.25f);
    EXPECT_EQ(b->m_vVel.x, 0.0f);
    ASSERT_EQ(b->m_iNumAppliedForces1, 1);
    EXPECT_FLOAT_EQ(b->m_pAppliedForces1[0].m_vForce.x, 0.75f);
    EXPECT_FLOAT_EQ(b->m_pAppliedForces1[0].m_vPoint.x, 10.0f);
}

// A face contact moves the sphere out by the corrected depth at once; the
// impulse is not clamped, so a sphere leaving a face it still touches is
// pulled back.
TEST_F(QvSphereTest, AFloorContactMovesTheSphereAndPullsALeavingOne) {
    AddGround();
    struct Case {
        const char* what;
        float z, correction, vz;
        float zAfter, vzAfter;
    };
    const Case cases[] = {
        {"pen -2, correction 0.5: up by 1", 8.0f, 0.5f, 0.0f, 9.0f, 0.0f},
        {"pen -2, correction 0.25", 8.0f, 0.25f, 0.0f, 8.5f, 0.0f},
        {"just clear of the floor", 10.5f, 0.5f, 0.0f, 10.5f, 0.0f},
        {"leaving while touching: pulled to rest", 9.0f, 0.0f, 1.0f, 9.0f, 0.0f},
        {"falling in: stopped (restitution 0)", 9.0f, 0.0f, -1.0f, 9.0f, 0.0f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvSphereType* t = MakeType(("Ball" + std::to_string(n++)).c_str(), 10.0f, c.correction);
        QvSphereInst* s = Place(t, {0, 0, c.z});
        s->m_vVel = {0, 0, c.vz};
        s->Collide();
        EXPECT_FLOAT_EQ(s->m_vPos.z, c.zAfter);
        EXPECT_FLOAT_EQ(s->m_vVel.z, c.vzAfter);
        ASSERT_TRUE(m_pScene->RemoveSphereInst(s));
        ASSERT_TRUE(s->Release());
    }
}

// Twenty mesh vertices inside the sphere: one volume gives at most 16
// contacts, vertices first, and the sphere responds to those only.
TEST_F(QvSphereTest, ASphereTouchingTwentyVerticesRespondsToSixteen) {
    std::vector<std::vector<QvVec3>> quads;
    for (int q = 0; q < 5; ++q) {
        const float x = (float)q * 0.5f;
        quads.push_back({{x - 0.1f, -0.1f, -9}, {x - 0.1f, 0.1f, -9}, {x + 0.1f, 0.1f, -9}, {x + 0.1f, -0.1f, -9}});
    }
    AddFaces(quads);
    QvSphereType* t = MakeType("Ten", 10.0f, 0.0f);
    QvSphereInst* s = Place(t, {0, 0, 0});
    s->Collide();
    ASSERT_EQ(s->m_iNumAppliedForces1, 16);
    for (int32_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const QvVec3& p = s->m_pAppliedForces1[i].m_vPoint;
        EXPECT_EQ(p.z, -9.0f); // a corner, not a face or edge point inside the quad
        EXPECT_NEAR(p.y * p.y, 0.01f, 1e-6f);
    }
}

// ------------------------------------------------------------ sleep, wake

// A sleeping sphere is not tested by an awake one's Collide; the awake one's
// IntegrateAll wakes it first when they are nearer than the sum of radii.
TEST_F(QvSphereTest, ASleeperIsWokenByIntegrateAllBeforeItIsTested) {
    QvSphereType* t = MakeType("Ten", 10.0f, 0.5f);
    struct Case {
        const char* what;
        bool integrateFirst;
        float sleeperX;
        bool wakes;
        float moverX; // after CollideAll
    };
    const Case cases[] = {
        {"Collide alone leaves the sleeper out", false, 15.0f, false, 0.0f},
        {"IntegrateAll wakes it, then they part", true, 15.0f, true, -1.875f},
        {"exactly the sum apart sleeps on", true, 20.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvSphereInst* sleeper = Place(t, {c.sleeperX, 0, 0}, "Sleeper");
        QvSphereInst* mover = Place(t, {0, 0, 0}, "Mover");
        sleeper->m_iAwake = 0;
        mover->m_iAwake = 5;
        if (c.integrateFirst) QvSphere.IntegrateAll();
        EXPECT_EQ(sleeper->IsAwake(), c.wakes);
        QvSphere.CollideAll();
        EXPECT_FLOAT_EQ(mover->m_vPos.x, c.moverX);
        EXPECT_EQ(sleeper->m_vPos.x, c.wakes ? 16.875f : c.sleeperX);
        for (QvSphereInst* s : {mover, sleeper}) {
            ASSERT_TRUE(m_pScene->RemoveSphereInst(s));
            ASSERT_TRUE(s->Release());
        }
    }
}

// Torques turn in world axes whatever the pose: an impulse off the centre
// spins a turned sphere about the world axis.
TEST_F(QvSphereTest, TorquesTurnInWorldAxes) {
    QvSphereType* t = MakeType("Ten", 10.0f, 0.0f);
    t->m_vInverseInertia = {1.0f, 2.0f, 4.0f};
    QvSphereInst* s = Place(t, {0, 0, 0});
    s->m_qRot = s->m_qBaseRot = {0.0f, 0.0f, 0.70710678f, 0.70710678f}; // a quarter turn about z
    s->UpdateWorldMatrix();
    s->ApplyImpulse({10, 0, 0}, {0, 1, 0}); // torque (0, 0, 10)
    EXPECT_FLOAT_EQ(s->m_vAngVel.z, 40.0f);
    s->ApplyImpulse({0, 0, 10}, {1, 0, 0}); // torque (0, 10, 0): Iyy, not Ixx as a turned body would
    EXPECT_FLOAT_EQ(s->m_vAngVel.y, 20.0f);
    EXPECT_FLOAT_EQ(s->m_vAngVel.x, 0.0f);
}

TEST_F(QvSphereTest, The129thForceOfAStepIsDroppedWithTheSphereLine) {
    QvSphereType* t = MakeType("Ten", 10.0f, 0.0f);
    QvSphereInst* s = Place(t, {0, 0, 0});
    for (int32_t i = 0; i < 129; ++i) s->AddAppliedForce2ToObject({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(s->m_iNumAppliedForces2, 128);
    EXPECT_EQ(CountMessagesWith("[QvSphere] (Inst AddAppliedForce2ToObject) Maximum applied forces exceeded!"), 1);
    s->Integrate(); // clears both arrays
    EXPECT_EQ(s->m_iNumAppliedForces2, 0);
}

// ------------------------------------------------------------------- files

class QvSphereFileTest : public QvSphereTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QvSphereFileTest, TypeAndInstRoundTrip) {
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = GetParam();
    std::filesystem::create_directories("Assets/Sphere");
    QvSphereType* t = MakeType("Ball", 12.5f, 0.25f);
    FillCoefficients(*t);
    t->m_iMaterial = 7;
    ASSERT_TRUE(t->Save());
    QvSphereInst* s = nullptr;
    ASSERT_TRUE(t->CreateInst(s, "Ball One"));
    FillMotion(*s);
    ASSERT_TRUE(s->Save());
    ASSERT_TRUE(s->Release());
    ASSERT_TRUE(t->Release());

    QvSphereType* back = nullptr;
    ASSERT_TRUE(QvSphere.LoadType(back, "Ball"));
    EXPECT_EQ(back->m_fRadius, 12.5f);
    EXPECT_EQ(back->m_iMaterial, 7);
    ExpectCoefficients(*back);

    QvSphereInst* one = nullptr;
    ASSERT_TRUE(back->LoadInst(one, "Ball One"));
    ExpectMotion(*one);
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, QvSphereFileTest, ::testing::Bool());

// A zero mass or inertia fails the load: every response divides by it.
TEST_F(QvSphereTest, FilesWithoutAMassOrAnInertiaFailToLoad) {
    const std::string sounds = "NULL\nNULL\nNULL\nNULL\nNULL\nNULL\n\n";
    auto file = [&](const char* inertia, const char* mass) {
        return sounds + "10\n" + inertia + "\n" + mass + "\n0.5\n0.5\n0.9\n50\n30\n0.1\n1\n\n3\n";
    };
    struct Case {
        const char* what;
        std::string body;
        bool loads;
    };
    const Case cases[] = {
        {"a good sphere", file("1 2 4", "3"), true},
        {"mass zero", file("1 2 4", "0"), false},
        {"mass negative", file("1 2 4", "-1"), false},
        {"Ixx zero", file("0 2 4", "3"), false},
        {"Iyy zero", file("1 0 4", "3"), false},
        {"Izz zero", file("1 2 0", "3"), false},
        {"the material missing", file("1 2 4", "3").substr(0, file("1 2 4", "3").size() - 2), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Ball" + std::to_string(n++);
        PutAsset("Sphere/" + name + ".sph", c.body);
        m_Messages.clear();
        QvSphereType* t = nullptr;
        EXPECT_EQ(QvSphere.LoadType(t, name.c_str()), c.loads);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(CountMessagesWith("[QvSphere] (Type Load) Type \"" + name + "\" load failed!"), c.loads ? 0 : 1);
        if (c.loads) {
            EXPECT_EQ(t->m_fRadius, 10.0f);
            EXPECT_EQ(t->m_vInverseInertia, (QvVec3{1.0f, 0.5f, 0.25f}));
            EXPECT_EQ(t->m_iMaterial, 3);
        }
    }
}

} // namespace
