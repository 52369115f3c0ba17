#pragma once
// Overlays 22 to 24: the manager invites a player into the team with a
// message; an invitation received from a team, accepted or declined with a
// reply; a player's answer to the own team's invitation. The received ones
// arrive at any time from the team manager's listeners, wait in queues of
// 64 and show one at a time while nothing else is open (invitations also
// wait out the pre-game and a match). Main thread only.
#include <cstdint>
#include <random>

#include "FrontEnd/Overlays/SearchJoin/ModalOverlay.h"

struct QvRichEditBoxInst;
struct QvStaticTextInst;
struct QvVertDividerInst;

// An invitation as read from its 621-byte record, every text terminated
// within its field.
struct SInvitation {
    static constexpr uint32_t c_uBytes = 621, c_uDetailsBytes = 107;
    uint8_t uFirst = 0, uSecond = 0;
    uint8_t abDetails[c_uDetailsBytes] = {}; // copied whole
    int32_t iTeamID = -1, iSecondID = -1;
    char16_t szPlayer[17] = {};
    char acSponsoredCode[3] = {};
    char16_t szTeam[25] = {};
    char acCountry[3] = {};
    bool bEmblem = false;
    char16_t szMessage[257] = {};
    // False for any other length.
    static bool Read(const uint8_t* data, uint32_t length, SInvitation& out);
};

// A player's answer, from its 551-byte record.
struct SInviteDecision {
    static constexpr uint32_t c_uBytes = 551;
    char16_t szPlayer[17] = {};
    bool bAccepted = false;
    char16_t szMessage[257] = {};
    static bool Read(const uint8_t* data, uint32_t length, SInviteDecision& out);
};

// A first-in, first-out queue of 64 records for one of the received overlays.
template <class TRecord>
struct TRecordQueue {
    static constexpr int32_t c_iSize = 64;
    TRecord aRecords[c_iSize];
    int32_t iCount = 0;
    // The record read from its bytes and appended; false when it cannot be
    // read or (with the error dialog) the queue is full.
    bool Enqueue(const uint8_t* data, uint32_t length, const char16_t* fullTitle, const char16_t* fullText);
    // While no overlay and no quick menu is open and none is current, the
    // oldest becomes current, its message in the box, and its overlay shows.
    void ShowNext(bool& current, TRecord& out, QvRichEditBoxInst* box, int32_t overlay);
};

class CInvitePlayerToJoinTeamOverlay : public CModalOverlay {
public:
    static constexpr int32_t c_iMessageUnits = 256;
    CInvitePlayerToJoinTeamOverlay();
    bool Create();
    void Destroy();
    void Show();
    void Hide();
    void Localise();
    void Relayout() {}
    void Process();
    void UpdateToolTips();
    void Render();

    // The buddy quick menu names the player before it opens the overlay.
    void SetPlayer(int32_t playerId, const char16_t* name, const char* countryCode);

    QvVertDividerInst* m_pDivider = nullptr;
    QvRichEditBoxInst* m_pMessage = nullptr;
    QvTextButtonInst* m_pCancel = nullptr;
    QvTextButtonInst* m_pInvite = nullptr;
    int32_t m_iPlayerID = -1;
    char16_t m_szPlayer[17] = {};
    char m_acCountry[3] = {'x', 'x', 0};
    const char16_t* m_apszTexts[4] = {};
};

class CPlayerInvitationToJoinTeamOverlay : public CModalOverlay {
public:
    CPlayerInvitationToJoinTeamOverlay();
    bool Create();
    void Destroy();
    void Show();
    void Hide();
    void Localise();
    void Relayout() {}
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    // A record from the invitation listener; refused (false) when it is not
    // 621 bytes or the queue is full.
    bool Enqueue(const uint8_t* data, uint32_t length);
    // In a game's pre-game or match the invitations wait.
    static bool IsHeld();
    void Respond(bool accept);

    QvVertDividerInst* m_pDivider = nullptr;
    QvRichEditBoxInst* m_pMessage = nullptr;
    QvRichEditBoxInst* m_pReply = nullptr;
    QvTextButtonInst* m_pAccept = nullptr;
    QvTextButtonInst* m_pDecline = nullptr;
    QvStaticTextInst* m_apLabels[3] = {};
    bool m_bCurrent = false;
    SInvitation m_Current;
    TRecordQueue<SInvitation> m_Queue;
    const char16_t* m_apszTips[3] = {};
    // The stars' points: drawn apart from the match's sequence.
    uint32_t m_uStarSeed = 0x5EED;
};

class CPlayerDecisionToJoinTeamOverlay : public CModalOverlay {
public:
    CPlayerDecisionToJoinTeamOverlay();
    bool Create();
    void Destroy();
    void Show();
    void Hide();
    void Localise();
    void Relayout() {}
    void Process();
    void UpdateToolTips() {}
    void UpdateWidgets();
    void Render();

    bool Enqueue(const uint8_t* data, uint32_t length);

    QvVertDividerInst* m_pDivider = nullptr;
    QvRichEditBoxInst* m_pMessage = nullptr;
    QvTextButtonInst* m_pOk = nullptr;
    bool m_bCurrent = false;
    SInviteDecision m_Current;
    TRecordQueue<SInviteDecision> m_Queue;
    const char16_t* m_apszTexts[3] = {};
};

extern CInvitePlayerToJoinTeamOverlay InvitePlayerToJoinTeamOverlay;
extern CPlayerInvitationToJoinTeamOverlay PlayerInvitationToJoinTeamOverlay;
extern CPlayerDecisionToJoinTeamOverlay PlayerDecisionToJoinTeamOverlay;

// The three records and the team manager's two listeners.
void InstallInvitationOverlays();
