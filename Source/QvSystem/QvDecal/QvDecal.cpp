/*
 * Stores quads in a ring of slots and turns the live ones into vertices of a dynamic mesh that the
 * Type owns. AddMark fills a slot, AgeMarks and ClearMarks change the lives, and none of the three
 * touches the mesh: RebuildMesh has to run afterwards for a change to be seen, and Render draws
 * what it last wrote. CreateMesh sizes marks and mesh together for both Allocate and Load, so the
 * slot count and the face pattern agree. After a device reset, Restore uploads that pattern again.
 */
#include "QvSystem/QvDecal/QvDecal.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"

QvDecalSystem QvDecal;
QV_REGISTER_LEAK_DUMP(QvDecal, QvLeakOrder_Scene + 31);

namespace {

// Takes the place of a missing matrix, so AddMark and RebuildMesh can follow a mark's pointer
// without a null check.
const QvMat4* const c_pIdentity = &QvDynMeshType::c_Identity;

bool InvalidateDecalTypes() { return QvDecal.InvalidateTypes(); }
bool RestoreDecalTypes() { return QvDecal.RestoreTypes(); }

void RegisterWalkers() { QvGraph9.SetResetWalkers(QvGraph9Reset_Decal, &InvalidateDecalTypes, &RestoreDecalTypes); }

using LongName = char[c_iQvNameSize + 64];

// The lower bound depends on the caller: Allocate asks for at least 1, while Load accepts 0, which
// Save writes for a Type without marks.
bool CapacityInRange(const char* operation, const char* name, int32_t capacity, int32_t least) {
    if (capacity >= least && capacity <= QvDecalType::c_iMaxMarks) return true;
    QvDebug.Message("[QvDecal] (%s) Type \"%s\" capacity %d is not %d to %d!", operation, name, capacity, least,
                    QvDecalType::c_iMaxMarks);
    return false;
}

} // namespace

QvDecalType::~QvDecalType() {
    if (m_pDynMesh) m_pDynMesh->Release();
    delete[] m_pMarks;
}

// Drops the old mesh and marks and zeroes the counts before making new ones, so a failed
// allocation cannot leave a capacity larger than the marks array.
bool QvDecalType::CreateMesh(int32_t capacity) {
    if (m_pDynMesh) m_pDynMesh->Release();
    m_pDynMesh = nullptr;
    delete[] m_pMarks;
    m_pMarks = nullptr;
    m_iCapacity = m_iNextMark = 0;
    if (capacity > 0) {
        m_pMarks = new (std::nothrow) QvDecalMark[(size_t)capacity]();
        if (!m_pMarks) return false;
        for (int32_t m = 0; m < capacity; ++m) m_pMarks[m].m_pMatrix = c_pIdentity;
    }
    m_iCapacity = capacity;
    LongName name;
    std::snprintf(name, sizeof name, "QvDynMesh Type (for QvDecal Type \"%s\")", m_szName);
    if (!QvDynMesh.CreateType(m_pDynMesh, name, 4 * capacity, 2 * capacity)) return false;
    for (int32_t m = 0; m < capacity; ++m) {
        // Mark 2 uses vertices 8 to 11 in the faces 8, 9, 11 and 9, 10, 11. The last of 16384
        // marks starts at 4 * 16383 = 65532 and ends at 65535, the highest 16-bit index.
        const uint16_t v = (uint16_t)(4 * m);
        m_pDynMesh->m_pFaces[2 * m] = {{v, (uint16_t)(v + 1), (uint16_t)(v + 3)}};
        m_pDynMesh->m_pFaces[2 * m + 1] = {{(uint16_t)(v + 1), (uint16_t)(v + 2), (uint16_t)(v + 3)}};
    }
    return Restore();
}

bool QvDecalType::Allocate(int32_t capacity) {
    if (!CapacityInRange("CreateType", m_szName, capacity, 1) || !CreateMesh(capacity)) return false;
    RebuildMesh();
    return true;
}

bool QvDecalType::Restore() {
    if (!m_pDynMesh) return true;
    const int32_t inUse = m_pDynMesh->m_iNumFaces;
    // UpdateIndBuf uploads just the faces in use, so the count is raised for the call: with 3 live
    // marks of 100 it goes from 6 to 200 and back to 6. The mesh's index buffer must exist by
    // then, or the upload fails.
    m_pDynMesh->m_iNumFaces = 2 * m_iCapacity;
    const bool ok = m_pDynMesh->UpdateIndBuf();
    m_pDynMesh->m_iNumFaces = inUse;
    return ok;
}

bool QvDecalType::Load() {
    return QvDecal.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        // The reading order must match Save: the capacity, then for each mark four corners of
        // position and texture, its colour and its life, and the material last.
        int32_t capacity = 0;
        if (!a.ReadInt(capacity) || !CapacityInRange("Type Load", m_szName, capacity, 0)) return false;
        // Read before they are given room, so a count the file cannot back costs nothing.
        std::vector<QvDecalMark> marks;
        for (int32_t m = 0; m < capacity; ++m) {
            QvDecalMark mark{};
            mark.m_pMatrix = c_pIdentity;
            bool ok = true;
            for (QvDecalCorner& c : mark.m_aCorners) ok = a.ReadVec3(c.m_vPos) && a.ReadVec2(c.m_vTex) && ok;
            ok = a.ReadCol(mark.m_uColour) && a.ReadInt(mark.m_iLife) && ok;
            if (!ok) return false;
            marks.push_back(mark);
        }
        // Frees the present marks, so it waits until the marks in the file have been read in full.
        if (!CreateMesh(capacity)) return false;
        std::copy(marks.begin(), marks.end(), m_pMarks);
        LongName name;
        std::snprintf(name, sizeof name, "QvMaterial Inst (for QvDecal Type \"%s\")", m_szName);
        if (!m_pDynMesh->CreateMaterialInst(name) || !m_pDynMesh->m_pMaterial->LoadData()) return false;
        RebuildMesh();
        return true;
    });
}

bool QvDecalType::Save() const {
    return QvDecal.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteInt(m_iCapacity, 1) && a.WriteDoubleNewLine();
        for (int32_t m = 0; m < m_iCapacity; ++m) {
            const QvDecalMark& mark = m_pMarks[m];
            for (const QvDecalCorner& c : mark.m_aCorners)
                ok = a.WriteVec3(c.m_vPos, 12, 4) && a.WriteSpace() && a.WriteVec2(c.m_vTex, 8, 4) && a.WriteNewLine() &&
                     ok;
            ok = a.WriteCol(mark.m_uColour, 8) && a.WriteSpace() && a.WriteInt(mark.m_iLife, 1) &&
                 a.WriteDoubleNewLine() && ok;
        }
        // A Type made in code may have no material yet: the file gets a neutral one.
        const QvMaterialInst neutral;
        const QvMaterialInst* material = m_pDynMesh ? m_pDynMesh->m_pMaterial : nullptr;
        return (material ? material : &neutral)->SaveData() && ok;
    });
}

void QvDecalType::AddMark(const QvMat4* matrix, const QvVec3 positions[4], const QvVec3 normals[4],
                          const QvVec2 textures[4], uint32_t colour, int32_t life) {
    if (m_iCapacity < 1) return;
    QvDecalMark& mark = m_pMarks[m_iNextMark];
    mark.m_pMatrix = matrix ? matrix : c_pIdentity;
    QvMat4 inverse;
    // With a matrix that moves by (10, 0, 0), a corner at (12, 0, 0) is stored as (2, 0, 0). Once
    // the matrix moves by (15, 0, 0), RebuildMesh puts it at (17, 0, 0).
    QvMat4Inverse(inverse, *mark.m_pMatrix);
    for (int k = 0; k < 4; ++k) {
        QvVec3TransformPoint(mark.m_aCorners[k].m_vPos, positions[k], inverse);
        QvVec3TransformNormal(mark.m_aCorners[k].m_vNormal, normals[k], inverse);
        mark.m_aCorners[k].m_vTex = textures[k];
    }
    mark.m_uColour = colour;
    mark.m_iLife = life;
    // With a capacity of 3 the slots are written in the order 0, 1, 2, 0, whether or not the
    // overwritten mark is still live.
    if (++m_iNextMark >= m_iCapacity) m_iNextMark = 0;
}

void QvDecalType::AgeMarks() {
    for (int32_t m = 0; m < m_iCapacity; ++m)
        if (m_pMarks[m].m_iLife > 0) --m_pMarks[m].m_iLife;
}

void QvDecalType::ClearMarks() {
    for (int32_t m = 0; m < m_iCapacity; ++m) m_pMarks[m].m_iLife = 0;
    m_iNextMark = 0;
}

void QvDecalType::RebuildMesh() {
    if (!m_pDynMesh) return;
    int32_t live = 0;
    for (int32_t m = 0; m < m_iCapacity; ++m) {
        const QvDecalMark& mark = m_pMarks[m];
        // A dead mark's matrix is not followed, so it has to outlast the mark's life but not the
        // slot.
        if (mark.m_iLife <= 0) continue;
        // A life of 300 gives an alpha of 255, a life of 100 gives 100. The colour is merged by
        // OR, so its own top byte must be 0 for the fade to show.
        const uint32_t colour = ((uint32_t)std::min(mark.m_iLife, 255) << 24) | mark.m_uColour;
        // Live marks are packed without gaps: if slots 0 and 2 live, they fill vertices 0 to 3 and
        // 4 to 7. The fixed face pattern then fits any selection of marks.
        QvDynMeshVertex* v = m_pDynMesh->m_pVerts + 4 * live;
        for (const QvDecalCorner& c : mark.m_aCorners) {
            QvVec3TransformPoint(v->m_vPos, c.m_vPos, *mark.m_pMatrix);
            QvVec3TransformNormal(v->m_vNormal, c.m_vNormal, *mark.m_pMatrix);
            v->m_aTex[0] = c.m_vTex;
            v->m_uColour = colour;
            ++v;
        }
        ++live;
    }
    // The counts are set before the upload, which copies just the vertices in use. With no live
    // mark both are 0, and the mesh draws nothing.
    m_pDynMesh->m_iNumVerts = 4 * live;
    m_pDynMesh->m_iNumFaces = 2 * live;
    m_pDynMesh->UpdateVertBuf();
}

void QvDecalType::Render(const QvMat4& matrix) {
    if (!m_pDynMesh || !m_pDynMesh->m_pMaterial) return;
    m_pDynMesh->Render(matrix);
}

bool QvDecalSystem::CreateType(QvDecalType*& out, const char* name, int32_t capacity) {
    RegisterWalkers();
    return QvKindSystem::CreateType(out, name, capacity);
}

bool QvDecalSystem::LoadType(QvDecalType*& out, const char* name) {
    RegisterWalkers();
    return QvKindSystem::LoadType(out, name);
}
