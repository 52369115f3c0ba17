#pragma once
// Cloth tests, and those of the kinds sharing its code (point masses,
// strands, water grids): a scratch asset root, every engine message captured,
// and after each case the cloths, physics scenes, volumes, meshes and the
// physics settings back as they were.
#include <initializer_list>
#include <string>
#include <type_traits>

#include "QvSystem/QvCloth/QvCloth.h"
#include "QvSystem/QvCollMesh/CollMeshFixture.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

// The three components within 1e-5.
inline void ExpectVec(const QvVec3& got, const QvVec3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// The Inst kind of a Type kind.
template <class TRecord, class TInst>
TInst* InstPointerOf(bool (TRecord::*)(TInst*&, const char*));
template <class TType>
using InstOf = std::remove_pointer_t<decltype(InstPointerOf(&TType::CreateInst))>;

// What a cloth case leaves: scenes, cloths, volumes, meshes; the settings.
inline void ReleaseClothWorld() {
    QvPhysicsScene.m_pCurrentType = nullptr;
    QvPhysicsScene.ReleaseAllTypes();
    QvCloth.ReleaseAllInsts();
    QvCloth.ReleaseAllTypes();
    QvCollVol.ReleaseAllInsts();
    QvCollMesh.ReleaseAllInsts();
    QvCollMesh.ReleaseAllTypes();
    QvPhysics = QvPhysicsSystem();
}

class ClothFixture : public CollMeshFixture {
protected:
    void TearDown() override {
        ReleaseClothWorld();
        CollMeshFixture::TearDown();
    }

    // A width x height grid made in code, node (r, c) resting at
    // origin + (c * spacing, -r * spacing, 0); all bounds zero. GridOf makes
    // one of another grid kind (water).
    template <class TSystem>
    static auto* GridOf(TSystem& system, const char* name, int32_t width, int32_t height, float spacing = 1.0f,
                        QvVec3 origin = {0, 0, 0}) {
        std::remove_pointer_t<decltype(system.m_pTypeHead)>* t = nullptr;
        EXPECT_TRUE(system.CreateType(t, name, width * height));
        t->m_iWidth = width;
        t->m_iHeight = height;
        t->m_iNumNodes = width * height;
        for (int32_t r = 0; r < height; ++r)
            for (int32_t c = 0; c < width; ++c)
                t->m_pNodes[r * width + c].m_vRestPos = origin + QvVec3{c * spacing, -r * spacing, 0.0f};
        return t;
    }
    static QvClothType* Grid(const char* name, int32_t width, int32_t height, float spacing = 1.0f,
                             QvVec3 origin = {0, 0, 0}) {
        return GridOf(QvCloth, name, width, height, spacing, origin);
    }
    // An Inst of the Type (of any particle network kind) at its rest shape.
    template <class TType>
    static InstOf<TType>* Placed(TType* t, const char* name = "Cloth") {
        InstOf<TType>* i = nullptr;
        EXPECT_TRUE(t->CreateInst(i, name));
        QvMat4 identity;
        QvMat4Identity(identity);
        if (i) i->PlaceNodes(identity);
        return i;
    }
    static QvCollVolInst* BoxVolume(const char* name, const QvVec3& min, const QvVec3& max) {
        QvCollMeshType* t = nullptr;
        EXPECT_TRUE(QvCollMesh.CreateBoxType(t, name, min, max, 0));
        QvCollVolInst* v = nullptr;
        EXPECT_TRUE(QvCollVol.CreateInst(v, name));
        EXPECT_TRUE(v->AddCollMeshInst(Place(t, name)));
        v->UpdateBounds();
        return v;
    }
    // A current physics scene of these volumes and cloths.
    static QvPhysicsSceneType* CurrentScene(std::initializer_list<QvCollVolInst*> volumes,
                                            std::initializer_list<QvClothInst*> cloths = {}) {
        QvPhysicsSceneType* s = nullptr;
        EXPECT_TRUE(QvPhysicsScene.CreateType(s, "World"));
        for (QvCollVolInst* v : volumes) EXPECT_TRUE(s->AddCollVolInst(v));
        for (QvClothInst* c : cloths) EXPECT_TRUE(s->AddClothInst(c));
        QvPhysicsScene.m_pCurrentType = s;
        return s;
    }
};
