#pragma once
// Collision meshes made in code for the mesh and volume tests, released
// after each case, in a scratch asset root.
#include <vector>

#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"

class CollMeshFixture : public AssetFixture {
protected:
    void TearDown() override {
        QvCollMesh.ReleaseAllInsts();
        QvCollMesh.ReleaseAllTypes();
        AssetFixture::TearDown();
    }

    // One face over the given corners (3 or 4), material = index of the face.
    static QvCollMeshType* MakeType(const char* name, const std::vector<QvVec3>& verts,
                                    const std::vector<std::vector<uint16_t>>& faces) {
        QvCollMeshType* t = nullptr;
        EXPECT_TRUE(QvCollMesh.CreateType(t, name, (int32_t)verts.size(), (int32_t)faces.size()));
        for (size_t i = 0; i < verts.size(); ++i) t->m_pVerts[i] = verts[i];
        for (size_t f = 0; f < faces.size(); ++f) {
            QvCollMeshFace& face = t->m_pFaces[f];
            face.m_iNumVerts = (int32_t)faces[f].size();
            for (size_t k = 0; k < faces[f].size(); ++k) face.m_auIndices[k] = faces[f][k];
            face.m_iMaterial = (int32_t)f;
        }
        return t;
    }
    // The square from (x0, y0) to (x0 + size, y0 + size) at height z, facing +z.
    static QvCollMeshType* MakeSquare(const char* name, float size, float z = 0.0f, float x0 = 0.0f,
                                      float y0 = 0.0f) {
        return MakeType(name,
                        {{x0, y0, z}, {x0, y0 + size, z}, {x0 + size, y0 + size, z}, {x0 + size, y0, z}},
                        {{0, 1, 2, 3}});
    }
    static QvCollMeshInst* Place(QvCollMeshType* t, const char* name = "Inst") {
        QvCollMeshInst* i = nullptr;
        EXPECT_TRUE(t->CreateInst(i, name));
        return i;
    }
};
