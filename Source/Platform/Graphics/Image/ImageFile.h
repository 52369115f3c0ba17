#pragma once
// Image files (BMP, TGA, PNG, JPEG, DDS, ... whatever FreeImage reads) into
// surfaces and textures held in memory.
#include "Platform/Graphics/Device/Device.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Graphics {

// The kind a caller has already checked the file to be; Any lets the decoder
// guess from the content.
enum class ImageFileKind { Any, Tga, Dds, Jpeg };

// Loads the whole image into the whole surface (A8R8G8B8 or X8R8G8B8 with its
// pixels in memory), scaled with a linear filter when the sizes differ. Pixels
// equal to colourKey (0xAARRGGBB; 0 for none) become transparent black first.
Result LoadSurfaceFromFile(Surface* surface, const char* path, Colour colourKey);

// A texture made from an image file: each side rounded up to a power of two
// (within the device's largest texture) with the image scaled to it, and
// mipLevels levels (0: the whole chain down to 1 x 1), each scaled from the
// image. FMT_UNKNOWN takes the file's kind: A8R8G8B8 for images with alpha,
// X8R8G8B8 for the others; otherwise format must be one of those two. The pool
// must keep the pixels (managed, system memory or scratch). The image's own
// size goes to imageWidth and imageHeight when given.
Result CreateTextureFromFile(Device* device, const char* path, uint32_t mipLevels, uint32_t usage, Format format,
                             Pool pool, Colour colourKey, Texture** texture, uint32_t* imageWidth = nullptr,
                             uint32_t* imageHeight = nullptr, ImageFileKind kind = ImageFileKind::Any);

// The file kinds written: a PNG keeps alpha, a JPEG drops it.
enum class ImageSaveKind { Png, Jpeg };

// Writes width x height pixels (0xAARRGGBB, rows top first) to path; false
// when it cannot be encoded or written.
bool SaveImageFile(const char* path, uint32_t width, uint32_t height, const uint32_t* pixels, ImageSaveKind kind);

// Decodes an image file held in memory into width x height pixels
// (0xAARRGGBB, blue, green, red, alpha bytes in memory, rows top first).
// The header is read first: an image of more than maxPixels pixels is refused
// before anything is decoded. False (pixels empty) when the kind is unknown,
// the data is damaged or the image is too large.
bool DecodeImageFromMemory(const uint8_t* data, size_t size, uint64_t maxPixels, uint32_t& width, uint32_t& height,
                           std::vector<uint32_t>& pixels);

// The smallest power of two at least `size` (1 for 0).
uint32_t NextPowerOfTwo(uint32_t size);

// The picture the device last presented, as opaque A8R8G8B8 rows top first
// (the back buffer's alpha is no part of it); false without a device or when
// the buffer cannot be read.
bool ReadFrontBufferPixels(Device* device, std::vector<uint32_t>& pixels, uint32_t& width, uint32_t& height);

} // namespace Platform::Graphics
