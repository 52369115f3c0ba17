/*
 * Runs one STUN detection at a time on a worker thread and packs its outcome into a byte. Start
 * claims the running flag, ThreadProc guards Run against exceptions, and Run publishes the byte
 * before clearing the flag, so a reader that sees the flag down can take the result.
 */
#include "Network/NatType/NatTypeTest.h"

#include <arpa/inet.h>
#include <system_error>

CNATTypeTest NATTypeTest;

// A full cone without hairpin that keeps its port gives 3 + 8 + 16 = 27.
uint8_t NATTypeByte(const Platform::StunResult& result) {
    using Platform::StunNatType;
    uint8_t kind = 7;
    switch (result.eType) {
    case StunNatType::Failure: kind = 0; break;
    case StunNatType::Open: kind = 1; break;
    case StunNatType::Blocked: kind = 2; break;
    case StunNatType::FullCone: kind = 3; break;
    case StunNatType::RestrictedCone: kind = 4; break;
    case StunNatType::PortRestrictedCone: kind = 5; break;
    case StunNatType::Symmetric: kind = 6; break;
    case StunNatType::Firewall: kind = 238; break;
    case StunNatType::Unknown: kind = 7; break;
    }
    if (!result.bHairpin) kind = (uint8_t)(kind + 8);
    if (result.bPortPreserved) kind = (uint8_t)(kind + 16);
    return kind;
}

// Destroying a joinable std::thread would end the program, so the worker is joined first.
CNATTypeTest::~CNATTypeTest() { WaitForDetection(); }

bool CNATTypeTest::Start(uint32_t address, uint16_t port) {
    if (m_uRunning.load()) return false;
    if (m_Thread.joinable()) m_Thread.join(); // the last detection has ended
    m_uServerPort = port;
    m_uServerAddress = htonl(address);
    m_uResult = NATTypeTest_c_uNotDetermined;
    // Set before the thread runs, so a second Start cannot slip in.
    m_uRunning = 1;
    try {
        m_Thread = std::thread(&CNATTypeTest::ThreadProc, this);
    } catch (const std::system_error&) {
        // Without this reset a failed launch would make later Start calls return false.
        m_uRunning = 0;
        return false;
    }
    return true;
}

void CNATTypeTest::WaitForDetection() {
    if (m_Thread.joinable()) m_Thread.join();
}

void CNATTypeTest::ThreadProc(CNATTypeTest* self) {
    self->m_uRunning = 1;
    // An exception leaving a thread function terminates the process, so it becomes a result byte
    // here.
    try {
        self->Run();
    } catch (...) {
        self->m_uResult = NATTypeTest_c_uException;
        self->m_uRunning = 0;
    }
}

void CNATTypeTest::Run() {
    const Platform::StunResult result =
        Platform::DetectNatType(ntohl(m_uServerAddress), m_uServerPort, 0, m_StunOptions);
    const uint8_t byte = NATTypeByte(result);
    // The byte before the flag: whoever sees the detection ended sees its byte.
    m_uResult = byte;
    m_uRunning = 0;
}
