/*
 * Builds and draws an upright target sign: a textured square inside a ring of 32 segments, sharing
 * one dynamic mesh. Set-up fixes the faces, texture coordinates and material; Place moves the
 * vertices for the current centre and radius, and Render draws them where they were last put.
 * Visibility is a separate flag that Place does not touch, so the owner sets it as well.
 */
#include "Control/PitchMarkers/ShootAimer.h"

#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

CShootAimer ShootAimer;

namespace {

constexpr int32_t c_iFirstRingVert = 4;
constexpr float c_fMaterialFactor = 0.5f;

// Vertices 0 to 3 are the square; segment k then has its outer vertex at 4 + 2k and its inner one
// right after. The modulo closes the ring: k = 31 gives 66 and 67, k = 32 gives 4 and 5 again.
int32_t OuterVert(int32_t k) { return c_iFirstRingVert + 2 * (k % CShootAimer::c_iSegments); }
int32_t InnerVert(int32_t k) { return OuterVert(k) + 1; }

void SegmentAngle(int32_t k, float& cosine, float& sine) {
    // One full turn over 32 steps: k = 8 is a quarter turn, with cosine 0 and sine 1.
    QvSinCos((float)k * QvTwoPi / (float)CShootAimer::c_iSegments, sine, cosine);
}

} // namespace

bool CShootAimer::Init() {
    Release(); // a second match set-up makes them afresh
    if (!QvDynMesh.CreateType(m_pDynMeshType, "ShootAimer", c_iNumVerts, c_iNumFaces)) return false;
    QvDynMeshVertex* v = m_pDynMeshType->m_pVerts;
    const QvVec2 squareTex[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int32_t i = 0; i < 4; ++i) v[i].m_aTex[0] = squareTex[i];
    for (int32_t k = 0; k < c_iSegments; ++k) {
        float c, s;
        SegmentAngle(k, c, s);
        // Texture coordinates follow the ring's own circle, radius 1 outside and 0.85 inside. They
        // are fixed here, so the texture stretches with the ring when Place changes its radius.
        v[OuterVert(k)].m_aTex[0] = {c, s};
        v[InnerVert(k)].m_aTex[0] = {c_fInnerTexScale * c, c_fInnerTexScale * s};
    }
    for (int32_t i = 0; i < c_iNumVerts; ++i) {
        v[i].m_uColour = 0xFFFFFFFFu;
        v[i].m_vNormal = {0.0f, 0.0f, 1.0f};
    }
    QvDynMeshFace* f = m_pDynMeshType->m_pFaces;
    f[0] = {{0, 1, 3}};
    f[1] = {{1, 2, 3}};
    for (int32_t k = 0; k < c_iSegments; ++k) {
        const uint16_t o0 = (uint16_t)OuterVert(k), i0 = (uint16_t)InnerVert(k);
        const uint16_t o1 = (uint16_t)OuterVert(k + 1), i1 = (uint16_t)InnerVert(k + 1);
        // Two triangles per segment, after the square's two. The last segment fills faces 64 and
        // 65 with (66, 4, 67) and (4, 5, 67), which joins it to the first and makes 66 in all.
        f[2 + 2 * k] = {{o0, o1, i0}};
        f[3 + 2 * k] = {{o1, i1, i0}};
    }
    m_pDynMeshType->m_iNumVerts = c_iNumVerts;
    m_pDynMeshType->m_iNumFaces = c_iNumFaces;
    m_pDynMeshType->UpdateIndBuf();
    m_pDynMeshType->UpdateVertBuf();
    if (!m_pDynMeshType->CreateMaterialInst("ShootAimer")) return false;
    QvMaterialInst* material = m_pDynMeshType->m_pMaterial;
    material->m_bTwoSided = true;
    material->m_bAlphaBlend = true;
    material->m_Material.Emissive = {1.0f, 1.0f, 1.0f, c_fMaterialFactor};
    material->m_Material.Diffuse.a = c_fMaterialFactor;
    return material->LoadEffectType("SM2_3D_EmisCol_DiffTex") && material->LoadTexture0Type("Game/General/ShootAimer");
}

void CShootAimer::Release() {
    if (m_pDynMeshType) m_pDynMeshType->Release();
    m_pDynMeshType = nullptr;
}

void CShootAimer::Place(const QvVec3& c, float radius) {
    if (!m_pDynMeshType) return;
    QvDynMeshVertex* v = m_pDynMeshType->m_pVerts;
    const float h = c_fSquareHalfSize;
    // Corners go round in the order of the texture coordinates given in Init; another order would
    // twist the image.
    v[0].m_vPos = {c.x, c.y - h, c.z - h};
    v[1].m_vPos = {c.x, c.y + h, c.z - h};
    v[2].m_vPos = {c.x, c.y + h, c.z + h};
    v[3].m_vPos = {c.x, c.y - h, c.z + h};
    // The radius has a floor: 20 gives a ring from 35 to 50, 60 gives one from 60 to 75. At the
    // smallest ring the square's corners, about 49.5 from the centre, still lie within the outer
    // edge.
    const float inner = radius > c_fMinInnerRadius ? radius : c_fMinInnerRadius;
    const float outer = inner + c_fRingWidth;
    for (int32_t k = 0; k < c_iSegments; ++k) {
        float cs, sn;
        SegmentAngle(k, cs, sn);
        v[OuterVert(k)].m_vPos = {c.x, c.y + cs * outer, c.z + sn * outer};
        v[InnerVert(k)].m_vPos = {c.x, c.y + cs * inner, c.z + sn * inner};
    }
    m_pDynMeshType->UpdateVertBuf();
}

// Once blended over the scene, once more added to it: a bright core that
// still shows what lies behind.
void CShootAimer::Render() {
    if (!m_bVisible || !m_pDynMeshType) return;
    using namespace Platform::Graphics;
    // Texture coordinates run from -1 to 1 around the centre. Mirroring makes -0.5 sample the same
    // texel as 0.5, so the four quarters come out symmetrical; wrapping would not.
    QvGraph9.SetAddressU(0, TADDRESS_MIRROR);
    QvGraph9.SetAddressV(0, TADDRESS_MIRROR);
    QvMat4 identity;
    QvMat4Identity(identity);
    QvGraph9.SetDestBlend(BLEND_INVSRCALPHA);
    m_pDynMeshType->Render(identity);
    QvGraph9.SetDestBlend(BLEND_ONE);
    m_pDynMeshType->Render(identity);
    // Blend and addressing are device state, so they are set back for the draws that follow.
    QvGraph9.SetDestBlend(BLEND_INVSRCALPHA);
    QvGraph9.SetAddressU(0, TADDRESS_WRAP);
    QvGraph9.SetAddressV(0, TADDRESS_WRAP);
}
