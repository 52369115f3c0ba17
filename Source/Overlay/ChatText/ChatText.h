#pragma once
// The in-match chat: a column of the twelve newest lines on the left, one
// input box for players and one for spectators, and twelve quick-chat
// phrases on the function keys. Lines arrive as in-match messages; a
// spectator's line comes in two halves (name, text) matched by his user id.
// Peers' texts are cut to their fields, filtered and drawn as plain text.
// Main thread only; one global instance.
#include <cstdint>
#include <optional>
#include <string>

#include "Shared/Seams/Seam.h"

struct QvEditBoxType;
struct QvEditBoxInst;

// What the overlay asks of the match, the network and the front end.
struct SChatTextNeighbours {
    ZENTRO_SEAM_TABLE(ChatTextNeighbours);
    ZENTRO_SEAM(bool(const char16_t* name), IsIgnored);
    // CNetworkGame::IsSpectating.
    ZENTRO_SEAM(bool(), IsSpectating);
    // The local user holds the slot he chose.
    ZENTRO_SEAM(bool(), IsInSelectedShirt);
    ZENTRO_SEAM(bool(), IsGameMenuOpen);
    // A replay seek re-simulates frames: lines come back silent.
    ZENTRO_SEAM(bool(), IsResimulating);
    ZENTRO_SEAM(int32_t(), LocalTeam);
    ZENTRO_SEAM(int32_t(), LocalPlayer);
    // The match's last key (virtual-key code) and its clearing.
    ZENTRO_SEAM(uint32_t(), LastKey);
    ZENTRO_SEAM(void(), ClearLastKey);
    // A control of the key bindings is held (10 chat, 11 team chat).
    ZENTRO_SEAM(bool(int32_t control), IsControlDown);
    // The chat commands: the text to send, or none when handled.
    ZENTRO_SEAM(std::optional<std::u16string>(const char16_t* text), ProcessText);
    // The logged-in player's id and name (a spectator's line).
    ZENTRO_SEAM(int32_t(), LogInPlayerID);
    ZENTRO_SEAM(const char16_t*(), LogInUserName);
    // One window message pumped and the last typed character dropped.
    ZENTRO_SEAM(void(), DropTypedCharacter);
    ZENTRO_SEAM(void(), ResetInactivity);
    ZENTRO_SEAM(void(), PlayNewLineSound);
    ZENTRO_SEAM(void(), PlayFailSound);
    ZENTRO_SEAM(const char16_t*(const char16_t* key), FindText);
    // The virtual screen's x offset (wide screens).
    ZENTRO_SEAM(float(), ScreenOffsetX);
};
extern SChatTextNeighbours ChatTextNeighbours;

class CChatText {
public:
    static constexpr int32_t c_iNumLines = 12, c_iNumHalves = 8, c_iNumPhrases = 12;
    static constexpr int32_t c_iLineSize = 58, c_iMaxLineChars = 57;
    static constexpr int32_t c_iMaxChatChars = 40;
    // A name of 16 characters keeps its terminator inside the record.
    static constexpr int32_t c_iNameSize = 17, c_iHalfTextSize = 40;
    static constexpr int32_t c_iMaxSpectatorNameChars = 16, c_iMaxSpectatorTextChars = 38;
    static constexpr int32_t c_iPlayerCapacity = 40, c_iSpectatorCapacity = 38;
    static constexpr int32_t c_iLineFrames = 1500, c_iCoolDownFrames = 50, c_iTooSoonFrames = 10;
    static constexpr uint32_t c_uChatColour = 0xFF00FFFF, c_uSpectatorColour = 0xFFFF00FF;
    static constexpr uint32_t c_uWhite = 0xFFFFFFFF, c_uBlack = 0xFF000000;
    static constexpr uint32_t c_uKeyEnter = 13, c_uKeyEscape = 27, c_uKeyF1 = 112;
    static constexpr int32_t c_iControlChat = 10, c_iControlTeamChat = 11;
    static constexpr float c_fLineX = 16.0f, c_fLineY = 300.0f, c_fLineStep = 20.0f, c_fTextSize = 20.0f;
    static constexpr float c_fTooSoonY = 548.0f, c_fBoxX = 8.0f, c_fBoxY = 540.0f;

    enum EFocus : int32_t { eFocus_None, eFocus_Player, eFocus_Spectator };

    struct SLine {
        char16_t szText[c_iLineSize] = {};
        uint32_t uTextColour = 0, uShadowColour = 0;
        int32_t iFramesLeft = 0;
    };
    struct SHalf {
        int32_t iUserId = -1;
        char16_t szName[c_iNameSize] = {};
        char16_t szText[c_iHalfTextSize] = {};
    };

    bool Init();
    void Release();
    void Reset();
    void Localise();

    void AddChatText(int32_t team, int32_t player, const char16_t* text, bool teamChat);
    void AddPlayerText(int32_t team, int32_t player, const char16_t* text);
    void AddSpectatorName(int32_t userId, const char16_t* name);
    void AddSpectatorText(int32_t userId, const char16_t* text);
    // The presets from the language tables.
    void LoadQuickChatPhrases();
    void AllowSpectatorChat(bool allow) { m_bCanShowSpectatorChat = allow; }

    // Every frame: the input, the quick chat, then the lines (queued on the
    // UI font) age by one.
    void Update();
    void RenderInput();

    // What Enter does with a box's text: through the chat commands, then
    // sent for the local slot or as the two halves of a spectator's line.
    void Submit(EFocus box, const char16_t* text);

    EFocus Focus() const { return m_eFocus; }
    bool IsInputOpen() const { return m_eFocus != eFocus_None; }
    bool IsTeamChat() const { return m_bTeamChat; }
    const SLine& Line(int32_t i) const { return m_aLines[i]; }
    const SHalf& Half(int32_t i) const { return m_aHalves[i]; }
    int32_t CoolDown() const { return m_iCoolDown; }
    int32_t TooSoonFrames() const { return m_iTooSoon; }
    bool CanShowSpectatorChat() const { return m_bCanShowSpectatorChat; }
    QvEditBoxInst* PlayerBox() const { return m_pPlayerBox; }
    QvEditBoxInst* SpectatorBox() const { return m_pSpectatorBox; }

private:
    void AddLine(const char16_t* text, uint32_t colour, uint32_t shadow);
    void AddSpectatorHalf(int32_t userId, const char16_t* part, bool isName);
    void UpdateInput();
    void UpdateQuickChat();
    void OpenBox(EFocus box);
    void CloseBoxes(bool empty);
    void DrawLines();

    QvEditBoxType* m_pType = nullptr;
    QvEditBoxInst* m_pPlayerBox = nullptr;
    QvEditBoxInst* m_pSpectatorBox = nullptr;
    const char16_t* m_szTooSoon = u"";
    SLine m_aLines[c_iNumLines];
    SHalf m_aHalves[c_iNumHalves];
    int32_t m_iCoolDown = 0;
    int32_t m_iTooSoon = 0;
    EFocus m_eFocus = eFocus_None;
    bool m_bTeamChat = false;
    bool m_bCanShowSpectatorChat = true;
};

extern CChatText ChatText;

// The overlay's row of the heads-up display, the match's message and replay
// entries, and the chat-open answers of the controls and the camera.
void InstallChatText();
