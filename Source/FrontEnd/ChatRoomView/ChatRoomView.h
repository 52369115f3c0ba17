#pragma once
// The text side every chat window of the front end shares: typed text
// handed to the chat commands and echoed with the sender's name, text
// word-wrapped into a session's lines, a window of a session's lines and
// participants drawn, the participants of the lobby room (view 0) and of the
// game chat (view 1) copied from the chat rooms with the selection kept by
// name, and the chat rooms' three calls when a line comes or goes.
//
// Sessions are the chat rooms' indexes: 1024 the chat screen's room, 1025
// the game chat, below 1024 buddy conversations. Main thread only.
#include <cstdint>
#include <string>

#include "Shared/Seams/Seam.h"

struct QvGUIDialogPlace;
struct QvGUITransition;
struct QvSoundType;

// What the view asks of the screens and overlays above it.
struct SChatRoomViewNeighbours {
    ZENTRO_SEAM_TABLE(ChatRoomViewNeighbours);
    // A match is being played and the local user is not spectating it.
    ZENTRO_SEAM(bool(), IsLocalUserPlayingMatch);
    // The session of the buddy the buddy chat overlay shows while it is
    // open, -1 none.
    ZENTRO_SEAM(int32_t(), BuddyChatOverlaySession);
    // The buddy windows' sounds.
    ZENTRO_SEAM(QvSoundType*(), BuddyChatOverlaySound);
    ZENTRO_SEAM(QvSoundType*(), BuddyListMessageSound);
    ZENTRO_SEAM(QvSoundType*(), BuddyListFirstMessageSound);
    // The line scroll bars, given the session's line count: the chat room
    // tab; the game chat of the pre-game and break screens; the buddy chat
    // overlay.
    ZENTRO_SEAM(void(int32_t lines), ScrollChatRoomLines);
    ZENTRO_SEAM(void(int32_t lines), ScrollGameChatLines);
    ZENTRO_SEAM(void(int32_t lines), ScrollBuddyChatLines);
};
extern SChatRoomViewNeighbours ChatRoomViewNeighbours;

inline constexpr int32_t ChatRoomView_c_iMaxParticipants = 256;
inline constexpr int32_t ChatRoomView_c_iNumViews = 2;
// The wrap's line buffer: a line ends at 255 characters whatever its width.
inline constexpr int32_t ChatRoomView_c_iLineChars = 256;
inline constexpr int32_t ChatRoomView_c_iTeamEchoChars = 300;
inline constexpr int32_t ChatRoomView_c_iEchoChars = 273;
inline constexpr float ChatRoomView_c_fFontSize = 20.0f;

struct SChatParticipant {
    char16_t szName[16] = {};
    uint32_t uPlayerID = 0;
    char szCountryCode[3] = {};
    char szSponsoredTeamCode[3] = {};
    int32_t iTeamID = -1;
};

struct SChatParticipantView {
    int32_t iCount = 0;
    int32_t iSelected = -1;
    SChatParticipant aEntries[ChatRoomView_c_iMaxParticipants];
    char16_t szSelectedName[16] = {};
};

class CChatRoomView {
public:
    // Which sound a line makes.
    enum ESound : int32_t {
        eSound_None,
        eSound_NewChatText,
        eSound_BuddyChatOverlay,
        eSound_BuddyListMessage,
        eSound_BuddyListFirstMessage
    };

    SChatParticipantView m_aViews[ChatRoomView_c_iNumViews];

    // The typed text through the chat commands; a plain line is echoed as
    // "[team] name> text" or "name> text", and that echo is what is sent.
    void SubmitText(int32_t sessionIndex, const char16_t* text, int32_t width);
    // Each wrapped line to the chat rooms (not incoming), between the chat
    // client's batch brackets.
    void AddWrappedText(int32_t sessionIndex, const char16_t* text, int32_t width, int32_t kind, bool localOnly);
    // The lines the wrap makes of the text at the width, with the UI font
    // at 20 by 20 (what AddWrappedText adds).
    static std::u16string WrapLine(const char16_t* text, int32_t width, size_t& at);

    void RefreshParticipants(int32_t view, int32_t sessionIndex);
    void ReselectParticipant(int32_t view);
    // The selection and the name kept to find it again.
    void SelectParticipant(int32_t view, int32_t entry);
    const SChatParticipant* GetSelectedParticipant(int32_t view) const;
    void ClearParticipants(int32_t view);

    void RenderLines(const QvGUIDialogPlace* dialog, const QvGUITransition* fontTransition, int32_t sessionIndex,
                     int32_t firstLine, int32_t lineCount, float x, float y, float charSize, float lineHeight,
                     float width);
    void RenderParticipantCount(int32_t view, const QvGUIDialogPlace* dialog, const QvGUITransition* fontTransition,
                                float x, float y, float charSize, uint32_t colour);
    void RenderParticipants(int32_t view, const QvGUIDialogPlace* dialog, const QvGUITransition* fontTransition,
                            int32_t first, int32_t count, float x, float y, float width, float charSize,
                            float lineHeight, uint32_t colour, uint32_t selectedColour);

    // The chat rooms' calls: before an incoming line, before an own line,
    // after every stored line.
    void NotifyIncomingText(int32_t sessionIndex, bool firstLine);
    void NotifyOwnText(int32_t sessionIndex);
    void ScrollToNewestLine(int32_t sessionIndex);
    // The sound NotifyIncomingText / NotifyOwnText plays for the session.
    static ESound IncomingTextSound(int32_t sessionIndex, bool firstLine);
    static ESound OwnTextSound(int32_t sessionIndex);

    // From the start at the UI volume.
    static void PlayNewChatTextSound();
    static void PlayBuddyChatOverlaySound();
    static void PlayBuddyListMessageSound();
    static void PlayBuddyListFirstMessageSound();
    static void PlaySound(ESound sound);

    // The RGB of a line kind (-2 .. 3); white for any other.
    static uint32_t KindColour(int32_t kind);
};
extern CChatRoomView ChatRoomView;

// Fills the chat rooms' view calls and the chat commands' wrap.
void InstallChatRoomView();
