// Light glares on the null device: the Type and Inst files in both forms,
// the parts an Inst makes and remakes, the alpha of the two occlusion
// measurements, the board's corners turned towards the screen centre, the
// visibility that gates measuring and drawing, and the scene's full order.
#include "QvSystem/QvLightGlare/LightFixture.h"

#include <cmath>
#include <cstring>

#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvMesh/QvMesh.h"
#include "QvSystem/QvQuery/QvQuery.h"

using namespace Platform::Graphics;
using namespace LightTest;

namespace {

// The three lines name, in file order, the source mesh, the board's texture and the effect. NULL
// leaves that reference empty, while leaving out a line makes the load fail.
constexpr const char* c_szFloodlight = "Lamp\nGlow\nTwoTechniques\n";

class QvLightGlareTest : public LightFixture {
protected:
    QvLightGlareType* LoadFloodlight() {
        MeshFiles::Write("Assets/LightGlare/Floodlight.lgl", c_szFloodlight);
        QvLightGlareType* t = nullptr;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a pointer. A failed load shows up in the callers as a null Type.
        EXPECT_TRUE(QvLightGlare.LoadType(t, "Floodlight")) << AllMessages();
        return t;
    }
    // A glare of the floodlight whose source sits at the position, in front
    // of the camera unless moved.
    QvLightGlareInst* MakeGlare(QvLightGlareType* t, const QvVec3& at = {0, 0, 100}) {
        QvLightGlareInst* g = nullptr;
        // The Type is tested as well, so a null from LoadFloodlight passed straight in ends as a
        // failed expectation and a null glare, not a crash.
        EXPECT_TRUE(t && t->CreateInst(g, "Glare")) << AllMessages();
        if (!g) return nullptr;
        // The source mesh has a world matrix of its own, apart from m_vPosition. The matrix places
        // what is measured and the position places the board, so a test that wants them together
        // has to set both.
        QvMat4Translation(g->m_pLightSource->m_WorldMatrix, at.x, at.y, at.z);
        g->m_vPosition = at;
        g->m_fSize = 10.0f;
        g->m_fMaxAlpha = 200.0f;
        // The top byte stays 0 because UpdateGlare puts the measured alpha there.
        g->m_uColour = 0x00FFC080u;
        return g;
    }
    // The two measurements with the counts the device answers for each.
    void Measure(QvLightGlareInst* g, uint32_t unoccluded, uint32_t visible) {
        Null()->SetOcclusionAnswer(unoccluded, 2); // the read waits through two "not yet"
        g->MeasureUnoccluded();
        // The answer changes between the two calls, so the two counts can be told apart. This one
        // is ready at once, without a wait.
        Null()->SetOcclusionAnswer(visible, 0);
        g->MeasureVisible();
    }
    // Reads a corner back from the null device's copy of the vertex buffer, to show what was
    // really uploaded. Corners lie 24 bytes apart with the position in the first 12, so corner 2
    // starts at byte 48.
    static QvVec3 VertexPos(const QvBillBoardType* board, int k) {
        QvVec3 p;
        std::memcpy(&p, board->m_pVertBuf->m_pVertBuf->m_Data.data() + 24 * k, 12);
        return p;
    }
    // The colour follows the 12 bytes of the position: corner 3's is at 24 * 3 + 12 = 84.
    static uint32_t VertexColour(const QvBillBoardType* board, int k) {
        uint32_t c;
        std::memcpy(&c, board->m_pVertBuf->m_pVertBuf->m_Data.data() + 24 * k + 12, 4);
        return c;
    }
};

// Loads a hand-written Type and Inst, saves both under a new name in each form and loads them
// back. Reader and writer are so checked against each other, and the text form also against its
// exact bytes.
TEST_F(QvLightGlareTest, TypeAndInstFilesRoundTripInBothForms) {
    QvLightGlareType* t = LoadFloodlight();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->m_pMeshType, nullptr);
    ASSERT_NE(t->m_pTexture, nullptr);
    ASSERT_NE(t->m_pEffect, nullptr);
    EXPECT_STREQ(t->m_pMeshType->m_szName, "Lamp");
    EXPECT_STREQ(t->m_pTexture->m_szName, "Glow");
    EXPECT_STREQ(t->m_pEffect->m_szName, "TwoTechniques");
    // Each of these numbers has an exact float value, which is why the checks below can compare
    // with EXPECT_EQ.
    MeshFiles::Write("Assets/LightGlare/Corner.lgli", "10 -20 30.5\n12.25\n0x00FFEEDD\n");
    QvLightGlareInst* g = nullptr;
    ASSERT_TRUE(t->LoadInst(g, "Corner")) << AllMessages();
    EXPECT_EQ(g->m_vPosition, (QvVec3{10, -20, 30.5f}));
    EXPECT_EQ(g->m_fSize, 12.25f);
    EXPECT_EQ(g->m_uColour, 0x00FFEEDDu);

    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Both flags move together, so a file is read back in the form in which it was written.
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        const char* name = binary ? "FloodlightBinary" : "FloodlightText";
        // Save takes the file name from m_szName. Renaming the loaded objects makes it write new
        // files and leaves Floodlight.lgl as it was.
        QvCopyName(t->m_szName, name);
        QvCopyName(g->m_szName, name);
        ASSERT_TRUE(t->Save()) << AllMessages();
        ASSERT_TRUE(g->Save()) << AllMessages();
        // The old name goes back before the load. With the new name still on t, LoadType could
        // find t by that name and hand it back without reading the file.
        QvCopyName(t->m_szName, "Floodlight");
        if (!binary) {
            EXPECT_EQ(ReadText("Assets/LightGlare/FloodlightText.lgl"), "Lamp\r\nGlow\r\nTwoTechniques\r\n");
            // Each number is set to the right in 12 columns with four decimals, with one space
            // between neighbours, and lines end in CR LF.
            EXPECT_EQ(ReadText("Assets/LightGlare/FloodlightText.lgli"),
                      "     10.0000     -20.0000      30.5000\r\n     12.2500\r\n0x00FFEEDD\r\n");
        }
        QvLightGlareType* back = nullptr;
        ASSERT_TRUE(QvLightGlare.LoadType(back, name)) << AllMessages();
        ASSERT_NE(back, t) << "loaded from the file";
        // The pointers themselves are equal: the names in the file lead to the mesh, texture and
        // effect already loaded, not to second copies.
        EXPECT_EQ(back->m_pMeshType, t->m_pMeshType);
        EXPECT_EQ(back->m_pTexture, t->m_pTexture);
        EXPECT_EQ(back->m_pEffect, t->m_pEffect);
        QvLightGlareInst* again = nullptr;
        ASSERT_TRUE(back->LoadInst(again, name)) << AllMessages();
        EXPECT_EQ(again->m_vPosition, g->m_vPosition);
        EXPECT_EQ(again->m_fSize, g->m_fSize);
        EXPECT_EQ(again->m_uColour, g->m_uColour);
    }
}

// A wrong Type file must fail as a whole: one bad reference among three, or a missing line, is
// enough. Three NULLs are a valid file.
TEST_F(QvLightGlareTest, FilesThatCannotBeReadFailTheirLoad) {
    struct Case {
        const char* szWhat;
        const char* szText; // null: no file
        bool bLoads;
        const char* szMessage; // one that must be there, or null
    };
    // The order of the rows matters: each file is named after its row's index, and the code after
    // the loop looks up the last row as Case4.
    const Case cases[] = {
        {"no file", nullptr, false, "[QvLightGlare] (Type Load) Type \"Case0\" load failed!"},
        {"a source mesh that is not there", "Nowhere\nNULL\nNULL\n", false, nullptr},
        {"a texture that is not there", "Lamp\nNoTexture\nNULL\n", false, nullptr},
        {"a field short", "Lamp\nGlow\n", false, nullptr},
        {"no references at all", "NULL\nNULL\nNULL\n", true, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        const std::string name = "Case" + std::to_string(n++);
        if (c.szText) MeshFiles::Write("Assets/LightGlare/" + name + ".lgl", c.szText);
        // Cleared for each row, so that a message left by an earlier one cannot satisfy the check.
        m_Messages.clear();
        QvLightGlareType* t = nullptr;
        EXPECT_EQ(QvLightGlare.LoadType(t, name.c_str()), c.bLoads) << AllMessages();
        if (c.szMessage) {
            EXPECT_TRUE(HasMessage(c.szMessage)) << AllMessages();
        }
    }
    // Case4 is the row of NULLs, the only one that loads. It gives a valid Type on which to try an
    // Inst file that is not there.
    QvLightGlareType* t = QvLightGlare.FindType("Case4");
    ASSERT_NE(t, nullptr);
    QvLightGlareInst* g = nullptr;
    m_Messages.clear();
    EXPECT_FALSE(t->LoadInst(g, "Gone"));
    EXPECT_TRUE(HasMessage("[QvLightGlare] (Inst Load) Inst \"Gone\" load failed!")) << AllMessages();
}

// Follows the parts of one Inst by name, count and reference: made with the Inst, replaced when
// its Type changes, and gone when it is released.
TEST_F(QvLightGlareTest, AnInstOwnsPartsMadeFromItsTypeAndMadeAnewOnASwitch) {
    QvLightGlareType* t = LoadFloodlight();
    ASSERT_NE(t, nullptr);
    // Noted before the Inst exists, so the board's own reference shows as one more than this and
    // its loss as a return to it.
    const int32_t textureRefs = t->m_pTexture->m_iRefs;
    QvLightGlareInst* g = MakeGlare(t);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->m_bShown);
    EXPECT_TRUE(g->m_bVisible);
    ASSERT_NE(g->m_pQuery, nullptr);
    EXPECT_STREQ(g->m_pQuery->m_szName, "Occlusion QvQuery Type (for QvLightGlare Inst \"Glare\")");
    EXPECT_EQ(g->m_pQuery->m_eType, QUERYTYPE_OCCLUSION);
    EXPECT_STREQ(g->m_pLightSource->m_szName, "LightSource QvMesh Inst (for QvLightGlare Inst \"Glare\")");
    EXPECT_EQ(g->m_pLightSource->m_pType, t->m_pMeshType);
    const QvBillBoardType* b = g->m_pBoard;
    EXPECT_STREQ(b->m_szName, "LightGlare QvBillBoard Type (for QvLightGlare Inst \"Glare\")");
    EXPECT_EQ(b->m_iCapacity, 1);
    EXPECT_EQ(b->m_iActive, 1);
    EXPECT_EQ(b->m_uDestBlend, (uint32_t)BLEND_INVSRCALPHA);
    EXPECT_EQ(b->m_pTexture, t->m_pTexture);
    EXPECT_EQ(b->m_pEffect, t->m_pEffect);
    EXPECT_EQ(t->m_pTexture->m_iRefs, textureRefs + 1) << "the board holds a reference of its own";
    const QvVec2 tex[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(b->m_pBoards[0].m_aCorners[k].m_vTex, tex[k]) << k;

    EXPECT_FALSE(t->Release()) << "an Inst remains";
    EXPECT_TRUE(HasMessage("[QvLightGlare] (Type Release) Type \"Floodlight\" still has 1 instances! - Release failed!"))
        << AllMessages();
    // The refused Release above still counted the reference down. It is put back by hand so that
    // the Release after the switch has one to give up.
    ++t->m_iRefs;

    // Another Type without a source: the parts are made anew from it.
    MeshFiles::Write("Assets/LightGlare/Bare.lgl", "NULL\nNULL\nTwoTechniques\n");
    QvLightGlareType* bare = nullptr;
    ASSERT_TRUE(QvLightGlare.LoadType(bare, "Bare")) << AllMessages();
    ASSERT_TRUE(g->SetLightGlareType(bare));
    EXPECT_EQ(t->m_iInsts, 0);
    EXPECT_EQ(bare->m_iInsts, 1);
    // The Inst keeps a source mesh Inst even when its Type names no mesh; only that mesh Inst's
    // m_pType is null. MakeGlare relies on this when it sets the matrix of a glare without a
    // source.
    EXPECT_EQ(g->m_pLightSource->m_pType, nullptr);
    EXPECT_EQ(g->m_pBoard->m_pTexture, nullptr);
    EXPECT_EQ(t->m_pTexture->m_iRefs, textureRefs) << "the old board's reference went with it";
    // One of each kind means that the new parts took the place of the old ones and did not join
    // them.
    EXPECT_EQ(QvQuery.m_iTypeCount, 1);
    EXPECT_EQ(QvBillBoard.m_iTypeCount, 1);
    EXPECT_EQ(QvMesh.m_iInstCount, 1);
    // The same call that was refused earlier succeeds now, because the Inst has moved to the other
    // Type.
    EXPECT_TRUE(t->Release());

    ASSERT_TRUE(g->Release());
    EXPECT_EQ(QvQuery.m_iTypeCount, 0);
    EXPECT_EQ(QvBillBoard.m_iTypeCount, 0);
    EXPECT_EQ(QvMesh.m_iInstCount, 0);
    EXPECT_EQ(bare->m_iInsts, 0);
}

// Fails the creation at two different parts in turn, and checks that the parts already made are
// undone and that the caller's pointer and the counts show no Inst.
TEST_F(QvLightGlareTest, APartThatCannotBeMadeFailsTheCreationQuietly) {
    QvLightGlareType* t = LoadFloodlight();
    ASSERT_NE(t, nullptr);
    m_Messages.clear();
    // A countdown of 1 makes the very next query creation fail.
    NullSettings().FailCountdown[(int)NullFailure::CreateQuery] = 1;
    QvLightGlareInst* g = nullptr;
    EXPECT_FALSE(t->CreateInst(g, "NoQuery"));
    EXPECT_EQ(g, nullptr);
    EXPECT_EQ(QvLightGlare.m_iInstCount, 0);
    EXPECT_EQ(t->m_iInsts, 0);
    // Only messages with this kind's tag are counted, so a part may still report its own failure.
    EXPECT_EQ(CountMessagesWith("[QvLightGlare]"), 0) << AllMessages();
    // Query creation works again, so this time the failure comes later, at the board's vertex
    // buffer, when there is already a query to give back.
    NullSettings().FailCountdown[(int)NullFailure::CreateBuffer] = 1;
    EXPECT_FALSE(t->CreateInst(g, "NoBoard"));
    EXPECT_EQ(QvQuery.m_iTypeCount, 0) << "the query made first went with the Inst";
    EXPECT_EQ(QvMesh.m_iInstCount, 0);
    EXPECT_EQ(CountMessagesWith("[QvLightGlare]"), 0) << AllMessages();
}

TEST_F(QvLightGlareTest, TheAlphaFollowsTheShareOfTheSourceSeen) {
    QvLightGlareInst* g = MakeGlare(LoadFloodlight());
    ASSERT_NE(g, nullptr);
    struct Case {
        const char* szWhat;
        uint32_t uUnoccluded, uVisible;
        float fMaxAlpha;
        uint32_t uAlpha;
    };
    // The alpha is the maximum times visible / unoccluded, cut to a whole number: 200 * 200 / 400
    // = 100 and 255 * 1 / 3 = 85. With an unoccluded count of 0 it is 0 even when 7 pixels were
    // seen, where a plain division would give infinity.
    const Case cases[] = {
        {"fully visible: the maximum", 400, 400, 200.0f, 200},
        {"half hidden: half", 400, 200, 200.0f, 100},
        {"a third seen: truncated", 3, 1, 255.0f, 85},
        {"hidden", 400, 0, 200.0f, 0},
        {"nothing unoccluded gives 0, not a division by it", 0, 0, 200.0f, 0},
        {"nothing unoccluded but pixels seen", 0, 7, 255.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        g->m_fMaxAlpha = c.fMaxAlpha;
        Measure(g, c.uUnoccluded, c.uVisible);
        EXPECT_EQ(g->m_uUnoccludedCount, c.uUnoccluded);
        EXPECT_EQ(g->m_uVisibleCount, c.uVisible);
        g->UpdateGlare();
        // The alpha sits above the unchanged colour: 100 is 0x64, so the half hidden row expects
        // 0x64FFC080.
        const uint32_t colour = (c.uAlpha << 24) | 0x00FFC080u;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(g->m_pBoard->m_pBoards[0].m_aCorners[k].m_uColour, colour) << k;
            // The corner's field alone would not show that UpdateGlare also fills the vertex
            // buffer, and the buffer is what gets drawn.
            EXPECT_EQ(VertexColour(g->m_pBoard, k), colour) << "the board's buffer, corner " << k;
        }
    }
}

// Both measurements draw the source mesh, so the first one must leave no trace in the picture. The
// draw records show the states at each draw, and the device shows what is left behind.
TEST_F(QvLightGlareTest, TheFirstMeasurementDrawsIntoNothingButDepthAndTheSecondNormally) {
    QvLightGlareInst* g = MakeGlare(LoadFloodlight());
    ASSERT_NE(g, nullptr);
    Null()->ClearDraws();
    Null()->ClearCalls();
    Measure(g, 50, 20);
    ASSERT_EQ(Null()->Draws().size(), 2u) << AllMessages();
    // The source's material does not blend: the colour mask alone keeps its colour out.
    const NullDrawRecord& first = Null()->Draws()[0];
    EXPECT_EQ(first.RenderStates[RS_COLORWRITEENABLE], 0u);
    // ZERO and ONE keep the target as it is: the source's colour times 0 plus the target's times
    // 1.
    EXPECT_EQ(first.RenderStates[RS_SRCBLEND], (uint32_t)BLEND_ZERO);
    EXPECT_EQ(first.RenderStates[RS_DESTBLEND], (uint32_t)BLEND_ONE);
    EXPECT_EQ(first.World.m[3][2], 100.0f) << "the source at its world matrix";
    const NullDrawRecord& second = Null()->Draws()[1];
    EXPECT_EQ(second.RenderStates[RS_COLORWRITEENABLE], 0xFu);
    EXPECT_EQ(second.RenderStates[RS_SRCBLEND], (uint32_t)BLEND_SRCALPHA);
    EXPECT_EQ(second.RenderStates[RS_DESTBLEND], (uint32_t)BLEND_INVSRCALPHA);
    uint32_t src = 0, dest = 0;
    // Asked of the device itself and not of a draw record: the blending must be back to normal
    // after measuring, or the next thing drawn would inherit it.
    QvGraph9.m_pD3DDevice->GetRenderState(RS_SRCBLEND, &src);
    QvGraph9.m_pD3DDevice->GetRenderState(RS_DESTBLEND, &dest);
    EXPECT_EQ(src, (uint32_t)BLEND_SRCALPHA);
    EXPECT_EQ(dest, (uint32_t)BLEND_INVSRCALPHA);
}

TEST_F(QvLightGlareTest, TheBoardIsASquareTurnedTowardsTheScreenCentre) {
    QvLightGlareInst* g = MakeGlare(LoadFloodlight());
    ASSERT_NE(g, nullptr);
    // One measurement with equal counts gives the full alpha. The rows below change only the
    // position, so it need not be repeated.
    Measure(g, 10, 10);
    struct Case {
        const char* szWhat;
        QvVec3 vAt; // the camera looks along +z with x right and y up
        QvVec2 aCorners[4];
    };
    // The board's own right-hand side, corners 1 and 2, points at the screen centre. Left of the
    // centre that is already so. Above the centre the side must point down, so corners 1 and 2
    // become {10, -10} and {-10, -10}. MakeGlare's size of 10 is half a side, hence offsets of 10
    // each way.
    const Case cases[] = {
        {"left of the centre: upright", {-40, 0, 100}, {{-10, 10}, {10, 10}, {10, -10}, {-10, -10}}},
        {"exactly on the centre: upright too, with no division by 0", {0, 0, 100},
         {{-10, 10}, {10, 10}, {10, -10}, {-10, -10}}},
        {"right of the centre: turned half round", {40, 0, 100}, {{10, -10}, {-10, -10}, {-10, 10}, {10, 10}}},
        {"above the centre: turned a quarter", {0, 40, 100}, {{10, 10}, {10, -10}, {-10, -10}, {-10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        g->m_vPosition = c.vAt;
        g->UpdateGlare();
        const QvBoard& board = g->m_pBoard->m_pBoards[0];
        EXPECT_EQ(board.m_vCentre, c.vAt);
        for (int k = 0; k < 4; ++k) {
            const QvVec3& o = board.m_aCorners[k].m_vOffset;
            // The turned offsets may carry rounding, so x and y have a tolerance. The turn stays
            // within the board's plane, so z is exactly 0.
            EXPECT_NEAR(o.x, c.aCorners[k].x, 1e-4f) << k;
            EXPECT_NEAR(o.y, c.aCorners[k].y, 1e-4f) << k;
            EXPECT_EQ(o.z, 0.0f) << k;
            const QvVec3 p = VertexPos(g->m_pBoard, k);
            // The camera's axes are the world's, so a corner in the buffer is simply the centre
            // plus its offset: at {40, 0, 100} corner 0 lands on {50, -10, 100}.
            EXPECT_NEAR(p.x, c.vAt.x + c.aCorners[k].x, 1e-3f) << "faced to the camera, corner " << k;
            EXPECT_NEAR(p.y, c.vAt.y + c.aCorners[k].y, 1e-3f) << k;
            EXPECT_NEAR(p.z, c.vAt.z, 1e-3f) << k;
        }
    }
}

// Runs the scene's four glare walks one by one for each reason a glare may be left out, and counts
// the draws of each stage.
TEST_F(QvLightGlareTest, OnlyAVisibleGlareMeasuresAndDraws) {
    QvLightGlareType* t = LoadFloodlight();
    MeshFiles::Write("Assets/LightGlare/Sourceless.lgl", "NULL\nGlow\nNULL\n");
    QvLightGlareType* sourceless = nullptr;
    ASSERT_TRUE(QvLightGlare.LoadType(sourceless, "Sourceless")) << AllMessages();
    struct Case {
        const char* szWhat;
        QvLightGlareType* pType;
        bool bShown;
        QvVec3 vAt;
        bool bVisible;
    };
    const Case cases[] = {
        {"in front", t, true, {0, 0, 100}, true},
        {"hidden", t, false, {0, 0, 100}, false},
        {"behind the camera", t, true, {0, 0, -100}, false},
        {"beyond the view distance", t, true, {0, 0, 2000}, false},
        {"no source to measure", sourceless, true, {0, 0, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        QvLightGlareInst* g = MakeGlare(c.pType, c.vAt);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(m_pScene->AddLightGlareInst(g));
        g->m_bShown = c.bShown;
        // 5 is a marker that differs from the 40 the device will answer, so the counts tell
        // whether a measurement took place.
        g->m_uUnoccludedCount = g->m_uVisibleCount = 5;
        Null()->ClearDraws();
        // This walk has to come first: it sets m_bVisible, on which the two measuring walks and
        // the drawing walk depend.
        QvScene.Walk(QvSceneWalk_GlareVisibility);
        EXPECT_EQ(g->m_bVisible, c.bVisible);
        Null()->SetOcclusionAnswer(40, 0);
        QvScene.Walk(QvSceneWalk_GlareFirstQuery);
        QvScene.Walk(QvSceneWalk_GlareSecondQuery);
        EXPECT_EQ(g->m_uUnoccludedCount, c.bVisible ? 40u : 5u) << "the last measurement stays";
        g->UpdateGlare();
        // Noted between measuring and drawing, so the source's two draws and the board's one are
        // counted apart.
        const size_t measured = Null()->Draws().size();
        QvScene.Walk(QvSceneWalk_Glares);
        EXPECT_EQ(measured, c.bVisible ? 2u : 0u);
        EXPECT_EQ(Null()->Draws().size() - measured, c.bVisible ? 1u : 0u) << "the board";
        // The glare leaves the scene at the end of each row, or the next row's walks would reach
        // it too and spoil the counts.
        ASSERT_TRUE(m_pScene->RemoveLightGlareInst(g));
        ASSERT_TRUE(g->Release());
    }
}

// The places of the draws in the record give the order: source, wall, source again, board, beam.
// Measuring before the wall gives the unoccluded count and measuring after it the visible one, so
// neither can move across the geometry.
TEST_F(QvLightGlareTest, TheFullSceneRenderMeasuresBeforeAndAfterTheGeometryAndDrawsTheBoardWithoutDepth) {
    QvLightGlareInst* g = MakeGlare(LoadFloodlight());
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(m_pScene->AddLightGlareInst(g));
    QvMeshInst* wall = nullptr;
    // The wall uses the same mesh as the source, so only the depth in the world matrix, 50 against
    // 100, tells their draws apart.
    ASSERT_TRUE(g->m_pType->m_pMeshType->CreateInst(wall, "Wall"));
    QvMat4Translation(wall->m_WorldMatrix, 0, 0, 50);
    ASSERT_TRUE(m_pScene->AddMeshInst(wall));
    MeshFiles::Write("Assets/LightBeam/Ray.lbm", "NULL\nNULL\n");
    QvLightBeamType* rayType = nullptr;
    ASSERT_TRUE(QvLightBeam.LoadType(rayType, "Ray")) << AllMessages();
    QvLightBeamInst* ray = nullptr;
    ASSERT_TRUE(rayType->CreateInst(ray, "Ray"));
    ray->m_vStart = {-50, 0, 300};
    ray->m_vVector = {100, 0, 0};
    ray->m_fHalfWidth = 5.0f;
    ray->m_fStartAlpha = ray->m_fEndAlpha = 255.0f;
    ray->UpdateBeam();
    ASSERT_TRUE(m_pScene->AddLightBeamInst(ray));
    // The board shows what the last UpdateGlare put into it, so it is filled before the render.
    // What the render measures reaches the board only with the next update.
    g->UpdateGlare();

    Null()->ClearDraws();
    m_pScene->Render();
    const auto& draws = Null()->Draws();
    ASSERT_EQ(draws.size(), 5u) << AllMessages();
    EXPECT_EQ(draws[0].World.m[3][2], 100.0f) << "the source, before the geometry";
    EXPECT_EQ(draws[0].RenderStates[RS_SRCBLEND], (uint32_t)BLEND_ZERO);
    EXPECT_EQ(draws[1].World.m[3][2], 50.0f) << "the wall";
    EXPECT_EQ(draws[2].World.m[3][2], 100.0f) << "the source again, after the geometry";
    EXPECT_EQ(draws[2].RenderStates[RS_SRCBLEND], (uint32_t)BLEND_SRCALPHA);
    EXPECT_EQ(draws[3].Streams[0].pBuffer, g->m_pBoard->m_pVertBuf->m_pVertBuf) << "the board";
    // Without the depth test the wall in front does not cut the board; how much of the source is
    // hidden shows in the alpha alone.
    EXPECT_EQ(draws[3].RenderStates[RS_ZENABLE], 0u);
    EXPECT_EQ(draws[4].RenderStates[RS_DESTBLEND], (uint32_t)BLEND_ONE) << "the beam, last";
    // The depth test is on again for the beam, so the board's setting has not leaked into what is
    // drawn after it.
    EXPECT_EQ(draws[4].RenderStates[RS_ZENABLE], 1u);
    ASSERT_TRUE(m_pScene->RemoveMeshInst(wall));
    ASSERT_TRUE(wall->Release());
}

} // namespace
