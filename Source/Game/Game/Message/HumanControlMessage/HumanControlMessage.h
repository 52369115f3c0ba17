#pragma once
// A person's controls as the match applies them to his slot: the controller
// position, mouse movement and wheel, and the presses and releases of the
// buttons. All timed.
#include <cstdint>

#include "Game/Game/Message/Message.h"

class CHumanControlMessage {
public:
    // Keeps an inactive person's stream alive; names no slot.
    static void ControlsInactive();
    static void ControllerPosition(int32_t team, int32_t player, uint8_t x, uint8_t y);
    static void MouseMovement(int32_t team, int32_t player, uint16_t x, uint16_t y);
    static void MouseWheelNotches(int32_t team, int32_t player, uint8_t notches);
    static void Action1Pressed(int32_t team, int32_t player);
    static void Action1Released(int32_t team, int32_t player);
    static void Action2Pressed(int32_t team, int32_t player);
    static void Action2Released(int32_t team, int32_t player);
    static void Action3Pressed(int32_t team, int32_t player);
    static void Action3Released(int32_t team, int32_t player);
    static void MoveToPressed(int32_t team, int32_t player);
    static void MoveToReleased(int32_t team, int32_t player);
    static void SprintPressed(int32_t team, int32_t player);
    static void SprintReleased(int32_t team, int32_t player);
    static void RequestPassPressed(int32_t team, int32_t player);
    static void RequestPassReleased(int32_t team, int32_t player);

    // The handler of the control types (ControlsInactive does nothing); false
    // for another type.
    static bool Process(const CMessage::SInst& inst);
};
