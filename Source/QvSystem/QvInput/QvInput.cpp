/*
 * Reads the keyboard, mouse and joystick through DirectInput into state arrays and keeps a display
 * name for each key and button. InitSystem comes first, then the Create call of each device, then
 * one Update call per device and frame; the queries look only at the stored state and never touch
 * a device. The three devices share the helpers of the unnamed namespace, which take the device
 * pointer, the name table and the exclusive setter as arguments. Each device is released by its
 * own call, and ReleaseSystem gives up only the DirectInput object.
 */
#include "QvSystem/QvInput/QvInput.h"

#include <cstring>
#include <new>

#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvWindows/QvWindows.h"

// The constexpr constructor lets this object be initialised before any dynamic initialisation
// runs, so other static objects can already use it.
QvInputSystem QvInput;

namespace {

using Platform::InputDeviceKind;
using Platform::InputResult;

// One scan code and its display name. Codes missing from the table below, such as 0x54, keep the
// name "Undefined" that CreateKeyboardDevice gives every entry first.
struct KeyName {
    uint8_t uCode;
    const char16_t* szName;
};

// The names follow a UK keyboard: 0x2B is "#" and 0x56 the backslash.
constexpr KeyName c_KeyNames[] = {
    {0x01, u"Esc"},
    {0x02, u"1"},
    {0x03, u"2"},
    {0x04, u"3"},
    {0x05, u"4"},
    {0x06, u"5"},
    {0x07, u"6"},
    {0x08, u"7"},
    {0x09, u"8"},
    {0x0A, u"9"},
    {0x0B, u"0"},
    {0x0C, u"-"},
    {0x0D, u"="},
    {0x0E, u"Backspace"},
    {0x0F, u"Tab"},
    {0x10, u"Q"},
    {0x11, u"W"},
    {0x12, u"E"},
    {0x13, u"R"},
    {0x14, u"T"},
    {0x15, u"Y"},
    {0x16, u"U"},
    {0x17, u"I"},
    {0x18, u"O"},
    {0x19, u"P"},
    {0x1A, u"["},
    {0x1B, u"]"},
    {0x1C, u"Enter"},
    {0x1D, u"Left Control"},
    {0x1E, u"A"},
    {0x1F, u"S"},
    {0x20, u"D"},
    {0x21, u"F"},
    {0x22, u"G"},
    {0x23, u"H"},
    {0x24, u"J"},
    {0x25, u"K"},
    {0x26, u"L"},
    {0x27, u";"},
    {0x28, u"'"},
    {0x29, u"`"},
    {0x2A, u"Left Shift"},
    {0x2B, u"#"},
    {0x2C, u"Z"},
    {0x2D, u"X"},
    {0x2E, u"C"},
    {0x2F, u"V"},
    {0x30, u"B"},
    {0x31, u"N"},
    {0x32, u"M"},
    {0x33, u","},
    {0x34, u"."},
    {0x35, u"/"},
    {0x36, u"Right Shift"},
    {0x37, u"NumPad *"},
    {0x38, u"Left Alt"},
    {0x39, u"Space"},
    {0x3A, u"Caps Lock"},
    {0x3B, u"F1"},
    {0x3C, u"F2"},
    {0x3D, u"F3"},
    {0x3E, u"F4"},
    {0x3F, u"F5"},
    {0x40, u"F6"},
    {0x41, u"F7"},
    {0x42, u"F8"},
    {0x43, u"F9"},
    {0x44, u"F10"},
    {0x45, u"Num Lock"},
    {0x46, u"Scroll Lock"},
    {0x47, u"NumPad 7"},
    {0x48, u"NumPad 8"},
    {0x49, u"NumPad 9"},
    {0x4A, u"NumPad -"},
    {0x4B, u"NumPad 4"},
    {0x4C, u"NumPad 5"},
    {0x4D, u"NumPad 6"},
    {0x4E, u"NumPad +"},
    {0x4F, u"NumPad 1"},
    {0x50, u"NumPad 2"},
    {0x51, u"NumPad 3"},
    {0x52, u"NumPad 0"},
    {0x53, u"NumPad ."},
    {0x56, u"\\"},
    {0x57, u"F11"},
    {0x58, u"F12"},
    {0x64, u"F13"},
    {0x65, u"F14"},
    {0x66, u"F15"},
    {0x70, u"Kana"},
    {0x73, u"Abnt C1"},
    {0x79, u"Convert"},
    {0x7B, u"No Convert"},
    {0x7D, u"Yen"},
    {0x7E, u"Abnt C2"},
    {0x8D, u"NumPad ="},
    {0x90, u"Prev Track"},
    {0x91, u"@"},
    {0x92, u":"},
    {0x93, u"_"},
    {0x94, u"Kanji"},
    {0x95, u"Stop"},
    {0x96, u"Ax"},
    {0x97, u"Unlabelled"},
    {0x99, u"Next Track"},
    {0x9C, u"NumPad Enter"},
    {0x9D, u"Right Control"},
    {0xA0, u"Mute"},
    {0xA1, u"Calculator"},
    {0xA2, u"Play/Pause"},
    {0xA4, u"Media Stop"},
    {0xAE, u"Volume Down"},
    {0xB0, u"Volume Up"},
    {0xB2, u"Web Home"},
    {0xB3, u"NumPad ,"},
    {0xB5, u"NumPad /"},
    {0xB7, u"Print Screen"},
    {0xB8, u"Right Alt"},
    {0xC5, u"Pause"},
    {0xC7, u"Home"},
    {0xC8, u"Up Arrow"},
    {0xC9, u"Page Up"},
    {0xCB, u"Left Arrow"},
    {0xCD, u"Right Arrow"},
    {0xCF, u"End"},
    {0xD0, u"Down Arrow"},
    {0xD1, u"Page Down"},
    {0xD2, u"Insert"},
    {0xD3, u"Delete"},
    {0xDB, u"Left Windows"},
    {0xDC, u"Right Windows"},
    {0xDD, u"App Menu"},
    {0xDE, u"Power"},
    {0xDF, u"Sleep"},
    {0xE3, u"Wake"},
    {0xE5, u"Web Search"},
    {0xE6, u"Web Favourites"},
    {0xE7, u"Web Refresh"},
    {0xE8, u"Web Stop"},
    {0xE9, u"Web Forward"},
    {0xEA, u"Web Back"},
    {0xEB, u"My Computer"},
    {0xEC, u"Mail"},
    {0xED, u"Media Select"},
};

// Indexed by button number, one entry for each row of the mouse name table.
constexpr const char16_t* c_MouseButtonNames[8] = {u"Left Mouse Button", u"Right Mouse Button", u"Middle Mouse Button",
                                                   u"Button 4", u"Button 5", u"Button 6", u"Button 7", u"Button 8"};
constexpr const char16_t* c_JoystickButtonNames[12] = {u"Button 1", u"Button 2", u"Button 3",  u"Button 4",
                                                      u"Button 5", u"Button 6", u"Button 7",  u"Button 8",
                                                      u"Button 9", u"Button 10", u"Button 11", u"Button 12"};

// Brings an offset of up to 32768 from the centre into the range -1 to 1.
constexpr float c_fAxisScale = 3.0517578e-5f; // 1 / 32768

using NameTable = char16_t (*)[QvInputSystem::c_iNameSize];

// Copies at most 31 units and fills the rest of the row with zeros, so the result is always
// terminated and nothing of a longer old name remains. A text of 40 units is cut to 31, and a null
// text gives an empty name.
void CopyName(char16_t* out, const char16_t* text) {
    int i = 0;
    if (text)
        for (; i < QvInputSystem::c_iNameSize - 1 && text[i]; ++i) out[i] = text[i];
    for (; i < QvInputSystem::c_iNameSize; ++i) out[i] = 0;
}

// All rows come from one allocation, which FreeNames returns with a single delete[]. Null when
// memory runs out.
NameTable AllocateNames(int entries) {
    NameTable table = new (std::nothrow) char16_t[entries][QvInputSystem::c_iNameSize];
    if (table) std::memset(table, 0, sizeof(char16_t) * QvInputSystem::c_iNameSize * (size_t)entries);
    return table;
}

// The table pointer is cleared through the reference, so releasing twice does no harm and a later
// creation allocates afresh.
void FreeNames(NameTable& table) {
    delete[] table;
    table = nullptr;
}

// The cooperative level is tied to a window: the parent when the program runs as a child window,
// otherwise its own main window.
Platform::WindowHandle CooperativeWindow() {
    return QvConfig.IsChildWindow ? QvWindows.m_hParentWindow : QvWindows.m_hMainWindow;
}

const char* CreateName(InputDeviceKind kind) {
    switch (kind) {
    case InputDeviceKind::Keyboard: return "CreateKeyboardDevice";
    case InputDeviceKind::Mouse: return "CreateMouseDevice";
    default: return "CreateJoystickDevice";
    }
}

// Creation common to the three devices. The name table is set up even when no
// device is attached: the key-binding screens read it whatever the hardware.
bool CreateDevice(InputDeviceKind kind, Platform::InputDevice*& device, NameTable& names, int nameCount,
                  bool (QvInputSystem::*setExclusive)(bool)) {
    const char* op = CreateName(kind);
    Platform::InputDevice* created = nullptr;
    // A missing DirectInput object is turned into an error code, so a call before InitSystem ends
    // in the same failure path as a refused device.
    InputResult r = QvInput.m_pDirectInput ? QvInput.m_pDirectInput->CreateDevice(kind, &created)
                                           : Platform::INPUTERR_NOTINITIALIZED;
    if (Platform::InputFailed(r)) {
        if (kind == InputDeviceKind::Joystick)
            QvDebug.Message("[QvInput] (%s) 'EnumDevices' failed!", op);
        else
            QvDebug.Message("[QvInput] (%s) 'CreateDevice' failed!", op);
        return false;
    }
    // Success with a null pointer means that no such device is attached. That is not an error: the
    // function goes on to the names and answers true.
    if (created) {
        // The device must be stored before setExclusive is called, because the setter works on the
        // member this reference names; while that is null it would report success and set nothing.
        // After a failure below, the device stays in the member until the matching Release call.
        device = created;
        if (Platform::InputFailed(device->SetDataFormat(kind))) {
            QvDebug.Message("[QvInput] (%s) 'SetDataFormat' failed!", op);
            return false;
        }
        if (!(QvInput.*setExclusive)(false)) return false;
    } else {
        QvDebug.Output("[QvInput] (%s) No devices detected!", op);
    }
    // An existing table is kept, and the caller then writes the default names over its rows.
    if (!names) {
        names = AllocateNames(nameCount);
        if (!names) return false;
    }
    return true;
}

// Sets sharing with other programs; the device delivers input only while the window is in the
// foreground in either mode. Without a device there is nothing to set and the answer is true.
bool SetExclusive(Platform::InputDevice* device, bool exclusive, uint32_t extraFlags, const char* op) {
    if (!device) return true;
    // DirectInput refuses a new cooperative level while the device is acquired. Nothing acquires
    // it again here: the next Update fails its read, acquires the device, and the one after that
    // gets data.
    device->Unacquire();
    uint32_t flags = (exclusive ? Platform::INPUT_EXCLUSIVE : Platform::INPUT_NONEXCLUSIVE) |
                     Platform::INPUT_FOREGROUND | extraFlags;
    if (Platform::InputFailed(device->SetCooperativeLevel(CooperativeWindow(), flags))) {
        QvDebug.Message("[QvInput] (%s) 'SetCooperativeLevel' failed!", op);
        return false;
    }
    return true;
}

// One immediate read. A lost or unacquired device is acquired for the next
// update; whatever fails, the state reads as nothing held and no motion, so a
// key let go while we could not see it does not stay down.
void Update(Platform::InputDevice* device, void* state, uint32_t size) {
    if (!device) return;
    InputResult r = device->GetDeviceState(size, state);
    if (!Platform::InputFailed(r)) return;
    std::memset(state, 0, size);
    // Creation does not acquire the device either, so the first update after it normally ends here
    // with an empty state.
    if (r == Platform::INPUTERR_NOTACQUIRED || r == Platform::INPUTERR_INPUTLOST) device->Acquire();
}

// The names go even when no device was attached, since CreateDevice makes them in that case too.
void ReleaseDevice(Platform::InputDevice*& device, NameTable& names) {
    FreeNames(names);
    if (device) {
        device->Unacquire();
        device->Release();
        device = nullptr;
    }
}

// Raw values run from 0 to 65535 with the centre at 32768: 0 gives -1, 32768 gives 0 and 49152
// gives 0.5.
float Axis(int32_t raw) { return (float)(raw - 32768) * c_fAxisScale; }
// The mirror of Axis, for axes whose raw value grows downwards: 0 gives 1 and 49152 gives -0.5.
float AxisUp(int32_t raw) { return (float)(32768 - raw) * c_fAxisScale; }

} // namespace

bool QvInputSystem::InitSystem() {
    // The pointer doubles as the initialised flag; ReleaseSystem clears it, after which this may
    // be called again.
    if (m_pDirectInput) {
        QvDebug.Message("[QvInput] (InitSystem) Input system already initialised!");
        return false;
    }
    InputResult r = Platform::InputSystem::Create(&m_pDirectInput);
    if (Platform::InputFailed(r) || !m_pDirectInput) {
        // Null is what CreateDevice tests, so later device creations fail with a message instead
        // of using a bad pointer.
        m_pDirectInput = nullptr;
        switch (r) {
        case Platform::INPUTERR_OUTOFMEMORY:
            QvDebug.Message("[QvInput] (InitSystem) 'DirectInput8Create' failed!\n\nError: Out of Memory");
            break;
        case Platform::INPUTERR_INVALIDPARAM:
            QvDebug.Message("[QvInput] (InitSystem) 'DirectInput8Create' failed!\n\nError: Invalid Parameter or State");
            break;
        case Platform::INPUTERR_OLDVERSION:
            QvDebug.Message("[QvInput] (InitSystem) 'DirectInput8Create' failed!\n\nError: Old DirectInput Version");
            break;
        case Platform::INPUTERR_BETAVERSION:
            QvDebug.Message("[QvInput] (InitSystem) 'DirectInput8Create' failed!\n\nError: Beta DirectInput Version");
            break;
        default:
            QvDebug.Message("[QvInput] (InitSystem) 'DirectInput8Create' failed!\n\nCOM Error Code: 0x%08X", r);
            break;
        }
        return false;
    }
    return true;
}

bool QvInputSystem::CreateKeyboardDevice() {
    if (!CreateDevice(InputDeviceKind::Keyboard, m_pKeyboard, m_pKeyNames, c_iKeyNames,
                      &QvInputSystem::SetIsKeyboardExclusive))
        return false;
    // Every row gets the fallback name first and the known codes then overwrite theirs; the order
    // matters. The codes are 8 bits wide, so they cannot run past the 256 rows.
    for (int k = 0; k < c_iKeyNames; ++k) CopyName(m_pKeyNames[k], u"Undefined");
    for (const KeyName& k : c_KeyNames) CopyName(m_pKeyNames[k.uCode], k.szName);
    return true;
}

bool QvInputSystem::CreateMouseDevice() {
    if (!CreateDevice(InputDeviceKind::Mouse, m_pMouse, m_pMouseButtonNames, c_iMouseButtonNames,
                      &QvInputSystem::SetIsMouseExclusive))
        return false;
    // Runs whether or not a mouse is attached. Names set earlier through SetMouseButtonName are
    // replaced.
    for (int b = 0; b < c_iMouseButtonNames; ++b) CopyName(m_pMouseButtonNames[b], c_MouseButtonNames[b]);
    return true;
}

bool QvInputSystem::CreateJoystickDevice() {
    if (!CreateDevice(InputDeviceKind::Joystick, m_pJoystick, m_pJoystickButtonNames, c_iJoystickButtonNames,
                      &QvInputSystem::SetIsJoystickExclusive))
        return false;
    // Only the first 12 buttons have names, although the state holds 32.
    for (int b = 0; b < c_iJoystickButtonNames; ++b) CopyName(m_pJoystickButtonNames[b], c_JoystickButtonNames[b]);
    return true;
}

bool QvInputSystem::SetIsKeyboardExclusive(bool exclusive) {
    // The extra flag turns off the Windows key while the program has the keyboard, and it is
    // passed in both modes.
    return SetExclusive(m_pKeyboard, exclusive, Platform::INPUT_NOWINKEY, "SetIsKeyboardExclusive");
}

bool QvInputSystem::SetIsMouseExclusive(bool exclusive) {
    return SetExclusive(m_pMouse, exclusive, 0, "SetIsMouseExclusive");
}

bool QvInputSystem::SetIsJoystickExclusive(bool exclusive) {
    return SetExclusive(m_pJoystick, exclusive, 0, "SetIsJoystickExclusive");
}

void QvInputSystem::UpdateKeyboardState() { Update(m_pKeyboard, m_KeyState, sizeof m_KeyState); }

void QvInputSystem::UpdateMouseState() { Update(m_pMouse, &m_MouseState, sizeof m_MouseState); }

void QvInputSystem::UpdateJoystickState() {
    if (!m_pJoystick) return;
    // Some joysticks deliver fresh data only when polled, so this comes before the read. Its
    // result is not needed, as a lost device shows up in the read itself.
    m_pJoystick->Poll();
    Update(m_pJoystick, &m_JoystickState, sizeof m_JoystickState);
}

// Codes of 256 and above count as not down, so callers need no range check of their own.
bool QvInputSystem::IsKeyDown(uint32_t keyCode) const { return keyCode < 256 && (m_KeyState[keyCode] & 0x80); }

bool QvInputSystem::IsMouseButtonDown(uint32_t button) const {
    return button < 8 && (m_MouseState.rgbButtons[button] & 0x80);
}

bool QvInputSystem::IsJoystickButtonDown(uint32_t button) const {
    return button < 32 && (m_JoystickState.rgbButtons[button] & 0x80);
}

// No entry of c_KeyNames uses code 0, which leaves it free to mean none; IsAnyKeyDown relies on
// that.
uint32_t QvInputSystem::GetFirstKeyDown() const {
    for (uint32_t k = 0; k < 256; ++k)
        if (m_KeyState[k] >= 128) return k;
    return 0;
}

// Button 0 is the left button, so none has to be -1 here and not 0 as for keys.
int32_t QvInputSystem::GetFirstMouseButtonDown() const {
    for (int32_t b = 0; b < 8; ++b)
        if (m_MouseState.rgbButtons[b] >= 128) return b;
    return -1;
}

int32_t QvInputSystem::GetFirstJoystickButtonDown() const {
    // The search stops at the named buttons, so a result of 0 or more is always a valid row of the
    // joystick name table. IsJoystickButtonDown also answers for buttons 12 to 31.
    for (int32_t b = 0; b < c_iJoystickButtonNames; ++b)
        if (m_JoystickState.rgbButtons[b] >= 128) return b;
    return -1;
}

// Does nothing before the table exists or for an index outside it. The button versions below
// follow the same rule.
void QvInputSystem::SetKeyName(uint32_t index, const char16_t* text) {
    if (m_pKeyNames && index < (uint32_t)c_iKeyNames) CopyName(m_pKeyNames[index], text);
}

void QvInputSystem::SetMouseButtonName(uint32_t index, const char16_t* text) {
    if (m_pMouseButtonNames && index < (uint32_t)c_iMouseButtonNames) CopyName(m_pMouseButtonNames[index], text);
}

void QvInputSystem::SetJoystickButtonName(uint32_t index, const char16_t* text) {
    if (m_pJoystickButtonNames && index < (uint32_t)c_iJoystickButtonNames)
        CopyName(m_pJoystickButtonNames[index], text);
}

float QvInputSystem::JoystickXPosition() const { return m_pJoystick ? Axis(m_JoystickState.lX) : 0.0f; }

float QvInputSystem::JoystickYPosition() const { return m_pJoystick ? AxisUp(m_JoystickState.lY) : 0.0f; }

float QvInputSystem::JoystickXPosition2() const {
    int32_t raw = 0;
    // Which raw axis carries the second stick depends on the model. Type 0 uses Rz across and
    // slider 0 up, type 1 Rz across and Z up, type 2 Z across and Rz up; this switch and the one
    // in JoystickYPosition2 must agree.
    switch (QvConfig.JoystickType) {
    case 0:
    case 1: raw = m_JoystickState.lRz; break;
    case 2: raw = m_JoystickState.lZ; break;
    default:
        QvDebug.Message("[QvInput] (JoystickXPosition2) QvConfig.JoystickType (%d) is invalid!", QvConfig.JoystickType);
        break;
    }
    return m_pJoystick ? Axis(raw) : 0.0f;
}

float QvInputSystem::JoystickYPosition2() const {
    int32_t raw = 0;
    switch (QvConfig.JoystickType) {
    case 0: raw = m_JoystickState.rglSlider[0]; break;
    case 1: raw = m_JoystickState.lZ; break;
    case 2: raw = m_JoystickState.lRz; break;
    default:
        QvDebug.Message("[QvInput] (JoystickYPosition2) QvConfig.JoystickType (%d) is invalid!", QvConfig.JoystickType);
        break;
    }
    return m_pJoystick ? AxisUp(raw) : 0.0f;
}

float QvInputSystem::JoystickPOV() const {
    // Only the low 16 bits are tested because some drivers report a centred hat as 0xFFFF and
    // others as 0xFFFFFFFF.
    if (!m_pJoystick || (m_JoystickState.rgdwPOV[0] & 0xFFFF) == 0xFFFF) return -1.0f;
    // The hat reports hundredths of a degree, clockwise from up: 9000 becomes 90, which is right.
    return (float)m_JoystickState.rgdwPOV[0] / 100.0f;
}

void QvInputSystem::ReleaseKeyboardDevice() { ReleaseDevice(m_pKeyboard, m_pKeyNames); }

void QvInputSystem::ReleaseMouseDevice() { ReleaseDevice(m_pMouse, m_pMouseButtonNames); }

void QvInputSystem::ReleaseJoystickDevice() { ReleaseDevice(m_pJoystick, m_pJoystickButtonNames); }

// Can be called repeatedly, or without a successful InitSystem. The devices and their names are
// not touched.
void QvInputSystem::ReleaseSystem() {
    if (m_pDirectInput) {
        m_pDirectInput->Release();
        m_pDirectInput = nullptr;
    }
}
