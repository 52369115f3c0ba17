// Dynamic model Type files (the first byte's bit 0: the binary form),
// instanced, placed, drawn and written back.
#include <cstddef>
#include <cstdint>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDynModel/QvDynModel.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvTexture/QvTexture.h"

// Loads a dynamic model Type from the input after its first byte, and draws it both through an
// Inst and directly before saving it. The steps run only if both the load and the Inst succeed,
// while the releases at the end always follow.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    // One bit sets both directions, so a model read in binary form is saved with the binary
    // setting too.
    QvConfig.ReadBinaryAssetData = QvConfig.WriteBinaryAssetData = data[0] & 1;
    QvConfig.ProgrammablePipeline = false;
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.DynModelTypeDir, "Fuzz", QvConfig.DynModelTypeExt), data + 1, size - 1);
    QvDynModelType* type = nullptr;
    QvDynModelInst* inst = nullptr;
    if (QvDynModel.LoadType(type, "Fuzz") && type->CreateInst(inst, "Fuzz")) {
        inst->UpdateMeshMatrices();
        inst->Render();
        type->Render(QvSceneSystem::c_Identity);
        type->Save();
    }
    // Insts of models and meshes go before the Types of either.
    QvDynModel.ReleaseAllInsts();
    QvDynMesh.ReleaseAllInsts();
    QvDynModel.ReleaseAllTypes();
    QvDynMesh.ReleaseAllTypes();
    QvMaterial.ReleaseAllInsts();
    QvTexture.ReleaseAllTypes();
    QvEffect.ReleaseAllTypes();
    return 0;
}
