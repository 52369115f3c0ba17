#pragma once
// Static meshes: a mesh Type is one indexed triangle list with one material,
// its vertices (normal, tangent frame, colour, up to three texture sets)
// uploaded to two vertex buffers and one index buffer; a mesh Inst places it
// with its own world matrix, render flags, copy of the material and up to six
// levels of detail. Drawing takes the material's effect techniques under the
// programmable pipeline and the fixed-function states otherwise.
//
// Once its buffers are filled a Type frees its vertex and face arrays while
// QvMesh.m_bDiscardArrays is set (saving needs them kept).
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvMeshData/QvMeshData.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvMeshSystem;
extern QvMeshSystem QvMesh;

struct QvMeshInst;
struct QvMaterialInst;
struct QvVertBufInst;
struct QvIndBufInst;

inline constexpr int32_t c_iQvMeshMaxLevels = 6;

// The technique names of the mesh passes beyond the common ones.
inline constexpr const char* c_szQvEffectUnlitTechnique = "EffectUnlitTechnique";
inline constexpr const char* c_szQvEffectBlackTechnique = "EffectBlackTechnique";

// One indexed triangle list in the mesh streams (52-byte vertices, 24-byte
// tangent frames, 16-bit faces) as the mesh kinds draw it; the object's name
// is for messages.
struct QvMeshDraw {
    QvVertBufInst* m_pVertBuf;
    QvVertBufInst* m_pTangBuf;
    QvIndBufInst* m_pIndBuf;
    int32_t m_iNumVerts;
    int32_t m_iNumFaces;
    const char* m_szObject;

    // In the pipeline in force: the technique with the material's effect
    // parameters (nothing without an effect), or the fixed-function states.
    void Draw(const QvMaterialInst* material, const char* technique) const;
    // The technique after the setter's parameters; nothing without an effect.
    void DrawEffect(const QvMaterialInst* material, const char* technique,
                    void (QvMaterialInst::*setParameters)() const, bool resetStates) const;
    // The material's basic states, the pipeline's input buffers, a plain draw.
    void DrawPlain(const QvMaterialInst* material) const;
};

// A material owned by a record of a mesh kind, named
// "QvMaterial Inst (for <owner> \"<name>\")".
bool QvCreateOwnedMaterial(QvMaterialInst*& out, const char* owner, const char* name);
// The owned material named anew for its owner and made a copy of the source.
void QvRecopyOwnedMaterial(QvMaterialInst* material, const char* owner, const char* name, const QvMaterialInst* source);
// The face count and faces at the current read position, into a new array
// (the old one freed); false when the file cannot hold that many or an index
// names a vertex at or beyond numVerts. `ok` turns false on a failed read.
bool QvReadMeshFaces(uint16_t*& faces, int32_t& numFaces, int32_t numVerts, bool& ok);
// The level count and distances of an Inst file at the current read
// position; a count outside 0 to 6 fails it with the Inst load-failed
// message of the kind and Inst whose file it is.
bool QvReadMeshLevels(int32_t& count, float (&distances)[c_iQvMeshMaxLevels], const char* kind, const char* owner);
// The level of detail at the world matrix's translation: the first of the
// levels whose distance from the current camera is not exceeded, else the
// last; -1 without levels or a current camera.
int32_t QvSelectMeshLevel(const float* distances, int32_t count, const QvMat4& world);

// Bytes left in the read file: a count of records read from it may ask for no more.
int64_t QvMeshReadBytesLeft();

// The drawing passes of a mesh Inst and the scene walker of each, the model's
// passes and walkers being named alike: (walker, Inst pass).
#define QV_MESH_INST_PASSES(X)                                                                                       \
    X(RenderSceneInsts, Render)                                                                                      \
    X(RenderSceneInstsReflection, RenderReflection)                                                                  \
    X(RenderSceneInstsRefraction, RenderRefraction)                                                                  \
    X(RenderSceneInstsStencilShadow, RenderShadow)                                                                   \
    X(RenderSceneInstsShadowMap, RenderShadowMap)                                                                    \
    X(RenderSceneInstsUnlit, RenderUnlit)                                                                            \
    X(RenderSceneInstsBlack, RenderBlack)
#define QV_MESH_DECLARE_PASS(walker, pass) void pass() const;
#define QV_MESH_DECLARE_WALKER(walker, pass) static void walker();

struct QvMeshType : QvTypeRecord<QvMeshType, QvMeshInst, QvMeshSystem, QvMesh> {
    QvMat4 m_LocalMatrix = QvSceneSystem::c_Identity; // placement within a model
    QvMaterialInst* m_pMaterial = nullptr;             // "QvMaterial Inst (for QvMesh Type \"%s\")"
    int32_t m_iNumVerts = 0;
    int32_t m_iNumTexSets = 0;
    int32_t m_iNumFaces = 0;
    QvMeshVertex* m_pVerts = nullptr; // null once discarded
    uint16_t* m_pFaces = nullptr;     // three indices per face; null once discarded
    float m_fRadius = 0.0f;           // about the mesh's own origin
    QvVec3 m_vBoxMin = {0, 0, 0};     // through the local matrix
    QvVec3 m_vBoxMax = {0, 0, 0};
    QvVertBufInst* m_pVertBuf = nullptr;    // 52-byte drawing stream
    QvVertBufInst* m_pTangBuf = nullptr;    // 24-byte tangent stream
    QvIndBufInst* m_pIndBuf = nullptr;

    QvMeshType() = default;
    QvMeshType(const QvMeshType&) = delete;
    QvMeshType& operator=(const QvMeshType&) = delete;
    ~QvMeshType();

    bool Load();
    bool Save() const;
    // The mesh body at the current position of the open file (material,
    // matrix, vertices, faces), then bounds, tangents and buffers. Model files
    // carry their meshes this way. Refused counts and indices fail it with the
    // Type's load-failed message.
    bool LoadData();
    bool SaveData() const;
    // The arrays are there to be saved (the discard flag was off at load).
    bool CanSave() const;
    // Bounds, tangent frames and the device buffers from the arrays; frees
    // them afterwards while the discard flag is set.
    bool Upload();
    // Sizes the arrays (zeroed) for a mesh made in code; false on a refused count.
    bool AllocateArrays(int32_t numVerts, int32_t numTexSets, int32_t numFaces);

    // Draws the Type with its own material at the world matrix (normal pass).
    void Render(const QvMat4& world) const;
    // One draw of the buffers with the material in the pipeline in force.
    void Draw(const QvMaterialInst* material, const char* technique) const;
    bool HasBuffers() const { return m_pVertBuf && m_pTangBuf && m_pIndBuf; }
    QvMeshDraw Buffers() const { return {m_pVertBuf, m_pTangBuf, m_pIndBuf, m_iNumVerts, m_iNumFaces, m_szName}; }
    bool EnsureMaterial();

private:
    void FreeArrays();
    void ReleaseBuffers();
};

struct QvMeshInst : QvInstRecord<QvMeshInst, QvMeshType, QvMeshSystem, QvMesh> {
    int32_t m_iNumLevels = 0;
    float m_afLevelDistances[c_iQvMeshMaxLevels] = {};
    QvMeshType* m_apLevelTypes[c_iQvMeshMaxLevels] = {}; // no file sets them; a null level keeps the Type
    QvMat4 m_LocalMatrix = QvSceneSystem::c_Identity;
    QvMat4 m_WorldMatrix = QvSceneSystem::c_Identity;
    uint8_t m_aRenderFlags[QvRenderFlag_Count] = {1};
    QvMaterialInst* m_pMaterial = nullptr; // "QvMaterial Inst (for QvMesh Inst \"%s\")"

    QvMeshInst() = default;
    QvMeshInst(const QvMeshInst&) = delete;
    QvMeshInst& operator=(const QvMeshInst&) = delete;
    ~QvMeshInst();

    bool Init();
    bool Load();
    bool Save() const;
    // Levels, matrices and material at the current file position; a level
    // count outside 0 to 6 fails it with the load-failed message of the kind
    // and Inst whose file it is.
    bool LoadData(const char* kind, const char* owner);
    bool SaveData() const;

    // Moves the Inst (and its Insts count) to the Type; unless the material is
    // kept, the Inst's material becomes a copy of the new Type's.
    void SetMeshType(QvMeshType* type, bool keepMaterial);

    QV_MESH_INST_PASSES(QV_MESH_DECLARE_PASS)
    void Cull();
    void UpdateLevelOfDetail();

private:
    // The reflection and refraction passes: the flag, then the technique or the normal draw.
    void RenderClipped(QvRenderFlag flag, const char* technique, void (QvMaterialInst::*setParameters)() const) const;
    bool Flag(QvRenderFlag flag) const { return m_aRenderFlags[flag] != 0; }
    bool Drawable() const { return Flag(QvRenderFlag_Visible) && m_pType && m_pType->HasBuffers() && m_pMaterial; }
    // An effect pass: world, then the technique with the effect parameters the setter fills.
    void DrawEffectPass(const char* technique, void (QvMaterialInst::*setParameters)() const, bool resetStates) const;
};

struct QvMeshSystem : QvKindSystem<QvMeshSystem, QvMeshType, QvMeshInst> {
    static constexpr const char* c_szKind = "QvMesh";
    static constexpr auto c_pTypeDir = &QvConfigSystem::MeshTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::MeshTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::MeshInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::MeshInstExt;

    bool m_bDiscardArrays = true;

    // An unloaded Type with its material Inst.
    bool CreateType(QvMeshType*& out, const char* name);

    // The walkers over the current scene's Mesh list.
    QV_MESH_INST_PASSES(QV_MESH_DECLARE_WALKER)
    static void CullSceneInsts();
    static void SelectSceneInstLODs();
    // The scene's walks of meshes: cull, level of detail and draw in the
    // solids walk, one pass in each of the others.
    static void RegisterSceneWalkers();
};

// The scene's walks of a solid kind (meshes, models): cull, level of detail
// and draw in the solids walk, the pass of the same name in each other walk.
template <class TSystem>
void QvSetSolidKindWalkers(QvSceneKind kind) {
    QvScene.SetWalker(QvSceneWalk_Solids, kind, [] {
        TSystem::CullSceneInsts();
        TSystem::SelectSceneInstLODs();
        TSystem::RenderSceneInsts();
    });
    QvScene.SetWalker(QvSceneWalk_ReflectionSolids, kind, &TSystem::RenderSceneInstsReflection);
    QvScene.SetWalker(QvSceneWalk_RefractionSolids, kind, &TSystem::RenderSceneInstsRefraction);
    QvScene.SetWalker(QvSceneWalk_StencilShadow, kind, &TSystem::RenderSceneInstsStencilShadow);
    QvScene.SetWalker(QvSceneWalk_ShadowSolids, kind, &TSystem::RenderSceneInstsShadowMap);
    QvScene.SetWalker(QvSceneWalk_UnlitSolids, kind, &TSystem::RenderSceneInstsUnlit);
    QvScene.SetWalker(QvSceneWalk_BlackSolids, kind, &TSystem::RenderSceneInstsBlack);
}
