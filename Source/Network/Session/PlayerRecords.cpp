/*
 * Fetches another player's two records: Request hands the player id to the master client, and
 * OnReply copies a good reply into the fields that the getters expose.
 */
#include "Network/Session/PlayerRecords.h"

#include <cstring>

#include "Network/Session/Session.h"

CPlayerDetailsQuery PlayerDetailsQuery;

SPlayerInfo::SPlayerInfo() {
    // Works only while the struct has no virtual functions and no members with constructors of
    // their own.
    std::memset(this, 0, sizeof *this);
    iPlayerID = -1;
}

SPlayerTeamInfo::SPlayerTeamInfo() {
    std::memset(this, 0, sizeof *this);
    iTeamID = -1;
    iOwnerID = -1;
}

namespace {

// The request takes a plain function pointer, so the object travels as the context and must
// outlive the request.
void OnDetails(const uint8_t* reply, uint32_t length, void* context) {
    static_cast<CPlayerDetailsQuery*>(context)->OnReply(reply, length);
}

} // namespace

bool CPlayerDetailsQuery::Request(int32_t playerId) {
    if (Session.SessionID() == -1) return false;
    SessionNeighbours.SendGetPlayerDetails(playerId, &OnDetails, this);
    m_bReceived = false;
    m_iResult = 23;
    return true;
}

void CPlayerDetailsQuery::OnReply(const uint8_t* reply, uint32_t length) {
    m_bReceived = true;
    if (reply == nullptr || length < 3) return;
    // Only code 28 with a full-length reply replaces the records; otherwise those of an earlier
    // query stay, so check GetResult before reading them.
    if (reply[2] == 28 && length >= c_uRecordBytes) {
        std::memcpy(m_abRecord, reply, c_uRecordBytes);
        std::memcpy(&m_PlayerInfo, reply + 3, sizeof m_PlayerInfo);
        std::memcpy(&m_TeamInfo, reply + 3 + sizeof m_PlayerInfo, sizeof m_TeamInfo);
        // A name that fills its array loses its last character to the terminator.
        m_PlayerInfo.szName[15] = 0;
        m_TeamInfo.szOwnerName[15] = 0;
        m_TeamInfo.szTeamName[23] = 0;
    }
    m_iResult = reply[2];
}
