#pragma once
// Batches of coloured points drawn as point sprites. The users move the
// particles themselves (the engine runs no particle motion), set the active
// count, refresh the vertex buffer and draw the Type at a world matrix; the
// point sprites always go through the fixed-function pipeline. Insts place a
// Type in a scene (walked with the translucent kinds).
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvParticle/QvBatchKind.h"

struct QvParticleSystem;
extern QvParticleSystem QvParticle;

struct QvParticleInst;

struct QvParticlePoint {
    QvVec3 m_vPos;
    uint32_t m_uColour; // ARGB
};
static_assert(sizeof(QvParticlePoint) == 16);

struct QvParticleType : QvBatchTypeRecord<QvParticleType, QvParticleInst, QvParticleSystem, QvParticle> {
    // The most particles whose vertices one buffer holds.
    static constexpr int32_t c_iMaxCapacity = (int32_t)(0xFFFFFFFFu / sizeof(QvParticlePoint));

    QvParticlePoint* m_pParticles = nullptr; // m_iCapacity records
    float m_fMinPointSize = 0.0f;
    float m_fMaxPointSize = 64.0f;
    float m_fPointSize = 0.0f;
    float m_fPointScaleA = 1.0f, m_fPointScaleB = 0.01f, m_fPointScaleC = 0.0001f;

    ~QvParticleType() { delete[] m_pParticles; }

    // A zeroed array and a fresh buffer of that capacity in place of the old
    // ones; active count 0.
    bool Allocate(int32_t capacity) { return AllocateRecords(m_pParticles, capacity) && CreateBuffers(); }

    bool Load();
    bool Save() const;

    // Copies the active particles into the buffer (cutting the active count
    // to the capacity); true at once with none active.
    bool UpdateVertBuf() { return FillVertBuf(m_pParticles); }
    void Render(const QvMat4& matrix);
    // The same draw through the Type's effect; nothing without one.
    void RenderEffect(const QvMat4& matrix);

    // The buffer of the capacity, filled from the array.
    bool CreateBuffers();
    template <class F>
    void ForEachPoint(F&& visit) const {
        for (int32_t i = 0; i < Active(); ++i) visit(m_pParticles[i].m_vPos);
    }

private:
    // World, fog, texture, point-sprite and blend states of both draws.
    void BeginDraw(const QvMat4& matrix) const;
};

struct QvParticleInst : QvBatchInstRecord<QvParticleInst, QvParticleType, QvParticleSystem, QvParticle> {};

struct QvParticleSystem
    : QvBatchKindSystem<QvParticleSystem, QvParticle, QvParticleType, QvParticleInst> {
    static constexpr const char* c_szKind = "QvParticle";
    static constexpr auto c_pTypeDir = &QvConfigSystem::ParticleTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::ParticleTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::ParticleInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::ParticleInstExt;

    static void RegisterWalkers();
    static QvSceneKind SceneKind();
};
