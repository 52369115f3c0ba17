#include "QvSystem/QvMesh/QvModel.h"

#include <cstdio>
#include <new>

#include "QvSystem/QvGraph9/QvGraph9.h"

QvModelSystem QvModel;
QV_REGISTER_LEAK_DUMP(QvModel, QvLeakOrder_Scene + 4);

namespace {

bool TypeLoadFailed(const char* name) {
    QvDebug.Message("[QvModel] (Type Load) Type \"%s\" load failed!", name);
    return false;
}

template <class F>
void ForEachSceneModel(F&& visit) {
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
        if (count < 0 || count > QvMeshReadBytesLeft() || (count > 0 && !Allocate(count))) return TypeLoadFailed(m_szName);
        for (int32_t i = 0; i < count; ++i) {
            char name[c_iQvNameSize] = {};
            ok = a.ReadString(name, sizeof name) && ok;
            if (QvNamesEqualNoCase(name, "NULL")) continue;
            // Every model has mesh Types of its own, even where the names agree.
            if (!QvMesh.CreateType(m_ppMeshTypes[i], name)) return TypeLoadFailed(m_szName);
            if (!m_ppMeshTypes[i]->LoadData()) return TypeLoadFailed(m_szName);
            m_ppMeshTypes[i]->m_bLoaded = true;
        }
        CalcBounds();
        return ok;
    });
}

bool QvModelType::Save() const {
    for (int32_t i = 0; i < m_iNumMeshes; ++i)
        if (m_ppMeshTypes[i] && !m_ppMeshTypes[i]->CanSave()) return false;
    return QvModel.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteInt(m_iNumMeshes) && a.WriteDoubleNewLine();
        for (int32_t i = 0; i < m_iNumMeshes; ++i) {
            const QvMeshType* mesh = m_ppMeshTypes[i];
            ok = a.WriteString(mesh ? mesh->m_szName : "NULL", c_iQvNameSize) && a.WriteDoubleNewLine() && ok;
            if (mesh) ok = mesh->SaveData() && a.WriteNewLine() && ok;
        }
        return ok;
    });
}

void QvModelType::CalcBounds() {
    m_fRadius = 0.0f;
    m_vBoxMin = {1.0e38f, 1.0e38f, 1.0e38f};
    m_vBoxMax = {-1.0e38f, -1.0e38f, -1.0e38f};
    for (int32_t i = 0; i < m_iNumMeshes; ++i) {
        const QvMeshType* mesh = m_ppMeshTypes[i];
        if (!mesh) continue;
        const QvMat4& l = mesh->m_LocalMatrix;
        const float r = QvVec3Length(QvVec3{l.m[3][0], l.m[3][1], l.m[3][2]}) + mesh->m_fRadius;
        if (r > m_fRadius) m_fRadius = r;
        QvVec3MinimizeInPlace(m_vBoxMin, mesh->m_vBoxMin);
        QvVec3MaximizeInPlace(m_vBoxMax, mesh->m_vBoxMax);
    }
}

void QvModelType::Render(const QvMat4& matrix) const {
    for (int32_t i = 0; i < m_iNumMeshes; ++i) {
        const QvMeshType* mesh = m_ppMeshTypes[i];
        if (!mesh) continue;
        QvMat4 world;
        QvMat4Multiply(world, mesh->m_LocalMatrix, matrix);
        mesh->Render(world);
    }
}

// ---------------------------------------------------------------------------
// Insts.

bool QvModelInst::Init() {
    QvModelSystem::RegisterSceneWalkers();
    return CreateMeshInsts();
}

QvModelInst::~QvModelInst() { ReleaseMeshInsts(); }

bool QvModelInst::CreateMeshInsts() {
    const int32_t count = m_pType ? m_pType->m_iNumMeshes : 0;
    if (count <= 0) return true;
    m_pMeshInsts = new (std::nothrow) QvMeshInst*[(size_t)count]();
    if (!m_pMeshInsts) return false;
    m_iNumMeshInsts = count;
    for (int32_t i = 0; i < count; ++i) {
        QvMeshType* mesh = m_pType->m_ppMeshTypes[i];
        if (!mesh) continue;
        char name[2 * c_iQvNameSize + 32];
        std::snprintf(name, sizeof name, "%s (for QvModel Inst \"%s\")", mesh->m_szName, m_szName);
        if (!mesh->CreateInst(m_pMeshInsts[i], name)) return false;
    }
    return true;
}

void QvModelInst::ReleaseMeshInsts() {
    for (int32_t i = 0; i < m_iNumMeshInsts; ++i) {
        QvMeshInst* m = m_pMeshInsts[i];
        if (!m) continue;
        // Back to the model's own mesh Type, which level of detail may have changed.
        if (m_pType) m->SetMeshType(m_pType->MeshType(i), true);
        m->Release();
    }
    delete[] m_pMeshInsts;
    m_pMeshInsts = nullptr;
    m_iNumMeshInsts = 0;
}

bool QvModelInst::SetModelType(QvModelType* type) {
    if (!type || type == m_pType) return true;
    ReleaseMeshInsts();
    SetType(type);
    return CreateMeshInsts();
}

bool QvModelInst::Load() {
    return QvModel.LoadInstFile(*this, [this] {
        bool ok = true;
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
        ForEachMeshInst([&](const QvMeshInst& m) { ok = m.SaveData() && a.WriteNewLine() && ok; });
        ok = a.WriteMat4(m_Matrix, 8, 4, 12, 4) && a.WriteDoubleNewLine() && ok;
        return a.WriteBool(m_bShown) && a.WriteNewLine() && ok;
    });
}

void QvModelInst::UpdateMeshMatrices() {
    ForEachMeshInst([&](QvMeshInst& m) { QvMat4Multiply(m.m_WorldMatrix, m.m_LocalMatrix, m_Matrix); });
}

#define QV_MODEL_DEFINE_PASS(walker, pass) \
    void QvModelInst::pass() const { ForEachMeshInst([](const QvMeshInst& m) { m.pass(); }); }
QV_MESH_INST_PASSES(QV_MODEL_DEFINE_PASS)
#undef QV_MODEL_DEFINE_PASS

void QvModelInst::UpdateLevelOfDetail() {
    ForEachMeshInst([](QvMeshInst& m) { m.UpdateLevelOfDetail(); });
}

void QvModelInst::Cull() {
    ForEachMeshInst([&](QvMeshInst& m) {
        m.m_aRenderFlags[QvRenderFlag_Visible] =
            m_bShown && m.m_pType && QvScene.IsSphereInView(m.m_WorldMatrix, m.m_pType->m_fRadius);
    });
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
