/*
 * Draws beams as camera-facing quads, one small mesh for each Inst. CreateParts sets up what stays
 * fixed (faces, texture coordinates, material), and UpdateBeam rewrites the four vertices from the
 * beam's start, vector and width and from the camera. The scene's walkers then call Cull, which
 * decides m_bVisible, and Render, which obeys it. UpdateBeam is not among the walks, so a beam or
 * camera that moved shows its old quad until the owner calls it.
 */
#include "QvSystem/QvLightBeam/QvLightBeam.h"

#include <cmath>
#include <cstdio>

#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvScene/QvSceneView.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace Platform::Graphics;

QvLightBeamSystem QvLightBeam;
QV_REGISTER_LEAK_DUMP(QvLightBeam, QvLeakOrder_Scene + 33);

namespace {

using LongName = char[c_iQvNameSize + 64];

// Vertices 0 and 1 at the start, 2 and 3 at the end; 0 and 3 on one side.
constexpr QvVec2 c_aCornerTex[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// Both triangles share the diagonal from 1 to 3 and wind the same way round.
constexpr QvDynMeshFace c_aFaces[2] = {{{0, 1, 3}}, {{1, 2, 3}}};

// Truncated; a beam read from a file may be of any size or not a number at
// all, and such a product must neither reach the conversion nor spill out of
// the alpha byte.
uint32_t AlphaByte(float alpha) {
    if (!(alpha > 0.0f)) return 0;
    return alpha >= 255.0f ? 255u : (uint32_t)alpha;
}

template <class F>
void ForEachSceneInst(F&& visit) {
    QvForEachSceneInst<QvLightBeamInst>(QvSceneKind_LightBeam, visit);
}

} // namespace

// ---------------------------------------------------------------------------
// Types.

bool QvLightBeamType::Load() {
    return QvLightBeam.LoadTypeFile(*this, [this] {
        const bool ok = QvAssetData.ReadTextureType(m_pTexture);
        return QvAssetData.ReadEffectType(m_pEffect) && ok;
    });
}

bool QvLightBeamType::Save() const {
    return QvLightBeam.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        const bool ok = a.WriteTextureType(m_pTexture) && a.WriteNewLine();
        return a.WriteEffectType(m_pEffect) && a.WriteNewLine() && ok;
    });
}

// ---------------------------------------------------------------------------
// Insts.

QvLightBeamInst::~QvLightBeamInst() { ReleaseParts(); }

// Expects no mesh to be held, which SetLightBeamType sees to by releasing first. On failure
// nothing is undone here: what was made stays in m_pMesh until ReleaseParts.
bool QvLightBeamInst::CreateParts() {
    LongName name;
    std::snprintf(name, sizeof name, "LightBeam QvDynMesh Type (for QvLightBeam Inst \"%s\")", m_szName);
    if (!QvDynMesh.CreateType(m_pMesh, name, 4, 2)) return false;
    for (int k = 0; k < 4; ++k) m_pMesh->m_pVerts[k].m_aTex[0] = c_aCornerTex[k];
    m_pMesh->m_iNumVerts = 4;
    m_pMesh->m_pFaces[0] = c_aFaces[0];
    m_pMesh->m_pFaces[1] = c_aFaces[1];
    m_pMesh->m_iNumFaces = 2;
    // The indices are sent once, as the faces never change afterwards. The material Inst must
    // exist before the reference below is taken.
    if (!m_pMesh->UpdateIndBuf() || !m_pMesh->CreateMaterialInst("Light Beam")) return false;
    QvMaterialInst& m = *m_pMesh->m_pMaterial;
    m.m_bTwoSided = true;
    // The vertex colours that UpdateBeam writes carry the beam's colour and fade, so the material
    // has to take its light from them.
    m.m_bEmissiveFromVertexColour = true;
    m.m_bAlphaBlend = true;
    m.m_Material.Diffuse.a = 0.25f;
    m.m_iTextureCount = 1;
    // An Inst without a Type still gets its mesh, only with no texture or effect set from here.
    if (m_pType) {
        m.SetTextureType(0, m_pType->m_pTexture);
        m.SetEffectType(m_pType->m_pEffect);
    }
    return true;
}

void QvLightBeamInst::ReleaseParts() {
    if (m_pMesh) m_pMesh->Release();
    // Nulled so that a second call, such as the destructor's, does nothing.
    m_pMesh = nullptr;
}

bool QvLightBeamInst::SetLightBeamType(QvLightBeamType* type) {
    // The same Type again keeps the present mesh, so this is no way to pick up a texture or effect
    // changed on the Type.
    if (type == m_pType) return true;
    ReleaseParts();
    // Between the other two steps, because CreateParts takes texture and effect from m_pType.
    SetType(type);
    return CreateParts();
}

// The start and end alphas are not among the fields read; they stay 0, and the beam invisible,
// until the owner sets them.
bool QvLightBeamInst::Load() {
    return QvLightBeam.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadBool(m_bShown);
        ok = a.ReadVec3(m_vStart) && ok;
        ok = a.ReadVec3(m_vVector) && ok;
        ok = a.ReadFloat(m_fHalfWidth) && ok;
        return a.ReadCol(m_uColour) && ok;
    });
}

bool QvLightBeamInst::Save() const {
    return QvLightBeam.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteBool(m_bShown) && a.WriteNewLine();
        ok = a.WriteVec3(m_vStart, 12, 4) && a.WriteNewLine() && ok;
        ok = a.WriteVec3(m_vVector, 12, 4) && a.WriteNewLine() && ok;
        ok = a.WriteFloat(m_fHalfWidth, 12, 4) && a.WriteNewLine() && ok;
        return a.WriteCol(m_uColour, 8) && a.WriteNewLine() && ok;
    });
}

void QvLightBeamInst::UpdateBeam() {
    if (!m_pMesh || m_pMesh->m_iMaxVerts < 4) return;
    const QvVec3& start = m_vStart;
    const QvVec3& along = m_vVector;
    const QvVec3 toCamera = QvSceneView.CameraWorldPos() - start;
    QvVec3 across, side;
    // At right angles to both the beam and the line to the camera, so the quad turns about its own
    // axis. For a beam (0, 0, 10) and a camera 5 along x from the start, side is (0, 1, 0) before
    // scaling, and a half width of 2 puts the edges at y = -2 and 2.
    QvVec3Cross(across, along, toCamera);
    QvVec3Normalize(side, across);
    side *= m_fHalfWidth;
    const QvVec3 end = start + along;
    const QvVec3 positions[4] = {start - side, start + side, end + side, end - side};

    // A camera on the start or a beam of no length gives no direction to
    // compare: the beam then counts as seen end-on rather than dividing by 0.
    const float lengths = QvVec3Length(along) * QvVec3Length(toCamera);
    const float q = lengths > 0.0f ? std::fabs(QvVec3Dot(along, toCamera)) / lengths : 1.0f;
    const float q2 = q * q;
    // Stays near 1 until the view is close to the beam's axis. q = 0.5 gives 0.9375, so a start
    // alpha of 200 becomes 187; q = 0.9 gives about 0.344 and alpha 68.
    const float fade = 1.0f - q2 * q2;
    const uint32_t a0 = AlphaByte(m_fStartAlpha * fade), a1 = AlphaByte(m_fEndAlpha * fade);
    for (int k = 0; k < 4; ++k) {
        QvDynMeshVertex& v = m_pMesh->m_pVerts[k];
        v.m_vPos = positions[k];
        // The first two vertices take the start alpha, the last two the end alpha. The OR needs a
        // colour with an empty top byte.
        v.m_uColour = ((k < 2 ? a0 : a1) << 24) | m_uColour;
    }
    m_pMesh->UpdateVertBuf();
}

void QvLightBeamInst::Cull() {
    if (!m_bShown) {
        m_bVisible = false;
        return;
    }
    // The beam's vertices are in world space, so the mesh's own matrix and
    // radius describe the origin: the sphere is the beam's own.
    QvMat4 centre = QvDynMeshType::c_Identity;
    const QvVec3 middle = m_vStart + m_vVector * 0.5f;
    centre.m[3][0] = middle.x;
    centre.m[3][1] = middle.y;
    centre.m[3][2] = middle.z;
    // Half the length plus the half width always reaches the corners: with length 8 and half width
    // 3 they lie 5 from the middle and the radius is 7. The absolute value keeps a negative width
    // from shrinking the sphere.
    m_bVisible = QvScene.IsSphereInView(centre, QvVec3Length(m_vVector) * 0.5f + std::fabs(m_fHalfWidth));
}

void QvLightBeamInst::Render() {
    if (!m_bVisible || !m_pMesh) return;
    // The beam is see-through, so it must not write depth that would hide what is drawn behind it
    // later.
    QvGraph9.SetZWriteEnable(false);
    QvGraph9.SetAlphaBlendEnable(true);
    QvGraph9.SetSrcBlend(BLEND_SRCALPHA);
    QvGraph9.SetDestBlend(BLEND_ONE);
    m_pMesh->Render(QvDynMeshType::c_Identity);
    // Depth writes and ordinary alpha blending are put back for the draws that follow.
    QvGraph9.SetZWriteEnable(true);
    QvGraph9.SetSrcBlend(BLEND_SRCALPHA);
    QvGraph9.SetDestBlend(BLEND_INVSRCALPHA);
}

// ---------------------------------------------------------------------------
// The system.

void QvLightBeamSystem::RegisterWalkers() {
    // The visibility walk has to run before the drawing walk, since Render goes by the flag Cull
    // leaves.
    QvScene.SetWalker(QvSceneWalk_BeamVisibility, QvSceneKind_LightBeam, &CullSceneInsts);
    QvScene.SetWalker(QvSceneWalk_Beams, QvSceneKind_LightBeam, &RenderSceneInsts);
}

void QvLightBeamSystem::CullSceneInsts() { ForEachSceneInst([](QvLightBeamInst& i) { i.Cull(); }); }
void QvLightBeamSystem::RenderSceneInsts() { ForEachSceneInst([](QvLightBeamInst& i) { i.Render(); }); }
