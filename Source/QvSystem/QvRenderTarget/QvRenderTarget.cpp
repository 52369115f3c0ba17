/*
 * Creates the textures that seven kinds of render pass draw into, and runs those passes. Each
 * CreateType records size and options on the new Type, and the Type's Create turns them into a
 * texture of the right format through CreateTexture. Each Render then brackets its work with
 * BeginTarget and EndTarget: the target is cleared, view data the pass needs goes into the shared
 * QvSceneView, and scene walkers do the drawing. A Type without a texture skips its pass entirely.
 */
#include "QvSystem/QvRenderTarget/QvRenderTarget.h"

#include <cstdio>

#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvScene/QvSceneView.h"

using namespace Platform::Graphics;

QvSceneTextureSystem QvSceneTexture;
QvBlackTextureSystem QvBlackTexture;
QvUnlitTextureSystem QvUnlitTexture;
QvShadowTextureSystem QvShadowTexture;
QvProjectionTextureSystem QvProjectionTexture;
QvReflectionTextureSystem QvReflectionTexture;
QvRefractionTextureSystem QvRefractionTexture;
// The seven kinds take consecutive leak-dump orders, base + 0 to base + 6, so no two share one; an
// added kind needs a number of its own.
QV_REGISTER_LEAK_DUMP(QvSceneTexture, QvLeakOrder_RenderTarget + 0);
QV_REGISTER_LEAK_DUMP(QvBlackTexture, QvLeakOrder_RenderTarget + 1);
QV_REGISTER_LEAK_DUMP(QvUnlitTexture, QvLeakOrder_RenderTarget + 2);
QV_REGISTER_LEAK_DUMP(QvShadowTexture, QvLeakOrder_RenderTarget + 3);
QV_REGISTER_LEAK_DUMP(QvProjectionTexture, QvLeakOrder_RenderTarget + 4);
QV_REGISTER_LEAK_DUMP(QvReflectionTexture, QvLeakOrder_RenderTarget + 5);
QV_REGISTER_LEAK_DUMP(QvRefractionTexture, QvLeakOrder_RenderTarget + 6);

namespace {

// Alpha is the top byte, so both clear colours are fully opaque.
constexpr uint32_t c_uOpaqueBlack = 0xFF000000u;
constexpr uint32_t c_uOpaqueWhite = 0xFFFFFFFFu;

// Four 16-bit float channels take 8 bytes a texel against 4 for the 8-bit format: a 1024 x 1024
// target grows from 4 MB to 8 MB.
Format ColourFormat(bool highPrecision) { return highPrecision ? FMT_A16B16G16R16F : FMT_A8R8G8B8; }

void Walk(QvSceneWalk walk) { QvSceneView.Walk(walk); }

// Depth writes off around the walk.
void WalkWithoutDepthWrites(QvSceneWalk walk) {
    // Translucent things must not hide what is drawn after them, so they leave no depth. Writes
    // are afterwards switched on, not put back to an earlier state, so this expects them to be on
    // when called.
    QvGraph9.SetZWriteEnable(false);
    Walk(walk);
    QvGraph9.SetZWriteEnable(true);
}

// The selected light matrices take the Type's.
void StoreLightMatrices(const QvLightViewMatrices& matrices) {
    // Has to run before the walk that draws with these matrices.
    QvSceneView.StoreLightMatrices(matrices.m_View, matrices.m_Projection);
}

} // namespace

// Keeps the texture in m_pTexture only on success; a Type handed out by a failed call is released
// here. Expects m_pTexture to be empty, as the assignment releases nothing.
template <class TType, class TSystem, TSystem& System>
bool QvRenderTextureRecord<TType, TSystem, System>::CreateTexture(Format format) {
    // The fixed text takes 29 characters, so beyond the Type's own name 35 bytes remain for the
    // kind name and terminator. A longer result is cut by snprintf, not written past the end.
    char name[c_iQvNameSize + 64]; // cut to a Type name's length when stored
    std::snprintf(name, sizeof name, "QvTexture Type (for %s Type \"%s\")", TSystem::c_szKind, this->m_szName);
    QvTextureType* texture = nullptr;
    if (!QvTexture.CreateRenderTargetType(texture, name, m_uWidth, m_uHeight, format, true)) {
        if (texture) texture->Release();
        return false;
    }
    m_pTexture = texture;
    return true;
}

// False means there is no texture and nothing was begun, so the caller must return without
// EndTarget. The clear follows BeginScene so that it falls on this target, and resets depth too,
// so nothing from the previous pass hides new drawing.
template <class TType, class TSystem, TSystem& System>
bool QvRenderTextureRecord<TType, TSystem, System>::BeginTarget(uint32_t colour) {
    if (!m_pTexture) return false;
    m_pTexture->BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, colour);
    return true;
}

template <class TType, class TSystem, TSystem& System>
void QvRenderTextureRecord<TType, TSystem, System>::EndTarget() {
    if (m_pTexture) m_pTexture->EndScene();
}

// The member templates are defined in this .cpp, so other sources can link to them only through
// these instantiations. They must stay below the definitions, and a new kind needs its own line.
template struct QvRenderTextureRecord<QvSceneTextureType, QvSceneTextureSystem, QvSceneTexture>;
template struct QvRenderTextureRecord<QvBlackTextureType, QvBlackTextureSystem, QvBlackTexture>;
template struct QvRenderTextureRecord<QvUnlitTextureType, QvUnlitTextureSystem, QvUnlitTexture>;
template struct QvRenderTextureRecord<QvShadowTextureType, QvShadowTextureSystem, QvShadowTexture>;
template struct QvRenderTextureRecord<QvProjectionTextureType, QvProjectionTextureSystem, QvProjectionTexture>;
template struct QvRenderTextureRecord<QvReflectionTextureType, QvReflectionTextureSystem, QvReflectionTexture>;
template struct QvRenderTextureRecord<QvRefractionTextureType, QvRefractionTextureSystem, QvRefractionTexture>;

// Changes the stored projection only; it reaches the scene view at the next Render of the Type.
// zNear must be above 0 and differ from zFar for a usable perspective matrix.
void QvLightViewMatrices::SetProjection(float fovY, float aspect, float zNear, float zFar) {
    QvMat4PerspectiveFovLH(m_Projection, fovY, aspect, zNear, zFar);
}

// The line from eye to at must have a length and not run along the up vector, or the view has no
// sideways axis. With up at its default (0, 0, 1), eye (0, 0, 10) and at (0, 0, 0) is such a case.
void QvLightViewMatrices::SetView(const QvVec3& eye, const QvVec3& at) {
    QvMat4LookAtLH(m_View, eye, at, QvSceneView.UpVector());
}

// ---------------------------------------------------------------------------
// Creation.

bool QvSceneTextureSystem::CreateType(QvSceneTextureType*& out, const char* name, uint32_t width, uint32_t height,
                                      bool highPrecision) {
    // The lambda fills in the new Type's fields; Create reads them, so they have to be set before
    // it runs.
    return QvCreateRenderTextureType(*this, out, name, [&](QvSceneTextureType& t) {
        t.m_uWidth = width;
        t.m_uHeight = height;
        t.m_bHighPrecision = highPrecision;
    });
}
bool QvBlackTextureSystem::CreateType(QvBlackTextureType*& out, const char* name, uint32_t width, uint32_t height,
                                      bool highPrecision) {
    return QvCreateRenderTextureType(*this, out, name, [&](QvBlackTextureType& t) {
        t.m_uWidth = width;
        t.m_uHeight = height;
        t.m_bHighPrecision = highPrecision;
    });
}
bool QvUnlitTextureSystem::CreateType(QvUnlitTextureType*& out, const char* name, uint32_t width, uint32_t height) {
    return QvCreateRenderTextureType(*this, out, name, [&](QvUnlitTextureType& t) {
        t.m_uWidth = width;
        t.m_uHeight = height;
    });
}
bool QvShadowTextureSystem::CreateType(QvShadowTextureType*& out, const char* name, uint32_t width, uint32_t height,
                                       bool noTexture) {
    // No precision option is taken, because the shadow format is fixed in Create.
    return QvCreateRenderTextureType(*this, out, name, [&](QvShadowTextureType& t) {
        t.m_uWidth = width;
        t.m_uHeight = height;
        t.m_bNoTexture = noTexture;
    });
}
bool QvProjectionTextureSystem::CreateType(QvProjectionTextureType*& out, const char* name, uint32_t width,
                                           uint32_t height, bool highPrecision) {
    return QvCreateRenderTextureType(*this, out, name, [&](QvProjectionTextureType& t) {
        t.m_uWidth = width;
        t.m_uHeight = height;
        t.m_bHighPrecision = highPrecision;
    });
}
bool QvReflectionTextureSystem::CreateType(QvReflectionTextureType*& out, const char* name, uint32_t width,
                                           uint32_t height, bool highPrecision, bool noTexture) {
    return QvCreateRenderTextureType(*this, out, name, [&](QvReflectionTextureType& t) {
        t.m_uWidth = width;
        t.m_uHeight = height;
        t.m_bHighPrecision = highPrecision;
        t.m_bNoTexture = noTexture;
    });
}
bool QvRefractionTextureSystem::CreateType(QvRefractionTextureType*& out, const char* name, uint32_t width,
                                           uint32_t height, bool highPrecision) {
    return QvCreateRenderTextureType(*this, out, name, [&](QvRefractionTextureType& t) {
        t.m_uWidth = width;
        t.m_uHeight = height;
        t.m_bHighPrecision = highPrecision;
    });
}

bool QvSceneTextureType::Create() { return CreateTexture(ColourFormat(m_bHighPrecision)); }
bool QvBlackTextureType::Create() { return CreateTexture(ColourFormat(m_bHighPrecision)); }
bool QvUnlitTextureType::Create() { return CreateTexture(FMT_A8R8G8B8); }
// With m_bNoTexture set, creation succeeds without a texture, and Render later returns at
// BeginTarget. Otherwise the target is a single 32-bit float channel.
bool QvShadowTextureType::Create() { return m_bNoTexture || CreateTexture(FMT_R32F); }
bool QvProjectionTextureType::Create() { return CreateTexture(ColourFormat(m_bHighPrecision)); }
bool QvReflectionTextureType::Create() { return m_bNoTexture || CreateTexture(ColourFormat(m_bHighPrecision)); }
bool QvRefractionTextureType::Create() { return CreateTexture(ColourFormat(m_bHighPrecision)); }

// ---------------------------------------------------------------------------
// The passes.

void QvSceneTextureType::Render(uint32_t clearColour) {
    if (!BeginTarget(clearColour)) return;
    // Without a current scene the target is still cleared, so it shows the clear colour rather
    // than an old image.
    if (QvScene.m_pCurrentType) QvScene.m_pCurrentType->Render();
    EndTarget();
}

void QvBlackTextureType::Render() {
    if (!BeginTarget(c_uOpaqueBlack)) return;
    Walk(QvSceneWalk_BlackSolids);
    EndTarget();
}

// Starts from white where the black pass starts from black, so texels no solid covers stay white.
void QvUnlitTextureType::Render() {
    if (!BeginTarget(c_uOpaqueWhite)) return;
    Walk(QvSceneWalk_UnlitSolids);
    EndTarget();
}

// In the one-channel float target the white clear becomes 1.0, the value left wherever no solid is
// drawn. The matrices are stored only after BeginTarget succeeds, so a Type without a texture
// leaves the scene view untouched.
void QvShadowTextureType::Render() {
    if (!BeginTarget(c_uOpaqueWhite)) return;
    StoreLightMatrices(*this);
    Walk(QvSceneWalk_ShadowSolids);
    EndTarget();
}

// Same order as the shadow pass: the Type's own light matrices must be in place before the solids
// are walked.
void QvProjectionTextureType::Render() {
    if (!BeginTarget(c_uOpaqueWhite)) return;
    StoreLightMatrices(*this);
    Walk(QvSceneWalk_ProjectionSolids);
    EndTarget();
}

void QvReflectionTextureType::Render(uint32_t clearColour) {
    if (!BeginTarget(clearColour)) return;
    // Read once, so setting and clearing fog stay paired even if the scene's switch changes during
    // the walks.
    bool fog = QvSceneView.FogEnabled();
    if (fog) QvSceneView.SetFogStates();
    // Both walks must lie between BeginReflection and EndReflection, or they would draw with the
    // unmirrored view and normal culling. Solids go first so that their depth can hide
    // translucents behind them.
    QvSceneView.BeginReflection(m_Plane);
    Walk(QvSceneWalk_ReflectionSolids);
    WalkWithoutDepthWrites(QvSceneWalk_ReflectionTranslucents);
    QvSceneView.EndReflection();
    if (fog) QvSceneView.ClearFogStates();
    EndTarget();
}

void QvRefractionTextureType::Render(uint32_t clearColour) {
    if (!BeginTarget(clearColour)) return;
    bool fog = QvSceneView.FogEnabled();
    if (fog) QvSceneView.SetFogStates();
    // Unlike reflection, this has no closing call: the camera's view isn't mirrored here, and the
    // plane stays in the scene view after the pass.
    QvSceneView.SetRefractionPlane(m_Plane);
    Walk(QvSceneWalk_RefractionSolids);
    WalkWithoutDepthWrites(QvSceneWalk_RefractionTranslucents);
    if (fog) QvSceneView.ClearFogStates();
    EndTarget();
}
