#pragma once
// The engine's graphics system: creates the one device for the main window from
// the engine configuration, puts it into the engine's default state, presents
// frames, brings a lost device back by invalidating and restoring every kind
// that holds device resources (in a fixed order), and saves screenshots. Every
// other engine kind reaches the device through m_pD3DDevice. Beside that, a
// thin layer of named state setters and getters, draw calls, viewport and
// scissor in virtual-screen units, state presets and the default-state check.
//
// Main thread only.
#include <cstdint>

#include "Platform/Graphics/Device/Device.h"
#include "QvSystem/QvMaths/QvMaths.h"

// The kinds holding device resources, in the order a reset invalidates and
// restores them.
enum QvGraph9ResetKind : int {
    QvGraph9Reset_Query,
    QvGraph9Reset_Texture,
    QvGraph9Reset_VertDecl,
    QvGraph9Reset_Effect,
    QvGraph9Reset_WindowsFont,
    QvGraph9Reset_Sprite,
    QvGraph9Reset_Line2D,
    QvGraph9Reset_Particle2D,
    QvGraph9Reset_DynMesh2D,
    QvGraph9Reset_Line,
    QvGraph9Reset_Fragment,
    QvGraph9Reset_Particle,
    QvGraph9Reset_BillBoard,
    QvGraph9Reset_DynMesh,
    QvGraph9Reset_Decal, // after the dynamic meshes it refills
    QvGraph9Reset_Count
};

// A kind's two device-reset walkers (each visits the kind's list from its head).
struct QvGraph9ResetWalkers {
    bool (*pfnInvalidate)();
    bool (*pfnRestore)();
};

// What the graphics system needs of the engine's window (QvWindows by default;
// tests put their own in). A missing entry means: no window (the GL backend
// then makes a hidden one of its own), focus taken as given, no messages.
struct QvGraph9WindowLink {
    void* (*pfnMainWindow)();     // the native window the device presents into
    bool (*pfnHasFocus)();        // the main window has the keyboard focus
    bool (*pfnProcessMessage)();  // handles one pending message; false when none
    void (*pfnProcessMessages)(); // handles every pending message
    bool (*pfnQuitRequested)();   // the program has been asked to end
};

// The render states of the default state, in the order they are set:
// (engine name, device state, kind, default value, default's engine text).
// Kinds: B a byte passed as 0 or 1, U a 32-bit value, F a float passed as its bits.
#define QVGRAPH9_RENDER_STATES(X)                                                       \
    X(ScissorTestEnable, RS_SCISSORTESTENABLE, B, 0, "false")                          \
    X(FillMode, RS_FILLMODE, U, 3, "Fill_Solid")                                         \
    X(ShadeMode, RS_SHADEMODE, U, 2, "Shade_Gouraud")                                    \
    X(CullMode, RS_CULLMODE, U, 1, "Cull_None")                                          \
    X(Lighting, RS_LIGHTING, B, 0, "false")                                              \
    X(Ambient, RS_AMBIENT, U, 0x00000000u, "0x00000000")                                 \
    X(SpecularEnable, RS_SPECULARENABLE, B, 0, "false")                                  \
    X(ColorVertex, RS_COLORVERTEX, B, 1, "true")                                         \
    X(EmissiveMaterialSource, RS_EMISSIVEMATERIALSOURCE, U, 0, "MCS_Material")           \
    X(AmbientMaterialSource, RS_AMBIENTMATERIALSOURCE, U, 0, "MCS_Material")             \
    X(DiffuseMaterialSource, RS_DIFFUSEMATERIALSOURCE, U, 0, "MCS_Material")             \
    X(SpecularMaterialSource, RS_SPECULARMATERIALSOURCE, U, 0, "MCS_Material")           \
    X(BlendOp, RS_BLENDOP, U, 1, "BlendOp_Add")                                          \
    X(SrcBlend, RS_SRCBLEND, U, 5, "Blend_SrcAlpha")                                     \
    X(DestBlend, RS_DESTBLEND, U, 6, "Blend_InvSrcAlpha")                                \
    X(AlphaBlendEnable, RS_ALPHABLENDENABLE, B, 1, "true")                               \
    X(AlphaTestEnable, RS_ALPHATESTENABLE, B, 0, "false")                                \
    X(AlphaFunc, RS_ALPHAFUNC, U, 7, "Cmp_GreaterEqual")                                 \
    X(AlphaRef, RS_ALPHAREF, U, 0, "0")                                                  \
    X(ZEnable, RS_ZENABLE, B, 1, "true")                                                 \
    X(ZWriteEnable, RS_ZWRITEENABLE, B, 1, "true")                                       \
    X(ZFunc, RS_ZFUNC, U, 4, "Cmp_LessEqual")                                            \
    X(DepthBias, RS_DEPTHBIAS, F, 0.0f, "0.0f")                                          \
    X(SlopeScaleDepthBias, RS_SLOPESCALEDEPTHBIAS, F, 0.0f, "0.0f")                      \
    X(StencilEnable, RS_STENCILENABLE, B, 0, "false")                                    \
    X(StencilFail, RS_STENCILFAIL, U, 1, "StencilOp_Keep")                               \
    X(StencilZFail, RS_STENCILZFAIL, U, 1, "StencilOp_Keep")                             \
    X(StencilPass, RS_STENCILPASS, U, 1, "StencilOp_Keep")                               \
    X(StencilFunc, RS_STENCILFUNC, U, 8, "Cmp_Always")                                   \
    X(StencilRef, RS_STENCILREF, U, 1, "1")                                              \
    X(StencilMask, RS_STENCILMASK, U, 0xFFFFFFFFu, "0xFFFFFFFF")                         \
    X(StencilWriteMask, RS_STENCILWRITEMASK, U, 0xFFFFFFFFu, "0xFFFFFFFF")               \
    X(PointSpriteEnable, RS_POINTSPRITEENABLE, B, 0, "false")                            \
    X(PointScaleEnable, RS_POINTSCALEENABLE, B, 1, "true")                               \
    X(PointSizeMax, RS_POINTSIZE_MAX, F, 64.0f, "64.0f")                                 \
    X(PointSizeMin, RS_POINTSIZE_MIN, F, 0.0f, "0.0f")                                   \
    X(PointSize, RS_POINTSIZE, F, 1.0f, "1.0f")                                          \
    X(PointScaleA, RS_POINTSCALE_A, F, 1.0f, "1.0f")                                     \
    X(PointScaleB, RS_POINTSCALE_B, F, 0.0f, "0.0f")                                     \
    X(PointScaleC, RS_POINTSCALE_C, F, 0.0f, "0.0f")                                     \
    X(FogEnable, RS_FOGENABLE, B, 0, "false")                                            \
    X(FogTableMode, RS_FOGTABLEMODE, U, 3, "Fog_Linear")                                 \
    X(FogColor, RS_FOGCOLOR, U, 0x00000000u, "0x00000000")                               \
    X(FogStart, RS_FOGSTART, F, 0.0f, "0.0f")                                            \
    X(FogEnd, RS_FOGEND, F, 1.0f, "1.0f")                                                \
    X(TextureFactor, RS_TEXTUREFACTOR, U, 0xFFFFFFFFu, "0xFFFFFFFF")                     \
    X(VertexBlend, RS_VERTEXBLEND, U, 0, "VertBlend_Disable")                            \
    X(IndexedVertexBlendEnable, RS_INDEXEDVERTEXBLENDENABLE, B, 0, "false")

// Further device states the drawing kinds set one by one (not part of the
// default-state table or its check).
#define QVGRAPH9_EXTRA_RENDER_STATES(X)                                                 \
    X(NormalizeNormals, RS_NORMALIZENORMALS, B)                                          \
    X(BlendFactor, RS_BLENDFACTOR, U)                                                    \
    X(ColorWriteEnable, RS_COLORWRITEENABLE, U)                                          \
    X(FogDensity, RS_FOGDENSITY, F)

#define QVGRAPH9_TYPE_B bool
#define QVGRAPH9_TYPE_U uint32_t
#define QVGRAPH9_TYPE_F float

struct QvGraph9System {
    static constexpr int c_iMaxStages = 8;
    static constexpr int c_iMaxLights = 8;

    Platform::Graphics::AdapterIdentifier m_AdapterIdentifier;
    Platform::Graphics::Driver* m_pD3D;
    Platform::Graphics::Device* m_pD3DDevice;
    Platform::Graphics::Caps m_D3DCaps;
    Platform::Graphics::Surface* m_pBackBuffer;
    Platform::Graphics::Surface* m_pDepthStencilSurface;
    int32_t m_iDisplayModeCount;
    Platform::Graphics::DisplayMode* m_pDisplayModes;
    bool m_bFrameParity;
    // The multisampling the device could not give, reported once and then
    // left out (type, quality); 0, 0 while none was refused.
    int32_t m_iRefusedMultiSampleType = 0, m_iRefusedMultiSampleQuality = 0;

    QvGraph9WindowLink m_WindowLink;
    QvGraph9ResetWalkers m_ResetWalkers[QvGraph9Reset_Count];

    constexpr QvGraph9System();

    // ------------------------------------------------------------ the device
    bool InitSystem();
    void ReleaseSystem();
    void GetAdapterIdentifier();
    bool GetPresentParameters(Platform::Graphics::PresentParameters& parameters);
    // Whether the device can give the multisampling asked for (not when it
    // was refused before); RefuseMultiSample reports a refusal once.
    bool MultiSampleAvailable(const Platform::Graphics::PresentParameters& parameters);
    void RefuseMultiSample(int32_t type, int32_t quality);
    bool CreateFullScreenDisplayModeArray();
    void PickFullScreenDisplayMode();
    void SetSystemConfigurationParameters();
    void ResetRenderStates();
    void ResetLights();
    void ResetTextureStageStates();
    void ResetSamplerStates();
    bool IsDeviceNotReset();
    bool ResetSystem();
    bool Present();
    void SetBackBufferRenderTarget();
    bool IsMultiSampleSupported();
    bool SupportsMultiSampling() { return IsMultiSampleSupported(); }
    bool TakeScreenShot();

    // A kind's walkers for the device reset (null pointers: nothing to walk).
    void SetResetWalkers(QvGraph9ResetKind kind, bool (*invalidate)(), bool (*restore)());
    void SetWindowLink(const QvGraph9WindowLink& link) { m_WindowLink = link; }

    // ------------------------------------------------------------ render states
#define QVGRAPH9_DECLARE_STATE(name, state, kind, def, text) \
    void Set##name(QVGRAPH9_TYPE_##kind value);               \
    QVGRAPH9_TYPE_##kind Get##name();
    QVGRAPH9_RENDER_STATES(QVGRAPH9_DECLARE_STATE)
#undef QVGRAPH9_DECLARE_STATE
#define QVGRAPH9_DECLARE_EXTRA_STATE(name, state, kind) \
    void Set##name(QVGRAPH9_TYPE_##kind value);          \
    QVGRAPH9_TYPE_##kind Get##name();
    QVGRAPH9_EXTRA_RENDER_STATES(QVGRAPH9_DECLARE_EXTRA_STATE)
#undef QVGRAPH9_DECLARE_EXTRA_STATE

    // ------------------------------------------------------------ stages and samplers
    void SetTexture(uint32_t stage, Platform::Graphics::Texture* texture);
    void SetColorOp(uint32_t stage, uint32_t value);
    void SetColorArg1(uint32_t stage, uint32_t value);
    void SetColorArg2(uint32_t stage, uint32_t value);
    void SetAlphaOp(uint32_t stage, uint32_t value);
    void SetAlphaArg1(uint32_t stage, uint32_t value);
    void SetAlphaArg2(uint32_t stage, uint32_t value);
    uint32_t GetColorOp(uint32_t stage);
    uint32_t GetColorArg1(uint32_t stage);
    uint32_t GetColorArg2(uint32_t stage);
    uint32_t GetAlphaOp(uint32_t stage);
    uint32_t GetAlphaArg1(uint32_t stage);
    uint32_t GetAlphaArg2(uint32_t stage);
    void SetTexCoordIndex(uint32_t stage, uint32_t value);
    uint32_t GetTexCoordIndex(uint32_t stage);
    void SetBumpEnvMat00(uint32_t stage, float value);
    void SetBumpEnvMat01(uint32_t stage, float value);
    void SetBumpEnvMat10(uint32_t stage, float value);
    void SetBumpEnvMat11(uint32_t stage, float value);

    void SetMinFilter(uint32_t sampler, uint32_t value);
    void SetMagFilter(uint32_t sampler, uint32_t value);
    void SetMipFilter(uint32_t sampler, uint32_t value);
    void SetMaxAnisotropy(uint32_t sampler, uint32_t value);
    void SetAddressU(uint32_t sampler, uint32_t value);
    void SetAddressV(uint32_t sampler, uint32_t value);
    uint32_t GetMinFilter(uint32_t sampler);
    uint32_t GetMagFilter(uint32_t sampler);
    uint32_t GetMipFilter(uint32_t sampler);
    uint32_t GetMaxAnisotropy(uint32_t sampler);
    uint32_t GetAddressU(uint32_t sampler);
    uint32_t GetAddressV(uint32_t sampler);

    // ------------------------------------------------------------ lights, material, transforms
    void SetLight(uint32_t index, const Platform::Graphics::Light& light);
    void SetLightEnable(uint32_t index, bool enable);
    bool GetLightEnable(uint32_t index);
    void SetMaterial(const Platform::Graphics::Material& material);
    void GetMaterial(Platform::Graphics::Material& material);

    void SetWorldTransform(const QvMat4& matrix);
    void SetViewTransform(const QvMat4& matrix);
    void SetProjectionTransform(const QvMat4& matrix);
    void GetWorldTransform(QvMat4& matrix);
    void GetViewTransform(QvMat4& matrix);
    void GetProjectionTransform(QvMat4& matrix);
    void SetWorldMatrix(uint32_t index, const QvMat4& matrix);
    void GetWorldMatrix(uint32_t index, QvMat4& matrix);

    // ------------------------------------------------------------ drawing
    void DrawPointList(uint32_t count);
    void DrawLineList(uint32_t count);
    void DrawTriangleList(uint32_t count);
    void DrawTriangleStrip(uint32_t count);
    void DrawIndexedTriangleList(uint32_t vertexCount, uint32_t triangleCount);
    void BeginScene();
    void EndScene();
    void Clear(uint32_t flags, uint32_t colour);

    // ------------------------------------------------------------ rectangles (virtual-screen units)
    void SetViewport(float x, float y, float width, float height);
    void SetScissorRect(float left, float top, float right, float bottom);
    // The full viewport kept in the configuration.
    void RestoreViewport();

    // ------------------------------------------------------------ presets
    void SetBlendAlpha();
    void SetBlendAlphaAdditive();
    void SetBlendAdditive();
    void SetSolidNoCull();
    void SetSolidNoCullScissor();
    void SetSolidCullCW();
    void SetSolidCullCCW();
    void SetWireframeNoCull();
    void SetWireframeCullCW();
    void SetWireframeCullCCW();
    void SetDepthOffStencilOff();
    void SetDepthOffStencilOn();
    void SetDepthReadOnlyStencilOff();
    void SetDepthReadOnlyStencilOn();
    void SetDepthOnStencilOff();
    void EnableScissorTest() { SetSolidNoCullScissor(); }
    void DisableScissorTest() { SetSolidNoCull(); }

    // ------------------------------------------------------------ display modes
    int32_t GetDisplayModeCount() const { return m_iDisplayModeCount; }
    // 0 for an index outside the list.
    uint32_t GetDisplayModeWidth(int32_t index) const;
    uint32_t GetDisplayModeHeight(int32_t index) const;

    static uint32_t PackVectorToColour(float x, float y, float z, float a);

    // ------------------------------------------------------------ default-state check
    void CheckSystemDefaults(const char* location);
    void CheckViewportDefaults(const char* location);
    void CheckRenderStateDefaults(const char* location);
    void CheckLightEnableDefaults(const char* location);
    void CheckTextureStageStateDefaults(const char* location);
    void CheckSamplerStateDefaults(const char* location);
};

extern QvGraph9System QvGraph9;

// The walkers of the device's own vertex declarations; every other kind
// registers its own with SetResetWalkers when it makes its first Type.
bool QvGraph9_InvalidateVertDecls();
bool QvGraph9_RestoreVertDecls();

// The window link through QvWindows, and the cursor operations the device
// lends QvWindows while it exists.
void* QvGraph9_MainWindow();
bool QvGraph9_HasFocus();
bool QvGraph9_ProcessMessage();
void QvGraph9_ProcessMessages();
bool QvGraph9_QuitRequested();
void QvGraph9_LendCursorToWindow(bool lend);

constexpr QvGraph9System::QvGraph9System()
    : m_AdapterIdentifier{}, m_pD3D(nullptr), m_pD3DDevice(nullptr), m_D3DCaps{}, m_pBackBuffer(nullptr),
      m_pDepthStencilSurface(nullptr), m_iDisplayModeCount(0), m_pDisplayModes(nullptr), m_bFrameParity(false),
      m_WindowLink{&QvGraph9_MainWindow, &QvGraph9_HasFocus, &QvGraph9_ProcessMessage, &QvGraph9_ProcessMessages,
                   &QvGraph9_QuitRequested},
      m_ResetWalkers{} {
    m_ResetWalkers[QvGraph9Reset_VertDecl] = {&QvGraph9_InvalidateVertDecls, &QvGraph9_RestoreVertDecls};
}
