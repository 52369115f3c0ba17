// Sprite animations on the null device: the update's moves and wraps, the
// hand-over, the Types that have no loop to wrap by, the frame's quad about
// its hot spot, the height and crossing helpers, and the three files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QvSystem/QvBatch2D/Batch2DKinds.h"
#include "QvSystem/QvSpriteAnim/QvSpriteAnim.h"

using namespace Platform::Graphics;

namespace {

// Root offsets of a nine-frame walk: the last equals the loop point, 80 on.
const std::vector<float> c_Walk = {0, 5, 10, 20, 30, 40, 50, 60, 80};

// The fixture writes small Type files, loads them through the global QvSpriteAnim and places Insts
// at a chosen position. A test then changes fields on the Inst or its Type, makes one call such as
// Update or UpdateSprite, and compares the fields with hand-worked numbers. The Type is shared by
// its Insts, so a flag set on it for one case holds until the next case sets it again.
class QvSpriteAnimTest : public Batch2DTest::Batch2DFixture {
protected:
    void SetUp() override {
        Batch2DFixture::SetUp();
        std::filesystem::create_directories("Assets/SpriteAnim");
    }
    void TearDown() override {
        // Insts point at their Types, so they go first, and both go before the base fixture takes
        // down what they were built on.
        QvSpriteAnim.ReleaseAllInsts();
        QvSpriteAnim.ReleaseAllTypes();
        Batch2DFixture::TearDown();
    }
    // A Type file at 50 frames a second (one frame a simulation frame): the
    // x offsets given, frame i of height 10 i, every frame on the texture.
    static void WriteAnim(const char* name, const std::vector<float>& offsets, const char* texture = "Glow",
                          int hotX = 16, int hotY = 32) {
        // The header is the frame rate and the frame count. An empty offset list gives "50 0",
        // which the refusal test relies on. Each frame line holds texture, hot spot x and y, x
        // offset, y offset 0 and height.
        std::string text = "50 " + std::to_string(offsets.size()) + "\n";
        for (size_t i = 0; i < offsets.size(); ++i)
            text += std::string(texture) + " " + std::to_string(hotX) + " " + std::to_string(hotY) + " " +
                    std::to_string(offsets[i]) + " 0 " + std::to_string(10 * i) + "\n";
        TestSupport::WriteFileBytes(std::string("Assets/SpriteAnim/") + name + ".spa", text);
    }
    // A failed load is reported with the collected messages but does not stop the test. It suits
    // files expected to load; the refusal cases call LoadType themselves.
    QvSpriteAnimType* Load(const char* name) {
        QvSpriteAnimType* t = nullptr;
        EXPECT_TRUE(QvSpriteAnim.LoadType(t, name)) << AllMessages();
        return t;
    }
    // Every Inst starts at (100, 100), so the tests can expect 100 plus the move, or corners
    // measured from 100. Speed, rotation and scale keep the values CreateInst gave them until a
    // test sets them.
    QvSpriteAnimInst* Place(QvSpriteAnimType* t, float position, const char* name = "Walker") {
        QvSpriteAnimInst* inst = nullptr;
        EXPECT_TRUE(t->CreateInst(inst, name)) << AllMessages();
        inst->m_fPosition = position;
        inst->m_fX = inst->m_fY = 100.0f;
        return inst;
    }
};

TEST_F(QvSpriteAnimTest, AnUpdateMovesByTheOffsetsPassedAndWrapsByWholeLoops) {
    WriteAnim("Walk", c_Walk);
    QvSpriteAnimType* t = Load("Walk");
    ASSERT_EQ(t->m_iNumFrames, 9);
    // 50 frames a second gives a step of exactly 1, so a speed of 1 moves the position by one
    // whole frame per update. The expected positions rest on this.
    EXPECT_EQ(t->m_fStep, 1.0f);
    struct Case {
        const char* szWhat;
        bool bMirror;
        float fSpeed, fStart, fRotation, fScaleX, fScaleY;
        float fEnd, fDX, fDY;
    };
    // A quarter turn in radians. It carries a move along x wholly onto y, which shows whether
    // rotation or scale is applied first.
    const float quarter = 1.57079633f;
    // The loop is 8 frames and 80 units long. From 7.5 (offset 70) a step reaches 8.5, which wraps
    // to 0.5 (offset 2.5), so the move is 80 + 2.5 - 70 = 12.5. At speed 17 the position reaches
    // 24.5, three loops and 0.5, hence 3 * 80. In the turned case 12.5 lands on y and is scaled by
    // 3, giving 37.5; scaling first would have used the x scale of 2 and given 25.
    const Case cases[] = {
        {"past the last frame", false, 1, 7.5f, 0, 1, 1, 0.5f, 80 + 2.5f - 70, 0},
        {"mirrored", true, 1, 7.5f, 0, 1, 1, 0.5f, -12.5f, 0},
        {"backwards below 0", false, -1, 0.5f, 0, 1, 1, 7.5f, -80 + 70 - 2.5f, 0},
        {"inside the loop", false, 1, 2, 0, 1, 1, 3, 10, 0},
        {"turned, then scaled", false, 1, 7.5f, quarter, 2, 3, 0.5f, 0, 12.5f * 3},
        {"three loops at speed 17", false, 17, 7.5f, 0, 1, 1, 0.5f, 3 * 80 + 2.5f - 70, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        t->m_bMirror = c.bMirror;
        QvSpriteAnimInst* inst = Place(t, c.fStart);
        inst->m_fSpeed = c.fSpeed;
        inst->m_fRotation = c.fRotation;
        inst->m_fScaleX = c.fScaleX;
        inst->m_fScaleY = c.fScaleY;
        inst->Update();
        EXPECT_NEAR(inst->m_fPosition, c.fEnd, 1e-4f);
        EXPECT_NEAR(inst->m_fDX, c.fDX, 1e-3f);
        EXPECT_NEAR(inst->m_fDY, c.fDY, 1e-3f);
        // The move is recorded in m_fDX and m_fDY and also added to the position, so both are
        // checked against the same number.
        EXPECT_NEAR(inst->m_fX, 100 + c.fDX, 1e-3f);
        EXPECT_NEAR(inst->m_fY, 100 + c.fDY, 1e-3f);
        EXPECT_EQ(inst->m_pType, t);
        EXPECT_EQ(inst->m_pNextType, t) << "the first update queues the playing Type";
        EXPECT_TRUE(inst->Release());
    }
}

TEST_F(QvSpriteAnimTest, ARunPastTheEndOrAQueuedTypeHandsOverAtPositionZero) {
    WriteAnim("Once", {0, 1, 2});
    WriteAnim("Then", {0, 1, 2, 3});
    QvSpriteAnimType* once = Load("Once");
    QvSpriteAnimType* then = Load("Then");
    struct Case {
        const char* szWhat;
        bool bLoop, bHandOver, bQueued;
        float fStart;
        QvSpriteAnimType* pPlaying;
        float fEnd;
    };
    // "Once" has its last frame at position 2, so a step from 1.5 runs past the end. The next Type
    // then starts at 0, not at the surplus of 0.5. With looping on, m_bHandOver decides: set, the
    // queued Type takes over in the same update at position 0; clear, the playing Type simply
    // moves on from 0 to 1.
    const Case cases[] = {
        {"past the end, queued", false, true, true, 1.5f, then, 0},
        {"past the end, nothing queued: restarts", false, true, false, 1.5f, once, 0},
        {"looping, queued, at once", true, true, true, 0, then, 0},
        {"looping, queued, not at once", true, false, true, 0, once, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        once->m_bLoop = c.bLoop;
        once->m_bHandOver = c.bHandOver;
        QvSpriteAnimInst* inst = Place(once, c.fStart);
        // Set after Place and before the single Update, so the update finds this Type already
        // queued.
        if (c.bQueued) inst->m_pNextType = then;
        inst->Update();
        EXPECT_EQ(inst->m_pType, c.pPlaying);
        EXPECT_EQ(inst->m_fPosition, c.fEnd);
        // A hand-over must move the Inst from one Type's count to the other's. A count left behind
        // on the old Type would show here as 1 instead of 0.
        EXPECT_EQ(once->m_iInsts, c.pPlaying == once ? 1 : 0);
        EXPECT_EQ(then->m_iInsts, c.pPlaying == then ? 1 : 0);
        // Both Types live through the whole table, so the Inst must go for the next case to start
        // from counts of zero.
        EXPECT_TRUE(inst->Release());
    }
}

TEST_F(QvSpriteAnimTest, TypesWithoutALoopToWrapByAreRefusedOrLeftAlone) {
    struct FileCase {
        const char* szName;
        std::vector<float> offsets;
    };
    // A loop needs a first and a last frame that differ. With one frame the loop would be zero
    // frames long, and with none there is no last frame to wrap at.
    for (const FileCase& f : {FileCase{"One", {0}}, FileCase{"None", {}}}) {
        SCOPED_TRACE(f.szName);
        m_Messages.clear();
        WriteAnim(f.szName, f.offsets);
        QvSpriteAnimType* t = nullptr;
        EXPECT_FALSE(QvSpriteAnim.LoadType(t, f.szName));
        const std::string path = std::string("Assets/SpriteAnim/") + f.szName + ".spa";
        const std::string why = "frame count " + std::to_string(f.offsets.size()) + " is not 2 to";
        EXPECT_TRUE(HasMessageWith({"[QvSpriteAnim] (Type Load)", path, why})) << AllMessages();
        EXPECT_TRUE(HasMessage(std::string("[QvSpriteAnim] (Type Load) Type \"") + f.szName + "\" load failed!"));
        // LoadType returns false but still hands back a Type, now without frames, which the caller
        // has to release.
        EXPECT_EQ(t->m_iNumFrames, 0);
        EXPECT_EQ(QvTexture.m_iTypeCount, 0) << "no frame's texture is kept";
        EXPECT_TRUE(t->Release());
    }

    // A Type made by CreateType has no frames and was never refused by a loader, so the Inst's own
    // methods must cope with it: Update leaves position and queue alone, and the sprite draws
    // nothing.
    QvSpriteAnimType* made = nullptr;
    ASSERT_TRUE(QvSpriteAnim.CreateType(made, "Made"));
    QvSpriteAnimInst* inst = Place(made, 0.3f);
    inst->Update();
    EXPECT_EQ(inst->m_fPosition, 0.3f);
    EXPECT_EQ(inst->m_fX, 100.0f);
    EXPECT_EQ(inst->m_pNextType, nullptr);
    inst->UpdateSprite();
    // Draws recorded earlier are dropped, so the empty list below speaks for this one Render call.
    Null()->ClearDraws();
    inst->m_pSprite->Render(c_QvBatch2DIdentity);
    EXPECT_TRUE(Null()->Draws().empty());
}

TEST_F(QvSpriteAnimTest, TheFramesQuadHangsFromItsHotSpotAndAFrameWithoutATextureIsNotDrawn) {
    struct Case {
        const char* szWhat;
        int iHotX, iHotY;
        float fScaleX, fScaleY;
        float left, top, right, bottom;
    };
    // The frame's texture is 32 x 32. Left is 100 minus hot spot x times scale, and right is left
    // plus 32 times scale. For the scaled case that is 100 - 16 * 2 = 68 and 68 + 64 = 132, while
    // y runs from 100 - 32 * 0.5 = 84 to 100. A hot spot of 40 lies outside the texture and is
    // used as it is, not clamped.
    const Case cases[] = {
        {"scale 1", 16, 32, 1, 1, 84, 68, 116, 100},
        {"scaled", 16, 32, 2, 0.5f, 68, 84, 132, 100},
        {"hot spot beyond the texture", 40, 0, 1, 1, 60, 100, 92, 132},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // Only the third description begins with 'h', so its other hot spot goes into a file of
        // its own name.
        WriteAnim(c.szWhat[0] == 'h' ? "Beyond" : "Hung", {0, 1}, "Glow", c.iHotX, c.iHotY);
        QvSpriteAnimType* t = Load(c.szWhat[0] == 'h' ? "Beyond" : "Hung");
        QvSpriteAnimInst* inst = Place(t, 0);
        inst->m_fScaleX = c.fScaleX;
        inst->m_fScaleY = c.fScaleY;
        inst->UpdateSprite();
        const QvSpriteType* s = inst->m_pSprite;
        ASSERT_EQ(s->m_iCount, 1);
        EXPECT_EQ(s->m_pTexture, t->GetFrame(0)->m_pTexture);
        const QvSpriteCorner* q = s->m_pQuads[0].m_aCorners;
        // Corners run from top left to top right, bottom right and bottom left. All values are
        // exact in a float, so plain equality is used.
        const float expected[4][2] = {{c.left, c.top}, {c.right, c.top}, {c.right, c.bottom}, {c.left, c.bottom}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(q[k].x, expected[k][0]) << k;
            EXPECT_EQ(q[k].y, expected[k][1]) << k;
        }
        EXPECT_TRUE(inst->Release());
        EXPECT_TRUE(t->Release());
    }

    WriteAnim("Blank", {0, 1}, "NULL");
    QvSpriteAnimType* blank = Load("Blank");
    // Position 0.5 is inside the two frames, so the missing texture alone keeps the quad away. At
    // position 2 the frame itself is missing.
    QvSpriteAnimInst* inst = Place(blank, 0.5f);
    inst->UpdateSprite();
    EXPECT_EQ(inst->m_pSprite->m_iCount, 0);
    inst->m_fPosition = 2.0f; // outside the frames
    inst->UpdateSprite();
    EXPECT_EQ(inst->m_pSprite->m_iCount, 0);
}

TEST_F(QvSpriteAnimTest, TheHeightFollowsTheFramesAndACrossingIsTheNextUpdatesSpan) {
    WriteAnim("Walk", c_Walk);
    QvSpriteAnimInst* inst = Place(Load("Walk"), 2.25f);
    inst->m_fScaleY = 2.0f;
    inst->ApplyFrameHeight();
    // Heights are 10 per frame, so 2.25 lies a quarter of the way from 20 to 30: 22.5, times the y
    // scale 2, is 45. The result replaces the starting y of 100 and is not added to it.
    EXPECT_FLOAT_EQ(inst->m_fY, (20.0f + 0.25f * 10.0f) * 2.0f);
    struct Case {
        float fFrame;
        bool bCrossed;
    };
    inst->m_fPosition = 3.0f;
    // At position 3 and speed 1 the next update covers 3 up to but not including 4. Leaving out
    // the end means a frame landed on exactly is reported by one update, not by two in a row.
    for (const Case& c : {Case{3.0f, true}, Case{3.5f, true}, Case{4.0f, false}, Case{2.9f, false}})
        EXPECT_EQ(inst->IsFrameCrossed(c.fFrame), c.bCrossed) << c.fFrame;
}

TEST_F(QvSpriteAnimTest, TheThreeFilesReadBackAsTheyWereWrittenInBothForms) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        const std::string name = binary ? "KeptBinary" : "KeptText";
        WriteAnim(name.c_str(), {0, 7.5f, 15});
        TestSupport::WriteFileBytes("Assets/SpriteAnim/" + name + ".aux", "1\n0.5 NULL\n2\n0.25 1 2\n1.75 -3 4.5\n");
        // Only writing is switched here. The hand-written files are text, so reading stays in text
        // form until the saved files are read back.
        QvConfig.WriteBinaryAssetData = binary;
        QvSpriteAnimType* t = Load(name.c_str());
        ASSERT_TRUE(t->LoadAuxiliary()) << AllMessages();
        ASSERT_EQ(t->m_iNumSoundEvents, 1);
        ASSERT_EQ(t->m_iNumKeys, 2);
        EXPECT_EQ(t->m_pKeys[1].m_vValue.x, -3.0f);
        QvSpriteAnimInst* inst = Place(t, 1.25f, name.c_str());
        inst->m_fSpeed = -0.5f;
        inst->m_fDX = 3;
        inst->m_fRotation = 0.75f;
        inst->m_fScaleY = 2;
        ASSERT_TRUE(t->Save() && t->SaveAuxiliary() && inst->Save()) << AllMessages();
        const std::string dir = "Assets/SpriteAnim/" + name;
        const std::string files[3] = {TestSupport::ReadFileBytes(dir + ".spa"), TestSupport::ReadFileBytes(dir + ".aux"),
                                      TestSupport::ReadFileBytes(dir + ".spai")};
        // Carriage returns are removed first, so the check is on columns and four decimals, not on
        // line endings.
        if (!binary) {
            std::string aux = files[1];
            std::erase(aux, '\r');
            EXPECT_EQ(aux, "1\n  0.5000 NULL\n\n2\n  0.2500       1.0000       2.0000\n  1.7500      -3.0000       4.5000\n");
        }
        // Inst and Type are released before the second load, so the values checked afterwards come
        // from the saved files.
        ASSERT_TRUE(inst->Release());
        ASSERT_TRUE(t->Release());

        QvConfig.ReadBinaryAssetData = binary;
        QvSpriteAnimType* back = Load(name.c_str());
        ASSERT_TRUE(back->LoadAuxiliary()) << AllMessages();
        QvSpriteAnimInst* again = nullptr;
        ASSERT_TRUE(back->LoadInst(again, name.c_str())) << AllMessages();
        EXPECT_EQ(again->m_fPosition, 1.25f);
        EXPECT_EQ(again->m_fRotation, 0.75f);
        // Saving what was just read must give the same bytes, which also covers fields without a
        // check of their own, such as the speed and the y scale.
        ASSERT_TRUE(back->Save() && back->SaveAuxiliary() && again->Save());
        EXPECT_EQ(TestSupport::ReadFileBytes(dir + ".spa"), files[0]);
        EXPECT_EQ(TestSupport::ReadFileBytes(dir + ".aux"), files[1]);
        EXPECT_EQ(TestSupport::ReadFileBytes(dir + ".spai"), files[2]);
        // The next pass starts from hand-written text again and would misread it with the binary
        // form left on.
        QvConfig.ReadBinaryAssetData = false;
    }
}

} // namespace
