#pragma once
// The host of a dedicated-server game reaches every client through the
// server's slot, so it keeps one transfer per recipient here rather than one
// per slot. The list holds at most one transfer per recipient player id, in
// the order they were added. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Network/BlockTransfer/BlockTransfer.h"

class CBlockTransferScheduler {
public:
    // Reuses (resets) the recipient's transfer or adds one, then schedules.
    bool Schedule(const uint8_t* data, int32_t size, uint32_t recipient);
    // One block of every transfer that has blocks left, through the peer.
    void Process(CRemotePeer& peer);
    bool HasPending() const;
    void Clear();

    int32_t Count() const { return int32_t(m_Transfers.size()); }
    const CBlockTransfer* Find(uint32_t recipient) const { return Lookup(recipient); }

private:
    CBlockTransfer* Lookup(uint32_t recipient) const;

    std::vector<std::unique_ptr<CBlockTransfer>> m_Transfers;
};
