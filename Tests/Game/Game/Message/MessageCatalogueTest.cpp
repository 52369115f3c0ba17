// The catalogue's senders (payload bytes, object ids, sizes against the type
// table, the cut of texts, the checks of their slot arguments) and its
// handlers (what each writes, texts that end without a terminator, object
// ids and bytes outside their tables).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/ChatTextMessage/ChatTextMessage.h"
#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/GamePlayerMessage/GamePlayerMessage.h"
#include "Game/Game/Message/GameRulesMessage/GameRulesMessage.h"
#include "Game/Game/Message/HumanControlMessage/HumanControlMessage.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/NetworkIntegrity/NetworkIntegrity.h"
#include "Game/Game/Message/PlayerAbilitiesMessage/PlayerAbilitiesMessage.h"
#include "Game/Game/Message/PlayerAttribsMessage/PlayerAttribsMessage.h"
#include "Game/Game/Message/PlayerMessage/PlayerMessage.h"
#include "Game/Game/Message/PlayerSelectionMessage/PlayerSelectionMessage.h"
#include "Game/Game/Message/PlayerVoteMessage/PlayerVoteMessage.h"
#include "Game/Game/Message/TeamDetailsMessage/TeamDetailsMessage.h"
#include "Game/Game/Participants/GameTracking.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Message/MessageTypes.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAttribs.h"
#include "Team/Team.h"
#include "TestSupport/GamePeerCapture.h"

namespace {

// What the catalogue hands the game peer and the overlays.
struct SCapture {
    std::vector<CMessage::SInst> sent;
    std::vector<std::u16string> chat; // "team,player,teamOnly:" then the text
    // Each entry is "name" or "text", the spectator's id as one digit, a colon and then the text,
    // so a text from spectator 2 starts with "text2:".
    std::vector<std::u16string> spectator;
    std::vector<std::string> asserts;
    int failSounds = 0, yes = 0, no = 0;
    // The value -1 means that the service has not been called yet.
    int stadium = -1, weather = -1, timeOfDay = -1;
};
// The service entries are set to lambdas without captures, which cannot hold the fixture, so they
// reach the running test's capture through this pointer. It is set in SetUp and cleared in
// TearDown.
SCapture* g_pCapture = nullptr;

std::u16string Repeat(char16_t c, int n) { return std::u16string((size_t)n, c); }

// Runs a started match with the outside ends of the message system replaced: what goes to the game
// peer, what the overlays are told and what is asserted all land in capture. Sender tests go
// online and read capture.sent; handler tests feed instances in through Apply and read capture or
// the game's records.
class MessageCatalogueTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
        g_pCapture = &capture;
        SetGameAssertSink(
            [](const char* text, void*) {
                // The check for null matters during teardown, where the pointer is cleared before
                // the base fixture has finished and an assert may still arrive.
                if (g_pCapture) g_pCapture->asserts.push_back(text);
            },
            nullptr);
        TestSupport::CaptureSentToGamePeer(capture.sent);
        MessageServices.AddChatText = [](int32_t team, int32_t player, const char16_t* text, bool teamOnly) {
            const std::string head =
                std::to_string(team) + "," + std::to_string(player) + "," + (teamOnly ? "1" : "0") + ":";
            g_pCapture->chat.push_back(std::u16string(head.begin(), head.end()) + text);
        };
        MessageServices.SetSpectatorName = [](int32_t id, const char16_t* name) {
            // The id is turned into a single character by adding it to '0', so the result reads as
            // a number only for ids 0 to 9.
            g_pCapture->spectator.push_back(u"name" + std::u16string(1, char16_t(u'0' + id)) + u":" + name);
        };
        MessageServices.SetSpectatorText = [](int32_t id, const char16_t* text) {
            g_pCapture->spectator.push_back(u"text" + std::u16string(1, char16_t(u'0' + id)) + u":" + text);
        };
        MessageServices.PlayFailSound = [] { ++g_pCapture->failSounds; };
        MessageServices.AddYesVote = [] { ++g_pCapture->yes; };
        MessageServices.AddNoVote = [] { ++g_pCapture->no; };
        MessageServices.SetStadium = [](int32_t v) { g_pCapture->stadium = v; };
        MessageServices.SetWeather = [](int32_t v) { g_pCapture->weather = v; };
        MessageServices.SetTimeOfDay = [](int32_t v) { g_pCapture->timeOfDay = v; };
    }
    void TearDown() override {
        // The service tables are global and outlive the test. Fresh ones drop the entries that
        // point at this fixture's capture, as well as those a single test has set for itself, such
        // as IsSpectating or BuildDate.
        MessageServices = SMessageServices();
        ParticipantServices = SParticipantServices();
        g_pCapture = nullptr;
        // This points at capture.sent, a member that is destroyed with the fixture, so it has to
        // be cleared before then.
        TestSupport::g_pSentToGamePeer = nullptr;
        GameMode = eGameMode_LocalMatch;
        MatchFixture::TearDown();
    }

    // Online and in frame sync, so that every sender's instance reaches the
    // game peer as it would leave this machine.
    void GoOnline() { ASSERT_TRUE(TestSupport::GoOnlineInSync()); }

    // The one instance the call sends.
    CMessage::SInst SendOne(const std::function<void()>& send) {
        capture.sent.clear();
        send();
        // An EXPECT is used because a gtest ASSERT returns without a value and cannot stand in a
        // function that returns one. When nothing was sent, the caller gets an empty instance, and
        // its own checks then fail without reading the back of an empty vector.
        EXPECT_EQ(capture.sent.size(), 1u);
        return capture.sent.empty() ? CMessage::SInst{} : capture.sent.back();
    }

    // Stores an instance as the wire would and applies it.
    void Apply(int32_t obj, int32_t type, const std::vector<uint8_t>& data) {
        // The due frame of 0 makes the instance an immediate one, which the next call applies
        // without stepping a frame. The instance must pass Receive, so a test of a handler's
        // refusal has to use an object id and a size that Receive itself takes.
        ASSERT_TRUE(Message.Receive(obj, 0, type, (int32_t)data.size(), data.data()));
        Message.ProcessImmediateMessages();
    }

    // Writes each UTF-16 unit low byte first, as the payloads carry it: "x" becomes 0x78, 0 and
    // then the two zero bytes of the terminator. With terminated set to false, 40 characters give
    // exactly 80 bytes with no end mark.
    static std::vector<uint8_t> Wide(const std::u16string& text, bool terminated = true) {
        std::vector<uint8_t> out;
        for (char16_t c : text) {
            out.push_back(uint8_t(c));
            out.push_back(uint8_t(c >> 8));
        }
        if (terminated) out.insert(out.end(), {0, 0});
        return out;
    }

    SCapture capture;
};

struct SSenderCase {
    const char* name;
    std::function<void()> send;
    int32_t type;
    // The team is in the high four bits and the player in the low four, so team 1 with player 3 is
    // 0x13. It is 0 for types that name no slot, which is also the id of team 0, player 0.
    int32_t objectId;
    // A timed message is due at the current frame plus the message delay; the others carry a due
    // frame of 0.
    bool timed;
    std::vector<uint8_t> payload; // the leading bytes, when given
};

TEST_F(MessageCatalogueTest, EachSenderBuildsItsTypesPayload) {
    GoOnline();
    // The last value has two different bytes, so the expected 0x34, 0x12 at the end of the kit
    // payload proves the byte order, which the small values before it show less plainly.
    const uint16_t kit[5] = {1, 2, 3, 4, 0x1234};
    uint16_t avatar[31];
    for (int i = 0; i < 31; ++i) avatar[i] = uint16_t(100 + i);
    CPlayerAbilities::Values abilities{};
    // As a float 0.5 is 0x3F000000. Behind the four zero bytes of ability 0 it is sent as 0, 0, 0,
    // 0x3F, which is the payload expected below.
    abilities[1] = 0.5f;
    const bool powerUps[5] = {true, false, true, false, true};
    MessageServices.BuildDate = [] { return "Dec 27 2026 10:00:00"; };
    // Payload numbers are little-endian: 32767 is 0x7FFF and goes out as 0xFF, 0x7F, and the
    // signed -2 as 0xFE, 0xFF, 0xFF, 0xFF. An empty payload only means that no bytes are compared,
    // as with SetGameRules. The lambdas with [&] refer to the arrays above, so they must be called
    // within this test.
    const std::vector<SSenderCase> cases = {
        {"BuildDate", [] { CGameMessage::BuildDate(); }, CMessage::eType_BuildDate, 0, false, {'D', 'e', 'c'}},
        {"SetPing", [] { CGameMessage::SetPing(1, 3, 32767); }, CMessage::eType_SetPing, 0x13, false, {0xFF, 0x7F}},
        {"SetHostStatus", [] { CGameMessage::SetHostStatus(4); }, CMessage::eType_SetHostStatus, 0, false, {4}},
        {"RequestHostStatus",
         [] { CGameMessage::RequestHostStatus(); },
         CMessage::eType_RequestHostStatus,
         0,
         false,
         {}},
        {"SetClientStatus",
         [] { CGameMessage::SetClientStatus(0x01020304, 6); },
         CMessage::eType_SetClientStatus,
         0,
         false,
         {4, 3, 2, 1, 6, 0, 0, 0}},
        {"RequestClientStatus",
         [] { CGameMessage::RequestClientStatus(); },
         CMessage::eType_RequestClientStatus,
         0,
         false,
         {}},
        {"SetMatchID", [] { CGameMessage::SetMatchID(0xBEEF); }, CMessage::eType_SetMatchID, 0, false, {0xEF, 0xBE}},
        {"ResetFrameSync", [] { CGameMessage::ResetFrameSync(); }, CMessage::eType_ResetFrameSync, 0, false, {}},
        {"SetEnvironment",
         [] { CGameMessage::SetEnvironment(3, 4, 2); },
         CMessage::eType_SetEnvironment,
         0,
         false,
         {3, 4, 2}},
        {"EnterSecondHalf", [] { CGameRulesMessage::EnterSecondHalf(); }, CMessage::eType_EnterSecondHalf, 0, true, {}},
        {"RequestGameRules",
         [] { CGameRulesMessage::RequestGameRules(); },
         CMessage::eType_RequestGameRules,
         0,
         false,
         {}},
        {"SetGameRules",
         [] { CGameRulesMessage::SetGameRules(GameRules); },
         CMessage::eType_SetGameRules,
         0,
         false,
         {}},
        {"RequestTeamDetails",
         [] { CTeamDetailsMessage::RequestTeamDetails(); },
         CMessage::eType_RequestTeamDetails,
         0,
         false,
         {}},
        {"SetAwayTeamName",
         [] { CTeamDetailsMessage::SetAwayTeamName(u"Ab"); },
         CMessage::eType_SetAwayTeamName,
         0,
         false,
         {'A', 0, 'b', 0, 0, 0}},
        {"SetHomeSponsoredTeamCode",
         [] { CTeamDetailsMessage::SetHomeSponsoredTeamCode("XY"); },
         CMessage::eType_SetHomeSponsoredTeamCode,
         0,
         false,
         {'X', 'Y', 0}},
        {"SetPlayerAsKeeper",
         [] { CGamePlayerMessage::SetPlayerAsKeeper(1, 0); },
         CMessage::eType_SetPlayerAsKeeper,
         0x10,
         true,
         {}},
        {"RequestAllPlayerDetails",
         [] { CPlayerMessage::RequestAllPlayerDetails(77); },
         CMessage::eType_RequestAllPlayerDetails,
         0,
         false,
         {77, 0, 0, 0}},
        {"PlayerJoined", [] { CPlayerMessage::PlayerJoined(0, 4); }, CMessage::eType_PlayerJoined, 4, true, {}},
        {"PlayerParted", [] { CPlayerMessage::PlayerParted(1, 1); }, CMessage::eType_PlayerParted, 0x11, true, {}},
        {"AdjustGameTracking",
         [] { CPlayerMessage::AdjustGameTracking(1, 2, -2); },
         CMessage::eType_AdjustGameTracking,
         0x12,
         true,
         {0xFE, 0xFF, 0xFF, 0xFF}},
        {"AcknowledgeAllPlayerDetails",
         [] { CPlayerMessage::AcknowledgeAllPlayerDetails(5); },
         CMessage::eType_AcknowledgeAllPlayerDetails,
         0,
         false,
         {5, 0, 0, 0}},
        {"SetAsHumanControlled",
         [] { CPlayerSelectionMessage::SetAsHumanControlled(0, 2); },
         CMessage::eType_SetAsHumanControlled,
         2,
         true,
         {}},
        {"RequestSelectPlayer",
         [] { CPlayerSelectionMessage::RequestSelectPlayer(1, 4, 9); },
         CMessage::eType_RequestSelectPlayer,
         0x14,
         false,
         {9, 0, 0, 0}},
        {"SelectPlayerSuccessful",
         [] { CPlayerSelectionMessage::SelectPlayerSuccessful(0, 1, 3, 9); },
         CMessage::eType_SelectPlayerSuccessful,
         1,
         false,
         {3, 0, 0, 0, 9, 0, 0, 0}},
        {"SelectPlayerFailed",
         [] { CPlayerSelectionMessage::SelectPlayerFailed(9); },
         CMessage::eType_SelectPlayerFailed,
         0,
         false,
         {9, 0, 0, 0}},
        {"SetPlayerDetails",
         [&] { CPlayerAttribsMessage::SetPlayerDetails(1, 3, 2, 7, u"Al", 2, powerUps); },
         CMessage::eType_SetPlayerName,
         0x13,
         true,
         {2, 0, 0, 0, 7, 0, 0, 0, 'A', 0, 'l', 0, 0, 0}},
        {"SetPlayerAvatarData",
         [&] { CPlayerAttribsMessage::SetPlayerAvatarData(0, 0, avatar); },
         CMessage::eType_SetPlayerAvatarData,
         0,
         true,
         {100, 0, 101, 0}},
        {"SetPlayerKitData",
         [&] { CPlayerAttribsMessage::SetPlayerKitData(1, 1, kit); },
         CMessage::eType_SetPlayerKitData,
         17,
         false,
         {1, 0, 2, 0, 3, 0, 4, 0, 0x34, 0x12}},
        {"SetPlayerAbilities",
         [&] { CPlayerAbilitiesMessage::SetPlayerAbilities(1, 0, abilities); },
         CMessage::eType_SetPlayerAbilities,
         0x10,
         true,
         {0, 0, 0, 0, 0, 0, 0, 0x3F}},
        {"ControlsInactive",
         [] { CHumanControlMessage::ControlsInactive(); },
         CMessage::eType_ControlsInactive,
         0,
         true,
         {}},
        {"ControllerPosition",
         [] { CHumanControlMessage::ControllerPosition(0, 1, 200, 7); },
         CMessage::eType_ControllerPosition,
         1,
         true,
         {200, 7}},
        {"MouseMovement",
         [] { CHumanControlMessage::MouseMovement(0, 1, 0x8001, 2); },
         CMessage::eType_MouseMovement,
         1,
         true,
         {1, 0x80, 2, 0}},
        {"MouseWheelNotches",
         [] { CHumanControlMessage::MouseWheelNotches(1, 4, 250); },
         CMessage::eType_MouseWheelNotches,
         0x14,
         true,
         {250}},
        {"Action3Released",
         [] { CHumanControlMessage::Action3Released(1, 2); },
         CMessage::eType_Action3Released,
         0x12,
         true,
         {}},
        {"RequestPassPressed",
         [] { CHumanControlMessage::RequestPassPressed(0, 0); },
         CMessage::eType_RequestPassPressed,
         0,
         true,
         {}},
        {"NetworkIntegrityData",
         [] { CNetworkIntegrity::SendNetworkIntegrityData(0xA1B2C3D4u); },
         CMessage::eType_NetworkIntegrityData,
         0,
         true,
         {0xD4, 0xC3, 0xB2, 0xA1}},
        {"ChatText",
         [] { CChatTextMessage::ChatText(1, 1, u"hi"); },
         CMessage::eType_ChatText,
         0x11,
         false,
         {'h', 0, 'i', 0, 0, 0}},
        {"SpectatorName",
         [] { CChatTextMessage::SpectatorName(0x0A0B0C0D, u"Zed"); },
         CMessage::eType_SpectatorChatText_SpectatorName,
         0,
         false,
         {0x0D, 0x0C, 0x0B, 0x0A, 'Z', 0, 'e', 0, 'd', 0, 0, 0}},
        {"RequestVoteToKickPlayer",
         [] { CPlayerVoteMessage::RequestVoteToKickPlayer(0, 3, 0x12); },
         CMessage::eType_RequestVoteToKickPlayer,
         3,
         false,
         {0x12}},
        {"SendNoVoteToKickPlayer",
         [] { CPlayerVoteMessage::SendNoVoteToKickPlayer(1, 0); },
         CMessage::eType_SendNoVoteToKickPlayer,
         0x10,
         false,
         {}},
    };
    for (const SSenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CMessage::SInst inst = SendOne(c.send);
        EXPECT_EQ(inst.m_eType, c.type);
        EXPECT_EQ(inst.m_iObjectID, c.objectId);
        // FrameNumber does not move between the send and this line, so the due frame can be worked
        // out again here instead of being noted before the call.
        EXPECT_EQ(inst.m_iDueFrameNumber, c.timed ? FrameNumber + Message.MessageDelay() : 0);
        // Fixed-size types always carry their table size; every instance is
        // one the receiving peer's check takes.
        const int32_t size = c_aMessageTypeInfo[c.type].m_iSize;
        if (size != MessageType_c_iVariableSize) {
            EXPECT_EQ(inst.m_iDataSize, size);
        }
        // A type whose table entry has no object must carry id 0, whatever its sender was given.
        if (c_aMessageTypeInfo[c.type].m_iObject == 0) {
            EXPECT_EQ(inst.m_iObjectID, 0);
        }
        EXPECT_TRUE(IsValidWireMessage(inst.m_iObjectID, inst.m_iDueFrameNumber, inst.m_eType, inst.m_iDataSize));
        // Stops here when the instance is shorter than the expected bytes, since the comparison
        // below would otherwise read data that was not sent.
        ASSERT_LE(c.payload.size(), (size_t)inst.m_iDataSize);
        EXPECT_EQ(std::vector<uint8_t>(inst.m_aData, inst.m_aData + c.payload.size()), c.payload);
    }
    EXPECT_TRUE(capture.asserts.empty());
}

TEST_F(MessageCatalogueTest, TextsAreSentWithTheirTerminatorAndCutToTheInstance) {
    GoOnline();
    struct SCase {
        const char* name;
        std::function<void(const char16_t*)> send;
        int chars;
        int32_t expectedSize;
    };
    // An instance holds 80 bytes, or 40 units with the terminator, so 5 characters take (5 + 1) *
    // 2 = 12 bytes and 60 are cut to 39. The spectator's id takes 4 bytes, which leaves 38 units,
    // or 37 characters. A spectator name ends at 16 characters: 4 + 17 * 2 = 38.
    const SCase cases[] = {
        {"empty chat", [](const char16_t* t) { CChatTextMessage::ChatText(0, 0, t); }, 0, 2},
        {"chat of 5", [](const char16_t* t) { CChatTextMessage::ChatText(0, 0, t); }, 5, 12},
        {"chat of 39", [](const char16_t* t) { CChatTextMessage::TeamChatText(0, 0, t); }, 39, 80},
        {"chat of 60", [](const char16_t* t) { CChatTextMessage::ChatText(0, 0, t); }, 60, 80},
        {"team name of 50", [](const char16_t* t) { CTeamDetailsMessage::SetHomeTeamName(t); }, 50, 80},
        {"spectator text of 37", [](const char16_t* t) { CChatTextMessage::SpectatorText(1, t); }, 37, 80},
        {"spectator text of 45", [](const char16_t* t) { CChatTextMessage::SpectatorText(1, t); }, 45, 80},
        {"spectator name of 16", [](const char16_t* t) { CChatTextMessage::SpectatorName(1, t); }, 16, 38},
        {"spectator name of 30", [](const char16_t* t) { CChatTextMessage::SpectatorName(1, t); }, 30, 38},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string text = Repeat(u'w', c.chars);
        const CMessage::SInst inst = SendOne([&] { c.send(text.c_str()); });
        ASSERT_EQ(inst.m_iDataSize, c.expectedSize);
        // The last unit must be zero even when the text was cut, so the cut makes room for the
        // terminator instead of dropping it.
        EXPECT_EQ(inst.m_aData[inst.m_iDataSize - 2], 0);
        EXPECT_EQ(inst.m_aData[inst.m_iDataSize - 1], 0);
        if (c.chars > 0) {
            // The unit before the terminator is still text, which shows that the cut takes no more
            // than it must. An empty text is left out, because with a size of 2 this index would
            // be -2.
            EXPECT_EQ(inst.m_aData[inst.m_iDataSize - 4], 'w');
        }
    }
    // Eight-bit texts: at most 79 characters and the terminator.
    const std::string code(120, 'c');
    const CMessage::SInst inst = SendOne([&] { CTeamDetailsMessage::SetAwaySponsoredTeamCode(code.c_str()); });
    ASSERT_EQ(inst.m_iDataSize, 80);
    EXPECT_EQ(inst.m_aData[79], 0);
    EXPECT_EQ(inst.m_aData[78], 'c');
}

TEST_F(MessageCatalogueTest, SendersRefuseArgumentsOutsideTheSlotsWithTheirReport) {
    GoOnline();
    const uint16_t kit[5] = {};
    struct SCase {
        std::function<void()> send;
        const char* report;
    };
    // The upper bound depends on the message: player 5 is the first one refused for controls,
    // whereas the kit message already refuses 2, since its second argument picks one of two kits.
    const SCase cases[] = {
        {[] { CHumanControlMessage::Action1Pressed(2, 0); },
         "[CHumanControlMessage::Action1Pressed] iTeam = 2 out of range!"},
        {[] { CHumanControlMessage::MouseMovement(0, 5, 1, 1); },
         "[CHumanControlMessage::MouseMovement] iPlayer = 5 out of range!"},
        {[] { CChatTextMessage::ChatText(-1, 0, u"x"); }, "[CChatTextMessage::ChatText] iTeam = -1 out of range!"},
        {[] { CGameMessage::SetPing(0, 7, 10); }, "[CGameMessage::SetPing] iPlayer = 7 out of range!"},
        {[&] { CPlayerAttribsMessage::SetPlayerKitData(1, 2, kit); },
         "[CPlayerAttribsMessage::SetPlayerKitData] iPlayer = 2 out of range!"},
        {[] { CPlayerVoteMessage::SendYesVoteToKickPlayer(3, 3); },
         "[CPlayerVoteMessage::SendYesVoteToKickPlayer] iTeam = 3 out of range!"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.report);
        capture.sent.clear();
        capture.asserts.clear();
        c.send();
        // The match is online, so an instance that got past the check would have turned up here.
        // An empty list shows that the sender stops before sending, not merely that it reports.
        EXPECT_TRUE(capture.sent.empty());
        ASSERT_EQ(capture.asserts.size(), 1u);
        EXPECT_NE(capture.asserts[0].find(c.report), std::string::npos) << capture.asserts[0];
    }
}

TEST_F(MessageCatalogueTest, SlotRecordsTakeAvatarKitAndAbilityData) {
    std::vector<uint8_t> avatar;
    // Item i is sent as the bytes i, 0x40, which read low byte first give 0x4000 + i. The last
    // one, 30 or 0x1E, therefore has to come back as 0x401E, and reading the last one also shows
    // that the whole list was taken.
    for (int i = 0; i < 31; ++i) avatar.insert(avatar.end(), {uint8_t(i), 0x40});
    Apply(MakeObjectID(1, 3), CMessage::eType_SetPlayerAvatarData, avatar);
    EXPECT_EQ(PlayerAttribs.PlayerAvatarUniqueItemID(1, 3, 30), 0x401E);

    const std::vector<uint8_t> kit = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0};
    Apply(MakeObjectID(1, 1), CMessage::eType_SetPlayerKitData, kit);
    EXPECT_EQ(Team.PlayerKitUniqueItemID(1, 1, 4), 5);
    // A kit type past the two would index past the team's kits.
    const std::vector<uint8_t> other = {9, 0, 9, 0, 9, 0, 9, 0, 9, 0};
    // Ids 2 and 4 are ordinary player slots of team 0, so Receive lets them through and the kit
    // handler has to refuse them itself.
    for (int32_t k : {2, 4}) Apply(MakeObjectID(0, k), CMessage::eType_SetPlayerKitData, other);
    // Looks for the refused value 9 in both of the team's real kits, in case a bad index was
    // folded onto one of them.
    for (int32_t k = 0; k < 2; ++k) EXPECT_NE(Team.PlayerKitUniqueItemID(0, k, 0), 9);

    // Abilities are held to 0..1 whoever sends them.
    std::vector<uint8_t> values;
    // Of these, 2.0 must become 1, and -1.0 and NAN must become 0. NAN needs its own case because
    // every ordered comparison with it is false, so a clamp made only of "less than" and "greater
    // than" tests would let it through.
    const float sent[13] = {0.25f, 2.0f, -1.0f, NAN, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.75f};
    for (float f : sent) {
        uint32_t bits;
        // Copies the float's bits into an integer so that they can be written low byte first on
        // any host. Thirteen values of 4 bytes make the 52 bytes of this type.
        std::memcpy(&bits, &f, 4);
        for (int b = 0; b < 4; ++b) values.push_back(uint8_t(bits >> (8 * b)));
    }
    Apply(MakeObjectID(0, 2), CMessage::eType_SetPlayerAbilities, values);
    EXPECT_EQ(PlayerAbilities.InGameValue(0, 2, 0), 0.25f);
    EXPECT_EQ(PlayerAbilities.InGameValue(0, 2, 1), 1.0f);
    EXPECT_EQ(PlayerAbilities.InGameValue(0, 2, 2), 0.0f);
    EXPECT_EQ(PlayerAbilities.InGameValue(0, 2, 3), 0.0f);
    EXPECT_EQ(PlayerAbilities.InGameValue(0, 2, 12), 0.75f);
}

// Receive takes object ids of 0 to 20; those naming no slot (a player of 5 to
// 15) reach no handler of a type that indexes by them (the control records
// check and report the slot themselves).
TEST_F(MessageCatalogueTest, AnObjectIdOutsideTheSlotsReachesNoHandler) {
    // A checksum taken before and after catches a write to any state it covers, including slots
    // that a stray index might hit and that no single check would look at.
    const uint32_t crc = StateCrc();
    // The payloads have the full size of their types, 13 * 4 = 52 bytes here and 31 * 2 = 62 for
    // the avatar, so the object id is the only thing wrong with them.
    std::vector<uint8_t> values(52, 0x3F);
    for (int32_t obj : {5, 7, 15}) {
        Apply(obj, CMessage::eType_SetPlayerAbilities, values);
        Apply(obj, CMessage::eType_ChatText, Wide(u"x"));
        Apply(obj, CMessage::eType_SetPlayerAvatarData, std::vector<uint8_t>(62, 1));
    }
    EXPECT_EQ(StateCrc(), crc);
    EXPECT_TRUE(capture.chat.empty());
    // An instance that reaches no handler is still freed; if it stayed, it would hold its place in
    // the pool.
    EXPECT_EQ(Message.CountStoredInsts(), 0);
}

TEST_F(MessageCatalogueTest, TextsWithoutTerminatorEndInsideTheirPayload) {
    // 80 bytes of text and no terminator anywhere.
    Apply(MakeObjectID(0, 1), CMessage::eType_ChatText, Wide(Repeat(u'a', 40), false));
    // The name arrives as 40 characters, but the team keeps at most c_iNameSize - 1 of them plus a
    // terminator, so the text is cut a second time on being stored.
    Apply(0, CMessage::eType_SetHomeTeamName, Wide(Repeat(u'n', 40), false));
    // The id 2 takes the first four bytes and 38 units of text the other 76, which fills the 80
    // bytes and leaves no room for a terminator.
    std::vector<uint8_t> spectator = {2, 0, 0, 0};
    const std::vector<uint8_t> text = Wide(Repeat(u's', 38), false);
    spectator.insert(spectator.end(), text.begin(), text.end());
    Apply(0, CMessage::eType_SpectatorChatText_SpectatorText, spectator);
    // An odd size leaves half a unit, which is not read.
    Apply(MakeObjectID(1, 0), CMessage::eType_ChatText, {'o', 0, 'k', 0, 'X'});
    // A terminator inside the payload ends the text there.
    Apply(MakeObjectID(1, 4), CMessage::eType_ChatText, {'a', 0, 0, 0, 'b', 0});
    // Too short to hold the spectator's id: nothing is shown.
    Apply(0, CMessage::eType_SpectatorChatText_SpectatorName, {1, 0});

    // Three chats were sent and three arrive in the order of sending. The spectator name with only
    // two bytes adds nothing, which is why the spectator list below has a single entry.
    ASSERT_EQ(capture.chat.size(), 3u);
    EXPECT_EQ(capture.chat[0], u"0,1,0:" + Repeat(u'a', 40));
    EXPECT_EQ(capture.chat[1], u"1,0,0:ok");
    EXPECT_EQ(capture.chat[2], u"1,4,0:a");
    EXPECT_EQ(std::u16string(Team.Name(0)), Repeat(u'n', CTeam::c_iNameSize - 1));
    ASSERT_EQ(capture.spectator.size(), 1u);
    EXPECT_EQ(capture.spectator[0], u"text2:" + Repeat(u's', 38));

    // The build date: 80 bytes unterminated compare as 80 characters.
    static std::string own;
    own = std::string(80, 'd');
    MessageServices.BuildDate = [] { return own.c_str(); };
    // The local date is 80 characters long as well, so the comparison must neither run past the
    // payload nor lose its last character. The short text that follows replaces this one and no
    // longer matches.
    Apply(0, CMessage::eType_BuildDate, std::vector<uint8_t>(80, 'd'));
    EXPECT_TRUE(CGameMessage::IsBuildDateEqual());
    Apply(0, CMessage::eType_BuildDate, {'d', 0});
    EXPECT_FALSE(CGameMessage::IsBuildDateEqual());
}

TEST_F(MessageCatalogueTest, TeamChatIsShownOnlyToTheSendersTeam) {
    // The local player belongs to team 1, so of the first two messages only the one from team 1 is
    // shown.
    LocalHumanControl.SetLocalPlayer(1, 2);
    Apply(MakeObjectID(0, 3), CMessage::eType_TeamChatText, Wide(u"theirs"));
    Apply(MakeObjectID(1, 4), CMessage::eType_TeamChatText, Wide(u"ours"));
    // A spectator sees no team chat, even from the team of the local player set above, so the
    // third message is dropped as well.
    ParticipantServices.IsSpectating = [] { return true; };
    Apply(MakeObjectID(1, 4), CMessage::eType_TeamChatText, Wide(u"spectated"));
    ASSERT_EQ(capture.chat.size(), 1u);
    EXPECT_EQ(capture.chat[0], u"1,4,1:ours");
    // LocalHumanControl is a global that this fixture's TearDown does not reset itself, so the
    // test clears the local player it has set.
    LocalHumanControl.Reset();
}

TEST_F(MessageCatalogueTest, EnvironmentChoicesOutsideTheirTablesKeepTheOldChoice) {
    Apply(0, CMessage::eType_SetEnvironment, {3, 4, 3});
    EXPECT_EQ(capture.stadium, 3);
    EXPECT_EQ(capture.weather, 4);
    EXPECT_EQ(capture.timeOfDay, 3);
    // The three choices are judged one by one: stadium 4 and time of day 255 are refused while
    // weather 1 from the same message is taken. A stadium may be up to 3 and a weather up to 4, as
    // the next message shows with 5.
    Apply(0, CMessage::eType_SetEnvironment, {4, 1, 255});
    EXPECT_EQ(capture.stadium, 3);
    EXPECT_EQ(capture.weather, 1);
    EXPECT_EQ(capture.timeOfDay, 3);
    Apply(0, CMessage::eType_SetEnvironment, {0, 5, 0});
    EXPECT_EQ(capture.stadium, 0);
    EXPECT_EQ(capture.weather, 1);
    EXPECT_EQ(capture.timeOfDay, 0);
}

TEST_F(MessageCatalogueTest, SponsoredCodesComeFromTheMessageOnlyInATeamGame) {
    static const char* s_own = "QQ";
    // Outside a team game the handler uses the local code and ignores the one in the message, so
    // "QQ" is stored although "ABC" was sent.
    MessageServices.LocalSponsoredTeamCode = [] { return s_own; };
    Apply(0, CMessage::eType_SetHomeSponsoredTeamCode, {'A', 'B', 'C', 0});
    EXPECT_STREQ(Team.SponsoredTeamCode(0), "QQ");
    MessageServices.IsTeamGame = [] { return true; };
    Apply(0, CMessage::eType_SetAwaySponsoredTeamCode, {'A', 'B', 'C'}); // unterminated
    // Three letters came without a terminator and two are kept, so the stored code still ends in a
    // zero.
    EXPECT_STREQ(Team.SponsoredTeamCode(1), "AB");
}

TEST_F(MessageCatalogueTest, AnswersForTheLocalUserAndTheVotes) {
    // Static, because the lambda below captures nothing and hands out the address of this object.
    static SLocalUser user;
    user.iUserId = 9;
    ParticipantServices.LocalUser = [] { return (const SLocalUser*)&user; };
    int arrived = 0;
    static int* s_pArrived;
    // The lambda cannot capture the local counter either, so it counts through a static pointer
    // that is set anew on each run of the test.
    s_pArrived = &arrived;
    MessageServices.NoteAllPlayerDetailsArrived = [] { ++*s_pArrived; };
    // Both messages carry the id of the user they answer. Id 9 is the local user and counts; id 8
    // belongs to somebody else and is ignored, which leaves each count at 1.
    for (int32_t id : {9, 8}) {
        Apply(0, CMessage::eType_SelectPlayerFailed, {uint8_t(id), 0, 0, 0});
        Apply(0, CMessage::eType_AcknowledgeAllPlayerDetails, {uint8_t(id), 0, 0, 0});
    }
    EXPECT_EQ(capture.failSounds, 1);
    EXPECT_EQ(arrived, 1);
    // The votes come from different slots and teams and are simply added up, two for yes and one
    // for no.
    Apply(MakeObjectID(0, 1), CMessage::eType_SendYesVoteToKickPlayer, {});
    Apply(MakeObjectID(1, 1), CMessage::eType_SendYesVoteToKickPlayer, {});
    Apply(MakeObjectID(1, 2), CMessage::eType_SendNoVoteToKickPlayer, {});
    EXPECT_EQ(capture.yes, 2);
    EXPECT_EQ(capture.no, 1);
}

// A handler that stores a message of the same pass (here through the chat
// overlay's entry) has it applied in that pass when it lands in a later slot,
// as a walk of the whole pool would.
TEST_F(MessageCatalogueTest, AMessageAHandlerStoresInALaterSlotIsAppliedInTheSamePass) {
    // Replaces the entry from SetUp for this test. The sender becomes one character, '0' + team *
    // 10 + player, so team 1 with player 2 is '0' + 12, which is '<', and team 0 with player 3 is
    // '3'.
    MessageServices.AddChatText = [](int32_t team, int32_t player, const char16_t* text, bool) {
        g_pCapture->chat.push_back(std::u16string(1, char16_t(u'0' + team * 10 + player)) + text);
        // Sends only on the very first chat, so the "b" it stores does not store another one in
        // turn. The literal has four bytes with its own closing zero: the letter's unit and a
        // terminator.
        if (g_pCapture->chat.size() == 1)
            Message.SendImmediate(MakeObjectID(1, 2), CMessage::eType_ChatText, 4, "b\0\0");
        // The third chat is "c", applied by the pass over due messages, so "d" is stored with the
        // current frame as its due frame and belongs to that same pass.
        if (g_pCapture->chat.size() == 3)
            Message.Receive(MakeObjectID(0, 3), FrameNumber, CMessage::eType_ChatText, 4, "d\0\0");
    };
    // FrameNumber is used below as a due frame, and a due frame of 0 would stand for an immediate
    // message.
    StepFrames(5);
    Apply(MakeObjectID(0, 1), CMessage::eType_ChatText, Wide(u"a"));
    // A single Apply makes one pass over the immediate messages, so two chats mean that "b" was
    // applied in the pass that was still handling "a".
    ASSERT_EQ(capture.chat.size(), 2u);
    EXPECT_EQ(capture.chat[1], u"<b"); // team 1, player 2
    ASSERT_TRUE(Message.Receive(MakeObjectID(0, 4), FrameNumber, CMessage::eType_ChatText, 4, "c\0\0"));
    Message.ProcessDueMessages();
    ASSERT_EQ(capture.chat.size(), 4u);
    EXPECT_EQ(capture.chat[3], u"3d");
    EXPECT_EQ(Message.CountStoredInsts(), 0);
}

// Offline nobody is away, and a spectator keeps no tracking: only online does
// an inactive person lose presence.
TEST_F(MessageCatalogueTest, AnAwayPersonLosesPresenceOnlyOnlineAndNotAtASpectator) {
    GameTracking.Reset();
    // Builds up 3000 frames of presence for id 42 in team 1. It is the only id after the reset, so
    // it holds entry 0 of that team.
    for (int i = 0; i < 3000; ++i) GameTracking.IncGameFramesForPlayerID(1, 42);
    const std::vector<uint8_t> id42 = {42, 0, 0, 0};
    Apply(MakeObjectID(1, 2), CMessage::eType_AdjustGameTracking, id42);
    EXPECT_EQ(GameTracking.Entry(1, 0).m_iFramesPresent, 3000);
    GoOnline();
    ParticipantServices.IsSpectating = [] { return true; };
    Apply(MakeObjectID(1, 2), CMessage::eType_AdjustGameTracking, id42);
    EXPECT_EQ(GameTracking.Entry(1, 0).m_iFramesPresent, 3000);
    // With no entry set, the handler takes this machine as not spectating, and online the next
    // message has its effect.
    ParticipantServices.IsSpectating = nullptr;
    Apply(MakeObjectID(1, 2), CMessage::eType_AdjustGameTracking, id42);
    Apply(MakeObjectID(1, 2), CMessage::eType_AdjustGameTracking, {41, 0, 0, 0});
    // Only the last message for id 42 counted, taking 2250 frames and leaving 750. Id 41 has no
    // entry here, and its message does not touch the one of id 42.
    EXPECT_EQ(GameTracking.Entry(1, 0).m_iFramesPresent, 3000 - 2250);
}

// The session status, the team details request and the integrity data are
// built with the match's session; until then they are taken and freed but
// change nothing.
TEST_F(MessageCatalogueTest, MessagesOfTheSessionNotBuiltYetChangeNothing) {
    const uint32_t crc = StateCrc();
    // Pairs a type with its payload size in bytes; the size has to fit the type, because Apply
    // expects Receive to take the instance.
    const std::vector<std::pair<int32_t, int32_t>> types = {
        {CMessage::eType_SetPing, 2},
        {CMessage::eType_SetHostStatus, 1},
        {CMessage::eType_RequestHostStatus, 0},
        {CMessage::eType_SetClientStatus, 8},
        {CMessage::eType_RequestClientStatus, 0},
        {CMessage::eType_RequestGameRules, 0},
        {CMessage::eType_RequestTeamDetails, 0},
        {CMessage::eType_NetworkIntegrityData, 4},
    };
    for (const auto& [type, size] : types) Apply(MakeObjectID(1, 1), type, std::vector<uint8_t>((size_t)size, 1));
    // The payload bytes are all 1, not 0, so that a handler writing them somewhere would be likely
    // to show up in the checksum.
    EXPECT_EQ(StateCrc(), crc);
    EXPECT_EQ(Message.CountStoredInsts(), 0);
}

} // namespace
