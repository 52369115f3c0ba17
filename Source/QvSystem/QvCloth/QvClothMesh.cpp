/*
 * Builds a triangle mesh from a cloth Type's grid and then keeps its vertices on the nodes of an
 * Inst. Creation writes rest positions, colours, texture pairs and indices; the update rewrites
 * positions and normals and sends just the vertex buffer. Both use the same row-major order, so
 * mesh vertex i is cloth node i and the indices stay right from one update to the next.
 */
#include "QvSystem/QvCloth/QvClothMesh.h"

namespace {

constexpr int32_t c_iMaxIndexedNodes = 65536;
constexpr uint32_t c_uWhite = 0xFFFFFFFFu;

// GridFits multiplies in 64 bits and runs first, so the 32-bit product after it cannot overflow. A
// grid of exactly 65536 nodes passes, since its highest index is 65535.
bool HasGrid(const QvClothType& cloth) {
    return cloth.GridFits(cloth.m_iMaxNodes) && cloth.m_iWidth * cloth.m_iHeight <= c_iMaxIndexedNodes;
}

int32_t Clamp(int32_t i, int32_t count) { return i < 0 ? 0 : i >= count ? count - 1 : i; }

// Centred differences along the row and the column (one-sided at the edges).
QvVec3 NodeNormal(const QvClothNode* nodes, int32_t width, int32_t height, int32_t r, int32_t c) {
    auto at = [&](int32_t row, int32_t col) { return nodes[Clamp(row, height) * width + Clamp(col, width)].m_vPos; };
    const QvVec3 right = at(r, c + 1) - at(r, c - 1);
    const QvVec3 down = at(r + 1, c) - at(r - 1, c);
    QvVec3 n;
    QvVec3Cross(n, down, right);
    QvVec3Normalize(n, n);
    return n;
}

} // namespace

int32_t QvClothMeshVerts(const QvClothType& cloth) { return HasGrid(cloth) ? cloth.m_iWidth * cloth.m_iHeight : 0; }

int32_t QvClothMeshFaces(const QvClothType& cloth) {
    return HasGrid(cloth) ? 2 * (cloth.m_iWidth - 1) * (cloth.m_iHeight - 1) : 0;
}

bool QvClothCreateDynMesh(QvDynMeshType*& out, const char* name, const QvClothType& cloth) {
    out = nullptr;
    if (!HasGrid(cloth)) return false;
    const int32_t w = cloth.m_iWidth, h = cloth.m_iHeight;
    if (!QvDynMesh.CreateType(out, name, QvClothMeshVerts(cloth), QvClothMeshFaces(cloth))) return false;
    QvDynMeshType& mesh = *out;
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) {
            QvDynMeshVertex& v = mesh.m_pVerts[r * w + c];
            v.m_vPos = cloth.m_pNodes[r * w + c].m_vRestPos;
            v.m_uColour = c_uWhite;
            v.m_aTex[0] = {w > 1 ? (float)c / (float)(w - 1) : 0.0f, h > 1 ? (float)r / (float)(h - 1) : 0.0f};
        }
    QvDynMeshFace* f = mesh.m_pFaces;
    for (int32_t r = 0; r + 1 < h; ++r)
        for (int32_t c = 0; c + 1 < w; ++c) {
            // In a grid 4 nodes wide, cell (1, 2) has a = 6, b = 7, below = 10 and diagonal = 11,
            // which gives the triangles 6, 7, 10 and 7, 11, 10.
            const uint16_t a = (uint16_t)(r * w + c), b = (uint16_t)(a + 1);
            const uint16_t below = (uint16_t)(a + w), diagonal = (uint16_t)(below + 1);
            *f++ = {{a, b, below}};
            *f++ = {{b, diagonal, below}};
        }
    mesh.m_iNumVerts = mesh.m_iMaxVerts;
    mesh.m_iNumFaces = mesh.m_iMaxFaces;
    return mesh.UpdateVertBuf() && mesh.UpdateIndBuf();
}

bool QvClothUpdateDynMesh(const QvClothInst& cloth, QvDynMeshType& mesh) {
    const QvClothType* type = cloth.m_pType;
    if (!type) return false;
    const int32_t count = QvClothMeshVerts(*type);
    const int32_t w = type->m_iWidth, h = type->m_iHeight;
    // The grid belongs to the Type but the nodes to the Inst, whose array may be smaller after a
    // move to a larger Type, so both arrays are checked before the loop.
    if (count == 0 || count > cloth.m_iMaxNodes || count > mesh.m_iMaxVerts || !mesh.m_pVerts) return false;
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) {
            QvDynMeshVertex& v = mesh.m_pVerts[r * w + c];
            v.m_vPos = cloth.m_pNodes[r * w + c].m_vPos;
            v.m_vNormal = NodeNormal(cloth.m_pNodes, w, h, r, c);
        }
    mesh.m_iNumVerts = count;
    return mesh.UpdateVertBuf();
}
