#pragma once
// Each team's goal shield: a wall that rises out of the ground in front of
// its goal when a goal-shield power-up is spent, stands 250 frames and sinks
// again. The ball collides with its volume (the ball's sweep asks for it).
// Lock-step simulation; its state goes to the state record.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CRobustSnapshot;
struct QvCollMeshInst;
struct QvCollMeshType;
struct QvCollVolInst;
struct QvModelInst;
struct QvModelType;
struct QvSoundType;

class CGoalShield {
public:
    enum EState : int32_t {
        eState_Up = 0,
        eState_Down = 1, // ready to rise
        eState_Rising = 2,
        eState_Lowering = 3,
    };
    enum ESound : int32_t { eSound_Up, eSound_Down, eSound_Hit1, eSound_Hit2, eSound_NumberOf };
    static const char* const c_aszSoundNames[eSound_NumberOf];

    static constexpr float c_fRestX = 4390.0f;
    static constexpr float c_fDownZ = -300.0f;
    static constexpr float c_fRiseStep = 50.0f;
    static constexpr float c_fLowerStep = 2.5f;
    static constexpr int32_t c_iUpFrames = 250;
    // The shield's collision mesh until its asset is read from the tree: a
    // wall across the goal mouth, exactly as tall as it sinks, so that a
    // lowered shield lies wholly below the ground.
    static constexpr float c_fHalfWidth = 600.0f;
    static constexpr float c_fHalfThickness = 10.0f;
    static constexpr float c_fHeight = 300.0f;

    struct SShield {
        QvModelInst* pModelInst;
        QvCollMeshInst* pCollMeshInst;
        QvCollVolInst* pCollVolInst;
        int32_t iState; // EState
        int32_t iUpCounter; // frames left standing
        QvVec3 vPos;
        QvVec3 vRot; // about x, y, z (radians)
    };

    // The sounds, the collision mesh and per team the collision mesh Inst and
    // volume; with models also the model Type and per team its Inst.
    bool Init(bool withModels);
    void Release();
    // Both down at their rest places, and their volumes there at once.
    void Reset();
    void Update();

    bool CanRaise(int32_t team, int32_t player) const;
    void Raise(int32_t team);
    // CanRaise, then Raise; the caller removes the spent power-up.
    bool TryRaise(int32_t team, int32_t player);
    void Lower(int32_t team);
    // The ball struck the shield: one of the two hit sounds, drawn from the
    // random sequence also while re-simulating.
    void PlayHit(int32_t team, int32_t volumeOffset);
    void Render();

    QvCollVolInst* CollVol(int32_t team) const;
    const SShield& Shield(int32_t team) const;
    SShield& Shield(int32_t team);

    void Write(CRobustSnapshot& snapshot) const;
    void Read(CRobustSnapshot& snapshot);
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) const;

    QvSoundType* m_apSoundTypes[eSound_NumberOf] = {};
    QvModelType* m_pModelType = nullptr;
    QvCollMeshType* m_pCollMeshType = nullptr;

private:
    void PlaceAtRest();
    void UpdateMatrices();
    void PlayAt(int32_t sound, int32_t team, int32_t volumeOffset) const;

    SShield m_aShields[2] = {};
};

extern CGoalShield GoalShield;
