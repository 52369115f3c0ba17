#include "Message/Message.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Control/HumanControl.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Message/Replay.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

class MessageTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
    }
};

TEST_F(MessageTest, APhaseEntryIsDueThreeFramesAfterItsFrameAndCarriesTheSendersSeed) {
    StepFrames(10);
    RndSeed = 0x12345678u;
    CGameRulesMessage::EnterFirstHalf();
    RndSeed = 99; // the receiving peer's own seed is replaced
    for (int i = 0; i < 3; ++i) {
        Step();
        EXPECT_EQ(GameState.State, eGameState_PreGame) << FrameNumber;
    }
    EXPECT_EQ(FrameNumber, 13);
    Message.ProcessDueMessages();
    EXPECT_EQ(GameState.State, eGameState_FirstHalf);
    // The sender's seed, advanced once by the phase's reset (it draws the
    // first power-up drop countdown).
    EXPECT_EQ(RndSeed, 0x12345678u * 1103515245u + 1079528463u);
    ASSERT_EQ(Replay.NumRecordedInsts(), 1);
    const CMessage::SInst& inst = Replay.RecordedInst(0);
    EXPECT_EQ(inst.m_eType, CMessage::eType_EnterFirstHalf);
    EXPECT_EQ(inst.m_iDueFrameNumber, 13);
    EXPECT_EQ(inst.m_iDataSize, 4);
    const uint8_t seed[4] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(std::memcmp(inst.m_aData, seed, 4), 0);
}

TEST_F(MessageTest, NothingIsSentInPlaybackOrWhileReSimulating) {
    GameMode = eGameMode_ReplayPlayback;
    CHumanControlMessage::Action1Pressed(0, 1);
    Message.SendImmediate(0, CMessage::eType_RequestHostStatus, 0, nullptr);
    GameMode = eGameMode_LocalMatch;
    Replay.SetResimulating(true);
    CHumanControlMessage::Action1Pressed(0, 1);
    Message.SendImmediate(0, CMessage::eType_RequestHostStatus, 0, nullptr);
    Replay.SetResimulating(false);
    EXPECT_EQ(Message.CountStoredInsts(), 0);
    CHumanControlMessage::Action1Pressed(0, 1);
    EXPECT_EQ(Message.CountStoredInsts(), 1);
}

TEST_F(MessageTest, OnlineTimedMessagesWaitForTheFrameClock) {
    GameMode = eGameMode_OnlineMatch;
    CHumanControlMessage::Action1Pressed(0, 1);
    EXPECT_FALSE(Message.Receive(0, 50, CMessage::eType_Action1Pressed, 0, nullptr));
    EXPECT_TRUE(Message.Receive(0, 0, CMessage::eType_RequestHostStatus, 0, nullptr));
    EXPECT_EQ(Message.CountStoredInsts(), 1);
    GameMode = eGameMode_LocalMatch;
}

TEST_F(MessageTest, BadArgumentsAreReportedAndRefused) {
    struct SCase {
        int32_t iObjectID, iDue, iType, iSize;
    };
    const SCase cases[] = {
        {21, 5, CMessage::eType_Action1Pressed, 0}, {-1, 5, CMessage::eType_Action1Pressed, 0},
        {0, -3, CMessage::eType_Action1Pressed, 0}, {0, 262144, CMessage::eType_Action1Pressed, 0},
        {0, 5, 0, 0},                               {0, 5, CMessage::eType_NumberOf, 0},
        {0, 5, CMessage::eType_ChatText, 81},       {0, 5, CMessage::eType_ChatText, -1},
    };
    uint8_t data[100] = {};
    for (const SCase& c : cases) {
        const int before = iAsserts;
        EXPECT_FALSE(Message.Receive(c.iObjectID, c.iDue, c.iType, c.iSize, data));
        EXPECT_EQ(iAsserts, before + 1);
    }
    Message.Send(MakeObjectID(1, 5), CMessage::eType_Action1Pressed, 0, nullptr);
    Message.Send(0, CMessage::eType_ChatText, 200, data);
    EXPECT_EQ(Message.CountStoredInsts(), 0);
    EXPECT_TRUE(Message.Receive(MakeObjectID(1, 4), 5, CMessage::eType_ChatText, 80, data));
}

TEST_F(MessageTest, AFullPoolRefusesTheMessage) {
    for (int32_t i = 0; i < Message_c_iMaxInsts; ++i)
        ASSERT_TRUE(Message.Receive(0, 100 + i, CMessage::eType_Action1Pressed, 0, nullptr));
    EXPECT_FALSE(Message.Receive(0, 99, CMessage::eType_Action1Pressed, 0, nullptr));
    EXPECT_EQ(Message.CountStoredInsts(), Message_c_iMaxInsts);
    Message.RemoveTimedMessages();
    EXPECT_EQ(Message.CountStoredInsts(), 0);
}

// Messages due at the same frame are applied in the order of their slots,
// not of their arrival.
TEST_F(MessageTest, SameFrameMessagesApplyInSlotOrder) {
    const int32_t due = FrameNumber;
    ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_RequestHostStatus, 0, nullptr)); // slot 0
    ASSERT_TRUE(Message.Receive(MakeObjectID(1, 2), due, CMessage::eType_Action1Pressed, 0, nullptr)); // slot 1
    Message.ProcessImmediateMessages(); // slot 0 free again
    ASSERT_TRUE(Message.Receive(MakeObjectID(1, 2), due, CMessage::eType_Action1Released, 0, nullptr)); // slot 0
    Message.ProcessDueMessages();
    EXPECT_TRUE(MultiHumanControl.IsAction1Pressed(1, 2));
}

TEST_F(MessageTest, LateMessagesCauseOneRewindToTheEarliest) {
    StepFrames(120);
    const int32_t now = FrameNumber;
    const int64_t resimulated = Game.NumFramesResimulated();
    const int32_t rollbacks = Game.NumRollbacks();
    ASSERT_TRUE(Message.Receive(0, 100, CMessage::eType_SetAsHumanControlled, 0, nullptr));
    ASSERT_TRUE(Message.Receive(0, 97, CMessage::eType_SetAsHumanControlled, 0, nullptr));
    ASSERT_TRUE(Message.Receive(0, now + 2, CMessage::eType_SetAsHumanControlled, 0, nullptr));
    Message.ProcessLateMessages();
    EXPECT_EQ(Game.NumRollbacks() - rollbacks, 1);
    EXPECT_EQ(Game.NumFramesResimulated() - resimulated, now - 95); // the record of frame 95
    EXPECT_EQ(Message.MessagesLate(), 2);
    EXPECT_EQ(Message.CountStoredInsts(), 1); // the one still ahead
    EXPECT_EQ(FrameNumber, now);
    // Both are in the recording in due-frame order.
    ASSERT_EQ(Replay.NumRecordedInsts(), 2);
    EXPECT_EQ(Replay.RecordedInst(0).m_iDueFrameNumber, 97);
    EXPECT_EQ(Replay.RecordedInst(1).m_iDueFrameNumber, 100);
}

TEST_F(MessageTest, AMessageTooLateForTheHistoryIsRecordedButCannotBeRepaired) {
    StepFrames(400);
    const uint32_t crc = StateCrc();
    const int32_t rollbacks = Game.NumRollbacks(), failed = Game.NumFailedRollbacks();
    ASSERT_TRUE(Message.Receive(0, 20, CMessage::eType_SetAsHumanControlled, 0, nullptr));
    Message.ProcessLateMessages();
    EXPECT_EQ(Game.NumRollbacks(), rollbacks);
    EXPECT_EQ(Game.NumFailedRollbacks(), failed + 1);
    EXPECT_EQ(Game.DivergenceWarningFrames(), CGame::c_iDivergenceWarningFrames);
    EXPECT_EQ(StateCrc(), crc);
    EXPECT_EQ(Replay.NumRecordedInsts(), 1);
}

TEST_F(MessageTest, SessionMessagesOfTheMatchDriver) {
    CGameRules sent;
    sent.GDM = 12.0f;
    sent.AET = 1;
    uint8_t record[CGameRules::c_iRecordSize];
    sent.WriteRecord(record);
    ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_SetGameRules, CGameRules::c_iRecordSize, record));
    ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_SetGameRules, 20, record)); // short: ignored
    const uint8_t id[2] = {0x34, 0x12};
    ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_SetMatchID, 2, id));
    Game.SetPendingSyncFrame(40);
    Game.AdjustClock();
    ASSERT_TRUE(Game.IsClockSynced());
    ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_ResetFrameSync, 0, nullptr));
    GameRules.GDM = 1.0f;
    Message.ProcessImmediateMessages();
    EXPECT_EQ(GameRules.GDM, 12.0f);
    EXPECT_EQ(GameRules.AET, 1);
    EXPECT_EQ(Game.MatchID(), 0x1234u);
    EXPECT_FALSE(Game.IsClockSynced());
    EXPECT_EQ(Message.CountStoredInsts(), 0);
}

TEST(ReplayRecordTest, LateInstancesAreInsertedByDueFrameAndSomeTypesAreNeverKept) {
    CReplay replay;
    ASSERT_TRUE(replay.Init());
    const auto inst = [](int32_t due, int32_t type) {
        CMessage::SInst i{};
        i.m_iObjectID = 0;
        i.m_iDueFrameNumber = due;
        i.m_eType = type;
        return i;
    };
    replay.RecordMessageInst(inst(10, CMessage::eType_Action1Pressed));
    replay.RecordMessageInst(inst(0, CMessage::eType_RequestHostStatus));
    replay.RecordMessageInst(inst(20, CMessage::eType_Action1Pressed));
    replay.RecordMessageInst(inst(0, CMessage::eType_SetPing));
    replay.RecordMessageInst(inst(0, CMessage::eType_TeamChatText));
    replay.InsertMessageInstFromEnd(inst(15, CMessage::eType_Action1Released));
    replay.InsertMessageInstFromEnd(inst(20, CMessage::eType_Action1Released));
    replay.InsertMessageInstFromEnd(inst(5, CMessage::eType_Action1Released));
    // After the last timed instance not due later: immediate ones do not count.
    const int32_t expected[] = {5, 10, 15, 0, 20, 20};
    ASSERT_EQ(replay.NumRecordedInsts(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(replay.RecordedInst(i).m_iDueFrameNumber, expected[i]) << i;
    EXPECT_EQ(replay.RecordedInst(5).m_eType, CMessage::eType_Action1Released);
}

TEST(MessageNamesTest, TypeNames) {
    EXPECT_STREQ(CMessage::GetTypeName(CMessage::eType_EnterFirstHalf), "EnterFirstHalf");
    EXPECT_STREQ(CMessage::GetTypeName(28), "SetAsHumanControlled");
    EXPECT_STREQ(CMessage::GetTypeName(61), "BlockTransfer");
    EXPECT_STREQ(CMessage::GetTypeName(62), "Unknown");
    static_assert(sizeof(CMessage::SInst) == 96);
    static_assert(CMessage::eType_NumberOf == 62);
}

} // namespace
