#pragma once
// The shock wave: a ring that spreads from the footballer who spent the
// power-up and knocks over every opponent its band passes. One at a time.
// Lock-step simulation; its state goes to the state record.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CRobustSnapshot;
struct QvDynMeshType;
struct QvSoundType;

// The ring's largest size; the wave ends there.
extern float g_fShockWaveMaxSize;

class CShockWave {
public:
    static constexpr float c_fDefaultMaxSize = 2500.0f;
    static constexpr float c_fGrowth = 100.0f; // the band's width too
    static constexpr int32_t c_iKnockOverValue = 2;

    bool Init(bool withModels);
    void Release();
    void Reset();

    bool CanUse(int32_t team, int32_t player) const;
    // The wave starts at the user against the other team, and the power-up is spent.
    bool Use(int32_t team, int32_t player);
    // While active and the ball is in play: opponents within the band fall.
    void HitPlayers();
    // While active: the ring grows; at the maximum it is gone.
    void Grow();
    void Render();

    bool IsActive() const { return m_bIsActive; }
    int32_t OpponentTeam() const { return m_iOpponentTeam; }
    const QvVec3& BasePos() const { return m_vBasePos; }
    float Size() const { return m_fSize; }

    void Write(CRobustSnapshot& snapshot) const;
    void Read(CRobustSnapshot& snapshot);
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) const;

    QvSoundType* m_pSoundType = nullptr;
    QvDynMeshType* m_pRingType = nullptr; // owns its material

private:
    bool m_bIsActive = false;
    int32_t m_iOpponentTeam = 0;
    QvVec3 m_vBasePos = {0.0f, 0.0f, 0.0f};
    float m_fSize = 0.0f;
};

extern CShockWave ShockWave;
