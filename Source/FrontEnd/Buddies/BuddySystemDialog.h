#pragma once
// The modal alert through which every step of the buddy and ignore lists is
// asked or told: requests wait in a queue of their own and open one a frame
// after the one before closed; the buttons queue the buddy operations.
// Driven by the screen manager like a bar (no overlay id). Main thread only.
#include <cstdint>

struct QvAlertBoxType;
struct QvAlertBoxInst;

class CBuddySystemDialog {
public:
    static constexpr int32_t c_iQueueSize = 128;
    static constexpr int32_t c_iNameUnits = 16;
    static constexpr int32_t c_iMessageUnits = 256;
    static constexpr int32_t c_iNumTypes = 14; // 1 to 13

    struct SRequest {
        int32_t iType = 0;
        char16_t szName[c_iNameUnits + 1] = {};
        int32_t iPlayerID = -1;
    };

    // What a closing result does: the operations queued, in order, and
    // whether the dialog closes and the list selection is cleared.
    enum EOperation : int32_t {
        eOp_None,
        eOp_RequestingAddBuddy,
        eOp_AcceptBuddyRequest,
        eOp_DeclineBuddyRequest,
        eOp_AddingBuddy,
        eOp_AcknowledgingRejection,
        eOp_AddingIgnore,
        eOp_RemovingBuddy,
        eOp_RemovingIgnore,
    };
    struct SOutcome {
        bool bCloses = false;
        bool bClearsSelection = false;
        EOperation aOps[2] = {eOp_None, eOp_None};
    };
    // The result table: type 1..13, result -1 (closed), 0 or 1 (a button);
    // anything else stays open.
    static SOutcome Outcome(int32_t type, int32_t result);

    bool Create();
    void Destroy();
    void Localise();
    void Relayout();
    void Process();
    void UpdateWidgets();
    void Render();

    // Appends the request (the name cut to 16 units); a full queue drops it
    // with a general-dialog error.
    void Queue(int32_t type, const char16_t* name, int32_t playerId = -1);
    void QueueAddBuddyQuestion(const char16_t* name) { Queue(1, name); }
    void QueueRequestBuddyAgainQuestion(const char16_t* name) { Queue(2, name); }
    void QueueRequestSentNotice(const char16_t* name) { Queue(3, name); }
    void QueueAlreadyListedNotice(const char16_t* name) { Queue(4, name); }
    void QueueBuddyRequestQuestion(const char16_t* name, int32_t id) { Queue(5, name, id); }
    void QueueRequestAcceptedNotice(const char16_t* name, int32_t id) { Queue(6, name, id); }
    void QueueRequestDeclinedNotice(const char16_t* name, int32_t id) { Queue(7, name, id); }
    void QueueIgnoreQuestion(const char16_t* name) { Queue(8, name); }
    void QueueIgnoreBuddyQuestion(const char16_t* name) { Queue(9, name); }
    void QueueUnignoreAndAddQuestion(const char16_t* name) { Queue(10, name); }
    void QueueRemoveBuddyQuestion(const char16_t* name) { Queue(11, name); }
    void QueueRemoveIgnoreQuestion(const char16_t* name) { Queue(12, name); }
    void QueueLocateBuddyNotice(const char16_t* name) { Queue(13, name); }

    // Nothing for an empty name or the user's own (case ignored); a name
    // neither listed nor ignored is asked for at once, else type 4.
    void RequestAddBuddy(const char16_t* name);
    void PlayOpenSound();

    bool IsOpen() const { return m_Current.iType != 0; }
    const SRequest& Current() const { return m_Current; }
    int32_t QueuedCount() const { return m_iQueued; }
    const SRequest& Queued(int32_t i) const { return m_aQueue[i]; }
    const char16_t* Message() const { return m_szMessage; }
    QvAlertBoxInst* Alert() const { return m_pAlertInst; }

private:
    void Open();
    void FormatMessage();
    void Apply(const SOutcome& outcome);

    QvAlertBoxType* m_pAlertType = nullptr;
    QvAlertBoxInst* m_pAlertInst = nullptr;
    SRequest m_Current;
    SRequest m_aQueue[c_iQueueSize];
    int32_t m_iQueued = 0;
    char16_t m_szMessage[c_iMessageUnits] = {};
    const char16_t* m_apszHeadings[2] = {};
    const char16_t* m_apszFormats[c_iNumTypes + 4] = {};
    const char16_t* m_apszButtons[7] = {};
};

extern CBuddySystemDialog BuddySystemDialog;
