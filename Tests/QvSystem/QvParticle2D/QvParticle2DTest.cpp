// Screen-space point sprites on the null device: the point states of a draw
// through either pipeline, their size on a scaled design screen, and what is
// put back for the 3D particles afterwards.
#include <gtest/gtest.h>

#include <cstring>

#include "QvSystem/QvBatch2D/Batch2DKinds.h"

using namespace Platform::Graphics;

namespace {

// Draws two screen-space points through both pipelines and checks the recorded states, the device
// state left afterwards and the vertices in the buffer. The design screen is halved first, so
// sizes and positions should come out doubled in pixels.
class QvParticle2DTest : public Batch2DTest::Batch2DFixture {};

float FloatState(const NullDrawRecord& d, RenderState state) {
    float f;
    std::memcpy(&f, &d.RenderStates[state], sizeof f);
    return f;
}

TEST_F(QvParticle2DTest, PointsOfSizeFourOnAHalfSizeDesignScreenAreEightPixelsAndScalingIsBackOnAfter) {
    UseHalfSizeDesignScreen();
    QvParticle2DType* t = nullptr;
    ASSERT_TRUE(QvParticle2D.CreateType(t, "Sparks", 2));
    t->m_pParticles[0] = {10, 20, 0xFFFF0000u};
    t->m_pParticles[1] = {30, 40, 0xFF00FF00u};
    t->m_iCount = 2;
    t->m_fPointSize = 4.0f;
    ASSERT_TRUE(t->UpdateVertBuf());
    // Loaded before both passes, so the pipeline switch alone decides whether the draw has an
    // effect.
    ASSERT_TRUE(t->LoadEffectType("Plain"));
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->GetUsage() & USAGE_POINTS, (uint32_t)USAGE_POINTS);
    for (bool programmable : {false, true}) {
        SCOPED_TRACE(programmable ? "effect" : "fixed function");
        QvConfig.ProgrammablePipeline = programmable;
        Null()->ClearDraws();
        t->Render(c_QvBatch2DIdentity);
        ASSERT_EQ(Null()->Draws().size(), 1u);
        const NullDrawRecord& d = Null()->Draws()[0];
        EXPECT_EQ(d.Call.eType, PT_POINTLIST);
        EXPECT_EQ(d.Call.uPrimitiveCount, 2u);
        EXPECT_EQ(d.RenderStates[RS_POINTSPRITEENABLE], 1u);
        // Distance scaling must be off, or the size would not be taken as plain pixels: 4 design
        // units x 2 = 8.
        EXPECT_EQ(d.RenderStates[RS_POINTSCALEENABLE], 0u);
        EXPECT_EQ(FloatState(d, RS_POINTSIZE), 8.0f);
        EXPECT_EQ(d.pEffect != nullptr, programmable);
        EXPECT_FALSE(QvGraph9.GetPointSpriteEnable());
        // Scaling is device-wide state; left off, it would stop later 3D sprites from shrinking
        // with distance.
        EXPECT_TRUE(QvGraph9.GetPointScaleEnable());
        EXPECT_EQ(QvGraph9.GetDestBlend(), (uint32_t)BLEND_INVSRCALPHA);
    }
    // Copies the second vertex out of the raw bytes, one vertex size in: (30, 40) is stored as
    // (60, 80), with its colour unchanged.
    const QvScreenPoint2D p = [&] {
        QvScreenPoint2D v;
        std::memcpy(&v, t->m_pVertBuf->m_pVertBuf->m_Data.data() + sizeof v, sizeof v);
        return v;
    }();
    EXPECT_EQ(p.x, 60.0f);
    EXPECT_EQ(p.y, 80.0f);
    EXPECT_EQ(p.colour, 0xFF00FF00u);
}

} // namespace
