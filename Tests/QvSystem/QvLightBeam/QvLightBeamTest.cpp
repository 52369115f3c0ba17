// Light beams on the null device: the Type and Inst files in both forms, the
// four-vertex mesh and its material, the quad turned to the camera and faded
// as the view looks along it, the sphere the culling tests, and drawing.
#include "QvSystem/QvLightGlare/LightFixture.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvMaterial/QvMaterial.h"

using namespace Platform::Graphics;
using namespace LightTest;

namespace {

constexpr const char* c_szRay = "Glow\nTwoTechniques\n";

class QvLightBeamTest : public LightFixture {
protected:
    QvLightBeamType* LoadRay() {
        MeshFiles::Write("Assets/LightBeam/Ray.lbm", c_szRay);
        QvLightBeamType* t = nullptr;
        EXPECT_TRUE(QvLightBeam.LoadType(t, "Ray")) << AllMessages();
        return t;
    }
    // A beam from the origin along +x, 10 wide, alphas 200 at the start and
    // 100 at the end, seen from the camera wherever a case puts it.
    QvLightBeamInst* MakeBeam(QvLightBeamType* t) {
        QvLightBeamInst* b = nullptr;
        EXPECT_TRUE(t && t->CreateInst(b, "Beam")) << AllMessages();
        if (!b) return nullptr;
        b->m_vStart = {0, 0, 0};
        b->m_vVector = {100, 0, 0};
        b->m_fHalfWidth = 5.0f;
        b->m_fStartAlpha = 200.0f;
        b->m_fEndAlpha = 100.0f;
        b->m_uColour = 0x00336699u;
        return b;
    }
    static void PlaceCamera(const QvVec3& at) {
        QvCameraInst* c = QvCamera.m_pCurrentInst;
        ASSERT_NE(c, nullptr);
        c->m_vPos = at;
        c->Update();
    }
};

TEST_F(QvLightBeamTest, TypeAndInstFilesRoundTripInBothForms) {
    QvLightBeamType* t = LoadRay();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->m_pTexture, nullptr);
    ASSERT_NE(t->m_pEffect, nullptr);
    EXPECT_STREQ(t->m_pTexture->m_szName, "Glow");
    EXPECT_STREQ(t->m_pEffect->m_szName, "TwoTechniques");
    MeshFiles::Write("Assets/LightBeam/Spot.lbmi", "False\n1 2 3\n0 -40 0.5\n7.25\n0x00AABBCC\n");
    QvLightBeamInst* b = nullptr;
    ASSERT_TRUE(t->LoadInst(b, "Spot")) << AllMessages();
    EXPECT_FALSE(b->m_bShown);
    EXPECT_EQ(b->m_vStart, (QvVec3{1, 2, 3}));
    EXPECT_EQ(b->m_vVector, (QvVec3{0, -40, 0.5f}));
    EXPECT_EQ(b->m_fHalfWidth, 7.25f);
    EXPECT_EQ(b->m_uColour, 0x00AABBCCu);

    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        const char* name = binary ? "RayBinary" : "RayText";
        QvCopyName(t->m_szName, name);
        QvCopyName(b->m_szName, name);
        ASSERT_TRUE(t->Save()) << AllMessages();
        ASSERT_TRUE(b->Save()) << AllMessages();
        QvCopyName(t->m_szName, "Ray");
        if (!binary) {
            EXPECT_EQ(ReadText("Assets/LightBeam/RayText.lbm"), "Glow\r\nTwoTechniques\r\n");
            EXPECT_EQ(ReadText("Assets/LightBeam/RayText.lbmi"),
                      "False\r\n      1.0000       2.0000       3.0000\r\n      0.0000     -40.0000       0.5000\r\n"
                      "      7.2500\r\n0x00AABBCC\r\n");
        }
        QvLightBeamType* back = nullptr;
        ASSERT_TRUE(QvLightBeam.LoadType(back, name)) << AllMessages();
        ASSERT_NE(back, t) << "loaded from the file";
        EXPECT_EQ(back->m_pTexture, t->m_pTexture);
        EXPECT_EQ(back->m_pEffect, t->m_pEffect);
        QvLightBeamInst* again = nullptr;
        ASSERT_TRUE(back->LoadInst(again, name)) << AllMessages();
        EXPECT_EQ(again->m_bShown, b->m_bShown);
        EXPECT_EQ(again->m_vStart, b->m_vStart);
        EXPECT_EQ(again->m_vVector, b->m_vVector);
        EXPECT_EQ(again->m_fHalfWidth, b->m_fHalfWidth);
        EXPECT_EQ(again->m_uColour, b->m_uColour);
    }

    m_Messages.clear();
    QvLightBeamType* missing = nullptr;
    EXPECT_FALSE(QvLightBeam.LoadType(missing, "Missing"));
    EXPECT_TRUE(HasMessage("[QvLightBeam] (Type Load) Type \"Missing\" load failed!")) << AllMessages();
    MeshFiles::Write("Assets/LightBeam/Dark.lbm", "NoSuchTexture\nNULL\n");
    EXPECT_FALSE(QvLightBeam.LoadType(missing, "Dark")) << "a texture that cannot be loaded";
}

TEST_F(QvLightBeamTest, TheMeshIsAQuadOfTwoFacesWithAnEmissiveBlendedMaterial) {
    QvLightBeamType* t = LoadRay();
    QvLightBeamInst* b = MakeBeam(t);
    ASSERT_NE(b, nullptr);
    const QvDynMeshType* m = b->m_pMesh;
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->m_szName, "LightBeam QvDynMesh Type (for QvLightBeam Inst \"Beam\")");
    EXPECT_EQ(m->m_iMaxVerts, 4);
    EXPECT_EQ(m->m_iMaxFaces, 2);
    EXPECT_EQ(m->m_iNumVerts, 4);
    EXPECT_EQ(m->m_iNumFaces, 2);
    const QvVec2 tex[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(m->m_pVerts[k].m_aTex[0], tex[k]) << k;
    const uint16_t faces[6] = {0, 1, 3, 1, 2, 3};
    ASSERT_GE(m->m_pIndBuf->m_pIndBuf->Size(), sizeof faces);
    EXPECT_EQ(std::memcmp(m->m_pIndBuf->m_pIndBuf->m_Data.data(), faces, sizeof faces), 0) << "in the index buffer";

    const QvMaterialInst* material = m->m_pMaterial;
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->m_szName, "Light Beam");
    EXPECT_TRUE(material->m_bTwoSided);
    EXPECT_TRUE(material->m_bEmissiveFromVertexColour);
    EXPECT_TRUE(material->m_bAlphaBlend);
    EXPECT_EQ(material->m_Material.Diffuse.a, 0.25f);
    EXPECT_EQ(material->m_iTextureCount, 1);
    EXPECT_EQ(material->m_pTextures[0], t->m_pTexture);
    EXPECT_EQ(material->m_pEffect, t->m_pEffect);

    // A Type without references: the mesh is built anew from it.
    MeshFiles::Write("Assets/LightBeam/Plain.lbm", "NULL\nNULL\n");
    QvLightBeamType* plain = nullptr;
    ASSERT_TRUE(QvLightBeam.LoadType(plain, "Plain")) << AllMessages();
    const int32_t textureRefs = t->m_pTexture->m_iRefs;
    ASSERT_TRUE(b->SetLightBeamType(plain));
    EXPECT_EQ(t->m_iInsts, 0);
    EXPECT_EQ(plain->m_iInsts, 1);
    EXPECT_EQ(b->m_pMesh->m_pMaterial->m_pTextures[0], nullptr);
    EXPECT_EQ(t->m_pTexture->m_iRefs, textureRefs - 1) << "the old material's reference went with it";
    EXPECT_EQ(QvDynMesh.m_iTypeCount, 1);
    ASSERT_TRUE(b->Release());
    EXPECT_EQ(QvDynMesh.m_iTypeCount, 0);
    EXPECT_EQ(QvMaterial.m_iInstCount, 0);

    m_Messages.clear();
    NullSettings().FailCountdown[(int)NullFailure::CreateBuffer] = 1;
    QvLightBeamInst* none = nullptr;
    EXPECT_FALSE(plain->CreateInst(none, "NoBuffer"));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(QvLightBeam.m_iInstCount, 0);
    EXPECT_EQ(QvDynMesh.m_iTypeCount, 0) << "the half-made mesh went with the Inst";
    EXPECT_EQ(CountMessagesWith("[QvLightBeam]"), 0) << AllMessages();
}

TEST_F(QvLightBeamTest, TheQuadFacesTheCameraAndFadesAsTheViewLooksAlongIt) {
    QvLightBeamInst* b = MakeBeam(LoadRay());
    ASSERT_NE(b, nullptr);
    const float root3 = std::sqrt(3.0f);
    struct Case {
        const char* szWhat;
        QvVec3 vCamera;
        uint32_t uStartAlpha, uEndAlpha;
        QvVec3 vSide; // vertex 1 less the start
    };
    const Case cases[] = {
        {"side-on from +y: full alphas", {0, 50, 0}, 200, 100, {0, 0, 5}},
        {"side-on from +z: turned about the beam", {0, 0, 50}, 200, 100, {0, -5, 0}},
        {"along the beam from behind its start: gone", {-50, 0, 0}, 0, 0, {0, 0, 0}},
        {"along the beam from beyond its end: gone", {300, 0, 0}, 0, 0, {0, 0, 0}},
        {"at 60 degrees: 1 - 1/16, truncated", {50, 50 * root3, 0}, 187, 93, {0, 0, 5}},
        {"on the start: no direction, counted end-on", {0, 0, 0}, 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        PlaceCamera(c.vCamera);
        b->UpdateBeam();
        const QvDynMeshVertex* v = b->m_pMesh->m_pVerts;
        for (int k = 0; k < 4; ++k) {
            EXPECT_FALSE(std::isnan(v[k].m_vPos.x) || std::isnan(v[k].m_vPos.y) || std::isnan(v[k].m_vPos.z)) << k;
            EXPECT_EQ(v[k].m_uColour >> 24, k < 2 ? c.uStartAlpha : c.uEndAlpha) << k;
            EXPECT_EQ(v[k].m_uColour & 0xFFFFFFu, 0x336699u) << k;
        }
        const QvVec3 start = {0, 0, 0}, end = {100, 0, 0};
        const QvVec3 expected[4] = {start - c.vSide, start + c.vSide, end + c.vSide, end - c.vSide};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(v[k].m_vPos.x, expected[k].x, 1e-4f) << k;
            EXPECT_NEAR(v[k].m_vPos.y, expected[k].y, 1e-4f) << k;
            EXPECT_NEAR(v[k].m_vPos.z, expected[k].z, 1e-4f) << k;
        }
        uint32_t buffered = 0;
        std::memcpy(&buffered, b->m_pMesh->m_pVertBuf->m_pVertBuf->m_Data.data() + 2 * 52 + 24, 4);
        EXPECT_EQ(buffered, v[2].m_uColour) << "the vertex buffer was refilled";
    }
}

TEST_F(QvLightBeamTest, AlphasBeyondTheByteOrNotANumberStayWithinIt) {
    QvLightBeamInst* b = MakeBeam(LoadRay());
    ASSERT_NE(b, nullptr);
    PlaceCamera({0, 50, 0}); // side-on: nothing faded
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* szWhat;
        float fStartAlpha;
        QvVec3 vVector;
        uint32_t uStartAlpha;
    };
    const Case cases[] = {
        {"above 255", 300.0f, {100, 0, 0}, 255},
        {"below 0", -20.0f, {100, 0, 0}, 0},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), {100, 0, 0}, 0},
        {"a vector of no finite length makes the fade no number", 200.0f, {inf, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        b->m_fStartAlpha = c.fStartAlpha;
        b->m_vVector = c.vVector;
        b->UpdateBeam();
        EXPECT_EQ(b->m_pMesh->m_pVerts[0].m_uColour, (c.uStartAlpha << 24) | 0x336699u);
    }
}

TEST_F(QvLightBeamTest, CullingTestsTheSphereAboutTheBeamNotTheWorldOrigin) {
    QvLightBeamInst* b = MakeBeam(LoadRay());
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(m_pScene->AddLightBeamInst(b));
    // The camera at the origin looks along +z; the view distance is 1000.
    struct Case {
        const char* szWhat;
        bool bShown;
        QvVec3 vStart, vVector;
        bool bVisible;
    };
    const Case cases[] = {
        {"in front", true, {-50, 0, 300}, {100, 0, 0}, true},
        {"hidden", false, {-50, 0, 300}, {100, 0, 0}, false},
        {"behind the camera, though the origin is where the camera stands", true, {-50, 0, -300}, {100, 0, 0}, false},
        {"its middle beyond the view distance, its near end within", true, {0, 0, 950}, {0, 0, 300}, true},
        {"its near end beyond too", true, {0, 0, 1200}, {0, 0, 300}, false},
        {"its width reaching into range", true, {-50, 0, 1053}, {100, 0, 0}, true},
        {"its width not reaching", true, {-50, 0, 1057}, {100, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        b->m_bShown = c.bShown;
        b->m_vStart = c.vStart;
        b->m_vVector = c.vVector;
        b->UpdateBeam();
        Null()->ClearDraws();
        QvScene.Walk(QvSceneWalk_BeamVisibility);
        EXPECT_EQ(b->m_bVisible, c.bVisible);
        QvScene.Walk(QvSceneWalk_Beams);
        EXPECT_EQ(Null()->Draws().size(), c.bVisible ? 1u : 0u) << "a hidden or culled beam is never drawn";
    }
}

TEST_F(QvLightBeamTest, TheBeamIsDrawnAdditivelyWithoutDepthWritesAndTheStatesComeBack) {
    QvLightBeamInst* b = MakeBeam(LoadRay());
    ASSERT_NE(b, nullptr);
    b->m_vStart = {-50, 0, 300};
    b->UpdateBeam();
    b->Cull();
    ASSERT_TRUE(b->m_bVisible);
    Null()->ClearDraws();
    b->Render();
    ASSERT_EQ(Null()->Draws().size(), 1u) << AllMessages();
    const NullDrawRecord& d = Null()->Draws()[0];
    EXPECT_EQ(d.RenderStates[RS_ZWRITEENABLE], 0u);
    EXPECT_EQ(d.RenderStates[RS_SRCBLEND], (uint32_t)BLEND_SRCALPHA);
    EXPECT_EQ(d.RenderStates[RS_DESTBLEND], (uint32_t)BLEND_ONE);
    EXPECT_EQ(d.RenderStates[RS_ALPHABLENDENABLE], 1u);
    EXPECT_EQ(d.RenderStates[RS_CULLMODE], (uint32_t)CULL_NONE) << "two-sided";
    EXPECT_EQ(d.RenderStates[RS_EMISSIVEMATERIALSOURCE], (uint32_t)MCS_COLOR1);
    EXPECT_EQ(d.World.m[3][0], 0.0f) << "the vertices are in world space";
    EXPECT_EQ(d.Call.uPrimitiveCount, 2u);
    uint32_t zwrite = 0, dest = 0;
    QvGraph9.m_pD3DDevice->GetRenderState(RS_ZWRITEENABLE, &zwrite);
    QvGraph9.m_pD3DDevice->GetRenderState(RS_DESTBLEND, &dest);
    EXPECT_EQ(zwrite, 1u);
    EXPECT_EQ(dest, (uint32_t)BLEND_INVSRCALPHA);
}

} // namespace
