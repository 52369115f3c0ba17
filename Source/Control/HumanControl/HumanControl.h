#pragma once
// Which footballers humans control, and the input every peer agrees on.
// Local input never changes the match directly: CLocalHumanControl turns it
// into human-control messages, and their handlers set the state here on every
// peer at the same frame.
#include <cstdint>

class CRobustSnapshot;

// The agreed input of one slot. The state record copies it byte for byte, so
// it is a fixed layout with no padding; flags are bytes, and a record restored
// from elsewhere may hold any byte in them (non-zero reads as true).
struct SHumanInput {
    uint8_t m_bIsControlled;
    uint8_t m_ucReserved1; // copied with the record, never written here
    int16_t m_sMouseXMovement;
    int16_t m_sMouseYMovement;
    int8_t m_cMouseWheelNotches;
    int8_t m_cControllerXPos; // -8 left, 0, +8 right
    int8_t m_cControllerYPos; // +8 forward, 0, -8 backward
    uint8_t m_bIsAction1Pressed;
    uint8_t m_bIsAction2Pressed;
    uint8_t m_bIsAction3Pressed;
    uint8_t m_bIsMoveToPressed;
    uint8_t m_bIsSprintPressed;
    uint8_t m_bIsRequestPassPressed;
    uint8_t m_ucReserved15;
};
static_assert(sizeof(SHumanInput) == 16);
static_assert(__builtin_offsetof(SHumanInput, m_sMouseXMovement) == 2);
static_assert(__builtin_offsetof(SHumanInput, m_sMouseYMovement) == 4);
static_assert(__builtin_offsetof(SHumanInput, m_cMouseWheelNotches) == 6);
static_assert(__builtin_offsetof(SHumanInput, m_cControllerXPos) == 7);
static_assert(__builtin_offsetof(SHumanInput, m_cControllerYPos) == 8);
static_assert(__builtin_offsetof(SHumanInput, m_bIsAction1Pressed) == 9);
static_assert(__builtin_offsetof(SHumanInput, m_bIsRequestPassPressed) == 14);
static_assert(__builtin_offsetof(SHumanInput, m_ucReserved15) == 15);

// Every human in the match, as the messages tell it. Slots are (team 0..1,
// player 0..4), flat index team x 5 + player. A bad slot is reported and
// answered with a neutral value; nothing outside the ten slots is touched.
class CMultiHumanControl {
public:
    static constexpr int32_t c_iNumSlots = 10;
    static constexpr int32_t c_iInputRecordSize = (int32_t)sizeof(SHumanInput);
    static constexpr int32_t c_iInputRecordsSize = c_iNumSlots * c_iInputRecordSize;

    // The message types applied here (36, the keep-alive, changes nothing).
    enum EMessageType : int32_t {
        eMessage_KeepAlive = 36,
        eMessage_ControllerPosition,
        eMessage_MouseMovement,
        eMessage_MouseWheelNotches,
        eMessage_Action1Pressed,
        eMessage_Action1Released,
        eMessage_Action2Pressed,
        eMessage_Action2Released,
        eMessage_Action3Pressed,
        eMessage_Action3Released,
        eMessage_MoveToPressed,
        eMessage_MoveToReleased,
        eMessage_SprintPressed,
        eMessage_SprintReleased,
        eMessage_RequestPassPressed,
        eMessage_RequestPassReleased,
    };

    int32_t AllocationNumber(int32_t team, int32_t player) const;
    void SetAllocationNumber(int32_t team, int32_t player, int32_t number);
    bool IsControlled(int32_t team, int32_t player) const;
    void SetIsControlled(int32_t team, int32_t player, bool controlled);

    int16_t MouseXMovement(int32_t team, int32_t player) const;
    int16_t MouseYMovement(int32_t team, int32_t player) const;
    void SetMouseMovement(int32_t team, int32_t player, int16_t x, int16_t y);
    int8_t MouseWheelNotches(int32_t team, int32_t player) const;
    void SetMouseWheelNotches(int32_t team, int32_t player, int8_t notches);
    // The stored byte x 0.125: -8, 0, +8 read as -1, 0, +1.
    float ControllerXPosition(int32_t team, int32_t player) const;
    float ControllerYPosition(int32_t team, int32_t player) const;
    void SetControllerPosition(int32_t team, int32_t player, int8_t x, int8_t y);

    bool IsAction1Pressed(int32_t team, int32_t player) const;
    bool IsAction2Pressed(int32_t team, int32_t player) const;
    bool IsAction3Pressed(int32_t team, int32_t player) const;
    bool IsMoveToPressed(int32_t team, int32_t player) const;
    bool IsSprintPressed(int32_t team, int32_t player) const;
    bool IsRequestPassPressed(int32_t team, int32_t player) const;
    void SetIsAction1Pressed(int32_t team, int32_t player, bool pressed);
    void SetIsAction2Pressed(int32_t team, int32_t player, bool pressed);
    void SetIsAction3Pressed(int32_t team, int32_t player, bool pressed);
    void SetIsMoveToPressed(int32_t team, int32_t player, bool pressed);
    void SetIsSprintPressed(int32_t team, int32_t player, bool pressed);
    void SetIsRequestPassPressed(int32_t team, int32_t player, bool pressed);

    // The slot's 16-byte input record (a zero record for a bad slot).
    const uint8_t* InstArray(int32_t team, int32_t player) const;
    // Copies 16 bytes into the slot's record, reserved bytes included.
    void SetInstArray(int32_t team, int32_t player, const uint8_t* record);

    // Clears the slot's input (the reserved bytes stay); with all, also
    // allocation number -1 and not controlled.
    void ResetPlayerController(int32_t team, int32_t player, bool all);
    void ResetAllPlayerControllers(bool all);
    // Back to the state at program start: everything zero.
    void Reset();

    // Applies one human-control message addressed to the slot; a message of
    // another type, or with the wrong data size, changes nothing (false).
    bool ApplyMessage(int32_t team, int32_t player, int32_t type, const uint8_t* data, int32_t size);

    // The state record's copy of the ten input records (160 bytes), and its
    // comparison: one line per differing field, labelled
    // "MultiHumanControl <field>".
    void WriteInputRecords(CRobustSnapshot& snapshot) const;
    void ReadInputRecords(CRobustSnapshot& snapshot);
    bool CompareInputRecords(CRobustSnapshot& snapshot, const char* prefix) const;
    bool CompareInputRecords(const uint8_t* stored, const char* prefix) const;

private:
    static bool InRange(int32_t team, int32_t player, const char* op);
    SHumanInput* Slot(int32_t team, int32_t player, const char* op);
    const SHumanInput* Slot(int32_t team, int32_t player, const char* op) const;

    int32_t m_aiAllocationNumbers[c_iNumSlots] = {};
    SHumanInput m_aInsts[c_iNumSlots] = {};
};

extern CMultiHumanControl MultiHumanControl;

struct SControlInput;
using HumanControlSender = void (*)(void* context, int32_t objectId, int32_t type, int32_t size, const void* data);

// This machine's user: which slot he plays, and the per-frame step that turns
// his bound keys, buttons, mouse and wheel into human-control messages.
class CLocalHumanControl {
public:
    enum EEnable : int32_t {
        eEnable_MouseMovement,
        eEnable_MouseWheel,
        eEnable_DirectionKeys,
        eEnable_Action1,
        eEnable_Action2,
        eEnable_Action3,
        eEnable_MoveTo,
        eEnable_Sprint,
        eEnable_RequestPass,
        eEnable_Count
    };
    static constexpr int32_t c_iMaxMouseMovement = 32767;

    // Reads the engine's input and sends to the match (restarting the
    // inactivity monitor's message count). Never on re-simulated frames.
    void Update();
    // The same step on any input, sending through send: a peer's user.
    void Update(const SControlInput& input, HumanControlSender send, void* context);

    // The slot played at this machine; false when either argument is -1.
    bool IsControlled(int32_t team, int32_t player) const;
    void SetLocalPlayer(int32_t team, int32_t player);
    int32_t LocalTeam() const { return m_iTeam; }
    int32_t LocalPlayer() const { return m_iPlayer; }

    void EnableAllControls();
    void SetIsEnabled(int32_t control, bool enabled);
    bool IsEnabled(int32_t control) const;
    // Zeroes what was accumulated and last sent (the match reset).
    void ClearSentInput();
    // Back to the state at program start: no slot, all enabled, nothing sent.
    void Reset();

private:
    void Send(int32_t type, int32_t size, const void* data);

    int32_t m_iTeam = -1;
    int32_t m_iPlayer = -1;
    int32_t m_iAccumulatedMouseX = 0;
    int32_t m_iAccumulatedMouseY = 0;
    int16_t m_sLastMouseX = 0;
    int16_t m_sLastMouseY = 0;
    int8_t m_cLastWheel = 0;
    int8_t m_cLastControllerX = 0;
    int8_t m_cLastControllerY = 0;
    bool m_abLastButtons[6] = {};
    bool m_abEnabled[eEnable_Count] = {true, true, true, true, true, true, true, true, true};
    bool m_bZeroSentForPlayerInfo = false;
    bool m_bZeroSentForGameMenu = false;
    // The sink of the frame's messages while Update runs.
    HumanControlSender m_pfnSend = nullptr;
    void* m_pSendContext = nullptr;
};

extern CLocalHumanControl LocalHumanControl;
