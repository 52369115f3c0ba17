/*
 * Turns one text command into a call on the shared CTestServices and reports whether it worked.
 * Run() splits the line into words, picks a branch by the first word and parses the arguments with
 * small helpers that return false on bad input, which then becomes a failed SCommandResult. A line
 * starting with "on login" is stored in m_Waiting instead; OnLogIn() takes out the entries of one
 * account and feeds them back to Run(). m_Waiting has no lock of its own, so calls to Run() and
 * OnLogIn() on the same runner must not overlap.
 */
#include "Commands.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace TestServices {

namespace {

// Changes A to Z only and leaves UTF-8 bytes of other letters alone, so names in m_Waiting match
// without regard to case for ASCII letters only.
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The whole word must be a decimal number within lo..hi: "12x", "+5" and an empty word fail. A
// number outside the range fails too but has already been written to out, so use out only after a
// true result.
bool Number(const std::string& word, int64_t lo, int64_t hi, int64_t& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return !word.empty() && ec == std::errc() && p == end && out >= lo && out <= hi;
}

// Hex digits, in one word or several.
bool Hex(const std::vector<std::string>& words, size_t from, std::vector<uint8_t>& out) {
    std::string digits;
    for (size_t i = from; i < words.size(); ++i) digits += words[i];
    // Two digits make one byte, so an odd count fails, and so does an empty list: callers get at
    // least one byte on success. The words are joined first, so "0 1ff" gives 01 FF.
    if (digits.empty() || digits.size() % 2 != 0) return false;
    out.clear();
    for (size_t i = 0; i < digits.size(); i += 2) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(digits.data() + i, digits.data() + i + 2, v, 16);
        // Both characters must be consumed; "4G" stops after the 4 and is refused instead of being
        // read as 4.
        if (ec != std::errc() || p != digits.data() + i + 2) return false;
        out.push_back(static_cast<uint8_t>(v));
    }
    return true;
}

bool Server(const std::string& word, EServer& out) {
    if (word == "master") out = EServer::Master;
    else if (word == "chat") out = EServer::Chat;
    else return false;
    return true;
}

bool Address(const std::string& word, uint32_t& out) {
    uint32_t a = 0;
    size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        // The last part runs to the end of the word, so a fifth part such as "1.2.3.4.5" leaves
        // "4.5" for Number(), which refuses it.
        const size_t dot = part < 3 ? word.find('.', at) : word.size();
        int64_t byte = 0;
        if (dot == std::string::npos || !Number(word.substr(at, dot - at), 0, 255, byte)) return false;
        a = a << 8 | uint32_t(byte);
        at = dot + 1;
    }
    out = a;
    return true;
}

// The words from `from` on as one text.
bool Text(const std::vector<std::string>& words, size_t from, std::u16string& out) {
    std::string joined;
    for (size_t i = from; i < words.size(); ++i) joined += (i > from ? " " : "") + words[i];
    return Utf8ToWide(joined, out);
}

// The line as written after its first `count` words.
std::string AfterWords(const std::string& line, size_t count) {
    // Keeps quotes and escapes in the remainder, because Run() will split it again later: after
    // three words, on login Bob im A Bob "x  y" yields im A Bob "x  y" with both blanks intact.
    size_t i = 0;
    for (size_t word = 0; word < count; ++word) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        for (bool quoted = false; i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t')); ++i) {
            // Skips the character after a backslash so that an escaped quote does not end the
            // quoted part. A backslash at the very end moves i past the line, which is why the
            // substr() below is clamped.
            if (quoted && line[i] == '\\') ++i;
            else if (line[i] == '"') quoted = !quoted;
        }
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    return line.substr(std::min(i, line.size()));
}

SCommandResult Fail(const std::string& why) { return {false, false, why}; }

} // namespace

SCommandResult CCommandRunner::Run(const std::string& line) {
    std::vector<std::string> w;
    std::string reason;
    if (!SplitWords(line, w, reason)) return Fail(reason);
    if (w.empty()) return {};
    const std::string& verb = w[0];
    // A missing word reads as empty, which Number() and Server() refuse, so most branches need no
    // separate count check.
    auto arg = [&w](size_t i) { return i < w.size() ? w[i] : std::string(); };
    int64_t a = 0, b = 0, c = 0, d = 0;
    auto i32 = [&](size_t i, int64_t& out) { return Number(arg(i), std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max(), out); };
    auto sent = [](bool ok) { return ok ? SCommandResult{} : Fail("the account has no link"); };
    if (verb == "quit") return {true, true, {}};
    if (verb == "on") {
        if (arg(1) != "login" || w.size() < 4) return Fail("on login NAME COMMAND...");
        // The command is not checked here; a mistake in it shows up in the results of OnLogIn().
        m_Waiting.emplace_back(LowerAscii(w[2]), AfterWords(line, 3));
        return {};
    }
    if (verb == "drop") return m_Services.DropLink(arg(1)) ? SCommandResult{} : Fail("the account has no link");
    if (verb == "silence" || verb == "answer") {
        EServer server;
        if (!Server(arg(1), server) || !Number(arg(2), 0, 255, a)) return Fail(verb + " master|chat ID ...");
        if (verb == "silence") {
            m_Services.SetUnanswered(server, uint8_t(a), arg(3) != "off");
            return {};
        }
        std::vector<uint8_t> bytes;
        if (!Hex(w, 3, bytes)) return Fail("answer master|chat ID HEX...");
        m_Services.QueueReply(server, uint8_t(a), bytes);
        return {};
    }
    if (verb == "im") {
        std::u16string text;
        // The count is tested first because w[1] and w[2] are used directly below.
        if (w.size() < 4 || !Text(w, 3, text)) return Fail("im FROM TO TEXT");
        return m_Services.SendInstantMessage(w[1], w[2], text) ? SCommandResult{} : Fail("no such account");
    }
    if (verb == "notify") {
        SNotification n;
        if (!i32(2, a) || !Number(arg(3), 0, 255, b) || !Number(arg(4), 0, 255, c) || !i32(5, d) ||
            !Text(w, 6, n.text))
            return Fail("notify NAME ID FLAGS TYPE VALUE TEXT");
        n.iMessageID = int32_t(a);
        n.uFlags = uint8_t(b);
        n.uType = uint8_t(c);
        n.iValue = int32_t(d);
        return sent(m_Services.PushNotification(w[1], n));
    }
    // From here on w[1] and w[2] exist. Each push tests its name together with its arguments, so a
    // known push with bad arguments falls through to the failure at the end.
    if (verb != "push" || w.size() < 3) return Fail("unknown command '" + verb + "'");
    const std::string& name = w[1];
    const std::string& what = w[2];
    std::u16string text;
    if (what == "ban" && i32(3, a)) return sent(m_Services.PushBan(name, int32_t(a)));
    if (what == "offline") return sent(m_Services.PushOfflineMessages(name));
    if (what == "status" && i32(3, a) && i32(4, b) && Text(w, 5, text))
        return sent(m_Services.PushBuddyStatus(name, int32_t(a), int32_t(b), text));
    // The words after the push name must form whole triples: 9 words give (9 - 3) / 3 = 2 events,
    // while 8 words match nothing here.
    if ((what == "event" || what == "events") && w.size() >= 6 && (w.size() - 3) % 3 == 0) {
        std::vector<SBuddyEvent> events;
        for (size_t i = 3; i + 2 < w.size(); i += 3) {
            SBuddyEvent e;
            if (!Number(w[i], 0, 255, a) || !i32(i + 1, b) || !Utf8ToWide(w[i + 2], e.name))
                return Fail("push NAME " + what + " TYPE PLAYER WHO");
            e.uType = uint8_t(a);
            e.iPlayerID = int32_t(b);
            events.push_back(e);
        }
        if (what == "events") return sent(m_Services.PushBuddyEvents(name, events));
        // The single form takes exactly one triple; with more it falls through to the failure at
        // the end.
        if (events.size() == 1) return sent(m_Services.PushBuddyEvent(name, events[0]));
    }
    if (what == "invite" && i32(3, a) && i32(4, b)) return sent(m_Services.PushChatInvitation(name, int32_t(a), int32_t(b)));
    if (what == "rename" && i32(3, a) && Text(w, 4, text)) return sent(m_Services.PushRename(name, int32_t(a), text));
    // Eight words ensure that w[4] and w[5] exist and that the team name has at least one word.
    if (what == "details" && w.size() >= 8 && i32(3, a) && i32(6, b) && Text(w, 7, text))
        return sent(m_Services.PushPlayerDetails(name, int32_t(a), w[4], w[5], int32_t(b), text));
    uint32_t address = 0;
    if (what == "connect" && i32(3, a) && i32(4, b) && Address(arg(5), address) && Number(arg(6), 0, 65535, c))
        return sent(m_Services.PushReverseConnect(name, uint32_t(a), uint32_t(b), address, uint16_t(c)));
    if (what == "teaminvite" && i32(3, a) && i32(4, b))
        return sent(m_Services.PushTeamInvite(name, int32_t(a), int32_t(b)));
    if (what == "teamanswer" && i32(3, a) && i32(4, b) && Number(arg(5), 0, 255, c))
        return sent(m_Services.PushTeamInviteAnswer(name, int32_t(a), int32_t(b), uint8_t(c)));
    if (what == "teamkit") return sent(m_Services.PushTeamKit(name));
    if (what == "teamitem" && i32(3, a) && Number(arg(4), 0, 255, b) && i32(5, c))
        return sent(m_Services.PushTeamItem(name, int32_t(a), uint8_t(b), int32_t(c)));
    std::vector<uint8_t> bytes;
    if ((what == "raw" || what == "chat") && Hex(w, 3, bytes))
        return sent(m_Services.SendRaw(what == "raw" ? EServer::Master : EServer::Chat, name, bytes));
    return Fail("push " + what + ": unknown push or bad arguments");
}

std::vector<SCommandResult> CCommandRunner::OnLogIn(const std::string& account) {
    // The due commands are taken out before the first one runs, since a command may itself be an
    // "on login" line and append to m_Waiting, which would invalidate the iterator. Such a new
    // entry waits for the next log-in. Commands run in the order they were entered, and a failed
    // one does not stop the rest.
    std::vector<std::string> due;
    const std::string who = LowerAscii(account);
    for (auto it = m_Waiting.begin(); it != m_Waiting.end();) {
        if (it->first == who) {
            due.push_back(it->second);
            it = m_Waiting.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<SCommandResult> results;
    for (const std::string& command : due) results.push_back(Run(command));
    return results;
}

} // namespace TestServices
