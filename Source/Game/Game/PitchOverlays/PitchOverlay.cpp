/*
 * Keeps one four-cornered mesh and rewrites its corners whenever another zone is to be shown.
 * ShowCircle and ShowRectangle both end in SetRectangle, which cuts the zone to the play area,
 * picks the picture and uploads the vertices. Neither makes the zone visible: that is the separate
 * m_bShown flag, set through SetShown and tested by Render.
 */
#include "Game/Game/PitchOverlays/PitchOverlay.h"

#include <algorithm>

#include "MatchCore/Pitch/Pitch.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTexture/QvTexture.h"

CPitchOverlay PitchOverlay;

namespace {

constexpr int32_t c_iNumVerts = 4, c_iNumFaces = 2;

// Where x lies between a and b, 0 at a and 1 at b.
float Fraction(float x, float a, float b) { return b != a ? (x - a) / (b - a) : 0.0f; }

} // namespace

bool CPitchOverlay::CreateMesh() {
    Release();
    if (!QvDynMesh.CreateType(m_pMesh, "PitchOverlay", c_iNumVerts, c_iNumFaces)) return false;
    QvDynMeshVertex* v = m_pMesh->m_pVerts;
    for (int32_t i = 0; i < c_iNumVerts; ++i) {
        v[i].m_vNormal = {0.0f, 0.0f, 1.0f};
        v[i].m_uColour = 0xFFFFFFFFu;
    }
    m_pMesh->m_pFaces[0] = {{0, 1, 3}};
    m_pMesh->m_pFaces[1] = {{1, 2, 3}};
    m_pMesh->m_iNumVerts = c_iNumVerts;
    m_pMesh->m_iNumFaces = c_iNumFaces;
    // Only the indices are uploaded here, as they stay the same; positions and texture coordinates
    // come with SetRectangle, which uploads the vertices itself.
    return m_pMesh->UpdateIndBuf();
}

bool CPitchOverlay::Init() {
    if (!CreateMesh()) return false;
    if (!m_pMesh->CreateMaterialInst("PitchOverlay")) return false;
    QvMaterialInst* material = m_pMesh->m_pMaterial;
    material->m_bTwoSided = true;
    material->m_bAlphaBlend = true;
    material->m_Material.Emissive = {1.0f, 1.0f, 1.0f, c_fAlpha};
    material->m_Material.Diffuse.a = c_fAlpha;
    if (!material->LoadEffectType("SM2_3D_EmisCol_DiffTex")) return false;
    if (!QvTexture.LoadType(m_pCircleTexture, "Game/PitchOverlay/Circle", true)) return false;
    if (!QvTexture.LoadType(m_pRectangleTexture, "Game/PitchOverlay/Rectangle", true)) return false;
    return true;
}

void CPitchOverlay::Release() {
    if (m_pRectangleTexture) m_pRectangleTexture->Release();
    m_pRectangleTexture = nullptr;
    if (m_pCircleTexture) m_pCircleTexture->Release();
    m_pCircleTexture = nullptr;
    if (m_pMesh) m_pMesh->Release();
    m_pMesh = nullptr;
    // After a new Init the overlay stays hidden until SetShown(true).
    m_bShown = 0;
}

void CPitchOverlay::ShowCircle(const QvVec3& centre, float radius) {
    // The circle is a picture laid over its bounding square, with sides of twice the radius;
    // centre.z is not used, as the height is fixed.
    SetRectangle({centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}, m_pCircleTexture);
}

void CPitchOverlay::ShowRectangle(const QvVec2& min, const QvVec2& max) { SetRectangle(min, max, m_pRectangleTexture); }

// Clamped to the play area, the picture measured in the whole rectangle: a
// zone cut by a line shows its part of the picture, not all of it squeezed.
void CPitchOverlay::SetRectangle(const QvVec2& a, const QvVec2& b, QvTextureType* texture) {
    if (!m_pMesh) return;
    const QvVec2 lo = Pitch.PlayAreaMinPos(), hi = Pitch.PlayAreaMaxPos();
    const QvVec2 c1 = {std::max(a.x, lo.x), std::max(a.y, lo.y)};
    const QvVec2 c2 = {std::min(b.x, hi.x), std::min(b.y, hi.y)};
    // With a play area starting at x = 0, a zone from -150 to 250 is cut to 0..250, so u1 = 150 /
    // 400 = 0.375 and u2 = 1: the left 37.5% of the picture is left out. A zone of no width gets 0
    // for both instead of a division by zero.
    const float u1 = Fraction(c1.x, a.x, b.x), u2 = Fraction(c2.x, a.x, b.x);
    const float v1 = Fraction(c1.y, a.y, b.y), v2 = Fraction(c2.y, a.y, b.y);
    QvDynMeshVertex* v = m_pMesh->m_pVerts;
    v[0].m_vPos = {c1.x, c1.y, c_fHeight};
    v[1].m_vPos = {c2.x, c1.y, c_fHeight};
    v[2].m_vPos = {c2.x, c2.y, c_fHeight};
    v[3].m_vPos = {c1.x, c2.y, c_fHeight};
    v[0].m_aTex[0] = {u1, v1};
    v[1].m_aTex[0] = {u2, v1};
    v[2].m_aTex[0] = {u2, v2};
    v[3].m_aTex[0] = {u1, v2};
    // A mesh made by CreateMesh alone has no material.
    if (m_pMesh->m_pMaterial) m_pMesh->m_pMaterial->SetTexture0Type(texture);
    m_pMesh->UpdateVertBuf();
}

void CPitchOverlay::Render() {
    if (!m_bShown || !m_pMesh) return;
    QvMat4 identity;
    QvMat4Identity(identity);
    m_pMesh->Render(identity);
}
