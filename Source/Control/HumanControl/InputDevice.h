#pragma once
// The button histories of every slot, derived inside the simulation step from
// the agreed input of CMultiHumanControl only: how long each Action button has
// been held or up, how long the last press lasted, whether an action has used
// the press, and an accumulated horizontal mouse position. Also the direction
// questions with a dead zone and the team's reversed controls, and the mouse
// turning angle. Part of the state every peer compares.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"

class CInputDevice {
public:
    static constexpr float c_fDeadZone = 0.1f;
    static constexpr int32_t c_iMaxMouseX = 1000;
    static constexpr int32_t c_iUpAfterReset = 999;

    class SInst : public ISnapshotObject {
    public:
        void Reset() override;
        void Write(CRobustSnapshot& snapshot) override;
        void Read(CRobustSnapshot& snapshot) override;
        bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

        int32_t m_iAccumulatedFramesActionButton1Down = 0;
        int32_t m_iAccumulatedFramesActionButton2Down = 0;
        int32_t m_iAccumulatedFramesActionButton3Down = 0;
        int32_t m_iNumFramesActionButton1Up = c_iUpAfterReset;
        int32_t m_iNumFramesActionButton2Up = c_iUpAfterReset;
        int32_t m_iNumFramesActionButton3Up = c_iUpAfterReset;
        int32_t m_iLastFramesDownActionButton1 = 0;
        int32_t m_iLastFramesDownActionButton2 = 0;
        int32_t m_iLastFramesDownActionButton3 = 0;
        int32_t m_ePlayerStatusWhenButtonPressed = 2;
        int32_t m_iMouseX = 0;
        bool m_bIsUsingB1 = false;
        bool m_bIsUsingB2 = false;
        bool m_bIsUsingB3 = false;

    private:
        template <class Op>
        void Walk(Op& op);
    };

    // The frame's update of a human-controlled slot.
    void Update(int32_t team, int32_t player);

    bool IsAction1PressedNotInUse(int32_t team, int32_t player) const;
    bool IsAction2PressedNotInUse(int32_t team, int32_t player) const;
    bool IsAction3PressedNotInUse(int32_t team, int32_t player) const;
    // Released this frame, and no action used the press.
    bool IsAction1JustReleased(int32_t team, int32_t player) const;
    bool IsAction3JustReleased(int32_t team, int32_t player) const;
    // max(0, frames down - n).
    int32_t FramesAction1Down(int32_t team, int32_t player, int32_t n) const;
    int32_t FramesAction2Down(int32_t team, int32_t player, int32_t n) const;
    int32_t FramesAction3Down(int32_t team, int32_t player, int32_t n) const;
    // max(0, last press length - n).
    int32_t LastPressLengthAction1(int32_t team, int32_t player, int32_t n) const;
    int32_t LastPressLengthAction3(int32_t team, int32_t player, int32_t n) const;
    void MarkAction1InUse(int32_t team, int32_t player);
    void MarkAction3InUse(int32_t team, int32_t player);
    int32_t MouseXAccumulator(int32_t team, int32_t player) const;
    // Radians; opposite for a team with reversed controls.
    float MouseTurnAngle(int32_t team, int32_t player) const;
    bool IsForwardPressed(int32_t team, int32_t player) const;
    bool IsBackwardPressed(int32_t team, int32_t player) const;
    bool IsRightPressed(int32_t team, int32_t player) const;
    bool IsLeftPressed(int32_t team, int32_t player) const;
    bool IsDirectionPressed(int32_t team, int32_t player) const;
    bool IsNoActionPressed(int32_t team, int32_t player) const;
    bool IsRequestPassPressed(int32_t team, int32_t player) const;
    void ResetPlayer(int32_t team, int32_t player);

    // All ten slots in flat-index order (team x 5 + player).
    void ResetAll();
    void WriteAll(CRobustSnapshot& snapshot);
    void ReadAll(CRobustSnapshot& snapshot);
    // Each slot's lines start "[team][player] "; true when nothing differs.
    bool CompareAll(CRobustSnapshot& snapshot);
    // The whole match reset: as at program start.
    void Reset() { ResetAll(); }

    const SInst& Inst(int32_t team, int32_t player) const;

private:
    static bool InRange(int32_t team, int32_t player, const char* op);
    bool IsReversed(int32_t team) const;

    SInst m_aInsts[10];
};

extern CInputDevice InputDevice;
