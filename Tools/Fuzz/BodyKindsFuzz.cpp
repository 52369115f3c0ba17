// Sphere, collision model and ragdoll files. Byte 0: bit 0 the binary form;
// bits 1 to 3 the file: 0 a sphere Type, 1 a sphere Inst, 2 a collision
// model Type, 3 a collision model Inst, 4 a ragdoll Type. A sphere that loads
// is stepped on a ground for a few steps; a collision model Type that loads
// gets an Inst, and a ragdoll Type that loads an Inst (skins on the null
// device).
#include <cstddef>
#include <cstdint>

#include "FuzzGraphics.h"
#include "FuzzGround.h"
#include "FuzzSupport.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollModel/QvCollModel.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"
#include "QvSystem/QvRagdoll/QvRagdoll.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvSkin/QvSkinMesh.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvSphere/QvSphere.h"
#include "QvSystem/QvStrand/QvStrand.h"

namespace {

// A sphere Type built in code, for the case where only the Inst file comes from the input.
// QvSphere owns it and the release calls at the end drop it; null when it cannot be created.
QvSphereType* MadeSphere() {
    QvSphereType* t = nullptr;
    if (!QvSphere.CreateType(t, "Made")) return nullptr;
    t->m_fRadius = 10.0f;
    t->m_fMass = 1.0f;
    t->m_vInverseInertia = {1.0f, 1.0f, 1.0f};
    t->m_fMaxSpeed = 100.0f;
    t->m_fMaxAngularSpeed = 1.0f;
    return t;
}

// Puts the one sphere into the scene that the shared helper steps. The Fuzz:: prefix is needed, as
// this function has the same name.
void StepOnGround(QvSphereInst* sphere) {
    Fuzz::StepOnGround(QvSphere, [&](QvPhysicsSceneType& scene) { scene.AddSphereInst(sphere); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    // Three bits give 0 to 7, and 5 to 7 load nothing. A first byte of 9 (binary 1001) is file 4,
    // a ragdoll Type, in binary form.
    const int file = (data[0] >> 1) & 7;
    const QvConfigSystem& c = QvConfig;
    switch (file) {
    case 0: {
        Fuzz::WriteInput(Fuzz::AssetPath(c.SphereTypeDir, "Fuzz", c.SphereTypeExt), data + 1, size - 1);
        QvSphereType* t = nullptr;
        QvSphereInst* s = nullptr;
        if (QvSphere.LoadType(t, "Fuzz") && t->CreateInst(s, "Fuzz")) {
            // This Inst is made in code, so its start is set here; in the next case the sphere is
            // stepped just as its file left it.
            s->m_vPos = {0.0f, 0.0f, 20.0f};
            StepOnGround(s);
        }
        break;
    }
    case 1: {
        Fuzz::WriteInput(Fuzz::AssetPath(c.SphereInstDir, "Fuzz", c.SphereInstExt), data + 1, size - 1);
        QvSphereInst* s = nullptr;
        // Needs the made Type first, as LoadInst is called on it; a null Type skips both the load
        // and the steps.
        if (QvSphereType* t = MadeSphere(); t && t->LoadInst(s, "Fuzz")) StepOnGround(s);
        break;
    }
    case 2: {
        Fuzz::WriteInput(Fuzz::AssetPath(c.CollModelTypeDir, "Fuzz", c.CollModelTypeExt), data + 1, size - 1);
        QvCollModelType* t = nullptr;
        QvCollModelInst* m = nullptr;
        // Creating the Inst is the whole exercise here, so its result is not looked at.
        if (QvCollModel.LoadType(t, "Fuzz")) t->CreateInst(m, "Fuzz");
        break;
    }
    case 3: {
        Fuzz::WriteInput(Fuzz::AssetPath(c.CollModelInstDir, "Fuzz", c.CollModelInstExt), data + 1, size - 1);
        QvCollModelType* t = nullptr;
        QvCollModelInst* m = nullptr;
        // The order matters: the Type must exist before its mesh slot is filled, and the slot must
        // hold the box before an Inst is loaded on it. A failure at either step leaves the input
        // file unread.
        if (QvCollModel.CreateType(t, "Made", 1) &&
            QvCollMesh.CreateBoxType(t->m_ppMeshTypes[0], "Made", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0))
            t->LoadInst(m, "Fuzz");
        break;
    }
    case 4: {
        Fuzz::WriteInput(Fuzz::AssetPath(c.RagdollTypeDir, "Fuzz", c.RagdollTypeExt), data + 1, size - 1);
        QvRagdollType* t = nullptr;
        QvRagdollInst* r = nullptr;
        if (QvRagdoll.LoadType(t, "Fuzz")) t->CreateInst(r, "Fuzz");
        break;
    }
    default:
        break;
    }
    // No case releases anything itself, so all systems are emptied here whichever one ran. Within
    // a system Insts go before Types, and ragdolls and skins go before the skeletons.
    QvRagdoll.ReleaseAllInsts();
    QvRagdoll.ReleaseAllTypes();
    QvSkin.ReleaseAllInsts();
    QvSkin.ReleaseAllTypes();
    QvSkinMesh.ReleaseAllInsts();
    QvSkinMesh.ReleaseAllTypes();
    QvSkel.ReleaseAllInsts();
    QvSkel.ReleaseAllTypes();
    QvStrand.ReleaseAllInsts();
    QvStrand.ReleaseAllTypes();
    QvCollModel.ReleaseAllInsts();
    QvCollModel.ReleaseAllTypes();
    QvSphere.ReleaseAllInsts();
    QvSphere.ReleaseAllTypes();
    QvPhysicsScene.ReleaseAllTypes();
    QvCollVol.ReleaseAllInsts();
    QvCollMesh.ReleaseAllInsts();
    QvCollMesh.ReleaseAllTypes();
    QvSound.ReleaseAllTypes();
    return 0;
}
