/*
 * Turns a script's text into SLine events, one input line at a time, and stops at the first line
 * it cannot read. Load fetches the file and hands its text to Parse, which splits a line into
 * words, works out its frame, then checks the command's arguments and packs them into the shared
 * fields of SLine. The frame of one line is kept for the next, because "+N" counts from it.
 * Results are appended to the caller's vector as they pass, so the lines before a bad one are
 * still there after a failure.
 */
#include "FrontEndScript.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <fstream>
#include <sstream>

#include "HeadlessInput.h"
#include "Platform/Files/WholeFile.h"

namespace FrontEndScript {

namespace {

// Words split at blanks; a word opened by a double quote runs to the next
// one (no escapes). False for an unclosed quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A quote counts only where a word starts: ab"c d" gives the two words ab"c and d". Text
        // right behind a closing quote begins a new word, so "a"b gives a and b.
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string::npos) return false;
            words.push_back(line.substr(i + 1, end - i - 1));
            // Kept in step with words, one entry per word, since the quotes themselves are dropped
            // and Parse needs to know whether they were there.
            quoted.push_back(true);
            i = end + 1;
            continue;
        }
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        words.push_back(line.substr(i, end - i));
        quoted.push_back(false);
        i = end;
    }
    return true;
}

int32_t ButtonNumber(const std::string& word) {
    if (word == "left" || word == "0") return 0;
    if (word == "right" || word == "1") return 1;
    if (word == "middle" || word == "2") return 2;
    return -1;
}

// A key by its SDL name or by its keyboard scan code; -1 for none.
int32_t KeyScanCode(const std::string& word) {
    int64_t code = 0;
    // Numbers are tried before names, so a bare digit is a scan code and not the digit key of that
    // name: "1" means code 1.
    if (HeadlessInput::ParseNumber(word, 0, 255, code)) return HeadlessInput::SdlScanCode((int32_t)code);
    const SDL_Scancode sdl = SDL_GetScancodeFromName(word.c_str());
    return sdl == SDL_SCANCODE_UNKNOWN ? -1 : (int32_t)sdl;
}

} // namespace

bool Parse(const std::string& text, const std::string& name, std::vector<SLine>& lines, std::string& error) {
    std::istringstream input(text);
    std::string line;
    // Blank lines are counted too, so that errors and iNumber match the line numbers of the file.
    int32_t number = 0;
    int64_t lastFrame = 0;
    while (std::getline(input, line)) {
        ++number;
        // getline cuts at the line feed only; a carriage return left from a CRLF file would stick
        // to the last word and spoil its comparison.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto bad = [&](const char* why) {
            error = name + ":" + std::to_string(number) + ": " + why + ": " + line;
            return false;
        };
        std::vector<std::string> w;
        std::vector<bool> quoted;
        if (!SplitWords(line, w, quoted)) return bad("unclosed quote");
        if (w.empty()) continue;
        SLine l;
        l.iNumber = number;
        int64_t frame = 0, a = 0, b = 0;
        // After a line at frame 100, "+5" gives 105. If an absolute line then goes back to 40, a
        // following "+5" gives 45.
        if (w[0][0] == '+') {
            if (!HeadlessInput::ParseNumber(w[0].substr(1), 0, c_iMaxFrame, a)) return bad("bad frame");
            frame = lastFrame + a;
            // Both parts are within c_iMaxFrame, but their sum can reach twice that, so it is
            // checked again.
            if (frame > c_iMaxFrame) return bad("bad frame");
        } else if (!HeadlessInput::ParseNumber(w[0], 0, c_iMaxFrame, frame)) {
            return bad("bad frame");
        }
        l.iFrame = (int32_t)frame;
        lastFrame = frame;
        const std::string command = w.size() > 1 ? w[1] : "";
        // Counts the words after the command: "10 mouse 5 6" has four words, so args is 2 and the
        // arguments are w[2] and w[3]. A line with a frame alone gets 0 instead of wrapping below
        // zero, and its empty command ends at "unknown command".
        const size_t args = w.size() - (w.size() > 1 ? 2 : 1);
        if (command == "mouse") {
            // The count is tested first in each of these conditions; w[2] and w[3] may not exist
            // otherwise.
            if (args != 2 || !HeadlessInput::ParseNumber(w[2], c_iMinCoordinate, c_iMaxCoordinate, a) ||
                !HeadlessInput::ParseNumber(w[3], c_iMinCoordinate, c_iMaxCoordinate, b))
                return bad("expected X Y within -2048..4096");
            l.eCommand = eCommand_Mouse;
        } else if (command == "motion") {
            if (args != 2 || !HeadlessInput::ParseNumber(w[2], -c_iMaxCoordinate, c_iMaxCoordinate, a) ||
                !HeadlessInput::ParseNumber(w[3], -c_iMaxCoordinate, c_iMaxCoordinate, b))
                return bad("expected DX DY within -4096..4096");
            l.eCommand = eCommand_Motion;
        } else if (command == "press" || command == "release" || command == "click") {
            if (args != 1 || (a = ButtonNumber(w[2])) < 0) return bad("expected left, right or middle");
            l.eCommand = command == "press" ? eCommand_Press : command == "release" ? eCommand_Release : eCommand_Click;
        } else if (command == "wheel") {
            if (args != 1 || !HeadlessInput::ParseNumber(w[2], -1000, 1000, a)) return bad("bad wheel notches");
            l.eCommand = eCommand_Wheel;
        } else if (command == "key" || command == "keydown" || command == "keyup") {
            if (args != 1 || (a = KeyScanCode(w[2])) < 0) return bad("unknown key");
            l.eCommand = command == "key" ? eCommand_Key : command == "keydown" ? eCommand_KeyDown : eCommand_KeyUp;
        } else if (command == "type") {
            // The quotes are required even for a single word, while an empty quoted text is
            // accepted.
            if (args != 1 || !quoted[2]) return bad("expected one quoted text");
            l.eCommand = eCommand_Type;
            l.strText = w[2];
        } else if (command == "focus") {
            if (args != 1 || (w[2] != "on" && w[2] != "off")) return bad("expected 'on' or 'off'");
            l.eCommand = eCommand_Focus;
            a = w[2] == "on";
        } else if (command == "close") {
            if (args != 0) return bad("expected nothing after the command");
            l.eCommand = eCommand_Close;
        } else if (command == "probe") {
            // An explicit empty name is refused, because an empty strText stands for every probe.
            if (args > 1 || (args == 1 && w[2].empty())) return bad("expected nothing or a probe's name");
            l.eCommand = eCommand_Probe;
            if (args == 1) l.strText = w[2];
        } else if (command == "slow") {
            if (args != 1 || !HeadlessInput::ParseNumber(w[2], 0, c_iMaxSlowMs, a)) return bad("bad milliseconds");
            l.eCommand = eCommand_Slow;
        } else if (command == "shot") {
            if (args != 1 || w[2].empty() || w[2].find('/') != std::string::npos) return bad("bad shot name");
            l.eCommand = eCommand_Shot;
            l.strText = w[2];
        } else if (command == "await") {
            // Both options are pairs of words, so only even counts can be right.
            if (args != 2 && args != 4 && args != 6) return bad("expected PROBE VALUE [within N] [shot NAME]");
            size_t at = 4;
            if (args >= 4 && w[at] == "within") {
                if (!HeadlessInput::ParseNumber(w[at + 1], 1, c_iMaxFrame, a))
                    return bad("expected 'within' and a number of frames");
                at += 2;
            }
            // Whatever is left must be exactly the shot pair. For "10 await P V within 50 shot S"
            // args is 6 and at has moved from 4 to 6, so w[6] is "shot" and w[7] the name. With
            // shot written before within, at is still 4 and the length test refuses the line.
            if (at < args + 2) {
                if (w[at] != "shot" || at + 2 != args + 2 || w[at + 1].empty() || w[at + 1].find('/') != std::string::npos)
                    return bad("expected 'shot' and a shot name");
                l.strShot = w[at + 1];
            }
            l.eCommand = eCommand_Await;
            l.strText = w[2];
            l.strValue = w[3];
        } else if (command == "wait") {
            if (args != 4 || w[4] != "within" || !HeadlessInput::ParseNumber(w[5], 1, c_iMaxFrame, a))
                return bad("expected PROBE VALUE within N");
            l.eCommand = eCommand_Wait;
            l.strText = w[2];
            l.strValue = w[3];
        } else if (command == "enqueue") {
            // The range only bounds the number; the four listed types are what gets through.
            if (args != 1 || !HeadlessInput::ParseNumber(w[2], 1, 75, a) || (a != 1 && a != 7 && a != 9 && a != 39))
                return bad("expected a type without parameters: 1, 7, 9 or 39");
            l.eCommand = eCommand_Enqueue;
        } else {
            return bad("unknown command");
        }
        l.iA = (int32_t)a;
        l.iB = (int32_t)b;
        lines.push_back(l);
    }
    return true;
}

bool Load(const std::string& path, std::vector<SLine>& lines, std::string& error) {
    std::string text;
    // A failed read ends here with lines untouched. The path doubles as the name put in front of
    // Parse's errors.
    return Platform::ReadWholeFile(path, text, error) && Parse(text, path, lines, error);
}

} // namespace FrontEndScript
