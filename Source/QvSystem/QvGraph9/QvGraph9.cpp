/*
 * Owns the Direct3D 9 driver object, the device and the state shared by drawing code, and wraps
 * device calls so that most do nothing while no device exists. InitSystem builds the mode list,
 * derives the present parameters from QvConfig, creates the device and puts every listed state at
 * its default. When the device is lost, a caller polls IsDeviceNotReset and then runs ResetSystem,
 * which repeats the parameter and default steps between an invalidate pass and a restore pass. The
 * back buffer, depth surface and viewport captured after each of these are what
 * SetBackBufferRenderTarget and RestoreViewport return to. The Check methods compare the device
 * with the same defaults and only report.
 */
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "Platform/Text/Utf.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "Platform/Clock/Clock.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"

using namespace Platform::Graphics;

QvGraph9System QvGraph9;

// This pair has the signature that SetResetWalkers takes, so vertex declarations can be dropped
// before a device reset and rebuilt after it.
bool QvGraph9_InvalidateVertDecls() { return QvVertDecl.InvalidateTypes(); }
bool QvGraph9_RestoreVertDecls() { return QvVertDecl.RestoreTypes(); }

namespace {

// Presents once more before a debug box in full screen when the parity asks for
// it, so the box is drawn on the surface in front.
void PresentBeforeBox() {
    // The parity starts true and flips with each Present, so it is false after an odd number of
    // presents. The extra Present here makes the number even again; without a device nothing is
    // shown.
    if (QvGraph9.m_pD3DDevice && !QvGraph9.m_bFrameParity) QvGraph9.Present();
}

// Any depth other than 32 selects the 16-bit format, so a configured 24 gives R5G6B5 too. The mode
// list and the full-screen back buffer both use this answer and therefore agree.
Format ModeFormat() { return QvConfig.ColourDepth == 32 ? FMT_X8R8G8B8 : FMT_R5G6B5; }

// Only the pairs 16/0, 24/0 and 24/8 of depth and stencil bits have a format. Another pair, such
// as 16/8, gives FMT_UNKNOWN, which GetPresentParameters passes on as it is.
Format DepthStencilFormat() {
    if (QvConfig.ZBufferDepth == 16 && QvConfig.StencilBufferDepth == 0) return FMT_D16;
    if (QvConfig.ZBufferDepth == 24 && QvConfig.StencilBufferDepth == 0) return FMT_D24X8;
    if (QvConfig.ZBufferDepth == 24 && QvConfig.StencilBufferDepth == 8) return FMT_D24S8;
    return FMT_UNKNOWN;
}

// The window link is optional: without its callback the device is created with a null window
// handle.
void* MainWindow() {
    return QvGraph9.m_WindowLink.pfnMainWindow ? QvGraph9.m_WindowLink.pfnMainWindow() : nullptr;
}

// "%sScreenShot_%04d.bmp" over 16-bit characters.
std::u16string ScreenShotName(int number) {
    // The directory is put directly before the file name with no separator added, so ScreenShotDir
    // must end with its own. Number 7 gives ScreenShot_0007.bmp, and numbers above 9999 simply
    // grow wider.
    std::u16string name;
    for (const char16_t* p = QvConfig.ScreenShotDir; *p && p < QvConfig.ScreenShotDir + 128; ++p) name += *p;
    char digits[40];
    std::snprintf(digits, sizeof digits, "ScreenShot_%04d.bmp", number);
    for (const char* p = digits; *p; ++p) name += (char16_t)*p;
    return name;
}

// Writes the low byte first whatever the byte order of the machine, as the BMP format requires;
// PutU32 does the same for four bytes.
void PutU16(FILE* file, uint16_t v) {
    uint8_t b[2] = {(uint8_t)v, (uint8_t)(v >> 8)};
    std::fwrite(b, 1, 2, file);
}
void PutU32(FILE* file, uint32_t v) {
    uint8_t b[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
    std::fwrite(b, 1, 4, file);
}

// A 24-bit bottom-up BMP of an A8R8G8B8 surface held in memory.
bool SaveSurfaceAsBmp(const std::string& path, Surface* surface) {
    LockedRect locked;
    if (Failed(surface->LockRect(&locked, nullptr, LOCK_READONLY))) return false;
    uint32_t width = surface->m_uWidth, height = surface->m_uHeight;
    // BMP rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes and becomes (15
    // + 3) & ~3 = 16; a width of 4 needs 12 and stays 12.
    uint32_t rowBytes = (width * 3 + 3) & ~3u;
    uint32_t imageBytes = rowBytes * height;
    FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file != nullptr;
    if (ok) {
        std::fwrite("BM", 1, 2, file);
        // The 14-byte file header and the 40-byte info header make 54 bytes, which is both the
        // offset of the pixels and the amount added to the image size for the whole file.
        PutU32(file, 54 + imageBytes);
        PutU32(file, 0);
        PutU32(file, 54);
        PutU32(file, 40);
        PutU32(file, width);
        // A positive height tells readers that the rows run from bottom to top, which is why the
        // loop below starts at the last row.
        PutU32(file, height);
        PutU16(file, 1);
        PutU16(file, 24);
        PutU32(file, 0);
        PutU32(file, imageBytes);
        // The two resolution fields count pixels per metre; 2835 is about 72 dots per inch.
        PutU32(file, 2835);
        PutU32(file, 2835);
        PutU32(file, 0);
        PutU32(file, 0);
        // The row starts as zeros, and the loop fills only width * 3 bytes, so the padding at its
        // end is written as zeros each time.
        std::string row(rowBytes, '\0');
        // The test comes before the decrement, so y runs from height - 1 down to 0 and a height of
        // 0 writes no row, without the unsigned counter wrapping inside the loop.
        for (uint32_t y = height; y-- > 0;) {
            // Rows in the surface are Pitch bytes apart, which may be more than width * 4, so each
            // row start is computed from Pitch.
            const uint8_t* src = (const uint8_t*)locked.pBits + (size_t)y * locked.Pitch;
            for (uint32_t x = 0; x < width; ++x) {
                // A8R8G8B8 lies in memory as blue, green, red, alpha, already the order of a
                // 24-bit BMP, so three bytes are copied and the alpha is dropped.
                row[x * 3 + 0] = (char)src[x * 4 + 0];
                row[x * 3 + 1] = (char)src[x * 4 + 1];
                row[x * 3 + 2] = (char)src[x * 4 + 2];
            }
            ok = ok && std::fwrite(row.data(), 1, rowBytes, file) == rowBytes;
        }
        // fclose is called first so that the file is closed even after a failed write. Its result
        // counts because buffered data may fail only when it is flushed; a failed picture is then
        // removed rather than left incomplete.
        ok = (std::fclose(file) == 0) && ok;
        if (!ok) std::remove(path.c_str());
    }
    surface->UnlockRect();
    return ok;
}

} // namespace

// ---------------------------------------------------------------------------
// Device creation and release.

bool QvGraph9System::InitSystem() {
    // A second start is refused while either object exists. Since a failed start can leave the
    // driver object behind, ReleaseSystem has to run before another attempt.
    if (m_pD3D || m_pD3DDevice) {
        QvDebug.Message("[QvGraph9] (InitSystem) Graphics system already initialised!");
        return false;
    }
    m_pD3D = CreateDriver();
    if (!m_pD3D) {
        QvDebug.Message("[QvGraph9] (InitSystem) 'Direct3DCreate9' failed!");
        return false;
    }
    m_pD3D->GetDeviceCaps(0, DEVTYPE_HAL, &m_D3DCaps);

    DisplayMode desktop;
    if (Failed(m_pD3D->GetAdapterDisplayMode(0, &desktop))) {
        QvDebug.Message("[QvGraph9] (InitSystem) 'GetAdapterDisplayMode' failed!");
        return false;
    }
    QvConfig.DesktopWidth = desktop.Width;
    QvConfig.DesktopHeight = desktop.Height;
    QvConfig.DesktopRefreshRate = desktop.RefreshRate;

    // The mode list has to exist before GetPresentParameters, which in full screen picks the size
    // from it.
    if (!CreateFullScreenDisplayModeArray()) return false;
    PresentParameters parameters;
    if (!GetPresentParameters(parameters)) return false;

    // Direct3D 9 otherwise switches the calling thread's floating-point unit to single precision,
    // which would change the results of double arithmetic elsewhere in the program.
    uint32_t behaviour = CREATE_FPU_PRESERVE;
    if (QvConfig.MultiThreaded) behaviour |= CREATE_MULTITHREADED;
    behaviour |= (m_D3DCaps.DevCaps & DEVCAPS_HWTRANSFORMANDLIGHT) ? CREATE_HARDWARE_VERTEXPROCESSING
                                                                   : CREATE_SOFTWARE_VERTEXPROCESSING;
    Result result = m_pD3D->CreateDevice(0, DEVTYPE_HAL, MainWindow(), behaviour, &parameters, &m_pD3DDevice);
    if (Failed(result) && parameters.MultiSampleType != MULTISAMPLE_NONE) {
        // Multisampling never stops the start: the device goes without it.
        RefuseMultiSample((int32_t)parameters.MultiSampleType, (int32_t)parameters.MultiSampleQuality);
        m_pD3DDevice = nullptr;
        if (!GetPresentParameters(parameters)) return false;
        result = m_pD3D->CreateDevice(0, DEVTYPE_HAL, MainWindow(), behaviour, &parameters, &m_pD3DDevice);
    }
    if (Failed(result)) {
        m_pD3DDevice = nullptr;
        switch (result) {
        case GFXERR_OUTOFVIDEOMEMORY:
            QvDebug.Message("[QvGraph9] (InitSystem) 'CreateDevice' failed!\n\nError: Out of Video Memory");
            break;
        case GFXERR_DEVICELOST:
            QvDebug.Message("[QvGraph9] (InitSystem) 'CreateDevice' failed!\n\nError: Device Lost");
            break;
        case GFXERR_NOTAVAILABLE:
            QvDebug.Message("[QvGraph9] (InitSystem) 'CreateDevice' failed!\n\nError: Not Available");
            break;
        case GFXERR_INVALIDCALL:
            QvDebug.Message("[QvGraph9] (InitSystem) 'CreateDevice' failed!\n\nError: Invalid Call");
            break;
        default:
            QvDebug.Message("[QvGraph9] (InitSystem) 'CreateDevice' failed!\n\nCOM Error Code: 0x%08X",
                            (unsigned)result);
            break;
        }
        return false;
    }

    // The declarations are created once the device exists, and a failure here ends the start
    // before the default states are set.
    if (!QvCommonVertDecl.CreateTypes()) return false;

    // The setters used by these resets do nothing without a device, so they can only run after its
    // creation. SetSystemConfigurationParameters follows and captures the surfaces and viewport of
    // the new device.
    ResetRenderStates();
    ResetLights();
    ResetTextureStageStates();
    ResetSamplerStates();
    SetSystemConfigurationParameters();
    // Presents are counted from an even start, so PresentBeforeBox adds none until an odd number
    // of frames has been shown.
    m_bFrameParity = true;
    QvDebug.SetPresentBeforeBox(&PresentBeforeBox);
    QvGraph9_LendCursorToWindow(true);
    return true;
}

// Gives everything back in reverse order of dependence: declarations and surfaces before the
// device, the device before the driver. The pointers are tested and then cleared, so it also
// tidies up after a start that stopped halfway and may be called twice.
void QvGraph9System::ReleaseSystem() {
    // The cursor is handed back while the device still exists, and only if there is one, since
    // InitSystem lends it as its last step.
    if (m_pD3DDevice) QvGraph9_LendCursorToWindow(false);
    delete[] m_pDisplayModes;
    m_pDisplayModes = nullptr;
    m_iDisplayModeCount = 0;
    QvCommonVertDecl.ReleaseTypes();
    if (m_pBackBuffer) m_pBackBuffer->Release();
    m_pBackBuffer = nullptr;
    if (m_pDepthStencilSurface) m_pDepthStencilSurface->Release();
    m_pDepthStencilSurface = nullptr;
    if (m_pD3DDevice) m_pD3DDevice->Release();
    m_pD3DDevice = nullptr;
    if (m_pD3D) m_pD3D->Release();
    m_pD3D = nullptr;
    // Until this line the hook may still be called; PresentBeforeBox then finds no device and does
    // nothing.
    QvDebug.SetPresentBeforeBox(nullptr);
}

// Without a driver the stored identifier keeps its former contents.
void QvGraph9System::GetAdapterIdentifier() {
    if (m_pD3D) m_pD3D->GetAdapterIdentifier(0, 0, &m_AdapterIdentifier);
}

// Replaces the list of modes in the configured colour format. The old list goes first, so any
// failure leaves an empty list and a count of 0. The driver must already exist.
bool QvGraph9System::CreateFullScreenDisplayModeArray() {
    delete[] m_pDisplayModes;
    m_pDisplayModes = nullptr;
    m_iDisplayModeCount = 0;
    Format format = ModeFormat();
    uint32_t count = m_pD3D->GetAdapterModeCount(0, format);
    if (count > 0x10000) return false;
    // With no modes one element is still allocated and the method succeeds, so an adapter without
    // modes of this format does not stop the start. The nothrow form makes the null test below
    // meaningful.
    DisplayMode* modes = new (std::nothrow) DisplayMode[count > 0 ? count : 1];
    if (!modes) return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (Failed(m_pD3D->EnumAdapterModes(0, format, i, &modes[i]))) {
            QvDebug.Message("[QvGraph9] (CreateFullScreenDisplayModeArray) 'EnumAdapterModes' failed!");
            delete[] modes;
            return false;
        }
    }
    // The members are set only after every mode was read, so a partly filled array is never
    // published.
    m_pDisplayModes = modes;
    m_iDisplayModeCount = (int32_t)count;
    return true;
}

// Overwrites the configured size with that of the mode whose area is nearest; the shape is not
// compared. For 1280x720 (921600 pixels), 1024x768 differs by 135168 and 1280x1024 by 389120, so
// 1024x768 is taken.
void QvGraph9System::PickFullScreenDisplayMode() {
    // Without any mode of the chosen format the configured size stays.
    int64_t target = (int64_t)QvConfig.ScreenWidth * QvConfig.ScreenHeight;
    int best = -1;
    int64_t bestDifference = 0;
    for (int i = 0; i < m_iDisplayModeCount; ++i) {
        int64_t area = (int64_t)m_pDisplayModes[i].Width * m_pDisplayModes[i].Height;
        int64_t difference = target > area ? target - area : area - target;
        // The strict comparison keeps the first of equal candidates, such as one size listed at
        // several refresh rates.
        if (best < 0 || difference < bestDifference) {
            best = i;
            bestDifference = difference;
        }
    }
    if (best < 0) return;
    QvConfig.ScreenWidth = (int32_t)m_pDisplayModes[best].Width;
    QvConfig.ScreenHeight = (int32_t)m_pDisplayModes[best].Height;
}

// Tells whether the device can be asked for this type and quality. No multisampling is accepted
// without a driver. The refused pair is tested before the driver's answer because CreateDevice may
// fail with a pair that the driver reports as available.
bool QvGraph9System::MultiSampleAvailable(const PresentParameters& p) {
    if (p.MultiSampleType == MULTISAMPLE_NONE && p.MultiSampleQuality == 0) return true;
    if ((int32_t)p.MultiSampleType == m_iRefusedMultiSampleType &&
        (int32_t)p.MultiSampleQuality == m_iRefusedMultiSampleQuality)
        return false;
    uint32_t levels = 0;
    // The driver returns a number of levels, and valid qualities run from 0 to one less: with 3
    // levels, quality 2 passes and 3 does not. The false asks about full screen, the only mode in
    // which GetPresentParameters calls this with multisampling.
    return m_pD3D && Succeeded(m_pD3D->CheckDeviceMultiSampleType(0, DEVTYPE_HAL, p.BackBufferFormat, false,
                                                                  p.MultiSampleType, &levels)) &&
           p.MultiSampleQuality < levels;
}

// Remembers one refused pair, the latest. The early return keeps a repeated refusal, for example
// at every device reset, from showing the message again.
void QvGraph9System::RefuseMultiSample(int32_t type, int32_t quality) {
    if (type == m_iRefusedMultiSampleType && quality == m_iRefusedMultiSampleQuality) return;
    m_iRefusedMultiSampleType = type;
    m_iRefusedMultiSampleQuality = quality;
    QvDebug.Message("[QvGraph9] MultiSampleType %d (quality %d) is not available: drawing without multisampling!",
                    type, quality);
}

// Fills p from QvConfig for both creation and reset. In full screen it also changes QvConfig,
// since the screen size is replaced by that of the chosen mode; code that reads ScreenWidth or
// ScreenHeight must run after it. It fails only in a window, when the desktop mode cannot be read.
bool QvGraph9System::GetPresentParameters(PresentParameters& p) {
    p = PresentParameters{};
    if (QvConfig.FullScreen) {
        PickFullScreenDisplayMode();
        p.BackBufferWidth = (uint32_t)QvConfig.ScreenWidth;
        p.BackBufferHeight = (uint32_t)QvConfig.ScreenHeight;
        p.BackBufferFormat = ModeFormat();
        p.MultiSampleType = (MultiSampleType)QvConfig.MultiSampleType;
        p.MultiSampleQuality = (uint32_t)QvConfig.MultiSampleQuality;
        if (!MultiSampleAvailable(p)) {
            RefuseMultiSample(QvConfig.MultiSampleType, QvConfig.MultiSampleQuality);
            // The request is lowered only in p; QvConfig keeps the configured values, and the
            // refused pair stops them from being used.
            p.MultiSampleType = MULTISAMPLE_NONE;
            p.MultiSampleQuality = 0;
        }
        // Direct3D 9 allows multisampling only with the discard swap effect, so the windowed
        // branch, which copies, sets none.
        p.SwapEffect = SWAPEFFECT_DISCARD;
        p.Windowed = 0;
        p.FullScreen_RefreshRateInHz = (uint32_t)QvConfig.RefreshRate;
        p.PresentationInterval = PRESENT_INTERVAL_ONE;
    } else {
        DisplayMode desktop;
        if (!m_pD3D || Failed(m_pD3D->GetAdapterDisplayMode(0, &desktop))) {
            QvDebug.Message("[QvGraph9] (GetPresentParameters) 'GetAdapterDisplayMode' failed!");
            return false;
        }
        p.BackBufferWidth = (uint32_t)QvConfig.ScreenWidth;
        p.BackBufferHeight = (uint32_t)QvConfig.ScreenHeight;
        // A window shares the desktop, so its back buffer takes the desktop's format and the
        // configured colour depth has no part in it.
        p.BackBufferFormat = desktop.Format;
        p.MultiSampleType = MULTISAMPLE_NONE;
        p.MultiSampleQuality = 0;
        p.SwapEffect = SWAPEFFECT_COPY;
        p.Windowed = 1;
        // Direct3D 9 requires a refresh rate of 0 for a window, which is shown at the desktop's
        // rate.
        p.FullScreen_RefreshRateInHz = 0;
        p.PresentationInterval = PRESENT_INTERVAL_IMMEDIATE;
    }
    p.BackBufferCount = 1;
    p.hDeviceWindow = MainWindow();
    p.EnableAutoDepthStencil = 1;
    p.AutoDepthStencilFormat = DepthStencilFormat();
    p.Flags = 0;
    return true;
}

// Takes references to the device's own colour and depth surfaces and records its viewport. The
// device must exist, and both callers run this straight after creating or resetting it, while its
// original targets are still set. The old references are released first, so repeated calls do not
// pile them up.
void QvGraph9System::SetSystemConfigurationParameters() {
    QvConfig.CalcVirtualScreenConstants();
    if (m_pBackBuffer) m_pBackBuffer->Release();
    m_pBackBuffer = nullptr;
    if (m_pDepthStencilSurface) m_pDepthStencilSurface->Release();
    m_pDepthStencilSurface = nullptr;
    if (Failed(m_pD3DDevice->GetRenderTarget(0, &m_pBackBuffer))) {
        m_pBackBuffer = nullptr;
        QvDebug.Message("[QvGraph9] (SetSystemConfigurationParameters) 'GetRenderTarget' failed!");
        return;
    }
    if (Failed(m_pD3DDevice->GetDepthStencilSurface(&m_pDepthStencilSurface))) {
        m_pDepthStencilSurface = nullptr;
        QvDebug.Message("[QvGraph9] (SetSystemConfigurationParameters) 'GetDepthStencilSurface' failed!");
        return;
    }
    Viewport viewport;
    if (Failed(m_pD3DDevice->GetViewport(&viewport))) {
        QvDebug.Message("[QvGraph9] (SetSystemConfigurationParameters) 'GetViewport' failed!");
        return;
    }
    // RestoreViewport and CheckViewportDefaults use this copy as the default. An earlier return
    // leaves the former copy in place.
    QvConfig.D3D9Viewport = QvConfigViewport{viewport.X,      viewport.Y,    viewport.Width,
                                             viewport.Height, viewport.MinZ, viewport.MaxZ};
}

// ---------------------------------------------------------------------------
// Default state.

void QvGraph9System::ResetRenderStates() {
// Each row of the state table becomes one setter call with its default. The same table produces
// the accessors and CheckRenderStateDefaults, so a state added there is defined, reset and checked
// together.
#define QVGRAPH9_RESET_STATE(name, state, kind, def, text) Set##name((QVGRAPH9_TYPE_##kind)(def));
    QVGRAPH9_RENDER_STATES(QVGRAPH9_RESET_STATE)
#undef QVGRAPH9_RESET_STATE
}

void QvGraph9System::ResetLights() {
    for (uint32_t i = 0; i < (uint32_t)c_iMaxLights; ++i) SetLightEnable(i, false);
}

void QvGraph9System::ResetTextureStageStates() {
    for (uint32_t stage = 0; stage < (uint32_t)c_iMaxStages; ++stage) {
        // Stage 0 multiplies the texture by the current colour, which at the first stage is the
        // vertex's diffuse colour; a disabled stage 1 ends the chain.
        // CheckTextureStageStateDefaults repeats these values by hand and must change with them.
        uint32_t op = stage == 0 ? TOP_MODULATE : TOP_DISABLE;
        SetTexture(stage, nullptr);
        SetColorOp(stage, op);
        SetColorArg1(stage, TA_TEXTURE);
        SetColorArg2(stage, TA_CURRENT);
        SetAlphaOp(stage, op);
        SetAlphaArg1(stage, TA_TEXTURE);
        SetAlphaArg2(stage, TA_CURRENT);
    }
}

void QvGraph9System::ResetSamplerStates() {
    for (uint32_t sampler = 0; sampler < (uint32_t)c_iMaxStages; ++sampler) {
        // A configured anisotropy of 0 means plain linear minification, and the sampler's own
        // maximum is then left alone. CheckSamplerStateDefaults makes the same distinction.
        if (QvConfig.MaxAnisotropy != 0) {
            SetMinFilter(sampler, TEXF_ANISOTROPIC);
            SetMaxAnisotropy(sampler, QvConfig.MaxAnisotropy);
        } else {
            SetMinFilter(sampler, TEXF_LINEAR);
        }
        SetMagFilter(sampler, TEXF_LINEAR);
        SetMipFilter(sampler, TEXF_LINEAR);
        SetAddressU(sampler, TADDRESS_WRAP);
        SetAddressV(sampler, TADDRESS_WRAP);
    }
}

// ---------------------------------------------------------------------------
// Lost devices, presenting, screenshots.

bool QvGraph9System::IsDeviceNotReset() {
    return m_pD3DDevice && m_pD3DDevice->TestCooperativeLevel() == GFXERR_DEVICENOTRESET;
}

// The kind is the place in the array, and ResetSystem walks the array from first to last in both
// passes, so the enum's order decides the order of work. A second call for a kind replaces its
// pair, either pointer may be null, and a kind out of range is ignored.
void QvGraph9System::SetResetWalkers(QvGraph9ResetKind kind, bool (*invalidate)(), bool (*restore)()) {
    if (kind < 0 || kind >= QvGraph9Reset_Count) return;
    m_ResetWalkers[kind] = QvGraph9ResetWalkers{invalidate, restore};
}

// Waits for the window, drops what depends on the device, resets it and builds everything up
// again. A false answer before the invalidate pass leaves resources untouched; after it, the
// restore pass has not run and the resources stay dropped until a later call succeeds.
bool QvGraph9System::ResetSystem() {
    if (!m_pD3DDevice) return false;
    // Wait until the main window has the focus again, keeping the messages
    // moving; a request to quit ends the wait and the reset.
    const QvGraph9WindowLink& link = m_WindowLink;
    if (link.pfnHasFocus) {
        while (!link.pfnHasFocus()) {
            // The quit test sits inside the loop because a program told to quit may never regain
            // the focus, and the wait would then not end.
            if (link.pfnQuitRequested && link.pfnQuitRequested()) return false;
            if (link.pfnProcessMessage) link.pfnProcessMessage();
            Platform::SleepMilliseconds(100);
        }
    }
    // The messages handled here may include a request to quit, so it is tested once more before
    // anything is dropped.
    if (link.pfnProcessMessages) link.pfnProcessMessages();
    if (link.pfnQuitRequested && link.pfnQuitRequested()) return false;

    // Direct3D 9 refuses to reset a device while resources in its default pool still exist, so
    // their owners let go of them first. The results of the callbacks are not used.
    for (const QvGraph9ResetWalkers& walkers : m_ResetWalkers)
        if (walkers.pfnInvalidate) walkers.pfnInvalidate();

    // The references held here count as well: Reset fails while the back buffer or depth surface
    // is still referenced. SetSystemConfigurationParameters fetches the new ones.
    if (m_pBackBuffer) m_pBackBuffer->Release();
    m_pBackBuffer = nullptr;
    if (m_pDepthStencilSurface) m_pDepthStencilSurface->Release();
    m_pDepthStencilSurface = nullptr;

    PresentParameters parameters;
    if (!GetPresentParameters(parameters)) return false;
    if (Failed(m_pD3DDevice->Reset(&parameters))) {
        QvDebug.Message("[QvGraph9] (ResetSystem) 'Reset' failed!");
        return false;
    }
    // A reset returns the device to Direct3D's own defaults, which differ from the ones used here,
    // so all of them are set again before the restore callbacks can rely on them.
    ResetRenderStates();
    ResetLights();
    ResetTextureStageStates();
    ResetSamplerStates();
    SetSystemConfigurationParameters();

    for (const QvGraph9ResetWalkers& walkers : m_ResetWalkers)
        if (walkers.pfnRestore) walkers.pfnRestore();
    return true;
}

// Flips the parity even without a device and returns the new value: after a start the answers run
// false, true, false. The result of the device call is not passed on.
bool QvGraph9System::Present() {
    if (m_pD3DDevice) m_pD3DDevice->Present();
    m_bFrameParity = !m_bFrameParity;
    return m_bFrameParity;
}

// Ends drawing to another target. The colour target goes first, and if it is refused the depth
// surface is left as it was. In Direct3D 9 setting a target also resets the viewport to the whole
// target.
void QvGraph9System::SetBackBufferRenderTarget() {
    if (!m_pD3DDevice) return;
    if (Failed(m_pD3DDevice->SetRenderTarget(0, m_pBackBuffer))) {
        QvDebug.Message("[QvGraph9] (SetBackBufferRenderTarget) 'SetRenderTarget' failed!");
        return;
    }
    if (Failed(m_pD3DDevice->SetDepthStencilSurface(m_pDepthStencilSurface)))
        QvDebug.Message("[QvGraph9] (SetBackBufferRenderTarget) 'SetDepthStencilSurface' failed!");
}

// Asks about one fixed case, full screen in X8R8G8B8 with the non-maskable type, whatever QvConfig
// holds, and wants at least 3 levels, so that qualities 0 to 2 exist. The refused pair is not
// consulted.
bool QvGraph9System::IsMultiSampleSupported() {
    if (!m_pD3D) return false;
    uint32_t quality = 0;
    if (Failed(m_pD3D->CheckDeviceMultiSampleType(0, DEVTYPE_HAL, FMT_X8R8G8B8, false, MULTISAMPLE_NONMASKABLE,
                                                  &quality)))
        return false;
    return quality >= 3;
}

bool QvGraph9System::TakeScreenShot() {
    if (!m_pD3D || !m_pD3DDevice) return false;
    DisplayMode desktop;
    if (Failed(m_pD3D->GetAdapterDisplayMode(0, &desktop))) {
        QvDebug.Message("[QvGraph9] (TakeScreenShot) 'GetAdapterDisplayMode' failed!");
        return false;
    }
    // The picture is our own last presented frame, so it has the back buffer's size.
    const PresentParameters& p = m_pD3DDevice->GetPresentParameters();
    // GetFrontBufferData delivers A8R8G8B8 whatever the display format, so the surface must have
    // that format, and it must lie in memory the processor can read. SaveSurfaceAsBmp relies on
    // the same layout.
    Surface* surface = nullptr;
    if (Failed(m_pD3DDevice->CreateOffscreenPlainSurface(p.BackBufferWidth, p.BackBufferHeight, FMT_A8R8G8B8,
                                                         POOL_SCRATCH, &surface))) {
        QvDebug.Message("[QvGraph9] (TakeScreenShot) 'CreateOffscreenPlainSurface' failed!");
        return false;
    }
    if (Failed(m_pD3DDevice->GetFrontBufferData(0, surface))) {
        QvDebug.Message("[QvGraph9] (TakeScreenShot) 'GetFrontBufferData' failed!");
        surface->Release();
        return false;
    }
    std::string path;
    // Takes the lowest number whose file cannot be opened: with 0000 and 0002 present the picture
    // becomes 0001. If the directory does not exist the search ends at 0 and the save reports the
    // failure.
    for (int n = 0;; ++n) {
        path = Platform::Utf16ToUtf8(ScreenShotName(n));
        FILE* existing = std::fopen(path.c_str(), "rb");
        if (!existing) break;
        std::fclose(existing);
    }
    if (!SaveSurfaceAsBmp(path, surface)) {
        QvDebug.Message("[QvGraph9] (TakeScreenShot) 'D3DXSaveSurfaceToFile' for image \"%s\" failed!", path.c_str());
        surface->Release();
        return false;
    }
    surface->Release();
    return true;
}

// ---------------------------------------------------------------------------
// Render-state wrappers.

namespace {

// Render states travel as 32-bit words. A float must keep its bit pattern, 1.0f being sent as
// 0x3F800000; an ordinary conversion would send 1, and 0.5f would become 0.
inline uint32_t ToDevice(bool v) { return v ? 1u : 0u; }
inline uint32_t ToDevice(uint32_t v) { return v; }
inline uint32_t ToDevice(float v) { return FloatBits(v); }
// The return type alone cannot select an overload, so the way back is a template named with the
// wanted type. Any non-zero word reads as true.
template <class T>
T FromDevice(uint32_t v);
template <>
bool FromDevice<bool>(uint32_t v) {
    return v != 0;
}
template <>
uint32_t FromDevice<uint32_t>(uint32_t v) {
    return v;
}
template <>
float FromDevice<float>(uint32_t v) {
    return BitsFloat(v);
}

} // namespace

// Builds a setter and a getter for one table row. Without a device the setter does nothing and the
// getter answers false or zero, which need not be the state's default.
#define QVGRAPH9_DEFINE_STATE(name, state, kind, ...)                              \
    void QvGraph9System::Set##name(QVGRAPH9_TYPE_##kind value) {                  \
        if (m_pD3DDevice) m_pD3DDevice->SetRenderState(state, ToDevice(value));   \
    }                                                                              \
    QVGRAPH9_TYPE_##kind QvGraph9System::Get##name() {                            \
        uint32_t value = 0;                                                        \
        if (m_pD3DDevice) m_pD3DDevice->GetRenderState(state, &value);            \
        return FromDevice<QVGRAPH9_TYPE_##kind>(value);                            \
    }
// States of the extra table get accessors only; ResetRenderStates and CheckRenderStateDefaults go
// through the first table alone, so code that changes an extra state has to put it back itself.
QVGRAPH9_RENDER_STATES(QVGRAPH9_DEFINE_STATE)
QVGRAPH9_EXTRA_RENDER_STATES(QVGRAPH9_DEFINE_STATE)
#undef QVGRAPH9_DEFINE_STATE

// ---------------------------------------------------------------------------
// Stages and samplers.

void QvGraph9System::SetTexture(uint32_t stage, Texture* texture) {
    if (m_pD3DDevice) m_pD3DDevice->SetTexture(stage, texture);
}

// The same pattern for states that exist once per texture stage. Values are plain words, so no
// conversion is needed, and a getter without a device answers 0.
#define QVGRAPH9_STAGE_STATE(name, state)                                       \
    void QvGraph9System::Set##name(uint32_t stage, uint32_t value) {          \
        if (m_pD3DDevice) m_pD3DDevice->SetTextureStageState(stage, state, value); \
    }                                                                          \
    uint32_t QvGraph9System::Get##name(uint32_t stage) {                      \
        uint32_t value = 0;                                                    \
        if (m_pD3DDevice) m_pD3DDevice->GetTextureStageState(stage, state, &value); \
        return value;                                                          \
    }
QVGRAPH9_STAGE_STATE(ColorOp, TSS_COLOROP)
QVGRAPH9_STAGE_STATE(ColorArg1, TSS_COLORARG1)
QVGRAPH9_STAGE_STATE(ColorArg2, TSS_COLORARG2)
QVGRAPH9_STAGE_STATE(AlphaOp, TSS_ALPHAOP)
QVGRAPH9_STAGE_STATE(AlphaArg1, TSS_ALPHAARG1)
QVGRAPH9_STAGE_STATE(AlphaArg2, TSS_ALPHAARG2)
QVGRAPH9_STAGE_STATE(TexCoordIndex, TSS_TEXCOORDINDEX)
#undef QVGRAPH9_STAGE_STATE

void QvGraph9System::SetBumpEnvMat00(uint32_t stage, float value) {
    if (m_pD3DDevice) m_pD3DDevice->SetTextureStageState(stage, TSS_BUMPENVMAT00, FloatBits(value));
}
void QvGraph9System::SetBumpEnvMat01(uint32_t stage, float value) {
    if (m_pD3DDevice) m_pD3DDevice->SetTextureStageState(stage, TSS_BUMPENVMAT01, FloatBits(value));
}
void QvGraph9System::SetBumpEnvMat10(uint32_t stage, float value) {
    if (m_pD3DDevice) m_pD3DDevice->SetTextureStageState(stage, TSS_BUMPENVMAT10, FloatBits(value));
}
void QvGraph9System::SetBumpEnvMat11(uint32_t stage, float value) {
    if (m_pD3DDevice) m_pD3DDevice->SetTextureStageState(stage, TSS_BUMPENVMAT11, FloatBits(value));
}

// Filters and addressing belong to samplers in Direct3D 9, not to texture stages, so they go
// through a separate device call even though the indices usually run together.
#define QVGRAPH9_SAMPLER_STATE(name, state)                                    \
    void QvGraph9System::Set##name(uint32_t sampler, uint32_t value) {       \
        if (m_pD3DDevice) m_pD3DDevice->SetSamplerState(sampler, state, value); \
    }                                                                         \
    uint32_t QvGraph9System::Get##name(uint32_t sampler) {                   \
        uint32_t value = 0;                                                   \
        if (m_pD3DDevice) m_pD3DDevice->GetSamplerState(sampler, state, &value); \
        return value;                                                         \
    }
QVGRAPH9_SAMPLER_STATE(MinFilter, SAMP_MINFILTER)
QVGRAPH9_SAMPLER_STATE(MagFilter, SAMP_MAGFILTER)
QVGRAPH9_SAMPLER_STATE(MipFilter, SAMP_MIPFILTER)
QVGRAPH9_SAMPLER_STATE(MaxAnisotropy, SAMP_MAXANISOTROPY)
QVGRAPH9_SAMPLER_STATE(AddressU, SAMP_ADDRESSU)
QVGRAPH9_SAMPLER_STATE(AddressV, SAMP_ADDRESSV)
#undef QVGRAPH9_SAMPLER_STATE

// ---------------------------------------------------------------------------
// Lights, material, transforms.

void QvGraph9System::SetLight(uint32_t index, const Light& light) {
    if (m_pD3DDevice) m_pD3DDevice->SetLight(index, &light);
}

void QvGraph9System::SetLightEnable(uint32_t index, bool enable) {
    if (m_pD3DDevice) m_pD3DDevice->LightEnable(index, enable);
}

bool QvGraph9System::GetLightEnable(uint32_t index) {
    // The device writes an integer flag, which is compared with 0 because any non-zero value means
    // enabled. It starts at 0, so without a device every light reads as off.
    int32_t enabled = 0;
    if (m_pD3DDevice) m_pD3DDevice->GetLightEnable(index, &enabled);
    return enabled != 0;
}

void QvGraph9System::SetMaterial(const Material& material) {
    if (m_pD3DDevice) m_pD3DDevice->SetMaterial(&material);
}

void QvGraph9System::GetMaterial(Material& material) {
    // Cleared first, so the caller gets a default material rather than its old contents when there
    // is no device.
    material = Material{};
    if (m_pD3DDevice) m_pD3DDevice->GetMaterial(&material);
}

namespace {

// Guards the memory copies below. It proves only equal size; the elements must also lie in the
// same order, since nothing is transposed on the way.
static_assert(sizeof(QvMat4) == sizeof(Matrix));

void SetMatrix(Device* device, uint32_t state, const QvMat4& m) {
    if (!device) return;
    Matrix matrix;
    std::memcpy(&matrix, &m, sizeof matrix);
    device->SetTransform(state, &matrix);
}

void GetMatrix(Device* device, uint32_t state, QvMat4& m) {
    // Without a device the caller receives the identity, so later multiplications by the result
    // still work.
    Matrix matrix = IdentityMatrix;
    if (device) device->GetTransform(state, &matrix);
    std::memcpy(&m, &matrix, sizeof matrix);
}

} // namespace

void QvGraph9System::SetWorldTransform(const QvMat4& m) { SetMatrix(m_pD3DDevice, TS_WORLD, m); }
void QvGraph9System::SetViewTransform(const QvMat4& m) { SetMatrix(m_pD3DDevice, TS_VIEW, m); }
void QvGraph9System::SetProjectionTransform(const QvMat4& m) { SetMatrix(m_pD3DDevice, TS_PROJECTION, m); }
void QvGraph9System::GetWorldTransform(QvMat4& m) { GetMatrix(m_pD3DDevice, TS_WORLD, m); }
void QvGraph9System::GetViewTransform(QvMat4& m) { GetMatrix(m_pD3DDevice, TS_VIEW, m); }
void QvGraph9System::GetProjectionTransform(QvMat4& m) { GetMatrix(m_pD3DDevice, TS_PROJECTION, m); }
// Index 0 is the same device slot as the world transform, so SetWorldMatrix(0, m) and
// SetWorldTransform(m) overwrite each other. Higher indices serve vertex blending.
void QvGraph9System::SetWorldMatrix(uint32_t index, const QvMat4& m) {
    SetMatrix(m_pD3DDevice, TS_WORLDMATRIX(index), m);
}
void QvGraph9System::GetWorldMatrix(uint32_t index, QvMat4& m) { GetMatrix(m_pD3DDevice, TS_WORLDMATRIX(index), m); }

// ---------------------------------------------------------------------------
// Drawing.

void QvGraph9System::DrawPointList(uint32_t count) {
    if (m_pD3DDevice) m_pD3DDevice->DrawPrimitive(PT_POINTLIST, 0, count);
}
void QvGraph9System::DrawLineList(uint32_t count) {
    if (m_pD3DDevice) m_pD3DDevice->DrawPrimitive(PT_LINELIST, 0, count);
}
void QvGraph9System::DrawTriangleList(uint32_t count) {
    if (m_pD3DDevice) m_pD3DDevice->DrawPrimitive(PT_TRIANGLELIST, 0, count);
}
void QvGraph9System::DrawTriangleStrip(uint32_t count) {
    if (m_pD3DDevice) m_pD3DDevice->DrawPrimitive(PT_TRIANGLESTRIP, 0, count);
}
// Starts at index 0 with no vertex offset, so each index must be below vertexCount. A quad is
// drawn with 4 vertices and 2 triangles, reading 6 indices.
void QvGraph9System::DrawIndexedTriangleList(uint32_t vertexCount, uint32_t triangleCount) {
    if (m_pD3DDevice) m_pD3DDevice->DrawIndexedPrimitive(PT_TRIANGLELIST, 0, 0, vertexCount, 0, triangleCount);
}
void QvGraph9System::BeginScene() {
    if (m_pD3DDevice) m_pD3DDevice->BeginScene();
}
void QvGraph9System::EndScene() {
    if (m_pD3DDevice) m_pD3DDevice->EndScene();
}
void QvGraph9System::Clear(uint32_t flags, uint32_t colour) {
    // With no rectangles given, the clear covers the current viewport, so a smaller one set before
    // limits it. The flags choose the buffers; depth is cleared to 1, the far end, and stencil to
    // 0.
    if (m_pD3DDevice) m_pD3DDevice->Clear(0, nullptr, flags, colour, 1.0f, 0);
}

// ---------------------------------------------------------------------------
// Viewport and scissor in virtual-screen units.

void QvGraph9System::SetViewport(float x, float y, float width, float height) {
    if (!m_pD3DDevice) return;
    Viewport v;
    // C++ does not define turning a negative float directly into an unsigned integer. Going
    // through int64_t first drops the fraction and then wraps in a defined way.
    v.X = (uint32_t)(int64_t)((QvConfig.VirtualScreenOffsetX + x) * QvConfig.VirtualScreenScaleX);
    v.Y = (uint32_t)(int64_t)((QvConfig.VirtualScreenOffsetY + y) * QvConfig.VirtualScreenScaleY);
    v.Width = (uint32_t)(int64_t)(width * QvConfig.VirtualScreenScaleX);
    v.Height = (uint32_t)(int64_t)(height * QvConfig.VirtualScreenScaleY);
    v.MinZ = 0.0f;
    v.MaxZ = 1.0f;
    m_pD3DDevice->SetViewport(&v);
}

void QvGraph9System::SetScissorRect(float left, float top, float right, float bottom) {
    if (!m_pD3DDevice) return;
    // Half a unit larger on the top-left, two units on the bottom-right.
    // Boxes come from widget files: kept on the screen before they become
    // whole pixels, so that no size converts out of range.
    auto pixel = [](float v, int32_t most) {
        // The test is written as a negation so that a NaN, for which every comparison is false,
        // gives 0 as well. The upper limit is compared before the cast, so only values that fit
        // reach it.
        return !(v > 0.0f) ? 0 : v >= (float)most ? most : (int32_t)v;
    };
    Rect r;
    // With offset 0 and scale 2 on a screen 640 wide, left 10 gives 19 and right 20 gives 44,
    // while right 400 gives 804 and is held at 640. The rectangle matters only while the scissor
    // test is on, as after SetSolidNoCullScissor.
    r.left = pixel((left - 0.5f + QvConfig.VirtualScreenOffsetX) * QvConfig.VirtualScreenScaleX, QvConfig.ScreenWidth);
    r.top = pixel((top - 0.5f + QvConfig.VirtualScreenOffsetY) * QvConfig.VirtualScreenScaleY, QvConfig.ScreenHeight);
    r.right = pixel((right + 2.0f + QvConfig.VirtualScreenOffsetX) * QvConfig.VirtualScreenScaleX, QvConfig.ScreenWidth);
    r.bottom =
        pixel((bottom + 2.0f + QvConfig.VirtualScreenOffsetY) * QvConfig.VirtualScreenScaleY, QvConfig.ScreenHeight);
    m_pD3DDevice->SetScissorRect(&r);
}

void QvGraph9System::RestoreViewport() {
    if (!m_pD3DDevice) return;
    // The saved values are already device pixels, so no offset or scale is applied, and the saved
    // depth range returns with them.
    const QvConfigViewport& s = QvConfig.D3D9Viewport;
    Viewport v{s.X, s.Y, s.Width, s.Height, s.MinZ, s.MaxZ};
    m_pD3DDevice->SetViewport(&v);
}

// ---------------------------------------------------------------------------
// Presets.

void QvGraph9System::SetBlendAlpha() {
    SetAlphaBlendEnable(true);
    SetSrcBlend(BLEND_SRCALPHA);
    SetDestBlend(BLEND_INVSRCALPHA);
}
// Adds the new colour scaled by its alpha and keeps the old one whole, so alpha 0 changes nothing
// and overlapping layers brighten up to the limit.
void QvGraph9System::SetBlendAlphaAdditive() {
    SetAlphaBlendEnable(true);
    SetSrcBlend(BLEND_SRCALPHA);
    SetDestBlend(BLEND_ONE);
}
// Adds both colours in full. Alpha has no influence here, so fading has to be done through the
// colour itself.
void QvGraph9System::SetBlendAdditive() {
    SetAlphaBlendEnable(true);
    SetSrcBlend(BLEND_ONE);
    SetDestBlend(BLEND_ONE);
}
// Each of the fill and cull presets sets the same three states, so one fully replaces another. The
// scissor test is on in only one of them, and choosing any other turns it off.
void QvGraph9System::SetSolidNoCull() {
    SetFillMode(FILL_SOLID);
    SetCullMode(CULL_NONE);
    SetScissorTestEnable(false);
}
void QvGraph9System::SetSolidNoCullScissor() {
    SetFillMode(FILL_SOLID);
    SetCullMode(CULL_NONE);
    SetScissorTestEnable(true);
}
// The name tells which faces are dropped: triangles wound clockwise on the screen are not drawn.
// SetSolidCullCCW drops the opposite ones, which is Direct3D's own default.
void QvGraph9System::SetSolidCullCW() {
    SetFillMode(FILL_SOLID);
    SetCullMode(CULL_CW);
    SetScissorTestEnable(false);
}
void QvGraph9System::SetSolidCullCCW() {
    SetFillMode(FILL_SOLID);
    SetCullMode(CULL_CCW);
    SetScissorTestEnable(false);
}
void QvGraph9System::SetWireframeNoCull() {
    SetFillMode(FILL_WIREFRAME);
    SetCullMode(CULL_NONE);
    SetScissorTestEnable(false);
}
void QvGraph9System::SetWireframeCullCW() {
    SetFillMode(FILL_WIREFRAME);
    SetCullMode(CULL_CW);
    SetScissorTestEnable(false);
}
void QvGraph9System::SetWireframeCullCCW() {
    SetFillMode(FILL_WIREFRAME);
    SetCullMode(CULL_CCW);
    SetScissorTestEnable(false);
}
// Leaves the depth-write flag as it is. With depth off nothing is written anyway, but the flag
// counts again once depth is turned back on.
void QvGraph9System::SetDepthOffStencilOff() {
    SetZEnable(false);
    SetStencilEnable(false);
}
// Draws where the reference value is less than or equal to the stored one, and keeps the stencil
// unchanged. With reference 1, pixels marked 1 pass and pixels still at 0 do not. The reference is
// the caller's to set.
void QvGraph9System::SetDepthOffStencilOn() {
    SetZEnable(false);
    SetStencilEnable(true);
    SetStencilPass(STENCILOP_KEEP);
    SetStencilFunc(CMP_LESSEQUAL);
}
void QvGraph9System::SetDepthReadOnlyStencilOff() {
    SetZEnable(true);
    SetZWriteEnable(false);
    SetStencilEnable(false);
}
// Writes the mark that a stencil test can use later: each pixel that passes the depth test stores
// the reference value, while the depth buffer itself stays unchanged.
void QvGraph9System::SetDepthReadOnlyStencilOn() {
    SetZEnable(true);
    SetZWriteEnable(false);
    SetStencilEnable(true);
    SetStencilPass(STENCILOP_REPLACE);
    SetStencilFunc(CMP_ALWAYS);
}
// Turns depth writing on explicitly, because the read-only presets switch it off and the depth-off
// presets do not bring it back.
void QvGraph9System::SetDepthOnStencilOff() {
    SetZEnable(true);
    SetZWriteEnable(true);
    SetStencilEnable(false);
}

// ---------------------------------------------------------------------------
// Display modes and colours.

uint32_t QvGraph9System::GetDisplayModeWidth(int32_t index) const {
    if (index < 0 || index >= m_iDisplayModeCount || !m_pDisplayModes) return 0;
    return m_pDisplayModes[index].Width;
}

uint32_t QvGraph9System::GetDisplayModeHeight(int32_t index) const {
    if (index < 0 || index >= m_iDisplayModeCount || !m_pDisplayModes) return 0;
    return m_pDisplayModes[index].Height;
}

// Packs a vector with components from -1 to 1 into the colour bytes: -1 becomes 1, 0 becomes 128
// and 1 becomes 255, while alpha from 0 to 1 becomes 0 to 255. The vector (0, 0, 1) with alpha 1
// gives 0xFF8080FF.
uint32_t QvGraph9System::PackVectorToColour(float x, float y, float z, float a) {
    uint32_t alpha = (uint32_t)(int32_t)(a * 255.0f);
    uint32_t red = (uint32_t)(int32_t)(x * 127.0f + 128.0f);
    uint32_t green = (uint32_t)(int32_t)(y * 127.0f + 128.0f);
    uint32_t blue = (uint32_t)(int32_t)(z * 127.0f + 128.0f);
    // The masks keep a value from spilling into its neighbour but do not clamp it: x = 1.01 gives
    // 256, which wraps to 0. Inputs should therefore be normalised first.
    return ((alpha & 0xFF) << 24) | ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
}

// ---------------------------------------------------------------------------
// Default-state check: one line per value that differs, nothing corrected.

void QvGraph9System::CheckSystemDefaults(const char* location) {
    CheckViewportDefaults(location);
    CheckRenderStateDefaults(location);
    CheckLightEnableDefaults(location);
    CheckTextureStageStateDefaults(location);
    CheckSamplerStateDefaults(location);
}

void QvGraph9System::CheckViewportDefaults(const char* location) {
    // Zeroed first, so without a device the comparison is made against zeros and reports each
    // saved value that is not 0.
    Viewport v{};
    if (m_pD3DDevice) m_pD3DDevice->GetViewport(&v);
    const QvConfigViewport& s = QvConfig.D3D9Viewport;
    if (v.X != s.X) QvDebug.Message("[%s] D3D9Viewport.X is not %d!", location, (int)s.X);
    if (v.Y != s.Y) QvDebug.Message("[%s] D3D9Viewport.Y is not %d!", location, (int)s.Y);
    if (v.Width != s.Width) QvDebug.Message("[%s] D3D9Viewport.Width is not %d!", location, (int)s.Width);
    if (v.Height != s.Height) QvDebug.Message("[%s] D3D9Viewport.Height is not %d!", location, (int)s.Height);
    // The messages name the expected value, not the one found, and depth limits are printed as
    // whole numbers.
    if (v.MinZ != s.MinZ) QvDebug.Message("[%s] D3D9Viewport.MinZ is not %d!", location, (int)s.MinZ);
    if (v.MaxZ != s.MaxZ) QvDebug.Message("[%s] D3D9Viewport.MaxZ is not %d!", location, (int)s.MaxZ);
}

void QvGraph9System::CheckRenderStateDefaults(const char* location) {
// Floats are compared exactly, which works because a default goes to the device and comes back as
// the same bits. The text column of the table names the expected value in the message.
#define QVGRAPH9_CHECK_STATE(name, state, kind, def, text)                      \
    if (Get##name() != (QVGRAPH9_TYPE_##kind)(def))                             \
        QvDebug.Message("[%s] QvGraph9." #name " is not " text "!", location);
    QVGRAPH9_RENDER_STATES(QVGRAPH9_CHECK_STATE)
#undef QVGRAPH9_CHECK_STATE
}

void QvGraph9System::CheckLightEnableDefaults(const char* location) {
    for (int i = 0; i < c_iMaxLights; ++i)
        if (GetLightEnable((uint32_t)i)) QvDebug.Message("[%s] QvGraph9.LightEnable(%d) is not false!", location, i);
}

void QvGraph9System::CheckTextureStageStateDefaults(const char* location) {
    for (int i = 0; i < c_iMaxStages; ++i) {
        uint32_t stage = (uint32_t)i;
        // The same choice as in ResetTextureStageStates: only the first stage is active. The text
        // beside it must name the same operation, or the message would mislead.
        uint32_t op = i == 0 ? TOP_MODULATE : TOP_DISABLE;
        const char* opText = i == 0 ? "TexOp_Modulate" : "TexOp_Disable";
        if (GetColorOp(stage) != op) QvDebug.Message("[%s] QvTexture.ColorOp(%d) is not %s!", location, i, opText);
        if (GetColorArg1(stage) != TA_TEXTURE)
            QvDebug.Message("[%s] QvTexture.ColorArg1(%d) is not TexArg_Texture!", location, i);
        if (GetColorArg2(stage) != TA_CURRENT)
            QvDebug.Message("[%s] QvTexture.ColorArg2(%d) is not TexArg_Current!", location, i);
        if (GetAlphaOp(stage) != op) QvDebug.Message("[%s] QvTexture.AlphaOp(%d) is not %s!", location, i, opText);
        if (GetAlphaArg1(stage) != TA_TEXTURE)
            QvDebug.Message("[%s] QvTexture.AlphaArg1(%d) is not TexArg_Texture!", location, i);
        if (GetAlphaArg2(stage) != TA_CURRENT)
            QvDebug.Message("[%s] QvTexture.AlphaArg2(%d) is not TexArg_Current!", location, i);
    }
}

void QvGraph9System::CheckSamplerStateDefaults(const char* location) {
    for (int i = 0; i < c_iMaxStages; ++i) {
        uint32_t sampler = (uint32_t)i;
        // The anisotropy limit is checked only when one is configured, since ResetSamplerStates
        // does not set it otherwise.
        if (QvConfig.MaxAnisotropy != 0) {
            if (GetMinFilter(sampler) != TEXF_ANISOTROPIC)
                QvDebug.Message("[%s] QvTexture.MinFilter(%d) is not TexFilter_Anisotropic!", location, i);
            if (GetMaxAnisotropy(sampler) != QvConfig.MaxAnisotropy)
                QvDebug.Message("[%s] QvTexture.MaxAnisotropy(%d) is not %d!", location, i, (int)QvConfig.MaxAnisotropy);
        } else if (GetMinFilter(sampler) != TEXF_LINEAR) {
            QvDebug.Message("[%s] QvTexture.MinFilter(%d) is not TexFilter_Linear!", location, i);
        }
        if (GetMagFilter(sampler) != TEXF_LINEAR)
            QvDebug.Message("[%s] QvTexture.MagFilter(%d) is not TexFilter_Linear!", location, i);
        if (GetMipFilter(sampler) != TEXF_LINEAR)
            QvDebug.Message("[%s] QvTexture.MipFilter(%d) is not TexFilter_Linear!", location, i);
        if (GetAddressU(sampler) != TADDRESS_WRAP)
            QvDebug.Message("[%s] QvTexture.AddressU(%d) is not TexAddress_Wrap!", location, i);
        if (GetAddressV(sampler) != TADDRESS_WRAP)
            QvDebug.Message("[%s] QvTexture.AddressV(%d) is not TexAddress_Wrap!", location, i);
    }
}
