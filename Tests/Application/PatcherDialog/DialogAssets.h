#pragma once
// The files the patcher dialog loads, made in the working folder: its
// textures (TGA), cursors (BMP), hover sound (WAV) and the language table.
// Each texture has its own look, so a picture of the dialog shows which part
// is where.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "LangGen.h"
#include "TestSupport/ScratchDir.h"

namespace DialogAssets {

inline void Put16(std::string& out, uint32_t v) {
    out += (char)(v & 0xFF);
    out += (char)((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// 32-bit top-down TGA from a pixel function giving 0xAARRGGBB.
inline void WriteTga(const std::filesystem::path& path, int width, int height,
                     const std::function<uint32_t(int, int)>& pixel) {
    std::string bytes;
    bytes += (char)0;  // id length
    bytes += (char)0;  // no colour map
    bytes += (char)2;  // true colour
    bytes += std::string(5, '\0');
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put16(bytes, (uint32_t)width);
    Put16(bytes, (uint32_t)height);
    bytes += (char)32;
    bytes += (char)0x28; // 8 alpha bits, rows top first
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Put32(bytes, pixel(x, y));
    std::filesystem::create_directories(path.parent_path());
    TestSupport::WriteFileBytes(path, bytes);
}

// 24-bit BMP of a cursor: an arrow of white on opaque black (which becomes
// transparent).
inline void WriteCursorBmp(const std::filesystem::path& path) {
    const int size = 32;
    std::string bytes = "BM";
    const uint32_t rowBytes = size * 3, imageBytes = rowBytes * size;
    Put32(bytes, 54 + imageBytes);
    Put32(bytes, 0);
    Put32(bytes, 54);
    Put32(bytes, 40);
    Put32(bytes, size);
    Put32(bytes, size);
    Put16(bytes, 1);
    Put16(bytes, 24);
    Put32(bytes, 0);
    Put32(bytes, imageBytes);
    Put32(bytes, 2835);
    Put32(bytes, 2835);
    Put32(bytes, 0);
    Put32(bytes, 0);
    for (int row = size - 1; row >= 0; --row)
        for (int x = 0; x < size; ++x) {
            const bool arrow = x <= row / 2 && row < 20;
            bytes += std::string(3, arrow ? (char)0xFF : (char)0);
        }
    std::filesystem::create_directories(path.parent_path());
    TestSupport::WriteFileBytes(path, bytes);
}

// A short 16-bit mono blip.
inline void WriteWav(const std::filesystem::path& path) {
    const uint32_t samples = 2205;
    std::string bytes = "RIFF";
    Put32(bytes, 36 + samples * 2);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);
    Put16(bytes, 1);
    Put32(bytes, 22050);
    Put32(bytes, 44100);
    Put16(bytes, 2);
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) Put16(bytes, (uint32_t)(int16_t)(8000.0 * std::sin(i * 0.1)) & 0xFFFF);
    std::filesystem::create_directories(path.parent_path());
    TestSupport::WriteFileBytes(path, bytes);
}

// Every file of the dialog below root ("." for the working folder).
inline bool WriteAll(const std::filesystem::path& root = ".", const char* language = "English") {
    const std::filesystem::path tex = root / "Assets/Texture";
    // A sky-blue sheet, lighter towards the bottom.
    WriteTga(tex / "UI/Pictorial/Scene01.tga", 600, 340,
             [](int, int y) { return 0xFF000000u | (uint32_t)(0x60 + y / 4) << 16 | (uint32_t)(0x90 + y / 4) << 8 | 0xE0u; });
    // White diagonal stripes, half see-through.
    WriteTga(tex / "AutoPatcher/DiagonalStripes.tga", 600, 340,
             [](int x, int y) { return ((x + y) / 12) % 2 ? 0x60FFFFFFu : 0x00000000u; });
    // An orange disc on nothing.
    WriteTga(tex / ("Localised/" + std::string(language) + "/MainGameLogo.tga"), 160, 162, [](int x, int y) {
        const int dx = x - 80, dy = y - 81;
        return dx * dx + dy * dy < 75 * 75 ? 0xFFFF8000u : 0x00000000u;
    });
    // A dark green plate.
    WriteTga(tex / ("Localised/" + std::string(language) + "/CompanyLogo.tga"), 96, 48,
             [](int, int) { return 0xFF207020u; });
    WriteTga(tex / "AutoPatcher/ProgressBar_Groove.tga", 64, 8, [](int, int) { return 0xFF303030u; });
    WriteTga(tex / "AutoPatcher/ProgressBar_Bar.tga", 64, 8, [](int, int) { return 0xFF20E020u; });
    WriteCursorBmp(tex / "AutoPatcher/NormalMouse.bmp");
    WriteCursorBmp(tex / "AutoPatcher/HandMouse.bmp");
    WriteWav(root / "Assets/Sound/UI/HoverOverButton.wav");

    const LangGen::Result table = LangGen::Convert(
        TestSupport::ReadFileBytes(TestSupport::SourceRoot() / "Tests/Application/Startup/Fixtures/English.txt"));
    if (!table.bOk) return false;
    std::filesystem::create_directories(root / "Assets/Local");
    TestSupport::WriteFileBytes(root / ("Assets/Local/" + std::string(language) + ".lng"), table.strBytes);
    return true;
}

} // namespace DialogAssets
