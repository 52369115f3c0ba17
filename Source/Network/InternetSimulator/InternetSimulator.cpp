/*
 * Holds packets in a fixed set of slots and passes them on once their time has come. Queue settles
 * a packet's fate at once: refused, lost by the draw, or copied into the first free slot with a
 * release time. Nothing leaves a slot until Update runs, which sends each due packet through its
 * own peer and then lets the match's last key change the settings. Both keep m_iSlotsInUse equal
 * to the number of slots marked in use.
 */
#include "Network/InternetSimulator/InternetSimulator.h"

#include <cstdlib>
#include <cstring>

#include "MatchCore/MatchState/GameAssert.h"
#include "Network/Peer/PeerInterface.h"
#include "Platform/Clock/Clock.h"

SInternetSimulatorNeighbours InternetSimulatorNeighbours;
CInternetSimulator InternetSimulator;

CInternetSimulator::CInternetSimulator()
    : m_pSlots(std::make_unique<std::array<SSlot, c_iNumSlots>>()), m_Random([] { return std::rand(); }) {}

CInternetSimulator::~CInternetSimulator() {
    if (m_uiGuard1 != c_uGuard || m_uiGuard2 != c_uGuard)
        GameAssertFailed("Source/Network/InternetSimulator", __LINE__,
                         "m_uiGuard1 == 0xFDFDFDFD && m_uiGuard2 == 0xFDFDFDFD",
                         "CInternetSimulator m_uiGuard1=%x m_uiGuard2=%x", m_uiGuard1, m_uiGuard2);
}

void CInternetSimulator::Reset() {
    // Waiting packets are discarded, not sent; latency, loss, jitter and the enabled flag keep
    // their values.
    for (SSlot& slot : *m_pSlots) slot.bInUse = 0;
    m_iSlotsInUse = 0;
}

void CInternetSimulator::SetRandomSource(RandomSource source) {
    // Calling an empty std::function throws, so an empty source falls back to the C library's
    // generator.
    m_Random = source ? std::move(source) : RandomSource([] { return std::rand(); });
}

int CInternetSimulator::Draw() {
    // The C library's numbers are never negative; an injected source is held
    // to the same.
    const int r = m_Random();
    // Adding one before negating keeps the lowest int from overflowing: -1 becomes 0 and INT_MIN
    // becomes INT_MAX.
    return r < 0 ? -(r + 1) : r;
}

bool CInternetSimulator::Queue(IPeerInterface* peer, const uint8_t* data, uint32_t size, uint32_t address,
                               uint16_t port, uint8_t flag) {
    // A packet a slot cannot hold is refused, never cut or written past it.
    if (peer == nullptr || (data == nullptr && size > 0) || size > c_uSlotBytes) return false;
    // Loss 100 still lets through the draws that are multiples of 100.
    if (Draw() % 100 > 100 - m_iLoss) return false;
    for (SSlot& slot : *m_pSlots) {
        if (slot.bInUse) continue;
        uint32_t release = Platform::TimeMilliseconds() + (uint32_t)m_iLatency;
        // At 300 ms the share is 0 to 149, so a packet waits 151 to 300 ms and a later one can
        // overtake it.
        if (m_bJitter && m_iLatency / 2 > 0) release -= (uint32_t)(Draw() % (m_iLatency / 2));
        slot.bInUse = 1;
        slot.uReleaseTime = release;
        slot.pPeer = peer;
        if (size > 0) std::memcpy(slot.aData, data, size);
        slot.uSize = size;
        slot.uAddress = address;
        slot.usPort = port;
        slot.uFlag = flag;
        ++m_iSlotsInUse;
        return true;
    }
    return false;
}

void CInternetSimulator::Update() {
    if (m_iSlotsInUse > 0) {
        const uint32_t now = Platform::TimeMilliseconds();
        for (SSlot& slot : *m_pSlots) {
            // The signed difference survives the timer's wrap: release 5 and now 0xFFFFFFFB give
            // -10, so the packet still waits.
            if (!slot.bInUse || (int32_t)(now - slot.uReleaseTime) < 0) continue;
            slot.bInUse = 0;
            --m_iSlotsInUse;
            slot.pPeer->Send(slot.aData, slot.uSize, slot.uAddress, slot.usPort);
        }
    }
    if (InternetSimulatorNeighbours.IsInMatch()) ApplyKey(InternetSimulatorNeighbours.LastKey());
}

void CInternetSimulator::SetLatency(int32_t ms) {
    m_iLatency = ms < c_iMinLatency ? c_iMinLatency : ms > c_iMaxLatency ? c_iMaxLatency : ms;
}

void CInternetSimulator::SetLoss(int32_t percent) {
    m_iLoss = percent < c_iMinLoss ? c_iMinLoss : percent > c_iMaxLoss ? c_iMaxLoss : percent;
}

void CInternetSimulator::ApplyKey(uint32_t key) {
    switch (key) {
    // Only the flag flips; packets already in slots still go out through Update.
    case c_uKeyToggleEnabled: m_bEnabled = m_bEnabled ? 0 : 1; break;
    case c_uKeyLossUp: SetLoss(m_iLoss + c_iLossStep); break;
    case c_uKeyLossDown: SetLoss(m_iLoss - c_iLossStep); break;
    case c_uKeyLatencyUp: SetLatency(m_iLatency + c_iLatencyStep); break;
    case c_uKeyLatencyDown: SetLatency(m_iLatency - c_iLatencyStep); break;
    case c_uKeyToggleJitter: m_bJitter = m_bJitter ? 0 : 1; break;
    default: break;
    }
}
