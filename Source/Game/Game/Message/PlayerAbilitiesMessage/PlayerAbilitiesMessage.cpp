/*
 * Sends a slot's ability values as consecutive four-byte floats and stores them in PlayerAbilities
 * on receipt. The sender and Process depend on the same order, value i at byte 4 * i. The object
 * id carries the team above its low four bits and the player in them.
 */
#include "Game/Game/Message/PlayerAbilitiesMessage/PlayerAbilitiesMessage.h"

#include "Game/Game/Message/MessagePayload.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\PlayerAbilitiesMessage";
constexpr int32_t c_iSize = 4 * CPlayerAbilities::c_iNumAbilities;

} // namespace

void CPlayerAbilitiesMessage::SetPlayerAbilities(int32_t team, int32_t player, const CPlayerAbilities::Values& values) {
    CMessagePayload p;
    for (float v : values) p.F32(v);
    p.SendToSlot(c_szFile, "CPlayerAbilitiesMessage::SetPlayerAbilities", team, player,
                 CMessage::eType_SetPlayerAbilities);
}

bool CPlayerAbilitiesMessage::Process(const CMessage::SInst& inst) {
    if (inst.m_eType != CMessage::eType_SetPlayerAbilities) return false;
    // Any other size is dropped but counts as handled, so the array below is always filled
    // completely.
    if (inst.m_iDataSize != c_iSize) return true;
    CPlayerAbilities::Values values;
    for (int32_t i = 0; i < CPlayerAbilities::c_iNumAbilities; ++i) values[i] = ReadMessageF32(inst, 4 * i);
    // The record holds every value within 0..1, whoever sent it.
    PlayerAbilities.SetInGamePlayerValues(inst.m_iObjectID >> 4, inst.m_iObjectID & 0xF, values);
    return true;
}
