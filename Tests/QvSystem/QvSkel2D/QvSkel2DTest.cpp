// 2D skeletons on the null device: the bind matrices and their inverses, the
// bones whose parents do not come first, the viewer's budget and lines, the
// Insts' bone states, and both files in both forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QvSystem/QvBatch2D/Batch2DKinds.h"
#include "QvSystem/QvSkel2D/QvSkel2D.h"

using namespace Platform::Graphics;

namespace {

// The fixture works on the one global QvSkel2D. A test writes a .skl2 text into Assets/Skel2D,
// loads it by name and checks the resulting Type. The folder is made in SetUp because LoadText
// writes straight into it. TearDown releases Insts before Types, since a Type counts the Insts
// that point to it, and leaves the base fixture until last.
class QvSkel2DTest : public Batch2DTest::Batch2DFixture {
protected:
    void SetUp() override {
        Batch2DFixture::SetUp();
        std::filesystem::create_directories("Assets/Skel2D");
    }
    void TearDown() override {
        QvSkel2D.ReleaseAllInsts();
        QvSkel2D.ReleaseAllTypes();
        QvSkel2D.ExitSystem();
        Batch2DFixture::TearDown();
    }
    // The file name and the Type name are the same word, so a later LoadType with that name reads
    // this file. A failed load is reported but does not stop the test, and the returned reference
    // stays with the caller to Release.
    QvSkel2DType* LoadText(const char* name, const std::string& text) {
        TestSupport::WriteFileBytes(std::string("Assets/Skel2D/") + name + ".skl2", text);
        QvSkel2DType* t = nullptr;
        EXPECT_TRUE(QvSkel2D.LoadType(t, name)) << AllMessages();
        return t;
    }
    // (x, y) through a bone matrix's upper rows.
    static QvVec2 Turn(const QvMat4& m, float x, float y) {
        // The point is a row vector, so rows 0 and 1 are where the x and y axes go and row 3 is
        // the translation. The z row is left out because the points lie in the plane.
        return {x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1]};
    }
};

// Quaternions of 0 and 90 degrees about the screen normal.
const char* const c_szNone = "0 0 0 1";
// A quaternion holds the sine and cosine of half the angle, and for 90 degrees both are sin 45 =
// cos 45 = 0.70710678.
const char* const c_szQuarter = "0 0 0.70710678 0.70710678";

TEST_F(QvSkel2DTest, BindMatricesTurnByTheChainOfRotationsAndTheInversesTurnBack) {
    struct Case {
        const char* szWhat;
        const char* szRoot;
        const char* szChild;
        float turnedX, turnedY; // (1, 0) through the child's bind matrix
    };
    // Two quarter turns make 180 degrees whichever way they go, so (-1, 0) says nothing about
    // direction. The last case settles it: a single quarter turn takes (1, 0) to (0, -1), where
    // the untransposed matrix would give (0, 1).
    const Case cases[] = {
        {"identity under identity", c_szNone, c_szNone, 1, 0},
        {"90 under 90", c_szQuarter, c_szQuarter, -1, 0},
        {"90 under identity, transposed", c_szNone, c_szQuarter, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // The child stands at (5, 5) so that the zero translation checked below means something;
        // with a child at the origin that check would pass in any event.
        const std::string text = std::string("2\nRoot -1 0 0 ") + c.szRoot + "\nChild 0 5 5 " + c.szChild + "\n";
        QvSkel2DType* t = LoadText("Chain", text);
        ASSERT_EQ(t->m_iNumBones, 2);
        const QvSkel2DBone& child = t->m_pBones[1];
        EXPECT_EQ(child.m_iIndex, 1);
        const QvVec2 turned = Turn(child.m_BindMatrix, 1, 0);
        EXPECT_NEAR(turned.x, c.turnedX, 1e-5f);
        EXPECT_NEAR(turned.y, c.turnedY, 1e-5f);
        const QvVec2 back = Turn(child.m_InvBindMatrix, turned.x, turned.y);
        EXPECT_NEAR(back.x, 1, 1e-5f);
        EXPECT_NEAR(back.y, 0, 1e-5f);
        EXPECT_EQ(child.m_BindMatrix.m[3][0], 0.0f) << "positions stay out of the matrices";
        // The cases share the name Chain, so the Type has to go before the next case rewrites the
        // file and loads it again.
        EXPECT_TRUE(t->Release());
    }
}

TEST_F(QvSkel2DTest, ABoneWhoseParentIsNotBeforeItFailsTheLoad) {
    struct Case {
        const char* szName;
        const char* szBones;
        const char* szWhy;
    };
    // A parent must have a lower index than its bone, or be -1 for a root. Bone 1 may therefore
    // name only 0 or -1; the cases try its own index, a later bone and a negative bone count.
    const Case cases[] = {
        {"Self", "2\nA -1 0 0 0 0 0 1\nB 1 0 0 0 0 0 1\n", "bone 1 has the parent 1"},
        {"Later", "3\nA -1 0 0 0 0 0 1\nB 2 0 0 0 0 0 1\nC 0 0 0 0 0 0 1\n", "bone 1 has the parent 2"},
        {"Negative", "-1\n", "bone count -1 is not 0 to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        m_Messages.clear();
        const std::string path = std::string("Assets/Skel2D/") + c.szName + ".skl2";
        TestSupport::WriteFileBytes(path, c.szBones);
        QvSkel2DType* t = nullptr;
        EXPECT_FALSE(QvSkel2D.LoadType(t, c.szName));
        // A failed load still hands out a Type, without bones, and its reference has to be
        // released like that of a good one.
        EXPECT_EQ(t->m_pBones, nullptr);
        EXPECT_TRUE(HasMessageWith({"[QvSkel2D] (Type Load)", path, c.szWhy})) << AllMessages();
        EXPECT_TRUE(HasMessage(std::string("[QvSkel2D] (Type Load) Type \"") + c.szName + "\" load failed!"));
        EXPECT_TRUE(t->Release());
    }
}

TEST_F(QvSkel2DTest, TheViewerDrawsTheBonesWithAParentWithinItsBudget) {
    const std::string three = "3\nA -1 0 0 0 0 0 1\nB 0 10 0 0 0 0 1\nC -1 0 0 0 0 0 1\n";
    struct Case {
        const char* szWhat;
        int32_t iBudget;
        std::string bones;
        int32_t iLines; // -1: no viewer lines exist
    };
    // A bone with a parent takes four lines and a root takes none. In the third case only B has a
    // parent, which gives 4 lines of the 8 that a budget of 2 allows. In the last case B and C
    // both have one, but a budget of 1 has room for 4 lines, so one bone goes undrawn.
    const Case cases[] = {
        {"budget 0", 0, three, -1},
        {"one bone", 2, "1\nA -1 0 0 0 0 0 1\n", 0},
        {"a second root is skipped", 2, three, 4},
        {"budget of one bone", 1, "3\nA -1 0 0 0 0 0 1\nB 0 0 0 0 0 0 1\nC 1 0 0 0 0 0 1\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // The budget is set before InitSystem, and ExitSystem closes the case, so that the next
        // budget meets a freshly started system.
        QvConfig.MaxViewerSkel2DBones = c.iBudget;
        ASSERT_TRUE(QvSkel2D.InitSystem());
        QvSkel2DType* t = LoadText("Viewed", c.bones);
        Null()->ClearDraws();
        t->Render(c_QvBatch2DIdentity);
        const QvLine2DType* lines = QvSkel2D.m_pViewerLines;
        if (c.iLines < 0) {
            EXPECT_EQ(lines, nullptr);
            EXPECT_EQ(QvLine2D.m_iTypeCount, 0);
        } else {
            ASSERT_NE(lines, nullptr);
            EXPECT_STREQ(lines->m_szName, "QvSkel2DViewer Lines");
            EXPECT_EQ(lines->m_iCapacity, 4 * c.iBudget);
            EXPECT_EQ(lines->m_iCount, c.iLines);
            for (int32_t i = 0; i < c.iLines; ++i) {
                // The two ends carry different colours, so lines built with their ends swapped
                // would fail here.
                EXPECT_EQ(lines->m_pLines[i].m_aEnds[0].colour, 0xFFFFFFFFu);
                EXPECT_EQ(lines->m_pLines[i].m_aEnds[1].colour, 0xFFFF0000u);
            }
        }
        // The lines go out together in one draw call, and an empty set makes no call at all.
        EXPECT_EQ(Null()->Draws().size(), c.iLines > 0 ? 1u : 0u);
        EXPECT_TRUE(t->Release());
        QvSkel2D.ExitSystem();
    }
}

TEST_F(QvSkel2DTest, InstsKeepAZeroedStateABoneAndFollowTheirType) {
    QvSkel2DType* two = LoadText("Two", "2\nA -1 0 0 0 0 0 1\nB 0 0 0 0 0 0 1\n");
    QvSkel2DType* none = nullptr;
    ASSERT_TRUE(QvSkel2D.CreateType(none, "None"));
    QvSkel2DInst* inst = nullptr;
    ASSERT_TRUE(two->CreateInst(inst, "Posed"));
    ASSERT_NE(inst->m_pBoneStates, nullptr);
    for (uint8_t b : inst->m_pBoneStates[1].m_aBytes) EXPECT_EQ(b, 0);
    EXPECT_FALSE(two->Load()) << "a reload would change the bones the states were made for";
    // Moving to a Type without bones leaves no state array, so the pointer becomes null, and the
    // Inst count passes from the old Type to the new one.
    inst->SetType(none);
    EXPECT_EQ(inst->m_pBoneStates, nullptr);
    EXPECT_EQ(two->m_iInsts, 0);
    EXPECT_EQ(none->m_iInsts, 1);
    EXPECT_TRUE(inst->Release());
}

TEST_F(QvSkel2DTest, BothFilesReadBackAsTheyWereWrittenInBothForms) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        const std::string name = binary ? "KeptBinary" : "KeptText";
        QvSkel2DType* t =
            LoadText(name.c_str(), std::string("2\nPelvis -1 1.5 -2 ") + c_szNone + "\nSpine 0 0 12.25 " + c_szQuarter + "\n");
        // The source file was text and is already loaded, so only the saves below use the chosen
        // form. The read flag follows later, once there are files of that form to read.
        QvConfig.WriteBinaryAssetData = binary;
        QvSkel2DInst* inst = nullptr;
        ASSERT_TRUE(t->CreateInst(inst, name.c_str()));
        inst->m_Matrix.m[1][0] = 0.5f;
        ASSERT_TRUE(t->Save() && inst->Save()) << AllMessages();
        const std::string dir = "Assets/Skel2D/" + name;
        const std::string type = TestSupport::ReadFileBytes(dir + ".skl2"), placed = TestSupport::ReadFileBytes(dir + ".skl2i");
        if (!binary) {
            std::string text = type;
            std::erase(text, '\r');
            EXPECT_EQ(text, "2\n"
                            "Pelvis                           -1       1.5000      -2.0000   0.0000   0.0000   0.0000   1.0000\n"
                            "Spine                             0       0.0000      12.2500   0.0000   0.0000   0.7071   0.7071\n");
        }
        // Both objects are released first, so that the load below has to build a new Type from the
        // saved file.
        ASSERT_TRUE(inst->Release());
        ASSERT_TRUE(t->Release());
        QvConfig.ReadBinaryAssetData = binary;
        QvSkel2DType* back = nullptr;
        ASSERT_TRUE(QvSkel2D.LoadType(back, name.c_str())) << AllMessages();
        EXPECT_STREQ(back->m_pBones[1].m_szName, "Spine");
        EXPECT_EQ(back->m_pBones[1].m_vPos.y, 12.25f);
        QvSkel2DInst* again = nullptr;
        ASSERT_TRUE(back->LoadInst(again, name.c_str())) << AllMessages();
        EXPECT_EQ(again->m_Matrix.m[1][0], 0.5f);
        // Saving what was read must give the same bytes. In text the quarter turn was cut to
        // 0.7071 by the first save, and 0.7071 is written as 0.7071 again, so the second save
        // loses nothing more.
        ASSERT_TRUE(back->Save() && again->Save());
        EXPECT_EQ(TestSupport::ReadFileBytes(dir + ".skl2"), type);
        EXPECT_EQ(TestSupport::ReadFileBytes(dir + ".skl2i"), placed);
        QvConfig.ReadBinaryAssetData = false;
    }
}

} // namespace
