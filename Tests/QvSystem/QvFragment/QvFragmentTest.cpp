// Fragments on the null device: the buffer and what it holds, both
// pipelines' draws with their fog and blend states, the files in both forms,
// refused counts, device resets, culling and the scene's walks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvFragment/QvFragment.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/MeshFiles.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvScene/SceneKindFixture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

namespace {

// Checks a kind of object that draws loose triangles from an array of fragments, each with three
// corners and one normal. Tests fill that array by hand or from a file, then compare it with the
// bytes in the vertex buffer, the null device's recorded draws or a second object loaded from the
// saved file. The array is the source: UpdateVertBuf, a load and a device reset each write the
// buffer from it. Types own the buffer and the material, while Insts add a world matrix and flags,
// and have to be released before their Type.
const char* const c_szEffect = "ZentroEffect 1\nvertexshader Plain\nin vec3 iPosition;\n"
                               "void main() { gl_Position = vec4(iPosition, 1.0); }\nend\n"
                               "fragmentshader Plain\nout vec4 oColor;\nvoid main() { oColor = vec4(1.0); }\nend\n"
                               "technique EffectTechnique\npass Only\nvertexshader Plain\nfragmentshader Plain\nend\nend\n";

// Shared base of the tests: it supplies the effect file, the filled Types and the scene. Types and
// Insts that a test leaves alive are released in ReleaseKind.
class QvFragmentTest : public SceneKindFixture {
protected:
    // The effect is written after SetUpKind so that tests can load it by the name "Plain". Binary
    // mode keeps its line ends as they stand in the string.
    void SetUp() override {
        SetUpKind({"Fragment", "Effect"});
        std::ofstream("Assets/Effect/Plain.fx", std::ios::binary) << c_szEffect;
    }
    // Insts go first, because a Type refuses its release while it still has instances.
    void ReleaseKind() override {
        QvFragment.ReleaseAllInsts();
        QvFragment.ReleaseAllTypes();
    }

    // Fragment f of a Type: corners at f + (0|1|0, 0|0|1, 0), colours and
    // texture pairs of their own, normal (0, 0, 1).
    static void Fill(QvFragmentType& t, int32_t count) {
        // The count must not exceed the capacity the Type was made with, since the loop writes
        // straight into the array.
        for (int32_t f = 0; f < count; ++f) {
            QvFragmentFrag& frag = t.m_pFrags[f];
            const QvVec3 at[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
            for (int c = 0; c < 3; ++c) {
                frag.m_aCorners[c].m_vPos = at[c] + QvVec3{(float)f, 0, 0};
                // The low byte tells the corners apart: fragment 2, corner 1 gets 0xFF000021. A
                // corner copied to the wrong place therefore shows up as a wrong colour.
                frag.m_aCorners[c].m_uColour = 0xFF000000u | (uint32_t)(f * 16 + c);
                // Both coordinates change with the corner and the second also with the fragment:
                // fragment 1, corner 2 gets (0.5, 0.625).
                frag.m_aCorners[c].m_vTex = {0.25f * (float)c, 1.0f - 0.125f * (float)(c + f)};
            }
            // Unit length, as 0.36 + 0.64 = 1, with y and z different so that swapped components
            // are noticed.
            frag.m_vNormal = {0, 0.6f, 0.8f};
        }
        t.m_iCount = count;
    }
    // Fill changes only the array and the count; UpdateVertBuf then carries them into the vertex
    // buffer. A test that edits corners afterwards has a stale buffer until something refills it.
    QvFragmentType* Make(const char* name, int32_t capacity, int32_t count) {
        QvFragmentType* t = nullptr;
        EXPECT_TRUE(QvFragment.CreateType(t, name, capacity)) << AllMessages();
        Fill(*t, count);
        EXPECT_TRUE(t->UpdateVertBuf());
        return t;
    }
    // The fog colour is one the draw test can recognise, both in the recorded states and on the
    // device after a draw.
    void MakeCameraAndScene() {
        m_pScene = MakeCurrentSceneAndCamera();
        ASSERT_NE(m_pScene, nullptr);
        m_pScene->m_uFogCol = 0xFF405060u;
    }
    // Reads the null device's own copy of the buffer. The reference belongs to the current buffer,
    // so it has to be fetched again after a device reset.
    static const std::vector<uint8_t>& Bytes(const QvVertBufInst* b) { return b->m_pVertBuf->m_Data; }

    QvSceneType* m_pScene = nullptr;
};

TEST_F(QvFragmentTest, ACapacityGivesTheArrayAndOneDynamicBufferOfThreeVerticesEach) {
    QvFragmentType* t = nullptr;
    ASSERT_TRUE(QvFragment.CreateType(t, "Caps", 5)) << AllMessages();
    EXPECT_EQ(t->m_iCapacity, 5);
    EXPECT_EQ(t->m_iCount, 0);
    EXPECT_EQ(t->m_iDestBlend, 6);
    ASSERT_NE(t->m_pMaterial, nullptr);
    EXPECT_STREQ(t->m_pMaterial->m_szName, "QvMaterial Inst (for QvFragment Type \"Caps\")");
    ASSERT_NE(t->m_pVertBuf, nullptr);
    const VertexBuffer* b = t->m_pVertBuf->m_pVertBuf;
    // Five fragments of three vertices at 36 bytes each make 540 bytes.
    EXPECT_EQ(b->Size(), 5u * 3u * 36u);
    EXPECT_EQ(b->m_uFVF, 0x152u);
    EXPECT_EQ(b->GetUsage(), 0x208u);
    EXPECT_EQ(b->GetPool(), POOL_DEFAULT);
    EXPECT_STREQ(t->m_pVertBuf->m_szName, "QvVertBuf Inst (for QvFragment Type \"Caps\")");
    // A capacity of 0 is accepted: the Type exists, but with neither array nor buffer. A later
    // Load can give it both.
    QvFragmentType* empty = nullptr;
    ASSERT_TRUE(QvFragment.CreateType(empty, "Empty", 0));
    EXPECT_EQ(empty->m_pVertBuf, nullptr);
    EXPECT_EQ(empty->m_pFrags, nullptr);
    EXPECT_TRUE(t->Release());
    EXPECT_TRUE(empty->Release());
    // Zero counts after both releases show that a Type takes its buffer and its material with it.
    EXPECT_EQ(QvVertBuf.m_iInstCount, 0);
    EXPECT_EQ(QvMaterial.m_iInstCount, 0);
}

TEST_F(QvFragmentTest, EachCornerBecomesAVertexWithItsFragmentsNormal) {
    QvFragmentType* t = Make("Buffer", 4, 2);
    // The fill discards the old contents rather than patching them, so each update has to write
    // everything that will be drawn.
    EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->m_uLockFlags, (uint32_t)LOCK_DISCARD);
    const std::vector<uint8_t>& bytes = Bytes(t->m_pVertBuf);
    for (int v = 0; v < 6; ++v) {
        SCOPED_TRACE(v);
        // Vertices run fragment by fragment: vertex 4 is corner 1 of fragment 1 and starts at byte
        // 144.
        const QvFragmentCorner& c = t->m_pFrags[v / 3].m_aCorners[v % 3];
        float f[9];
        uint32_t colour = 0;
        // The first 24 bytes are position and normal, the next 4 the colour, the last 8 the
        // texture pair. The colour is copied by itself because it is an integer between floats;
        // f[3] to f[5] are the normal.
        std::memcpy(f, bytes.data() + v * 36, 24);
        std::memcpy(&colour, bytes.data() + v * 36 + 24, 4);
        std::memcpy(f + 6, bytes.data() + v * 36 + 28, 8);
        EXPECT_EQ(f[0], c.m_vPos.x);
        EXPECT_EQ(f[1], c.m_vPos.y);
        EXPECT_EQ(f[4], 0.6f);
        EXPECT_EQ(f[5], 0.8f);
        EXPECT_EQ(colour, c.m_uColour);
        EXPECT_EQ(f[6], c.m_vTex.x);
        EXPECT_EQ(f[7], c.m_vTex.y);
    }
    // Bounds over the corners in use only.
    t->m_pFrags[3].m_aCorners[0].m_vPos = {100, 0, 0};
    // With a count of 2 the farthest corner is (2, 0, 0), hence radius 2. Slot 3 lies within the
    // capacity but past the count; if it were included, the radius would be 100.
    t->CalcRadius();
    t->CalcBoundingBox();
    EXPECT_FLOAT_EQ(t->m_fRadius, 2.0f);
    EXPECT_EQ(t->m_vBoxMin.x, 0.0f);
    EXPECT_EQ(t->m_vBoxMax.x, 2.0f);
    EXPECT_EQ(t->m_vBoxMax.y, 1.0f);
    EXPECT_EQ(t->m_vBoxMin.z, 0.0f);
}

TEST_F(QvFragmentTest, DrawsInEitherPipelineWithTheirFogAndBlendStates) {
    MakeCameraAndScene();
    struct Case {
        const char* szWhat;
        bool bProgrammable, bEffect;
        int32_t iCount, iDestBlend;
        bool bDraws;
        // Compared for fixed pipeline draws only; effect draws are checked for their effect
        // pointer instead.
        uint32_t uFogWhileDrawing;
    };
    // Additive blending adds the fragment's colour to what is already there, so it needs black
    // fog: distant fragments then fade to nothing instead of adding the fog colour. The blended
    // case uses the scene's own fog colour.
    const Case cases[] = {
        {"fixed, additive", false, false, 3, 2, true, 0u},
        {"fixed, blended", false, false, 3, 6, true, 0xFF405060u},
        {"fixed, count 0", false, false, 0, 2, false, 0},
        {"effect", true, true, 3, 2, true, 0},
        {"effect, count 0", true, true, 0, 6, false, 0},
        {"programmable without an effect", true, false, 3, 6, false, 0},
        {"count above the capacity", false, false, 9, 6, true, 0xFF405060u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        QvConfig.ProgrammablePipeline = c.bProgrammable;
        // Every case gets a fresh Type, so an effect loaded for one case cannot make the next one
        // draw.
        QvFragmentType* t = Make("Draw", 4, 3);
        if (c.bEffect) {
            ASSERT_TRUE(t->m_pMaterial->LoadEffectType("Plain")) << AllMessages();
        }
        // Set after the fill, so it can exceed the capacity: a count of 9 in a Type of 4 must draw
        // 4 triangles and not run past the buffer.
        t->m_iCount = c.iCount;
        t->m_iDestBlend = c.iDestBlend;
        // A colour that neither the scene nor the draw uses, so any write to the fog state can be
        // seen.
        QvGraph9.SetFogColor(0x12345678u);
        QvMat4 at;
        QvMat4Translation(at, 0, 0, 9);
        Null()->ClearDraws();
        t->Render(at);
        if (!c.bDraws) {
            EXPECT_TRUE(Null()->Draws().empty());
            EXPECT_EQ(QvGraph9.GetFogColor(), 0x12345678u) << "nothing drawn, nothing touched";
        } else {
            ASSERT_EQ(Null()->Draws().size(), 1u);
            // The record holds the states as they were during the draw. Render changes them again
            // before it returns, so the device itself can no longer tell.
            const NullDrawRecord& d = Null()->Draws()[0];
            EXPECT_EQ(d.Call.uPrimitiveCount, (uint32_t)std::min(c.iCount, 4));
            EXPECT_EQ(d.pIndices, nullptr);
            EXPECT_EQ(d.Streams[0].pBuffer, t->m_pVertBuf->m_pVertBuf);
            EXPECT_EQ(d.World.m[3][2], 9.0f);
            if (c.bProgrammable) {
                EXPECT_NE(d.pEffect, nullptr);
            } else {
                EXPECT_EQ(d.uFVF, 0x152u);
                EXPECT_EQ(d.RenderStates[RS_FOGCOLOR], c.uFogWhileDrawing);
                EXPECT_EQ(d.RenderStates[RS_LIGHTING], 1u);
                EXPECT_EQ(d.RenderStates[RS_DESTBLEND], (uint32_t)c.iDestBlend);
                // Render does not bring back the 0x12345678 set above; it leaves the scene's
                // colour. Lighting ends off and the destination blend at 6, even when the draw
                // used 2.
                EXPECT_EQ(QvGraph9.GetFogColor(), 0xFF405060u) << "the scene's fog colour afterwards";
                EXPECT_FALSE(QvGraph9.GetLighting());
                EXPECT_EQ(QvGraph9.GetDestBlend(), 6u);
            }
        }
        EXPECT_TRUE(t->Release());
    }
}

TEST_F(QvFragmentTest, BothFileFormsKeepEveryCornersOwnValues) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Both switches move together, so the form that Save writes is the form that Load expects.
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        QvFragmentType* t = Make("Round", 3, 3);
        t->m_iDestBlend = 2;
        ASSERT_TRUE(t->m_pMaterial->LoadEffectType("Plain"));
        ASSERT_TRUE(t->Save()) << AllMessages();
        QvFragmentType* back = nullptr;
        // The second Type is made empty under another name and then renamed, so its Load really
        // reads the file. LoadType would return the Type already alive under that name. Capacity 0
        // also shows that Load makes the array itself.
        ASSERT_TRUE(QvFragment.CreateType(back, "Back", 0));
        QvCopyName(back->m_szName, "Round");
        ASSERT_TRUE(back->Load()) << AllMessages();
        EXPECT_TRUE(back->m_bLoaded);
        EXPECT_EQ(back->m_iCapacity, 3);
        EXPECT_EQ(back->m_iCount, 3);
        EXPECT_EQ(back->m_iDestBlend, 2);
        EXPECT_EQ(back->m_pMaterial->m_pEffect, t->m_pMaterial->m_pEffect);
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 3; ++c) {
                SCOPED_TRACE(testing::Message() << "fragment " << f << " corner " << c);
                const QvFragmentCorner &a = t->m_pFrags[f].m_aCorners[c], &b = back->m_pFrags[f].m_aCorners[c];
                // Floats get a tolerance because the text form writes four decimals; colours have
                // to match exactly.
                EXPECT_NEAR(b.m_vPos.x, a.m_vPos.x, 1e-4f);
                EXPECT_NEAR(b.m_vPos.y, a.m_vPos.y, 1e-4f);
                EXPECT_EQ(b.m_uColour, a.m_uColour);
                EXPECT_NEAR(b.m_vTex.x, a.m_vTex.x, 1e-4f);
                EXPECT_NEAR(b.m_vTex.y, a.m_vTex.y, 1e-4f);
                EXPECT_NEAR(back->m_pFrags[f].m_vNormal.y, 0.6f, 1e-4f);
            }
        // The farthest corner is corner 1 of fragment 2, at (1 + 2, 0, 0).
        EXPECT_FLOAT_EQ(back->m_fRadius, 3.0f) << "bounds made at load";
        EXPECT_NEAR(back->m_vBoxMax.x, 3.0f, 1e-4f);
        float x = 0;
        // Vertex 7 is that same corner, 7 = 2 * 3 + 1, and it starts with its x.
        std::memcpy(&x, Bytes(back->m_pVertBuf).data() + 7 * 36, 4);
        EXPECT_EQ(x, 3.0f) << "the buffer filled at load";
        EXPECT_TRUE(back->Release());
        EXPECT_TRUE(t->Release());
    }
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvFragmentTest, TheTextFileReadsTheBlendWordAndWritesItsOwnLayout) {
    // The colours cover an alpha with the top bit set, beyond a signed 32-bit integer, and an
    // alpha of 0, whose leading zeros must survive the save.
    const std::string body = "\r\nOne\r\n\r\n1\r\n\r\n"
                             "      1.0000       2.0000       3.0000 0xFF102030       0.2500       0.7500\r\n"
                             "      4.0000       0.0000       0.0000 0x80000001       1.0000       0.0000\r\n"
                             "      0.0000       0.0000      -5.0000 0x00ABCDEF       0.5000       0.5000\r\n"
                             "  0.0000   0.0000   1.0000\r\n\r\n";
    std::ofstream("Assets/Fragment/Hand.frg", std::ios::binary) << MeshFiles::MaterialText() << body;
    QvFragmentType* t = nullptr;
    ASSERT_TRUE(QvFragment.LoadType(t, "hand")) << AllMessages();
    EXPECT_EQ(t->m_iDestBlend, 2);
    EXPECT_EQ(t->m_iCount, 1);
    EXPECT_EQ(t->m_pFrags[0].m_aCorners[1].m_uColour, 0x80000001u);
    EXPECT_EQ(t->m_pFrags[0].m_aCorners[0].m_vTex.y, 0.75f);
    // The corners lie about 3.74, 4 and 5 from the origin, so the last one sets the radius.
    EXPECT_FLOAT_EQ(t->m_fRadius, 5.0f);
    EXPECT_EQ(t->m_vBoxMin.z, -5.0f);
    QvFragmentType* again = nullptr;
    // Names match regardless of case, and a second load gives the same Type with one more
    // reference instead of another copy.
    EXPECT_TRUE(QvFragment.LoadType(again, "HAND"));
    EXPECT_EQ(again, t);
    EXPECT_EQ(t->m_iRefs, 2);
    ASSERT_TRUE(t->Save());
    std::ifstream in("Assets/Fragment/Hand.frg", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards the subtraction below, which would wrap round if the file were shorter than the body.
    ASSERT_GE(written.size(), body.size());
    // Only the tail is compared, since the material's own lines come before it.
    EXPECT_EQ(written.substr(written.size() - body.size()), body);
}

TEST_F(QvFragmentTest, CountsTheFileCannotHoldFailTheLoad) {
    // A single corner line follows the count, too little even for one fragment, so 2 fails just as
    // the huge count does. A negative count is refused as well.
    for (const char* count : {"-1", "2", "100000000"}) {
        SCOPED_TRACE(count);
        m_Messages.clear();
        std::ofstream("Assets/Fragment/Bad.frg", std::ios::binary)
            << MeshFiles::MaterialText() << "InvSrcAlpha\n" << count << "\n0 0 0 0xFFFFFFFF 0 0\n";
        QvFragmentType* t = nullptr;
        EXPECT_FALSE(QvFragment.LoadType(t, "Bad"));
        // A failed load still hands out a Type, marked as not loaded, and the caller has to
        // release it.
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->m_bLoaded);
        EXPECT_LE(t->m_iCapacity, 2) << "no array sized by a count the file cannot back";
        EXPECT_FALSE(m_Messages.empty());
        EXPECT_TRUE(t->Release());
    }
    QvFragmentType* missing = nullptr;
    EXPECT_FALSE(QvFragment.LoadType(missing, "Missing"));
    EXPECT_TRUE(HasMessage("[QvFragment] (Type Load) Type \"Missing\" load failed!")) << AllMessages();
    EXPECT_TRUE(missing->Release());
}

TEST_F(QvFragmentTest, ADeviceResetRefillsTheBufferFromTheArray) {
    QvFragmentType* t = Make("Reset", 2, 1);
    // Changed after Make filled the buffer and with no update since, so these numbers can reach
    // the buffer only through the refill at the reset.
    t->m_pFrags[0].m_aCorners[2].m_vPos = {7, 8, 9};
    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem()) << AllMessages();
    ASSERT_NE(t->m_pVertBuf, nullptr);
    float p[3];
    std::memcpy(p, Bytes(t->m_pVertBuf).data() + 2 * 36, 12);
    EXPECT_EQ(p[0], 7.0f);
    EXPECT_EQ(p[2], 9.0f);
    // Still one buffer instance: the reset leaves no second one beside it.
    EXPECT_EQ(QvVertBuf.m_iInstCount, 1);
}

TEST_F(QvFragmentTest, TheInstFileInBothFormsAndItsRelease) {
    QvFragmentType* t = Make("Placed", 1, 1);
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        QvFragmentInst* i = nullptr;
        ASSERT_TRUE(t->CreateInst(i, "Placed"));
        EXPECT_TRUE(i->m_abRenderFlags[QvRenderFlag_Visible]);
        EXPECT_TRUE(i->m_bShown);
        EXPECT_EQ(i->m_WorldMatrix.m[0][0], 1.0f);
        QvMat4RotationZ(i->m_WorldMatrix, 0.75f);
        if (!binary) i->m_WorldMatrix.m[3][0] = 12.5f; // the binary matrix form keeps no translation row
        ASSERT_TRUE(i->Save()) << AllMessages();
        // Unlike LoadType, LoadInst makes a new instance even though one of that name exists, so
        // the Type now counts two.
        QvFragmentInst* back = nullptr;
        ASSERT_TRUE(t->LoadInst(back, "Placed")) << AllMessages();
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(back->m_WorldMatrix.m[r][c], i->m_WorldMatrix.m[r][c], 1e-4f);
        EXPECT_EQ(t->m_iInsts, 2);
        EXPECT_FALSE(t->Release()) << "Insts remain";
        EXPECT_TRUE(HasMessage("[QvFragment] (Type Release) Type \"Placed\" still has 2 instances! - Release failed!"));
        EXPECT_TRUE(back->Release());
        EXPECT_TRUE(i->Release());
        // Without this the second pass of the loop would begin one reference short.
        ++t->m_iRefs; // the refused release took its reference
    }
    EXPECT_FALSE(QvFragment.ReleaseInst(nullptr));
    EXPECT_TRUE(t->Release());
}

TEST_F(QvFragmentTest, TheScenesWalksCullAndDrawWhatTheFlagsAllow) {
    MakeCameraAndScene();
    QvConfig.ProgrammablePipeline = false;
    QvFragmentType* t = Make("Walked", 2, 2);
    QvFragmentInst* i = nullptr;
    ASSERT_TRUE(t->CreateInst(i, "Walked"));
    QvMat4Translation(i->m_WorldMatrix, 0, 0, 50);
    ASSERT_TRUE(m_pScene->AddFragmentInst(i));
    struct Case {
        QvSceneWalk eWalk;
        int iFlag; // the pass's own flag beside visible; -1 none
    };
    for (const Case& c : {Case{QvSceneWalk_ReflectionTranslucents, QvRenderFlag_Reflection},
                          Case{QvSceneWalk_RefractionTranslucents, QvRenderFlag_Refraction},
                          Case{QvSceneWalk_StencilShadow, QvRenderFlag_Shadow}}) {
        for (bool flagged : {true, false}) {
            SCOPED_TRACE(testing::Message() << "walk " << c.eWalk << (flagged ? " flagged" : " unflagged"));
            // All flags are cleared first, so the unflagged half proves that Visible alone does
            // not get an Inst into these walks.
            for (bool& f : i->m_abRenderFlags) f = false;
            i->m_abRenderFlags[QvRenderFlag_Visible] = true;
            i->m_abRenderFlags[c.iFlag] = flagged;
            Null()->ClearDraws();
            QvScene.Walk(c.eWalk);
            ASSERT_EQ(Null()->Draws().size(), flagged ? 1u : 0u);
            if (flagged) {
                EXPECT_EQ(Null()->Draws()[0].World.m[3][2], 50.0f) << "its own matrix";
            }
        }
    }
    // The translucent walk culls first: shown and in view, then drawn.
    struct Cull {
        const char* szWhat;
        float fZ;
        bool bShown, bDrawn;
    };
    for (const Cull& c : {Cull{"ahead", 50, true, true}, Cull{"behind", -50, true, false},
                          Cull{"hidden", 50, false, false}, Cull{"beyond the view distance", 1100, true, false}}) {
        SCOPED_TRACE(c.szWhat);
        // The flag starts as the opposite of the expected result, so a pass shows that the walk
        // wrote it. Here it is an output of the culling, while m_bShown is the input.
        i->m_abRenderFlags[QvRenderFlag_Visible] = !c.bDrawn;
        i->m_bShown = c.bShown;
        QvMat4Translation(i->m_WorldMatrix, 0, 0, c.fZ);
        Null()->ClearDraws();
        QvScene.Walk(QvSceneWalk_Translucents);
        EXPECT_EQ(i->m_abRenderFlags[QvRenderFlag_Visible], c.bDrawn);
        EXPECT_EQ(Null()->Draws().size(), c.bDrawn ? 1u : 0u);
    }
    EXPECT_TRUE(m_pScene->RemoveFragmentInst(i));
}

} // namespace
