#pragma once
// The script of a front-end run, one line per event:
//   F COMMAND ...      at frame F of the system frame counter
//   +N COMMAND ...     N frames after the line before
// Commands: mouse X Y, motion DX DY (the mouse device's own motion, as a
// match's aim reads it, the pointer left to follow), press|release|click
// BUTTON (left, right, middle or 0..2), wheel N, key|keydown|keyup NAME (a
// key name or a keyboard scan code), type "text", focus on|off, close, slow
// MS, shot NAME, probe [PROBE], await PROBE VALUE [within N] [shot NAME]
// (the shot of the frame the await is met in, drawn however late it is),
// wait PROBE VALUE within N (the later lines, absolute ones too, held until
// PROBE shows VALUE as an await is met, at most N frames: they move by the
// frames it held), enqueue TYPE (a server operation of a type that carries
// no parameters and that no screen queues: 1, 7, 9 or 39). Blank lines are
// skipped.
#include <cstdint>
#include <string>
#include <vector>

namespace FrontEndScript {

constexpr int32_t c_iMinCoordinate = -2048;
constexpr int32_t c_iMaxCoordinate = 4096;
constexpr int32_t c_iMaxFrame = 20000000;
constexpr int32_t c_iMaxSlowMs = 60000;

enum ECommand : int32_t {
    eCommand_Mouse,
    eCommand_Motion,
    eCommand_Press,
    eCommand_Release,
    eCommand_Click,
    eCommand_Wheel,
    eCommand_Key,
    eCommand_KeyDown,
    eCommand_KeyUp,
    eCommand_Type,
    eCommand_Focus,
    eCommand_Close,
    eCommand_Slow,
    eCommand_Shot,
    eCommand_Probe,
    eCommand_Await,
    eCommand_Enqueue,
    eCommand_Wait,
};

struct SLine {
    int32_t iFrame = 0;
    ECommand eCommand = eCommand_Probe;
    // x and y; the button (0 left, 1 right, 2 middle); notches; the SDL scan
    // code; focus 1 or 0; milliseconds; the await's frames (0: no limit) or
    // the wait's; the operation's type.
    int32_t iA = 0, iB = 0;
    std::string strText; // typed text, shot name, probe name (empty: every probe)
    std::string strValue; // the awaited value
    std::string strShot; // the await's shot, empty for none
    int32_t iNumber = 0; // the line's number in its file
};

// Reads a script; false with "NAME:LINE: why: line" for the first line it
// cannot read. Lines keep their order; frames need not rise.
bool Parse(const std::string& text, const std::string& name, std::vector<SLine>& lines, std::string& error);
bool Load(const std::string& path, std::vector<SLine>& lines, std::string& error);

} // namespace FrontEndScript
