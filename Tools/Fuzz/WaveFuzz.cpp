// ".wav" headers of the sound and music kinds, and the sample range they give.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "FuzzSupport.h"
#include "QvSystem/QvSound/QvSoundWave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::EnterScratchDir();
    Fuzz::WriteInput("Fuzz.wav", data, size);
    FILE* file = std::fopen("Fuzz.wav", "rb");
    if (!file) return 0;
    QvWaveInfo info;
    if (QvReadWaveInfo(file, info) == QvWaveResult::Ok) {
        // The promise of the header: the samples lie inside the file.
        if ((uint64_t)info.uDataOffset + info.uDataSize > size) __builtin_trap();
        std::vector<uint8_t> samples(info.uDataSize);
        if (std::fseek(file, (long)info.uDataOffset, SEEK_SET) != 0 ||
            std::fread(samples.data(), 1, samples.size(), file) != samples.size())
            __builtin_trap();
    }
    std::fclose(file);
    return 0;
}
