#pragma once
// ".wav" files written by the tests themselves: a RIFF header and a chunk
// list that each test can bend (extra chunks, odd lengths, lying sizes).
#include <cstdint>
#include <string>
#include <vector>

namespace WaveFixture {

inline void PutU16(std::string& s, uint32_t v) {
    s.push_back((char)(v & 0xFF));
    s.push_back((char)((v >> 8) & 0xFF));
}
inline void PutU32(std::string& s, uint32_t v) {
    PutU16(s, v & 0xFFFF);
    PutU16(s, v >> 16);
}

struct Format {
    uint16_t uTag = 1;
    uint16_t uChannels = 2;
    uint32_t uRate = 22050;
    uint16_t uBits = 16;
    bool bExtraSize = true; // 18-byte "fmt " chunk; false gives the 16-byte form
};

inline std::string Chunk(const char* id, const std::string& body, int64_t claimedSize = -1) {
    std::string s(id, 4);
    PutU32(s, claimedSize >= 0 ? (uint32_t)claimedSize : (uint32_t)body.size());
    s += body;
    if (body.size() & 1) s.push_back(0);
    return s;
}

inline std::string FmtChunk(const Format& f) {
    std::string b;
    const uint16_t block = (uint16_t)(f.uChannels * (f.uBits / 8));
    PutU16(b, f.uTag);
    PutU16(b, f.uChannels);
    PutU32(b, f.uRate);
    PutU32(b, block * f.uRate);
    PutU16(b, block);
    PutU16(b, f.uBits);
    if (f.bExtraSize) PutU16(b, 0);
    return Chunk("fmt ", b);
}

inline std::string Riff(const std::string& chunks) {
    std::string s("RIFF");
    PutU32(s, (uint32_t)(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

inline std::string Wave(const Format& f, const std::string& data) { return Riff(FmtChunk(f) + Chunk("data", data)); }

// 16-bit little-endian samples, interleaved as given.
inline std::string Samples16(const std::vector<int16_t>& samples) {
    std::string s;
    for (int16_t v : samples) PutU16(s, (uint16_t)v);
    return s;
}

// A frame pattern that never repeats within 32768 frames: left counts up,
// right counts down, so any gap, repeat or swap shows.
inline std::string Ramp16Stereo(uint32_t frames, int16_t step = 1) {
    std::vector<int16_t> v;
    v.reserve(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        v.push_back((int16_t)(int32_t)((i * step) % 32768));
        v.push_back((int16_t)(-(int32_t)((i * step) % 32768)));
    }
    return Samples16(v);
}

inline std::string Ramp8Mono(uint32_t frames) {
    std::string s;
    for (uint32_t i = 0; i < frames; ++i) s.push_back((char)(uint8_t)(i * 7 % 256));
    return s;
}

} // namespace WaveFixture
