#pragma once
// A cloth drawn through a dynamic mesh of its owner: one vertex per grid node
// (white, texture pair 0 spanning the grid from 0 to 1), two triangles per
// cell facing the side cross(down, right) points to. The faces and texture
// pairs are written once; every frame the owner copies the positions.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvCloth/QvCloth.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"

// Vertices and faces the cloth Type's grid takes (0 when it has no grid).
int32_t QvClothMeshVerts(const QvClothType& cloth);
int32_t QvClothMeshFaces(const QvClothType& cloth);

// A dynamic mesh Type of those capacities, its faces, texture pairs and
// index buffer written, its vertices at the rest shape. False when the grid
// does not fit the cloth's array or has more nodes than 16-bit indices
// reach; when the mesh itself fails, out may still name the listed Type for
// its owner to release.
bool QvClothCreateDynMesh(QvDynMeshType*& out, const char* name, const QvClothType& cloth);

// The Inst's node positions and normals into the mesh's vertices, then the
// vertex buffer. False, writing nothing, when the mesh lacks the room or the
// Inst does not hold its Type's grid.
bool QvClothUpdateDynMesh(const QvClothInst& cloth, QvDynMeshType& mesh);
