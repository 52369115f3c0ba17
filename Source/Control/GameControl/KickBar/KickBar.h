#pragma once
// The kick bar's simulation half: per player how far a kick has charged
// (frames Action1 has been held) and whether the release selected it. Every
// peer runs it in the match step, headless too; the drawing of the bar reads
// it. Zones by position: low 1-4, chip to feet 5-7, chip to head 8-12,
// over-charged above 12.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"

class CKickBar : public ISnapshotObject {
public:
    static constexpr int32_t c_iMaxChargedPosition = 12;

    void Reset() override;
    // Per player team-major: int position, bool selected.
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // The game controller's once-a-frame update (the bar's own bookkeeping).
    void Update();
    void UpdatePlayer(int32_t team, int32_t player);
    void ResetPlayer(int32_t team, int32_t player);
    // The blackboard's report of a kick: the tally by kind, and the display of
    // the local user's own kick.
    void KickStarted(int32_t team, int32_t player, int32_t kickType);

    int32_t CurrentBarPosition(int32_t team, int32_t player) const;
    bool IsSelected(int32_t team, int32_t player) const;
    // Written directly by keeper control and the set-piece kick of an AI taker.
    void SetBarPosition(int32_t team, int32_t player, int32_t position);
    void SetSelected(int32_t team, int32_t player, bool selected);

    bool IsCharging(int32_t team, int32_t player) const;
    bool IsKickReady(int32_t team, int32_t player) const;
    bool IsOverCharged(int32_t team, int32_t player) const;
    bool IsLowKick(int32_t team, int32_t player) const;
    bool IsChipToFeet(int32_t team, int32_t player) const;
    bool IsChipToHead(int32_t team, int32_t player) const;
    bool IsShotReady(int32_t team, int32_t player) const;
    float ShotSpeed(int32_t team, int32_t player, float maxSpeed) const;

    // The members in their store order, for the store's walks.
    template <class Op>
    void Walk(Op& op);

private:
    int32_t m_aiBarPosition[2][5] = {};
    bool m_abIsSelected[2][5] = {};
};

extern CKickBar KickBar;
