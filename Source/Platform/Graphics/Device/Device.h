#pragma once
// The graphics device: one device per window, created by a Driver from the
// present parameters. It keeps every state it is given (so every getter reads
// back what was set), holds references to what is bound to it, owns the back
// buffer and the automatic depth-stencil surface, and checks every call the way
// the engine expects a device to (scene pairing, bounds, lost device). The
// backends (GL and null) fill in the drawing and the storage of resources.
//
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/Device/GraphicsTypes.h"

namespace Platform::Graphics {

class Device;
class Texture;
class Effect;

// What a backend keeps for one resource (GL names, ...).
struct BackendObject {
    virtual ~BackendObject() = default;
};

enum class ResourceKind : uint8_t { Surface, Texture, VertexBuffer, IndexBuffer, VertexDeclaration, Query, Effect };

// Reference-counted like the engine expects of device objects: created with one
// reference, freed by the Release that takes it to zero. A resource outlives
// its device: once the device is gone it keeps its memory but every device
// operation on it fails.
class Resource {
public:
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    uint32_t AddRef();
    uint32_t Release();
    uint32_t RefCount() const;

    Device* GetDevice() const { return m_pDevice; }
    ResourceKind Kind() const { return m_eKind; }
    Pool GetPool() const { return m_ePool; }
    uint32_t GetUsage() const { return m_uUsage; }

    std::unique_ptr<BackendObject> m_pBackend;

protected:
    Resource(Device* device, ResourceKind kind, Pool pool, uint32_t usage);
    virtual ~Resource();

    friend class Device;
    Device* m_pDevice;
    ResourceKind m_eKind;
    Pool m_ePool;
    uint32_t m_uUsage;
    uint32_t m_uRefs;
    Resource* m_pContainer; // a texture level forwards its references to its texture
    Resource* m_pPrevLive;
    Resource* m_pNextLive;
};

class Surface : public Resource {
public:
    Result GetDesc(SurfaceDesc* desc) const;
    Result LockRect(LockedRect* locked, const Rect* rect, uint32_t flags);
    Result UnlockRect();
    // The texture this surface is a level of, or null.
    Texture* GetContainerTexture() const;
    uint32_t GetLevel() const { return m_uLevel; }

    Format m_eFormat;
    uint32_t m_uWidth;
    uint32_t m_uHeight;
    uint32_t m_uLevel;
    bool m_bLockable;
    bool m_bImplicit;          // the back buffer or the automatic depth-stencil surface
    std::vector<uint8_t> m_Bits; // pixel memory where the backend keeps it (empty otherwise)
    uint32_t m_uPitch;
    bool m_bLocked;
    Rect m_LockedArea;
    uint32_t m_uLockFlags;

private:
    friend class Device;
    friend class Texture;
    Surface(Device* device, Pool pool, uint32_t usage, Format format, uint32_t width, uint32_t height);
};

class Texture : public Resource {
public:
    uint32_t GetLevelCount() const { return (uint32_t)m_Levels.size(); }
    Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const;
    // Adds a reference to the texture.
    Result GetSurfaceLevel(uint32_t level, Surface** surface);
    Result LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags);
    Result UnlockRect(uint32_t level);
    void GenerateMipSubLevels();

    Format m_eFormat;
    uint32_t m_uWidth;
    uint32_t m_uHeight;
    std::vector<Surface*> m_Levels; // owned

private:
    friend class Device;
    Texture(Device* device, Pool pool, uint32_t usage, Format format, uint32_t width, uint32_t height);
    ~Texture() override;
};

// Vertex and index buffers share their storage rules.
class Buffer : public Resource {
public:
    Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    Result Unlock();
    Result GetDesc(BufferDesc* desc) const;
    uint32_t Size() const { return (uint32_t)m_Data.size(); }

    std::vector<uint8_t> m_Data; // the buffer's contents, kept by every backend
    Format m_eFormat;            // index format, FMT_UNKNOWN for vertices
    uint32_t m_uFVF;
    bool m_bLocked;
    uint32_t m_uLockOffset;
    uint32_t m_uLockSize;
    uint32_t m_uLockFlags;

protected:
    Buffer(Device* device, ResourceKind kind, Pool pool, uint32_t usage, uint32_t size);
};

class VertexBuffer : public Buffer {
private:
    friend class Device;
    VertexBuffer(Device* device, Pool pool, uint32_t usage, uint32_t size, uint32_t fvf);
};

class IndexBuffer : public Buffer {
private:
    friend class Device;
    IndexBuffer(Device* device, Pool pool, uint32_t usage, uint32_t size, Format format);
};

class VertexDeclaration : public Resource {
public:
    // Copies the elements including the end marker; count gets their number
    // (with the marker). With null elements only the count is given.
    Result GetDeclaration(VertexElement* elements, uint32_t* count) const;

    std::vector<VertexElement> m_Elements; // without the end marker

private:
    friend class Device;
    VertexDeclaration(Device* device);
};

class Query : public Resource {
public:
    QueryType GetType() const { return m_eType; }
    uint32_t GetDataSize() const;
    Result Issue(uint32_t flags);
    // GFX_OK with the data, GFX_S_FALSE while the answer is on its way; a query
    // that was never issued, is still open, or whose device was reset or
    // destroyed since it was issued, fails (it never stays "on its way").
    Result GetData(void* data, uint32_t size, uint32_t flags);

    enum class State : uint8_t { Fresh, Building, Issued };
    QueryType m_eType;
    State m_eState;
    uint32_t m_uResetEpoch; // the device's reset count when it was last issued
    uint64_t m_uResult;

private:
    friend class Device;
    Query(Device* device, QueryType type);
};

// One draw call as the device received it.
struct DrawCall {
    enum class Kind : uint8_t { Primitive, IndexedPrimitive, PrimitiveUP, IndexedPrimitiveUP };
    Kind eKind;
    PrimitiveType eType;
    uint32_t uPrimitiveCount;
    uint32_t uStartVertex;    // Primitive
    int32_t iBaseVertexIndex; // IndexedPrimitive
    uint32_t uMinVertexIndex;
    uint32_t uNumVertices;
    uint32_t uStartIndex;
    const void* pVertexData; // UP draws
    uint32_t uVertexStride;
    const void* pIndexData;
    Format eIndexFormat;
};

// A vertex layout resolved from the FVF code or the declaration in force.
struct VertexLayout {
    VertexElement Elements[MaxVertexElements];
    uint32_t uCount;
    uint32_t uFVF; // 0 when it comes from a declaration
};

class Device {
public:
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Destroys the device (it has exactly one owner). Live resources are
    // orphaned: their device operations fail from then on.
    uint32_t Release();

    // Status.
    Result TestCooperativeLevel() const;
    Result Reset(PresentParameters* parameters);
    Result Present();
    Result GetDeviceCaps(Caps* caps) const;
    const PresentParameters& GetPresentParameters() const { return m_Present; }

    // Surfaces. Every getter adds a reference.
    Result GetBackBuffer(uint32_t swapChain, uint32_t index, Surface** surface);
    Result GetRenderTarget(uint32_t index, Surface** surface);
    Result SetRenderTarget(uint32_t index, Surface* surface);
    Result GetDepthStencilSurface(Surface** surface);
    Result SetDepthStencilSurface(Surface* surface);
    Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool,
                         Texture** texture);
    Result CreateDepthStencilSurface(uint32_t width, uint32_t height, Format format, MultiSampleType multiSample,
                                     uint32_t quality, bool discard, Surface** surface);
    Result CreateRenderTarget(uint32_t width, uint32_t height, Format format, MultiSampleType multiSample,
                              uint32_t quality, bool lockable, Surface** surface);
    Result CreateOffscreenPlainSurface(uint32_t width, uint32_t height, Format format, Pool pool, Surface** surface);
    Result GetRenderTargetData(Surface* renderTarget, Surface* destination);
    Result GetFrontBufferData(uint32_t swapChain, Surface* destination);
    Result StretchRect(Surface* source, const Rect* sourceRect, Surface* destination, const Rect* destRect,
                       StretchFilter filter);
    Result ColorFill(Surface* surface, const Rect* rect, Colour colour);

    // Buffers, declarations, queries.
    Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool, VertexBuffer** buffer);
    Result CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool, IndexBuffer** buffer);
    Result CreateVertexDeclaration(const VertexElement* elements, VertexDeclaration** declaration);
    // With a null out pointer only tells whether the type is supported.
    Result CreateQuery(QueryType type, Query** query);
    // An effect from its text (Effect.h); errors gets the parser's or the
    // compiler's messages when it fails.
    Result CreateEffect(const char* text, size_t size, Effect** effect, std::string* errors);

    // Scene.
    Result BeginScene();
    Result EndScene();
    bool InScene() const { return m_bInScene; }
    Result Clear(uint32_t rectCount, const Rect* rects, uint32_t flags, Colour colour, float z, uint32_t stencil);

    // States.
    Result SetRenderState(RenderState state, uint32_t value);
    Result GetRenderState(RenderState state, uint32_t* value) const;
    Result SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value);
    Result GetTextureStageState(uint32_t stage, TextureStageState state, uint32_t* value) const;
    Result SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value);
    Result GetSamplerState(uint32_t sampler, SamplerState state, uint32_t* value) const;
    Result SetTexture(uint32_t stage, Texture* texture);
    Result GetTexture(uint32_t stage, Texture** texture) const;
    Result SetTransform(uint32_t state, const Matrix* matrix);
    Result GetTransform(uint32_t state, Matrix* matrix) const;
    Result SetLight(uint32_t index, const Light* light);
    Result GetLight(uint32_t index, Light* light) const;
    Result LightEnable(uint32_t index, bool enable);
    Result GetLightEnable(uint32_t index, int32_t* enable) const;
    Result SetMaterial(const Material* material);
    Result GetMaterial(Material* material) const;
    Result SetViewport(const Viewport* viewport);
    Result GetViewport(Viewport* viewport) const;
    Result SetScissorRect(const Rect* rect);
    Result GetScissorRect(Rect* rect) const;

    // Vertex input.
    Result SetFVF(uint32_t fvf);
    Result GetFVF(uint32_t* fvf) const;
    Result SetVertexDeclaration(VertexDeclaration* declaration);
    Result GetVertexDeclaration(VertexDeclaration** declaration) const;
    Result SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offset, uint32_t stride);
    Result GetStreamSource(uint32_t stream, VertexBuffer** buffer, uint32_t* offset, uint32_t* stride) const;
    Result SetIndices(IndexBuffer* buffer);
    Result GetIndices(IndexBuffer** buffer) const;

    // Drawing.
    Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount);
    Result DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertexIndex, uint32_t minVertexIndex,
                                uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount);
    Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertexData, uint32_t stride);
    Result DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minVertexIndex, uint32_t numVertices,
                                  uint32_t primitiveCount, const void* indexData, Format indexFormat,
                                  const void* vertexData, uint32_t stride);

    // Hardware cursor.
    Result SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, Surface* image);
    void SetCursorPosition(int32_t x, int32_t y, uint32_t flags);
    bool ShowCursor(bool show); // the previous visibility

    // What is bound / live (tests and backends).
    uint32_t LiveResourceCount() const;
    uint32_t LiveDefaultPoolCount() const;
    uint32_t ResetCount() const { return m_uResetCount; }
    uint32_t PresentCount() const { return m_uPresentCount; }
    bool IsLightEnabled(uint32_t index) const;
    uint32_t LightSlotCount() const { return (uint32_t)m_Lights.size(); }
    Surface* CurrentRenderTarget() const { return m_pRenderTarget; }
    Surface* CurrentDepthStencil() const { return m_pDepthStencil; }
    Surface* BackBuffer() const { return m_pBackBuffer; }
    Texture* BoundTexture(uint32_t stage) const { return stage < MaxSamplers ? m_pTextures[stage] : nullptr; }
    uint32_t RenderStateValue(RenderState state) const { return m_RenderStates[state]; }
    uint32_t TextureStageValue(uint32_t stage, TextureStageState state) const { return m_StageStates[stage][state]; }
    uint32_t SamplerValue(uint32_t sampler, SamplerState state) const { return m_SamplerStates[sampler][state]; }
    const Matrix& TransformValue(uint32_t state) const;
    const Material& MaterialValue() const { return m_Material; }
    const Light* LightValue(uint32_t index) const;
    const Viewport& ViewportValue() const { return m_Viewport; }
    const Rect& ScissorValue() const { return m_Scissor; }
    // The layout of the declaration or FVF code in force; false when none.
    bool CurrentVertexLayout(VertexLayout* layout) const;
    struct StreamBinding {
        VertexBuffer* pBuffer;
        uint32_t uOffset;
        uint32_t uStride;
    };
    const StreamBinding& Stream(uint32_t index) const { return m_Streams[index]; }
    IndexBuffer* CurrentIndices() const { return m_pIndices; }
    bool CursorVisible() const { return m_bCursorVisible; }
    // The effect whose pass is begun (draws use its program), or null.
    Effect* ActiveEffect() const { return m_pActiveEffect; }

    // State every render state, stage, sampler, transform, light and binding
    // has on a new or reset device.
    static uint32_t InitialRenderState(RenderState state, bool autoDepth);
    static uint32_t InitialStageState(uint32_t stage, TextureStageState state);
    static uint32_t InitialSamplerState(SamplerState state);
    static Light DefaultLight();

protected:
    Device(const Caps& caps);
    virtual ~Device();

    // Called by the driver: validates the parameters and builds the implicit
    // surfaces. The backend has made its context before.
    Result Initialise(const PresentParameters& parameters);
    Result ValidatePresentParameters(const PresentParameters& parameters) const;
    // Tears everything down; backends call it first thing in their destructor.
    void Shutdown();

    // Backend hooks.
    virtual Result OnCreateSurface(Surface* surface) = 0;
    virtual Result OnCreateTexture(Texture* texture) = 0;
    virtual Result OnCreateBuffer(Buffer* buffer) = 0;
    virtual Result OnCreateQuery(Query* query) = 0;
    virtual Result OnCreateDeclaration(VertexDeclaration*) { return GFX_OK; }
    virtual Result OnCreateEffect(Effect*, std::string*) { return GFX_OK; }
    virtual Result OnEffectLostDevice(Effect*) { return GFX_OK; }
    virtual Result OnEffectResetDevice(Effect*) { return GFX_OK; }
    virtual bool SupportsQuery(QueryType type) const = 0;
    virtual bool SupportsTextureFormat(Format format, uint32_t usage) const;
    virtual void OnSurfaceUnlocked(Surface* surface, const Rect& area) = 0;
    virtual void OnBufferUnlocked(Buffer* buffer, uint32_t offset, uint32_t size, uint32_t flags) = 0;
    virtual void OnGenerateMips(Texture* texture) = 0;
    virtual Result OnClear(uint32_t flags, Colour colour, float z, uint32_t stencil, const Rect& area) = 0;
    virtual Result OnDraw(const DrawCall& call, const VertexLayout& layout) = 0;
    virtual Result OnPresent() = 0;
    virtual Result OnReset(const PresentParameters& parameters) = 0;
    virtual Result OnReadRenderTarget(Surface* source, Surface* destination) = 0;
    virtual Result OnReadFrontBuffer(Surface* destination) = 0;
    virtual Result OnStretchRect(Surface* source, const Rect& sourceRect, Surface* destination, const Rect& destRect,
                                 StretchFilter filter) = 0;
    virtual Result OnColorFill(Surface* surface, const Rect& rect, Colour colour) = 0;
    virtual Result OnQueryIssue(Query* query, uint32_t flags) = 0;
    virtual Result OnQueryGetData(Query* query, uint32_t flags) = 0;
    virtual void OnBeginScene() {}
    virtual void OnEndScene() {}
    virtual void OnSetCursorProperties(uint32_t, uint32_t, Surface*) {}
    virtual void OnSetCursorPosition(int32_t, int32_t) {}
    virtual void OnShowCursor(bool) {}
    virtual Result CooperativeLevel() const { return GFX_OK; }
    // A backend that keeps pixel memory for render targets (the null device).
    virtual bool KeepsRenderTargetMemory() const { return false; }
    // Whether the back buffer can have this multisampling (none by default).
    virtual bool AcceptsMultiSample(MultiSampleType type, uint32_t quality) const {
        return type == MULTISAMPLE_NONE && quality == 0;
    }

    // Surfaces the backend sees through.
    Surface* m_pBackBuffer;
    Surface* m_pAutoDepthStencil;
    PresentParameters m_Present;
    Caps m_Caps;
    uint32_t m_uResetCount;
    uint32_t m_uPresentCount;

private:
    friend class Resource;
    friend class Surface;
    friend class Texture;
    friend class Buffer;
    friend class Query;
    friend class Effect;

    void Track(Resource* resource);
    void Untrack(Resource* resource);
    void SetInitialState();
    void ReleaseBindings();
    Result CreateImplicitSurfaces();
    Result CheckDraw(PrimitiveType type, uint32_t primitiveCount, VertexLayout* layout) const;
    Rect ClearArea() const;
    Result NewSurface(Surface* surface);
    // Tracks a new resource and lets the backend create it: on refusal the
    // resource goes again and *out is left alone; otherwise *out (when
    // given) receives it.
    template <class R, class OnCreate> Result Adopt(R* resource, OnCreate onCreate, R** out) {
        Track(resource);
        const Result result = onCreate(resource);
        if (Failed(result)) {
            resource->Release();
            return result;
        }
        if (out) *out = resource;
        return GFX_OK;
    }

    Resource* m_pLiveHead;
    bool m_bInScene;
    bool m_bResetFailed;
    bool m_bCursorVisible;

    uint32_t m_RenderStates[RenderStateCount];
    uint32_t m_StageStates[MaxTextureStages][TextureStageStateCount];
    uint32_t m_SamplerStates[MaxSamplers][SamplerStateCount];
    Texture* m_pTextures[MaxSamplers];
    Matrix m_View, m_Projection;
    Matrix m_TextureMatrices[8];
    Matrix m_World[MaxWorldMatrices];
    struct LightSlot {
        Light light;
        bool bEnabled;
    };
    std::vector<LightSlot> m_Lights; // grows to the highest index set
    Material m_Material;
    Viewport m_Viewport;
    Rect m_Scissor;
    uint32_t m_uFVF;
    VertexDeclaration* m_pDeclaration;
    StreamBinding m_Streams[MaxStreams];
    IndexBuffer* m_pIndices;
    Surface* m_pRenderTarget;
    Surface* m_pDepthStencil;
    Effect* m_pActiveEffect;
};

// The graphics system of the machine: adapters, their modes and capabilities,
// and device creation. Adapter 0 is the only adapter.
class Driver {
public:
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    virtual ~Driver() = default;
    uint32_t Release();

    virtual uint32_t GetAdapterCount() const { return 1; }
    virtual Result GetAdapterIdentifier(uint32_t adapter, uint32_t flags, AdapterIdentifier* identifier) = 0;
    virtual uint32_t GetAdapterModeCount(uint32_t adapter, Format format) = 0;
    virtual Result EnumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* mode) = 0;
    virtual Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) = 0;
    virtual Result GetDeviceCaps(uint32_t adapter, DeviceType type, Caps* caps) = 0;
    virtual Result CheckDeviceMultiSampleType(uint32_t adapter, DeviceType type, Format format, bool windowed,
                                              MultiSampleType multiSample, uint32_t* qualityLevels) = 0;
    virtual Result CreateDevice(uint32_t adapter, DeviceType type, void* focusWindow, uint32_t behaviour,
                                PresentParameters* parameters, Device** device) = 0;

protected:
    Driver() = default;
};

// The capabilities both backends report: fixed-function hardware of eight
// stages and lights, and shader model 2.0: both run effects (Effect.h).
Caps DefaultCaps();

} // namespace Platform::Graphics
