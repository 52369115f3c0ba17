/*
 * Turns scripted input events into what the match would read from its users, without a real
 * window, keyboard or mouse. TakeOptions loads the event files, Open installs the null backends
 * and creates a slot for each file, and BeforeFrame then has to run ahead of each frame to play
 * the events that are due. Events of a locally controlled slot are injected into the backends and
 * read through the engine's input; the other slots keep their own device state and send messages,
 * which can be held back to arrive late. The open state lives in s_pState, which Close destroys.
 */
#include "HeadlessInput.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/KeyBindings.h"
#include "Control/PlayerSwitch/PlayerSwitch.h"
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/Replay.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/NullInputBackend.h"
#include "Platform/Window/NullWindowBackend.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvWindows/QvWindows.h"

namespace HeadlessInput {

// Base 0 lets strtoll choose the notation: "0x11" gives 17, "010" gives 8 and "17" gives 17. The
// whole text has to be used up, so "12a" fails. On failure value keeps what it held.
bool ParseNumber(const std::string& text, int64_t lo, int64_t hi, int64_t& value) {
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || !end || *end != '\0' || v < lo || v > hi) return false;
    value = v;
    return true;
}

// The SDL scan code of a keyboard scan code; -1 for one no key gives.
int32_t SdlScanCode(int32_t key) {
    // Inverse of Platform::KeyboardScanCodeFromSdl, built on the first call by asking it about
    // each SDL code.
    static int32_t s_aiMap[256];
    static bool s_bBuilt = false;
    if (!s_bBuilt) {
        std::fill(std::begin(s_aiMap), std::end(s_aiMap), -1);
        for (int32_t sdl = 0; sdl < SDL_NUM_SCANCODES; ++sdl) {
            const uint8_t code = Platform::KeyboardScanCodeFromSdl(sdl);
            // Code 0 means that the SDL key has no scan code, so key 0 stays at -1. When several
            // SDL keys share a scan code, the lowest SDL code keeps the entry.
            if (code && s_aiMap[code] < 0) s_aiMap[code] = sdl;
        }
        s_bBuilt = true;
    }
    return key >= 0 && key < 256 ? s_aiMap[key] : -1;
}

namespace {

// These limits also keep the parsed values within int32_t, so Parse can narrow them: the largest
// wheel event is 1000 * 120 = 120000.
constexpr int64_t c_iMaxFrame = 20000000;
constexpr int64_t c_iMaxMovement = 1000000;
constexpr int64_t c_iMaxNotches = 1000;
// Within the history's 250 frames, a record's spacing to spare.
constexpr int64_t c_iMaxLateness = 240;

// SDL numbers the right button 3 and the middle one 2.
int32_t SdlButton(int32_t button) { return button == 1 ? 3 : button == 2 ? 2 : button + 1; }

// A slot's devices as the events leave them: for the local slot they are
// also injected into the null backends.
struct SDevices {
    // Keys and buttons stay as set until an opposite event comes, while movement and wheel add up
    // over one frame and EndFrame clears them. A key or button that is down has its high bit set,
    // 0x80.
    uint8_t aucKeys[256] = {};
    uint8_t aucButtons[8] = {};
    int32_t iMouseX = 0, iMouseY = 0, iWheelDelta = 0;

    void Apply(const SEvent& e) {
        switch (e.eKind) {
        case SEvent::eKind_Key: aucKeys[e.iA] = e.bDown ? 0x80 : 0; break;
        case SEvent::eKind_Button: aucButtons[e.iA] = e.bDown ? 0x80 : 0; break;
        case SEvent::eKind_Mouse:
            iMouseX += e.iA;
            iMouseY += e.iB;
            break;
        // The wheel counts 120 units a notch, so 'wheel -2' adds -240. Inject passes plain notches
        // to the null window instead.
        case SEvent::eKind_Wheel: iWheelDelta += e.iA * 120; break;
        case SEvent::eKind_Press: break;
        }
    }
    // The view points into this object's arrays instead of copying them, so it must not outlive
    // the object, and later events show through it.
    SControlInput View() const {
        SControlInput in;
        in.pKeys = aucKeys;
        in.pButtons = aucButtons;
        in.iMouseX = iMouseX;
        in.iMouseY = iMouseY;
        in.iWheelDelta = iWheelDelta;
        return in;
    }
    void EndFrame() { iMouseX = iMouseY = iWheelDelta = 0; }
};

struct SSlot {
    // Sorted by frame; iNext is the first event not yet played and moves only forward, so a frame
    // that is simulated again does not play its events twice.
    std::vector<SEvent> aEvents;
    size_t iNext = 0;
    bool bHasFile = false;
    std::vector<SEvent> aPressed; // for the next frame
    SDevices Devices;
    CLocalHumanControl Peer;
};

struct SState {
    bool bOpen = false;
    Platform::NullWindowBackend Window;
    Platform::NullInputBackend Input;
    std::map<int32_t, SSlot> Slots; // by flat index, so frames walk them in one order
    // One value for all slots: when several press events fall into a frame, the last one played
    // wins, which is the one of the highest slot index.
    uint32_t uPressedKey = 0; // of the frame BeforeFrame prepared
};

// Null while nothing is open. It owns the null backends that the platform layer points to, so they
// have to be detached before it is reset.
std::unique_ptr<SState> s_pState;

// Hands a local slot's event to the null window in SDL's numbering. A press event does nothing
// here, since BeforeFrame keeps it in uPressedKey.
void Inject(SState& s, const SEvent& e) {
    switch (e.eKind) {
    case SEvent::eKind_Key:
        if (e.bDown)
            s.Window.InjectKeyDown(SdlScanCode(e.iA));
        else
            s.Window.InjectKeyUp(SdlScanCode(e.iA));
        break;
    case SEvent::eKind_Button: s.Window.InjectButton(SdlButton(e.iA), e.bDown); break;
    case SEvent::eKind_Mouse: s.Window.InjectMouseMove(0, 0, e.iA, e.iB); break;
    case SEvent::eKind_Wheel: s.Window.InjectWheel(e.iA); break;
    case SEvent::eKind_Press: break;
    }
}

// A message of another slot's user held back by --late-peers until its frame.
struct SHeldMessage {
    // The payload is copied in, so a held message does not depend on the sender's buffer. iDue is
    // the frame the message is meant for and iArrival the later one at which it is handed over.
    int32_t iArrival = 0, iObjectId = 0, iDue = 0, iType = 0, iSize = 0;
    uint8_t aData[Message_c_iMaxDataBufferSize] = {};
};

// 0 turns the delay off. TakeOptions sets it, and Close leaves it alone, so it holds for each
// match the process opens.
int32_t s_iMaxLateness = 0;
// Index of the next message to hold. Close sets it back to 0, so the next match starts the same
// series of delays.
uint32_t s_uNumHeld = 0;
std::vector<SHeldMessage> s_Held;

// How late the message of that index comes: a mix of the index alone, so
// that every run holds each message back alike whatever the match does.
int32_t LatenessOf(uint32_t index) {
    // Unsigned arithmetic wraps, so the mix is the same on each run and platform.
    uint32_t x = index * 0x9E3779B9u + 0x7F4A7C15u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    // Gives 1 to s_iMaxLateness: with 240 the remainder is 0 to 239 and the result 1 to 240. The
    // caller must have checked that s_iMaxLateness is above 0, or this divides by zero.
    return 1 + (int32_t)(x % (uint32_t)s_iMaxLateness);
}

// A peer's message reaches this machine due the message delay after its frame.
void ArriveFromPeer(void*, int32_t objectId, int32_t type, int32_t size, const void* data) {
    const int32_t due = FrameNumber + Message.MessageDelay();
    // Without --late-peers the message goes on at once. So does one whose size would not fit the
    // fixed buffer of SHeldMessage.
    if (s_iMaxLateness <= 0 || size < 0 || size > Message_c_iMaxDataBufferSize) {
        Message.Receive(objectId, due, type, size, data);
        return;
    }
    SHeldMessage held;
    // Sent at frame 100 with a message delay of 10 and a lateness of 3, the message is due at 110
    // and arrives at 113. It keeps its due frame of 110, which is what makes the match rewind.
    held.iArrival = due + LatenessOf(s_uNumHeld++);
    held.iObjectId = objectId;
    held.iDue = due;
    held.iType = type;
    held.iSize = size;
    if (size > 0 && data) std::memcpy(held.aData, data, (size_t)size);
    s_Held.push_back(held);
}

// The held messages whose frame has come, in the order they were sent.
void DeliverHeldMessages() {
    // Compacts in place: messages still waiting move to the front in their old order, and kept
    // does not pass i, so no unread entry is overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < s_Held.size(); ++i) {
        const SHeldMessage& h = s_Held[i];
        if (h.iArrival <= FrameNumber)
            Message.Receive(h.iObjectId, h.iDue, h.iType, h.iSize, h.iSize > 0 ? h.aData : nullptr);
        else
            s_Held[kept++] = h;
    }
    s_Held.resize(kept);
}

void PumpEngineInput() {
    // Window messages go first, so that the keyboard and mouse updates see what was injected
    // before this call.
    QvWindows.ProcessMessages();
    QvInput.UpdateKeyboardState();
    QvInput.UpdateMouseState();
}

SSlot& SlotOf(SState& s, int32_t team, int32_t player) {
    // Creates the slot on first use. The flat index of team 1, player 3 is 1 * 5 + 3 = 8, so
    // player has to be 0 to 4 or two slots would share an index. References to map entries stay
    // valid when others are added.
    SSlot& slot = s.Slots[team * 5 + player];
    slot.Peer.SetLocalPlayer(team, player);
    return slot;
}

} // namespace

// The virtual-key code of a key's name or number; 0 for none.
static uint32_t VirtualKey(const std::string& name) {
    static const struct {
        const char* szName;
        uint32_t uCode;
    } c_aNamed[] = {{"Enter", 13}, {"Backspace", 8}, {"Escape", 27}, {"Space", 32}, {",", 188}, {".", 190}};
    for (const auto& n : c_aNamed)
        if (name == n.szName) return n.uCode;
    // Capital letters and digits have virtual-key codes equal to their character codes. A
    // lower-case letter matches nothing and gives 0.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return (uint32_t)name[0];
    int64_t code = 0;
    // A single digit has been taken as the key itself above: "8" is the digit key, code 56, while
    // "0x8" or "08" is read as a number; "08" is not valid octal and gives 0.
    if (name.size() > 1 && ParseNumber(name, 1, 255, code)) return (uint32_t)code;
    return 0;
}

// Appends to events and stops at the first bad line, so after a failure events still holds the
// lines before it, unsorted. name serves only for the error text.
bool Parse(const std::string& text, const std::string& name, std::vector<SEvent>& events, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int32_t number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline leaves the carriage return of a Windows line ending, which would otherwise show
        // up in the error text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;
        // Returns false so that each check can set the error and leave in one statement.
        auto bad = [&](const char* why) {
            error = name + ":" + std::to_string(number) + ": " + why + ": " + line;
            return false;
        };
        SEvent e;
        int64_t frame = 0, a = 0, b = 0;
        if (!ParseNumber(w[0], 0, c_iMaxFrame, frame)) return bad("bad frame");
        e.iFrame = (int32_t)frame;
        const std::string kind = w.size() > 1 ? w[1] : "";
        if (kind == "key" || kind == "button") {
            if (w.size() != 4 || (w[3] != "down" && w[3] != "up")) return bad("expected 'down' or 'up'");
            e.eKind = kind == "key" ? SEvent::eKind_Key : SEvent::eKind_Button;
            // The upper bounds match the arrays in SDevices, 256 keys and 8 buttons, which Apply
            // indexes without a check of its own.
            if (!ParseNumber(w[2], 0, kind == "key" ? 255 : 7, a))
                return bad(kind == "key" ? "bad scan code" : "bad button");
            // Refused here so that a key event from a file does not reach Inject with a scan code
            // of -1.
            if (kind == "key" && SdlScanCode((int32_t)a) < 0) return bad("no key has that scan code");
            e.iA = (int32_t)a;
            e.bDown = w[3] == "down";
        } else if (kind == "mouse") {
            if (w.size() != 4 || !ParseNumber(w[2], -c_iMaxMovement, c_iMaxMovement, a) ||
                !ParseNumber(w[3], -c_iMaxMovement, c_iMaxMovement, b))
                return bad("bad mouse movement");
            e.eKind = SEvent::eKind_Mouse;
            e.iA = (int32_t)a;
            e.iB = (int32_t)b;
        } else if (kind == "wheel") {
            if (w.size() != 3 || !ParseNumber(w[2], -c_iMaxNotches, c_iMaxNotches, a)) return bad("bad wheel notches");
            e.eKind = SEvent::eKind_Wheel;
            e.iA = (int32_t)a;
        } else if (kind == "press") {
            if (w.size() != 3) return bad("expected one key");
            e.eKind = SEvent::eKind_Press;
            e.iA = (int32_t)VirtualKey(w[2]);
            if (e.iA == 0) return bad("unknown key");
        } else {
            return bad("unknown event");
        }
        events.push_back(e);
    }
    // BeforeFrame stops at the first event that lies ahead, so the list must be in frame order. A
    // stable sort keeps the file's order within a frame, which matters for a 'down' and 'up' of
    // the same key.
    std::stable_sort(events.begin(), events.end(),
                     [](const SEvent& x, const SEvent& y) { return x.iFrame < y.iFrame; });
    return true;
}

bool Load(const std::string& path, std::vector<SEvent>& events, std::string& error) {
    std::string text;
    return Platform::ReadWholeFile(path, text, error) && Parse(text, path, events, error);
}

// Options of other modules are moved to the front of argv in their order, and argc shrinks to
// match. On an error argc is left as it was, though argv may have been partly rearranged.
bool TakeOptions(int& argc, char** argv, std::vector<SSlotInput>& inputs, std::string& error) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--late-peers") == 0) {
            int64_t n = 0;
            if (i + 1 >= argc || !ParseNumber(argv[++i], 1, c_iMaxLateness, n)) {
                error = "--late-peers needs a number of frames from 1 to " + std::to_string(c_iMaxLateness);
                return false;
            }
            s_iMaxLateness = (int32_t)n;
            continue;
        }
        if (std::strcmp(argv[i], "--input") != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        // A missing value becomes an empty string, which fails the first comparison below. The
        // comparisons run left to right and stop at the first mismatch, so a short value is not
        // read past its end. "1.3=a.txt" gives team 1, player 3 and file "a.txt".
        const char* value = i + 1 < argc ? argv[++i] : "";
        SSlotInput in;
        if (!(value[0] >= '0' && value[0] <= '1' && value[1] == '.' && value[2] >= '0' && value[2] <= '4' &&
              value[3] == '=' && value[4] != '\0')) {
            error = "--input needs TEAM.PLAYER=FILE (team 0 or 1, player 0 to 4)";
            return false;
        }
        in.iTeam = value[0] - '0';
        in.iPlayer = value[2] - '0';
        in.strFile = value + 4;
        for (const SSlotInput& other : inputs)
            if (other.iTeam == in.iTeam && other.iPlayer == in.iPlayer) {
                error = "--input names slot " + std::string(value, 3) + " twice";
                return false;
            }
        if (!Load(in.strFile, in.aEvents, error)) return false;
        inputs.push_back(std::move(in));
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

const char* Usage() {
    return "  --input T.P=FILE     slot T.P (team 0 or 1, player 0 to 4) is human and plays FILE, one event\n"
           "                       a line: 'FRAME key SCAN down|up', 'FRAME button N down|up',\n"
           "                       'FRAME mouse DX DY', 'FRAME wheel NOTCHES', 'FRAME press KEY' (the\n"
           "                       frame's last key: Enter, Backspace, Escape, Space, A-Z, 0-9, ',', '.'\n"
           "                       or a virtual-key number) (repeatable)\n"
           "  --late-peers N       (test) the other slots' messages come 1 to N frames after their due\n"
           "                       frame, each as late as its index decides, so the match rewinds\n";
}

bool Open(const std::vector<SSlotInput>& inputs, std::string& error) {
    // Ends an earlier session first, so Open can be called again for the next match.
    Close();
    s_pState = std::make_unique<SState>();
    SState& s = *s_pState;
    // The backends have to be in place before the engine's window and devices are created below,
    // and both engine objects start afresh so that nothing carries over from an earlier match.
    Platform::SetWindowBackend(&s.Window);
    Platform::SetInputBackend(&s.Input);
    QvWindows = QvWindowsSystem();
    QvInput = QvInputSystem();
    QvWindows.RegisterWindowClass(nullptr);
    QvWindows.OpenWindow(u"zentro-match");
    // Set before the devices are tried, so that Close undoes the window and backends when one of
    // them fails.
    s.bOpen = true;
    if (!QvInput.InitSystem() || !QvInput.CreateKeyboardDevice() || !QvInput.CreateMouseDevice()) {
        error = "the null input devices could not be opened";
        Close();
        return false;
    }
    // The first update acquires the devices.
    PumpEngineInput();
    for (const SSlotInput& in : inputs) {
        SSlot& slot = SlotOf(s, in.iTeam, in.iPlayer);
        slot.aEvents = in.aEvents;
        slot.bHasFile = true;
    }
    return true;
}

void Close() {
    if (!s_pState) return;
    if (s_pState->bOpen) {
        // Takes down in the reverse order of Open: devices, window, then the backends, which must
        // be detached before reset destroys them.
        QvInput.ReleaseMouseDevice();
        QvInput.ReleaseKeyboardDevice();
        QvInput.ReleaseSystem();
        QvWindows.DestroyWindow();
        QvWindows.UnregisterWindowClass();
        Platform::SetInputBackend(nullptr);
        Platform::SetWindowBackend(nullptr);
    }
    s_pState.reset();
    // Messages still held are dropped without being delivered.
    s_Held.clear();
    s_uNumHeld = 0;
}

bool IsOpen() { return s_pState != nullptr; }

int32_t MaxLateness() { return s_iMaxLateness; }

// Open and Close do not touch this, so a setting made before Open stays in force.
bool s_bOtherUsersPlayed = true;

void SetOtherUsersPlayed(bool played) { s_bOtherUsersPlayed = played; }

void BeforeFrame(void*) {
    if (!s_pState) return;
    SState& s = *s_pState;
    // Late messages go in before this frame's input is played.
    DeliverHeldMessages();
    // This frame's events, file before scripted presses, slot by slot.
    for (auto& entry : s.Slots) {
        const auto index = entry.first;
        auto& slot = entry.second;
        const int32_t team = index / 5;
        // The slot is keyed by where its user came in, but he may hold the keeper now, so both the
        // local check and his messages go by the player he currently plays.
        slot.Peer.SetLocalPlayer(team, PlayerNowPlayedFrom(team, index % 5));
        const bool local = LocalHumanControl.IsControlled(slot.Peer.LocalTeam(), slot.Peer.LocalPlayer());
        auto play = [&](const SEvent& e) {
            // A press sets the frame's last key and leaves the slot's key state unchanged.
            if (e.eKind == SEvent::eKind_Press) {
                s.uPressedKey = (uint32_t)e.iA;
                return;
            }
            slot.Devices.Apply(e);
            if (local) Inject(s, e);
        };
        // Events of earlier frames count as due too, so a match that starts at a later frame plays
        // them all at once.
        while (slot.iNext < slot.aEvents.size() && slot.aEvents[slot.iNext].iFrame <= FrameNumber)
            play(slot.aEvents[slot.iNext++]);
        for (const SEvent& e : slot.aPressed) play(e);
        slot.aPressed.clear();
    }
    // Runs once after all slots have injected, so the engine reads the whole frame's input
    // together.
    PumpEngineInput();
    // The other slots' users, as their own machines run them.
    for (auto& [index, slot] : s.Slots) {
        if (s_bOtherUsersPlayed && !LocalHumanControl.IsControlled(slot.Peer.LocalTeam(), slot.Peer.LocalPlayer()))
            slot.Peer.Update(slot.Devices.View(), ArriveFromPeer, nullptr);
        // Also done for slots that sent nothing, or their movement and wheel would pile up into a
        // later frame.
        slot.Devices.EndFrame();
    }
}

uint32_t TakePressedKey() {
    if (!s_pState) return 0;
    const uint32_t key = s_pState->uPressedKey;
    // Cleared here and not by BeforeFrame, so a press waits until it is taken or a later one
    // replaces it.
    s_pState->uPressedKey = 0;
    return key;
}

void PressNextFrame(int32_t team, int32_t player, SEvent event) {
    if (!s_pState || Replay.IsResimulating() || team < 0 || team > 1 || player < 0 || player > 4) return;
    SSlot& slot = SlotOf(*s_pState, team, player);
    // The event's iFrame is not looked at: it plays at the next BeforeFrame, after the file's
    // events. iA is not checked here either, so the caller must keep it within 0 to 255 for a key
    // and 0 to 7 for a button.
    slot.aPressed.push_back(event);
}

bool IsButtonDown(int32_t team, int32_t player, int32_t button) {
    if (!s_pState || team < 0 || team > 1 || player < 0 || player > 4 || button < 0 || button > 7) return false;
    // Uses find rather than SlotOf, so that a mere question does not create a slot.
    auto it = s_pState->Slots.find(team * 5 + player);
    if (it == s_pState->Slots.end()) return false;
    bool down = (it->second.Devices.aucButtons[button] & 0x80) != 0;
    // A press queued for the next frame counts already.
    for (const SEvent& e : it->second.aPressed)
        if (e.eKind == SEvent::eKind_Button && e.iA == button) down = e.bDown;
    return down;
}

bool HasFile(int32_t team, int32_t player) {
    if (!s_pState) return false;
    auto it = s_pState->Slots.find(team * 5 + player);
    return it != s_pState->Slots.end() && it->second.bHasFile;
}

int32_t PlayerNowPlayedFrom(int32_t team, int32_t player) {
    // If player 3 of a team controls its keeper, asking for 3 gives 0 and asking for 2 gives 2.
    // The keeper's own slot stays 0.
    return player > 0 && PlayerSwitch.PlayerControllingGK(team) == player ? 0 : player;
}

bool IsPlayedFromFile(int32_t team, int32_t player) {
    if (HasFile(team, player)) return true;
    // The reverse lookup: the keeper may be played by the file of the field player who holds him.
    const int32_t holder = player == 0 ? PlayerSwitch.PlayerControllingGK(team) : -1;
    return holder > 0 && HasFile(team, holder);
}

} // namespace HeadlessInput
