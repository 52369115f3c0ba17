#pragma once
// The null graphics backend: every resource lives in memory, every state is
// kept by the device, clears really fill the target's pixels, and draws are
// recorded (with the states that matter) instead of rasterised. Tests drive it
// through the settings below: display modes, capabilities, lost devices,
// occlusion answers and failures of chosen calls.
#include <string>
#include <vector>

#include "Platform/Graphics/Device/Device.h"

namespace Platform::Graphics {

// Calls whose failure a test can arrange.
enum class NullFailure : uint8_t {
    CreateDevice,
    Reset,
    CreateTexture,
    CreateSurface,
    CreateBuffer,
    CreateQuery,
    CreateDeclaration,
    ReadFrontBuffer,
    CreateEffect,
    EffectLostDevice,
    EffectResetDevice,
    Count
};

struct NullDriverSettings {
    std::vector<DisplayMode> Modes; // full-screen modes of every format, in enumeration order
    DisplayMode Desktop;
    bool bDesktopModeFails;
    Caps DeviceCaps;
    uint32_t MultiSampleQualityLevels; // 0: multisampling not available
    Result CreateDeviceResult;         // returned by CreateDevice when not GFX_OK
    // Fail the n-th next call of each kind (1 = the next one); 0 never.
    uint32_t FailCountdown[(int)NullFailure::Count];
    // Whether draws and calls are recorded: a program that reads none, run
    // for hours, would keep them all.
    bool bKeepRecords;

    NullDriverSettings();
};

// The one settings record of the null driver (tests set it before creating).
NullDriverSettings& NullSettings();
void ResetNullSettings();

struct NullDrawRecord {
    DrawCall Call;
    VertexLayout Layout;
    uint32_t uFVF;
    VertexDeclaration* pDeclaration; // identity only; may be gone later
    Device::StreamBinding Streams[2];
    IndexBuffer* pIndices;
    Texture* pTextures[MaxTextureStages];
    Surface* pRenderTarget;
    uint32_t RenderStates[RenderStateCount];
    uint32_t StageStates[MaxTextureStages][TextureStageStateCount];
    Matrix World, View, Projection;
    ::Platform::Graphics::Viewport Viewport;
    std::vector<uint8_t> Vertices; // copy of the vertices of draws from user memory
    // Indexed draws from a vertex buffer: its vertices from the first one the
    // draw may use (base + minimum index) as they were at the draw, so that
    // a buffer rewritten later still shows what this draw drew.
    std::vector<uint8_t> StreamVertices;
    ::Platform::Graphics::Rect Scissor;
    const Effect* pEffect;         // the effect whose pass drew (identity only), or null
    int32_t iTechnique, iPass;
};

class NullDevice final : public Device {
public:
    NullDevice(const Caps& caps, void* window);
    ~NullDevice() override;
    Result Create(const PresentParameters& parameters) { return Initialise(parameters); }

    // The device of the running test, if any.
    static NullDevice* Current();

    const std::vector<NullDrawRecord>& Draws() const { return m_Draws; }
    void ClearDraws() { m_Draws.clear(); }
    // Names of device calls in order ("BeginScene", "Clear", "Draw", "Present", "Reset", ...).
    const std::vector<std::string>& Calls() const { return m_Calls; }
    void ClearCalls() { m_Calls.clear(); }
    void* Window() const { return m_pWindow; }

    // Loses the device; with resettable it can be reset at once, otherwise only
    // after RegainDevice.
    void LoseDevice(bool resettable);
    void RegainDevice();

    // Occlusion answers: the pixel count, after this many "not yet" answers.
    void SetOcclusionAnswer(uint32_t pixels, uint32_t pendingPolls);
    // Pixels of the last presented frame (A8R8G8B8 rows, top first).
    const std::vector<uint8_t>& FrontBuffer() const { return m_Front; }
    uint32_t CursorHotSpotX() const { return m_uCursorX; }
    int32_t CursorX() const { return m_iCursorPosX; }
    int32_t CursorY() const { return m_iCursorPosY; }

protected:
    Result OnCreateSurface(Surface* surface) override;
    Result OnCreateTexture(Texture* texture) override;
    Result OnCreateBuffer(Buffer* buffer) override;
    Result OnCreateQuery(Query* query) override;
    Result OnCreateDeclaration(VertexDeclaration* declaration) override;
    // Effects are parsed by the device and never compiled here.
    Result OnCreateEffect(Effect* effect, std::string* errors) override;
    Result OnEffectLostDevice(Effect* effect) override;
    Result OnEffectResetDevice(Effect* effect) override;
    bool SupportsQuery(QueryType type) const override;
    void OnSurfaceUnlocked(Surface*, const Rect&) override {}
    void OnBufferUnlocked(Buffer*, uint32_t, uint32_t, uint32_t) override {}
    void OnGenerateMips(Texture*) override {}
    Result OnClear(uint32_t flags, Colour colour, float z, uint32_t stencil, const Rect& area) override;
    Result OnDraw(const DrawCall& call, const VertexLayout& layout) override;
    Result OnPresent() override;
    Result OnReset(const PresentParameters& parameters) override;
    Result OnReadRenderTarget(Surface* source, Surface* destination) override;
    Result OnReadFrontBuffer(Surface* destination) override;
    Result OnStretchRect(Surface* source, const Rect& sourceRect, Surface* destination, const Rect& destRect,
                         StretchFilter filter) override;
    Result OnColorFill(Surface* surface, const Rect& rect, Colour colour) override;
    Result OnQueryIssue(Query* query, uint32_t flags) override;
    Result OnQueryGetData(Query* query, uint32_t flags) override;
    void OnBeginScene() override { Note("BeginScene"); }
    void OnEndScene() override { Note("EndScene"); }
    void OnSetCursorProperties(uint32_t x, uint32_t y, Surface*) override;
    void OnSetCursorPosition(int32_t x, int32_t y) override;
    Result CooperativeLevel() const override;
    bool KeepsRenderTargetMemory() const override { return true; }

private:
    void Note(std::string call);

    void* m_pWindow;
    std::vector<NullDrawRecord> m_Draws;
    std::vector<std::string> m_Calls;
    std::vector<uint8_t> m_Front;
    uint32_t m_uFrontWidth, m_uFrontHeight;
    bool m_bLost, m_bResettable;
    uint32_t m_uOcclusionPixels, m_uPendingPolls, m_uPollsLeft;
    uint32_t m_uCursorX, m_uCursorY;
    int32_t m_iCursorPosX, m_iCursorPosY;
};

class NullDriver final : public Driver {
public:
    Result GetAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* identifier) override;
    uint32_t GetAdapterModeCount(uint32_t adapter, Format format) override;
    Result EnumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* mode) override;
    Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) override;
    Result GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps) override;
    Result CheckDeviceMultiSampleType(uint32_t adapter, DeviceType type, Format format, bool windowed,
                                      MultiSampleType multiSample, uint32_t* qualityLevels) override;
    Result CreateDevice(uint32_t adapter, DeviceType type, void* focusWindow, uint32_t behaviour,
                        PresentParameters* parameters, Device** device) override;
};

Driver* CreateNullDriver();

// Pixel of a surface held in memory as 0xAARRGGBB (A8R8G8B8 / X8R8G8B8 only).
Colour ReadPixel(const Surface* surface, uint32_t x, uint32_t y);

} // namespace Platform::Graphics
