// Texture loading on the null device: the header checks, then the decoder.
// The first byte picks the file's extension and the MIP-map request.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzGraphics.h"
#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvTexture/QvTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::StartNullGraphics();
    Fuzz::QuietEngine();
    static const char* const extensions[] = {".tga", ".dds", ".jpg", ".png"};
    const char* ext = extensions[data[0] & 3];
    std::snprintf(QvConfig.TextureTypeExt, sizeof QvConfig.TextureTypeExt, "%s", ext);
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.TextureTypeDir, "Fuzz", ext), data + 1, size - 1);
    QvTextureType* texture = nullptr;
    if (QvTexture.LoadType(texture, "Fuzz", (data[0] & 4) != 0)) {
        if (data[0] & 8) texture->ConvertToBumpMap();
        if (data[0] & 16) texture->ConvertToNormalMap(2.0f);
    }
    QvTexture.ReleaseAllTypes();
    return 0;
}
