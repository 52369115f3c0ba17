// The drawn side of the stadium: its model and the goal frames', the boards'
// adverts and the test pitch's stretch.
#include <cstdio>

#include "Game/Game/AdvertisingServices.h"
#include "Game/Game/Stadium/Environment.h"
#include "Game/Game/Stadium/Stadium.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvModel.h"

namespace {

// The pitch scale the stadium models are made for.
constexpr float c_fModelPitchScale = 0.8f;

// A null pointer is passed over and a released one cleared, so models that were never loaded need
// no check by the caller.
template <class T>
void ReleaseOne(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

} // namespace

bool CStadium::InitModels() {
    // "Game/" takes 5 characters, a full model name 24 and the terminator 1: 30 of these 32.
    char name[8 + CEnvironment::c_iMaxModelName];
    std::snprintf(name, sizeof name, "Game/%s", Environment.m_szModelName);
    // Each step writes straight into a member, so when a later one fails, ReleaseModels can still
    // free the earlier ones.
    if (!QvModel.LoadType(m_pStadiumModel, name)) return false;
    if (!m_pStadiumModel->CreateInst(m_pStadium, "Stadium")) return false;
    if (!QvModel.LoadType(m_pGoalModel, "Game/Goal_Large")) return false;
    if (!m_pGoalModel->CreateInst(m_pGoals, "Goal_Large")) return false;
    // The goal frame is mesh 0 of the goals' model; the shadow flag is set on the instance,
    // leaving the type as loaded.
    if (QvMeshInst* frame = m_pGoals->MeshInst(0)) frame->m_aRenderFlags[QvRenderFlag_Shadow] = 1;
    return true;
}

// Instances go before the types they were created from.
void CStadium::ReleaseModels() {
    ReleaseOne(m_pGoals);
    ReleaseOne(m_pGoalModel);
    ReleaseOne(m_pStadium);
    ReleaseOne(m_pStadiumModel);
}

QvMeshType* CStadium::CrowdSectionMesh(int32_t section) const {
    // Sections 0 to 3 become meshes 2 to 5. The range check keeps a wrong section from reaching
    // the model's other meshes, such as mesh 1 for section -1.
    if (!m_pStadiumModel || section < 0 || section >= c_iNumCrowdSections) return nullptr;
    return m_pStadiumModel->MeshType(c_iFirstCrowdMesh + section);
}

QvMeshInst* CStadium::CrowdSectionInst(int32_t section) const {
    if (!m_pStadium || section < 0 || section >= c_iNumCrowdSections) return nullptr;
    return m_pStadium->MeshInst(c_iFirstCrowdMesh + section);
}

// The Inst's own copy is the one its draw uses.
QvMaterialInst* CStadium::CrowdSectionMaterial(int32_t section) const {
    // Falls back to the type's material when the instance is absent or has none, so callers must
    // allow for a material shared through the type.
    if (QvMeshInst* inst = CrowdSectionInst(section); inst && inst->m_pMaterial) return inst->m_pMaterial;
    const QvMeshType* mesh = CrowdSectionMesh(section);
    return mesh ? mesh->m_pMaterial : nullptr;
}

bool CStadium::CrowdSectionCentre(int32_t section, QvVec3& out) const {
    const QvMeshType* mesh = CrowdSectionMesh(section);
    if (!mesh || !m_pStadium) return false;
    // The box is in the model's space, so its middle is taken first and then moved by the
    // stadium's matrix: corners (0, 0, 0) and (10, 4, 2) give (5, 2, 1) before the move. When
    // false is returned, out is untouched.
    const QvVec3 local = (mesh->m_vBoxMin + mesh->m_vBoxMax) * 0.5f;
    QvVec3TransformPoint(out, local, m_pStadium->m_Matrix);
    return true;
}

// Advert i goes on mesh first + i: with the first board at mesh 6, advert 2 lands on mesh 8.
void CStadium::SetAdvertisementTextures(bool show) {
    if (!m_pStadiumModel) return;
    const int32_t count = AdvertisingServices.BoardAdvertisementCount();
    for (int32_t i = 0; i < count; ++i) {
        // A stadium with fewer boards than adverts shows the first ones.
        const int32_t mesh = Environment.m_iFirstAdvertisementMesh + i;
        QvMeshType* board = m_pStadiumModel->MeshType(mesh);
        if (!board || !board->m_pMaterial) continue;
        // Hiding passes a null texture through the same loop, so both materials are cleared just
        // as they are set.
        QvTextureType* advert = show ? AdvertisingServices.BoardAdvertisementTexture(i) : nullptr;
        board->m_pMaterial->SetTexture0Type(advert);
        // The drawn board is the Inst's, with a copy of the material of its own.
        if (QvMeshInst* inst = m_pStadium ? m_pStadium->MeshInst(mesh) : nullptr; inst && inst->m_pMaterial)
            inst->m_pMaterial->SetTexture0Type(advert);
    }
}

void CStadium::ApplyTestPitchScale(bool testPitchIsEnabled, float testPitchScaleFactor) {
    if (!testPitchIsEnabled || Environment.m_iStadiumIndex != 0) return;
    // The models already fit a scale of 0.8, so that factor gives 1 and no stretch, while 1.0
    // gives 1.25.
    const float f = testPitchScaleFactor / c_fModelPitchScale;
    if (m_pStadiumModel) {
        const int32_t first = Environment.m_iFirstAdvertisementMesh;
        for (int32_t i = 0; i < m_pStadiumModel->m_iNumMeshes; ++i) {
            QvMeshType* type = m_pStadiumModel->MeshType(i);
            if (!type) continue;
            QvMeshInst* inst = m_pStadium ? m_pStadium->MeshInst(i) : nullptr;
            // The type and its instance each hold a local matrix, so both get the same entries.
            for (QvMat4* m : {&type->m_LocalMatrix, inst ? &inst->m_LocalMatrix : nullptr}) {
                if (!m) continue;
                // Entries are assigned, not multiplied, so a matrix does not build up stretch from
                // earlier calls.
                m->m[0][0] = f;
                // The y-up meshes take the pitch's width from their z; the
                // boards stand as the world does.
                if (i < first)
                    m->m[2][1] = -f;
                else
                    m->m[1][1] = f;
            }
            type->m_fRadius *= f;
        }
    }
    if (QvMeshInst* frame = m_pGoals ? m_pGoals->MeshInst(0) : nullptr) frame->m_LocalMatrix.m[0][0] = f;
    if (m_pAdvertisementBoards) {
        // Only x and y are stretched, so the boards keep their height. Vertices, planes and the
        // volume's bounds are then renewed in that order, or the ball would still meet the boards
        // at their old place.
        m_pAdvertisementBoards->m_Matrix.m[0][0] = f;
        m_pAdvertisementBoards->m_Matrix.m[1][1] = f;
        m_pAdvertisementBoards->UpdateVertices();
        m_pAdvertisementBoards->UpdateFacePlanes();
        if (m_pAdvertisementBoardVol) m_pAdvertisementBoardVol->UpdateBounds();
    }
}
