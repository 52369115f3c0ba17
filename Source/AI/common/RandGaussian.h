#pragma once
// The match's normally distributed random numbers, drawn from the engine's
// one shared sequence. Its two fields travel in the state record, so a
// rollback gives back the cached second deviate too.
#include <cstdint>

class CRobustSnapshot;

class CRandGaussian {
public:
    bool m_bUseLast = false;
    float m_fY = 0.0f;

    float Generate(float mean, float standardDeviation);
    float GenerateTruncated(float standardDeviation, float range);

    void Reset();
    void Write(CRobustSnapshot& snapshot) const;
    void Read(CRobustSnapshot& snapshot);
    bool Compare(CRobustSnapshot& snapshot) const;
};

extern CRandGaussian RandGaussian;
