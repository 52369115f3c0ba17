/*
 * Packs message fields into a fixed 80-byte buffer and unpacks them from a received instance.
 * Writers funnel through Put, which appends at m_iSize; the send methods then hand the filled
 * bytes to Message. Fields have no tags or lengths, so a reader must use the same offsets and
 * widths as the order of the writes.
 */
#include "Game/Game/Message/MessagePayload.h"

#include <cstring>

#include "MatchCore/MatchState/GameAssert.h"

bool CheckMessageSlot(const char* file, const char* sender, int32_t team, int32_t player) {
    // Both checks run before either report, so a call with two bad values reports both. The ranges
    // matter because ids overlap: team 0, player 16 would give 16, the id of team 1, player 0.
    const bool teamOk = team >= 0 && team < 2;
    const bool playerOk = player >= 0 && player < 5;
    if (!teamOk)
        GameAssertFailed(file, __LINE__, "iTeam >= 0 && iTeam < Team.eNumberOf", "[%s] iTeam = %d out of range!",
                         sender, team);
    if (!playerOk)
        GameAssertFailed(file, __LINE__, "iPlayer >= 0 && iPlayer < Team_c_iMaxPlayers",
                         "[%s] iPlayer = %d out of range!", sender, player);
    return teamOk && playerOk;
}

// Low byte first: U16(0x1234) stores 34 then 12. Once 80 bytes are held, further bytes are dropped
// silently and m_iSize stays at 80.
void CMessagePayload::Put(uint32_t v, int32_t bytes) {
    for (int32_t i = 0; i < bytes && m_iSize < Message_c_iMaxDataBufferSize; ++i)
        m_aData[m_iSize++] = uint8_t(v >> (8 * i));
}

void CMessagePayload::F32(float v) {
    uint32_t bits;
    // Copies the bit pattern rather than converting the value, so 1.0f travels as 0x3F800000.
    std::memcpy(&bits, &v, 4);
    U32(bits);
}

void CMessagePayload::Zeros(int32_t n) {
    for (int32_t i = 0; i < n; ++i) U8(0);
}

void CMessagePayload::Wide(const char16_t* text, int32_t maxChars) {
    // Counts 16-bit units and keeps one for the terminator: with 4 bytes already written, (80 - 4)
    // / 2 - 1 = 37 characters fit.
    const int32_t room = (Message_c_iMaxDataBufferSize - m_iSize) / 2 - 1;
    const int32_t limit = maxChars < room ? maxChars : room;
    for (int32_t i = 0; text && i < limit && text[i] != 0; ++i) U16(text[i]);
    U16(0);
}

void CMessagePayload::Text(const char* text, int32_t maxChars) {
    const int32_t room = Message_c_iMaxDataBufferSize - m_iSize - 1;
    const int32_t limit = maxChars < room ? maxChars : room;
    for (int32_t i = 0; text && i < limit && text[i] != 0; ++i) U8((uint8_t)text[i]);
    U8(0);
}

void CMessagePayload::Send(int32_t objectId, int32_t type) const { Message.Send(objectId, type, m_iSize, m_aData); }

void CMessagePayload::SendImmediate(int32_t objectId, int32_t type) const {
    Message.SendImmediate(objectId, type, m_iSize, m_aData);
}

void CMessagePayload::SendToSlot(const char* file, const char* sender, int32_t team, int32_t player,
                                 int32_t type) const {
    if (CheckMessageSlot(file, sender, team, player)) Send(MakeObjectID(team, player), type);
}

void CMessagePayload::SendImmediateToSlot(const char* file, const char* sender, int32_t team, int32_t player,
                                          int32_t type) const {
    if (CheckMessageSlot(file, sender, team, player)) SendImmediate(MakeObjectID(team, player), type);
}

void CMessagePayload::SendPlayerId(int32_t type, int32_t playerId) {
    CMessagePayload p;
    p.I32(playerId);
    // Object id 0 equals MakeObjectID(0, 0), so the player is identified by the payload alone.
    p.SendImmediate(0, type);
}

namespace {

uint32_t ReadBytes(const CMessage::SInst& inst, int32_t offset, int32_t bytes) {
    uint32_t v = 0;
    for (int32_t i = 0; i < bytes; ++i) {
        const int32_t at = offset + i;
        // Tested per byte, so a field cut short keeps its low bytes: a U16 at offset 2 of 3 data
        // bytes yields just byte 2.
        if (at >= 0 && at < inst.m_iDataSize && at < Message_c_iMaxDataBufferSize)
            v |= uint32_t(inst.m_aData[at]) << (8 * i);
    }
    return v;
}

// Clamps the stored size to 0 to 80, so the text readers stay inside m_aData whatever size the
// instance claims.
int32_t DataEnd(const CMessage::SInst& inst) {
    if (inst.m_iDataSize < 0) return 0;
    return inst.m_iDataSize < Message_c_iMaxDataBufferSize ? inst.m_iDataSize : Message_c_iMaxDataBufferSize;
}

} // namespace

uint32_t ReadMessageU16(const CMessage::SInst& inst, int32_t offset) { return ReadBytes(inst, offset, 2); }
uint32_t ReadMessageU32(const CMessage::SInst& inst, int32_t offset) { return ReadBytes(inst, offset, 4); }

float ReadMessageF32(const CMessage::SInst& inst, int32_t offset) {
    const uint32_t bits = ReadMessageU32(inst, offset);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

void ReadMessageWide(const CMessage::SInst& inst, int32_t offset, char16_t* out, int32_t outUnits) {
    if (outUnits <= 0) return;
    const int32_t end = DataEnd(inst);
    int32_t n = 0;
    // Needs both bytes of a unit, so an odd last byte is ignored; outUnits - 1 leaves room for the
    // terminator.
    for (int32_t at = offset; at >= 0 && at + 1 < end && n < outUnits - 1; at += 2) {
        const char16_t c = char16_t(inst.m_aData[at] | inst.m_aData[at + 1] << 8);
        if (c == 0) break;
        out[n++] = c;
    }
    out[n] = 0;
}

void ReadMessageText(const CMessage::SInst& inst, int32_t offset, char* out, int32_t outSize) {
    if (outSize <= 0) return;
    const int32_t end = DataEnd(inst);
    int32_t n = 0;
    for (int32_t at = offset; at >= 0 && at < end && n < outSize - 1; ++at) {
        if (inst.m_aData[at] == 0) break;
        out[n++] = (char)inst.m_aData[at];
    }
    out[n] = 0;
}
