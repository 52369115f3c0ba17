// Test builds of the hardware-identification library with fixed answers.
// NETCONNECT_ODD: no CPU id, a 130-character BIOS version, a negative memory
// figure. NETCONNECT_INCOMPLETE: lacks MemStatWindows. NETCONNECT_CRASHING:
// faults inside GetCpuIdNow.
#include "Platform/HardwareId/NetConnect.h"

#include <string>

bool IsCPUIDAvailable() {
#ifdef NETCONNECT_ODD
    return false;
#else
    return true;
#endif
}

const char* GetCpuIdNow() {
#ifdef NETCONNECT_CRASHING
    static volatile int* s_pNothing = nullptr;
    return (const char*)(intptr_t)*s_pNothing;
#else
    return "BFEBFBFF000906EA";
#endif
}

const char* BiosVersion() {
#ifdef NETCONNECT_ODD
    static const std::string s_Long = std::string(128, 'B') + "XY";
    return s_Long.c_str();
#else
    return "TESTBIOS 1.2.3";
#endif
}

// Answers with the drive it was asked for, so the tests see what was passed.
const char* GetPartitionID(const char* drive) {
    static thread_local std::string t_Text;
    t_Text = std::string("PART-") + (drive ? drive : "(null)");
    return t_Text.c_str();
}

#ifndef NETCONNECT_INCOMPLETE
int32_t MemStatWindows(int32_t query) {
#ifdef NETCONNECT_ODD
    (void)query;
    return -5;
#else
    return query * 1000;
#endif
}
#endif
