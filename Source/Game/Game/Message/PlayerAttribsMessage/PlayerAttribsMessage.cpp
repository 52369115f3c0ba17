/*
 * Sends and applies a slot's details and avatar items and a team's kits. Each sender writes a
 * fixed layout, which Process recognises by message type and exact size; a payload of the wrong
 * size changes nothing but still counts as handled. The details reach furthest: they set the
 * slot's control, incarnation and attributes, and may then release a slot that the same person
 * claims twice.
 */
#include "Game/Game/Message/PlayerAttribsMessage/PlayerAttribsMessage.h"
#include "Game/Game/Message/PlayerSelectionMessage/PlayerSelectionMessage.h"

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/Participants/GamePlayer.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Player/Player.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerIncarnation.h"
#include "Team/Team.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\PlayerAttribsMessage";

// These counts fix both the payload sizes and the arrays handed to the attribute and team setters,
// so a change on one side alone stops the build.
static_assert(CPlayerAttribsMessage::c_iNumAvatarItems == CPlayerAttribs::c_iNumAvatarItems);
static_assert(CPlayerAttribsMessage::c_iNumKitItems == CTeam::eKitSlot_NumberOf);

// N comes from the array, so the caller must already have checked that the payload holds 2 * N
// bytes.
template <int N>
void ReadIds(const CMessage::SInst& inst, uint16_t (&ids)[N]) {
    for (int32_t i = 0; i < N; ++i) ids[i] = (uint16_t)ReadMessageU16(inst, 2 * i);
}

// Four bytes of allocation number, four of player id, 32 of name, one of kind, five flags and two
// zeros make 48, which puts the kind at byte 40. The order must match the writes in
// SetPlayerDetails.
constexpr int32_t c_iDetailsSize = 48;
constexpr int32_t c_iNameOffset = 8;
constexpr int32_t c_iKindOffset = c_iNameOffset + 2 * CPlayerAttribsMessage::c_iNameUnits;

// The other slots of the same person: the older claim is released, so that
// one person never holds two slots.
void RemoveDuplicates(int32_t team, int32_t player, int32_t playerId) {
    for (int32_t t = 0; t < 2; ++t) {
        for (int32_t p = 0; p < 5; ++p) {
            if ((t == team && p == player) || PlayerAttribs.PlayerId(t, p) != playerId) continue;
            // The lower allocation number is the older claim. Details just set with number 7
            // release another slot that has 5; with number 3 they lose their own slot instead.
            // Equal numbers release the other slot.
            const bool setIsOlder =
                MultiHumanControl.AllocationNumber(team, player) < MultiHumanControl.AllocationNumber(t, p);
            if (setIsOlder)
                GamePlayer.SetPlayerAsBotOrNoneByRules(team, player);
            else
                GamePlayer.SetPlayerAsBotOrNoneByRules(t, p);
            // Only the sound and the report are left out while re-simulating; the release of the
            // slot runs either way.
            if (!Replay.IsResimulating()) {
                MessageServices.PlayFailSound();
                MessageServices.ReportEvent("Play", "[SetPlayerDetails] Duplicate shirt name removed!");
            }
            // The slot just set has given up its claim, so the remaining slots have nothing to be
            // compared with.
            if (setIsOlder) return;
        }
    }
}

void ApplyDetails(const CMessage::SInst& inst, int32_t team, int32_t player) {
    if (inst.m_iDataSize != c_iDetailsSize) return;
    const int32_t kind = inst.m_aData[c_iKindOffset];
    // The kind is checked before anything is stored, so refused details leave the slot as it was.
    if (kind < ePlayerIncarnation_None || kind > ePlayerIncarnation_Dummy) return;
    // One unit more than the field, which leaves room for a closing zero when a name fills all 16.
    char16_t name[CPlayerAttribsMessage::c_iNameUnits + 1];
    ReadMessageWide(inst, c_iNameOffset, name);
    // This must come before SetPlayerName: the stored name is still the old one here, and it tells
    // which peer to rename.
    if (!Replay.IsResimulating()) MessageServices.RenamePeer(PlayerAttribs.PlayerName(team, player).c_str(), name);
    // RemoveDuplicates compares this number, so it has to be stored before the search at the end.
    MultiHumanControl.SetAllocationNumber(team, player, ReadMessageI32(inst, 0));
    CPlayerSelectionMessage::OnDetailsApplied(team, player);
    MultiHumanControl.SetIsControlled(team, player, kind == ePlayerIncarnation_Human);
    PlayerSlot(team, player).IsActive = kind >= ePlayerIncarnation_Keeper && kind <= ePlayerIncarnation_Bot;
    PlayerIncarnation.Set(team, player, kind);
    const int32_t playerId = ReadMessageI32(inst, 4);
    PlayerAttribs.SetPlayerName(team, player, name);
    PlayerAttribs.SetPlayerId(team, player, playerId);
    const uint8_t* f = inst.m_aData + c_iKindOffset + 1;
    PlayerAttribs.SetPowerUpsUnlocked(team, player, f[0] != 0, f[1] != 0, f[2] != 0, f[3] != 0, f[4] != 0);
    // Slots with a negative id are not searched; otherwise all slots sharing -1 would release one
    // another.
    if (playerId >= 0) RemoveDuplicates(team, player, playerId);
}

} // namespace

void CPlayerAttribsMessage::SetPlayerDetails(int32_t team, int32_t player, int32_t allocation, int32_t playerId,
                                             const char16_t* name, uint8_t slotKind,
                                             const bool (&powerUps)[c_iNumPowerUpFlags]) {
    CMessagePayload p;
    p.I32(allocation);
    p.I32(playerId);
    int32_t n = 0;
    for (; name && n < c_iNameUnits && name[n] != 0; ++n) p.U16(name[n]);
    // Zero units fill the field to its fixed length: "Ann" is sent as three units and 13 zeros, a
    // null name as 16 zeros, and a name longer than 16 units is cut.
    for (; n < c_iNameUnits; ++n) p.U16(0);
    p.U8(slotKind);
    for (bool on : powerUps) p.U8(on ? 1 : 0);
    p.Zeros(2);
    p.SendToSlot(c_szFile, "CPlayerAttribsMessage::SetPlayerDetails", team, player, CMessage::eType_SetPlayerName);
}

void CPlayerAttribsMessage::SetPlayerAvatarData(int32_t team, int32_t player,
                                                const uint16_t (&ids)[c_iNumAvatarItems]) {
    CMessagePayload p;
    for (uint16_t id : ids) p.U16(id);
    p.SendToSlot(c_szFile, "CPlayerAttribsMessage::SetPlayerAvatarData", team, player,
                 CMessage::eType_SetPlayerAvatarData);
}

void CPlayerAttribsMessage::SetPlayerKitData(int32_t team, int32_t kitType, const uint16_t (&ids)[c_iNumKitItems]) {
    // The two results are kept apart so that a call with both arguments out of range reports both
    // before it returns without sending.
    const bool teamOk = team >= 0 && team < CTeam::eNumberOf;
    const bool kitOk = kitType >= 0 && kitType < CTeam::eKitType_NumberOf;
    if (!teamOk)
        GameAssertFailed(c_szFile, __LINE__, "iTeam >= 0 && iTeam < Team.eNumberOf",
                         "[CPlayerAttribsMessage::SetPlayerKitData] iTeam = %d out of range!", team);
    if (!kitOk)
        GameAssertFailed(c_szFile, __LINE__, "iPlayer >= 0 && iPlayer < Team.eKitType_NumberOf",
                         "[CPlayerAttribsMessage::SetPlayerKitData] iPlayer = %d out of range!", kitType);
    if (!teamOk || !kitOk) return;
    CMessagePayload p;
    for (uint16_t id : ids) p.U16(id);
    p.SendImmediate(MakeObjectID(team, kitType), CMessage::eType_SetPlayerKitData);
}

bool CPlayerAttribsMessage::Process(const CMessage::SInst& inst) {
    const int32_t team = inst.m_iObjectID >> 4;
    const int32_t low = inst.m_iObjectID & 0xF;
    switch (inst.m_eType) {
    case CMessage::eType_SetPlayerName: ApplyDetails(inst, team, low); return true;
    case CMessage::eType_SetPlayerAvatarData: {
        if (inst.m_iDataSize != 2 * c_iNumAvatarItems) return true;
        uint16_t ids[c_iNumAvatarItems];
        ReadIds(inst, ids);
        PlayerAttribs.SetPlayerAvatarUniqueItemIDData(team, low, ids);
        return true;
    }
    case CMessage::eType_SetPlayerKitData: {
        // Only the two kit types: the object's low bits would index past them.
        if (inst.m_iDataSize != 2 * c_iNumKitItems || low >= CTeam::eKitType_NumberOf) return true;
        uint16_t ids[c_iNumKitItems];
        ReadIds(inst, ids);
        Team.SetPlayerKitUniqueItemIDData(team, low, ids);
        return true;
    }
    default: return false;
    }
}
