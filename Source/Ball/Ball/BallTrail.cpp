/*
 * Keeps the ball's recent positions and draws them as two crossed ribbons that narrow and fade
 * with age. Update pushes the current position to the front of the history; Render rebuilds the
 * vertices from it on each call, while the faces are built once by LoadAssets and only their count
 * varies.
 */
#include "Ball/Ball/BallTrail.h"

#include "Ball/Ball/Ball.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"

CBallTrail BallTrail;

bool CBallTrail::LoadAssets() {
    if (!QvDynMesh.CreateType(m_pDynMeshType, "BallTrail", c_iMaxVerts, c_iMaxFaces)) return false;
    BuildFaces();
    if (!m_pDynMeshType->CreateMaterialInst("BallTrail")) return false;
    QvMaterialInst* material = m_pDynMeshType->m_pMaterial;
    material->m_bTwoSided = true;
    material->m_bEmissiveFromVertexColour = true;
    material->m_bAlphaBlend = true;
    return material->LoadEffectType("SM2_3D_VertCol");
}

// Two ribbons: one through vertices 0 and 1 of each ring of four, one through 2 and 3.
void CBallTrail::BuildFaces() {
    // 48 steps join 49 rings; the last one starts at vertex 188 and reaches 195, the end of the
    // 196 vertices.
    for (int32_t k = 0; k < c_iMaxFaces / 4; ++k) {
        const uint16_t b = (uint16_t)(4 * k);
        QvDynMeshFace* f = &m_pDynMeshType->m_pFaces[4 * k];
        f[0] = {{b, (uint16_t)(b + 4), (uint16_t)(b + 1)}};
        f[1] = {{(uint16_t)(b + 4), (uint16_t)(b + 5), (uint16_t)(b + 1)}};
        f[2] = {{(uint16_t)(b + 2), (uint16_t)(b + 6), (uint16_t)(b + 3)}};
        f[3] = {{(uint16_t)(b + 6), (uint16_t)(b + 7), (uint16_t)(b + 3)}};
    }
    m_pDynMeshType->m_iNumFaces = c_iMaxFaces;
    m_pDynMeshType->UpdateIndBuf();
}

// Render lowers m_iNumFaces to what it draws, so the full count is put back before the index data
// goes up again.
void CBallTrail::RestoreIndexBuffer() {
    if (!m_pDynMeshType) return;
    m_pDynMeshType->m_iNumFaces = c_iMaxFaces;
    m_pDynMeshType->UpdateIndBuf();
}

void CBallTrail::Release() {
    if (m_pDynMeshType) m_pDynMeshType->Release();
    m_pDynMeshType = nullptr;
}

void CBallTrail::Update() {
    if (!m_bEnabled) return;
    // With 3 entries the shift fills entry 3; with 50 it stops at 49 and the oldest position drops
    // out.
    const int32_t last = m_iCount < c_iMaxPositions ? m_iCount : c_iMaxPositions - 1;
    for (int32_t i = last; i >= 1; --i) m_avPositions[i] = m_avPositions[i - 1];
    m_avPositions[0] = Ball.GetPos();
    if (m_iCount < c_iMaxPositions) ++m_iCount;
}

void CBallTrail::Render() {
    if (!m_bEnabled || !m_pDynMeshType) return;
    float w = c_fHalfWidth;
    float a = c_fAlpha;
    const QvVec3 up = {0.0f, 0.0f, 1.0f};
    QvDynMeshVertex* v = m_pDynMeshType->m_pVerts;
    for (int32_t i = 1; i < m_iCount; ++i) {
        const QvVec3& n = m_avPositions[i - 1];
        const QvVec3& o = m_avPositions[i];
        QvVec3 d, s1, s2;
        QvVec3Normalize(d, n - o);
        // s1 points sideways and s2 is square to both it and the flight, so their sum and
        // difference are the diagonals of an X. Neither is normalised again, so a steep flight
        // gives a narrower ribbon.
        QvVec3Cross(s1, d, up);
        QvVec3Cross(s2, s1, d);
        const QvVec3 A = (s1 + s2) * w;
        const QvVec3 B = (s1 - s2) * w;
        const uint32_t alpha = a > 0.0f ? (uint32_t)a : 0u;
        const uint32_t colour = (alpha << 24) | 0xFFFFFFu;
        QvDynMeshVertex* ring = &v[4 * (i - 1)];
        const QvVec3 corners[4] = {n + A, n - A, n + B, n - B};
        for (int32_t k = 0; k < 4; ++k) {
            ring[k].m_vPos = corners[k];
            ring[k].m_uColour = colour;
        }
        // Ring 48, the oldest, ends at half-width 16 - 48 * 0.24 = 4.48 and alpha 2.
        w -= c_fHalfWidthStep;
        a -= 1.0f;
    }
    m_pDynMeshType->m_iNumVerts = m_iCount > 1 ? 4 * (m_iCount - 1) : 0;
    // Faces need two rings, hence three positions: 3 give 4 faces, 50 give 192, and fewer than 3
    // are cut to none.
    const int32_t faces = 4 * m_iCount - 8;
    m_pDynMeshType->m_iNumFaces = faces > 0 ? faces : 0;
    m_pDynMeshType->UpdateVertBuf();
    QvMat4 identity;
    QvMat4Identity(identity);
    // Additive, and on the fixed pipeline lit by the vertex colours.
    const bool fixed = !QvConfig.ProgrammablePipeline;
    QvGraph9.SetDestBlend(Platform::Graphics::BLEND_ONE);
    if (fixed) QvGraph9.SetDiffuseMaterialSource(Platform::Graphics::MCS_COLOR1);
    m_pDynMeshType->Render(identity);
    QvGraph9.SetDestBlend(Platform::Graphics::BLEND_INVSRCALPHA);
    if (fixed) QvGraph9.SetDiffuseMaterialSource(Platform::Graphics::MCS_MATERIAL);
}
