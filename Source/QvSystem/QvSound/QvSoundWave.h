#pragma once
// ".wav" headers, shared by the sound and music kinds. The RIFF chunk list is
// walked (not searched byte by byte), and every chunk length is checked
// against what the file holds, so a damaged or hostile file is refused before
// anything is sized from it.
#include <cstdint>
#include <cstdio>

#include "Platform/Audio/Audio.h"

enum class QvWaveResult {
    Ok,
    Malformed, // not RIFF/WAVE, a chunk longer than the file, or "fmt " / "data" missing
    NotPcm,    // the "fmt " chunk names another format
};

struct QvWaveInfo {
    Platform::AudioWaveFormat Format; // extra size 0 when the chunk stops at 16 bytes
    uint32_t uDataOffset = 0;          // file offset of the first sample byte
    uint32_t uDataSize = 0;            // bytes of the "data" chunk, all inside the file
};

// Reads the header of an open file (any position); leaves the file position
// undefined.
QvWaveResult QvReadWaveInfo(FILE* file, QvWaveInfo& out);
