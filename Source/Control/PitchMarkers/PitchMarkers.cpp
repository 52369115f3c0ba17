/*
 * Runs the pitch aids as one group through set-up, release, reset and drawing, and supplies the
 * model helpers their disks are built on. The helpers accept a null instance, so in a match
 * without drawing the disks can go through the same calls and keep their targets with no model
 * made.
 */
#include "Control/PitchMarkers/PitchMarkers.h"

#include "Control/PitchMarkers/InterceptDisk.h"
#include "Control/PitchMarkers/MatchMarkers.h"
#include "Control/PitchMarkers/MoveToDisk.h"
#include "Control/PitchMarkers/PitchLine.h"
#include "Control/PitchMarkers/ShootAimer.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvModel.h"

bool InitPitchMarkers(bool drawing) {
    if (!drawing) return true;
    // Stops at the first failure and leaves the later aids unmade.
    return InterceptDisk.Init() && MoveToDisk.Init() && PitchLine.Init() && ShootAimer.Init();
}

void ReleasePitchMarkers() {
    ShootAimer.Release();
    PitchLine.Release();
    MoveToDisk.Release();
    InterceptDisk.Release();
}

void ResetPitchMarkers() {
    InterceptDisk.Reset();
    MoveToDisk.Reset();
    PitchLine.Reset();
    ShootAimer.Reset();
}

void RenderPitchMarkers() {
    // These shapes lie almost in one plane; without depth writes they do not hide one another, and
    // the call order decides what lies on top.
    QvGraph9.SetZWriteEnable(false);
    AimWidgetGfx.Render();
    InterceptDisk.Render();
    MoveToDisk.Render();
    KickTargetGfx.Render();
    PitchLine.Render();
    StatusRingGfx.Render();
    PlayerTypeGfx.Render();
    GoalDirectionPointer.Render();
    BallDirectionPointer.Render();
    QvGraph9.SetZWriteEnable(true);
}

namespace PitchMarkerModel {

bool IsDiskPlay() {
    switch (GamePlayState.State()) {
    case eGamePlay_InPlay:
    case eGamePlay_TakingThrowIn:
    case eGamePlay_TakingCorner:
    case eGamePlay_TakingGoalKick: return true;
    default: return false;
    }
}

// A type already held counts as loaded, so repeated set-up does not load it twice.
bool Load(QvModelType*& type) { return type || QvModel.LoadType(type, c_szModel); }

void ReleaseType(QvModelType*& type) {
    if (type) type->Release();
    // The pointer is taken by reference, so the owner's own copy is cleared and a second release
    // does nothing.
    type = nullptr;
}

void ReleaseInst(QvModelInst*& inst) {
    if (inst) inst->Release();
    inst = nullptr;
}

void Hide(QvModelInst* inst) {
    if (inst) inst->m_bShown = false;
}

void ShowAt(QvModelInst* inst, float x, float y, float red, float green, float blue) {
    if (!inst) return;
    inst->m_bShown = true;
    for (int32_t i = 0; i < inst->m_iNumMeshInsts; ++i) {
        QvMeshInst* mesh = inst->MeshInst(i);
        if (!mesh || !mesh->m_pMaterial) continue;
        // The effects colour by the emissive term, the fixed pipeline lights the diffuse.
        Platform::Graphics::Material& m = mesh->m_pMaterial->m_Material;
        // Alpha is left as the material has it; just the three colour channels are set.
        m.Diffuse.r = m.Emissive.r = red;
        m.Diffuse.g = m.Emissive.g = green;
        m.Diffuse.b = m.Emissive.b = blue;
    }
    // The scale goes in first and the position is then written straight into the translation row,
    // so it is not scaled: x = 100 stays 100 while the model shrinks to 0.75.
    QvMat4Scaling(inst->m_Matrix, c_fScale, c_fScale, c_fScale);
    inst->m_Matrix.m[3][0] = x;
    inst->m_Matrix.m[3][1] = y;
    inst->m_Matrix.m[3][2] = c_fHeight;
}

void Render(QvModelInst* inst) {
    if (!inst || !inst->m_bShown) return;
    // ShowAt moves just the instance's own matrix, so the mesh matrices are brought up to date
    // before the draw.
    inst->UpdateMeshMatrices();
    inst->Render();
}

} // namespace PitchMarkerModel
