/*
 * Turns an SDL key into a Windows virtual key code. Letters are taken first from the layout's key
 * code, then letters and digits from the physical position, then the keypad according to Num Lock.
 * What remains is looked up in an array indexed by scan code, which is built at compile time from
 * a list of pairs. The result is 0 for a key without a virtual key.
 */
#include <SDL_keyboard.h>

#include <array>

#include "Platform/Window/WindowEvent.h"

namespace Platform {

namespace {

// One row of the list below. Several scan codes may share a virtual key, as left and right Shift
// do, but a scan code listed twice would keep its last value.
struct KeyPair {
    SDL_Scancode eScanCode;
    uint8_t uVirtualKey;
};

// Keys whose virtual key does not depend on the layout. The keypad's digits
// and point are resolved separately (they depend on Num Lock).
constexpr KeyPair c_PositionalKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 0x08},    {SDL_SCANCODE_TAB, 0x09},
    {SDL_SCANCODE_RETURN, 0x0D},       {SDL_SCANCODE_KP_ENTER, 0x0D},
    {SDL_SCANCODE_LSHIFT, 0x10},       {SDL_SCANCODE_RSHIFT, 0x10},
    {SDL_SCANCODE_LCTRL, 0x11},        {SDL_SCANCODE_RCTRL, 0x11},
    {SDL_SCANCODE_LALT, 0x12},         {SDL_SCANCODE_RALT, 0x12},
    {SDL_SCANCODE_PAUSE, 0x13},        {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_ESCAPE, 0x1B},       {SDL_SCANCODE_SPACE, 0x20},
    {SDL_SCANCODE_PAGEUP, 0x21},       {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_END, 0x23},          {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_LEFT, 0x25},         {SDL_SCANCODE_UP, 0x26},
    {SDL_SCANCODE_RIGHT, 0x27},        {SDL_SCANCODE_DOWN, 0x28},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C},  {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_DELETE, 0x2E},       {SDL_SCANCODE_LGUI, 0x5B},
    {SDL_SCANCODE_RGUI, 0x5C},         {SDL_SCANCODE_APPLICATION, 0x5D},
    {SDL_SCANCODE_SLEEP, 0x5F},        {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
    {SDL_SCANCODE_KP_PLUS, 0x6B},      {SDL_SCANCODE_KP_COMMA, 0x6C},
    {SDL_SCANCODE_KP_MINUS, 0x6D},     {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_F1, 0x70},           {SDL_SCANCODE_F2, 0x71},
    {SDL_SCANCODE_F3, 0x72},           {SDL_SCANCODE_F4, 0x73},
    {SDL_SCANCODE_F5, 0x74},           {SDL_SCANCODE_F6, 0x75},
    {SDL_SCANCODE_F7, 0x76},           {SDL_SCANCODE_F8, 0x77},
    {SDL_SCANCODE_F9, 0x78},           {SDL_SCANCODE_F10, 0x79},
    {SDL_SCANCODE_F11, 0x7A},          {SDL_SCANCODE_F12, 0x7B},
    {SDL_SCANCODE_F13, 0x7C},          {SDL_SCANCODE_F14, 0x7D},
    {SDL_SCANCODE_F15, 0x7E},          {SDL_SCANCODE_F16, 0x7F},
    {SDL_SCANCODE_F17, 0x80},          {SDL_SCANCODE_F18, 0x81},
    {SDL_SCANCODE_F19, 0x82},          {SDL_SCANCODE_F20, 0x83},
    {SDL_SCANCODE_F21, 0x84},          {SDL_SCANCODE_F22, 0x85},
    {SDL_SCANCODE_F23, 0x86},          {SDL_SCANCODE_F24, 0x87},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90}, {SDL_SCANCODE_SCROLLLOCK, 0x91},
    {SDL_SCANCODE_AC_BACK, 0xA6},      {SDL_SCANCODE_AC_FORWARD, 0xA7},
    {SDL_SCANCODE_AC_REFRESH, 0xA8},   {SDL_SCANCODE_AC_STOP, 0xA9},
    {SDL_SCANCODE_AC_SEARCH, 0xAA},    {SDL_SCANCODE_AC_BOOKMARKS, 0xAB},
    {SDL_SCANCODE_AC_HOME, 0xAC},      {SDL_SCANCODE_WWW, 0xAC},
    {SDL_SCANCODE_MUTE, 0xAD},         {SDL_SCANCODE_AUDIOMUTE, 0xAD},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},   {SDL_SCANCODE_VOLUMEUP, 0xAF},
    {SDL_SCANCODE_AUDIONEXT, 0xB0},    {SDL_SCANCODE_AUDIOPREV, 0xB1},
    {SDL_SCANCODE_AUDIOSTOP, 0xB2},    {SDL_SCANCODE_AUDIOPLAY, 0xB3},
    {SDL_SCANCODE_MAIL, 0xB4},         {SDL_SCANCODE_MEDIASELECT, 0xB5},
    {SDL_SCANCODE_COMPUTER, 0xB6},     {SDL_SCANCODE_CALCULATOR, 0xB7},
    {SDL_SCANCODE_SEMICOLON, 0xBA},    {SDL_SCANCODE_EQUALS, 0xBB},
    {SDL_SCANCODE_COMMA, 0xBC},        {SDL_SCANCODE_MINUS, 0xBD},
    {SDL_SCANCODE_PERIOD, 0xBE},       {SDL_SCANCODE_SLASH, 0xBF},
    {SDL_SCANCODE_GRAVE, 0xC0},        {SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {SDL_SCANCODE_BACKSLASH, 0xDC},    {SDL_SCANCODE_NONUSHASH, 0xDC},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD}, {SDL_SCANCODE_APOSTROPHE, 0xDE},
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},
};

// Spreads the pairs over an array with a slot for each scan code, so a lookup is one index instead
// of a search. Slots that no pair names stay 0, which callers read as no virtual key.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> MakePositionalTable() {
    std::array<uint8_t, SDL_NUM_SCANCODES> table{};
    for (const KeyPair& k : c_PositionalKeys) table[k.eScanCode] = k.uVirtualKey;
    return table;
}
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> c_PositionalTable = MakePositionalTable();

// Keypad 1..9 then 0 and the point, with Num Lock on and off.
constexpr uint8_t c_KeypadNumLock[11] = {0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x60, 0x6E};
// Must keep the same order as c_KeypadNumLock, since one index serves both. Keypad 7 has index 6:
// 0x67 with Num Lock on, 0x24 (Home) with it off.
constexpr uint8_t c_KeypadNavigation[11] = {0x23, 0x28, 0x22, 0x25, 0x0C, 0x27, 0x24, 0x26, 0x21, 0x2D, 0x2E};

} // namespace

// The order of the tests matters: the layout's letter has to win over the position. On a French
// layout the key in the Q position types a, so it gives 'A' and not 'Q'.
uint32_t VirtualKeyFromKey(int32_t scanCode, int32_t keyCode, uint16_t modifiers) {
    if (keyCode >= 'a' && keyCode <= 'z') return (uint32_t)(keyCode - 'a' + 'A');
    // Reached when the layout yields no Latin letter, as on a Cyrillic one. The position then
    // decides, so shortcuts such as Ctrl+C keep working there.
    if (scanCode >= SDL_SCANCODE_A && scanCode <= SDL_SCANCODE_Z) return (uint32_t)('A' + scanCode - SDL_SCANCODE_A);
    if (scanCode >= SDL_SCANCODE_1 && scanCode <= SDL_SCANCODE_9) return (uint32_t)('1' + scanCode - SDL_SCANCODE_1);
    // SDL numbers 0 after 9, so it does not fit the run from 1 to 9 and needs its own test.
    if (scanCode == SDL_SCANCODE_0) return '0';
    // SDL numbers the keypad 1 to 9, 0 and the point in a row, which gives indexes 0 to 10,
    // exactly the length of both arrays.
    if (scanCode >= SDL_SCANCODE_KP_1 && scanCode <= SDL_SCANCODE_KP_PERIOD) {
        int index = scanCode - SDL_SCANCODE_KP_1;
        return (modifiers & KMOD_NUM) ? c_KeypadNumLock[index] : c_KeypadNavigation[index];
    }
    // Keeps the index inside the table. The scan code arrives as a plain signed number, so both
    // ends need checking.
    if (scanCode < 0 || scanCode >= SDL_NUM_SCANCODES) return 0;
    return c_PositionalTable[(size_t)scanCode];
}

} // namespace Platform
