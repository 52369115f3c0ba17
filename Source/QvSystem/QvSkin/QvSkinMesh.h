#pragma once
// Skinned meshes: a Type is one indexed triangle list whose vertices follow
// the bones of a skeleton Type. It keeps, per vertex and bone that moves it, a
// raw influence (converted into the bone's space at load), the bind pose and
// its tangent frames in two vertex buffers, and the faces in an index buffer.
// An Inst skins the raw influences on the processor from the bone matrices of
// a skeleton Inst into its own vertex buffer, once per frame while visible,
// and draws it with its own copy of the material and up to six levels of
// detail (mesh Types the owner fills in).
//
// Row-vector matrices. Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvMesh/QvMesh.h"
#include "QvSystem/QvMeshData/QvMeshData.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvSkinMeshSystem;
extern QvSkinMeshSystem QvSkinMesh;

struct QvSkinMeshInst;
struct QvSkelType;
struct QvSkelInst;
struct QvMaterialInst;
struct QvVertBufInst;
struct QvIndBufInst;

// One influence of one bone on one vertex.
struct QvSkinMeshRawVertex {
    int32_t m_iVertex;
    int32_t m_iBone;
    float m_fWeight;
    QvVec3 m_vPos;    // model space in the file, the bone's space after load
    QvVec3 m_vNormal; // likewise
    uint32_t m_uColour; // ARGB
    QvVec2 m_aTex[c_iQvMeshMaxTexSets]; // pairs beyond the Type's set count are zero
};
static_assert(sizeof(QvSkinMeshRawVertex) == 64);

struct QvSkinMeshType : QvTypeRecord<QvSkinMeshType, QvSkinMeshInst, QvSkinMeshSystem, QvSkinMesh> {
    QvSkelType* m_pSkelType = nullptr;  // holds one reference
    QvMaterialInst* m_pMaterial = nullptr; // "QvMaterial Inst (for QvSkinMesh Type \"%s\")"
    QvVertBufInst* m_pVertBuf = nullptr;   // bind pose, 52-byte vertices
    QvVertBufInst* m_pTangBuf = nullptr;   // bind-pose tangent frames, 24 bytes each
    QvIndBufInst* m_pIndBuf = nullptr;
    QvSkinMeshRawVertex* m_pRawVerts = nullptr; // owned; skinning reads it
    uint16_t* m_pFaces = nullptr;               // three per face; freed once the index buffer is filled
    int32_t m_iNumRawVerts = 0;
    int32_t m_iNumVerts = 0;
    int32_t m_iNumFaces = 0;
    int32_t m_iNumTexSets = 0;
    float m_fRadius = 0.0f; // of the bind pose, about the origin
    QvVec3 m_vBoxMin = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vBoxMax = {0.0f, 0.0f, 0.0f};

    QvSkinMeshType() = default;
    QvSkinMeshType(const QvSkinMeshType&) = delete;
    QvSkinMeshType& operator=(const QvSkinMeshType&) = delete;
    // Releases the skeleton Type, the material and the buffers, frees the arrays.
    ~QvSkinMeshType();

    bool Load();
    bool Save() const;
    // The body at the current position of the open file (material, counts,
    // raw vertices, faces), then Upload. Counts and indices the mesh cannot
    // hold fail it with the Type's load-failed message.
    bool LoadData();
    bool SaveData() const;
    // Raw vertices (model space) and faces sized and zeroed for a mesh made in
    // code; false on a count the mesh cannot hold.
    bool AllocateArrays(int32_t numVerts, int32_t numRawVerts, int32_t numTexSets, int32_t numFaces);
    // From the model-space raw vertices and the faces: bone space, buffers,
    // bind pose, radius, box and tangents; the faces are freed afterwards
    // while the system's switch says so.
    bool Upload();
    // Raw positions and normals into the space of their bones.
    void ToBoneSpace();
    // The bind pose into the Type's vertex buffer.
    bool CalcBindPose();

    // Draws the bind pose with the Type's material at the matrix.
    void Render(const QvMat4& world) const;
    bool CreateInst(QvSkinMeshInst*& out, const char* name, QvSkelInst* skelInst);
    void SetSkelType(QvSkelType* skelType);
    bool HasBuffers() const { return m_pVertBuf && m_pTangBuf && m_pIndBuf; }
    // The Type's tangents and faces under the given vertices.
    QvMeshDraw Buffers(QvVertBufInst* vertices) const;
    bool EnsureMaterial();

private:
    bool CreateBuffers();
    void FreeArrays();
    void ReleaseBuffers();
};

struct QvSkinMeshInst : QvInstRecord<QvSkinMeshInst, QvSkinMeshType, QvSkinMeshSystem, QvSkinMesh> {
    int32_t m_iNumLevels = 0;
    float m_afLevelDistances[c_iQvMeshMaxLevels] = {};
    QvSkinMeshType* m_apLevelTypes[c_iQvMeshMaxLevels] = {}; // the owner fills them; no file does
    uint8_t m_aRenderFlags[QvRenderFlag_Count] = {1};
    QvSkelInst* m_pSkelInst = nullptr;     // whose bone matrices it follows; not owned
    QvMaterialInst* m_pMaterial = nullptr; // "QvMaterial Inst (for QvSkinMesh Inst \"%s\")"
    QvVertBufInst* m_pVertBuf = nullptr;   // the skinned vertices

    QvSkinMeshInst() = default;
    QvSkinMeshInst(const QvSkinMeshInst&) = delete;
    QvSkinMeshInst& operator=(const QvSkinMeshInst&) = delete;
    ~QvSkinMeshInst();

    bool Init();
    bool Load();
    bool Save() const;
    // Levels and material at the current file position; a level count outside
    // 0 to 6 fails it with the Inst load-failed message of the given kind and Inst.
    bool LoadData(const char* kind, const char* owner);
    bool SaveData() const;

    // Moves the Inst to the Type (the Insts counts follow); unless the
    // material is kept it becomes a copy of the new Type's; a vertex buffer of
    // another size is made anew.
    void SetSkinMeshType(QvSkinMeshType* type, bool keepMaterial);

    // The skeleton Inst's pose into the vertex buffer; only while visible.
    void SkinVertices();
    // Visible := the sphere of the Type's radius at the skeleton's world
    // matrix is in view (and `shown`).
    void Cull(bool shown = true);
    void SelectLOD();

    void Render() const;
    void RenderReflection() const;
    void RenderRefraction() const;
    void RenderStencilShadow() const;
    void RenderShadowMap() const;
    void RenderUnlit() const;
    void RenderBlack() const;
    void RenderProjection() const;

    bool Flag(QvRenderFlag flag) const { return m_aRenderFlags[flag] != 0; }

private:
    bool Drawable() const;
    void SetWorld() const;
    // One effect draw of the given vertices with the Type's tangents and faces.
    void DrawEffect(QvVertBufInst* vertices, const char* technique, void (QvMaterialInst::*setParameters)() const) const;
    // The reflection and refraction passes: their technique, or the normal draw.
    void RenderClipped(QvRenderFlag flag, const char* technique, void (QvMaterialInst::*setParameters)() const) const;
};

struct QvSkinMeshSystem : QvKindSystem<QvSkinMeshSystem, QvSkinMeshType, QvSkinMeshInst> {
    static constexpr const char* c_szKind = "QvSkinMesh";
    static constexpr auto c_pTypeDir = &QvConfigSystem::SkinMeshTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::SkinMeshTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::SkinMeshInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::SkinMeshInstExt;

    bool m_bToBoneSpace = true; // raw vertices into bone space at load
    bool m_bFreeFaces = true;   // the face array freed once the index buffer holds it

    // The Type of that name (case ignored) with Refs + 1, or a new one loaded
    // for the skeleton Type. A Type found for another skeleton Type answers
    // false, the reference staying counted.
    bool LoadType(QvSkinMeshType*& out, const char* name, QvSkelType* skelType);
    // An unloaded Type with its material, holding a reference to the skeleton Type.
    bool CreateType(QvSkinMeshType*& out, const char* name, QvSkelType* skelType);

    // The walkers over the current scene's skinned mesh list (no skinning).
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
