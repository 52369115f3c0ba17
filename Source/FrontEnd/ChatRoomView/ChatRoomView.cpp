/*
 * Turns typed or generated text into word-wrapped lines of a chat session, draws those lines and
 * the session's participants, and picks the sound and scroll bar for each new line. Typed text
 * goes from SubmitText through the chat commands to AddWrappedText, which cuts it with WrapLine
 * and hands each piece to ChatRoom. InstallChatRoomView hooks the view into the chat rooms, which
 * call back to play a sound before a line and to scroll after it. Participants are a copied
 * snapshot per view, so callers run RefreshParticipants and then ReselectParticipant before
 * drawing. Measuring and drawing share one font object, whose size must be set before either.
 */
#include "FrontEnd/ChatRoomView/ChatRoomView.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "Application/System/FsSystem.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/UICommon/ListCells.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "Network/Chat/ChatClient.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/Chat/TextCommand.h"
#include "Network/LogIn/LogIn.h"
#include "Network/Teams/TeamManager.h"
#include "Platform/Audio/Audio.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUITransition.h"
#include "QvSystem/QvSound/QvSound.h"

SChatRoomViewNeighbours ChatRoomViewNeighbours;
CChatRoomView ChatRoomView;

namespace {

constexpr int32_t c_iGameChatVisibleLines = 4;
constexpr int32_t c_iBuddyChatVisibleLines = 9;

// Copies at most size - 1 units and terminates within the size.
template <size_t N>
void CopyField(char16_t (&to)[N], const char16_t* from) {
    size_t i = 0;
    if (from != nullptr)
        for (; i + 1 < N && from[i] != 0; ++i) to[i] = from[i];
    // A null source gives an empty field. The rest of the array is zeroed too, so when a shorter
    // name is copied over a longer one no old characters remain behind the terminator.
    std::fill(to + i, to + N, u'\0');
}
template <size_t N>
void CopyField(char (&to)[N], const char* from) {
    size_t i = 0;
    if (from != nullptr)
        for (; i + 1 < N && from[i] != 0; ++i) to[i] = from[i];
    std::fill(to + i, to + N, '\0');
}

bool SameName(const char16_t* a, const char16_t* b, size_t n) {
    // Compares at most n units and stops at a shared terminator, so two fields that fill all n
    // units without one still compare equal and nothing past n is read.
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return false;
        if (a[i] == 0) return true;
    }
    return true;
}

bool ValidView(int32_t view) { return view >= 0 && view < ChatRoomView_c_iNumViews; }
bool ValidSession(int32_t s) { return s >= 0 && s < ChatRoom_c_iMaxSessions; }

void SetFont(const QvGUITransition* transition, float size, uint32_t colour) {
    // A transition takes the size and colour through its own ApplyToFont; without one they go
    // straight to the shared UI font. Either way the setting stays on the font until someone
    // changes it.
    if (transition != nullptr)
        transition->ApplyToFont(size, size, colour);
    else
        SetUIGlyphFontStyle(size, size, colour);
}

void PlayAtUIVolume(QvSoundType* sound) {
    // A sound that was not loaded, or has no buffer, is skipped silently. The volume is read at
    // each play, so a changed setting counts from the next sound.
    if (sound == nullptr || !sound->m_pBuffer) return;
    sound->m_pBuffer->SetVolume(FsSystem.GetUIVolume(0));
    sound->PlayFromStart(0, false);
}

} // namespace

// Gives RGB without alpha; RenderLines adds it, so kind 2 becomes 0xFFC0C0C0. Kind -1, which
// SubmitText uses for echoed text and command results, falls to the white default.
uint32_t CChatRoomView::KindColour(int32_t kind) {
    switch (kind) {
    case -2: return 0x80FF80u;
    case 0: return 0xFF8080u;
    case 1: return 0xA0B0FFu;
    case 2:
    case 3: return 0xC0C0C0u;
    default: return 0xFFFFFFu;
    }
}

// Cuts one line from text starting at `at` and moves `at` to where the next line starts. At least
// one character is consumed per call unless the text has ended, which is what lets the loop in
// AddWrappedText finish. The width is measured with the font as currently set; without a font just
// the buffer size limits the line.
std::u16string CChatRoomView::WrapLine(const char16_t* text, int32_t width, size_t& at) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    char16_t line[ChatRoomView_c_iLineChars] = {};
    int32_t length = 0;
    size_t spaceAt = 0;
    int32_t spaceLength = -1;
    while (text[at] != 0) {
        line[length++] = text[at];
        line[length] = 0;
        const bool over = font != nullptr && font->GetTextWidth(line) > float(width);
        // Characters without a glyph have no width, so the buffer bounds the
        // line too.
        const bool full = length >= ChatRoomView_c_iLineChars - 1;
        if (over || full) {
            // Breaks at the last space and drops that space. With "ab cd" and a width that "ab c"
            // exceeds, the space was noted at index 2 with length 2, so the line is "ab" and the
            // next one starts at index 3 with "cd".
            if (spaceLength >= 0) {
                line[spaceLength] = 0;
                at = spaceAt + 1;
            } else {
                // A word with no space before it is split here. The character that went over the
                // width stays on this line, and stepping past it keeps it from being repeated on
                // the next.
                ++at;
            }
            return std::u16string(line);
        }
        ++at;
        // Looks at the character after the one just added, so spaceLength is the line's length
        // without the space. A space that opens the line is not noted, which rules out a break
        // that would leave an empty line.
        if (text[at] == u' ' && length > 0) {
            spaceAt = at;
            spaceLength = length;
        }
    }
    return std::u16string(line, size_t(length));
}

void CChatRoomView::AddWrappedText(int32_t sessionIndex, const char16_t* text, int32_t width, int32_t kind,
                                   bool localOnly) {
    if (text == nullptr) return;
    // WrapLine measures with the shared font, so the size has to be set first; otherwise the
    // breaks would depend on whatever was drawn last.
    SetUIGlyphFontStyle(ChatRoomView_c_fFontSize, ChatRoomView_c_fFontSize, 0xFFFFFFFFu);
    // The null test comes before this call so that BeginBatch and EndBatch stay paired. All pieces
    // of one text fall inside a single batch.
    ChatClient.BeginBatch();
    size_t at = 0;
    while (text[at] != 0) {
        const std::u16string line = WrapLine(text, width, at);
        if (!line.empty()) ChatRoom.AddText(sessionIndex, line.c_str(), kind, false, localOnly);
    }
    ChatClient.EndBatch();
}

void CChatRoomView::SubmitText(int32_t sessionIndex, const char16_t* text, int32_t width) {
    if (text == nullptr) return;
    const std::optional<std::u16string> result = TextCommand.ProcessText(sessionIndex, text);
    // No value means the commands left nothing to show, so no line is added.
    if (!result) return;
    std::u16string shown;
    // An unchanged result means the text was no command and is echoed with the sender's name.
    // Changed text is shown as it came back, without name or length limit.
    if (*result == text) {
        const char16_t* name = LogIn.GetUserName();
        std::u16string echo;
        size_t limit = ChatRoomView_c_iEchoChars;
        if (TeamManager.GetTeamID(false) >= 0) {
            // The packed record's name, copied by bytes: in place it is misaligned.
            char16_t team[sizeof(STeamDetails::szTeamName) / sizeof(char16_t)];
            std::memcpy(team,
                        reinterpret_cast<const uint8_t*>(&TeamManager.OwnTeam()) + offsetof(STeamDetails, szTeamName),
                        sizeof team);
            echo = u"[" + std::u16string(team, std::find(team, std::end(team), 0)) + u"] ";
            limit = ChatRoomView_c_iTeamEchoChars;
        }
        echo += name != nullptr ? name : u"";
        echo += u"> ";
        echo += *result;
        // The limit covers the whole echo, prefix included, so a long team or user name leaves
        // less room for the text, which loses its end. With a 20-unit prefix and no team, 253
        // units of text fit into the 273.
        if (echo.size() > limit) echo.resize(limit);
        shown = std::move(echo);
    } else {
        shown = *result;
    }
    AddWrappedText(sessionIndex, shown.c_str(), width, -1, false);
}

// Copies the session's users into the view, at most 256 of them. The selection is left as an index
// into the old order, so ReselectParticipant should follow before the view is drawn or asked for
// its selection.
void CChatRoomView::RefreshParticipants(int32_t view, int32_t sessionIndex) {
    if (!ValidView(view) || !ValidSession(sessionIndex)) return;
    SChatParticipantView& v = m_aViews[view];
    const int32_t count = std::min(ChatRoom.GetNumUsersInSession(sessionIndex), ChatRoomView_c_iMaxParticipants);
    v.iCount = count;
    for (int32_t i = 0; i < count; ++i) {
        SChatParticipant& e = v.aEntries[i];
        CopyField(e.szName, ChatRoom.GetSessionUserName(sessionIndex, i));
        e.uPlayerID = uint32_t(ChatRoom.GetSessionUserPlayerID(sessionIndex, i));
        CopyField(e.szCountryCode, ChatRoom.GetSessionUserCountryCode(sessionIndex, i));
        CopyField(e.szSponsoredTeamCode, ChatRoom.GetSessionUserSponsoredTeamCode(sessionIndex, i));
        e.iTeamID = ChatRoom.GetSessionUserTeam(sessionIndex, i).iTeamID;
    }
}

// Finds the selected participant again by name after a refresh. If the name moved from entry 2 to
// entry 5, the selection becomes 5; if it is gone, the selection is dropped and does not come back
// when the user returns, since a negative selection ends the search at once.
void CChatRoomView::ReselectParticipant(int32_t view) {
    if (!ValidView(view)) return;
    SChatParticipantView& v = m_aViews[view];
    if (v.iSelected < 0) return;
    v.iSelected = -1;
    for (int32_t i = 0; i < v.iCount; ++i) {
        if (SameName(v.aEntries[i].szName, v.szSelectedName, 16)) {
            v.iSelected = i;
            return;
        }
    }
}

void CChatRoomView::SelectParticipant(int32_t view, int32_t entry) {
    if (!ValidView(view)) return;
    SChatParticipantView& v = m_aViews[view];
    if (entry < 0 || entry >= v.iCount) {
        v.iSelected = -1;
        return;
    }
    v.iSelected = entry;
    CopyField(v.szSelectedName, v.aEntries[entry].szName);
}

const SChatParticipant* CChatRoomView::GetSelectedParticipant(int32_t view) const {
    if (!ValidView(view)) return nullptr;
    const SChatParticipantView& v = m_aViews[view];
    // The upper test covers a list that has shrunk since the selection was made. The returned
    // pointer goes into the view's own array, whose entries the next refresh overwrites.
    if (v.iSelected < 0 || v.iSelected >= v.iCount) return nullptr;
    return &v.aEntries[v.iSelected];
}

void CChatRoomView::ClearParticipants(int32_t view) {
    if (!ValidView(view)) return;
    m_aViews[view].iCount = 0;
    m_aViews[view].iSelected = -1;
}

void CChatRoomView::RenderLines(const QvGUIDialogPlace* dialog, const QvGUITransition* fontTransition,
                                int32_t sessionIndex, int32_t firstLine, int32_t lineCount, float x, float y,
                                float charSize, float lineHeight, float width) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (font == nullptr || !ValidSession(sessionIndex)) return;
    const float left = (dialog ? dialog->m_Position.x : 0.0f) + x;
    float top = (dialog ? dialog->m_Position.y : 0.0f) + y;
    const int32_t last = std::min(firstLine + lineCount, ChatRoom.GetNumMessagesInSession(sessionIndex));
    char16_t line[ChatRoomView_c_iLineChars];
    for (int32_t i = std::max(firstLine, 0); i < last; ++i, top += lineHeight) {
        CopyField(line, ChatRoom.GetSessionLineText(sessionIndex, i));
        SetFont(fontTransition, charSize, 0xFF000000u | KindColour(ChatRoom.GetSessionLineGroup(sessionIndex, i)));
        // Mostly Arabic lines end at the right edge of the width instead of starting at the left
        // one.
        if (IsMostlyArabicText(line))
            font->RenderText_RightJustified_Plain(left + width, top, line);
        else
            font->RenderText_LeftJustified_Plain(left, top, line);
    }
}

void CChatRoomView::RenderParticipantCount(int32_t view, const QvGUIDialogPlace* dialog,
                                           const QvGUITransition* fontTransition, float x, float y, float charSize,
                                           uint32_t colour) {
    QvGlyphFontInst* font = QvGUI.m_pFontInst;
    if (font == nullptr || !ValidView(view)) return;
    SetFont(fontTransition, charSize, colour);
    const std::string digits = std::to_string(m_aViews[view].iCount);
    const std::u16string text(digits.begin(), digits.end());
    font->RenderText_LeftJustified_Plain((dialog ? dialog->m_Position.x : 0.0f) + x + 132.0f,
                                         (dialog ? dialog->m_Position.y : 0.0f) + y, text.c_str());
}

void CChatRoomView::RenderParticipants(int32_t view, const QvGUIDialogPlace* dialog,
                                       const QvGUITransition* fontTransition, int32_t first, int32_t count, float x,
                                       float y, float width, float charSize, float lineHeight, uint32_t colour,
                                       uint32_t selectedColour) {
    if (!ValidView(view)) return;
    const SChatParticipantView& v = m_aViews[view];
    const float left = (dialog ? dialog->m_Position.x : 0.0f) + x;
    float top = (dialog ? dialog->m_Position.y : 0.0f) + y;
    // The transition's alpha is the top byte of its bits, so 0x80000000 gives 128; without a
    // transition the rows are opaque at 255.
    const int32_t alpha = fontTransition ? int32_t(fontTransition->m_uAlphaBits >> 24) : 255;
    SetFont(fontTransition, charSize, colour);
    const int32_t last = std::min(first + count, v.iCount);
    for (int32_t i = std::max(first, 0); i < last; ++i, top += lineHeight) {
        const SChatParticipant& e = v.aEntries[i];
        char16_t name[16];
        CopyField(name, e.szName);
        DrawParticipantListRow(left, top, width, alpha, name, e.szCountryCode, e.szSponsoredTeamCode, e.iTeamID >= 0,
                               i == v.iSelected, selectedColour, colour);
    }
}

// Chooses by session and by what is on the screen; during the local user's own match everything is
// silent. The lobby and pre-game sessions are tested before the range check, which would otherwise
// silence them as non-buddy sessions. A buddy line uses the overlay sound if that conversation is
// open, and otherwise one of two list sounds depending on firstLine.
CChatRoomView::ESound CChatRoomView::IncomingTextSound(int32_t sessionIndex, bool firstLine) {
    if (ChatRoomViewNeighbours.IsLocalUserPlayingMatch()) return eSound_None;
    if (sessionIndex == ChatRoom_c_iLobbySession)
        return ScreenManager.m_iMainScreen == CScreenManager::eScreen_Chat ? eSound_NewChatText : eSound_None;
    if (sessionIndex == ChatRoom_c_iPreGameSession) return ScreenManager.m_bPreGame ? eSound_NewChatText : eSound_None;
    if (sessionIndex >= ChatRoom_c_iBuddySessions || sessionIndex < 0) return eSound_None;
    if (ScreenManager.m_iOverlay == CScreenManager::eOverlay_BuddyChatRoom &&
        ChatRoomViewNeighbours.BuddyChatOverlaySession() == sessionIndex)
        return eSound_BuddyChatOverlay;
    return firstLine ? eSound_BuddyListFirstMessage : eSound_BuddyListMessage;
}

// Unlike incoming text, an own line sounds whatever the screen and even during a match.
CChatRoomView::ESound CChatRoomView::OwnTextSound(int32_t sessionIndex) {
    if (sessionIndex < 0) return eSound_None;
    return sessionIndex >= ChatRoom_c_iBuddySessions ? eSound_NewChatText : eSound_BuddyChatOverlay;
}

void CChatRoomView::NotifyIncomingText(int32_t sessionIndex, bool firstLine) {
    PlaySound(IncomingTextSound(sessionIndex, firstLine));
}

void CChatRoomView::NotifyOwnText(int32_t sessionIndex) { PlaySound(OwnTextSound(sessionIndex)); }

void CChatRoomView::ScrollToNewestLine(int32_t sessionIndex) {
    if (!ValidSession(sessionIndex)) return;
    const int32_t lines = ChatRoom.GetNumMessagesInSession(sessionIndex);
    if (sessionIndex == ChatRoom_c_iLobbySession) {
        ChatRoomViewNeighbours.ScrollChatRoomLines(lines);
    } else if (sessionIndex == ChatRoom_c_iPreGameSession) {
        ChatRoomViewNeighbours.ScrollGameChatLines(lines);
    } else if (sessionIndex < ChatRoom_c_iBuddySessions) {
        // The overlay's scroll bar belongs to the one conversation it shows; passing it the line
        // count of another would give it a wrong range.
        const int32_t shown = ChatRoomViewNeighbours.BuddyChatOverlaySession();
        if (shown == sessionIndex) ChatRoomViewNeighbours.ScrollBuddyChatLines(lines);
    }
}

void CChatRoomView::PlayNewChatTextSound() { PlayAtUIVolume(UICommon.m_apSounds[CUICommon::eSound_NewChatText]); }
void CChatRoomView::PlayBuddyChatOverlaySound() { PlayAtUIVolume(ChatRoomViewNeighbours.BuddyChatOverlaySound()); }
void CChatRoomView::PlayBuddyListMessageSound() { PlayAtUIVolume(ChatRoomViewNeighbours.BuddyListMessageSound()); }
void CChatRoomView::PlayBuddyListFirstMessageSound() {
    PlayAtUIVolume(ChatRoomViewNeighbours.BuddyListFirstMessageSound());
}

void CChatRoomView::PlaySound(ESound sound) {
    switch (sound) {
    case eSound_NewChatText: PlayNewChatTextSound(); break;
    case eSound_BuddyChatOverlay: PlayBuddyChatOverlaySound(); break;
    case eSound_BuddyListMessage: PlayBuddyListMessageSound(); break;
    case eSound_BuddyListFirstMessage: PlayBuddyListFirstMessageSound(); break;
    case eSound_None: break;
    }
}

void InstallChatRoomView() {
    // The lambdas capture nothing and reach the global ChatRoomView, so these entries hold no
    // state of their own.
    ChatRoomNeighbours.BeforeIncomingLine = [](int32_t s, bool first) { ChatRoomView.NotifyIncomingText(s, first); };
    ChatRoomNeighbours.BeforeOutgoingLine = [](int32_t s) { ChatRoomView.NotifyOwnText(s); };
    ChatRoomNeighbours.AfterLine = [](int32_t s) { ChatRoomView.ScrollToNewestLine(s); };
    TextCommandNeighbours.AddWrappedText = [](int32_t s, const char16_t* text, int32_t width, int32_t kind,
                                              bool localOnly) {
        ChatRoomView.AddWrappedText(s, text, width, kind, localOnly);
    };
}
