/*
 * Turns chat lines into immediate messages and hands received ones to MessageServices. A slot's
 * line carries just its text, since the object id already names the slot. A spectator's line goes
 * out under object id 0 and carries the spectator ID ahead of the text. Process undoes both
 * layouts.
 */
#include "Game/Game/Message/ChatTextMessage/ChatTextMessage.h"

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Participants/ParticipantServices.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\ChatTextMessage";

void SendLine(const char* sender, int32_t team, int32_t player, int32_t type, const char16_t* text) {
    CMessagePayload p;
    p.Wide(text, Message_c_iMaxWideChars);
    p.SendImmediateToSlot(c_szFile, sender, team, player, type);
}

void SendSpectator(int32_t type, int32_t spectatorId, const char16_t* text, int32_t maxChars) {
    CMessagePayload p;
    // The ID takes the first four bytes, which is why Process reads it at offset 0 and the text at
    // offset 4.
    p.I32(spectatorId);
    p.Wide(text, maxChars);
    p.SendImmediate(0, type);
}

} // namespace

void CChatTextMessage::ChatText(int32_t team, int32_t player, const char16_t* text) {
    SendLine("CChatTextMessage::ChatText", team, player, CMessage::eType_ChatText, text);
}

void CChatTextMessage::TeamChatText(int32_t team, int32_t player, const char16_t* text) {
    SendLine("CChatTextMessage::TeamChatText", team, player, CMessage::eType_TeamChatText, text);
}

void CChatTextMessage::SpectatorName(int32_t spectatorId, const char16_t* name) {
    SendSpectator(CMessage::eType_SpectatorChatText_SpectatorName, spectatorId, name, c_iMaxSpectatorNameChars);
}

void CChatTextMessage::SpectatorText(int32_t spectatorId, const char16_t* text) {
    SendSpectator(CMessage::eType_SpectatorChatText_SpectatorText, spectatorId, text, c_iMaxSpectatorTextChars);
}

bool CChatTextMessage::Process(const CMessage::SInst& inst) {
    // The object id packs the team above the low four bits and the player into them: 19 (0x13) is
    // team 1, player 3.
    const int32_t team = inst.m_iObjectID >> 4;
    const int32_t player = inst.m_iObjectID & 0xF;
    // One place per two-byte character of a full payload and one more: 80 / 2 + 1 = 41.
    char16_t text[Message_c_iMaxDataBufferSize / 2 + 1];
    switch (inst.m_eType) {
    case CMessage::eType_ChatText:
        ReadMessageWide(inst, 0, text);
        MessageServices.AddChatText(team, player, text, false);
        return true;
    // TeamChatText is sent just like ChatText apart from its type; the restriction to the team is
    // applied here, on receipt.
    case CMessage::eType_TeamChatText:
        // Only the sender's own team reads it, and no spectator.
        if (ParticipantServices.IsSpectating() || team != LocalHumanControl.LocalTeam()) return true;
        ReadMessageWide(inst, 0, text);
        MessageServices.AddChatText(team, player, text, true);
        return true;
    case CMessage::eType_SpectatorChatText_SpectatorName:
    case CMessage::eType_SpectatorChatText_SpectatorText: {
        // Too short to hold the ID. True still goes back, because it means the type belongs here,
        // not that something was shown.
        if (inst.m_iDataSize < 4) return true;
        const int32_t spectatorId = ReadMessageI32(inst, 0);
        ReadMessageWide(inst, 4, text);
        if (inst.m_eType == CMessage::eType_SpectatorChatText_SpectatorName)
            MessageServices.SetSpectatorName(spectatorId, text);
        else
            MessageServices.SetSpectatorText(spectatorId, text);
        return true;
    }
    default: return false;
    }
}
