#pragma once
// Eight spare socket peers; network start-up marks them all free.
#include "Network/Peer/Peer.h"

#include <array>

constexpr int PeerFactory_c_iNumPeers = 8;

class CPeerFactory {
public:
    CPeerFactory();
    ~CPeerFactory();
    CPeerFactory(const CPeerFactory&) = delete;
    CPeerFactory& operator=(const CPeerFactory&) = delete;

    // Every peer free.
    void Reset();
    // Marks the peer free; false for a peer that is not one of the eight.
    bool Release(const CPeer* peer);
    bool IsInUse(int index) const { return index >= 0 && index < PeerFactory_c_iNumPeers && m_abInUse[(size_t)index]; }
    CPeer& GetPeer(int index) { return m_aPeers[(size_t)index]; }

private:
    uint32_t m_uiGuard1 = Peer_c_uiGuard;
    std::array<bool, PeerFactory_c_iNumPeers> m_abInUse{};
    std::array<CPeer, PeerFactory_c_iNumPeers> m_aPeers;
    uint32_t m_uiGuard2 = Peer_c_uiGuard;
};
