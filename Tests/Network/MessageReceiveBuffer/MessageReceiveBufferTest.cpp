/*
 * Checks the two halves of coping with lost control messages: the receiver recognises a copy it
 * already has, and the sender keeps a few messages to send again. The receive buffer records the
 * due frame of a message under its sender and sequence number, and Insert answers true when that
 * place is already taken. The resend buffer collects messages through Add and hands them to a
 * window in one Resend, which empties it. Both track only control messages that have a sender and
 * a due frame, and both can be switched off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/Game/Message/Message.h"
#include "Network/MessageReceiveBuffer/MessageReceiveBuffer.h"
#include "Network/MessageReceiveBuffer/ResendBuffer.h"

namespace {

// Stands for any type inside the tracked control range.
constexpr int32_t c_iMouse = CMessage::eType_MouseMovement;

class MessageReceiveBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_bMessageReceiveBufferEnabled = true;
        holder.ResetAll();
    }
    // The switch is global, so it is turned on again even when the test that turns it off fails
    // halfway.
    void TearDown() override { g_bMessageReceiveBufferEnabled = true; }

    // True means duplicate, so the message should be dropped; false means it may pass. The due
    // frame goes in by address, and since due is a copy, nothing Insert may write there reaches
    // the caller.
    bool Offer(int32_t objectId, int32_t due, int32_t type, int32_t sequence) {
        return holder.Insert(objectId, &due, type, 0, sequence, 100);
    }

    CMessageReceiveBufferHolder holder;
};

// Sender and sequence number alone identify a message. The second copy names frame 130 instead of
// 120 and is still a duplicate.
TEST_F(MessageReceiveBufferTest, SecondCopyOfAControlMessageIsADuplicate) {
    EXPECT_FALSE(Offer(17, 120, c_iMouse, 9));
    EXPECT_EQ(holder.GetEntry(17, 9), 120);
    EXPECT_TRUE(Offer(17, 130, c_iMouse, 9));
    EXPECT_EQ(holder.GetEntry(17, 9), 120); // the first copy's frame stays
    EXPECT_EQ(holder.GetNumInserted(), 1);
    EXPECT_EQ(holder.GetNumDuplicates(), 1);
    // Another sender, or another sequence number, is a different message.
    EXPECT_FALSE(Offer(18, 120, c_iMouse, 9));
    EXPECT_FALSE(Offer(17, 120, c_iMouse, 10));
    EXPECT_EQ(holder.GetLastSequenceNumber(), 10);
}

// A message outside the filter passes, and so does its copy: false from Insert does not say that
// anything was recorded.
TEST_F(MessageReceiveBufferTest, MessagesOutsideTheFilterAreNeverRecorded) {
    struct SCase {
        const char* szName;
        int32_t iObject, iDue, iType, iSequence;
    };
    const SCase cases[] = {
        {"chat text", 17, 120, CMessage::eType_ChatText, 3},
        {"type below the control range", 17, 120, CMessage::eType_ControlsInactive - 1, 3},
        {"type above the control range", 17, 120, CMessage::eType_RequestPassReleased + 1, 3},
        {"object 0", 0, 120, c_iMouse, 3},
        {"immediate", 17, 0, c_iMouse, 3},
        {"sequence 120000", 17, 120, c_iMouse, 120000},
        {"negative sequence", 17, 120, c_iMouse, -1},
        {"an id that names no player", 9, 120, c_iMouse, 3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_FALSE(Offer(c.iObject, c.iDue, c.iType, c.iSequence));
        // The second offer is the real check, since a recorded first one would make it a
        // duplicate.
        EXPECT_FALSE(Offer(c.iObject, c.iDue, c.iType, c.iSequence));
    }
    EXPECT_EQ(holder.GetNumInserted(), 0);
    EXPECT_EQ(holder.GetNumDuplicates(), 0);
    // Both ends of the range are tracked.
    EXPECT_FALSE(Offer(20, 5, CMessage::eType_ControlsInactive, 1));
    EXPECT_TRUE(Offer(20, 5, CMessage::eType_ControlsInactive, 1));
    // 119999 is the last sequence number that is tracked; 120000 in the table above is the first
    // that is not.
    EXPECT_FALSE(Offer(1, 5, CMessage::eType_RequestPassReleased, 119999));
    EXPECT_TRUE(Offer(1, 5, CMessage::eType_RequestPassReleased, 119999));
}

TEST_F(MessageReceiveBufferTest, ClearingAPlayerForgetsOnlyThatPlayer) {
    EXPECT_FALSE(Offer(17, 120, c_iMouse, 4));
    EXPECT_FALSE(Offer(18, 120, c_iMouse, 4));
    holder.ClearPlayer(17);
    EXPECT_FALSE(Offer(17, 120, c_iMouse, 4));
    EXPECT_TRUE(Offer(18, 120, c_iMouse, 4));
    // Neither id names a player, so the call has no effect.
    holder.ClearPlayer(0); // ignored
    holder.ClearPlayer(99);
    holder.ResetAll();
    EXPECT_FALSE(Offer(18, 120, c_iMouse, 4));
    // ResetAll clears the counters along with the records. The duplicate of player 18 was counted
    // before it, and only the offer after it counts now.
    EXPECT_EQ(holder.GetNumInserted(), 1);
    EXPECT_EQ(holder.GetNumDuplicates(), 0);
}

// While the switch is off a known copy passes and is not counted. What was recorded earlier is
// kept, so the same copy is caught once the switch is on again.
TEST_F(MessageReceiveBufferTest, SwitchOffLetsEveryMessagePass) {
    EXPECT_FALSE(Offer(17, 120, c_iMouse, 4));
    g_bMessageReceiveBufferEnabled = false;
    EXPECT_FALSE(Offer(17, 120, c_iMouse, 4));
    EXPECT_EQ(holder.GetNumDuplicates(), 0);
    g_bMessageReceiveBufferEnabled = true;
    EXPECT_TRUE(Offer(17, 120, c_iMouse, 4));
}

// GetEntry answers -1 for a place without a frame and for ids or sequence numbers out of range, so
// callers can ask without checking first. SetEntry ignores frame 0, object 0, ids that name no
// player and sequence numbers from 120000 on.
TEST_F(MessageReceiveBufferTest, DueFrameMemoryKeepsOnlyPositiveFramesOfRealSlots) {
    holder.SetEntry(3, 50, 777);
    holder.SetEntry(3, 51, 0);
    holder.SetEntry(0, 50, 777);
    holder.SetEntry(3, 120000, 777);
    holder.SetEntry(12, 50, 777);
    EXPECT_EQ(holder.GetEntry(3, 50), 777);
    EXPECT_EQ(holder.GetEntry(3, 51), -1);
    EXPECT_EQ(holder.GetEntry(0, 50), -1);
    EXPECT_EQ(holder.GetEntry(3, 120000), -1);
    EXPECT_EQ(holder.GetEntry(12, 50), -1);
    EXPECT_EQ(holder.GetEntry(-5, 50), -1);
}

// Takes the place of the real window and notes what Resend inserts. The data is copied because the
// pointer need only be valid during the call.
struct SRecordingWindow final : IMessageWindow {
    struct SInsert {
        int32_t objectId, due, type, size;
        uint32_t sequence;
        std::vector<uint8_t> data;
    };
    void Reset() override {}
    void Open() override {}
    void Close(SGamePeerAddress, CMessageCompressor*, uint32_t) override {}
    bool Insert(int32_t objectId, int32_t due, int32_t type, int32_t size, const void* data,
                uint32_t sequence) override {
        const auto* p = static_cast<const uint8_t*>(data);
        inserts.push_back({objectId, due, type, size, sequence, std::vector<uint8_t>(p, p + size)});
        return true;
    }
    std::vector<SInsert> inserts;
};

TEST(MessageResendBufferTest, KeepsAtMostFiveQualifyingMessagesAndResendsThemOnce) {
    CMessageResendBuffer buffer;
    const uint8_t move[4] = {1, 2, 3, 4};
    buffer.Add(0, 100, c_iMouse, 4, move, 1);                      // object 0
    buffer.Add(17, 0, c_iMouse, 4, move, 2);                       // immediate
    buffer.Add(17, 100, CMessage::eType_ChatText, 4, move, 3);     // not control
    // Seven messages qualify, with sequence numbers 10 to 16. The first five stay and 15 and 16
    // are turned away, so a full buffer does not push out older messages.
    for (uint32_t s = 10; s < 17; ++s)
        buffer.Add(17, 100, c_iMouse, 4, move, s);
    EXPECT_EQ(buffer.Count(), CMessageResendBuffer::c_iMaxPerFrame);

    SRecordingWindow window;
    buffer.Resend(window);
    ASSERT_EQ(window.inserts.size(), 5u);
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(window.inserts[i].sequence, 10 + i);
        EXPECT_EQ(window.inserts[i].data, std::vector<uint8_t>(move, move + 4));
    }
    // The first Resend emptied the buffer, so a second one adds nothing to the five.
    buffer.Resend(window);
    EXPECT_EQ(window.inserts.size(), 5u);

    // Switched off, Add keeps nothing. The buffer was already empty, so the count of 0 speaks for
    // this Add alone.
    buffer.SetEnabled(false);
    buffer.Add(17, 100, c_iMouse, 4, move, 20);
    EXPECT_EQ(buffer.Count(), 0);
}

} // namespace
