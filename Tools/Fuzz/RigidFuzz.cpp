// Rigid body files: a Type that loads gets a body stepped on a ground for a
// few steps; an Inst file is read into a body of a Type made in code and
// stepped the same way. Byte 0: bit 0 the binary form, bit 1 an Inst file.
#include <cstddef>
#include <cstdint>

#include "FuzzGround.h"
#include "FuzzSupport.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"
#include "QvSystem/QvRigid/QvRigid.h"
#include "QvSystem/QvSound/QvSound.h"

namespace {

QvRigidType* MadeType() {
    QvRigidType* t = nullptr;
    if (!QvRigid.CreateType(t, "Made")) return nullptr;
    t->m_fMass = 1.0f;
    t->m_vInverseInertia = {1.0f, 1.0f, 1.0f};
    t->m_fMaxSpeed = 100.0f;
    t->m_fMaxAngularSpeed = 1.0f;
    if (!t->AllocateContacts(1)) return t;
    t->m_pContacts[0] = {{0.0f, 0.0f, -10.0f}, 0};
    t->ComputeBoundingRadius();
    QvCollMesh.CreateBoxType(t->m_pCollMeshType, "Made", {-5.0f, -5.0f, -5.0f}, {5.0f, 5.0f, 5.0f}, 0);
    return t;
}

void StepOnGround(QvRigidInst* body) {
    Fuzz::StepOnGround(QvRigid, [&](QvPhysicsSceneType& scene) { scene.AddRigidInst(body); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::EnterScratchDir();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    QvRigidInst* body = nullptr;
    if (data[0] & 2) {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.RigidInstDir, "Fuzz", QvConfig.RigidInstExt), data + 1, size - 1);
        if (QvRigidType* t = MadeType(); t && t->LoadInst(body, "Fuzz")) StepOnGround(body);
    } else {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.RigidTypeDir, "Fuzz", QvConfig.RigidTypeExt), data + 1, size - 1);
        QvRigidType* t = nullptr;
        if (QvRigid.LoadType(t, "Fuzz") && t->CreateInst(body, "Fuzz")) {
            body->m_vPos = {0.0f, 0.0f, 20.0f};
            StepOnGround(body);
        }
    }
    QvRigid.ReleaseAllInsts();
    QvRigid.ReleaseAllTypes();
    QvPhysicsScene.ReleaseAllTypes();
    QvCollVol.ReleaseAllInsts();
    QvCollMesh.ReleaseAllInsts();
    QvCollMesh.ReleaseAllTypes();
    QvSound.ReleaseAllTypes();
    return 0;
}
