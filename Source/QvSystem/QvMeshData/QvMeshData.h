#pragma once
// The vertex every static and dynamic mesh kind keeps in system memory, and
// the computations those kinds share: tangent frames, bounds and the split of
// a vertex into the two device streams.
#include <cstddef>
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

inline constexpr int32_t c_iQvMeshMaxTexSets = 3;
// 16-bit indices address no more vertices than this.
inline constexpr int32_t c_iQvMeshMaxVerts = 65536;

struct QvMeshVertex {
    QvVec3 m_vPos;
    QvVec3 m_vNormal;
    QvVec3 m_vTangent;
    QvVec3 m_vBinormal;
    uint32_t m_uColour; // ARGB
    QvVec2 m_aTex[c_iQvMeshMaxTexSets];
};
static_assert(sizeof(QvMeshVertex) == 76);

// Drawing stream: position, normal, colour, three texture pairs.
inline constexpr size_t c_uQvMeshStream0Stride = 52;
// Tangent stream: tangent, binormal.
inline constexpr size_t c_uQvMeshStream1Stride = 24;

// Adds each face's tangent and binormal (from texture set 0) to its three
// vertices, on top of what the vertices hold, then makes every vertex's pair
// orthogonal to its normal and unit length. A face whose texture coordinates
// span no area adds nothing, and a face naming a vertex at or beyond numVerts
// is skipped.
void QvCalcMeshTangents(QvMeshVertex* verts, int32_t numVerts, const uint16_t* faces, int32_t numFaces);

// Largest distance of a vertex position from the origin (0 for no vertex).
float QvCalcMeshRadius(const QvMeshVertex* verts, int32_t numVerts);

// Box of the positions through the matrix, starting from +-1e38.
void QvCalcMeshBox(QvVec3& min, QvVec3& max, const QvMeshVertex* verts, int32_t numVerts, const QvMat4& matrix);

// Writes numVerts records into each stream. Texture pairs at or above
// texSets are left as the stream holds them.
void QvWriteMeshStreams(void* stream0, void* stream1, const QvMeshVertex* verts, int32_t numVerts, int32_t texSets);
