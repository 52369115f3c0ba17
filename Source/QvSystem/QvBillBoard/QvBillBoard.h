#pragma once
// Batches of textured quads turned to face a camera (camera flashes, match
// markers, dust). The users fill the board array and the active count, turn
// the boards (FaceCamera, or FaceMatrix with an orientation of their own) and
// draw the Type at a world matrix; the reflection pass draws a second buffer
// that only FaceMatrixReflection turns. Insts place a Type in a scene (walked
// with the translucent kinds).
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvParticle/QvBatchKind.h"

struct QvBillBoardSystem;
extern QvBillBoardSystem QvBillBoard;

struct QvBillBoardInst;
struct QvIndBufInst;

struct QvBoardCorner {
    QvVec3 m_vOffset; // from the centre, in the board's axes
    QvVec2 m_vTex;
    uint32_t m_uColour; // ARGB
};
static_assert(sizeof(QvBoardCorner) == 24);

struct QvBoard {
    QvVec3 m_vCentre;
    float m_fAngle; // radians, turning the corners in the board's plane
    QvBoardCorner m_aCorners[4];
};
static_assert(sizeof(QvBoard) == 112);

struct QvBillBoardType : QvBatchTypeRecord<QvBillBoardType, QvBillBoardInst, QvBillBoardSystem, QvBillBoard> {
    // The 16-bit indices reach 4 x 16384 - 1 at most.
    static constexpr int32_t c_iMaxCapacity = 16384;

    QvVertBufInst* m_pReflectionVertBuf = nullptr;
    QvIndBufInst* m_pIndBuf = nullptr; // managed: survives device resets
    QvTextureType* m_pSecondTexture = nullptr;
    QvVec4 m_vDataValues = {0, 0, 0, 0}; // "g_vDataValues"
    QvBoard* m_pBoards = nullptr;        // m_iCapacity records

    ~QvBillBoardType();

    // A zeroed array and fresh buffers of that capacity in place of the old
    // ones; active count 0. More than c_iMaxCapacity boards are refused.
    bool Allocate(int32_t capacity);

    bool Load();
    bool Save() const;

    bool LoadSecondTextureType(const char* name) { return QvBatchLoadTexture(m_pSecondTexture, name); }
    bool CreateSecondTextureType(const char* name) { return QvBatchCreateTexture(m_pSecondTexture, name); }
    void SetSecondTextureType(QvTextureType* type);

    // The active boards' vertices, each board's corners turned by its angle
    // and placed by the orientation with the board's centre as translation,
    // into the vertex buffer (FaceCamera: the current camera's camera
    // matrix, so the board axes are the camera's right and up) or the
    // reflection buffer. The active count is cut to the capacity; true at
    // once with none active; false when the buffer could not be locked (or
    // there is no current camera).
    bool FaceCamera();
    bool FaceMatrix(const QvMat4& orientation);
    bool FaceMatrixReflection(const QvMat4& orientation);

    void Render(const QvMat4& matrix);
    void RenderReflection(const QvMat4& matrix);

    // Both vertex buffers (the index buffer outlives resets); the vertex
    // buffers of the capacity, filled with the identity orientation.
    bool Invalidate();
    bool CreateBuffers();
    // The board centres (the corners do not count).
    template <class F>
    void ForEachPoint(F&& visit) const {
        for (int32_t b = 0; b < Active(); ++b) visit(m_pBoards[b].m_vCentre);
    }

private:
    bool FillIndBuf();
    bool Face(QvVertBufInst* buffer, const QvMat4& orientation);
    void Draw(const QvMat4& matrix, QvVertBufInst* buffer, const char* technique);
};

struct QvBillBoardInst : QvBatchInstRecord<QvBillBoardInst, QvBillBoardType, QvBillBoardSystem, QvBillBoard> {
    // Moves the Inst to another Type: the Insts counts follow.
    void SetBillBoardType(QvBillBoardType* type) { SetType(type); }
};

struct QvBillBoardSystem
    : QvBatchKindSystem<QvBillBoardSystem, QvBillBoard, QvBillBoardType, QvBillBoardInst> {
    static constexpr const char* c_szKind = "QvBillBoard";
    static constexpr auto c_pTypeDir = &QvConfigSystem::BillBoardTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::BillBoardTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::BillBoardInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::BillBoardInstExt;

    static void RegisterWalkers();
    static QvSceneKind SceneKind();
};
