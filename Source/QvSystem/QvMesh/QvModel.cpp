/*
 * Loads, saves, draws and places models built from several meshes, handing most slot work to the
 * templates in QvModelSlots.h. Loading a Type reads a slot count, makes a mesh Type for each
 * filled slot and then derives the bounds. An Inst mirrors those slots with mesh Insts made in
 * Init, and its Load and Save work on the mesh Insts it holds at that moment. The scene walkers
 * visit the current scene's model Insts, which pass each call on to their meshes. Culling reads
 * the world matrices that UpdateMeshMatrices writes.
 */
#include "QvSystem/QvMesh/QvModel.h"

#include <cstdio>
#include <new>

#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMesh/QvModelSlots.h"

QvModelSystem QvModel;
QV_REGISTER_LEAK_DUMP(QvModel, QvLeakOrder_Scene + 4);

namespace {

bool TypeLoadFailed(const char* name) {
    QvDebug.Message("[QvModel] (Type Load) Type \"%s\" load failed!", name);
    return false;
}

template <class F>
void ForEachSceneModel(F&& visit) {
    // Without a current scene Type there is nothing to visit and the walkers do nothing.
    if (QvScene.m_pCurrentType) QvScene.m_pCurrentType->List(QvSceneKind_Model).ForEach<QvModelInst>(visit);
}

} // namespace

// ---------------------------------------------------------------------------
// Types.

QvModelType::~QvModelType() {
    for (int32_t i = 0; i < m_iNumMeshes; ++i)
        if (m_ppMeshTypes[i]) m_ppMeshTypes[i]->Release();
    delete[] m_ppMeshTypes;
}

bool QvModelType::Allocate(int32_t numMeshes) {
    // Slots are allocated once: a second call fails instead of dropping the array and the
    // references in it. The count is set only after the array exists, so the destructor never
    // walks a null array.
    if (m_ppMeshTypes || numMeshes < 0) return false;
    m_ppMeshTypes = new (std::nothrow) QvMeshType*[(size_t)numMeshes]();
    if (!m_ppMeshTypes) return false;
    m_iNumMeshes = numMeshes;
    return true;
}

bool QvModelType::Load() {
    return QvModel.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        int32_t count = 0;
        bool ok = a.ReadInt(count);
        // Each slot takes at least one byte of the file, so a count above the bytes left is
        // refused before it can size an allocation. With 40 bytes left, 41 fails; 0 is valid and
        // leaves the array null.
        if (count < 0 || count > QvMeshReadBytesLeft() || (count > 0 && !Allocate(count))) return TypeLoadFailed(m_szName);
        if (!QvReadModelSlots(m_ppMeshTypes, count, ok, [](QvMeshType*& slot, const char* name) {
                return QvMesh.CreateType(slot, name);
            }))
            return TypeLoadFailed(m_szName);
        // Must follow the slot reads, whose radii, boxes and local matrices are its input.
        CalcBounds();
        return ok;
    });
}

bool QvModelType::Save() const {
    // Checked before SaveTypeFile is called, so a mesh that cannot be saved stops the save up
    // front.
    for (int32_t i = 0; i < m_iNumMeshes; ++i)
        if (m_ppMeshTypes[i] && !m_ppMeshTypes[i]->CanSave()) return false;
    return QvModel.SaveTypeFile(*this, [this] {
        const bool ok = QvWriteModelSlots(m_ppMeshTypes, m_iNumMeshes);
        return QvAssetData.WriteNewLine() && ok;
    });
}

void QvModelType::CalcBounds() { QvCalcModelBounds(m_ppMeshTypes, m_iNumMeshes, m_fRadius, m_vBoxMin, m_vBoxMax); }

void QvModelType::Render(const QvMat4& matrix) const { QvRenderModelSlots(m_ppMeshTypes, m_iNumMeshes, matrix); }

// ---------------------------------------------------------------------------
// Insts.

bool QvModelInst::Init() {
    QvModelSystem::RegisterSceneWalkers();
    return CreateMeshInsts();
}

QvModelInst::~QvModelInst() { ReleaseMeshInsts(); }

bool QvModelInst::CreateMeshInsts() {
    // An Inst without a Type is valid and simply has no meshes.
    if (!m_pType) return true;
    return QvCreateModelMeshInsts(m_pMeshInsts, m_iNumMeshInsts, m_pType->m_ppMeshTypes, m_pType->m_iNumMeshes,
                                  "QvModel", m_szName);
}

void QvModelInst::ReleaseMeshInsts() {
    QvReleaseModelMeshInsts(m_pMeshInsts, m_iNumMeshInsts, m_pType ? m_pType->m_ppMeshTypes : nullptr,
                            m_pType ? m_pType->m_iNumMeshes : 0,
                            [](QvMeshInst& m, QvMeshType* own) { m.SetMeshType(own, true); });
}

bool QvModelInst::SetModelType(QvModelType* type) {
    if (!type || type == m_pType) return true;
    // Must come before SetType: the release puts each mesh Inst back on its slot's own mesh Type,
    // which it finds through the old m_pType.
    ReleaseMeshInsts();
    SetType(type);
    return CreateMeshInsts();
}

bool QvModelInst::Load() {
    return QvModel.LoadInstFile(*this, [this] {
        bool ok = true;
        // Values are read in the order Save writes them: meshes, matrix, shown flag. Empty slots
        // have no data in the file.
        for (int32_t i = 0; i < m_iNumMeshInsts && ok; ++i)
            if (m_pMeshInsts[i]) ok = m_pMeshInsts[i]->LoadData("QvModel", m_szName);
        if (!ok) return false;
        ok = QvAssetData.ReadMat4(m_Matrix);
        return QvAssetData.ReadBool(m_bShown) && ok;
    });
}

bool QvModelInst::Save() const {
    return QvModel.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        // ok stands last so that a failed mesh does not keep the later ones from being written.
        ForEachMeshInst([&](const QvMeshInst& m) { ok = m.SaveData() && a.WriteNewLine() && ok; });
        ok = a.WriteMat4(m_Matrix, 8, 4, 12, 4) && a.WriteDoubleNewLine() && ok;
        return a.WriteBool(m_bShown) && a.WriteNewLine() && ok;
    });
}

void QvModelInst::UpdateMeshMatrices() { QvUpdateModelMeshMatrices(m_pMeshInsts, m_iNumMeshInsts, m_Matrix); }

// Expands to one forwarding method per entry of QV_MESH_INST_PASSES, so a pass added to that list
// needs no code here.
#define QV_MODEL_DEFINE_PASS(walker, pass) \
    void QvModelInst::pass() const { ForEachMeshInst([](const QvMeshInst& m) { m.pass(); }); }
QV_MESH_INST_PASSES(QV_MODEL_DEFINE_PASS)
#undef QV_MODEL_DEFINE_PASS

void QvModelInst::UpdateLevelOfDetail() {
    ForEachMeshInst([](QvMeshInst& m) { m.UpdateLevelOfDetail(); });
}

void QvModelInst::Cull() {
    // Tests the sphere at m_WorldMatrix, so a moved model needs UpdateMeshMatrices first. A hidden
    // model clears the flag on all its meshes.
    ForEachMeshInst([&](QvMeshInst& m) { m.m_aRenderFlags[QvRenderFlag_Visible] = QvModelMeshInView(m_bShown, m); });
}

// ---------------------------------------------------------------------------
// Scene walkers.

void QvModelSystem::UpdateSceneInstMatrices() { ForEachSceneModel([](QvModelInst& m) { m.UpdateMeshMatrices(); }); }
void QvModelSystem::CullSceneInsts() { ForEachSceneModel([](QvModelInst& m) { m.Cull(); }); }
void QvModelSystem::SelectSceneInstLODs() { ForEachSceneModel([](QvModelInst& m) { m.UpdateLevelOfDetail(); }); }
#define QV_MODEL_DEFINE_WALKER(walker, pass) \
    void QvModelSystem::walker() { ForEachSceneModel([](QvModelInst& m) { m.pass(); }); }
QV_MESH_INST_PASSES(QV_MODEL_DEFINE_WALKER)
#undef QV_MODEL_DEFINE_WALKER

void QvModelSystem::RegisterSceneWalkers() { QvSetSolidKindWalkers<QvModelSystem>(QvSceneKind_Model); }
