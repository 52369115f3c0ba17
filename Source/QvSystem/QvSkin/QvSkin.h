#pragma once
// Skins: a whole character. A Type names one skeleton Type and owns a list of
// skinned mesh Types (body, head, hair, shirt ...; a slot may be empty); an
// Inst owns one skeleton Inst of that skeleton Type and one skinned mesh Inst
// per filled slot, which an animation Inst poses and the scene walkers cull,
// skin and draw. The avatar code swaps the mesh Types of single slots of an
// Inst to dress the player; the Inst puts its own Type's mesh Types back
// before it is released, so every Type's Insts count returns to zero.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvSkin/QvSkinMesh.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvSkinSystem;
extern QvSkinSystem QvSkin;

struct QvSkinInst;

struct QvSkinType : QvTypeRecord<QvSkinType, QvSkinInst, QvSkinSystem, QvSkin> {
    QvSkelType* m_pSkelType = nullptr;      // holds one reference
    int32_t m_iNumMeshes = 0;
    QvSkinMeshType** m_ppMeshTypes = nullptr; // owned array; a null slot is empty
    float m_fRadius = 0.0f;                  // largest of the mesh Types'
    QvVec3 m_vBoxMin = {0.0f, 0.0f, 0.0f};   // union of the mesh Types' boxes
    QvVec3 m_vBoxMax = {0.0f, 0.0f, 0.0f};

    QvSkinType() = default;
    QvSkinType(const QvSkinType&) = delete;
    QvSkinType& operator=(const QvSkinType&) = delete;
    // Releases every mesh Type and the skeleton Type.
    ~QvSkinType();

    // Empty slots for CreateType with a mesh count.
    bool Allocate(int32_t numMeshes);
    bool Load();
    bool Save() const;
    // The file's fields at the current read (write) position, for kinds that
    // keep a skin inside their own file.
    bool LoadData();
    bool SaveData() const;

    // Reference setter of one slot: the old Type's Refs - 1, the new one's + 1.
    void SetSkinMeshType(int32_t slot, QvSkinMeshType* type);
    void SetSkelType(QvSkelType* skelType);
    // Radius and box from the filled slots.
    void CalcBounds();
    void CalcBindPoses();
    void Render(const QvMat4& world) const;

private:
    void FreeMeshes();
};

struct QvSkinInst : QvInstRecord<QvSkinInst, QvSkinType, QvSkinSystem, QvSkin> {
    QvSkelInst* m_pSkelInst = nullptr;      // owned
    QvSkinMeshInst** m_ppMeshInsts = nullptr; // the Type's mesh count, owned; null for an empty slot
    int32_t m_iNumMeshInsts = 0;
    bool m_bShown = true; // false hides every mesh of the character

    QvSkinInst() = default;
    QvSkinInst(const QvSkinInst&) = delete;
    QvSkinInst& operator=(const QvSkinInst&) = delete;
    ~QvSkinInst() { ReleaseParts(); }

    bool Init();
    bool Load();
    bool Save() const;

    // Moves the Inst to the Type: its parts are released and made anew.
    bool SetSkinType(QvSkinType* type);

    void Cull();
    void SelectLODs();
    void SkinVertices();
    template <class F>
    void ForEachMeshInst(F&& visit) const {
        for (int32_t i = 0; i < m_iNumMeshInsts; ++i)
            if (m_ppMeshInsts[i]) visit(*m_ppMeshInsts[i]);
    }

private:
    bool CreateParts();
    void ReleaseParts();
};

struct QvSkinSystem : QvKindSystem<QvSkinSystem, QvSkinType, QvSkinInst> {
    static constexpr const char* c_szKind = "QvSkin";
    static constexpr auto c_pTypeDir = &QvConfigSystem::SkinTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::SkinTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::SkinInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::SkinInstExt;

    // The walkers over the current scene's skin list: each runs its pass on
    // every mesh Inst of every skin Inst in list order; only the normal pass
    // skins.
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
    // Culling, levels of detail and the normal pass in the solids walk; one
    // pass in each of the others. Creating a skin Inst registers them.
    static void RegisterSceneWalkers();
};
