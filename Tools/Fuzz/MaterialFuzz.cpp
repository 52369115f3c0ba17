// Material files, with the textures and effects they name loaded in turn
// (there are none in the scratch folder, so each such load fails).
#include <cstddef>
#include <cstdint>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvMaterial/QvMaterial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.MaterialInstDir, "Fuzz", QvConfig.MaterialInstExt), data + 1, size - 1);
    QvMaterialInst* material = nullptr;
    if (QvMaterial.LoadInst(material, "Fuzz")) material->SetFixedFunctionStates();
    QvMaterial.ReleaseAllInsts();
    QvTexture.ReleaseAllTypes();
    QvEffect.ReleaseAllTypes();
    return 0;
}
