#pragma once
// The line a player typed into a chat input: an ordinary line to send, or
// a command handled here ("/me", "/team", "/ignore", "/help" for everyone;
// "/kick", "/sysban", "/ban", "/unban" for moderators).
#include <cstdint>
#include <optional>
#include <string>

#include "Shared/Seams/Seam.h"

class CMasterClient;

struct STextCommandNeighbours {
    ZENTRO_SEAM_TABLE(TextCommandNeighbours);
    // ChatRoomView::AddWrappedText (session, text, width in pixels, group, local only).
    ZENTRO_SEAM(void(int32_t sessionIndex, const char16_t* text, int32_t width, int32_t group, bool localOnly),
                AddWrappedText);
    // The server operation that bans a nickname from logging in.
    ZENTRO_SEAM(void(const char16_t* name, int32_t minutes, const char16_t* reason), QueueBanningPlayer);
    // The game peer: connected to a game session; the side (0 or 1) of the
    // shirt the local user holds, -1 none.
    ZENTRO_SEAM(bool(), IsGamePeerConnected);
    ZENTRO_SEAM(int32_t(), LocalShirtSide);
    // The ignore list's operations ("/ignore"); the local player's id (the ban).
    ZENTRO_SEAM(bool(const char16_t* name), AddIgnore);
    ZENTRO_SEAM(bool(const char16_t* name), RemoveIgnore);
    ZENTRO_SEAM(int32_t(), LocalPlayerID);
};
extern STextCommandNeighbours TextCommandNeighbours;

inline constexpr int32_t TextCommand_c_iWrapWidth = 556;

class CTextCommand {
public:
    static constexpr uint32_t c_uGuard = 0xFDFDFDFDu;
    CTextCommand() = default;
    ~CTextCommand();
    CTextCommand(const CTextCommand&) = delete;
    CTextCommand& operator=(const CTextCommand&) = delete;

    // The text to send as an ordinary line; none when the line was handled.
    std::optional<std::u16string> ProcessText(int32_t sessionIndex, const char16_t* text);

private:
    void Local(int32_t sessionIndex, const char16_t* text) const;
    uint32_t m_uiGuard1 = c_uGuard;
    char16_t m_szOutput[256] = {};
    uint32_t m_uiGuard2 = c_uGuard;
};
extern CTextCommand TextCommand;

// The ban from logging in (146): the reply's byte 2; 8 waiting, 7 no reply.
class CSystemBan {
public:
    void SetMasterClient(CMasterClient* client) { m_pMaster = client; }
    bool BanPlayer(const char16_t* name, int32_t minutes, const char16_t* reason);
    int32_t GetResult() const { return m_bFinished ? m_iResult : 8; }

private:
    uint8_t m_bFinished = 1;
    int32_t m_iResult = 7;
    CMasterClient* m_pMaster = nullptr;
};
extern CSystemBan SystemBan;
