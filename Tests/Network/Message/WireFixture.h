/*
 * Gives the wire tests a message window whose surroundings are captured. SetUp fills the global
 * MessageWindowServices with functions that answer from the static flags and record packets and
 * disconnections in the static lists; TearDown empties them again. A test inserts, closes and then
 * decodes what was sent, with one compressor and one decompressor that stay in step as long as
 * every packet is decoded once and in the order of sending.
 */
#pragma once
// The game peer's side of the message window, captured: whether it accepts
// messages and is waiting for its dedicated server, every packet it is
// handed and every disconnection it is asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Application/Logging/ProcessLog.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Network/Message/MessageBatch.h"
#include "Network/Message/MessageWindow.h"

struct SSentPacket {
    std::vector<uint8_t> bytes;
    SGamePeerAddress to;
};

// The controller id follows its entry on the wire and is read by a separate call, so it is kept
// beside the entry. It is -1 for types that carry none.
struct SDecodedEntry {
    SMessageWindowEntry entry;
    int32_t controller;
};

class WireFixture : public ::testing::Test {
protected:
    // Static because the service functions below capture nothing and could not reach members of a
    // fixture object.
    static inline std::vector<SSentPacket> s_Sent;
    static inline std::vector<int32_t> s_Disconnects;
    static inline bool s_bAccepts = true;
    static inline bool s_bOnDedicatedServer = false;
    static inline bool s_bConnected = true;
    static inline int32_t s_iAsserts = 0;

    // The controller of a slot as the capture answers it.
    static int32_t ControllerOf(int32_t objectId) { return 1000 + objectId; }

    // The statics outlive a test, so they are put back to a connected host outside a dedicated
    // server before the next one.
    void SetUp() override {
        s_Sent.clear();
        s_Disconnects.clear();
        s_bAccepts = true;
        s_bOnDedicatedServer = false;
        s_bConnected = true;
        s_iAsserts = 0;
        MessageWindowServices.AcceptsMessages = [] { return s_bAccepts; };
        MessageWindowServices.IsCurrentGameOnDedicatedServer = [] { return s_bOnDedicatedServer; };
        MessageWindowServices.IsHost = [] { return true; };
        MessageWindowServices.IsConnected = [] { return s_bConnected; };
        MessageWindowServices.SendReliable = [](const uint8_t* data, int32_t length, SGamePeerAddress to) {
            // Copies the bytes, so a test can examine the packet after Close has returned.
            s_Sent.push_back({std::vector<uint8_t>(data, data + length), to});
            return true;
        };
        MessageWindowServices.Disconnect = [](int32_t reason) { s_Disconnects.push_back(reason); };
        MessageWindowServices.GetPlayerIDForObjectID = &ControllerOf;
        // Asserts are counted, which lets a test provoke a refusal and check that it was reported.
        SetGameAssertSink([](const char*, void*) { ++s_iAsserts; }, nullptr);
        ProcessLogResetForTest();
    }

    // Services and sink are global; left in place they would go on writing to this fixture's
    // statics in tests that do not use it.
    void TearDown() override {
        MessageWindowServices = SMessageWindowServices{};
        SetGameAssertSink(nullptr, nullptr);
    }

    bool Insert(int32_t objectId, int32_t due, int32_t type, int32_t size = 0, const void* data = nullptr,
                uint32_t sequence = 0) {
        return window->Insert(objectId, due, type, size, data, sequence);
    }
    // Passes the fixture's own compressor, the partner of the decompressor that Decode uses.
    void Close(SGamePeerAddress to = GamePeer_c_UnassignedAddress, uint32_t target = 0xFFFFFFFFu) {
        window->Close(to, &compressor, target);
    }

    // Every entry of a packet, or fewer when the reader finds bad data
    // (ok false then).
    std::vector<SDecodedEntry> Decode(const std::vector<uint8_t>& packet, bool* ok = nullptr) {
        std::vector<SDecodedEntry> out;
        CMessageBatchReader reader;
        bool good = reader.Open(packet.data(), packet.size(), decompressor);
        while (good && reader.Remaining() > 0) {
            SDecodedEntry d{};
            good = reader.Next(d.entry);
            d.controller = -1;
            // The id must be taken before the next entry, or the reader would start that entry 32
            // bits too early. An entry whose id cannot be read is not added.
            if (good && d.entry.m_Inst.m_eType == CMessage::eType_SetAsHumanControlled)
                good = reader.ReadControllerID(d.controller);
            if (good) out.push_back(d);
        }
        if (good) {
            EXPECT_EQ(reader.Close(), packet.size());
        }
        if (ok) *ok = good;
        return out;
    }

    std::unique_ptr<CMessageWindow> window = std::make_unique<CMessageWindow>();
    CMessageCompressor compressor;
    CMessageDecompressor decompressor;
};
