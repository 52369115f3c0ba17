/*
 * Swaps the selected graphics backend for the null one and puts the former choice back on closing.
 * One static state holds that choice and the running counts; closing clears it, so read the counts
 * first.
 */
#include "NullDrawing.h"

#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"

namespace NullDrawing {

namespace {

struct SState {
    bool bOpen = false;
    Platform::Graphics::Backend eBackend = Platform::Graphics::Backend::OpenGL;
    int64_t iFrames = 0;
    int64_t iDrawCalls = 0;
};
SState s_State;

} // namespace

bool Open(std::string& error) {
    // An open device is closed first, or the null backend would be saved as the one to restore.
    Close();
    s_State.eBackend = Platform::Graphics::SelectedBackend();
    Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
    Platform::Graphics::ResetNullSettings();
    QvGraph9 = QvGraph9System();
    if (!QvGraph9.InitSystem()) {
        // Close does nothing while bOpen is false, so a failed start restores the backend here.
        Platform::Graphics::SelectBackend(s_State.eBackend);
        error = "the null graphics device could not be started";
        return false;
    }
    s_State.bOpen = true;
    return true;
}

void Close() {
    if (!s_State.bOpen) return;
    QvGraph9.ReleaseSystem();
    QvVertDecl.ReleaseAllTypes();
    Platform::Graphics::SelectBackend(s_State.eBackend);
    s_State = SState();
}

bool IsOpen() { return s_State.bOpen; }

void AfterPresent(void*) {
    if (!s_State.bOpen) return;
    ++s_State.iFrames;
    if (Platform::Graphics::NullDevice* device = Platform::Graphics::NullDevice::Current()) {
        s_State.iDrawCalls += (int64_t)device->Draws().size();
        // Draws pile up until cleared: frames of 30 and 40 draws would otherwise add 30 and then
        // 70.
        device->ClearDraws();
    }
}

int64_t FramesDrawn() { return s_State.iFrames; }
int64_t DrawCalls() { return s_State.iDrawCalls; }

} // namespace NullDrawing
