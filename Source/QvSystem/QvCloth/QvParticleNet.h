#pragma once
// What the particle networks (cloth, strands, water grids) have in common:
// the distance link acting outside its bounds, the push-out of a node from
// the first volume of the current physics scene it touches, the walk over a
// rectangular grid's links, node counts read from files and the node arrays
// an Inst steps.
//
// Runs inside the lock-step match: fixed walk orders, engine maths only.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvMaths.h"

// One link between two nodes of bounds [min, max]: when its length is
// outside them (the upper bound winning when both are broken) the velocity
// change d * (1 - target / len) * stiffness along it is added to outA and
// taken from outB, each unless its node is pinned. Nothing for coincident
// nodes. With min = max every length but that one is corrected.
void QvCorrectLink(const QvVec3& posA, const QvVec3& posB, bool pinnedA, bool pinnedB, QvVec3& outA, QvVec3& outB,
                   float min, float max, float stiffness);

// A node of that radius against the current physics scene's volumes: at the
// first volume it touches, moved out along the contact normal to the radius,
// then friction 1 and a bounce of a tenth on its velocity. False, changing
// nothing, when it touches none.
bool QvPushOutOfSceneVolumes(QvVec3& pos, QvVec3& vel, float radius);

// The links of a width x height grid (node (r, c) is r * width + c) in pass
// order: right links, down links, then (with diagonal) the diagonal and the
// anti-diagonal of every cell. visit(a, b, node holding the link, link).
enum class QvGridLink { Right, Down, Diagonal, AntiDiagonal };

template <class F>
void QvForEachGridLink(int32_t width, int32_t height, bool diagonal, F&& visit) {
    for (int32_t r = 0; r < height; ++r)
        for (int32_t c = 0; c + 1 < width; ++c) {
            const int32_t a = r * width + c;
            visit(a, a + 1, a, QvGridLink::Right);
        }
    for (int32_t r = 0; r + 1 < height; ++r)
        for (int32_t c = 0; c < width; ++c) {
            const int32_t a = r * width + c;
            visit(a, a + width, a, QvGridLink::Down);
        }
    if (!diagonal) return;
    for (int32_t r = 0; r + 1 < height; ++r)
        for (int32_t c = 0; c + 1 < width; ++c) {
            const int32_t a = r * width + c;
            visit(a, a + width + 1, a, QvGridLink::Diagonal);
            visit(a + width, a + 1, a + width, QvGridLink::AntiDiagonal);
        }
}

// Width and height of at least 1 with every grid node among `nodes`.
bool QvGridFits(int32_t width, int32_t height, int32_t nodes);

// The nodes an Inst steps: its Type's count, within both arrays, never
// below 0 (an Inst moved to a larger Type keeps its own array).
int32_t QvNodesInUse(int32_t typeCount, int32_t typeCapacity, int32_t instCapacity);

// A count read from the open file that sizes an allocation: not negative and
// no more records of at least these bytes than the rest of the file holds.
bool QvReadCount(int32_t& count, size_t binaryBytes, size_t textBytes);

// "width height" read from the open file: false for no grid, an overflowing
// one or more nodes of at least these bytes each than the file still holds.
bool QvReadGridSize(int32_t& width, int32_t& height, size_t binaryBytes, size_t textBytes);

// A zeroed array of count records; null for none or when out of memory.
template <class TNode>
TNode* QvNewNodes(int32_t count) {
    return count > 0 ? new (std::nothrow) TNode[(size_t)count]() : nullptr;
}

// Every node's position at its rest position through the matrix.
template <class TNode, class TRest>
void QvPlaceNodes(TNode* nodes, const TRest* rest, int32_t count, const QvMat4& matrix) {
    for (int32_t i = 0; i < count; ++i) QvVec3TransformPoint(nodes[i].m_vPos, rest[i].m_vRestPos, matrix);
}

// "width height" on a line, then one rest position per line.
template <class TNode>
bool QvWriteRestGrid(int32_t width, int32_t height, const TNode* nodes) {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.WriteInt(width, 1) && a.WriteSpace();
    ok = a.WriteInt(height, 1) && a.WriteNewLine() && ok;
    const int32_t count = width * height;
    for (int32_t i = 0; i < count; ++i) ok = a.WriteVec3(nodes[i].m_vRestPos, 12, 4) && a.WriteNewLine() && ok;
    return ok;
}

// A Type or Inst Load through the kind's file helper, logging the kind's
// "load failed" line when the file opened but `read` refused it (a file that
// does not open has been reported by the helper already).
template <class TSystem, class TRecord, class FRead>
bool QvLoadRecordFile(TSystem& system, TRecord& record, FRead&& read) {
    constexpr bool inst = requires { record.m_pType; };
    bool opened = false;
    auto reading = [&] {
        opened = true;
        return read();
    };
    bool ok;
    if constexpr (inst)
        ok = system.LoadInstFile(record, reading);
    else
        ok = system.LoadTypeFile(record, reading);
    const char* role = inst ? "Inst" : "Type";
    if (!ok && opened)
        QvDebug.Message("[%s] (%s Load) %s \"%s\" load failed!", TSystem::c_szKind, role, role, record.m_szName);
    return ok;
}

// The rest nodes a Type holds: m_iMaxNodes records allocated, zeroed and
// owned, m_iNumNodes of them in use.
template <class TNode>
struct QvParticleTypeNodes {
    TNode* m_pNodes = nullptr;
    int32_t m_iMaxNodes = 0;
    int32_t m_iNumNodes = 0;

    QvParticleTypeNodes() = default;
    QvParticleTypeNodes(const QvParticleTypeNodes&) = delete;
    QvParticleTypeNodes& operator=(const QvParticleTypeNodes&) = delete;
    ~QvParticleTypeNodes() { delete[] m_pNodes; }

    // CreateType with a capacity: that many zeroed nodes, none in use.
    // False, the old array kept, for a negative capacity or out of memory.
    bool Allocate(int32_t capacity) {
        if (capacity < 0) return false;
        TNode* nodes = QvNewNodes<TNode>(capacity);
        if (capacity > 0 && !nodes) return false;
        delete[] m_pNodes;
        m_pNodes = nodes;
        m_iMaxNodes = capacity;
        m_iNumNodes = 0;
        return true;
    }
    // A loaded array of count nodes, all in use, in place of the old one.
    void TakeNodes(std::unique_ptr<TNode[]>& nodes, int32_t count) {
        delete[] m_pNodes;
        m_pNodes = nodes.release();
        m_iMaxNodes = m_iNumNodes = count;
    }
};

// A Type's nodes as a rectangular grid: node (r, c) is r * width + c.
template <class TNode>
struct QvParticleGridNodes : QvParticleTypeNodes<TNode> {
    int32_t m_iWidth = 0; // nodes per row
    int32_t m_iHeight = 0; // rows

    // Width and height of at least 1 with every grid node in the array.
    bool GridFits(int32_t nodes) const { return QvGridFits(m_iWidth, m_iHeight, nodes); }
    // A loaded grid (QvReadRestGrid) in place of the old one, all in use.
    void TakeGrid(std::unique_ptr<TNode[]>& nodes, int32_t width, int32_t height) {
        this->TakeNodes(nodes, width * height);
        m_iWidth = width;
        m_iHeight = height;
    }
};

// A grid Type's Save: refused with the kind's "save failed" line when its
// grid does not fit its array; otherwise writeHead's fields, then the grid
// size and rest positions.
template <class TSystem, class TType, class FWrite>
bool QvSaveGridType(TSystem& system, const TType& type, FWrite&& writeHead) {
    if (!type.GridFits(type.m_iMaxNodes)) {
        QvDebug.Message("[%s] (Type Save) Type \"%s\" save failed!", TSystem::c_szKind, type.m_szName);
        return false;
    }
    return system.SaveTypeFile(type, [&] {
        const bool ok = writeHead();
        return QvWriteRestGrid(type.m_iWidth, type.m_iHeight, type.m_pNodes) && ok;
    });
}

// The moving nodes of an Inst: its Type's capacity at creation, zeroed and
// owned. An Inst moved to a larger Type keeps its array, so the passes walk
// only the nodes both arrays hold. TInst has the Type pointer.
template <class TInst, class TNode>
struct QvParticleInstNodes {
    TNode* m_pNodes = nullptr;
    int32_t m_iMaxNodes = 0;

    QvParticleInstNodes() = default;
    QvParticleInstNodes(const QvParticleInstNodes&) = delete;
    QvParticleInstNodes& operator=(const QvParticleInstNodes&) = delete;
    ~QvParticleInstNodes() { delete[] m_pNodes; }

    bool Init() {
        const int32_t capacity = Self().m_pType ? Self().m_pType->m_iMaxNodes : 0;
        m_pNodes = QvNewNodes<TNode>(capacity);
        if (capacity > 0 && !m_pNodes) return false;
        m_iMaxNodes = capacity;
        return true;
    }
    // The nodes the Inst steps: the Type's count, within both arrays.
    int32_t NumNodes() const {
        const auto* type = Self().m_pType;
        return type ? QvNodesInUse(type->m_iNumNodes, type->m_iMaxNodes, m_iMaxNodes) : 0;
    }
    // Every node at its rest position through the matrix; velocities kept.
    void PlaceNodes(const QvMat4& matrix) {
        const auto* type = Self().m_pType;
        QvPlaceNodes(m_pNodes, type ? type->m_pNodes : nullptr, NumNodes(), matrix);
    }

private:
    const TInst& Self() const { return static_cast<const TInst&>(*this); }
};

// Reads count records with readOne into a scratch array and only when every
// read succeeded copies them over `nodes`.
template <class TNode, class FRead>
bool QvReadNodesInto(TNode* nodes, int32_t count, FRead&& readOne) {
    std::unique_ptr<TNode[]> read(QvNewNodes<TNode>(count));
    if (count > 0 && !read) return false;
    for (int32_t i = 0; i < count; ++i)
        if (!readOne(read[i])) return false;
    for (int32_t i = 0; i < count; ++i) nodes[i] = read[i];
    return true;
}

// A grid size, then a zeroed array of its nodes with their rest positions.
template <class TNode>
bool QvReadRestGrid(int32_t& width, int32_t& height, std::unique_ptr<TNode[]>& nodes, size_t binaryBytes,
                    size_t textBytes) {
    if (!QvReadGridSize(width, height, binaryBytes, textBytes)) return false;
    const int32_t count = width * height;
    nodes.reset(QvNewNodes<TNode>(count));
    if (!nodes) return false;
    for (int32_t i = 0; i < count; ++i)
        if (!QvAssetData.ReadVec3(nodes[i].m_vRestPos)) return false;
    return true;
}
