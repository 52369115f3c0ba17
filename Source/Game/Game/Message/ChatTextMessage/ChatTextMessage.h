#pragma once
// Chat in the match: lines to everybody or to one's own team from the slots,
// and the spectators' lines, whose name and text travel apart. All immediate.
#include <cstdint>

#include "Game/Game/Message/Message.h"

class CChatTextMessage {
public:
    static constexpr int32_t c_iMaxSpectatorNameChars = 16;
    static constexpr int32_t c_iMaxSpectatorTextChars = 37;

    // A longer text is cut to 39 characters, the most an instance holds.
    static void ChatText(int32_t team, int32_t player, const char16_t* text);
    static void TeamChatText(int32_t team, int32_t player, const char16_t* text);
    static void SpectatorName(int32_t spectatorId, const char16_t* name);
    static void SpectatorText(int32_t spectatorId, const char16_t* text);

    // The handlers of the four types; false for another type.
    static bool Process(const CMessage::SInst& inst);
};
