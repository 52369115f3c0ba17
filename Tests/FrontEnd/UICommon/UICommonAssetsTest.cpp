// The shared UI object's assets on the null backends: what Create loads and
// leaves when one is missing, the tick and cross it draws and the volumes
// its sounds play at; the spinner's visibility.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Application/System/FsSystem.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "GuiFixture.h"
#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizSpinner.h"
#include "UICommonTree.h"

using namespace GuiTest;

namespace {

// Builds a tree of asset files, runs Create on it and judges the result by the pointers in
// UICommon and by the Type counts of the global sound, texture and sprite managers. Playing is
// watched through the sound manager's observer, which appends each name and volume to s_Heard, and
// drawing through the quads the null device recorded. The files must be written before Create
// looks for them. As the managers and volume levels are shared by all the tests, SetUp and
// TearDown put them back to a known state.
std::vector<std::pair<std::string, int32_t>> s_Heard;

class UICommonAssetsTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        UICommon = CUICommon{};
        // Level 4 is the loudest used here and plays a sound at its own offset with nothing taken
        // off.
        FsSystem.UIVolumeType = 4;
        FsSystem.InGameVolumeType = 4;
        s_Heard.clear();
        // The sprite manager is not empty before Create, so the tests compare its count with this
        // number and not with zero.
        m_iBaseSprites = QvSprite.m_iTypeCount; // the mouse's
        QvSound.m_pfnPlayObserver = [](const char* name, int32_t volume) { s_Heard.emplace_back(name, volume); };
    }
    void TearDown() override {
        // Comes before the managers drop their Types, while the pointers UICommon holds are still
        // valid.
        UICommon.Destroy();
        // The observer writes to this file's list, so it must not stay installed for other tests.
        QvSound.m_pfnPlayObserver = nullptr;
        QvSound.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        FsSystem.UIVolumeType = 4;
        FsSystem.InGameVolumeType = 4;
        GuiFixture::TearDown();
    }

    // A name passed here is the one asset left out of the tree.
    static void WriteAssets(const std::string& missing = "") { UICommonTest::WriteUICommonAssets(missing); }
    static int32_t SoundTypes() { return QvSound.m_iTypeCount; }

    int32_t m_iBaseSprites = 0;
};

TEST_F(UICommonAssetsTest, CreateLoadsTheSoundsInSlotOrderAndDestroyLeavesNothing) {
    WriteAssets();
    ASSERT_TRUE(UICommon.Create()) << AllMessages();
    ASSERT_NE(UICommon.m_pGreenTick, nullptr);
    ASSERT_NE(UICommon.m_pRedCross, nullptr);
    ASSERT_NE(UICommon.m_pTickCross, nullptr);
    EXPECT_STREQ(UICommon.m_pTickCross->m_szName, "LobbyScreen_CurrentGameList TickCross");
    EXPECT_STREQ(UICommon.m_pGreenTick->m_szName, "Game/Overlay/Penalties/GreenTick");
    // Indexed by sound slot, so the order is part of what is checked. "UI/MovedCursor" stands
    // twice, in slots 2 and 5.
    const char* order[] = {"UI/Swipe",       "UI/Appear",      "UI/MovedCursor",    "UI/PressButton",
                           "UI/Stamp",       "UI/MovedCursor", "UI/GeneralMessage", "UI/ErrorMessage",
                           "UI/NewChatText", "UI/EnterGame",   "Game/Player/fail"};
    for (int i = 0; i < CUICommon::eSound_NumberOf; ++i) {
        ASSERT_NE(UICommon.m_apSounds[i], nullptr) << i;
        EXPECT_STREQ(UICommon.m_apSounds[i]->m_szName, order[i]) << i;
    }
    // The second cursor slot shares the first's Type.
    EXPECT_EQ(UICommon.m_apSounds[CUICommon::eSound_MovedCursor], UICommon.m_apSounds[CUICommon::eSound_MovedCursor2]);
    // Eleven slots, two of them sharing one Type, make ten.
    EXPECT_EQ(SoundTypes(), 10);

    UICommon.Destroy();
    EXPECT_EQ(UICommon.m_pTickCross, nullptr);
    EXPECT_EQ(SoundTypes(), 0);
    EXPECT_EQ(QvTexture.m_iTypeCount, 0);
    EXPECT_EQ(QvSprite.m_iTypeCount, m_iBaseSprites);
    // Drawing and playing after it do nothing.
    Null()->ClearDraws();
    // The pointers are null by now, so these calls must return without touching a texture or a
    // voice.
    UICommon.DrawTickOrCross(true, 0, 0, 16, 255);
    UICommon.PlayPressButtonSound();
    UICommon.PlayEnterGameSound();
    EXPECT_TRUE(Quads().empty());
    EXPECT_TRUE(s_Heard.empty());
}

TEST_F(UICommonAssetsTest, CreateFailsAtTheFirstMissingAssetAndKeepsNothing) {
    // The names fall at different depths of the loading: the textures, the tick and cross sprite's
    // effect, then the first, a middle and the last sounds. The later the failure, the more Create
    // has to release again.
    const char* missing[] = {"Game/Overlay/Penalties/GreenTick",
                             "Game/Overlay/Penalties/RedCross",
                             "SM2_2D_VertCol_BaseTex",
                             "UI/Swipe",
                             "UI/MovedCursor",
                             "UI/EnterGame",
                             "Game/Player/fail"};
    for (const char* name : missing) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(QvConfig.AssetDir);
        // Directory listings are remembered between look-ups, so without this the new tree would
        // be searched by the old tree's listing.
        Platform::ForgetDirectoryListings();
        WriteAssets(name);
        // Reset by assignment and not through Destroy, so that the counts below show what Create
        // itself released.
        UICommon = CUICommon{};
        EXPECT_FALSE(UICommon.Create());
        EXPECT_EQ(UICommon.m_pGreenTick, nullptr);
        EXPECT_EQ(UICommon.m_pTickCross, nullptr);
        // Includes the slots filled before the failure: with "Game/Player/fail" missing, ten slots
        // had already been loaded.
        for (QvSoundType* sound : UICommon.m_apSounds) EXPECT_EQ(sound, nullptr);
        EXPECT_EQ(SoundTypes(), 0);
        EXPECT_EQ(QvTexture.m_iTypeCount, 0);
        EXPECT_EQ(QvSprite.m_iTypeCount, m_iBaseSprites);
        // An effect loaded in this round could otherwise answer the look-up in a round where its
        // file is missing.
        QvEffect.ReleaseAllTypes();
    }
    // With everything there again it succeeds: a failed attempt leaves no
    // half-loaded Type behind to answer later look-ups.
    std::filesystem::remove_all(QvConfig.AssetDir);
    Platform::ForgetDirectoryListings();
    WriteAssets();
    EXPECT_TRUE(UICommon.Create()) << AllMessages();
}

TEST_F(UICommonAssetsTest, TickOrCrossIsASquareOfItsMarkInWhiteAtTheAlpha) {
    WriteAssets();
    ASSERT_TRUE(UICommon.Create());
    // The alpha becomes the top byte over white: 128 gives 0x80FFFFFF. 300 is limited to 255; cut
    // to its low byte it would be 44, a faint mark. An alpha of 0 still draws its quad.
    struct SCase {
        bool tick;
        float x, y, size;
        int32_t alpha;
        uint32_t colour;
    } cases[] = {
        {true, 100, 200, 16, 255, 0xFFFFFFFFu},
        {false, 300.5f, 40, 24, 128, 0x80FFFFFFu},
        {true, 0, 0, 32, 0, 0x00FFFFFFu},
        {false, 10, 10, 8, 300, 0xFFFFFFFFu}, // beyond 255 is opaque, not another colour
    };
    for (const SCase& c : cases) {
        // Leaves only this case's quad to be counted.
        Null()->ClearDraws();
        UICommon.DrawTickOrCross(c.tick, c.x, c.y, c.size, c.alpha);
        const std::vector<Quad> quads = Quads();
        ASSERT_EQ(quads.size(), 1u) << c.x;
        const Quad& q = quads[0];
        EXPECT_FLOAT_EQ(q.left, c.x);
        EXPECT_FLOAT_EQ(q.top, c.y);
        EXPECT_FLOAT_EQ(q.right, c.x + c.size);
        EXPECT_FLOAT_EQ(q.bottom, c.y + c.size);
        // Together with v1 this checks that the picture is used from its left edge to its bottom
        // edge.
        EXPECT_EQ(q.u0, 0.0f);
        EXPECT_EQ(q.v1, 1.0f);
        EXPECT_EQ(q.colour, c.colour) << std::hex << q.colour;
        // The flag picks the texture: green for a tick, red for a cross.
        EXPECT_EQ(q.texture, (c.tick ? UICommon.m_pGreenTick : UICommon.m_pRedCross)->m_pTex) << c.x;
    }
}

TEST_F(UICommonAssetsTest, SoundsPlayAtTheUIVolumeBelowTheirOffsets) {
    WriteAssets();
    ASSERT_TRUE(UICommon.Create());
    // Each level below 4 takes off 500, and Appear and Swipe lie a further 1000 and 2000 down. At
    // UI level 1 the base is -1500, so they play at -2500 and -3500. EnterGame reads the in-game
    // level instead, where 2 gives -1000. Level 0 is -10000, and the offsets must not push it to
    // -11000 or -12000.
    struct SCase {
        int32_t uiLevel, inGameLevel;
        std::vector<std::pair<std::string, int32_t>> heard;
    } cases[] = {
        {4,
         4,
         {{"UI/PressButton", 0},
          {"Game/Player/fail", 0},
          {"UI/Appear", -1000},
          {"UI/Swipe", -2000},
          {"UI/EnterGame", 0}}},
        {1,
         2,
         {{"UI/PressButton", -1500},
          {"Game/Player/fail", -1500},
          {"UI/Appear", -2500},
          {"UI/Swipe", -3500},
          {"UI/EnterGame", -1000}}},
        // Off stays silent, never below it; the entering-game sound follows
        // the in-game level, not the UI's.
        {0,
         3,
         {{"UI/PressButton", -10000},
          {"Game/Player/fail", -10000},
          {"UI/Appear", -10000},
          {"UI/Swipe", -10000},
          {"UI/EnterGame", -500}}},
    };
    for (const SCase& c : cases) {
        s_Heard.clear();
        FsSystem.UIVolumeType = c.uiLevel;
        FsSystem.InGameVolumeType = c.inGameLevel;
        UICommon.PlayPressButtonSound();
        UICommon.PlayFailSound();
        UICommon.PlayAppearSound();
        UICommon.PlaySwipeSound();
        UICommon.PlayEnterGameSound();
        // The whole list is compared, so the order of the calls and a sound played twice count
        // too.
        EXPECT_EQ(s_Heard, c.heard) << c.uiLevel;
    }
    // The entering-game sound restarts its own voice rather than adding one.
    EXPECT_TRUE(UICommon.m_apSounds[CUICommon::eSound_EnterGame]->IsPlaying());
}

TEST_F(UICommonAssetsTest, SpinnerVisibilityCoversBothArrowsAndTheText) {
    QvHorizSpinnerType* type = nullptr;
    ASSERT_TRUE(QvHorizSpinner.CreateType(type, "Spin", 8));
    QvHorizSpinnerInst* spinner = nullptr;
    ASSERT_TRUE(type->CreateInst(spinner, "Spin", 16));
    SetHorizSpinnerVisible(spinner, false);
    EXPECT_FALSE(spinner->m_pFirstArrow->IsVisible);
    EXPECT_FALSE(spinner->m_pSecondArrow->IsVisible);
    EXPECT_FALSE(spinner->m_pEditBox->IsVisible);
    SetHorizSpinnerVisible(spinner, true);
    EXPECT_TRUE(spinner->m_pFirstArrow->IsVisible);
    EXPECT_TRUE(spinner->m_pSecondArrow->IsVisible);
    EXPECT_TRUE(spinner->m_pEditBox->IsVisible);
    // A null spinner must be accepted and ignored; the check is that the call returns.
    SetHorizSpinnerVisible(nullptr, false);
    // Instances go first, because they were made from the Type released next.
    QvHorizSpinner.ReleaseAllInsts();
    QvHorizSpinner.ReleaseAllTypes();
}

} // namespace
