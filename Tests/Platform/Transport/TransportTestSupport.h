#pragma once
// What the transport tests share: the test peer in a process of its own, and
// waits on a local instance with a deadline.
#include "Platform/Transport/Transport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace TransportTest {

// TransportTestPeer (or the program of argv), started with pipes to its
// standard input and output.
class CTestPeerProcess {
public:
    CTestPeerProcess();
    explicit CTestPeerProcess(const std::vector<std::string>& argv);
    ~CTestPeerProcess();
    CTestPeerProcess(const CTestPeerProcess&) = delete;
    CTestPeerProcess& operator=(const CTestPeerProcess&) = delete;

    bool IsRunning() const { return m_Pid > 0; }
    void Command(const std::string& line);
    // The next line starting with prefix (earlier other lines are skipped), or
    // nothing when none came within the time.
    std::optional<std::string> WaitFor(const std::string& prefix, int timeoutMs = 10000);
    // "start" and its answer: the peer's port, 0 when it did not start.
    uint16_t Start(unsigned maxConnections, unsigned maxIncoming, unsigned timeoutMs = 0);
    // SIGKILL, and the process is reaped.
    void Kill();
    // Sends the signal and leaves the process running; false when it is not.
    bool Signal(int signal);
    // Sends the signal and reaps the process: its exit status, -1 when it
    // did not exit within the time (it is killed then). Lines it wrote stay
    // readable through WaitFor.
    int Stop(int signal, int timeoutMs = 5000);

private:
    pid_t m_Pid = -1;
    int m_iToPeer = -1;
    int m_iFromPeer = -1;
    std::string m_strPending;
};

// Owns a received packet.
struct PacketDeleter {
    Platform::ITransportPeer* pPeer;
    void operator()(Platform::Packet* packet) const { pPeer->DeallocatePacket(packet); }
};
using UniquePacket = std::unique_ptr<Platform::Packet, PacketDeleter>;

// The next packet of the instance, or null when none came within the time.
UniquePacket WaitForPacket(Platform::ITransportPeer& peer, int timeoutMs = 10000);

// The id of the next packet (a notification or data), -1 when none came.
int NextPacketId(Platform::ITransportPeer& peer, int timeoutMs = 10000,
                 Platform::SystemAddress* from = nullptr);

Platform::SystemAddress Loopback(uint16_t port);

// A started instance on 127.0.0.1 (any port); null when it did not start.
std::unique_ptr<Platform::ITransportPeer> StartLocal(uint16_t maxIncoming = 0,
                                                    const Platform::TransportLimits& limits = {});

// Connects the instance to the port and waits for the answer: the id of the
// notification (16 on success), -1 when none came.
int ConnectAndWait(Platform::ITransportPeer& peer, uint16_t port, uint32_t attempts = 20, uint32_t intervalMs = 100);

} // namespace TransportTest
