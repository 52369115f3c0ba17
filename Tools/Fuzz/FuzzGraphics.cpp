/*
 * Selects the null backend, then brings up the graphics system on it, aborting the process if that
 * fails.
 */
#include "FuzzGraphics.h"

#include <cstdlib>

#include "FuzzSupport.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvGraph9/QvGraph9.h"

namespace Fuzz {

void StartNullGraphics() {
    static bool started = false;
    if (started) return;
    EnterScratchDir();
    QuietEngine();
    Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
    Platform::Graphics::ResetNullSettings();
    if (!QvGraph9.InitSystem()) std::abort();
    // Set last, so later calls return early only after a completed start.
    started = true;
}

} // namespace Fuzz
