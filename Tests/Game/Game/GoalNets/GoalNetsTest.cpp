#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Game/Game/GoalNets/GoalNets.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvCloth/QvCloth.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

constexpr float c_fGoalLine = -1800.0f;

bool SameBits(const QvVec3& a, const QvVec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The match's two nets, team 0's at x = -1800 facing +x, built and settled.
class GoalNetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvPhysics.m_fGravityPerIteration = 784.532f / (50.0f * 50.0f);
        Make(m_Nets);
    }
    void TearDown() override { m_Nets.Release(); }

    static void Make(CGoalNets& nets, bool drawn = false) {
        nets.SetGoalPlacement(0, c_fGoalLine, 0.0f, 0.0f, 1.5707964f);
        nets.SetGoalPlacement(1, -c_fGoalLine, 0.0f, 0.0f, -1.5707964f);
        nets.SetGrid(48, 17, 12, 1.333f, 22.86f, 1.0f);
        nets.SetClothParameters(0.2f, 0.25f, 0.25f, 0.1f, 0.98f, 0.97f, 0.0001f);
        nets.SetContactParameters(40.0f, 1.25f, 0.99f, 0.5f);
        ASSERT_TRUE(nets.Init(2, drawn));
        ASSERT_TRUE(nets.Build(1));
    }
    static const QvClothNode& Point(const CGoalNets& nets, int32_t net, int32_t r, int32_t c) {
        return nets.Net(net).m_pClothInst->m_pNodes[r * nets.Columns() + c];
    }
    // The middle of the back panel of team 0's net, free to move.
    static QvVec3 BackMiddle(const CGoalNets& nets) { return Point(nets, 0, 20, 36).m_vPos; }
    static bool AtSettled(const CGoalNets& nets, int32_t net) {
        const CGoalNets::SNet& n = nets.Net(net);
        for (int32_t i = 0; i < nets.Columns() * nets.Rows(); ++i)
            if (!SameBits(n.m_pClothInst->m_pNodes[i].m_vPos, n.m_vSettled[(size_t)i])) return false;
        return true;
    }
    // A ball flying at the back of team 0's net from 30 units in front of it.
    static SGoalNetBall ShotAtBack(const CGoalNets& nets, float speed) {
        const QvVec3 p = BackMiddle(nets);
        return {{p.x + 30.0f, p.y, p.z}, {-speed, 0.0f, 0.0f}, speed};
    }
    // The ball of a contact followed frame by frame: it keeps its velocity.
    static void Fly(CGoalNets& nets, SGoalNetBall& ball, int32_t frames) {
        for (int32_t f = 0; f < frames; ++f) {
            ball.m_vPos += ball.m_vVel;
            nets.Update(ball);
        }
    }

    CGoalNets m_Nets;
};

TEST_F(GoalNetsTest, FoldedGridSettlesAndSnapsBackAfterTheLastTouch) {
    EXPECT_EQ(m_Nets.Columns(), 73);
    EXPECT_EQ(m_Nets.Rows(), 30);
    EXPECT_EQ(m_Nets.SettleSteps(), 302);
    for (int32_t net = 0; net < 2; ++net) {
        SCOPED_TRACE(net);
        const float side = net == 0 ? 1.0f : -1.0f;
        // The crossbar and the bottom row are fixed where they were built:
        // the crossbar on the goal line 4.25 yards up, the back 3 yards behind.
        const QvClothNode& bar = Point(m_Nets, net, 0, 36);
        EXPECT_TRUE(bar.m_bPinned);
        EXPECT_NEAR(bar.m_vPos.x, side * c_fGoalLine, 0.01f);
        EXPECT_NEAR(bar.m_vPos.z, 17.0f * 22.86f + 1.0f, 0.01f);
        const QvClothNode& foot = Point(m_Nets, net, 29, 36);
        EXPECT_TRUE(foot.m_bPinned);
        EXPECT_NEAR(foot.m_vPos.x, side * (c_fGoalLine - 12.0f * 22.86f), 0.01f);
        EXPECT_NEAR(foot.m_vPos.z, 1.0f, 0.01f);
        // The free back panel hangs behind the posts' plane, above the ground.
        const QvClothNode& back = Point(m_Nets, net, 20, 36);
        EXPECT_FALSE(back.m_bPinned);
        EXPECT_LT(side * back.m_vPos.x, side * c_fGoalLine);
        EXPECT_GE(back.m_vPos.z, 1.0f);
        EXPECT_EQ(m_Nets.Net(net).m_iStepsLeft, 0);
        EXPECT_TRUE(AtSettled(m_Nets, net));
    }

    SGoalNetBall ball = ShotAtBack(m_Nets, 30.0f);
    ASSERT_TRUE(m_Nets.Update(ball));
    ball = {{0.0f, 0.0f, 5000.0f}, {0.0f, 0.0f, 0.0f}, 0.0f}; // far from both nets
    for (int32_t s = 2; s < 302; ++s) m_Nets.Update(ball); // the touch was step 1
    EXPECT_EQ(m_Nets.Net(0).m_iStepsLeft, 1);
    EXPECT_FALSE(AtSettled(m_Nets, 0));
    m_Nets.Update(ball);
    EXPECT_EQ(m_Nets.Net(0).m_iStepsLeft, 0);
    EXPECT_TRUE(AtSettled(m_Nets, 0));
    EXPECT_TRUE(SameBits(Point(m_Nets, 0, 20, 36).m_vVel, {0.0f, 0.0f, 0.0f}));
}

TEST_F(GoalNetsTest, BallContact) {
    const QvVec3 bar = Point(m_Nets, 0, 0, 36).m_vPos, foot = Point(m_Nets, 0, 29, 36).m_vPos;
    struct SCase {
        const char* szName;
        SGoalNetBall ball;
        bool bTouchesFree;
        float fRadius; // after the contact
        float fSpeed;
    } const cases[] = {
        {"30 a frame: the radius stays 40", ShotAtBack(m_Nets, 30.0f), true, 40.0f, 30.0f},
        {"70 a frame: limited to 60, radius 75, cut to 40", ShotAtBack(m_Nets, 70.0f), true, 75.0f, 40.0f},
        // Only one fixed point of the bottom row is within reach: a bounce at
        // half speed.
        {"under the bottom row", {{foot.x, foot.y, foot.z - 38.0f}, {0.0f, 0.0f, -30.0f}, 30.0f}, false, 40.0f, 30.0f},
        // The crossbar's row bounces nothing.
        {"over the crossbar", {{bar.x, bar.y, bar.z + 35.0f}, {0.0f, 0.0f, -30.0f}, 30.0f}, false, 40.0f, 30.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        m_Nets.Reset();
        SGoalNetBall ball = c.ball;
        const bool touched = m_Nets.Update(ball);
        EXPECT_EQ(touched, c.bTouchesFree);
        EXPECT_FLOAT_EQ(m_Nets.ContactRadius(), c.fRadius);
        EXPECT_FLOAT_EQ(ball.m_fSpeed, c.fSpeed);
        EXPECT_EQ(m_Nets.Net(0).m_iStepsLeft, c.bTouchesFree ? 301 : 0);
        EXPECT_EQ(m_Nets.Net(1).m_iStepsLeft, 0);
        if (c.bTouchesFree) {
            // Slowed below its (cut) speed and pushed back out of the net.
            EXPECT_LT(QvVec3Length(ball.m_vVel), c.fSpeed);
            EXPECT_FALSE(AtSettled(m_Nets, 0));
        } else if (std::strcmp(c.szName, "under the bottom row") == 0) {
            EXPECT_FLOAT_EQ(ball.m_vVel.z, 15.0f);
            EXPECT_LT(ball.m_vPos.z, c.ball.m_vPos.z);
            EXPECT_TRUE(AtSettled(m_Nets, 0));
        } else {
            EXPECT_TRUE(SameBits(ball.m_vPos, c.ball.m_vPos));
            EXPECT_TRUE(SameBits(ball.m_vVel, c.ball.m_vVel));
            EXPECT_TRUE(AtSettled(m_Nets, 0));
        }
    }
    // Reset: at rest, the radius back to its least.
    m_Nets.Reset();
    EXPECT_EQ(m_Nets.Net(0).m_iStepsLeft, 0);
    EXPECT_TRUE(AtSettled(m_Nets, 0));
    EXPECT_FLOAT_EQ(m_Nets.ContactRadius(), 40.0f);
}

TEST_F(GoalNetsTest, TwoRunsAreBitwiseEqual) {
    CGoalNets other;
    Make(other);
    for (int32_t net = 0; net < 2; ++net)
        for (int32_t i = 0; i < m_Nets.Columns() * m_Nets.Rows(); ++i)
            ASSERT_TRUE(SameBits(m_Nets.Net(net).m_vSettled[(size_t)i], other.Net(net).m_vSettled[(size_t)i]));
    SGoalNetBall a = ShotAtBack(m_Nets, 45.0f), b = ShotAtBack(other, 45.0f);
    Fly(m_Nets, a, 40);
    Fly(other, b, 40);
    EXPECT_TRUE(SameBits(a.m_vPos, b.m_vPos));
    EXPECT_TRUE(SameBits(a.m_vVel, b.m_vVel));
    for (int32_t i = 0; i < m_Nets.Columns() * m_Nets.Rows(); ++i)
        ASSERT_TRUE(
            SameBits(m_Nets.Net(0).m_pClothInst->m_pNodes[i].m_vPos, other.Net(0).m_pClothInst->m_pNodes[i].m_vPos));
    other.Release();
}

// A rollback puts the nets' motion back with the ball: re-simulated, the
// ball is that of the run that never rolled back; without the motion it is not.
TEST_F(GoalNetsTest, RollbackIntoAContactGivesTheUninterruptedBall) {
    SGoalNetBall ball = ShotAtBack(m_Nets, 20.0f);
    Fly(m_Nets, ball, 2);
    ASSERT_GT(m_Nets.Net(0).m_iStepsLeft, 0);
    const SGoalNetBall saved = ball;
    CGoalNets::SMotion motion;
    m_Nets.SaveMotion(motion);
    Fly(m_Nets, ball, 20);
    const SGoalNetBall straight = ball;

    // Three frames on, then back to the record.
    ball = saved;
    m_Nets.RestoreMotion(motion);
    Fly(m_Nets, ball, 3);
    ball = saved;
    m_Nets.RestoreMotion(motion);
    Fly(m_Nets, ball, 20);
    EXPECT_TRUE(SameBits(ball.m_vPos, straight.m_vPos));
    EXPECT_TRUE(SameBits(ball.m_vVel, straight.m_vVel));
    EXPECT_TRUE(SameBits(ball.m_fSpeed, straight.m_fSpeed));

    ball = saved;
    m_Nets.Reset();
    Fly(m_Nets, ball, 20);
    EXPECT_FALSE(SameBits(ball.m_vPos, straight.m_vPos) && SameBits(ball.m_vVel, straight.m_vVel));

    // A record of a net at rest puts it at rest.
    CGoalNets::SMotion rest;
    m_Nets.Reset();
    m_Nets.SaveMotion(rest);
    EXPECT_TRUE(rest.m_avPos[0].empty());
    ball = ShotAtBack(m_Nets, 20.0f);
    m_Nets.Update(ball);
    m_Nets.RestoreMotion(rest);
    EXPECT_EQ(m_Nets.Net(0).m_iStepsLeft, 0);
    EXPECT_TRUE(AtSettled(m_Nets, 0));
}

// A drawn match's nets on the null device, their material's assets from the
// build's game tree: one quad per grid cell on the cloth's points, the net
// texture once over each.
class DrawnGoalNetsTest : public GoalNetsTest {
protected:
    void SetUp() override {
        std::strcpy(m_szReadPath, QvConfig.ApplicationReadPath);
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::Graphics::ResetNullSettings();
        ASSERT_TRUE(QvGraph9.InitSystem());
        QvPhysics.m_fGravityPerIteration = 784.532f / (50.0f * 50.0f);
        Make(m_Nets, true);
    }
    void TearDown() override {
        m_Nets.Release();
        QvTexture.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        QvGraph9.ReleaseSystem();
        std::strcpy(QvConfig.ApplicationReadPath, m_szReadPath);
    }
    // The corners of cell (r, c) are on its points, in this order.
    void ExpectCellOnPoints(int32_t net, int32_t r, int32_t c) const {
        SCOPED_TRACE(testing::Message() << "cell " << r << ", " << c);
        const int32_t q = r * (m_Nets.Columns() - 1) + c;
        const QvDynMeshVertex* v = &m_Nets.Net(net).m_pMesh->m_pVerts[4 * q];
        const QvVec3 want[4] = {Point(m_Nets, net, r, c).m_vPos, Point(m_Nets, net, r, c + 1).m_vPos,
                                Point(m_Nets, net, r + 1, c + 1).m_vPos, Point(m_Nets, net, r + 1, c).m_vPos};
        for (int32_t k = 0; k < 4; ++k) EXPECT_TRUE(SameBits(v[k].m_vPos, want[k])) << k;
    }
    char m_szReadPath[sizeof QvConfig.ApplicationReadPath] = {};
};

TEST_F(DrawnGoalNetsTest, EachCellIsATexturedQuadOnItsFourPoints) {
    const int32_t cells = (m_Nets.Rows() - 1) * (m_Nets.Columns() - 1);
    ASSERT_EQ(cells, 2088);
    for (int32_t net = 0; net < 2; ++net) {
        SCOPED_TRACE(net);
        const QvDynMeshType* mesh = m_Nets.Net(net).m_pMesh;
        ASSERT_NE(mesh, nullptr);
        ASSERT_NE(m_Nets.Net(net).m_pMeshInst, nullptr);
        EXPECT_TRUE(m_Nets.Net(net).m_pMeshInst->m_abRenderFlags[QvDynMeshFlag_ShadowMap]);
        ASSERT_EQ(mesh->m_iNumVerts, 4 * cells);
        ASSERT_EQ(mesh->m_iNumFaces, 2 * cells);
        for (int32_t q : {0, 1, 72, cells - 1}) {
            SCOPED_TRACE(q);
            const QvDynMeshVertex* v = &mesh->m_pVerts[4 * q];
            const QvVec2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
            for (int32_t k = 0; k < 4; ++k) {
                EXPECT_EQ(v[k].m_aTex[0].x, uv[k].x);
                EXPECT_EQ(v[k].m_aTex[0].y, uv[k].y);
                EXPECT_EQ(v[k].m_uColour, 0xFFFFFFFFu);
            }
            const uint16_t b = (uint16_t)(4 * q);
            const QvDynMeshFace& f0 = mesh->m_pFaces[2 * q];
            const QvDynMeshFace& f1 = mesh->m_pFaces[2 * q + 1];
            EXPECT_EQ(f0.m_auIndices[0], b);
            EXPECT_EQ(f0.m_auIndices[1], b + 1);
            EXPECT_EQ(f0.m_auIndices[2], b + 3);
            EXPECT_EQ(f1.m_auIndices[0], b + 1);
            EXPECT_EQ(f1.m_auIndices[1], b + 2);
            EXPECT_EQ(f1.m_auIndices[2], b + 3);
        }
        ExpectCellOnPoints(net, 0, 0);
        ExpectCellOnPoints(net, 20, 36);
        ExpectCellOnPoints(net, 28, 71);
        const QvMaterialInst& m = *mesh->m_pMaterial;
        EXPECT_TRUE(m.m_bTwoSided && m.m_bAlphaBlend && m.m_bAlphaTest);
        EXPECT_EQ(m.m_uAlphaRef, 50);
        EXPECT_EQ(m.m_Material.Diffuse.a, 1.0f);
        ASSERT_NE(m.m_pEffect, nullptr);
        EXPECT_STREQ(m.m_pEffect->m_szName, "SM2_3D_Amb_DiffTex");
        ASSERT_NE(m.m_pTextures[0], nullptr);
        EXPECT_STREQ(m.m_pTextures[0]->m_szName, "Game/GoalNet/HexNet2");
        EXPECT_TRUE(m.m_pTextures[0]->m_bLoaded);
    }
    // The touched net's mesh follows its moving points, and its settled
    // shape once it snaps back.
    SGoalNetBall ball = ShotAtBack(m_Nets, 30.0f);
    Fly(m_Nets, ball, 5);
    ASSERT_GT(m_Nets.Net(0).m_iStepsLeft, 0);
    ExpectCellOnPoints(0, 20, 36);
    ExpectCellOnPoints(0, 19, 35);
    m_Nets.Reset();
    ExpectCellOnPoints(0, 20, 36);
    // No fourth texture.
    CGoalNets other;
    EXPECT_FALSE(other.Init(3, true));
    EXPECT_EQ(other.Net(0).m_pMesh, nullptr);
}

} // namespace
