#pragma once
// What happened during one join, as flags and the addresses tried; sent to
// the master server once (request 183) when the join ends.
#include <cstdint>

enum : uint32_t {
    ConnectionLog_c_uFirstState = 0x1,
    ConnectionLog_c_uConnectedToHost = 0x2,
    ConnectionLog_c_uPeerListReceived = 0x4,
    ConnectionLog_c_uLanAddress = 0x8,
    ConnectionLog_c_uDirectConnected = 0x10,
    ConnectionLog_c_uReverseConnected = 0x20,
    ConnectionLog_c_uPeerListRequested = 0x100,
    ConnectionLog_c_uCheckTimedOut = 0x200,
    ConnectionLog_c_uCheckRefused = 0x400,
    ConnectionLog_c_uJoinConfirmed = 0x800,
    ConnectionLog_c_uHostDisconnected = 0x2000,
    ConnectionLog_c_uDedicatedServer = 0x400000,
    ConnectionLog_c_uSessionRefused = 0x800000,
    ConnectionLog_c_uSessionTimedOut = 0x1000000,
    ConnectionLog_c_uSpectator = 0x2000000,
};

class CConnectionLog {
public:
    static constexpr uint32_t c_uGuard = 0xFDFDFDFD;

    CConnectionLog() { Reset(); }
    ~CConnectionLog();
    CConnectionLog(const CConnectionLog&) = delete;
    CConnectionLog& operator=(const CConnectionLog&) = delete;

    void Reset();
    void SetFlag(uint32_t flag) { m_uFlags |= flag; }
    // Request 183 with every field but the pending byte, once per reset.
    void Send();
    // False (after one report) when a guard word was overwritten.
    bool CheckGuards() const;

    uint32_t m_uGuard1 = c_uGuard;
    uint8_t m_bPending = 1;
    uint16_t m_uZero = 0;
    uint16_t m_uTargetPort = 0;
    uint8_t m_uLocalNATType = 0xFF;
    uint8_t m_uRemoteNATType = 0xFF;
    uint32_t m_auZero[3] = {};
    uint32_t m_uTargetAddress = 0;
    int32_t m_iHostPlayerID = -1;
    uint32_t m_uFlags = 0;
    uint32_t m_uGuard2 = c_uGuard;
};
extern CConnectionLog ConnectionLog;
