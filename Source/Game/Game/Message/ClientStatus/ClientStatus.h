#pragma once
// The session's status tables: the host's status (one value for the whole
// match, sent by the host at its milestones) and every participant's client
// state, with the texts and colours the match overlays show them in.
#include <cstdint>
#include <string>

enum EHostStatus : int32_t {
    eHostStatus_NotPresent = 0,
    eHostStatus_IsSyncing = 1,
    eHostStatus_IsInPreGameScreen = 2,
    eHostStatus_IsInFirstHalf = 3,
    eHostStatus_IsAtHalfTime = 4,
    eHostStatus_IsInSecondHalf = 5,
    eHostStatus_IsInPenalties = 6,
    eHostStatus_IsAtFullTime = 7,
    eHostStatus_IsPostGame = 8,
    eHostStatus_NumberOf = 9,
};

// This peer's view of the host's status.
extern int32_t g_iHostStatus;
// "UNKNOWN" for a value outside the table: a status comes off the wire.
const char* GetHostStatusName(int32_t status);

class CClientStatus {
public:
    enum EState : int32_t {
        eState_NotPresent = 0,
        eState_IsLoadingGame = 1,
        eState_IsSyncing = 2,
        eState_IsRequestingOrReceivingSnapshot = 3,
        eState_IsReadyToSelectShirt = 4,
        eState_HasSelectedShirt = 5,
        eState_IsPlaying = 6,
        eState_NumberOf = 7,
    };
    static constexpr int32_t c_iMaxEntries = 16;
    static constexpr int32_t c_iFreePlayerID = -1;
    static constexpr uint32_t c_auStateColours[eState_NumberOf] = {0xFF6060FFu, 0xFFFF6060u, 0xFFFFE060u, 0xFFFFE060u,
                                                                   0xFF60FF60u, 0xFF60FF60u, 0xFF60FF60u};

    // "UNKNOWN state" for a value outside the table.
    static const char* GetStateName(int32_t state);
    static bool IsValidState(int32_t state) { return state >= 0 && state < eState_NumberOf; }

    // The state texts from the language table (MessageServices.FindText).
    void LoadTextIDs();
    // Every entry free.
    void Reset();
    // A state of 0 frees the ID's entry; a new ID takes the first free entry
    // (none free: nothing is stored). A negative ID is reported.
    void SetStateByPlayerID(int32_t playerId, int32_t state);
    // 0 when the ID has no entry.
    int32_t GetStateForPlayer(int32_t playerId) const;
    // For the player list: the state's text and colour; an unknown ID shows
    // as state 0, a state outside the table as "UNKNOWN state" in state 0's
    // colour.
    void GetStateNameAndColForPlayer(std::u16string& text, uint32_t& colour, int32_t playerId) const;
    // Some entry is loading, syncing or fetching the snapshot.
    bool IsAnyClientLoading() const;
    // Entries with a player ID of 1 or more.
    int32_t GetNumPresentClients() const;

private:
    struct SEntry {
        int32_t m_iPlayerID = c_iFreePlayerID;
        int32_t m_iState = eState_NotPresent;
    };
    std::u16string m_astrStateTexts[eState_NumberOf];
    SEntry m_aEntries[c_iMaxEntries];
};

extern CClientStatus ClientStatus;
