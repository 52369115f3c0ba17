#include "QvSystem/QvCollModel/QvCollModel.h"

#include <gtest/gtest.h>

#include <string>

#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"

namespace {

class QvCollModelTest : public AssetFixture {
protected:
    void TearDown() override {
        QvCollModel.ReleaseAllInsts();
        QvCollModel.ReleaseAllTypes();
        QvCollVol.ReleaseAllInsts();
        QvCollMesh.ReleaseAllInsts();
        QvCollMesh.ReleaseAllTypes();
        AssetFixture::TearDown();
    }

    // Three entries: a box from (0, 0, 0) to (1, 2, 3), an empty one, a box
    // from (10, 10, 10) to (11, 11, 11).
    static QvCollModelType* MakeModel(const char* name) {
        QvCollModelType* t = nullptr;
        EXPECT_TRUE(QvCollModel.CreateType(t, name, 3));
        EXPECT_EQ(t->m_iNumMeshes, 3);
        EXPECT_TRUE(QvCollMesh.CreateBoxType(t->m_ppMeshTypes[0], "Post", {0, 0, 0}, {1, 2, 3}, 4));
        EXPECT_TRUE(QvCollMesh.CreateBoxType(t->m_ppMeshTypes[2], "Bar", {10, 10, 10}, {11, 11, 11}, 5));
        t->m_bLoaded = true;
        return t;
    }
};

// An Inst has a mesh and a volume, bounded, for each filled entry and
// neither for the empty one; Release gives all of them back.
TEST_F(QvCollModelTest, AnInstHasAMeshAndAVolumePerFilledEntry) {
    QvCollModelType* t = MakeModel("Goal");
    QvCollModelInst* m = nullptr;
    ASSERT_TRUE(t->CreateInst(m, "Left"));
    ASSERT_EQ(m->m_iNumMeshes, 3);
    EXPECT_EQ(m->m_ppMeshInsts[1], nullptr);
    EXPECT_EQ(m->m_ppCollVolInsts[1], nullptr);
    EXPECT_EQ(QvCollVol.m_iInstCount, 2);
    EXPECT_EQ(QvCollMesh.m_iInstCount, 2);
    struct Case {
        int32_t entry;
        const char* name;
        QvVec3 min, max;
    };
    const Case cases[] = {
        {0, "Post (for QvCollModel Inst \"Left\")", {0, 0, 0}, {1, 2, 3}},
        {2, "Bar (for QvCollModel Inst \"Left\")", {10, 10, 10}, {11, 11, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const QvCollMeshInst* mesh = m->m_ppMeshInsts[c.entry];
        const QvCollVolInst* vol = m->m_ppCollVolInsts[c.entry];
        ASSERT_NE(mesh, nullptr);
        ASSERT_NE(vol, nullptr);
        EXPECT_STREQ(mesh->m_szName, c.name);
        EXPECT_STREQ(vol->m_szName, c.name);
        EXPECT_EQ(mesh->m_pType, t->m_ppMeshTypes[c.entry]);
        ASSERT_EQ(vol->m_iNumMeshes, 1);
        EXPECT_EQ(vol->m_pMeshList->m_pCollMeshInst, mesh);
        EXPECT_EQ(vol->m_vMin, c.min);
        EXPECT_EQ(vol->m_vMax, c.max);
        // The face planes are current: a segment across the box hits it.
        const QvVec3 mid = (c.min + c.max) * 0.5f;
        QvCollMeshSegmentHit hit;
        EXPECT_EQ(m->m_ppCollVolInsts[c.entry]->IntersectSegment(hit, {c.min.x - 1, mid.y, mid.z},
                                                                  {c.max.x + 1, mid.y, mid.z}),
                  mesh);
    }
    EXPECT_EQ(t->m_ppMeshTypes[0]->m_iInsts, 1);

    // Another Type: the old parts go, the new Type's come.
    QvCollModelType* other = nullptr;
    ASSERT_TRUE(QvCollModel.CreateType(other, "Single", 1));
    ASSERT_TRUE(QvCollMesh.CreateBoxType(other->m_ppMeshTypes[0], "Block", {0, 0, 0}, {5, 5, 5}, 0));
    ASSERT_TRUE(m->SetType(other));
    EXPECT_EQ(t->m_iInsts, 0);
    EXPECT_EQ(other->m_iInsts, 1);
    EXPECT_EQ(t->m_ppMeshTypes[0]->m_iInsts, 0);
    ASSERT_EQ(m->m_iNumMeshes, 1);
    EXPECT_STREQ(m->m_ppMeshInsts[0]->m_szName, "Block (for QvCollModel Inst \"Left\")");
    EXPECT_EQ(QvCollVol.m_iInstCount, 1);

    ASSERT_TRUE(m->Release());
    EXPECT_EQ(QvCollVol.m_iInstCount, 0);
    EXPECT_EQ(QvCollMesh.m_iInstCount, 0);
    EXPECT_EQ(other->m_iInsts, 0);
}

class QvCollModelFileTest : public QvCollModelTest, public ::testing::WithParamInterface<bool> {};

// The empty entry is saved as "NULL" and loads back empty; the others load
// as fresh mesh Types of their names, even where a Type of that name exists.
TEST_P(QvCollModelFileTest, TypeAndInstRoundTrip) {
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = GetParam();
    std::filesystem::create_directories("Assets/CollModel");
    QvCollModelType* t = MakeModel("Goal");
    ASSERT_TRUE(t->Save());
    QvCollModelInst* m = nullptr;
    ASSERT_TRUE(t->CreateInst(m, "Left"));
    // Elements both forms store (the binary one drops the translation row).
    m->m_Matrix.m[0][0] = 1.5f;
    m->m_Matrix.m[1][2] = 3.25f;
    m->m_bEnabled = false;
    ASSERT_TRUE(m->Save());
    ASSERT_TRUE(m->Release());
    QvCollMeshType* post = t->m_ppMeshTypes[0];
    ++post->m_iRefs; // kept alive under the same name
    ASSERT_TRUE(t->Release());

    QvCollModelType* back = nullptr;
    ASSERT_TRUE(QvCollModel.LoadType(back, "Goal"));
    ASSERT_EQ(back->m_iNumMeshes, 3);
    EXPECT_EQ(back->m_ppMeshTypes[1], nullptr);
    ASSERT_NE(back->m_ppMeshTypes[0], nullptr);
    ASSERT_NE(back->m_ppMeshTypes[2], nullptr);
    EXPECT_NE(back->m_ppMeshTypes[0], post);
    EXPECT_STREQ(back->m_ppMeshTypes[0]->m_szName, "Post");
    EXPECT_STREQ(back->m_ppMeshTypes[2]->m_szName, "Bar");
    EXPECT_EQ(back->m_ppMeshTypes[0]->m_iNumVerts, 8);
    EXPECT_EQ(back->m_ppMeshTypes[2]->m_iNumFaces, 6);
    EXPECT_EQ(back->m_ppMeshTypes[2]->m_pFaces[0].m_iMaterial, 5);
    EXPECT_EQ(back->m_ppMeshTypes[0]->m_pVerts[7], post->m_pVerts[7]);
    EXPECT_TRUE(back->m_ppMeshTypes[0]->m_bLoaded);
    ASSERT_TRUE(post->Release());

    QvCollModelInst* one = nullptr;
    ASSERT_TRUE(back->LoadInst(one, "Left"));
    EXPECT_FALSE(one->m_bEnabled);
    EXPECT_EQ(one->m_Matrix.m[0][0], 1.5f);
    EXPECT_EQ(one->m_Matrix.m[1][2], 3.25f);
    EXPECT_EQ(one->m_ppMeshInsts[1], nullptr);
    ASSERT_NE(one->m_ppCollVolInsts[2], nullptr);
    // The matrix is stored only: the meshes stay where their Types put them.
    EXPECT_EQ(one->m_ppCollVolInsts[2]->m_vMin, (QvVec3{10, 10, 10}));
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, QvCollModelFileTest, ::testing::Bool());

// Counts that are negative or larger than the file can hold, and entries
// cut short, fail the load instead of allocating or reading past the end.
TEST_F(QvCollModelTest, BadCountsAndShortEntriesFailTheLoad) {
    struct Case {
        const char* what;
        std::string body;
        bool loads;
        int32_t meshes;
    };
    const Case cases[] = {
        {"no entries", "0\n", true, 0},
        {"two empty entries", "2\nNULL\nnull\n", true, 2},
        {"a negative count", "-1\n", false, 0},
        {"a count beyond the file", "2000000000\nNULL\n", false, 0},
        {"an entry missing", "2\nNULL\n", false, 2},
        {"a mesh cut short", "1\nPost\n1 0 0 0\n0 1 0 0\n", false, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Model" + std::to_string(n++);
        PutAsset("CollModel/" + name + ".cmdl", c.body);
        m_Messages.clear();
        QvCollModelType* t = nullptr;
        EXPECT_EQ(QvCollModel.LoadType(t, name.c_str()), c.loads);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->m_iNumMeshes, c.meshes);
        EXPECT_EQ(CountMessagesWith("[QvCollModel] (Type Load) Type \"" + name + "\" load failed!"), c.loads ? 0 : 1);
    }
}

} // namespace
