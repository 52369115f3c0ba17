// Mesh and model files (the first byte: bit 0 the binary form, bit 1 a model
// file rather than a mesh file), instanced, drawn and written back.
#include <cstddef>
#include <cstdint>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvModel.h"

// The form bit and the file bit combine freely: a first byte of 3 is a binary model file, 2 a
// model file in the other form, 0 a mesh file in that other form.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    // One bit drives both switches, so Save writes in the same form the file was read in.
    QvConfig.ReadBinaryAssetData = QvConfig.WriteBinaryAssetData = data[0] & 1;
    QvMesh.m_bDiscardArrays = false; // kept for the save
    QvMat4 at;
    QvMat4Identity(at);
    if (data[0] & 2) {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.ModelTypeDir, "Fuzz", QvConfig.ModelTypeExt), data + 1, size - 1);
        QvModelType* type = nullptr;
        QvModelInst* inst = nullptr;
        // CreateInst runs only after LoadType returned true, so a file that fails to load leaves
        // both pointers unused.
        if (QvModel.LoadType(type, "Fuzz") && type->CreateInst(inst, "Fuzz")) {
            inst->UpdateMeshMatrices();
            inst->Render();
            type->Render(at);
            type->Save();
        }
    } else {
        Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.MeshTypeDir, "Fuzz", QvConfig.MeshTypeExt), data + 1, size - 1);
        QvMeshType* type = nullptr;
        QvMeshInst* inst = nullptr;
        if (QvMesh.LoadType(type, "Fuzz") && type->CreateInst(inst, "Fuzz")) {
            inst->Render();
            type->Save();
        }
    }
    // These run whether or not the load worked, since the managers are globals that outlive the
    // call and the next input uses the same name. Users go before what they use: instances before
    // types, models before meshes, materials before textures and effects.
    QvModel.ReleaseAllInsts();
    QvMesh.ReleaseAllInsts();
    QvModel.ReleaseAllTypes();
    QvMesh.ReleaseAllTypes();
    QvMaterial.ReleaseAllInsts();
    QvTexture.ReleaseAllTypes();
    QvEffect.ReleaseAllTypes();
    return 0;
}
