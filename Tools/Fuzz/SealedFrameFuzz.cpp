// Outer packets of the sealed link as a remote may send them: a client and
// a server shake hands over an in-memory wire, then the input's packets
// reach either side. Nobody holds the session keys, so no message may ever
// reach a caller: only connection notifications. The input is a list of
// {u8 side, u16 length, bytes}.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "Platform/Transport/SealedTransport.h"

using namespace Platform;

namespace {

const SystemAddress c_Client{0x7F000001u, 40000};
const SystemAddress c_Server{0x7F000001u, 41000};

// The other end's packets, queued by hand; what is sent, kept.
class CWire final : public ITransportPeer {
public:
    std::deque<std::pair<SystemAddress, std::vector<uint8_t>>> in;
    std::vector<std::vector<uint8_t>> out;
    StartupResult Startup(uint16_t, uint16_t, const char*) override { return StartupResult::Started; }
    void SetMaximumIncomingConnections(uint16_t) override {}
    void SetTimeoutTime(uint32_t, const SystemAddress&) override {}
    ConnectResult Connect(const char*, uint16_t, uint32_t, uint32_t) override { return ConnectResult::Started; }
    bool Send(const void* data, uint32_t length, PacketPriority, PacketReliability, const SystemAddress&) override {
        out.emplace_back(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
        return true;
    }
    Packet* Receive() override {
        if (in.empty()) return nullptr;
        auto* p = new Packet;
        p->systemAddress = in.front().first;
        p->length = uint32_t(in.front().second.size());
        p->data = new uint8_t[p->length];
        std::memcpy(p->data, in.front().second.data(), p->length);
        in.pop_front();
        return p;
    }
    void DeallocatePacket(Packet* p) override {
        delete[] p->data;
        delete p;
    }
    void CloseConnection(const SystemAddress&, bool) override {}
    void Ping(const SystemAddress&) override {}
    int GetLastPing(const SystemAddress&) const override { return -1; }
    void Shutdown(uint32_t) override {}
    bool IsActive() const override { return true; }
    SystemAddress GetLocalAddress() const override { return c_Client; }
    const TransportGuid& GetGuid() const override { return m_Guid; }

private:
    TransportGuid m_Guid;
};

SealedKey Secret() {
    SealedKey key{};
    for (size_t i = 0; i < key.size(); ++i) key[i] = uint8_t(i * 7 + 1);
    return key;
}

// Only notifications may come out.
void Drain(ITransportPeer& peer) {
    while (Packet* p = peer.Receive()) {
        if (p->length != 1 || !IsTransportNotificationId(p->data[0])) std::abort();
        peer.DeallocatePacket(p);
    }
}

void Carry(CWire& from, CWire& to, const SystemAddress& sender) {
    for (auto& bytes : from.out) to.in.emplace_back(sender, std::move(bytes));
    from.out.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto clientWire = std::make_unique<CWire>();
    auto serverWire = std::make_unique<CWire>();
    CWire& cw = *clientWire;
    CWire& sw = *serverWire;
    const auto client = CreateSealedClientPeer(std::move(clientWire), SealedPublicKey(Secret()));
    const auto server = CreateSealedServerPeer(std::move(serverWire), Secret());
    client->Startup(1, 0, nullptr);
    server->Startup(1, 0, nullptr);
    cw.in.emplace_back(c_Server, std::vector<uint8_t>{ID_CONNECTION_REQUEST_ACCEPTED});
    sw.in.emplace_back(c_Client, std::vector<uint8_t>{ID_NEW_INCOMING_CONNECTION});
    Drain(*client);
    Carry(cw, sw, c_Client);
    Drain(*server);
    Carry(sw, cw, c_Server);
    Drain(*client);

    size_t at = 0;
    while (at + 3 <= size) {
        const bool toClient = data[at] & 1;
        const size_t length = std::min<size_t>(size - at - 3, size_t(data[at + 1] | data[at + 2] << 8));
        at += 3;
        if (length > 0) {
            std::vector<uint8_t> bytes(data + at, data + at + length);
            (toClient ? cw : sw).in.emplace_back(toClient ? c_Server : c_Client, std::move(bytes));
        }
        at += length;
        Drain(*client);
        Drain(*server);
    }
    // A lone frame under a fixed key never opens either.
    uint8_t key[32] = {};
    std::vector<uint8_t> plain(size);
    if (OpenSealedFrame(data, uint32_t(size), key, 0, plain.data())) std::abort();
    return 0;
}
