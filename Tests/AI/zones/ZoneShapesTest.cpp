/*
 * Checks the rectangular, radial and composite zones through their public calls: which points they
 * contain, what happens to their centre, how a composite clones itself, and what they draw. The
 * fixture puts fresh recording neighbours behind the zones before each test and collects game
 * assert texts in a vector. The tests then compare answers with tables of points, or read counters
 * in ZoneSeam after drawing calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AI/zones/CCompositeZone.h"
#include "AI/zones/CRadialZone.h"
#include "AI/zones/CRectangularZone.h"
#include "AI/zones/ZoneTestSeam.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"

namespace {

class ZoneShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZoneSeam.Reset();
        // The sink is a plain callback with a context pointer, so the fixture hands itself over as
        // that context. TearDown must take the sink out again, since the pointer is dead once the
        // fixture is destroyed.
        SetGameAssertSink(
            [](const char* text, void* self) { static_cast<ZoneShapesTest*>(self)->asserts.push_back(text); }, this);
    }
    void TearDown() override { SetGameAssertSink(nullptr, nullptr); }

    std::vector<std::string> asserts;
};

struct SContainsCase {
    const char* szName;
    QvVec3 vPos;
    bool bInRect;   // the rectangle (-100, -50) .. (200, 50)
    bool bInCircle; // the circle of radius 100 around (0, 0)
};

TEST_F(ZoneShapesTest, EdgesAreInsideARectangleAndOutsideACircle) {
    // The corners get heights 7 and 9 on purpose: both must read back as 5 below, which shows that
    // the given height is dropped.
    const CRectangularZone rect({-100.0f, -50.0f, 7.0f}, {200.0f, 50.0f, 9.0f});
    const CRadialZone circle({0.0f, 0.0f, 0.0f}, 100.0f);
    // A rectangle includes its border and a circle does not. The diagonal point (60, 80) lies
    // exactly on the circle, as 3600 + 6400 = 100 * 100, and is outside the rectangle because 80
    // is beyond its y limit of 50.
    const SContainsCase cases[] = {
        {"centre", {0.0f, 0.0f, 0.0f}, true, true},
        {"corner of the rectangle", {-100.0f, -50.0f, 0.0f}, true, false},
        {"far edge of the rectangle", {200.0f, 50.0f, 0.0f}, true, false},
        {"just beyond the rectangle", {200.01f, 0.0f, 0.0f}, false, false},
        {"on the circle", {100.0f, 0.0f, 0.0f}, true, false},
        {"on the circle diagonally", {60.0f, 80.0f, 0.0f}, false, false},
        {"just inside the circle", {99.99f, 0.0f, 0.0f}, true, true},
        {"height is ignored", {10.0f, 10.0f, 5000.0f}, true, true},
    };
    for (const SContainsCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(rect.Contains(c.vPos), c.bInRect);
        EXPECT_EQ(circle.Contains(c.vPos), c.bInCircle);
    }
    // Both corners and the centre are kept at the drawing height.
    EXPECT_FLOAT_EQ(rect.TopLeft().z, 5.0f);
    EXPECT_FLOAT_EQ(rect.BotRight().z, 5.0f);
    // Midway between the corners: (-100 + 200) / 2 = 50 and (-50 + 50) / 2 = 0.
    EXPECT_FLOAT_EQ(rect.GetCentre().x, 50.0f);
    EXPECT_FLOAT_EQ(rect.GetCentre().y, 0.0f);
    EXPECT_FLOAT_EQ(rect.GetCentre().z, 5.0f);
    EXPECT_TRUE(asserts.empty());
}

TEST_F(ZoneShapesTest, ARectangleGivenTheWrongWayRoundIsReportedAndContainsNothing) {
    const CRectangularZone swappedX({100.0f, -50.0f, 0.0f}, {-100.0f, 50.0f, 0.0f});
    const CRectangularZone swappedY({-100.0f, 50.0f, 0.0f}, {100.0f, -50.0f, 0.0f});
    // One report per wrong rectangle, whichever axis is swapped. This is a fatal check because the
    // next lines index the vector.
    ASSERT_EQ(asserts.size(), 2u);
    EXPECT_NE(asserts[0].find("Source\\AI\\zones\\CRectangularZone"), std::string::npos);
    EXPECT_NE(asserts[0].find("<CRectangularZone::ctor>:incorrectly specfied bounds"), std::string::npos);
    for (const QvVec3& p : {QvVec3{0.0f, 0.0f, 0.0f}, QvVec3{100.0f, 50.0f, 0.0f}, QvVec3{-100.0f, -50.0f, 0.0f}}) {
        EXPECT_FALSE(swappedX.Contains(p));
        EXPECT_FALSE(swappedY.Contains(p));
    }
}

TEST_F(ZoneShapesTest, ACompositeIsTheUnionOfItsMembersAndClonesDeeply) {
    auto composite = std::make_unique<CCompositeZone>();
    composite->AddRect({0.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 0.0f});
    // The zone is handed over as a raw pointer and the test does not delete it.
    composite->AddZone(new CRadialZone({100.0f, 0.0f, 0.0f}, 5.0f));
    std::unique_ptr<IZone> copy(composite->Clone());
    composite.reset(); // the copy owns members of its own
    EXPECT_TRUE(copy->Contains({5.0f, 5.0f, 0.0f}));
    // (102, 0) is 2 from the circle's centre and within its radius of 5, while (50, 0) lies in the
    // gap between both members.
    EXPECT_TRUE(copy->Contains({102.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(copy->Contains({50.0f, 0.0f, 0.0f}));
    // The composite's centre is the origin, not an average of its members' centres.
    EXPECT_EQ(copy->GetCentre(), (QvVec3{0.0f, 0.0f, 0.0f}));

    // A radial zone moves with its centre, a rectangle stays.
    CRadialZone circle({0.0f, 0.0f, 0.0f}, 5.0f);
    circle.SetCentre({50.0f, 50.0f, 3.0f});
    EXPECT_TRUE(circle.Contains({52.0f, 50.0f, 0.0f}));
    CRectangularZone rect({0.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 0.0f});
    rect.SetCentre({100.0f, 100.0f, 0.0f});
    EXPECT_TRUE(rect.Contains({5.0f, 5.0f, 0.0f}));
}

TEST_F(ZoneShapesTest, DebugLinesOnlyWithTheSwitchAndTheOverlayAlways) {
    CCompositeZone composite;
    composite.AddRect({0.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 0.0f});
    composite.AddZone(new CRadialZone({100.0f, 0.0f, 0.0f}, 5.0f));
    composite.DebugDraw(0xFFFFFFFF);
    composite.DebugDrawForTeam(1, 0xFFFFFFFF);
    EXPECT_EQ(ZoneSeam.m_iNumDebugRects + ZoneSeam.m_iNumDebugCircles, 0);
    ZoneSeam.m_bTestbedDebugLinesShown = true;
    composite.DebugDraw(0xFFFFFFFF);
    composite.DebugDrawForTeam(1, 0xFFFFFFFF);
    // Each of the two debug calls draws both members once, so one rectangle and one circle are
    // counted twice. The calls made before the switch was set added nothing.
    EXPECT_EQ(ZoneSeam.m_iNumDebugRects, 2);
    EXPECT_EQ(ZoneSeam.m_iNumDebugCircles, 2);
    composite.RenderPitchOverlay();
    EXPECT_EQ(ZoneSeam.m_iNumOverlayRects, 1);
    EXPECT_EQ(ZoneSeam.m_iNumOverlayCircles, 1);
    EXPECT_TRUE(ZoneSeam.m_bPitchOverlayShown);
}

} // namespace
