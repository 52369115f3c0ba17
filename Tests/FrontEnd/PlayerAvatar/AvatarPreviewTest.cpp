// The avatar preview's camera moves and drag turning as tables, and the
// preview and the trophy drawn by the whole front end on the null device.
#include <gtest/gtest.h>

#include <cmath>

#include "../MyScreens/MyScreensRunFixture.h"
#include "FrontEnd/Backgrounds/UIGoldenGlitter.h"
#include "FrontEnd/PlayerAvatar/UIPlayerAvatar.h"
#include "Game/Game/MatchParticles/GoldenBoots.h"
#include "FrontEnd/PlayerAvatar/UITrophy.h"
#include "FrontEnd/Screens/MyTeam/MyTeamScreen.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "Player/MyPlayerAvatar.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace {

constexpr float c_fPi = 3.14159265f;
constexpr float c_fDegree = c_fPi / 180.0f;
using C = CUIPlayerAvatar;

// A preview that is only its camera and drag state.
CUIPlayerAvatar Still() { return CUIPlayerAvatar{}; }

C::SDragInput Input(bool focus, int32_t motion, bool held, bool* reArm, QvVec2 pointer = {724 + 100, 177 + 100}) {
    return {focus, motion, held, reArm, pointer, {C::c_fX, C::c_fY}};
}

// A view asked for in the middle of a move starts 40 frames again from
// where the eye is then, and the move never snaps to the target.
TEST(AvatarPreviewCameraTest, AViewChangeRestartsTheMoveFromTheEye) {
    CUIPlayerAvatar p = Still();
    p.m_iRequestedView = 5;
    for (int32_t i = 0; i < 20; ++i) p.MoveCamera(1.0f);
    EXPECT_EQ(p.m_iMoveFrames, 20);
    const QvVec3 at20 = p.m_vEye;
    EXPECT_LT(at20.z, 130.0f);
    EXPECT_GT(at20.z, 40.0f);
    p.m_iRequestedView = 2;
    p.MoveCamera(1.0f);
    EXPECT_EQ(p.m_iCurrentView, 2);
    EXPECT_EQ(p.m_iMoveFrames, C::c_iMoveFrames - 1);
    EXPECT_FLOAT_EQ(p.m_vEye.y, at20.y + (-325.0f - at20.y) * 0.1f);
    EXPECT_FLOAT_EQ(p.m_vEye.z, at20.z + (130.0f - at20.z) * 0.1f);
    for (int32_t i = 0; i < 60; ++i) p.MoveCamera(1.0f);
    EXPECT_EQ(p.m_iMoveFrames, 0);
    // 0.9^40 of the way is left when the move ends.
    EXPECT_GT(std::fabs(p.m_vEye.y + 325.0f), 0.01f);
    EXPECT_NEAR(p.m_vEye.y, -325.0f, 5.0f);
}

struct SViewCase {
    int32_t view;
    float height;
    QvVec3 eye;
    float yawDegrees;
};

class AvatarPreviewViewTest : public ::testing::TestWithParam<SViewCase> {};

TEST_P(AvatarPreviewViewTest, EachViewHasItsEyeAndYaw) {
    const SViewCase& c = GetParam();
    QvVec3 eye = {1, 2, 3};
    float yaw = 9.0f;
    ASSERT_TRUE(C::ViewTarget(c.view, c.height, eye, yaw));
    EXPECT_FLOAT_EQ(eye.x, c.eye.x);
    EXPECT_FLOAT_EQ(eye.y, c.eye.y);
    EXPECT_FLOAT_EQ(eye.z, c.eye.z);
    EXPECT_NEAR(yaw, c.yawDegrees * c_fDegree, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Views, AvatarPreviewViewTest,
                         ::testing::Values(SViewCase{0, 1.2f, {0, -615, 130}, 0}, SViewCase{1, 1.0f, {0, -325, 190}, 0},
                                           SViewCase{1, 1.1f, {0, -325, 215}, 0}, SViewCase{2, 1.0f, {0, -325, 130}, 0},
                                           SViewCase{3, 1.0f, {0, -325, 105}, 50}, SViewCase{4, 1.0f, {0, -325, 105}, -50},
                                           SViewCase{5, 1.0f, {0, -325, 40}, 0}));

// A view outside 0 to 5 moves on towards the target it had.
TEST(AvatarPreviewCameraTest, AViewOutsideTheTableKeepsTheTarget) {
    QvVec3 eye;
    float yaw;
    EXPECT_FALSE(C::ViewTarget(6, 1.0f, eye, yaw));
    EXPECT_FALSE(C::ViewTarget(-1, 1.0f, eye, yaw));
    CUIPlayerAvatar p = Still();
    p.m_iRequestedView = 5;
    p.MoveCamera(1.0f);
    p.m_iRequestedView = 9;
    p.MoveCamera(1.0f);
    EXPECT_FLOAT_EQ(p.m_vTargetEye.z, 40.0f);
    EXPECT_EQ(p.m_iMoveFrames, C::c_iMoveFrames - 1);
}

// Dragged past 180 degrees to -170, a switch to the left arm turns the
// player up through 0 to +50 degrees: the long way, no wrapping.
TEST(AvatarPreviewCameraTest, TheYawMovesTheLongWayAfterADragPastHalfATurn) {
    CUIPlayerAvatar p = Still();
    bool reArm = true;
    p.Drag(Input(true, 0, true, &reArm));
    ASSERT_TRUE(p.m_bDragging);
    EXPECT_FALSE(reArm) << "the press reaches nothing else";
    // -4 counts a frame: +1 degree; 190 frames to +190, wrapped to -170.
    for (int32_t i = 0; i < 190; ++i) p.Drag(Input(true, -4, true, &reArm));
    EXPECT_NEAR(p.m_fYaw, -170.0f * c_fDegree, 1e-3f);
    p.Drag(Input(true, 0, false, &reArm));
    EXPECT_FALSE(p.m_bDragging);
    p.m_iRequestedView = 3;
    float previous = p.m_fYaw;
    bool crossedZero = false;
    for (int32_t i = 0; i < C::c_iMoveFrames; ++i) {
        p.MoveCamera(1.0f);
        ASSERT_GT(p.m_fYaw, previous) << "frame " << i;
        crossedZero = crossedZero || (previous < 0.0f && p.m_fYaw >= 0.0f);
        previous = p.m_fYaw;
    }
    EXPECT_TRUE(crossedZero);
    EXPECT_NEAR(p.m_fYaw, 50.0f * c_fDegree, 4.0f * c_fDegree);
}

struct SDragCase {
    const char* name;
    bool focus;
    bool reArm;
    int32_t moveFrames;
    QvVec2 pointer;
    bool starts;
};

class AvatarPreviewDragTest : public ::testing::TestWithParam<SDragCase> {};

TEST_P(AvatarPreviewDragTest, APressStartsADragOnlyWhenFreeToTurn) {
    const SDragCase& c = GetParam();
    CUIPlayerAvatar p = Still();
    p.m_iMoveFrames = c.moveFrames;
    bool reArm = c.reArm;
    p.Drag(Input(c.focus, 0, true, &reArm, c.pointer));
    p.Drag(Input(c.focus, -8, true, &reArm, c.pointer));
    EXPECT_EQ(p.m_bDragging, c.starts);
    EXPECT_NEAR(p.m_fYaw, c.starts ? 2.0f * c_fDegree : 0.0f, 1e-5f);
    EXPECT_EQ(reArm, c.reArm && !c.starts);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, AvatarPreviewDragTest,
    ::testing::Values(SDragCase{"Inside", true, true, 0, {824, 277}, true},
                      SDragCase{"TopLeftEdge", true, true, 0, {724 + 17, 177 + 48}, true},
                      SDragCase{"BottomRightEdge", true, true, 0, {724 + 273, 177 + 421}, true},
                      SDragCase{"LeftOfTheView", true, true, 0, {724 + 16.9f, 277}, false},
                      SDragCase{"BelowTheView", true, true, 0, {824, 177 + 421.1f}, false},
                      SDragCase{"WithoutFocus", false, true, 0, {824, 277}, false},
                      SDragCase{"PressTakenElsewhere", true, false, 0, {824, 277}, false},
                      SDragCase{"DuringAMove", true, true, 12, {824, 277}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A drag held through a camera move pauses and goes on after it.
TEST(AvatarPreviewCameraTest, ADragHeldThroughAMoveGoesOnAfterIt) {
    CUIPlayerAvatar p = Still();
    bool reArm = true;
    p.Drag(Input(true, 0, true, &reArm));
    ASSERT_TRUE(p.m_bDragging);
    p.m_iRequestedView = 2;
    p.MoveCamera(1.0f);
    const float during = p.m_fYaw;
    p.Drag(Input(true, -40, true, &reArm));
    p.Drag(Input(false, -40, false, &reArm)); // nor does a release without focus end it
    EXPECT_EQ(p.m_fYaw, during);
    EXPECT_TRUE(p.m_bDragging);
    while (p.m_iMoveFrames > 0) p.MoveCamera(1.0f);
    const float after = p.m_fYaw;
    p.Drag(Input(true, -40, true, &reArm));
    EXPECT_NEAR(p.m_fYaw, after + 10.0f * c_fDegree, 1e-5f);
}

// The drag keeps the yaw in [-pi, pi).
TEST(AvatarPreviewCameraTest, TheDraggedYawWrapsIntoHalfOpenRange) {
    CUIPlayerAvatar p = Still();
    bool reArm = true;
    p.Drag(Input(true, 0, true, &reArm));
    p.m_fYaw = c_fPi - 0.5f * c_fDegree;
    p.Drag(Input(true, -2, true, &reArm)); // +0.5 degrees: exactly pi wraps
    EXPECT_LT(p.m_fYaw, 0.0f);
    EXPECT_NEAR(p.m_fYaw, -c_fPi, 1e-4f);
    p.Drag(Input(true, 4, true, &reArm)); // below -pi
    EXPECT_NEAR(p.m_fYaw, c_fPi - 1.0f * c_fDegree, 1e-4f);
}

TEST(UITrophyTest, TheTrophyFollowsThePeriodAndTheTeamsEntered) {
    struct {
        uint32_t period, teams;
        int32_t index;
    } cases[] = {{1, 8, 0}, {1, 9, 1}, {1, 33, 2}, {2, 8, 3}, {2, 32, 4}, {2, 33, 5}, {3, 1, 5}, {0, 40, 5}, {1, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CUITrophy::GetTrophyIndex(c.period, c.teams), c.index) << c.period << " " << c.teams;
}

// ---------------------------------------------------------------------------
// Drawn by the whole front end on the null device, the user on his screen.

using namespace MyScreensRun;
using Platform::Graphics::NullDevice;
using Platform::Graphics::NullDrawRecord;

bool InPreview(const NullDrawRecord& d) {
    // The dialog at (724, 177): the view 256 x 373 at (741, 228) on the
    // 1024 x 768 device.
    return d.Viewport.X == 741 && d.Viewport.Y == 228 && d.Viewport.Width == 256 && d.Viewport.Height == 373;
}

struct SDrawn {
    int32_t iDraws = 0, iInPreview = 0, iBlendedBody = 0, iOpaqueBody = 0;
    bool bFrameMoved = false;
};

class AvatarPreviewRunTest : public MyScreensRunFixture {
protected:
    // Updates and draws the preview once at this alpha and dialog x.
    SDrawn Frame(int32_t alpha, float x = C::c_fX) {
        CUIPlayerAvatar& p = UIPlayerAvatar;
        p.m_Transition.Set(x, C::c_fY, float(alpha));
        p.m_pDialog->SetRect(x, C::c_fY, C::c_fWidth, C::c_fHeight);
        NullDevice* device = NullDevice::Current();
        device->ClearDraws();
        const float frame = p.m_pAnim->m_fFrame;
        p.UpdateWidgets();
        QvGraph9.BeginScene();
        p.Render();
        QvGraph9.EndScene();
        SDrawn out;
        out.bFrameMoved = p.m_pAnim->m_fFrame != frame;
        const Platform::Graphics::Texture* kit = p.m_Body.KitTexture ? p.m_Body.KitTexture->m_pTex : nullptr;
        for (const NullDrawRecord& d : device->Draws()) {
            ++out.iDraws;
            if (!InPreview(d)) continue;
            ++out.iInPreview;
            if (d.pTextures[0] != kit) continue;
            if (d.RenderStates[Platform::Graphics::RS_ALPHABLENDENABLE])
                ++out.iBlendedBody;
            else
                ++out.iOpaqueBody;
        }
        return out;
    }
};

TEST_F(AvatarPreviewRunTest, ThePreviewDrawsAndWalksByItsAlphaAndPlace) {
    bool checked = false;
    int32_t shown = -1;
    m_Seen.eachFrame = [&](int32_t frame) {
        if (checked || ScreenManager.m_iMainScreen != CScreenManager::eScreen_MyPlayer) return;
        if (shown < 0) shown = frame;
        if (frame - shown < 40) return;
        checked = true;
        CUIPlayerAvatar& p = UIPlayerAvatar;
        ASSERT_TRUE(p.m_pAnim && p.m_pDialog && p.m_Body.KitTexture);
        const QvGUITransition saved = p.m_Transition;

        const SDrawn full = Frame(255);
        EXPECT_TRUE(full.bFrameMoved);
        EXPECT_GT(full.iOpaqueBody, 0);
        EXPECT_EQ(full.iBlendedBody, 0);

        // Dimmed to 100: drawn see-through, the walk frozen, opaque again after.
        const SDrawn dim = Frame(100);
        EXPECT_FALSE(dim.bFrameMoved);
        EXPECT_GT(dim.iBlendedBody, 0);
        EXPECT_EQ(dim.iOpaqueBody, 0);
        EXPECT_FALSE(Frame(255).iBlendedBody);

        const SDrawn gone = Frame(4);
        EXPECT_EQ(gone.iDraws, 0);
        EXPECT_FALSE(gone.bFrameMoved);

        // Slid to x -270: the dialog alone.
        const SDrawn left = Frame(255, C::c_fHiddenViewX);
        EXPECT_GT(left.iDraws, 0);
        for (const NullDrawRecord& d : NullDevice::Current()->Draws()) EXPECT_EQ(d.Viewport.Width, 1024u);
        EXPECT_GT(Frame(255, C::c_fHiddenViewX + 1.0f).iDraws, left.iDraws);

        // The my team screen's tab 3 has no preview, even at alpha 255.
        const int32_t screen = ScreenManager.m_iMainScreen, tab = MyTeamScreen.m_iTab;
        ScreenManager.m_iMainScreen = CScreenManager::eScreen_MyTeam;
        MyTeamScreen.m_iTab = 3;
        const SDrawn team = Frame(255);
        EXPECT_EQ(team.iDraws, 0);
        EXPECT_FALSE(team.bFrameMoved);
        MyTeamScreen.m_iTab = 1;
        EXPECT_TRUE(Frame(255).bFrameMoved);
        ScreenManager.m_iMainScreen = screen;
        MyTeamScreen.m_iTab = tab;

        // The body's scale is the catalogue's values of the current items.
        const uint16_t height = MyPlayerAvatar.ItemId(eAvatarSlot_Height);
        const uint16_t build = MyPlayerAvatar.ItemId(eAvatarSlot_Build);
        const int32_t last = PlayerAvatar.NumItems(eAvatarSlot_Height) - 1;
        ASSERT_GT(last, 0);
        const uint16_t tall = PlayerAvatar.Item(eAvatarSlot_Height, last)->Record.m_uUniqueItemID;
        const uint16_t wide = PlayerAvatar.Item(eAvatarSlot_Build, PlayerAvatar.NumItems(eAvatarSlot_Build) - 1)->Record.m_uUniqueItemID;
        MyPlayerAvatar.SetItemId(eAvatarSlot_Height, tall);
        MyPlayerAvatar.SetItemId(eAvatarSlot_Build, wide);
        Frame(255);
        EXPECT_FLOAT_EQ(p.m_pAnim->m_vScale.x, CPlayerAvatar::CatalogueValue(eAvatarSlot_Build, wide));
        EXPECT_FLOAT_EQ(p.m_pAnim->m_vScale.y, CPlayerAvatar::CatalogueValue(eAvatarSlot_Build, wide));
        EXPECT_FLOAT_EQ(p.m_pAnim->m_vScale.z, CPlayerAvatar::CatalogueValue(eAvatarSlot_Height, tall));
        EXPECT_NE(p.m_pAnim->m_vScale.z, 1.0f);
        MyPlayerAvatar.SetItemId(eAvatarSlot_Height, height);
        MyPlayerAvatar.SetItemId(eAvatarSlot_Build, build);

        // The trophy: nothing left of the screen; the camera before it after it.
        QvCameraInst* before = QvCamera.m_pCurrentInst;
        NullDevice::Current()->ClearDraws();
        QvGraph9.BeginScene();
        UITrophy.Render(-1.0f, 100.0f, 135.0f, 180.0f);
        EXPECT_TRUE(NullDevice::Current()->Draws().empty());
        UITrophy.m_iTrophyIndex = 4;
        UITrophy.Render(100.0f, 100.0f, 135.0f, 180.0f);
        QvGraph9.EndScene();
        EXPECT_FALSE(NullDevice::Current()->Draws().empty());
        EXPECT_EQ(QvCamera.m_pCurrentInst, before);
        if (!NullDevice::Current()->Draws().empty()) EXPECT_EQ(NullDevice::Current()->Draws().back().Viewport.Width, 135u);

        // Golden boots: a spark about each foot bone of the preview's skeleton,
        // drawn without moving the match's random sequence.
        const int32_t capacity = UIGoldenGlitter.Ring().Capacity(), next = UIGoldenGlitter.Ring().Next();
        ASSERT_GT(capacity, 0);
        const uint32_t seed = RndSeed;
        p.m_iGoldenBoots = 0;
        Frame(255);
        p.m_iGoldenBoots = -1;
        EXPECT_EQ(RndSeed, seed);
        EXPECT_EQ(UIGoldenGlitter.Ring().Next(), (next + 2) % capacity);
        QvMat4 feet[2];
        ASSERT_TRUE(GoldenBoots_SkelBootMatrices(p.m_Body.BodyInst->m_pSkelInst, feet));
        for (int32_t b = 0; b < 2; ++b) {
            const QvVec3 at = UIGoldenGlitter.Ring().Records()[(next + b) % capacity].vPos;
            const float dx = at.x - feet[b].m[3][0], dy = at.y - feet[b].m[3][1], dz = at.z - feet[b].m[3][2];
            // The offset is at most (15, 40, 10) in the bone's frame, the bone's scale at most 1.2.
            EXPECT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), 1.2f * 44.0f + 1.0f) << b;
        }

        p.m_Transition = saved;
    };
    const std::string script = LogInAndGo("amy", c_iMyPlayerX, "5 MyPlayer") + "+60 probe\n";
    ASSERT_EQ(Run(script, 600), FrontEndRun::eExit_Done) << m_Out.str();
    EXPECT_TRUE(checked);
}

} // namespace
