// The request ring: one request in flight, sent in the order queued, one per
// id, completed by its reply's sequence or by the time-out, and a full ring
// that refuses rather than overwrites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Network/MasterClient/RequestRing.h"

namespace {

std::vector<std::string> g_Reports;
bool g_bCategoryOn = true;

struct SCall {
    int tag;
    bool nullReply;
    uint8_t id;
};
std::vector<SCall> g_Calls;

// The context is the requester's tag.
void Answer(const uint8_t* reply, uint32_t, void* context) {
    g_Calls.push_back({int(reinterpret_cast<intptr_t>(context)), reply == nullptr, reply ? reply[0] : uint8_t(0)});
}
void* Tag(int tag) { return reinterpret_cast<void*>(intptr_t(tag)); }

class MasterClientRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Reports.clear();
        g_Calls.clear();
        g_bCategoryOn = true;
        MasterClientNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) {
            g_Reports.push_back(std::string(category) + ": " + text);
        };
        MasterClientNeighbours.IsCategoryEnabled = [](const char*) { return g_bCategoryOn; };
        m_Ring.Reset();
    }
    void TearDown() override {
        MasterClientNeighbours.ReportEvent = nullptr;
        MasterClientNeighbours.IsCategoryEnabled = nullptr;
    }
    // What the client's Update does once the link is up: send the oldest.
    const SRequestSlot* Send(uint32_t now = 1000) {
        SRequestSlot* next = m_Ring.NextToSend();
        if (next != nullptr) m_Ring.MarkSent(*next, now);
        return next;
    }
    // The reply to the in-flight request.
    void Reply() {
        const SRequestSlot* slot = m_Ring.InFlight();
        ASSERT_NE(slot, nullptr);
        const uint8_t reply[3] = {slot->uMessageID, slot->uSequence, 0};
        EXPECT_EQ(m_Ring.Complete(slot->uSequence, reply, 3, false), CRequestRing::EComplete::Completed);
    }
    bool Reported(const std::string& text) const {
        for (const std::string& r : g_Reports)
            if (r == "MasterClient: " + text) return true;
        return false;
    }

    CRequestRing m_Ring;
};

TEST_F(MasterClientRingTest, SendsInQueueOrderOneAtATimeAndOnePerId) {
    m_Ring.SetIntParam(0, 11);
    EXPECT_EQ(m_Ring.Queue(176, &Answer, Tag(1), 0), CRequestRing::EQueued::Queued);
    m_Ring.SetIntParam(0, 22); // a second 176 while the first waits: dropped
    EXPECT_EQ(m_Ring.Queue(176, &Answer, Tag(2), 0), CRequestRing::EQueued::Duplicate);
    m_Ring.SetWideParam(0, u"spectate");
    EXPECT_EQ(m_Ring.Queue(179, &Answer, Tag(3), 0), CRequestRing::EQueued::Queued);

    const SRequestSlot* first = Send();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->uMessageID, 176);
    EXPECT_EQ(first->aiInt[0], 11);
    EXPECT_EQ(first->uSequence, 1);
    EXPECT_EQ(Send(), nullptr); // 179 waits for the answer
    Reply();
    const SRequestSlot* second = Send();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->uMessageID, 179);
    EXPECT_EQ(second->uSequence, 2);
    // The dropped request's parameter did not reach the next one.
    EXPECT_EQ(second->aiInt[0], 0);
    EXPECT_EQ(std::u16string(second->awcWide[0]), u"spectate");
    Reply();
    ASSERT_EQ(g_Calls.size(), 2u);
    EXPECT_EQ(g_Calls[0].tag, 1);
    EXPECT_EQ(g_Calls[0].id, 176);
    EXPECT_EQ(g_Calls[1].tag, 3);
    EXPECT_EQ(m_Ring.Occupied(), 0);
}

TEST_F(MasterClientRingTest, ATimeOutAnswersNullOnceAndItsLateReplyIsDropped) {
    m_Ring.Queue(181, &Answer, Tag(1), 0);
    m_Ring.Queue(207, &Answer, Tag(2), 0);
    const uint8_t lateSequence = Send(5000)->uSequence;
    uint8_t sequence = 0;
    EXPECT_FALSE(m_Ring.HasTimedOut(5000 + CRequestRing::c_uTimeoutMs, sequence)); // 15000 ms is not over
    ASSERT_TRUE(m_Ring.HasTimedOut(5001 + CRequestRing::c_uTimeoutMs, sequence));
    m_Ring.Complete(sequence, nullptr, 0, true);
    EXPECT_TRUE(Reported("TIMEOUT. op = 1, id = 181"));
    Send();
    // The answer to the timed-out request comes while 207 is in flight.
    const uint8_t late[3] = {181, lateSequence, 0};
    EXPECT_EQ(m_Ring.Complete(lateSequence, late, 3, false), CRequestRing::EComplete::NotTheLastSent);
    EXPECT_TRUE(Reported("OpComplete called for a command that was not the last sent"));
    EXPECT_EQ(m_Ring.InFlight()->uMessageID, 207);
    Reply();
    EXPECT_EQ(m_Ring.Complete(lateSequence, late, 3, false), CRequestRing::EComplete::NothingInFlight);
    ASSERT_EQ(g_Calls.size(), 2u);
    EXPECT_TRUE(g_Calls[0].nullReply);
    EXPECT_EQ(g_Calls[0].tag, 1);
    EXPECT_FALSE(g_Calls[1].nullReply);
}

TEST_F(MasterClientRingTest, AFullRingRefusesAndKeepsTheRequestInFlight) {
    // 32 requests of different ids, the first in flight.
    for (int i = 0; i < CRequestRing::c_iSlots; ++i)
        ASSERT_EQ(m_Ring.Queue(uint8_t(134 + i), &Answer, Tag(i), 0), CRequestRing::EQueued::Queued);
    ASSERT_EQ(Send()->uMessageID, 134);
    EXPECT_TRUE(g_Reports.empty());
    EXPECT_EQ(m_Ring.Queue(200, &Answer, Tag(99), 0), CRequestRing::EQueued::Refused);
    EXPECT_TRUE(Reported("send Q is full"));
    EXPECT_TRUE(g_Calls.empty()); // not from inside the queuing call
    m_Ring.CallRefused();
    ASSERT_EQ(g_Calls.size(), 1u);
    EXPECT_EQ(g_Calls[0].tag, 99);
    EXPECT_TRUE(g_Calls[0].nullReply);
    // The in-flight slot's reply still reaches its own requester.
    Reply();
    ASSERT_EQ(g_Calls.size(), 2u);
    EXPECT_EQ(g_Calls[1].tag, 0);
    EXPECT_EQ(g_Calls[1].id, 134);
    // Room again: the new request goes behind the 31 still queued.
    g_bCategoryOn = false;
    g_Reports.clear();
    EXPECT_EQ(m_Ring.Queue(200, &Answer, Tag(100), 0), CRequestRing::EQueued::Queued);
    EXPECT_EQ(m_Ring.Queue(201, &Answer, Tag(101), 0), CRequestRing::EQueued::Refused);
    EXPECT_TRUE(g_Reports.empty()); // the report waits for its category
    std::vector<int> order;
    while (const SRequestSlot* slot = Send()) {
        order.push_back(slot->uMessageID);
        Reply();
    }
    ASSERT_EQ(order.size(), 32u);
    EXPECT_EQ(order.front(), 135);
    EXPECT_EQ(order[30], 165);
    EXPECT_EQ(order.back(), 200);
}

TEST_F(MasterClientRingTest, OrderHoldsAcrossTheWrapAndClearedSlotsAreWiped) {
    // 40 requests, each answered before the next: the ring wraps past 31.
    uint8_t expectedSequence = 1;
    for (int i = 0; i < 40; ++i) {
        m_Ring.SetWideParam(1, u"secret password");
        m_Ring.SetNarrowParam(3, "key");
        m_Ring.Queue(uint8_t(134 + i % 2), &Answer, Tag(i), 0);
        m_Ring.Queue(uint8_t(140), &Answer, Tag(1000 + i), 0);
        const SRequestSlot* a = Send();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->uSequence, expectedSequence++);
        Reply();
        ASSERT_EQ(Send()->uMessageID, 140);
        ++expectedSequence;
        Reply();
    }
    EXPECT_EQ(g_Calls.size(), 80u);
    for (size_t i = 0; i < g_Calls.size(); ++i)
        EXPECT_EQ(g_Calls[i].tag, i % 2 == 0 ? int(i / 2) : int(1000 + i / 2));
    for (int i = 0; i < CRequestRing::c_iSlots; ++i) {
        EXPECT_EQ(m_Ring.Slot(i).awcWide[1][0], 0) << i;
        EXPECT_EQ(m_Ring.Slot(i).acNarrow[3][0], 0) << i;
    }
}

TEST_F(MasterClientRingTest, AnUnansweredIdIsClearedAndADropEmptiesTheRingUnanswered) {
    m_Ring.Queue(222, &Answer, Tag(1), 0);
    m_Ring.Queue(181, &Answer, Tag(2), 0);
    ASSERT_EQ(Send()->uMessageID, 222);
    m_Ring.ClearUnanswered(222);
    ASSERT_EQ(Send()->uMessageID, 181);
    m_Ring.ClearUnanswered(222); // another id in flight: kept
    EXPECT_EQ(m_Ring.InFlight()->uMessageID, 181);
    m_Ring.Queue(207, &Answer, Tag(3), 0);
    m_Ring.DropAll();
    EXPECT_EQ(m_Ring.Occupied(), 0);
    EXPECT_EQ(m_Ring.InFlight(), nullptr);
    m_Ring.CallRefused();
    EXPECT_TRUE(g_Calls.empty());
}

TEST_F(MasterClientRingTest, TextParametersAreCutTo255UnitsAndTerminated) {
    const std::u16string wide(300, u'w');
    const std::string narrow(300, 'n');
    m_Ring.SetWideParam(15, wide.c_str());
    m_Ring.SetNarrowParam(15, narrow.c_str());
    m_Ring.SetWideParam(16, u"out of range");
    m_Ring.SetIntParam(-1, 5);
    m_Ring.Queue(150, nullptr, nullptr, 0);
    const SRequestSlot* slot = Send();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(std::u16string(slot->awcWide[15]), wide.substr(0, 255));
    EXPECT_EQ(std::string(slot->acNarrow[15]), narrow.substr(0, 255));
}

} // namespace
