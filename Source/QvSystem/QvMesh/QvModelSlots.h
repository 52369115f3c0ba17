#pragma once
// What every model kind does with its slots of mesh Types and their mesh
// Insts, whatever the mesh kind (static meshes, dynamic meshes): the mesh
// kinds give their Types a local matrix, radius, box, LoadData, SaveData and
// Render(matrix), and their Insts local and world matrices. An empty slot
// ("NULL" in the file) is a null pointer that bounds, drawing and Insts skip.
#include <cstdint>
#include <cstdio>
#include <new>

#include "QvSystem/QvMaths/QvMaths.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

// Radius: the largest |local translation| + mesh radius; box: the union of
// the mesh boxes (from 1e38 and -1e38).
template <class TMeshType>
void QvCalcModelBounds(TMeshType* const* slots, int32_t count, float& radius, QvVec3& boxMin, QvVec3& boxMax) {
    radius = 0.0f;
    boxMin = {1.0e38f, 1.0e38f, 1.0e38f};
    boxMax = {-1.0e38f, -1.0e38f, -1.0e38f};
    for (int32_t i = 0; i < count; ++i) {
        const TMeshType* mesh = slots[i];
        if (!mesh) continue;
        const QvMat4& l = mesh->m_LocalMatrix;
        const float r = QvVec3Length(QvVec3{l.m[3][0], l.m[3][1], l.m[3][2]}) + mesh->m_fRadius;
        if (r > radius) radius = r;
        QvVec3MinimizeInPlace(boxMin, mesh->m_vBoxMin);
        QvVec3MaximizeInPlace(boxMax, mesh->m_vBoxMax);
    }
}

// Each filled slot drawn by its Type at its local matrix x the matrix.
template <class TMeshType>
void QvRenderModelSlots(TMeshType* const* slots, int32_t count, const QvMat4& matrix) {
    for (int32_t i = 0; i < count; ++i) {
        TMeshType* mesh = slots[i];
        if (!mesh) continue;
        QvMat4 world;
        QvMat4Multiply(world, mesh->m_LocalMatrix, matrix);
        mesh->Render(world);
    }
}

// The slots' bodies at the current read position: per slot a name, "NULL"
// for an empty one, else a Type of its own made by create(slot, name) and
// read inline. False at the first Type that cannot be made or read.
template <class TMeshType, class FCreate>
bool QvReadModelSlots(TMeshType** slots, int32_t count, bool& ok, FCreate&& create) {
    for (int32_t i = 0; i < count; ++i) {
        char name[c_iQvNameSize] = {};
        ok = QvAssetData.ReadString(name, sizeof name) && ok;
        if (QvNamesEqualNoCase(name, "NULL")) continue;
        // Every model has mesh Types of its own, even where the names agree.
        if (!create(slots[i], name) || !slots[i]->LoadData()) return false;
        slots[i]->m_bLoaded = true;
    }
    return true;
}

// The count, then per slot a line end, the name (or "NULL"), an empty line
// and the body; the last line end is the caller's to add.
template <class TMeshType>
bool QvWriteModelSlots(TMeshType* const* slots, int32_t count) {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.WriteInt(count, 1) && a.WriteNewLine();
    for (int32_t i = 0; i < count; ++i) {
        const TMeshType* mesh = slots[i];
        ok = a.WriteNewLine() && a.WriteString(mesh ? mesh->m_szName : "NULL", c_iQvNameSize) &&
             a.WriteDoubleNewLine() && ok;
        if (mesh) ok = mesh->SaveData() && ok;
    }
    return ok;
}

// One mesh Inst per filled slot, named "<mesh> (for <kind> Inst \"<owner>\")";
// an empty slot keeps a null Inst. False when the array or an Inst could not
// be made (those made stay, for the release below).
template <class TMeshType, class TMeshInst>
bool QvCreateModelMeshInsts(TMeshInst**& insts, int32_t& numInsts, TMeshType* const* slots, int32_t count,
                            const char* kind, const char* owner) {
    if (count <= 0) return true;
    insts = new (std::nothrow) TMeshInst*[(size_t)count]();
    if (!insts) return false;
    numInsts = count;
    for (int32_t i = 0; i < count; ++i) {
        TMeshType* mesh = slots[i];
        if (!mesh) continue;
        char name[2 * c_iQvNameSize + 32];
        std::snprintf(name, sizeof name, "%s (for %s Inst \"%s\")", mesh->m_szName, kind, owner);
        if (!mesh->CreateInst(insts[i], name)) return false;
    }
    return true;
}

// Releases the mesh Insts, each first put back on its slot's own Type (level
// of detail may have moved it) by restore(inst, slot Type).
template <class TMeshType, class TMeshInst, class FRestore>
void QvReleaseModelMeshInsts(TMeshInst**& insts, int32_t& numInsts, TMeshType* const* slots, int32_t count,
                             FRestore&& restore) {
    for (int32_t i = 0; i < numInsts; ++i) {
        TMeshInst* m = insts[i];
        if (!m) continue;
        if (slots && i < count) restore(*m, slots[i]);
        m->Release();
    }
    delete[] insts;
    insts = nullptr;
    numInsts = 0;
}

// Each mesh Inst's world := its local matrix x the model matrix.
template <class TMeshInst>
void QvUpdateModelMeshMatrices(TMeshInst* const* insts, int32_t numInsts, const QvMat4& model) {
    for (int32_t i = 0; i < numInsts; ++i)
        if (TMeshInst* m = insts[i]) QvMat4Multiply(m->m_WorldMatrix, m->m_LocalMatrix, model);
}

// A model's mesh Inst is visible when the model is shown and its sphere is in view.
template <class TMeshInst>
bool QvModelMeshInView(bool shown, const TMeshInst& m) {
    return shown && m.m_pType && QvScene.IsSphereInView(m.m_WorldMatrix, m.m_pType->m_fRadius);
}
