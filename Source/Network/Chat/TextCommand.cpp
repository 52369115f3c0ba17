/*
 * Turns a line typed into a chat input into either text to send or an action. ProcessText cuts off
 * the first word, compares it with the known commands and passes the work to the chat client, the
 * chat rooms or the neighbour table. An empty result tells the caller there is nothing left to
 * send; a returned string goes out as an ordinary line. Login bans have their own object, which
 * sends the request to the master client and keeps the outcome for polling until the reply
 * callback has run.
 */
#include "Network/Chat/TextCommand.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "Network/Chat/ChatClient.h"
#include "Network/Chat/ChatRoom.h"
#include "Network/MasterClient/MasterClient.h"
#include "Network/Session/Session.h"

STextCommandNeighbours TextCommandNeighbours;
CTextCommand TextCommand;
CSystemBan SystemBan;

namespace {

constexpr int32_t c_iMaxMinutes = 65535; // the chat server's field is 16 bits

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// Only the typed word is lower-cased, so the names passed in must already be lower case: "/ME"
// matches "/me".
bool Is(const std::u16string& word, std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names) {
        std::u16string n = name;
        if (n.size() != word.size()) continue;
        bool same = true;
        for (size_t i = 0; i < n.size() && same; ++i) same = Lower(word[i]) == n[i];
        if (same) return true;
    }
    return false;
}

// The first word and, when a blank ends it, everything after that blank.
void Split(const std::u16string& text, std::u16string& word, std::optional<std::u16string>& rest) {
    // Leading blanks are skipped, but just one blank after the word is dropped: "/k  bob" leaves "
    // bob" as the rest. "/me " with nothing behind the blank leaves no rest at all.
    size_t start = text.find_first_not_of(u' ');
    word.clear();
    rest.reset();
    if (start == std::u16string::npos) return;
    const size_t end = text.find(u' ', start);
    word = text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    if (end != std::u16string::npos && end + 1 < text.size()) rest = text.substr(end + 1);
}

// Minutes of a ban: 1 to 65535 as a decimal number, else none.
std::optional<int32_t> Minutes(const std::u16string& word) {
    // Ten digits at most keep the sum far inside 64 bits, so the range check below sees the true
    // value: "0000000005" gives 5, "70000" gives none.
    if (word.empty() || word.size() > 10) return std::nullopt;
    int64_t v = 0;
    for (char16_t c : word) {
        if (c < u'0' || c > u'9') return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    if (v < 1 || v > c_iMaxMinutes) return std::nullopt;
    return int32_t(v);
}

const std::u16string c_strNoReason = u"None given";

} // namespace

CTextCommand::~CTextCommand() {
    // The guards lie on both sides of m_szOutput, so a write past either end shows here. The print
    // remains when NDEBUG removes the assert.
    if (m_uiGuard1 != c_uGuard || m_uiGuard2 != c_uGuard)
        std::fprintf(stderr, "CTextCommand m_uiGuard1=%x m_uiGuard2=%x\n", m_uiGuard1, m_uiGuard2);
    assert(m_uiGuard1 == c_uGuard && m_uiGuard2 == c_uGuard);
}

void CTextCommand::Local(int32_t sessionIndex, const char16_t* text) const {
    TextCommandNeighbours.AddWrappedText(sessionIndex, text, TextCommand_c_iWrapWidth, -1, true);
}

std::optional<std::u16string> CTextCommand::ProcessText(int32_t sessionIndex, const char16_t* text) {
    // A negative session index passes even without a session; room is then -1 below.
    if (Session.SessionID() == -1 && sessionIndex >= 0) {
        Local(sessionIndex, u"Not connected");
        return std::nullopt;
    }
    const std::u16string line = text != nullptr ? text : u"";
    std::u16string command;
    std::optional<std::u16string> rest;
    Split(line, command, rest);
    if (command.empty()) return std::nullopt;
    const bool moderator = (ChatClientNeighbours.ModeratorLevel() & 128) != 0;
    // The index is checked here because GetSessionRoomID reads the table unchecked.
    const int32_t room =
        sessionIndex >= 0 && sessionIndex < ChatRoom_c_iMaxSessions ? ChatRoom.GetSessionRoomID(sessionIndex) : -1;

    if (Is(command, {u"/me"})) {
        if (!rest) return line;
        std::u16string built = std::u16string(u"* ") + Session.GetPlayerName() + u" " + *rest;
        // Leaves one of the 256 units of m_szOutput for the terminator. "/me waves" from Ann
        // becomes "* Ann waves".
        built.resize(std::min<size_t>(built.size(), 255));
        std::copy(built.begin(), built.end(), m_szOutput);
        m_szOutput[built.size()] = 0;
        return std::u16string(m_szOutput);
    }
    if (Is(command, {u"/t", u"/team"})) {
        // Outside a game the whole line, command included, is returned as ordinary text.
        if (!rest || !TextCommandNeighbours.IsGamePeerConnected()) return line;
        const std::u16string said = std::u16string(Session.GetPlayerName()) + u"> " + *rest;
        const int32_t side = TextCommandNeighbours.LocalShirtSide();
        TextCommandNeighbours.AddWrappedText(ChatRoom_c_iPreGameSession, said.c_str(), TextCommand_c_iWrapWidth,
                                             side == 0 || side == 1 ? side : -1, false);
        return std::nullopt;
    }
    if (Is(command, {u"/i", u"/ignore"})) {
        // The same command adds and removes. The whole rest is taken as the name, blanks included,
        // unlike the moderator commands, which take one word.
        if (rest) {
            if (ChatRoomNeighbours.IsIgnored(rest->c_str()))
                TextCommandNeighbours.RemoveIgnore(rest->c_str());
            else
                TextCommandNeighbours.AddIgnore(rest->c_str());
        }
        return std::nullopt;
    }
    if (Is(command, {u"/k", u"/kick"})) {
        // Without moderator rights the line is swallowed, whereas "/ban" further down is returned
        // as ordinary text.
        if (!moderator || !rest) return std::nullopt;
        std::u16string nick;
        std::optional<std::u16string> reason;
        Split(*rest, nick, reason);
        if (nick.empty()) return std::nullopt;
        ChatClient.SendKick(room, ChatRoom.FindPlayerIDByName(nick.c_str()),
                            reason ? reason->c_str() : c_strNoReason.c_str());
        return std::nullopt;
    }
    if (Is(command, {u"/h", u"/help", u"/?"})) {
        static const char16_t* const c_apszHelp[] = {
            u"/ignore {nickname} Add/remove nickname to/from your ignore list",
            u"/me {action text} Sends action text to the current room",
            u"/team {message} Sends message only to players on your team",
            u"/sysban {nickname} {minutes} {reason} Bans nickname from logging in",
            u"/ban {nickname} {minutes} {reason} Bans nickname from the current room",
        };
        // The order of the table matters: the first three entries are for everyone, the last two
        // for moderators.
        for (int i = 0; i < (moderator ? 5 : 3); ++i) Local(sessionIndex, c_apszHelp[i]);
        return std::nullopt;
    }
    if (!moderator) return line;
    const bool sysban = Is(command, {u"/sysban"}), ban = Is(command, {u"/ban"}), unban = Is(command, {u"/unban"});
    if (!sysban && !ban && !unban) return line;
    if (!rest) return std::nullopt;
    std::u16string nick;
    std::optional<std::u16string> after;
    Split(*rest, nick, after);
    if (nick.empty()) return std::nullopt;
    // Handled before the minutes are parsed, since lifting a ban needs only the nickname.
    if (unban) {
        ChatClient.SendUnBan(room, ChatRoom.FindPlayerIDByName(nick.c_str()));
        return std::nullopt;
    }
    if (!after) return std::nullopt;
    std::u16string word;
    std::optional<std::u16string> reason;
    // "/ban Bob 30 too loud" arrives here as "30 too loud" and splits into 30 minutes and the
    // reason "too loud".
    Split(*after, word, reason);
    const std::optional<int32_t> minutes = Minutes(word);
    if (!minutes) return std::nullopt;
    const std::u16string& why = reason ? *reason : c_strNoReason;
    // A login ban names the player by nickname; a room ban needs the room and the player's id.
    if (sysban)
        TextCommandNeighbours.QueueBanningPlayer(nick.c_str(), *minutes, why.c_str());
    else
        ChatClient.SendBan(room, ChatRoom.FindPlayerIDByName(nick.c_str()), uint16_t(*minutes), why.c_str());
    return std::nullopt;
}

bool CSystemBan::BanPlayer(const char16_t* name, int32_t minutes, const char16_t* reason) {
    // The range check makes the 16-bit cast below lossless. A refused call leaves the previous
    // result in place.
    if (m_pMaster == nullptr || Session.SessionID() == -1 || minutes < 1 || minutes > c_iMaxMinutes) return false;
    // Both fields are set before sending, so a reply cannot be overwritten; GetResult gives 8
    // until the callback runs.
    m_bFinished = 0;
    m_iResult = 7;
    m_pMaster->SendModeratorBan(
        TextCommandNeighbours.LocalPlayerID(), name, uint16_t(minutes), reason,
        [](const uint8_t* a, uint32_t l, void* c) {
            auto* self = static_cast<CSystemBan*>(c);
            self->m_bFinished = 1;
            // A null or too short reply still finishes the request and leaves the result at 7.
            if (a != nullptr && l >= 3) self->m_iResult = a[2];
        },
        this);
    return true;
}
