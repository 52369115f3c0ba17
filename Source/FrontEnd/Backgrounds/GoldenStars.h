#pragma once
// The front end's 2D sparkles: a ring of 1024 stars that rise and fade,
// drawn as point sprites. The oldest star is overwritten when the ring is
// full; nothing is allocated after Create. Emits draw from a generator of
// their own: the front end also runs inside a match (half time, full time),
// where a draw from the engine's sequence would part the peers.
// Main thread only.
#include <cstdint>
#include <random>

struct QvParticle2DType;

class CGoldenStars {
public:
    static constexpr int32_t c_iCapacity = 1024;
    static constexpr float c_fPointSize = 10.0f;

    struct SStar {
        float fX, fY, fVX, fVY;
        float fAlpha; // 0 .. 255; 0 is a free record
        float fFade; // alpha lost per frame
    };

    // The records and, when drawing, the particle Type; false when either fails.
    bool Create(bool drawing = true);
    void Release();
    void Clear();
    // count new stars at (x, y), rising by a random speed and fading by a
    // random rate, each in its range.
    void Emit(float x, float y, int32_t count, float vyLow, float vyHigh, float fadeLow, float fadeHigh);
    // Moves every live star and writes it as a particle; then the count and the upload.
    void Update();
    void Render();

    int32_t NumAlive() const;
    const SStar* Records() const { return m_pRecords; }
    int32_t Next() const { return m_iNext; }
    QvParticle2DType* EngineType() const { return m_pType; }

private:
    float Draw(float low, float high);

    SStar* m_pRecords = nullptr;
    int32_t m_iNext = 0;
    QvParticle2DType* m_pType = nullptr;
    std::minstd_rand m_Random{20051};
};

extern CGoldenStars GoldenStars;
