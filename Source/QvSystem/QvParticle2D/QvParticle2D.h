#pragma once
// Coloured screen-space point sprites of one size. The users fill the
// particle array and the count, then UpdateVertBuf and Render, as for the
// sprites (QvBatch2D). The point size is in virtual-screen pixels and is
// scaled with the virtual screen's height when drawn.
//
// Type files "Particle2D/<name>.prt2": effect, texture, blend, point size,
// the particle count (capacity and count), then per particle position and
// colour. Inst files ".prt2i": the transform.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvBatch2D/QvBatch2D.h"

struct QvParticle2DSystem;
extern QvParticle2DSystem QvParticle2D;

struct QvParticle2DInst;

struct QvParticle2DPoint {
    float x, y;
    uint32_t colour; // ARGB
};
static_assert(sizeof(QvParticle2DPoint) == 12);

struct QvParticle2DType : QvBatch2DArrayType<QvParticle2DType, QvParticle2DInst, QvParticle2DSystem, QvParticle2D> {
    static constexpr uint32_t c_uVertsPerRecord = 1, c_uStride = c_uQvStride_PosRHWCol, c_uFVF = c_uQvFVF_PosRHWCol,
                              c_uUsage = Platform::Graphics::USAGE_POINTS;
    // The most particles one buffer holds.
    static constexpr int32_t c_iMaxParticles = (int32_t)(0xFFFFFFFFu / c_uStride);
    static constexpr int32_t c_iMaxRecords = c_iMaxParticles;

    QvParticle2DPoint* m_pParticles = nullptr;
    float m_fPointSize = 0.0f;

    ~QvParticle2DType() { delete[] m_pParticles; }

    // A zeroed array and a fresh vertex buffer of that capacity in place of
    // the old ones; count 0.
    bool Allocate(int32_t capacity) { return AllocateRecords(m_pParticles, capacity); }

    bool Load();
    bool Save() const;

    bool UpdateVertBuf();
    void Render(const QvMat4& matrix);

    template <class F>
    void ForEachPoint(F&& visit) const {
        for (int32_t i = 0; i < Used(); ++i) visit(m_pParticles[i].x, m_pParticles[i].y);
    }
};

struct QvParticle2DInst : QvBatch2DInstRecord<QvParticle2DInst, QvParticle2DType, QvParticle2DSystem, QvParticle2D> {};

struct QvParticle2DSystem : QvBatch2DKindSystem<QvParticle2DSystem, QvParticle2D, QvParticle2DType, QvParticle2DInst> {
    static constexpr const char* c_szKind = "QvParticle2D";
    static constexpr QvGraph9ResetKind c_eResetKind = QvGraph9Reset_Particle2D;
    static constexpr auto c_pTypeDir = &QvConfigSystem::Particle2DTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::Particle2DTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::Particle2DInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::Particle2DInstExt;

    bool CreateType(QvParticle2DType*& out, const char* name, int32_t capacity) {
        return CreateCheckedType(out, name, capacity, QvParticle2DType::c_iMaxParticles);
    }
};
