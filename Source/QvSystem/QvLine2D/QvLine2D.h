#pragma once
// Batches of coloured, optionally textured screen-space line segments (debug
// graphs, frames and separators, the bones of 2D skeletons). The users fill
// the line array and the count, then UpdateVertBuf and Render, as for the
// sprites (QvBatch2D). The sampler addressing is not touched.
//
// Type files "Line2D/<name>.lin2": effect, texture, blend, the line count
// (capacity and count), then per line and end position, texture coordinates
// and colour. Inst files ".lin2i": the transform.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvBatch2D/QvBatch2D.h"

struct QvLine2DSystem;
extern QvLine2DSystem QvLine2D;

struct QvLine2DInst;

struct QvLine2DLine {
    QvBatch2DVertex m_aEnds[2];
};

struct QvLine2DType : QvBatch2DArrayType<QvLine2DType, QvLine2DInst, QvLine2DSystem, QvLine2D> {
    static constexpr uint32_t c_uVertsPerRecord = 2, c_uStride = c_uQvStride_PosRHWColTex1,
                              c_uFVF = c_uQvFVF_PosRHWColTex1, c_uUsage = 0;
    // The most lines whose vertices one buffer holds.
    static constexpr int32_t c_iMaxLines = (int32_t)(0xFFFFFFFFu / (c_uVertsPerRecord * c_uStride));
    static constexpr int32_t c_iMaxRecords = c_iMaxLines;

    QvLine2DLine* m_pLines = nullptr;

    ~QvLine2DType() { delete[] m_pLines; }

    // A zeroed array and a fresh vertex buffer of that capacity in place of
    // the old ones; count 0.
    bool Allocate(int32_t capacity) { return AllocateRecords(m_pLines, capacity); }

    // Works out the bounding radius too.
    bool Load();
    bool Save() const;

    bool UpdateVertBuf();
    void Render(const QvMat4& matrix);

    template <class F>
    void ForEachPoint(F&& visit) const {
        for (int32_t i = 0; i < Used(); ++i)
            for (const QvBatch2DVertex& e : m_pLines[i].m_aEnds) visit(e.x, e.y);
    }
};

struct QvLine2DInst : QvBatch2DInstRecord<QvLine2DInst, QvLine2DType, QvLine2DSystem, QvLine2D> {};

struct QvLine2DSystem : QvBatch2DKindSystem<QvLine2DSystem, QvLine2D, QvLine2DType, QvLine2DInst> {
    static constexpr const char* c_szKind = "QvLine2D";
    static constexpr QvGraph9ResetKind c_eResetKind = QvGraph9Reset_Line2D;
    static constexpr auto c_pTypeDir = &QvConfigSystem::Line2DTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::Line2DTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::Line2DInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::Line2DInstExt;

    bool CreateType(QvLine2DType*& out, const char* name, int32_t capacity) {
        return CreateCheckedType(out, name, capacity, QvLine2DType::c_iMaxLines);
    }
};
