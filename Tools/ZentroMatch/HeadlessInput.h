#pragma once
// Headless input for the match runner: "--input T.P=FILE" makes slot (T, P)
// human and plays FILE, one event per line:
//   FRAME key SCAN down|up      a key by its keyboard scan code (0x11 is W)
//   FRAME button N down|up      mouse button N (0 left, 1 right, 2 middle, ...)
//   FRAME mouse DX DY           mouse movement during that frame
//   FRAME wheel NOTCHES         wheel notches during that frame
//   FRAME press KEY             the frame's last key-down as the match reads
//                               it (a Windows virtual key: Enter, Backspace,
//                               Escape, Space, a letter, a digit, ',' or '.',
//                               or its number of two figures or more),
//                               from any slot's file
// Blank lines and lines starting with '#' are skipped. Events of the local
// slot go into the null window and input backends before their frame, so the
// match reads them as a user's; events of other slots go through a
// CLocalHumanControl of their own and arrive as that peer's human-control
// messages would, due the message delay after their frame.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace HeadlessInput {

struct SEvent {
    enum EKind : int32_t { eKind_Key, eKind_Button, eKind_Mouse, eKind_Wheel, eKind_Press };
    int32_t iFrame = 0;
    EKind eKind = eKind_Key;
    int32_t iA = 0, iB = 0; // key or button; movement x and y; notches; virtual key
    bool bDown = false;
};

struct SSlotInput {
    int32_t iTeam = 0, iPlayer = 0;
    std::string strFile;
    std::vector<SEvent> aEvents; // in frame order
};

// A whole number in lo..hi (decimal, 0x hex or 0 octal).
bool ParseNumber(const std::string& text, int64_t lo, int64_t hi, int64_t& value);
// The SDL scan code of a keyboard scan code; -1 for one no key gives.
int32_t SdlScanCode(int32_t key);

// Reads one input file; false with "FILE:LINE: ..." for the first bad line.
bool Parse(const std::string& text, const std::string& name, std::vector<SEvent>& events, std::string& error);
bool Load(const std::string& path, std::vector<SEvent>& events, std::string& error);

// Takes every "--input T.P=FILE" out of the command line and loads the files.
bool TakeOptions(int& argc, char** argv, std::vector<SSlotInput>& inputs, std::string& error);
const char* Usage();

class CPlayer;

// The --late-peers frames (0: the other slots' messages come on time).
int32_t MaxLateness();

// Starts playing the inputs (null window and input backends, the engine's
// keyboard and mouse); false when the devices cannot be opened.
bool Open(const std::vector<SSlotInput>& inputs, std::string& error);
void Close();
bool IsOpen();
// Before each frame (the runner's input pump): this frame's events.
void BeforeFrame(void* context);
// Whether the files of slots this process does not control play as their
// users' own machines would (true by default). A networked node plays only
// its own person: the others' input comes from their nodes.
void SetOtherUsersPlayed(bool played);
// An event for the slot at the next frame (scripted people); ignored while
// the match re-simulates, as a user cannot press anything then.
void PressNextFrame(int32_t team, int32_t player, SEvent event);
// The virtual key pressed for the frame just prepared by BeforeFrame (0:
// none); taken once.
uint32_t TakePressedKey();
// Whether mouse button N of the slot is held (as the events left it).
bool IsButtonDown(int32_t team, int32_t player, int32_t button);
// Whether the slot plays a file.
bool HasFile(int32_t team, int32_t player);
// The player that the user who came in at (team, player) plays now: his
// team's keeper while he holds him through a player switch. A file stays
// with its user.
int32_t PlayerNowPlayedFrom(int32_t team, int32_t player);
// Whether a file's user plays the slot now (his own, or the keeper he holds).
bool IsPlayedFromFile(int32_t team, int32_t player);

} // namespace HeadlessInput
