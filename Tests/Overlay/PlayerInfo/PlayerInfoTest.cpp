// The player info table: shown exactly while Tab is held (the local control
// hears it through its seam), and its rows: people with their state and
// ping, bots in their own colour with nothing beside the name.
#include "Overlay/PlayerInfo/PlayerInfo.h"

#include <gtest/gtest.h>

#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Ping/Ping.h"
#include "GuiFixture.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvInput/QvInput.h"
#include "Team/Team.h"

using namespace GuiTest;

namespace {

class PlayerInfoTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        ASSERT_TRUE(PlayerInfoOverlay.Init());
        PlayerInfoOverlay.Localise();
        // Each state's text is its key.
        MessageServices.FindText = [](const char16_t* key) { return key; };
        ClientStatus.LoadTextIDs();
        Ping.LoadTextIDs();
        InstallHudOverlays();
    }
    void TearDown() override {
        MultiHumanControl.ResetAllPlayerControllers(true);
        for (int32_t p = 1; p < 5; ++p) {
            PlayerAttribs.SetPlayerName(1, p, u"");
            PlayerAttribs.SetPlayerId(1, p, -1);
        }
        MessageServices.FindText = nullptr;
        ClientStatus.LoadTextIDs();
        PlayerInfoOverlay.Release();
        GuiFixture::TearDown();
    }
    // The keyboard's state as the frame's input update leaves it.
    void HoldTab(bool down) {
        QvInput.m_KeyState[CPlayerInfoOverlay::c_uTabScanCode] = down ? 0x80 : 0x00;
        MatchPresentationServices.PollPlayerInfoKey();
    }
};

TEST_F(PlayerInfoTest, TheTableShowsWhileTabIsHeldAndGoesTheFrameItIsReleased) {
    EXPECT_FALSE(ControlNeighbours.IsPlayerInfoOverlayOpen());
    HoldTab(true);
    EXPECT_TRUE(PlayerInfoOverlay.IsShown());
    EXPECT_TRUE(ControlNeighbours.IsPlayerInfoOverlayOpen());
    MatchPresentationServices.PollPlayerInfoKey();
    EXPECT_TRUE(ControlNeighbours.IsPlayerInfoOverlayOpen()) << "held over frames";
    HoldTab(false);
    EXPECT_FALSE(PlayerInfoOverlay.IsShown());
    EXPECT_FALSE(ControlNeighbours.IsPlayerInfoOverlayOpen());
}

TEST_F(PlayerInfoTest, BotsShowTheirNameInTheirColourAndPeopleTheirStateAndPing) {
    PlayerAttribs.SetPlayerName(1, 1, u"Bot %s%n");
    PlayerAttribs.SetPlayerName(1, 2, u"Person");
    PlayerAttribs.SetPlayerId(1, 2, -1);
    PlayerAttribs.SetPlayerName(1, 3, u"Known");
    PlayerAttribs.SetPlayerId(1, 3, 7);
    MultiHumanControl.ResetAllPlayerControllers(true);
    MultiHumanControl.SetIsControlled(1, 2, true);
    MultiHumanControl.SetIsControlled(1, 3, true);
    struct Case {
        int32_t player;
        const char16_t* name;
        uint32_t nameColour;
        bool state, ping;
    };
    const Case cases[] = {
        {1, u"Bot %s%n", CPlayerInfoOverlay::c_uBotName, false, false}, // a name is text, never a format
        {2, u"Person", CPlayerInfoOverlay::c_uWhite, false, true}, // no user id: no state
        {3, u"Known", CPlayerInfoOverlay::c_uWhite, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        const CPlayerInfoOverlay::SRow row = PlayerInfoOverlay.SlotRow(1, c.player);
        EXPECT_EQ(row.aCells[1].sText, c.name);
        EXPECT_EQ(row.aCells[1].uColour, c.nameColour);
        EXPECT_EQ(!row.aCells[2].sText.empty(), c.state);
        EXPECT_EQ(!row.aCells[3].sText.empty(), c.ping);
        // The slot in the team's outfield kit colours, numbered from 1.
        EXPECT_EQ(row.aCells[0].uColour, Team.MainColour(1, CTeam::eKitType_Outfield));
        EXPECT_EQ(row.aCells[0].uBorder, Team.PatternColour(1, CTeam::eKitType_Outfield));
        const std::u16string& slot = row.aCells[0].sText;
        EXPECT_EQ(slot.back(), char16_t(u'0' + c.player + 1));
    }
}

} // namespace
