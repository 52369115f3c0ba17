// Where the graphics system meets the engine's window: the window it presents
// into and waits for, and the hardware-cursor operations it lends the window.
#include "Platform/Graphics/Image/ImageFile.h"
#include "Platform/Window/Window.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvWindows/QvWindows.h"

using namespace Platform::Graphics;

void* QvGraph9_MainWindow() { return Platform::GetNativeWindow(QvWindows.m_hMainWindow); }
bool QvGraph9_HasFocus() { return Platform::GetFocus() == QvWindows.m_hMainWindow; }
bool QvGraph9_ProcessMessage() { return QvWindows.ProcessMessage(); }
void QvGraph9_ProcessMessages() { QvWindows.ProcessMessages(); }
bool QvGraph9_QuitRequested() { return QvWindows.HasQuit(); }

namespace {

// The device is looked up at each call rather than stored when the hooks are lent, so a call made
// while no device exists does nothing.
void SetCursorPosition(int32_t x, int32_t y, uint32_t flags) {
    if (QvGraph9.m_pD3DDevice) QvGraph9.m_pD3DDevice->SetCursorPosition(x, y, flags);
}
// False means either that there is no device or that the device refused the surface.
bool SetCursorProperties(uint32_t x, uint32_t y, Surface* surface) {
    return QvGraph9.m_pD3DDevice && Succeeded(QvGraph9.m_pD3DDevice->SetCursorProperties(x, y, surface));
}
bool ShowCursor(bool show) { return QvGraph9.m_pD3DDevice && QvGraph9.m_pD3DDevice->ShowCursor(show); }
// Without a device the call returns false before the out pointer is written, so the caller must
// check the result before using the surface.
bool CreateCursorSurface(Surface** surface) {
    return QvGraph9.m_pD3DDevice &&
           Succeeded(QvGraph9.m_pD3DDevice->CreateOffscreenPlainSurface(32, 32, FMT_A8R8G8B8, POOL_SCRATCH, surface));
}
// The call inside needs its full qualification, because this wrapper has the same name and an
// unqualified call would find the wrapper too.
bool LoadSurfaceFromFile(Surface* surface, const char* fileName, uint32_t colourKey) {
    return Succeeded(Platform::Graphics::LoadSurfaceFromFile(surface, fileName, colourKey));
}
void ReleaseSurface(Surface* surface) {
    if (surface) surface->Release();
}

} // namespace

// With lend false, a default-constructed hook set replaces the one lent earlier, so both
// directions end in the same SetDeviceHooks call.
void QvGraph9_LendCursorToWindow(bool lend) {
    QvWindowsDeviceHooks hooks;
    if (lend) {
        hooks.pfnSetCursorPosition = &SetCursorPosition;
        hooks.pfnSetCursorProperties = &SetCursorProperties;
        hooks.pfnShowCursor = &ShowCursor;
        hooks.pfnCreateCursorSurface = &CreateCursorSurface;
        hooks.pfnLoadSurfaceFromFile = &LoadSurfaceFromFile;
        hooks.pfnReleaseSurface = &ReleaseSurface;
    }
    QvWindows.SetDeviceHooks(hooks);
}
