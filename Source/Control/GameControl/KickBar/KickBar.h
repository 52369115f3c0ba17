#pragma once
// The kick bar's simulation half: per player how far a kick has charged
// (frames Action1 has been held) and whether the release selected it. Every
// peer runs it in the match step, headless too; the drawing of the bar reads
// it. Zones by position: low 1-4, chip to feet 5-7, chip to head 8-12,
// over-charged above 12. Beside the per-player bars it keeps the display of
// the local user's bar (its texture, the frozen level and icon after a kick):
// those values travel in the record but depend on which player this machine
// controls, so no comparison of peers looks at them.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"

class CKickBar : public ISnapshotObject {
public:
    static constexpr int32_t c_iMaxChargedPosition = 12;

    void Reset() override;
    // Per player team-major: int position, bool selected; then the display's
    // five ints and three bools.
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // The game controller's once-a-frame update (the bar's own bookkeeping).
    void Update();
    void UpdatePlayer(int32_t team, int32_t player);
    void ResetPlayer(int32_t team, int32_t player);
    // At a kick start, for the local user's kicker only: the icon of the kick
    // kind (an unknown kind keeps the last), then the display frozen at the
    // level reached.
    void SetKickIcon(int32_t team, int32_t player, int32_t kickType);
    void HoldLocalBar(int32_t team, int32_t player);
    // value x (0.75 + 0.25 x level / 12): a full bar the whole value.
    float ScaleByBarPosition(int32_t team, int32_t player, float value) const;
    bool IsShown() const { return m_bShownThisFrame || m_bHoldingBar; }

    int32_t CurrentBarPosition(int32_t team, int32_t player) const;
    bool IsSelected(int32_t team, int32_t player) const;
    // Written directly by keeper control and the set-piece kick of an AI taker.
    void SetBarPosition(int32_t team, int32_t player, int32_t position);
    void SetSelected(int32_t team, int32_t player, bool selected);

    bool IsCharging(int32_t team, int32_t player) const;
    bool IsKickReady(int32_t team, int32_t player) const;
    bool IsOverCharged(int32_t team, int32_t player) const;
    bool HasOverrun(int32_t team, int32_t player) const { return IsOverCharged(team, player); }
    bool IsChargingShot(int32_t team, int32_t player) const { return IsShotReady(team, player); }
    bool IsLowKick(int32_t team, int32_t player) const;
    bool IsChipToFeet(int32_t team, int32_t player) const;
    bool IsChipToHead(int32_t team, int32_t player) const;
    bool IsShotReady(int32_t team, int32_t player) const;
    float ShotSpeed(int32_t team, int32_t player, float maxSpeed) const;

    // The members in their store order, for the store's walks.
    template <class Op>
    void Walk(Op& op);

    // The display, read by the drawing and the tests.
    int32_t BarMode() const { return m_iBarMode; }
    int32_t KickIcon() const { return m_iKickIcon; }
    int32_t HeldKickIcon() const { return m_iHeldKickIcon; }
    int32_t HoldFrames() const { return m_iHoldFrames; }
    int32_t HeldBarPosition() const { return m_iHeldBarPosition; }
    bool IsHoldingBar() const { return m_bHoldingBar; }
    bool IsShownThisFrame() const { return m_bShownThisFrame; }
    bool IsFluffSounded() const { return m_bFluffSounded; }
    // The drawing marks the frame's display as drawn while it draws.
    void SetShownThisFrame(bool shown) { m_bShownThisFrame = shown; }
    // The fraction the gauge shows for the local user's player, 0..1.
    float ShownFraction() const;

    static constexpr int32_t c_iHoldDisplayFrames = 100;

private:
    bool m_bShownThisFrame = false;
    int32_t m_iKickIcon = -1;
    int32_t m_aiBarPosition[2][5] = {};
    bool m_abIsSelected[2][5] = {};
    int32_t m_iBarMode = 0;
    bool m_bFluffSounded = false;
    bool m_bHoldingBar = false;
    int32_t m_iHoldFrames = 0;
    int32_t m_iHeldBarPosition = 0;
    int32_t m_iHeldKickIcon = 0;
};

extern CKickBar KickBar;
