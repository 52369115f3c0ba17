// Lines on the null device: the two pipelines and the Type file in both forms.
#include "QvSystem/QvParticle/BatchKinds.h"

using namespace Platform::Graphics;
using namespace BatchTest;

namespace {

class QvLineTest : public BatchFixture {};

TEST_F(QvLineTest, LinesDrawThroughTheEffectOrTheFixedFunctionPipeline) {
    QvLineType* t = nullptr;
    ASSERT_TRUE(QvLine.CreateType(t, "Path", 3));
    // Each line has two ends of 24 bytes, so 48 in all. The buffer is sized by the capacity of 3,
    // not by the lines in use.
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->Size(), 3u * 48u);
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->m_uFVF, 0x142u);
    t->m_pLines[0] = {{{0, 0, 0}, 0xFF0000FFu, {0, 0}}, {{1, 2, 3}, 0xFFFF0000u, {1, 0.5f}}};
    t->m_pLines[1].m_B.m_vPos = {9, 9, 9};
    t->m_iActive = 2;
    ASSERT_TRUE(t->UpdateVertBuf());
    const std::vector<uint8_t>& bytes = t->m_pVertBuf->m_pVertBuf->m_Data;
    QvLineEnd second;
    std::memcpy(&second, bytes.data() + 24, 24);
    EXPECT_EQ(second.m_vPos, (QvVec3{1, 2, 3}));
    EXPECT_EQ(second.m_uColour, 0xFFFF0000u);
    EXPECT_EQ(second.m_vTex.y, 0.5f);
    EXPECT_EQ(FloatAt(t->m_pVertBuf, 3 * 24 + 8), 9.0f) << "line 1's B end";

    struct Case {
        const char* szWhat;
        bool bProgrammable, bEffect;
        size_t uDraws;
        bool bThroughEffect;
    };
    // The effect matters only on the effect pipeline: without one nothing is drawn there, while
    // the fixed-function pipeline draws either way and never goes through it.
    const Case cases[] = {
        {"fixed function", false, true, 1, false},
        {"effect pipeline", true, true, 1, true},
        {"effect pipeline without an effect", true, false, 0, false},
        {"fixed function without an effect", false, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        if (c.bEffect) {
            ASSERT_TRUE(t->LoadEffectType("TwoTechniques"));
        } else {
            // All rows share one Type, so the effect of an earlier row has to be let go here, or
            // the rows without an effect would still have one.
            QvBatchReleaseEffect(t->m_pEffect);
        }
        QvConfig.ProgrammablePipeline = c.bProgrammable;
        Null()->ClearDraws();
        t->Render(c_QvBatchIdentity);
        // Set back before the checks, because a failing ASSERT leaves the test at once and would
        // otherwise leave the flag on.
        QvConfig.ProgrammablePipeline = false;
        ASSERT_EQ(Null()->Draws().size(), c.uDraws);
        if (!c.uDraws) continue;
        const NullDrawRecord& d = Null()->Draws()[0];
        EXPECT_EQ(d.Call.eType, PT_LINELIST);
        // Two lines are active out of a capacity of three, and only those are drawn.
        EXPECT_EQ(d.Call.uPrimitiveCount, 2u);
        EXPECT_EQ(d.pEffect != nullptr, c.bThroughEffect);
        if (c.bThroughEffect) {
            EXPECT_EQ(d.iTechnique, 0);
        } else {
            EXPECT_EQ(d.uFVF, 0x142u);
        }
    }
}

TEST_F(QvLineTest, TheTypeFileKeepsBothEndsInTextAndBinary) {
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before LoadType opens it. Each line of data holds two ends, each with position, texture
    // coordinates and colour.
    std::ofstream("Assets/Line/Rain.lin", std::ios::binary)
        << "NULL\nNULL\nSrcAlpha\n2\n"
           "  0 0 100  0 0  0x40FFFFFF   0 0 90  0 1  0x00FFFFFF\n"
           "  30 -40 0  0.5 0.5  0xFF000000   0 0 0  1 1  0xFF0000FF\n";
    QvLineType* t = nullptr;
    ASSERT_TRUE(QvLine.LoadType(t, "Rain")) << AllMessages();
    EXPECT_EQ(t->m_iCapacity, 2);
    EXPECT_EQ(t->m_iActive, 2);
    EXPECT_EQ(t->m_uDestBlend, 5u);
    EXPECT_EQ(t->m_pLines[0].m_A.m_uColour, 0x40FFFFFFu);
    EXPECT_EQ(t->m_pLines[0].m_B.m_vTex.y, 1.0f);
    // The ends lie 100, 90, 50 (from 30 and -40) and 0 away from the origin.
    EXPECT_FLOAT_EQ(t->m_fRadius, 100.0f) << "the farthest end";
    EXPECT_EQ(FloatAt(t->m_pVertBuf, 2 * 24), 30.0f);
    t->CalcBox();
    EXPECT_EQ(t->m_vBoxMin.y, -40.0f);
    EXPECT_EQ(t->m_vBoxMax.z, 100.0f);

    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        QvCopyName(t->m_szName, binary ? "RainBinary" : "RainText");
        ASSERT_TRUE(t->Save()) << AllMessages();
        QvLineType* back = nullptr;
        ASSERT_TRUE(QvLine.LoadType(back, t->m_szName)) << AllMessages();
        ASSERT_EQ(back->m_iActive, 2);
        EXPECT_EQ(back->m_uDestBlend, 5u);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(std::memcmp(&back->m_pLines[i], &t->m_pLines[i], sizeof(QvLineSegment)), 0) << i;
    }
}

} // namespace
