/*
 * Builds one square of two triangles at a fixed place on the pitch, gives it a translucent
 * material and puts the advert's texture on it. Init does this once and records in m_bHasContent
 * whether there is a picture to show; Render draws nothing while that flag is false.
 */
#include "Game/Game/PitchOverlays/AdPitchOverlay.h"

#include "Game/Game/AdvertisingServices.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMaths/QvMaths.h"

CAdPitchOverlay AdPitchOverlay;

bool CAdPitchOverlay::Init() {
    // Frees the mesh of an earlier Init, whose pointer CreateType would otherwise overwrite.
    Release();
    if (!QvDynMesh.CreateType(m_pMesh, "AdPitchOverlay", 4, 2)) return false;
    const float h = c_fHalfSize;
    const QvVec3 corners[4] = {{-h, -h, c_fHeight}, {h, -h, c_fHeight}, {h, h, c_fHeight}, {-h, h, c_fHeight}};
    const QvVec2 tex[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    QvDynMeshVertex* v = m_pMesh->m_pVerts;
    for (int32_t i = 0; i < 4; ++i) {
        v[i].m_vPos = corners[i];
        v[i].m_vNormal = {0.0f, 0.0f, 1.0f};
        v[i].m_aTex[0] = tex[i];
        v[i].m_uColour = 0xFFFFFFFFu;
    }
    // Both triangles share the diagonal from corner 1 to corner 3 and together cover the square.
    m_pMesh->m_pFaces[0] = {{0, 1, 3}};
    m_pMesh->m_pFaces[1] = {{1, 2, 3}};
    m_pMesh->m_iNumVerts = 4;
    m_pMesh->m_iNumFaces = 2;
    if (!m_pMesh->UpdateIndBuf() || !m_pMesh->UpdateVertBuf()) return false;
    if (!m_pMesh->CreateMaterialInst("AdPitchOverlay")) return false;
    QvMaterialInst* material = m_pMesh->m_pMaterial;
    material->m_bTwoSided = true;
    material->m_bAlphaBlend = true;
    material->m_Material.Ambient = {1.0f, 1.0f, 1.0f, c_fAlpha};
    material->m_Material.Diffuse = {1.0f, 1.0f, 1.0f, c_fAlpha};
    if (!material->LoadEffectType("SM2_3D_AmbCol_DiffTex")) return false;
    // No advert for the surface is no failure: the square is not drawn.
    m_bHasContent = AdvertisingServices.LoadAdContent(c_szSlot);
    if (m_bHasContent) {
        material->SetTexture0Type(AdvertisingServices.SurfaceTexture(c_szSlot));
        // Content can load without yielding a texture; the flag then drops back to false, so the
        // square is not drawn bare.
        m_bHasContent = material->m_pTextures[0] != nullptr;
    }
    m_iActiveAdID = AdvertisingServices.GetActiveAdIDForSlot(c_szSlot);
    return true;
}

void CAdPitchOverlay::Release() {
    if (m_bHasContent) AdvertisingServices.ReleaseAdContent(c_szSlot);
    m_bHasContent = false;
    m_iActiveAdID = 0;
    if (m_pMesh) {
        if (m_pMesh->m_pMaterial) m_pMesh->m_pMaterial->SetTexture0Type(nullptr);
        m_pMesh->Release();
    }
    m_pMesh = nullptr;
}

void CAdPitchOverlay::Render() {
    if (!m_bHasContent || !m_pMesh) return;
    // The corners already hold their final pitch coordinates, so the mesh is drawn untransformed.
    QvMat4 identity;
    QvMat4Identity(identity);
    m_pMesh->Render(identity);
}
