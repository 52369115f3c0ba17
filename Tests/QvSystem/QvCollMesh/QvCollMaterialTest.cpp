// The collision material table: pair rules, look-ups and its file.
#include <string>

#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"

namespace {

class QvCollMaterialTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        // The match's table.
        ASSERT_TRUE(QvCollMaterial.Allocate(3));
        QvCollMaterial.SetRecord(0, 0, "Grass", 0.75f, 0.8f, 0.72f, 0.0f);
        QvCollMaterial.SetRecord(1, 1, "Wood", 0.9f, 0.6f, 0.54f, 0.0f);
        QvCollMaterial.SetRecord(2, 2, "Metal", 0.95f, 0.85f, 0.77f, 0.5f);
    }
    void TearDown() override {
        QvCollMaterial.Free();
        AssetFixture::TearDown();
    }
};

TEST_F(QvCollMaterialTest, PairRules) {
    struct Case {
        int32_t a, b;
        float restitution, staticFriction, dynamicFriction, fourth;
    };
    const Case cases[] = {
        {0, 1, 0.9f, 0.8f, 0.54f, 0.0f},   // larger, larger, smaller
        {1, 0, 0.9f, 0.8f, 0.54f, 0.0f},   // either order
        {0, 2, 0.95f, 0.85f, 0.72f, 0.5f}, //
        {1, 1, 0.9f, 0.6f, 0.54f, 0.0f},   // with itself
        {0, 3, 0, 0, 0, 0},                // outside the table
        {-1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QvCollMaterial.CombineRestitution(c.a, c.b), c.restitution) << c.a << c.b;
        EXPECT_EQ(QvCollMaterial.CombineStaticFriction(c.a, c.b), c.staticFriction) << c.a << c.b;
        EXPECT_EQ(QvCollMaterial.CombineDynamicFriction(c.a, c.b), c.dynamicFriction) << c.a << c.b;
        EXPECT_EQ(QvCollMaterial.CombineFourthValue(c.a, c.b), c.fourth) << c.a << c.b;
    }
    EXPECT_FALSE(QvCollMaterial.SetRecord(3, 3, "Ice", 0, 0, 0, 0));
}

TEST_F(QvCollMaterialTest, LookUps) {
    EXPECT_EQ(QvCollMaterial.FindTypeIndexFromName("Wood"), 1);
    EXPECT_TRUE(m_Messages.empty());
    EXPECT_EQ(QvCollMaterial.FindTypeIndexFromName("wood"), -1); // case counts
    EXPECT_EQ(CountMessagesWith("[QvCollMaterial] (FindTypeIndexFromName) Material name \"wood\" not found!"), 1);
    EXPECT_EQ(QvCollMaterial.FindTypeIndexFromApplicationID(2), 2);
    EXPECT_EQ(QvCollMaterial.FindTypeIndexFromApplicationID(7), -1);
    EXPECT_EQ(CountMessagesWith("[QvCollMaterial] (FindTypeIndexFromApplicationID) ApplicationID 7 not found!"), 1);
    EXPECT_TRUE(QvCollMaterial.SetApplicationID(7, "Metal"));
    EXPECT_EQ(QvCollMaterial.FindTypeIndexFromApplicationID(7), 2);
    EXPECT_FALSE(QvCollMaterial.SetApplicationID(8, "Ice"));

    QvCollMaterial.Free();
    m_Messages.clear();
    EXPECT_EQ(QvCollMaterial.FindTypeIndexFromApplicationID(0), -1);
    EXPECT_EQ(QvCollMaterial.FindTypeIndexFromName("Grass"), -1);
    EXPECT_EQ(m_Messages.size(), 2u);
    EXPECT_EQ(QvCollMaterial.CombineRestitution(0, 0), 0.0f);
}

class QvCollMaterialFileTest : public QvCollMaterialTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QvCollMaterialFileTest, TableRoundTripsWithoutTheIds) {
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = GetParam();
    std::filesystem::create_directories("Assets/CollMaterial");
    ASSERT_TRUE(QvCollMaterial.SaveTable("Match"));
    QvCollMaterial.Free();
    ASSERT_TRUE(QvCollMaterial.LoadTable("Match"));
    ASSERT_EQ(QvCollMaterial.m_iNumRecords, 3);
    const QvCollMaterialRecord& metal = QvCollMaterial.m_pRecords[2];
    EXPECT_STREQ(metal.m_szName, "Metal");
    EXPECT_EQ(metal.m_iApplicationID, 0);
    EXPECT_NEAR(metal.m_fRestitution, 0.95f, 1e-6f);
    EXPECT_NEAR(metal.m_fStaticFriction, 0.85f, 1e-6f);
    EXPECT_NEAR(metal.m_fDynamicFriction, 0.77f, 1e-6f);
    EXPECT_NEAR(metal.m_fFourthValue, 0.5f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, QvCollMaterialFileTest, ::testing::Bool());

TEST_F(QvCollMaterialTest, BadTablesLeaveItEmpty) {
    for (const char* body : {"-1\n", "2\nGrass 0.75 0.8 0.72 0\n", "1000000000\nGrass 0.75 0.8 0.72 0\n"}) {
        PutAsset("CollMaterial/Bad.cmt", body);
        m_Messages.clear();
        EXPECT_FALSE(QvCollMaterial.LoadTable("Bad")) << body;
        EXPECT_EQ(QvCollMaterial.m_iNumRecords, 0) << body;
        EXPECT_EQ(CountMessagesWith("[QvCollMaterial] (LoadTable) Table \"Bad\" load failed!"), 1) << body;
    }
    PutAsset("CollMaterial/Empty.cmt", "0\n");
    EXPECT_TRUE(QvCollMaterial.LoadTable("Empty"));
    EXPECT_EQ(QvCollMaterial.m_iNumRecords, 0);
}

} // namespace
