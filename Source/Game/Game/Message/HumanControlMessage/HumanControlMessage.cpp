/*
 * Carries a person's controls to the match as timed messages, so that they act at a due frame and
 * not at the moment of the key press. Process does not interpret them: it unpacks the slot and
 * forwards type and data to MultiHumanControl.ApplyMessage. That works because both classes number
 * the control types alike.
 */
#include "Game/Game/Message/HumanControlMessage/HumanControlMessage.h"

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/MessagePayload.h"

// Process forwards the type number unconverted, so the two enumerations must agree. Comparing the
// keep-alive and both ends of the control range stops the build when a type is inserted on one
// side only.
static_assert((int32_t)CMessage::eType_ControlsInactive == (int32_t)CMultiHumanControl::eMessage_KeepAlive);
static_assert((int32_t)CMessage::eType_ControllerPosition == (int32_t)CMultiHumanControl::eMessage_ControllerPosition);
static_assert((int32_t)CMessage::eType_RequestPassReleased ==
              (int32_t)CMultiHumanControl::eMessage_RequestPassReleased);

namespace {

constexpr const char* c_szFile = "Source\\Message\\HumanControlMessage";

} // namespace

void CHumanControlMessage::ControlsInactive() { Message.Send(0, CMessage::eType_ControlsInactive, 0, nullptr); }

void CHumanControlMessage::ControllerPosition(int32_t team, int32_t player, uint8_t x, uint8_t y) {
    // Payload of two bytes, x before y.
    CMessagePayload p;
    p.U8(x);
    p.U8(y);
    p.SendToSlot(c_szFile, "CHumanControlMessage::ControllerPosition", team, player,
                 CMessage::eType_ControllerPosition);
}

void CHumanControlMessage::MouseMovement(int32_t team, int32_t player, uint16_t x, uint16_t y) {
    // Same order as the controller position, but two bytes for each coordinate, four in all.
    CMessagePayload p;
    p.U16(x);
    p.U16(y);
    p.SendToSlot(c_szFile, "CHumanControlMessage::MouseMovement", team, player, CMessage::eType_MouseMovement);
}

void CHumanControlMessage::MouseWheelNotches(int32_t team, int32_t player, uint8_t notches) {
    CMessagePayload p;
    p.U8(notches);
    p.SendToSlot(c_szFile, "CHumanControlMessage::MouseWheelNotches", team, player, CMessage::eType_MouseWheelNotches);
}

// The argument is pasted into the method name, the sender text and the message type, so it must
// match a declared method and an eType_ constant letter for letter. SprintPressed, for one, sends
// eType_SprintPressed with an empty payload.
#define ZENTRO_BUTTON_SENDER(name)                                                                                     \
    void CHumanControlMessage::name(int32_t team, int32_t player) {                                                    \
        CMessagePayload().SendToSlot(c_szFile, "CHumanControlMessage::" #name, team, player, CMessage::eType_##name);  \
    }
ZENTRO_BUTTON_SENDER(Action1Pressed)
ZENTRO_BUTTON_SENDER(Action1Released)
ZENTRO_BUTTON_SENDER(Action2Pressed)
ZENTRO_BUTTON_SENDER(Action2Released)
ZENTRO_BUTTON_SENDER(Action3Pressed)
ZENTRO_BUTTON_SENDER(Action3Released)
ZENTRO_BUTTON_SENDER(MoveToPressed)
ZENTRO_BUTTON_SENDER(MoveToReleased)
ZENTRO_BUTTON_SENDER(SprintPressed)
ZENTRO_BUTTON_SENDER(SprintReleased)
ZENTRO_BUTTON_SENDER(RequestPassPressed)
ZENTRO_BUTTON_SENDER(RequestPassReleased)
#undef ZENTRO_BUTTON_SENDER

bool CHumanControlMessage::Process(const CMessage::SInst& inst) {
    // Recognised, but nothing reaches ApplyMessage.
    if (inst.m_eType == CMessage::eType_ControlsInactive) return true;
    // Relies on the control types being numbered without a gap; a new one has to lie between these
    // two ends to be forwarded.
    if (inst.m_eType < CMessage::eType_ControllerPosition || inst.m_eType > CMessage::eType_RequestPassReleased)
        return false;
    // Object id 18 (0x12) becomes team 1, player 2.
    MultiHumanControl.ApplyMessage(inst.m_iObjectID >> 4, inst.m_iObjectID & 0xF, inst.m_eType, inst.m_aData,
                                   inst.m_iDataSize);
    return true;
}
