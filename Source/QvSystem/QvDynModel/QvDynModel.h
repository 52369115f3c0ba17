#pragma once
// Dynamic models: the model kind over dynamic meshes. A Type is an ordered
// set of dynamic mesh Types, each placed by its own local matrix and read
// inline from the model's one file; a slot named "NULL" stays empty. An Inst
// owns one dynamic mesh Inst per filled slot (null for an empty one) and
// places them with one model matrix once UpdateMeshMatrices runs; the scene's
// walkers forward every pass to the mesh Insts.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvDynModelSystem;
extern QvDynModelSystem QvDynModel;

struct QvDynModelInst;

struct QvDynModelType : QvTypeRecord<QvDynModelType, QvDynModelInst, QvDynModelSystem, QvDynModel> {
    int32_t m_iNumMeshes = 0;
    QvDynMeshType** m_ppMeshTypes = nullptr; // m_iNumMeshes slots, null where empty; one reference each
    float m_fRadius = 0.0f;
    QvVec3 m_vBoxMin = {0, 0, 0};
    QvVec3 m_vBoxMax = {0, 0, 0};

    QvDynModelType() = default;
    QvDynModelType(const QvDynModelType&) = delete;
    QvDynModelType& operator=(const QvDynModelType&) = delete;
    ~QvDynModelType(); // releases each mesh Type

    // Empty slots for CreateType with a count.
    bool Allocate(int32_t numMeshes);
    bool Load();
    bool Save() const;
    // Radius and box over the filled slots, from their local matrices.
    void CalcBounds();
    // The slot holds the Type (a reference); false for a slot outside the count.
    bool SetDynMeshType(int32_t slot, QvDynMeshType* type);
    QvDynMeshType* MeshType(int32_t slot) const {
        return slot >= 0 && slot < m_iNumMeshes && m_ppMeshTypes ? m_ppMeshTypes[slot] : nullptr;
    }
    // Every filled slot drawn by its Type at its local matrix x the matrix.
    void Render(const QvMat4& matrix) const;
};

// The passes forwarded to the mesh Insts and the scene walker of each:
// (walker, pass).
#define QV_DYNMODEL_PASSES(X)                                                                                        \
    X(RenderSceneInsts, Render)                                                                                      \
    X(RenderSceneInstsReflection, RenderReflection)                                                                  \
    X(RenderSceneInstsRefraction, RenderRefraction)                                                                  \
    X(RenderSceneInstsStencilShadow, RenderStencilShadow)                                                            \
    X(RenderSceneInstsShadowMap, RenderShadowMap)                                                                    \
    X(RenderSceneInstsUnlit, RenderUnlit)

struct QvDynModelInst : QvInstRecord<QvDynModelInst, QvDynModelType, QvDynModelSystem, QvDynModel> {
    int32_t m_iNumMeshInsts = 0;
    QvDynMeshInst** m_pMeshInsts = nullptr; // one per slot of the Type, null where the slot is empty
    QvMat4 m_Matrix = QvSceneSystem::c_Identity;
    bool m_bShown = true;

    QvDynModelInst() = default;
    QvDynModelInst(const QvDynModelInst&) = delete;
    QvDynModelInst& operator=(const QvDynModelInst&) = delete;
    ~QvDynModelInst(); // releases the mesh Insts

    bool Init();
    bool Load();
    bool Save() const;

    // Rebuilds the mesh Insts from another Type (the Insts counts follow).
    bool SetDynModelType(QvDynModelType* type);
    // Each mesh Inst's world := its local matrix x the model matrix.
    void UpdateMeshMatrices();
    QvDynMeshInst* MeshInst(int32_t slot) const {
        return slot >= 0 && slot < m_iNumMeshInsts ? m_pMeshInsts[slot] : nullptr;
    }

#define QV_DYNMODEL_DECLARE_PASS(walker, pass) void pass();
    QV_DYNMODEL_PASSES(QV_DYNMODEL_DECLARE_PASS)
#undef QV_DYNMODEL_DECLARE_PASS
    void Cull();
    void SelectLOD();

private:
    bool CreateMeshInsts();
    void ReleaseMeshInsts();
    template <class F>
    void ForEachMeshInst(F&& visit) const {
        for (int32_t i = 0; i < m_iNumMeshInsts; ++i)
            if (m_pMeshInsts[i]) visit(*m_pMeshInsts[i]);
    }
};

struct QvDynModelSystem : QvKindSystem<QvDynModelSystem, QvDynModelType, QvDynModelInst> {
    static constexpr const char* c_szKind = "QvDynModel";
    static constexpr auto c_pTypeDir = &QvConfigSystem::DynModelTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::DynModelTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::DynModelInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::DynModelInstExt;

    // Walkers over the current scene's dynamic model Insts, each forwarding
    // to every mesh Inst of every model Inst.
#define QV_DYNMODEL_DECLARE_WALKER(walker, pass) static void walker();
    QV_DYNMODEL_PASSES(QV_DYNMODEL_DECLARE_WALKER)
#undef QV_DYNMODEL_DECLARE_WALKER
    static void UpdateSceneInstMatrices();
    static void CullSceneInsts();
    static void SelectSceneInstLODs();
    // Made by every Inst (cheap, and a test may have cleared them).
    static void RegisterSceneWalkers();
};
