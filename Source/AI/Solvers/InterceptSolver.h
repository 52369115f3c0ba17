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

    // What FramesToReach answers for a player who cannot move.
    static constexpr int32_t c_iUnreachableFrames = 99999;

    CInterceptSolver();

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    // A fastest or closest player, or the next player to update, outside
    // 0..4 refuses the record; the solver then keeps what it held.
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // Once per simulation frame (the argument is not used).
    void Step(int32_t frameCount);
    void Update();

    void GetInterceptPosition(QvVec3& out, int32_t team, int32_t player) const;
    QvVec3 GetInterceptPosition(int32_t team, int32_t player) const;
    int32_t GetFramesUntilIntercept(int32_t team, int32_t player) const;
    float GetDistFromBall(int32_t team, int32_t player) const;
    int32_t GetFastestPlayerToBall(int32_t team) const;
    int32_t GetNumFramesForFastestPlayerToReachBall(int32_t team) const;
    int32_t GetClosestPlayerToBall(int32_t team) const;
    void SetClosestPlayerToBall(int32_t team, int32_t value);
    bool IsFastestPlayerToBall(int32_t team, int32_t player) const;
    bool IsPlayerFirstToBall(int32_t team, int32_t player) const;
    bool TeamReachesBallFirst(int32_t team) const;
    // Point and frames are left alone while a player controls the ball.
    bool CanWinBall(int32_t team, int32_t player, QvVec3& point, int32_t& frames) const;
    // -1 when the ball's path never comes within 100 of the position.
    int32_t FindBallArrivalFrame(const QvVec3& position, float height) const;
    void FindBallArrivalPosition(QvVec3& out, const QvVec3& position, float height) const;

    void FindIntercept(int32_t team, int32_t player, QvVec3& point, int32_t& frames, EPace pace) const;
    void StoreIntercept(int32_t team, int32_t player, const QvVec3& point, int32_t frames);
    void UpdateDistancesFromBall(int32_t team);
    void UpdateFastestPlayers();
    void ShowInterceptDisk() const;

    // Frames needed to run from the player's position to the point at the
    // pace; c_iUnreachableFrames when the pace is 0.
    int32_t FramesToReach(int32_t team, int32_t player, const QvVec3& point, EPace pace) const;
    float Pace(int32_t team, int32_t player, EPace pace) const;

private:
    struct SState {
        float m_afDistFromBall[2][5];
        QvVec3 m_avInteractionPos[2][5];
        uint32_t m_auFrameNumberOfIntercept[2][5];
        int32_t m_aiClosestPlayerToBall[2];
        int32_t m_aiFastestPlayerToBall[2];
        int32_t m_aiNumFramesForFastestPlayerToReachBall[2];
        int32_t m_iNextPlayerIDToUpdate;
    };

    int32_t ExtendWhileApproaching(int32_t team, int32_t player, int32_t frame) const;

    SState m_State;
};

extern CInterceptSolver InterceptSolver;
