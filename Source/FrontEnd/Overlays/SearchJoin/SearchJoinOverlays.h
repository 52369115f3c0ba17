#pragma once
// Overlays 16 to 18, 20 and 21: a new chat room, the passwords of a private
// game and a private room, the room search and the buddy search. Input
// problems are warnings that leave the overlay open; the servers' answers
// close them through the screen manager. Main thread only.
#include <cstdint>

#include "FrontEnd/Overlays/SearchJoin/ModalOverlay.h"
#include "Shared/Seams/Seam.h"

struct QvCheckBoxInst;
struct QvHorizSpinnerInst;
struct QvStaticGraphInst;
struct QvVertScrollBarInst;

// The room search: which rooms of the chat room list match a text and a topic.
namespace RoomSearch {
constexpr int32_t c_iUnits = 32;
constexpr int32_t c_iMaxMatches = 50;
// Only A to Z change.
char16_t Lower(char16_t c);
// The name (at most 32 units) lower-cased contains the text lower-cased; an
// empty text is in every name.
bool NameMatches(const char16_t* name, const char16_t* text);
enum class EOutcome { Found, TooMany, NoneFound };
// Fills `out` with room indexes in list order; stops at 50 when a 51st matched.
EOutcome Find(const char16_t* text, int32_t topic, int32_t (&out)[c_iMaxMatches], int32_t& count);
} // namespace RoomSearch

struct SFindBuddyOverlayNeighbours {
    ZENTRO_SEAM_TABLE(FindBuddyOverlayNeighbours);
    // The buddy system dialog: asks the servers to add a found player.
    ZENTRO_SEAM(void(const char16_t* name), RequestAddBuddy);
};
extern SFindBuddyOverlayNeighbours FindBuddyOverlayNeighbours;

class CFindBuddyOverlay : public CModalOverlay {
public:
    static constexpr int32_t c_iRows = 10;
    static constexpr float c_fListX = 35, c_fListW = 278, c_fListTop = 115, c_fRowHeight = 19;
    CFindBuddyOverlay();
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

    // The results as the overlay reads them: at most 20; a name cut to 16 units.
    static int32_t ResultCount();
    static void ResultName(int32_t row, char16_t (&out)[17]);
    static bool IsOwnName(const char16_t* name);
    // A clicked row is selected unless out of the results or the own name.
    bool SelectRow(int32_t row);

    QvEditBoxInst* m_pName = nullptr;
    QvTextButtonInst* m_pSearch = nullptr;
    QvTextButtonInst* m_pCancel = nullptr;
    QvTextButtonInst* m_pAddBuddy = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    const char16_t* m_pszNone = nullptr;
    const char16_t* m_apszTips[4] = {};
};

class CFindChatRoomOverlay : public CModalOverlay {
public:
    static constexpr int32_t c_iRows = 8;
    static constexpr float c_fListX = 25, c_fListW = 446, c_fListTop = 158, c_fRowHeight = 18;
    CFindChatRoomOverlay();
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

    void Search();
    enum class EJoin { NoMatches, NoSelection, Full, Private, Join, SessionInUse };
    EJoin Join();

    QvEditBoxInst* m_pName = nullptr;
    QvHorizSpinnerInst* m_pTopic = nullptr;
    QvTextButtonInst* m_pSearch = nullptr;
    QvTextButtonInst* m_pCancel = nullptr;
    QvTextButtonInst* m_pJoin = nullptr;
    QvStaticGraphInst* m_apPanels[2] = {};
    QvStaticGraphInst* m_pHover = nullptr;
    QvStaticGraphInst* m_pSelection = nullptr;
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    int32_t m_iTopicFilter = 0; // kept between openings
    int32_t m_aiMatches[RoomSearch::c_iMaxMatches] = {};
    char16_t m_aszMatchNames[RoomSearch::c_iMaxMatches][RoomSearch::c_iUnits + 1] = {};
    int32_t m_iMatches = 0;
    const char16_t* m_apszTexts[8] = {};
    const char16_t* m_apszTips[5] = {};
};

// Overlays 17 and 18: a password and Join.
class CPasswordOverlay : public CModalOverlay {
public:
    struct SKeys {
        const char16_t *pszCancel, *pszJoin, *pszPassword, *pszWarningTitle, *pszWarningText;
        const char16_t *pszPasswordTip, *pszJoinTip, *pszCancelTip;
    };
    CPasswordOverlay(const SLook& look, const SKeys& keys, bool green, const char* name);
    bool Create();
    void Destroy();
    void Show();
    void Hide();
    void Localise();
    void Relayout() { ModalOverlayParts::ApplyPasswordMask(m_pPassword); }
    void Process();
    void UpdateToolTips();
    void Render();
    // Join with the box's text (not empty).
    virtual void Join(const char16_t* password) = 0;
    virtual ~CPasswordOverlay() = default;

    const SKeys m_Keys;
    const bool m_bGreenButtons;
    const char* const m_szName;
    QvEditBoxInst* m_pPassword = nullptr;
    QvTextButtonInst* m_pCancel = nullptr;
    QvTextButtonInst* m_pJoin = nullptr;
    const char16_t* m_apszTexts[5] = {};
};

class CJoinChatRoomPasswordOverlay : public CPasswordOverlay {
public:
    CJoinChatRoomPasswordOverlay();
    void Join(const char16_t* password) override;
};

class CJoinGamePasswordOverlay : public CPasswordOverlay {
public:
    CJoinGamePasswordOverlay();
    void Join(const char16_t* password) override;
};

class CNewChatRoomOverlay : public CModalOverlay {
public:
    static constexpr int32_t c_iNameUnits = 33, c_iPasswordUnits = 16;
    CNewChatRoomOverlay();
    bool Create();
    void Destroy();
    void Show();
    void Hide();
    void Localise();
    void Relayout() { ModalOverlayParts::ApplyPasswordMask(m_pPassword); }
    void Process();
    void UpdateToolTips();
    void UpdateWidgets();
    void Render();

    QvEditBoxInst* m_pName = nullptr;
    QvHorizSpinnerInst* m_pTopic = nullptr;
    QvCheckBoxInst* m_pPrivate = nullptr;
    QvEditBoxInst* m_pPassword = nullptr;
    QvTextButtonInst* m_pCancel = nullptr;
    QvTextButtonInst* m_pCreate = nullptr;
    QvStaticGraphInst* m_pPanel = nullptr;
    int32_t m_iTopic = 1; // kept between openings; 1 or 2
    const char16_t* m_apszTips[7] = {};
};

extern CFindBuddyOverlay FindBuddyOverlay;
extern CFindChatRoomOverlay FindChatRoomOverlay;
extern CJoinChatRoomPasswordOverlay JoinChatRoomPasswordOverlay;
extern CJoinGamePasswordOverlay JoinGamePasswordOverlay;
extern CNewChatRoomOverlay NewChatRoomOverlay;

// Fills the five overlays' records.
void InstallSearchJoinOverlays();
