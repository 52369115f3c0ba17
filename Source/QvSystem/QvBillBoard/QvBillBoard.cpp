/*
 * Draws batches of textured quads that are turned on the CPU to face a given orientation. The
 * boards array holds centres, angles and corner offsets; Face expands it into one of two vertex
 * buffers, one for the main view and one for reflections, and both share a single index buffer.
 * Allocate builds the array, the indices and the buffers in that order, and Load then fills the
 * array and faces it again. Draw uses whatever the last Face wrote, so a change to the boards or
 * their count shows only after another Face call.
 */
#include "QvSystem/QvBillBoard/QvBillBoard.h"

#include <cstdio>
#include <new>

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvParticle/QvBatchKindImpl.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

QvBillBoardSystem QvBillBoard;
QV_REGISTER_LEAK_DUMP(QvBillBoard, QvLeakOrder_Scene + 19);

namespace {

// Angles are degrees in the Type file and radians in memory: Load turns 90 into about 1.5708, and
// Save turns it back.
constexpr float c_fDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr float c_fRadiansToDegrees = 180.0f / 3.14159265358979f;

// One corner as the buffer holds it: position, colour, texture pair.
struct BoardVertex {
    QvVec3 vPos;
    uint32_t uColour;
    QvVec2 vTex;
};
// Face writes these records straight into a buffer created with that stride; a different size
// would misplace every vertex after the first.
static_assert(sizeof(BoardVertex) == c_uQvStride_PosColTex1);

void ReleaseIndBuf(QvIndBufInst*& slot) {
    if (slot) slot->Release();
    slot = nullptr;
}

} // namespace

QvBillBoardType::~QvBillBoardType() {
    QvBatchReleaseVertBuf(m_pReflectionVertBuf);
    ReleaseIndBuf(m_pIndBuf);
    QvBatchReleaseTexture(m_pSecondTexture);
    delete[] m_pBoards;
}

// The index buffer goes first, so a capacity of 0 ends with none. Otherwise each board takes 6
// indices and 4 vertices: 100 boards need 600 and 400.
bool QvBillBoardType::Allocate(int32_t capacity) {
    ReleaseIndBuf(m_pIndBuf);
    if (!AllocateRecords(m_pBoards, capacity)) return false;
    if (m_iCapacity <= 0) return true;
    char name[c_iQvNameSize + 64];
    std::snprintf(name, sizeof name, "QvIndBuf Inst (for QvBillBoard Type \"%s\")", m_szName);
    // Direct3D restores managed resources itself after a device reset, which is why Invalidate
    // drops the vertex buffers and leaves this one.
    if (!QvIndBuf.CreateInst(m_pIndBuf, 6u * (uint32_t)capacity, USAGE_WRITEONLY, POOL_MANAGED, name)) return false;
    return FillIndBuf() && CreateBuffers();
}

void QvBillBoardType::SetSecondTextureType(QvTextureType* type) { QvSetTypeRef(m_pSecondTexture, type); }

// Writes two triangles a board for the whole capacity, so the indices need no change when the
// count does. Board 2 starts at vertex 8 and gets 8, 9, 11 and 9, 10, 11. Indices are 16-bit, so
// the capacity must not exceed 16384 boards, whose last vertex is 4 * 16383 + 3 = 65535.
bool QvBillBoardType::FillIndBuf() {
    void* data = nullptr;
    if (!m_pIndBuf || !m_pIndBuf->Lock(data, 0)) return false;
    uint16_t* index = static_cast<uint16_t*>(data);
    for (int32_t b = 0; b < m_iCapacity; ++b) {
        const uint16_t v = (uint16_t)(4 * b);
        const uint16_t six[6] = {v, (uint16_t)(v + 1), (uint16_t)(v + 3), (uint16_t)(v + 1), (uint16_t)(v + 2),
                                 (uint16_t)(v + 3)};
        for (uint16_t i : six) *index++ = i;
    }
    return m_pIndBuf->Unlock();
}

bool QvBillBoardType::CreateBuffers() {
    if (m_iCapacity <= 0) return true;
    bool ok = CreateVertBuf(m_pVertBuf, "", 4, c_uQvStride_PosColTex1, c_uQvFVF_PosColTex1, 0);
    // The reflection buffer is tried even if the first one failed, but facing starts only when
    // both exist.
    ok = CreateVertBuf(m_pReflectionVertBuf, "Reflection ", 4, c_uQvStride_PosColTex1, c_uQvFVF_PosColTex1, 0) && ok;
    // Both start facing the identity orientation.
    ok = ok && FaceMatrix(c_QvBatchIdentity);
    return ok && FaceMatrixReflection(c_QvBatchIdentity);
}

bool QvBillBoardType::Invalidate() {
    QvBatchReleaseVertBuf(m_pVertBuf);
    QvBatchReleaseVertBuf(m_pReflectionVertBuf);
    return true;
}

// Rebuilds the vertices of the boards in use: each corner is turned by the board's angle in its
// own plane, then placed by the orientation at the board's centre.
bool QvBillBoardType::Face(QvVertBufInst* buffer, const QvMat4& orientation) {
    const int32_t n = CutActive();
    // Nothing to write counts as success, even without a buffer.
    if (n < 1) return true;
    void* data = nullptr;
    // A discard lock gives up the old contents, so every board in use has to be written again, not
    // just the changed ones.
    if (!buffer || !buffer->Lock(data, LOCK_DISCARD)) return false;
    BoardVertex* out = static_cast<BoardVertex*>(data);
    QvMat4 placed = orientation;
    for (int32_t b = 0; b < n; ++b) {
        const QvBoard& board = m_pBoards[b];
        float s, c;
        QvSinCos(board.m_fAngle, s, c);
        // The translation row of the copy is replaced for each board. Any position in the
        // orientation is therefore ignored, and a whole camera matrix can be passed in.
        placed.m[3][0] = board.m_vCentre.x;
        placed.m[3][1] = board.m_vCentre.y;
        placed.m[3][2] = board.m_vCentre.z;
        for (const QvBoardCorner& corner : board.m_aCorners) {
            const QvVec3& o = corner.m_vOffset;
            // A positive angle turns x towards negative y: at 90 degrees (s = 1, c = 0) the offset
            // (1, 0) becomes (0, -1). The z offset is kept.
            const QvVec3 turned = {o.x * c + o.y * s, o.y * c - o.x * s, o.z};
            QvVec3TransformPoint(out->vPos, turned, placed);
            out->uColour = corner.m_uColour;
            out->vTex = corner.m_vTex;
            // Runs on across boards, so board b begins at vertex 4 * b, as FillIndBuf expects.
            ++out;
        }
    }
    return buffer->Unlock();
}

// Fails without a current camera and leaves the buffer as it was. Only the main buffer is turned.
bool QvBillBoardType::FaceCamera() {
    const QvCameraInst* camera = QvCamera.m_pCurrentInst;
    if (!camera) return false;
    return FaceMatrix(camera->m_CameraMatrix);
}

bool QvBillBoardType::FaceMatrix(const QvMat4& orientation) { return Face(m_pVertBuf, orientation); }

// The separate buffer lets the main view and the reflection keep different orientations at once.
// FaceCamera does not fill it, so the caller must supply the orientation.
bool QvBillBoardType::FaceMatrixReflection(const QvMat4& orientation) {
    return Face(m_pReflectionVertBuf, orientation);
}

void QvBillBoardType::Draw(const QvMat4& matrix, QvVertBufInst* buffer, const char* technique) {
    const int32_t n = Active();
    if (n < 1) return;
    QvGraph9.SetWorldTransform(matrix);
    QvBatchBeginFog(m_uDestBlend);
    Texture* texture = m_pTexture ? m_pTexture->m_pTex : nullptr;
    // Three boards give 12 vertices and 6 triangles.
    const uint32_t vertices = 4u * (uint32_t)n, triangles = 2u * (uint32_t)n;
    if (QvConfig.ProgrammablePipeline) {
        QvGraph9.SetDestBlend(m_uDestBlend);
        // Without a usable effect nothing is drawn, but control still reaches QvBatchEndDraw
        // below.
        if (QvRender.HasEffect(m_pEffect)) {
            if (const QvSceneType* scene = QvScene.m_pCurrentType) m_pEffect->SetWorldAmbientCol(scene->m_AmbientCol);
            QvBatchSetEffectMatrices(m_pEffect);
            m_pEffect->SetDataValues(m_vDataValues);
            m_pEffect->SetTexture(0, texture);
            // The second texture reaches the device only through an effect; the fixed-function
            // branch binds stage 0 alone.
            m_pEffect->SetTexture(1, m_pSecondTexture ? m_pSecondTexture->m_pTex : nullptr);
            if (QvRender.Effect9_SetInputBuffers_PosColTex1(buffer, m_pIndBuf))
                QvRender.Effect9_RenderIndexedTriangleList(m_pEffect, technique, m_szName, vertices, triangles);
        }
    } else {
        QvGraph9.SetTexture(0, texture);
        QvGraph9.SetDestBlend(m_uDestBlend);
        if (QvRender.FixedFunction_SetInputBuffers_PosColTex1(buffer, m_pIndBuf))
            QvGraph9.DrawIndexedTriangleList(vertices, triangles);
    }
    QvBatchEndDraw();
}

void QvBillBoardType::Render(const QvMat4& matrix) { Draw(matrix, m_pVertBuf, c_szQvEffectTechnique); }

void QvBillBoardType::RenderReflection(const QvMat4& matrix) {
    Draw(matrix, m_pReflectionVertBuf, c_szQvEffectReflectionTechnique);
}

bool QvBillBoardType::Load() {
    return QvBillBoard.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        const bool ok = ReadHead(&m_pSecondTexture) && ReadRecords(m_pBoards, [&a](QvBoard& board) {
            // A board is its centre and angle, then offset, texture pair and colour for each
            // corner. Save must keep this order.
            bool read = a.ReadVec3(board.m_vCentre) && a.ReadFloat(board.m_fAngle);
            board.m_fAngle *= c_fDegreesToRadians;
            for (QvBoardCorner& corner : board.m_aCorners)
                read = read && a.ReadVec3(corner.m_vOffset) && a.ReadVec2(corner.m_vTex) && a.ReadCol(corner.m_uColour);
            return read;
        });
        // Allocate faced the boards before they were copied in.
        if (!ok || !FaceMatrix(c_QvBatchIdentity) || !FaceMatrixReflection(c_QvBatchIdentity)) return false;
        CalcRadius();
        return true;
    });
}

bool QvBillBoardType::Save() const {
    return QvBillBoard.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        const QvTextureType* second = m_pSecondTexture;
        // The head's result is joined in after the records, so these are written even if the head
        // failed, and Save still reports the failure.
        const bool ok = WriteHead(&second);
        return WriteRecords(m_pBoards, [&a](const QvBoard& board) {
            // Four decimals are kept, so a saved angle is rounded to 0.0001 degree.
            bool written = a.WriteVec3(board.m_vCentre, 12, 4) && a.WriteSpace() &&
                           a.WriteFloat(board.m_fAngle * c_fRadiansToDegrees, 10, 4) && a.WriteNewLine();
            for (const QvBoardCorner& corner : board.m_aCorners)
                written = written && a.WriteVec3(corner.m_vOffset, 12, 4) && a.WriteSpace() &&
                          a.WriteVec2(corner.m_vTex, 8, 4) && a.WriteSpace() && a.WriteCol(corner.m_uColour, 8) &&
                          a.WriteNewLine();
            return written && a.WriteNewLine();
        }) && ok;
    });
}

void QvBillBoardSystem::RegisterWalkers() {
    // One slot for device resets and three for the translucent scene walks: main, reflection and
    // refraction.
    Register(QvGraph9Reset_BillBoard, QvSceneWalk_Translucents, QvSceneWalk_ReflectionTranslucents,
             QvSceneWalk_RefractionTranslucents);
}

QvSceneKind QvBillBoardSystem::SceneKind() { return QvSceneKind_BillBoard; }

// Explicit instantiation emits the templates' members in this translation unit, so other units can
// link to them without the bodies.
template struct QvBatchInstRecord<QvBillBoardInst, QvBillBoardType, QvBillBoardSystem, QvBillBoard>;
template struct QvBatchKindSystem<QvBillBoardSystem, QvBillBoard, QvBillBoardType, QvBillBoardInst>;
