#pragma once
// The marks sliding tackles leave on the grass; they fade over a minute.
// Drawn matches only: without the decal nothing is kept.
#include <cstdint>

struct QvDecalType;
struct QvVec3;

class CSkidMarks {
public:
    static constexpr int32_t c_iCapacity = 1024;
    static constexpr int32_t c_iLifeSteps = 3000;
    static constexpr float c_fHalfWidth = 7.5f;

    // The decal and its material (effect and texture); false at the first
    // failure.
    bool Init();
    // The decal alone, as Init makes it before its material.
    bool CreateDecal();
    void Release();

    // A strip 15 wide from where the foot was a step of movement ago to where
    // it is.
    void AddMark(const QvVec3& pos, const QvVec3& movement);
    void Update();
    void Render();
    void Reset();
    void RefreshIndexBuffer();

    QvDecalType* m_pDecal = nullptr;
};

extern CSkidMarks SkidMarks;
