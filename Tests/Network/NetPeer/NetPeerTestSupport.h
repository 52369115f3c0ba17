#pragma once
// What the socket peer tests share: a manual clock safe to read from the
// worker thread, waits with a deadline, and a hand-driven UDP or TCP socket
// that speaks the peer's framing byte by byte.
#include "Application/Logging/ProcessLog.h"
#include "Network/NetPeer/NetPeer.h"
#include "Network/Peer/Peer.h"
#include "Platform/Clock/Clock.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace NetPeerTest {

constexpr uint32_t c_uiLoopback = 0x7F000001u;

// Time moves only when told to; read by the worker while the test moves it.
class CSharedManualClock final : public Platform::IClock {
public:
    explicit CSharedManualClock(uint64_t start) : m_uiNow(start) {}
    uint64_t NowMicroseconds() override { return m_uiNow.load(); }
    void SleepUntilMicroseconds(uint64_t deadline) override {
        uint64_t now = m_uiNow.load();
        while (deadline > now && !m_uiNow.compare_exchange_weak(now, deadline)) {
        }
    }
    void AdvanceMs(uint64_t ms) { m_uiNow.fetch_add(ms * 1000u); }

private:
    std::atomic<uint64_t> m_uiNow;
};

// Injects a shared manual clock for the life of a scope, starting at the
// current time so nothing already stamped jumps.
class CScopedManualClock {
public:
    CScopedManualClock() : m_Clock(Platform::Clock().NowMicroseconds()) { Platform::SetClock(&m_Clock); }
    ~CScopedManualClock() { Platform::SetClock(nullptr); }
    CSharedManualClock& operator*() { return m_Clock; }
    CSharedManualClock* operator->() { return &m_Clock; }

private:
    CSharedManualClock m_Clock;
};

// Polls the condition until it holds or the (real) time is up.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Returns once the worker has finished `passes` more passes.
inline bool WaitForPasses(const CNetPeer& peer, uint32_t passes = 3) {
    const uint32_t target = peer.GetPassCount() + passes;
    return WaitUntil([&] { return peer.GetPassCount() >= target; });
}

struct SReceived {
    std::vector<uint8_t> aData;
    uint16_t usPort = 0;
    int iRecord = 0;
};

// The next packet of the peer, nothing when none came within the time.
inline std::optional<SReceived> NextPacket(IPeerInterface& peer, int timeoutMs = 10000) {
    std::optional<SReceived> result;
    WaitUntil(
        [&] {
            SNetPacket* p = peer.Receive();
            if (!p) return false;
            result = SReceived{std::vector<uint8_t>(p->pData, p->pData + p->uiLength), p->usPort, p->iRecordIndex};
            peer.DeallocatePacket(p);
            return true;
        },
        timeoutMs);
    return result;
}

inline int CountLogLines(const std::string& text) {
    const std::string log = ProcessLogGetText();
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

inline std::vector<uint8_t> Framed(uint16_t header, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out{(uint8_t)header, (uint8_t)(header >> 8)};
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// A sequenced frame as a datagram: the u16 length, then the frame.
inline std::vector<uint8_t> SequencedDatagram(const std::vector<uint8_t>& frame) {
    return Framed((uint16_t)(frame.size() + 2), frame);
}

// A bare socket on 127.0.0.1 that the test drives by hand.
class CRawSocket {
public:
    explicit CRawSocket(int type) {
        m_hSocket = socket(AF_INET, type, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(c_uiLoopback);
        if (type == SOCK_DGRAM) {
            bind(m_hSocket, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
            socklen_t length = sizeof sa;
            getsockname(m_hSocket, reinterpret_cast<sockaddr*>(&sa), &length);
            m_usPort = ntohs(sa.sin_port);
        }
    }
    ~CRawSocket() { close(m_hSocket); }
    CRawSocket(const CRawSocket&) = delete;
    CRawSocket& operator=(const CRawSocket&) = delete;

    uint16_t GetPort() const { return m_usPort; }
    bool ConnectTo(uint16_t port) {
        const sockaddr_in sa = To(port);
        return connect(m_hSocket, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0;
    }
    void SendTo(uint16_t port, const std::vector<uint8_t>& data) {
        const sockaddr_in sa = To(port);
        sendto(m_hSocket, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    }
    void Write(const std::vector<uint8_t>& data) { send(m_hSocket, data.data(), data.size(), MSG_NOSIGNAL); }
    // The next datagram, nothing when none came within the time.
    std::optional<std::vector<uint8_t>> Next(int timeoutMs = 5000) {
        pollfd p{m_hSocket, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
        std::vector<uint8_t> data(16384);
        const ssize_t n = recv(m_hSocket, data.data(), data.size(), 0);
        if (n < 0) return std::nullopt;
        data.resize((size_t)n);
        return data;
    }
    // Every datagram waiting now.
    std::vector<std::vector<uint8_t>> Drain() {
        std::vector<std::vector<uint8_t>> all;
        while (auto d = Next(0)) all.push_back(*d);
        return all;
    }

private:
    static sockaddr_in To(uint16_t port) {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(c_uiLoopback);
        sa.sin_port = htons(port);
        return sa;
    }
    int m_hSocket = -1;
    uint16_t m_usPort = 0;
};

} // namespace NetPeerTest
