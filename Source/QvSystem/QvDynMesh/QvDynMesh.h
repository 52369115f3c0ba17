#pragma once
// Meshes the program rewrites while it runs (trails, rings, overlays, nets).
// A Type owns fixed-capacity vertex and face arrays, the master copy, and
// three dynamic default-pool device buffers (drawing attributes, tangent
// frame, 16-bit indices) that its owner refills from the arrays with
// UpdateVertBuf and UpdateIndBuf after rewriting them. A device reset drops
// the buffers and makes them again from the arrays, so the owner never has
// to refill after one. Insts place a Type in a scene with their own matrix
// and material copy; the scene's walkers cull, pick levels of detail and
// draw them in every pass.
//
// Counts in use above the capacities are clamped: updates copy, passes draw
// and the calculations read at most the capacity.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvMeshData/QvMeshData.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvDynMeshSystem;
extern QvDynMeshSystem QvDynMesh;

struct QvDynMeshInst;
struct QvMaterialInst;
struct QvVertBufInst;
struct QvIndBufInst;

using QvDynMeshVertex = QvMeshVertex;

struct QvDynMeshFace {
    uint16_t m_auIndices[3];
};
static_assert(sizeof(QvDynMeshFace) == 6);

// The pass switches of a drawable Inst that this kind reads.
enum QvDynMeshRenderFlag : int {
    QvDynMeshFlag_Visible = 0, // rewritten by culling
    QvDynMeshFlag_StencilShadow = 1,
    QvDynMeshFlag_ShadowMap = 5, // also the unlit pass
    QvDynMeshFlag_Projection = 7,
    QvDynMeshFlag_Reflection = 9,
    QvDynMeshFlag_Refraction = 11,
    QvDynMeshFlag_Count = 13
};

struct QvDynMeshType : QvTypeRecord<QvDynMeshType, QvDynMeshInst, QvDynMeshSystem, QvDynMesh> {
    QvMat4 m_LocalMatrix = c_Identity;
    QvMaterialInst* m_pMaterial = nullptr; // owned
    QvVertBufInst* m_pVertBuf = nullptr;   // 52-byte records
    QvVertBufInst* m_pTangBuf = nullptr;   // 24-byte records
    QvIndBufInst* m_pIndBuf = nullptr;
    QvDynMeshVertex* m_pVerts = nullptr; // m_iMaxVerts records
    QvDynMeshFace* m_pFaces = nullptr;   // m_iMaxFaces records
    int32_t m_iMaxVerts = 0, m_iMaxFaces = 0;
    int32_t m_iNumVerts = 0, m_iNumFaces = 0; // in use; the owner sets them
    int32_t m_iTexSets = 0;                   // texture pairs per vertex in the file
    float m_fRadius = 0.0f;
    QvVec3 m_vBoxMin = {0, 0, 0}, m_vBoxMax = {0, 0, 0};

    static constexpr QvMat4 c_Identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    QvDynMeshType() = default;
    QvDynMeshType(const QvDynMeshType&) = delete;
    QvDynMeshType& operator=(const QvDynMeshType&) = delete;
    ~QvDynMeshType();

    // Zeroed arrays and fresh buffers of these capacities in place of the
    // old ones; counts in use 0. False when an array or a buffer could not be
    // made (what was made stays, for Release).
    bool Allocate(int32_t maxVerts, int32_t maxFaces);

    bool Load();
    bool LoadData();
    bool Save() const;
    bool SaveData() const;

    bool CreateMaterialInst(const char* name);
    bool LoadMaterialInst(const char* name);

    // The counts in use, clamped to 0 and the capacities.
    int32_t UsedVerts() const;
    int32_t UsedFaces() const;

    // Copy the vertices (faces) in use into the buffers through discard
    // locks; nothing to do with none in use. False when a lock or unlock
    // failed, the buffer keeping what it held.
    bool UpdateVertBuf();
    bool UpdateIndBuf();
    // The normal pass of the Type's own buffers and material at the matrix.
    void Render(const QvMat4& matrix);

    void CalcRadius();
    void CalcBoundingBox();
    void CalcTangents();
    // One normal per face in use (out holds at least UsedFaces()); a face
    // naming a vertex outside those in use gets (0, 0, 0).
    void CalcFaceNormals(QvVec3* normals) const;
    // Every normal in use from the face normals CalcFaceNormals gave.
    void CalcVertexNormals(const QvVec3* faceNormals);

    // Shape builders: each appends one procedural shape after the vertices
    // and faces in use (its indices start at the vertex count on entry),
    // gives every new vertex colour 0xFFFFFFFF and its first texture pair,
    // adds its totals to the counts in use and then recomputes radius, box
    // and tangents over everything in use. Angles in radians. A call with a
    // division count below 1, or whose totals do not fit the capacities (or
    // the 16-bit indices), is refused with a log line and changes nothing.
    // The owner copies the arrays to the buffers afterwards.
    bool AddCone(float radius, float height, int32_t segments, int32_t rings, float startAngle, float twist,
                 float uScale, float vScale);
    bool AddCylinder(float radius, float height, int32_t segments, int32_t rings, float startAngle, float twist,
                     float uScale, float vScale);
    bool AddFrustum(float topRadius, float bottomRadius, float height, int32_t segments, int32_t rings,
                    float startAngle, float twist, float uScale, float vScale);
    // Two walls (outer radius 2, then inner radius 1), no end caps.
    bool AddTube(float radius1, float radius2, float height, int32_t segments, int32_t rings, float startAngle,
                 float twist, float uScale, float vScale);
    bool AddSphere(float radius, int32_t segments, int32_t rings, float startAngle, float uScale, float vScale);
    bool AddTorus(float outerRadius, float innerRadius, int32_t segments, int32_t rings, float thetaOffset,
                  float phiOffset, float uScale, float vScale);
    bool AddPlane(float sizeX, float sizeY, int32_t divisionsX, int32_t divisionsY);
    bool AddBox(float sizeX, float sizeZ, float sizeY, int32_t divisionsX, int32_t divisionsZ, int32_t divisionsY);
    bool AddDisc(float radius, int32_t segments, int32_t rings);
    bool AddRing(float outerRadius, float innerRadius, int32_t segments, int32_t rings);

    // Device loss and reset: the buffers go, then come back from the arrays.
    bool InvalidateBuffers();
    bool RestoreBuffers();
    bool Invalidate() { return InvalidateBuffers(); }
    bool Restore() { return RestoreBuffers(); }

private:
    bool CreateBuffers();
    void ReleaseBuffers();
};

struct QvDynMeshInst : QvInstRecord<QvDynMeshInst, QvDynMeshType, QvDynMeshSystem, QvDynMesh> {
    static constexpr int c_iMaxLODs = 6;

    int32_t m_iLODCount = 0;
    float m_afLODDistances[c_iMaxLODs] = {};
    QvDynMeshType* m_apLODTypes[c_iMaxLODs] = {}; // the owner fills them; no references
    QvMat4 m_LocalMatrix = QvDynMeshType::c_Identity;
    QvMat4 m_WorldMatrix = QvDynMeshType::c_Identity; // the owner sets it
    bool m_abRenderFlags[QvDynMeshFlag_Count] = {true};
    bool m_bShown = true;
    QvMaterialInst* m_pMaterial = nullptr; // owned

    QvDynMeshInst() = default;
    QvDynMeshInst(const QvDynMeshInst&) = delete;
    QvDynMeshInst& operator=(const QvDynMeshInst&) = delete;
    ~QvDynMeshInst();

    bool Init();
    bool Load();
    bool LoadData();
    bool Save() const;
    bool SaveData() const;

    // Moves the Inst to another Type; unless the material is kept it becomes
    // a copy of the new Type's.
    void SetDynMeshType(QvDynMeshType* type, bool keepMaterial);

    void Cull();
    void SelectLOD();
    void Render();
    void RenderReflection();
    void RenderRefraction();
    void RenderStencilShadow();
    void RenderShadowMap();
    void RenderUnlit();
    void RenderBlack();
    void RenderProjection();
};

struct QvDynMeshSystem : QvKindSystem<QvDynMeshSystem, QvDynMeshType, QvDynMeshInst> {
    static constexpr const char* c_szKind = "QvDynMesh";
    static constexpr auto c_pTypeDir = &QvConfigSystem::DynMeshTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::DynMeshTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::DynMeshInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::DynMeshInstExt;

    // A Type of these capacities with zeroed arrays and its buffers. On a
    // failed array or buffer the answer is false and out still points to
    // the listed Type, for its owner to release.
    bool CreateType(QvDynMeshType*& out, const char* name, int32_t maxVerts, int32_t maxFaces);
    bool LoadType(QvDynMeshType*& out, const char* name);
    bool CreateInst(QvDynMeshType* type, QvDynMeshInst*& out, const char* name);

    // The device reset walkers and the scene walkers; made by the first
    // Type or Inst, and again by every later one (cheap, and a test may
    // have cleared them).
    void RegisterWalkers();

    // Walkers over the current scene's dynamic mesh Insts.
    static void CullSceneInsts();
    static void SelectSceneInstLODs();
    static void RenderSceneInsts();
    static void RenderSceneInstsReflection();
    static void RenderSceneInstsRefraction();
    static void RenderSceneInstsStencilShadow();
    static void RenderSceneInstsShadowMap();
    static void RenderSceneInstsUnlit();
    static void RenderSceneInstsBlack();
    static void RenderSceneInstsProjection();
};
