// IK chains on a three-bone arm along +x: the two-call start, solving within
// reach, fading back to the animation beyond it, links of no length.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIK/QvIK.h"
#include "QvSystem/QvSkel/QvSkel.h"

namespace {

// A small skeleton is posed by hand, a chain of nodes is tied to its bones, and Solve is called as
// a frame loop would call it. Solve reads the bone and world matrices into the nodes and writes
// its result to the bones' m_qRot, so a test that wants the matrices to show a solve must rebuild
// them afterwards. Since the first Solve with a new target only counts down, tests that need a
// result call it at least twice. The fixture owns the skeleton, and the helpers stand in for the
// animation.
bool Finite(const QvVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const QvQuat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

class QvIKTest : public GraphicsFixture {
protected:
    // Leaves the arm in its rest pose with matrices already built, because Solve and the position
    // helpers read matrices and not m_vPos.
    void SetUp() override {
        GraphicsFixture::SetUp();
        // Bone 0 at the origin, bones 1 and 2 one unit further along x each.
        ASSERT_TRUE(QvSkel.CreateType(m_pSkelType, "Arm", 3));
        for (int b = 1; b < 3; ++b) {
            m_pSkelType->m_pBones[b].m_iParent = b - 1;
            // Positions are relative to the parent, so the same {1, 0, 0} puts bone 1 at x = 1 and
            // bone 2 at x = 2.
            m_pSkelType->m_pBones[b].m_vPos = {1, 0, 0};
        }
        ASSERT_TRUE(m_pSkelType->CreateInst(m_pSkel, "Arm"));
        for (int b = 0; b < 3; ++b) {
            m_pSkel->m_pBones[b].m_vPos = m_pSkel->m_pBones[b].m_vPrevPos = m_pSkelType->m_pBones[b].m_vPos;
            QvQuatIdentity(m_pSkel->m_pBones[b].m_qRot);
            QvQuatIdentity(m_pSkel->m_pBones[b].m_qPrevRot);
        }
        // Moves the arm off the world origin: the bones stand at (0,0,5), (1,0,5) and (2,0,5). A
        // solver that mixed up skeleton and world space would miss these z values.
        QvMat4Translation(m_pSkel->m_WorldMatrix, 0, 0, 5);
        RebuildBoneMatrices();
        m_Messages.clear();
    }
    // Goes from user to used: chains point at the skeleton Inst, and the Inst was made from the
    // Type, so the chains go first and the base fixture last.
    void TearDown() override {
        QvIK.ReleaseAllInsts();
        QvSkel.ReleaseAllInsts();
        QvSkel.ReleaseAllTypes();
        GraphicsFixture::TearDown();
    }
    // What the animation's UpdateBoneMatrices does for the owner.
    void RebuildBoneMatrices() {
        for (int b = 0; b < 3; ++b) {
            QvSkelInstBone& ib = m_pSkel->m_pBones[b];
            QvSkelSystem::BuildBoneMatrix(ib.m_BoneMatrix, ib.m_vPos, ib.m_qRot);
            // Local matrix times parent matrix, in the row-vector order. The parent must already
            // be final, which holds because the loop runs from the root outwards and each parent
            // is b - 1.
            if (b > 0) QvMat4Multiply(ib.m_BoneMatrix, ib.m_BoneMatrix, m_pSkel->m_pBones[b - 1].m_BoneMatrix);
        }
    }
    // What the animation's UpdateBones does with a rest pose each frame.
    void AnimateRestPose() {
        for (int b = 0; b < 3; ++b) {
            QvSkelInstBone& ib = m_pSkel->m_pBones[b];
            // The last rotation must be saved before it is overwritten, as the fade starts from
            // m_qPrevRot. The matrices are not touched here and still show the previous frame.
            ib.m_qPrevRot = ib.m_qRot;
            QvQuatIdentity(ib.m_qRot);
        }
    }
    // A chain of a node on each bone (offsets zero), reach 10.
    QvIKInst* MakeChain(const char* name = "Chain") {
        QvIKInst* ik = nullptr;
        EXPECT_TRUE(QvIK.CreateInst(ik, name, 3, m_pSkel)) << AllMessages();
        // Node i sits on bone i, so both links are one unit long and the three nodes span the
        // whole arm.
        for (int i = 0; i < 3; ++i) ik->m_pNodes[i].m_iBone = i;
        ik->m_fReach = 10.0f;
        return ik;
    }
    // Undoes the rotations a solve left behind, so that the next case starts from the straight
    // arm. m_qPrevRot is left as it is.
    void ResetPose() {
        for (int b = 0; b < 3; ++b) QvQuatIdentity(m_pSkel->m_pBones[b].m_qRot);
        RebuildBoneMatrices();
    }
    QvVec3 BoneWorldPos(int bone) const {
        QvMat4 m;
        QvMat4Multiply(m, m_pSkel->m_pBones[bone].m_BoneMatrix, m_pSkel->m_WorldMatrix);
        // With row vectors the translation is in the fourth row of the matrix.
        return {m.m[3][0], m.m[3][1], m.m[3][2]};
    }
    QvVec3 BoneXAxis(int bone) const {
        QvMat4 m;
        QvMat4Multiply(m, m_pSkel->m_pBones[bone].m_BoneMatrix, m_pSkel->m_WorldMatrix);
        QvVec3 a;
        // Transforms a direction, so the translation of the matrix has no part in the result.
        QvVec3TransformNormal(a, QvVec3{1, 0, 0}, m);
        return a;
    }

    QvSkelType* m_pSkelType = nullptr;
    QvSkelInst* m_pSkel = nullptr;
};

TEST_F(QvIKTest, AnInstHasZeroedNodesAndTheStartArmed) {
    QvIKInst* ik = nullptr;
    ASSERT_TRUE(QvIK.CreateInst(ik, "Leg", 4, m_pSkel));
    EXPECT_EQ(ik->m_iNumNodes, 4);
    // Links lie between neighbouring nodes, so there is one fewer: 4 nodes give 3 links.
    EXPECT_EQ(ik->m_iNumLinks, 3);
    EXPECT_EQ(ik->m_iStartCountdown, 2);
    EXPECT_EQ(ik->m_pTarget, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ik->m_pNodes[i].m_fLength, 0.0f);
    QvIK.DumpLeaks();
    EXPECT_EQ(CountMessagesWith("QvIK Inst \"Leg\" (with address 0x"), 1) << AllMessages();
    EXPECT_TRUE(ik->Release());
    // The Inst is already gone from the list, so the second release is refused and logged once.
    EXPECT_FALSE(QvIK.ReleaseInst(ik));
    EXPECT_EQ(CountMessagesWith("[QvIK] (Inst Release) Release failed (with address 0x"), 1);
    for (int nodes : {0, -3}) {
        SCOPED_TRACE(nodes);
        m_Messages.clear();
        EXPECT_FALSE(QvIK.CreateInst(ik, "Empty", nodes, m_pSkel));
        EXPECT_TRUE(HasMessage("[QvIK] (CreateInst) Inst \"Empty\" creation failed!")) << AllMessages();
    }
    EXPECT_EQ(QvIK.m_iInstCount, 0);
}

TEST_F(QvIKTest, TheFirstCallAfterATargetOnlyCountsDownAndTheSecondSolves) {
    QvIKInst* ik = MakeChain();
    const QvVec3 target = {1, 1, 5};
    struct Step {
        const char* szWhat;
        bool bTarget;
        int32_t iCountdown;
        bool bSolved; // the end node moved and the bones turned
    };
    const Step steps[] = {
        {"no target", false, 2, false},
        {"first call with a target", true, 1, false},
        {"second call", true, 0, true},
        {"target cleared", false, 2, false},
        {"first call again", true, 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.szWhat);
        // The chain keeps a pointer to the target and not a copy, so the vector has to outlive the
        // Solve calls. Null means no target and sets the countdown back to 2.
        ik->m_pTarget = s.bTarget ? &target : nullptr;
        // The rotation, end node and frame count are put back before each step, so the checks
        // below see only what this one call did.
        QvQuatIdentity(m_pSkel->m_pBones[0].m_qRot);
        ik->m_pNodes[2].m_vWorldPos = {0, 0, 0};
        ik->m_iBlendOutFrames = 0;
        ik->Solve(0.5f);
        EXPECT_EQ(ik->m_iStartCountdown, s.iCountdown);
        // The identity has w = 1 exactly, so any other w means that the solve turned the bone.
        EXPECT_EQ(m_pSkel->m_pBones[0].m_qRot.w != 1.0f, s.bSolved);
        EXPECT_EQ(ik->m_iBlendOutFrames, s.bSolved ? 3 : 0);
        if (s.bSolved) {
            EXPECT_FLOAT_EQ(ik->m_pNodes[0].m_fLength, 1.0f) << "the chain was read";
            EXPECT_NEAR(ik->m_pNodes[0].m_vWorldPos.z, 5.0f, 1e-6f) << "node 0 in the world";
        }
    }
}

TEST_F(QvIKTest, BlendOutFramesAreOneAndAHalfOverTheStep) {
    const QvVec3 target = {1, 1, 5};
    struct Case {
        float t;
        int32_t iFrames;
    };
    // The fraction is dropped: 1.5 / 1.0 = 1.5 gives 1 frame, while 1.5 / 0.25 gives 6. A quotient
    // falling just short of 15 for the step 0.1 would show up as 14.
    for (const Case& c : {Case{0.5f, 3}, Case{1.0f, 1}, Case{0.25f, 6}, Case{0.1f, 15}, Case{0.75f, 2}}) {
        SCOPED_TRACE(c.t);
        QvIKInst* ik = MakeChain();
        ik->m_pTarget = &target;
        ik->Solve(c.t);
        // The first call only uses up the countdown; the frame count is set by this one.
        ik->Solve(c.t);
        EXPECT_EQ(ik->m_iBlendOutFrames, c.iFrames);
        EXPECT_TRUE(ik->Release());
    }
}

TEST_F(QvIKTest, WithinReachTheEndMovesTowardsTheTargetAndTheLinksKeepTheirLengths) {
    struct Case {
        const char* szWhat;
        QvVec3 vTarget;
        float t;
    };
    const Case cases[] = {
        {"half way up", {1, 1, 5}, 0.5f},
        {"all the way, folded", {1, 0.5f, 5}, 1.0f},
        {"along z", {1.5f, 0, 6}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // The previous case left its rotations in the shared skeleton, and the checks below assume
        // the end starts at (2,0,5).
        ResetPose();
        QvIKInst* ik = MakeChain();
        ik->m_pTarget = &c.vTarget;
        ik->Solve(c.t);
        ik->Solve(c.t);
        const QvIKNode* n = ik->m_pNodes;
        // The step aims for a point on the straight line from the end's rest position to the
        // target. For {1, 1, 5} and t = 0.5 that is (1.5, 0.5, 5), about 0.71 from the start.
        const QvVec3 wanted = QvVec3{2, 0, 5} + (c.vTarget - QvVec3{2, 0, 5}) * c.t;
        EXPECT_NEAR(n[0].m_vWorldPos.x, 0.0f, 1e-6f) << "node 0 stays";
        EXPECT_NEAR(n[0].m_vWorldPos.z, 5.0f, 1e-6f) << "node 0 stays";
        EXPECT_NEAR(QvVec3Distance(n[0].m_vWorldPos, n[1].m_vWorldPos), 1.0f, 1e-5f);
        EXPECT_NEAR(QvVec3Distance(n[1].m_vWorldPos, n[2].m_vWorldPos), 1.0f, 1e-5f);
        // Only progress is required, not arrival: one step need not bring the end exactly to the
        // wanted point.
        EXPECT_LT(QvVec3Distance(n[2].m_vWorldPos, wanted), QvVec3Distance(QvVec3{2, 0, 5}, wanted))
            << "the end is nearer the point the step aimed for";
        // The root bone's x axis now lies along its link.
        RebuildBoneMatrices();
        QvVec3 link, axis;
        QvVec3Normalize(link, n[1].m_vWorldPos - n[0].m_vWorldPos);
        QvVec3Normalize(axis, BoneXAxis(0));
        // Both vectors have length 1, so a dot product of 1 means they point the same way.
        EXPECT_NEAR(QvVec3Dot(axis, link), 1.0f, 1e-5f);
        EXPECT_NEAR(QvQuatLength(m_pSkel->m_pBones[0].m_qRot), 1.0f, 1e-5f);
        EXPECT_TRUE(ik->Release());
    }
}

TEST_F(QvIKTest, BeyondReachTheChainFollowsTheAnimationAndEarlierRotationsFadeOut) {
    QvIKInst* ik = MakeChain();
    QvVec3 target = {1, 1, 5};
    ik->m_pTarget = &target;
    ik->Solve(0.5f);
    ik->Solve(0.5f);
    ASSERT_EQ(ik->m_iBlendOutFrames, 3);
    const QvQuat solved = m_pSkel->m_pBones[0].m_qRot;
    ASSERT_NE(solved.w, 1.0f);
    // Puts the solved rotations into the matrices, so the first frame below starts from the bent
    // arm.
    RebuildBoneMatrices();

    // The chain already points at this variable, so the target moves without being cleared and the
    // countdown is not armed again.
    target = {50, 0, 5}; // 50 from node 0, reach 10
    struct Frame {
        int32_t iBlendOut;
        bool bFading; // the bone is between the last pose and the animation
    };
    // The count of 3 left by the solve gives three fading frames, 3 to 2 to 1 to 0. The fourth
    // finds 0 and leaves the animation's rotation alone.
    const Frame frames[] = {{2, true}, {1, true}, {0, true}, {0, false}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.iBlendOut);
        // The animation has to write its pose before Solve, which blends from m_qPrevRot towards
        // the m_qRot it finds.
        AnimateRestPose();
        const QvQuat previous = m_pSkel->m_pBones[0].m_qPrevRot;
        // Read before Solve, from matrices that still hold the pose of the previous frame; the
        // nodes are compared with this position.
        const QvVec3 end = BoneWorldPos(2);
        ik->Solve(0.5f);
        EXPECT_EQ(ik->m_iBlendOutFrames, f.iBlendOut);
        const QvQuat& now = m_pSkel->m_pBones[0].m_qRot;
        if (f.bFading) {
            QvQuat expected;
            QvQuatIdentity(expected);
            // Going 0.75 of the way to the rest pose leaves a quarter of the angle. Each frame
            // starts from the last blended result, so 1/4, 1/16 and then 1/64 of the solved angle
            // remain.
            QvQuatSlerp(expected, previous, expected, 0.75f);
            EXPECT_NEAR(now.x, expected.x, 1e-6f);
            EXPECT_NEAR(now.z, expected.z, 1e-6f);
            EXPECT_NEAR(now.w, expected.w, 1e-6f);
        } else {
            EXPECT_EQ(now.w, 1.0f) << "on the animation once the frames are used up";
        }
        // The nodes were read again from the skeleton as the animation left it.
        EXPECT_NEAR(QvVec3Distance(ik->m_pNodes[2].m_vWorldPos, end), 0.0f, 1e-5f);
        RebuildBoneMatrices();
    }
    EXPECT_TRUE(Finite(m_pSkel->m_pBones[1].m_qRot));
}

TEST_F(QvIKTest, LinksOfNoLengthGiveNoCorrection) {
    struct Case {
        const char* szWhat;
        std::vector<int32_t> bones; // node i on bone bones[i], offset 0
        QvVec3 vTarget;
    };
    // Nodes on the same bone with zero offsets coincide, so the link between them has no
    // direction, and normalising it by its length would divide by zero. The last case does the
    // same to the line from node 0 to the target.
    const Case cases[] = {
        {"two nodes on one bone in the middle", {0, 1, 1, 2}, {1, 1, 5}},
        {"two nodes on the root", {0, 0, 1, 2}, {1.5f, 0.5f, 5}},
        {"every node on one bone", {2, 2, 2}, {2, 0.5f, 5}},
        {"the target on node 0", {0, 1, 2}, {0, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        QvIKInst* ik = nullptr;
        ASSERT_TRUE(QvIK.CreateInst(ik, "Folded", (int32_t)c.bones.size(), m_pSkel));
        for (size_t i = 0; i < c.bones.size(); ++i) ik->m_pNodes[i].m_iBone = c.bones[i];
        ik->m_fReach = 10.0f;
        ik->m_pTarget = &c.vTarget;
        // The first call only counts down, which leaves three more in which a bad value could
        // appear and spread.
        for (int call = 0; call < 4; ++call) ik->Solve(0.5f);
        for (int32_t i = 0; i < ik->m_iNumNodes; ++i) EXPECT_TRUE(Finite(ik->m_pNodes[i].m_vWorldPos)) << i;
        for (int b = 0; b < 3; ++b) {
            EXPECT_TRUE(Finite(m_pSkel->m_pBones[b].m_qRot)) << b;
            // A finite quaternion can still be wrong: a length other than 1 would scale the bone's
            // matrix.
            EXPECT_NEAR(QvQuatLength(m_pSkel->m_pBones[b].m_qRot), 1.0f, 1e-5f) << "bone " << b << " not scaled";
        }
        EXPECT_TRUE(ik->Release());
        ResetPose();
    }
}

TEST_F(QvIKTest, AChainNamingBonesOutsideTheSkeletonDoesNothing) {
    QvIKInst* ik = MakeChain();
    // The skeleton has three bones, so 2 is the last valid index and 3 is just past the end.
    ik->m_pNodes[2].m_iBone = 3;
    const QvVec3 target = {1, 1, 5};
    ik->m_pTarget = &target;
    ik->Solve(1.0f);
    ik->Solve(1.0f);
    EXPECT_EQ(m_pSkel->m_pBones[0].m_qRot.w, 1.0f);
    EXPECT_EQ(ik->m_iBlendOutFrames, 0);
    ik->m_pNodes[2].m_iBone = 2;
    // Now the bones are valid again but there is no skeleton to read them from; Solve must return
    // without starting a blend-out.
    ik->m_pSkelInst = nullptr;
    ik->Solve(1.0f);
    EXPECT_EQ(ik->m_iBlendOutFrames, 0);
}

} // namespace
