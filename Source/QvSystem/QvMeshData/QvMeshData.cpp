/*
 * Computes tangent frames and bounds from system-memory vertices and packs those vertices into two
 * interleaved streams. The functions keep no state and work only on the arrays passed in. Tangents
 * have to be computed before the streams are written, since the second stream copies them.
 */
#include "QvSystem/QvMeshData/QvMeshData.h"

#include <cstring>

#include "QvSystem/QvMaths/QvMathsFunc.h"

// Sums face vectors into the vertices first and orthogonalises afterwards, so a vertex shared by
// several faces gets a blend of them.
void QvCalcMeshTangents(QvMeshVertex* verts, int32_t numVerts, const uint16_t* faces, int32_t numFaces) {
    for (int32_t f = 0; f < numFaces; ++f) {
        const uint16_t* idx = faces + (size_t)f * 3;
        if (idx[0] >= numVerts || idx[1] >= numVerts || idx[2] >= numVerts) continue;
        QvMeshVertex& a = verts[idx[0]];
        QvMeshVertex& b = verts[idx[1]];
        QvMeshVertex& c = verts[idx[2]];
        const QvVec3 e1 = b.m_vPos - a.m_vPos;
        const QvVec3 e2 = c.m_vPos - a.m_vPos;
        const float du1 = b.m_aTex[0].x - a.m_aTex[0].x, dv1 = b.m_aTex[0].y - a.m_aTex[0].y;
        const float du2 = c.m_aTex[0].x - a.m_aTex[0].x, dv2 = c.m_aTex[0].y - a.m_aTex[0].y;
        // Solves the two edges for the directions in which u and v grow. With edges (1,0,0) and
        // (0,1,0) and texture steps (1,0) and (0,1), det is 1, the tangent is (1,0,0) and the
        // binormal (0,1,0).
        const float det = dv2 * du1 - dv1 * du2;
        if (det == 0.0f) continue;
        const float r = 1.0f / det;
        const QvVec3 t = (e1 * dv2 - e2 * dv1) * r;
        const QvVec3 bi = (e2 * du1 - e1 * du2) * r;
        a.m_vTangent += t, b.m_vTangent += t, c.m_vTangent += t;
        a.m_vBinormal += bi, b.m_vBinormal += bi, c.m_vBinormal += bi;
    }
    for (int32_t i = 0; i < numVerts; ++i) {
        QvMeshVertex& v = verts[i];
        const QvVec3 n = v.m_vNormal;
        // Subtracting the part along n leaves a perpendicular vector only if the normal has unit
        // length.
        QvVec3Normalize(v.m_vTangent, v.m_vTangent - n * QvVec3Dot(n, v.m_vTangent));
        QvVec3Normalize(v.m_vBinormal, v.m_vBinormal - n * QvVec3Dot(n, v.m_vBinormal));
    }
}

float QvCalcMeshRadius(const QvMeshVertex* verts, int32_t numVerts) {
    float best = 0.0f;
    for (int32_t i = 0; i < numVerts; ++i) {
        // Compares squared lengths, so one square root at the end is enough.
        const float d = QvVec3LengthSq(verts[i].m_vPos);
        if (d > best) best = d;
    }
    return QvSqrt(best);
}

void QvCalcMeshBox(QvVec3& min, QvVec3& max, const QvMeshVertex* verts, int32_t numVerts, const QvMat4& matrix) {
    // With no vertices the box stays inverted, min above max.
    min = {1.0e38f, 1.0e38f, 1.0e38f};
    max = {-1.0e38f, -1.0e38f, -1.0e38f};
    for (int32_t i = 0; i < numVerts; ++i) {
        QvVec3 p;
        QvVec3TransformPoint(p, verts[i].m_vPos, matrix);
        QvVec3MinimizeInPlace(min, p);
        QvVec3MaximizeInPlace(max, p);
    }
}

void QvWriteMeshStreams(void* stream0, void* stream1, const QvMeshVertex* verts, int32_t numVerts, int32_t texSets) {
    // Three pairs end at byte 28 + 3 * 8 = 52, exactly the stride; a fourth would run into the
    // next record.
    if (texSets > c_iQvMeshMaxTexSets) texSets = c_iQvMeshMaxTexSets;
    auto* out0 = static_cast<unsigned char*>(stream0);
    auto* out1 = static_cast<unsigned char*>(stream1);
    for (int32_t i = 0; i < numVerts; ++i) {
        const QvMeshVertex& v = verts[i];
        // Either stream may be null, which skips it and still writes the other.
        if (out0) {
            unsigned char* r = out0 + (size_t)i * c_uQvMeshStream0Stride;
            std::memcpy(r, &v.m_vPos, 12);
            std::memcpy(r + 12, &v.m_vNormal, 12);
            std::memcpy(r + 24, &v.m_uColour, 4);
            for (int32_t s = 0; s < texSets; ++s) std::memcpy(r + 28 + 8 * s, &v.m_aTex[s], 8);
        }
        if (out1) {
            unsigned char* r = out1 + (size_t)i * c_uQvMeshStream1Stride;
            std::memcpy(r, &v.m_vTangent, 12);
            std::memcpy(r + 12, &v.m_vBinormal, 12);
        }
    }
}
