/*
 * Checks skeletons from the matrix of a single bone up to the lines the viewer draws. Skeletons
 * come either from bone lists built in code or from asset text, and the results are compared with
 * positions worked out by hand. The file tests save, release and load again, in text and in binary
 * form. All tests share the global QvSkel and QvConfig, so the fixture empties the skeleton system
 * after each one.
 */
#include "QvSystem/QvSkel/QvSkel.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvEffect/NullEffects.h"
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

namespace {

// Sine and cosine of half of 90 degrees: put in one axis and in w, they make a quarter turn about
// that axis.
const float c_fSin45 = (float)std::sin(0.78539816339744831), c_fCos45 = (float)std::cos(0.78539816339744831);

// One bone as a test lists it. The parent is the index of an earlier entry, or -1 for a root;
// position and rotation are relative to that parent.
struct BoneRecord {
    const char* name;
    int32_t parent;
    QvVec3 pos;
    QvQuat rot;
};

void ExpectNear(const QvVec3& got, const QvVec3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

void ExpectIdentity(const QvMat4& m, const std::string& what) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m.m[r][c], r == c ? 1.0f : 0.0f, 1e-5f) << what << " " << r << c;
}

class QvSkelTest : public AssetFixture {
protected:
    void TearDown() override {
        // The viewer's lines go first, then the Insts, then the Types, because a Type refuses its
        // release while an Inst of it lives. The base class clean-up comes last.
        QvSkel.ExitSystem();
        QvSkel.ReleaseAllInsts();
        QvSkel.ReleaseAllTypes();
        AssetFixture::TearDown();
    }

    // A skeleton Type made in code from the bones, with its bind data derived.
    QvSkelType* Make(const char* name, std::initializer_list<BoneRecord> bones) {
        QvSkelType* t = nullptr;
        // EXPECT rather than ASSERT, since the fatal form returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(QvSkel.CreateType(t, name, (int32_t)bones.size()));
        int i = 0;
        for (const BoneRecord& b : bones) {
            QvSkelBone& out = t->m_pBones[i++];
            std::strcpy(out.m_szName, b.name);
            out.m_iParent = b.parent;
            out.m_vPos = b.pos;
            out.m_qRot = b.rot;
        }
        // The bind matrices come first: the inverses undo them, and the radius and box describe
        // the bone positions they give.
        t->CalcBindMatrices();
        t->CalcInverseBindMatrices();
        t->CalcRadius();
        t->CalcBoundingBox();
        return t;
    }
    // Mapping the origin through the bind matrix leaves its translation, which is the bone's
    // position in the skeleton's space.
    static QvVec3 BindPos(const QvSkelType* t, int i) {
        QvVec3 p;
        QvVec3TransformPoint(p, {0.0f, 0.0f, 0.0f}, t->m_pBones[i].m_BindMatrix);
        return p;
    }
};

TEST_F(QvSkelTest, BoneMatrixTurnsByTheConjugateOfTheRotation) {
    struct Case {
        const char* what;
        QvVec3 pos;
        QvQuat rot;
        QvVec3 point, mapped;
    } cases[] = {
        {"identity with translation", {1, 2, 3}, {0, 0, 0, 1}, {0, 0, 0}, {1, 2, 3}},
        {"z +90 degrees turns x to -y", {0, 0, 0}, {0, 0, c_fSin45, c_fCos45}, {1, 0, 0}, {0, -1, 0}},
        {"z +90 degrees, then the translation", {1, 2, 3}, {0, 0, c_fSin45, c_fCos45}, {1, 0, 0}, {1, 1, 3}},
        {"x +90 degrees turns y to -z", {0, 0, 0}, {c_fSin45, 0, 0, c_fCos45}, {0, 1, 0}, {0, 0, -1}},
    };
    // In the third case the turn takes (1, 0, 0) to (0, -1, 0) and the translation then gives (1,
    // 1, 3). Translating before the turn would give another point.
    for (const Case& c : cases) {
        QvMat4 m;
        QvSkelSystem::BuildBoneMatrix(m, c.pos, c.rot);
        QvVec3 p;
        QvVec3TransformPoint(p, c.point, m);
        ExpectNear(p, c.mapped, c.what);
        EXPECT_EQ(m.m[3][3], 1.0f) << c.what;
    }
}

// The child's matrix is the two-step product bit for bit, signed zeros
// included: a row summing to -0 stays -0 only when the last product is -0 too.
TEST_F(QvSkelTest, ChildBoneMatrixHasTheBitsOfBuildThenMultiply) {
    struct Case {
        const char* what;
        QvVec3 pos;
        QvQuat rot;
        QvMat4 parent;
    };
    std::vector<Case> cases = {
        {"identity under identity", {0, 0, 0}, {0, 0, 0, 1}, {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}},
        {"negative zeros against a negative translation", {-0.0f, 0.0f, -0.0f}, {0, 0, 0, 1},
         {{{-0.0f, 0, 0, 0}, {0, -0.0f, 0, 0}, {0, 0, -0.0f, 0}, {-3, -0.0f, 5, 1}}}},
        {"turned child under a scaled, turned parent", {1.5f, -2.25f, 7.0f}, {0, 0, c_fSin45, c_fCos45},
         {{{0, 2, 0, 0}, {-2, 0, 0, 0}, {0, 0, 3, 0}, {10, -20, 30, 1}}}},
    };
    // The fixed seed repeats the same cases on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spread(-100.0f, 100.0f);
    auto any = [&] { return spread(rng); };
    for (int i = 0; i < 200; ++i) {
        // Values in braces are evaluated from left to right, so the draws always land in the same
        // members.
        Case c{"random", {any(), any(), any()}, {any(), any(), any(), any()}, {}};
        // Four random numbers are no rotation until they are scaled to length 1.
        QvQuatNormalize(c.rot, c.rot);
        // All sixteen elements are random, the fourth column too, so the child's builder may not
        // assume that a parent ends its rows in 0, 0, 0, 1.
        for (auto& row : c.parent.m)
            for (float& v : row) v = any();
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        // inPlace starts as a copy of the parent and is later passed as both parent and output.
        // This fails if the builder overwrites parent elements it still has to read.
        QvMat4 local, want, got, inPlace = c.parent;
        QvSkelSystem::BuildBoneMatrix(local, c.pos, c.rot);
        QvMat4Multiply(want, local, c.parent);
        QvSkelSystem::BuildChildBoneMatrix(got, c.pos, c.rot, c.parent);
        QvSkelSystem::BuildChildBoneMatrix(inPlace, c.pos, c.rot, inPlace);
        // Bytes are compared because == treats 0 and -0 as equal and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0) << c.what;
        EXPECT_EQ(std::memcmp(&inPlace, &want, sizeof want), 0) << c.what << ", out is the parent";
    }
}

TEST_F(QvSkelTest, BindDataOfSmallSkeletons) {
    // One root bone: the bind matrix is its local matrix, radius |position|.
    QvSkelType* one = Make("One", {{"Root", -1, {3, 4, 0}, {0, 0, c_fSin45, c_fCos45}}});
    ExpectNear(BindPos(one, 0), {3, 4, 0}, "root bind position");
    QvMat4 product;
    QvMat4Multiply(product, one->m_pBones[0].m_BindMatrix, one->m_pBones[0].m_InvBindMatrix);
    ExpectIdentity(product, "root: bind x inverse");
    EXPECT_NEAR(one->m_fRadius, 5.0f, 1e-5f);
    // Make never sets a mirror bone, so this is the default: each bone mirrors itself.
    EXPECT_EQ(one->m_pBones[0].m_iMirrorBone, 0);

    // A chain under a turned root: the child's local offset turns with it.
    QvSkelType* chain = Make("Chain", {{"Root", -1, {1, 2, 3}, {0, 0, c_fSin45, c_fCos45}},
                                       {"Spine", 0, {10, 0, 0}, {0, 0, 0, 1}},
                                       {"Head", 1, {0, 0, 5}, {c_fSin45, 0, 0, c_fCos45}},
                                       {"Hand", 0, {0, -2, 0}, {0, 0, 0, 1}}});
    ExpectNear(BindPos(chain, 1), {1, 2 - 10, 3}, "spine: (10, 0, 0) turned to (0, -10, 0) from the root");
    // The spine lies at (1, -8, 3). The root's turn about z leaves the head's offset (0, 0, 5)
    // unchanged, so the head is at (1, -8, 8).
    ExpectNear(BindPos(chain, 2), {1, -8, 8}, "head above the spine");
    ExpectNear(BindPos(chain, 3), {1 - 2, 2, 3}, "hand: (0, -2, 0) turned to (-2, 0, 0)");
    for (int i = 0; i < 4; ++i) {
        QvMat4Multiply(product, chain->m_pBones[i].m_BindMatrix, chain->m_pBones[i].m_InvBindMatrix);
        ExpectIdentity(product, "bone " + std::to_string(i));
        EXPECT_EQ(chain->m_pBones[i].m_iMirrorBone, i);
    }
    // The box spans the four bind positions (1, 2, 3), (1, -8, 3), (1, -8, 8) and (-1, 2, 3),
    // taken axis by axis.
    ExpectNear(chain->m_vBoxMin, {-1, -8, 3}, "box minimum");
    ExpectNear(chain->m_vBoxMax, {1, 2, 8}, "box maximum");
    // The radius is the distance from the origin to the farthest bone, here the head: the root of
    // 129, about 11.36.
    EXPECT_NEAR(chain->m_fRadius, std::sqrt(1.0f + 64.0f + 64.0f), 1e-4f);
}

TEST_F(QvSkelTest, TypeFileRoundTripsInBothForms) {
    for (bool binary : {false, true}) {
        // Both flags change together, so the form that is written is also the form that is read.
        QvConfig.ReadBinaryAssetData = QvConfig.WriteBinaryAssetData = binary;
        // These numbers have at most four decimals, which is what the text form keeps, so most
        // fields can be compared exactly below. The rotations already have length 1: 0.36 + 0.64.
        QvSkelType* t = Make("Game/Body", {{"Pelvis", -1, {0, 0, 95.5f}, {0, 0, 0.6f, 0.8f}},
                                           {"Thigh_L", 0, {-10.25f, 0, -5}, {0.6f, 0, 0, 0.8f}},
                                           {"Knee_L", 1, {0, 0, -45}, {0, 0, 0, 1}}});
        t->m_pBones[2].m_iMirrorBone = 1; // not stored: loading gives the own index again
        std::filesystem::create_directories(m_Dir / "Assets/Skel/Game");
        ASSERT_TRUE(t->Save());
        QvSkelType* loaded = nullptr;
        // The Type must be gone before the load. LoadType hands back a live Type of the same name,
        // and the file would then not be read.
        ASSERT_TRUE(t->Release());
        ASSERT_TRUE(QvSkel.LoadType(loaded, "Game/Body")) << binary;
        EXPECT_TRUE(loaded->m_bLoaded);
        ASSERT_EQ(loaded->m_iNumBones, 3);
        const BoneRecord want[] = {{"Pelvis", -1, {0, 0, 95.5f}, {0, 0, 0.6f, 0.8f}},
                                 {"Thigh_L", 0, {-10.25f, 0, -5}, {0.6f, 0, 0, 0.8f}},
                                 {"Knee_L", 1, {0, 0, -45}, {0, 0, 0, 1}}};
        for (int i = 0; i < 3; ++i) {
            const QvSkelBone& b = loaded->m_pBones[i];
            EXPECT_STREQ(b.m_szName, want[i].name);
            EXPECT_EQ(b.m_iParent, want[i].parent);
            EXPECT_EQ(b.m_vPos, want[i].pos) << binary << " bone " << i;
            EXPECT_EQ(b.m_qRot.x, want[i].rot.x);
            EXPECT_EQ(b.m_qRot.z, want[i].rot.z);
            EXPECT_EQ(b.m_qRot.w, want[i].rot.w);
            EXPECT_EQ(b.m_iMirrorBone, i);
        }
        // The same bones built in code serve as the reference. The knee is the last of the chain,
        // so its position depends on both bones above it.
        ExpectNear(BindPos(loaded, 2), BindPos(Make("Again", {{"Pelvis", -1, {0, 0, 95.5f}, {0, 0, 0.6f, 0.8f}},
                                                              {"Thigh_L", 0, {-10.25f, 0, -5}, {0.6f, 0, 0, 0.8f}},
                                                              {"Knee_L", 1, {0, 0, -45}, {0, 0, 0, 1}}}),
                                                   2),
                   "load derives the bind data");
        // The pelvis alone lies 95.5 from the origin, so a radius that was derived must be above
        // 95.
        EXPECT_GT(loaded->m_fRadius, 95.0f);
        EXPECT_TRUE(m_Messages.empty()) << (m_Messages.empty() ? "" : m_Messages[0]);
        // Frees the loaded Type and the reference one, so the second pass starts with neither name
        // in use.
        QvSkel.ReleaseAllTypes();
    }
}

TEST_F(QvSkelTest, TextTypeFileLayout) {
    QvSkelType* t = Make("Pair", {{"Root", -1, {0, 0, 1}, {0, 0, 0, 1}}, {"Tip", 0, {2, 0, 0}, {0, 0, 0, 1}}});
    std::filesystem::create_directories(m_Dir / "Assets/Skel");
    ASSERT_TRUE(t->Save());
    // The name is padded to 32 characters. After it come 3 characters for the parent, 13 for each
    // position value and 9 for each rotation value, leading spaces included, and the line ends in
    // CR LF.
    const std::string name32 = std::string("Root") + std::string(28, ' ');
    EXPECT_EQ(GetAsset("Skel/Pair.skl"),
              "2\r\n" + name32 + " -1       0.0000       0.0000       1.0000   0.0000   0.0000   0.0000   1.0000\r\n" +
                  std::string("Tip") + std::string(29, ' ') +
                  "  0       2.0000       0.0000       0.0000   0.0000   0.0000   0.0000   1.0000\r\n");
}

TEST_F(QvSkelTest, InstFileKeepsTheWorldMatrixByTheWritersRule) {
    QvSkelType* t = Make("Skel", {{"Root", -1, {0, 0, 0}, {0, 0, 0, 1}}});
    std::filesystem::create_directories(m_Dir / "Assets/Skel");
    for (bool binary : {false, true}) {
        QvConfig.ReadBinaryAssetData = QvConfig.WriteBinaryAssetData = binary;
        QvSkelInst* inst = nullptr;
        ASSERT_TRUE(t->CreateInst(inst, "Placed"));
        QvMat4RotationZ(inst->m_WorldMatrix, 0.5f);
        // One changed element makes the matrix no pure rotation, so the values must come back as
        // stored and not be rebuilt from an angle.
        inst->m_WorldMatrix.m[0][0] = 0.875f;
        inst->m_WorldMatrix.m[3][0] = 100.25f;
        inst->m_WorldMatrix.m[3][2] = -7.5f;
        ASSERT_TRUE(inst->Save());
        QvSkelInst* loaded = nullptr;
        ASSERT_TRUE(t->LoadInst(loaded, "PLACED")) << binary;
        EXPECT_TRUE(loaded->m_bLoaded);
        // The tolerance 5e-5 is half of 0.0001, the largest rounding error of a value kept to four
        // decimals.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(loaded->m_WorldMatrix.m[r][c], inst->m_WorldMatrix.m[r][c], 5e-5f) << binary << r << c;
        // Binary matrices hold rows 1 to 3 only: the translation row reads back as 0 0 0 1.
        const QvVec3 translation = {loaded->m_WorldMatrix.m[3][0], loaded->m_WorldMatrix.m[3][1],
                                    loaded->m_WorldMatrix.m[3][2]};
        EXPECT_EQ(translation, (binary ? QvVec3{0, 0, 0} : QvVec3{100.25f, 0, -7.5f})) << binary;
        EXPECT_EQ(loaded->m_WorldMatrix.m[3][3], 1.0f);
        EXPECT_TRUE(inst->Release());
        EXPECT_TRUE(loaded->Release());
    }
}

// A parent must be an earlier bone or exactly -1, and the count must be neither negative nor more
// than the file can fill. Each case breaks one of these rules.
TEST_F(QvSkelTest, BadParentsAndCountsFailTheLoad) {
    // Seven numbers follow the parent: a position at the origin and a rotation with w = 1, which
    // turns nothing. The poses are valid, so only the parent or the count can fail the load.
    const std::string pose = " 0 0 0 0 0 0 1\n";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"OwnParent", "2\nA -1" + pose + "B 1" + pose},
        {"LaterParent", "3\nA -1" + pose + "B 2" + pose + "C 0" + pose},
        {"RootWithParentZero", "1\nA 0" + pose},
        {"BelowMinusOne", "2\nA -1" + pose + "B -2" + pose},
        {"NegativeCount", "-3\n"},
        {"MoreBonesThanTheFileHolds", "1000000000\nA -1" + pose},
    };
    for (const Case& c : cases) {
        PutAsset(std::string("Skel/") + c.name + ".skl", c.text);
        QvSkelType* t = nullptr;
        EXPECT_FALSE(QvSkel.LoadType(t, c.name)) << c.name;
        // A failed load still hands back a Type, but an empty one: not marked as loaded and with
        // no bones, so nothing can walk half-read data.
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->m_bLoaded) << c.name;
        EXPECT_EQ(t->m_iNumBones, 0) << c.name;
        EXPECT_EQ(CountMessagesWith(std::string("[QvSkel] (Type Load) Type \"") + c.name + "\" load failed!"), 1)
            << c.name;
    }
    // Two bones may share a parent, as long as it comes before both.
    PutAsset("Skel/Good.skl", "3\nA -1" + pose + "B 0" + pose + "C 0" + pose);
    QvSkelType* good = nullptr;
    EXPECT_TRUE(QvSkel.LoadType(good, "Good"));
    EXPECT_EQ(good->m_iNumBones, 3);
}

TEST_F(QvSkelTest, LoadTypeIgnoresCaseAndReleaseWaitsForTheInsts) {
    PutAsset("Skel/Game/Ball.skl", "1\nBall -1 0 0 11 0 0 0 1\n");
    QvSkelType* t = nullptr;
    ASSERT_TRUE(QvSkel.LoadType(t, "Game/Ball"));
    QvSkelType* again = nullptr;
    ASSERT_TRUE(QvSkel.LoadType(again, "GAME/ball"));
    EXPECT_EQ(again, t);
    EXPECT_EQ(t->m_iRefs, 2);
    // The second load found the first Type despite the different case and added only a reference.
    EXPECT_EQ(QvSkel.m_iTypeCount, 1);

    QvSkelInst* inst = nullptr;
    ASSERT_TRUE(t->CreateInst(inst, "Ball"));
    EXPECT_EQ(t->m_iInsts, 1);
    EXPECT_EQ(t->m_iRefs, 2) << "an Inst takes no reference";
    ASSERT_NE(inst->m_pBones, nullptr);
    EXPECT_EQ(inst->m_pBones[0].m_vPos, (QvVec3{0, 0, 0})) << "bones zero until an animation writes them";
    ExpectIdentity(inst->m_WorldMatrix, "new Inst");

    // The first call takes the count from 2 to 1. The second would free the Type, but the living
    // Inst stops it, so it returns false and reports the reason.
    EXPECT_TRUE(t->Release());
    EXPECT_FALSE(t->Release());
    EXPECT_EQ(CountMessagesWith("[QvSkel] (Type Release) Type \"Game/Ball\" still has 1 instances! - Release failed!"),
              1);
    EXPECT_EQ(QvSkel.FindType("game/ball"), t) << "kept while its Inst lives";
    EXPECT_TRUE(inst->Release());
    EXPECT_EQ(t->m_iInsts, 0);
    // With the Inst gone, the release that was refused above now goes through.
    EXPECT_TRUE(QvSkel.ReleaseType(t));
    EXPECT_EQ(QvSkel.m_iTypeCount, 0);
}

TEST_F(QvSkelTest, MissingFilesAreReported) {
    QvSkelType* t = nullptr;
    EXPECT_FALSE(QvSkel.LoadType(t, "Nowhere"));
    EXPECT_EQ(CountMessagesWith("[QvSkel] (Type Load) Type \"Nowhere\" load failed!"), 1);
    QvSkelInst* inst = nullptr;
    // The Type from the failed load is not null, so it can still be asked for an Inst, whose
    // missing file gets its own message.
    EXPECT_FALSE(t->LoadInst(inst, "Nowhere"));
    EXPECT_EQ(CountMessagesWith("[QvSkel] (Inst Load) Inst \"Nowhere\" load failed!"), 1);
}

TEST_F(QvSkelTest, ViewerDrawsFourLinesPerBoneUpToItsLimit) {
    QvSkelType* t = Make("Arm", {{"Shoulder", -1, {0, 0, 0}, {0, 0, 0, 1}},
                                 {"Elbow", 0, {100, 0, 0}, {0, 0, c_fSin45, c_fCos45}},
                                 {"Wrist", 1, {0, 50, 0}, {0, 0, 0, 1}}});
    QvMat4 world;
    QvMat4Translation(world, 1, 2, 3);
    t->RenderViewer(world); // no viewer set up: nothing happens

    NullEffects device({}); // the viewer's line buffer needs a device
    QvGraph9.BeginScene();
    // Each bone with a parent takes four lines, so a limit of one bone gives a buffer of 4.
    QvConfig.MaxViewerSkelBones = 1;
    ASSERT_TRUE(QvSkel.InitSystem());
    QvLineType* lines = QvSkel.m_pViewerLines;
    ASSERT_NE(lines, nullptr);
    EXPECT_STREQ(lines->m_szName, "QvSkelViewer Lines");
    EXPECT_EQ(lines->m_iCapacity, 4);
    // Drops any draws recorded during the setup, so the count below covers RenderViewer alone.
    Platform::Graphics::NullDevice::Current()->ClearDraws();
    t->RenderViewer(world);
    // The shoulder has no parent and draws nothing, the elbow fills the buffer, and the wrist is
    // left out rather than written past the end.
    EXPECT_EQ(lines->m_iActive, 4) << "the wrist's lines no longer fit";
    const auto& draws = Platform::Graphics::NullDevice::Current()->Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Call.uPrimitiveCount, 4u);
    // The world matrix reaches the device with the draw: 2 is its y translation. The vertices stay
    // in the skeleton's space.
    EXPECT_EQ(draws[0].World.m[3][1], 2.0f);
    // The elbow lies 100 from the shoulder: tips 1 along the elbow's turned axes.
    const QvVec3 tips[4] = {{100, -1, 0}, {100, 1, 0}, {101, 0, 0}, {99, 0, 0}};
    // The elbow's turn takes x to (0, -1, 0) and y to (1, 0, 0). The tips are plus and minus x,
    // then plus and minus y, each added to (100, 0, 0).
    for (int l = 0; l < 4; ++l) {
        QvLineSegment drawn;
        // The segments lie one after another in the null device's buffer, so line l starts at l
        // times the size of a segment.
        std::memcpy(&drawn, lines->m_pVertBuf->m_pVertBuf->m_Data.data() + (size_t)l * sizeof drawn, sizeof drawn);
        ExpectNear(drawn.m_A.m_vPos, {0, 0, 0}, "from the parent");
        // The two ends have different colours, so a line drawn from the tip to the parent would
        // fail here as well.
        EXPECT_EQ(drawn.m_A.m_uColour, 0xFFFFFFFFu);
        ExpectNear(drawn.m_B.m_vPos, tips[l], "tip " + std::to_string(l));
        EXPECT_EQ(drawn.m_B.m_uColour, 0xFFFF0000u);
    }
    QvGraph9.EndScene();
    QvSkel.ExitSystem();
    EXPECT_EQ(QvSkel.m_pViewerLines, nullptr);

    // A limit of zero is a valid setting: the start succeeds and simply makes no line buffer.
    QvConfig.MaxViewerSkelBones = 0;
    EXPECT_TRUE(QvSkel.InitSystem());
    EXPECT_EQ(QvSkel.m_pViewerLines, nullptr) << "no viewer asked for";
}

} // namespace
