/*
 * Fills the DebugDraw collector with lines and texts and checks what it keeps and what it hands to
 * the backend. Within a frame the Add calls queue entries in lists of fixed size, Update passes on
 * the texts tied to players and the ball, Render draws the lines, and BeginFrame empties the
 * lists. Match() supplies the shown models, their positions and the camera that those texts depend
 * on. DebugDraw is one global object, so the tests call BeginFrame wherever earlier entries would
 * disturb a count. The last test covers the profile section tables and how their bars are made and
 * released.
 */
#include "Application/Debug/DebugDraw.h"
#include "Application/Debug/ProfileSections.h"
#include "DebugFixture.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvLine2D/QvLine2D.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

#include <cmath>
#include <string>

namespace {

using DebugTest::DebugFixture;
using DebugTest::Match;

class DebugDrawTest : public DebugFixture {};

TEST_F(DebugDrawTest, SwitchedOffNothingIsQueuedOrDrawn) {
    // Both models are shown, so the empty lists below are due to the switch and not to the rule
    // that hidden models take no text.
    Match().abShown[0][0] = true;
    Match().bBallShown = true;
    DebugDraw.SetEnabled(false);
    DebugDraw.AddLine({0, 0, 0}, {1, 1, 1}, 1);
    DebugDraw.AddRect({0, 0, 0}, {1, 1, 1}, 1);
    DebugDraw.AddVerticalRect({0, 0, 0}, {1, 1, 1}, 1);
    DebugDraw.AddCircle({0, 0, 0}, 100, 1);
    DebugDraw.AddVerticalCircle({0, 0, 0}, 100, 1);
    DebugDraw.AddLine2D({0, 0}, {1, 1}, 1);
    DebugDraw.AddRect2D({0, 0}, {1, 1}, 1);
    DebugDraw.AddScreenText(1, "x");
    DebugDraw.AddHelpText(1, "x");
    DebugDraw.AddPlayerText(0, 0, 1, "x");
    DebugDraw.AddBallText(1, "x");
    // This call bypasses the lists and goes straight to the backend, so only the empty m_Texts
    // below can show that it was suppressed.
    DebugDraw.DrawTextAt({0, 0, 0}, 0, 1, "x");
    EXPECT_EQ(DebugDraw.Get3DLineCount(), 0);
    EXPECT_EQ(DebugDraw.Get2DLineCount(), 0);
    EXPECT_EQ(DebugDraw.GetInfoTextCount(), 0);
    EXPECT_EQ(DebugDraw.GetHelpTextCount(), 0);
    EXPECT_EQ(DebugDraw.GetPlayerText(0, 0).m_iCount, 0);
    EXPECT_EQ(DebugDraw.GetBallText().m_iCount, 0);
    DebugDraw.Update();
    DebugDraw.Render();
    EXPECT_EQ(m_Backend.m_iUpdates, 0);
    EXPECT_EQ(m_Backend.m_iRenders, 0);
    EXPECT_TRUE(m_Backend.m_Texts.empty());

    // Switched off, only the font is made.
    ASSERT_TRUE(DebugDraw.InitAssets());
    EXPECT_TRUE(m_Backend.m_bHasFont);
    EXPECT_FALSE(m_Backend.m_bHasLineTypes);
}

TEST_F(DebugDrawTest, AssetsAreMadeWhileEnabledAndAFailureIsAnswered) {
    ASSERT_TRUE(DebugDraw.InitAssets());
    EXPECT_TRUE(m_Backend.m_bHasFont);
    EXPECT_TRUE(m_Backend.m_bHasLineTypes);
    ASSERT_NE(m_Backend.m_pLines2D, nullptr);
    EXPECT_STREQ(m_Backend.m_pLines2D->m_szName, "FsDebug");
    // 1024 here and 16384 for the 3D kind equal the most lines the collector queues per frame, so
    // a full list fits. Changing one limit means changing the other.
    EXPECT_EQ(m_Backend.m_pLines2D->m_iCapacity, 1024);
    EXPECT_STREQ(m_Backend.m_pLines2D->m_pEffect->m_szName, "SM2_2D_VertCol");
    ASSERT_NE(m_Backend.m_pLines3D, nullptr);
    EXPECT_STREQ(m_Backend.m_pLines3D->m_szName, "FsDebug");
    EXPECT_EQ(m_Backend.m_pLines3D->m_iCapacity, 16384);
    EXPECT_STREQ(m_Backend.m_pLines3D->m_pEffect->m_szName, "SM2_3D_VertCol");
    DebugDraw.ReleaseAssets();
    EXPECT_FALSE(m_Backend.m_bHasFont);
    EXPECT_EQ(m_Backend.m_pLines2D, nullptr);
    EXPECT_EQ(m_Backend.m_pLines3D, nullptr);
    // Releasing must also take the line kinds out of their global registries, or each new
    // InitAssets would add to them.
    EXPECT_EQ(QvLine2D.m_iTypeCount, 0);
    EXPECT_EQ(QvLine.m_iTypeCount, 0);

    // The fixture's backend now refuses to make the line kinds, and InitAssets has to pass that
    // failure on.
    m_Backend.m_bFailLineTypes = true;
    EXPECT_FALSE(DebugDraw.InitAssets());
}

TEST_F(DebugDrawTest, FullListsIgnoreFurtherEntriesUntilTheNextFrame) {
    for (int i = 0; i < 1025; ++i) DebugDraw.AddLine2D({(float)i, 0}, {0, 0}, 1);
    for (int i = 0; i < 16385; ++i) DebugDraw.AddLine({(float)i, 0, 0}, {0, 0, 0}, 1);
    EXPECT_EQ(DebugDraw.Get2DLineCount(), 1024);
    EXPECT_EQ(DebugDraw.Get3DLineCount(), 16384);
    EXPECT_EQ(DebugDraw.Get2DLine(1023).m_vFrom.x, 1023.0f) << "the first ones are kept";
    // Shapes made of several lines stop at the same limit.
    DebugDraw.AddCircle({0, 0, 0}, 1000, 1);
    DebugDraw.AddRect2D({0, 0}, {1, 1}, 1);
    EXPECT_EQ(DebugDraw.Get3DLineCount(), 16384);
    EXPECT_EQ(DebugDraw.Get2DLineCount(), 1024);

    // Each text list holds 64 entries, numbers 0 to 63, so the 65th of each kind is ignored.
    for (int i = 0; i < 65; ++i) {
        DebugDraw.AddScreenText(1, "info %d", i);
        DebugDraw.AddHelpText(1, "help %d", i);
    }
    EXPECT_EQ(DebugDraw.GetInfoTextCount(), 64);
    EXPECT_EQ(DebugDraw.GetHelpTextCount(), 64);
    EXPECT_STREQ(DebugDraw.GetInfoText(63).m_szText, "info 63");

    // A player takes text only while its model is shown.
    Match().abShown[1][4] = true;
    for (int i = 0; i < 33; ++i) DebugDraw.AddPlayerText(1, 4, 1, "%d", i);
    EXPECT_EQ(DebugDraw.GetPlayerText(1, 4).m_iCount, 32);
    // The first index runs from 0 to 1 and the second from 0 to 4. Anything outside is ignored
    // rather than written past the table.
    DebugDraw.AddPlayerText(2, 0, 1, "out of range");
    DebugDraw.AddPlayerText(0, 5, 1, "out of range");
    DebugDraw.AddPlayerText(0, 0, 1, "model not shown");
    EXPECT_EQ(DebugDraw.GetPlayerText(0, 0).m_iCount, 0);

    // 127 characters are kept.
    DebugDraw.BeginFrame();
    DebugDraw.AddScreenText(1, "%s", std::string(300, 'x').c_str());
    EXPECT_EQ(std::string(DebugDraw.GetInfoText(0).m_szText), std::string(127, 'x'));

    DebugDraw.BeginFrame();
    EXPECT_EQ(DebugDraw.Get2DLineCount(), 0);
    EXPECT_EQ(DebugDraw.Get3DLineCount(), 0);
    EXPECT_EQ(DebugDraw.GetHelpTextCount(), 0);
    EXPECT_EQ(DebugDraw.GetPlayerText(1, 4).m_iCount, 0);
    // After the reset a list that had been full accepts entries again.
    DebugDraw.AddLine2D({0, 0}, {1, 1}, 1);
    EXPECT_EQ(DebugDraw.Get2DLineCount(), 1);
}

TEST_F(DebugDrawTest, CirclesAndRectanglesAreMadeOfLines) {
    // The counts fit one segment per 20 units of circumference, rounded down, with at least six.
    // Radius 100 gives 628 / 20 = 31, radius 1000 gives 314, and radius 19 would give 5 and is
    // raised to 6. Zero, negative and NaN radii end at six too, so a bad radius can neither loop
    // for long nor divide by zero.
    struct SCase {
        float radius;
        int segments;
    } cases[] = {{1, 6}, {19, 6}, {20, 6}, {100, 31}, {1000, 314}, {0, 6}, {-5, 6}, {NAN, 6}};
    for (const SCase& c : cases) {
        DebugDraw.BeginFrame();
        DebugDraw.AddCircle({10, 20, 30}, c.radius, 0xFF00FF00);
        EXPECT_EQ(DebugDraw.Get3DLineCount(), c.segments) << c.radius;
    }

    DebugDraw.BeginFrame();
    DebugDraw.AddCircle({10, 20, 30}, 100, 0xFF00FF00);
    const SDebugLine3D& first = DebugDraw.Get3DLine(0);
    // The circle starts at angle zero, so its first point is the centre plus the radius along x:
    // 10 + 100 = 110.
    EXPECT_EQ(first.m_vFrom.x, 110.0f);
    EXPECT_EQ(first.m_vFrom.y, 20.0f);
    EXPECT_EQ(first.m_uFromColour, 0xFF00FF00u);
    EXPECT_EQ(first.m_uToColour, 0xFF00FF00u);
    const SDebugLine3D& last = DebugDraw.Get3DLine(30);
    EXPECT_NEAR(last.m_vTo.x, 110.0f, 1e-3);
    EXPECT_NEAR(last.m_vTo.y, 20.0f, 1e-3);
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(DebugDraw.Get3DLine(i).m_vFrom.z, 30.0f);
        // Compared exactly: each line must start on the very point where the one before ended, so
        // no gaps appear.
        if (i) {
            EXPECT_EQ(DebugDraw.Get3DLine(i).m_vFrom.x, DebugDraw.Get3DLine(i - 1).m_vTo.x);
        }
    }

    DebugDraw.BeginFrame();
    DebugDraw.AddVerticalCircle({10, 20, 30}, 100, 1);
    ASSERT_EQ(DebugDraw.Get3DLineCount(), 31);
    // This circle stands in the plane x = 10 and starts along y, at 20 + 100 = 120.
    EXPECT_EQ(DebugDraw.Get3DLine(0).m_vFrom.y, 120.0f);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(DebugDraw.Get3DLine(i).m_vTo.x, 10.0f);

    DebugDraw.BeginFrame();
    DebugDraw.AddRect({0, 0, 5}, {10, 20, 99}, 1);
    ASSERT_EQ(DebugDraw.Get3DLineCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(DebugDraw.Get3DLine(i).m_vFrom.z, 5.0f) << "at the first corner's height";
        EXPECT_EQ(DebugDraw.Get3DLine(i).m_vTo.z, 5.0f);
    }
    EXPECT_EQ(DebugDraw.Get3DLine(1).m_vTo.x, 10.0f);
    EXPECT_EQ(DebugDraw.Get3DLine(1).m_vTo.y, 20.0f);

    DebugDraw.BeginFrame();
    DebugDraw.AddVerticalRect({7, -5, 0}, {99, 5, 40}, 1);
    ASSERT_EQ(DebugDraw.Get3DLineCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(DebugDraw.Get3DLine(i).m_vFrom.x, 7.0f) << "in the plane of the first x";
    EXPECT_EQ(DebugDraw.Get3DLine(1).m_vTo.y, 5.0f);
    EXPECT_EQ(DebugDraw.Get3DLine(1).m_vTo.z, 40.0f);
}

TEST_F(DebugDrawTest, ScreenColumnsAndLinesReachTheBackend) {
    // The backend's line kinds must exist before Render can put the queued lines into them.
    ASSERT_TRUE(DebugDraw.InitAssets());
    DebugDraw.AddScreenText(0xFF0000FF, "first %d", 1);
    DebugDraw.AddScreenText(0xFF0000FF, "second");
    DebugDraw.AddHelpText(2, "old");
    DebugDraw.AddHelpText(3, "new");
    DebugDraw.AddLine({1, 2, 3}, {4, 5, 6}, 7);
    DebugDraw.AddLine2D({1, 2}, {3, 4}, 8);
    DebugDraw.Update();
    // Placed between Update and Render, so the recorded draws are those of Render alone.
    Null()->ClearDraws();
    DebugDraw.Render();
    EXPECT_EQ(m_Backend.m_iUpdates, 1);
    EXPECT_EQ(m_Backend.m_iRenders, 1);
    // The screen line through the 2D line kind, then the world line through
    // the line kind, both at the identity.
    const QvLine2DType* screen = m_Backend.m_pLines2D;
    ASSERT_EQ(screen->m_iCount, 1);
    EXPECT_EQ(screen->m_pLines[0].m_aEnds[1].y, 4.0f);
    EXPECT_EQ(screen->m_pLines[0].m_aEnds[0].colour, 8u);
    const QvLineType* lines = m_Backend.m_pLines3D;
    ASSERT_EQ(lines->m_iActive, 1);
    EXPECT_EQ(lines->m_pLines[0].m_B.m_vPos.z, 6.0f);
    EXPECT_EQ(lines->m_pLines[0].m_A.m_uColour, 7u);
    ASSERT_EQ(Null()->Draws().size(), 2u);
    // Each kind is drawn in one call holding its single line. Row 3 of the world matrix is the
    // translation, so a zero there means the lines were not moved.
    for (const auto& draw : Null()->Draws()) {
        EXPECT_EQ(draw.Call.eType, Platform::Graphics::PT_LINELIST);
        EXPECT_EQ(draw.Call.uPrimitiveCount, 1u);
        EXPECT_EQ(draw.World.m[3][2], 0.0f);
    }
    // The vertex buffer tells the two draws apart and proves that the screen line came first.
    EXPECT_EQ(Null()->Draws()[0].Streams[0].pBuffer, screen->m_pVertBuf->m_pVertBuf);

    ASSERT_EQ(m_Backend.m_Texts.size(), 4u);
    auto& t = m_Backend.m_Texts;
    EXPECT_EQ(t[0].text, "first 1");
    EXPECT_EQ(t[0].x, 780.0f);
    // The info column starts at the top and grows down 16 per line: 4, then 20.
    EXPECT_EQ(t[0].y, 4.0f);
    EXPECT_EQ(t[0].size, 16.0f);
    EXPECT_EQ(t[1].y, 20.0f);
    EXPECT_EQ(t[2].text, "old");
    EXPECT_EQ(t[2].x, 20.0f);
    // The help column is anchored at the bottom. Its newest line sits at 732 and each older one 16
    // higher, so the older of two is at 716.
    EXPECT_EQ(t[2].y, 716.0f);
    EXPECT_EQ(t[3].text, "new");
    EXPECT_EQ(t[3].y, 732.0f) << "the newest help line is at the bottom";
    EXPECT_EQ(t[3].colour, 3u);
}

TEST_F(DebugDrawTest, AnchoredTextsFollowTheCamera) {
    // Each anchor gets an older and a newer text, because players and the ball stack them in
    // opposite orders: the newest is nearest to a player, the oldest nearest to the ball.
    Match().abShown[0][2] = true;
    Match().avPlayers[0][2] = {100, 200, 0};
    Match().bBallShown = true;
    Match().vBall = {-50, 60, 10};
    DebugDraw.AddPlayerText(0, 2, 1, "older");
    DebugDraw.AddPlayerText(0, 2, 1, "newer");
    DebugDraw.AddBallText(1, "ball old");
    DebugDraw.AddBallText(1, "ball new");

    // Top-down at height 750: along y, 20 for the first line, 14 per line more.
    Match().bTopDown = true;
    Match().fCameraHeight = 750;
    DebugDraw.Update();
    auto& t = m_Backend.m_Texts;
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].text, "newer");
    // The player stands at y = 200, so the first line is at 200 - 20 = 180 and the next at 180 -
    // 14 = 166.
    EXPECT_FLOAT_EQ(t[0].y, 180.0f);
    EXPECT_EQ(t[1].text, "older");
    EXPECT_FLOAT_EQ(t[1].y, 166.0f);
    EXPECT_EQ(t[0].size, 14.0f);
    EXPECT_TRUE(t[0].centred);
    EXPECT_EQ(t[2].text, "ball old");
    // Ball texts go the other way from y = 60: 60 + 20 = 80, then 80 + 14 = 94.
    EXPECT_FLOAT_EQ(t[2].y, 80.0f);
    EXPECT_EQ(t[3].text, "ball new");
    EXPECT_FLOAT_EQ(t[3].y, 94.0f);

    // Any other camera: upwards from 140 above a player, downwards from 20
    // below the ball, 18 per line; the size shrinks with depth.
    m_Backend.Clear();
    Match().bTopDown = false;
    Match().fProjectionScale = 2.0f;
    Match().fDepth = 100.0f;
    // No BeginFrame came before this, and the same four texts appear again: Update reads the lists
    // without emptying them.
    DebugDraw.Update();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].text, "newer");
    // In this view the offset applies to the height and not to world y. The player's height is 0,
    // giving 140 and then 158.
    EXPECT_FLOAT_EQ(t[0].y, 140.0f);
    EXPECT_FLOAT_EQ(t[1].y, 158.0f);
    // The size is 18 x scale / depth, here 18 x 2 / 100 = 0.36.
    EXPECT_FLOAT_EQ(t[0].size, 0.36f);
    EXPECT_EQ(t[2].text, "ball old");
    // The ball's height is 10, so its lines are at 10 - 20 = -10 and then -10 - 18 = -28.
    EXPECT_FLOAT_EQ(t[2].y, -10.0f);
    EXPECT_FLOAT_EQ(t[3].y, -28.0f);

    // Behind the camera nothing is drawn; DrawTextAt is sized 160 x scale / depth.
    m_Backend.Clear();
    // Points with x below 0 now count as behind the camera. The ball at x = -50 loses its two
    // texts, while the player at x = 100 keeps both.
    Match().fBehindX = 0.0f;
    DebugDraw.Update();
    ASSERT_EQ(t.size(), 2u) << "the ball is behind the camera";
    m_Backend.Clear();
    DebugDraw.DrawTextAt({-1, 0, 0}, 0, 1, "behind");
    EXPECT_TRUE(t.empty());
    DebugDraw.DrawTextAt({5, 6, 7}, 3, 9, "label %d", 4);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "label 4");
    // The second argument is added to the height: 7 + 3 = 10. The size is 160 x 2 / 100 = 3.2.
    EXPECT_FLOAT_EQ(t[0].y, 10.0f);
    EXPECT_FLOAT_EQ(t[0].size, 3.2f);
}

TEST(ProfileSectionsTest, TablesAndCreation) {
    EXPECT_STREQ(ProfileSections_c_aMatch[0].m_szName, "[FrameworkOverall]");
    EXPECT_EQ(ProfileSections_c_aMatch[0].m_uColour, 0xFFC000C0u);
    EXPECT_STREQ(ProfileSections_c_aMatch[14].m_szName, "UpdateDebug");
    EXPECT_EQ(ProfileSections_c_aMatch[14].m_uColour, 0xFFFF0000u);
    EXPECT_STREQ(ProfileSections_c_aMatch[26].m_szName, "[WaitFrame]");
    EXPECT_STREQ(ProfileSections_c_aFrontEnd[3].m_szName, "MasterClientUpdate");
    EXPECT_EQ(ProfileSections_c_aFrontEnd[4].m_uColour, 0xFFFFFF00u);

    // No factory has been set in this test yet, and the sections must still be made.
    EXPECT_TRUE(CreateMatchProfileSections());
    for (int i = 0; i < ProfileSections_c_iNumMatch; ++i) EXPECT_NE(GetMatchProfileSection(i), nullptr);
    ReleaseMatchProfileSections();
    // Release also clears the pointers, so a later lookup answers null and not a bar that is gone.
    EXPECT_EQ(GetMatchProfileSection(0), nullptr);

    // A factory that runs out after five bars.
    static int made, released;
    // The factory's functions are lambdas without captures and can reach only static variables.
    // Those outlive the test, so a repeated run needs them reset.
    made = released = 0;
    // The bars are just the numbers 1 to 5 cast to pointers. They serve as handles that can be
    // counted and must not be dereferenced.
    static const SProfileBarFactory factory = {
        [](const char*, uint32_t) -> void* { return made < 5 ? (void*)(intptr_t)++made : nullptr; },
        [](void*) { ++released; }};
    SetProfileBarFactory(&factory);
    // The sixth request gets null, which makes the whole creation fail although five bars exist.
    EXPECT_FALSE(CreateMatchProfileSections());
    EXPECT_EQ(made, 5);
    // Release has to work after a creation that stopped halfway and hand back exactly the five
    // bars that were made.
    ReleaseMatchProfileSections();
    EXPECT_EQ(released, 5);
    // The counter is still at 5, so this creation fails on its very first bar.
    EXPECT_FALSE(CreateFrontEndProfileSections());
    ReleaseFrontEndProfileSections();
    // Null brings back the default behaviour. The setting is global, and without this the used-up
    // factory would stay in force for whatever runs next.
    SetProfileBarFactory(nullptr);
    EXPECT_TRUE(CreateFrontEndProfileSections());
    ReleaseFrontEndProfileSections();
}

} // namespace
