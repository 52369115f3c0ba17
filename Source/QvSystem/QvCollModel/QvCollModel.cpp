/*
 * Loads and saves a set of mesh Types as one record, and turns each filled entry into a live mesh
 * Inst plus a volume holding it. Allocate sets the entry count and a zeroed array, Load fills it
 * from the open record, and CreateParts walks the same indices to build the Inst's two parallel
 * arrays. Entry i means the same mesh in all three arrays, so null entries keep their place.
 * SetType and the destructor go through ReleaseParts, which also copes with arrays that were only
 * partly filled.
 */
#include "QvSystem/QvCollModel/QvCollModel.h"

#include <cstdio>
#include <new>

#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvCloth/QvParticleNet.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"

QvCollModelSystem QvCollModel;

QV_REGISTER_LEAK_DUMP(QvCollModel, QvLeakOrder_Physics + 11);

namespace {

// Smallest stored entry: a one-character name ("NULL" is longer).
constexpr size_t c_uEntryBinaryBytes = 2, c_uEntryTextBytes = 2;

} // namespace

// ------------------------------------------------------------------- Types

QvCollModelType::~QvCollModelType() { FreeMeshes(); }

// Gives back the hold on each filled entry, then leaves the Type empty, so a second call finds a
// count of 0 and does nothing.
void QvCollModelType::FreeMeshes() {
    for (int32_t i = 0; i < m_iNumMeshes; ++i)
        if (m_ppMeshTypes[i]) m_ppMeshTypes[i]->Release();
    delete[] m_ppMeshTypes;
    m_ppMeshTypes = nullptr;
    m_iNumMeshes = 0;
}

// The old entries go first, even when the new count is then refused, so a false result leaves an
// empty Type.
bool QvCollModelType::Allocate(int32_t numMeshes) {
    FreeMeshes();
    if (numMeshes < 0) return false;
    if (numMeshes == 0) return true;
    // The trailing () sets every entry to null. FreeMeshes relies on that when Load stops halfway.
    m_ppMeshTypes = new (std::nothrow) QvCollMeshType*[(size_t)numMeshes]();
    if (!m_ppMeshTypes) return false;
    m_iNumMeshes = numMeshes;
    return true;
}

bool QvCollModelType::Load() {
    return QvLoadRecordFile(QvCollModel, *this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        int32_t count = 0;
        if (!QvReadCount(count, c_uEntryBinaryBytes, c_uEntryTextBytes) || !Allocate(count)) return false;
        for (int32_t i = 0; i < count; ++i) {
            char name[QvAssetDataSystem::c_iTypeNameSize];
            bool isNull = false;
            if (!a.ReadTypeName("ReadString", name, isNull)) return false;
            if (isNull) continue;
            // Every model owns its meshes: no search by name.
            QvCollMeshType* mesh = nullptr;
            if (!QvCollMesh.CreateType(mesh, name)) return false;
            // Stored before its fields are read: if the read fails, the mesh is already in the
            // array and FreeMeshes releases it.
            m_ppMeshTypes[i] = mesh;
            if (!mesh->ReadFields()) return false;
            mesh->m_bLoaded = true;
        }
        return true;
    });
}

bool QvCollModelType::Save() const {
    return QvCollModel.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteInt(m_iNumMeshes, 1) && a.WriteNewLine();
        for (int32_t i = 0; i < m_iNumMeshes; ++i) {
            const QvCollMeshType* t = m_ppMeshTypes[i];
            // ok comes last so that the writes run whatever happened before: if entry 0 fails,
            // entry 1 is still written and the result stays false.
            ok = a.WriteTypeName("WriteString", t ? t->m_szName : nullptr) && a.WriteNewLine() && ok;
            if (t) ok = t->WriteFields() && ok;
        }
        return ok;
    });
}

// ------------------------------------------------------------------- Insts

bool QvCollModelInst::CreateParts() {
    const QvCollModelType* t = m_pType;
    if (!t || t->m_iNumMeshes <= 0) return true;
    m_ppMeshInsts = new (std::nothrow) QvCollMeshInst*[(size_t)t->m_iNumMeshes]();
    m_ppCollVolInsts = new (std::nothrow) QvCollVolInst*[(size_t)t->m_iNumMeshes]();
    // The count is still 0 if one array is missing, so ReleaseParts skips its loop and just frees
    // the other array.
    if (!m_ppMeshInsts || !m_ppCollVolInsts) return false;
    m_iNumMeshes = t->m_iNumMeshes;
    for (int32_t i = 0; i < m_iNumMeshes; ++i) {
        QvCollMeshType* type = t->m_ppMeshTypes[i];
        if (!type) continue; // an empty entry has no mesh and no volume
        // The fixed text takes 26 characters and the terminator one, which fits the 32 added to
        // two name sizes; snprintf cuts anything longer.
        char name[2 * c_iQvNameSize + 32];
        std::snprintf(name, sizeof name, "%s (for QvCollModel Inst \"%s\")", type->m_szName, m_szName);
        if (!type->CreateInst(m_ppMeshInsts[i], name)) return false;
        if (!QvCollVol.CreateInst(m_ppCollVolInsts[i], name)) return false;
        QvCollMeshInst& mesh = *m_ppMeshInsts[i];
        // UpdateBounds below takes the box from these vertices, so they are made first.
        mesh.UpdateVertices();
        mesh.UpdateFacePlanes();
        if (!m_ppCollVolInsts[i]->AddCollMeshInst(&mesh)) return false;
        m_ppCollVolInsts[i]->UpdateBounds();
    }
    return true;
}

void QvCollModelInst::ReleaseParts() {
    for (int32_t i = 0; i < m_iNumMeshes; ++i) {
        // Gone already when the volume or mesh kind's Insts were released first.
        QvCollVolInst* vol = m_ppCollVolInsts ? m_ppCollVolInsts[i] : nullptr;
        if (vol && QvRecordList<QvCollVolInst>::Contains(QvCollVol.m_pInstHead, vol)) vol->Release();
        QvCollMeshInst* mesh = m_ppMeshInsts ? m_ppMeshInsts[i] : nullptr;
        if (!mesh || !QvRecordList<QvCollMeshInst>::Contains(QvCollMesh.m_pInstHead, mesh)) continue;
        // Back to the entry's own Type, so that a Type swapped in gives back its Insts count.
        if (m_pType && i < m_pType->m_iNumMeshes && m_pType->m_ppMeshTypes[i])
            mesh->SetCollMeshType(m_pType->m_ppMeshTypes[i]);
        mesh->Release();
    }
    delete[] m_ppMeshInsts;
    delete[] m_ppCollVolInsts;
    m_ppMeshInsts = nullptr;
    m_ppCollVolInsts = nullptr;
    m_iNumMeshes = 0;
}

bool QvCollModelInst::SetType(QvCollModelType* type) {
    if (type == m_pType) return true;
    // Released before the swap, because ReleaseParts hands each mesh back to the entry of the Type
    // that m_pType still names. If CreateParts then fails, the Inst already belongs to the new
    // Type.
    ReleaseParts();
    QvSwapInstType(*this, type);
    return CreateParts();
}

bool QvCollModelInst::Load() {
    return QvLoadRecordFile(QvCollModel, *this, [this] {
        bool read = QvAssetData.ReadMat4(m_Matrix);
        // ReadBool stands first so that the flag is read even after a failed matrix.
        return QvAssetData.ReadBool(m_bEnabled) && read;
    });
}

bool QvCollModelInst::Save() const {
    return QvCollModel.SaveInstFile(*this, [this] {
        bool ok = QvAssetData.WriteMat4(m_Matrix, 12, 4, 12, 4) && QvAssetData.WriteNewLine();
        return QvAssetData.WriteBool(m_bEnabled) && QvAssetData.WriteNewLine() && ok;
    });
}
