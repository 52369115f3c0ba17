// Particles on the null device: point sprites on the fixed-function path
// under either pipeline, the effect twin, the Type file in both forms and the
// files it refuses.
#include "BatchKinds.h"

#include <cmath>

using namespace Platform::Graphics;
using namespace BatchTest;

namespace {

class QvParticleTest : public BatchFixture {
protected:
    // Leaves m_fPointScaleB and m_fPointScaleC at the values the Type was created with, so the
    // drawing test can also check those defaults (0.01 and 0.0001). The particles and m_iActive
    // are set before UpdateVertBuf fills the buffer from them.
    QvParticleType* MakeTwo() {
        QvParticleType* t = nullptr;
        EXPECT_TRUE(QvParticle.CreateType(t, "Sparks", 2)) << AllMessages();
        t->m_pParticles[0] = {{1, 2, 3}, 0x80FF0000u};
        t->m_pParticles[1] = {{-4, 0, 0}, 0xFF00FF00u};
        t->m_iActive = 2;
        t->m_fMinPointSize = 1.5f;
        t->m_fMaxPointSize = 32.0f;
        t->m_fPointSize = 0.25f;
        t->m_fPointScaleA = 2.0f;
        t->m_uDestBlend = c_uQvBlendOne;
        EXPECT_TRUE(t->UpdateVertBuf());
        return t;
    }
    // Render states are kept as 32-bit words, so the bits are copied, not converted: 1.5 is stored
    // as 0x3FC00000, which a cast would turn into 1069547520.
    static float StateFloat(const NullDrawRecord& d, RenderState s) {
        float f;
        std::memcpy(&f, &d.RenderStates[s], 4);
        return f;
    }
};

TEST_F(QvParticleTest, PointSpritesAlwaysTakeTheFixedFunctionPath) {
    QvParticleType* t = MakeTwo();
    // With an effect loaded, the null pEffect expected below shows that Render passes it over, not
    // that there was none to use.
    ASSERT_TRUE(t->LoadEffectType("TwoTechniques")) << AllMessages();
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->GetUsage() & USAGE_POINTS, (uint32_t)USAGE_POINTS);
    EXPECT_STREQ(t->m_pVertBuf->m_szName, "QvVertBuf Inst (for QvParticle Type \"Sparks\")");
    for (bool programmable : {false, true}) {
        SCOPED_TRACE(programmable ? "effect pipeline set" : "fixed function");
        QvConfig.ProgrammablePipeline = programmable;
        Null()->ClearDraws();
        t->Render(c_QvBatchIdentity);
        // Put back before the first ASSERT, which returns from the test on failure and would leave
        // the global switch set.
        QvConfig.ProgrammablePipeline = false;
        ASSERT_EQ(Null()->Draws().size(), 1u);
        const NullDrawRecord& d = Null()->Draws()[0];
        EXPECT_EQ(d.pEffect, nullptr);
        EXPECT_EQ(d.uFVF, 0x42u);
        EXPECT_EQ(d.Call.eType, PT_POINTLIST);
        EXPECT_EQ(d.Call.uPrimitiveCount, 2u);
        EXPECT_EQ(d.RenderStates[RS_POINTSPRITEENABLE], 1u);
        EXPECT_EQ(StateFloat(d, RS_POINTSIZE_MIN), 1.5f);
        EXPECT_EQ(StateFloat(d, RS_POINTSIZE_MAX), 32.0f);
        EXPECT_EQ(StateFloat(d, RS_POINTSIZE), 0.25f);
        EXPECT_EQ(StateFloat(d, RS_POINTSCALE_A), 2.0f);
        EXPECT_EQ(StateFloat(d, RS_POINTSCALE_B), 0.01f);
        EXPECT_EQ(StateFloat(d, RS_POINTSCALE_C), 0.0001f);
        EXPECT_FALSE(QvGraph9.GetPointSpriteEnable()) << "point sprites off afterwards";
    }
    // The effect twin draws the same points through "EffectTechnique".
    Null()->ClearDraws();
    // The switch is false again here, so the effect is used because RenderEffect was called, not
    // because of the configuration.
    t->RenderEffect(c_QvBatchIdentity);
    ASSERT_EQ(Null()->Draws().size(), 1u);
    EXPECT_NE(Null()->Draws()[0].pEffect, nullptr);
    EXPECT_EQ(Null()->Draws()[0].iTechnique, 0);
    // MakeTwo sets an additive blend; a fog colour other than black would be added to the pixels
    // below.
    EXPECT_EQ(Null()->Draws()[0].RenderStates[RS_FOGCOLOR], 0u);
    EXPECT_FALSE(QvGraph9.GetPointSpriteEnable());
    QvParticleType* bare = nullptr;
    ASSERT_TRUE(QvParticle.CreateType(bare, "NoEffect", 1));
    // One active particle, so the empty draw list comes from the missing effect and not from a
    // count of zero.
    bare->m_iActive = 1;
    Null()->ClearDraws();
    bare->RenderEffect(c_QvBatchIdentity);
    EXPECT_TRUE(Null()->Draws().empty()) << "no effect, nothing drawn";
}

TEST_F(QvParticleTest, TheTypeFileLoadsInBothFormsAndKeepsTheBoxUntilAsked) {
    // Order of the file: effect, texture, destination blend, then minimum, maximum and point size
    // with scales A, B and C, the count, and one position and colour per particle. NULL leaves the
    // pointer null.
    std::ofstream("Assets/Particle/Snow.prt", std::ios::binary)
        << "TwoTechniques\nNULL\nOne\n  1.0 48.0 0.5 1.0 0.02 0.0003\n3\n"
           "  0 0 2 0xFFFFFFFF\n  3 4 0 0x80112233\n  -1 -1 -1 0x00000001\n";
    QvParticleType* t = nullptr;
    ASSERT_TRUE(QvParticle.LoadType(t, "Snow")) << AllMessages();
    EXPECT_EQ(t->m_iCapacity, 3);
    EXPECT_EQ(t->m_iActive, 3);
    EXPECT_EQ(t->m_uDestBlend, c_uQvBlendOne);
    EXPECT_EQ(t->m_fMaxPointSize, 48.0f);
    EXPECT_EQ(t->m_fPointScaleC, 0.0003f);
    ASSERT_NE(t->m_pEffect, nullptr);
    EXPECT_EQ(t->m_pTexture, nullptr);
    EXPECT_EQ(t->m_pParticles[1].m_uColour, 0x80112233u);
    // The farthest particle from the origin decides: (3, 4, 0) gives sqrt(9 + 16) = 5, against 2
    // and about 1.73 for the others.
    EXPECT_FLOAT_EQ(t->m_fRadius, 5.0f);
    // A vertex is three position floats and a colour, 16 bytes, so offset 16 is the x of the
    // second particle.
    EXPECT_EQ(FloatAt(t->m_pVertBuf, 16), 3.0f) << "the buffer is filled by the load";
    EXPECT_EQ(t->m_vBoxMax.x, 0.0f) << "the load leaves the box alone";
    t->CalcBox();
    EXPECT_EQ(t->m_vBoxMin.x, -1.0f);
    EXPECT_EQ(t->m_vBoxMax.y, 4.0f);

    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Both switches change together so that the load reads the form just saved.
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        QvCopyName(t->m_szName, binary ? "SnowBinary" : "SnowText");
        ASSERT_TRUE(t->Save()) << AllMessages();
        QvParticleType* back = nullptr;
        ASSERT_TRUE(QvParticle.LoadType(back, t->m_szName)) << AllMessages();
        EXPECT_EQ(back->m_iActive, 3);
        EXPECT_EQ(back->m_uDestBlend, c_uQvBlendOne);
        EXPECT_EQ(back->m_pEffect, t->m_pEffect) << "the same effect Type, shared";
        EXPECT_EQ(back->m_fPointScaleB, 0.02f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(back->m_pParticles[i].m_vPos, t->m_pParticles[i].m_vPos) << i;
            EXPECT_EQ(back->m_pParticles[i].m_uColour, t->m_pParticles[i].m_uColour) << i;
        }
    }
}

TEST_F(QvParticleTest, AFileThatCannotBeBackedFailsItsLoad) {
    struct Case {
        const char* szName;
        const char* szText;
    };
    // The last two cases hold no particles, so only the unknown name can fail them.
    const Case cases[] = {
        {"NegativeCount", "NULL\nNULL\nOne\n0 0 0 0 0 0\n-2\n"},
        {"ShortOfParticles", "NULL\nNULL\nOne\n0 0 0 0 0 0\n1000000\n1 2 3 0xFF000000\n"},
        {"MissingEffect", "NoSuchEffect\nNULL\nOne\n0 0 0 0 0 0\n0\n"},
        {"UnknownBlend", "NULL\nNULL\nBrighter\n0 0 0 0 0 0\n0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        std::ofstream(std::string("Assets/Particle/") + c.szName + ".prt", std::ios::binary) << c.szText;
        QvParticleType* t = nullptr;
        EXPECT_FALSE(QvParticle.LoadType(t, c.szName));
        // A failed load still hands back a Type, which the caller has to release.
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->m_bLoaded);
        EXPECT_EQ(t->m_iActive, 0);
        EXPECT_TRUE(t->Release());
    }
}

} // namespace
