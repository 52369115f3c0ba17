// Master-server replies as the server (or anyone on its link) may send
// them, each in an allocation of exactly its size. The acceptance rule
// reads nothing past the reply, and nothing it takes is shorter than the
// id, sequence and result or longer than the reply buffer. Then the client's
// dispatch takes the same bytes with a request of that id in flight: the
// callback reads the whole reply it is handed, the pushes and the reverse
// connect theirs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Network/MasterClient/MasterClient.h"
#include "Network/MasterClient/MasterReplies.h"

namespace {

volatile uint8_t g_uSink = 0;

void ReadAll(const uint8_t* data, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) g_uSink = g_uSink ^ data[i];
}

void Answered(const uint8_t* reply, uint32_t length, void*) {
    if (reply != nullptr) ReadAll(reply, length);
}

CMasterClient& Client() {
    static CMasterClient* client = [] {
        MasterClientNeighbours.IsAcceptingReverseConnect = [] { return true; };
        MasterClientNeighbours.ReverseConnect = [](uint32_t address, uint16_t port) {
            g_uSink = g_uSink ^ uint8_t(address ^ port);
        };
        auto* c = new CMasterClient();
        c->SetPushHandlers(&ReadAll, &ReadAll);
        return c;
    }();
    return *client;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MasterReplies_c_uReplyBufferBytes + 1) return 0;
    std::vector<uint8_t> reply(data, data + size);
    if (IsAcceptedMasterReply(reply.data(), uint32_t(reply.size())) &&
        (size < 3 || size > MasterReplies_c_uReplyBufferBytes))
        std::abort();
    if (size == 0) return 0;

    CMasterClient& client = Client();
    client.Ring().DropAll();
    if (reply[0] != 0) {
        client.QueueRequest(reply[0], &Answered, nullptr);
        if (SRequestSlot* slot = client.Ring().NextToSend()) {
            client.Ring().MarkSent(*slot, 1);
            // Mostly the reply to it; a set low bit keeps the fuzzed sequence.
            if (size >= 2 && (data[size - 1] & 1) == 0) reply[1] = slot->uSequence;
        }
    }
    Platform::Packet packet;
    packet.data = reply.data();
    packet.length = uint32_t(reply.size());
    client.OnPacket(&packet);
    return 0;
}
