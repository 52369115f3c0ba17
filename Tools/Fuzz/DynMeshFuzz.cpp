// Dynamic mesh Type files, then what an owner does with a loaded Type: the
// calculations, both updates and a draw.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvTexture/QvTexture.h"

// Loads a dynamic mesh Type from the input after its first byte and, if that works, runs its
// normal and tangent calculations before the buffer updates and the draw. The releases follow
// whether or not the load succeeded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.DynMeshTypeDir, "Fuzz", QvConfig.DynMeshTypeExt), data + 1, size - 1);
    QvDynMeshType* type = nullptr;
    if (QvDynMesh.LoadType(type, "Fuzz")) {
        // The extra element keeps the array non-empty when the face limit is 0; a limit of 12
        // gives 13 normals. Both normal calculations share it, faces first.
        std::vector<QvVec3> normals((size_t)type->m_iMaxFaces + 1);
        type->CalcFaceNormals(normals.data());
        type->CalcVertexNormals(normals.data());
        type->CalcTangents();
        type->UpdateVertBuf();
        type->UpdateIndBuf();
        type->Render(QvDynMeshType::c_Identity);
    }
    QvDynMesh.ReleaseAllTypes();
    QvMaterial.ReleaseAllInsts();
    QvTexture.ReleaseAllTypes();
    QvEffect.ReleaseAllTypes();
    return 0;
}
