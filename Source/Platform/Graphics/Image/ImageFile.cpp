/*
 * Moves 32-bit pictures between files or memory, device surfaces and plain pixel arrays, with
 * FreeImage as the codec. Loads from a path pass through one helper that converts to 32 bits and
 * applies the colour key, and another that scales the result and copies it into a locked surface.
 * Decoding from memory is separate and bounded by a pixel limit. FreeImage stores the bottom row
 * first while surfaces and arrays here start at the top, so each copy between them flips the rows.
 * FreeImage bitmaps are freed by hand on every path, early returns included.
 */
#include "Platform/Graphics/Image/ImageFile.h"

#include <FreeImage.h>

#include <cstring>

namespace Platform::Graphics {

namespace {

// The image as 32-bit pixels (B, G, R, A in memory), the colour key applied;
// alpha tells whether the file had an alpha channel.
FIBITMAP* LoadImage32(const char* path, Colour colourKey, bool* alpha, ImageFileKind kind = ImageFileKind::Any) {
    // A given kind is trusted without looking at the file; only otherwise is the format read from
    // the file's signature.
    FREE_IMAGE_FORMAT format = kind == ImageFileKind::Tga    ? FIF_TARGA
                               : kind == ImageFileKind::Dds  ? FIF_DDS
                               : kind == ImageFileKind::Jpeg ? FIF_JPEG
                                                             : FreeImage_GetFileType(path, 0);
    // Some formats, Targa among them, may carry no signature, so the extension decides when the
    // content does not.
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return nullptr;
    FIBITMAP* loaded = FreeImage_Load(format, path, 0);
    if (!loaded) return nullptr;
    // Asked before the conversion, because afterwards every image has 32 bits per pixel and the
    // question would have no meaning.
    if (alpha) *alpha = FreeImage_GetBPP(loaded) == 32 || FreeImage_IsTransparent(loaded);
    FIBITMAP* image = FreeImage_ConvertTo32Bits(loaded);
    FreeImage_Unload(loaded);
    if (!image) return nullptr;
    // A key of 0 turns keying off. The comparison covers all four bytes, alpha included:
    // 0xFFFF00FF matches opaque magenta, while 0x00FF00FF would miss it. Matching pixels become
    // transparent black.
    if (colourKey != 0) {
        uint32_t width = FreeImage_GetWidth(image), height = FreeImage_GetHeight(image);
        for (uint32_t y = 0; y < height; ++y) {
            uint8_t* row = FreeImage_GetScanLine(image, (int)y);
            for (uint32_t x = 0; x < width; ++x) {
                Colour c;
                std::memcpy(&c, row + x * 4, 4);
                if (c == colourKey) std::memset(row + x * 4, 0, 4);
            }
        }
    }
    // The caller owns the bitmap and must unload it.
    return image;
}

// Copies the image, scaled to the surface, into it.
Result FillSurface(Surface* surface, FIBITMAP* image, FREE_IMAGE_FILTER filter) {
    // Stays null when the sizes already match, so the unload at the end frees only a copy made
    // here and never the caller's image, which texture creation reuses for further levels.
    FIBITMAP* scaled = nullptr;
    if (FreeImage_GetWidth(image) != surface->m_uWidth || FreeImage_GetHeight(image) != surface->m_uHeight) {
        scaled = FreeImage_Rescale(image, (int)surface->m_uWidth, (int)surface->m_uHeight, filter);
        if (!scaled) return GFXERR_OUTOFMEMORY;
        image = scaled;
    }
    LockedRect locked;
    // Rows are placed by the surface's pitch, which may be larger than width * 4. The copy writes
    // four bytes per pixel, so the surface must have a 32-bit format.
    Result result = surface->LockRect(&locked, nullptr, 0);
    if (Succeeded(result)) {
        // FreeImage keeps its rows bottom-up; ours are top-down.
        for (uint32_t y = 0; y < surface->m_uHeight; ++y)
            std::memcpy((uint8_t*)locked.pBits + (size_t)y * locked.Pitch,
                        FreeImage_GetScanLine(image, (int)(surface->m_uHeight - 1 - y)), (size_t)surface->m_uWidth * 4);
        result = surface->UnlockRect();
    }
    if (scaled) FreeImage_Unload(scaled);
    return result;
}

} // namespace

// On failure the size is 0 by 0 and the pixels are empty; on success they hold width * height
// values without row padding.
bool DecodeImageFromMemory(const uint8_t* data, size_t size, uint64_t maxPixels, uint32_t& width, uint32_t& height,
                           std::vector<uint32_t>& pixels) {
    width = height = 0;
    pixels.clear();
    // The upper bound keeps the size within a signed int, to which it is cast below.
    if (!data || size == 0 || size > 0x7FFFFFFFu) return false;
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(data), (DWORD)size);
    if (!memory) return false;
    bool ok = false;
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(memory, (int)size);
    if (format != FIF_UNKNOWN && FreeImage_FIFSupportsReading(format)) {
        // The size from the header alone, so a huge image never reaches the
        // decoder; a kind whose header cannot be read alone is refused.
        bool sized = false;
        if (FreeImage_FIFSupportsNoPixels(format)) {
            FreeImage_SeekMemory(memory, 0, SEEK_SET);
            if (FIBITMAP* header = FreeImage_LoadFromMemory(format, memory, FIF_LOAD_NOPIXELS)) {
                // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and
                // pass any limit.
                sized = (uint64_t)FreeImage_GetWidth(header) * FreeImage_GetHeight(header) <= maxPixels;
                FreeImage_Unload(header);
            }
        }
        FIBITMAP* loaded = nullptr;
        if (sized) {
            // Reading the header moved the stream, so it is rewound before the full decode.
            FreeImage_SeekMemory(memory, 0, SEEK_SET);
            loaded = FreeImage_LoadFromMemory(format, memory, 0);
        }
        FIBITMAP* image = loaded ? FreeImage_ConvertTo32Bits(loaded) : nullptr;
        if (image) {
            const uint32_t w = FreeImage_GetWidth(image), h = FreeImage_GetHeight(image);
            // Checked again on the decoded image, since the allocation and the copy depend on
            // these sizes and not on the header's.
            if (w > 0 && h > 0 && (uint64_t)w * h <= maxPixels) {
                pixels.resize((size_t)w * h);
                // FreeImage keeps the bottom row first.
                for (uint32_t y = 0; y < h; ++y)
                    std::memcpy(pixels.data() + (size_t)y * w, FreeImage_GetScanLine(image, (int)(h - 1 - y)),
                                (size_t)w * 4);
                width = w;
                height = h;
                ok = true;
            }
            FreeImage_Unload(image);
        }
        if (loaded) FreeImage_Unload(loaded);
    }
    FreeImage_CloseMemory(memory);
    return ok;
}

// Rounds up: 100 gives 128, 64 stays 64 and 0 gives 1. The second loop condition stops at the top
// bit, where another shift would give 0 and the loop would never end; larger sizes therefore
// return 0x80000000.
uint32_t NextPowerOfTwo(uint32_t size) {
    uint32_t p = 1;
    while (p < size && p < 0x80000000u) p <<= 1;
    return p;
}

// Stretches the picture to the existing surface, ignoring its proportions. Only the two 32-bit
// formats whose byte order matches the loaded pixels are accepted.
Result LoadSurfaceFromFile(Surface* surface, const char* path, Colour colourKey) {
    if (!surface || !path || surface->m_Bits.empty() || BytesPerPixel(surface->m_eFormat) != 4 ||
        (surface->m_eFormat != FMT_A8R8G8B8 && surface->m_eFormat != FMT_X8R8G8B8))
        return GFXERR_INVALIDCALL;
    FIBITMAP* image = LoadImage32(path, colourKey, nullptr);
    if (!image) return GFXERR_INVALIDCALL;
    Result result = FillSurface(surface, image, FILTER_BILINEAR);
    FreeImage_Unload(image);
    return result;
}

Result CreateTextureFromFile(Device* device, const char* path, uint32_t mipLevels, uint32_t usage, Format format,
                             Pool pool, Colour colourKey, Texture** texture, uint32_t* imageWidth,
                             uint32_t* imageHeight, ImageFileKind kind) {
    if (!texture) return GFXERR_INVALIDCALL;
    *texture = nullptr;
    // Checked after the output is cleared, so a refused call still leaves the caller with a null
    // texture.
    if (!device || !path || pool == POOL_DEFAULT) return GFXERR_INVALIDCALL;
    if (format != FMT_UNKNOWN && format != FMT_A8R8G8B8 && format != FMT_X8R8G8B8) return GFXERR_INVALIDCALL;
    bool alpha = false;
    FIBITMAP* image = LoadImage32(path, colourKey, &alpha, kind);
    if (!image) return GFXERR_INVALIDCALL;
    // These report the file's own size, before rounding and clamping, and are set even if creating
    // the texture then fails.
    if (imageWidth) *imageWidth = FreeImage_GetWidth(image);
    if (imageHeight) *imageHeight = FreeImage_GetHeight(image);
    Caps caps;
    device->GetDeviceCaps(&caps);
    // A 300 by 200 image becomes 512 by 256; with a device limit of 256 the width is halved to
    // 256. Halving keeps a power of two, and each side is limited on its own, so the proportions
    // can change.
    uint32_t width = NextPowerOfTwo(FreeImage_GetWidth(image)), height = NextPowerOfTwo(FreeImage_GetHeight(image));
    while (width > caps.MaxTextureWidth && width > 1) width >>= 1;
    while (height > caps.MaxTextureHeight && height > 1) height >>= 1;
    if (format == FMT_UNKNOWN) format = alpha ? FMT_A8R8G8B8 : FMT_X8R8G8B8;
    Texture* t = nullptr;
    Result result = device->CreateTexture(width, height, mipLevels, usage, format, pool, &t);
    // Every level is scaled from the full image and not from the level above, so scaling errors do
    // not add up. The first failure ends the loop.
    for (uint32_t level = 0; Succeeded(result) && level < t->GetLevelCount(); ++level)
        result = FillSurface(t->m_Levels[level], image, level == 0 ? FILTER_BILINEAR : FILTER_BOX);
    FreeImage_Unload(image);
    if (Failed(result)) {
        // Null if creation itself failed; otherwise a partly filled texture is dropped here and
        // never reaches the caller.
        if (t) t->Release();
        return result;
    }
    *texture = t;
    return GFX_OK;
}

// Expects width * height pixels, top row first and without padding between rows.
bool SaveImageFile(const char* path, uint32_t width, uint32_t height, const uint32_t* pixels, ImageSaveKind kind) {
    if (!path || !pixels || width == 0 || height == 0) return false;
    FIBITMAP* image = FreeImage_Allocate((int)width, (int)height, 32);
    if (!image) return false;
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(FreeImage_GetScanLine(image, (int)(height - 1 - y)), pixels + (size_t)y * width, (size_t)width * 4);
    bool ok = false;
    // PNG is written from the 32-bit image; any other kind becomes JPEG, which has no alpha and so
    // needs the 24-bit copy.
    if (kind == ImageSaveKind::Png) {
        ok = FreeImage_Save(FIF_PNG, image, path, PNG_DEFAULT);
    } else if (FIBITMAP* rgb = FreeImage_ConvertTo24Bits(image)) {
        // Near-lossless, so that a flat area reads back as its colour.
        ok = FreeImage_Save(FIF_JPEG, rgb, path, JPEG_QUALITYSUPERB);
        FreeImage_Unload(rgb);
    }
    FreeImage_Unload(image);
    return ok;
}

// Copies the front buffer through a temporary system surface of the back buffer's size. The
// outputs are written only once that surface is filled and locked, so a failed call leaves them as
// they were.
bool ReadFrontBufferPixels(Device* device, std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height) {
    if (!device) return false;
    const PresentParameters& p = device->GetPresentParameters();
    Surface* surface = nullptr;
    if (Failed(device->CreateOffscreenPlainSurface(p.BackBufferWidth, p.BackBufferHeight, FMT_A8R8G8B8, POOL_SCRATCH,
                                                   &surface)))
        return false;
    bool ok = Succeeded(device->GetFrontBufferData(0, surface));
    LockedRect locked;
    if (ok) ok = Succeeded(surface->LockRect(&locked, nullptr, 0));
    if (ok) {
        width = p.BackBufferWidth;
        height = p.BackBufferHeight;
        pixels.assign((size_t)width * height, 0);
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(&pixels[(size_t)y * width], (const uint8_t*)locked.pBits + (size_t)y * locked.Pitch,
                        (size_t)width * 4);
        surface->UnlockRect();
        // Opaque: the back buffer's alpha is no part of the picture.
        for (uint32_t& px : pixels) px |= 0xFF000000u;
    }
    // Reached whether or not the read succeeded, so the temporary surface is released either way.
    surface->Release();
    return ok;
}

} // namespace Platform::Graphics
