// Lens-flare Type files, then a frame of the loaded flare at a few positions.
#include <cstddef>
#include <cstdint>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvLensFlare/QvLensFlare.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

// Byte 0 sets the form and the rest becomes the Type file; the systems are emptied at the end, so
// the next input loads afresh.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    QvConfig.ReadBinaryAssetData = data[0] & 1;
    // A one-byte input gives an empty file here.
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.LensFlareTypeDir, "Fuzz", QvConfig.LensFlareTypeExt), data + 1, size - 1);
    QvLensFlareType* type = nullptr;
    if (QvLensFlare.LoadType(type, "Fuzz")) {
        // Six rounds, from (0, 200) to (512, 384), each updated before it is drawn.
        for (float x : {0.0f, 300.0f, 512.0f})
            for (float y : {200.0f, 384.0f}) {
                type->Update(x, y, 1.0f);
                type->Render();
            }
    }
    // Outside the if, so a failed load is cleared up too.
    QvLensFlare.ReleaseAllTypes();
    QvSprite.ReleaseAllTypes();
    QvTexture.ReleaseAllTypes();
    QvEffect.ReleaseAllTypes();
    return 0;
}
