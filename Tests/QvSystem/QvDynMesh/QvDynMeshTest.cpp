// Dynamic meshes on the null device: capacities and buffers, updates within
// the capacities, device resets, bounds, tangents and normals, the Type and
// Inst files in both forms, refused files, levels of detail, culling and
// every pass through the scene's walkers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvScene/SceneKindFixture.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

namespace {

// One single-pass technique under each name the passes use, in this order.
const char* const c_aTechniques[] = {"EffectTechnique",       "EffectReflectionTechnique", "EffectRefractionTechnique",
                                     "EffectShadowTechnique", "EffectUnlitTechnique",      "EffectBlackTechnique",
                                     "EffectProjectionTechnique"};

// Writes the techniques in the order of c_aTechniques, because TechniqueOf uses a draw's technique
// index to look up the same array. They share one shader pair, so the draws of different passes
// are told apart by technique alone.
std::string AllPassesEffect() {
    std::string text = "ZentroEffect 1\nvertexshader Plain\nin vec3 iPosition;\n"
                       "void main() { gl_Position = vec4(iPosition, 1.0); }\nend\n"
                       "fragmentshader Plain\nout vec4 oColor;\nvoid main() { oColor = vec4(1.0); }\nend\n";
    for (const char* t : c_aTechniques)
        text += std::string("technique ") + t + "\npass Only\nvertexshader Plain\nfragmentshader Plain\nend\nend\n";
    return text;
}

// A material of no texture and no data, with the effect named (or NULL).
std::string MaterialText(const char* effect) {
    // The effect is put in as text, so a material without one takes the word "NULL"; a null
    // pointer here would be undefined behaviour. The result ends with a line break, which lets
    // callers append the mesh part directly.
    return std::string("False\nFalse False\nTrue False 0\n\n1 1 1 1\n1 1 1 1\n1 1 1 1\n1 1 1 1 0\n\n0\n0\n") + effect +
           "\n";
}

// Value initialisation zeroes the tangent, the binormal and the two other texture pairs. That
// matters because CalcTangents adds to what those fields already hold.
QvDynMeshVertex Vertex(QvVec3 pos, QvVec2 uv = {0, 0}, uint32_t colour = 0xFF000000u) {
    QvDynMeshVertex v{};
    v.m_vPos = pos;
    v.m_vNormal = {0, 0, 1};
    v.m_uColour = colour;
    v.m_aTex[0] = uv;
    return v;
}

void ExpectNear(const QvVec3& a, const QvVec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

class QvDynMeshTest : public SceneKindFixture {
protected:
    void SetUp() override {
        SetUpKind({"DynMesh", "Effect"});
        // An ofstream creates no directories and stays silent when it cannot open its file, so
        // Assets/Effect has to exist by this point, hence the fixture's set-up before it.
        std::ofstream("Assets/Effect/AllPasses.fx", std::ios::binary) << AllPassesEffect();
    }
    void ReleaseKind() override {
        // Insts go before Types, since a Type that still counts Insts refuses its release.
        QvDynMesh.ReleaseAllInsts();
        QvDynMesh.ReleaseAllTypes();
    }

    static void WriteFile(const std::string& path, const std::string& text) {
        // Binary mode keeps line ends as given. The Type file test compares "\r\n" text byte for
        // byte, which a text-mode stream could alter.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Returns a reference into the live buffer object, so later updates show through it. A test
    // that needs the earlier content must copy it, and after a device reset the bytes must be
    // fetched again, because the buffers are replaced.
    static const std::vector<uint8_t>& Bytes(const QvVertBufInst* b) { return b->m_pVertBuf->m_Data; }
    static const std::vector<uint8_t>& Bytes(const QvIndBufInst* b) { return b->m_pIndBuf->m_Data; }

    // A unit quad at z = 0 of two faces, both counts in use, buffers filled.
    QvDynMeshType* MakeQuad(const char* name, int32_t maxVerts = 4, int32_t maxFaces = 2) {
        QvDynMeshType* t = nullptr;
        EXPECT_TRUE(QvDynMesh.CreateType(t, name, maxVerts, maxFaces)) << AllMessages();
        t->m_pVerts[0] = Vertex({0, 0, 0}, {0, 0}, 0xFF000001u);
        t->m_pVerts[1] = Vertex({1, 0, 0}, {1, 0}, 0xFF000002u);
        t->m_pVerts[2] = Vertex({1, 1, 0}, {1, 1}, 0xFF000003u);
        t->m_pVerts[3] = Vertex({0, 1, 0}, {0, 1}, 0xFF000004u);
        t->m_pFaces[0] = {{0, 1, 3}};
        t->m_pFaces[1] = {{1, 2, 3}};
        t->m_iNumVerts = 4;
        t->m_iNumFaces = 2;
        EXPECT_TRUE(t->UpdateVertBuf());
        EXPECT_TRUE(t->UpdateIndBuf());
        return t;
    }
    // The quad with a material drawing through every technique.
    QvDynMeshType* MakeDrawnQuad(const char* name) {
        QvDynMeshType* t = MakeQuad(name);
        // Has to precede the effect: a Type made in code has no material until this call, and the
        // next line goes through the pointer.
        EXPECT_TRUE(t->CreateMaterialInst("QuadMaterial"));
        EXPECT_TRUE(t->m_pMaterial->LoadEffectType("AllPasses")) << AllMessages();
        return t;
    }
    // A free camera at the origin looking along +z.
    void MakeCameraAndScene() {
        ASSERT_TRUE(QvScene.CreateType(m_pScene, "Scene"));
        m_pScene->m_fViewDistance = 1000.0f;
        QvScene.SetCurrentType(m_pScene);
        ASSERT_NE(MakeCurrentFreeCamera(), nullptr);
    }
    // The position goes into the world matrix, replacing what the Inst took from its Type. The
    // caller keeps the job of taking the Inst out of the scene before releasing it, as the culling
    // and level tests do in their loops.
    QvDynMeshInst* AddInst(QvDynMeshType* type, const char* name, QvVec3 at) {
        QvDynMeshInst* i = nullptr;
        EXPECT_TRUE(type->CreateInst(i, name));
        QvMat4Translation(i->m_WorldMatrix, at.x, at.y, at.z);
        EXPECT_TRUE(m_pScene->AddDynMeshInst(i));
        return i;
    }
    // The technique name of a draw, "" for a draw outside any effect.
    static std::string TechniqueOf(const NullDrawRecord& d) {
        // An empty name stands for a plain draw and matches the "" entries in the table of passes,
        // where a null entry means no draw at all.
        if (!d.pEffect || d.iTechnique < 0) return "";
        return c_aTechniques[d.iTechnique];
    }

    // Stays null until MakeCameraAndScene has run. AddInst goes through it, so that call must come
    // first.
    QvSceneType* m_pScene = nullptr;
};

// ------------------------------------------------------------ capacities

TEST_F(QvDynMeshTest, CapacitiesDecideTheArraysAndTheDefaultPoolBuffers) {
    struct Case {
        int32_t iVerts, iFaces;
    };
    // The four pairs show that the sides are independent: vertices alone bring the vertex and
    // tangent buffers, faces alone bring the index buffer, and zero leaves the matching pointers
    // null.
    for (const Case& c : {Case{0, 0}, Case{0, 3}, Case{5, 0}, Case{5, 3}}) {
        SCOPED_TRACE(testing::Message() << c.iVerts << " vertices, " << c.iFaces << " faces");
        QvDynMeshType* t = nullptr;
        ASSERT_TRUE(QvDynMesh.CreateType(t, "Caps", c.iVerts, c.iFaces)) << AllMessages();
        EXPECT_EQ(t->m_iMaxVerts, c.iVerts);
        EXPECT_EQ(t->m_iMaxFaces, c.iFaces);
        EXPECT_EQ(t->m_iNumVerts, 0);
        EXPECT_EQ(t->m_iNumFaces, 0);
        EXPECT_EQ(t->m_pVerts != nullptr, c.iVerts > 0);
        EXPECT_EQ(t->m_pVertBuf != nullptr, c.iVerts > 0);
        EXPECT_EQ(t->m_pTangBuf != nullptr, c.iVerts > 0);
        EXPECT_EQ(t->m_pIndBuf != nullptr, c.iFaces > 0);
        for (int32_t i = 0; i < c.iVerts; ++i) {
            const QvDynMeshVertex zero{};
            EXPECT_EQ(std::memcmp(&t->m_pVerts[i], &zero, sizeof zero), 0) << "vertex " << i;
        }
        if (c.iVerts > 0) {
            const VertexBuffer* v = t->m_pVertBuf->m_pVertBuf;
            const VertexBuffer* g = t->m_pTangBuf->m_pVertBuf;
            // One vertex in the first stream takes 12 bytes of position, 12 of normal, 4 of colour
            // and 24 for three texture pairs, which makes 52. The second stream holds tangent and
            // binormal, 24 bytes.
            EXPECT_EQ(v->Size(), 52u * (uint32_t)c.iVerts);
            EXPECT_EQ(g->Size(), 24u * (uint32_t)c.iVerts);
            EXPECT_EQ(v->m_uFVF, 0x352u);
            EXPECT_EQ(g->m_uFVF, 0u);
            for (const VertexBuffer* b : {v, g}) {
                EXPECT_EQ(b->GetPool(), POOL_DEFAULT);
                EXPECT_EQ(b->GetUsage(), 0x208u);
            }
            EXPECT_STREQ(t->m_pVertBuf->m_szName, "QvVertBuf Inst (for QvDynMesh Type \"Caps\")");
            EXPECT_STREQ(t->m_pTangBuf->m_szName, "QvVertBuf Inst (for QvDynMesh Type \"Caps\")");
        }
        if (c.iFaces > 0) {
            // Three 16-bit indices per face.
            EXPECT_EQ(t->m_pIndBuf->m_pIndBuf->Size(), 6u * (uint32_t)c.iFaces);
            EXPECT_EQ(t->m_pIndBuf->m_pIndBuf->GetPool(), POOL_DEFAULT);
            EXPECT_EQ(t->m_pIndBuf->m_pIndBuf->GetUsage(), 0x208u);
            EXPECT_STREQ(t->m_pIndBuf->m_szName, "QvIndBuf Inst (for QvDynMesh Type \"Caps\")");
        }
        // A Type without a material draws nothing whatever its counts, so one is made first to let
        // the empty draw list below say something about the counts.
        ASSERT_TRUE(t->CreateMaterialInst("CapsMaterial"));
        Null()->ClearDraws();
        t->Render(QvDynMeshType::c_Identity);
        EXPECT_TRUE(Null()->Draws().empty()) << "nothing in use, nothing drawn";
        EXPECT_TRUE(t->Release());
    }
    // The vertex and tangent buffers both count as vertex buffer Insts, so one that outlived its
    // Type would show up here.
    EXPECT_EQ(QvVertBuf.m_iInstCount, 0);
    EXPECT_EQ(QvIndBuf.m_iInstCount, 0);
    EXPECT_EQ(QvMaterial.m_iInstCount, 0);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvDynMeshTest, ARefusedBufferFailsTheCreationAndLeavesTheTypeForItsOwnerToRelease) {
    // Counts down buffer creations: the first, for the vertices, succeeds and the second is
    // refused.
    NullSettings().FailCountdown[(int)NullFailure::CreateBuffer] = 2; // the tangent buffer
    QvDynMeshType* t = nullptr;
    EXPECT_FALSE(QvDynMesh.CreateType(t, "Refused", 4, 2));
    // A failed creation still hands back the Type and leaves it registered under its name. The
    // caller therefore has to release it even though CreateType returned false.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(QvDynMesh.FindType("Refused"), t);
    EXPECT_EQ(CountMessagesWith("'CreateVertexBuffer' (for Inst \"QvVertBuf Inst (for QvDynMesh Type \"Refused\")\") failed"), 1)
        << AllMessages();
    // With no vertex in use an update copies nothing and reports success. The count is raised so
    // that the update really reaches the missing buffer.
    t->m_iNumVerts = 4;
    EXPECT_FALSE(t->UpdateVertBuf()) << "no tangent buffer to lock";
    EXPECT_TRUE(t->Release());
    EXPECT_EQ(QvDynMesh.m_iTypeCount, 0);
    EXPECT_EQ(QvVertBuf.m_iInstCount, 0);
    EXPECT_EQ(QvIndBuf.m_iInstCount, 0);
}

// ------------------------------------------------------------ updates

TEST_F(QvDynMeshTest, AnUpdateSplitsEachVertexInUseIntoTheTwoStreamsThroughDiscardLocks) {
    // Capacity 6 with 4 in use. Vertex 1 is the one inspected: it starts at byte 52 of the first
    // stream and at byte 24 of the second, so a wrong stride in either would be seen.
    QvDynMeshType* t = MakeQuad("Split", 6, 4);
    QvDynMeshVertex& v = t->m_pVerts[1];
    v.m_vNormal = {0.5f, 0.25f, 0.125f};
    v.m_vTangent = {1, 2, 3};
    v.m_vBinormal = {4, 5, 6};
    v.m_aTex[1] = {7, 8};
    v.m_aTex[2] = {9, 10};
    ASSERT_TRUE(t->UpdateVertBuf());
    const std::vector<uint8_t>& s0 = Bytes(t->m_pVertBuf);
    const std::vector<uint8_t>& s1 = Bytes(t->m_pTangBuf);
    // The 52 bytes are viewed as 13 floats. Floats 0 to 5 are position and normal, float 6 holds
    // the colour's bits and is not compared as a float, and 7 to 12 are the texture pairs. The
    // colour is copied separately into an integer from byte 24.
    float f[13];
    std::memcpy(f, s0.data() + 52, 52);
    uint32_t colour = 0;
    std::memcpy(&colour, s0.data() + 52 + 24, 4);
    EXPECT_EQ(colour, 0xFF000002u);
    const float expected0[] = {1, 0, 0, 0.5f, 0.25f, 0.125f};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f[i], expected0[i]) << i;
    const float pairs[] = {1, 0, 7, 8, 9, 10};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f[7 + i], pairs[i]) << "pair float " << i;
    float g[6];
    std::memcpy(g, s1.data() + 24, 24);
    // Tangent (1, 2, 3) followed by binormal (4, 5, 6) reads as 1 to 6 in a row.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g[i], (float)(i + 1));
    // A discard lock gives up the buffer's former content, so each update has to write the full
    // range in use and cannot rely on what an earlier one left there.
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->m_uLockFlags, (uint32_t)LOCK_DISCARD);
    EXPECT_EQ(t->m_pTangBuf->m_pVertBuf->m_uLockFlags, (uint32_t)LOCK_DISCARD);
    EXPECT_EQ(t->m_pIndBuf->m_pIndBuf->m_uLockFlags, (uint32_t)LOCK_DISCARD);
    const uint16_t faces[] = {0, 1, 3, 1, 2, 3};
    EXPECT_EQ(std::memcmp(Bytes(t->m_pIndBuf).data(), faces, sizeof faces), 0);
}

TEST_F(QvDynMeshTest, CountsInUseOutsideTheCapacitiesAreClampedByUpdatesDrawsAndCalculations) {
    struct Case {
        const char* szWhat;
        int32_t iVerts, iFaces;
        // What a draw should show after clamping to the quad's 4 vertices and 2 faces: 40 vertices
        // in use become 4, 9 faces become 2. If either count is zero or negative nothing is drawn,
        // even when the other is valid.
        int32_t iDrawnVerts, iDrawnFaces; // -1: nothing drawn
    };
    const Case cases[] = {
        {"both within", 3, 1, 3, 1},
        {"vertices above the capacity", 40, 2, 4, 2},
        {"faces above the capacity", 4, 9, 4, 2},
        {"both far above", 70000, 70000, 4, 2},
        {"vertex count 0 with faces", 0, 2, -1, -1},
        {"face count 0 with vertices", 4, 0, -1, -1},
        {"negative counts", -5, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        QvDynMeshType* t = MakeQuad("Clamp");
        ASSERT_TRUE(t->CreateMaterialInst("ClampMaterial"));
        // A copy, not a reference, as the update below writes into the same storage.
        const std::vector<uint8_t> before = Bytes(t->m_pVertBuf);
        t->m_pVerts[0].m_vPos = {0, 0, 9}; // only an update that runs shows this
        t->m_iNumVerts = c.iVerts;
        t->m_iNumFaces = c.iFaces;
        EXPECT_TRUE(t->UpdateVertBuf());
        EXPECT_TRUE(t->UpdateIndBuf());
        EXPECT_EQ(Bytes(t->m_pVertBuf) != before, c.iVerts > 0) << "an update with no vertex in use copies nothing";
        t->CalcRadius();
        t->CalcBoundingBox();
        t->CalcTangents();
        // Sized by the capacity, not by the count in use. With a count of 70000 the normals
        // calculation stays inside this array only because it clamps the count first.
        std::vector<QvVec3> normals((size_t)t->m_iMaxFaces);
        t->CalcFaceNormals(normals.data());
        t->CalcVertexNormals(normals.data());
        // Vertex 0 was moved to z = 9 and is in use in every case that has vertices, so it is the
        // farthest point there. With none in use the radius falls back to 0.
        EXPECT_EQ(t->m_fRadius, c.iVerts > 0 ? 9.0f : 0.0f);
        Null()->ClearDraws();
        t->Render(QvDynMeshType::c_Identity);
        if (c.iDrawnVerts < 0) {
            EXPECT_TRUE(Null()->Draws().empty());
        } else {
            ASSERT_EQ(Null()->Draws().size(), 1u);
            EXPECT_EQ(Null()->Draws()[0].Call.uNumVertices, (uint32_t)c.iDrawnVerts);
            EXPECT_EQ(Null()->Draws()[0].Call.uPrimitiveCount, (uint32_t)c.iDrawnFaces);
        }
        EXPECT_TRUE(t->Release());
    }
}

TEST_F(QvDynMeshTest, AfterADeviceResetTheBuffersHoldTheArraysAsTheyAreNow) {
    QvDynMeshType* t = MakeQuad("Reset");
    // A Type with no capacity has no buffers to give up or to make again. It goes through the
    // reset along with the quad and must come out with its pointers still null.
    QvDynMeshType* empty = nullptr;
    ASSERT_TRUE(QvDynMesh.CreateType(empty, "Empty", 0, 0));
    // Rewritten after the last update: only the reset copies these.
    t->m_pVerts[2].m_vPos = {5, 6, 7};
    t->m_pFaces[1] = {{3, 2, 1}};
    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem()) << "default-pool buffers left alive block the reset\n" << AllMessages();
    ASSERT_NE(t->m_pVertBuf, nullptr);
    ASSERT_NE(t->m_pTangBuf, nullptr);
    ASSERT_NE(t->m_pIndBuf, nullptr);
    EXPECT_EQ(empty->m_pVertBuf, nullptr);
    float p[3];
    // Vertex 2 begins at byte 2 * 52 = 104. Its new position was never passed to an update, so
    // seeing it here proves that the reset filled the buffer from the array.
    std::memcpy(p, Bytes(t->m_pVertBuf).data() + 2 * 52, 12);
    EXPECT_EQ(p[0], 5.0f);
    EXPECT_EQ(p[2], 7.0f);
    const uint16_t faces[] = {0, 1, 3, 3, 2, 1};
    EXPECT_EQ(std::memcmp(Bytes(t->m_pIndBuf).data(), faces, sizeof faces), 0);
    // Two are the quad's vertex and tangent buffers. A higher count would mean that the reset made
    // new ones without releasing the old.
    EXPECT_EQ(QvVertBuf.m_iInstCount, 2) << "the old buffers are gone";
    EXPECT_EQ(QvIndBuf.m_iInstCount, 1);

    // A second loss: the walkers still hold.
    Null()->LoseDevice(true);
    // Resetting twice shows that the buffers made by the first reset are themselves released and
    // made again by the second.
    EXPECT_TRUE(QvGraph9.ResetSystem()) << AllMessages();
}

// ------------------------------------------------------------ bounds, tangents, normals

TEST_F(QvDynMeshTest, RadiusIsUntransformedAndTheBoxFollowsTheLocalMatrix) {
    QvDynMeshType* t = MakeQuad("Bounds", 8, 2);
    t->m_pVerts[7].m_vPos = {100, 100, 100}; // beyond the count in use
    // The quad spans 0 to 1 in x and y at z = 0. Moved by (10, 0, -1), its box runs from (10, 0,
    // -1) to (11, 1, -1), while the radius is still the distance of (1, 1, 0) from the mesh's own
    // origin.
    QvMat4Translation(t->m_LocalMatrix, 10, 0, -1);
    t->CalcRadius();
    t->CalcBoundingBox();
    EXPECT_FLOAT_EQ(t->m_fRadius, std::sqrt(2.0f));
    ExpectNear(t->m_vBoxMin, {10, 0, -1}, "min");
    ExpectNear(t->m_vBoxMax, {11, 1, -1}, "max");
    t->m_iNumVerts = 0;
    t->CalcRadius();
    t->CalcBoundingBox();
    EXPECT_EQ(t->m_fRadius, 0.0f);
    // With no vertex in use the box is left inverted, its minimum far above its maximum. Code that
    // reads the box of an empty mesh has to expect that.
    EXPECT_EQ(t->m_vBoxMin.x, 1e38f);
    EXPECT_EQ(t->m_vBoxMax.x, -1e38f);
}

TEST_F(QvDynMeshTest, TangentsFollowTheTextureAxesAndAddToWhatTheFieldsHold) {
    // Room for the quad's 4 vertices and 2 faces, plus a third face with 3 vertices of its own.
    // Sharing none keeps its missing contribution from being hidden by a neighbour's.
    QvDynMeshType* t = MakeQuad("Tangents", 7, 3);
    // A third face of its own vertices whose texture coordinates span no area.
    t->m_pVerts[4] = Vertex({0, 0, 1}, {0.5f, 0.5f});
    t->m_pVerts[5] = Vertex({1, 0, 1}, {0.5f, 0.5f});
    t->m_pVerts[6] = Vertex({0, 1, 1}, {0.5f, 0.5f});
    t->m_pFaces[2] = {{4, 5, 6}};
    t->m_iNumVerts = 7;
    t->m_iNumFaces = 3;
    t->CalcTangents();
    // The quad's texture coordinates equal its x and y, so s runs along +x and t along +y, and
    // both faces agree at the vertices they share.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(t->m_pVerts[i].m_vTangent, {1, 0, 0}, "tangent along s");
        ExpectNear(t->m_pVerts[i].m_vBinormal, {0, 1, 0}, "binormal along t");
    }
    for (int i = 4; i < 7; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(t->m_pVerts[i].m_vTangent, {0, 0, 0}, "the zero-area face adds nothing");
        ExpectNear(t->m_pVerts[i].m_vBinormal, {0, 0, 0}, "the zero-area face adds nothing");
    }
    // The sums start from what the fields hold.
    t->m_pVerts[2].m_vTangent = {0, 1000, 0};
    t->CalcTangents();
    // The planted (0, 1000, 0) outweighs what the face adds along +x, so after normalising y stays
    // close to 1. Had the calculation cleared the field first, y would be 0.
    EXPECT_GT(t->m_pVerts[2].m_vTangent.y, 0.99f);
    ExpectNear(t->m_pVerts[1].m_vTangent, {1, 0, 0}, "a unit tangent plus its own face's stays put");
}

TEST_F(QvDynMeshTest, FaceAndVertexNormals) {
    QvDynMeshType* t = nullptr;
    ASSERT_TRUE(QvDynMesh.CreateType(t, "Normals", 4, 3));
    // Two faces folded along the y axis: one in the z = 0 plane, one in x = 0.
    t->m_pVerts[0] = Vertex({0, 0, 0});
    t->m_pVerts[1] = Vertex({0, 1, 0});
    t->m_pVerts[2] = Vertex({1, 0, 0});
    t->m_pVerts[3] = Vertex({0, 0, 1});
    // With a = (0, 0, 0), b = (0, 1, 0) and c = (1, 0, 0), (a - c) x (a - b) = (-1, 0, 0) x (0,
    // -1, 0) = (0, 0, 1). The second face gives (0, -1, 0) x (0, 0, -1) = (1, 0, 0) in the same
    // way.
    t->m_pFaces[0] = {{0, 1, 2}};
    t->m_pFaces[1] = {{0, 3, 1}};
    t->m_pFaces[2] = {{0, 1, 999}}; // names no vertex in use
    t->m_iNumVerts = 4;
    t->m_iNumFaces = 3;
    QvVec3 normals[3];
    t->CalcFaceNormals(normals);
    ExpectNear(normals[0], {0, 0, 1}, "face 0");
    ExpectNear(normals[1], {1, 0, 0}, "face 1");
    // The face's normal becomes zero instead of being computed from vertex 999, and that zero is
    // then harmless in the vertex sums below.
    ExpectNear(normals[2], {0, 0, 0}, "a face outside the vertices");
    t->m_pVerts[2].m_vNormal = {5, 5, 5}; // replaced, not added to
    t->CalcVertexNormals(normals);
    // Vertices 0 and 1 collect (0, 0, 1) and (1, 0, 0); the sum (1, 0, 1) normalises to about
    // (0.707, 0, 0.707). They also belong to the third face, whose zero normal adds nothing.
    const float h = std::sqrt(0.5f);
    ExpectNear(t->m_pVerts[0].m_vNormal, {h, 0, h}, "shared vertex 0");
    ExpectNear(t->m_pVerts[1].m_vNormal, {h, 0, h}, "shared vertex 1");
    ExpectNear(t->m_pVerts[2].m_vNormal, {0, 0, 1}, "vertex 2");
    ExpectNear(t->m_pVerts[3].m_vNormal, {1, 0, 0}, "vertex 3");
}

// ------------------------------------------------------------ Type files

TEST_F(QvDynMeshTest, TheTypeFileLoadsWithItsCountsAsCapacitiesAndWritesBackTheSame) {
    const std::string text = MaterialText("NULL") +
                             "\r\n"
                             " 1.0000  0.0000  0.0000       2.0000\r\n"
                             " 0.0000  1.0000  0.0000       0.0000\r\n"
                             " 0.0000  0.0000  1.0000       0.0000\r\n\r\n"
                             "3 2\r\n"
                             "      0.0000       0.0000       0.0000   0.0000   0.0000   1.0000 0xFF102030   0.0000   0.0000   0.5000   0.5000\r\n"
                             "      4.0000       0.0000       0.0000   0.0000   0.0000   1.0000 0xFF102031   1.0000   0.0000   0.5000   0.5000\r\n"
                             "      0.0000       3.0000       0.0000   0.0000   0.0000   1.0000 0x80102032   0.0000   1.0000   0.5000   0.5000\r\n"
                             "\r\n1\r\n    0     1     2\r\n";
    WriteFile("Assets/DynMesh/Tri.dym", text);
    QvDynMeshType* t = nullptr;
    ASSERT_TRUE(QvDynMesh.LoadType(t, "Tri")) << AllMessages();
    EXPECT_TRUE(t->m_bLoaded);
    EXPECT_EQ(t->m_iMaxVerts, 3);
    EXPECT_EQ(t->m_iNumVerts, 3);
    EXPECT_EQ(t->m_iMaxFaces, 1);
    EXPECT_EQ(t->m_iNumFaces, 1);
    EXPECT_EQ(t->m_iTexSets, 2);
    // The first of the three matrix lines ends in 2.0 and lands in m[3][0], so a line of the file
    // holds a column of the matrix with the translation last. The same shift moves the box from x
    // 0..4 to 2..6 and leaves the radius at 4.
    EXPECT_EQ(t->m_LocalMatrix.m[3][0], 2.0f);
    EXPECT_EQ(t->m_pVerts[2].m_uColour, 0x80102032u);
    EXPECT_EQ(t->m_pVerts[1].m_aTex[1].x, 0.5f);
    EXPECT_FLOAT_EQ(t->m_fRadius, 4.0f);
    ExpectNear(t->m_vBoxMin, {2, 0, 0}, "box min");
    ExpectNear(t->m_vBoxMax, {6, 3, 0}, "box max");
    ExpectNear(t->m_pVerts[0].m_vTangent, {1, 0, 0}, "tangents made at load");
    ASSERT_NE(t->m_pMaterial, nullptr);
    EXPECT_STREQ(t->m_pMaterial->m_szName, "QvMaterial Inst (for QvDynMesh Type \"Tri\")");
    float x = 0;
    // Byte 52 is the x of vertex 1, which the file gives as 4. Reading it from the buffer shows
    // that loading also runs the updates, not just the array fill.
    std::memcpy(&x, Bytes(t->m_pVertBuf).data() + 52, 4);
    EXPECT_EQ(x, 4.0f) << "the buffers are filled";
    uint16_t third = 0;
    std::memcpy(&third, Bytes(t->m_pIndBuf).data() + 4, 2);
    EXPECT_EQ(third, 2);

    QvDynMeshType* again = nullptr;
    // The name is matched without regard to case. A second load of the same name returns the Type
    // already there and raises its reference count.
    EXPECT_TRUE(QvDynMesh.LoadType(again, "TRI"));
    EXPECT_EQ(again, t);
    EXPECT_EQ(t->m_iRefs, 2);

    ASSERT_TRUE(t->Save());
    // The material's own writer decides its part; the rest is ours.
    const std::string written = ReadFile("Assets/DynMesh/Tri.dym");
    const size_t body = written.find("\r\n 1.0000  0.0000");
    ASSERT_NE(body, std::string::npos) << written;
    // The comparison is byte for byte, so the text at the top of this test has to keep the
    // writer's column widths, decimals and "\r\n" line ends. A change to the writer's format needs
    // the same change there.
    EXPECT_EQ(written.substr(body), text.substr(text.find("\r\n 1.0000  0.0000")));
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvDynMeshTest, BothFileFormsReadBackWhatWasWritten) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Both switches move together, since a file written in one form has to be read back in the
        // same form.
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        const char* name = binary ? "RoundBinary" : "RoundText";
        QvDynMeshType* t = MakeDrawnQuad(name);
        t->m_iTexSets = 3;
        t->m_pVerts[3].m_aTex[2] = {0.25f, -0.75f};
        t->m_pVerts[2].m_vNormal = {0, 0.6f, 0.8f};
        // The binary matrix form keeps no translation row.
        QvMat4RotationZ(t->m_LocalMatrix, 0.5f);
        // Set for the text form alone, as the matrix comparison below covers all four rows and
        // would fail on a translation that the binary form drops.
        if (!binary) t->m_LocalMatrix.m[3][1] = -3.0f;
        ASSERT_TRUE(t->Save()) << AllMessages();
        QvDynMeshType* back = nullptr;
        // Capacities of 0 mean that every vertex and face found after the load must have come from
        // the file, into arrays that Load itself made.
        ASSERT_TRUE(QvDynMesh.CreateType(back, "Back", 0, 0));
        QvCopyName(back->m_szName, name); // read the same file into a second Type
        ASSERT_TRUE(back->Load()) << AllMessages();
        EXPECT_EQ(back->m_iNumVerts, 4);
        EXPECT_EQ(back->m_iNumFaces, 2);
        EXPECT_EQ(back->m_iTexSets, 3);
        // The text form writes matrix entries with four decimals, an error of up to 0.00005, which
        // 1e-4 allows. For example cos 0.5 = 0.87758 is written as 0.8776.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(back->m_LocalMatrix.m[r][c], t->m_LocalMatrix.m[r][c], 1e-4f);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const QvDynMeshVertex& a = t->m_pVerts[i];
            const QvDynMeshVertex& b = back->m_pVerts[i];
            ExpectNear(a.m_vPos, b.m_vPos, "position");
            ExpectNear(a.m_vNormal, b.m_vNormal, "normal");
            EXPECT_EQ(a.m_uColour, b.m_uColour);
            for (int s = 0; s < 3; ++s) {
                EXPECT_NEAR(a.m_aTex[s].x, b.m_aTex[s].x, 1e-4f);
                EXPECT_NEAR(a.m_aTex[s].y, b.m_aTex[s].y, 1e-4f);
            }
        }
        EXPECT_EQ(std::memcmp(t->m_pFaces, back->m_pFaces, 2 * sizeof(QvDynMeshFace)), 0);
        ASSERT_NE(back->m_pMaterial, nullptr);
        // Equal pointers, not just equal names: both materials refer to one loaded effect.
        EXPECT_EQ(back->m_pMaterial->m_pEffect, t->m_pMaterial->m_pEffect) << "the material's effect came back";
        EXPECT_TRUE(back->Release());
        EXPECT_TRUE(t->Release());

        // A Type made in code without a material is written with a neutral one.
        QvDynMeshType* bare = MakeQuad("Bare");
        ASSERT_TRUE(bare->Save()) << AllMessages();
        // Loads into the same Type that was just saved, which already has arrays and buffers of
        // its own. The material it has afterwards comes from the file.
        EXPECT_TRUE(bare->Load()) << AllMessages();
        ASSERT_NE(bare->m_pMaterial, nullptr);
        EXPECT_EQ(bare->m_pMaterial->m_pEffect, nullptr);
        EXPECT_EQ(bare->m_iNumFaces, 2);
        EXPECT_TRUE(bare->Release());
    }
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvDynMeshTest, FilesWithCountsOrIndicesOutOfRangeFailTheLoad) {
    // The matrix here is the identity, given as three groups of four numbers. The vertices below
    // carry no texture pairs, which fits the set count of 0 in the "3 0" headers that are followed
    // by them.
    const std::string head = MaterialText("NULL") + "1 0 0 0 0 1 0 0 0 0 1 0\n";
    const std::string vertex = " 0 0 0  0 0 1  0xFFFFFFFF";
    const std::string three = vertex + "\n" + vertex + "\n" + vertex + "\n";
    struct Case {
        const char* szWhat;
        // Follows the shared head, so each case starts at the vertex and texture set counts. The
        // index 65538 is 65536 + 2: cut to 16 bits before the check it would pass as the valid
        // vertex 2, so the range test has to come before the narrowing.
        std::string strBody;
        // Null where the case asks only for a failed load. Those two are files that end before the
        // promised data, one of them claiming two billion faces while giving one.
        const char* szMessage;
    };
    const Case cases[] = {
        {"a face naming the vertex count", "3 0\n" + three + "1\n0 1 3\n",
         "[QvDynMesh] (Type Load) Type \"Bad\" face vertex 3 is out of range!"},
        {"a negative face index", "3 0\n" + three + "1\n0 -1 2\n",
         "[QvDynMesh] (Type Load) Type \"Bad\" face vertex -1 is out of range!"},
        {"a face index beyond 16 bits", "3 0\n" + three + "1\n0 1 65538\n",
         "[QvDynMesh] (Type Load) Type \"Bad\" face vertex 65538 is out of range!"},
        {"four texture sets", "3 4\n", "[QvDynMesh] (Type Load) Type \"Bad\" texture set count 4 is out of range!"},
        {"a negative texture set count", "3 -1\n",
         "[QvDynMesh] (Type Load) Type \"Bad\" texture set count -1 is out of range!"},
        {"a negative vertex count", "-2 0\n", "[QvDynMesh] (Type Load) Type \"Bad\" vertex count -2 is out of range!"},
        {"more vertices than 16-bit indices reach", "65537 0\n",
         "[QvDynMesh] (Type Load) Type \"Bad\" vertex count 65537 is out of range!"},
        {"a negative face count", "3 0\n" + three + "-4\n",
         "[QvDynMesh] (Type Load) Type \"Bad\" face count -4 is out of range!"},
        {"a face count the file cannot back", "3 0\n" + three + "2000000000\n0 1 2\n", nullptr},
        {"vertices missing", "3 0\n" + vertex + "\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        m_Messages.clear();
        WriteFile("Assets/DynMesh/Bad.dym", head + c.strBody);
        QvDynMeshType* t = nullptr;
        EXPECT_FALSE(QvDynMesh.LoadType(t, "Bad"));
        // As with a refused creation, the failed load still returns a Type that the caller has to
        // release, so the next case can start with a new one.
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->m_bLoaded);
        if (c.szMessage) {
            EXPECT_TRUE(HasMessage(c.szMessage)) << AllMessages();
        }
        // Some cases fail only after their vertices were read. Even then no face may be in use and
        // no index buffer may exist.
        EXPECT_EQ(t->m_iNumFaces, 0);
        EXPECT_EQ(t->m_pIndBuf, nullptr) << "nothing of the refused file is drawn";
        EXPECT_TRUE(t->Release());
    }
    m_Messages.clear();
    QvDynMeshType* t = nullptr;
    EXPECT_FALSE(QvDynMesh.LoadType(t, "Missing"));
    EXPECT_TRUE(HasMessage("[QvDynMesh] (Type Load) Type \"Missing\" load failed!")) << AllMessages();
}

// ------------------------------------------------------------ Insts

TEST_F(QvDynMeshTest, AnInstCopiesTheTypesMatrixAndMaterialAndCountsOnIt) {
    QvDynMeshType* t = MakeDrawnQuad("Owner");
    // Set before the Inst is made, because creation copies it into both the local and the world
    // matrix. The two checks below read different components, 3 from the local one and 2 from the
    // world one.
    QvMat4Translation(t->m_LocalMatrix, 1, 2, 3);
    t->m_pMaterial->m_bTwoSided = true;
    QvDynMeshInst* i = nullptr;
    ASSERT_TRUE(t->CreateInst(i, "Ring"));
    EXPECT_EQ(t->m_iInsts, 1);
    EXPECT_EQ(i->m_LocalMatrix.m[3][2], 3.0f);
    EXPECT_EQ(i->m_WorldMatrix.m[3][1], 2.0f);
    EXPECT_TRUE(i->m_abRenderFlags[QvDynMeshFlag_Visible]);
    // Starting at 1 relies on the visible flag having the value 0.
    for (int f = 1; f < QvDynMeshFlag_Count; ++f) EXPECT_FALSE(i->m_abRenderFlags[f]) << f;
    EXPECT_TRUE(i->m_bShown);
    ASSERT_NE(i->m_pMaterial, nullptr);
    // The Inst owns a separate material, so its settings can change without touching the Type's or
    // those of other Insts. The effect behind both is shared.
    EXPECT_NE(i->m_pMaterial, t->m_pMaterial);
    EXPECT_STREQ(i->m_pMaterial->m_szName, "QvMaterial Inst (for QvDynMesh Inst \"Ring\")");
    EXPECT_TRUE(i->m_pMaterial->m_bTwoSided);
    EXPECT_EQ(i->m_pMaterial->m_pEffect, t->m_pMaterial->m_pEffect);

    // Switching Types: the count moves; the material follows unless kept.
    QvDynMeshType* other = MakeQuad("Other");
    ASSERT_TRUE(other->CreateMaterialInst("OtherMaterial"));
    // The second argument decides about the material: true keeps the Inst's own, false replaces it
    // with a copy of the new Type's. In both cases the old Type's Inst count goes down and the new
    // one's goes up.
    i->SetDynMeshType(other, true);
    EXPECT_EQ(t->m_iInsts, 0);
    EXPECT_EQ(other->m_iInsts, 1);
    EXPECT_TRUE(i->m_pMaterial->m_bTwoSided) << "kept";
    i->SetDynMeshType(t, true);
    i->m_pMaterial->m_bTwoSided = false;
    i->SetDynMeshType(other, false);
    EXPECT_FALSE(i->m_pMaterial->m_bTwoSided);
    EXPECT_EQ(i->m_pMaterial->m_pEffect, nullptr) << "a copy of the new Type's material";
    EXPECT_STREQ(i->m_pMaterial->m_szName, "QvMaterial Inst (for QvDynMesh Inst \"Ring\")");

    // A refused release returns false and leaves the Type alive, which is why it can still be used
    // below. It becomes releasable once its last Inst has gone.
    EXPECT_FALSE(other->Release());
    EXPECT_TRUE(HasMessage("[QvDynMesh] (Type Release) Type \"Other\" still has 1 instances! - Release failed!"))
        << AllMessages();
    const int32_t materials = QvMaterial.m_iInstCount;
    EXPECT_TRUE(i->Release());
    EXPECT_EQ(other->m_iInsts, 0);
    EXPECT_EQ(QvMaterial.m_iInstCount, materials - 1) << "the Inst's material goes with it";
}

TEST_F(QvDynMeshTest, TheInstFileInBothFormsAndARefusedLevelCount) {
    QvDynMeshType* t = MakeDrawnQuad("InstOwner");
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        QvDynMeshInst* i = nullptr;
        ASSERT_TRUE(t->CreateInst(i, binary ? "PackedInst" : "TextInst"));
        i->m_iLODCount = 2;
        i->m_afLODDistances[0] = 10.5f;
        i->m_afLODDistances[1] = 20.25f;
        QvMat4RotationX(i->m_LocalMatrix, 0.25f);
        QvMat4RotationY(i->m_WorldMatrix, -0.5f);
        i->m_pMaterial->m_bAlphaTest = true;
        ASSERT_TRUE(i->Save()) << AllMessages();
        QvDynMeshInst* back = nullptr;
        // The second Inst takes the first one's name, so its Load reads the file just saved.
        ASSERT_TRUE(t->CreateInst(back, i->m_szName));
        // Planted so that a Load which merely left the level Types alone would be noticed.
        back->m_apLODTypes[0] = t;
        ASSERT_TRUE(back->Load()) << AllMessages();
        EXPECT_EQ(back->m_iLODCount, 2);
        // Exact equality holds in both forms, as 20.25 is exact in binary and needs just two
        // decimals in text.
        EXPECT_EQ(back->m_afLODDistances[1], 20.25f);
        EXPECT_EQ(back->m_apLODTypes[0], nullptr) << "level Types are set empty";
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                EXPECT_NEAR(back->m_LocalMatrix.m[r][c], i->m_LocalMatrix.m[r][c], 1e-4f);
                EXPECT_NEAR(back->m_WorldMatrix.m[r][c], i->m_WorldMatrix.m[r][c], 1e-4f);
            }
        EXPECT_TRUE(back->m_pMaterial->m_bAlphaTest);
        EXPECT_EQ(back->m_pMaterial->m_pEffect, t->m_pMaterial->m_pEffect);
    }
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
    const char* const text = "TextInst";
    const std::string head = "2\r\n     10.5000\r\n     20.2500\r\n\r\n 1.0000  0.0000  0.0000       0.0000\r\n";
    // Fixes the start of the text layout: the level count, one distance per line, an empty line
    // and then the local matrix. The rotation about x leaves its first line as 1, 0, 0 with no
    // translation.
    EXPECT_EQ(ReadFile("Assets/DynMesh/TextInst.dymi").substr(0, head.size()), head) << text;

    // The values just outside the accepted range of 0 to 6. A count of 7 taken as it stands would
    // run past the level arrays, so it has to be refused before the distances are read, and the
    // Inst keeps 0.
    for (const char* count : {"7", "-1"}) {
        SCOPED_TRACE(count);
        m_Messages.clear();
        WriteFile("Assets/DynMesh/Levels.dymi", std::string(count) + "\n1 2 3 4 5 6 7 8\n");
        QvDynMeshInst* i = nullptr;
        EXPECT_FALSE(t->LoadInst(i, "Levels"));
        EXPECT_TRUE(HasMessage(std::string("[QvDynMesh] (Inst Load) Inst \"Levels\" level-of-detail count ") + count +
                               " is not 0 to 6!"))
            << AllMessages();
        EXPECT_EQ(i->m_iLODCount, 0);
    }
}

// ------------------------------------------------------------ culling and levels of detail

TEST_F(QvDynMeshTest, AHiddenInstIsNeverVisibleWhateverTheCamera) {
    MakeCameraAndScene();
    QvDynMeshType* t = MakeQuad("Cull");
    struct Case {
        bool bShown;
        QvVec3 vAt;
        bool bVisible;
    };
    // The camera looks along +z from the origin: z = -50 is behind it, 5000 lies beyond the view
    // distance of 1000, and an Inst at the camera's own position counts as visible.
    const Case cases[] = {
        {true, {0, 0, 50}, true},    {false, {0, 0, 50}, false}, {true, {0, 0, -50}, false},
        {true, {0, 0, 5000}, false}, {false, {0, 0, 0}, false},  {true, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bShown << " at z " << c.vAt.z);
        QvDynMeshInst* i = AddInst(t, "Culled", c.vAt);
        i->m_bShown = c.bShown;
        // Starts from the opposite of the expected result, so a cull that wrote nothing would fail
        // in each case.
        i->m_abRenderFlags[QvDynMeshFlag_Visible] = !c.bVisible;
        QvDynMeshSystem::CullSceneInsts();
        EXPECT_EQ(i->m_abRenderFlags[QvDynMeshFlag_Visible], c.bVisible);
        EXPECT_TRUE(m_pScene->RemoveDynMeshInst(i));
        EXPECT_TRUE(i->Release());
    }
}

TEST_F(QvDynMeshTest, LevelsOfDetailByCameraDistance) {
    MakeCameraAndScene();
    QvDynMeshType* levels[3] = {MakeQuad("L0"), MakeQuad("L1"), MakeQuad("L2")};
    struct Case {
        float fDistance;
        int iLevel;
    };
    // A distance equal to a limit still belongs to the nearer level: 10 gives level 0 and 15 gives
    // level 1, 20 is still level 1, and 25 gives level 2. The last level needs no limit, which is
    // why two distances serve three levels.
    for (const Case& c : {Case{5, 0}, Case{10, 0}, Case{15, 1}, Case{20, 1}, Case{25, 2}}) {
        SCOPED_TRACE(c.fDistance);
        QvDynMeshInst* i = AddInst(levels[0], "Levels", {0, 0, c.fDistance});
        i->m_pMaterial->m_bTwoSided = true;
        i->m_iLODCount = 3;
        i->m_afLODDistances[0] = 10;
        i->m_afLODDistances[1] = 20;
        for (int l = 0; l < 3; ++l) i->m_apLODTypes[l] = levels[l];
        QvDynMeshSystem::SelectSceneInstLODs();
        EXPECT_EQ(i->m_pType, levels[c.iLevel]);
        EXPECT_TRUE(i->m_pMaterial->m_bTwoSided) << "the material is kept";
        EXPECT_EQ(levels[c.iLevel]->m_iInsts, 1);
        // An invisible Inst keeps its level.
        i->m_abRenderFlags[QvDynMeshFlag_Visible] = false;
        // Puts a different Type into the slot now selected. At distance 15 slot 1 would hold L2,
        // so a selection that still ran for the invisible Inst would switch it from L1 to L2.
        i->m_apLODTypes[c.iLevel] = levels[(c.iLevel + 1) % 3];
        QvDynMeshSystem::SelectSceneInstLODs();
        EXPECT_EQ(i->m_pType, levels[c.iLevel]);
        EXPECT_TRUE(m_pScene->RemoveDynMeshInst(i));
        EXPECT_TRUE(i->Release());
    }
}

// ------------------------------------------------------------ passes

TEST_F(QvDynMeshTest, EveryPassThroughTheScenesWalksDrawsWhatItsFlagsAndPipelineAllow) {
    MakeCameraAndScene();
    QvDynMeshType* t = MakeDrawnQuad("Passes");
    QvDynMeshInst* i = AddInst(t, "Passes", {0, 0, 50});
    // The shift of -7 makes the shadow matrix visible in the results: an Inst at z = 50 ends at 43
    // in a pass that applies it and stays at 50 in one that does not.
    QvMat4Translation(QvScene.m_ShadowMatrix, 0, 0, -7);
    struct Case {
        QvSceneWalk eWalk;
        int iFlag; // -1: the visible flag alone
        // A null entry means that the pass draws nothing in that pipeline, as for the shadow,
        // unlit, black and projection passes in the fixed one. An empty string is a draw outside
        // any effect, which the stencil shadow uses in both pipelines.
        const char* szProgrammable; // technique; "" a plain draw; null nothing
        const char* szFixed;
        float fWorldZ; // the world transform's z after the pass
    };
    const Case cases[] = {
        {QvSceneWalk_Solids, -1, "EffectTechnique", "", 50},
        {QvSceneWalk_ReflectionSolids, QvDynMeshFlag_Reflection, "EffectReflectionTechnique", "", 50},
        {QvSceneWalk_RefractionSolids, QvDynMeshFlag_Refraction, "EffectRefractionTechnique", "", 50},
        {QvSceneWalk_StencilShadow, QvDynMeshFlag_StencilShadow, "", "", 43},
        {QvSceneWalk_ShadowSolids, QvDynMeshFlag_ShadowMap, "EffectShadowTechnique", nullptr, 50},
        {QvSceneWalk_UnlitSolids, QvDynMeshFlag_ShadowMap, "EffectUnlitTechnique", nullptr, 50},
        {QvSceneWalk_BlackSolids, -1, "EffectBlackTechnique", nullptr, 50},
        {QvSceneWalk_ProjectionSolids, QvDynMeshFlag_Projection, "EffectProjectionTechnique", nullptr, 50},
    };
    for (const Case& c : cases) {
        for (bool programmable : {true, false}) {
            for (bool flagged : {true, false}) {
                // The passes without a flag of their own have nothing to switch off, so their
                // unflagged round is left out.
                if (c.iFlag < 0 && !flagged) continue;
                SCOPED_TRACE(testing::Message() << "walk " << c.eWalk << (programmable ? " programmable" : " fixed")
                                                << (flagged ? " flagged" : " unflagged"));
                QvConfig.ProgrammablePipeline = programmable;
                // Clearing the flags first leaves the visible one and the one under test, so a
                // pass that looked at a wrong flag would draw nothing and be caught.
                for (bool& f : i->m_abRenderFlags) f = false;
                i->m_abRenderFlags[QvDynMeshFlag_Visible] = true;
                if (c.iFlag >= 0) i->m_abRenderFlags[c.iFlag] = flagged;
                QvMat4 cleared = QvDynMeshType::c_Identity;
                // Puts the world transform back to the identity, with z = 0, so that the value
                // read after the walk cannot be left over from the round before.
                QvGraph9.SetWorldTransform(cleared);
                Null()->ClearDraws();
                QvScene.Walk(c.eWalk);
                const char* expected = programmable ? c.szProgrammable : c.szFixed;
                if (!flagged || !expected) {
                    EXPECT_TRUE(Null()->Draws().empty());
                } else {
                    ASSERT_EQ(Null()->Draws().size(), 1u);
                    const NullDrawRecord& d = Null()->Draws()[0];
                    EXPECT_EQ(TechniqueOf(d), expected);
                    EXPECT_EQ(d.Call.uNumVertices, 4u);
                    EXPECT_EQ(d.Call.uPrimitiveCount, 2u);
                    EXPECT_EQ(d.Streams[0].pBuffer, t->m_pVertBuf->m_pVertBuf);
                    if (programmable) EXPECT_EQ(d.Streams[1].pBuffer, t->m_pTangBuf->m_pVertBuf);
                    else EXPECT_EQ(d.uFVF, 0x352u) << "one stream of the fixed-function format";
                    EXPECT_EQ(d.pIndices, t->m_pIndBuf->m_pIndBuf);
                    EXPECT_EQ(d.World.m[3][2], c.fWorldZ);
                }
                // The fixed-pipeline shadow pass draws nothing but still sets the world transform
                // with the shadow matrix applied. It is therefore checked here as well, with 43 in
                // place of the 50 that the programmable pass sets.
                if (flagged && (expected || c.eWalk == QvSceneWalk_ShadowSolids)) {
                    QvMat4 world;
                    QvGraph9.GetWorldTransform(world);
                    const float z = !programmable && c.eWalk == QvSceneWalk_ShadowSolids ? 43.0f : c.fWorldZ;
                    EXPECT_EQ(world.m[3][2], z) << "the pass's world transform";
                }
            }
        }
    }
    QvConfig.ProgrammablePipeline = true;

    // Culled away: no pass draws it.
    for (bool& f : i->m_abRenderFlags) f = true;
    QvMat4Translation(i->m_WorldMatrix, 0, 0, -50);
    Null()->ClearDraws();
    QvScene.Walk(QvSceneWalk_Solids);
    for (QvSceneWalk w : {QvSceneWalk_ReflectionSolids, QvSceneWalk_StencilShadow, QvSceneWalk_ShadowSolids})
        QvScene.Walk(w);
    EXPECT_TRUE(Null()->Draws().empty());
}

TEST_F(QvDynMeshTest, TheTypeDrawsItselfAtAMatrixWithItsOwnMaterial) {
    QvDynMeshType* t = MakeQuad("Self");
    QvMat4 at;
    QvMat4Translation(at, 3, 0, 0);
    Null()->ClearDraws();
    t->Render(at);
    // The quad has both counts in use and its buffers filled; the missing material alone stops the
    // draw, quietly and without failing.
    EXPECT_TRUE(Null()->Draws().empty()) << "no material yet";
    ASSERT_TRUE(t->CreateMaterialInst("SelfMaterial"));
    for (bool programmable : {true, false}) {
        SCOPED_TRACE(programmable);
        QvConfig.ProgrammablePipeline = programmable;
        Null()->ClearDraws();
        t->Render(at);
        // The fixed pipeline can draw from the material by itself, while the programmable one
        // needs a technique. Once the effect is loaded below, the same call draws through it.
        EXPECT_EQ(Null()->Draws().size(), programmable ? 0u : 1u) << "without an effect only the fixed pipeline draws";
    }
    QvConfig.ProgrammablePipeline = true;
    ASSERT_TRUE(t->m_pMaterial->LoadEffectType("AllPasses"));
    Null()->ClearDraws();
    t->Render(at);
    ASSERT_EQ(Null()->Draws().size(), 1u);
    EXPECT_EQ(TechniqueOf(Null()->Draws()[0]), "EffectTechnique");
    EXPECT_EQ(Null()->Draws()[0].World.m[3][0], 3.0f);
}

} // namespace
