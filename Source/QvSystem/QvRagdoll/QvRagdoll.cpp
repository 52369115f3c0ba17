/*
 * Assembles a ragdoll from a strand, an array of sphere slots and a skin, first as a Type and then
 * again for each Inst. The Type holds one reference to its strand Type and one to its skin Type,
 * and its file carries their data inline, strand first. Giving an Inst a Type releases its old
 * parts, swaps the Type and creates new parts from it.
 */
#include "QvSystem/QvRagdoll/QvRagdoll.h"

#include <cstdio>
#include <new>

#include "QvSystem/QvCloth/QvParticleNet.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvSphere/QvSphere.h"
#include "QvSystem/QvStrand/QvStrand.h"

QvRagdollSystem QvRagdoll;

QV_REGISTER_LEAK_DUMP(QvRagdoll, QvLeakOrder_Physics + 10);

namespace {

template <class T>
T** NewSlots(int32_t count) {
    // The result is null for a count of 0 as well as for a failed allocation, so callers test the
    // count before they treat null as a failure. The empty parentheses set each slot to null.
    return count > 0 ? new (std::nothrow) T*[(size_t)count]() : nullptr;
}

} // namespace

// ------------------------------------------------------------------- Types

QvRagdollType::~QvRagdollType() {
    // Passing null makes the setter release the held reference.
    SetSkinType(nullptr);
    delete[] m_ppSphereTypes;
    SetStrandType(nullptr);
}

void QvRagdollType::SetStrandType(QvStrandType* type) {
    // Setting the same pointer again must not release it, or the Type would keep a pointer without
    // its reference. No reference is added for the new strand: the caller's own passes to the
    // ragdoll, as CreateStrandType does with the one it has just obtained.
    if (m_pStrandType == type) return;
    if (m_pStrandType) m_pStrandType->Release();
    m_pStrandType = type;
}

void QvRagdollType::SetSkinType(QvSkinType* type) {
    // The same hand-over of the caller's reference as in SetStrandType.
    if (m_pSkinType == type) return;
    if (m_pSkinType) m_pSkinType->Release();
    m_pSkinType = type;
}

bool QvRagdollType::AllocateSpheres(int32_t count) {
    if (count < 0) return false;
    // The new array is made before the old one is deleted, so a failure leaves the old slots and
    // count in place. A count of 0 ends with a null array.
    QvSphereType** spheres = NewSlots<QvSphereType>(count);
    if (count > 0 && !spheres) return false;
    delete[] m_ppSphereTypes;
    m_ppSphereTypes = spheres;
    m_iNumSpheres = count;
    return true;
}

bool QvRagdollType::CreateStrandType(const char* name, int32_t nodes, int32_t struts) {
    QvStrandType* strand = nullptr;
    if (!QvStrand.CreateType(strand, name, nodes, struts)) return false;
    SetStrandType(strand);
    return true;
}

bool QvRagdollType::LoadStrandType(const char* name) {
    QvStrandType* strand = nullptr;
    const bool ok = QvStrand.LoadType(strand, name);
    // A strand that comes back is attached even when ok is false, so its reference is not lost;
    // the return value still reports the failure.
    if (strand) SetStrandType(strand);
    return ok;
}

bool QvRagdollType::CreateSkinType(const char* name, int32_t count) {
    QvSkinType* skin = nullptr;
    if (!QvSkin.CreateType(skin, name, count)) return false;
    SetSkinType(skin);
    return true;
}

bool QvRagdollType::LoadSkinType(const char* name) {
    QvSkinType* skin = nullptr;
    const bool ok = QvSkin.LoadType(skin, name);
    if (skin) SetSkinType(skin);
    return ok;
}

bool QvRagdollType::Load() {
    return QvLoadRecordFile(QvRagdoll, *this, [this] {
        // Makes fresh null slots for the count already in m_iNumSpheres, dropping the slots of an
        // earlier load.
        if (!AllocateSpheres(m_iNumSpheres)) return false;
        // The fixed text of the name takes 37 characters, so 48 extra bytes hold it and the
        // terminator beside a name of c_iQvNameSize characters.
        char name[c_iQvNameSize + 48];
        std::snprintf(name, sizeof name, "QvStrand Type (for QvRagdoll Type \"%s\")", m_szName);
        // A Type loaded again fills the parts it has.
        if (!m_pStrandType && !CreateStrandType(name, 0, 0)) return false;
        if (!m_pStrandType->LoadData()) return false;
        // The data comes through LoadData and not through QvStrand.LoadType, so the flag is set by
        // hand.
        m_pStrandType->m_bLoaded = true;
        if (!m_pSkinType && !CreateSkinType(m_szName, 0)) return false;
        if (!m_pSkinType->LoadData()) return false;
        m_pSkinType->m_bLoaded = true;
        return true;
    });
}

bool QvRagdollType::Save() const {
    return QvRagdoll.SaveTypeFile(*this, [this] {
        // Missing parts are written as empty blocks, so the file loads.
        const QvStrandType noStrand;
        const QvSkinType noSkin;
        bool ok = (m_pStrandType ? *m_pStrandType : noStrand).SaveData();
        // The skin block is written even when the strand block failed, because ok is tested last.
        return (m_pSkinType ? *m_pSkinType : noSkin).SaveData() && ok;
    });
}

bool QvRagdollSystem::CreateType(QvRagdollType*& out, const char* name, int32_t nodes, int32_t struts,
                                 int32_t spheres) {
    out = nullptr;
    if (nodes < 0 || struts < 0 || spheres < 0) {
        QvDebug.Message("[QvRagdoll] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvRagdollType* t = nullptr;
    if (!QvKindSystem::CreateType(t, name)) return false;
    t->m_iNumNodes = nodes;
    t->m_iNumStruts = struts;
    bool ok = true;
    // With 0 nodes the Type is created bare, without strand, sphere slots or skin.
    if (nodes > 0) {
        char part[c_iQvNameSize + 48];
        std::snprintf(part, sizeof part, "QvStrand Type (for QvRagdoll Type \"%s\")", t->m_szName);
        ok = t->CreateStrandType(part, nodes, struts) && t->AllocateSpheres(spheres);
        std::snprintf(part, sizeof part, "QvSkin Type (for QvRagdoll Type \"%s\")", t->m_szName);
        // The skin is sized by the struts, not the nodes: 10 nodes with 9 struts give a skin count
        // of 9.
        ok = ok && t->CreateSkinType(part, struts);
    }
    if (!ok) {
        QvDebug.Message("[QvRagdoll] (CreateType) Type \"%s\" creation failed!", name);
        // The destructor lets go of whichever parts were already attached.
        ReleaseType(t);
        return false;
    }
    out = t;
    return true;
}

// ------------------------------------------------------------------- Insts

bool QvRagdollInst::CreateParts() {
    const QvRagdollType* t = m_pType;
    // Having no Type counts as success, so SetType with null leaves an Inst without parts and
    // returns true.
    if (!t) return true;
    char name[c_iQvNameSize + 48];
    if (t->m_pStrandType) {
        std::snprintf(name, sizeof name, "QvStrand Type (for QvRagdoll Inst \"%s\")", m_szName);
        // A failure here or further down leaves the parts made so far in place. ReleaseParts copes
        // with such a partial set, since it tests the strand and skin pointers.
        if (!t->m_pStrandType->CreateInst(m_pStrandInst, name)) return false;
    }
    m_ppSphereInsts = NewSlots<QvSphereInst>(t->m_iNumSpheres);
    if (t->m_iNumSpheres > 0 && !m_ppSphereInsts) return false;
    // Set only once the array exists, so the count does not promise slots that are missing.
    m_iNumSpheres = t->m_iNumSpheres;
    if (t->m_pSkinType) {
        std::snprintf(name, sizeof name, "QvSkin Inst (for QvRagdoll Inst \"%s\")", m_szName);
        if (!t->m_pSkinType->CreateInst(m_pSkinInst, name)) return false;
    }
    return true;
}

void QvRagdollInst::ReleaseParts() {
    // Gone already when the skin or strand kind's Insts were released first.
    if (m_pSkinInst && QvRecordList<QvSkinInst>::Contains(QvSkin.m_pInstHead, m_pSkinInst)) m_pSkinInst->Release();
    // The pointers and the count are cleared along the way, so a second call finds nothing left to
    // release.
    m_pSkinInst = nullptr;
    delete[] m_ppSphereInsts;
    m_ppSphereInsts = nullptr;
    m_iNumSpheres = 0;
    if (m_pStrandInst && QvRecordList<QvStrandInst>::Contains(QvStrand.m_pInstHead, m_pStrandInst))
        m_pStrandInst->Release();
    m_pStrandInst = nullptr;
}

bool QvRagdollInst::SetType(QvRagdollType* type) {
    // The same Type again keeps the existing parts and whatever state they hold.
    if (type == m_pType) return true;
    // The parts go before the swap, while the old Type they were created from is still attached.
    ReleaseParts();
    QvSwapInstType(*this, type);
    return CreateParts();
}

bool QvRagdollInst::Load() {
    return QvLoadRecordFile(QvRagdoll, *this, [] { return true; });
}

bool QvRagdollInst::Save() const {
    return QvRagdoll.SaveInstFile(*this, [] { return true; });
}
