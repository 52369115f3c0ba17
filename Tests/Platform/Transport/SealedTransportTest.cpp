// The sealed link between two recording transports: the test carries the
// outer packets across by hand, so it can read, alter and replay them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Transport/SealedTransport.h"
#include "TestSupport/RecordingTransportPeer.h"

using namespace Platform;

namespace {

// The addresses only tell the two ends apart; the packets travel through Carry.
const SystemAddress c_Client{0x7F000001u, 40000};
const SystemAddress c_Server{0x7F000001u, 41000};
// The server's private key as hex digits. The clients are given only the public key derived from
// it.
const char* c_pszSecret = "8f19e2e6b562c1f4f31efe039f88e09f34ccd4f9f500835b7054289175299a3a";

SealedKey Key(const char* hex) {
    SealedKey key{};
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(ParseSealedKey(hex, key));
    return key;
}

// Both ends of one link, each a sealed peer on top of a recording transport. The sealed peers own
// the transports; the raw pointers reach underneath them and are valid only as long as pClient and
// pServer live.
struct SEnds {
    CRecordingTransportPeer* pClientWire = nullptr;
    CRecordingTransportPeer* pServerWire = nullptr;
    std::unique_ptr<ITransportPeer> pClient;
    std::unique_ptr<ITransportPeer> pServer;
    std::vector<std::vector<uint8_t>> wire; // every outer packet, both ways

    // pinned is the public key the client expects of the server. The server always runs on
    // c_pszSecret, so a test gets a mismatch by pinning another key.
    explicit SEnds(const SealedKey& pinned) {
        auto clientWire = std::make_unique<CRecordingTransportPeer>();
        auto serverWire = std::make_unique<CRecordingTransportPeer>();
        // The raw pointers must be taken before the moves below, which leave the unique_ptrs null.
        pClientWire = clientWire.get();
        pServerWire = serverWire.get();
        pClient = CreateSealedClientPeer(std::move(clientWire), pinned);
        pServer = CreateSealedServerPeer(std::move(serverWire), Key(c_pszSecret));
        pClient->Startup(1, 0, nullptr);
        pServer->Startup(8, 0, nullptr);
    }

    // Moves what each side sent to the other; the last packet moved each way.
    void Carry() {
        // Only queues packets at the far end; they are handled when that end is drained. An answer
        // therefore needs a Drain and then another Carry. The bytes are copied before ClearSent
        // drops the recorded packets.
        for (const auto& s : pClientWire->Sent()) {
            wire.push_back(s.data);
            pServerWire->QueueReceive(c_Client, s.data);
        }
        pClientWire->ClearSent();
        for (const auto& s : pServerWire->Sent()) {
            wire.push_back(s.data);
            pClientWire->QueueReceive(c_Server, s.data);
        }
        pServerWire->ClearSent();
    }

    // Everything the caller of `peer` receives now, as byte strings.
    static std::vector<std::vector<uint8_t>> Drain(ITransportPeer& peer) {
        std::vector<std::vector<uint8_t>> out;
        // Receive also drives the handshake: notifications, hellos and confirmations are handled
        // inside it, and a null result may follow real work. A packet still belongs to the peer,
        // so its bytes are copied before it is handed back.
        while (Packet* p = peer.Receive()) {
            out.emplace_back(p->data, p->data + p->length);
            peer.DeallocatePacket(p);
        }
        return out;
    }

    // Accepted, hello, confirmation: both callers see the link up.
    void Handshake() {
        pClientWire->QueueNotification(ID_CONNECTION_REQUEST_ACCEPTED, c_Server);
        pServerWire->QueueNotification(ID_NEW_INCOMING_CONNECTION, c_Client);
        // This Drain makes the client take in the acceptance and send its hello, which the next
        // Carry delivers.
        EXPECT_TRUE(Drain(*pClient).empty()); // not up before the confirmation
        Carry();
        // The server handles the hello here, queues its confirmation and reports the link to its
        // caller, one step before the client can.
        EXPECT_EQ(Drain(*pServer), std::vector<std::vector<uint8_t>>{{ID_NEW_INCOMING_CONNECTION}});
        Carry();
        EXPECT_EQ(Drain(*pClient), std::vector<std::vector<uint8_t>>{{ID_CONNECTION_REQUEST_ACCEPTED}});
    }
};

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

bool Contains(const std::vector<uint8_t>& hay, const std::string& needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

} // namespace

TEST(SealedTransportTest, MessagesCrossBothWaysAndTheirTextNeverAppearsOutside) {
    SEnds ends(SealedPublicKey(Key(c_pszSecret)));
    ends.Handshake();
    const std::string digest = "5f4dcc3b5aa765d61d8327deb882cf99";
    // The two leading bytes have a literal of their own, since the digest's hex digits, written
    // straight after \x01, would be read as part of that escape.
    const std::vector<uint8_t> login = Bytes(std::string("\x86\x01", 2) + digest);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ends.pClient->Send(login.data(), uint32_t(login.size()), MEDIUM_PRIORITY, RELIABLE, c_Server));
    const std::vector<uint8_t> reply = Bytes("\x86\x01reply");
    ASSERT_TRUE(ends.pServer->Send(reply.data(), uint32_t(reply.size()), MEDIUM_PRIORITY, RELIABLE, c_Client));
    ends.Carry();
    // All three equal messages arrive: a repeated text is not taken for a replay, because each was
    // sealed separately.
    EXPECT_EQ(SEnds::Drain(*ends.pServer), (std::vector<std::vector<uint8_t>>(3, login)));
    EXPECT_EQ(SEnds::Drain(*ends.pClient), std::vector<std::vector<uint8_t>>{reply});
    // wire holds the handshake as well as both directions of traffic, so the whole exchange is
    // searched.
    for (const auto& packet : ends.wire) EXPECT_FALSE(Contains(packet, digest));
    // Equal messages leave as different frames (the counter moves on).
    EXPECT_NE(ends.wire[2], ends.wire[3]);
    EXPECT_TRUE(ends.pClientWire->ClosedConnections().empty());
}

TEST(SealedTransportTest, NothingIsSentBeforeTheLinkIsUp) {
    SEnds ends(SealedPublicKey(Key(c_pszSecret)));
    const uint8_t message[] = {181, 1, 0};
    ends.pClientWire->QueueNotification(ID_CONNECTION_REQUEST_ACCEPTED, c_Server);
    // The client sends its hello here, but no Carry follows, so the link stays half open.
    SEnds::Drain(*ends.pClient);
    EXPECT_FALSE(ends.pClient->Send(message, sizeof message, MEDIUM_PRIORITY, RELIABLE, c_Server));
    // A message passed on unsealed would be recorded under its own first byte, 181.
    EXPECT_EQ(ends.pClientWire->SentWithId(181).size(), 0u);
}

TEST(SealedTransportTest, AWrongServerKeyFailsTheAttempt) {
    // The pinned key belongs to a different secret from the one the server holds.
    SEnds ends(SealedPublicKey(Key("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff")));
    ends.pClientWire->QueueNotification(ID_CONNECTION_REQUEST_ACCEPTED, c_Server);
    ends.pServerWire->QueueNotification(ID_NEW_INCOMING_CONNECTION, c_Client);
    SEnds::Drain(*ends.pClient);
    ends.Carry();
    SEnds::Drain(*ends.pServer);
    ends.Carry();
    // The caller hears of a failed attempt and never of an accepted one, and the client closes the
    // connection itself.
    EXPECT_EQ(SEnds::Drain(*ends.pClient), std::vector<std::vector<uint8_t>>{{ID_CONNECTION_ATTEMPT_FAILED}});
    EXPECT_EQ(ends.pClientWire->ClosedConnections(), std::vector<SystemAddress>{c_Server});
}

// A frame altered on the way in closes the server's link; the caller hears
// of a lost connection and gets none of the message.
TEST(SealedTransportTest, AlteredFramesCloseTheLink) {
    struct SCase {
        const char* name;
        void (*alter)(std::vector<std::vector<uint8_t>>& frames);
        size_t delivered; // messages through before the close
    };
    // A frame has its id in byte 0, the counter from byte 1, the ciphertext from byte 9 and the
    // tag at the end, so each case hits one part. Counters must arrive in strict order: swapped
    // frames fail at the first one, while a replay fails only after both originals got through,
    // hence the 2.
    const SCase cases[] = {
        {"flipped ciphertext byte", [](auto& f) { f[0][12] ^= 0x01; }, 0},
        {"flipped tag byte", [](auto& f) { f[0].back() ^= 0x80; }, 0},
        {"flipped counter", [](auto& f) { f[0][1] ^= 0x01; }, 0},
        {"replayed frame", [](auto& f) { f.push_back(f[0]); }, 2},
        {"frames swapped", [](auto& f) { std::swap(f[0], f[1]); }, 0},
        {"cut to the head", [](auto& f) { f[0].resize(9); }, 0},
        {"another id", [](auto& f) { f[0][0] = 181; }, 0},
        {"a second hello", [](auto& f) { f[0].resize(33); f[0][0] = SealedTransport_c_uHello; }, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        SEnds ends(SealedPublicKey(Key(c_pszSecret)));
        ends.Handshake();
        const uint8_t first[] = {181, 2, 7, 7, 7, 7, 7, 7, 7, 7};
        const uint8_t second[] = {176, 3, 9, 9, 9, 9, 9, 9, 9, 9};
        ends.pClient->Send(first, sizeof first, MEDIUM_PRIORITY, RELIABLE, c_Server);
        ends.pClient->Send(second, sizeof second, MEDIUM_PRIORITY, RELIABLE, c_Server);
        std::vector<std::vector<uint8_t>> frames;
        for (const auto& s : ends.pClientWire->Sent()) frames.push_back(s.data);
        ends.pClientWire->ClearSent();
        ASSERT_EQ(frames.size(), 2u);
        c.alter(frames);
        // The frames bypass Carry, so the server sees exactly the altered list in one go.
        for (const auto& f : frames) ends.pServerWire->QueueReceive(c_Client, f);
        const auto got = SEnds::Drain(*ends.pServer);
        // The messages before the fault, then one notice of loss. Where only frame 0 was altered,
        // the intact second frame is queued behind it and must still not come through.
        ASSERT_EQ(got.size(), c.delivered + 1);
        EXPECT_EQ(got.back(), std::vector<uint8_t>{ID_CONNECTION_LOST});
        if (c.delivered == 2) {
            // Index 0 is the first message, so this also shows that order was kept.
            EXPECT_EQ(got[1], std::vector<uint8_t>(second, second + sizeof second));
        }
        EXPECT_EQ(ends.pServerWire->ClosedConnections(), std::vector<SystemAddress>{c_Client});
        // Closed means closed: nothing more reaches the caller from it.
        ends.pServerWire->QueueReceive(c_Client, frames.back());
        // In the cases that alter only frame 0 the last frame is a valid one, and even that is
        // dropped after the close.
        EXPECT_TRUE(SEnds::Drain(*ends.pServer).empty());
    }
}

// A handshake that stalls is given up: the client's attempt fails, the
// server's half-open link goes without a word to its caller.
TEST(SealedTransportTest, AHandshakeNotDoneWithinFiveSecondsClosesTheLink) {
    SEnds ends(SealedPublicKey(Key(c_pszSecret)));
    ends.pClientWire->QueueNotification(ID_CONNECTION_REQUEST_ACCEPTED, c_Server);
    ends.pServerWire->QueueNotification(ID_NEW_INCOMING_CONNECTION, c_Client);
    // Both ends take in their notifications before the pause. The hello is sent but left
    // uncarried, which is the stall.
    EXPECT_TRUE(SEnds::Drain(*ends.pClient).empty());
    EXPECT_TRUE(SEnds::Drain(*ends.pServer).empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(SealedTransport_c_uHandshakeTimeoutMs + 100));
    // Nothing arrived in between, so the failure comes from the elapsed time alone.
    EXPECT_EQ(SEnds::Drain(*ends.pClient), std::vector<std::vector<uint8_t>>{{ID_CONNECTION_ATTEMPT_FAILED}});
    // The server's caller was never told of this link, so it gets no loss notice either, though
    // the connection below is closed.
    EXPECT_TRUE(SEnds::Drain(*ends.pServer).empty());
    EXPECT_EQ(ends.pClientWire->ClosedConnections(), std::vector<SystemAddress>{c_Server});
    EXPECT_EQ(ends.pServerWire->ClosedConnections(), std::vector<SystemAddress>{c_Client});
    // The hello that comes too late finds no link.
    ends.Carry();
    // The client's hello was still among its recorded packets, and this Carry delivered it after
    // the close.
    EXPECT_TRUE(SEnds::Drain(*ends.pServer).empty());
}

TEST(SealedTransportTest, KeysAreSixtyFourHexDigits) {
    SealedKey key{};
    EXPECT_TRUE(ParseSealedKey(c_pszSecret, key));
    // Two digits make one byte, in the order written: "8f" goes to key[0] and the last pair, "2d",
    // to key[31].
    EXPECT_EQ(key[0], 0x8f);
    EXPECT_EQ(key[31], 0x2d);
    // Empty, too short, a non-hex pair at the right length, and one pair too many: the length has
    // to match exactly, and extra digits are not cut off.
    for (const char* bad : {"", "8f1c", "zz1c2a7e5b3d4c6a9e0f1b2d3c4a5e6f7a8b9c0d1e2f3a4b5c6d7e8f9a0b1c2d",
                            "8f19e2e6b562c1f4f31efe039f88e09f34ccd4f9f500835b7054289175299a3a00"})
        EXPECT_FALSE(ParseSealedKey(bad, key)) << bad;
}
