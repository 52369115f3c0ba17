// The device's state, bindings and checks, shared by every backend.
#include "Platform/Graphics/Device/Device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform::Graphics {

namespace {

// Keeps the device's states, bindings and implicit surfaces, checks arguments, and hands accepted
// work to the backend through the On... hooks. Initialise validates and normalises the present
// parameters, creates the back buffer and the optional depth surface, then sets the initial state;
// Reset repeats this once the bindings are dropped. The state setters store values without calling
// the backend; a draw works out the current vertex layout, checks the bound buffers against it and
// passes a DrawCall on. Bindings hold counted references, and Shutdown drops them and detaches the
// resources that outlive the device.
constexpr uint32_t c_uMaxLightIndex = 4096;
// Reaches the checks through DefaultCaps: CheckDraw compares with the caps the device was built
// with, not with this constant.
constexpr uint32_t c_uMaxPrimitiveCount = 0xFFFFF;

// Must accept exactly the ranges that TransformValue maps to a member. SetTransform writes through
// the reference TransformValue returns, and a state accepted here but not mapped there would
// overwrite the shared IdentityMatrix.
bool IsValidTransform(uint32_t state) {
    return state == TS_VIEW || state == TS_PROJECTION || (state >= TS_TEXTURE0 && state <= TS_TEXTURE7) ||
           (state >= TS_WORLD && state < TS_WORLD + MaxWorldMatrices);
}

// Rectangles that do not overlap give an empty result, never a negative size: columns 0 to 10
// against 20 to 30 give left 20 and right 10, and right is then raised to 20. Callers can
// therefore test for emptiness with right > left and bottom > top.
Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

// The formats accepted for a back buffer. FMT_UNKNOWN is not among them; ValidatePresentParameters
// lets it through separately, for windowed mode only.
bool IsBackBufferFormat(Format format) {
    return format == FMT_X8R8G8B8 || format == FMT_A8R8G8B8 || format == FMT_R5G6B5 || format == FMT_X1R5G5B5 ||
           format == FMT_A1R5G5B5;
}

// Both ends are inclusive.
struct IndexRange {
    uint32_t uLowest, uHighest;
};

// Scans the indices to find which vertices a draw really reaches. With a count of 0 the result is
// inverted (lowest 0xFFFFFFFF, highest 0), so the draw methods return before calling this when
// there are no primitives. The indices 4, 9, 6 give 4 and 9.
IndexRange RangeOfIndices(const uint8_t* indices, Format format, uint32_t count) {
    IndexRange range{0xFFFFFFFFu, 0};
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t v;
        if (format == FMT_INDEX16) {
            // Copied with memcpy because the index data may come straight from the caller of
            // DrawIndexedPrimitiveUP and need not be aligned.
            uint16_t v16;
            std::memcpy(&v16, indices + (size_t)i * 2, 2);
            v = v16;
        } else {
            std::memcpy(&v, indices + (size_t)i * 4, 4);
        }
        range.uLowest = std::min(range.uLowest, v);
        range.uHighest = std::max(range.uHighest, v);
    }
    return range;
}

// Bytes a vertex of the layout reads from one stream (0 when it reads none).
uint32_t StreamFootprint(const VertexLayout& layout, uint32_t stream) {
    // The result is the end of the element that reaches furthest, not the sum of the sizes, so
    // gaps and any element order are handled. A 12-byte element at offset 0 and a 4-byte one at
    // offset 12 give 16.
    uint32_t end = 0;
    for (uint32_t i = 0; i < layout.uCount; ++i) {
        const VertexElement& e = layout.Elements[i];
        if (e.Stream == stream) end = std::max(end, (uint32_t)e.Offset + DeclTypeSize(e.Type));
    }
    return end;
}

} // namespace

// Several of these values are enforced by the device itself: texture sizes in CreateTexture, the
// light count in LightEnable, the stride in SetStreamSource, the primitive count in CheckDraw and
// the number of render targets in SetRenderTarget. Raising one here widens what those methods let
// through to the backend.
Caps DefaultCaps() {
    Caps caps{};
    caps.DeviceType = DEVTYPE_HAL;
    caps.AdapterOrdinal = 0;
    caps.DevCaps = DEVCAPS_HWTRANSFORMANDLIGHT;
    caps.MaxTextureWidth = 4096;
    caps.MaxTextureHeight = 4096;
    caps.MaxTextureAspectRatio = 4096;
    caps.MaxAnisotropy = 16;
    caps.MaxTextureBlendStages = MaxTextureStages;
    caps.MaxSimultaneousTextures = MaxTextureStages;
    caps.MaxActiveLights = MaxActiveLights;
    caps.MaxUserClipPlanes = 0;
    caps.MaxVertexBlendMatrices = 4;
    caps.MaxVertexBlendMatrixIndex = 0;
    caps.MaxPointSize = 256.0f;
    caps.MaxPrimitiveCount = c_uMaxPrimitiveCount;
    caps.MaxVertexIndex = 0xFFFFFF;
    caps.MaxStreams = MaxStreams;
    caps.MaxStreamStride = 255;
    caps.VertexShaderVersion = VertexShaderVersion(2, 0);
    caps.MaxVertexShaderConst = 96;
    caps.PixelShaderVersion = PixelShaderVersion(2, 0);
    caps.NumSimultaneousRTs = 1;
    return caps;
}

// There is no reference count: the first call destroys the driver, and the pointer is dead
// afterwards.
uint32_t Driver::Release() {
    delete this;
    return 0;
}

// ---------------------------------------------------------------------------
// Initial state of a new or reset device.

uint32_t Device::InitialRenderState(RenderState state, bool autoDepth) {
    // States not named here start at 0. The table holds uint32_t values, so states that are floats
    // go through FloatBits.
    switch (state) {
    case RS_ZENABLE:
        // Depth testing starts enabled only when the device made its own depth surface;
        // SetInitialState derives the flag from m_pAutoDepthStencil.
        return autoDepth ? ZB_TRUE : ZB_FALSE;
    case RS_FILLMODE:
        return FILL_SOLID;
    case RS_SHADEMODE:
        return SHADE_GOURAUD;
    case RS_ZWRITEENABLE:
    case RS_LASTPIXEL:
    case RS_CLIPPING:
    case RS_LIGHTING:
    case RS_COLORVERTEX:
    case RS_LOCALVIEWER:
    case RS_MULTISAMPLEANTIALIAS:
        return 1;
    case RS_SRCBLEND:
    case RS_SRCBLENDALPHA:
        return BLEND_ONE;
    case RS_DESTBLEND:
    case RS_DESTBLENDALPHA:
        return BLEND_ZERO;
    case RS_CULLMODE:
        return CULL_CCW;
    case RS_ZFUNC:
        return CMP_LESSEQUAL;
    case RS_ALPHAFUNC:
    case RS_STENCILFUNC:
    case RS_CCW_STENCILFUNC:
        return CMP_ALWAYS;
    case RS_FOGEND:
    case RS_FOGDENSITY:
    case RS_POINTSIZE:
    case RS_POINTSIZE_MIN:
    case RS_POINTSCALE_A:
        return FloatBits(1.0f);
    case RS_POINTSIZE_MAX:
        return FloatBits(64.0f);
    case RS_STENCILFAIL:
    case RS_STENCILZFAIL:
    case RS_STENCILPASS:
    case RS_CCW_STENCILFAIL:
    case RS_CCW_STENCILZFAIL:
    case RS_CCW_STENCILPASS:
        return STENCILOP_KEEP;
    case RS_STENCILMASK:
    case RS_STENCILWRITEMASK:
    case RS_TEXTUREFACTOR:
    case RS_MULTISAMPLEMASK:
    case RS_BLENDFACTOR:
        return 0xFFFFFFFFu;
    case RS_DIFFUSEMATERIALSOURCE:
        return MCS_COLOR1;
    case RS_SPECULARMATERIALSOURCE:
        return MCS_COLOR2;
    case RS_COLORWRITEENABLE:
    case RS_COLORWRITEENABLE1:
    case RS_COLORWRITEENABLE2:
    case RS_COLORWRITEENABLE3:
        return 0xF;
    case RS_BLENDOP:
    case RS_BLENDOPALPHA:
        return BLENDOP_ADD;
    default:
        return 0;
    }
}

uint32_t Device::InitialStageState(uint32_t stage, TextureStageState state) {
    switch (state) {
    case TSS_COLOROP:
        // Only stage 0 starts active: it modulates the texture with the current colour and takes
        // its alpha from the first argument. The later stages are disabled until the caller sets
        // them up.
        return stage == 0 ? TOP_MODULATE : TOP_DISABLE;
    case TSS_ALPHAOP:
        return stage == 0 ? TOP_SELECTARG1 : TOP_DISABLE;
    case TSS_COLORARG1:
    case TSS_ALPHAARG1:
        return TA_TEXTURE;
    case TSS_COLORARG2:
    case TSS_ALPHAARG2:
    case TSS_COLORARG0:
    case TSS_ALPHAARG0:
    case TSS_RESULTARG:
        return TA_CURRENT;
    case TSS_TEXCOORDINDEX:
        // Each stage starts with the texture coordinate set of its own number, so stage 2 reads
        // set 2.
        return stage;
    default:
        return 0;
    }
}

uint32_t Device::InitialSamplerState(SamplerState state) {
    switch (state) {
    case SAMP_ADDRESSU:
    case SAMP_ADDRESSV:
    case SAMP_ADDRESSW:
        return TADDRESS_WRAP;
    case SAMP_MAGFILTER:
    case SAMP_MINFILTER:
        return TEXF_POINT;
    case SAMP_MAXANISOTROPY:
        return 1;
    default:
        return 0;
    }
}

// Also fills the slots that SetLight and LightEnable create on the way to a higher index. The
// direction is not zero, so the light meets SetLight's own rules.
Light Device::DefaultLight() {
    Light light{};
    light.Type = LIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Direction = {0.0f, 0.0f, 1.0f};
    return light;
}

// ---------------------------------------------------------------------------
Device::Device(const Caps& caps)
    : m_pBackBuffer(nullptr), m_pAutoDepthStencil(nullptr), m_Present{}, m_Caps(caps), m_uResetCount(0),
      m_uPresentCount(0), m_pLiveHead(nullptr), m_bInScene(false), m_bResetFailed(false), m_bCursorVisible(false), m_RenderStates{},
      m_StageStates{}, m_SamplerStates{}, m_pTextures{}, m_View(IdentityMatrix), m_Projection(IdentityMatrix),
      m_Material{}, m_Viewport{}, m_Scissor{}, m_uFVF(0), m_pDeclaration(nullptr), m_Streams{}, m_pIndices(nullptr),
      m_pRenderTarget(nullptr), m_pDepthStencil(nullptr), m_pActiveEffect(nullptr) {
    // The state tables are merely zeroed at this point. Their real starting values come from
    // SetInitialState, which Initialise calls once there is a back buffer to bind.
    for (Matrix& m : m_TextureMatrices) m = IdentityMatrix;
    for (Matrix& m : m_World) m = IdentityMatrix;
}

// Releases no bindings or surfaces. Shutdown does that and has to run earlier, as resources still
// in the live list would otherwise keep a pointer to a destroyed device.
Device::~Device() = default;

// The device is not reference counted either: one call destroys it, whatever is still bound or
// held.
uint32_t Device::Release() {
    delete this;
    return 0;
}

// Links the resource in at the head of the live list. The links are stored in the resource itself,
// so it can be in the list only once; tracking it twice would corrupt the chain.
void Device::Track(Resource* resource) {
    resource->m_pPrevLive = nullptr;
    resource->m_pNextLive = m_pLiveHead;
    if (m_pLiveHead) m_pLiveHead->m_pPrevLive = resource;
    m_pLiveHead = resource;
}

// Takes a resource out in constant time. One with no predecessor that is not the head either is
// not in the list, which makes a repeated call harmless.
void Device::Untrack(Resource* resource) {
    if (resource->m_pPrevLive) {
        resource->m_pPrevLive->m_pNextLive = resource->m_pNextLive;
    } else if (m_pLiveHead == resource) {
        m_pLiveHead = resource->m_pNextLive;
    } else {
        return; // not in the list
    }
    if (resource->m_pNextLive) resource->m_pNextLive->m_pPrevLive = resource->m_pPrevLive;
    // Clearing both links is what lets a second Untrack recognise that the resource has already
    // left the list.
    resource->m_pPrevLive = resource->m_pNextLive = nullptr;
}

uint32_t Device::LiveResourceCount() const {
    uint32_t n = 0;
    for (Resource* r = m_pLiveHead; r; r = r->m_pNextLive) ++n;
    return n;
}

// Counts what stops a Reset: default-pool resources the engine still owns. Queries are left out
// because they do not block a reset, and the implicit surfaces because Reset replaces those itself
// and checks their reference counts separately.
uint32_t Device::LiveDefaultPoolCount() const {
    uint32_t n = 0;
    for (Resource* r = m_pLiveHead; r; r = r->m_pNextLive) {
        if (r->m_ePool != POOL_DEFAULT || r->m_eKind == ResourceKind::Query) continue;
        if (r->m_eKind == ResourceKind::Surface && static_cast<Surface*>(r)->m_bImplicit) continue;
        ++n;
    }
    return n;
}

// Changes nothing, so Initialise and Reset can refuse bad parameters before they touch any state.
// It runs on the caller's raw values: an unknown format in windowed mode and a back buffer count
// of 0 are accepted here and replaced by defaults afterwards.
Result Device::ValidatePresentParameters(const PresentParameters& p) const {
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0 || p.BackBufferWidth > 16384 ||
        p.BackBufferHeight > 16384)
        return GFXERR_INVALIDCALL;
    if (p.BackBufferCount > 3) return GFXERR_INVALIDCALL;
    if (p.SwapEffect < SWAPEFFECT_DISCARD || p.SwapEffect > SWAPEFFECT_COPY) return GFXERR_INVALIDCALL;
    // Full screen needs a definite format, while a window may leave it as FMT_UNKNOWN and gets
    // FMT_X8R8G8B8.
    if (!p.Windowed && !IsBackBufferFormat(p.BackBufferFormat)) return GFXERR_INVALIDCALL;
    if (p.Windowed && p.BackBufferFormat != FMT_UNKNOWN && !IsBackBufferFormat(p.BackBufferFormat))
        return GFXERR_INVALIDCALL;
    if (p.EnableAutoDepthStencil && !IsDepthFormat(p.AutoDepthStencilFormat)) return GFXERR_INVALIDCALL;
    if (!AcceptsMultiSample(p.MultiSampleType, p.MultiSampleQuality)) return GFXERR_NOTAVAILABLE;
    if (p.PresentationInterval != PRESENT_INTERVAL_DEFAULT && p.PresentationInterval != PRESENT_INTERVAL_ONE &&
        p.PresentationInterval != PRESENT_INTERVAL_IMMEDIATE)
        return GFXERR_INVALIDCALL;
    return GFX_OK;
}

Result Device::NewSurface(Surface* surface) {
    // The out pointer is null because callers already hold the surface and store it themselves
    // once they have seen the result. The cast gives the null the pointer type Adopt expects.
    return Adopt(surface, [&](Surface* r) { return OnCreateSurface(r); }, static_cast<Surface**>(nullptr));
}

// Uses m_Present, which must already hold the normalised parameters. If the depth surface fails,
// the back buffer stays in m_pBackBuffer, where Shutdown or the next Reset releases it.
Result Device::CreateImplicitSurfaces() {
    Format format = m_Present.BackBufferFormat;
    Surface* back = new Surface(this, POOL_DEFAULT, USAGE_RENDERTARGET, format, m_Present.BackBufferWidth,
                                m_Present.BackBufferHeight);
    // Marks the surface as the device's own, so that LiveDefaultPoolCount does not take it for
    // something the engine forgot to release.
    back->m_bImplicit = true;
    // CPU memory is set aside only for backends that ask for it, and before NewSurface, so that it
    // is there when OnCreateSurface runs.
    if (KeepsRenderTargetMemory()) back->m_Bits.assign((size_t)back->m_uPitch * back->m_uHeight, 0);
    Result result = NewSurface(back);
    if (Failed(result)) return result;
    m_pBackBuffer = back;
    if (m_Present.EnableAutoDepthStencil) {
        Surface* depth = new Surface(this, POOL_DEFAULT, USAGE_DEPTHSTENCIL, m_Present.AutoDepthStencilFormat,
                                     m_Present.BackBufferWidth, m_Present.BackBufferHeight);
        depth->m_bImplicit = true;
        result = NewSurface(depth);
        if (Failed(result)) return result;
        m_pAutoDepthStencil = depth;
    }
    return GFX_OK;
}

// Overwrites the render target, depth and light state without releasing anything, so the bindings
// must be empty on entry: fresh from the constructor in Initialise, or cleared by ReleaseBindings
// in Reset. Textures, streams, indices and the declaration are not touched here for the same
// reason.
void Device::SetInitialState() {
    bool autoDepth = m_pAutoDepthStencil != nullptr;
    for (uint32_t s = 0; s < RenderStateCount; ++s) m_RenderStates[s] = InitialRenderState((RenderState)s, autoDepth);
    for (uint32_t stage = 0; stage < MaxTextureStages; ++stage)
        for (uint32_t s = 0; s < TextureStageStateCount; ++s)
            m_StageStates[stage][s] = InitialStageState(stage, (TextureStageState)s);
    for (uint32_t sampler = 0; sampler < MaxSamplers; ++sampler)
        for (uint32_t s = 0; s < SamplerStateCount; ++s) m_SamplerStates[sampler][s] = InitialSamplerState((SamplerState)s);
    m_View = m_Projection = IdentityMatrix;
    for (Matrix& m : m_TextureMatrices) m = IdentityMatrix;
    for (Matrix& m : m_World) m = IdentityMatrix;
    m_Lights.clear();
    m_Material = Material{};
    m_uFVF = 0;
    m_pRenderTarget = m_pBackBuffer;
    // The binding takes a reference of its own on top of the one m_pBackBuffer holds, so
    // SetRenderTarget can release the old target without destroying the back buffer.
    if (m_pRenderTarget) m_pRenderTarget->AddRef();
    m_pDepthStencil = m_pAutoDepthStencil;
    if (m_pDepthStencil) m_pDepthStencil->AddRef();
    // The viewport and scissor cover the whole back buffer, with the full depth range from 0 to 1.
    m_Viewport = Viewport{0, 0, m_Present.BackBufferWidth, m_Present.BackBufferHeight, 0.0f, 1.0f};
    m_Scissor = Rect{0, 0, (int32_t)m_Present.BackBufferWidth, (int32_t)m_Present.BackBufferHeight};
    m_bInScene = false;
}

// Gives back the references the bindings hold and nulls each pointer, so it can be called again
// without releasing anything twice. m_pBackBuffer and m_pAutoDepthStencil keep their own
// references; Reset relies on that when it expects a count of exactly 1.
void Device::ReleaseBindings() {
    m_pActiveEffect = nullptr;
    for (Texture*& t : m_pTextures) {
        if (t) t->Release();
        t = nullptr;
    }
    for (StreamBinding& s : m_Streams) {
        if (s.pBuffer) s.pBuffer->Release();
        s = StreamBinding{};
    }
    if (m_pIndices) m_pIndices->Release();
    m_pIndices = nullptr;
    if (m_pDeclaration) m_pDeclaration->Release();
    m_pDeclaration = nullptr;
    if (m_pRenderTarget) m_pRenderTarget->Release();
    m_pRenderTarget = nullptr;
    if (m_pDepthStencil) m_pDepthStencil->Release();
    m_pDepthStencil = nullptr;
}

// Second step after the constructor; until it succeeds there is no back buffer and nothing is
// bound. Validation comes before the first assignment, so refused parameters leave the device as
// it was.
Result Device::Initialise(const PresentParameters& parameters) {
    Result result = ValidatePresentParameters(parameters);
    if (Failed(result)) return result;
    m_Present = parameters;
    // From here on m_Present holds definite values, which CreateImplicitSurfaces uses directly for
    // the back buffer.
    if (m_Present.BackBufferFormat == FMT_UNKNOWN) m_Present.BackBufferFormat = FMT_X8R8G8B8;
    if (m_Present.BackBufferCount == 0) m_Present.BackBufferCount = 1;
    result = CreateImplicitSurfaces();
    if (Failed(result)) return result;
    SetInitialState();
    return GFX_OK;
}

// Order matters: bindings first, then the implicit surfaces, then whatever is left in the live
// list. The resources left are not destroyed, since the engine still holds references to them;
// they only lose their backend objects and their link to the device.
void Device::Shutdown() {
    ReleaseBindings();
    if (m_pBackBuffer) m_pBackBuffer->Release();
    if (m_pAutoDepthStencil) m_pAutoDepthStencil->Release();
    m_pBackBuffer = m_pAutoDepthStencil = nullptr;
    // Whatever the engine still holds lives on without a device.
    while (m_pLiveHead) {
        // Untrack moves the head on to the next resource, which is what ends the loop.
        Resource* r = m_pLiveHead;
        Untrack(r);
        r->m_pBackend.reset();
        r->m_pDevice = nullptr;
        if (r->m_eKind == ResourceKind::Texture) {
            // Texture levels are reached through their texture and need the same treatment, or a
            // level would keep a backend object and a device pointer that are no longer valid.
            for (Surface* level : static_cast<Texture*>(r)->m_Levels) {
                level->m_pBackend.reset();
                level->m_pDevice = nullptr;
            }
        }
    }
}

// ---------------------------------------------------------------------------
Result Device::TestCooperativeLevel() const {
    // After a refused or failed Reset the device counts as not reset even when the backend reports
    // it is fine again. A lost device is still reported as lost first, since Reset cannot succeed
    // until that has passed.
    if (m_bResetFailed) return CooperativeLevel() == GFXERR_DEVICELOST ? GFXERR_DEVICELOST : GFXERR_DEVICENOTRESET;
    return CooperativeLevel();
}

// Rebuilds the device with new parameters. A lost device or bad parameters are refused with
// nothing changed; past that point the bindings are gone and the device stays unusable until a
// Reset runs to the end. On success the caller's parameters receive the values actually used.
Result Device::Reset(PresentParameters* parameters) {
    if (!parameters) return GFXERR_INVALIDCALL;
    Result level = CooperativeLevel();
    // Only a device that is still lost is turned away. Asking CooperativeLevel rather than
    // TestCooperativeLevel leaves the flag of an earlier failed Reset out of it, so the caller can
    // try again.
    if (level == GFXERR_DEVICELOST) return GFXERR_DEVICELOST;
    Result result = ValidatePresentParameters(*parameters);
    if (Failed(result)) return result;
    m_bInScene = false;
    // Must come before the count below: a default-pool texture that the engine has released but
    // that is still bound lives on through the binding's reference and would block the reset.
    ReleaseBindings();
    // Everything in the default pool must have been released by its owner; a
    // refused reset leaves the device waiting for the next one.
    m_bResetFailed = true;
    if (LiveDefaultPoolCount() != 0) return GFXERR_INVALIDCALL;
    // A count of 1 is the device's own reference. More means a caller still holds the surface, for
    // example from GetBackBuffer, and it cannot be replaced under them.
    if ((m_pBackBuffer && m_pBackBuffer->RefCount() != 1) ||
        (m_pAutoDepthStencil && m_pAutoDepthStencil->RefCount() != 1))
        return GFXERR_INVALIDCALL;
    PresentParameters p = *parameters;
    if (p.BackBufferFormat == FMT_UNKNOWN) p.BackBufferFormat = FMT_X8R8G8B8;
    if (p.BackBufferCount == 0) p.BackBufferCount = 1;
    // The backend resets while the old implicit surfaces still exist and m_Present still holds the
    // old values, so a failure here leaves both in place for the next attempt.
    result = OnReset(p);
    if (Failed(result)) return result;
    if (m_pBackBuffer) m_pBackBuffer->Release();
    if (m_pAutoDepthStencil) m_pAutoDepthStencil->Release();
    m_pBackBuffer = m_pAutoDepthStencil = nullptr;
    m_Present = p;
    ++m_uResetCount; // every query issued before is gone
    result = CreateImplicitSurfaces();
    // Runs even when creating the surfaces failed, so that the states are defined; the null checks
    // in SetInitialState cover a missing back buffer. The failure is returned straight after, with
    // m_bResetFailed still set.
    SetInitialState();
    if (Failed(result)) return result;
    m_bResetFailed = false;
    *parameters = p;
    return GFX_OK;
}

// Refused between BeginScene and EndScene. A device that needs a reset is reported as lost here
// too; callers tell the two apart with TestCooperativeLevel. Only successful presents are counted.
Result Device::Present() {
    if (m_bInScene) return GFXERR_INVALIDCALL;
    if (TestCooperativeLevel() != GFX_OK) return GFXERR_DEVICELOST;
    Result result = OnPresent();
    if (Succeeded(result)) ++m_uPresentCount;
    return result;
}

Result Device::GetDeviceCaps(Caps* caps) const {
    if (!caps) return GFXERR_INVALIDCALL;
    *caps = m_Caps;
    return GFX_OK;
}

// ---------------------------------------------------------------------------
// Surfaces.

Result Device::GetBackBuffer(uint32_t swapChain, uint32_t index, Surface** surface) {
    // There is one swap chain and one back buffer to ask for, whatever BackBufferCount says, so
    // both numbers must be 0.
    if (!surface || swapChain != 0 || index != 0 || !m_pBackBuffer) return GFXERR_INVALIDCALL;
    // The caller owns this reference and has to release it before Reset, which refuses while
    // anyone else holds the back buffer.
    m_pBackBuffer->AddRef();
    *surface = m_pBackBuffer;
    return GFX_OK;
}

Result Device::GetRenderTarget(uint32_t index, Surface** surface) {
    if (!surface) return GFXERR_INVALIDCALL;
    if (index >= m_Caps.NumSimultaneousRTs || !m_pRenderTarget) {
        *surface = nullptr;
        // Index 0 is a valid slot that may be empty, as it is after a refused Reset; a higher
        // index is a bad argument.
        return index == 0 ? GFXERR_NOTFOUND : GFXERR_INVALIDCALL;
    }
    m_pRenderTarget->AddRef();
    *surface = m_pRenderTarget;
    return GFX_OK;
}

// The target cannot be set to null, unlike the depth surface. It must belong to this device and
// have been created as a render target.
Result Device::SetRenderTarget(uint32_t index, Surface* surface) {
    if (index >= m_Caps.NumSimultaneousRTs || !surface || surface->m_pDevice != this ||
        !(surface->m_uUsage & USAGE_RENDERTARGET))
        return GFXERR_INVALIDCALL;
    // The new reference is taken before the old one is released. Setting the surface that is
    // already bound would otherwise drop its last reference and leave a dead pointer. The other
    // binding setters keep the same order.
    surface->AddRef();
    if (m_pRenderTarget) m_pRenderTarget->Release();
    m_pRenderTarget = surface;
    // A new target gets a viewport and scissor rectangle of its whole size.
    m_Viewport = Viewport{0, 0, surface->m_uWidth, surface->m_uHeight, 0.0f, 1.0f};
    m_Scissor = Rect{0, 0, (int32_t)surface->m_uWidth, (int32_t)surface->m_uHeight};
    return GFX_OK;
}

Result Device::GetDepthStencilSurface(Surface** surface) {
    if (!surface) return GFXERR_INVALIDCALL;
    *surface = m_pDepthStencil;
    if (!m_pDepthStencil) return GFXERR_NOTFOUND;
    m_pDepthStencil->AddRef();
    return GFX_OK;
}

// Null is allowed and unbinds depth; Clear then ignores the depth and stencil flags.
Result Device::SetDepthStencilSurface(Surface* surface) {
    if (surface && (surface->m_pDevice != this || !(surface->m_uUsage & USAGE_DEPTHSTENCIL)))
        return GFXERR_INVALIDCALL;
    if (surface) surface->AddRef();
    if (m_pDepthStencil) m_pDepthStencil->Release();
    m_pDepthStencil = surface;
    return GFX_OK;
}

// Render targets have a shorter list of their own, and the usage is tested first, so a compressed
// format such as FMT_DXT1 is accepted for plain textures only.
bool Device::SupportsTextureFormat(Format format, uint32_t usage) const {
    if (usage & USAGE_RENDERTARGET)
        return format == FMT_A8R8G8B8 || format == FMT_X8R8G8B8 || format == FMT_R5G6B5 || format == FMT_R32F ||
               format == FMT_A16B16G16R16F;
    switch (format) {
    case FMT_A8R8G8B8:
    case FMT_X8R8G8B8:
    case FMT_R5G6B5:
    case FMT_X1R5G5B5:
    case FMT_A1R5G5B5:
    case FMT_A4R4G4B4:
    case FMT_A8:
    case FMT_L8:
    case FMT_A8L8:
    case FMT_V8U8:
    case FMT_R32F:
    case FMT_A16B16G16R16F:
    case FMT_DXT1:
    case FMT_DXT3:
    case FMT_DXT5:
        return true;
    default:
        return false;
    }
}

// Makes the texture and a Surface for each level, then hands it to the backend. The out pointer is
// nulled before the other checks, so a caller never sees a stale value after a failure. A level
// count of 0, or one above the full chain, gives the full chain rather than an error.
Result Device::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                             Pool pool, Texture** texture) {
    if (!texture) return GFXERR_INVALIDCALL;
    *texture = nullptr;
    if (width == 0 || height == 0 || width > m_Caps.MaxTextureWidth || height > m_Caps.MaxTextureHeight)
        return GFXERR_INVALIDCALL;
    if (pool > POOL_SCRATCH || (usage & USAGE_DEPTHSTENCIL)) return GFXERR_INVALIDCALL;
    if ((usage & USAGE_RENDERTARGET) && pool != POOL_DEFAULT) return GFXERR_INVALIDCALL;
    if ((usage & USAGE_DYNAMIC) && pool == POOL_MANAGED) return GFXERR_INVALIDCALL;
    if (!SupportsTextureFormat(format, usage)) return GFXERR_INVALIDCALL;
    uint32_t full = 1;
    // Counts the halvings of the longer side down to 1. For 256 x 64 there are 8, so the full
    // chain has 9 levels.
    for (uint32_t size = std::max(width, height); size > 1; size >>= 1) ++full;
    if (usage & USAGE_AUTOGENMIPMAP) {
        if (levels > 1) return GFXERR_INVALIDCALL;
        levels = 1; // the chain below level 0 is the backend's
    } else if (levels == 0 || levels > full) {
        levels = full;
    }
    Texture* t = new Texture(this, pool, usage, format, width, height);
    bool lockable = pool != POOL_DEFAULT || (usage & USAGE_DYNAMIC);
    // Without CPU memory are only render targets that cannot be locked, on a backend that does not
    // keep their contents. Plain default-pool textures keep a copy although the caller cannot lock
    // them.
    bool memory = lockable || ((usage & USAGE_RENDERTARGET) ? KeepsRenderTargetMemory() : true);
    for (uint32_t i = 0; i < levels; ++i) {
        // A side stops at 1 while the other goes on shrinking: level 7 of 256 x 64 is 2 x 1.
        Surface* s = new Surface(this, pool, usage, format, std::max(1u, width >> i), std::max(1u, height >> i));
        s->m_pContainer = t;
        s->m_uLevel = i;
        s->m_bLockable = lockable;
        // RowCount gives the number of memory rows, which need not be the pixel height for
        // block-compressed formats.
        if (memory) s->m_Bits.assign((size_t)s->m_uPitch * RowCount(format, s->m_uHeight), 0);
        t->m_Levels.push_back(s);
    }
    return Adopt(t, [&](auto* r) { return OnCreateTexture(r); }, texture);
}

Result Device::CreateDepthStencilSurface(uint32_t width, uint32_t height, Format format, MultiSampleType multiSample,
                                         uint32_t, bool, Surface** surface) {
    if (!surface) return GFXERR_INVALIDCALL;
    *surface = nullptr;
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || !IsDepthFormat(format))
        return GFXERR_INVALIDCALL;
    // Multisampling is reported as not available rather than invalid, so a caller can tell an
    // unsupported request from a wrong one and fall back.
    if (multiSample != MULTISAMPLE_NONE) return GFXERR_NOTAVAILABLE;
    Surface* s = new Surface(this, POOL_DEFAULT, USAGE_DEPTHSTENCIL, format, width, height);
    Result result = NewSurface(s);
    if (Failed(result)) return result;
    *surface = s;
    return GFX_OK;
}

Result Device::CreateRenderTarget(uint32_t width, uint32_t height, Format format, MultiSampleType multiSample,
                                  uint32_t, bool lockable, Surface** surface) {
    if (!surface) return GFXERR_INVALIDCALL;
    *surface = nullptr;
    if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
        !SupportsTextureFormat(format, USAGE_RENDERTARGET))
        return GFXERR_INVALIDCALL;
    if (multiSample != MULTISAMPLE_NONE) return GFXERR_NOTAVAILABLE;
    Surface* s = new Surface(this, POOL_DEFAULT, USAGE_RENDERTARGET, format, width, height);
    s->m_bLockable = lockable;
    // A lockable target needs CPU memory for the lock even when the backend does not otherwise
    // keep render target contents.
    if (lockable || KeepsRenderTargetMemory()) s->m_Bits.assign((size_t)s->m_uPitch * height, 0);
    Result result = NewSurface(s);
    if (Failed(result)) return result;
    *surface = s;
    return GFX_OK;
}

Result Device::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, Format format, Pool pool,
                                          Surface** surface) {
    if (!surface) return GFXERR_INVALIDCALL;
    *surface = nullptr;
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || pool == POOL_MANAGED || pool > POOL_SCRATCH ||
        BytesPerPixel(format) == 0 || IsDepthFormat(format))
        return GFXERR_INVALIDCALL;
    Surface* s = new Surface(this, pool, 0, format, width, height);
    s->m_bLockable = true;
    // Takes one memory row per pixel row, where CreateTexture asks RowCount. That fits because
    // formats without a size in bytes per pixel were refused above.
    s->m_Bits.assign((size_t)s->m_uPitch * height, 0);
    Result result = NewSurface(s);
    if (Failed(result)) return result;
    *surface = s;
    return GFX_OK;
}

// Copies a render target into CPU memory. Size and format must match exactly, since nothing is
// scaled or converted here, and the destination must have memory and must not be locked at the
// time.
Result Device::GetRenderTargetData(Surface* renderTarget, Surface* destination) {
    if (!renderTarget || !destination || renderTarget->m_pDevice != this || destination->m_pDevice != this)
        return GFXERR_INVALIDCALL;
    if (!(renderTarget->m_uUsage & USAGE_RENDERTARGET) ||
        (destination->m_ePool != POOL_SYSTEMMEM && destination->m_ePool != POOL_SCRATCH) ||
        destination->m_Bits.empty() || destination->m_bLocked)
        return GFXERR_INVALIDCALL;
    if (renderTarget->m_uWidth != destination->m_uWidth || renderTarget->m_uHeight != destination->m_uHeight ||
        renderTarget->m_eFormat != destination->m_eFormat)
        return GFXERR_INVALIDCALL;
    if (TestCooperativeLevel() != GFX_OK) return GFXERR_DEVICELOST;
    return OnReadRenderTarget(renderTarget, destination);
}

Result Device::GetFrontBufferData(uint32_t swapChain, Surface* destination) {
    if (swapChain != 0 || !destination || destination->m_pDevice != this) return GFXERR_INVALIDCALL;
    if ((destination->m_ePool != POOL_SYSTEMMEM && destination->m_ePool != POOL_SCRATCH) ||
        destination->m_eFormat != FMT_A8R8G8B8 || destination->m_bLocked || destination->m_Bits.empty())
        return GFXERR_INVALIDCALL;
    // The destination may be larger than the back buffer but not smaller. Unlike
    // GetRenderTargetData, the format is fixed to FMT_A8R8G8B8.
    if (destination->m_uWidth < m_Present.BackBufferWidth || destination->m_uHeight < m_Present.BackBufferHeight)
        return GFXERR_INVALIDCALL;
    if (TestCooperativeLevel() != GFX_OK) return GFXERR_DEVICELOST;
    return OnReadFrontBuffer(destination);
}

// Both surfaces must be different colour surfaces in the default pool, and null rectangles mean
// the whole surface. A rectangle outside its surface is refused, not clipped.
Result Device::StretchRect(Surface* source, const Rect* sourceRect, Surface* destination, const Rect* destRect,
                           StretchFilter filter) {
    if (!source || !destination || source->m_pDevice != this || destination->m_pDevice != this ||
        source == destination)
        return GFXERR_INVALIDCALL;
    if (source->m_ePool != POOL_DEFAULT || destination->m_ePool != POOL_DEFAULT) return GFXERR_INVALIDCALL;
    if (IsDepthFormat(source->m_eFormat) || IsDepthFormat(destination->m_eFormat)) return GFXERR_INVALIDCALL;
    // A level of a texture can be written only when the texture was created as a render target; a
    // surface outside any texture does not need that.
    if (!(destination->m_uUsage & USAGE_RENDERTARGET) && destination->GetContainerTexture())
        return GFXERR_INVALIDCALL;
    Rect s = sourceRect ? *sourceRect : Rect{0, 0, (int32_t)source->m_uWidth, (int32_t)source->m_uHeight};
    Rect d = destRect ? *destRect : Rect{0, 0, (int32_t)destination->m_uWidth, (int32_t)destination->m_uHeight};
    auto inside = [](const Rect& r, const Surface* surface) {
        // The signed tests come first: once left is at least 0 and right is above it, the casts to
        // unsigned cannot turn a negative number into a huge one. Empty rectangles fail here.
        return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
               (uint32_t)r.right <= surface->m_uWidth && (uint32_t)r.bottom <= surface->m_uHeight;
    };
    if (!inside(s, source) || !inside(d, destination)) return GFXERR_INVALIDCALL;
    return OnStretchRect(source, s, destination, d, filter);
}

Result Device::ColorFill(Surface* surface, const Rect* rect, Colour colour) {
    if (!surface || surface->m_pDevice != this || surface->m_ePool != POOL_DEFAULT || IsDepthFormat(surface->m_eFormat))
        return GFXERR_INVALIDCALL;
    Rect r = rect ? *rect : Rect{0, 0, (int32_t)surface->m_uWidth, (int32_t)surface->m_uHeight};
    // Unlike StretchRect this lets an empty rectangle through (left equal to right), so the
    // backend's OnColorFill must cope with one.
    if (r.left < 0 || r.top < 0 || r.left > r.right || r.top > r.bottom || (uint32_t)r.right > surface->m_uWidth ||
        (uint32_t)r.bottom > surface->m_uHeight)
        return GFXERR_INVALIDCALL;
    return OnColorFill(surface, r, colour);
}

// ---------------------------------------------------------------------------
// Buffers, declarations, queries.

Result Device::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool, VertexBuffer** buffer) {
    if (!buffer) return GFXERR_INVALIDCALL;
    *buffer = nullptr;
    // The limit is 256 x 2^20 = 268435456 bytes.
    if (length == 0 || length > (256u << 20) || pool > POOL_SCRATCH) return GFXERR_INVALIDCALL;
    if ((usage & USAGE_DYNAMIC) && pool == POOL_MANAGED) return GFXERR_INVALIDCALL;
    if (fvf != 0) {
        uint32_t stride = FVFStride(fvf);
        // A buffer declared with a vertex format must hold at least one whole vertex of it. With
        // fvf 0 the layout is unknown and only the length limits apply.
        if (stride == 0 || length < stride) return GFXERR_INVALIDCALL;
    }
    VertexBuffer* b = new VertexBuffer(this, pool, usage, length, fvf);
    return Adopt(b, [&](auto* r) { return OnCreateBuffer(r); }, buffer);
}

Result Device::CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool, IndexBuffer** buffer) {
    if (!buffer) return GFXERR_INVALIDCALL;
    *buffer = nullptr;
    if (length == 0 || length > (256u << 20) || pool > POOL_SCRATCH) return GFXERR_INVALIDCALL;
    if (format != FMT_INDEX16 && format != FMT_INDEX32) return GFXERR_INVALIDCALL;
    if ((usage & USAGE_DYNAMIC) && pool == POOL_MANAGED) return GFXERR_INVALIDCALL;
    IndexBuffer* b = new IndexBuffer(this, pool, usage, length, format);
    return Adopt(b, [&](auto* r) { return OnCreateBuffer(r); }, buffer);
}

// Copies the caller's elements up to the terminator, an entry whose Stream is 0xFF, so the array
// need not outlive the call. Two elements with the same usage and usage index are refused, since
// it would be unclear which one supplies the value.
Result Device::CreateVertexDeclaration(const VertexElement* elements, VertexDeclaration** declaration) {
    if (!elements || !declaration) return GFXERR_INVALIDCALL;
    *declaration = nullptr;
    std::vector<VertexElement> list;
    for (uint32_t i = 0;; ++i) {
        // Stops an array without a terminator from being read endlessly. The terminator takes one
        // of the MaxVertexElements entries, so at most MaxVertexElements - 1 real elements fit.
        if (i >= MaxVertexElements) return GFXERR_INVALIDCALL;
        const VertexElement& e = elements[i];
        if (e.Stream == 0xFF) break;
        if (e.Stream >= MaxStreams || e.Type >= DECLTYPE_UNUSED || e.Usage > DECLUSAGE_SAMPLE || e.Method != 0)
            return GFXERR_INVALIDCALL;
        for (const VertexElement& other : list)
            if (other.Usage == e.Usage && other.UsageIndex == e.UsageIndex) return GFXERR_INVALIDCALL;
        list.push_back(e);
    }
    if (list.empty()) return GFXERR_INVALIDCALL;
    VertexDeclaration* d = new VertexDeclaration(this);
    d->m_Elements = std::move(list);
    return Adopt(d, [&](auto* r) { return OnCreateDeclaration(r); }, declaration);
}

Result Device::CreateQuery(QueryType type, Query** query) {
    if (!SupportsQuery(type)) return GFXERR_NOTAVAILABLE;
    // A null pointer asks only whether the query type is supported, which is why this test comes
    // after SupportsQuery and not first.
    if (!query) return GFX_OK;
    *query = nullptr;
    Query* q = new Query(this, type);
    return Adopt(q, [&](auto* r) { return OnCreateQuery(r); }, query);
}

// ---------------------------------------------------------------------------
// Scene.

Result Device::BeginScene() {
    // Scenes do not nest. Draws need an open scene and Present needs a closed one, so the flag
    // keeps the order begin, draw, end, present.
    if (m_bInScene) return GFXERR_INVALIDCALL;
    if (TestCooperativeLevel() != GFX_OK) return GFXERR_DEVICELOST;
    m_bInScene = true;
    OnBeginScene();
    return GFX_OK;
}

// Does not ask whether the device is lost, so a scene can still be closed when the device goes
// away halfway through.
Result Device::EndScene() {
    if (!m_bInScene) return GFXERR_INVALIDCALL;
    m_bInScene = false;
    OnEndScene();
    return GFX_OK;
}

// The part of the target that Clear may touch: the viewport, cut by the scissor rectangle when
// that test is on, then by the target itself. A viewport of 800 x 600 with a scissor of columns
// 100 to 300 and rows 50 to 200 leaves a 200 x 150 area.
Rect Device::ClearArea() const {
    Rect area{(int32_t)m_Viewport.X, (int32_t)m_Viewport.Y, (int32_t)(m_Viewport.X + m_Viewport.Width),
              (int32_t)(m_Viewport.Y + m_Viewport.Height)};
    if (m_RenderStates[RS_SCISSORTESTENABLE]) area = Intersect(area, m_Scissor);
    if (m_pRenderTarget)
        area = Intersect(area, Rect{0, 0, (int32_t)m_pRenderTarget->m_uWidth, (int32_t)m_pRenderTarget->m_uHeight});
    return area;
}

// With no rectangles the whole clear area is cleared; otherwise each one is clipped to it and
// empty ones are skipped. Nothing to clear counts as success. If the backend fails on one
// rectangle, the earlier ones have already been cleared.
Result Device::Clear(uint32_t rectCount, const Rect* rects, uint32_t flags, Colour colour, float z, uint32_t stencil) {
    if ((flags & ~(CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL)) != 0 || flags == 0) return GFXERR_INVALIDCALL;
    // Written as a negated range so that NaN, which fails every comparison, is refused as well.
    if (!(z >= 0.0f && z <= 1.0f)) return GFXERR_INVALIDCALL;
    if (rectCount > 0 && !rects) return GFXERR_INVALIDCALL;
    if (TestCooperativeLevel() != GFX_OK) return GFXERR_DEVICELOST;
    // A target without a depth buffer (or without stencil) clears what it has.
    if (!m_pDepthStencil) flags &= ~(CLEAR_ZBUFFER | CLEAR_STENCIL);
    else if (!HasStencil(m_pDepthStencil->m_eFormat)) flags &= ~CLEAR_STENCIL;
    if (flags == 0) return GFX_OK;
    Rect area = ClearArea();
    if (rectCount == 0) {
        if (area.right > area.left && area.bottom > area.top) return OnClear(flags, colour, z, stencil, area);
        return GFX_OK;
    }
    for (uint32_t i = 0; i < rectCount; ++i) {
        Rect r = Intersect(area, rects[i]);
        if (r.right > r.left && r.bottom > r.top) {
            Result result = OnClear(flags, colour, z, stencil, r);
            if (Failed(result)) return result;
        }
    }
    return GFX_OK;
}

// ---------------------------------------------------------------------------
// States.

Result Device::SetRenderState(RenderState state, uint32_t value) {
    // State 0 is not a valid state, though the table has a slot for it. The value itself is not
    // checked, only stored, and a later draw or clear uses whatever is there.
    if ((uint32_t)state >= RenderStateCount || state == 0) return GFXERR_INVALIDCALL;
    m_RenderStates[state] = value;
    return GFX_OK;
}

Result Device::GetRenderState(RenderState state, uint32_t* value) const {
    if (!value || (uint32_t)state >= RenderStateCount || state == 0) return GFXERR_INVALIDCALL;
    *value = m_RenderStates[state];
    return GFX_OK;
}

Result Device::SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) {
    if (stage >= MaxTextureStages || state == 0 || (uint32_t)state >= TextureStageStateCount)
        return GFXERR_INVALIDCALL;
    m_StageStates[stage][state] = value;
    return GFX_OK;
}

Result Device::GetTextureStageState(uint32_t stage, TextureStageState state, uint32_t* value) const {
    if (!value || stage >= MaxTextureStages || state == 0 || (uint32_t)state >= TextureStageStateCount)
        return GFXERR_INVALIDCALL;
    *value = m_StageStates[stage][state];
    return GFX_OK;
}

Result Device::SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) {
    if (sampler >= MaxSamplers || state == 0 || (uint32_t)state >= SamplerStateCount) return GFXERR_INVALIDCALL;
    m_SamplerStates[sampler][state] = value;
    return GFX_OK;
}

Result Device::GetSamplerState(uint32_t sampler, SamplerState state, uint32_t* value) const {
    if (!value || sampler >= MaxSamplers || state == 0 || (uint32_t)state >= SamplerStateCount)
        return GFXERR_INVALIDCALL;
    *value = m_SamplerStates[sampler][state];
    return GFX_OK;
}

Result Device::SetTexture(uint32_t stage, Texture* texture) {
    if (stage >= MaxSamplers) return GFXERR_INVALIDCALL;
    if (texture && texture->m_pDevice != this) return GFXERR_INVALIDCALL;
    // Only default and managed textures can be drawn with; system memory and scratch textures are
    // refused when they are bound, not at the draw.
    if (texture && texture->m_ePool != POOL_DEFAULT && texture->m_ePool != POOL_MANAGED) return GFXERR_INVALIDCALL;
    if (texture) texture->AddRef();
    if (m_pTextures[stage]) m_pTextures[stage]->Release();
    m_pTextures[stage] = texture;
    return GFX_OK;
}

Result Device::GetTexture(uint32_t stage, Texture** texture) const {
    if (!texture || stage >= MaxSamplers) return GFXERR_INVALIDCALL;
    *texture = m_pTextures[stage];
    // The caller receives a counted reference and must release it; an empty stage gives null and
    // still succeeds.
    if (*texture) (*texture)->AddRef();
    return GFX_OK;
}

// Maps a state number to the matrix that holds it, so TS_WORLD + 2 gives m_World[2]. Unknown
// states read as identity, which suits reading only; SetTransform has to check the state first.
const Matrix& Device::TransformValue(uint32_t state) const {
    if (state == TS_VIEW) return m_View;
    if (state == TS_PROJECTION) return m_Projection;
    if (state >= TS_TEXTURE0 && state <= TS_TEXTURE7) return m_TextureMatrices[state - TS_TEXTURE0];
    if (state >= TS_WORLD && state < TS_WORLD + MaxWorldMatrices) return m_World[state - TS_WORLD];
    return IdentityMatrix;
}

Result Device::SetTransform(uint32_t state, const Matrix* matrix) {
    if (!matrix || !IsValidTransform(state)) return GFXERR_INVALIDCALL;
    // The cast is sound because this method is not const and IsValidTransform has ruled out the
    // fallback to IdentityMatrix.
    const_cast<Matrix&>(TransformValue(state)) = *matrix;
    return GFX_OK;
}

Result Device::GetTransform(uint32_t state, Matrix* matrix) const {
    if (!matrix || !IsValidTransform(state)) return GFXERR_INVALIDCALL;
    *matrix = TransformValue(state);
    return GFX_OK;
}

// Stores the light without switching it on; LightEnable does that, and an already enabled light
// stays enabled with its new values.
Result Device::SetLight(uint32_t index, const Light* light) {
    if (!light || index >= c_uMaxLightIndex) return GFXERR_INVALIDCALL;
    if (light->Type < LIGHT_POINT || light->Type > LIGHT_DIRECTIONAL) return GFXERR_INVALIDCALL;
    if (light->Attenuation0 < 0.0f || light->Attenuation1 < 0.0f || light->Attenuation2 < 0.0f)
        return GFXERR_INVALIDCALL;
    if (light->Type != LIGHT_DIRECTIONAL && !(light->Range >= 0.0f)) return GFXERR_INVALIDCALL;
    // A point light has no direction, so a zero vector matters only for the other types, where it
    // could not be normalised.
    if (light->Type != LIGHT_POINT) {
        const Vector3& d = light->Direction;
        if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) return GFXERR_INVALIDCALL;
    }
    if (light->Type == LIGHT_SPOT &&
        !(light->Theta >= 0.0f && light->Theta <= light->Phi && light->Phi <= 3.14159274f))
        return GFXERR_INVALIDCALL;
    // The table grows to reach the index, with disabled default lights in between: setting light 5
    // on an empty table creates slots 0 to 5. GetLight then succeeds for 0 to 4 too.
    if (index >= m_Lights.size()) m_Lights.resize(index + 1, LightSlot{DefaultLight(), false});
    m_Lights[index].light = *light;
    return GFX_OK;
}

Result Device::GetLight(uint32_t index, Light* light) const {
    if (!light || index >= m_Lights.size()) return GFXERR_INVALIDCALL;
    *light = m_Lights[index].light;
    return GFX_OK;
}

// Works on lights that were never set: the slot is created with the default light. Disabling such
// a light creates the slot as well.
Result Device::LightEnable(uint32_t index, bool enable) {
    if (index >= c_uMaxLightIndex) return GFXERR_INVALIDCALL;
    if (index >= m_Lights.size()) m_Lights.resize(index + 1, LightSlot{DefaultLight(), false});
    // The limit is checked only when a light goes from off to on, so enabling one that is already
    // on succeeds even with the maximum number active.
    if (enable && !m_Lights[index].bEnabled) {
        uint32_t active = 0;
        for (const LightSlot& slot : m_Lights) active += slot.bEnabled ? 1 : 0;
        if (active >= m_Caps.MaxActiveLights) return GFXERR_INVALIDCALL;
    }
    m_Lights[index].bEnabled = enable;
    return GFX_OK;
}

Result Device::GetLightEnable(uint32_t index, int32_t* enable) const {
    if (!enable || index >= m_Lights.size()) return GFXERR_INVALIDCALL;
    *enable = m_Lights[index].bEnabled ? 1 : 0;
    return GFX_OK;
}

bool Device::IsLightEnabled(uint32_t index) const { return index < m_Lights.size() && m_Lights[index].bEnabled; }

// Gives null past the end of the table. The pointer leads into m_Lights, so it must not be kept
// across a SetLight or LightEnable that may grow the table, nor across a Reset, which clears it.
const Light* Device::LightValue(uint32_t index) const {
    return index < m_Lights.size() ? &m_Lights[index].light : nullptr;
}

Result Device::SetMaterial(const Material* material) {
    if (!material) return GFXERR_INVALIDCALL;
    m_Material = *material;
    return GFX_OK;
}

Result Device::GetMaterial(Material* material) const {
    if (!material) return GFXERR_INVALIDCALL;
    *material = m_Material;
    return GFX_OK;
}

Result Device::SetViewport(const Viewport* viewport) {
    // The viewport is checked against the bound target, so it has to be set after SetRenderTarget,
    // which also replaces it with the full size.
    if (!viewport || !m_pRenderTarget) return GFXERR_INVALIDCALL;
    const Viewport& v = *viewport;
    // The sums are done in 64 bits: in 32 bits, X = 0xFFFFFFFF with a width of 2 would wrap to 1
    // and pass.
    if (v.Width == 0 || v.Height == 0 || (uint64_t)v.X + v.Width > m_pRenderTarget->m_uWidth ||
        (uint64_t)v.Y + v.Height > m_pRenderTarget->m_uHeight)
        return GFXERR_INVALIDCALL;
    if (!(v.MinZ >= 0.0f && v.MinZ <= 1.0f && v.MaxZ >= 0.0f && v.MaxZ <= 1.0f)) return GFXERR_INVALIDCALL;
    m_Viewport = v;
    return GFX_OK;
}

Result Device::GetViewport(Viewport* viewport) const {
    if (!viewport) return GFXERR_INVALIDCALL;
    *viewport = m_Viewport;
    return GFX_OK;
}

Result Device::SetScissorRect(const Rect* rect) {
    // Checked for sign and order only, not against the target; ClearArea cuts it to size when it
    // is used. An empty rectangle is allowed.
    if (!rect || rect->left < 0 || rect->top < 0 || rect->right < rect->left || rect->bottom < rect->top)
        return GFXERR_INVALIDCALL;
    m_Scissor = *rect;
    return GFX_OK;
}

Result Device::GetScissorRect(Rect* rect) const {
    if (!rect) return GFXERR_INVALIDCALL;
    *rect = m_Scissor;
    return GFX_OK;
}

// ---------------------------------------------------------------------------
// Vertex input.

Result Device::SetFVF(uint32_t fvf) {
    if (fvf != 0) {
        // The expansion is done only to find out whether the format is valid, and the result is
        // thrown away. CurrentVertexLayout expands it again for each draw.
        VertexElement elements[MaxVertexElements];
        uint32_t count = 0;
        if (!FVFToElements(fvf, elements, &count)) return GFXERR_INVALIDCALL;
    }
    if (m_pDeclaration) m_pDeclaration->Release();
    // A vertex format and a declaration exclude each other, and the one set last counts. After
    // SetFVF(0) there is neither, and draws are refused until one is set.
    m_pDeclaration = nullptr;
    m_uFVF = fvf;
    return GFX_OK;
}

Result Device::GetFVF(uint32_t* fvf) const {
    if (!fvf) return GFXERR_INVALIDCALL;
    *fvf = m_uFVF;
    return GFX_OK;
}

Result Device::SetVertexDeclaration(VertexDeclaration* declaration) {
    if (declaration && declaration->m_pDevice != this) return GFXERR_INVALIDCALL;
    if (declaration) declaration->AddRef();
    if (m_pDeclaration) m_pDeclaration->Release();
    m_pDeclaration = declaration;
    // Cleared even when the declaration is null, so that call also leaves the device without a
    // vertex layout.
    m_uFVF = 0;
    return GFX_OK;
}

Result Device::GetVertexDeclaration(VertexDeclaration** declaration) const {
    if (!declaration) return GFXERR_INVALIDCALL;
    *declaration = m_pDeclaration;
    if (m_pDeclaration) m_pDeclaration->AddRef();
    return GFX_OK;
}

Result Device::SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride) {
    if (stream >= MaxStreams) return GFXERR_INVALIDCALL;
    // An offset equal to the buffer's size is accepted; whether any vertex fits behind it is
    // checked at the draw.
    if (buffer && (buffer->m_pDevice != this || stride == 0 || stride > m_Caps.MaxStreamStride ||
                   offset > buffer->Size()))
        return GFXERR_INVALIDCALL;
    if (buffer) buffer->AddRef();
    if (m_Streams[stream].pBuffer) m_Streams[stream].pBuffer->Release();
    // Without a buffer the offset and stride are stored as 0, so an unbound stream looks the same
    // however it came about.
    m_Streams[stream] = StreamBinding{buffer, buffer ? offset : 0, buffer ? stride : 0};
    return GFX_OK;
}

Result Device::GetStreamSource(uint32_t stream, VertexBuffer** buffer, uint32_t* offset, uint32_t* stride) const {
    if (stream >= MaxStreams || !buffer || !offset || !stride) return GFXERR_INVALIDCALL;
    *buffer = m_Streams[stream].pBuffer;
    if (*buffer) (*buffer)->AddRef();
    *offset = m_Streams[stream].uOffset;
    *stride = m_Streams[stream].uStride;
    return GFX_OK;
}

Result Device::SetIndices(IndexBuffer* buffer) {
    if (buffer && buffer->m_pDevice != this) return GFXERR_INVALIDCALL;
    if (buffer) buffer->AddRef();
    if (m_pIndices) m_pIndices->Release();
    m_pIndices = buffer;
    return GFX_OK;
}

Result Device::GetIndices(IndexBuffer** buffer) const {
    if (!buffer) return GFXERR_INVALIDCALL;
    *buffer = m_pIndices;
    if (m_pIndices) m_pIndices->AddRef();
    return GFX_OK;
}

// Fills in the layout from whichever source is active; false means nothing is set or the format
// does not expand. The declaration is tested first, and its copy has no bound of its own: it
// relies on the element limit in CreateVertexDeclaration.
bool Device::CurrentVertexLayout(VertexLayout* layout) const {
    if (m_pDeclaration) {
        layout->uCount = (uint32_t)m_pDeclaration->m_Elements.size();
        std::memcpy(layout->Elements, m_pDeclaration->m_Elements.data(), layout->uCount * sizeof(VertexElement));
        layout->uFVF = 0;
        return true;
    }
    if (m_uFVF == 0) return false;
    layout->uFVF = m_uFVF;
    return FVFToElements(m_uFVF, layout->Elements, &layout->uCount);
}

// ---------------------------------------------------------------------------
// Drawing.

Result Device::CheckDraw(PrimitiveType type, uint32_t primitiveCount, VertexLayout* layout) const {
    if (!m_bInScene) return GFXERR_INVALIDCALL;
    if (type < PT_POINTLIST || type > PT_TRIANGLEFAN) return GFXERR_INVALIDCALL;
    if (primitiveCount > m_Caps.MaxPrimitiveCount) return GFXERR_INVALIDCALL;
    if (!CurrentVertexLayout(layout)) return GFXERR_INVALIDCALL;
    return GFX_OK;
}

// Checks that each stream the layout reads has a buffer reaching to the last vertex, then passes
// the draw on. Streams the layout does not read may stay unbound.
Result Device::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) {
    VertexLayout layout;
    Result result = CheckDraw(type, primitiveCount, &layout);
    if (Failed(result)) return result;
    if (primitiveCount == 0) return GFX_OK;
    uint32_t vertices = VertexCountOf(type, primitiveCount);
    for (uint32_t s = 0; s < MaxStreams; ++s) {
        uint32_t footprint = StreamFootprint(layout, s);
        if (footprint == 0) continue;
        const StreamBinding& b = m_Streams[s];
        if (!b.pBuffer) return GFXERR_INVALIDCALL;
        // The last vertex needs only its footprint, not a full stride, so a buffer may end right
        // after its data. Start 2, 3 vertices, stride 24, footprint 16 and offset 0 make vertex 4
        // the last, ending at 4 x 24 + 16 = 112. The 64-bit arithmetic keeps large starts from
        // wrapping.
        uint64_t end = (uint64_t)b.uOffset + (uint64_t)(startVertex + (uint64_t)vertices - 1) * b.uStride + footprint;
        if (end > b.pBuffer->Size()) return GFXERR_INVALIDCALL;
    }
    DrawCall call{};
    call.eKind = DrawCall::Kind::Primitive;
    call.eType = type;
    call.uPrimitiveCount = primitiveCount;
    call.uStartVertex = startVertex;
    return OnDraw(call, layout);
}

// Finds the vertices to check by reading the indices themselves from the buffer's CPU copy, so the
// cost grows with the index count of each draw. minVertexIndex and numVertices are only handed on
// to the backend.
Result Device::DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                    uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) {
    VertexLayout layout;
    Result result = CheckDraw(type, primitiveCount, &layout);
    if (Failed(result)) return result;
    if (primitiveCount == 0) return GFX_OK;
    if (!m_pIndices) return GFXERR_INVALIDCALL;
    uint32_t indexSize = m_pIndices->m_eFormat == FMT_INDEX16 ? 2 : 4;
    uint32_t indices = VertexCountOf(type, primitiveCount);
    // Must pass before the scan below, which reads that much of m_Data. Starting at index 6 with
    // 12 indices of 2 bytes needs 18 x 2 = 36 bytes.
    if ((uint64_t)(startIndex + (uint64_t)indices) * indexSize > m_pIndices->Size()) return GFXERR_INVALIDCALL;
    // Every vertex the indices reach must lie inside the bound buffers.
    IndexRange range =
        RangeOfIndices(m_pIndices->m_Data.data() + (size_t)startIndex * indexSize, m_pIndices->m_eFormat, indices);
    int64_t lastVertex = (int64_t)baseVertexIndex + range.uHighest;
    // A negative base is fine as long as the lowest index makes up for it: base -4 with lowest 4
    // starts at vertex 0, while lowest 3 would give -1. Passing this also means lastVertex is not
    // negative, so the cast to unsigned below keeps its value.
    if ((int64_t)baseVertexIndex + (int64_t)range.uLowest < 0) return GFXERR_INVALIDCALL;
    for (uint32_t s = 0; s < MaxStreams; ++s) {
        uint32_t footprint = StreamFootprint(layout, s);
        if (footprint == 0) continue;
        const StreamBinding& b = m_Streams[s];
        if (!b.pBuffer) return GFXERR_INVALIDCALL;
        uint64_t end = (uint64_t)b.uOffset + (uint64_t)lastVertex * b.uStride + footprint;
        if (end > b.pBuffer->Size()) return GFXERR_INVALIDCALL;
    }
    DrawCall call{};
    call.eKind = DrawCall::Kind::IndexedPrimitive;
    call.eType = type;
    call.uPrimitiveCount = primitiveCount;
    call.iBaseVertexIndex = baseVertexIndex;
    call.uMinVertexIndex = minVertexIndex;
    call.uNumVertices = numVertices;
    call.uStartIndex = startIndex;
    call.eIndexFormat = m_pIndices->m_eFormat;
    return OnDraw(call, layout);
}

// Draws from the caller's memory in place of stream 0. The checks come before the unbinding, so a
// refused call leaves stream 0 as it was, while an accepted one unbinds it even with no
// primitives. The call carries the caller's pointer, not a copy.
Result Device::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertexData, uint32_t stride) {
    VertexLayout layout;
    Result result = CheckDraw(type, primitiveCount, &layout);
    if (Failed(result)) return result;
    if (!vertexData || stride == 0 || stride < StreamFootprint(layout, 0)) return GFXERR_INVALIDCALL;
    // Stream 0 is left unbound after a draw from user memory.
    if (m_Streams[0].pBuffer) m_Streams[0].pBuffer->Release();
    m_Streams[0] = StreamBinding{};
    if (primitiveCount == 0) return GFX_OK;
    DrawCall call{};
    call.eKind = DrawCall::Kind::PrimitiveUP;
    call.eType = type;
    call.uPrimitiveCount = primitiveCount;
    call.pVertexData = vertexData;
    call.uVertexStride = stride;
    // The length of the caller's memory is not known here; the number of vertices handed over
    // follows from the primitive count, and the caller must supply that many.
    call.uNumVertices = VertexCountOf(type, primitiveCount);
    return OnDraw(call, layout);
}

// As DrawPrimitiveUP, but with indices from the caller's memory too, so both stream 0 and the
// index buffer are unbound once the arguments are accepted.
Result Device::DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minVertexIndex, uint32_t numVertices,
                                      uint32_t primitiveCount, const void* indexData, Format indexFormat,
                                      const void* vertexData, uint32_t stride) {
    VertexLayout layout;
    Result result = CheckDraw(type, primitiveCount, &layout);
    if (Failed(result)) return result;
    if (!vertexData || !indexData || stride == 0 || stride < StreamFootprint(layout, 0) ||
        (indexFormat != FMT_INDEX16 && indexFormat != FMT_INDEX32))
        return GFXERR_INVALIDCALL;
    if (m_Streams[0].pBuffer) m_Streams[0].pBuffer->Release();
    m_Streams[0] = StreamBinding{};
    if (m_pIndices) m_pIndices->Release();
    m_pIndices = nullptr;
    if (primitiveCount == 0) return GFX_OK;
    uint32_t indices = VertexCountOf(type, primitiveCount);
    IndexRange range = RangeOfIndices((const uint8_t*)indexData, indexFormat, indices);
    // The highest index must lie below minVertexIndex + numVertices, added in 64 bits so it cannot
    // wrap: with 10 and 4, index 13 passes and 14 is refused. By this point the bindings have
    // already been dropped, even if the draw is refused.
    if ((uint64_t)range.uHighest >= (uint64_t)minVertexIndex + numVertices) return GFXERR_INVALIDCALL;
    DrawCall call{};
    call.eKind = DrawCall::Kind::IndexedPrimitiveUP;
    call.eType = type;
    call.uPrimitiveCount = primitiveCount;
    call.uMinVertexIndex = minVertexIndex;
    call.uNumVertices = numVertices;
    call.pVertexData = vertexData;
    call.uVertexStride = stride;
    call.pIndexData = indexData;
    call.eIndexFormat = indexFormat;
    return OnDraw(call, layout);
}

// ---------------------------------------------------------------------------
Result Device::SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, Surface* image) {
    // The image must have its pixels in CPU memory, and the hot spot must lie on one of them. The
    // device stores neither; they go straight to the backend.
    if (!image || image->m_pDevice != this || image->m_eFormat != FMT_A8R8G8B8 || image->m_Bits.empty() ||
        hotSpotX >= image->m_uWidth || hotSpotY >= image->m_uHeight)
        return GFXERR_INVALIDCALL;
    OnSetCursorProperties(hotSpotX, hotSpotY, image);
    return GFX_OK;
}

// The third argument, the flags, is accepted and ignored.
void Device::SetCursorPosition(int32_t x, int32_t y, uint32_t) { OnSetCursorPosition(x, y); }

// The answer is the visibility before the call, so a caller can hide the cursor and later restore
// what it found. The backend is told each time, even when nothing changes.
bool Device::ShowCursor(bool show) {
    bool previous = m_bCursorVisible;
    m_bCursorVisible = show;
    OnShowCursor(show);
    return previous;
}

} // namespace Platform::Graphics
