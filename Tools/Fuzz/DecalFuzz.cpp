// Decal Type files, then what an owner does each frame with the loaded marks.
#include <cstddef>
#include <cstdint>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDecal/QvDecal.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvTexture/QvTexture.h"

// Loads a decal Type from the input after its first byte, then adds, ages, draws and clears one
// mark on it. The null device has to be up before the load, and each resource system used is
// emptied at the end, so no Type is carried over to the next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.DecalTypeDir, "Fuzz", QvConfig.DecalTypeExt), data + 1, size - 1);
    QvDecalType* type = nullptr;
    if (QvDecal.LoadType(type, "Fuzz")) {
        const QvVec3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        const QvVec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        type->AddMark(nullptr, corners, corners, uv, 0x00FFFFFF, 300);
        type->AgeMarks();
        type->RebuildMesh();
        type->Render(QvDynMeshType::c_Identity);
        type->ClearMarks();
        // With the marks just cleared, this second rebuild covers the mesh with nothing in it.
        type->RebuildMesh();
    }
    QvDecal.ReleaseAllTypes();
    QvDynMesh.ReleaseAllTypes();
    QvMaterial.ReleaseAllInsts();
    QvTexture.ReleaseAllTypes();
    QvEffect.ReleaseAllTypes();
    return 0;
}
