#pragma once
// Image files the texture tests write for themselves: TGA and DDS headers
// field by field, JPEG through FreeImage.
#include <FreeImage.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "QvSystem/QvTexture/QvTexture.h"

namespace TextureFiles {

// The colour of pixel (x, y) in every image these helpers write: 0xRRGGBB.
inline uint32_t PatternColour(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    uint32_t r = x < width / 2 ? 0xFF : 0x00;
    uint32_t g = y < height / 2 ? 0xFF : 0x00;
    return (r << 16) | (g << 8) | 0x40;
}

inline void MakeFolders(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

// An uncompressed 24-bit TGA, top row first.
inline void WriteTGA(const std::string& path, uint16_t width, uint16_t height) {
    MakeFolders(path);
    FILE* file = std::fopen(path.c_str(), "wb");
    QvTGAFileSystem tga;
    tga.m_uImageType = 2;
    tga.m_uWidth = width;
    tga.m_uHeight = height;
    tga.m_uPixelDepth = 24;
    tga.m_uImageDescriptor = 0x20;
    tga.WriteHeader(file);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t c = PatternColour(x, y, width, height);
            uint8_t bgr[3] = {(uint8_t)c, (uint8_t)(c >> 8), (uint8_t)(c >> 16)};
            std::fwrite(bgr, 1, 3, file);
        }
    tga.WriteFooter(file);
    std::fclose(file);
}

inline void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((uint8_t)(v >> (8 * i)));
}

// An uncompressed 32-bit DDS (A8R8G8B8), one level.
inline void WriteDDS(const std::string& path, uint32_t width, uint32_t height) {
    MakeFolders(path);
    std::vector<uint8_t> b;
    PutLe32(b, 0x20534444);                 // "DDS "
    PutLe32(b, 124);                        // header size
    PutLe32(b, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000); // caps, height, width, pitch, pixel format
    PutLe32(b, height);
    PutLe32(b, width);
    PutLe32(b, width * 4); // pitch
    PutLe32(b, 0);         // depth
    PutLe32(b, 0);         // MIP count
    for (int i = 0; i < 11; ++i) PutLe32(b, 0);
    PutLe32(b, 32);         // pixel format size
    PutLe32(b, 0x40 | 0x1); // RGB with alpha
    PutLe32(b, 0);          // four cc
    PutLe32(b, 32);         // bits
    PutLe32(b, 0x00FF0000);
    PutLe32(b, 0x0000FF00);
    PutLe32(b, 0x000000FF);
    PutLe32(b, 0xFF000000);
    PutLe32(b, 0x1000); // caps: texture
    for (int i = 0; i < 4; ++i) PutLe32(b, 0);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) PutLe32(b, 0xFF000000u | PatternColour(x, y, width, height));
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), file);
    std::fclose(file);
}

// A JPEG (baseline, or progressive: no baseline start of frame) or a PNG.
inline bool WriteWithFreeImage(const std::string& path, uint32_t width, uint32_t height, FREE_IMAGE_FORMAT format,
                               int flags) {
    MakeFolders(path);
    FIBITMAP* bitmap = FreeImage_Allocate((int)width, (int)height, 24);
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = FreeImage_GetScanLine(bitmap, (int)(height - 1 - y));
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t c = PatternColour(x, y, width, height);
            row[x * 3 + FI_RGBA_BLUE] = (uint8_t)c;
            row[x * 3 + FI_RGBA_GREEN] = (uint8_t)(c >> 8);
            row[x * 3 + FI_RGBA_RED] = (uint8_t)(c >> 16);
        }
    }
    bool ok = FreeImage_Save(format, bitmap, path.c_str(), flags) != 0;
    FreeImage_Unload(bitmap);
    return ok;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    MakeFolders(path);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

} // namespace TextureFiles
