/*
 * Keeps an indexed 2D triangle mesh in memory arrays and mirrors it into a vertex and an index
 * buffer for drawing. Allocate sets the capacities and clears the counts; once arrays and counts
 * are written, the two upload functions copy what is in use, and drawing reads the buffers.
 * Loading takes the same path with a file as the source. Dropped buffers are rebuilt from the
 * arrays. Insts add their own matrix and texture reference and draw through their Type.
 */
#include "QvSystem/QvDynMesh2D/QvDynMesh2D.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace Platform::Graphics;

QvDynMesh2DSystem QvDynMesh2D;
QV_REGISTER_LEAK_DUMP(QvDynMesh2D, QvLeakOrder_2D + 3);

QvDynMesh2DType::~QvDynMesh2DType() {
    delete[] m_pVerts;
    delete[] m_pFaces;
}

bool QvDynMesh2DType::Allocate(int32_t maxVerts, int32_t maxFaces) {
    // The old buffers go first, and Restore, run last, makes new ones for the new capacities. The
    // chain stops at the first failure, so a false answer can leave new arrays without buffers.
    Invalidate();
    return QvBatch2DAllocateArray(m_pVerts, m_iMaxVerts, m_iNumVerts, maxVerts, c_iMaxVerts) &&
           QvBatch2DAllocateArray(m_pFaces, m_iMaxFaces, m_iNumFaces, maxFaces, c_iMaxFaces) && Restore();
}

bool QvDynMesh2DType::UpdateVertBuf() {
    // Vertices are converted on their way into the buffer; the array keeps the values its owner
    // wrote.
    return QvBatch2DUpload<QvScreenVertex2D>(m_pVertBuf, UsedVerts(),
                                             [this](int32_t i) { return QvVirtualToScreenVertex2D(m_pVerts[i]); });
}

bool QvDynMesh2DType::FillIndBuf() {
    const int32_t n = UsedFaces();
    // Comes before the buffer test, because a Type with a face capacity of 0 has no index buffer
    // and that is no failure.
    if (n < 1) return true;
    void* data = nullptr;
    if (!m_pIndBuf || !m_pIndBuf->Lock(data, LOCK_DISCARD)) return false;
    std::memcpy(data, m_pFaces, sizeof(QvDynMesh2DFace) * (size_t)n);
    return m_pIndBuf->Unlock();
}

void QvDynMesh2DType::RenderFaces(const QvMat4& matrix, bool fixedFunctionOnly) {
    const int32_t verts = UsedVerts(), faces = UsedFaces();
    // Without vertices the face count is forced to 0, so a face count left set draws nothing.
    QvBatch2DDraw d{QvBatch2DDraw::Triangles, (uint32_t)verts, verts < 1 ? 0u : (uint32_t)faces};
    d.bAddressing = true;
    d.uAddressU = m_uAddressU;
    d.uAddressV = m_uAddressV;
    d.bFixedFunctionOnly = fixedFunctionOnly;
    Draw(matrix, d, m_szName);
}

void QvDynMesh2DType::Render(const QvMat4& matrix) { RenderFaces(matrix, false); }

void QvDynMesh2DType::RenderWireframe(const QvMat4& matrix) {
    // Leaves before the fill mode is touched. After drawing, the mode is set to solid, not to
    // whatever it was before.
    if (UsedVerts() < 1 || UsedFaces() < 1) return;
    QvGraph9.SetFillMode(FILL_WIREFRAME);
    RenderFaces(matrix, true);
    QvGraph9.SetFillMode(FILL_SOLID);
}

void QvDynMesh2DType::CalcBoundingBox() {
    const QvMat4& m = m_Matrix;
    SetBoundingBox([this, &m](auto&& visit) {
        for (int32_t i = 0; i < UsedVerts(); ++i) {
            const QvDynMesh2DVertex& v = m_pVerts[i];
            // Row-vector transform with the translation in row 3 and z left out: under an identity
            // matrix moved by (10, 20), vertex (3, 4) counts as (13, 24).
            visit(v.x * m.m[0][0] + v.y * m.m[1][0] + m.m[3][0], v.x * m.m[0][1] + v.y * m.m[1][1] + m.m[3][1]);
        }
    });
}

void QvDynMesh2DType::CalcBoundingRadius() {
    SetBoundingRadius([this](auto&& visit) {
        for (int32_t i = 0; i < UsedVerts(); ++i) visit(m_pVerts[i].x, m_pVerts[i].y);
    });
}

bool QvDynMesh2DType::Invalidate() {
    ReleaseVertBuf();
    ReleaseIndBuf();
    return true;
}

bool QvDynMesh2DType::Restore() {
    Invalidate();
    if (m_iMaxVerts > 0 &&
        !(QvBatch2DCreateVertBuf(m_pVertBuf, QvDynMesh2D.c_szKind, m_szName, (uint32_t)m_iMaxVerts,
                                 c_uQvStride_PosRHWColTex1, c_uQvFVF_PosRHWColTex1, 0) &&
          UpdateVertBuf()))
        return false;
    // Sized by the capacity, not the count in use, so later updates need no new buffer: 12 faces
    // make 36 indices. A capacity of 0 skips the buffer and still succeeds.
    return m_iMaxFaces < 1 || (QvBatch2DCreateIndBuf(m_pIndBuf, QvDynMesh2D.c_szKind, m_szName,
                                                     3u * (uint32_t)m_iMaxFaces, USAGE_DYNAMIC | USAGE_WRITEONLY,
                                                     POOL_DEFAULT) &&
                               FillIndBuf());
}

bool QvDynMesh2DType::Load() {
    return QvDynMesh2D.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        const QvBatch2DFile file(QvDynMesh2D.c_szKind, "Type Load", "Type", m_szName);
        if (!ReadHead(&m_uAddressU, &m_uAddressV) || !a.ReadMat4(m_Matrix)) return false;
        // Records are gathered here first, so a refused one leaves the arrays alone; the head and
        // matrix are already overwritten by then.
        std::vector<QvDynMesh2DVertex> verts;
        std::vector<QvDynMesh2DFace> faces;
        if (!file.ReadRecords(verts, c_iMaxVerts, "vertex count", [&](QvDynMesh2DVertex& v) {
                QvVec2 p, t;
                const bool ok = a.ReadVec2(p) && a.ReadCol(v.colour) && a.ReadVec2(t);
                v.x = p.x, v.y = p.y, v.u = t.x, v.v = t.y;
                return ok;
            }))
            return false;
        const int32_t numVerts = (int32_t)verts.size();
        if (!file.ReadRecords(faces, c_iMaxFaces, "face count", [&](QvDynMesh2DFace& f) {
                for (uint16_t& index : f.m_auIndices) {
                    int32_t i = 0;
                    if (!a.ReadInt(i)) return false;
                    // The vertices have to be read first to give this limit. It is at most 65536,
                    // so the cast below keeps an accepted index whole.
                    if (i < 0 || i >= numVerts)
                        return file.Refuse("face %d index %d is not below the vertex count %d", (int32_t)faces.size(),
                                           i, numVerts);
                    index = (uint16_t)i;
                }
                return true;
            }))
            return false;
        if (!Allocate(numVerts, (int32_t)faces.size())) return false;
        std::copy(verts.begin(), verts.end(), m_pVerts);
        std::copy(faces.begin(), faces.end(), m_pFaces);
        // Allocate left the counts at 0, so they are set before the uploads and the bounds, which
        // cover only what is in use.
        m_iNumVerts = m_iMaxVerts;
        m_iNumFaces = m_iMaxFaces;
        if (!UpdateVertBuf() || !FillIndBuf()) return false;
        CalcBoundingRadius();
        CalcBoundingBox();
        return true;
    });
}

bool QvDynMesh2DType::Save() const {
    return QvDynMesh2D.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = WriteHead(&m_uAddressU, &m_uAddressV) && a.WriteDoubleNewLine();
        // ok stands last in this and the later chains, so writing goes on after a failure while
        // the result remembers it.
        ok = a.WriteMat4(m_Matrix, 7, 4, 12, 4) && a.WriteDoubleNewLine() && ok;
        // The clamped counts are written, so each number matches the records that follow it.
        const int32_t numVerts = UsedVerts(), numFaces = UsedFaces();
        ok = a.WriteInt(numVerts) && a.WriteNewLine() && ok;
        for (int32_t i = 0; i < numVerts; ++i) {
            const QvDynMesh2DVertex& v = m_pVerts[i];
            ok = a.WriteVec2(v.x, v.y, 12, 4) && a.WriteSpace() && a.WriteCol(v.colour, 8) && a.WriteSpace() &&
                 a.WriteVec2(v.u, v.v, 8, 4) && a.WriteNewLine() && ok;
        }
        ok = a.WriteNewLine() && a.WriteInt(numFaces) && a.WriteNewLine() && ok;
        for (int32_t i = 0; i < numFaces; ++i) {
            const uint16_t* f = m_pFaces[i].m_auIndices;
            ok = a.WriteInt(f[0], 5) && a.WriteSpace() && a.WriteInt(f[1], 5) && a.WriteSpace() &&
                 a.WriteInt(f[2], 5) && a.WriteNewLine() && ok;
        }
        return ok;
    });
}

bool QvDynMesh2DSystem::CreateType(QvDynMesh2DType*& out, const char* name, int32_t maxVerts, int32_t maxFaces) {
    out = nullptr;
    RegisterWalkers();
    if (maxVerts < 0 || maxVerts > QvDynMesh2DType::c_iMaxVerts || maxFaces < 0 ||
        maxFaces > QvDynMesh2DType::c_iMaxFaces) {
        QvDebug.Message("[%s] (CreateType) Type \"%s\" creation failed!", c_szKind, name);
        return false;
    }
    QvDynMesh2DType* type = nullptr;
    if (!Base::CreateType(type, name)) return false;
    // On failure the new Type is released and out stays null, so the caller has nothing to clean
    // up.
    if (!type->Allocate(maxVerts, maxFaces)) {
        type->Release();
        QvDebug.Message("[%s] (CreateType) Type \"%s\" creation failed!", c_szKind, name);
        return false;
    }
    out = type;
    return true;
}

// ---------------------------------------------------------------------------

QvDynMesh2DInst::~QvDynMesh2DInst() {
    if (m_pTexture) m_pTexture->Release();
}

bool QvDynMesh2DInst::Init() {
    if (m_pType) {
        // Taken once: a later change of the Type's matrix or texture pointer does not reach the
        // Inst.
        m_Matrix = m_pType->m_Matrix;
        QvSetTypeRef(m_pTexture, m_pType->m_pTexture);
    }
    return true;
}

void QvDynMesh2DInst::SetType(QvDynMesh2DType* type) {
    if (type == m_pType) return;
    if (m_pTexture) m_pTexture->Release();
    // Cleared so that QvSetTypeRef does not meet a reference already given back. With a null Type
    // the Inst ends up without a texture; the matrix stays as it was, unlike in Init.
    m_pTexture = nullptr;
    QvSwapInstType(*this, type);
    if (type) QvSetTypeRef(m_pTexture, type->m_pTexture);
}

void QvDynMesh2DInst::Render() {
    if (m_pType) m_pType->Render(m_Matrix);
}

bool QvDynMesh2DInst::Load() {
    return QvDynMesh2D.LoadInstFile(*this, [this] {
        const bool ok = QvAssetData.ReadMat4(m_Matrix);
        // The flag is read even when the matrix failed; ok carries that failure into the result.
        return QvAssetData.ReadBool(m_bFlag) && ok;
    });
}

bool QvDynMesh2DInst::Save() const {
    return QvDynMesh2D.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        const bool ok = a.WriteMat4(m_Matrix, 7, 4, 12, 4) && a.WriteDoubleNewLine();
        return a.WriteBool(m_bFlag) && a.WriteNewLine() && ok;
    });
}
