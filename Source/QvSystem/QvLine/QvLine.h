#pragma once
// Batches of coloured, textured 3D segments (the ball's future path, debug
// lines, the skeleton viewer). The users fill the line array and the active
// count, refresh the vertex buffer and draw the Type at a world matrix.
// Insts place a Type in a scene (walked with the solid kinds).
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvParticle/QvBatchKind.h"

struct QvLineSystem;
extern QvLineSystem QvLine;

struct QvLineInst;

// One end of a line, laid out as the vertex the buffer holds.
struct QvLineEnd {
    QvVec3 m_vPos;
    uint32_t m_uColour; // ARGB
    QvVec2 m_vTex;
};
static_assert(sizeof(QvLineEnd) == 24);

struct QvLineSegment {
    QvLineEnd m_A, m_B;
};
static_assert(sizeof(QvLineSegment) == 48);

struct QvLineType : QvBatchTypeRecord<QvLineType, QvLineInst, QvLineSystem, QvLine> {
    // The most lines whose vertices (two each) one buffer holds.
    static constexpr int32_t c_iMaxCapacity = (int32_t)(0xFFFFFFFFu / sizeof(QvLineSegment));

    QvLineSegment* m_pLines = nullptr; // m_iCapacity records

    ~QvLineType() { delete[] m_pLines; }

    // A zeroed array and a fresh buffer of that capacity in place of the old
    // ones; active count 0.
    bool Allocate(int32_t capacity) { return AllocateRecords(m_pLines, capacity) && CreateBuffers(); }

    bool Load();
    bool Save() const;

    // Copies both ends of the active lines into the buffer (cutting the
    // active count to the capacity); true at once with none active.
    bool UpdateVertBuf() { return FillVertBuf(m_pLines); }
    void Render(const QvMat4& matrix);

    // The buffer of the capacity, filled from the array.
    bool CreateBuffers();
    template <class F>
    void ForEachPoint(F&& visit) const {
        for (int32_t i = 0; i < Active(); ++i) {
            visit(m_pLines[i].m_A.m_vPos);
            visit(m_pLines[i].m_B.m_vPos);
        }
    }
};

struct QvLineInst : QvBatchInstRecord<QvLineInst, QvLineType, QvLineSystem, QvLine> {};

struct QvLineSystem : QvBatchKindSystem<QvLineSystem, QvLine, QvLineType, QvLineInst> {
    static constexpr const char* c_szKind = "QvLine";
    static constexpr auto c_pTypeDir = &QvConfigSystem::LineTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::LineTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::LineInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::LineInstExt;

    static void RegisterWalkers();
    static QvSceneKind SceneKind();
};
