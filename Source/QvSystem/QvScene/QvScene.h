#pragma once
// Scenes: a scene Type gathers what one 3D view draws, in one list per
// drawable kind, with the view-wide settings (up vector, ambient colours, fog,
// view distance, sound range, shadow colour). One scene Type is current; every
// kind's per-pass walker walks the current scene's list of its kind. The
// system object holds the engine-wide pass state: the cull mode of one-sided
// materials, the clip planes of the reflection and refraction passes, the
// planar-shadow plane and matrix, and the light matrices of the shadow maps.
//
// The lists hold no references: adding or removing changes no count of the
// Inst or its Type, and one Inst added twice is listed twice. Scene Type files
// carry no fields; every setting is made in code.
//
// The scene kind also keeps the sound kind in step: the current scene's sound
// range is the audible range, and the current camera is the listener.
//
// Main thread only.
#include <cstdint>

#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvSceneSystem;
extern QvSceneSystem QvScene;

struct QvLightInst;
struct QvVertBufInst;
struct QvEffectType;

// The drawable kinds, in the order of a scene Type's lists:
// (kind, Inst type).
#define QV_SCENE_KINDS(X)                                                                                            \
    X(Light, QvLightInst)                                                                                            \
    X(LightGlare, QvLightGlareInst)                                                                                  \
    X(LightBeam, QvLightBeamInst)                                                                                    \
    X(DynMesh, QvDynMeshInst)                                                                                        \
    X(DynModel, QvDynModelInst)                                                                                      \
    X(Mesh, QvMeshInst)                                                                                              \
    X(Model, QvModelInst)                                                                                            \
    X(SkinMesh, QvSkinMeshInst)                                                                                      \
    X(Skin, QvSkinInst)                                                                                              \
    X(Line, QvLineInst)                                                                                              \
    X(Fragment, QvFragmentInst)                                                                                      \
    X(Particle, QvParticleInst)                                                                                      \
    X(BillBoard, QvBillBoardInst)

#define QV_SCENE_DECLARE_INST(kind, inst) struct inst;
QV_SCENE_KINDS(QV_SCENE_DECLARE_INST)
#undef QV_SCENE_DECLARE_INST

enum QvSceneKind : int {
#define QV_SCENE_KIND_ENUM(kind, inst) QvSceneKind_##kind,
    QV_SCENE_KINDS(QV_SCENE_KIND_ENUM)
#undef QV_SCENE_KIND_ENUM
        QvSceneKind_Count
};

// The walks of the current scene's Insts; each kind registers its walker for
// the walks it takes part in, and a walk calls them in the kind order its
// comment gives.
enum QvSceneWalk : int {
    QvSceneWalk_GlareVisibility,        // light glares: visibility
    QvSceneWalk_GlareFirstQuery,        // light glares: first occlusion query
    QvSceneWalk_BeamVisibility,         // light beams: visibility
    QvSceneWalk_Solids,                 // meshes, models, skins, dynamic meshes, dynamic models: visibility, LOD, drawing
    QvSceneWalk_Lines,                  // lines: visibility and drawing
    QvSceneWalk_GlareSecondQuery,       // light glares: second occlusion query
    QvSceneWalk_Translucents,           // fragments, particles, billboards: visibility and drawing
    QvSceneWalk_Glares,                 // light glares: the glare images
    QvSceneWalk_Beams,                  // light beams: drawing
    QvSceneWalk_BlackSolids,            // the black pass of the solid kinds
    QvSceneWalk_UnlitSolids,            // the unlit pass
    QvSceneWalk_ShadowSolids,           // the shadow-map pass
    QvSceneWalk_ProjectionSolids,       // the projection pass
    QvSceneWalk_ReflectionSolids,       // the reflection pass of the solid kinds and lines
    QvSceneWalk_ReflectionTranslucents, // the reflection pass of fragments, particles, billboards
    QvSceneWalk_RefractionSolids,       // the refraction pass of the solid kinds and lines
    QvSceneWalk_RefractionTranslucents,
    QvSceneWalk_StencilShadow,          // planar shadows: models, skins, dynamic models, dynamic meshes, meshes,
                                        // lines, fragments, particles, billboards
    QvSceneWalk_Count
};

// The render-flag bytes every drawable Inst carries (13, byte 0 set at
// creation) and the passes that test them.
enum QvRenderFlag : int32_t {
    QvRenderFlag_Visible = 0,        // written by the cull walker every frame
    QvRenderFlag_Shadow = 1,         // casts a planar shadow
    QvRenderFlag_ShadowMapUnlit = 5, // drawn by the shadow-map and unlit passes
    QvRenderFlag_Projection = 7,     // drawn by the projection pass of skinned meshes
    QvRenderFlag_Reflection = 9,
    QvRenderFlag_Refraction = 11,
    QvRenderFlag_Count = 13,
};

// One list node: the Inst and the next node.
struct QvSceneNode {
    void* m_pInst;
    QvSceneNode* m_pNext;
};

struct QvSceneList {
    int32_t m_iCount = 0;
    QvSceneNode* m_pHead = nullptr;
    QvSceneNode* m_pTail = nullptr; // a cache, as in every record list

    // Appends a node; false when none could be allocated.
    bool Add(void* inst);
    // Frees the first node holding the Inst; false when there is none.
    bool Remove(const void* inst);
    void Clear();
    template <class TInst, class F>
    void ForEach(F&& visit) const {
        for (QvSceneNode* n = m_pHead; n; n = n->m_pNext) visit(*static_cast<TInst*>(n->m_pInst));
    }
};

struct QvSceneType : QvTypeRecord<QvSceneType, QvNoInst, QvSceneSystem, QvScene> {
    QvVec3 m_vUpVector = {0, 0, 1};
    QvVec4 m_AmbientCol = {1, 1, 1, 1}; // "g_vWorldAmbientCol"
    uint32_t m_uFixedFunctionAmbient = 0;
    uint32_t m_uShadowCol = 0; // the shadow rectangle's colour and alpha
    bool m_bFogEnable = false;
    uint32_t m_uFogCol = 0; // also the colour the frame clears with
    float m_fFogEnd = 0.0f;
    float m_fViewDistance = 0.0f;
    float m_fSoundRange = 0.0f; // set through SetSoundRange
    QvVertBufInst* m_pShadowRectVertBuf = nullptr;
    QvEffectType* m_pShadowRectEffect = nullptr;
    QvSceneList m_Lists[QvSceneKind_Count];
    bool m_bReportedRefusedLight = false;

    QvSceneType() = default;
    QvSceneType(const QvSceneType&) = delete;
    QvSceneType& operator=(const QvSceneType&) = delete;
    ~QvSceneType();

    bool Load();
    bool Save() const;

#define QV_SCENE_ADD_REMOVE(kind, inst) \
    bool Add##kind##Inst(inst* i);      \
    bool Remove##kind##Inst(inst* i);
    QV_SCENE_KINDS(QV_SCENE_ADD_REMOVE)
#undef QV_SCENE_ADD_REMOVE
    const QvSceneList& List(QvSceneKind kind) const { return m_Lists[kind]; }

    // Device slots for the enabled lights in list order, 16 at most; the
    // other slots are cleared. A light the device refuses is reported once
    // per scene Type.
    void SetLights();
    void SetFogStates() const;
    // Ambient := the sums of the enabled lights' diffuse red, green, blue and their number.
    void CalcAmbientFromLights();
    // While the scene is current, the sound kind hears of the change.
    void SetSoundRange(float range);

    // The full-screen shadow rectangle ("SM2_2D_VertCol") at the configured screen size.
    bool CreateShadowRect();
    void ReleaseShadowRect();
    // The planar shadow of every enabled, shadow-casting light in list order.
    void RenderShadows();
    void RenderStencilShadowRect();

    // Every kind of the scene in the full order.
    void Render();
};

struct QvSceneSystem : QvKindSystem<QvSceneSystem, QvSceneType> {
    static constexpr const char* c_szKind = "QvScene";
    static constexpr auto c_pTypeDir = &QvConfigSystem::SceneTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::SceneTypeExt;
    static constexpr int c_iLightMatrices = 4;
    static constexpr QvMat4 c_Identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    QvSceneType* m_pCurrentType = nullptr; // set through SetCurrentType
    bool m_bWireframe = false;
    uint32_t m_uCullMode = Platform::Graphics::CULL_CW; // CULL_CCW during the reflection pass
    QvVec4 m_ShadowPlane = {0, 0, 0, 0};
    QvVec4 m_ReflectionPlane = {0, 0, 0, 0};
    QvVec4 m_RefractionPlane = {0, 0, 0, 0};
    QvVec4 m_MurkyCol = {1, 0, 1, 0};
    int32_t m_iCurrentLightIndex = 0; // 0 to 3
    QvMat4 m_LightViews[c_iLightMatrices] = {c_Identity, c_Identity, c_Identity, c_Identity};
    QvMat4 m_LightProjs[c_iLightMatrices] = {c_Identity, c_Identity, c_Identity, c_Identity};
    QvMat4 m_ShadowMatrix = c_Identity;
    QvMat4 m_ReflectedView = c_Identity;
    // The kinds' walkers: [walk][kind], null where a kind takes no part.
    void (*m_pfnWalkers[QvSceneWalk_Count][QvSceneKind_Count])() = {};

    // The scene the walkers use (null: none, and they draw nothing); the
    // sound kind takes its range.
    void SetCurrentType(QvSceneType* type);
    void SetWalker(QvSceneWalk walk, QvSceneKind kind, void (*walker)());
    // The walk's walkers in its kind order; nothing without a current scene.
    void Walk(QvSceneWalk walk) const;

    void SetFogStates() const;
    void ClearFogStates() const;
    // The current camera's view mirrored about the reflection plane with the
    // camera's projection, and the cull mode reversed.
    void SetReflectionView();
    void ResetCullMode();
    // The shadow matrix of a light at the position onto the shadow plane and
    // the stencil states that mark its shadow.
    void SetShadowProjection(const QvVec3& lightPos);
    // The light view x projection of the selected matrices (identity outside 0 to 3).
    QvMat4 LightViewProj(int32_t index) const;
    // The view-cone test of the sphere at the matrix's translation against
    // the current camera; false without a current scene or camera.
    bool IsSphereInView(const QvMat4& matrix, float radius) const;

    void CheckDefaults(const char* location) const;
};

// Every Inst of the current scene's list of the kind, in list order; nothing
// without a current scene.
template <class TInst, class F>
void QvForEachSceneInst(QvSceneKind kind, F&& visit) {
    if (const QvSceneType* scene = QvScene.m_pCurrentType) scene->List(kind).ForEach<TInst>(visit);
}
