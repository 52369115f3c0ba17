#include "Platform/Graphics/Image/ImageFile.h"

#include <FreeImage.h>

#include <cstring>

namespace Platform::Graphics {

Result LoadSurfaceFromFile(Surface* surface, const char* path, Colour colourKey) {
    if (!surface || !path || surface->m_Bits.empty() || BytesPerPixel(surface->m_eFormat) != 4 ||
        (surface->m_eFormat != FMT_A8R8G8B8 && surface->m_eFormat != FMT_X8R8G8B8))
        return GFXERR_INVALIDCALL;
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path, 0);
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return GFXERR_INVALIDCALL;
    FIBITMAP* loaded = FreeImage_Load(format, path, 0);
    if (!loaded) return GFXERR_INVALIDCALL;
    FIBITMAP* image = FreeImage_ConvertTo32Bits(loaded);
    FreeImage_Unload(loaded);
    if (!image) return GFXERR_OUTOFMEMORY;
    uint32_t width = FreeImage_GetWidth(image), height = FreeImage_GetHeight(image);
    if (colourKey != 0) {
        for (uint32_t y = 0; y < height; ++y) {
            uint8_t* row = FreeImage_GetScanLine(image, (int)y);
            for (uint32_t x = 0; x < width; ++x) {
                Colour c;
                std::memcpy(&c, row + x * 4, 4);
                if (c == colourKey) std::memset(row + x * 4, 0, 4);
            }
        }
    }
    if (width != surface->m_uWidth || height != surface->m_uHeight) {
        FIBITMAP* scaled = FreeImage_Rescale(image, (int)surface->m_uWidth, (int)surface->m_uHeight, FILTER_BILINEAR);
        FreeImage_Unload(image);
        if (!scaled) return GFXERR_OUTOFMEMORY;
        image = scaled;
    }
    LockedRect locked;
    Result result = surface->LockRect(&locked, nullptr, 0);
    if (Succeeded(result)) {
        // FreeImage keeps its rows bottom-up; ours are top-down.
        for (uint32_t y = 0; y < surface->m_uHeight; ++y)
            std::memcpy((uint8_t*)locked.pBits + (size_t)y * locked.Pitch,
                        FreeImage_GetScanLine(image, (int)(surface->m_uHeight - 1 - y)), (size_t)surface->m_uWidth * 4);
        result = surface->UnlockRect();
    }
    FreeImage_Unload(image);
    return result;
}

} // namespace Platform::Graphics
