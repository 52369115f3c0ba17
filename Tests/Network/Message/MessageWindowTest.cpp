/*
 * Drives the message window from Insert to the packed packet and back. The tests put entries into
 * a window, close it, and look at the packet that reaches the fixture's SendReliable, byte by byte
 * or through a batch reader. The coding of an entry depends on the entries before it, even across
 * batches, so a compressor and the decompressor that reads its packets must start together and see
 * the same batches in the same order. Close is also where a batch is held back, dropped or
 * abandoned, so several tests change the fixture's flags or services between Insert and Close.
 */
#include "WireFixture.h"

#include <cstring>
#include <random>

#include "Message/MessageTypes.h"

namespace {

using MessageWindowTest = WireFixture;

// The bits add up to 20 + 8 + 1 + 6 + 16 = 51, which takes 7 bytes after the two header bytes; the
// 5 bits left over are zero. Fields do not start on byte boundaries: the ping value 0x0123 begins
// at bit 35, so it shows up as 0x1B, 0x09 and not as 0x23, 0x01.
TEST_F(MessageWindowTest, ASetPingFromTeamOnePlayerTwoIsPackedBitForBit) {
    const uint8_t ping[2] = {0x23, 0x01};
    window->Open();
    ASSERT_TRUE(Insert(MakeObjectID(1, 2), 0, CMessage::eType_SetPing, 2, ping, 5));
    Close();
    ASSERT_EQ(s_Sent.size(), 1u);
    // 200, N = 1, then: 20 bits sequence 5; 0 and 7 bits type 2; 1 (due
    // frame 0); 0 and 5 bits 13 (team 1 × 11 + player 2); 16 bits of data.
    const std::vector<uint8_t> expected = {200, 1, 0x05, 0x00, 0x40, 0x50, 0x1B, 0x09, 0x00};
    EXPECT_EQ(s_Sent[0].bytes, expected);
    EXPECT_EQ(s_Sent[0].to, GamePeer_c_UnassignedAddress);

    const std::vector<SDecodedEntry> got = Decode(s_Sent[0].bytes);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].entry.m_Inst.m_iObjectID, MakeObjectID(1, 2));
    EXPECT_EQ(got[0].entry.m_uiSequence, 5u);
    EXPECT_EQ(got[0].entry.m_Inst.m_iDataSize, 2);
}

// Each case sends its due frames in one batch of one object's presses and
// expects the bits each entry takes (after the first) and the frames back.
TEST_F(MessageWindowTest, DueFramesCodeAsAStepFromThePreviousOrWhole) {
    // The due frame takes 1 bit when it is 0, 5 bits for a step of 0 to 7 from the previous due
    // frame, and 20 bits when it is sent whole. In the fourth case 107 still codes as a step of 7
    // from 100, because the 0 between them does not replace the remembered frame. In the last case
    // 6 lies 7 past the starting value -1, and the second 6 is a step of 0, which costs the same 5
    // bits.
    struct SCase {
        const char* szName;
        std::vector<int32_t> dues;
        std::vector<int32_t> bits; // of every entry after the first
    };
    // Same type and object: 20 + 1 + due + 1 bits.
    const SCase cases[] = {
        {"100 then 107: a step of 7", {100, 107}, {20 + 1 + 5 + 1}},
        {"100 then 108: the whole frame", {100, 108}, {20 + 1 + 20 + 1}},
        {"100 then 99: a step back is whole", {100, 99}, {20 + 1 + 20 + 1}},
        {"0 keeps the previous frame", {100, 0, 107}, {20 + 1 + 1 + 1, 20 + 1 + 5 + 1}},
        {"the first from -1", {6, 6}, {20 + 1 + 5 + 1}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Both ends go back to their starting state together. Resetting only one would make a step
        // be added to the wrong previous frame.
        compressor.Reset();
        decompressor.Reset();
        s_Sent.clear();
        window->Open();
        for (size_t i = 0; i < c.dues.size(); ++i)
            ASSERT_TRUE(Insert(MakeObjectID(0, 3), c.dues[i], CMessage::eType_SprintPressed, 0, nullptr, uint32_t(i)));
        Close();
        ASSERT_EQ(s_Sent.size(), 1u);

        // The bits of each entry, measured on a compressor of its own.
        CMessageCompressor measure;
        // 16 words hold 512 bits. The longest case needs 54 for its first entry (20 + 8 + 20 + 6),
        // then 23 and 27, so 104 bits.
        uint32_t words[16];
        measure.Packager().OpenForWrite(words, sizeof(words));
        int32_t before = 0;
        // The entries are read after Close, so this loop counts on them staying in the window
        // until the next Open. The first entry is compressed but not compared, since it carries
        // its type and object in full; it must still go through so that the later ones have
        // something to be coded against.
        for (int32_t i = 0; i < window->Count(); ++i) {
            measure.Compress(window->Entry(i));
            if (i > 0) {
                EXPECT_EQ(measure.Packager().BitsUsed() - before, c.bits[size_t(i) - 1]) << i;
            }
            before = measure.Packager().BitsUsed();
        }
        measure.Packager().Close();

        const std::vector<SDecodedEntry> got = Decode(s_Sent[0].bytes);
        ASSERT_EQ(got.size(), c.dues.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].entry.m_Inst.m_iDueFrameNumber, c.dues[i]) << i;
    }
}

// The second entry takes 20 + 8 + 1 + 6 = 35 bits before its controller id, which gives 29 + 35 =
// 64. The id then fills bits 64 to 95, the whole third word, and the coded part is 96 bits or 12
// bytes.
TEST_F(MessageWindowTest, AControllerIdStartingOnAWordBoundaryIsCarriedWhole) {
    window->Open();
    // 29 bits (sequence, type, immediate), then 35 bits of the
    // SetAsHumanControlled entry: its controller id starts at bit 64.
    ASSERT_TRUE(Insert(0, 0, CMessage::eType_RequestHostStatus, 0, nullptr, 1));
    ASSERT_TRUE(Insert(MakeObjectID(1, 4), 0, CMessage::eType_SetAsHumanControlled, 0, nullptr, 2));
    // Replaced after the inserts and before Close: the controller id is looked up while the batch
    // is being packed, not when the entry goes in.
    MessageWindowServices.GetPlayerIDForObjectID = [](int32_t) { return int32_t(0xDEADBEEFu); };
    Close();
    ASSERT_EQ(s_Sent.size(), 1u);
    const std::vector<uint8_t>& packet = s_Sent[0].bytes;
    ASSERT_EQ(packet.size(), 2u + 12u);
    const uint8_t controller[4] = {0xEF, 0xBE, 0xAD, 0xDE};
    // The id is found 8 bytes after the 2-byte header, lowest byte first.
    EXPECT_EQ(std::memcmp(packet.data() + 2 + 8, controller, 4), 0);

    const std::vector<SDecodedEntry> got = Decode(packet);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].controller, int32_t(0xDEADBEEFu));
    EXPECT_EQ(got[1].entry.m_Inst.m_iObjectID, MakeObjectID(1, 4));
}

// The running size is 1, then 20 + data bytes an entry and 6 more for a
// SetAsHumanControlled; past 5020 the batch is abandoned.
TEST_F(MessageWindowTest, ABatchPastTheSizeLimitIsAbandonedWithPacketOverflow) {
    // The rows come in pairs, the last count that still fits and the first that does not. For
    // SetAsHumanControlled that is 1 + 193 × 26 = 5019 against 1 + 194 × 26 = 5045. The avatar
    // rows follow from 62 data bytes an entry: 1 + 61 × 82 = 5003.
    struct SCase {
        int32_t iType, iCount;
        bool bSent;
    };
    const SCase cases[] = {
        {CMessage::eType_Action1Pressed, 250, true},        // 5001
        {CMessage::eType_Action1Pressed, 251, false},       // 5021
        {CMessage::eType_SetAsHumanControlled, 193, true},  // 5019
        {CMessage::eType_SetAsHumanControlled, 194, false}, // 5045
        {CMessage::eType_SetPlayerAvatarData, 61, true},    // 5003
        {CMessage::eType_SetPlayerAvatarData, 62, false},   // 5085
    };
    uint8_t data[Message_c_iMaxDataBufferSize] = {};
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iType << " x " << c.iCount);
        // The captures, the log text and both coders are cleared for each row, or the packet,
        // disconnection or log line of one row would be taken for that of the next.
        s_Sent.clear();
        s_Disconnects.clear();
        ProcessLogResetForTest();
        compressor.Reset();
        decompressor.Reset();
        window->Open();
        // Neighbouring entries differ in object and step by one frame, so a press packs into 20 +
        // 1 + 5 + 6 = 32 bits. The 250 presses therefore make a packet of about 1000 bytes
        // although their running size is 5001: the limit is held against the running size, not the
        // packed length.
        for (int32_t i = 0; i < c.iCount; ++i)
            ASSERT_TRUE(Insert(MakeObjectID(i & 1, i % 5), 10 + i, c.iType, c_aMessageTypeInfo[c.iType].m_iSize, data,
                               uint32_t(i)));
        Close();
        const bool abandoned = ProcessLogGetText().find("<CMessageWindow::Close> iSize > "
                                                        "ciGamePeerMaxIncomingMessageSize ABORTING!") != std::string::npos;
        if (c.bSent) {
            ASSERT_EQ(s_Sent.size(), 1u);
            EXPECT_LE(s_Sent[0].bytes.size(), size_t(ciGamePeerMaxIncomingMessageSize));
            // The count travels in one byte. It fits because an entry adds at least 20 to the
            // running size, so no more than 250 entries can pass the limit.
            EXPECT_EQ(s_Sent[0].bytes[1], c.iCount);
            EXPECT_EQ(Decode(s_Sent[0].bytes).size(), size_t(c.iCount));
            EXPECT_TRUE(s_Disconnects.empty());
            EXPECT_FALSE(abandoned);
        } else {
            EXPECT_TRUE(s_Sent.empty());
            // Exactly one disconnection is asked for, with the overflow reason.
            EXPECT_EQ(s_Disconnects, std::vector<int32_t>{GamePeer_c_iDisconnectPacketOverflow});
            EXPECT_TRUE(abandoned);
            EXPECT_FALSE(compressor.Packager().IsOpen());
            // Nothing was coded: the receivers' streams and this one agree.
            EXPECT_EQ(compressor.PreviousType(), -1);
            EXPECT_EQ(compressor.PreviousDueFrame(), -1);
        }
    }
}

TEST_F(MessageWindowTest, NothingIsSentWhenThereIsNothingToSendOrNobodyToTake) {
    Close(); // never opened
    window->Open();
    Close(); // empty
    EXPECT_TRUE(s_Sent.empty());

    // Insert still takes the entry; whether anybody can receive it is only decided in Close.
    s_bAccepts = false; // the game peer has no peer list yet
    window->Open();
    ASSERT_TRUE(Insert(MakeObjectID(0, 1), 10, CMessage::eType_Action1Pressed));
    Close();
    EXPECT_TRUE(s_Sent.empty());

    // An unfilled game peer accepts nothing, as offline.
    MessageWindowServices = SMessageWindowServices{};
    window->Open();
    ASSERT_TRUE(Insert(MakeObjectID(0, 1), 10, CMessage::eType_Action1Pressed));
    Close();
    EXPECT_TRUE(s_Sent.empty());
    EXPECT_TRUE(s_Disconnects.empty());
}

TEST_F(MessageWindowTest, ADedicatedServerGamesHostKeepsItsEntriesUntilItIsConnected) {
    // The fixture's IsHost answers true, so these two flags complete the state in which Close
    // holds entries back: host of a game on a dedicated server, not yet connected.
    s_bOnDedicatedServer = true;
    s_bConnected = false;
    window->Open();
    ASSERT_TRUE(Insert(MakeObjectID(0, 1), 10, CMessage::eType_Action1Pressed, 0, nullptr, 1));
    Close();
    // This Open must not empty the window, because the entry of the first round has not been sent
    // yet.
    window->Open();
    ASSERT_TRUE(Insert(MakeObjectID(0, 1), 11, CMessage::eType_Action1Released, 0, nullptr, 2));
    Close();
    EXPECT_TRUE(s_Sent.empty());
    // The connection comes between two frames: the kept entries still go.
    s_bConnected = true;
    window->Open();
    ASSERT_TRUE(Insert(MakeObjectID(0, 1), 12, CMessage::eType_Action1Pressed, 0, nullptr, 3));
    Close();
    ASSERT_EQ(s_Sent.size(), 1u);
    const std::vector<SDecodedEntry> got = Decode(s_Sent[0].bytes);
    ASSERT_EQ(got.size(), 3u);
    // The kept entries go out in the order they were inserted, ahead of the new one.
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(got[i].entry.m_uiSequence, i + 1);
    // Sent once, then forgotten.
    window->Open();
    EXPECT_EQ(window->Count(), 0);
}

TEST_F(MessageWindowTest, ABatchForOnePeerCarriesItsTarget) {
    const SGamePeerAddress to{0x0100007Fu, 55000};
    window->Open();
    ASSERT_TRUE(Insert(0, 0, CMessage::eType_RequestHostStatus, 0, nullptr, 9));
    Close(to, 0x04030201u);
    ASSERT_EQ(s_Sent.size(), 1u);
    EXPECT_EQ(s_Sent[0].to, to);
    const std::vector<uint8_t>& packet = s_Sent[0].bytes;
    ASSERT_GE(packet.size(), 6u);
    // The packet starts with 201 where a batch for everyone starts with 200. The target follows as
    // four bytes, lowest first, so 0x04030201 reads 1, 2, 3, 4, and only then comes the entry
    // count, which makes the header 6 bytes long.
    const std::vector<uint8_t> header = {201, 1, 2, 3, 4, 1};
    EXPECT_EQ(std::vector<uint8_t>(packet.begin(), packet.begin() + 6), header);
    EXPECT_EQ(Decode(packet).size(), 1u);
}

TEST_F(MessageWindowTest, InsertTakesOnlyWhatTheWireCarries) {
    struct SCase {
        const char* szName;
        int32_t iObjectID, iDue, iType, iSize;
    };
    // What may go in follows from the table: types 1 to 61, exactly the fixed size of the type or
    // 1 to 80 bytes for a variable one, an object that names a slot, and due frames up to 262143
    // (2^18 - 1). A refusal returns false, raises one assert and leaves the window as it was.
    const SCase refused[] = {
        {"type 0", 0, 5, CMessage::eType_Null, 0},
        {"type 62", 0, 5, CMessage::eType_NumberOf, 0},
        {"a fixed size not the type's", MakeObjectID(0, 1), 5, CMessage::eType_SetPing, 1},
        {"a variable size of 0", 0, 0, CMessage::eType_BuildDate, 0},
        {"a variable size above 80", 0, 0, CMessage::eType_BuildDate, 81},
        {"no slot", MakeObjectID(0, 5), 5, CMessage::eType_Action1Pressed, 0},
        {"a negative object", -1, 5, CMessage::eType_Action1Pressed, 0},
        {"a due frame past 18 bits", MakeObjectID(0, 1), 262144, CMessage::eType_Action1Pressed, 0},
    };
    // Longer than the largest size tried, so the row with 81 bytes still points at valid memory.
    uint8_t data[100] = {};
    window->Open();
    for (const SCase& c : refused) {
        s_iAsserts = 0;
        EXPECT_FALSE(Insert(c.iObjectID, c.iDue, c.iType, c.iSize, data)) << c.szName;
        EXPECT_EQ(s_iAsserts, 1) << c.szName;
    }
    EXPECT_EQ(window->Count(), 0);

    // A closed window opens itself; the 257th entry is refused.
    Close();
    // Filling the window is a separate limit from the size of a batch: 256 entries without data
    // count 1 + 256 × 20 = 5121, past 5020, so this window is filled but not closed again.
    for (int32_t i = 0; i < CMessageWindow::c_iMaxEntries; ++i)
        ASSERT_TRUE(Insert(0, 0, CMessage::eType_RequestHostStatus));
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(Insert(0, 0, CMessage::eType_RequestHostStatus));
    EXPECT_EQ(window->Count(), CMessageWindow::c_iMaxEntries);
}

// Windows of random entries, batch after batch through one compressor and
// one decompressor (to every peer and to one peer), come back as they went.
TEST_F(MessageWindowTest, RandomWindowsRoundTrip) {
    // The fixed seed makes a failing batch repeatable. The numbers from mt19937 are the same
    // everywhere, but the standard library decides how the distribution maps them, so another
    // platform may draw other windows.
    std::mt19937 rng(20261227u);
    auto draw = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
    CMessageCompressor& global = MessageCompressor;
    // The global compressor outlives a test, so it is reset to start level with the new
    // decompressor toAll. Two streams run side by side from here: the global compressor with
    // toAll, and the fixture's compressor with its decompressor.
    global.Reset();
    CMessageDecompressor toAll;
    uint32_t sequence = 0;
    int32_t due = 0;
    for (int batch = 0; batch < 200; ++batch) {
        const bool targeted = batch % 3 == 2;
        s_Sent.clear();
        window->Open();
        const int32_t count = draw(1, 60);
        std::vector<SDecodedEntry> sent;
        for (int32_t i = 0; i < count; ++i) {
            SDecodedEntry e{};
            CMessage::SInst& inst = e.entry.m_Inst;
            inst.m_eType = draw(1, CMessage::eType_NumberOf - 1);
            const SMessageTypeInfo& info = c_aMessageTypeInfo[inst.m_eType];
            // One draw in four repeats the object of the previous entry, so the short form for an
            // unchanged object is used often. Types without an object carry 0.
            inst.m_iObjectID = info.m_iObject ? (draw(0, 3) == 0 && !sent.empty() ? sent.back().entry.m_Inst.m_iObjectID
                                                                                   : MakeObjectID(draw(0, 1), draw(0, 4)))
                                              : 0;
            // Mostly small steps, some jumps, some immediate.
            const int32_t kind = draw(0, 9);
            // Steps of 0 to 7 take the short form and a step of 8 just misses it. Kinds 6 and 7
            // jump anywhere in range, 8 repeats the frame, and 9 sends an immediate entry while
            // due keeps its value for the next step.
            due = kind < 6 ? due + draw(0, 8) : kind < 8 ? draw(1, 262143) : due;
            // Insert refuses 262144 and above, so the frame falls back to a low number, which also
            // gives a step backwards.
            if (due >= 262144) due = draw(1, 1000);
            inst.m_iDueFrameNumber = kind == 9 ? 0 : due;
            inst.m_iDataSize = info.m_iSize == MessageType_c_iVariableSize ? draw(1, 80) : info.m_iSize;
            for (int32_t b = 0; b < inst.m_iDataSize; ++b) inst.m_aData[b] = uint8_t(draw(0, 255));
            // 20 bits of the sequence travel. At most 200 × 60 = 12000 numbers are used, so the
            // mask does not change any of them here.
            e.entry.m_uiSequence = sequence++ & 0xFFFFFu;
            e.controller = inst.m_eType == CMessage::eType_SetAsHumanControlled ? ControllerOf(inst.m_iObjectID) : -1;
            ASSERT_TRUE(window->Insert(inst.m_iObjectID, inst.m_iDueFrameNumber, inst.m_eType, inst.m_iDataSize,
                                       inst.m_aData, e.entry.m_uiSequence));
            sent.push_back(e);
        }
        // With nullptr for the compressor, Close uses the global one.
        if (targeted)
            window->Close(SGamePeerAddress{0x0100007Fu, 55001}, &compressor, 77);
        else
            window->Close(GamePeer_c_UnassignedAddress, nullptr, 0xFFFFFFFFu);
        ASSERT_EQ(s_Sent.size(), 1u) << batch;

        // The reader is driven by hand because Decode is tied to the fixture's decompressor, while
        // batches for everyone have to continue the stream of toAll.
        CMessageDecompressor& d = targeted ? decompressor : toAll;
        CMessageBatchReader reader;
        ASSERT_TRUE(reader.Open(s_Sent[0].bytes.data(), s_Sent[0].bytes.size(), d)) << batch;
        ASSERT_EQ(reader.Count(), int32_t(sent.size()));
        for (size_t i = 0; i < sent.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "batch " << batch << " entry " << i);
            SMessageWindowEntry got{};
            ASSERT_TRUE(reader.Next(got));
            const CMessage::SInst& want = sent[i].entry.m_Inst;
            EXPECT_EQ(got.m_uiSequence, sent[i].entry.m_uiSequence);
            EXPECT_EQ(got.m_Inst.m_eType, want.m_eType);
            EXPECT_EQ(got.m_Inst.m_iObjectID, want.m_iObjectID);
            EXPECT_EQ(got.m_Inst.m_iDueFrameNumber, want.m_iDueFrameNumber);
            ASSERT_EQ(got.m_Inst.m_iDataSize, want.m_iDataSize);
            // Only the first m_iDataSize bytes travel, so the rest of the buffer is not compared.
            EXPECT_EQ(std::memcmp(got.m_Inst.m_aData, want.m_aData, size_t(want.m_iDataSize)), 0);
            if (want.m_eType == CMessage::eType_SetAsHumanControlled) {
                int32_t controller = 0;
                // The controller id lies between this entry and the next, so it has to be read
                // before Next is called again.
                ASSERT_TRUE(reader.ReadControllerID(controller));
                EXPECT_EQ(controller, sent[i].controller);
            }
        }
        // Close gives the number of bytes used, which must be the whole packet with nothing left
        // over.
        EXPECT_EQ(reader.Close(), s_Sent[0].bytes.size());
    }
}

} // namespace
