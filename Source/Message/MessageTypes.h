#pragma once
// The message catalogue as every user of the wire form reads it: each type's
// name, its fixed payload size (or variable) and whether its object id is
// significant. The compressor, the decompressor and the receive check share
// these rows, so a type can never be packed by one rule and checked by
// another.
#include <cstdint>

struct SMessageTypeInfo {
    int32_t m_iSize;   // bytes every instance carries; MessageType_c_iVariableSize when given per instance
    int32_t m_iObject; // 1: the object id travels; 0: it is always 0
};

// The number of message types and the largest payload
// (CMessage::eType_NumberOf and Message_c_iMaxDataBufferSize, which the
// message manager checks against these): the tables need no more of it.
constexpr int32_t MessageType_c_iNumberOf = 62;
constexpr int32_t MessageType_c_iMaxDataSize = 80;
constexpr int32_t MessageType_c_iVariableSize = -1;
constexpr int32_t MessageType_c_iTypeNameSize = 40;
// The highest due frame a peer accepts from the wire.
constexpr int32_t MessageType_c_iMaxWireDueFrame = 239999;

extern const char c_aszMessageTypeNames[MessageType_c_iNumberOf][MessageType_c_iTypeNameSize];
extern const SMessageTypeInfo c_aMessageTypeInfo[MessageType_c_iNumberOf];

constexpr bool IsMessageTypeInRange(int32_t type) { return type >= 0 && type < MessageType_c_iNumberOf; }

// The team (0 or 1) and player (0 to 4) of an object id are those of a slot.
constexpr bool IsSlotObjectID(int32_t objectId) {
    return objectId >= 0 && (objectId >> 4) <= 1 && (objectId & 0xF) <= 4;
}

// The check of an instance that came off the wire: a slot's object id, a due
// frame of 0 to 239999, a type of 1 to 61 and either the type's fixed size
// or, for a variable type, 0 to 80 bytes.
bool IsValidWireMessage(int32_t objectId, int32_t dueFrame, int32_t type, int32_t dataSize);
