#pragma once
// STAND-IN: the least human-control state (the controlled flag, Action1, the
// allocation number), until human control exists.
// Which footballers humans control, and the control state the match reads.
// Local input never changes the match directly: it becomes messages whose
// handlers set the state here on every peer at the same frame.
#include <cstdint>

class CRobustSnapshot;

// This machine's user.
class CLocalHumanControl {
public:
    // The per-frame input step (turns input edges into messages).
    void Update();
    // The footballer this machine's user controls; false for -1.
    bool IsControlled(int32_t team, int32_t player) const;
    void SetLocalPlayer(int32_t team, int32_t player);
    int32_t LocalTeam() const { return m_iLocalTeam; }
    int32_t LocalPlayer() const { return m_iLocalPlayer; }
    void EnableAllControls() { m_bControlsEnabled = true; }
    bool AreControlsEnabled() const { return m_bControlsEnabled; }
    // Input edges back to none (the match reset); the local slot and the
    // enabled controls stay.
    void Reset();

private:
    int32_t m_iLocalTeam = -1;
    int32_t m_iLocalPlayer = -1;
    bool m_bControlsEnabled = false;
};

extern CLocalHumanControl LocalHumanControl;

// Every human in the match, as the messages tell it.
class CMultiHumanControl {
public:
    bool IsControlled(int32_t team, int32_t player) const;
    void SetIsControlled(int32_t team, int32_t player, bool controlled);
    void ResetAllPlayerControllers(bool clearControl);
    void ResetPlayerController(int32_t team, int32_t player, bool clearControl);
    void SetAllocationNumber(int32_t team, int32_t player, int32_t n);
    int32_t AllocationNumber(int32_t team, int32_t player) const;
    bool IsAction1Pressed(int32_t team, int32_t player) const;
    void SetIsAction1Pressed(int32_t team, int32_t player, bool pressed);

    void Write(CRobustSnapshot& snapshot) const;
    void Read(CRobustSnapshot& snapshot);
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) const;

private:
    struct SController {
        bool m_bIsControlled;
        bool m_bIsAction1Pressed;
        int32_t m_iAllocationNumber;
    };
    static bool InRange(int32_t team, int32_t player, const char* op);

    SController m_Controllers[2][5] = {};
};

extern CMultiHumanControl MultiHumanControl;
