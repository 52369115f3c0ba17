/*
 * Wraps one transport peer in another that encrypts what passes through it. Connection events and
 * packets from the inner peer are pulled in by Receive and sorted by Handle, which runs a
 * two-message handshake per remote address and then opens data frames. Whatever the caller may see
 * goes into an outgoing queue, so a connection is announced after its keys are agreed, not when
 * the inner peer accepts it. Send works the other way, sealing under the link's own key and
 * counter. One mutex guards the links and the queue, and handshake time-outs advance only while
 * the caller keeps calling Receive.
 */
#include "Platform/Transport/SealedTransport.h"

#include <sodium.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "Platform/Transport/TransportLog.h"

namespace Platform {

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr uint32_t c_uTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Id byte plus counter: 9 bytes, which with the 16-byte tag make the 25 bytes of overhead asserted
// below.
constexpr uint32_t c_uHead = 1 + 8;
static_assert(c_uHead + c_uTag == SealedTransport_c_uFrameOverhead);
static_assert(crypto_kx_PUBLICKEYBYTES == 32 && crypto_kx_SECRETKEYBYTES == 32 && crypto_kx_SESSIONKEYBYTES == 32);

// sodium_init returns 0 the first time, 1 when it was already done and -1 on failure, so both good
// answers pass. The static runs it once, even with several threads arriving together, and a
// failure is remembered for the life of the process.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The counter fills the first 8 of the 24 nonce bytes, lowest byte first, and the rest stay zero:
// counter 258 gives 2, 1, 0 and so on. Seal and OpenSealedFrame must build it alike or no frame
// opens.
void Nonce(uint64_t counter, uint8_t nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES]) {
    std::memset(nonce, 0, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    for (int i = 0; i < 8; ++i) nonce[i] = uint8_t(counter >> (8 * i));
}

// {id, counter, ciphertext, tag}; the head is authenticated with the text.
std::vector<uint8_t> Seal(uint8_t id, const uint8_t key[32], uint64_t counter, const uint8_t* data, uint32_t length) {
    // 100 bytes of data make a frame of 9 + 100 + 16 = 125 bytes. The caller must not seal two
    // different messages under the same key and counter, because the nonce comes from the counter
    // alone.
    std::vector<uint8_t> frame(c_uHead + length + c_uTag);
    frame[0] = id;
    for (int i = 0; i < 8; ++i) frame[1 + i] = uint8_t(counter >> (8 * i));
    uint8_t nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES];
    Nonce(counter, nonce);
    unsigned long long written = 0;
    // The head is passed as additional data: it stays readable, but a changed id or counter byte
    // makes opening fail.
    crypto_aead_xchacha20poly1305_ietf_encrypt(frame.data() + c_uHead, &written, data, length, frame.data(), c_uHead,
                                               nullptr, nonce, key);
    return frame;
}

// Copies the bytes, so the inner packet or local buffer they came from can go at once. The result
// is released by CSealedPeer::Free, not by the inner peer.
Packet* NewPacket(const SystemAddress& from, const uint8_t* data, uint32_t length, uint8_t channel) {
    auto* p = new Packet;
    p->systemAddress = from;
    p->length = length;
    p->data = new uint8_t[length];
    std::memcpy(p->data, data, length);
    p->channel = channel;
    return p;
}

class CSealedPeer final : public ITransportPeer {
public:
    // The key means different things by role: a server gets its own secret and derives the public
    // half, a client gets the server's public key and leaves m_Secret unused.
    CSealedPeer(std::unique_ptr<ITransportPeer> inner, bool server, const SealedKey& key)
        : m_pInner(std::move(inner)), m_bServer(server) {
        SodiumReady(); // the inner instance may have been started already
        if (server) {
            m_Secret = key;
            m_Public = SealedPublicKey(key);
        } else {
            m_Public = key; // the pinned server key
        }
    }
    ~CSealedPeer() override {
        std::lock_guard<std::mutex> lock(m_Lock);
        for (Packet* p : m_Out) Free(p);
        sodium_memzero(m_Secret.data(), m_Secret.size());
        for (auto& [address, link] : m_Links) link.Wipe();
    }

    StartupResult Startup(uint16_t maxConnections, uint16_t port, const char* bindAddress) override {
        if (!SodiumReady()) return StartupResult::SocketFailed;
        return m_pInner->Startup(maxConnections, port, bindAddress);
    }
    void SetMaximumIncomingConnections(uint16_t count) override { m_pInner->SetMaximumIncomingConnections(count); }
    void SetTimeoutTime(uint32_t timeoutMs, const SystemAddress& target) override {
        m_pInner->SetTimeoutTime(timeoutMs, target);
    }
    ConnectResult Connect(const char* host, uint16_t port, uint32_t attempts, uint32_t intervalMs) override {
        return m_pInner->Connect(host, port, attempts, intervalMs);
    }

    // The requested reliability is ignored. The receiver accepts only the next counter, so one
    // lost or reordered frame would end the link.
    bool Send(const void* data, uint32_t length, PacketPriority priority, PacketReliability,
              const SystemAddress& target) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        // An empty message would become a frame of bare overhead, which the receiving side treats
        // as an error and closes the link.
        if (length == 0) return false;
        if (target == UNASSIGNED_SYSTEM_ADDRESS) {
            // Keys and counters differ per link, so a broadcast is sealed anew for each open one
            // instead of being handed to the inner peer as a broadcast. The answer is true even
            // when no link is open.
            for (auto& [address, link] : m_Links)
                if (link.eState == EState::Open) SendSealed(address, link, data, length, priority);
            return true;
        }
        auto it = m_Links.find(target);
        if (it == m_Links.end() || it->second.eState != EState::Open) return false;
        return SendSealed(target, it->second, data, length, priority);
    }

    Packet* Receive() override {
        std::lock_guard<std::mutex> lock(m_Lock);
        ExpireHandshakes();
        // An inner packet may yield nothing for the caller, as a hello or a dropped packet does,
        // so the loop reads on until something is queued or the inner peer runs dry.
        while (m_Out.empty()) {
            Packet* p = m_pInner->Receive();
            if (p == nullptr) break;
            Handle(*p);
            m_pInner->DeallocatePacket(p);
        }
        if (m_Out.empty()) return nullptr;
        Packet* p = m_Out.front();
        m_Out.pop_front();
        return p;
    }
    void DeallocatePacket(Packet* packet) override { Free(packet); }

    void CloseConnection(const SystemAddress& target, bool sendNotification) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Packets from this system that were already opened stay in m_Out and are still delivered.
        Forget(target);
        m_pInner->CloseConnection(target, sendNotification);
    }
    void Ping(const SystemAddress& target) override { m_pInner->Ping(target); }
    int GetLastPing(const SystemAddress& target) const override { return m_pInner->GetLastPing(target); }
    void Shutdown(uint32_t blockMs) override {
        // Runs before the lock is taken, since it may block for up to blockMs and would hold up
        // Send and Receive for that long.
        m_pInner->Shutdown(blockMs);
        std::lock_guard<std::mutex> lock(m_Lock);
        for (auto& [address, link] : m_Links) link.Wipe();
        m_Links.clear();
        for (Packet* p : m_Out) Free(p);
        m_Out.clear();
    }
    bool IsActive() const override { return m_pInner->IsActive(); }
    SystemAddress GetLocalAddress() const override { return m_pInner->GetLocalAddress(); }
    const TransportGuid& GetGuid() const override { return m_pInner->GetGuid(); }
    TransportStatistics GetStatistics(const SystemAddress& target) const override {
        return m_pInner->GetStatistics(target);
    }

private:
    // A server link goes from AwaitHello to Open, a client link from AwaitConfirm to Open. Failure
    // has no state of its own: the link is erased.
    enum class EState { AwaitHello, AwaitConfirm, Open };
    struct SLink {
        EState eState = EState::AwaitHello;
        SteadyClock::time_point start;
        uint8_t aRx[32] = {};
        uint8_t aTx[32] = {};
        // The counter the next incoming frame must carry; uTxCounter is the one the next outgoing
        // frame will carry.
        uint64_t uRxCounter = 0;
        uint64_t uTxCounter = 0;
        // Filled on the client only, with a new pair for each connection.
        SealedKey ephemeralPublic{};
        SealedKey ephemeralSecret{};
        void Wipe() {
            sodium_memzero(aRx, sizeof aRx);
            sodium_memzero(aTx, sizeof aTx);
            sodium_memzero(ephemeralSecret.data(), ephemeralSecret.size());
        }
    };

    static void Free(Packet* p) {
        delete[] p->data;
        delete p;
    }

    void Notify(uint8_t id, const SystemAddress& about) { m_Out.push_back(NewPacket(about, &id, 1, 0)); }

    // Like the other private helpers that touch m_Links or m_Out, this expects m_Lock to be held
    // already. References and iterators to the link are dead afterwards.
    void Forget(const SystemAddress& address) {
        auto it = m_Links.find(address);
        if (it == m_Links.end()) return;
        it->second.Wipe();
        m_Links.erase(it);
    }

    // The caller hears of it as a failed attempt or a lost connection; a
    // server's half-open link was never reported, so nothing is.
    void Fail(const SystemAddress& address, const char* why) {
        auto it = m_Links.find(address);
        if (it == m_Links.end()) return;
        TransportLog("[SealedTransport] closed the link to %s: %s", address.ToString().c_str(), why);
        // Read before Forget erases the link, as the choice of notification below depends on it.
        // The inner close brings this side no notification, so the one queued here is the only one
        // the caller gets.
        const EState state = it->second.eState;
        Forget(address);
        m_pInner->CloseConnection(address, true);
        if (state == EState::Open) Notify(ID_CONNECTION_LOST, address);
        else if (!m_bServer) Notify(ID_CONNECTION_ATTEMPT_FAILED, address);
    }

    void ExpireHandshakes() {
        const SteadyClock::time_point now = SteadyClock::now();
        // Addresses are copied out first because Fail erases from the map, which would break the
        // loop over it.
        std::vector<SystemAddress> late;
        for (const auto& [address, link] : m_Links)
            if (link.eState != EState::Open &&
                now - link.start > std::chrono::milliseconds(SealedTransport_c_uHandshakeTimeoutMs))
                late.push_back(address);
        for (const SystemAddress& address : late) Fail(address, "no handshake within the time-out");
    }

    bool SendSealed(const SystemAddress& to, SLink& link, const void* data, uint32_t length, PacketPriority priority) {
        const std::vector<uint8_t> frame =
            Seal(SealedTransport_c_uFrame, link.aTx, link.uTxCounter, static_cast<const uint8_t*>(data), length);
        if (!m_pInner->Send(frame.data(), uint32_t(frame.size()), priority, RELIABLE_ORDERED, to)) return false;
        // Moves on only once the inner peer took the frame. Counting a refused one would leave a
        // gap, and the receiver would reject the next frame.
        ++link.uTxCounter;
        return true;
    }

    void Handle(const Packet& p) {
        const SystemAddress& from = p.systemAddress;
        const uint8_t id = p.data[0];
        auto it = m_Links.find(from);
        switch (id) {
        case ID_CONNECTION_REQUEST_ACCEPTED:
            // Not passed on to the caller yet; ClientConfirm reports the connection once the
            // server has proved itself.
            if (!m_bServer) StartClientHandshake(from);
            return;
        case ID_NEW_INCOMING_CONNECTION:
            if (m_bServer) {
                // Wipes what an earlier connection from the same address may have left, so the new
                // link starts with fresh counters and no keys.
                Forget(from);
                SLink& link = m_Links[from];
                link.eState = EState::AwaitHello;
                link.start = SteadyClock::now();
            }
            return;
        case ID_CONNECTION_ATTEMPT_FAILED:
            // The inner attempt never got as far as a link, so there is nothing to forget.
            Notify(id, from);
            return;
        case ID_DISCONNECTION_NOTIFICATION:
        case ID_CONNECTION_LOST:
            // Without a link the caller has either been told already or closed the connection
            // itself, so a late notice is swallowed.
            if (it == m_Links.end()) return;
            if (it->second.eState == EState::Open) Notify(id, from);
            else if (!m_bServer) Notify(ID_CONNECTION_ATTEMPT_FAILED, from);
            Forget(from);
            return;
        default: break;
        }
        if (it == m_Links.end()) {
            TransportLog("[SealedTransport] dropped a packet of %u bytes from %s without a link", p.length,
                         from.ToString().c_str());
            return;
        }
        SLink& link = it->second;
        if (link.eState == EState::AwaitHello && id == SealedTransport_c_uHello)
            return ServerHandshake(from, link, p);
        if (link.eState == EState::AwaitConfirm && id == SealedTransport_c_uConfirm)
            return ClientConfirm(from, link, p);
        if (link.eState == EState::Open && id == SealedTransport_c_uFrame) {
            // Equality is refused too: 25 bytes hold no text, and plain[0] is read below. The
            // shortest accepted frame is 26 bytes, carrying one.
            if (p.length <= SealedTransport_c_uFrameOverhead) return Fail(from, "frame too short");
            std::vector<uint8_t> plain(p.length - SealedTransport_c_uFrameOverhead);
            if (!OpenSealedFrame(p.data, p.length, link.aRx, link.uRxCounter, plain.data()))
                return Fail(from, "frame does not open at the next counter");
            ++link.uRxCounter;
            // The caller tells notifications from data by the first byte alone, so a decrypted
            // message starting with such an id must not reach the queue.
            if (IsTransportNotificationId(plain[0])) return Fail(from, "sealed message led by a notification id");
            m_Out.push_back(NewPacket(from, plain.data(), uint32_t(plain.size()), p.channel));
            return;
        }
        // Reached by any id that does not fit the state, such as a second hello on an open link or
        // a data frame before the confirmation.
        Fail(from, "unexpected message id");
    }

    void StartClientHandshake(const SystemAddress& server) {
        Forget(server);
        SLink& link = m_Links[server];
        link.eState = EState::AwaitConfirm;
        link.start = SteadyClock::now();
        crypto_kx_keypair(link.ephemeralPublic.data(), link.ephemeralSecret.data());
        uint8_t hello[1 + 32];
        hello[0] = SealedTransport_c_uHello;
        std::memcpy(hello + 1, link.ephemeralPublic.data(), 32);
        if (!m_pInner->Send(hello, sizeof hello, HIGH_PRIORITY, RELIABLE_ORDERED, server))
            Fail(server, "hello not sent");
    }

    // The confirmation is the client's own key sealed at the server's counter
    // 0: only the holder of the secret key can make it.
    void ServerHandshake(const SystemAddress& client, SLink& link, const Packet& p) {
        if (p.length != 1 + 32) return Fail(client, "hello of the wrong length");
        // The receive key comes first, then the send key. The client's call yields the same pair
        // crosswise, so the server's aTx equals the client's aRx.
        if (crypto_kx_server_session_keys(link.aRx, link.aTx, m_Public.data(), m_Secret.data(), p.data + 1) != 0)
            return Fail(client, "unusable client key");
        const std::vector<uint8_t> confirm = Seal(SealedTransport_c_uConfirm, link.aTx, 0, p.data + 1, 32);
        if (!m_pInner->Send(confirm.data(), uint32_t(confirm.size()), HIGH_PRIORITY, RELIABLE_ORDERED, client))
            return Fail(client, "confirmation not sent");
        // Counter 0 of this direction went into the confirmation, while the client has sealed
        // nothing yet. Data sent from now on follows the confirmation in the ordered stream, so
        // the client is open before it arrives.
        link.uTxCounter = 1;
        link.uRxCounter = 0;
        link.eState = EState::Open;
        Notify(ID_NEW_INCOMING_CONNECTION, client);
    }

    void ClientConfirm(const SystemAddress& server, SLink& link, const Packet& p) {
        // 25 bytes of overhead and the 32-byte echoed key: 57 bytes.
        if (p.length != SealedTransport_c_uFrameOverhead + 32) return Fail(server, "confirmation of the wrong length");
        if (crypto_kx_client_session_keys(link.aRx, link.aTx, link.ephemeralPublic.data(), link.ephemeralSecret.data(),
                                          m_Public.data()) != 0)
            return Fail(server, "unusable server key");
        uint8_t echoed[32];
        // Opening shows that the sender derived the same session key; the comparison ties the
        // answer to the key sent in this hello.
        if (!OpenSealedFrame(p.data, p.length, link.aRx, 0, echoed) ||
            sodium_memcmp(echoed, link.ephemeralPublic.data(), 32) != 0)
            return Fail(server, "confirmation does not open under the pinned key");
        // The session keys are derived, so the ephemeral secret has no further use and need not
        // stay in memory while the link lives.
        sodium_memzero(link.ephemeralSecret.data(), link.ephemeralSecret.size());
        // Mirrors the server's counters: its confirmation used 0, so its first data frame carries
        // 1.
        link.uRxCounter = 1;
        link.uTxCounter = 0;
        link.eState = EState::Open;
        Notify(ID_CONNECTION_REQUEST_ACCEPTED, server);
    }

    std::unique_ptr<ITransportPeer> m_pInner;
    const bool m_bServer;
    // The server's long-term public key in both roles, as each side's key derivation needs it.
    SealedKey m_Public{};
    SealedKey m_Secret{};
    // Not recursive: the public methods lock it, and private helpers must not lock again or call
    // those methods.
    std::mutex m_Lock;
    std::map<SystemAddress, SLink> m_Links;
    // Packets here belong to this object until Receive hands them out; the caller then returns
    // them through DeallocatePacket.
    std::deque<Packet*> m_Out;
};

} // namespace

bool ParseSealedKey(const std::string& hex, SealedKey& key) {
    if (hex.size() != 64) return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Two digits make one byte, high half first: "3f" gives 3 * 16 + 15 = 63. A bad digit stops
    // the loop with the earlier bytes already written, so key is meaningful only when the answer
    // is true.
    for (size_t i = 0; i < 32; ++i) {
        const int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        key[i] = uint8_t(hi * 16 + lo);
    }
    return true;
}

SealedKey SealedPublicKey(const SealedKey& secretKey) {
    SealedKey pub{};
    if (SodiumReady()) crypto_scalarmult_base(pub.data(), secretKey.data());
    return pub;
}

// Keeps no state: the caller advances its counter after a success. The id byte is not compared
// with anything here, though the tag covers it. A length of exactly 25 is accepted and yields no
// text, and out needs room for length - 25 bytes.
bool OpenSealedFrame(const uint8_t* frame, uint32_t length, const uint8_t key[32], uint64_t expectedCounter,
                     uint8_t* out) {
    if (!SodiumReady() || length < SealedTransport_c_uFrameOverhead) return false;
    uint64_t counter = 0;
    for (int i = 0; i < 8; ++i) counter |= uint64_t(frame[1 + i]) << (8 * i);
    // An old, repeated or skipped frame is turned away here, before any decryption.
    if (counter != expectedCounter) return false;
    uint8_t nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES];
    Nonce(counter, nonce);
    unsigned long long written = 0;
    return crypto_aead_xchacha20poly1305_ietf_decrypt(out, &written, nullptr, frame + c_uHead, length - c_uHead, frame,
                                                      c_uHead, nonce, key) == 0;
}

std::unique_ptr<ITransportPeer> CreateSealedClientPeer(std::unique_ptr<ITransportPeer> inner,
                                                       const SealedKey& serverPublicKey) {
    return std::make_unique<CSealedPeer>(std::move(inner), false, serverPublicKey);
}

std::unique_ptr<ITransportPeer> CreateSealedServerPeer(std::unique_ptr<ITransportPeer> inner,
                                                       const SealedKey& secretKey) {
    return std::make_unique<CSealedPeer>(std::move(inner), true, secretKey);
}

} // namespace Platform
