#pragma once
// The bowled keeper: a goalkeeper struck by a cannon ball is thrown about as
// a rigid wooden figure for 150 frames, then stands where it came to rest.
// The figure lives in its own physics scene with the ground, the stadium's
// posts and boards and the goal shields. Lock-step simulation; its state
// goes to the state record.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CRobustSnapshot;
struct QvCollMeshInst;
struct QvCollMeshType;
struct QvCollVolInst;
struct QvPhysicsSceneType;
struct QvRigidInst;
struct QvRigidType;
struct QvSoundType;

class CWoodenKeeper {
public:
    static constexpr int32_t c_iActiveFrames = 150;
    static constexpr float c_fRaise = 12.0f; // the figure's centre above the keeper's feet
    static constexpr float c_fMinHeight = 25.0f; // the figure never sinks below
    static constexpr float c_fGroundMargin = 10000.0f;
    static constexpr float c_fGravityFactor = 2.5f;
    static constexpr float c_fMass = 1000.0f;

    struct SKeeper {
        int32_t iActiveFrameCounter;
        QvMat4 WorldTransform; // the rigid body's pose, read each physics step while active
        QvRigidInst* pRigidInst;
        QvMat4 KeeperMatrix; // the goalkeeper as drawn while the counter runs
    };

    // The physics scene (made the engine's current one), the ground, the
    // rigid-body Type and the two figures (in the scene), the sound.
    bool Init();
    void Release();
    // The ground again from the pitch's size and the scene's volumes from the
    // stadium as built now (called once the stadium has been built again).
    void RefreshWorld();
    // Both counters 0, both figures inactive.
    void Reset();
    // As after Init: figures at rest at the origin, transforms identity and
    // the scene's gravity the match's (Reset keeps where the last one fell,
    // which the record holds).
    void ResetToStartUp();
    // A cannon ball hit the team's goalkeeper (velocity: the ball's x 100).
    void Bowl(int32_t team, const QvVec3& hitPos, const QvVec3& velocity);
    void Update();
    // The figure stops; the goalkeeper stands where it came to rest.
    void Deactivate(int32_t team);

    bool IsActive(int32_t team) const;
    const SKeeper& Keeper(int32_t team) const;
    QvPhysicsSceneType* PhysicsScene() const { return m_pScene; }

    void Write(CRobustSnapshot& snapshot) const;
    void Read(CRobustSnapshot& snapshot);
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) const;

    QvSoundType* m_pSoundType = nullptr;

private:
    void UpdateKeeperMatrix(int32_t team);
    void PlaceGround();
    void AddWorldVolumes();

    QvPhysicsSceneType* m_pScene = nullptr;
    QvCollMeshType* m_pGroundType = nullptr;
    QvCollMeshInst* m_pGroundInst = nullptr;
    QvCollVolInst* m_pGroundVol = nullptr;
    QvRigidType* m_pRigidType = nullptr;
    SKeeper m_aKeepers[2] = {};
};

extern CWoodenKeeper WoodenKeeper;
