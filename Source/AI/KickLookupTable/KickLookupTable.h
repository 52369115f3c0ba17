#pragma once
// Kicks looked up by distance: simulated once per run of the program with the
// ball's own physics, a grid of kicks (horizontal speed 1 to 57 along +x,
// lift 6 to 35) is flown frame by frame, and for every 100-unit step of
// distance the kick that gets the ball there soonest in a state a player can
// take (ground kicks and chips, drop kicks) or head (high kicks) is filed.
//
// The flights depend on the ball's constants and the gravity of 50 frames a
// second alone: whatever a match before left in the ball or the restart
// state, every peer and every process files the same kicks, bit for bit.
#include <cstdint>
#include <map>
#include <vector>

#include "Player/PlayerAction/LongPass.h"

// One simulated kick: its launch and one record per frame until it stops.
struct SBallTrajectory {
    struct SRecord {
        int32_t m_iFrame;
        float m_fSpeed;
        float m_fHeight;
        float m_fDistance; // the ball's x; the kick starts at x = 0
    };

    float m_fKickMagnitude = 0.0f;
    float m_fKickLift = 0.0f;
    std::vector<SRecord> m_Trajectory;

    // Appends a record; a frame out of order is reported and kept.
    void AddBallData(int32_t iFrameNumber, float speed, float height, float distance);
};

class CKickLookupTable {
public:
    struct SKickEntry {
        float m_fMagnitude;
        float m_fLift;
        int32_t m_iFrames; // when the ball reached the distance
    };
    using KickMap = std::map<int32_t, SKickEntry>;

    static constexpr int32_t c_iDistanceStep = 100;
    static constexpr int32_t c_iMaxDistanceKey = 12000; // first key never filed
    static constexpr int32_t c_iMinLift = 6, c_iMaxLift = 35;
    static constexpr float c_fLongPassBaseMaxSpeed = CLongPass::c_fBaseMaxSpeed;
    static constexpr float c_fMaxStickyBallRadius = 60.0f;
    static constexpr float c_fMaxReceivableSpeed = c_fMaxStickyBallRadius - 30.0f;
    static constexpr float c_fMaxReceivableHeight = 35.0f;
    static constexpr float c_fMinHeaderHeight = 182.88f; // 2 yards, exclusive
    static constexpr float c_fMaxHeaderHeight = 256.032f; // 2.8 yards, exclusive
    static constexpr float c_fStopSpeed = 0.5f;

    static CKickLookupTable& GetInstance();

    // Simulates and files the kicks the first time; later calls do nothing.
    // Borrows the ball, the restart state and the ball-player collision
    // switch while it flies them.
    void Build();
    bool IsBuilt() const { return m_bIsBuilt; }

    // Each copies the entry of the distance's key to the outputs and answers
    // true; without one it reports and leaves the outputs as they were.
    // The ground kicks fall back on the chips.
    bool GetKickParamsRqdForDist(float distance, float& magnitude, float& lift, int32_t& frames) const;
    bool GetChipKickParamsRqdForDist(float distance, float& magnitude, float& lift, int32_t& frames) const;
    bool GetDropKickParamsRqdForDist(float distance, float& magnitude, float& lift, int32_t& frames) const;
    bool GetHighKickParamsRqdForDist(float distance, float& magnitude, float& lift, int32_t& frames) const;

    // The steps of the build, in their order.
    static void BuildBallTrajectories(std::vector<SBallTrajectory>& trajectories);
    static void SimulateKick(SBallTrajectory& trajectory, float magnitude, float lift);
    void BuildFromTrajectories(const std::vector<SBallTrajectory>& trajectories);
    // The filing rule: a key's first entry stays until one arrives sooner.
    void AddKickEntry(int32_t key, float magnitude, float lift, int32_t frames);
    void AddHighKickEntry(int32_t key, float magnitude, float lift, int32_t frames);

    // trunc(d) less its remainder by 100 (the remainder takes d's sign).
    static int32_t DistanceKey(float distance);

    const KickMap& KickLookup() const { return m_KickLookup; }
    const KickMap& ChipKickLookup() const { return m_ChipKickLookup; }
    const KickMap& DropKickLookup() const { return m_DropKickLookup; }
    const KickMap& HighKickLookup() const { return m_HighKickLookup; }

private:
    KickMap m_KickLookup;     // lift up to 20
    KickMap m_ChipKickLookup; // lift above 20
    KickMap m_DropKickLookup; // lift 25 and more
    KickMap m_HighKickLookup; // lift above 20, coming down through head height
    int32_t m_iDistanceStep = c_iDistanceStep;
    bool m_bIsBuilt = false;
};
