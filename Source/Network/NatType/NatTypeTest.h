#pragma once
// The NAT-type detector: on a thread of its own it asks the STUN client how
// this machine's NAT behaves and keeps the answer as one byte, which game
// creation and the connection log pass on. Nothing in the client starts it,
// so the byte stays 255 (not determined).
#include <atomic>
#include <cstdint>
#include <thread>

#include "Platform/Stun/StunClient.h"

constexpr uint8_t NATTypeTest_c_uNotDetermined = 255;
constexpr uint8_t NATTypeTest_c_uException = 238;

// The byte of a classification: the kind, plus 8 without hairpin, plus 16
// when the port was kept.
uint8_t NATTypeByte(const Platform::StunResult& result);

class CNATTypeTest {
public:
    CNATTypeTest() = default;
    ~CNATTypeTest();
    CNATTypeTest(const CNATTypeTest&) = delete;
    CNATTypeTest& operator=(const CNATTypeTest&) = delete;

    // False while a detection runs or when the thread cannot start; the
    // address in host order.
    bool Start(uint32_t address, uint16_t port);
    uint8_t GetNATType() const { return m_uResult.load(std::memory_order_relaxed); }
    bool IsRunning() const { return m_uRunning.load() != 0; }

    // Tests: shorter STUN waits, and waiting for the detection to end.
    void SetStunOptions(const Platform::StunOptions& options) { m_StunOptions = options; }
    void WaitForDetection();

private:
    static void ThreadProc(CNATTypeTest* self);
    void Run();

    uint32_t m_uServerAddress = 0; // network order
    uint16_t m_uServerPort = 0;
    std::thread m_Thread;
    std::atomic<uint8_t> m_uResult{NATTypeTest_c_uNotDetermined};
    std::atomic<uint8_t> m_uRunning{0};
    Platform::StunOptions m_StunOptions;
};

extern CNATTypeTest NATTypeTest;
