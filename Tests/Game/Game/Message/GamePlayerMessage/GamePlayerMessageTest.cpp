/*
 * Drives the senders of the player incarnation messages and their handler in a started match, with
 * the assert texts gathered in the fixture. A sender's instance is stored, waits for its due
 * frame, is applied there and recorded by the replay, and the first test follows it along that
 * path. The other two tests cover refusals: a sender reports a bad slot and stores nothing, while
 * the handler returns false without a report.
 */
#include "Game/Game/Message/GamePlayerMessage/GamePlayerMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Game/Message/Replay.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Player/Player.h"
#include "Player/PlayerIncarnation.h"

namespace {

class GamePlayerMessageTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
        // The lambda captures nothing, so the fixture travels as the sink's second argument and is
        // cast back to reach texts.
        SetGameAssertSink([](const char* t, void* v) { static_cast<GamePlayerMessageTest*>(v)->texts.push_back(t); },
                          this);
    }
    std::vector<std::string> texts;
};

TEST_F(GamePlayerMessageTest, EachSenderAsksForItsKindAtTheDueFrame) {
    struct SCase {
        const char* szName;
        void (*send)(int32_t, int32_t);
        uint8_t uBots;
        int32_t iType;
        int32_t iKind;
    };
    const SCase cases[] = {
        {"None", CGamePlayerMessage::SetPlayerAsNone, 1, CMessage::eType_SetPlayerAsNone, ePlayerIncarnation_None},
        {"Keeper", CGamePlayerMessage::SetPlayerAsKeeper, 1, CMessage::eType_SetPlayerAsKeeper,
         ePlayerIncarnation_Keeper},
        {"Bot", CGamePlayerMessage::SetPlayerAsBot, 1, CMessage::eType_SetPlayerAsBot, ePlayerIncarnation_Bot},
        {"Dummy", CGamePlayerMessage::SetPlayerAsDummy, 1, CMessage::eType_SetPlayerAsDummy, ePlayerIncarnation_Dummy},
        {"by rules, bots", CGamePlayerMessage::SetPlayerAsBotOrNoneAccordingToGameRules, 1,
         CMessage::eType_SetPlayerAsBot, ePlayerIncarnation_Bot},
        {"by rules, no bots", CGamePlayerMessage::SetPlayerAsBotOrNoneAccordingToGameRules, 0,
         CMessage::eType_SetPlayerAsNone, ePlayerIncarnation_None},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The last two cases call the same sender, and only this rule tells them apart: with 1 it
        // asks for a bot, with 0 for none.
        GameRules.IB = c.uBots;
        // The counts below are exact, so the pool is emptied first, and recording starts before
        // the send so that the recording holds this case's instance alone.
        Message.Reset();
        Replay.StartRecording();
        PlayerIncarnation.Set(1, 3, -1);
        const int32_t sent = FrameNumber;
        c.send(1, 3);
        ASSERT_EQ(Message.CountStoredInsts(), 1);
        // Applied (and recorded) at its due frame, three frames on.
        StepFrames(Message.MessageDelay() + 1);
        EXPECT_EQ(Message.CountStoredInsts(), 0);
        ASSERT_EQ(Replay.NumRecordedInsts(), 1);
        const CMessage::SInst& inst = Replay.RecordedInst(0);
        EXPECT_EQ(inst.m_iObjectID, MakeObjectID(1, 3));
        // This pins the delay at three frames. The step above runs one frame more than the delay,
        // because the frame numbered sent + 3 must itself be processed.
        EXPECT_EQ(inst.m_iDueFrameNumber, sent + 3);
        EXPECT_EQ(inst.m_eType, c.iType);
        EXPECT_EQ(inst.m_iDataSize, 0);
        // Every peer's dispatcher has applied it at that frame.
        EXPECT_EQ(PlayerIncarnation.Get(1, 3), c.iKind);
        EXPECT_EQ(IsPlayerActive(1, 3), c.iKind != ePlayerIncarnation_None);
        // Applying the recorded instance a second time succeeds and leaves the same kind, as a
        // replay feeding it back would need.
        ASSERT_TRUE(CGamePlayerMessage::Process(inst));
        EXPECT_EQ(PlayerIncarnation.Get(1, 3), c.iKind);
    }
    EXPECT_TRUE(texts.empty());
}

TEST_F(GamePlayerMessageTest, SlotsOutOfRangeAreReportedAndNothingIsSent) {
    struct SCase {
        void (*send)(int32_t, int32_t);
        int32_t iTeam, iPlayer;
        const char* szText;
    };
    // Teams run from 0 to 1 and players from 0 to 4, so 2 and 5 are the first values past the end.
    // Each case has one bad argument, which fixes the report expected.
    const SCase cases[] = {
        {CGamePlayerMessage::SetPlayerAsNone, 2, 0, "[CGamePlayerMessage::SetPlayerAsNone] iTeam = 2 out of range!"},
        {CGamePlayerMessage::SetPlayerAsBot, 0, 5, "[CGamePlayerMessage::SetPlayerAsBot] iPlayer = 5 out of range!"},
        {CGamePlayerMessage::SetPlayerAsKeeper, -1, 1,
         "[CGamePlayerMessage::SetPlayerAsKeeper] iTeam = -1 out of range!"},
        {CGamePlayerMessage::SetPlayerAsDummy, 1, 15,
         "[CGamePlayerMessage::SetPlayerAsDummy] iPlayer = 15 out of range!"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szText);
        Message.Reset();
        texts.clear();
        c.send(c.iTeam, c.iPlayer);
        EXPECT_EQ(Message.CountStoredInsts(), 0);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(c.szText), std::string::npos) << texts[0];
    }
}

TEST_F(GamePlayerMessageTest, TheHandlerTakesOnlyItsTypesAndSlots) {
    // The value -1 marks the slot, and the check at the end shows that none of the refused
    // instances wrote to it.
    PlayerIncarnation.Set(0, 1, -1);
    const CMessage::SInst other{MakeObjectID(0, 1), 0, CMessage::eType_PlayerJoined, 0, {}};
    EXPECT_FALSE(CGamePlayerMessage::Process(other));
    // Player 7 of team 0 makes object id 7, and player 1 of team 2 makes 33; both have a type the
    // handler takes, so the slot alone is the reason for refusal.
    const CMessage::SInst badPlayer{MakeObjectID(0, 7), 0, CMessage::eType_SetPlayerAsBot, 0, {}};
    EXPECT_FALSE(CGamePlayerMessage::Process(badPlayer));
    const CMessage::SInst badTeam{MakeObjectID(2, 1), 0, CMessage::eType_SetPlayerAsBot, 0, {}};
    EXPECT_FALSE(CGamePlayerMessage::Process(badTeam));
    const CMessage::SInst negative{-1, 0, CMessage::eType_SetPlayerAsBot, 0, {}};
    EXPECT_FALSE(CGamePlayerMessage::Process(negative));
    EXPECT_EQ(PlayerIncarnation.Get(0, 1), -1);
    EXPECT_TRUE(texts.empty());
}

} // namespace
