#pragma once
// For every footballer, where along the ball's predicted path he first gets
// to it and at which frame; for each team, who gets there first. Two players
// (one per team) are searched per frame; readers take the stored answers.
// Frame numbers run in unsigned 32-bit arithmetic: the reset value plus one
// wraps as the values the readers expect, without signed overflow.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CInterceptSolver : public ISnapshotObject {
public:
    enum EPace : int32_t { ePace_Reduced = 0, ePace_Sprint = 1 };

    CInterceptSolver();

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    // A fastest or closest player outside 0..4 refuses the record.
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // Once per simulation frame (the argument is not used).
    void Step(int32_t frameCount);
    void Update();

    void GetInterceptPosition(QvVec3& out, int32_t team, int32_t player) const;
    int32_t GetFramesUntilIntercept(int32_t team, int32_t player) const;
    float GetDistFromBall(int32_t team, int32_t player) const;
    int32_t GetFastestPlayerToBall(int32_t team) const;
    int32_t GetNumFramesForFastestPlayerToReachBall(int32_t team) const;
    int32_t GetClosestPlayerToBall(int32_t team) const;
    void SetClosestPlayerToBall(int32_t team, int32_t value);
    bool IsFastestPlayerToBall(int32_t team, int32_t player) const;
    bool IsPlayerFirstToBall(int32_t team, int32_t player) const;
    bool TeamReachesBallFirst(int32_t team) const;
    bool CanWinBall(int32_t team, int32_t player, QvVec3& point, int32_t& frames) const;
    // -1 when the ball's path never comes within 100 of the position.
    int32_t FindBallArrivalFrame(const QvVec3& position, float height) const;
    void FindBallArrivalPosition(QvVec3& out, const QvVec3& position, float height) const;

    void FindIntercept(int32_t team, int32_t player, QvVec3& point, int32_t& frames, EPace pace) const;
    void StoreIntercept(int32_t team, int32_t player, const QvVec3& point, int32_t frames);
    void UpdateDistancesFromBall(int32_t team);
    void UpdateFastestPlayers();
    void ShowInterceptDisk() const;

private:
    float m_afDistFromBall[2][5];
    QvVec3 m_avInteractionPos[2][5];
    uint32_t m_auFrameNumberOfIntercept[2][5];
    int32_t m_aiClosestPlayerToBall[2];
    int32_t m_aiFastestPlayerToBall[2];
    int32_t m_aiNumFramesForFastestPlayerToReachBall[2];
    int32_t m_iNextPlayerIDToUpdate;
};

extern CInterceptSolver InterceptSolver;
