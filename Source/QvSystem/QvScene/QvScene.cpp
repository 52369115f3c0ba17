/*
 * Keeps per-kind linked lists of what one scene draws, and turns one scene into an ordered series
 * of drawing passes. A pass goes through Walk, which looks up the walk's kind order in a table and
 * calls the walker registered for each kind. The walkers get no argument and work from
 * QvScene.m_pCurrentType, so a scene has to be made current before its Render or RenderShadows is
 * called. The cull mode, the reflected view and the shadow matrix are shared state in the one
 * QvScene object: a pass sets them up before the walk that needs them. Changing the current scene
 * also hands its sound range to the sound kind and sets the listener again.
 */
#include "QvSystem/QvScene/QvScene.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvLight/QvLight.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

QvSceneSystem QvScene;
QV_REGISTER_LEAK_DUMP(QvScene, QvLeakOrder_Scene + 0);

namespace {

// The pointer goes into the scene Type itself: it shows later changes of the up vector and must
// not be kept beyond the Type's life.
const QvVec3* CurrentUpVector() { return QvScene.m_pCurrentType ? &QvScene.m_pCurrentType->m_vUpVector : nullptr; }

// The listener is the current camera: its position and its x axis.
void FollowCamera(const QvCameraInst* camera) {
    if (!camera) {
        QvSound.ClearListener();
        return;
    }
    const QvMat4& m = camera->m_CameraMatrix;
    QvSound.SetListener(camera->m_vPos, QvVec3{m.m[0][0], m.m[0][1], m.m[0][2]});
}

// The bool exists only so that its initialiser registers both callbacks during static
// initialisation; the comma expression gives it the value true.
[[maybe_unused]] const bool s_bCameraLinked = (QvCamera.SetSceneLink({&CurrentUpVector, &FollowCamera}), true);

// The kinds of each walk in the order the walk calls them.
struct WalkOrder {
    // Only the first iCount entries count. The rest are zero-filled, and zero is a valid kind
    // (Light), so the count must match the list.
    int iCount;
    QvSceneKind aKinds[9];
};
constexpr WalkOrder c_Glares = {1, {QvSceneKind_LightGlare}};
constexpr WalkOrder c_Beams = {1, {QvSceneKind_LightBeam}};
constexpr WalkOrder c_Solids = {
    5, {QvSceneKind_Mesh, QvSceneKind_Model, QvSceneKind_Skin, QvSceneKind_DynMesh, QvSceneKind_DynModel}};
constexpr WalkOrder c_SolidsAndLines = {
    6, {QvSceneKind_Mesh, QvSceneKind_Model, QvSceneKind_Skin, QvSceneKind_DynMesh, QvSceneKind_DynModel,
        QvSceneKind_Line}};
constexpr WalkOrder c_Translucents = {3, {QvSceneKind_Fragment, QvSceneKind_Particle, QvSceneKind_BillBoard}};
// The longest order, which sets the size of aKinds; a longer one needs a larger array.
constexpr WalkOrder c_StencilShadow = {
    9, {QvSceneKind_Model, QvSceneKind_Skin, QvSceneKind_DynModel, QvSceneKind_DynMesh, QvSceneKind_Mesh,
        QvSceneKind_Line, QvSceneKind_Fragment, QvSceneKind_Particle, QvSceneKind_BillBoard}};
// In QvSceneWalk order.
constexpr WalkOrder c_aWalkOrders[QvSceneWalk_Count] = {
    c_Glares,          c_Glares,        c_Beams,           c_Solids,         {1, {QvSceneKind_Line}},
    c_Glares,          c_Translucents,  c_Glares,          c_Beams,          c_Solids,
    c_Solids,          c_Solids,        c_Solids,          c_SolidsAndLines, c_Translucents,
    c_SolidsAndLines,  c_Translucents,  c_StencilShadow,
};

struct ShadowRectVertex {
    float x, y, z, rhw;
    uint32_t colour;
};
// The corners are copied into the vertex buffer as raw bytes, so the struct's size must equal the
// buffer's stride.
static_assert(sizeof(ShadowRectVertex) == c_uQvStride_PosRHWCol);

} // namespace

// ---------------------------------------------------------------------------
// Lists.

bool QvSceneList::Add(void* inst) {
    QvSceneNode* node = new (std::nothrow) QvSceneNode{inst, nullptr};
    if (!node) return false;
    QvRecordList<QvSceneNode>::Append(m_pHead, m_pTail, node);
    ++m_iCount;
    return true;
}

// Searches from the head and takes out one node, so an Inst added twice stays listed once. It must
// not remove the Inst that a ForEach is visiting: ForEach reads the node's next pointer after the
// visit returns, and the node would be freed by then.
bool QvSceneList::Remove(const void* inst) {
    for (QvSceneNode* n = m_pHead; n; n = n->m_pNext) {
        if (n->m_pInst != inst) continue;
        QvRecordList<QvSceneNode>::Unlink(m_pHead, m_pTail, n);
        delete n;
        --m_iCount;
        return true;
    }
    return false;
}

// Frees the nodes only, not the Insts. The tail is stale while the loop runs and is reset with the
// count at the end, so that a later Add starts from an empty list.
void QvSceneList::Clear() {
    while (QvSceneNode* n = m_pHead) {
        m_pHead = n->m_pNext;
        delete n;
    }
    m_pTail = nullptr;
    m_iCount = 0;
}

// Defines one Add and Remove pair per entry of QV_SCENE_KINDS: X(Light, QvLightInst) gives
// AddLightInst and RemoveLightInst over m_Lists[QvSceneKind_Light]. A new kind needs only its
// entry in that list to get both.
#define QV_SCENE_DEFINE_ADD_REMOVE(kind, inst)                                                                      \
    bool QvSceneType::Add##kind##Inst(inst* i) {                                                                     \
        if (m_Lists[QvSceneKind_##kind].Add(i)) return true;                                                        \
        QvDebug.Message("[QvScene] (Type Add" #kind "Inst) Adding " #kind "Inst to QvScene Type \"%s\" failed!",    \
                        m_szName);                                                                                   \
        return false;                                                                                                \
    }                                                                                                                \
    bool QvSceneType::Remove##kind##Inst(inst* i) {                                                                  \
        if (m_Lists[QvSceneKind_##kind].Remove(i)) return true;                                                     \
        QvDebug.Message("[QvScene] (Type Remove" #kind "Inst) failed!");                                             \
        return false;                                                                                                \
    }
QV_SCENE_KINDS(QV_SCENE_DEFINE_ADD_REMOVE)
#undef QV_SCENE_DEFINE_ADD_REMOVE

// ---------------------------------------------------------------------------
// Scene Types.

QvSceneType::~QvSceneType() {
    for (QvSceneList& list : m_Lists) list.Clear();
    // Without this m_pCurrentType would dangle and the next Walk would read a destroyed scene.
    if (QvScene.m_pCurrentType == this) QvScene.SetCurrentType(nullptr);
}

bool QvSceneType::Load() {
    return QvScene.LoadTypeFile(*this, [] { return true; });
}

bool QvSceneType::Save() const {
    return QvScene.SaveTypeFile(*this, [] { return true; });
}

void QvSceneType::SetLights() {
    const QvSceneList& lights = m_Lists[QvSceneKind_Light];
    // Every light loses its slot number first, so that a disabled light, or one beyond the limit,
    // does not keep a number from an earlier call.
    lights.ForEach<QvLightInst>([](QvLightInst& light) { light.m_iSlot = -1; });
    int32_t next = 0;
    lights.ForEach<QvLightInst>([&](QvLightInst& light) {
        if (!light.m_bEnabled || next >= QvLightSystem::c_iMaxSlots) return;
        if (!light.SetLight(next) && !m_bReportedRefusedLight) {
            m_bReportedRefusedLight = true;
            QvDebug.Message("[QvScene] (Type SetLights) The device refused light \"%s\" in slot %d (for QvScene Type "
                            "\"%s\")!",
                            light.m_szName, next, m_szName);
        }
        // A refused light still uses up its slot. With lights enabled, disabled, enabled, the
        // first is offered slot 0 and the third slot 1, and clearing starts at slot 2.
        ++next;
    });
    for (int32_t s = next; s < QvLightSystem::c_iMaxSlots; ++s) QvLight.ClearSlot(s);
}

void QvSceneType::SetFogStates() const {
    QvGraph9.SetFogEnable(m_bFogEnable);
    QvGraph9.SetFogColor(m_uFogCol);
    QvGraph9.SetFogEnd(m_fFogEnd);
}

// The sums are neither averaged nor clamped; w holds the count for whoever wants to divide. Two
// enabled lights with red 0.5 and 0.75 give x = 1.25 and w = 2, and no enabled light gives all
// zeros.
void QvSceneType::CalcAmbientFromLights() {
    QvVec4 sum = {0, 0, 0, 0};
    m_Lists[QvSceneKind_Light].ForEach<QvLightInst>([&](QvLightInst& light) {
        if (!light.m_bEnabled) return;
        sum = {sum.x + light.m_Light.Diffuse.r, sum.y + light.m_Light.Diffuse.g, sum.z + light.m_Light.Diffuse.b,
               sum.w + 1.0f};
    });
    m_AmbientCol = sum;
}

void QvSceneType::SetSoundRange(float range) {
    m_fSoundRange = range;
    if (QvScene.m_pCurrentType == this) QvSound.SetAudibleRange(range);
}

// The screen size and m_uShadowCol are baked into the vertices here, so a later change of either
// shows only after another call. Calling again is allowed, as the old buffer and effect are
// released first.
bool QvSceneType::CreateShadowRect() {
    ReleaseShadowRect();
    char name[c_iQvNameSize + 64];
    std::snprintf(name, sizeof name, "ShadowRect QvVertBuf Inst (for QvScene Type \"%s\")", m_szName);
    if (!QvVertBuf.CreateInst(m_pShadowRectVertBuf, 4, c_uQvStride_PosRHWCol, c_uQvFVF_PosRHWCol, USAGE_WRITEONLY,
                              POOL_MANAGED, name))
        return false;
    const float w = (float)QvConfig.ScreenWidth, h = (float)QvConfig.ScreenHeight;
    // Triangle strip order: top right, top left, bottom right, bottom left. The positions are
    // already in pixels, with rhw 1, so no transform applies to them.
    const ShadowRectVertex corners[4] = {{w, 0, 1, 1, m_uShadowCol},
                                         {0, 0, 1, 1, m_uShadowCol},
                                         {w, h, 1, 1, m_uShadowCol},
                                         {0, h, 1, 1, m_uShadowCol}};
    void* data = nullptr;
    if (!m_pShadowRectVertBuf->Lock(data, 0)) return false;
    std::memcpy(data, corners, sizeof corners);
    if (!m_pShadowRectVertBuf->Unlock()) return false;
    return QvEffect.LoadType(m_pShadowRectEffect, "SM2_2D_VertCol");
}

void QvSceneType::ReleaseShadowRect() {
    if (m_pShadowRectVertBuf) m_pShadowRectVertBuf->Release();
    if (m_pShadowRectEffect) m_pShadowRectEffect->Release();
    m_pShadowRectVertBuf = nullptr;
    m_pShadowRectEffect = nullptr;
}

// Each light gets its own stencil clear, marking walk and rectangle. Overlapping casters of one
// light therefore darken a pixel once, while the shadows of two lights darken their overlap twice.
// The lights come from this scene but the casters from the current one, so the two must be the
// same.
void QvSceneType::RenderShadows() {
    m_Lists[QvSceneKind_Light].ForEach<QvLightInst>([&](QvLightInst& light) {
        if (!light.m_bEnabled || !light.m_bCastsShadow) return;
        QvGraph9.Clear(CLEAR_STENCIL, 0);
        const Vector3& p = light.m_Light.Position;
        QvScene.SetShadowProjection(QvVec3{p.x, p.y, p.z});
        QvScene.Walk(QvSceneWalk_StencilShadow);
        // Undoes the marking states before the rectangle is drawn. Alpha blending stays on from
        // SetShadowProjection, so the source alpha blend set here lets the alpha of m_uShadowCol
        // decide how dark the shadow is.
        QvGraph9.SetAlphaTestEnable(false);
        QvGraph9.SetCullMode(CULL_NONE);
        QvGraph9.SetZWriteEnable(true);
        QvGraph9.SetStencilEnable(false);
        QvGraph9.SetStencilPass(STENCILOP_KEEP);
        QvGraph9.SetSrcBlend(BLEND_SRCALPHA);
        QvGraph9.SetDestBlend(BLEND_INVSRCALPHA);
        RenderStencilShadowRect();
    });
}

void QvSceneType::RenderStencilShadowRect() {
    QvGraph9.SetZEnable(false);
    QvGraph9.SetStencilEnable(true);
    // Passes where the stencil reference is at most the stored value, so the reference must be
    // above 0 to keep out pixels still at the cleared 0.
    QvGraph9.SetStencilFunc(CMP_LESSEQUAL);
    if (m_pShadowRectVertBuf) {
        if (QvConfig.ProgrammablePipeline) {
            if (QvRender.Effect9_SetInputBuffers_PosRHWCol(m_pShadowRectVertBuf, nullptr))
                QvRender.Effect9_RenderTriangleStrip(m_pShadowRectEffect, c_szQvEffectTechnique,
                                                     "RenderStencilShadowRect", 2);
        } else if (QvRender.FixedFunction_SetInputBuffers_PosRHWCol(m_pShadowRectVertBuf, nullptr)) {
            QvGraph9.DrawTriangleStrip(2);
        }
    }
    QvGraph9.SetZEnable(true);
    QvGraph9.SetStencilEnable(false);
    QvGraph9.SetStencilFunc(CMP_ALWAYS);
}

// The order matters: solids and lines lie between the two glare queries, so the second one meets
// their depth. Translucents still test depth but do not write it, so they cannot hide one another;
// glares ignore depth. Fog is cleared before the beams, which are drawn without it. Planar shadows
// are not part of this and need their own call to RenderShadows.
void QvSceneType::Render() {
    if (m_bFogEnable) SetFogStates();
    QvScene.Walk(QvSceneWalk_GlareVisibility);
    QvScene.Walk(QvSceneWalk_GlareFirstQuery);
    QvScene.Walk(QvSceneWalk_BeamVisibility);
    QvScene.Walk(QvSceneWalk_Solids);
    QvScene.Walk(QvSceneWalk_Lines);
    QvScene.Walk(QvSceneWalk_GlareSecondQuery);
    QvGraph9.SetZWriteEnable(false);
    QvScene.Walk(QvSceneWalk_Translucents);
    QvGraph9.SetZWriteEnable(true);
    QvGraph9.SetZEnable(false);
    QvScene.Walk(QvSceneWalk_Glares);
    QvGraph9.SetZEnable(true);
    if (m_bFogEnable) QvScene.ClearFogStates();
    QvScene.Walk(QvSceneWalk_Beams);
}

// ---------------------------------------------------------------------------
// The system.

void QvSceneSystem::SetCurrentType(QvSceneType* type) {
    m_pCurrentType = type;
    QvSound.SetAudibleRange(type ? type->m_fSoundRange : 0.0f);
    FollowCamera(QvCamera.m_pCurrentInst);
}

// A later call replaces the walker, and null takes the kind out of the walk. A walker for a kind
// absent from the walk's entry in c_aWalkOrders is stored but never called.
void QvSceneSystem::SetWalker(QvSceneWalk walk, QvSceneKind kind, void (*walker)()) {
    if (walk < 0 || walk >= QvSceneWalk_Count || kind < 0 || kind >= QvSceneKind_Count) return;
    m_pfnWalkers[walk][kind] = walker;
}

void QvSceneSystem::Walk(QvSceneWalk walk) const {
    if (walk < 0 || walk >= QvSceneWalk_Count || !m_pCurrentType) return;
    const WalkOrder& order = c_aWalkOrders[walk];
    for (int i = 0; i < order.iCount; ++i)
        if (void (*walker)() = m_pfnWalkers[walk][order.aKinds[i]]) walker();
}

void QvSceneSystem::SetFogStates() const {
    if (m_pCurrentType) m_pCurrentType->SetFogStates();
}

void QvSceneSystem::ClearFogStates() const {
    QvGraph9.SetFogEnable(false);
    QvGraph9.SetFogColor(0);
    QvGraph9.SetFogEnd(1.0f);
}

void QvSceneSystem::SetReflectionView() {
    if (const QvCameraInst* c = QvCamera.m_pCurrentInst) {
        QvMat4 reflect, projection;
        QvMat4Reflect(reflect, m_ReflectionPlane);
        // With row vectors the left matrix acts first: a world point is mirrored, then taken into
        // view space.
        QvMat4Multiply(m_ReflectedView, reflect, c->m_ViewMatrix);
        QvMat4PerspectiveFovLH(projection, c->m_fFOV, c->m_fAspect, c->m_fNear, c->m_fFar);
        QvGraph9.SetViewTransform(m_ReflectedView);
        QvGraph9.SetProjectionTransform(projection);
    }
    // Mirroring reverses the winding of triangles. The mode is only stored here, even without a
    // camera, and stays until ResetCullMode is called; CheckDefaults reports it if it is left
    // over.
    m_uCullMode = CULL_CCW;
}

void QvSceneSystem::ResetCullMode() { m_uCullMode = CULL_CW; }

void QvSceneSystem::SetShadowProjection(const QvVec3& lightPos) {
    // The planar projection from a point light onto the plane (normalised):
    // p' = (P.L) p - (p.P) L in homogeneous row vectors.
    QvVec4 plane = m_ShadowPlane;
    const float n = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
    // A plane with a zero normal, the default, is left as it is and gives no usable projection.
    if (n > 0.0f) plane = {plane.x / n, plane.y / n, plane.z / n, plane.w / n};
    const float p[4] = {plane.x, plane.y, plane.z, plane.w};
    const float l[4] = {lightPos.x, lightPos.y, lightPos.z, 1.0f};
    const float dot = p[0] * l[0] + p[1] * l[1] + p[2] * l[2] + p[3] * l[3];
    // Example: plane z = 0 as (0, 0, 1, 0) and a light at (0, 0, 10) give dot = 10. The point (1,
    // 0, 5) becomes (10, 0, 0, 5), which after the division by w is (2, 0, 0), where the ray from
    // the light through the point meets the plane.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m_ShadowMatrix.m[i][j] = (i == j ? dot : 0.0f) - p[i] * l[j];
    QvGraph9.SetZWriteEnable(false);
    QvGraph9.SetStencilEnable(true);
    QvGraph9.SetStencilPass(STENCILOP_REPLACE);
    QvGraph9.SetAlphaBlendEnable(true);
    // Zero times the source plus one times the target leaves the colours as they were, so the
    // casters write only the stencil.
    QvGraph9.SetSrcBlend(BLEND_ZERO);
    QvGraph9.SetDestBlend(BLEND_ONE);
}

QvMat4 QvSceneSystem::LightViewProj(int32_t index) const {
    QvMat4 m;
    QvMat4Identity(m);
    if (index >= 0 && index < c_iLightMatrices) QvMat4Multiply(m, m_LightViews[index], m_LightProjs[index]);
    return m;
}

bool QvSceneSystem::IsSphereInView(const QvMat4& matrix, float radius) const {
    const QvCameraInst* camera = QvCamera.m_pCurrentInst;
    if (!m_pCurrentType || !camera) return false;
    const QvVec3 d = QvVec3{matrix.m[3][0], matrix.m[3][1], matrix.m[3][2]} - camera->m_vPos;
    const float dist = QvVec3Length(d);
    if (dist > m_pCurrentType->m_fViewDistance + radius) return false;
    // The camera is inside the sphere. This must come before the divisions by dist, which may be 0
    // here, and it keeps radius / dist below 1 for asin.
    if (dist <= radius) return true;
    const QvMat4& c = camera->m_CameraMatrix;
    float cosine = (c.m[2][0] * d.x + c.m[2][1] * d.y + c.m[2][2] * d.z) / dist;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    cosine = cosine < -1.0f ? -1.0f : cosine > 1.0f ? 1.0f : cosine;
    const float angle = std::acos(cosine);
    const float half = std::asin(radius / dist);
    // The angle to the sphere's centre, less the angle its radius covers, against a cone of 0.8 of
    // the field of view to each side. With a field of view of 1 radian, a sphere of radius 5 at
    // distance 10 covers about 0.52, so it counts as in view up to about 1.32 radians off the
    // axis.
    return angle - half <= 0.8f * camera->m_fFOV;
}

// Only reports state that a pass left changed; it resets nothing.
void QvSceneSystem::CheckDefaults(const char* location) const {
    if (m_uCullMode != CULL_CW) QvDebug.Message("[%s] QvScene.CullMode is not Cull_CW!", location);
    if (m_iCurrentLightIndex != 0) QvDebug.Message("[%s] QvScene.CurrentLightIndex is not 0!", location);
}
