/*
 * Runs the other end of the tests as a child process and talks to it in lines of text over two
 * pipes. Commands are written straight to its input, while WaitFor collects its output in
 * m_strPending and picks whole lines from there. Its process id is the shared state: above zero
 * means a child that still has to be reaped, and whichever method reaps it resets the id. The free
 * functions below poll an instance inside the test process with Receive until a deadline.
 */
#include "TransportTestSupport.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace TransportTest {

using Clock = std::chrono::steady_clock;

CTestPeerProcess::CTestPeerProcess() : CTestPeerProcess(std::vector<std::string>{TRANSPORT_TEST_PEER}) {}

// On a failed pipe or spawn the object still exists, with m_Pid at -1; IsRunning tells the two
// cases apart.
CTestPeerProcess::CTestPeerProcess(const std::vector<std::string>& args) {
    int toPeer[2], fromPeer[2];
    if (pipe2(toPeer, O_CLOEXEC) != 0) return;
    if (pipe2(fromPeer, O_CLOEXEC) != 0) {
        close(toPeer[0]);
        close(toPeer[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipes are close-on-exec, but dup2 copies are not, so the child keeps just its standard
    // input and output.
    posix_spawn_file_actions_adddup2(&actions, toPeer[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromPeer[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends must be closed here: while this process held the write end of the output
    // pipe, read would never report the end of output after the child exits.
    close(toPeer[0]);
    close(fromPeer[1]);
    m_iToPeer = toPeer[1];
    m_iFromPeer = fromPeer[0];
    // A peer that has died must not take the test down with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

CTestPeerProcess::~CTestPeerProcess() {
    if (m_Pid > 0) {
        Command("quit");
        close(m_iToPeer);
        m_iToPeer = -1;
        // It leaves at once on "quit" or on the end of its input.
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        int status = 0;
        // WNOHANG gives 0 while the child still runs, so the loop polls every 2 ms; past the
        // deadline Kill ends it and a hung child can't block the test run.
        while (waitpid(m_Pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                Kill();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    if (m_iToPeer >= 0) close(m_iToPeer);
    if (m_iFromPeer >= 0) close(m_iFromPeer);
}

void CTestPeerProcess::Command(const std::string& line) {
    const std::string text = line + "\n";
    if (m_iToPeer < 0) return;
    [[maybe_unused]] ssize_t written = write(m_iToPeer, text.data(), text.size());
}

// Reads until a matching line is complete. Lines that don't match are dropped for good, so answers
// must be awaited in the order they arrive.
std::optional<std::string> CTestPeerProcess::WaitFor(const std::string& prefix, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Buffered lines are searched before the clock is looked at, so a line already read is
        // found even with a timeout of 0.
        for (size_t end; (end = m_strPending.find('\n')) != std::string::npos;) {
            std::string line = m_strPending.substr(0, end);
            m_strPending.erase(0, end + 1);
            if (line.compare(0, prefix.size(), prefix) == 0) return line;
        }
        const int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || m_iFromPeer < 0) return std::nullopt;
        pollfd in{m_iFromPeer, POLLIN, 0};
        if (poll(&in, 1, left) <= 0) return std::nullopt;
        char buffer[4096];
        const ssize_t got = read(m_iFromPeer, buffer, sizeof buffer);
        // Zero is the end of output: the child has gone, and waiting longer would bring nothing.
        if (got <= 0) return std::nullopt;
        m_strPending.append(buffer, (size_t)got);
    }
}

uint16_t CTestPeerProcess::Start(unsigned maxConnections, unsigned maxIncoming, unsigned timeoutMs) {
    Command("start " + std::to_string(maxConnections) + " " + std::to_string(maxIncoming) + " " +
            std::to_string(timeoutMs));
    const std::optional<std::string> answer = WaitFor("started ");
    // 99 stands until sscanf overwrites it. "started 0 4711" gives port 4711; any result other
    // than 0 gives 0.
    unsigned result = 99, port = 0;
    if (!answer || std::sscanf(answer->c_str(), "started %u %u", &result, &port) != 2 || result != 0) return 0;
    return (uint16_t)port;
}

bool CTestPeerProcess::Signal(int signal) { return m_Pid > 0 && kill(m_Pid, signal) == 0; }

void CTestPeerProcess::Kill() {
    if (m_Pid <= 0) return;
    kill(m_Pid, SIGKILL);
    int status = 0;
    // Waiting without WNOHANG is fine after SIGKILL, which can't be caught or ignored. The id is
    // then cleared because the system may reuse it.
    waitpid(m_Pid, &status, 0);
    m_Pid = -1;
}

int CTestPeerProcess::Stop(int signal, int timeoutMs) {
    if (m_Pid <= 0) return -1;
    kill(m_Pid, signal);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (waitpid(m_Pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            Kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_Pid = -1;
    // A child ended by the signal itself has no exit status and also gives -1; only one that
    // handles the signal and exits reports its code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

UniquePacket WaitForPacket(Platform::ITransportPeer& peer, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Receive comes before the deadline check, so even a timeout of 0 looks once. The deleter
        // keeps a pointer to the instance, which must therefore outlive the packet.
        if (Platform::Packet* packet = peer.Receive()) return UniquePacket(packet, PacketDeleter{&peer});
        if (Clock::now() > deadline) return UniquePacket(nullptr, PacketDeleter{&peer});
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

int NextPacketId(Platform::ITransportPeer& peer, int timeoutMs, Platform::SystemAddress* from) {
    UniquePacket packet = WaitForPacket(peer, timeoutMs);
    if (!packet) return -1;
    if (from) *from = packet->systemAddress;
    // The id is copied into the return value before the packet is released at the end of the
    // scope.
    return packet->data[0];
}

Platform::SystemAddress Loopback(uint16_t port) { return Platform::SystemAddress{0x7F000001u, port}; }

std::unique_ptr<Platform::ITransportPeer> StartLocal(uint16_t maxIncoming, const Platform::TransportLimits& limits) {
    std::unique_ptr<Platform::ITransportPeer> peer = Platform::CreateTransportPeer(limits);
    peer->SetMaximumIncomingConnections(maxIncoming);
    if (peer->Startup(4, 0, "127.0.0.1") != Platform::StartupResult::Started) return nullptr;
    return peer;
}

int ConnectAndWait(Platform::ITransportPeer& peer, uint16_t port, uint32_t attempts, uint32_t intervalMs) {
    if (peer.Connect("127.0.0.1", port, attempts, intervalMs) != Platform::ConnectResult::Started) return -1;
    // Waits for as long as all attempts take plus 5 s of slack: the defaults give 20 * 100 + 5000
    // = 7000 ms.
    return NextPacketId(peer, (int)(attempts * intervalMs) + 5000);
}

} // namespace TransportTest
