/*
 * Answers from values the test sets, and counts only successful starts so that a missing Shutdown
 * can be noticed.
 */
#include "Platform/Input/NullInputBackend.h"

namespace Platform {

InputResult NullInputBackend::Initialise() {
    if (InputFailed(m_uInitialiseResult)) return m_uInitialiseResult;
    ++m_iInitialised;
    return INPUT_OK;
}

bool NullInputBackend::ReadJoystick(JoystickState& state) {
    if (!m_bAttached[(int)InputDeviceKind::Joystick]) return false;
    state = m_Joystick;
    return true;
}

} // namespace Platform
