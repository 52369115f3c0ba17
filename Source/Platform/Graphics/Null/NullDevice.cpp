#include "Platform/Graphics/Null/NullDevice.h"

#include "Platform/Graphics/Device/Effect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Platform::Graphics {

namespace {

NullDriverSettings g_Settings;
NullDevice* g_pCurrent = nullptr;

bool ConsumeFailure(NullFailure kind) {
    uint32_t& countdown = g_Settings.FailCountdown[(int)kind];
    if (countdown == 0) return false;
    return --countdown == 0;
}

void FillRect(Surface* surface, const Rect& r, Colour colour) {
    if (surface->m_Bits.empty()) return;
    uint32_t bpp = BytesPerPixel(surface->m_eFormat);
    if (bpp != 4) return; // only the 32-bit colour formats are filled
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* row = surface->m_Bits.data() + (size_t)y * surface->m_uPitch;
        for (int32_t x = r.left; x < r.right; ++x) std::memcpy(row + (size_t)x * 4, &colour, 4);
    }
}

} // namespace

NullDriverSettings::NullDriverSettings()
    : Desktop{1280, 1024, 60, FMT_X8R8G8B8}, bDesktopModeFails(false), DeviceCaps(DefaultCaps()),
      MultiSampleQualityLevels(0), CreateDeviceResult(GFX_OK), FailCountdown{}, bKeepRecords(true) {
    const uint32_t sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}};
    for (Format f : {FMT_X8R8G8B8, FMT_R5G6B5})
        for (const auto& s : sizes)
            for (uint32_t hz : {60u, 75u}) Modes.push_back(DisplayMode{s[0], s[1], hz, f});
}

NullDriverSettings& NullSettings() { return g_Settings; }
void ResetNullSettings() { g_Settings = NullDriverSettings(); }

Colour ReadPixel(const Surface* surface, uint32_t x, uint32_t y) {
    if (!surface || surface->m_Bits.empty() || x >= surface->m_uWidth || y >= surface->m_uHeight ||
        BytesPerPixel(surface->m_eFormat) != 4)
        return 0;
    Colour c;
    std::memcpy(&c, surface->m_Bits.data() + (size_t)y * surface->m_uPitch + (size_t)x * 4, 4);
    return c;
}

// ---------------------------------------------------------------------------
NullDevice::NullDevice(const Caps& caps, void* window)
    : Device(caps), m_pWindow(window), m_uFrontWidth(0), m_uFrontHeight(0), m_bLost(false), m_bResettable(false),
      m_uOcclusionPixels(0), m_uPendingPolls(0), m_uPollsLeft(0), m_uCursorX(0), m_uCursorY(0), m_iCursorPosX(0),
      m_iCursorPosY(0) {
    g_pCurrent = this;
}

NullDevice::~NullDevice() {
    Shutdown();
    if (g_pCurrent == this) g_pCurrent = nullptr;
}

NullDevice* NullDevice::Current() { return g_pCurrent; }

void NullDevice::LoseDevice(bool resettable) {
    m_bLost = true;
    m_bResettable = resettable;
}

void NullDevice::RegainDevice() { m_bResettable = true; }

Result NullDevice::CooperativeLevel() const {
    if (!m_bLost) return GFX_OK;
    return m_bResettable ? GFXERR_DEVICENOTRESET : GFXERR_DEVICELOST;
}

void NullDevice::SetOcclusionAnswer(uint32_t pixels, uint32_t pendingPolls) {
    m_uOcclusionPixels = pixels;
    m_uPendingPolls = pendingPolls;
}

Result NullDevice::OnCreateSurface(Surface*) {
    return ConsumeFailure(NullFailure::CreateSurface) ? GFXERR_OUTOFVIDEOMEMORY : GFX_OK;
}

Result NullDevice::OnCreateTexture(Texture*) {
    return ConsumeFailure(NullFailure::CreateTexture) ? GFXERR_OUTOFVIDEOMEMORY : GFX_OK;
}

Result NullDevice::OnCreateBuffer(Buffer*) {
    return ConsumeFailure(NullFailure::CreateBuffer) ? GFXERR_OUTOFVIDEOMEMORY : GFX_OK;
}

Result NullDevice::OnCreateQuery(Query*) {
    return ConsumeFailure(NullFailure::CreateQuery) ? GFXERR_NOTAVAILABLE : GFX_OK;
}

Result NullDevice::OnCreateDeclaration(VertexDeclaration*) {
    return ConsumeFailure(NullFailure::CreateDeclaration) ? GFXERR_OUTOFVIDEOMEMORY : GFX_OK;
}

Result NullDevice::OnCreateEffect(Effect*, std::string* errors) {
    if (!ConsumeFailure(NullFailure::CreateEffect)) return GFX_OK;
    if (errors) *errors += "Effect: error: the null device refused the effect\n";
    return GFXERR_OUTOFVIDEOMEMORY;
}

Result NullDevice::OnEffectLostDevice(Effect*) {
    Note("EffectLostDevice");
    return ConsumeFailure(NullFailure::EffectLostDevice) ? GFXERR_INVALIDCALL : GFX_OK;
}

Result NullDevice::OnEffectResetDevice(Effect*) {
    Note("EffectResetDevice");
    return ConsumeFailure(NullFailure::EffectResetDevice) ? GFXERR_INVALIDCALL : GFX_OK;
}

bool NullDevice::SupportsQuery(QueryType type) const {
    return type == QUERYTYPE_OCCLUSION || type == QUERYTYPE_EVENT;
}

Result NullDevice::OnClear(uint32_t flags, Colour colour, float, uint32_t, const Rect& area) {
    char text[64];
    std::snprintf(text, sizeof text, "Clear %u 0x%08X", flags, colour);
    Note(text);
    if ((flags & CLEAR_TARGET) && CurrentRenderTarget()) FillRect(CurrentRenderTarget(), area, colour);
    return GFX_OK;
}

void NullDevice::Note(std::string call) {
    if (g_Settings.bKeepRecords) m_Calls.push_back(std::move(call));
}

Result NullDevice::OnDraw(const DrawCall& call, const VertexLayout& layout) {
    Note("Draw");
    if (!g_Settings.bKeepRecords) return GFX_OK;
    NullDrawRecord r{};
    r.Call = call;
    r.Layout = layout;
    GetFVF(&r.uFVF);
    VertexDeclaration* declaration = nullptr;
    GetVertexDeclaration(&declaration);
    if (declaration) declaration->Release();
    r.pDeclaration = declaration;
    r.Streams[0] = Stream(0);
    r.Streams[1] = Stream(1);
    r.pIndices = CurrentIndices();
    for (uint32_t i = 0; i < MaxTextureStages; ++i) r.pTextures[i] = BoundTexture(i);
    r.pRenderTarget = CurrentRenderTarget();
    for (uint32_t s = 0; s < RenderStateCount; ++s) r.RenderStates[s] = RenderStateValue((RenderState)s);
    for (uint32_t stage = 0; stage < MaxTextureStages; ++stage)
        for (uint32_t s = 0; s < TextureStageStateCount; ++s)
            r.StageStates[stage][s] = TextureStageValue(stage, (TextureStageState)s);
    r.World = TransformValue(TS_WORLD);
    r.View = TransformValue(TS_VIEW);
    r.Projection = TransformValue(TS_PROJECTION);
    r.Viewport = ViewportValue();
    if (call.pVertexData) {
        uint32_t vertices = call.eKind == DrawCall::Kind::IndexedPrimitiveUP ? call.uMinVertexIndex + call.uNumVertices
                                                                            : call.uNumVertices;
        const uint8_t* data = (const uint8_t*)call.pVertexData;
        r.Vertices.assign(data, data + (size_t)vertices * call.uVertexStride);
    }
    if (call.eKind == DrawCall::Kind::IndexedPrimitive && r.Streams[0].pBuffer && r.Streams[0].uStride) {
        const std::vector<uint8_t>& data = r.Streams[0].pBuffer->m_Data;
        const int64_t first = (int64_t)call.iBaseVertexIndex + call.uMinVertexIndex;
        const size_t from = r.Streams[0].uOffset + (size_t)std::max<int64_t>(first, 0) * r.Streams[0].uStride;
        const size_t to = std::min(data.size(), from + (size_t)call.uNumVertices * r.Streams[0].uStride);
        if (from < to) r.StreamVertices.assign(data.begin() + (ptrdiff_t)from, data.begin() + (ptrdiff_t)to);
    }
    r.Scissor = ScissorValue();
    r.Call.pVertexData = nullptr;
    r.Call.pIndexData = nullptr;
    r.pEffect = ActiveEffect();
    r.iTechnique = r.pEffect ? r.pEffect->CurrentTechniqueIndex() : -1;
    r.iPass = r.pEffect ? r.pEffect->CurrentPassIndex() : -1;
    m_Draws.push_back(std::move(r));
    return GFX_OK;
}

Result NullDevice::OnPresent() {
    Note("Present");
    Surface* back = BackBuffer();
    m_Front = back->m_Bits;
    m_uFrontWidth = back->m_uWidth;
    m_uFrontHeight = back->m_uHeight;
    return GFX_OK;
}

Result NullDevice::OnReset(const PresentParameters&) {
    Note("Reset");
    if (ConsumeFailure(NullFailure::Reset)) return GFXERR_INVALIDCALL;
    m_bLost = false;
    m_bResettable = false;
    return GFX_OK;
}

Result NullDevice::OnReadRenderTarget(Surface* source, Surface* destination) {
    if (source->m_Bits.size() != destination->m_Bits.size()) return GFXERR_INVALIDCALL;
    destination->m_Bits = source->m_Bits;
    return GFX_OK;
}

Result NullDevice::OnReadFrontBuffer(Surface* destination) {
    if (ConsumeFailure(NullFailure::ReadFrontBuffer)) return GFXERR_INVALIDCALL;
    std::fill(destination->m_Bits.begin(), destination->m_Bits.end(), 0);
    if (m_Front.empty() || BytesPerPixel(BackBuffer()->m_eFormat) != 4) return GFX_OK;
    uint32_t pitch = m_uFrontWidth * 4;
    for (uint32_t y = 0; y < m_uFrontHeight; ++y) {
        uint8_t* out = destination->m_Bits.data() + (size_t)y * destination->m_uPitch;
        std::memcpy(out, m_Front.data() + (size_t)y * pitch, pitch);
        for (uint32_t x = 0; x < m_uFrontWidth; ++x) out[x * 4 + 3] = 0xFF; // the front buffer is opaque
    }
    return GFX_OK;
}

Result NullDevice::OnStretchRect(Surface* source, const Rect& s, Surface* destination, const Rect& d, StretchFilter) {
    if (source->m_Bits.empty() || destination->m_Bits.empty() || BytesPerPixel(source->m_eFormat) != 4 ||
        BytesPerPixel(destination->m_eFormat) != 4)
        return GFX_OK;
    uint32_t dw = (uint32_t)(d.right - d.left), dh = (uint32_t)(d.bottom - d.top);
    uint32_t sw = (uint32_t)(s.right - s.left), sh = (uint32_t)(s.bottom - s.top);
    for (uint32_t y = 0; y < dh; ++y)
        for (uint32_t x = 0; x < dw; ++x) {
            Colour c = ReadPixel(source, s.left + x * sw / dw, s.top + y * sh / dh);
            std::memcpy(destination->m_Bits.data() + (size_t)(d.top + y) * destination->m_uPitch + (size_t)(d.left + x) * 4,
                        &c, 4);
        }
    return GFX_OK;
}

Result NullDevice::OnColorFill(Surface* surface, const Rect& rect, Colour colour) {
    FillRect(surface, rect, colour);
    return GFX_OK;
}

Result NullDevice::OnQueryIssue(Query* query, uint32_t flags) {
    if (flags & ISSUE_END) {
        m_uPollsLeft = m_uPendingPolls;
        query->m_uResult = query->GetType() == QUERYTYPE_OCCLUSION ? m_uOcclusionPixels : 1;
    }
    return GFX_OK;
}

Result NullDevice::OnQueryGetData(Query*, uint32_t) {
    if (m_uPollsLeft > 0) {
        --m_uPollsLeft;
        return GFX_S_FALSE;
    }
    return GFX_OK;
}

void NullDevice::OnSetCursorProperties(uint32_t x, uint32_t y, Surface*) {
    m_uCursorX = x;
    m_uCursorY = y;
}

void NullDevice::OnSetCursorPosition(int32_t x, int32_t y) {
    m_iCursorPosX = x;
    m_iCursorPosY = y;
}

// ---------------------------------------------------------------------------
Result NullDriver::GetAdapterIdentifier(uint32_t adapter, uint32_t, AdapterIdentifier* identifier) {
    if (adapter != 0 || !identifier) return GFXERR_INVALIDCALL;
    *identifier = AdapterIdentifier{};
    std::snprintf(identifier->Driver, sizeof identifier->Driver, "null");
    std::snprintf(identifier->Description, sizeof identifier->Description, "Null graphics device");
    std::snprintf(identifier->DeviceName, sizeof identifier->DeviceName, "null0");
    return GFX_OK;
}

uint32_t NullDriver::GetAdapterModeCount(uint32_t adapter, Format format) {
    if (adapter != 0) return 0;
    return (uint32_t)std::count_if(g_Settings.Modes.begin(), g_Settings.Modes.end(),
                                   [format](const DisplayMode& m) { return m.Format == format; });
}

Result NullDriver::EnumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* mode) {
    if (adapter != 0 || !mode) return GFXERR_INVALIDCALL;
    for (const DisplayMode& m : g_Settings.Modes) {
        if (m.Format != format) continue;
        if (index-- == 0) {
            *mode = m;
            return GFX_OK;
        }
    }
    return GFXERR_INVALIDCALL;
}

Result NullDriver::GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) {
    if (adapter != 0 || !mode || g_Settings.bDesktopModeFails) return GFXERR_INVALIDCALL;
    *mode = g_Settings.Desktop;
    return GFX_OK;
}

Result NullDriver::GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps) {
    if (adapter != 0 || type != DEVTYPE_HAL || !caps) return GFXERR_INVALIDCALL;
    *caps = g_Settings.DeviceCaps;
    return GFX_OK;
}

Result NullDriver::CheckDeviceMultiSampleType(uint32_t adapter, DeviceType, Format, bool, MultiSampleType multiSample,
                                              uint32_t* qualityLevels) {
    if (adapter != 0) return GFXERR_INVALIDCALL;
    if (multiSample == MULTISAMPLE_NONE) {
        if (qualityLevels) *qualityLevels = 1;
        return GFX_OK;
    }
    if (g_Settings.MultiSampleQualityLevels == 0) return GFXERR_NOTAVAILABLE;
    if (qualityLevels) *qualityLevels = g_Settings.MultiSampleQualityLevels;
    return GFX_OK;
}

Result NullDriver::CreateDevice(uint32_t adapter, DeviceType type, void* focusWindow, uint32_t,
                                PresentParameters* parameters, Device** device) {
    if (!device || !parameters) return GFXERR_INVALIDCALL;
    *device = nullptr;
    if (adapter != 0 || type != DEVTYPE_HAL) return GFXERR_INVALIDCALL;
    if (g_Settings.CreateDeviceResult != GFX_OK) return g_Settings.CreateDeviceResult;
    if (ConsumeFailure(NullFailure::CreateDevice)) return GFXERR_NOTAVAILABLE;
    PresentParameters p = *parameters;
    if (p.Windowed && p.BackBufferFormat == FMT_UNKNOWN) p.BackBufferFormat = g_Settings.Desktop.Format;
    NullDevice* d = new NullDevice(g_Settings.DeviceCaps, focusWindow ? focusWindow : p.hDeviceWindow);
    Result result = d->Create(p);
    if (Failed(result)) {
        d->Release();
        return result;
    }
    *parameters = d->GetPresentParameters();
    *device = d;
    return GFX_OK;
}

Driver* CreateNullDriver() { return new NullDriver(); }

} // namespace Platform::Graphics
