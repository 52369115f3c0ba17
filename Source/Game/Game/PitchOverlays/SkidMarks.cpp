/*
 * Keeps a pool of textured ground marks in one decal and adds, ages and draws them. Init builds
 * the decal and its material; after that AddMark lays quads, Update ages them once per call and
 * Render rebuilds the mesh before drawing it. Everything hangs on m_pDecal: while it is null the
 * other methods do nothing, so callers need not know whether marks exist.
 */
#include "Game/Game/PitchOverlays/SkidMarks.h"

#include "QvSystem/QvDecal/QvDecal.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMaths/QvMaths.h"

CSkidMarks SkidMarks;

namespace {

constexpr uint32_t c_uMarkColour = 0x00FFFFFF;

} // namespace

bool CSkidMarks::CreateDecal() {
    Release();
    return QvDecal.CreateType(m_pDecal, "SkidMark", c_iCapacity);
}

bool CSkidMarks::Init() {
    if (!CreateDecal()) return false;
    QvDynMeshType* mesh = m_pDecal->m_pDynMesh;
    if (!mesh || !mesh->CreateMaterialInst("SkidMark")) return false;
    QvMaterialInst* material = mesh->m_pMaterial;
    material->m_bAlphaBlend = true;
    material->m_Material.Diffuse = {0.6f, 0.6f, 0.6f, 1.0f};
    material->m_Material.Ambient = {0.4f, 0.4f, 0.4f, 1.0f};
    if (!material->LoadEffectType("SM2_3D_VertCol_Amb_DiffTex")) return false;
    return material->LoadTexture0Type("Game/General/SkidMark");
}

void CSkidMarks::Release() {
    if (m_pDecal) m_pDecal->Release();
    // Cleared so that a second Release, or a late AddMark or Render, finds null and returns.
    m_pDecal = nullptr;
}

void CSkidMarks::AddMark(const QvVec3& pos, const QvVec3& movement) {
    if (!m_pDecal) return;
    const QvVec3 back = pos - movement;
    QvVec3 side = {0.0f, 0.0f, 0.0f};
    const float length = QvVec3Length(movement);
    // Guards the division. A zero movement leaves side at zero, so all four corners fall on pos
    // and the mark has no area.
    if (length > 0.0f) {
        const QvVec3 n = movement / length;
        // The direction turned a quarter turn in the ground plane: a movement of (10, 0, 0) gives
        // side (0, 7.5, 0), so the strip runs from y - 7.5 to y + 7.5.
        side = {-c_fHalfWidth * n.y, c_fHalfWidth * n.x, n.z};
    }
    const QvVec3 corners[4] = {pos + side, pos - side, back - side, back + side};
    const QvVec3 normals[4] = {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}};
    const QvVec2 textures[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    m_pDecal->AddMark(nullptr, corners, normals, textures, c_uMarkColour, c_iLifeSteps);
}

void CSkidMarks::Update() {
    if (m_pDecal) m_pDecal->AgeMarks();
}

void CSkidMarks::Render() {
    if (!m_pDecal) return;
    m_pDecal->RebuildMesh();
    // The corners were stored in world coordinates, so no further transform applies.
    QvMat4 identity;
    QvMat4Identity(identity);
    m_pDecal->Render(identity);
}

void CSkidMarks::Reset() {
    if (m_pDecal) m_pDecal->ClearMarks();
}

void CSkidMarks::RefreshIndexBuffer() {
    if (m_pDecal) m_pDecal->Restore();
}
