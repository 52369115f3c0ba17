// A Type read again from its file while Insts of it live, through the kinds
// whose Insts are made for their Type's counts: refused, with the Type and
// the Inst left as they were, and allowed once the Insts are gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvRigid/QvRigid.h"
#include "QvSystem/QvSkel/QvSkel.h"

namespace {

std::string Repeat(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line;
    return s;
}

// A collision mesh's fields: n unit squares side by side along x.
std::string MeshFields(int squares) {
    std::string s = "1 0 0 0\n0 1 0 0\n0 0 1 0\n" + std::to_string(4 * squares) + "\n";
    for (int q = 0; q < squares; ++q) {
        const std::string x0 = std::to_string(q), x1 = std::to_string(q + 1);
        s += x0 + " 0 0\n" + x0 + " 1 0\n" + x1 + " 1 0\n" + x1 + " 0 0\n";
    }
    s += "0 " + std::to_string(squares) + "\n";
    for (int v = 0; v < 4 * squares; v += 4)
        s += std::to_string(v) + " " + std::to_string(v + 1) + " " + std::to_string(v + 2) + " " +
             std::to_string(v + 3) + " 0\n";
    return s;
}

// The three-bone skeleton the clips are made for, and its Inst.
QvSkelType* s_pBody = nullptr;
QvSkelInst* s_pBodyInst = nullptr;

// Per kind: the Type file with n of what the Insts are made for, the counts
// the Insts read and what they are for n, and an Inst at work over those
// counts (it would read or write beyond what it was made for had they grown
// under it).
struct SkelKind {
    using Type = QvSkelType;
    using Inst = QvSkelInst;
    static constexpr const char* c_szKind = "QvSkel";
    static constexpr const char* c_szPath = "Skel/Reload.skl";
    static std::string File(int bones) {
        std::string s = std::to_string(bones) + "\nRoot -1 0 0 0 0 0 0 1\n";
        for (int b = 1; b < bones; ++b)
            s += "Bone" + std::to_string(b) + " " + std::to_string(b - 1) + " 0 0 1 0 0 0 1\n";
        return s;
    }
    static bool LoadType(Type*& t) { return QvSkel.LoadType(t, "Reload"); }
    static bool Place(Type* t, Inst*& i) { return t->CreateInst(i, "Reload"); }
    static std::vector<int32_t> Counts(const Type* t) { return {t->m_iNumBones}; }
    static std::vector<int32_t> CountsOf(int n) { return {n}; }
    // As a clip poses it: every bone of the Type.
    static void Use(Inst* i) {
        for (int32_t b = 0; b < i->m_pType->m_iNumBones; ++b) i->m_pBones[b].m_vPos = i->m_pType->m_pBones[b].m_vPos;
    }
};

struct CollMeshKind {
    using Type = QvCollMeshType;
    using Inst = QvCollMeshInst;
    static constexpr const char* c_szKind = "QvCollMesh";
    static constexpr const char* c_szPath = "CollMesh/Reload.clm";
    static std::string File(int squares) { return MeshFields(squares); }
    static bool LoadType(Type*& t) { return QvCollMesh.LoadType(t, "Reload"); }
    static bool Place(Type* t, Inst*& i) { return t->CreateInst(i, "Reload"); }
    static std::vector<int32_t> Counts(const Type* t) { return {t->m_iNumVerts, t->m_iNumFaces}; }
    static std::vector<int32_t> CountsOf(int n) { return {4 * n, n}; }
    static void Use(Inst* i) {
        i->UpdateVertices();
        i->UpdateFacePlanes();
        QvCollMeshSegmentHit hit;
        EXPECT_TRUE(i->IntersectSegment(hit, {0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, -1.0f}));
    }
};

struct RigidKind {
    using Type = QvRigidType;
    using Inst = QvRigidInst;
    static constexpr const char* c_szKind = "QvRigid";
    static constexpr const char* c_szPath = "Rigid/Reload.rgd";
    // One contact point per square of its mesh, under the square.
    static std::string File(int contacts) {
        std::string s = Repeat("NULL\n", 6) + "\n1 2 4\n3\n0.5\n0.5\n0.9\n50\n30\n0.1\n1\n\n";
        s += std::to_string(contacts) + "\n";
        for (int c = 0; c < contacts; ++c) s += std::to_string(c) + ".5 0.5 -10 0\n";
        return s + "\n" + MeshFields(contacts);
    }
    static bool LoadType(Type*& t) { return QvRigid.LoadType(t, "Reload"); }
    static bool Place(Type* t, Inst*& i) { return t->CreateInst(i, "Reload"); }
    static std::vector<int32_t> Counts(const Type* t) {
        return {t->m_iContactCount, t->m_pCollMeshType->m_iNumVerts, t->m_pCollMeshType->m_iNumFaces};
    }
    static std::vector<int32_t> CountsOf(int n) { return {n, 4 * n, n}; }
    static void Use(Inst* i) {
        i->m_vVel = {0.0f, 0.0f, 1.0f};
        i->Integrate();
    }
};

struct AnimKind {
    using Type = QvAnimType;
    using Inst = QvAnimInst;
    static constexpr const char* c_szKind = "QvAnim";
    static constexpr const char* c_szPath = "Anim/Reload.anm";
    static std::string File(int frames) {
        return "25\n3 " + std::to_string(frames) + "\n" + Repeat("0 0 1 0 0 0 1\n", 3 * frames);
    }
    static bool LoadType(Type*& t) { return QvAnim.LoadType(t, "Reload", s_pBody); }
    static bool Place(Type* t, Inst*& i) { return t->CreateInst(i, "Reload", s_pBodyInst); }
    static std::vector<int32_t> Counts(const Type* t) { return {t->m_iNumBones, t->m_iNumFrames}; }
    static std::vector<int32_t> CountsOf(int n) { return {3, n}; }
    static void Use(Inst* i) {
        i->m_fFrame = (float)(i->m_pType->m_iNumFrames - 1) - 0.25f;
        i->Advance();
        i->UpdateRootHeight();
        i->UpdateBones();
        i->UpdateBoneMatrices();
        i->UpdateSkelMatrix();
    }
};

template <class TKind>
class QvTypeReloadTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        ASSERT_TRUE(QvSkel.CreateType(s_pBody, "Body", 3));
        s_pBody->m_pBones[1].m_iParent = 0;
        s_pBody->m_pBones[2].m_iParent = 1;
        s_pBody->m_bLoaded = true;
        ASSERT_TRUE(s_pBody->CreateInst(s_pBodyInst, "Body"));
    }
    void TearDown() override {
        QvAnim.ReleaseAllInsts();
        QvAnim.ReleaseAllTypes();
        QvRigid.ReleaseAllInsts();
        QvRigid.ReleaseAllTypes();
        QvCollVol.ReleaseAllInsts();
        QvCollMesh.ReleaseAllInsts();
        QvCollMesh.ReleaseAllTypes();
        QvSkel.ReleaseAllInsts();
        QvSkel.ReleaseAllTypes();
        AssetFixture::TearDown();
    }
};

struct KindNames {
    template <class TKind>
    static std::string GetName(int) {
        return TKind::c_szKind;
    }
};

using Kinds = ::testing::Types<SkelKind, CollMeshKind, RigidKind, AnimKind>;
TYPED_TEST_SUITE(QvTypeReloadTest, Kinds, KindNames);

TYPED_TEST(QvTypeReloadTest, RefusedWhileAnInstLivesAndAllowedOnceItIsGone) {
    using K = TypeParam;
    this->PutAsset(K::c_szPath, K::File(2));
    typename K::Type* type = nullptr;
    ASSERT_TRUE(K::LoadType(type));
    ASSERT_EQ(K::Counts(type), K::CountsOf(2));
    typename K::Inst* inst = nullptr;
    ASSERT_TRUE(K::Place(type, inst));

    this->PutAsset(K::c_szPath, K::File(5));
    this->m_Messages.clear();
    EXPECT_FALSE(type->Load());
    ASSERT_EQ(this->m_Messages.size(), 1u);
    EXPECT_EQ(this->m_Messages[0],
              std::string("[") + K::c_szKind + "] (Type Load) Type \"Reload\" still has 1 instances! - Load refused!");
    EXPECT_TRUE(type->m_bLoaded);
    EXPECT_EQ(K::Counts(type), K::CountsOf(2)) << "the Type as it was";
    EXPECT_EQ(inst->m_pType, type);
    K::Use(inst);

    ASSERT_TRUE(inst->Release());
    EXPECT_TRUE(type->Load()) << "no Inst left";
    EXPECT_EQ(K::Counts(type), K::CountsOf(5));
    ASSERT_TRUE(K::Place(type, inst));
    K::Use(inst);
    EXPECT_EQ(this->m_Messages.size(), 1u) << this->m_Messages.back();
}

} // namespace
