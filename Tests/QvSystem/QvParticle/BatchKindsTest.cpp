// What particles, lines and billboards share, once over each kind: nothing
// active draws nothing, the active count is cut to the capacity when a
// buffer is refilled, black fog under an additive blend, the buffers after a
// device reset, the Inst passes through the scene's walks and the Inst file.
#include "BatchKinds.h"

using namespace Platform::Graphics;
using namespace BatchTest;

namespace {

// Typed tests are templates over a dependent base, which is why their bodies reach inherited
// members through this->.
template <class TKind>
class BatchKindsTest : public BatchFixture {
protected:
    using Type = typename TKind::Type;
    using Inst = typename TKind::Inst;

    // A Type of that capacity with record i at x = 10 + i, all active and refilled.
    Type* Make(const char* name, int32_t capacity) {
        // Returns null when creation fails, so callers that go on to use the Type should check it.
        Type* t = nullptr;
        EXPECT_TRUE(TKind::System().CreateType(t, name, capacity)) << AllMessages();
        if (!t) return nullptr;
        // Starting at 10 keeps record 0 apart from the zero an unwritten buffer might hold.
        for (int32_t i = 0; i < capacity; ++i) TKind::Place(t, i, 10.0f + (float)i);
        t->m_iActive = capacity;
        EXPECT_TRUE(TKind::Refill(t));
        return t;
    }
    // The x of record i's first vertex in the buffer.
    static float BufferX(const QvVertBufInst* buffer, int32_t i) {
        // Record 2 is at byte 32 for particles, 96 for lines and 192 for billboards.
        return FloatAt(buffer, (size_t)i * TKind::c_uVertsPerRecord * TKind::c_uStride);
    }
};

using Kinds = ::testing::Types<ParticleKind, LineKind, BillBoardKind>;
// Puts the kind in the test name; googletest would otherwise use the bare index.
struct KindNames {
    template <class T>
    static std::string GetName(int) {
        if (std::is_same_v<T, ParticleKind>) return "Particle";
        if (std::is_same_v<T, LineKind>) return "Line";
        return "BillBoard";
    }
};
TYPED_TEST_SUITE(BatchKindsTest, Kinds, KindNames);

TYPED_TEST(BatchKindsTest, NothingActiveDrawsNothingAndRefillsWithoutALock) {
    typename TestFixture::Type* t = nullptr;
    ASSERT_TRUE(TypeParam::System().CreateType(t, "Idle", 4));
    EXPECT_EQ(t->m_iActive, 0) << "nothing is active at creation";
    ASSERT_NE(t->m_pVertBuf, nullptr);
    // A negative count is treated as none, and the refill writes 0 back.
    for (int32_t active : {0, -3}) {
        SCOPED_TRACE(active);
        t->m_iActive = active;
        EXPECT_TRUE(TypeParam::Refill(t));
        EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->m_uLockFlags, 0u) << "never locked";
        EXPECT_EQ(t->m_iActive, 0);
        // The refill has just changed the count to 0, so it is set again to let Render meet -3
        // itself.
        t->m_iActive = active;
        this->Null()->ClearDraws();
        t->Render(c_QvBatchIdentity);
        EXPECT_TRUE(this->Null()->Draws().empty());
    }
    EXPECT_TRUE(this->m_Messages.empty()) << this->AllMessages();
}

TYPED_TEST(BatchKindsTest, ActiveCountsAboveTheCapacityAreCutWhenABufferIsRefilled) {
    struct Case {
        int32_t iActive, iKept;
    };
    // With capacity 4, a count of 9 becomes 4, 4 and 2 stay, and -1 becomes 0.
    for (const Case& c : {Case{9, 4}, Case{4, 4}, Case{2, 2}, Case{-1, 0}}) {
        SCOPED_TRACE(testing::Message() << "active " << c.iActive);
        typename TestFixture::Type* t = this->Make("Cut", 4);
        ASSERT_NE(t, nullptr);
        // Make already copied x = 10 onwards; values from 50 prove that this refill did the
        // writing.
        for (int32_t i = 0; i < 4; ++i) TypeParam::Place(t, i, 50.0f + (float)i);
        t->m_iActive = c.iActive;
        EXPECT_TRUE(TypeParam::Refill(t));
        EXPECT_EQ(t->m_iActive, c.iKept);
        for (int32_t i = 0; i < c.iKept; ++i) EXPECT_EQ(this->BufferX(t->m_pVertBuf, i), 50.0f + (float)i) << i;
        this->Null()->ClearDraws();
        t->Render(c_QvBatchIdentity);
        if (c.iKept == 0) {
            EXPECT_TRUE(this->Null()->Draws().empty());
        } else {
            ASSERT_EQ(this->Null()->Draws().size(), 1u);
            // 4 kept records are 4 points or lines, but 8 triangles for billboards.
            EXPECT_EQ(this->Null()->Draws()[0].Call.uPrimitiveCount, TypeParam::Primitives((uint32_t)c.iKept));
        }
        // Succeeds because no Inst was made, and frees the Type before the next round creates
        // "Cut" again.
        EXPECT_TRUE(t->Release());
    }
    // The refill after a device reset cuts as well, and a draw before any
    // refill never reads beyond the capacity.
    typename TestFixture::Type* t = this->Make("CutByReset", 3);
    // Far above the capacity of 3 and also beyond 16 bits, so a narrowed count would show up.
    t->m_iActive = 70000;
    this->Null()->ClearDraws();
    // No refill has cut the count yet, so Render has to limit it on its own: 3 records, or 6
    // triangles for billboards.
    t->Render(c_QvBatchIdentity);
    ASSERT_EQ(this->Null()->Draws().size(), 1u);
    EXPECT_EQ(this->Null()->Draws()[0].Call.uPrimitiveCount, TypeParam::Primitives(3));
    this->Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem()) << this->AllMessages();
    // The reset refills the buffer from the arrays, and that refill stores the cut count.
    EXPECT_EQ(t->m_iActive, 3);
}

TYPED_TEST(BatchKindsTest, FogIsBlackUnderAnAdditiveBlendAndTheScenesColourAfterwards) {
    struct Case {
        const char* szWhat;
        uint32_t uBlend;
        bool bProgrammable;
        uint32_t uFogDuring;
    };
    const Case cases[] = {
        {"One, fixed function", c_uQvBlendOne, false, 0u},
        {"One, effect pipeline", c_uQvBlendOne, true, 0u},
        {"InvSrcAlpha", c_uQvBlendInvSrcAlpha, false, BatchFixture::c_uSceneFog},
        {"SrcColor, effect pipeline", 3u, true, BatchFixture::c_uSceneFog},
    };
    // The blend One adds the source to what is already there, so coloured fog would brighten the
    // picture, while black fog adds nothing. The other blends keep the scene's colour.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        typename TestFixture::Type* t = this->Make("Fog", 2);
        // Loaded in every case, so the configuration flag alone chooses between fixed function and
        // effect.
        ASSERT_TRUE(t->LoadEffectType("TwoTechniques")) << this->AllMessages();
        t->m_uDestBlend = c.uBlend;
        QvConfig.ProgrammablePipeline = c.bProgrammable;
        // Neither value is expected later. The checks after the draw therefore show that Render
        // sets the scene's fog and the usual blend, rather than restoring what it found.
        QvGraph9.SetFogColor(0x12345678u);
        QvGraph9.SetDestBlend(1);
        this->Null()->ClearDraws();
        t->Render(c_QvBatchIdentity);
        // Put back before the first ASSERT, which would leave the test with the flag still on.
        QvConfig.ProgrammablePipeline = false;
        ASSERT_EQ(this->Null()->Draws().size(), 1u);
        // The record keeps the states as they were at the draw; by now Render has changed them
        // again.
        const NullDrawRecord& d = this->Null()->Draws()[0];
        EXPECT_EQ(d.RenderStates[RS_FOGCOLOR], c.uFogDuring);
        EXPECT_EQ(d.RenderStates[RS_DESTBLEND], c.uBlend);
        EXPECT_EQ(QvGraph9.GetFogColor(), BatchFixture::c_uSceneFog) << "the scene's fog colour afterwards";
        EXPECT_EQ(QvGraph9.GetDestBlend(), c_uQvBlendInvSrcAlpha);
        EXPECT_TRUE(t->Release());
    }
}

TYPED_TEST(BatchKindsTest, AfterADeviceResetTheBuffersHoldTheArraysAsTheyAreNow) {
    typename TestFixture::Type* t = this->Make("Reset", 3);
    typename TestFixture::Type* empty = nullptr;
    // Capacity 0 means no vertex buffer, and the reset must not create one.
    ASSERT_TRUE(TypeParam::System().CreateType(empty, "Empty", 0));
    TypeParam::Place(t, 1, 77.0f); // after the last refill: only the reset copies it
    // Taken after both Types exist, so an equal count later shows one new buffer for each old one.
    const int32_t buffers = QvVertBuf.m_iInstCount;
    // The second round proves that buffers made by a reset are themselves released and rebuilt by
    // the next.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        this->Null()->LoseDevice(true);
        ASSERT_TRUE(QvGraph9.ResetSystem()) << "default-pool buffers left alive block the reset\n"
                                            << this->AllMessages();
        ASSERT_NE(t->m_pVertBuf, nullptr);
        EXPECT_EQ(this->BufferX(t->m_pVertBuf, 0), 10.0f);
        EXPECT_EQ(this->BufferX(t->m_pVertBuf, 1), 77.0f);
        EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->GetPool(), POOL_DEFAULT);
        EXPECT_EQ(empty->m_pVertBuf, nullptr);
        EXPECT_EQ(QvVertBuf.m_iInstCount, buffers) << "the old buffers are gone";
    }
}

TYPED_TEST(BatchKindsTest, InstPassesFollowTheirFlagsThroughTheScenesWalks) {
    typename TestFixture::Type* t = this->Make("Passes", 1);
    // At the origin, so the place of the draw comes from the Inst's matrix alone.
    TypeParam::Place(t, 0, 0.0f);
    ASSERT_TRUE(TypeParam::Refill(t));
    typename TestFixture::Inst* i = nullptr;
    ASSERT_TRUE(t->CreateInst(i, "Placed"));
    EXPECT_EQ(t->m_iInsts, 1);
    QvMat4Translation(i->m_Matrix, 0, 0, 100); // ahead of the camera
    ASSERT_TRUE(TypeParam::Add(this->m_pScene, i));

    struct Case {
        const char* szWhat;
        QvSceneWalk eWalk;
        int iFlag; // set for the case, -1 none
        bool bShown;
        bool bDrawn;
    };
    const Case cases[] = {
        {"normal walk: culled in view, drawn", TypeParam::c_eNormalWalk, -1, true, true},
        {"normal walk: not shown", TypeParam::c_eNormalWalk, -1, false, false},
        {"reflection without its flag", TypeParam::c_eReflectionWalk, -1, true, false},
        {"reflection with flag 9", TypeParam::c_eReflectionWalk, QvRenderFlag_Reflection, true, true},
        {"refraction with flag 11", TypeParam::c_eRefractionWalk, QvRenderFlag_Refraction, true, true},
        {"refraction with flag 9 only", TypeParam::c_eRefractionWalk, QvRenderFlag_Reflection, true, false},
        {"planar shadow with flag 1", QvSceneWalk_StencilShadow, QvRenderFlag_Shadow, true, true},
        {"planar shadow without it", QvSceneWalk_StencilShadow, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // Sets one flag and clears the rest, so nothing carries over between cases; -1 matches
        // none. Index 0 is left out of the loop.
        for (int f = 1; f < QvRenderFlag_Count; ++f) i->m_abRenderFlags[f] = f == c.iFlag;
        i->m_bShown = c.bShown;
        // The normal walk culls first; the other walks use what it left.
        QvScene.Walk(TypeParam::c_eNormalWalk);
        // The culling walk draws as well, so its draws are dropped and only the walk under test is
        // counted.
        this->Null()->ClearDraws();
        QvScene.Walk(c.eWalk);
        ASSERT_EQ(this->Null()->Draws().size(), c.bDrawn ? 1u : 0u);
        if (c.bDrawn) {
            // Row 3 of the matrix holds the translation, so [3][2] is the z of 100 set above.
            EXPECT_EQ(this->Null()->Draws()[0].World.m[3][2], 100.0f) << "at the Inst's matrix";
        }
    }
    // Out of view: the cull clears the visible flag.
    QvMat4Translation(i->m_Matrix, 0, 0, -500);
    // Shown is set explicitly, so an empty draw list can only be the cull's doing.
    i->m_bShown = true;
    this->Null()->ClearDraws();
    QvScene.Walk(TypeParam::c_eNormalWalk);
    EXPECT_TRUE(this->Null()->Draws().empty());
    // The refusal leaves the Type alive; TearDown releases the Inst first and then the Type.
    EXPECT_FALSE(t->Release()) << "an Inst remains";
}

TYPED_TEST(BatchKindsTest, TheInstFileHoldsTheMatrixInTextAndBinary) {
    typename TestFixture::Type* t = this->Make("Placed", 1);
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Writing and reading switch together, so a file is read back in the format it was saved
        // in.
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        typename TestFixture::Inst* saved = nullptr;
        // A name for each format keeps the second round from reading the first round's file.
        ASSERT_TRUE(t->CreateInst(saved, binary ? "InstBinary" : "InstText"));
        // The rotation fills the upper rows with values other than 0 and 1, so a transposed matrix
        // would fail: sin 0.5 is about 0.479 and changes sign across the diagonal.
        QvMat4RotationZ(saved->m_Matrix, 0.5f);
        saved->m_Matrix.m[3][0] = 12.5f;
        saved->m_Matrix.m[3][2] = -3.25f;
        ASSERT_TRUE(saved->Save()) << this->AllMessages();
        typename TestFixture::Inst* loaded = nullptr;
        // Loads into a second Inst by the saved name, so the values compared come from the file
        // and not from memory.
        ASSERT_TRUE(t->LoadInst(loaded, saved->m_szName)) << this->AllMessages();
        EXPECT_TRUE(loaded->m_bLoaded);
        // The asset data's binary matrix holds rows 0 to 2 only.
        for (int r = 0; r < (binary ? 3 : 4); ++r)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(loaded->m_Matrix.m[r][k], saved->m_Matrix.m[r][k], 1e-4f) << r << k;
        // A loaded Inst starts shown and visible, ready to draw before any cull has run.
        EXPECT_TRUE(loaded->m_bShown);
        EXPECT_TRUE(loaded->m_abRenderFlags[QvRenderFlag_Visible]);
    }
}

} // namespace
