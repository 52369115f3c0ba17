#pragma once
// The four small particle systems of the power-up game: blobs around floating
// power-ups, dust where things vanish or crash, the fire trail of a cannon
// ball and the glitter of golden boots. Each keeps its records in a ring
// allocated once: an emission overwrites the oldest record, nothing grows.
//
// Emitters draw from the engine's random sequence (QvRandom) in a fixed order
// per particle, inside the simulation step, so every peer must emit the same
// particles in the same order. The draws happen even when the records are
// missing (Init not run or failed), so the sequence never depends on them.
// A particle is alive while its alpha is above 0.
//
// Init(drawing) always makes the records; the engine Types that draw them
// only when the match is drawn (a headless match has no device).
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvBillBoardType;
struct QvParticleType;

// Records allocated once, written in a ring (the next record after the last
// is record 0).
template <class TRecord>
class CParticleRing {
public:
    bool Allocate(int32_t capacity);
    void Free();
    // The record the next emission overwrites (advances the ring); null while
    // unallocated.
    TRecord* Take();
    void RestartAt0() { m_iNext = 0; }
    // Every record as allocated (all zero), the next one record 0.
    void Clear();
    int32_t Capacity() const { return m_pRecords ? m_iCapacity : 0; }
    int32_t Next() const { return m_iNext; }
    TRecord* Records() { return m_pRecords; }
    const TRecord* Records() const { return m_pRecords; }

private:
    TRecord* m_pRecords = nullptr;
    int32_t m_iCapacity = 0;
    int32_t m_iNext = 0;
};

class CBlobParticles {
public:
    static constexpr int32_t c_iCapacity = 256;
    static constexpr float c_fPointSize = 0.1f;
    static constexpr float c_fMinPointSize = 1.0f;

    struct SParticle {
        uint32_t uColour; // RGB
        QvVec3 vPos;
        QvVec3 vVel;
        float fAlpha;
        float fFade;
    };

    bool Init(bool drawing);
    void Release();
    void Reset();
    // Every record as allocated: a reset keeps the fades and the ring's place.
    void ResetToStartUp() { m_Ring.Clear(); }
    void Update();
    void Render();
    // One particle: colour red, green, blue, then velocity x, y, z, then fade.
    void Emit(const QvVec3& pos);

    int32_t NumAlive() const;
    const CParticleRing<SParticle>& Ring() const { return m_Ring; }
    QvParticleType* EngineType() const { return m_pType; }

private:
    CParticleRing<SParticle> m_Ring;
    QvParticleType* m_pType = nullptr;
};

class CDustParticles {
public:
    static constexpr int32_t c_iCapacity = 128;
    static constexpr float c_fMaxHalfSize = 192.0f; // the board grows as it fades

    struct SParticle {
        QvVec3 vPos;
        QvVec3 vVel;
        float fAngle;
        float fSpin; // radians per frame
        float fAlpha;
        float fFade;
    };

    bool Init(bool drawing);
    void Release();
    void Reset();
    // Every record as allocated: a reset keeps the fades and the ring's place.
    void ResetToStartUp() { m_Ring.Clear(); }
    void Update();
    void Render();
    // Per particle: velocity x, y, z, spin, fade.
    void Emit(const QvVec3& pos, int32_t count);

    int32_t NumAlive() const;
    const CParticleRing<SParticle>& Ring() const { return m_Ring; }
    QvBillBoardType* EngineType() const { return m_pType; }

private:
    bool CreateBoardType();

    CParticleRing<SParticle> m_Ring;
    QvBillBoardType* m_pType = nullptr;
};

// The record of the fire and glitter systems.
struct SPointParticle {
    QvVec3 vPos;
    QvVec3 vVel;
    float fAlpha;
    float fFade;
};

class CFireParticles {
public:
    static constexpr int32_t c_iCapacity = 1024;
    static constexpr float c_fPointSize = 0.3f;
    static constexpr float c_fMinPointSize = 0.0f;
    static constexpr uint32_t c_uColour = 0xFF4010;

    bool Init(bool drawing);
    void Release();
    void Reset();
    // Every record as allocated: a reset keeps the fades and the ring's place.
    void ResetToStartUp() { m_Ring.Clear(); }
    void Update();
    void Render();
    // Per particle: velocity x, y, z, fade.
    void Emit(const QvVec3& pos, int32_t count);

    int32_t NumAlive() const;
    const CParticleRing<SPointParticle>& Ring() const { return m_Ring; }
    QvParticleType* EngineType() const { return m_pType; }

private:
    CParticleRing<SPointParticle> m_Ring;
    QvParticleType* m_pType = nullptr;
};

class CGoldenGlitterParticles {
public:
    static constexpr int32_t c_iCapacity = 1024;
    static constexpr float c_fPointSize = 0.125f;
    static constexpr float c_fMinPointSize = 1.0f;

    // name: the engine Type's ("GoldenGlitter" for the match's system); the
    // front end's own system is smaller with larger points.
    bool Init(bool drawing, const char* name = "GoldenGlitter", int32_t capacity = c_iCapacity,
              float pointSize = c_fPointSize);
    void Release();
    // Keeps its place in the ring.
    void Reset();
    // Every record as allocated: a reset keeps the fades and the ring's place.
    void ResetToStartUp() { m_Ring.Clear(); }
    void Update();
    void Render();
    // Per particle: velocity x, y, z, fade.
    void Emit(const QvVec3& pos, int32_t count);

    int32_t NumAlive() const;
    const CParticleRing<SPointParticle>& Ring() const { return m_Ring; }
    QvParticleType* EngineType() const { return m_pType; }

private:
    CParticleRing<SPointParticle> m_Ring;
    QvParticleType* m_pType = nullptr;
};

extern CBlobParticles BlobParticles;
extern CDustParticles DustParticles;
extern CFireParticles FireParticles;
extern CGoldenGlitterParticles GoldenGlitterParticles;
