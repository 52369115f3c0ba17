/*
 * Collects up to ten lines per step and draws them in one call from a single dynamic mesh. Normals
 * and faces are the same for each line and are laid down at set-up, so Render rewrites just
 * positions, colours and counts. Rendering leaves the queue as it is: the same lines are drawn
 * again until Reset empties it.
 */
#include "Control/PitchMarkers/PitchLine.h"

#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"

CPitchLine PitchLine;

namespace {

constexpr int32_t c_iVertsPerLine = 4;
constexpr int32_t c_iFacesPerLine = 2;

} // namespace

bool CPitchLine::Init() {
    Release(); // a second match set-up makes them afresh
    if (!QvDynMesh.CreateType(m_pDynMeshType, "PitchLine", c_iMaxLines * c_iVertsPerLine,
                              c_iMaxLines * c_iFacesPerLine))
        return false;
    for (int32_t i = 0; i < c_iMaxLines * c_iVertsPerLine; ++i) m_pDynMeshType->m_pVerts[i].m_vNormal = {0.0f, 0.0f, 1.0f};
    BuildFaces();
    if (!m_pDynMeshType->CreateMaterialInst("PitchLine")) return false;
    QvMaterialInst* material = m_pDynMeshType->m_pMaterial;
    material->m_bTwoSided = true;
    material->m_bEmissiveFromVertexColour = true;
    material->m_bAlphaBlend = true;
    return material->LoadEffectType("SM2_3D_VertCol");
}

void CPitchLine::BuildFaces() {
    for (int32_t i = 0; i < c_iMaxLines; ++i) {
        // Line i owns vertices 4i to 4i + 3 and faces 2i and 2i + 1. For i = 2, b is 8 and faces 4
        // and 5 are (8, 9, 11) and (9, 10, 11), the two halves of one quad.
        const uint16_t b = (uint16_t)(c_iVertsPerLine * i);
        QvDynMeshFace* f = &m_pDynMeshType->m_pFaces[c_iFacesPerLine * i];
        f[0] = {{b, (uint16_t)(b + 1), (uint16_t)(b + 3)}};
        f[1] = {{(uint16_t)(b + 1), (uint16_t)(b + 2), (uint16_t)(b + 3)}};
    }
    // The count is set to all 20 faces before the index upload; Render lowers it to the lines in
    // use.
    m_pDynMeshType->m_iNumFaces = c_iMaxLines * c_iFacesPerLine;
    m_pDynMeshType->UpdateIndBuf();
}

void CPitchLine::RestoreIndexBuffer() {
    if (m_pDynMeshType) BuildFaces();
}

void CPitchLine::Release() {
    if (m_pDynMeshType) m_pDynMeshType->Release();
    m_pDynMeshType = nullptr;
}

void CPitchLine::AddLine(const QvVec3& from, const QvVec3& to, uint32_t colour) {
    // An eleventh line is dropped silently, which keeps the write inside the array.
    if (m_iNumLines >= c_iMaxLines) return;
    m_aLines[m_iNumLines++] = {{from.x, from.y, c_fHeight}, {to.x, to.y, c_fHeight}, colour};
}

void CPitchLine::Render() {
    if (!m_pDynMeshType || m_iNumLines <= 0) return;
    QvDynMeshVertex* v = m_pDynMeshType->m_pVerts;
    for (int32_t i = 0; i < m_iNumLines; ++i) {
        const SLine& line = m_aLines[i];
        // A line without length keeps a side of nothing: its quad is its two ends.
        QvVec3 n;
        QvVec3Normalize(n, line.vTo - line.vFrom);
        // The direction turned a quarter in the pitch plane and scaled to the half width. A line
        // from (0, 0) to (100, 0) has n = (1, 0, 0) and side = (0, 5, 0), so its corners lie at y
        // = -5 and y = 5. Both ends share one height, so n.z adds nothing.
        const QvVec3 side = {-c_fHalfWidth * n.y, c_fHalfWidth * n.x, n.z};
        const QvVec3 corners[c_iVertsPerLine] = {line.vFrom - side, line.vFrom + side, line.vTo + side, line.vTo - side};
        for (int32_t k = 0; k < c_iVertsPerLine; ++k) {
            v[c_iVertsPerLine * i + k].m_vPos = corners[k];
            v[c_iVertsPerLine * i + k].m_uColour = line.uColour;
        }
    }
    m_pDynMeshType->m_iNumVerts = c_iVertsPerLine * m_iNumLines;
    m_pDynMeshType->m_iNumFaces = c_iFacesPerLine * m_iNumLines;
    m_pDynMeshType->UpdateVertBuf();
    QvMat4 identity;
    QvMat4Identity(identity);
    const bool fixed = !QvConfig.ProgrammablePipeline;
    // The fixed pipeline takes its diffuse from the material by default, so it is switched to the
    // vertex colour for this draw and put back for whatever follows.
    if (fixed) QvGraph9.SetDiffuseMaterialSource(Platform::Graphics::MCS_COLOR1);
    m_pDynMeshType->Render(identity);
    if (fixed) QvGraph9.SetDiffuseMaterialSource(Platform::Graphics::MCS_MATERIAL);
}
