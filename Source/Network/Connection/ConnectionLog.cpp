/*
 * Collects what one join did in a single global record and hands it to the master client at most
 * once per Reset. Callers write the public fields and flags directly. Send copies them out while
 * m_bPending is set and both guard words are intact.
 */
#include "Network/Connection/ConnectionLog.h"

#include <cstdio>

#include "Network/MasterClient/MasterClient.h"

CConnectionLog ConnectionLog;

CConnectionLog::~CConnectionLog() { CheckGuards(); }

bool CConnectionLog::CheckGuards() const {
    if (m_uGuard1 == c_uGuard && m_uGuard2 == c_uGuard) return true;
    char text[80];
    std::snprintf(text, sizeof text, "CConnectionLog m_uiGuard1=%x m_uiGuard2=%x", m_uGuard1, m_uGuard2);
    std::fprintf(stderr, "%s\n", text);
    return false;
}

// Leaves the guard words alone, so an overwritten one keeps blocking Send after a Reset.
void CConnectionLog::Reset() {
    m_bPending = 1;
    m_uZero = 0;
    m_uTargetPort = 0;
    m_uLocalNATType = 0xFF;
    m_uRemoteNATType = 0xFF;
    m_auZero[0] = m_auZero[1] = m_auZero[2] = 0;
    m_uTargetAddress = 0;
    m_iHostPlayerID = -1;
    m_uFlags = 0;
}

void CConnectionLog::Send() {
    if (!m_bPending || !CheckGuards()) return;
    // Cleared before the master client is looked up: a second Send does nothing, and without a
    // master client the record is dropped, not kept for later.
    m_bPending = 0;
    SConnectionLogRecord record;
    record.uValue0 = m_uZero;
    record.uValue1 = m_uTargetPort;
    record.uValue2 = m_uLocalNATType;
    record.uValue3 = m_uRemoteNATType;
    for (int i = 0; i < 3; ++i) record.aiValues[i] = static_cast<int32_t>(m_auZero[i]);
    record.aiValues[3] = static_cast<int32_t>(m_uTargetAddress);
    record.aiValues[4] = m_iHostPlayerID;
    record.aiValues[5] = static_cast<int32_t>(m_uFlags);
    if (IMasterClientRequests* master = GetMasterClient()) master->SendConnectionLog(record);
}
