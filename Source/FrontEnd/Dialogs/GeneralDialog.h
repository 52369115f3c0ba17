#pragma once
// The front end's one modal message box: messages queued by type from
// anywhere in the client wait first in, first out and are shown one at a
// time in the alert box "General"; each type fixes its sign, texts, buttons,
// icons, sound and what closing or each button does. Drawn over every
// screen and, through the in-match menu, over the match. Main thread only.
#include <cstdint>
#include <string>

struct QvAlertBoxType;
struct QvAlertBoxInst;
struct QvCheckBoxInst;

class CGeneralDialog {
public:
    static constexpr int32_t c_iQueueSize = 128;
    static constexpr int32_t c_iTitleSize = 64;
    static constexpr int32_t c_iTextSize = 512;
    static constexpr int32_t c_iReplayNameSize = 256;
    static constexpr int32_t c_iNumTypes = 41; // codes 1 to 40
    static constexpr uint32_t c_uNoMessageID = 0xFFFFFFFF;

    // Title, text and value of a waiting or shown message. Type 27 carries
    // the player id in the title's first 32 bits and the name after them;
    // type 6 the replay file the recorder had just written.
    struct SEntry {
        char16_t szTitle[c_iTitleSize] = {};
        char16_t szText[c_iTextSize] = {};
        uint32_t uValue = 0;
        char16_t szReplayName[c_iReplayNameSize] = {};
    };

    // Roles.
    bool Create();
    void Destroy();
    void Localise();
    void Relayout();
    void Process();
    void UpdateWidgets();
    void Render();

    // Queue functions.
    void QueueInformation(const char16_t* title, const char16_t* text);
    void QueueWarning(const char16_t* title, const char16_t* text);
    void QueueError(const char16_t* title, const char16_t* text);
    void QueueFatalError(const char16_t* title, const char16_t* text);
    void QueueKeepReplayQuestion();
    void QueueDeleteReplayQuestion();
    void QueueDeleteReplayIntegrityFileQuestion();
    void QueueReplayVersionNotice();
    void QueueInstallationError();
    void QueueLogOutQuestion();
    void QueueRedirectionNotice();
    void QueueSessionEndedNotice();
    void QueueStatisticsRefusedNotice();
    void QueueBrowserSecurityNotice();
    void QueuePremiumSpectateNotice();
    void QueuePremiumReplayNotice();
    void QueuePremiumItemNotice();
    void QueueNATWarning();
    void QueueCreateGameNATWarning();
    void QueueLeaveTeamQuestion(const char16_t* teamName);
    void QueueCloseTeamQuestion(const char16_t* teamName);
    void QueueEvictPlayerQuestion(uint32_t playerID, const char16_t* playerName);
    void QueuePlayerRankingsNotice();
    void QueueTeamRankingsNotice();
    void QueueAlreadyInGameSessionNotice();
    void QueueTournamentRulesQuestion(int32_t value);
    void QueueChallengeSoonNotice(const char16_t* opponentName);
    void QueueChallengeReadyNotice(const char16_t* opponentName, uint32_t gameID);
    void QueueChallengeWaitingQuestion(const char16_t* opponentName);
    void QueueChallengeStartingNotice(uint32_t gameID);
    void QueueIncomingMessage(const char16_t* sender, const char16_t* title, const char16_t* text, uint32_t messageID);
    void QueueRestoreDefaultBindingsQuestion();
    void QueueRestoreDefaultPhrasesQuestion();
    void QueueExitGameQuestion();

    // Appends a message (the entry copied when given); a full queue drops it.
    void Enqueue(int32_t type, const SEntry* entry);
    // The current message of that type goes without its action; with
    // alsoQueued every waiting one of that type too.
    void Cancel(int32_t type, bool alsoQueued);

    void OpenBuySubscriptionURL();
    void PlayErrorSound();

    int32_t CurrentType() const { return m_iCurrentType; }
    int32_t QueuedCount() const { return m_iQueued; }
    int32_t QueuedType(int32_t i) const { return m_aiQueueTypes[i]; }
    const SEntry& Current() const { return m_Current; }
    const SEntry& QueuedEntry(int32_t i) const { return m_aQueue[i]; }
    int32_t IncomingMessageCount() const { return m_iIncomingMessages; }
    QvAlertBoxInst* Alert() const { return m_pAlertInst; }
    QvCheckBoxInst* CheckBox() const { return m_pCheckBox; }

private:
    void Show(int32_t type, const SEntry& entry);
    // The row's action for the alert's result; false when the message stays.
    bool Act(int32_t result);
    void EnqueueText(int32_t type, const char16_t* title, const char16_t* text, uint32_t value = 0);
    bool IsLogInScreenCurrent() const;
    void OpenSettingURL(int32_t address, const char* opened, const char* name, bool& reported);
    void Quit(int32_t frames);

    QvAlertBoxType* m_pAlertType = nullptr;
    QvAlertBoxInst* m_pAlertInst = nullptr;
    QvCheckBoxInst* m_pCheckBox = nullptr;

    // Localised texts by type, and the spare ones.
    const char16_t* m_apHeadings[c_iNumTypes] = {};
    const char16_t* m_apTexts[c_iNumTypes] = {};
    const char16_t* m_apButtons[c_iNumTypes] = {};
    const char16_t* m_pExitGameInGameText = nullptr; // "NTABSWE"
    const char16_t* m_pContinueGoPremium = nullptr; // "UIABCOGPR"
    const char16_t* m_pIncomingMessageTitle = nullptr; // "SNABSN"

    char16_t m_szWork[c_iTextSize] = {};
    int32_t m_iCurrentType = 0;
    SEntry m_Current;
    int32_t m_aiQueueTypes[c_iQueueSize] = {};
    SEntry m_aQueue[c_iQueueSize];
    int32_t m_iQueued = 0;
    int32_t m_iIncomingMessages = 0;

    bool m_bBrowserSecurityReported = false;
    bool m_bDownloadReported = false;
    bool m_bBuySubscriptionReported = false;
};

extern CGeneralDialog GeneralDialog;

// The message boxes' look on an alert Type just made (frame, close button,
// signs, fonts, buttons, layout), the message text's inactive colour aside;
// false when a texture or sound cannot be loaded. Then an Inst's icons and
// label styles.
bool ApplyDialogSkin(QvAlertBoxType* type, uint32_t messageInactiveColour,
                     const char* frame = "UI/Component/LightBlueRoundedDialogBox_Opaque");
void ApplyDialogInstLook(QvAlertBoxInst* inst);
// Every message line right-justified in the right-to-left language, else left.
void RelayoutDialogLines(QvAlertBoxInst* inst);

// The waiting types in order, comma-separated; "none" when nothing waits.
std::string GeneralDialogQueueProbe();

// Fills what the dialogs answer to the settings, the replay recorder and the
// front-end loop's drawing.
void InstallDialogs();
