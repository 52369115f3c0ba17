/*
 * Keeps an in-use flag beside each peer of a fixed array and checks its guards on destruction.
 */
#include "Network/PeerFactory/PeerFactory.h"

#include "MatchCore/MatchState/GameAssert.h"

CPeerFactory::CPeerFactory() { Reset(); }

CPeerFactory::~CPeerFactory() {
    if (m_uiGuard1 != Peer_c_uiGuard || m_uiGuard2 != Peer_c_uiGuard)
        GameAssertFailed("Source\\Network\\PeerFactory", __LINE__, "m_uiGuard1 == 0xFDFDFDFD && m_uiGuard2 == 0xFDFDFDFD",
                         "CPeerFactory m_uiGuard1=%x m_uiGuard2=%x", m_uiGuard1, m_uiGuard2);
}

// Clears flags only; no peer is shut down.
void CPeerFactory::Reset() { m_abInUse.fill(false); }

bool CPeerFactory::Release(const CPeer* peer) {
    for (int i = 0; i < PeerFactory_c_iNumPeers; ++i) {
        // Matched by address, so null or a peer from elsewhere ends in false.
        if (&m_aPeers[(size_t)i] != peer) continue;
        m_abInUse[(size_t)i] = false;
        return true;
    }
    return false;
}
