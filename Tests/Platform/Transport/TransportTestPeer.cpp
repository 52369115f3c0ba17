// The other end of the transport tests: a transport instance in a process of
// its own, driven by one command per line on standard input, answering and
// reporting events one line each on standard output.
//
//   start <maxConnections> <maxIncoming> [timeoutMs]  -> started <result> <port>
//   connect <port> <attempts> <intervalMs>             -> connect <result>
//   send <count> reliable|unreliable <size>            -> sent <accepted>   (to everyone)
//   echo on|off                                        -> echo on|off: every data packet goes back, reliably, to its sender
//   close              closes the last connection with notification
//   stats              -> stats <received> <reliable in order 0|1> <unreliable>
//   quit
// Events: "event <id> <address>" for every notification.
//
// A data packet is led by TransportTest_c_uDataId; bytes 1 to 4 hold its
// number in its sender's stream (little-endian).
#include "Platform/Transport/Transport.h"
#include "TransportTestPacket.h"

#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Platform;

namespace {

void Say(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

struct CPeer {
    std::unique_ptr<ITransportPeer> pTransport = CreateTransportPeer();
    SystemAddress remote;
    bool bEcho = false;
    uint32_t uReceived = 0;
    uint32_t uUnreliable = 0;
    uint32_t uNextReliable = 0;
    bool bInOrder = true;
    uint32_t uNextSent = 0;

    void Run(const std::string& line) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "start") {
            unsigned maxConnections = 0, maxIncoming = 0, timeoutMs = 0;
            in >> maxConnections >> maxIncoming >> timeoutMs;
            if (timeoutMs) pTransport->SetTimeoutTime(timeoutMs, UNASSIGNED_SYSTEM_ADDRESS);
            pTransport->SetMaximumIncomingConnections((uint16_t)maxIncoming);
            const StartupResult result = pTransport->Startup((uint16_t)maxConnections, 0, "127.0.0.1");
            Say("started " + std::to_string((int)result) + " " + std::to_string(pTransport->GetLocalAddress().uPort));
        } else if (command == "connect") {
            unsigned port = 0, attempts = 0, interval = 0;
            in >> port >> attempts >> interval;
            Say("connect " + std::to_string((int)pTransport->Connect("127.0.0.1", (uint16_t)port, attempts, interval)));
        } else if (command == "send") {
            unsigned count = 0, size = 0;
            std::string kind;
            in >> count >> kind >> size;
            unsigned accepted = 0;
            for (unsigned i = 0; i < count; ++i) {
                const std::vector<uint8_t> data = MakeTestPacket(uNextSent++, size);
                accepted += pTransport->Send(data.data(), (uint32_t)data.size(), HIGH_PRIORITY,
                                             kind == "reliable" ? RELIABLE_ORDERED : UNRELIABLE,
                                             UNASSIGNED_SYSTEM_ADDRESS);
            }
            Say("sent " + std::to_string(accepted));
        } else if (command == "echo") {
            std::string on;
            in >> on;
            bEcho = on == "on";
            // Said once set: a packet the driver sends after hearing it is echoed.
            Say(std::string("echo ") + (bEcho ? "on" : "off"));
        } else if (command == "close") {
            pTransport->CloseConnection(remote, true);
        } else if (command == "stats") {
            Say("stats " + std::to_string(uReceived) + " " + (bInOrder ? "1" : "0") + " " + std::to_string(uUnreliable));
        }
    }

    void Drain() {
        while (Packet* packet = pTransport->Receive()) {
            if (IsTransportNotificationId(packet->data[0])) {
                if (packet->data[0] == ID_CONNECTION_REQUEST_ACCEPTED || packet->data[0] == ID_NEW_INCOMING_CONNECTION)
                    remote = packet->systemAddress;
                Say("event " + std::to_string(packet->data[0]) + " " + packet->systemAddress.ToString());
            } else {
                ++uReceived;
                if (packet->channel == Transport_c_uUnreliableChannel) ++uUnreliable;
                else if (TestPacketNumber(*packet) != uNextReliable++) bInOrder = false;
                if (bEcho)
                    pTransport->Send(packet->data, packet->length, HIGH_PRIORITY, RELIABLE_ORDERED,
                                     packet->systemAddress);
            }
            pTransport->DeallocatePacket(packet);
        }
    }
};

} // namespace

int main() {
    CPeer peer;
    std::string pending;
    for (;;) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, 1) > 0) {
            char buffer[4096];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) break; // the test has gone
            pending.append(buffer, (size_t)got);
            for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (line == "quit") return 0;
                peer.Run(line);
            }
        }
        peer.Drain();
    }
    return 0;
}
