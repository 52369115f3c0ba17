/*
 * Keeps the membership of a physics scene in singly linked lists whose nodes hold plain Inst
 * pointers. A macro makes one Add and one Remove for each kind, which pass the Inst to the
 * matching list and report a failure. Releasing the last reference to the current scene also
 * clears the system's current pointer, which the stepping code of the kinds reads.
 */
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

#include <new>

QvPhysicsSceneSystem QvPhysicsScene;

QV_REGISTER_LEAK_DUMP(QvPhysicsScene, QvLeakOrder_Physics + 20);

template <class TInst>
bool QvPhysicsSceneList<TInst>::Add(TInst* inst) {
    // A failed allocation returns before any link is touched, so the list and its count stay as
    // they were.
    auto* node = new (std::nothrow) QvPhysicsSceneNode<TInst>{inst, nullptr};
    if (!node) return false;
    // tail is the address of a link: first m_pHead, then the m_pNext of each node. An empty list
    // therefore needs no case of its own. The walk to the end makes an Add cost time in proportion
    // to the list's length.
    QvPhysicsSceneNode<TInst>** tail = &m_pHead;
    while (*tail) tail = &(*tail)->m_pNext;
    *tail = node;
    ++m_iCount;
    return true;
}

template <class TInst>
bool QvPhysicsSceneList<TInst>::Remove(TInst* inst) {
    // link is the address of the pointer that leads to the node under test, so the head and a
    // later node are unlinked by the same write. In a list A, B, C with B to remove, link ends at
    // A's m_pNext, which then receives C.
    for (QvPhysicsSceneNode<TInst>** link = &m_pHead; *link; link = &(*link)->m_pNext) {
        if ((*link)->m_pInst != inst) continue;
        QvPhysicsSceneNode<TInst>* node = *link;
        *link = node->m_pNext;
        delete node;
        --m_iCount;
        // One call takes out one entry, so an Inst added twice needs two removals.
        return true;
    }
    return false;
}

template <class TInst>
void QvPhysicsSceneList<TInst>::Free() {
    while (QvPhysicsSceneNode<TInst>* n = m_pHead) {
        // The head moves on before the node is deleted, because m_pNext cannot be read afterwards.
        m_pHead = n->m_pNext;
        delete n;
    }
    m_iCount = 0;
}

// The list members run Free again in their own destructors after this body. By then each head is
// null and the second call finds nothing to delete.
QvPhysicsSceneType::~QvPhysicsSceneType() {
    m_RigidList.Free();
    m_SphereList.Free();
    m_PointMassList.Free();
    m_StrandList.Free();
    m_ClothList.Free();
    m_WaterList.Free();
    m_RagdollList.Free();
    m_CollMeshList.Free();
    m_CollVolList.Free();
}

bool QvPhysicsSceneType::Load() {
    // The callback has no records to read and leaves the nine lists alone.
    return QvPhysicsScene.LoadTypeFile(*this, [] { return true; });
}

bool QvPhysicsSceneType::Save() const {
    return QvPhysicsScene.SaveTypeFile(*this, [] { return true; });
}

// The Kind argument is pasted into the names: Rigid gives AddRigidInst and RemoveRigidInst, taking
// a QvRigidInst and working on m_RigidList. A new kind needs its Inst type and its list member
// spelled to match.
#define QV_PHYSICS_SCENE_LIST_OPS(Kind)                                                                                \
    bool QvPhysicsSceneType::Add##Kind##Inst(Qv##Kind##Inst* inst) {                                                   \
        if (m_##Kind##List.Add(inst)) return true;                                                                     \
        QvDebug.Message("[QvPhysicsScene] (Type Add" #Kind "Inst) Adding " #Kind                                        \
                        "Inst to QvPhysicsScene Type \"%s\" failed!",                                                  \
                        m_szName);                                                                                     \
        return false;                                                                                                  \
    }                                                                                                                  \
    bool QvPhysicsSceneType::Remove##Kind##Inst(Qv##Kind##Inst* inst) {                                                \
        if (m_##Kind##List.Remove(inst)) return true;                                                                  \
        QvDebug.Message("[QvPhysicsScene] (Type Remove" #Kind "Inst) failed!");                                        \
        return false;                                                                                                  \
    }
QV_PHYSICS_SCENE_LIST_OPS(Rigid)
QV_PHYSICS_SCENE_LIST_OPS(Sphere)
QV_PHYSICS_SCENE_LIST_OPS(PointMass)
QV_PHYSICS_SCENE_LIST_OPS(Strand)
QV_PHYSICS_SCENE_LIST_OPS(Cloth)
QV_PHYSICS_SCENE_LIST_OPS(Water)
QV_PHYSICS_SCENE_LIST_OPS(Ragdoll)
QV_PHYSICS_SCENE_LIST_OPS(CollMesh)
QV_PHYSICS_SCENE_LIST_OPS(CollVol)
#undef QV_PHYSICS_SCENE_LIST_OPS

bool QvPhysicsSceneSystem::ReleaseType(QvPhysicsSceneType* type) {
    // Worked out before the base call, since the Type may be gone after it and m_iRefs could no
    // longer be read. A count of 1 means this release is the last; with 2 the scene lives on and
    // stays current.
    const bool current = type && type == m_pCurrentType && type->m_iRefs == 1;
    if (!QvKindSystem::ReleaseType(type)) return false;
    // No scene-level step may walk a freed scene.
    if (current) m_pCurrentType = nullptr;
    return true;
}

// Add, Remove and Free are defined only in this source file, so a list type used elsewhere needs
// its instantiation here to link.
template struct QvPhysicsSceneList<QvRigidInst>;
template struct QvPhysicsSceneList<QvSphereInst>;
template struct QvPhysicsSceneList<QvPointMassInst>;
template struct QvPhysicsSceneList<QvStrandInst>;
template struct QvPhysicsSceneList<QvClothInst>;
template struct QvPhysicsSceneList<QvWaterInst>;
template struct QvPhysicsSceneList<QvRagdollInst>;
template struct QvPhysicsSceneList<QvCollMeshInst>;
template struct QvPhysicsSceneList<QvCollVolInst>;
