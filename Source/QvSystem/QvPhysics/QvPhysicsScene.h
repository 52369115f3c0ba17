#pragma once
// Physics scenes: Types only, each nine lists of Insts of the physics kinds
// that make one simulated world. The scene owns its list nodes, never the
// Insts; an Inst may stand in several scenes and twice in one list, and every
// walk visits a list in the order of addition. There is no central step:
// each kind steps the Insts of its own list in the current scene, and every
// collision of a moving kind tests the current scene's volumes.
//
// The ".phs" file carries nothing: a loaded scene is empty and its owner
// fills it through the Add operations.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvRigidInst;
struct QvSphereInst;
struct QvPointMassInst;
struct QvStrandInst;
struct QvClothInst;
struct QvWaterInst;
struct QvRagdollInst;
struct QvCollMeshInst;
struct QvCollVolInst;

struct QvPhysicsSceneSystem;
extern QvPhysicsSceneSystem QvPhysicsScene;

template <class TInst>
struct QvPhysicsSceneNode {
    TInst* m_pInst;
    QvPhysicsSceneNode* m_pNext;
};

template <class TInst>
struct QvPhysicsSceneList {
    int32_t m_iCount = 0;
    QvPhysicsSceneNode<TInst>* m_pHead = nullptr;

    QvPhysicsSceneList() = default;
    QvPhysicsSceneList(const QvPhysicsSceneList&) = delete;
    QvPhysicsSceneList& operator=(const QvPhysicsSceneList&) = delete;
    ~QvPhysicsSceneList() { Free(); }

    // A node at the end; false when it cannot be allocated.
    bool Add(TInst* inst);
    // The first node holding the Inst; false when there is none.
    bool Remove(TInst* inst);
    void Free();
    template <class F>
    void ForEach(F&& visit) const {
        for (const QvPhysicsSceneNode<TInst>* n = m_pHead; n; n = n->m_pNext) visit(n->m_pInst);
    }
};

struct QvPhysicsSceneType : QvTypeRecord<QvPhysicsSceneType, QvNoInst, QvPhysicsSceneSystem, QvPhysicsScene> {
    QvPhysicsSceneList<QvRigidInst> m_RigidList;
    QvPhysicsSceneList<QvSphereInst> m_SphereList;
    QvPhysicsSceneList<QvPointMassInst> m_PointMassList;
    QvPhysicsSceneList<QvStrandInst> m_StrandList;
    QvPhysicsSceneList<QvClothInst> m_ClothList;
    QvPhysicsSceneList<QvWaterInst> m_WaterList;
    QvPhysicsSceneList<QvRagdollInst> m_RagdollList;
    QvPhysicsSceneList<QvCollMeshInst> m_CollMeshList;
    QvPhysicsSceneList<QvCollVolInst> m_CollVolList; // the static world of every collision test
    int32_t m_iReserved = 0;

    ~QvPhysicsSceneType();

    bool Load();
    bool Save() const;

    bool AddRigidInst(QvRigidInst* inst);
    bool AddSphereInst(QvSphereInst* inst);
    bool AddPointMassInst(QvPointMassInst* inst);
    bool AddStrandInst(QvStrandInst* inst);
    bool AddClothInst(QvClothInst* inst);
    bool AddWaterInst(QvWaterInst* inst);
    bool AddRagdollInst(QvRagdollInst* inst);
    bool AddCollMeshInst(QvCollMeshInst* inst);
    bool AddCollVolInst(QvCollVolInst* inst);

    bool RemoveRigidInst(QvRigidInst* inst);
    bool RemoveSphereInst(QvSphereInst* inst);
    bool RemovePointMassInst(QvPointMassInst* inst);
    bool RemoveStrandInst(QvStrandInst* inst);
    bool RemoveClothInst(QvClothInst* inst);
    bool RemoveWaterInst(QvWaterInst* inst);
    bool RemoveRagdollInst(QvRagdollInst* inst);
    bool RemoveCollMeshInst(QvCollMeshInst* inst);
    bool RemoveCollVolInst(QvCollVolInst* inst);
};

struct QvPhysicsSceneSystem : QvKindSystem<QvPhysicsSceneSystem, QvPhysicsSceneType> {
    static constexpr const char* c_szKind = "QvPhysicsScene";
    static constexpr auto c_pTypeDir = &QvConfigSystem::PhysicsSceneTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::PhysicsSceneTypeExt;

    // Every scene-level step and query of the physics kinds works on this
    // one; with none set they do nothing. Set by the scene's owner; a scene
    // released while current stops being current.
    QvPhysicsSceneType* m_pCurrentType = nullptr;

    bool ReleaseType(QvPhysicsSceneType* type);
};
