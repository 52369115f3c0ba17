/*
 * Checks that a ragdoll Type and its Insts build, hand back, save and load the parts they are made
 * of: a strand, a row of sphere slots and a skin. MakeDoll fills a small Type in memory for the
 * tests of ownership and of the round trip, while the test of bad blocks writes the file text by
 * hand. The registries of ragdolls, strands, skins and spheres are global, so their counts show
 * whether a part was given back, and the fixture empties them after each test. Insts are released
 * before Types throughout, because a ragdoll Type refuses release while it has an Inst.
 */
#include "QvSystem/QvRagdoll/QvRagdoll.h"

#include <gtest/gtest.h>

#include <string>

#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvSphere/QvSphere.h"
#include "QvSystem/QvStrand/QvStrand.h"

namespace {

class QvRagdollTest : public AssetFixture {
protected:
    // Ragdolls go first because their release gives back the strand and skin parts they made;
    // emptying those registries earlier would leave the ragdolls holding parts already gone.
    // Sphere Types belong to the tests, so they are released here on their own.
    void TearDown() override {
        QvRagdoll.ReleaseAllInsts();
        QvRagdoll.ReleaseAllTypes();
        QvSkin.ReleaseAllInsts();
        QvSkin.ReleaseAllTypes();
        QvStrand.ReleaseAllInsts();
        QvStrand.ReleaseAllTypes();
        QvSphere.ReleaseAllTypes();
        AssetFixture::TearDown();
    }

    // Three nodes in a row joined by two struts, four sphere slots.
    static QvRagdollType* MakeDoll(const char* name) {
        QvRagdollType* t = nullptr;
        EXPECT_TRUE(QvRagdoll.CreateType(t, name, 3, 2, 4));
        QvStrandType& s = *t->m_pStrandType;
        // CreateType makes room for three nodes and two struts. The numbers in use are set here
        // and must stay within that room.
        s.m_iNumNodes = 3;
        s.m_iNumStruts = 2;
        // The nodes lie at x 0, 10 and 20, so a node that comes back in the wrong place is easy to
        // tell.
        for (int32_t i = 0; i < 3; ++i) s.m_pNodes[i] = {{(float)i * 10.0f, 0.0f, 50.0f}, 0.5f};
        s.m_pStruts[0] = {0, 1, 0.0f, 0.0f};
        s.m_pStruts[1] = {1, 2, 0.0f, 0.0f};
        s.m_fStiffness = 0.25f;
        s.m_fCollisionRadius = 2.5f;
        // No file was read for this Type, so the flag a load would set is set by hand.
        t->m_bLoaded = true;
        return t;
    }
};

// CreateType makes the strand Type of the counts, the zeroed sphere array and
// the skin Type of the strut count; an Inst gets the matching strand Inst,
// sphere array and skin Inst. Release gives back the parts it made and leaves
// the owner's sphere Types alone.
TEST_F(QvRagdollTest, TypeAndInstHoldTheirPartsAndGiveThemBack) {
    QvRagdollType* t = MakeDoll("Doll");
    EXPECT_EQ(t->m_iNumNodes, 3);
    EXPECT_EQ(t->m_iNumStruts, 2);
    ASSERT_EQ(t->m_iNumSpheres, 4);
    // The slots start empty, and it is for the owner to fill them.
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(t->m_ppSphereTypes[i], nullptr);
    EXPECT_STREQ(t->m_pStrandType->m_szName, "QvStrand Type (for QvRagdoll Type \"Doll\")");
    EXPECT_EQ(t->m_pStrandType->m_iMaxNodes, 3);
    EXPECT_EQ(t->m_pStrandType->m_iMaxStruts, 2);
    ASSERT_NE(t->m_pSkinType, nullptr);
    EXPECT_STREQ(t->m_pSkinType->m_szName, "QvSkin Type (for QvRagdoll Type \"Doll\")");
    // The skin has one mesh for each strut, hence 2 and not the node count.
    EXPECT_EQ(t->m_pSkinType->m_iNumMeshes, 2);
    QvSphereType* part = nullptr;
    // Put in a slot to show that the ragdoll only points at it: one sphere Type is still there
    // after the ragdoll's release at the end.
    ASSERT_TRUE(QvSphere.CreateType(part, "Head"));
    t->m_ppSphereTypes[0] = part;

    QvRagdollInst* r = nullptr;
    ASSERT_TRUE(t->CreateInst(r, "One"));
    EXPECT_TRUE(r->m_bFlag);
    ASSERT_NE(r->m_pStrandInst, nullptr);
    EXPECT_STREQ(r->m_pStrandInst->m_szName, "QvStrand Type (for QvRagdoll Inst \"One\")");
    EXPECT_EQ(r->m_pStrandInst->m_pType, t->m_pStrandType);
    ASSERT_EQ(r->m_iNumSpheres, 4);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(r->m_ppSphereInsts[i], nullptr);
    ASSERT_NE(r->m_pSkinInst, nullptr);
    EXPECT_STREQ(r->m_pSkinInst->m_szName, "QvSkin Inst (for QvRagdoll Inst \"One\")");
    EXPECT_EQ(r->m_pSkinInst->m_pType, t->m_pSkinType);

    // The refusal must leave the Type whole, since it is used again and released properly once the
    // Inst is gone.
    EXPECT_FALSE(t->Release());
    EXPECT_EQ(CountMessagesWith("[QvRagdoll] (Type Release) Type \"Doll\" still has 1 instances! - Release failed!"), 1);
    ASSERT_TRUE(r->Release());
    // The Inst gives back only its own strand and skin Insts; the Types behind them stay until the
    // ragdoll Type goes.
    EXPECT_EQ(QvStrand.m_iInstCount, 0);
    EXPECT_EQ(QvSkin.m_iInstCount, 0);
    ASSERT_TRUE(t->Release());
    EXPECT_EQ(QvStrand.m_iTypeCount, 0);
    EXPECT_EQ(QvSkin.m_iTypeCount, 0);
    EXPECT_EQ(QvSphere.m_iTypeCount, 1);
}

// Negative counts are refused; without nodes there are no parts.
TEST_F(QvRagdollTest, CreateTypeRefusesNegativeCountsAndMakesNoPartsWithoutNodes) {
    struct Case {
        int32_t nodes, struts, spheres;
        bool made, parts;
    };
    const Case cases[] = {
        {-1, 0, 0, false, false}, {2, -1, 0, false, false}, {2, 1, -3, false, false},
        {0, 4, 4, true, false},   {2, 1, 0, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const std::string name = "Doll" + std::to_string(n++);
        QvRagdollType* t = nullptr;
        EXPECT_EQ(QvRagdoll.CreateType(t, name.c_str(), c.nodes, c.struts, c.spheres), c.made);
        EXPECT_EQ(t != nullptr, c.made);
        if (!t) continue;
        EXPECT_EQ(t->m_pStrandType != nullptr, c.parts);
        EXPECT_EQ(t->m_pSkinType != nullptr, c.parts);
    }
    // Two of the five cases make a Type, so the refused ones left nothing in the list.
    EXPECT_EQ(QvRagdoll.m_iTypeCount, 2);
}

// Takes MakeDoll and the tear-down from the fixture above and adds the parameter: false for text,
// true for binary.
class QvRagdollFileTest : public QvRagdollTest, public ::testing::WithParamInterface<bool> {};

// The file is the strand block and the skin block. A loaded Type has no
// counts of its own; its strand Type's come from the file, and its skin Type
// is named as the ragdoll.
TEST_P(QvRagdollFileTest, TypeAndInstRoundTrip) {
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = GetParam();
    std::filesystem::create_directories("Assets/Ragdoll");
    QvRagdollType* t = MakeDoll("Doll");
    ASSERT_TRUE(t->Save());
    QvRagdollInst* r = nullptr;
    ASSERT_TRUE(t->CreateInst(r, "One"));
    ASSERT_TRUE(r->Save());
    // The Inst and then the Type are released so that the load below has to build its records from
    // the files.
    ASSERT_TRUE(r->Release());
    ASSERT_TRUE(t->Release());

    QvRagdollType* back = nullptr;
    ASSERT_TRUE(QvRagdoll.LoadType(back, "Doll"));
    EXPECT_EQ(back->m_iNumNodes, 0);
    EXPECT_EQ(back->m_iNumStruts, 0);
    // The four sphere slots are not part of the file, so the loaded Type has none, and neither has
    // the Inst loaded from it further down.
    EXPECT_EQ(back->m_iNumSpheres, 0);
    const QvStrandType* s = back->m_pStrandType;
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->m_szName, "QvStrand Type (for QvRagdoll Type \"Doll\")");
    EXPECT_TRUE(s->m_bLoaded);
    ASSERT_EQ(s->m_iNumNodes, 3);
    ASSERT_EQ(s->m_iNumStruts, 2);
    EXPECT_EQ(s->m_pNodes[2].m_vRestPos, (QvVec3{20.0f, 0.0f, 50.0f}));
    EXPECT_EQ(s->m_pNodes[2].m_fValue, 0.5f);
    EXPECT_EQ(s->m_pStruts[1].m_iNodeA, 1);
    EXPECT_EQ(s->m_pStruts[1].m_iNodeB, 2);
    EXPECT_EQ(s->m_fStiffness, 0.25f);
    EXPECT_EQ(s->m_fCollisionRadius, 2.5f);
    ASSERT_NE(back->m_pSkinType, nullptr);
    EXPECT_STREQ(back->m_pSkinType->m_szName, "Doll");
    EXPECT_TRUE(back->m_pSkinType->m_bLoaded);
    EXPECT_EQ(back->m_pSkinType->m_iNumMeshes, 2);

    QvRagdollInst* one = nullptr;
    ASSERT_TRUE(back->LoadInst(one, "One"));
    EXPECT_TRUE(one->m_bLoaded);
    ASSERT_NE(one->m_pStrandInst, nullptr);
    // The loaded Inst must share the strand Type of the ragdoll it was loaded through and not get
    // a Type of its own.
    EXPECT_EQ(one->m_pStrandInst->m_pType, s);
    EXPECT_EQ(one->m_iNumSpheres, 0);
    EXPECT_EQ(one->m_pSkinInst->m_pType, back->m_pSkinType);
}

INSTANTIATE_TEST_SUITE_P(TextAndBinary, QvRagdollFileTest, ::testing::Bool());

// Negative or overflowing counts in either block, a strut naming a node
// outside the node count and a missing skin block fail the load.
TEST_F(QvRagdollTest, BadBlocksFailTheLoad) {
    const std::string head = "0.5\n0.9\n1\nFalse\n\n";
    // A node count followed by that many rows of four numbers, the rest position and the value.
    // With two nodes a strut may name 0 or 1 only.
    const std::string nodes = "2\n0 0 0 0\n10 0 0 0\n\n";
    const std::string skin = "NULL\n\n1\n\nNULL\n\n";
    struct Case {
        const char* what;
        std::string body;
        bool loads;
    };
    // The two large counts fail differently. 2000000000 nodes of four floats would be 32000000000
    // bytes, more than 32 bits can hold, so a size computed in 32 bits would wrap. 1000000 struts
    // stay within 32 bits but run past the single row in the file.
    const Case cases[] = {
        {"a good ragdoll", head + nodes + "1\n0 1\n" + skin, true},
        {"a negative node count", head + "-1\n" + "0\n" + skin, false},
        {"a node count beyond the file", head + "2000000000\n0 0 0 0\n", false},
        {"a negative strut count", head + nodes + "-2\n" + skin, false},
        {"a strut count beyond the file", head + nodes + "1000000\n0 1\n" + skin, false},
        {"a strut naming node 2 of two", head + nodes + "1\n0 2\n" + skin, false},
        {"a negative skin count", head + nodes + "1\n0 1\nNULL\n\n-1\n", false},
        {"no skin block", head + nodes + "1\n0 1\n", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Doll" + std::to_string(n++);
        PutAsset("Ragdoll/" + name + ".rag", c.body);
        m_Messages.clear();
        QvRagdollType* t = nullptr;
        EXPECT_EQ(QvRagdoll.LoadType(t, name.c_str()), c.loads);
        // Unlike a refused CreateType, a failed load still hands back the Type.
        ASSERT_NE(t, nullptr);
        // One message for a failed load and none for a good one, so a bad block is not reported
        // twice.
        EXPECT_EQ(CountMessagesWith("[QvRagdoll] (Type Load) Type \"" + name + "\" load failed!"), c.loads ? 0 : 1);
        if (c.loads) {
            EXPECT_EQ(t->m_pStrandType->m_iNumNodes, 2);
            EXPECT_EQ(t->m_pSkinType->m_iNumMeshes, 1);
        }
    }
}

} // namespace
