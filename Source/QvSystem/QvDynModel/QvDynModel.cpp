/*
 * Builds models out of dynamic meshes: a Type holds slots of mesh Types, and an Inst holds mesh
 * Insts built from those slots. Loading a Type fills its slots and then derives the bounds from
 * them. Init or a change of Type builds the mesh Insts, and later steps visit them through
 * ForEachMeshInst, which skips empty slots. The static walkers run one step over the current
 * scene's models, so a call passes from scene to model to mesh.
 */
#include "QvSystem/QvDynModel/QvDynModel.h"

#include <new>

#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvMesh.h"
#include "QvSystem/QvMesh/QvModelSlots.h"

QvDynModelSystem QvDynModel;
QV_REGISTER_LEAK_DUMP(QvDynModel, QvLeakOrder_Scene + 24);

namespace {

bool TypeLoadFailed(const char* name) {
    QvDebug.Message("[QvDynModel] (Type Load) Type \"%s\" load failed!", name);
    return false;
}

template <class F>
void ForEachSceneModel(F&& visit) {
    // With no current scene Type the walk does nothing, so the walkers may run before a scene is
    // set.
    if (QvScene.m_pCurrentType) QvScene.m_pCurrentType->List(QvSceneKind_DynModel).ForEach<QvDynModelInst>(visit);
}

} // namespace

// ---------------------------------------------------------------------------
// Types.

QvDynModelType::~QvDynModelType() {
    for (int32_t i = 0; i < m_iNumMeshes; ++i)
        if (m_ppMeshTypes[i]) m_ppMeshTypes[i]->Release();
    delete[] m_ppMeshTypes;
}

bool QvDynModelType::Allocate(int32_t numMeshes) {
    // A second call is refused, since a new array would drop the references held by the old slots.
    if (m_ppMeshTypes || numMeshes < 0) return false;
    // The trailing parentheses null every slot, so the destructor can tell filled slots from empty
    // ones even after a load that stopped partway.
    m_ppMeshTypes = new (std::nothrow) QvDynMeshType*[(size_t)numMeshes]();
    if (!m_ppMeshTypes) return false;
    m_iNumMeshes = numMeshes;
    return true;
}

bool QvDynModelType::Load() {
    return QvDynModel.LoadTypeFile(*this, [this] {
        int32_t count = 0;
        bool ok = QvAssetData.ReadInt(count);
        // Each slot needs at least a name's bytes.
        const int64_t left = (int64_t)QvAssetData.ReadFileSize() - (int64_t)QvAssetData.TellRead();
        // The count is checked against the bytes left before it sizes an array: 5000 slots with
        // 300 bytes left fails without allocating. A count of zero skips Allocate and leaves the
        // array null.
        if (count < 0 || count > left || (count > 0 && !Allocate(count))) return TypeLoadFailed(m_szName);
        if (!QvReadModelSlots(m_ppMeshTypes, count, ok, [](QvDynMeshType*& slot, const char* name) {
                return QvDynMesh.CreateType(slot, name, 0, 0);
            }))
            return TypeLoadFailed(m_szName);
        CalcBounds();
        return ok;
    });
}

bool QvDynModelType::Save() const {
    return QvDynModel.SaveTypeFile(*this, [this] { return QvWriteModelSlots(m_ppMeshTypes, m_iNumMeshes); });
}

void QvDynModelType::CalcBounds() { QvCalcModelBounds(m_ppMeshTypes, m_iNumMeshes, m_fRadius, m_vBoxMin, m_vBoxMax); }

bool QvDynModelType::SetDynMeshType(int32_t slot, QvDynMeshType* type) {
    if (slot < 0 || slot >= m_iNumMeshes) return false;
    // The bounds stay as they were; CalcBounds has to run again to take in the new mesh Type.
    QvSetTypeRef(m_ppMeshTypes[slot], type);
    return true;
}

void QvDynModelType::Render(const QvMat4& matrix) const { QvRenderModelSlots(m_ppMeshTypes, m_iNumMeshes, matrix); }

// ---------------------------------------------------------------------------
// Insts.

bool QvDynModelInst::Init() {
    QvDynModelSystem::RegisterSceneWalkers();
    return CreateMeshInsts();
}

QvDynModelInst::~QvDynModelInst() { ReleaseMeshInsts(); }

bool QvDynModelInst::CreateMeshInsts() {
    if (!m_pType) return true;
    return QvCreateModelMeshInsts(m_pMeshInsts, m_iNumMeshInsts, m_pType->m_ppMeshTypes, m_pType->m_iNumMeshes,
                                  "QvDynModel", m_szName);
}

void QvDynModelInst::ReleaseMeshInsts() {
    // The release is handed the Type's slots as well as the mesh Insts, so it must run while
    // m_pType is still the Type they were built from. That is why SetDynModelType calls it before
    // SetType.
    QvReleaseModelMeshInsts(m_pMeshInsts, m_iNumMeshInsts, m_pType ? m_pType->m_ppMeshTypes : nullptr,
                            m_pType ? m_pType->m_iNumMeshes : 0,
                            [](QvDynMeshInst& m, QvDynMeshType* own) { m.SetDynMeshType(own, true); });
}

bool QvDynModelInst::SetDynModelType(QvDynModelType* type) {
    if (!type || type == m_pType) return true;
    ReleaseMeshInsts();
    SetType(type);
    return CreateMeshInsts();
}

bool QvDynModelInst::Load() {
    return QvDynModel.LoadInstFile(*this, [this] {
        bool ok = true;
        // The mesh Insts must already exist, as no count is read here: their data comes first in
        // slot order, then the matrix, then the shown flag, the order Save writes.
        for (int32_t i = 0; i < m_iNumMeshInsts && ok; ++i)
            if (m_pMeshInsts[i]) ok = m_pMeshInsts[i]->LoadData();
        if (!ok) return false;
        ok = QvAssetData.ReadMat4(m_Matrix);
        return QvAssetData.ReadBool(m_bShown) && ok;
    });
}

bool QvDynModelInst::Save() const {
    return QvDynModel.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = true;
        // SaveData stands before ok in the test, so one failed mesh does not keep the later ones
        // from being written.
        ForEachMeshInst([&](const QvDynMeshInst& m) { ok = m.SaveData() && ok; });
        ok = a.WriteNewLine() && a.WriteMat4(m_Matrix, 7, 4, 12, 4) && a.WriteDoubleNewLine() && ok;
        return a.WriteBool(m_bShown) && a.WriteNewLine() && ok;
    });
}

void QvDynModelInst::UpdateMeshMatrices() { QvUpdateModelMeshMatrices(m_pMeshInsts, m_iNumMeshInsts, m_Matrix); }

void QvDynModelInst::Cull() {
    ForEachMeshInst(
        [&](QvDynMeshInst& m) { m.m_abRenderFlags[QvDynMeshFlag_Visible] = QvModelMeshInView(m_bShown, m); });
}

void QvDynModelInst::SelectLOD() {
    ForEachMeshInst([](QvDynMeshInst& m) { m.SelectLOD(); });
}

// Each pair in the list becomes one method here: (RenderSceneInsts, Render) defines
// QvDynModelInst::Render, which calls Render on each mesh Inst. A new pair therefore needs a mesh
// Inst method of the same name.
#define QV_DYNMODEL_DEFINE_PASS(walker, pass) \
    void QvDynModelInst::pass() { ForEachMeshInst([](QvDynMeshInst& m) { m.pass(); }); }
QV_DYNMODEL_PASSES(QV_DYNMODEL_DEFINE_PASS)
#undef QV_DYNMODEL_DEFINE_PASS

// ---------------------------------------------------------------------------
// Scene walkers.

void QvDynModelSystem::UpdateSceneInstMatrices() {
    ForEachSceneModel([](QvDynModelInst& m) { m.UpdateMeshMatrices(); });
}
void QvDynModelSystem::CullSceneInsts() { ForEachSceneModel([](QvDynModelInst& m) { m.Cull(); }); }
void QvDynModelSystem::SelectSceneInstLODs() { ForEachSceneModel([](QvDynModelInst& m) { m.SelectLOD(); }); }
// The same pairs give the scene level: RenderSceneInstsShadowMap calls RenderShadowMap on each
// model.
#define QV_DYNMODEL_DEFINE_WALKER(walker, pass) \
    void QvDynModelSystem::walker() { ForEachSceneModel([](QvDynModelInst& m) { m.pass(); }); }
QV_DYNMODEL_PASSES(QV_DYNMODEL_DEFINE_WALKER)
#undef QV_DYNMODEL_DEFINE_WALKER

void QvDynModelSystem::RegisterSceneWalkers() { QvSetSolidKindWalkers<QvDynModelSystem>(QvSceneKind_DynModel); }
