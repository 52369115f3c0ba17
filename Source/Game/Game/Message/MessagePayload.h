#pragma once
// What every sender and handler of the catalogue shares: the check of a
// sender's team and player, a payload built field by field (little-endian,
// texts cut so that the instance holds them with their terminator), and the
// reading of fields and texts that never runs past an instance's data size.
#include <cstdint>

#include "Game/Game/Message/Message.h"

// Reports "[<sender>] iTeam = %d out of range!" and "[<sender>] iPlayer = %d
// out of range!" (sender is "Class::Function") and answers whether both name
// a slot. A call that fails is not sent: its object id would name another
// slot or none.
bool CheckMessageSlot(const char* file, const char* sender, int32_t team, int32_t player);

class CMessagePayload {
public:
    void U8(uint32_t v) { Put(v, 1); }
    void U16(uint32_t v) { Put(v, 2); }
    void U32(uint32_t v) { Put(v, 4); }
    void I32(int32_t v) { Put((uint32_t)v, 4); }
    void F32(float v);
    void Zeros(int32_t n);
    // The text up to its end, or up to maxChars characters, or up to what the
    // payload still holds, then the terminator. Null is empty.
    void Wide(const char16_t* text, int32_t maxChars);
    void Text(const char* text, int32_t maxChars);

    int32_t Size() const { return m_iSize; }
    const uint8_t* Data() const { return m_aData; }

    // The payload as a timed (Send) or an immediate message.
    void Send(int32_t objectId, int32_t type) const;
    void SendImmediate(int32_t objectId, int32_t type) const;
    // The same to the slot (team, player) once CheckMessageSlot has passed
    // it; nothing leaves for a bad slot.
    void SendToSlot(const char* file, const char* sender, int32_t team, int32_t player, int32_t type) const;
    void SendImmediateToSlot(const char* file, const char* sender, int32_t team, int32_t player, int32_t type) const;
    // An immediate message of no slot carrying one player id.
    static void SendPlayerId(int32_t type, int32_t playerId);

private:
    void Put(uint32_t v, int32_t bytes);
    uint8_t m_aData[Message_c_iMaxDataBufferSize] = {};
    int32_t m_iSize = 0;
};

// Fields of an instance's payload; bytes past the data size read as 0.
uint32_t ReadMessageU16(const CMessage::SInst& inst, int32_t offset);
uint32_t ReadMessageU32(const CMessage::SInst& inst, int32_t offset);
inline int32_t ReadMessageI32(const CMessage::SInst& inst, int32_t offset) {
    return (int32_t)ReadMessageU32(inst, offset);
}
float ReadMessageF32(const CMessage::SInst& inst, int32_t offset);

// The text from offset to its terminator or the end of the payload, always
// terminated inside out.
template <int N>
void ReadMessageWide(const CMessage::SInst& inst, int32_t offset, char16_t (&out)[N]);
void ReadMessageWide(const CMessage::SInst& inst, int32_t offset, char16_t* out, int32_t outUnits);
void ReadMessageText(const CMessage::SInst& inst, int32_t offset, char* out, int32_t outSize);

template <int N>
void ReadMessageWide(const CMessage::SInst& inst, int32_t offset, char16_t (&out)[N]) {
    ReadMessageWide(inst, offset, out, N);
}

// The largest texts an instance holds with their terminator.
constexpr int32_t Message_c_iMaxWideChars = (Message_c_iMaxDataBufferSize - 2) / 2; // 39
constexpr int32_t Message_c_iMaxTextChars = Message_c_iMaxDataBufferSize - 1; // 79
