// The other end of the socket peer tests: a CPeer in a process of its own on
// 127.0.0.1, driven by one command per line on standard input.
//
//   start tcp|udp                    -> started <port>
//   sim <delayMs> <loss%> <seed>     network simulation (jitter on) for later records
//   connect <port>                   -> connect 0|1, later "connected <port>"
//   send <port> <count> <size>       sequenced messages numbered 0.. in bytes 0-3,
//                                    paced so the delay stage never fills -> sent <accepted>
//   echo on                          every data packet goes back to its sender
//   stats <port>                     -> stats <answered resends> <sent resends>
//   shutdown                         -> shutdown (with notice)
//   quit
// Events the layer queues (1-byte packets) are reported as "event <code> <port>",
// data as "recv <length> <number>".
#include "Network/Peer/Peer.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t c_uiLoopback = 0x7F000001u;

void Say(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

struct CTestPeer {
    CPeer Peer;
    bool bEcho = false;
    bool bSim = false;
    uint32_t uiDelay = 0, uiLoss = 0, uiSeed = 1;
    uint16_t usConnectingTo = 0;

    void Run(const std::string& line) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "start") {
            std::string protocol;
            in >> protocol;
            Peer.SetBindAddress(c_uiLoopback);
            const bool ok = Peer.Initialize(4, 0, 0, protocol == "tcp" ? eNetPeerProtocol_TCP : eNetPeerProtocol_UDP, 0,
                                            nullptr, 0);
            if (ok && bSim) {
                Peer.SetNetworkSimulation(true, uiDelay, uiLoss, true);
                Peer.GetNetPeer()->SetNetworkSimulationSeed(uiSeed);
            }
            Say("started " + std::to_string(ok ? Peer.GetLocalPort() : 0));
        } else if (command == "sim") {
            in >> uiDelay >> uiLoss >> uiSeed;
            bSim = true;
        } else if (command == "connect") {
            unsigned port = 0;
            in >> port;
            usConnectingTo = (uint16_t)port;
            Say(std::string("connect ") + (Peer.ConnectByAddress(c_uiLoopback, (uint16_t)port, 0) ? "1" : "0"));
        } else if (command == "send") {
            unsigned port = 0, count = 0, size = 0;
            in >> port >> count >> size;
            unsigned accepted = 0;
            std::vector<uint8_t> data(size < 4 ? 4 : size);
            for (unsigned i = 0; i < count; ++i) {
                std::memcpy(data.data(), &i, 4);
                for (size_t b = 4; b < data.size(); ++b) data[b] = (uint8_t)(i + b);
                accepted += Peer.Send(data.data(), size, c_uiLoopback, (uint16_t)port);
                // Keeps the sender well inside its 256-entry history while
                // the receiver waits for resends.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                Poll();
            }
            Say("sent " + std::to_string(accepted));
        } else if (command == "echo") {
            std::string on;
            in >> on;
            bEcho = on == "on";
        } else if (command == "stats") {
            unsigned port = 0;
            in >> port;
            CNetPeer::SRecordStats stats{};
            Peer.GetNetPeer()->GetRecordStats(c_uiLoopback, (uint16_t)port, stats);
            Say("stats " + std::to_string(stats.uiAnsweredResends) + " " + std::to_string(stats.uiSentResends));
        } else if (command == "shutdown") {
            Peer.Shutdown();
            Say("shutdown");
        }
    }

    void Poll() {
        if (usConnectingTo && Peer.IsConnected(c_uiLoopback, usConnectingTo)) {
            Say("connected " + std::to_string(usConnectingTo));
            usConnectingTo = 0;
        }
        while (SNetPacket* p = Peer.Receive()) {
            if (p->uiLength == 1) {
                Say("event " + std::to_string(p->pData[0]) + " " + std::to_string(p->usPort));
            } else {
                uint32_t number = 0;
                if (p->uiLength >= 4) std::memcpy(&number, p->pData, 4);
                Say("recv " + std::to_string(p->uiLength) + " " + std::to_string(number));
                if (bEcho) Peer.Send(p->pData, p->uiLength, p->uiAddress, p->usPort);
            }
            Peer.DeallocatePacket(p);
        }
    }
};

} // namespace

int main() {
    CTestPeer peer;
    std::string pending;
    for (;;) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, 1) > 0) {
            char buffer[4096];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) break;
            pending.append(buffer, (size_t)n);
            size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (line == "quit") return 0;
                peer.Run(line);
            }
        }
        peer.Poll();
    }
    return 0;
}
