/*
 * Keeps one CBlockTransfer per recipient and drives them all through a single peer. Schedule finds
 * or creates the recipient's transfer and fills it, then each Process call takes one block from
 * every transfer that has blocks left. Finished transfers stay in the list for reuse until Clear.
 */
#include "Network/BlockTransfer/BlockTransferScheduler.h"

#include "Application/LockFreeLogger/LockFreeLogger.h"

bool CBlockTransferScheduler::Schedule(const uint8_t* data, int32_t size, uint32_t recipient) {
    CBlockTransfer* transfer = Lookup(recipient);
    if (transfer) {
        LoggerPrintf(CBlockTransfer::Log(), "<CBlockTransferScheduler::Schedule> resetting BT for player %d",
                     int32_t(recipient));
        transfer->Reset();
    } else {
        // Held by pointer, so a transfer keeps its address when the vector grows.
        m_Transfers.push_back(std::make_unique<CBlockTransfer>());
        transfer = m_Transfers.back().get();
        // Known before scheduling, so a refused first packet still leaves
        // the one transfer of this recipient.
        transfer->SetRecipient(recipient);
        LoggerPrintf(CBlockTransfer::Log(), "<CBlockTransferScheduler::Schedule> adding new BT for player %d",
                     int32_t(recipient));
    }
    return transfer->Schedule(data, size, recipient);
}

// With 3 blocks left for one recipient and 1 for another, the first call handles two blocks and
// the next two calls one each.
void CBlockTransferScheduler::Process(CRemotePeer& peer) {
    for (const std::unique_ptr<CBlockTransfer>& t : m_Transfers)
        if (t->BlocksToSend() != 0) t->Process(peer);
}

bool CBlockTransferScheduler::HasPending() const {
    for (const std::unique_ptr<CBlockTransfer>& t : m_Transfers)
        if (t->BlocksToSend() != 0) return true;
    return false;
}

void CBlockTransferScheduler::Clear() { m_Transfers.clear(); }

CBlockTransfer* CBlockTransferScheduler::Lookup(uint32_t recipient) const {
    for (const std::unique_ptr<CBlockTransfer>& t : m_Transfers)
        if (t->Recipient() == recipient) return t.get();
    return nullptr;
}
