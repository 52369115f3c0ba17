// Effect files as the null device parses them.
#include <cstddef>
#include <cstdint>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvEffect/QvEffect.h"

// Writes the whole input as an effect file, with no leading switch byte, so an empty input makes
// an empty file. A loaded effect gets its values set, then is invalidated and restored before the
// release.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.EffectTypeDir, "Fuzz", QvConfig.EffectTypeExt), data, size);
    QvEffectType* effect = nullptr;
    if (QvEffect.LoadType(effect, "Fuzz")) {
        effect->SetMaterialAlphaValue(0.5f);
        effect->SetObjectWorld(QvMat4{});
        effect->Invalidate();
        effect->Restore();
    }
    QvEffect.ReleaseAllTypes();
    return 0;
}
