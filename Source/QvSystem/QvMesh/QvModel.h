#pragma once
// Models: a model Type is an ordered set of mesh Types, each placed by its own
// local matrix and loaded inline from the model's one file; a slot named
// "NULL" stays empty. A model Inst owns one mesh Inst per filled slot (an
// empty slot has a null Inst) and places them all with one matrix; a hidden
// model's meshes are culled.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMesh/QvMesh.h"

struct QvModelSystem;
extern QvModelSystem QvModel;

struct QvModelInst;

struct QvModelType : QvTypeRecord<QvModelType, QvModelInst, QvModelSystem, QvModel> {
    int32_t m_iNumMeshes = 0;
    QvMeshType** m_ppMeshTypes = nullptr; // m_iNumMeshes slots, null where empty; one reference each
    float m_fRadius = 0.0f;
    QvVec3 m_vBoxMin = {0, 0, 0};
    QvVec3 m_vBoxMax = {0, 0, 0};

    QvModelType() = default;
    QvModelType(const QvModelType&) = delete;
    QvModelType& operator=(const QvModelType&) = delete;
    ~QvModelType();

    bool Allocate(int32_t numMeshes);
    bool Load();
    bool Save() const;
    // Radius and box over the filled slots, from their local matrices.
    void CalcBounds();
    // Draws every mesh at its local matrix x the matrix, without an Inst.
    void Render(const QvMat4& matrix) const;
    QvMeshType* MeshType(int32_t index) const {
        return index >= 0 && index < m_iNumMeshes && m_ppMeshTypes ? m_ppMeshTypes[index] : nullptr;
    }
};

struct QvModelInst : QvInstRecord<QvModelInst, QvModelType, QvModelSystem, QvModel> {
    int32_t m_iNumMeshInsts = 0;
    QvMeshInst** m_pMeshInsts = nullptr; // one per slot of the Type, null where the slot is empty
    QvMat4 m_Matrix = QvSceneSystem::c_Identity;
    bool m_bShown = true;

    QvModelInst() = default;
    QvModelInst(const QvModelInst&) = delete;
    QvModelInst& operator=(const QvModelInst&) = delete;
    ~QvModelInst();

    bool Init();
    bool Load();
    bool Save() const;

    // Rebuilds the mesh Insts from another Type (the Insts counts follow).
    bool SetModelType(QvModelType* type);
    // Each mesh Inst's world := its local matrix x the model matrix.
    void UpdateMeshMatrices();
    QvMeshInst* MeshInst(int32_t index) const {
        return index >= 0 && index < m_iNumMeshInsts ? m_pMeshInsts[index] : nullptr;
    }

    // Each pass runs the mesh Inst pass of the same name on every mesh Inst, in mesh order.
    QV_MESH_INST_PASSES(QV_MESH_DECLARE_PASS)
    void Cull();
    void UpdateLevelOfDetail();

private:
    bool CreateMeshInsts();
    void ReleaseMeshInsts();
    template <class F>
    void ForEachMeshInst(F&& visit) const {
        for (int32_t i = 0; i < m_iNumMeshInsts; ++i)
            if (m_pMeshInsts[i]) visit(*m_pMeshInsts[i]);
    }
};

struct QvModelSystem : QvKindSystem<QvModelSystem, QvModelType, QvModelInst> {
    static constexpr const char* c_szKind = "QvModel";
    static constexpr auto c_pTypeDir = &QvConfigSystem::ModelTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::ModelTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::ModelInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::ModelInstExt;

    // The walkers over the current scene's Model list; each runs the mesh
    // Inst pass of the same name on every mesh Inst of every model Inst.
    QV_MESH_INST_PASSES(QV_MESH_DECLARE_WALKER)
    static void UpdateSceneInstMatrices();
    static void CullSceneInsts();
    static void SelectSceneInstLODs();
    static void RegisterSceneWalkers();
};
