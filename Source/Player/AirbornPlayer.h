#pragma once
// While an outfield player heads the ball his clip plays in place: he is
// carried along by the velocity he took off with until the header clip
// ends. Goalkeepers' records are kept but never moved, reset or stored.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CAirbornPlayer : public ISnapshotObject {
public:
    struct SRecord {
        bool bIsInAir;
        QvVec3 m_vVelocity; // units per frame; z is always 0
    };

    CAirbornPlayer();

    // Every record idle, the keepers' too (a new match).
    void ResetToStartUp();
    // The outfield records idle.
    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // After the action has put the player into its clip.
    void StartTrajectory(int32_t team, int32_t player);
    // Once per frame, players 1 to 4 of team 0 then team 1.
    void UpdateAll();
    void Update(int32_t team, int32_t player);

    const SRecord& Record(int32_t team, int32_t player) const { return m_aRecords[team][player]; }

private:
    SRecord m_aRecords[2][5];
};

extern CAirbornPlayer AirbornPlayer;
