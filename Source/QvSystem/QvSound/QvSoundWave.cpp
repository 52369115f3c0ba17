/*
 * Finds the format and the sample data of a ".wav" file by walking its chunks with 64-bit offsets.
 * FileSize and SeekTo move the file position, U16 and U32 decode little-endian numbers, and
 * QvReadWaveInfo combines them into the result from which a caller can size its buffer.
 */
#include "QvSystem/QvSound/QvSoundWave.h"

#include <cstring>

namespace {

bool ReadBytes(FILE* file, void* out, size_t bytes) { return std::fread(out, 1, bytes, file) == bytes; }

uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

bool FileSize(FILE* file, uint64_t& size) {
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    long end = std::ftell(file);
    if (end < 0) return false;
    size = (uint64_t)end;
    return true;
}

bool SeekTo(FILE* file, uint64_t offset) { return std::fseek(file, (long)offset, SEEK_SET) == 0; }

} // namespace

QvWaveResult QvReadWaveInfo(FILE* file, QvWaveInfo& out) {
    out = QvWaveInfo{};
    uint64_t fileSize = 0;
    if (!file || !FileSize(file, fileSize) || fileSize < 12 || fileSize > 0xFFFFFFFFull) return QvWaveResult::Malformed;
    uint8_t head[12];
    if (!SeekTo(file, 0) || !ReadBytes(file, head, 12)) return QvWaveResult::Malformed;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return QvWaveResult::Malformed;
    // The stored length leaves out the first 8 bytes: a file of 44 bytes stores 36.
    const uint64_t riffEnd = 8 + (uint64_t)U32(head + 4);
    if (riffEnd < 12 || riffEnd > fileSize) return QvWaveResult::Malformed;

    bool haveFormat = false, haveData = false;
    uint64_t at = 12;
    while (at + 8 <= riffEnd && !(haveFormat && haveData)) {
        uint8_t chunk[8];
        if (!SeekTo(file, at) || !ReadBytes(file, chunk, 8)) return QvWaveResult::Malformed;
        const uint64_t size = U32(chunk + 4);
        const uint64_t body = at + 8;
        // The loop condition keeps body at or below riffEnd, so this subtraction cannot wrap.
        if (size > riffEnd - body) return QvWaveResult::Malformed;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            if (size < 16) return QvWaveResult::Malformed;
            uint8_t f[18] = {};
            // A 16-byte chunk has no extra size field. Bytes beyond 18 are left unread and passed
            // over by the step to the next chunk.
            if (!ReadBytes(file, f, size >= 18 ? 18 : 16)) return QvWaveResult::Malformed;
            Platform::AudioWaveFormat& w = out.Format;
            w.uFormatTag = U16(f);
            w.uChannels = U16(f + 2);
            w.uSamplesPerSec = U32(f + 4);
            w.uAvgBytesPerSec = U32(f + 8);
            w.uBlockAlign = U16(f + 12);
            w.uBitsPerSample = U16(f + 14);
            w.uExtraSize = size >= 18 ? U16(f + 16) : 0;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            out.uDataOffset = (uint32_t)body;
            out.uDataSize = (uint32_t)size;
            haveData = true;
        }
        // A chunk of 5 bytes with its body at 44 ends at 49, and the next one starts at 50.
        at = body + size + (size & 1); // chunks are padded to even lengths
    }
    if (!haveFormat) return QvWaveResult::Malformed;
    // Tested before the missing data chunk, so a file in another format is reported as NotPcm even
    // when it has no data either.
    if (out.Format.uFormatTag != Platform::c_uAudioFormatPcm) return QvWaveResult::NotPcm;
    if (!haveData) return QvWaveResult::Malformed;
    return QvWaveResult::Ok;
}
