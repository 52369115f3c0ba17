// 2D dynamic meshes on the null device: the transform moves only the box,
// faces become indices that a reset refills, the capacities and files that
// 16-bit indices cannot address, Insts with their texture, and the wire frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QvSystem/QvBatch2D/Batch2DKinds.h"

using namespace Platform::Graphics;

namespace {

// Both helpers serve the tests below. MakeTriangle only fills the arrays and counts in memory; a
// test that needs the vertex or index buffer calls UpdateVertBuf or FillIndBuf itself, so it can
// change the mesh first.
class QvDynMesh2DTest : public Batch2DTest::Batch2DFixture {
protected:
    // A triangle (0, 0), (30, 0), (0, 40) and a second face over it.
    QvDynMesh2DType* MakeTriangle(const char* name = "Mesh") {
        QvDynMesh2DType* t = nullptr;
        EXPECT_TRUE(QvDynMesh2D.CreateType(t, name, 3, 2)) << AllMessages();
        t->m_pVerts[0] = {0, 0, 0xFFFF0000u, 0, 0};
        t->m_pVerts[1] = {30, 0, 0xFF00FF00u, 1, 0};
        t->m_pVerts[2] = {0, 40, 0xFF0000FFu, 0, 1};
        // The second face lists the same corners backwards, so the expected indices 0 1 2 2 1 0
        // also show a face that was skipped, repeated or written in the wrong order.
        t->m_pFaces[0] = {{0, 1, 2}};
        t->m_pFaces[1] = {{2, 1, 0}};
        t->m_iNumVerts = 3;
        t->m_iNumFaces = 2;
        return t;
    }
    // Compares the stored bytes of the index buffer with two faces of three 16-bit indices, 12
    // bytes in all. The size check comes first because the copy would otherwise read past a
    // shorter buffer.
    static void ExpectIndices(const QvDynMesh2DType* t, const uint16_t (&expected)[6]) {
        uint16_t indices[6];
        ASSERT_GE(t->m_pIndBuf->m_pIndBuf->m_Data.size(), sizeof indices);
        std::memcpy(indices, t->m_pIndBuf->m_pIndBuf->m_Data.data(), sizeof indices);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(indices[i], expected[i]) << i;
    }
};

TEST_F(QvDynMesh2DTest, AMovedMeshUploadsItsVerticesUnmovedAndOnlyItsBoxMoves) {
    QvDynMesh2DType* t = MakeTriangle();
    t->m_Matrix.m[3][0] = 100.0f;
    ASSERT_TRUE(t->UpdateVertBuf());
    // Vertex 1 keeps its own x of 30 in the buffer, while the box below runs from 0 + 100 to 30 +
    // 100.
    EXPECT_EQ(ScreenVertexAt(t->m_pVertBuf, 1).x, 30.0f);
    t->CalcBoundingBox();
    t->CalcBoundingRadius();
    const float box[4] = {100, 0, 130, 40};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(t->m_afBoundingBox[k], box[k]) << k;
    // The farthest vertex from the origin is (0, 40), which gives 40. Had the move counted, vertex
    // 1 at (130, 0) would give 130.
    EXPECT_EQ(t->m_fBoundingRadius, 40.0f) << "the radius of the vertices as they are";
}

TEST_F(QvDynMesh2DTest, FacesBecomeIndicesThatADeviceResetRefills) {
    QvDynMesh2DType* t = MakeTriangle();
    ASSERT_TRUE(t->UpdateVertBuf());
    ASSERT_TRUE(t->FillIndBuf());
    EXPECT_EQ(t->m_pIndBuf->m_pIndBuf->m_uLockFlags, (uint32_t)LOCK_DISCARD);
    EXPECT_EQ(t->m_pIndBuf->m_pIndBuf->GetPool(), POOL_DEFAULT);
    ExpectIndices(t, {0, 1, 2, 2, 1, 0});
    t->m_pFaces[1] = {{1, 2, 0}}; // only the restore fills this
    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem()) << AllMessages();
    ExpectIndices(t, {0, 1, 2, 1, 2, 0});
}

TEST_F(QvDynMesh2DTest, CapacitiesAndFilesBeyondWhatTheIndicesAddressAreRefused) {
    struct Case {
        int32_t iVerts, iFaces;
        bool bMade;
    };
    // A 16-bit index reaches 65535, so 65536 vertices is the last count it can fully address;
    // 65537 would need index 65536. Zero is a valid capacity for both counts, a negative one is
    // not.
    for (const Case& c : {Case{65536, 1, true}, Case{4, 0, true}, Case{0, 0, true}, Case{65537, 1, false},
                          Case{-1, 1, false}, Case{3, -1, false}}) {
        SCOPED_TRACE(std::to_string(c.iVerts) + " " + std::to_string(c.iFaces));
        m_Messages.clear();
        QvDynMesh2DType* t = nullptr;
        EXPECT_EQ(QvDynMesh2D.CreateType(t, "Sized", c.iVerts, c.iFaces), c.bMade);
        EXPECT_EQ(HasMessage("[QvDynMesh2D] (CreateType) Type \"Sized\" creation failed!"), !c.bMade);
        if (t) {
            EXPECT_TRUE(t->Release());
        }
        // Holds for both outcomes: a made type is gone after its Release, and a refused one leaves
        // no entry behind.
        EXPECT_EQ(QvDynMesh2D.m_iTypeCount, 0);
    }

    const std::string head = "NULL NULL Wrap Wrap InvSrcAlpha 1 0 0 0 0 1 0 0 0 0 1 0\n";
    const std::string triangle = "3\n0 0 0xFF000000 0 0\n1 0 0xFF000000 0 0\n0 1 0xFF000000 0 0\n";
    struct FileCase {
        const char* szName;
        std::string text;
        const char* szWhy;
    };
    // Each text is sound up to the value under test. TooMany ends right after its count, so the
    // count itself must be refused, not the absent vertices. With 3 vertices the valid indices are
    // 0 to 2, so 3 is the first one out. Negative has a good face 0, so its message must name face
    // 1.
    const FileCase files[] = {
        {"TooMany", head + "65537\n", "vertex count 65537 is not 0 to 65536"},
        {"AtCount", head + triangle + "1\n0 1 3\n", "face 0 index 3 is not below the vertex count 3"},
        {"Negative", head + triangle + "2\n0 1 2\n0 -1 2\n", "face 1 index -1 is not below the vertex count 3"},
        {"NoFaces", head + triangle + "-2\n", "face count -2 is not 0 to"},
    };
    for (const FileCase& f : files) {
        SCOPED_TRACE(f.szName);
        m_Messages.clear();
        const std::string path = std::string("Assets/DynMesh2D/") + f.szName + ".dym2";
        TestSupport::WriteFileBytes(path, f.text);
        QvDynMesh2DType* t = nullptr;
        EXPECT_FALSE(QvDynMesh2D.LoadType(t, f.szName));
        // Unlike a refused CreateType, a failed load still hands back a type, without vertices,
        // and the caller has to release it.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->m_pVerts, nullptr);
        EXPECT_TRUE(HasMessageWith({"[QvDynMesh2D] (Type Load)", path, f.szWhy})) << AllMessages();
        EXPECT_TRUE(HasMessage(std::string("[QvDynMesh2D] (Type Load) Type \"") + f.szName + "\" load failed!"));
        EXPECT_TRUE(t->Release());
    }
}

TEST_F(QvDynMesh2DTest, InstsTakeTheTypesTransformAndTextureAndFollowASwap) {
    QvDynMesh2DType* a = MakeTriangle("A");
    QvDynMesh2DType* b = MakeTriangle("B");
    ASSERT_TRUE(a->LoadTextureType("Glow"));
    a->m_Matrix.m[3][1] = 5.0f;
    QvTextureType* glow = a->m_pTexture;
    QvDynMesh2DInst* inst = nullptr;
    ASSERT_TRUE(a->CreateInst(inst, "Placed"));
    EXPECT_EQ(inst->m_pTexture, glow);
    // One reference is the type's and one the Inst's. The count falls to 1 when the Inst moves to
    // b, returns to 2 with a, and ends at 1 once the Inst is released.
    EXPECT_EQ(glow->m_iRefs, 2);
    EXPECT_TRUE(inst->m_bFlag);
    EXPECT_EQ(inst->m_Matrix.m[3][1], 5.0f);
    ASSERT_TRUE(a->UpdateVertBuf() && a->FillIndBuf());
    Null()->ClearDraws();
    inst->Render();
    ASSERT_EQ(Null()->Draws().size(), 1u);
    EXPECT_EQ(Null()->Draws()[0].World.m[3][1], 5.0f);

    inst->SetType(b);
    EXPECT_EQ(inst->m_pTexture, nullptr) << "b has none";
    EXPECT_EQ(glow->m_iRefs, 1);
    EXPECT_EQ(a->m_iInsts, 0);
    EXPECT_EQ(b->m_iInsts, 1);
    inst->SetType(a);
    EXPECT_EQ(glow->m_iRefs, 2);
    EXPECT_TRUE(inst->Release());
    EXPECT_EQ(glow->m_iRefs, 1);
}

TEST_F(QvDynMesh2DTest, TheWireFrameTakesTheFixedPathAndPutsTheSolidFillBack) {
    QvDynMesh2DType* t = MakeTriangle();
    ASSERT_TRUE(t->LoadEffectType("Plain"));
    ASSERT_TRUE(t->UpdateVertBuf() && t->FillIndBuf());
    // With the programmable pipeline on and an effect loaded, the null effect in the draw record
    // shows that the wire frame bypasses both.
    QvConfig.ProgrammablePipeline = true;
    Null()->ClearDraws();
    t->RenderWireframe(c_QvBatch2DIdentity);
    ASSERT_EQ(Null()->Draws().size(), 1u);
    const NullDrawRecord& d = Null()->Draws()[0];
    EXPECT_EQ(d.pEffect, nullptr);
    EXPECT_EQ(d.RenderStates[RS_FILLMODE], (uint32_t)FILL_WIREFRAME);
    EXPECT_EQ(d.Call.uPrimitiveCount, 2u);
    EXPECT_EQ(QvGraph9.GetFillMode(), (uint32_t)FILL_SOLID);
    // Only the count changes; the buffers stay filled, so it is the count that must stop both
    // draws.
    t->m_iNumFaces = 0;
    Null()->ClearDraws();
    t->RenderWireframe(c_QvBatch2DIdentity);
    t->Render(c_QvBatch2DIdentity);
    EXPECT_TRUE(Null()->Draws().empty()) << "no faces, nothing drawn";
}

} // namespace
