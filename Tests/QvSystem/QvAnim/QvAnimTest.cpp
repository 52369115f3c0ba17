/*
 * Tests the skeletal animation system, from clip files to the finished world matrix. A clip
 * (QvAnimType) holds keys per bone and frame; an instance (QvAnimInst) plays it on a skeleton
 * instance, where Advance moves the frame and the root, and the update steps then write height,
 * bones, bone matrices and world matrix. The clips are built from simple formulas, so expected
 * poses can be worked out by hand or with the library's own slerp and matrix functions. Later
 * tests cover file round trips, refused files, and the reference counts that tie clips, clones,
 * skeletons and sounds together.
 */
#include "QvSystem/QvAnim/QvAnim.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSound/WaveFixture.h"

namespace {

// Half-angle sine and cosine of a 90 degree turn: as the last two parts of a quaternion they turn
// about z, taking x to +y.
const float c_fSin45 = (float)std::sin(0.78539816339744831), c_fCos45 = (float)std::cos(0.78539816339744831);

// The root bone's position of clip key k: not linear, so that the
// interpolation and the wrap can be told apart.
QvVec3 RootKey(int k) { return {(float)(k * k), 2.0f * (float)k, 50.0f + (float)k}; }

QvVec3 Lerp(const QvVec3& a, const QvVec3& b, float t) { return a + (b - a) * t; }

void ExpectNear(const QvVec3& got, const QvVec3& want, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// A three-bone chain (root, child of the root, grandchild) and clips on it.
class QvAnimTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        QvConfig.DynamicBuffers = 3;
        ASSERT_TRUE(QvSound.InitSystem());
        std::filesystem::create_directories(m_Dir / "Assets/Anim/Game");
        ASSERT_TRUE(QvSkel.CreateType(m_pSkel, "Body", 3));
        // Each child has a higher number than its parent, so matrices can be built in one pass
        // from bone 0 up.
        m_pSkel->m_pBones[1].m_iParent = 0;
        m_pSkel->m_pBones[2].m_iParent = 1;
        m_pSkel->m_bLoaded = true;
        ASSERT_TRUE(m_pSkel->CreateInst(m_pSkelInst, "Body"));
    }
    void TearDown() override {
        // Users go before what they use: a clip refuses release while an instance plays it, and
        // clips hold references to their skeleton and sounds.
        QvAnim.ReleaseAllInsts();
        QvAnim.ReleaseAllTypes();
        QvSkel.ReleaseAllInsts();
        QvSkel.ReleaseAllTypes();
        QvSound.ReleaseAllTypes();
        QvSound.ReleaseSystem();
        Platform::SetAudioBackend(Platform::AudioBackend::Sdl);
        AssetFixture::TearDown();
    }

    // F keys at `rate`; root keys RootKey(k), bone 1 at (0, 0, 10 k), bone 2
    // at (1, 0, 0) turned about z by 10 k degrees.
    QvAnimType* Clip(const char* name, int frames, float rate = 25.0f, bool looping = true, bool interruptible = true) {
        QvAnimType* t = nullptr;
        // EXPECT and not ASSERT, because gtest's fatal checks only work in functions that return
        // void.
        EXPECT_TRUE(QvAnim.CreateType(t, name, m_pSkel));
        EXPECT_TRUE(t->AllocateKeys(3, frames, rate));
        for (int k = 0; k < frames; ++k) {
            t->Key(0, k).m_vPos = RootKey(k);
            t->Key(1, k).m_vPos = {0.0f, 0.0f, 10.0f * (float)k};
            t->Key(2, k).m_vPos = {1.0f, 0.0f, 0.0f};
            // A quaternion takes half the angle: key 2 gets half = 0.0873 and so turns bone 2 by
            // 0.1745 radians about z.
            const float half = 0.0872664626f * (float)k / 2.0f;
            t->Key(2, k).m_qRot = {0.0f, 0.0f, std::sin(half), std::cos(half)};
        }
        t->m_bLooping = looping;
        t->m_bInterruptible = interruptible;
        return t;
    }
    // Creating the instance already poses frame 0 on the shared skeleton instance; the frame set
    // afterwards takes effect with the next step. Bone values a test sets by hand and wants to
    // keep therefore have to come after this call.
    QvAnimInst* Play(QvAnimType* t, float frame = 0.0f) {
        QvAnimInst* inst = nullptr;
        EXPECT_TRUE(t->CreateInst(inst, "Player", m_pSkelInst));
        inst->m_fFrame = frame;
        return inst;
    }
    // One game frame in the order the steps depend on: the new frame decides height and bones, the
    // bones' positions and rotations go into the bone matrices, and the world matrix takes the
    // position with its new height.
    void Pose(QvAnimInst* inst) {
        inst->Advance();
        inst->UpdateRootHeight();
        inst->UpdateBones();
        inst->UpdateBoneMatrices();
        inst->UpdateSkelMatrix();
    }
    // Writes a short wave file and loads it. The result carries one reference, which a sound key
    // may take over; a test that keeps the sound for itself has to count one more for the key.
    QvSoundType* Sound(const char* name) {
        PutAsset(std::string("Sound/") + name + ".wav",
                 WaveFixture::Wave(WaveFixture::Format{}, WaveFixture::Ramp16Stereo(20)));
        QvSoundType* s = nullptr;
        EXPECT_TRUE(QvSound.LoadType(s, name));
        return s;
    }

    QvSkelType* m_pSkel = nullptr;
    QvSkelInst* m_pSkelInst = nullptr;
};

// The step is the clip's rate over the configured frames per second, 25 / 50 = 0.5, and speed
// scales it on each Advance: at speed 2 the frame moves by 1. The values are exact in binary, so
// they are compared without tolerance.
TEST_F(QvAnimTest, FrameStepFromTheRateAndTheConfiguredFramesPerSecond) {
    struct Case {
        float rate;
        int fps;
        float speed;
        float step, frameAfterOne;
    } cases[] = {
        {25.0f, 50, 1.0f, 0.5f, 0.5f},
        {25.0f, 50, 2.0f, 0.5f, 1.0f}, // one key per game frame
        {30.0f, 60, 1.0f, 0.5f, 0.5f},
        {25.0f, 25, 1.0f, 1.0f, 1.0f},
        {50.0f, 50, 0.5f, 1.0f, 0.5f},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Set before the clip is made, since the step is worked out at that point.
        QvConfig.DesiredFPS = c.fps;
        QvAnimType* t = Clip(("Rate" + std::to_string(n++)).c_str(), 5, c.rate);
        EXPECT_EQ(t->m_fFrameStep, c.step) << c.rate << " at " << c.fps;
        QvAnimInst* inst = Play(t);
        inst->m_fSpeed = c.speed;
        inst->Advance();
        EXPECT_EQ(inst->m_fFrame, c.frameAfterOne) << c.rate << " at " << c.fps << " speed " << c.speed;
        inst->Advance();
        EXPECT_EQ(inst->m_fFrame, 2.0f * c.frameAfterOne);
    }
}

TEST_F(QvAnimTest, RootMotionFollowsTheRootKeysAndCrossesTheWrap) {
    QvAnimType* t = Clip("Cycle", 11);
    QvAnimInst* inst = Play(t, 2.25f);
    inst->m_vPos = {1000.0f, 0.0f, 0.0f};
    inst->Advance();
    EXPECT_EQ(inst->m_fFrame, 2.75f);
    // RootKey(2) = (4, 4, 52) and RootKey(3) = (9, 6, 53), so half an interval moves the root by
    // (2.5, 1, 0.5).
    const QvVec3 inside = Lerp(RootKey(2), RootKey(3), 0.75f) - Lerp(RootKey(2), RootKey(3), 0.25f);
    ExpectNear(inst->m_vVel, inside, "within one interval");
    ExpectNear(inst->m_vPos, QvVec3{1000.0f, 0.0f, 0.0f} + inside, "the position moves by the delta");

    // 9.6 + 0.5 wraps to 0.1: the whole clip's root travel plus P(0.1) - P(9.6).
    inst->m_fFrame = 9.6f;
    inst->Advance();
    EXPECT_NEAR(inst->m_fFrame, 0.1f, 1e-5f);
    // Eleven keys make a clip 10 frames long. The travel of the whole clip is (100, 20, 10);
    // adding P(0.1) = (0.1, 0.2, 50.1) and taking off P(9.6) = (92.4, 19.2, 59.6) leaves (7.7, 1,
    // 0.5). Without the first part the root would jump back at the wrap.
    const QvVec3 wrap = (RootKey(10) - RootKey(0)) + Lerp(RootKey(0), RootKey(1), 0.1f) - Lerp(RootKey(9), RootKey(10), 0.6f);
    ExpectNear(inst->m_vVel, wrap, "across the wrap");
    EXPECT_EQ(inst->m_pType, t);

    // The delta turns with the Inst's rotation and is scaled per axis.
    inst->m_fFrame = 2.25f;
    inst->m_qRot = {0.0f, 0.0f, c_fSin45, c_fCos45};
    inst->m_vScale = {2.0f, 3.0f, 0.5f};
    inst->Advance();
    QvMat4 r;
    QvMat4RotationQuat(r, inst->m_qRot);
    QvVec3 turned;
    QvVec3TransformNormal(turned, inside, r);
    // The 90 degree turn makes (2.5, 1, 0.5) into (-1, 2.5, 0.5), and the scale then gives (-2,
    // 7.5, 0.25). Scaling before the turn would give other numbers.
    ExpectNear(inst->m_vVel, {turned.x * 2.0f, turned.y * 3.0f, turned.z * 0.5f}, "turned, then scaled");
    EXPECT_NEAR(turned.y, inside.x, 1e-4f) << "not transposed: x turns to +y";
}

TEST_F(QvAnimTest, ClipEndsAndRequestsHandOver) {
    // Clip A has 3 keys and is 2 frames long, with a step of 0.5. So 1.75 runs to 2.25: a loop
    // wraps it to 0.25, a non-looping clip ends there and starts the next Type at 0. Backwards,
    // 0.25 runs to -0.25 and wraps to 1.75. A handover starts the blend with all 4 frames left.
    struct Case {
        const char* what;
        bool looping, interruptible;
        float frame, speed;
        bool requestOther;
        const char* typeAfter; // "A" or "B"
        float frameAfter;
        int blendLeftAfter;
    } cases[] = {
        {"non-looping end hands over to the request", false, false, 1.75f, 1.0f, true, "B", 0.0f, 4},
        {"non-looping end without a request restarts itself", false, false, 1.75f, 1.0f, false, "A", 0.0f, 4},
        {"non-looping clip before its end keeps playing", false, false, 1.0f, 1.0f, true, "A", 1.5f, 0},
        {"interruptible loop hands over in the same Advance", true, true, 0.5f, 1.0f, true, "B", 0.0f, 4},
        {"non-interruptible loop wraps and keeps the request", true, false, 1.75f, 1.0f, true, "A", 0.25f, 0},
        {"backwards loop wraps below 0", true, false, 0.25f, -1.0f, false, "A", 1.75f, 0},
        {"backwards non-looping clip hands over below 0", false, false, 0.25f, -1.0f, true, "B", 0.0f, 4},
    };
    for (const Case& c : cases) {
        QvAnimType* a = Clip("A", 3, 25.0f, c.looping, c.interruptible);
        QvAnimType* b = Clip("B", 5);
        QvAnimInst* inst = Play(a, c.frame);
        inst->m_fSpeed = c.speed;
        inst->m_iBlendFrames = 4;
        if (c.requestOther) inst->m_pNextType = b;
        inst->Advance();
        EXPECT_STREQ(inst->m_pType->m_szName, c.typeAfter) << c.what;
        EXPECT_EQ(inst->m_fFrame, c.frameAfter) << c.what;
        EXPECT_EQ(inst->m_iBlendFramesLeft, c.blendLeftAfter) << c.what;
        // Advance turns an empty request into one for the playing Type, and a request that was met
        // stays in place. Testing for an open request therefore means comparing it with m_pType,
        // not with null.
        EXPECT_EQ(inst->m_pNextType, c.requestOther ? b : a) << c.what;
        EXPECT_EQ(a->m_iInsts + b->m_iInsts, 1) << c.what;
        EXPECT_EQ(inst->m_pType->m_iInsts, 1) << c.what << ": the Insts counts follow the Type";
        QvAnim.ReleaseAllInsts();
        QvAnim.ReleaseAllTypes();
    }
}

TEST_F(QvAnimTest, BlendInCountsDownOverTheBlendFrames) {
    QvAnimType* t = Clip("Still", 3);
    QvAnimInst* inst = Play(t);
    // The clip puts bone 1 at 0 and the root at height 50 in frame 0, so what is left of the
    // starting offset shows the weight of the old pose. The weight is frames left over blend
    // frames, 5/5 down to 0/5, and works on the already blended value: bone 1 goes 100, 80, 48,
    // 19.2, 3.84, 0.
    m_pSkelInst->m_pBones[1].m_vPos = {0.0f, 0.0f, 100.0f};
    inst->m_vPos.z = 150.0f;
    inst->m_iBlendFrames = 5;
    inst->m_iBlendFramesLeft = 5;
    std::vector<float> weights, heights;
    // UpdateRootHeight and UpdateBones make one step together: both use the same count, and it
    // drops by one per pair. Six rounds are the limit here, as a seventh would divide by an offset
    // of 0.
    for (int call = 0; call < 6; ++call) {
        const float before = m_pSkelInst->m_pBones[1].m_vPos.z;
        const float heightBefore = inst->m_vPos.z;
        inst->UpdateRootHeight();
        inst->UpdateBones();
        weights.push_back(m_pSkelInst->m_pBones[1].m_vPos.z / before); // the clip's bone 1 is at 0 at frame 0
        heights.push_back((inst->m_vPos.z - 50.0f) / (heightBefore - 50.0f));
    }
    const std::vector<float> want = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(weights[i], want[i], 1e-6f) << "call " << i;
        EXPECT_NEAR(heights[i], want[i], 1e-5f) << "root height, call " << i;
    }
    EXPECT_EQ(inst->m_iBlendFramesLeft, 0);
}

TEST_F(QvAnimTest, CreationPosesFrameZeroOverThePreviousValues) {
    QvAnimType* t = Clip("Pose", 4);
    t->Key(1, 0).m_vPos = {3.0f, 4.0f, 5.0f};
    m_pSkelInst->m_pBones[1].m_vPos = {7.0f, 7.0f, 7.0f};
    QvAnimInst* inst = Play(t);
    EXPECT_EQ(inst->m_pSkelInst, m_pSkelInst);
    EXPECT_EQ(m_pSkelInst->m_pBones[1].m_vPos, (QvVec3{3.0f, 4.0f, 5.0f}));
    EXPECT_EQ(m_pSkelInst->m_pBones[1].m_vPrevPos, (QvVec3{7.0f, 7.0f, 7.0f}));
    // Although the clip's root key lies at height 50, the root bone itself stays at 0; its motion
    // belongs to the instance's position.
    EXPECT_EQ(m_pSkelInst->m_pBones[0].m_vPos, (QvVec3{0.0f, 0.0f, 0.0f})) << "the root stays at the origin";
    EXPECT_EQ(m_pSkelInst->m_pBones[2].m_vPrevPos, (QvVec3{0.0f, 0.0f, 0.0f})) << "a new skeleton Inst is zero";
    EXPECT_EQ(m_pSkelInst->m_pBones[0].m_qRot.w, 1.0f);
    EXPECT_EQ(inst->m_fSpeed, 1.0f);
    EXPECT_EQ(inst->m_vScale, (QvVec3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(inst->m_pNextType, nullptr);
    EXPECT_EQ(t->m_iInsts, 1);
}

TEST_F(QvAnimTest, PoseStepsBuildBoneMatricesParentsFirstAndTheWorldMatrix) {
    QvAnimType* t = Clip("Walk", 5);
    QvAnimInst* inst = Play(t, 1.0f);
    inst->m_qRot = {0.0f, 0.0f, c_fSin45, c_fCos45};
    inst->m_vPos = {10.0f, 20.0f, 0.0f};
    Pose(inst);
    ASSERT_EQ(inst->m_fFrame, 1.5f);
    QvSkelInstBone* b = m_pSkelInst->m_pBones;
    ExpectNear(b[1].m_vPos, {0.0f, 0.0f, 15.0f}, "bone 1 between keys 1 and 2");
    QvMat4 local, want;
    for (int i = 0; i < 3; ++i) {
        // Works the matrices out again, local times parent, with b[i - 1] as the parent because
        // the bones form a chain. The comparison is exact, so UpdateBoneMatrices has to arrive at
        // the very same values, not merely close ones.
        QvSkelSystem::BuildBoneMatrix(local, b[i].m_vPos, b[i].m_qRot);
        if (i > 0)
            QvMat4Multiply(want, local, b[i - 1].m_BoneMatrix);
        else
            want = local;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(b[i].m_BoneMatrix.m[r][c], want.m[r][c]) << i << r << c;
    }
    EXPECT_NEAR(inst->m_vPos.z, 50.0f + 1.5f, 1e-5f) << "root height from the root keys";
    // Vectors are rows here: the turned x axis stands in row 0, giving 1 in column 1, and the
    // position stands in row 3.
    const QvMat4& w = m_pSkelInst->m_WorldMatrix;
    EXPECT_NEAR(w.m[0][1], 1.0f, 1e-6f) << "the Inst rotation, not transposed";
    EXPECT_EQ(w.m[3][0], inst->m_vPos.x);
    EXPECT_EQ(w.m[3][2], inst->m_vPos.z);
}

// A pose whose matrices are owed (a restored one) reads the matrices an eager
// UpdateBoneMatrices gives, and posing anew owes nothing from before; a clip
// of fewer bones than the skeleton settles the owed ones before it poses.
TEST_F(QvAnimTest, OwedBoneMatricesReadAsTheEagerOnes) {
    // Reads through BoneMatrix(), which builds the owed matrices when asked, and copies them so
    // that later poses do not change the result.
    auto matrices = [&] {
        std::vector<QvMat4> m;
        for (int b = 0; b < 3; ++b) m.push_back(m_pSkelInst->BoneMatrix(b));
        return m;
    };
    auto same = [](const std::vector<QvMat4>& a, const std::vector<QvMat4>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(QvMat4)) == 0;
    };
    QvAnimInst* inst = Play(Clip("Walk", 5), 1.0f);
    Pose(inst);
    const std::vector<QvMat4> posed = matrices();

    // Read as owed: built from the restored positions and rotations.
    for (int b = 0; b < 3; ++b) m_pSkelInst->m_pBones[b].m_BoneMatrix = QvMat4{};
    // The matrices were zeroed just before, so equal results can only come from building them
    // anew. Reading them settles the debt, and the count falls from 3 to 0.
    inst->OweBoneMatrices();
    EXPECT_EQ(m_pSkelInst->m_iOwedBoneMatrices, 3);
    EXPECT_TRUE(same(matrices(), posed));
    EXPECT_EQ(m_pSkelInst->m_iOwedBoneMatrices, 0);

    // Owed, then posed anew: the new pose's matrices.
    inst->OweBoneMatrices();
    Pose(inst);
    const std::vector<QvMat4> next = matrices();
    inst->UpdateBoneMatrices();
    EXPECT_TRUE(same(matrices(), next));
    EXPECT_FALSE(same(next, posed));

    // A two-bone clip poses bones 0 and 1 only: bone 2's owed matrix is the
    // one of the pose before, built from its parent's matrix before the pose.
    QvAnimType* shorter = nullptr;
    ASSERT_TRUE(QvAnim.CreateType(shorter, "Short", m_pSkel));
    ASSERT_TRUE(shorter->AllocateKeys(2, 3, 25.0f));
    for (int k = 0; k < 3; ++k) shorter->Key(1, k).m_vPos = {5.0f, 0.0f, (float)k};
    for (int b = 0; b < 3; ++b) m_pSkelInst->m_pBones[b].m_BoneMatrix = QvMat4{};
    // Order matters inside UpdateBones: bone 2's owed matrix depends on bone 1's, so it must be
    // built before the short clip overwrites bones 0 and 1.
    inst->OweBoneMatrices();
    inst->SetAnimType(shorter);
    inst->m_fFrame = 0.0f;
    inst->UpdateBones();
    // Reads m_BoneMatrix directly, because BoneMatrix() would settle the debt itself and hide
    // whether UpdateBones did.
    EXPECT_EQ(std::memcmp(&m_pSkelInst->m_pBones[2].m_BoneMatrix, &next[2], sizeof(QvMat4)), 0);
}

// The slerp between two keys is prepared once per clip and key: the pose is
// the plain slerp's bit for bit, and a key changed in place is seen.
TEST_F(QvAnimTest, BonesBetweenKeysAreThePlainSlerpsAlsoAfterAKeyChanges) {
    QvAnimType* t = Clip("Turn", 4);
    QvAnimInst* inst = Play(t, 1.25f);
    // Poses the bones at frame 1.25, a quarter of the way from key 1 to key 2, and works the slerp
    // out directly from the keys as they are now. The first call prepares, the second reuses, and
    // the later two have to notice that a key was changed through Key().
    auto expectSlerp = [&](const char* what) {
        SCOPED_TRACE(what);
        inst->UpdateBones();
        QvQuat want;
        QvQuatSlerp(want, t->Key(2, 1).m_qRot, t->Key(2, 2).m_qRot, 0.25f);
        EXPECT_EQ(std::memcmp(&m_pSkelInst->m_pBones[2].m_qRot, &want, sizeof want), 0);
    };
    expectSlerp("prepared now");
    expectSlerp("prepared before");
    t->Key(2, 2).m_qRot = {0.0f, c_fSin45, 0.0f, c_fCos45};
    expectSlerp("the far key turned");
    // This key's dot product with the far key is negative, the case in which a slerp negates one
    // side to go the shorter way.
    t->Key(2, 1).m_qRot = {0.0f, 0.0f, 0.0f, -1.0f};
    expectSlerp("the near key on the other side");
}

// On a key (t = +0) and between keys, for keys that turn, keys that hold
// one rotation and keys on opposite sides: every bone has the plain slerp's
// bits, signed zeros included, blending or not.
TEST_F(QvAnimTest, BonesOnAndBetweenKeysAreThePlainSlerps) {
    const QvQuat turned = {0.0f, c_fSin45, 0.0f, c_fCos45}, leaning = {0.3f, -0.0f, 0.4f, 0.8660254f};
    // This is turned with its signs flipped: the same rotation on the other half of the sphere.
    // The zeros of either sign matter, since the comparison below is by bytes and tells -0 from
    // +0.
    const QvQuat opposite = {-0.0f, -c_fSin45, 0.0f, -c_fCos45};
    struct Case {
        const char* what;
        QvQuat near, far;
        float frame;
        bool blending;
    } const cases[] = {
        {"turning, on the key", leaning, turned, 1.0f, false},
        {"turning, between", leaning, turned, 1.25f, false},
        {"holding, on the key", leaning, leaning, 1.0f, false},
        {"holding, between", leaning, leaning, 1.5f, false},
        {"opposite, on the key", turned, opposite, 1.0f, false},
        {"opposite, between", leaning, opposite, 1.75f, false},
        {"turning, on the key, blending", leaning, turned, 1.0f, true},
        {"opposite, between, blending", leaning, opposite, 1.25f, true},
    };
    const auto same = [](const QvQuat& a, const QvQuat& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvAnimType* t = Clip(c.what, 4);
        for (int b = 0; b < 3; ++b) {
            t->Key(b, 1).m_qRot = c.near;
            t->Key(b, 2).m_qRot = c.far;
        }
        QvAnimInst* inst = Play(t, c.frame);
        const QvQuat before = {0.1f, 0.7f, -0.1f, 0.7f};
        // All three bones get the same keys and the same earlier rotation, so one expected value
        // serves them all. The earlier rotation is set after Play, which has itself written the
        // bones.
        for (int b = 0; b < 3; ++b) m_pSkelInst->m_pBones[b].m_qRot = before;
        inst->m_iBlendFrames = 4;
        inst->m_iBlendFramesLeft = c.blending ? 3 : 0;
        inst->UpdateBones();
        QvQuat want;
        QvQuatSlerp(want, c.near, c.far, c.frame - 1.0f);
        if (c.blending) QvQuatSlerp(want, want, before, 0.75f);
        for (int b = 0; b < 3; ++b) EXPECT_TRUE(same(m_pSkelInst->m_pBones[b].m_qRot, want)) << "bone " << b;
        EXPECT_TRUE(same(m_pSkelInst->m_pBones[1].m_qPrevRot, before));
    }
}

TEST_F(QvAnimTest, MirroredClipsFlipTheRootMotionAndTheBones) {
    QvAnimType* plain = Clip("Plain", 5);
    QvAnimType* mirrored = Clip("Mirrored", 5);
    mirrored->m_bMirrored = true;
    for (QvAnimType* t : {plain, mirrored}) {
        t->Key(0, 1).m_qRot = {0.1f, 0.2f, 0.3f, 0.927362f};
        t->Key(1, 1).m_vPos = {1.0f, 2.0f, 3.0f};
        t->Key(1, 1).m_qRot = {0.1f, 0.2f, 0.3f, 0.927362f};
    }
    QvAnimInst* inst = Play(plain, 0.5f);
    inst->Advance();
    const QvVec3 delta = inst->m_vVel;
    inst->m_fFrame = 1.0f;
    inst->UpdateBones();
    // Copies, since the mirrored clip is played on the same skeleton instance and overwrites its
    // bones.
    const QvSkelInstBone b0 = m_pSkelInst->m_pBones[0], b1 = m_pSkelInst->m_pBones[1],
                         b2 = m_pSkelInst->m_pBones[2];

    m_pSkel->m_pBones[1].m_iMirrorBone = 2; // the two children swap their poses
    m_pSkel->m_pBones[2].m_iMirrorBone = 1;
    inst->SetAnimType(mirrored);
    // The request is changed as well: the first Advance left it at the plain clip, and as the
    // mirrored one can be interrupted, the next Advance would hand back to it.
    inst->m_pNextType = mirrored;
    inst->m_fFrame = 0.5f;
    inst->Advance();
    ExpectNear(inst->m_vVel, {-delta.x, delta.y, delta.z}, "x of the root delta negated", 0.0f);
    inst->m_fFrame = 1.0f;
    inst->UpdateBones();
    const QvSkelInstBone* m = m_pSkelInst->m_pBones;
    // The root's rotation is mirrored from (x, y, z, w) to (z, -w, x, -y). The other bones get
    // their partner's pose with z of the position and x and y of the rotation negated.
    EXPECT_EQ(m[0].m_qRot.x, b0.m_qRot.z);
    EXPECT_EQ(m[0].m_qRot.y, -b0.m_qRot.w);
    EXPECT_EQ(m[0].m_qRot.z, b0.m_qRot.x);
    EXPECT_EQ(m[0].m_qRot.w, -b0.m_qRot.y);
    EXPECT_EQ(m[2].m_vPos, (QvVec3{b1.m_vPos.x, b1.m_vPos.y, -b1.m_vPos.z})) << "bone 1's pose on its mirror bone";
    EXPECT_EQ(m[2].m_qRot.x, -b1.m_qRot.x);
    EXPECT_EQ(m[2].m_qRot.y, -b1.m_qRot.y);
    EXPECT_EQ(m[2].m_qRot.z, b1.m_qRot.z);
    EXPECT_EQ(m[2].m_qRot.w, b1.m_qRot.w);
    EXPECT_EQ(m[1].m_vPos, (QvVec3{b2.m_vPos.x, b2.m_vPos.y, -b2.m_vPos.z}));
}

TEST_F(QvAnimTest, PassingFramesAuxiliaryPointsAndSounds) {
    QvAnimType* t = Clip("Kick", 5);
    t->m_iNumAuxKeys = 1;
    t->m_pAuxKeys = new QvAnimAuxKey[1]{{2.25f, {10.0f, 0.0f, 5.0f}}};
    t->m_iNumSoundKeys = 2;
    // The keys take over the references Sound() returned. The arrays come from new[] and belong to
    // the clip, which lets go of both when it is freed.
    t->m_pSoundKeys = new QvAnimSoundKey[2]{{2.25f, Sound("Thud")}, {2.5f, Sound("Late")}};
    QvAnimInst* inst = Play(t, 2.0f);

    struct Case {
        float f;
        bool passing;
    } cases[] = {{2.0f, true}, {2.25f, true}, {2.4999f, true}, {2.5f, false}, {1.9999f, false}};
    // The step covers frame 2.0 up to but not including 2.5, so a key on the border belongs to one
    // step only and is not played twice.
    for (const Case& c : cases) EXPECT_EQ(inst->IsPassingFrame(c.f), c.passing) << c.f;
    inst->m_fSpeed = 2.0f;
    EXPECT_TRUE(inst->IsPassingFrame(2.5f)) << "the step is frame step x speed";
    inst->m_fSpeed = 1.0f;

    QvSound.SetListener({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    QvSound.SetAudibleRange(10000.0f);
    inst->PlaySounds();
    int thud = 0, late = 0;
    for (int s = 0; s < QvSound.m_iPlaySlotCount; ++s) {
        thud += QvSound.m_pPlaySlots[s].m_pOwner == t->m_pSoundKeys[0].m_pSoundType;
        late += QvSound.m_pPlaySlots[s].m_pOwner == t->m_pSoundKeys[1].m_pSoundType;
    }
    EXPECT_EQ(thud, 1);
    EXPECT_EQ(late, 0) << "frame 2.5 falls into the next step";

    inst->m_vPos = {100.0f, 0.0f, 0.0f};
    inst->m_qRot = {0.0f, 0.0f, c_fSin45, c_fCos45};
    // GetAuxiliaryWorldPos works with the stored world matrix, so it has to be brought up to date
    // first. The point (10, 0, 5) turns to (0, 10, 5) and moves by 100 in x.
    inst->UpdateSkelMatrix();
    QvVec3 p{-1.0f, -1.0f, -1.0f};
    ASSERT_TRUE(inst->GetAuxiliaryWorldPos(p, 0));
    ExpectNear(p, {100.0f, 10.0f, 5.0f}, "the point by the world matrix");
    QvVec3 untouched = p;
    EXPECT_FALSE(inst->GetAuxiliaryWorldPos(p, 1));
    EXPECT_FALSE(inst->GetAuxiliaryWorldPos(p, -1));
    EXPECT_EQ(p, untouched);
}

TEST_F(QvAnimTest, FramesOutsideTheClipReadNoKeyOutsideIt) {
    QvAnimType* t = Clip("Short", 3);
    QvAnimInst* inst = Play(t);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The clip's last key is 2, so 2.0 itself has no next key to interpolate with. NaN cannot be
    // ordered against the limits, and converting it to an integer is undefined, so it needs
    // handling before a key index is taken. These rounds have no expected values; they exercise
    // the key lookup alone.
    for (float frame : {57.0f, -3.0f, 2.0f, nan}) {
        inst->m_fFrame = frame;
        inst->UpdateRootHeight();
        inst->UpdateBones();
        inst->UpdateBoneMatrices();
    }
    inst->m_fFrame = 57.0f;
    inst->UpdateRootHeight();
    // The interval is held at keys 1 and 2 and the remainder runs on: t = 57 - 1 = 56, giving 51 +
    // 56 = 107.
    EXPECT_EQ(inst->m_vPos.z, 51.0f + (52.0f - 51.0f) * 56.0f) << "along the last interval, keys 1 and 2";
    // Frames so far out that a float no longer moves by a clip are not advanced (the wrap would not end).
    for (float frame : {1e30f, -1e30f, inf, -inf}) {
        inst->m_fFrame = frame;
        inst->Advance();
        EXPECT_EQ(inst->m_fFrame, frame);
    }
    inst->m_fFrame = 57.0f;
    inst->Advance();
    EXPECT_GE(inst->m_fFrame, 0.0f);
    EXPECT_LT(inst->m_fFrame, 2.0f) << "a frame past the end wraps back in";
}

TEST_F(QvAnimTest, FilesRoundTripInBothForms) {
    QvSoundType* kick = Sound("Kick");
    for (bool binary : {false, true}) {
        QvConfig.ReadBinaryAssetData = QvConfig.WriteBinaryAssetData = binary;
        QvAnimType* t = Clip("Game/Kick", 4, 30.0f);
        t->Key(2, 3).m_vPos = {-1.5f, 2.25f, 1000.125f};
        t->m_iNumSoundKeys = 2;
        t->m_pSoundKeys = new QvAnimSoundKey[2]{{1.5f, kick}, {2.75f, nullptr}};
        ++kick->m_iRefs; // the key's own reference
        t->m_iNumAuxKeys = 2;
        t->m_pAuxKeys = new QvAnimAuxKey[2]{{2.0f, {1.0f, -2.0f, 3.5f}}, {0.25f, {0.0f, 0.0f, 0.0f}}};
        ASSERT_TRUE(t->Save());
        ASSERT_TRUE(t->SaveAuxiliary());
        QvAnimInst* inst = Play(t);
        inst->m_fSpeed = 1.25f;
        inst->m_fFrame = 2.5f;
        inst->m_vPos = {100.5f, -3.0f, 0.0f};
        inst->m_vVel = {0.5f, 0.25f, 0.0f};
        inst->m_qRot = {0.0f, 0.0f, 0.6f, 0.8f};
        inst->m_vScale = {1.0f, 2.0f, 0.5f};
        inst->m_iBlendFrames = 6;
        inst->m_iBlendFramesLeft = 2;
        ASSERT_TRUE(inst->Save());

        // The step is not taken from the file: with 60 frames per second set here, loading has to
        // work it out as 30 / 60 = 0.5.
        QvConfig.DesiredFPS = 60;
        QvAnimType* loaded = nullptr;
        ASSERT_TRUE(QvAnim.CreateType(loaded, "Game/Kick", m_pSkel));
        ASSERT_TRUE(loaded->Load()) << binary;
        ASSERT_TRUE(loaded->LoadAuxiliary()) << binary;
        EXPECT_EQ(loaded->m_fFrameRate, 30.0f);
        EXPECT_EQ(loaded->m_fFrameStep, 0.5f) << "from the frames per second at load";
        ASSERT_EQ(loaded->m_iNumBones, 3);
        ASSERT_EQ(loaded->m_iNumFrames, 4);
        for (int b = 0; b < 3; ++b)
            for (int k = 0; k < 4; ++k) {
                // Text files carry four decimals, so a little may be rounded off; binary files
                // have to give the values back exactly.
                ExpectNear(loaded->Key(b, k).m_vPos, t->Key(b, k).m_vPos, "key", binary ? 0.0f : 1e-4f);
                EXPECT_NEAR(loaded->Key(b, k).m_qRot.z, t->Key(b, k).m_qRot.z, binary ? 0.0f : 5e-5f);
                EXPECT_NEAR(loaded->Key(b, k).m_qRot.w, t->Key(b, k).m_qRot.w, binary ? 0.0f : 5e-5f);
            }
        ASSERT_EQ(loaded->m_iNumSoundKeys, 2);
        EXPECT_EQ(loaded->m_pSoundKeys[0].m_fFrame, 1.5f);
        EXPECT_EQ(loaded->m_pSoundKeys[0].m_pSoundType, kick);
        EXPECT_EQ(loaded->m_pSoundKeys[1].m_fFrame, 2.75f);
        EXPECT_EQ(loaded->m_pSoundKeys[1].m_pSoundType, nullptr);
        EXPECT_EQ(kick->m_iRefs, 3) << "the loaded key holds a reference of its own";
        ASSERT_EQ(loaded->m_iNumAuxKeys, 2);
        EXPECT_EQ(loaded->m_pAuxKeys[0].m_fFrame, 2.0f);
        EXPECT_EQ(loaded->m_pAuxKeys[0].m_vPoint, (QvVec3{1.0f, -2.0f, 3.5f}));
        EXPECT_EQ(loaded->m_pAuxKeys[1].m_fFrame, 0.25f);

        QvAnimInst* back = nullptr;
        ASSERT_TRUE(QvAnim.CreateInst(loaded, back, "Player"));
        ASSERT_TRUE(back->Load()) << binary;
        EXPECT_TRUE(back->m_bLoaded);
        EXPECT_EQ(back->m_fSpeed, 1.25f);
        EXPECT_EQ(back->m_fFrame, 2.5f);
        EXPECT_EQ(back->m_vPos, inst->m_vPos);
        EXPECT_EQ(back->m_vVel, inst->m_vVel);
        EXPECT_EQ(back->m_qRot.z, 0.6f);
        EXPECT_EQ(back->m_qRot.w, 0.8f);
        EXPECT_EQ(back->m_vScale, inst->m_vScale);
        EXPECT_EQ(back->m_iBlendFrames, 6);
        EXPECT_EQ(back->m_iBlendFramesLeft, 2);
        EXPECT_TRUE(m_Messages.empty()) << (m_Messages.empty() ? "" : m_Messages[0]);
        QvConfig.DesiredFPS = 50;
        QvAnim.ReleaseAllInsts();
        QvAnim.ReleaseAllTypes();
        EXPECT_EQ(kick->m_iRefs, 1) << "freed clips let go of their sounds";
    }
}

TEST_F(QvAnimTest, TextFileLayouts) {
    QvAnimType* t = Clip("Tiny", 2);
    t->m_iNumAuxKeys = 1;
    t->m_pAuxKeys = new QvAnimAuxKey[1]{{1.0f, {1.0f, 2.0f, 3.0f}}};
    ASSERT_TRUE(t->Save());
    ASSERT_TRUE(t->SaveAuxiliary());
    const std::string anm = GetAsset("Anim/Tiny.anm");
    // Compares up to the first blank line: rate, then bones and keys, then the root's keys, one
    // per line as position and quaternion. The keys of one bone stand together, with CR LF line
    // ends.
    EXPECT_EQ(anm.substr(0, anm.find("\r\n\r\n") + 4),
              "25.0000\r\n3 2\r\n"
              "      0.0000       0.0000      50.0000   0.0000   0.0000   0.0000   1.0000\r\n"
              "      1.0000       2.0000      51.0000   0.0000   0.0000   0.0000   1.0000\r\n\r\n");
    EXPECT_EQ(GetAsset("Anim/Tiny.aux"), "0\r\n\r\n1\r\n  1.0000       1.0000       2.0000       3.0000\r\n");
}

TEST_F(QvAnimTest, BrokenFilesFailTheirLoad) {
    const std::string key = "0 0 0 0 0 0 1\n";
    auto keys = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += key;
        return s;
    };
    // The one-frame, fewer-bones and more-bones rows hold exactly as many keys as their header
    // asks for, so the header alone causes the refusal. The last row asks for 300 million keys and
    // holds 6; it has to fail like the others and leave no keys behind.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"OneFrame", "25\n3 1\n" + keys(3)},      // the wrap would never end
        {"NoFrames", "25\n3 0\n"},
        {"FewerBones", "25\n2 2\n" + keys(4)},    // than the skeleton
        {"MoreBones", "25\n4 2\n" + keys(8)},
        {"NegativeBones", "25\n-3 2\n"},
        {"MoreKeysThanTheFileHolds", "25\n3 100000000\n" + keys(6)},
    };
    for (const Case& c : cases) {
        PutAsset(std::string("Anim/") + c.name + ".anm", c.text);
        QvAnimType* t = nullptr;
        EXPECT_FALSE(QvAnim.LoadType(t, c.name, m_pSkel)) << c.name;
        // A failed load still hands out the Type, without keys, so the caller has an object to
        // look at and to release.
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->m_bLoaded);
        EXPECT_EQ(t->m_pBoneKeys, nullptr) << c.name;
        EXPECT_EQ(CountMessagesWith(std::string("[QvAnim] (Type Load) Type \"") + c.name + "\" load failed!"), 1)
            << c.name;
    }
    PutAsset("Anim/Good.anm", "25\n3 2\n" + keys(6));
    QvAnimType* good = nullptr;
    ASSERT_TRUE(QvAnim.LoadType(good, "Good", m_pSkel));

    struct AuxCase {
        const char* name;
        std::string text;
    } auxCases[] = {
        {"NegativeSounds", "-1\n\n0\n"},
        {"NegativePoints", "0\n\n-2\n"},
        {"MorePointsThanTheFileHolds", "0\n\n50000000\n1 0 0 0\n"},
    };
    for (const AuxCase& c : auxCases) {
        PutAsset(std::string("Anim/") + c.name + ".aux", c.text);
        QvAnimType* t = nullptr;
        ASSERT_TRUE(QvAnim.CreateType(t, c.name, m_pSkel));
        EXPECT_FALSE(t->LoadAuxiliary()) << c.name;
        EXPECT_EQ(t->m_iNumSoundKeys, 0);
        EXPECT_EQ(t->m_iNumAuxKeys, 0);
        EXPECT_EQ(CountMessagesWith(std::string("[QvAnim] (Type LoadAuxiliary) Type \"") + c.name +
                                    "\" auxiliary load failed!"),
                  1)
            << c.name;
    }
    PutAsset("Anim/MissingSound.aux", "1\n0.5 Nowhere\n\n0\n");
    QvAnimType* t = nullptr;
    ASSERT_TRUE(QvAnim.CreateType(t, "MissingSound", m_pSkel));
    EXPECT_FALSE(t->LoadAuxiliary()) << "a sound that fails to load";

    // The two numbers are blend frames and frames left. 3 left of a length of 0 is refused, since
    // the blend weight is the frames left divided by the length.
    struct InstCase {
        const char* name;
        const char* ints;
        bool loads;
        int blendLeft;
    } instCases[] = {{"BlendWithoutLength", "0 3", false, 0}, {"NoBlend", "0 0", true, 0}, {"Blending", "5 3", true, 3}};
    for (const InstCase& c : instCases) {
        PutAsset(std::string("Anim/") + c.name + ".anmi", std::string("1\n0\n0 0 0\n0 0 0\n0 0 0 1\n1 1 1\n") + c.ints);
        QvAnimInst* inst = nullptr;
        EXPECT_EQ(good->LoadInst(inst, c.name), c.loads) << c.name;
        EXPECT_EQ(inst->m_iBlendFramesLeft, c.blendLeft) << c.name;
    }
    EXPECT_EQ(CountMessagesWith("[QvAnim] (Inst Load) Inst \"BlendWithoutLength\" load failed!"), 1);
}

TEST_F(QvAnimTest, LoadTypeIgnoresCaseAndChecksTheSkeleton) {
    QvSkelType* other = nullptr;
    ASSERT_TRUE(QvSkel.CreateType(other, "Other", 3));
    PutAsset("Anim/Game/Run.anm", "25\n3 2\n"
                                      "0 0 0 0 0 0 1\n0 0 0 0 0 0 1\n0 0 0 0 0 0 1\n"
                                      "0 0 0 0 0 0 1\n0 0 0 0 0 0 1\n0 0 0 0 0 0 1\n");
    QvAnimType* t = nullptr;
    ASSERT_TRUE(QvAnim.LoadType(t, "Game/Run", m_pSkel));
    EXPECT_EQ(m_pSkel->m_iRefs, 2) << "the clip holds its skeleton";
    QvAnimType* found = nullptr;
    EXPECT_TRUE(QvAnim.LoadType(found, "GAME/run", m_pSkel));
    EXPECT_EQ(found, t);
    EXPECT_EQ(t->m_iRefs, 2);
    // The Type is found by its name, so asking with another skeleton finds the clip, reports the
    // mismatch and fails, yet counts a reference. The caller owes a release for it too.
    EXPECT_FALSE(QvAnim.LoadType(found, "game/RUN", other));
    EXPECT_EQ(t->m_iRefs, 3) << "the reference stays counted";
    EXPECT_EQ(CountMessagesWith("[QvAnim] (LoadType) Type \"game/RUN\" has differing request for skeleton type! "
                                "(Existing SkelType = \"Body\" Requested SkelType = \"Other\")"),
              1);

    QvAnimInst* inst = Play(t);
    // Three references are open: two releases succeed, and the last is refused until the instance
    // is gone.
    EXPECT_TRUE(t->Release());
    EXPECT_TRUE(t->Release());
    EXPECT_FALSE(t->Release()) << "an Inst still plays it";
    EXPECT_EQ(CountMessagesWith("[QvAnim] (Type Release) Type \"Game/Run\" still has 1 instances! - Release failed!"),
              1);
    EXPECT_TRUE(inst->Release());
    EXPECT_TRUE(QvAnim.ReleaseType(t));
    EXPECT_EQ(m_pSkel->m_iRefs, 1) << "the freed clip let go of its skeleton";

    QvAnimType* missing = nullptr;
    EXPECT_FALSE(QvAnim.LoadType(missing, "Game/Nowhere", m_pSkel));
    EXPECT_EQ(CountMessagesWith("[QvAnim] (Type Load) Type \"Game/Nowhere\" load failed!"), 1);
}

TEST_F(QvAnimTest, ClonesShareTheKeysAndCopyTheRest) {
    QvAnimType* t = Clip("Source", 4, 25.0f, false, false);
    QvSoundType* s = Sound("Step");
    t->m_iNumSoundKeys = 1;
    t->m_pSoundKeys = new QvAnimSoundKey[1]{{1.0f, s}};
    t->m_iNumAuxKeys = 1;
    t->m_pAuxKeys = new QvAnimAuxKey[1]{{2.0f, {1.0f, 2.0f, 3.0f}}};

    QvAnimType* clone = nullptr;
    ASSERT_TRUE(t->CreateClone(clone, "Clone", m_pSkel));
    // The clone counts as a reference to its source until ReleaseClone gives it back.
    EXPECT_EQ(t->m_iRefs, 2);
    EXPECT_EQ(clone->m_pBoneKeys, t->m_pBoneKeys) << "shared, not copied";
    EXPECT_EQ(clone->m_iNumFrames, 4);
    EXPECT_EQ(clone->m_fFrameStep, 0.5f);
    EXPECT_FALSE(clone->m_bLooping);
    EXPECT_FALSE(clone->m_bInterruptible);
    ASSERT_NE(clone->m_pAuxKeys, t->m_pAuxKeys);
    EXPECT_EQ(clone->m_pAuxKeys[0].m_vPoint, (QvVec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(clone->m_pSoundKeys[0].m_pSoundType, s);
    EXPECT_EQ(s->m_iRefs, 1) << "the clone's sound keys take no reference";

    // Set on the clone only: the shared key has bone 1 at z = 10 and the clone shows -10.
    clone->m_bMirrored = true;
    QvAnimInst* inst = Play(clone, 1.0f);
    inst->UpdateBones();
    EXPECT_EQ(m_pSkelInst->m_pBones[1].m_vPos.z, -10.0f) << "the clone plays the keys in its own way";
    EXPECT_TRUE(inst->Release());

    EXPECT_TRUE(t->ReleaseClone(clone));
    EXPECT_EQ(t->m_iRefs, 1);
    EXPECT_EQ(QvAnim.FindType("Clone"), nullptr);
    EXPECT_EQ(s->m_iRefs, 1);
    EXPECT_EQ(t->Key(1, 3).m_vPos.z, 30.0f) << "the shared keys stay with the source";
}

// A clone lives on its own: freeing every Type at once, a clone and what
// plays it still there, frees each key array and lets go of each sound
// reference once.
TEST_F(QvAnimTest, ReleaseAllFreesASourceAndItsLiveCloneOnceEach) {
    QvAnimType* t = Clip("Source", 3);
    QvSoundType* s = Sound("Step");
    t->m_iNumSoundKeys = 1;
    t->m_pSoundKeys = new QvAnimSoundKey[1]{{1.0f, s}};
    ++s->m_iRefs; // the key's own reference
    QvAnimType* clone = nullptr;
    ASSERT_TRUE(t->CreateClone(clone, "Clone", m_pSkel));
    Play(clone, 1.0f);

    QvAnim.ReleaseAllInsts();
    QvAnim.ReleaseAllTypes();
    EXPECT_EQ(QvAnim.m_iTypeCount, 0);
    EXPECT_EQ(s->m_iRefs, 1) << "the source's key let go of its reference, the clone's held none";
    EXPECT_EQ(m_pSkel->m_iRefs, 1) << "both let go of the skeleton";
}

// ... and its source reading another file leaves the clone the keys it plays.
TEST_F(QvAnimTest, ACloneKeepsItsKeysWhenItsSourceIsReadAgain) {
    QvAnimType* t = Clip("Source", 3);
    QvAnimType* clone = nullptr;
    ASSERT_TRUE(t->CreateClone(clone, "Clone", m_pSkel));
    QvAnimInst* inst = Play(clone, 1.0f);
    std::string file = "25\n3 5\n";
    for (int k = 0; k < 3 * 5; ++k) file += "0 0 -7 0 0 0 1\n";
    PutAsset("Anim/Source.anm", file);
    // The source takes a new set of 5 frames while the clone stays with the 3 frames it shared
    // before.
    ASSERT_TRUE(t->Load()) << "no Inst plays the source";
    EXPECT_EQ(t->m_iNumFrames, 5);
    EXPECT_EQ(t->Key(1, 4).m_vPos.z, -7.0f);
    EXPECT_EQ(clone->m_iNumFrames, 3);
    inst->UpdateBones();
    EXPECT_EQ(m_pSkelInst->m_pBones[1].m_vPos.z, 10.0f) << "the clone plays the keys it was made with";
}
} // namespace
