// A goal net hit by a scripted ball: the ball moves the net without passing
// through it, the net settles once the ball has gone, and its nodes after
// 100 frames are frozen bit for bit (this program is built a second time
// against the cloth, collision and maths libraries compiled unoptimised).
#include <algorithm>
#include <bit>
#include <cstdint>

#include "QvSystem/QvCloth/ClothFixture.h"
#include "QvSystem/QvCloth/GoalNet.h"

namespace {

class QvClothNetTest : public ClothFixture {
protected:
    void SetUp() override {
        ClothFixture::SetUp();
        m_Net.Build();
    }
    float LargestSpeed() {
        float most = 0.0f;
        for (int32_t i = 0; i < GoalNet::c_iWidth * GoalNet::c_iHeight; ++i)
            most = std::max(most, QvVec3Length(m_Net.m_pNet->m_pNodes[i].m_vVel));
        return most;
    }
    // The largest length of a link over its upper bound, as a fraction of it.
    float LargestStretch() {
        float most = 0.0f;
        for (int32_t r = 0; r < GoalNet::c_iHeight; ++r)
            for (int32_t c = 0; c < GoalNet::c_iWidth; ++c) {
                auto over = [&](int32_t r2, int32_t c2, float max) {
                    if (r2 >= GoalNet::c_iHeight || c2 >= GoalNet::c_iWidth) return;
                    const float len = QvVec3Distance(m_Net.Node(r, c).m_vPos, m_Net.Node(r2, c2).m_vPos);
                    most = std::max(most, len / max - 1.0f);
                };
                over(r, c + 1, m_Net.Rest(r, c).m_fRightMax);
                over(r + 1, c, m_Net.Rest(r, c).m_fDownMax);
            }
        return most;
    }
    GoalNet m_Net;
};

TEST_F(QvClothNetTest, TheBallMovesTheNetWithoutPassingThroughAndTheNetSettlesAfterIt) {
    const int32_t nodes = GoalNet::c_iWidth * GoalNet::c_iHeight;
    const QvVec3 corner = m_Net.Node(0, 0).m_vPos;
    // The icosahedron's faces are 0.795 of its radius from its centre.
    const float inside = 0.795f * GoalNet::c_fBallRadius;
    float deepest = 0.0f;
    while (m_Net.Frame() < GoalNet::c_iBallLeaves) {
        m_Net.Step();
        const QvVec3 ball = m_Net.BallCentre();
        for (int32_t i = 0; i < nodes; ++i) {
            const QvVec3& p = m_Net.m_pNet->m_pNodes[i].m_vPos;
            deepest = std::max(deepest, p.y);
            EXPECT_GT(QvVec3Distance(p, ball), inside) << "node " << i << " in the ball, frame " << m_Net.Frame();
        }
    }
    EXPECT_GT(deepest, GoalNet::c_fPlaneY + 15.0f);
    EXPECT_GT(LargestStretch(), 0.3f);
    EXPECT_TRUE(m_Net.Node(0, 0).m_vPos == corner);

    m_Net.Run(200); // the ball gone for 200 frames
    EXPECT_LT(LargestSpeed(), 1e-4f);
    float bulge = 0.0f;
    for (int32_t i = 0; i < nodes; ++i) bulge = std::max(bulge, m_Net.m_pNet->m_pNodes[i].m_vPos.y);
    EXPECT_LT(bulge, GoalNet::c_fPlaneY + 0.5f); // back in the goal's plane
    EXPECT_TRUE(m_Net.Node(0, 0).m_vPos == corner);
    QvVec3 before[nodes];
    for (int32_t i = 0; i < nodes; ++i) before[i] = m_Net.m_pNet->m_pNodes[i].m_vPos;
    m_Net.Step();
    for (int32_t i = 0; i < nodes; ++i)
        EXPECT_LT(QvVec3Distance(before[i], m_Net.m_pNet->m_pNodes[i].m_vPos), 1e-4f) << "node " << i;
}

TEST_F(QvClothNetTest, NodesAfterAHundredFramesAreFrozenBitForBit) {
    m_Net.Run(100);
    const QvVec3 p = m_Net.Node(3, 5).m_vPos; // in the ball's path: about (50, 100, 13.9)
    EXPECT_EQ(std::bit_cast<uint32_t>(p.x), 0x4247fe38u) << std::hex << std::bit_cast<uint32_t>(p.x);
    EXPECT_EQ(std::bit_cast<uint32_t>(p.y), 0x42c7f5b0u) << std::hex << std::bit_cast<uint32_t>(p.y);
    EXPECT_EQ(std::bit_cast<uint32_t>(p.z), 0x415f1248u) << std::hex << std::bit_cast<uint32_t>(p.z);
    EXPECT_EQ(m_Net.Digest(), 0x5c4feb83u) << std::hex << m_Net.Digest();
}

} // namespace
