// Fragment Type files (the first byte's bit 0: the binary form), then what an
// owner does with a loaded Type: bounds, the buffer, a draw and a save.
#include <cstddef>
#include <cstdint>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvFragment/QvFragment.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvTexture/QvTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = QvConfig.WriteBinaryAssetData = data[0] & 1;
    QvConfig.ProgrammablePipeline = data[0] & 2;
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.FragmentTypeDir, "Fuzz", QvConfig.FragmentTypeExt), data + 1, size - 1);
    QvFragmentType* type = nullptr;
    if (QvFragment.LoadType(type, "Fuzz")) {
        type->CalcRadius();
        type->CalcBoundingBox();
        type->UpdateVertBuf();
        type->Render(QvSceneSystem::c_Identity);
        type->Save();
    }
    QvFragment.ReleaseAllTypes();
    QvMaterial.ReleaseAllInsts();
    QvTexture.ReleaseAllTypes();
    QvEffect.ReleaseAllTypes();
    return 0;
}
