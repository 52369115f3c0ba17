// The player slots of a match session: the host's shirt grants and its
// allocation counter, a granted user's announcement, the details with the
// removal of a person's older claim, the host's answer to a joining peer, a
// person joining and parting the simulation, and the kick vote's request.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/PlayerSwitch/PlayerSwitch.h"
#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/PlayerAttribsMessage/PlayerAttribsMessage.h"
#include "Game/Game/Message/PlayerMessage/PlayerMessage.h"
#include "Game/Game/Message/PlayerSelectionMessage/PlayerSelectionMessage.h"
#include "Game/Game/Participants/GamePlayer.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerIncarnation.h"
#include "TestSupport/GamePeerCapture.h"

namespace {

// What the slots hand the game peer, the reporter, the chat and the overlays.
struct SCapture {
    std::vector<CMessage::SInst> sent;
    std::vector<std::string> reports;
    std::vector<std::u16string> chat; // "team,player:" then the text
    std::vector<std::u16string> renames; // "old>new"
    std::vector<int32_t> votes; // the target's object id
    std::vector<int32_t> confirmed; // object ids
    std::vector<bool> joinGroups;
    int failSounds = 0, mouseTaken = 0, mouseGiven = 0;
    bool host = false, spectating = false, logInSession = false;
    SLocalUser user;
};
SCapture* g_pCapture = nullptr;

std::u16string Head(int32_t team, int32_t player) {
    const std::string h = std::to_string(team) + "," + std::to_string(player) + ":";
    return std::u16string(h.begin(), h.end());
}

class PlayerSlotsTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        g_pCapture = &capture;
        capture.user.iUserId = 9;
        std::memcpy(capture.user.szName, u"Ann", sizeof(u"Ann"));
        capture.user.abHasItem[2] = true; // item 23: the fourth power-up
        capture.user.iSubscription = 0;
        for (int i = 0; i < SLocalUser::c_iAvatarItems; ++i) capture.user.auAvatarItemIds[i] = uint16_t(500 + i);
        ParticipantServices.LocalUser = [] { return (const SLocalUser*)&g_pCapture->user; };
        ParticipantServices.IsHost = [] { return g_pCapture->host; };
        ParticipantServices.IsSpectating = [] { return g_pCapture->spectating; };
        MessageServices.SendToGamePeer = [](int32_t obj, int32_t due, int32_t type, int32_t size, const void* data) {
            g_pCapture->sent.push_back(TestSupport::MakeInst(obj, due, type, size, data));
        };
        MessageServices.ReportEvent = [](const char* category, const char* text) {
            g_pCapture->reports.push_back(std::string(category) + ":" + text);
        };
        MessageServices.PlayFailSound = [] { ++g_pCapture->failSounds; };
        MessageServices.AddPlayerText = [](int32_t team, int32_t player, const char16_t* text) {
            g_pCapture->chat.push_back(Head(team, player) + text);
        };
        MessageServices.RenamePeer = [](const char16_t* from, const char16_t* to) {
            g_pCapture->renames.push_back(std::u16string(from) + u">" + to);
        };
        MessageServices.OpenKickVote = [](int32_t team, int32_t player) {
            g_pCapture->votes.push_back(MakeObjectID(team, player));
        };
        MessageServices.ConfirmPlayerJoined = [](int32_t team, int32_t player) {
            g_pCapture->confirmed.push_back(MakeObjectID(team, player));
        };
        MessageServices.AcquireMouseExclusively = [] { ++g_pCapture->mouseTaken; };
        MessageServices.ApplyMouseExclusivity = [] { ++g_pCapture->mouseGiven; };
        MessageServices.HasLogInSession = [] { return g_pCapture->logInSession; };
        MessageServices.SendJoinGroup = [](bool team1) { g_pCapture->joinGroups.push_back(team1); };
        StartMatch();
    }
    void TearDown() override {
        MessageServices = SMessageServices();
        ParticipantServices = SParticipantServices();
        g_pCapture = nullptr;
        GameMode = eGameMode_LocalMatch;
        LocalHumanControl.SetLocalPlayer(-1, -1);
        MatchFixture::TearDown();
    }

    // Online and in frame sync: what the handlers send reaches the capture.
    void GoOnline() { ASSERT_TRUE(TestSupport::GoOnlineInSync()); }

    // Stores an instance as the wire would and applies it at once (a timed
    // one is given the current frame as its due frame).
    void Apply(int32_t obj, int32_t type, const std::vector<uint8_t>& data, bool timed = false) {
        ASSERT_TRUE(Message.Receive(obj, timed ? FrameNumber : 0, type, (int32_t)data.size(), data.data()));
        Message.ProcessImmediateMessages();
        Message.ProcessDueMessages();
    }

    static std::vector<uint8_t> I32(int32_t v) {
        return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    }

    // A SetPlayerName payload.
    static std::vector<uint8_t> Details(int32_t allocation, int32_t playerId, const std::u16string& name, uint8_t kind,
                                        std::vector<uint8_t> flags = {0, 0, 0, 0, 0}) {
        std::vector<uint8_t> d = I32(allocation);
        const std::vector<uint8_t> id = I32(playerId);
        d.insert(d.end(), id.begin(), id.end());
        for (int i = 0; i < 16; ++i) {
            const char16_t c = i < (int)name.size() ? name[(size_t)i] : 0;
            d.push_back(uint8_t(c));
            d.push_back(uint8_t(c >> 8));
        }
        d.push_back(kind);
        d.insert(d.end(), flags.begin(), flags.end());
        d.insert(d.end(), {0, 0});
        return d;
    }

    // The details applied as every peer would at their due frame.
    void SetDetails(int32_t team, int32_t player, int32_t allocation, int32_t playerId, const std::u16string& name,
                    uint8_t kind = ePlayerIncarnation_Human) {
        Apply(MakeObjectID(team, player), CMessage::eType_SetPlayerName, Details(allocation, playerId, name, kind),
              true);
    }

    std::vector<int32_t> SentTypes() const {
        std::vector<int32_t> types;
        for (const CMessage::SInst& i : capture.sent) types.push_back(i.m_eType);
        return types;
    }

    SCapture capture;
};

// The host hands out each shirt once: the first asker wins, the second is
// refused, and every grant takes the next allocation number.
TEST_F(PlayerSlotsTest, TheHostGrantsAShirtOnceWithTheNextAllocation) {
    GoOnline();
    capture.host = true;
    const int32_t first = CPlayerSelectionMessage::AllocationCounter();
    struct SAsk {
        int32_t team, player, asker;
        bool granted;
    };
    const std::vector<SAsk> asks = {{0, 2, 11, true}, {0, 2, 12, false}, {1, 4, 12, true}, {1, 4, 11, false}};
    int32_t grants = 0;
    for (const SAsk& a : asks) {
        SCOPED_TRACE(a.asker);
        capture.sent.clear();
        Apply(MakeObjectID(a.team, a.player), CMessage::eType_RequestSelectPlayer, I32(a.asker));
        ASSERT_EQ(capture.sent.size(), 1u);
        const CMessage::SInst& answer = capture.sent[0];
        if (a.granted) {
            EXPECT_EQ(answer.m_eType, CMessage::eType_SelectPlayerSuccessful);
            EXPECT_EQ(answer.m_iObjectID, MakeObjectID(a.team, a.player));
            EXPECT_EQ(ReadMessageI32(answer, 0), first + grants);
            EXPECT_EQ(ReadMessageI32(answer, 4), a.asker);
            // The compared state changes only when the grantee's details
            // apply; till then the grant keeps the slot.
            EXPECT_EQ(MultiHumanControl.AllocationNumber(a.team, a.player), -1);
            EXPECT_TRUE(CPlayerSelectionMessage::IsGrantPending(a.team, a.player));
            ++grants;
        } else {
            EXPECT_EQ(answer.m_eType, CMessage::eType_SelectPlayerFailed);
            EXPECT_EQ(answer.m_iObjectID, 0);
            EXPECT_EQ(ReadMessageI32(answer, 0), a.asker);
        }
    }
    EXPECT_EQ(CPlayerSelectionMessage::AllocationCounter(), first + 2);
    EXPECT_EQ(capture.reports, (std::vector<std::string>{"Play:Shirt Selected [0 2]", "Play:Shirt Selected [1 4]"}));
    // A client neither grants nor refuses.
    capture.host = false;
    capture.sent.clear();
    Apply(MakeObjectID(0, 3), CMessage::eType_RequestSelectPlayer, I32(13));
    EXPECT_TRUE(capture.sent.empty());
    EXPECT_EQ(CPlayerSelectionMessage::AllocationCounter(), first + 2);
}

// The host's own assignments (a quick match's start, a team game's) grant
// as an answered request does: the next number, a pending grant naming the
// user, no second grant of the slot; a new visit counts from 0 again.
TEST_F(PlayerSlotsTest, AnAssignmentGrantsThroughTheCounterAndAVisitCountsFromZero) {
    GoOnline();
    capture.host = true;
    CPlayerSelectionMessage::ResetAllocationCounter();
    EXPECT_EQ(CPlayerSelectionMessage::AllocationCounter(), 0);
    EXPECT_TRUE(CPlayerSelectionMessage::GrantSlot(1, 4, 31));
    EXPECT_EQ(CPlayerSelectionMessage::PendingGrantee(1, 4), 31);
    EXPECT_EQ(MultiHumanControl.AllocationNumber(1, 4), -1);
    EXPECT_FALSE(CPlayerSelectionMessage::GrantSlot(1, 4, 32));
    EXPECT_FALSE(CPlayerSelectionMessage::GrantSlot(2, 4, 32));
    EXPECT_FALSE(CPlayerSelectionMessage::GrantSlot(0, 5, 32));
    EXPECT_TRUE(CPlayerSelectionMessage::GrantSlot(0, 4, 32));
    EXPECT_EQ(CPlayerSelectionMessage::PendingGrantee(0, 3), -1);
    ASSERT_EQ(capture.sent.size(), 2u);
    EXPECT_EQ(ReadMessageI32(capture.sent[0], 0), 0);
    EXPECT_EQ(ReadMessageI32(capture.sent[1], 0), 1);
    EXPECT_EQ(ReadMessageI32(capture.sent[1], 4), 32);
    EXPECT_EQ(CPlayerSelectionMessage::AllocationCounter(), 2);
    CPlayerSelectionMessage::ResetAllocationCounter();
    EXPECT_EQ(CPlayerSelectionMessage::AllocationCounter(), 0);
}

// The granted slot's allocation number comes with the grantee's details,
// at their due frame, on the host as on every peer; a grant whose details
// never come lapses and frees the slot for the next asker.
TEST_F(PlayerSlotsTest, AGrantSetsTheAllocationOnlyWithTheDetailsAndLapsesWithoutThem) {
    GoOnline();
    capture.host = true;
    const int32_t first = CPlayerSelectionMessage::AllocationCounter();
    Apply(MakeObjectID(0, 1), CMessage::eType_RequestSelectPlayer, I32(21));
    ASSERT_TRUE(CPlayerSelectionMessage::IsGrantPending(0, 1));
    EXPECT_EQ(MultiHumanControl.AllocationNumber(0, 1), -1);
    CPlayerSelectionMessage::OnDetailsApplied(0, 1);
    EXPECT_FALSE(CPlayerSelectionMessage::IsGrantPending(0, 1));

    Apply(MakeObjectID(1, 2), CMessage::eType_RequestSelectPlayer, I32(22));
    ASSERT_TRUE(CPlayerSelectionMessage::IsGrantPending(1, 2));
    FrameNumber += 501;
    EXPECT_FALSE(CPlayerSelectionMessage::IsGrantPending(1, 2));
    capture.sent.clear();
    Apply(MakeObjectID(1, 2), CMessage::eType_RequestSelectPlayer, I32(23));
    ASSERT_EQ(capture.sent.size(), 1u);
    EXPECT_EQ(capture.sent[0].m_eType, CMessage::eType_SelectPlayerSuccessful);
    EXPECT_EQ(ReadMessageI32(capture.sent[0], 0), first + 2);
    CPlayerSelectionMessage::OnDetailsApplied(1, 2);
}

// A granted user releases the slot he held (bot or none by the rules) before
// his details go out, and announces himself by the match's phase.
TEST_F(PlayerSlotsTest, AGrantedUserReleasesHisOldShirtAndAnnouncesTheNewOne) {
    using M = CMessage;
    struct SCase {
        uint8_t bots;
        int32_t state;
        bool logInSession;
        std::vector<int32_t> types;
    };
    const std::vector<SCase> cases = {
        {1,
         eGameState_PreGame,
         false,
         {M::eType_SetPlayerAsBot, M::eType_SetAsHumanControlled, M::eType_SetPlayerName, M::eType_SetPlayerAvatarData,
          M::eType_SetPlayerAbilities, M::eType_SetClientStatus}},
        {0,
         eGameState_FirstHalf,
         true,
         {M::eType_SetPlayerAsNone, M::eType_SetAsHumanControlled, M::eType_SetPlayerName, M::eType_SetPlayerAvatarData,
          M::eType_SetPlayerAbilities, M::eType_PlayerJoined}},
    };
    GoOnline();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.bots);
        GameRules.IB = c.bots;
        GameState.State = c.state;
        capture.logInSession = c.logInSession;
        capture.joinGroups.clear();
        LocalHumanControl.SetLocalPlayer(0, 3);
        capture.sent.clear();
        Apply(MakeObjectID(1, 2), M::eType_SelectPlayerSuccessful, {7, 0, 0, 0, 9, 0, 0, 0});
        ASSERT_EQ(SentTypes(), c.types);
        EXPECT_EQ(capture.sent[0].m_iObjectID, MakeObjectID(0, 3));
        // All but the client status, which names no slot, go to the new one.
        const size_t slotted = capture.sent.size() - (c.state == eGameState_PreGame ? 1 : 0);
        for (size_t i = 1; i < slotted; ++i) EXPECT_EQ(capture.sent[i].m_iObjectID, MakeObjectID(1, 2));
        EXPECT_EQ(LocalHumanControl.LocalTeam(), 1);
        EXPECT_EQ(LocalHumanControl.LocalPlayer(), 2);
        const std::vector<uint8_t> details =
            Details(7, 9, u"Ann", ePlayerIncarnation_Human, {0, 0, 0, 1, 1}); // item 23, a subscriber
        const CMessage::SInst& d = capture.sent[2];
        ASSERT_EQ(d.m_iDataSize, 48);
        EXPECT_EQ(std::vector<uint8_t>(d.m_aData, d.m_aData + 48), details);
        EXPECT_EQ(ReadMessageU16(capture.sent[3], 0), 500u);
        if (c.state == eGameState_PreGame) {
            EXPECT_EQ(capture.sent.back().m_aData[4], 5); // has selected a shirt
        }
        EXPECT_EQ(capture.joinGroups, c.logInSession ? std::vector<bool>{true} : std::vector<bool>{});
    }
    // Another user's grant is not this machine's business.
    capture.sent.clear();
    Apply(MakeObjectID(0, 1), M::eType_SelectPlayerSuccessful, {8, 0, 0, 0, 10, 0, 0, 0});
    EXPECT_TRUE(capture.sent.empty());
}

TEST_F(PlayerSlotsTest, DetailsFillTheSlotAndRenameItsPeer) {
    GoOnline();
    const std::u16string old = PlayerAttribs.PlayerName(1, 3);
    Apply(MakeObjectID(1, 3), CMessage::eType_SetPlayerName, Details(4, 21, u"Bea", 2, {1, 0, 0, 0, 1}), true);
    EXPECT_EQ(PlayerIncarnation.Get(1, 3), ePlayerIncarnation_Human);
    EXPECT_EQ(MultiHumanControl.AllocationNumber(1, 3), 4);
    EXPECT_TRUE(MultiHumanControl.IsControlled(1, 3));
    EXPECT_TRUE(PlayerSlot(1, 3).IsActive);
    EXPECT_EQ(PlayerAttribs.PlayerName(1, 3), u"Bea");
    EXPECT_EQ(PlayerAttribs.PlayerId(1, 3), 21);
    EXPECT_TRUE(PlayerAttribs.IsPowerUpUnlocked(1, 3, 4));
    EXPECT_EQ(capture.renames, std::vector<std::u16string>{old + u">Bea"});
    // A dummy is neither controlled nor active.
    SetDetails(1, 3, 5, -1, u"D", ePlayerIncarnation_Dummy);
    EXPECT_FALSE(MultiHumanControl.IsControlled(1, 3));
    EXPECT_FALSE(PlayerSlot(1, 3).IsActive);
}

// A kind outside the five, or a payload of the wrong size, changes nothing;
// a name that fills its 16 units without a terminator is read as 16 units
// (the kind byte after it is not taken for a seventeenth).
TEST_F(PlayerSlotsTest, DetailsOutsideTheirLayoutAreRefusedAndTheNameIsCutAt16) {
    const uint32_t crc = StateCrc();
    std::vector<uint8_t> shortPayload = Details(4, 21, u"Bea", 2);
    shortPayload.pop_back();
    for (const std::vector<uint8_t>& bad : {Details(4, 21, u"Bea", 5), Details(4, 21, u"Bea", 255), shortPayload})
        Apply(MakeObjectID(0, 2), CMessage::eType_SetPlayerName, bad, true);
    EXPECT_EQ(StateCrc(), crc);
    const std::u16string sixteen = u"ABCDEFGHIJKLMNOP";
    SetDetails(0, 2, 4, 21, sixteen);
    EXPECT_EQ(PlayerAttribs.PlayerName(0, 2), sixteen);
}

// One person never holds two slots: of two claims the older (the smaller
// allocation) is released, bot or none by the rules, with the sound and the
// report.
TEST_F(PlayerSlotsTest, APersonsOlderClaimIsReleased) {
    struct SCase {
        uint8_t bots;
        int32_t heldAllocation, newAllocation;
        bool newWins;
    };
    for (const SCase& c : {SCase{1, 3, 5, true}, SCase{0, 3, 5, true}, SCase{1, 6, 2, false}}) {
        SCOPED_TRACE(c.heldAllocation * 10 + c.bots);
        GameRules.IB = c.bots;
        capture.failSounds = 0;
        capture.reports.clear();
        SetDetails(0, 1, c.heldAllocation, 7, u"Cy");
        SetDetails(1, 2, c.newAllocation, 7, u"Cy");
        const int32_t lostTeam = c.newWins ? 0 : 1, lostPlayer = c.newWins ? 1 : 2;
        EXPECT_EQ(PlayerIncarnation.Get(lostTeam, lostPlayer),
                  c.bots ? ePlayerIncarnation_Bot : ePlayerIncarnation_None);
        EXPECT_EQ(PlayerAttribs.PlayerId(lostTeam, lostPlayer), -1);
        EXPECT_EQ(PlayerIncarnation.Get(1 - lostTeam, c.newWins ? 2 : 1), ePlayerIncarnation_Human);
        EXPECT_EQ(PlayerAttribs.PlayerId(1 - lostTeam, c.newWins ? 2 : 1), 7);
        EXPECT_EQ(capture.failSounds, 1);
        EXPECT_EQ(capture.reports, std::vector<std::string>{"Play:[SetPlayerDetails] Duplicate shirt name removed!"});
        // Both slots free again for the next case.
        GamePlayer.SetPlayerAsBot(0, 1);
        GamePlayer.SetPlayerAsBot(1, 2);
    }
    // The computer's id (-1) is no person: bots never release each other.
    capture.failSounds = 0;
    SetDetails(0, 3, 1, -1, u"Bot", ePlayerIncarnation_Bot);
    SetDetails(0, 4, 2, -1, u"Bot", ePlayerIncarnation_Bot);
    EXPECT_EQ(PlayerIncarnation.Get(0, 3), ePlayerIncarnation_Bot);
    EXPECT_EQ(capture.failSounds, 0);
}

// The allocation numbers travel in the state record: a peer that starts from
// a record (a late joiner, a replay's playback) knows which of a person's
// claims is the older, and releases the same slot as the peer that took it.
TEST_F(PlayerSlotsTest, APeerStartedFromARecordReleasesTheSameOlderClaim) {
    SetDetails(0, 1, 6, 7, u"Cy");
    const auto record = std::make_unique<SSnapShot>();
    TakeSnapShot(*record);
    for (const bool restored : {false, true}) {
        SCOPED_TRACE(restored ? "a peer started from the record" : "the peer that took it");
        if (restored) {
            // Nobody's claim is known to a fresh peer before the record.
            MultiHumanControl.ResetAllPlayerControllers(true);
            ASSERT_TRUE(RestoreSnapShot(*record));
        }
        EXPECT_EQ(MultiHumanControl.AllocationNumber(0, 1), 6);
        // The details of his older claim come late: the slot they set goes.
        SetDetails(1, 2, 2, 7, u"Cy");
        EXPECT_EQ(PlayerIncarnation.Get(0, 1), ePlayerIncarnation_Human);
        EXPECT_EQ(PlayerAttribs.PlayerId(0, 1), 7);
        EXPECT_NE(PlayerIncarnation.Get(1, 2), ePlayerIncarnation_Human);
        EXPECT_EQ(PlayerAttribs.PlayerId(1, 2), -1);
    }
}

// The host answers a joining peer with every person's details, every dummy,
// then the acknowledgement; a client answers nothing.
TEST_F(PlayerSlotsTest, TheHostSendsAllDetailsThenTheAcknowledgement) {
    GoOnline();
    SetDetails(0, 2, 3, 31, u"Dee");
    GamePlayer.SetPlayerAsDummy(1, 4);
    using M = CMessage;
    for (bool host : {false, true}) {
        SCOPED_TRACE(host);
        capture.host = host;
        capture.sent.clear();
        Apply(0, M::eType_RequestAllPlayerDetails, I32(44));
        if (!host) {
            EXPECT_TRUE(capture.sent.empty());
            continue;
        }
        ASSERT_EQ(SentTypes(), (std::vector<int32_t>{M::eType_SetPlayerName, M::eType_SetPlayerAvatarData,
                                                     M::eType_SetPlayerAbilities, M::eType_SetPlayerAsDummy,
                                                     M::eType_AcknowledgeAllPlayerDetails}));
        const CMessage::SInst& d = capture.sent[0];
        EXPECT_EQ(d.m_iObjectID, MakeObjectID(0, 2));
        EXPECT_EQ(std::vector<uint8_t>(d.m_aData, d.m_aData + 48), Details(3, 31, u"Dee", 2, {1, 1, 1, 1, 0}));
        EXPECT_EQ(capture.sent[3].m_iObjectID, MakeObjectID(1, 4));
        EXPECT_EQ(ReadMessageI32(capture.sent[4], 0), 44);
    }
}

// The request names a real slot, and only the requester's team votes.
TEST_F(PlayerSlotsTest, AKickVoteOpensOnTheRequestersTeamForARealSlotOnly) {
    struct SCase {
        int32_t requesterTeam;
        uint8_t target;
        bool spectating;
        bool opens;
    };
    const std::vector<SCase> cases = {
        {0, 0x13, false, true},  {1, 0x13, false, false}, {0, 0x15, false, false},
        {0, 0x20, false, false}, {0, 0x0F, false, false}, {0, 0x04, true, false},
    };
    LocalHumanControl.SetLocalPlayer(0, 1);
    for (const SCase& c : cases) {
        SCOPED_TRACE(int(c.target));
        capture.votes.clear();
        capture.spectating = c.spectating;
        Apply(MakeObjectID(c.requesterTeam, 2), CMessage::eType_RequestVoteToKickPlayer, {c.target});
        EXPECT_EQ(capture.votes, c.opens ? std::vector<int32_t>{c.target} : std::vector<int32_t>{});
    }
}

class PlayerJoinPartTest : public PlayerSlotsTest {
protected:
    void SetUp() override {
        PlayerSlotsTest::SetUp();
        PlayToFirstHalfInPlay();
    }
    void Joined(int32_t team, int32_t player) {
        Apply(MakeObjectID(team, player), CMessage::eType_PlayerJoined, {}, true);
    }
    void Parted(int32_t team, int32_t player) {
        Apply(MakeObjectID(team, player), CMessage::eType_PlayerParted, {}, true);
    }
};

// With bots the human takes the bot's place where it stands; without, he
// walks on from beside the touchline. Either way the view follows him, the
// chat says so once, and the join watch hears of it.
TEST_F(PlayerJoinPartTest, AJoiningHumanTakesTheBotsPlaceOrWalksOn) {
    // Entering the first half in the set-up took the mouse already.
    const int32_t mouseTakenBefore = capture.mouseTaken;
    for (uint8_t bots : {1, 0}) {
        SCOPED_TRACE(bots);
        GameRules.IB = bots;
        const int32_t team = 1, player = bots ? 2 : 3;
        const QvVec3 before = PlayerAnim.Inst(team, player).Pos();
        const int32_t cameras = GamePlaySeam.m_iNumCameraSelections;
        capture.chat.clear();
        LocalHumanControl.SetLocalPlayer(team, player);
        Joined(team, player);
        Joined(team, player);
        EXPECT_TRUE(PlayerSlot(team, player).IsJoined);
        EXPECT_EQ(capture.chat, std::vector<std::u16string>{Head(team, player) + u"CTOTHJG"});
        EXPECT_EQ(GamePlaySeam.m_iNumCameraSelections, cameras + 2);
        EXPECT_EQ(GamePlaySeam.m_eLastCamera, SGamePlaySeam::eCamera_Shoulder);
        const CPlayerAnim::SInst& inst = PlayerAnim.Inst(team, player);
        if (bots) {
            EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(team, player));
            EXPECT_EQ(inst.Pos().x, before.x);
            EXPECT_EQ(inst.Pos().y, before.y);
            EXPECT_EQ(inst.TargetPos.x, before.x);
        } else {
            EXPECT_FLOAT_EQ(inst.TargetPos.x, (4.0f * team + player - 1.0f) * 100.0f - 350.0f); // 250
            EXPECT_FLOAT_EQ(inst.TargetPos.y, Pitch.Width() * 0.5f + 150.0f);
            EXPECT_EQ(inst.TargetPos.z, 0.0f);
        }
    }
    EXPECT_EQ(capture.mouseTaken - mouseTakenBefore, 4);
    EXPECT_EQ(capture.confirmed.size(), 4u);
}

// With bots, or in the shoot-out, a bot takes over where the human stood;
// without, the slot empties, the body leaves the pitch and what it held is
// freed.
TEST_F(PlayerJoinPartTest, APartingHumanLeavesABotOrAnEmptySlot) {
    for (uint8_t bots : {1, 0}) {
        SCOPED_TRACE(bots);
        GameRules.IB = bots;
        const int32_t team = 0, player = bots ? 2 : 4;
        SetDetails(team, player, 3, 50 + bots, u"Eve");
        Joined(team, player);
        LocalHumanControl.SetLocalPlayer(team, player);
        capture.chat.clear();
        const int32_t given = capture.mouseGiven;
        Parted(team, player);
        EXPECT_FALSE(PlayerSlot(team, player).IsJoined);
        EXPECT_EQ(capture.chat, std::vector<std::u16string>{Head(team, player) + u"CTOTHLG"});
        EXPECT_EQ(LocalHumanControl.LocalPlayer(), -1);
        EXPECT_EQ(capture.mouseGiven, given + 1);
        const CPlayerAnim::SInst& inst = PlayerAnim.Inst(team, player);
        if (bots) {
            EXPECT_EQ(PlayerIncarnation.Get(team, player), ePlayerIncarnation_Bot);
            EXPECT_EQ(inst.State, CPlayerAnim::eState_TargetPosReached);
        } else {
            EXPECT_EQ(PlayerIncarnation.Get(team, player), ePlayerIncarnation_None);
            EXPECT_FALSE(PlayerSlot(team, player).IsActive);
            EXPECT_EQ(inst.Pos().y, 4000.0f);
            EXPECT_EQ(inst.Vel().x, 0.0f);
        }
    }
}

// Without bots a parting taker frees his restart, and a parting holder the
// ball, so that play goes on without him.
TEST_F(PlayerJoinPartTest, APartingTakerOrHolderFreesTheRestartAndTheBall) {
    GameRules.IB = 0;
    struct SCase {
        int32_t state;
        int32_t actionPlayer, ballPlayer; // of team 1
        int32_t afterState;
    };
    const std::vector<SCase> cases = {
        {eGamePlay_ThrowIn, 3, -1, eGamePlay_InPlay},
        {eGamePlay_TakingCorner, -1, 3, eGamePlay_InPlay},
        {eGamePlay_ThrowIn, 2, -1, eGamePlay_ThrowIn}, // another taker
        {eGamePlay_TakingCorner, 3, -1, eGamePlay_TakingCorner}, // set up, not being taken
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.state * 10 + c.actionPlayer);
        SetDetails(1, 3, 3, 60, u"Fay");
        GamePlayState.SetState(c.state);
        PlayerAction.m_iTeamWithBall = 1;
        PlayerAction.m_iActionPlayer = c.actionPlayer;
        PlayerAction.SetPlayerControllingBall(1, c.ballPlayer);
        if (c.ballPlayer >= 0) PlayerAction.m_iPlayerWithBall = c.ballPlayer;
        Parted(1, 3);
        EXPECT_EQ(GamePlayState.State(), c.afterState);
        EXPECT_EQ(PlayerAction.m_iActionPlayer, c.actionPlayer == 3 ? -1 : c.actionPlayer);
        if (c.ballPlayer == 3) {
            EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
            EXPECT_FALSE(Ball.IsAnimated());
        }
    }
}

// The keeper slot parts only through the human who holds it: with nobody
// switched there, nothing changes, and nobody is said to have left.
TEST_F(PlayerJoinPartTest, TheKeeperSlotPartingWithNobodySwitchedChangesNothing) {
    ASSERT_EQ(PlayerSwitch.PlayerControllingGK(1), -1);
    const uint32_t crc = StateCrc();
    Parted(1, 0);
    EXPECT_EQ(StateCrc(), crc);
    EXPECT_TRUE(capture.chat.empty());
}

// An online match's period reset keeps what the slot messages chose: the
// person's slot present, joined and not the AI's, a bot's present and the
// AI's, an emptied slot absent, the keepers joined and the AI's.
TEST_F(PlayerSlotsTest, AnOnlineResetKeepsTheChosenSlotsAndHandsTheBotsToTheAI) {
    GoOnline();
    SetDetails(0, 2, 4, 70, u"Gil");
    Apply(MakeObjectID(1, 3), CMessage::eType_SetPlayerAsNone, {}, true);
    ASSERT_EQ(PlayerIncarnation.Get(1, 3), ePlayerIncarnation_None);
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "full reset" : "second-half reset");
        Game.Reset(full);
        for (int32_t t = 0; t < 2; ++t) {
            for (int32_t p = 0; p < 5; ++p) {
                SCOPED_TRACE(std::to_string(t) + "." + std::to_string(p));
                const int32_t kind = PlayerIncarnation.Get(t, p);
                const CPlayer& slot = PlayerSlot(t, p);
                EXPECT_EQ(slot.IsActive, kind != ePlayerIncarnation_None);
                EXPECT_EQ(slot.IsJoined, kind == ePlayerIncarnation_Keeper || kind == ePlayerIncarnation_Human);
                EXPECT_EQ(ZentroAI.IsPlayerAIControlled(t, p),
                          kind == ePlayerIncarnation_Keeper || kind == ePlayerIncarnation_Bot);
            }
        }
        EXPECT_EQ(PlayerIncarnation.Get(0, 2), ePlayerIncarnation_Human);
        EXPECT_TRUE(MultiHumanControl.IsControlled(0, 2));
        EXPECT_EQ(MultiHumanControl.AllocationNumber(0, 2), 4);
        EXPECT_EQ(PlayerIncarnation.Get(1, 1), ePlayerIncarnation_Bot);
    }
}

// A whole match: a join and a part applied at their due frames give the same
// state however the match is rewound, and whether the messages come on time
// or late (applied by the rewind they cause).
class PlayerJoinPartMatchTest : public PlayerSlotsTest {};

TEST_F(PlayerJoinPartMatchTest, JoinAndPartAtTheirDueFramesKeepTheMatchInStep) {
    struct SRun {
        const char* name;
        int32_t rollbackEvery; // 0: none
        bool late;
    };
    const std::vector<SRun> runs = {
        {"plain", 0, false}, {"every 3", 3, false}, {"every 7", 7, false}, {"late", 0, true}};
    for (uint8_t bots : {1, 0}) {
        std::vector<uint32_t> expected;
        for (const SRun& run : runs) {
            SCOPED_TRACE(std::string(run.name) + (bots ? " bots" : " none"));
            // The rules before the match: its slots are filled by them.
            GameRules.IB = bots;
            StartMatch(5);
            PlayToFirstHalfInPlay();
            const int32_t join = FrameNumber + 20, part = FrameNumber + 60;
            auto deliver = [&](int32_t due, int32_t obj, int32_t type) {
                ASSERT_TRUE(Message.Receive(obj, due, type, 0, nullptr));
            };
            // Two people take their shirts on time in every run.
            const int32_t details = FrameNumber + 10;
            for (const auto& [obj, id] : {std::pair{MakeObjectID(0, 2), 70}, std::pair{MakeObjectID(1, 3), 71}}) {
                const std::vector<uint8_t> d = Details(id, id, u"Gil", ePlayerIncarnation_Human);
                ASSERT_TRUE(Message.Receive(obj, details, CMessage::eType_SetPlayerName, 48, d.data()));
            }
            if (!run.late) {
                deliver(join, MakeObjectID(0, 2), CMessage::eType_PlayerJoined);
                deliver(part, MakeObjectID(1, 3), CMessage::eType_PlayerParted);
            }
            std::vector<uint32_t> digests;
            for (int32_t i = 0; i < 200; ++i) {
                if (run.late && FrameNumber == join + 5)
                    deliver(join, MakeObjectID(0, 2), CMessage::eType_PlayerJoined);
                if (run.late && FrameNumber == part + 9)
                    deliver(part, MakeObjectID(1, 3), CMessage::eType_PlayerParted);
                Step();
                if (FrameNumber == part - 1) {
                    EXPECT_EQ(PlayerIncarnation.Get(1, 3), ePlayerIncarnation_Human);
                }
                if (run.rollbackEvery && i % run.rollbackEvery == 0)
                    Game.RollBackAndResimulate(FrameNumber - run.rollbackEvery);
                // From when the late messages have come too.
                if (i >= 80 && i % 10 == 9) digests.push_back(StateCrc());
            }
            EXPECT_EQ(PlayerIncarnation.Get(1, 3), bots ? ePlayerIncarnation_Bot : ePlayerIncarnation_None);
            EXPECT_TRUE(PlayerSlot(0, 2).IsJoined);
            if (expected.empty())
                expected = digests;
            else
                EXPECT_EQ(digests, expected);
        }
    }
}

} // namespace
