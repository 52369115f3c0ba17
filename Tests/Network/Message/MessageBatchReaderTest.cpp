/*
 * Packs message batches by hand, bit field by bit field, and checks that CMessageBatchReader
 * refuses malformed ones, either in Open or in a later Next. Head supplies the start of an entry,
 * operator+ appends the fields that follow, and Batch puts the packet id and the count in front.
 * The last test instead takes batches sent by the fixture's window and decodes them with and
 * without the sender's stream state. All tests work on the fixture's decompressor, whose previous
 * type, object and due frame decide how the next entry is read, so that state has to be set up
 * before each decode.
 */
#include "WireFixture.h"

#include <climits>
#include <cstring>
#include <string>

#include "Message/MessageTypes.h"

namespace {

using MessageBatchReaderTest = WireFixture;

// A value and the number of bits it takes in the stream.
struct SField {
    uint32_t uiValue;
    int32_t iBits;
};

// A batch to every peer with N entries written field by field.
std::vector<uint8_t> Batch(uint8_t count, const std::vector<SField>& fields) {
    // Room for 256 bytes of entries, far more than the cases here write.
    uint32_t words[64] = {};
    CPackager p;
    p.OpenForWrite(words, sizeof(words));
    for (const SField& f : fields) p.WriteBits(f.uiValue, f.iBits);
    const int32_t bytes = p.Close();
    std::vector<uint8_t> packet(2 + size_t(bytes));
    packet[0] = MessageBatch_c_uiToAll;
    // Written as given and not derived from the fields, so a case can claim more entries than it
    // holds.
    packet[1] = count;
    std::memcpy(packet.data() + 2, words, size_t(bytes));
    return packet;
}

// The head of an entry: sequence, a new type, an immediate due frame.
std::vector<SField> Head(int32_t type) { return {{7, 20}, {0, 1}, {uint32_t(type), 7}, {1, 1}}; }

std::vector<SField> operator+(std::vector<SField> a, const std::vector<SField>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(MessageBatchReaderTest, MalformedBatchesAreBadData) {
    // The head takes 20 + 1 + 7 + 1 = 29 bits and the rest 1 + 5 + 16 = 22. These 51 bits need
    // seven bytes, so losing the last one leaves 48.
    const std::vector<SField> ping = Head(CMessage::eType_SetPing) + std::vector<SField>{{0, 1}, {13, 5}, {0x0123, 16}};
    std::vector<uint8_t> truncated = Batch(1, ping);
    truncated.pop_back(); // the last data bits are gone
    struct SCase {
        std::string name;
        std::vector<uint8_t> packet;
        bool bOpens;
        int32_t iPrevType = -1; // of the stream afterwards: a rejected entry changes nothing
        int32_t iPrevDue = -1;  // of the stream before and after
    };
    // A size of 81 is written as 80, one less than it means. The due-frame cases start from a set
    // state: INT32_MAX - 3 plus 7 already leaves the 32-bit range.
    std::vector<SCase> cases = {
        {"another packet id", {199, 1, 0, 0, 0, 0}, false},
        {"no count", {200}, false},
        {"a 201 without its target", {201, 1, 2, 3}, false},
        {"N of 0", Batch(0, ping), false},
        {"N of 251", Batch(251, ping), false},
        {"one entry short", Batch(2, ping), true, CMessage::eType_SetPing},
        {"the stream ends inside an entry", truncated, true},
        {"no stream at all", {200, 1}, true},
        {"the same type before any type", Batch(1, {{7, 20}, {1, 1}, {1, 1}}), true},
        {"the same object before any object", Batch(1, Head(CMessage::eType_SetPing) + std::vector<SField>{{1, 1}, {0, 16}}), true},
        {"a step from no due frame", Batch(1, {{7, 20}, {0, 1}, {CMessage::eType_RequestHostStatus, 7}, {0, 1}, {0, 1}, {0, 3}}), true},
        {"a type above 61", Batch(1, Head(62)), true},
        {"object code 5 (home player 5)", Batch(1, Head(CMessage::eType_SetPing) + std::vector<SField>{{0, 1}, {5, 5}, {0, 16}}), true},
        {"object code 16 (away player 5)", Batch(1, Head(CMessage::eType_SetPing) + std::vector<SField>{{0, 1}, {16, 5}, {0, 16}}), true},
        {"a variable size of 81", Batch(1, Head(CMessage::eType_BuildDate) + std::vector<SField>{{80, 7}}), true},
        // A joiner's stream starts from the host's previous due frame.
        {"a step past the 32-bit range",
         Batch(1, {{7, 20}, {0, 1}, {CMessage::eType_RequestHostStatus, 7}, {0, 1}, {0, 1}, {7, 3}}), true, -1,
         INT32_MAX - 3},
        {"a step past the last due frame",
         Batch(1, {{7, 20}, {0, 1}, {CMessage::eType_RequestHostStatus, 7}, {0, 1}, {0, 1}, {1, 3}}), true, -1,
         Message_c_iMaxDueFrame - 1},
    };
    // Every code past away player 4 (15) names no slot; 27 and above would
    // wrap onto one if composed.
    for (uint32_t code = 17; code < 32; ++code)
        cases.push_back({"object code " + std::to_string(code),
                         Batch(1, Head(CMessage::eType_SetPing) + std::vector<SField>{{0, 1}, {code, 5}, {0, 16}}), true});
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        decompressor.Reset();
        // Sets the due frame alone; type and object stay at -1, meaning none yet.
        if (c.iPrevDue != -1) decompressor.SetState(-1, c.iPrevDue, -1);
        CMessageBatchReader reader;
        ASSERT_EQ(reader.Open(c.packet.data(), c.packet.size(), decompressor), c.bOpens);
        if (!c.bOpens) continue;
        bool good = true;
        SMessageWindowEntry entry{};
        while (good && reader.Remaining() > 0) good = reader.Next(entry);
        // Holds for an entry that fails at once and for one that fails after good ones: the loop
        // ends at the first refusal.
        EXPECT_FALSE(good);
        // In the batch that is one entry short, the first ping is decoded before the second fails,
        // so its type remains. Its due frame is immediate and leaves the previous one at -1.
        EXPECT_EQ(decompressor.PreviousType(), c.iPrevType);
        EXPECT_EQ(decompressor.PreviousDueFrame(), c.iPrevDue);
    }
}

TEST_F(MessageBatchReaderTest, AnOverlongBatchIsRefusedWhole) {
    std::vector<uint8_t> packet(ciGamePeerMaxIncomingMessageSize + 1, 0);
    packet[0] = MessageBatch_c_uiToAll;
    packet[1] = 1;
    CMessageBatchReader reader;
    EXPECT_FALSE(reader.Open(packet.data(), packet.size(), decompressor));
    // Now exactly at the limit, which Open accepts; the entries are not read here.
    packet.pop_back();
    EXPECT_TRUE(reader.Open(packet.data(), packet.size(), decompressor));
}

TEST_F(MessageBatchReaderTest, AJoiningPeerDecodesTheHostsNextBatchFromItsCompressorState) {
    window->Open();
    ASSERT_TRUE(Insert(MakeObjectID(1, 3), 500, CMessage::eType_MoveToPressed, 0, nullptr, 1));
    Close();
    // The first batch only moves the compressor on. Dropping it puts the decompressor in the place
    // of a peer that joined later.
    s_Sent.clear();
    window->Open();
    // Same type, same object, a step of 2: only a peer that knows the
    // stream's state can read it.
    ASSERT_TRUE(Insert(MakeObjectID(1, 3), 502, CMessage::eType_MoveToPressed, 0, nullptr, 2));
    Close();
    ASSERT_EQ(s_Sent.size(), 1u);

    bool ok = true;
    // The decompressor has no previous type or object yet, so the entry's references to them lead
    // nowhere.
    EXPECT_TRUE(Decode(s_Sent[0].bytes, &ok).empty());
    EXPECT_FALSE(ok);

    // The compressor has already written the second batch. Object and type are the same in both,
    // but the due frame must be the 500 from before it: 500 + 2 gives 502.
    decompressor.SetState(compressor.PreviousObjectID(), 500, compressor.PreviousType());
    const std::vector<SDecodedEntry> got = Decode(s_Sent[0].bytes, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].entry.m_Inst.m_iDueFrameNumber, 502);
    EXPECT_EQ(got[0].entry.m_Inst.m_iObjectID, MakeObjectID(1, 3));
    EXPECT_EQ(decompressor.PreviousDueFrame(), 502);
}

} // namespace
