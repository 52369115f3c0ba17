/*
 * Combines one skeleton with a row of mesh slots into a skinned object. A Type holds references to
 * its skeleton Type and to a mesh Type per filled slot; an Inst mirrors this with one skeleton
 * Inst, shared by mesh Insts that sit at the same slot indices. These parts are made from the Type
 * when the Inst is initialised and made anew when its Type changes, the old ones being released
 * while the old Type is still set. For drawing, walkers registered with the scene go through the
 * skin Insts of the current scene Type and pass each call on to their meshes.
 */
#include "QvSystem/QvSkin/QvSkin.h"

#include <cstdio>
#include <new>

#include "QvSystem/QvSkel/QvSkel.h"

// constinit has the object initialised at compile time, so it is ready before dynamic initialisers
// in other files run.
constinit QvSkinSystem QvSkin;
QV_REGISTER_LEAK_DUMP(QvSkin, QvLeakOrder_Scene + 13);

namespace {

// Smallest stored mesh slot: a one-character name ("NULL" is longer).
constexpr size_t c_uSlotBinaryBytes = 2, c_uSlotTextBytes = 2;

// Visits the mesh Insts of each skin Inst in the current scene Type's list, and does nothing when
// no scene Type is current.
template <class F>
void ForEachSceneSkinMesh(F&& visit) {
    if (!QvScene.m_pCurrentType) return;
    QvScene.m_pCurrentType->List(QvSceneKind_Skin).ForEach<QvSkinInst>([&](QvSkinInst& s) { s.ForEachMeshInst(visit); });
}

// Three full passes: culling and LOD choice are finished for the whole scene before the first mesh
// is skinned and drawn.
void SolidsWalk() {
    QvSkinSystem::CullSceneInsts();
    QvSkinSystem::SelectSceneInstLODs();
    QvSkinSystem::RenderSceneInsts();
}

} // namespace

// ---------------------------------------------------------------------------
// Types.

QvSkinType::~QvSkinType() {
    FreeMeshes();
    if (m_pSkelType) m_pSkelType->Release();
}

// Leaves the Type with no slots and a null array, so it may be called again, as Allocate and the
// destructor do.
void QvSkinType::FreeMeshes() {
    for (int32_t i = 0; i < m_iNumMeshes; ++i)
        if (m_ppMeshTypes[i]) m_ppMeshTypes[i]->Release();
    delete[] m_ppMeshTypes;
    m_ppMeshTypes = nullptr;
    m_iNumMeshes = 0;
}

// The old slots are released even when the new count is refused. The count is set only once the
// array exists, so loops over the slots never meet a null array; new slots start empty.
bool QvSkinType::Allocate(int32_t numMeshes) {
    FreeMeshes();
    if (numMeshes < 0) return false;
    if (numMeshes == 0) return true;
    m_ppMeshTypes = new (std::nothrow) QvSkinMeshType*[(size_t)numMeshes]();
    if (!m_ppMeshTypes) return false;
    m_iNumMeshes = numMeshes;
    return true;
}

// A slot out of range is ignored. The bounds are not updated here, so CalcBounds has to run once
// the slots are set.
void QvSkinType::SetSkinMeshType(int32_t slot, QvSkinMeshType* type) {
    if (slot >= 0 && slot < m_iNumMeshes) QvSetTypeRef(m_ppMeshTypes[slot], type);
}

void QvSkinType::SetSkelType(QvSkelType* skelType) { QvSetTypeRef(m_pSkelType, skelType); }

// The box starts inside out, so the first mesh replaces both corners; minimum x values of -1 and
// -3 give -3. The radius is the largest one, not a sum: 2 and 5 give 5. With no filled slot the
// box stays inside out and the radius 0.
void QvSkinType::CalcBounds() {
    m_fRadius = 0.0f;
    m_vBoxMin = {1e38f, 1e38f, 1e38f};
    m_vBoxMax = {-1e38f, -1e38f, -1e38f};
    for (int32_t i = 0; i < m_iNumMeshes; ++i) {
        const QvSkinMeshType* t = m_ppMeshTypes[i];
        if (!t) continue; // an empty slot has no bounds
        if (t->m_fRadius > m_fRadius) m_fRadius = t->m_fRadius;
        QvVec3MinimizeInPlace(m_vBoxMin, t->m_vBoxMin);
        QvVec3MaximizeInPlace(m_vBoxMax, t->m_vBoxMax);
    }
}

void QvSkinType::CalcBindPoses() {
    for (int32_t i = 0; i < m_iNumMeshes; ++i)
        if (m_ppMeshTypes[i]) m_ppMeshTypes[i]->CalcBindPose();
}

void QvSkinType::Render(const QvMat4& world) const {
    for (int32_t i = 0; i < m_iNumMeshes; ++i)
        if (m_ppMeshTypes[i]) m_ppMeshTypes[i]->Render(world);
}

// Reads in SaveData's order: skeleton, slot count, then per slot a name followed by the mesh's
// data. The skeleton has to come first because each mesh Type is created for it.
bool QvSkinType::LoadData() {
    QvAssetDataSystem& a = QvAssetData;
    if (!a.ReadSkelType(m_pSkelType)) return false;
    int32_t count = 0;
    bool ok = a.ReadInt(count);
    // The count is held against the file before it sizes the array: 1000000 slots need at least
    // 2000000 bytes, so a damaged count in a short file fails without a large allocation.
    if (!QvReadFileCanHold(count, c_uSlotBinaryBytes, c_uSlotTextBytes) || !Allocate(count)) {
        QvDebug.Message("[QvSkin] (Type Load) Type \"%s\" load failed!", m_szName);
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        char name[QvAssetDataSystem::c_iTypeNameSize];
        bool isNull = false;
        if (!a.ReadTypeName("ReadSkinMeshType", name, isNull)) return false;
        if (isNull) continue;
        // Every skin Type owns its meshes: no search by name.
        QvSkinMeshType* mesh = nullptr;
        if (!QvSkinMesh.CreateType(mesh, name, m_pSkelType)) return false;
        // Stored before its data is read, so a mesh whose load fails is still released by
        // FreeMeshes.
        m_ppMeshTypes[i] = mesh;
        if (!mesh->LoadData()) return false;
        // The mesh's data is part of the skin's own file, so the flag is set here, and only after
        // that data was read in full.
        mesh->m_bLoaded = true;
    }
    CalcBounds();
    return ok;
}

bool QvSkinType::SaveData() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.WriteSkelType(m_pSkelType) && a.WriteDoubleNewLine();
    ok = a.WriteInt(m_iNumMeshes, 1) && a.WriteNewLine() && ok;
    for (int32_t i = 0; i < m_iNumMeshes; ++i) {
        const QvSkinMeshType* t = m_ppMeshTypes[i];
        // An empty slot is written as a null name with no data after it, which LoadData skips, so
        // the remaining meshes keep their slot indices.
        ok = a.WriteNewLine() && a.WriteTypeName("WriteSkinMeshType", t ? t->m_szName : nullptr) &&
             a.WriteDoubleNewLine() && ok;
        if (t) ok = t->SaveData() && ok;
    }
    return ok;
}

bool QvSkinType::Load() {
    return QvSkin.LoadTypeFile(*this, [this] { return LoadData(); });
}

bool QvSkinType::Save() const {
    return QvSkin.SaveTypeFile(*this, [this] { return SaveData(); });
}

// ---------------------------------------------------------------------------
// Insts.

bool QvSkinInst::Init() {
    QvSkinSystem::RegisterSceneWalkers();
    return CreateParts();
}

// Expects the part pointers to be null, as they are overwritten without a release. On failure the
// parts made so far stay in place for ReleaseParts. An Inst without a Type succeeds with no parts.
bool QvSkinInst::CreateParts() {
    QvSkinType* t = m_pType;
    if (!t) return true;
    char name[c_iQvNameSize + 64];
    // The fixed text takes 32 characters, so the 64 extra bytes leave the name uncut.
    std::snprintf(name, sizeof name, "QvSkel Inst (for QvSkin Inst \"%s\")", m_szName);
    // Made before the meshes, which all receive this one skeleton Inst; it stays null when the
    // Type has no skeleton.
    if (t->m_pSkelType && !t->m_pSkelType->CreateInst(m_pSkelInst, name)) return false;
    if (t->m_iNumMeshes <= 0) return true;
    m_ppMeshInsts = new (std::nothrow) QvSkinMeshInst*[(size_t)t->m_iNumMeshes]();
    if (!m_ppMeshInsts) return false;
    m_iNumMeshInsts = t->m_iNumMeshes;
    for (int32_t i = 0; i < m_iNumMeshInsts; ++i) {
        QvSkinMeshType* mesh = t->m_ppMeshTypes[i];
        // An empty slot has no Inst.
        if (mesh && !mesh->CreateInst(m_ppMeshInsts[i], m_szName, m_pSkelInst)) return false;
    }
    return true;
}

// Has to run while m_pType is still the Type the parts were made from, since each mesh Inst is set
// back to that Type's slot.
void QvSkinInst::ReleaseParts() {
    for (int32_t i = 0; i < m_iNumMeshInsts; ++i) {
        QvSkinMeshInst* mesh = m_ppMeshInsts[i];
        // Gone already when the mesh kind's Insts were released first.
        if (!mesh || !QvRecordList<QvSkinMeshInst>::Contains(QvSkinMesh.m_pInstHead, mesh)) continue;
        // Back to the slot's own Type, so that the Type swapped in gives back its Insts count.
        if (m_pType && i < m_pType->m_iNumMeshes) mesh->SetSkinMeshType(m_pType->m_ppMeshTypes[i], true);
        mesh->Release();
    }
    delete[] m_ppMeshInsts;
    m_ppMeshInsts = nullptr;
    m_iNumMeshInsts = 0;
    // Released after the meshes that were created with it, and only if its kind still lists it.
    if (m_pSkelInst && QvRecordList<QvSkelInst>::Contains(QvSkel.m_pInstHead, m_pSkelInst)) m_pSkelInst->Release();
    m_pSkelInst = nullptr;
}

// The order matters: parts are released under the old Type and created under the new one. When
// this returns false the Inst has already moved to the new Type, possibly with some of its parts.
bool QvSkinInst::SetSkinType(QvSkinType* type) {
    if (type == m_pType) return true;
    ReleaseParts();
    SetType(type);
    return CreateParts();
}

// Fills mesh Insts that already exist, in slot order. Empty slots have no entry in the file, so
// the Type must have the same slots filled as when the file was saved.
bool QvSkinInst::Load() {
    return QvSkin.LoadInstFile(*this, [this] {
        bool ok = true;
        for (int32_t i = 0; ok && i < m_iNumMeshInsts; ++i)
            if (m_ppMeshInsts[i]) ok = m_ppMeshInsts[i]->LoadData("QvSkin", m_szName);
        // The read stands before ok, so it takes place even after a mesh has failed.
        return QvAssetData.ReadBool(m_bShown) && ok;
    });
}

bool QvSkinInst::Save() const {
    return QvSkin.SaveInstFile(*this, [this] {
        bool ok = true;
        for (int32_t i = 0; i < m_iNumMeshInsts; ++i)
            if (m_ppMeshInsts[i]) ok = m_ppMeshInsts[i]->SaveData() && ok;
        return QvAssetData.WriteBool(m_bShown) && QvAssetData.WriteNewLine() && ok;
    });
}

// A hidden Inst is not skipped: m_bShown is handed on, so each mesh's Cull still runs and learns
// of it.
void QvSkinInst::Cull() {
    ForEachMeshInst([this](QvSkinMeshInst& m) { m.Cull(m_bShown); });
}

void QvSkinInst::SelectLODs() {
    ForEachMeshInst([](QvSkinMeshInst& m) { m.SelectLOD(); });
}

void QvSkinInst::SkinVertices() {
    ForEachMeshInst([](QvSkinMeshInst& m) { m.SkinVertices(); });
}

// ---------------------------------------------------------------------------
// Scene walkers.

void QvSkinSystem::CullSceneInsts() {
    // Goes through the Inst's own Cull instead of visiting meshes directly, because the meshes
    // need the Inst's m_bShown.
    if (QvScene.m_pCurrentType)
        QvScene.m_pCurrentType->List(QvSceneKind_Skin).ForEach<QvSkinInst>([](QvSkinInst& s) { s.Cull(); });
}
void QvSkinSystem::SelectSceneInstLODs() { ForEachSceneSkinMesh([](QvSkinMeshInst& m) { m.SelectLOD(); }); }
void QvSkinSystem::RenderSceneInsts() {
    ForEachSceneSkinMesh([](QvSkinMeshInst& m) {
        // Each mesh is skinned right before it is drawn; the walkers for the other passes only
        // call their render method.
        m.SkinVertices();
        m.Render();
    });
}
void QvSkinSystem::RenderSceneInstsReflection() { ForEachSceneSkinMesh([](QvSkinMeshInst& m) { m.RenderReflection(); }); }
void QvSkinSystem::RenderSceneInstsRefraction() { ForEachSceneSkinMesh([](QvSkinMeshInst& m) { m.RenderRefraction(); }); }
void QvSkinSystem::RenderSceneInstsStencilShadow() {
    ForEachSceneSkinMesh([](QvSkinMeshInst& m) { m.RenderStencilShadow(); });
}
void QvSkinSystem::RenderSceneInstsShadowMap() { ForEachSceneSkinMesh([](QvSkinMeshInst& m) { m.RenderShadowMap(); }); }
void QvSkinSystem::RenderSceneInstsUnlit() { ForEachSceneSkinMesh([](QvSkinMeshInst& m) { m.RenderUnlit(); }); }
void QvSkinSystem::RenderSceneInstsBlack() { ForEachSceneSkinMesh([](QvSkinMeshInst& m) { m.RenderBlack(); }); }
void QvSkinSystem::RenderSceneInstsProjection() { ForEachSceneSkinMesh([](QvSkinMeshInst& m) { m.RenderProjection(); }); }

// Called from each Inst's Init; repeat calls pass the same functions again. Solids get SolidsWalk,
// which adds culling and LOD choice, while the other passes go straight to their render walker.
void QvSkinSystem::RegisterSceneWalkers() {
    QvScene.SetWalker(QvSceneWalk_Solids, QvSceneKind_Skin, &SolidsWalk);
    QvScene.SetWalker(QvSceneWalk_ReflectionSolids, QvSceneKind_Skin, &RenderSceneInstsReflection);
    QvScene.SetWalker(QvSceneWalk_RefractionSolids, QvSceneKind_Skin, &RenderSceneInstsRefraction);
    QvScene.SetWalker(QvSceneWalk_StencilShadow, QvSceneKind_Skin, &RenderSceneInstsStencilShadow);
    QvScene.SetWalker(QvSceneWalk_ShadowSolids, QvSceneKind_Skin, &RenderSceneInstsShadowMap);
    QvScene.SetWalker(QvSceneWalk_UnlitSolids, QvSceneKind_Skin, &RenderSceneInstsUnlit);
    QvScene.SetWalker(QvSceneWalk_BlackSolids, QvSceneKind_Skin, &RenderSceneInstsBlack);
    QvScene.SetWalker(QvSceneWalk_ProjectionSolids, QvSceneKind_Skin, &RenderSceneInstsProjection);
}
