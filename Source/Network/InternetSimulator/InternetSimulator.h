#pragma once
// A debug delay line for the socket peers' traffic: packets are held back by
// a latency (less a random share of half of it with jitter), some are lost,
// and the due ones go out through their own peer's Send. During a match keys
// tune it: Insert toggles it, Page Up / Page Down raise and lower the loss,
// Home / End the latency, Delete toggles the jitter. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "Shared/Seams/Seam.h"

class IPeerInterface;

// What it asks of the match: whether one is running and its last key code.
struct SInternetSimulatorNeighbours {
    ZENTRO_SEAM_TABLE(InternetSimulatorNeighbours);
    ZENTRO_SEAM(bool(), IsInMatch);
    ZENTRO_SEAM(uint32_t(), LastKey);
};
extern SInternetSimulatorNeighbours InternetSimulatorNeighbours;

class CInternetSimulator {
public:
    static constexpr uint32_t c_uGuard = 0xFDFDFDFDu;
    static constexpr int32_t c_iNumSlots = 256;
    static constexpr uint32_t c_uSlotBytes = 8192;
    static constexpr int32_t c_iLatencyStep = 5, c_iMinLatency = 5, c_iMaxLatency = 500;
    static constexpr int32_t c_iLossStep = 5, c_iMinLoss = 0, c_iMaxLoss = 100;
    // Virtual-key codes of the tuning keys.
    static constexpr uint32_t c_uKeyToggleEnabled = 0x2D;
    static constexpr uint32_t c_uKeyLossUp = 0x21, c_uKeyLossDown = 0x22;
    static constexpr uint32_t c_uKeyLatencyUp = 0x24, c_uKeyLatencyDown = 0x23;
    static constexpr uint32_t c_uKeyToggleJitter = 0x2E;

    struct SSlot {
        uint8_t bInUse = 0;
        uint32_t uReleaseTime = 0; // ms of the wrapping system timer
        IPeerInterface* pPeer = nullptr;
        uint8_t aData[c_uSlotBytes];
        uint32_t uSize = 0;
        uint32_t uAddress = 0;
        uint16_t usPort = 0;
        // Kept with the packet for whoever queued it; Send takes none.
        uint8_t uFlag = 0;
    };

    // The C library's generator unless a test injects another.
    using RandomSource = std::function<int()>;

    CInternetSimulator();
    ~CInternetSimulator();
    CInternetSimulator(const CInternetSimulator&) = delete;
    CInternetSimulator& operator=(const CInternetSimulator&) = delete;

    // Every slot free.
    void Reset();
    // False when the packet was dropped: by the loss draw, for want of a free
    // slot, or refused outright (no peer, no data, more than a slot holds).
    bool Queue(IPeerInterface* peer, const uint8_t* data, uint32_t size, uint32_t address, uint16_t port,
               uint8_t flag);
    // Hands the due packets to their peers, then, during a match, takes the
    // match's last key.
    void Update();
    // One tuning key; any other code changes nothing.
    void ApplyKey(uint32_t key);

    void SetRandomSource(RandomSource source);

    bool IsEnabled() const { return m_bEnabled != 0; }
    int32_t GetLatency() const { return m_iLatency; }
    int32_t GetLoss() const { return m_iLoss; }
    bool HasJitter() const { return m_bJitter != 0; }
    int32_t GetSlotsInUse() const { return m_iSlotsInUse; }
    const SSlot& GetSlot(int32_t index) const { return (*m_pSlots)[(size_t)index]; }
    void SetLatency(int32_t ms);
    void SetLoss(int32_t percent);
    void SetJitter(bool on) { m_bJitter = on ? 1 : 0; }

private:
    int Draw();

    uint32_t m_uiGuard1 = c_uGuard;
    uint8_t m_bEnabled = 1;
    int32_t m_iLatency = 300;
    int32_t m_iLoss = 5;
    uint8_t m_bJitter = 1;
    // 2 MB, so on the heap.
    std::unique_ptr<std::array<SSlot, c_iNumSlots>> m_pSlots;
    int32_t m_iSlotsInUse = 0;
    uint32_t m_uiGuard2 = c_uGuard;
    RandomSource m_Random;
};

extern CInternetSimulator InternetSimulator;
