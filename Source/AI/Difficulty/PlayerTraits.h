#pragma once
// The distances the AI's actions, queries and steering use per footballer.
// They are the same for everybody and never change, so the snapshot
// operations carry nothing.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"

class CPlayerTraits : public ISnapshotObject {
public:
    static constexpr float c_fDirectionOffset = 365.76f; // 4 yards
    static constexpr float c_fSlideTackleRange = 466.344f; // 5.1 yards
    static constexpr float c_fMarkingDistance = 457.2f; // 5 yards

    CPlayerTraits();

    void Reset() override {}
    void Write(CRobustSnapshot&) override {}
    void Read(CRobustSnapshot&) override {}
    bool Compare(CRobustSnapshot&, const char*) override { return true; }

    // An index out of range is reported and answers the common value.
    float GetDirectionOffset(int32_t team, int32_t player) const;
    float GetSlideTackleRange(int32_t team, int32_t player) const;
    float GetMarkingDistance(int32_t team, int32_t player) const;

private:
    struct STraits {
        float m_fDirectionOffset;
        float m_fSlideTackleRange;
        float m_fMarkingDistance;
    };
    const STraits& Traits(int32_t team, int32_t player, const char* operation) const;

    STraits m_aTraits[2][5];
};

extern CPlayerTraits PlayerTraits;
