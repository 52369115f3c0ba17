/*
 * Packs a state checksum into four bytes and sends it under object id 0.
 */
#include "Message/NetworkIntegrity/NetworkIntegrity.h"

#include "Message/MessagePayload.h"

void CNetworkIntegrity::SendNetworkIntegrityData(uint32_t checksum) {
    CMessagePayload p;
    p.U32(checksum);
    p.Send(0, CMessage::eType_NetworkIntegrityData);
}
