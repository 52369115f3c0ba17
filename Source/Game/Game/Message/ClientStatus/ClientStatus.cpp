/*
 * Holds this peer's view of the host's status and a fixed table that pairs player IDs with client
 * states. Entries are found by a linear scan; an ID of -1 marks a free one. The display texts stay
 * empty until LoadTextIDs has run, and Reset clears the entries but neither those texts nor the
 * host status.
 */
#include "Game/Game/Message/ClientStatus/ClientStatus.h"

#include "Game/Game/Message/MessageServices.h"
#include "MatchCore/MatchState/GameAssert.h"

int32_t g_iHostStatus = eHostStatus_NotPresent;
CClientStatus ClientStatus;

namespace {

constexpr const char* c_szFile = "Source\\Message\\ClientStatus";

// Indexed by EHostStatus. The longest name has 18 characters, so with its terminator it fits the
// 20; a longer name needs a wider row.
constexpr char c_aszHostStatusNames[eHostStatus_NumberOf][20] = {
    "NotPresent/Aborted", "IsSyncing",     "IsInPreGameScreen", "IsInFirstHalf", "IsAtHalfTime",
    "IsInSecondHalf",     "IsInPenalties", "IsAtFullTime",      "IsPostGame",
};

constexpr const char* c_aszStateNames[CClientStatus::eState_NumberOf] = {
    "eState_NotPresent",
    "eState_IsLoadingGame",
    "eState_IsSyncing",
    "eState_IsRequestingOrReceivingSnapshot",
    "eState_IsReadyToSelectShirt",
    "eState_HasSelectedShirt",
    "eState_IsPlaying",
};

// In EState order, because LoadTextIDs stores the text found for key i as the text of state i.
constexpr const char16_t* c_aszStateKeys[CClientStatus::eState_NumberOf] = {
    u"CSTNPR", u"CSTLGM", u"CSTSYN", u"CSTRORS", u"CSTRTSS", u"CSTHSS", u"CSTPLY",
};

} // namespace

const char* GetHostStatusName(int32_t status) {
    if (status < 0 || status >= eHostStatus_NumberOf) return "UNKNOWN";
    return c_aszHostStatusNames[status];
}

const char* CClientStatus::GetStateName(int32_t state) {
    return IsValidState(state) ? c_aszStateNames[state] : "UNKNOWN state";
}

void CClientStatus::LoadTextIDs() {
    for (int32_t i = 0; i < eState_NumberOf; ++i) {
        const char16_t* text = MessageServices.FindText(c_aszStateKeys[i]);
        // A key without a text gives an empty string; a string must not be assigned from a null
        // pointer.
        m_astrStateTexts[i] = text ? text : u"";
    }
}

void CClientStatus::Reset() {
    for (SEntry& e : m_aEntries) e = SEntry{};
}

void CClientStatus::SetStateByPlayerID(int32_t playerId, int32_t state) {
    // A negative ID has to stop here: -1 would match the first free entry in the loop below and
    // leave a state in an entry that nobody owns.
    if (playerId < 0) {
        GameAssertFailed(c_szFile, __LINE__, "iPlayerID >= 0",
                         "[CClientStatus::SetStateByPlayerID] PlayerID %d is invalid!", playerId);
        return;
    }
    // The ID's own entry is looked for before a free one is taken, so an ID never holds two.
    for (SEntry& e : m_aEntries) {
        if (e.m_iPlayerID != playerId) continue;
        e.m_iState = state;
        // State 0 was stored just above, so a freed entry equals a reset one. IsAnyClientLoading
        // relies on that, as it looks at states without checking the ID.
        if (state == eState_NotPresent) e.m_iPlayerID = c_iFreePlayerID;
        return;
    }
    // An ID without an entry has nothing to free; going on would use up an entry for a client that
    // is not present.
    if (state == eState_NotPresent) return;
    for (SEntry& e : m_aEntries) {
        if (e.m_iPlayerID != c_iFreePlayerID) continue;
        e.m_iPlayerID = playerId;
        e.m_iState = state;
        return;
    }
}

int32_t CClientStatus::GetStateForPlayer(int32_t playerId) const {
    for (const SEntry& e : m_aEntries)
        if (e.m_iPlayerID == playerId) return e.m_iState;
    return eState_NotPresent;
}

void CClientStatus::GetStateNameAndColForPlayer(std::u16string& text, uint32_t& colour, int32_t playerId) const {
    if (playerId < 0)
        GameAssertFailed(c_szFile, __LINE__, "iPlayerID >= 0",
                         "[CClientStatus::GetStateNameAndColForPlayer] PlayerID %d is invalid!", playerId);
    // After the report a negative ID is treated as not present, so the caller still gets a text
    // and a colour.
    const int32_t state = playerId < 0 ? eState_NotPresent : GetStateForPlayer(playerId);
    if (!IsValidState(state)) {
        text = u"UNKNOWN state";
        colour = c_auStateColours[eState_NotPresent];
        return;
    }
    text = m_astrStateTexts[state];
    colour = c_auStateColours[state];
}

bool CClientStatus::IsAnyClientLoading() const {
    for (const SEntry& e : m_aEntries)
        if (e.m_iState == eState_IsLoadingGame || e.m_iState == eState_IsSyncing ||
            e.m_iState == eState_IsRequestingOrReceivingSnapshot)
            return true;
    return false;
}

int32_t CClientStatus::GetNumPresentClients() const {
    int32_t n = 0;
    // ID 0 can have an entry, since only negative IDs are refused, but it is not counted as a
    // client.
    for (const SEntry& e : m_aEntries) n += e.m_iPlayerID >= 1 ? 1 : 0;
    return n;
}
