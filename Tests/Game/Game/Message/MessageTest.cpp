/*
 * The tests put messages into the shared Message pool, through Receive as if they came off the
 * wire or through the sending calls, then run its passes by hand or by stepping frames. A message
 * due at frame 0 is immediate and waits for the immediate pass; a timed one is applied by its
 * frame's due pass, or by a rewind if it comes later. Results are read back from the match state,
 * the Replay recording and the Game counters. GameMode, FrameNumber and MessageServices are
 * globals that outlive a test, so whatever a test changes there has to be put back.
 */
#include "Game/Game/Message/Message.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/GameRulesMessage/GameRulesMessage.h"
#include "Game/Game/Message/HumanControlMessage/HumanControlMessage.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Replay.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/GamePeerCapture.h"
#include "TestSupport/RandomDraws.h"

namespace {

class MessageTest : public MatchFixture {
protected:
    // The base set-up runs first and the match starts on top of it. Frame numbers count from 0
    // here: ten steps and three more end at frame 13 in the first test.
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch();
    }
};

// The message is sent at frame 10 and due at 10 + 3 = 13. The three steps run frames 10, 11 and
// 12, so the phase must still be unchanged after the last of them, although FrameNumber already
// reads 13.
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
    // The due pass runs alone instead of a whole Step, so the seed is compared right after the
    // phase's reset.
    Message.ProcessDueMessages();
    EXPECT_EQ(GameState.State, eGameState_FirstHalf);
    // The sender's seed, advanced by the phase's reset: twelve draws for each
    // team's new rule base and one for the first power-up drop countdown.
    EXPECT_EQ(RndSeed, RandomDraws::SeedAfterDraws(0x12345678u, 2 * 12 + 1));
    // The recorded instance must hold the seed as sent, not the 99 set afterwards, because
    // playback has only the recording to start the phase from.
    ASSERT_EQ(Replay.NumRecordedInsts(), 1);
    const CMessage::SInst& inst = Replay.RecordedInst(0);
    EXPECT_EQ(inst.m_eType, CMessage::eType_EnterFirstHalf);
    EXPECT_EQ(inst.m_iDueFrameNumber, 13);
    EXPECT_EQ(inst.m_iDataSize, 4);
    // The seed travels low byte first: 0x12345678 becomes 78 56 34 12.
    const uint8_t seed[4] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(std::memcmp(inst.m_aData, seed, 4), 0);
}

TEST_F(MessageTest, NothingIsSentInPlaybackOrWhileReSimulating) {
    GameMode = eGameMode_ReplayPlayback;
    CHumanControlMessage::Action1Pressed(0, 1);
    Message.SendImmediate(0, CMessage::eType_RequestHostStatus, 0, nullptr);
    // Back in a mode that does send, so that the re-simulating flag alone has to stop the next two
    // calls.
    GameMode = eGameMode_LocalMatch;
    Replay.SetResimulating(true);
    CHumanControlMessage::Action1Pressed(0, 1);
    Message.SendImmediate(0, CMessage::eType_RequestHostStatus, 0, nullptr);
    Replay.SetResimulating(false);
    EXPECT_EQ(Message.CountStoredInsts(), 0);
    // With both conditions lifted the same call stores one message, which shows that the zero
    // above came from the conditions and not from a call that never stores.
    CHumanControlMessage::Action1Pressed(0, 1);
    EXPECT_EQ(Message.CountStoredInsts(), 1);
}

// Until the frame clock is in step, a due frame has no meaning on this peer. The timed message is
// therefore neither stored when sent nor accepted when received, while the immediate one is taken,
// which leaves a count of 1.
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
    // Each row breaks one limit: the object id (21 is 0x15, one past the last slot,
    // MakeObjectID(1, 4)), the due frame (negative, or 262144, which is 2 to the 18th), the type
    // (0 and the end marker) and the payload size (81 against a largest of 80, and negative).
    const SCase cases[] = {
        {21, 5, CMessage::eType_Action1Pressed, 0},
        {-1, 5, CMessage::eType_Action1Pressed, 0},
        {0, -3, CMessage::eType_Action1Pressed, 0},
        {0, 262144, CMessage::eType_Action1Pressed, 0},
        {0, 5, 0, 0},
        {0, 5, CMessage::eType_NumberOf, 0},
        {0, 5, CMessage::eType_ChatText, 81},
        {0, 5, CMessage::eType_ChatText, -1},
    };
    uint8_t data[100] = {};
    for (const SCase& c : cases) {
        // The count is taken anew for each row, so every refusal has to raise exactly one assert,
        // neither none nor two.
        const int before = iAsserts;
        EXPECT_FALSE(Message.Receive(c.iObjectID, c.iDue, c.iType, c.iSize, data));
        EXPECT_EQ(iAsserts, before + 1);
    }
    Message.Send(MakeObjectID(1, 5), CMessage::eType_Action1Pressed, 0, nullptr);
    // The claimed 200 bytes are more than data holds, so this call relies on the size being
    // checked before the payload is read.
    Message.Send(0, CMessage::eType_ChatText, 200, data);
    EXPECT_EQ(Message.CountStoredInsts(), 0);
    // The highest slot and the largest payload are still accepted, which fixes both limits from
    // the inside.
    EXPECT_TRUE(Message.Receive(MakeObjectID(1, 4), 5, CMessage::eType_ChatText, 80, data));
}

TEST_F(MessageTest, AFullPoolRefusesTheMessage) {
    for (int32_t i = 0; i < Message_c_iMaxInsts; ++i)
        ASSERT_TRUE(Message.Receive(0, 100 + i, CMessage::eType_Action1Pressed, 0, nullptr));
    // Frame 99 is earlier than anything stored, yet it is refused: a full pool does not drop a
    // later message to make room for a more urgent one.
    EXPECT_FALSE(Message.Receive(0, 99, CMessage::eType_Action1Pressed, 0, nullptr));
    EXPECT_EQ(Message.CountStoredInsts(), Message_c_iMaxInsts);
    // Every stored message has a due frame, so removing the timed ones empties the pool.
    Message.RemoveTimedMessages();
    EXPECT_EQ(Message.CountStoredInsts(), 0);
}

// Messages due at the same frame are applied in an order of their content,
// whatever the order they came in and the slots they took, so every peer
// applies them alike.
TEST_F(MessageTest, SameFrameMessagesApplyInOneOrderWhateverTheirArrival) {
    // Both messages name the same slot, since a press and a release of one button give different
    // end states depending on which is applied last.
    const int32_t slot = MakeObjectID(1, 2);
    std::vector<bool> pressed;
    for (const bool pressFirst : {true, false}) {
        SCOPED_TRACE(pressFirst ? "press came first" : "release came first");
        // Each round gets a frame of its own, and the button is released first so that both rounds
        // start from the same state.
        ++FrameNumber;
        MultiHumanControl.SetIsAction1Pressed(1, 2, false);
        const int32_t due = FrameNumber;
        // An immediate one ahead moves the second arrival into slot 0.
        ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_RequestHostStatus, 0, nullptr));
        ASSERT_TRUE(Message.Receive(
            slot, due, pressFirst ? CMessage::eType_Action1Pressed : CMessage::eType_Action1Released, 0, nullptr));
        Message.ProcessImmediateMessages();
        ASSERT_TRUE(Message.Receive(
            slot, due, pressFirst ? CMessage::eType_Action1Released : CMessage::eType_Action1Pressed, 0, nullptr));
        Message.ProcessDueMessages();
        pressed.push_back(MultiHumanControl.IsAction1Pressed(1, 2));
    }
    // Only the agreement of the two rounds is checked. Which message wins is left open, because
    // peers need the same answer and not a particular one.
    EXPECT_EQ(pressed[0], pressed[1]);
}

// At frame 120 the messages for 100 and 97 are late and the one for 122 is not. One rewind has to
// go back far enough for the earlier of the two and apply both on the way forward; a rewind for
// each message would count two.
TEST_F(MessageTest, LateMessagesCauseOneRewindToTheEarliest) {
    StepFrames(120);
    const int32_t now = FrameNumber;
    // The counters are compared as differences, so whatever they held before the late messages
    // does not matter.
    const int64_t resimulated = Game.NumFramesResimulated();
    const int32_t rollbacks = Game.NumRollbacks();
    ASSERT_TRUE(Message.Receive(0, 100, CMessage::eType_SetAsHumanControlled, 0, nullptr));
    ASSERT_TRUE(Message.Receive(0, 97, CMessage::eType_SetAsHumanControlled, 0, nullptr));
    ASSERT_TRUE(Message.Receive(0, now + 2, CMessage::eType_SetAsHumanControlled, 0, nullptr));
    Message.ProcessLateMessages();
    EXPECT_EQ(Game.NumRollbacks() - rollbacks, 1);
    // State records are five frames apart, so the last one not after 97 is frame 95, and 120 - 95
    // = 25 frames are run again.
    EXPECT_EQ(Game.NumFramesResimulated() - resimulated, now - 95); // the record of frame 95
    EXPECT_EQ(Message.MessagesLate(), 2);
    EXPECT_EQ(Message.CountStoredInsts(), 1); // the one still ahead
    EXPECT_EQ(FrameNumber, now);
    // Both are in the recording in due-frame order.
    ASSERT_EQ(Replay.NumRecordedInsts(), 2);
    EXPECT_EQ(Replay.RecordedInst(0).m_iDueFrameNumber, 97);
    EXPECT_EQ(Replay.RecordedInst(1).m_iDueFrameNumber, 100);
}

// After 400 frames no record reaches back to frame 20. The rewind fails, the state stays as it was
// and the divergence warning starts at its full length, but the message still enters the
// recording.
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

// Online, a timed message that is never applied is no silent divergence: a
// pre-game one (its messages are the slots' details) is counted, with its
// frame, for the details to be asked for again, and in play the peer leaves out of sync,
// whether the message came later than the oldest record or before the
// half's start that cleared the history. What changes no state, what a
// rewind repairs and an offline match leave the game alone.
TEST_F(MessageTest, AnOnlineMessageThatCannotBeAppliedIsAskedForAgainOrEndsThePeersGame) {
    // These say how the message misses its frame: older than the history, older than the half's
    // start, received before the clock is in step, or late but within reach of a rewind.
    enum EWhen { eLongAgo, eBeforeTheHalf, eBeforeTheClock, eRewound };
    const struct SCase {
        const char* name;
        bool bOnline;
        bool bInPlay;
        bool bBots;
        EWhen eWhen;
        int32_t iType;
        int32_t iLost;       // pre-game losses counted
        int32_t iDisconnect; // -1: none
    } cases[] = {
        {"pre-game, past every record", true, false, true, eLongAgo, CMessage::eType_SetPlayerName, 1, -1},
        {"pre-game, before the clock", true, false, true, eBeforeTheClock, CMessage::eType_SetPlayerName, 1, -1},
        {"in play, past every record", true, true, true, eLongAgo, CMessage::eType_Action1Pressed, 0, 11},
        {"in play without bots", true, true, false, eLongAgo, CMessage::eType_Action1Pressed, 0, 12},
        {"in play, before the half began", true, true, true, eBeforeTheHalf, CMessage::eType_Action1Pressed, 0, 11},
        {"a joiner before its clock", true, true, true, eBeforeTheClock, CMessage::eType_Action1Pressed, 0, -1},
        {"a ping changes no state", true, true, true, eLongAgo, CMessage::eType_SetPing, 0, -1},
        {"a rewind repairs it", true, true, true, eRewound, CMessage::eType_Action1Pressed, 0, -1},
        {"offline", false, true, true, eLongAgo, CMessage::eType_Action1Pressed, 0, -1},
    };
    // Static, so that the lambdas below can fill the lists without capturing anything.
    static std::vector<int32_t> s_Disconnects;
    static std::vector<std::string> s_Reports;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new match for each case also starts the loss count again: the first two cases both
        // expect 1, not 1 and then 2.
        StartMatch();
        s_Disconnects.clear();
        s_Reports.clear();
        MessageServices.IsGamePeerConnected = [] { return true; };
        MessageServices.DisconnectGame = [](int32_t reason) { s_Disconnects.push_back(reason); };
        MessageServices.ReportEvent = [](const char* category, const char* text) {
            s_Reports.push_back(std::string(category) + ": " + text);
        };
        GameRules.IB = c.bBots ? 1 : 0;
        // For eBeforeTheHalf the phase is left alone, because there a real EnterFirstHalf message
        // has to start the half and clear the history.
        if (c.bInPlay && c.eWhen != eBeforeTheHalf) GameState.State = eGameState_FirstHalf;
        if (c.bOnline) GameMode = eGameMode_OnlineMatch;
        // Only the ping carries a payload. The name message can go without one, as its cases end
        // before it would be applied.
        const int32_t size = c.iType == CMessage::eType_SetPing ? 2 : 0;
        const uint8_t data[2] = {};
        int32_t due = 0;
        // The clock is not put in step here, so Receive itself refuses the message although its
        // frame is still ahead.
        if (c.eWhen == eBeforeTheClock) {
            due = FrameNumber + 3;
            EXPECT_FALSE(Message.Receive(MakeObjectID(1, 2), due, c.iType, size, data));
        } else {
            if (c.bOnline) {
                ASSERT_TRUE(TestSupport::GoOnlineInSync());
            }
            StepFrames(c.eWhen == eLongAgo ? 400 : 60);
            // After 400 steps, 300 frames back is beyond the history; after 60 steps, 10 frames
            // back is within it. When the half starts in between, 1 + 20 more frames make the
            // message 31 frames old, and the cleared history puts it out of reach.
            due = c.eWhen == eLongAgo ? FrameNumber - 300 : FrameNumber - 10;
            if (c.eWhen == eBeforeTheHalf) {
                // The half starts (the history kept from its first frame on) a
                // few frames after the message's frame.
                const uint8_t seed[4] = {1, 0, 0, 0};
                ASSERT_TRUE(Message.Receive(0, FrameNumber, CMessage::eType_EnterFirstHalf, 4, seed));
                Step();
                StepFrames(20);
                ASSERT_EQ(GameState.State, eGameState_FirstHalf);
            }
            // Receive accepts a late message. That it can't be applied shows only in the late
            // pass.
            ASSERT_TRUE(Message.Receive(MakeObjectID(1, 2), due, c.iType, size, data));
            Message.ProcessLateMessages();
        }
        EXPECT_EQ(Message.PreGameLosses(), c.iLost);
        // The answer to a later ask must come after the lost message's frame.
        EXPECT_EQ(Message.LatestPreGameLossDueFrame(), c.iLost > 0 ? due : -1);
        EXPECT_EQ(s_Disconnects, c.iDisconnect < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.iDisconnect});
        // A peer that leaves also reports why, once, with the frame of the lost message.
        if (c.iDisconnect >= 0) {
            ASSERT_EQ(s_Reports.size(), 1u);
            EXPECT_EQ(s_Reports[0], "Play: [CMessage::ProcessLateMessages] Message due at frame " +
                                        std::to_string(due) + " could not be applied");
        }
        // Put back inside the loop, so that the next StartMatch runs offline and without these
        // hooks.
        GameMode = eGameMode_LocalMatch;
        MessageServices.IsGamePeerConnected = nullptr;
        MessageServices.DisconnectGame = nullptr;
        MessageServices.ReportEvent = nullptr;
    }
}

TEST_F(MessageTest, SessionMessagesOfTheMatchDriver) {
    CGameRules sent;
    sent.GDM = 12.0f;
    sent.AET = 1;
    uint8_t record[CGameRules::c_iRecordSize];
    sent.WriteRecord(record);
    ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_SetGameRules, CGameRules::c_iRecordSize, record));
    // Receive takes the short record, since its size is within the general limit; the handler is
    // what ignores it. GDM staying at 12 below shows that it overwrote nothing.
    ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_SetGameRules, 20, record)); // short: ignored
    const uint8_t id[2] = {0x34, 0x12};
    ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_SetMatchID, 2, id));
    // The clock is put in step before the reset message is applied, as the test is about a peer
    // that has a clock to lose.
    Game.SetPendingSyncFrame(40);
    Game.AdjustClock();
    ASSERT_TRUE(Game.IsClockSynced());
    ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_ResetFrameSync, 0, nullptr));
    // A value different from the sent one, so that the 12 found later can only come from the
    // message.
    GameRules.GDM = 1.0f;
    Message.ProcessImmediateMessages();
    EXPECT_EQ(GameRules.GDM, 12.0f);
    EXPECT_EQ(GameRules.AET, 0); // no online match has extra time
    EXPECT_EQ(Game.MatchID(), 0x1234u);
    EXPECT_TRUE(Game.IsClockSynced()); // a peer in step keeps its clock
    EXPECT_EQ(Message.CountStoredInsts(), 0);
}

// The passes skip a pool with nothing due, so what they must still find:
// messages far apart each at its frame, and one stored for a frame whose due
// pass has run.
TEST_F(MessageTest, TimedMessagesApplyAtTheirOwnFramesWhateverTheOrderTheyCameIn) {
    // The release is stored before the press it follows, with an immediate message in the same
    // pool, so neither arrival order nor slot order matches the order of application.
    const int32_t start = FrameNumber;
    ASSERT_TRUE(Message.Receive(MakeObjectID(0, 3), start + 9, CMessage::eType_Action1Released, 0, nullptr));
    ASSERT_TRUE(Message.Receive(MakeObjectID(0, 3), start + 2, CMessage::eType_Action1Pressed, 0, nullptr));
    ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_RequestHostStatus, 0, nullptr));
    for (int32_t f = start; f < start + 12; ++f) {
        ASSERT_EQ(FrameNumber, f);
        Step();
        // After Step, f is the frame just run. The button reads pressed for f from start + 2 to
        // start + 8, seven frames, and released from start + 9 on.
        EXPECT_EQ(MultiHumanControl.IsAction1Pressed(0, 3), f >= start + 2 && f < start + 9) << f;
    }
    EXPECT_EQ(Message.CountStoredInsts(), 0);
    EXPECT_EQ(Game.NumRollbacks(), 0);
}

TEST_F(MessageTest, AMessageStoredAfterItsFramesDuePassRewindsOneFrame) {
    StepFrames(60);
    // A message 20 frames ahead keeps the pool occupied, so the one stored next has to replace it
    // as the earliest due.
    ASSERT_TRUE(Message.Receive(0, FrameNumber + 20, CMessage::eType_SetAsHumanControlled, 0, nullptr));
    const int32_t due = FrameNumber;
    Step(); // the frame's due pass has run
    // Its frame has just been run, so this message is late by one frame and the next Step has to
    // rewind for it.
    ASSERT_TRUE(Message.Receive(MakeObjectID(1, 1), due, CMessage::eType_Action1Pressed, 0, nullptr));
    const int64_t resimulated = Game.NumFramesResimulated();
    const int32_t rollbacks = Game.NumRollbacks();
    Step();
    EXPECT_EQ(Game.NumRollbacks() - rollbacks, 1);
    // Back to the record at or before the due frame (one every five frames).
    EXPECT_GE(Game.NumFramesResimulated() - resimulated, 1);
    EXPECT_LE(Game.NumFramesResimulated() - resimulated, 5);
    EXPECT_EQ(Message.MessagesLate(), 1);
    // The one left is the message for 20 frames ahead, which the rewind must not use up.
    EXPECT_EQ(Message.CountStoredInsts(), 1);
    EXPECT_EQ(Replay.RecordedInst(Replay.NumRecordedInsts() - 1).m_iDueFrameNumber, due);
    EXPECT_TRUE(MultiHumanControl.IsAction1Pressed(1, 1));
}

// Stands in for the game peer and keeps the header of what is sent; the payload is dropped. The
// list is static because Send has no object to store into, so it must be cleared before each test.
struct SPeerCapture {
    static inline std::vector<CMessage::SInst> sent;
    static void Send(int32_t obj, int32_t due, int32_t type, int32_t size, const void*) {
        CMessage::SInst inst{};
        inst.m_iObjectID = obj;
        inst.m_iDueFrameNumber = due;
        inst.m_eType = type;
        inst.m_iDataSize = size;
        sent.push_back(inst);
    }
};

class OnlineMessageTest : public MessageTest {
protected:
    // The 40 frames are run while the match is still local; the capture and the online mode come
    // after them. The clock is not yet in step, and a test that needs it does that itself.
    void SetUp() override {
        MessageTest::SetUp();
        SPeerCapture::sent.clear();
        StepFrames(40);
        MessageServices.SendToGamePeer = &SPeerCapture::Send;
        GameMode = eGameMode_OnlineMatch;
    }
    // The capture and the online mode are taken back before the base classes tear down.
    void TearDown() override {
        MessageServices = SMessageServices();
        GameMode = eGameMode_LocalMatch;
        MessageTest::TearDown();
    }
};

TEST_F(OnlineMessageTest, MessagesGoToTheGamePeerTimedOnesOnlyInFrameSync) {
    // Out of frame sync the timed message is dropped, so the single one sent is the immediate
    // request, with due frame 0.
    CHumanControlMessage::Action1Pressed(0, 1);
    Message.SendImmediate(0, CMessage::eType_RequestHostStatus, 0, nullptr);
    ASSERT_EQ(SPeerCapture::sent.size(), 1u);
    EXPECT_EQ(SPeerCapture::sent[0].m_iDueFrameNumber, 0);
    Game.SetPendingSyncFrame(60);
    Game.AdjustClock();
    CHumanControlMessage::Action1Pressed(0, 1);
    ASSERT_EQ(SPeerCapture::sent.size(), 2u);
    EXPECT_EQ(SPeerCapture::sent[1].m_iObjectID, 1);
    // The clock jumped to frame 60, and the due frame is counted from there, not from the 40
    // frames played.
    EXPECT_EQ(SPeerCapture::sent[1].m_iDueFrameNumber, 60 + 3);
    // The game peer stores what comes back; nothing is stored on the way out.
    EXPECT_EQ(Message.CountStoredInsts(), 0);
}

TEST_F(OnlineMessageTest, NothingIsSentWhileReSimulating) {
    // Syncing to the frame it is already at puts the clock in step without a jump.
    Game.SetPendingSyncFrame(FrameNumber);
    Game.AdjustClock();
    StepFrames(30);
    SPeerCapture::sent.clear();
    // A late message makes the match re-simulate frames, in which the
    // period's entry is applied again and handlers run again.
    ASSERT_TRUE(Message.Receive(0, FrameNumber - 8, CMessage::eType_EnterFirstHalf, 4, "\1\0\0\0"));
    ASSERT_TRUE(Message.Receive(MakeObjectID(0, 1), FrameNumber - 6, CMessage::eType_Action1Pressed, 0, nullptr));
    // First the flag alone is set and messages are sent directly; then the late pass below
    // re-simulates for real with the two late messages. Nothing may reach the peer either way, or
    // it would get a message again for frames already played.
    Replay.SetResimulating(true);
    CHumanControlMessage::Action1Released(0, 1);
    Message.SendImmediate(0, CMessage::eType_RequestHostStatus, 0, nullptr);
    Replay.SetResimulating(false);
    EXPECT_TRUE(SPeerCapture::sent.empty());
    Message.ProcessLateMessages();
    EXPECT_EQ(Game.NumRollbacks(), 1);
    EXPECT_TRUE(SPeerCapture::sent.empty());
}

TEST_F(MessageTest, AFullPoolIsReportedOnceInARunAndSoundsEveryRefusal) {
    // Static for the captureless lambdas, and set to zero here because the values would last into
    // a repeated run of the test.
    static int s_iReports, s_iSounds;
    s_iReports = s_iSounds = 0;
    MessageServices.ReportEvent = [](const char* category, const char* text) {
        EXPECT_STREQ(category, "Play");
        EXPECT_STREQ(text, "[CMessage::Receive] Maximum message instances exceeded!");
        ++s_iReports;
    };
    MessageServices.PlayFailSound = [] { ++s_iSounds; };
    for (int32_t i = 0; i < Message_c_iMaxInsts; ++i)
        ASSERT_TRUE(Message.Receive(0, 0, CMessage::eType_RequestHostStatus, 0, nullptr));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Message.Receive(0, 0, CMessage::eType_RequestHostStatus, 0, nullptr));
    Message.ProcessImmediateMessages();
    // One more than the pool holds, so the last is refused: with the three refusals above that
    // makes 4 sounds, though the pool was emptied in between.
    for (int32_t i = 0; i <= Message_c_iMaxInsts; ++i)
        Message.Receive(0, 0, CMessage::eType_RequestHostStatus, 0, nullptr);
    EXPECT_EQ(s_iSounds, 4);
    // Once in the life of the program, which an earlier case may have used.
    EXPECT_LE(s_iReports, 1);
    MessageServices = SMessageServices();
}

TEST_F(MessageTest, TheLoopsBetweenPeriodsRunThePasses) {
    static int s_iIntegritySteps;
    s_iIntegritySteps = 0;
    MessageServices.UpdateReplayIntegrity = [] { ++s_iIntegritySteps; };
    StepFrames(20);
    // One message for each pass: due now, immediate, and three frames late. Each presses another
    // player's button, so a pass that did not run shows as its own player.
    ASSERT_TRUE(Message.Receive(MakeObjectID(1, 0), FrameNumber, CMessage::eType_Action1Pressed, 0, nullptr));
    ASSERT_TRUE(Message.Receive(MakeObjectID(1, 1), 0, CMessage::eType_Action1Pressed, 0, nullptr));
    ASSERT_TRUE(Message.Receive(MakeObjectID(1, 2), FrameNumber - 3, CMessage::eType_Action1Pressed, 0, nullptr));
    Message.ProcessBetweenPeriods();
    EXPECT_EQ(s_iIntegritySteps, 1);
    // Only the late message causes a rewind, and the presses of the other two must survive it.
    EXPECT_EQ(Game.NumRollbacks(), 1);
    for (int32_t p = 0; p < 3; ++p) EXPECT_TRUE(MultiHumanControl.IsAction1Pressed(1, p)) << p;
    EXPECT_EQ(Message.CountStoredInsts(), 0);
    MessageServices = SMessageServices();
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
    // Of these five, the ping and the team chat are not kept, which leaves the due frames 10, 0,
    // 20.
    replay.RecordMessageInst(inst(10, CMessage::eType_Action1Pressed));
    replay.RecordMessageInst(inst(0, CMessage::eType_RequestHostStatus));
    replay.RecordMessageInst(inst(20, CMessage::eType_Action1Pressed));
    replay.RecordMessageInst(inst(0, CMessage::eType_SetPing));
    replay.RecordMessageInst(inst(0, CMessage::eType_TeamChatText));
    // From 10, 0, 20 the late 15 goes right behind the 10, ahead of the immediate one; the second
    // 20 goes behind the first; and the 5, with no earlier timed instance, goes to the front.
    replay.InsertMessageInstFromEnd(inst(15, CMessage::eType_Action1Released));
    replay.InsertMessageInstFromEnd(inst(20, CMessage::eType_Action1Released));
    replay.InsertMessageInstFromEnd(inst(5, CMessage::eType_Action1Released));
    // After the last timed instance not due later: immediate ones do not count.
    const int32_t expected[] = {5, 10, 15, 0, 20, 20};
    ASSERT_EQ(replay.NumRecordedInsts(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(replay.RecordedInst(i).m_iDueFrameNumber, expected[i]) << i;
    // Both last entries are due at 20, so the type is needed to tell that the inserted one stands
    // second.
    EXPECT_EQ(replay.RecordedInst(5).m_eType, CMessage::eType_Action1Released);
    // A late one takes, within its frame, the place it would have had on time.
    CMessage::SInst first = inst(20, CMessage::eType_Action1Pressed),
                    second = inst(20, CMessage::eType_Action1Released);
    // Which of the two applies first is asked of AppliesBefore instead of assumed, so the test
    // holds for whatever order that defines.
    if (CMessage::SInst::AppliesBefore(second, first)) std::swap(first, second);
    CReplay late;
    ASSERT_TRUE(late.Init());
    late.RecordMessageInst(second);
    // The instance that applies first comes last, and must be placed ahead of one with the same
    // due frame; going by due frame alone would put it behind.
    late.InsertMessageInstFromEnd(first);
    ASSERT_EQ(late.NumRecordedInsts(), 2);
    EXPECT_EQ(late.RecordedInst(0).m_eType, first.m_eType);
    EXPECT_EQ(late.RecordedInst(1).m_eType, second.m_eType);
}

TEST(MessageNamesTest, TypeNames) {
    EXPECT_STREQ(CMessage::GetTypeName(CMessage::eType_EnterFirstHalf), "EnterFirstHalf");
    // Plain numbers are used so that a type added or moved in the middle of the list is noticed.
    // 61 is the last type, and 62, the end marker, has no name.
    EXPECT_STREQ(CMessage::GetTypeName(28), "SetAsHumanControlled");
    EXPECT_STREQ(CMessage::GetTypeName(61), "BlockTransfer");
    EXPECT_STREQ(CMessage::GetTypeName(62), "Unknown");
    // Checked at compile time: a change in the instance's size or in the number of types stops the
    // build.
    static_assert(sizeof(CMessage::SInst) == 96);
    static_assert(CMessage::eType_NumberOf == 62);
}

} // namespace
