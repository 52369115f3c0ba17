#include "QvSystem/QvRigid/QvRigid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QvSystem/QvRigid/BodyFixture.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"
#include "QvSystem/QvSound/HeardSounds.h"
#include "QvSystem/QvSound/QvSound.h"

namespace {

// Rigid bodies with speed limits far away.
class QvRigidTest : public BodyFixture {
protected:
    void TearDown() override {
        QvRigid.ReleaseAllInsts();
        QvRigid.ReleaseAllTypes();
        BodyFixture::TearDown();
    }

    // Mass and every inertia 1, the given contact points (material 0), a box
    // mesh of half size `half` about the origin.
    static QvRigidType* MakeType(const char* name, const std::vector<QvVec3>& contacts, float half = 10.0f) {
        QvRigidType* t = nullptr;
        EXPECT_TRUE(QvRigid.CreateType(t, name));
        t->m_fMass = 1.0f;
        t->m_vInverseInertia = {1.0f, 1.0f, 1.0f};
        t->m_fMaxSpeed = 1.0e6f;
        t->m_fMaxAngularSpeed = 1.0e6f;
        EXPECT_TRUE(t->AllocateContacts((int32_t)contacts.size()));
        for (size_t i = 0; i < contacts.size(); ++i) t->m_pContacts[i] = {contacts[i], 0};
        t->ComputeBoundingRadius();
        EXPECT_TRUE(QvCollMesh.CreateBoxType(t->m_pCollMeshType, name, {-half, -half, -half}, {half, half, half}, 0));
        t->m_bLoaded = true;
        return t;
    }
    // The eight corners of the cube of that half size.
    static std::vector<QvVec3> Corners(float half) {
        std::vector<QvVec3> c;
        for (int i = 0; i < 8; ++i) c.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
        return c;
    }
    QvRigidInst* Place(QvRigidType* t, const QvVec3& pos, const char* name = "Body") {
        QvRigidInst* b = nullptr;
        EXPECT_TRUE(t->CreateInst(b, name));
        b->m_vPos = pos;
        EXPECT_TRUE(m_pScene->AddRigidInst(b));
        return b;
    }
    static void Step() {
        QvRigid.IntegrateAll();
        QvRigid.CollideAll();
    }
};

// ------------------------------------------------------------ sleep, wake

// A body lying on the ground below both thresholds sleeps after 500 quiet
// steps and then neither moves nor turns, whatever its velocity says.
TEST_F(QvRigidTest, ARestingBodySleepsAfter500QuietStepsAndStopsIntegrating) {
    AddGround();
    QvPhysics.m_fGravityPerIteration = 0.1f;
    QvRigidType* t = MakeType("Cube", Corners(10.0f));
    t->m_fPenetrationCorrection = 0.5f;
    t->m_fDamping = 0.5f;
    t->m_fSleepSpeed = 1.0f;
    t->m_fSleepAngularSpeed = 0.01f;
    QvRigidInst* b = Place(t, {0.0f, 0.0f, 10.0f});
    b->m_iAwake = QvRigid.AwakeSteps;
    for (int32_t i = 0; i < 499; ++i) Step();
    ASSERT_TRUE(b->IsAwake());
    EXPECT_NEAR(b->m_vPos.z, 10.0f, 0.5f); // the ground held it
    Step();
    ASSERT_FALSE(b->IsAwake());
    const QvVec3 pos = b->m_vPos;
    const QvQuat rot = b->m_qRot;
    b->m_vVel = {5.0f, 0.0f, 0.0f};
    b->m_vAngVel = {0.0f, 0.0f, 1.0f};
    for (int32_t i = 0; i < 3; ++i) Step();
    EXPECT_EQ(b->m_vPos, pos);
    EXPECT_EQ(b->m_qRot.z, rot.z);
    EXPECT_FALSE(b->IsAwake());
}

// An awake body wakes a sleeping one nearer than the sum of their radii, and
// that one its own sleeping neighbours; farther ones sleep on. A body woken
// so gets one step.
TEST_F(QvRigidTest, AnAwakeNeighbourWithinTheSumOfTheRadiiWakesASleeper) {
    QvRigidType* t = MakeType("Point", {{10.0f, 0.0f, 0.0f}}); // radius 10
    struct Case {
        const char* what;
        float sleeperX, chainX; // the mover stands at x = 0
        bool sleeperWakes, chainWakes;
    };
    const Case cases[] = {
        {"within the sum, and its neighbour too", 19.0f, 38.0f, true, true},
        {"within the sum, its neighbour beyond", 19.0f, 40.0f, true, false},
        {"exactly the sum apart", 20.0f, 39.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mover last in the list: the chain wakes only through the sleeper.
        QvRigidInst* chain = Place(t, {c.chainX, 0.0f, 100.0f}, "Chain");
        QvRigidInst* sleeper = Place(t, {c.sleeperX, 0.0f, 100.0f}, "Sleeper");
        QvRigidInst* mover = Place(t, {0.0f, 0.0f, 100.0f}, "Mover");
        mover->m_iAwake = 5;
        sleeper->m_iAwake = chain->m_iAwake = 0;
        QvRigid.IntegrateAll();
        EXPECT_EQ(sleeper->m_iAwake, c.sleeperWakes ? 1 : 0);
        EXPECT_EQ(chain->m_iAwake, c.chainWakes ? 1 : 0);
        for (QvRigidInst* b : {mover, sleeper, chain}) {
            ASSERT_TRUE(m_pScene->RemoveRigidInst(b));
            ASSERT_TRUE(b->Release());
        }
    }
}

// ---------------------------------------------------------- applied forces

// The first array is weighted so that simultaneous contacts do not add up:
// k equal forces act as one, a single force acts whole. The second array
// is applied as it stands. The forces turn the body about its position.
TEST_F(QvRigidTest, GatheredForcesOfTheFirstArrayShareTheirSizeAndTheSecondAddsUp) {
    QvRigidType* t = MakeType("Point", {{1.0f, 0.0f, 0.0f}});
    t->m_fMass = 2.0f;
    struct Case {
        const char* what;
        int32_t array;
        std::vector<QvVec3> points;
        QvVec3 force;
        QvVec3 velocity, angularVelocity;
    };
    const Case cases[] = {
        {"one force", 1, {{0, 0, 0}}, {4, 0, 0}, {2, 0, 0}, {0, 0, 0}},
        {"two equal forces", 1, {{0, 0, 0}, {0, 0, 0}}, {4, 0, 0}, {2, 0, 0}, {0, 0, 0}},
        {"four equal forces", 1, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {4, 0, 0}, {2, 0, 0}, {0, 0, 0}},
        {"two equal forces off the centre", 1, {{0, 1, 0}, {0, 1, 0}}, {4, 0, 0}, {2, 0, 0}, {0, 0, -4}},
        {"two equal forces of the second array", 2, {{0, 0, 0}, {0, 0, 0}}, {4, 0, 0}, {4, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvRigidInst* b = nullptr;
        ASSERT_TRUE(t->CreateInst(b, "Body"));
        for (const QvVec3& p : c.points) {
            if (c.array == 1)
                b->AddAppliedForce1ToObject(p, c.force);
            else
                b->AddAppliedForce2ToObject(p, c.force);
        }
        b->Collide();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ((&b->m_vVel.x)[i], (&c.velocity.x)[i]) << i;
            EXPECT_FLOAT_EQ((&b->m_vAngVel.x)[i], (&c.angularVelocity.x)[i]) << i;
        }
        b->Integrate();
        EXPECT_EQ(b->m_iNumAppliedForces1, 0);
        EXPECT_EQ(b->m_iNumAppliedForces2, 0);
        ASSERT_TRUE(b->Release());
    }
}

TEST_F(QvRigidTest, The129thForceOfAStepIsDroppedWithALine) {
    QvRigidType* t = MakeType("Point", {{1.0f, 0.0f, 0.0f}});
    QvRigidInst* b = nullptr;
    ASSERT_TRUE(t->CreateInst(b, "Body"));
    struct Case {
        const char* line;
        void (QvRigidInst::*add)(const QvVec3&, const QvVec3&);
        int32_t QvRigidInst::*count;
    };
    const Case cases[] = {
        {"[QvRigid] (Inst AddAppliedForce1ToObject) Maximum applied forces exceeded!",
         &QvRigidInst::AddAppliedForce1ToObject, &QvRigidInst::m_iNumAppliedForces1},
        {"[QvRigid] (Inst AddAppliedForce2ToObject) Maximum applied forces exceeded!",
         &QvRigidInst::AddAppliedForce2ToObject, &QvRigidInst::m_iNumAppliedForces2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_Messages.clear();
        for (int32_t i = 0; i < 128; ++i) (b->*c.add)({0, 0, 0}, {1, 0, 0});
        EXPECT_EQ(m_Messages.size(), 0u);
        (b->*c.add)({0, 0, 0}, {1, 0, 0});
        (b->*c.add)({0, 0, 0}, {1, 0, 0});
        EXPECT_EQ(b->*c.count, 128);
        EXPECT_EQ(CountMessagesWith(c.line), 2);
    }
}

// --------------------------------------------------------------- contacts

// One contact point straight below the centre, pushed out of the ground by
// c x depth per step, the depth counting at most 40 c.
TEST_F(QvRigidTest, APushOutCountsAtMostFortyTimesTheCorrectionDeep) {
    AddGround();
    struct Case {
        float depth;
        float pushed; // velocity gained, mass 1
    };
    const Case cases[] = {{100.0f, 0.4f}, {4.0f, 0.4f}, {2.0f, 0.2f}};
    QvRigidType* t = MakeType("Leg", {{0.0f, 0.0f, -200.0f}});
    t->m_fPenetrationCorrection = 0.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        QvRigidInst* b = Place(t, {0.0f, 0.0f, 200.0f - c.depth});
        Step();
        EXPECT_FLOAT_EQ(b->m_vVel.z, c.pushed);
        ASSERT_TRUE(m_pScene->RemoveRigidInst(b));
        ASSERT_TRUE(b->Release());
    }
}

// An approaching contact bounces with j = (1 + e) x approach speed / (k.n +
// 1 / m); a separating one is never pulled back; one whose segment from the
// centre meets the face from behind, or misses it, is no contact at all.
TEST_F(QvRigidTest, ContactsBounceOnlyWhileApproachingTheFrontOfAFace) {
    AddGround();
    struct Case {
        const char* what;
        QvVec3 contact, pos, vel;
        float velAfter;
    };
    const Case cases[] = {
        {"approaching", {0, 0, -20}, {0, 0, 12}, {0, 0, -2}, 1.0f},
        {"separating", {0, 0, -20}, {0, 0, 8}, {0, 0, 2}, 2.0f},
        {"from behind the face", {0, 0, 20}, {0, 0, -12}, {0, 0, -2}, -2.0f},
        {"beside the face, within its grown box", {0, 0, -20}, {1010, 0, 12}, {0, 0, -2}, -2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvRigidType* t = MakeType(c.what, {c.contact});
        t->m_fRestitution = 0.5f;
        t->m_fMass = 2.0f;
        QvRigidInst* b = Place(t, c.pos);
        b->m_vVel = c.vel;
        Step();
        EXPECT_FLOAT_EQ(b->m_vVel.z, c.velAfter);
        ASSERT_TRUE(m_pScene->RemoveRigidInst(b));
        ASSERT_TRUE(b->Release());
    }
}

// A sliding contact is slowed by the smaller dynamic friction of the face's
// and the contact's materials times one step's weight, as far as its
// velocity runs along the face.
TEST_F(QvRigidTest, ASlidingContactIsSlowedByTheSmallerFrictionOfThePair) {
    AddGround();
    ASSERT_TRUE(QvCollMaterial.Allocate(2));
    QvCollMaterial.SetRecord(0, 0, "Grass", 0.0f, 0.0f, 0.5f, 0.0f);
    QvCollMaterial.SetRecord(1, 1, "Ice", 0.0f, 0.0f, 0.2f, 0.0f);
    QvPhysics.m_fGravityPerIteration = 0.1f;
    struct Case {
        int32_t contactMaterial;
        float mu;
    };
    for (const Case& c : {Case{0, 0.5f}, Case{1, 0.2f}, Case{7, 0.0f}}) {
        SCOPED_TRACE(c.contactMaterial);
        QvRigidType* t = MakeType(("Slider " + std::to_string(c.contactMaterial)).c_str(), {{0.0f, 0.0f, -10.0f}});
        t->m_pContacts[0].m_iMaterial = c.contactMaterial;
        QvRigidInst* b = Place(t, {0.0f, 0.0f, 10.9f});
        b->m_vVel = {2.0f, 0.0f, -0.9f}; // (2, 0, -1) at the contact
        Step();
        // cos of the velocity against the face: 2 / sqrt 5.
        EXPECT_NEAR(b->m_vVel.x, 2.0f - c.mu * 0.1f * 2.0f / std::sqrt(5.0f), 1e-6f);
        EXPECT_NEAR(b->m_vVel.z, 0.0f, 1e-6f); // e = 0: the approach is stopped
        ASSERT_TRUE(m_pScene->RemoveRigidInst(b));
        ASSERT_TRUE(b->Release());
    }
}

// Without volumes and without other bodies Collide only starts a new turn
// from where the body stands; motion is untouched.
TEST_F(QvRigidTest, WithNothingToTouchCollideOnlyRebases) {
    QvRigidType* t = MakeType("Point", {{1.0f, 0.0f, 0.0f}});
    for (bool scene : {false, true}) {
        SCOPED_TRACE(scene ? "an empty scene" : "no current scene");
        QvPhysicsScene.m_pCurrentType = scene ? m_pScene : nullptr;
        QvRigidInst* b = Place(t, {0.0f, 0.0f, 0.0f});
        b->m_vVel = {1.0f, 2.0f, 3.0f};
        b->m_vAngVel = {0.0f, 0.3f, 0.0f};
        b->Integrate();
        b->Integrate();
        EXPECT_FLOAT_EQ(b->m_fRotAngle, 0.6f);
        const QvQuat rot = b->m_qRot;
        b->Collide();
        EXPECT_EQ(b->m_fRotAngle, 0.0f);
        EXPECT_EQ(b->m_vRotAxis, (QvVec3{0.0f, 1.0f, 0.0f}));
        EXPECT_NEAR(b->m_qBaseRot.y, rot.y, 1e-6f);
        EXPECT_NEAR(b->m_qBaseRot.w, rot.w, 1e-6f);
        EXPECT_EQ(b->m_vVel, (QvVec3{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(b->m_vAngVel, (QvVec3{0.0f, 0.3f, 0.0f}));
        ASSERT_TRUE(m_pScene->RemoveRigidInst(b));
        ASSERT_TRUE(b->Release());
    }
}

// A body's contact point inside another's box: the two are pushed apart by
// equal and opposite impulses (equal masses), so the momentum stays.
TEST_F(QvRigidTest, TwoBodiesInContactArePushedApartKeepingTheirMomentum) {
    QvRigidType* box = MakeType("Box", {{0.0f, 0.0f, 20.0f}}, 10.0f);
    box->m_fPenetrationCorrection = 0.5f;
    QvRigidInst* a = Place(box, {0.0f, 0.0f, 0.0f}, "Lower");
    QvRigidInst* b = Place(box, {0.0f, 0.0f, 25.0f}, "Upper"); // A's point 6 deep in B's bottom face after the step
    b->m_vVel = {0.0f, 0.0f, -1.0f};
    Step();
    EXPECT_LT(a->m_vVel.z, 0.0f);
    EXPECT_GT(b->m_vVel.z, -1.0f);
    EXPECT_NEAR(a->m_vVel.z + b->m_vVel.z, -1.0f, 1e-5f);
    // Asleep, the other body is not touched.
    a->m_vVel = b->m_vVel = {0.0f, 0.0f, 0.0f};
    a->m_vPos = {0.0f, 0.0f, 0.0f};
    b->m_vPos = {0.0f, 0.0f, 25.0f};
    b->m_iAwake = 0;
    a->Integrate();
    a->Collide();
    EXPECT_EQ(a->m_vVel.z, 0.0f);
}

// ------------------------------------------------------------------ sounds

// A body hitting the ground chooses a sound: Sound 5 while it rolls (more
// than half a degree per step), otherwise one of Sounds 1 to 3 from the
// kind's own generator, which leaves the shared one where it was.
TEST_F(QvRigidTest, ARollingBodyChoosesSound5AndAnImpactOneOf1To3) {
    AddGround();
    QvRigidType* t = MakeType("Cube", {{0.0f, 0.0f, -10.0f}});
    for (int32_t s = 0; s < QvRigidType::c_iNumSounds; ++s)
        ASSERT_TRUE(t->CreateSoundType(s, ("Sound " + std::to_string(s)).c_str()));
    struct Case {
        const char* what;
        float angularSpeed; // radians per step about z
        int32_t first, last; // slots it may choose
    };
    const Case cases[] = {{"rolling", 0.0088f, 5, 5}, {"not rolling", 0.0087f, 1, 3}, {"still", 0.0f, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvRigidInst* b = Place(t, {0.0f, 0.0f, 11.0f});
        b->m_vVel = {0.0f, 0.0f, -3.0f};
        b->m_vAngVel = {0.0f, 0.0f, c.angularSpeed};
        const uint32_t seed = RndSeed;
        Step();
        EXPECT_EQ(RndSeed, seed);
        int32_t slot = -1;
        for (int32_t s = 0; s < QvRigidType::c_iNumSounds; ++s)
            if (b->m_pPendingSound == t->m_apSounds[s]) slot = s;
        EXPECT_GE(slot, c.first);
        EXPECT_LE(slot, c.last);
        EXPECT_EQ(b->m_iSoundCooldown, 10);
        // Approach 3 - 0.025 units per step: 25 hundredths of a decibel down.
        EXPECT_NEAR(b->m_fPendingVolume, -25.0f, 1e-3f);
        ASSERT_TRUE(m_pScene->RemoveRigidInst(b));
        ASSERT_TRUE(b->Release());
    }
}

// An owner that never plays the pending sound (the match) gets one choice
// per body and hears nothing; playing it clears it, and after the cooldown
// of 10 the next impact chooses again.
TEST_F(QvRigidTest, WithoutPlayPendingSoundOneChoiceAndNoSound) {
    HeardSounds heard;
    AddGround();
    QvRigidType* t = MakeType("Cube", {{0.0f, 0.0f, -10.0f}});
    QvSoundType* sound = nullptr;
    ASSERT_TRUE(QvSound.LoadType(sound, "Game/PowerUp/BowledKeeper"));
    for (int32_t s = 0; s < QvRigidType::c_iNumSounds; ++s) {
        t->m_apSounds[s] = sound;
        ++sound->m_iRefs;
    }
    ASSERT_TRUE(sound->Release()); // the Type holds it now
    QvRigidInst* b = Place(t, {0.0f, 0.0f, 11.0f});
    auto bounce = [&] {
        b->m_vPos = {0.0f, 0.0f, 11.0f};
        b->m_vVel = {0.0f, 0.0f, -3.0f};
        Step();
    };
    for (int32_t i = 0; i < 20; ++i) bounce();
    EXPECT_EQ(b->m_pPendingSound, sound);
    EXPECT_EQ(b->m_iSoundCooldown, 10);
    EXPECT_EQ(heard.Plays(sound), 0);

    QvRigid.PlaySoundsAll();
    EXPECT_EQ(heard.Plays(sound), 1);
    EXPECT_EQ(b->m_pPendingSound, nullptr);
    EXPECT_EQ(b->m_iSoundCooldown, 9);
    for (int32_t i = 0; i < 8; ++i) {
        bounce();
        QvRigid.PlaySoundsAll();
    }
    EXPECT_EQ(b->m_iSoundCooldown, 1);
    EXPECT_EQ(heard.Plays(sound), 1);
    QvRigid.PlaySoundsAll();
    bounce();
    EXPECT_EQ(b->m_pPendingSound, sound);
    QvRigid.PlaySoundsAll();
    EXPECT_EQ(heard.Plays(sound), 2);
}

// ------------------------------------------------------- impulses, explosion

TEST_F(QvRigidTest, AnExplosionDrawsThreeOffsetsAndPushesAwayFromItsCentre) {
    QvRigidType* t = MakeType("Point", {{10.0f, 0.0f, 0.0f}});
    QvRigidInst* b = nullptr;
    ASSERT_TRUE(t->CreateInst(b, "Body"));
    b->m_vPos = {100.0f, 0.0f, 0.0f};
    b->m_iAwake = 0;
    RndSeed = 1234;
    uint32_t expected = 1234;
    for (int i = 0; i < 3; ++i) expected = expected * 1103515245u + 1079528463u;
    b->ApplyExplosion({0.0f, 0.0f, 0.0f}, 50.0f, 10.0f);
    EXPECT_EQ(RndSeed, expected);
    // Offsets of at most 5 each way: the impulse is about e^-2 x 10 along +x.
    EXPECT_NEAR(b->m_vVel.x, 10.0f * 0.135335f, 0.2f);
    EXPECT_LT(std::abs(b->m_vVel.y), 0.1f);
    EXPECT_GT(QvVec3Length(b->m_vAngVel), 0.0f);
    EXPECT_EQ(b->m_iAwake, 0); // impulses do not wake a body
}

// ------------------------------------------------------------------- files

class QvRigidFileTest : public QvRigidTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QvRigidFileTest, TypeAndInstRoundTrip) {
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = GetParam();
    std::filesystem::create_directories("Assets/Rigid");
    QvRigidType* t = MakeType("Crate", {{10, 0, 0}, {0, -20, 0}, {0, 0, 30}}, 5.0f);
    FillCoefficients(*t);
    t->m_pContacts[1].m_iMaterial = 2;
    ASSERT_TRUE(t->Save());
    QvRigidInst* b = nullptr;
    ASSERT_TRUE(t->CreateInst(b, "Crate One"));
    FillMotion(*b);
    ASSERT_TRUE(b->Save());
    ASSERT_TRUE(b->Release());
    ASSERT_TRUE(t->Release());
    QvCollMesh.ReleaseAllTypes();

    QvRigidType* back = nullptr;
    ASSERT_TRUE(QvRigid.LoadType(back, "Crate"));
    ExpectCoefficients(*back);
    ASSERT_EQ(back->m_iContactCount, 3);
    EXPECT_EQ(back->m_pContacts[1].m_vPoint, (QvVec3{0, -20, 0}));
    EXPECT_EQ(back->m_pContacts[1].m_iMaterial, 2);
    EXPECT_EQ(back->m_fBoundingRadius, 30.0f);
    ASSERT_NE(back->m_pCollMeshType, nullptr);
    EXPECT_STREQ(back->m_pCollMeshType->m_szName, "QvCollMesh Type (for QvRigid Type \"Crate\")");
    EXPECT_EQ(back->m_pCollMeshType->m_iNumFaces, 6);
    EXPECT_EQ(back->m_pCollMeshType->m_iNumVerts, 8);

    QvRigidInst* one = nullptr;
    ASSERT_TRUE(back->LoadInst(one, "Crate One"));
    ExpectMotion(*one);
    ASSERT_NE(one->m_pCollMeshInst, nullptr);
    EXPECT_EQ(one->m_pCollMeshInst->m_pType, back->m_pCollMeshType);
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, QvRigidFileTest, ::testing::Bool());

// A zero mass or inertia fails the load (every response would divide by
// it), as do a bad contact count, a missing sound and a mesh cut short.
TEST_F(QvRigidTest, FilesWithoutAMassOrAnInertiaOrWithBadPartsFailToLoad) {
    const std::string sounds = "NULL\nNULL\nNULL\nNULL\nNULL\nNULL\n\n";
    const std::string tail = "0.5\n0.5\n0.9\n50\n30\n0.1\n1\n\n1\n0 0 -10 0\n\n1 0 0 0\n0 1 0 0\n0 0 1 0\n0\n0 0\n";
    auto file = [&](const char* inertia, const char* mass, const std::string& rest) {
        return sounds + inertia + "\n" + mass + "\n" + rest;
    };
    struct Case {
        const char* what;
        std::string body;
        bool loads;
    };
    const Case cases[] = {
        {"a good body", file("1 2 4", "3", tail), true},
        {"mass zero", file("1 2 4", "0", tail), false},
        {"Ixx zero", file("0 2 4", "3", tail), false},
        {"Izz zero", file("1 2 0", "3", tail), false},
        {"negative contact count", file("1 2 4", "3", "0.5\n0.5\n0.9\n50\n30\n0.1\n1\n\n-1\n"), false},
        {"a sound that is not there", "Missing\n" + file("1 2 4", "3", tail).substr(5), false},
        {"the mesh cut short", file("1 2 4", "3", tail.substr(0, tail.size() - 4)), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Body" + std::to_string(n++);
        PutAsset("Rigid/" + name + ".rgd", c.body);
        m_Messages.clear();
        QvRigidType* t = nullptr;
        EXPECT_EQ(QvRigid.LoadType(t, name.c_str()), c.loads);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->m_bLoaded, c.loads);
        EXPECT_EQ(CountMessagesWith("[QvRigid] (Type Load) Type \"" + name + "\" load failed!"), c.loads ? 0 : 1);
        if (c.loads) {
            EXPECT_EQ(t->m_vInverseInertia, (QvVec3{1.0f, 0.5f, 0.25f}));
            EXPECT_EQ(t->m_fBoundingRadius, 10.0f);
        }
    }
}

} // namespace
