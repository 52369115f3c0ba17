#pragma once
// What the my player and my team screens share: the buy-dollars button's
// cool-down and blink, the level-up bar's fill, the premium badge's fade,
// the tabs a later change fills, and what they ask of the pre-game and the
// match. Main thread only.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct QvDialogBoxInst;
struct QvTextButtonInst;

struct SMyScreensNeighbours {
    ZENTRO_SEAM_TABLE(MyScreensNeighbours);
    // The client is in a game session, and its game's challenge id (0: none).
    ZENTRO_SEAM(bool(), IsInGameSession);
    ZENTRO_SEAM(int32_t(), CurrentChallengeID);
    // PreGameScreen::ExitPreGame.
    ZENTRO_SEAM(void(), ExitPreGame);
    // The committed avatar item ids sent to the game for the user's slot.
    ZENTRO_SEAM(void(), SendCommittedAvatarToGame);
    // The preview's meshes, textures and kit from the user's avatar (team:
    // the team kit tab's current kit).
    ZENTRO_SEAM(void(bool team), PrepareAvatarPreview);
    // The avatar tabs' change: these parts of the preview composed again
    // (CUIPlayerAvatar::EPart).
    ZENTRO_SEAM(void(uint32_t parts), RefreshAvatarPreview);
    // The team screen's preview and kit: the preview hidden at once, the
    // unsaved kit choices dropped (CPlayerKit::ApplyTeamKitItemsFromInventory),
    // the challenges tab's refresh countdown.
    ZENTRO_SEAM(void(), HideAvatarPreviewAtOnce);
    ZENTRO_SEAM(void(), ApplyTeamKitItemsFromInventory);
    ZENTRO_SEAM(void(int32_t frames), SetChallengesRefreshCountdown);
    // The player levels overlay shows this level (rank type and step).
    ZENTRO_SEAM(void(int32_t rankType, int32_t step), SetPlayerLevelsOverlayLevel);
    // The buddy quick menu "My Team Players" at (x, y) for entry 0 of chat
    // view 0, where the players tab wrote the member.
    ZENTRO_SEAM(void(float x, float y), OpenTeamMemberMenu);
};
extern SMyScreensNeighbours MyScreensNeighbours;

// The buy-dollars button: acts only after more than 200 frames since it last
// acted (the first press after start-up at once), and blinks while the
// balance is 0 or less.
struct SBuyDollarsButton {
    static constexpr int32_t c_iCoolDown = 200;
    static constexpr int32_t c_iFlashPeriod = 51;
    static constexpr int32_t c_iFlashFrom = 25;

    int32_t m_iSinceActed = 300;
    int32_t m_iFlash = 0;
    bool m_bMissingReported = false;

    // A press: true when it may act (the counter then starts again).
    bool TakePress();
    // Once a frame: the counter and the blink; true while the button shows
    // its selected texture for the blink.
    bool Tick(int32_t balance);
    // Opens the address (or reports it missing once); `screen` names the
    // screen in the report.
    void Open(const char* screen);
};

// The fill of the level-up bar at these earnings (0 to 1); negative at the
// top level, which has no bar.
float LevelUpFill(int64_t earnings);

// The premium badge after a log-in: the countdown falls each frame while the
// player is premium; at 176 the stamp sounds, below it the badge shows at
// alpha countdown + 80.
struct SPremiumBadge {
    static constexpr int32_t c_iStartFrames = 220;
    static constexpr int32_t c_iStampFrame = 176;
    static constexpr int32_t c_iMinAlpha = 80;

    int32_t m_iCountdown = 0;

    struct SStep {
        bool bVisible;
        bool bStamp;
        uint32_t uColour;
    };
    SStep Step(bool premium);
};

// The tab and buy-dollars buttons show the selected texture for the current
// tab and the blinks, which is also what a press shows: the presses are
// taken right after the dialog's update, with the shown selections cleared
// before it, so a lit button never reads as pressed.
struct STabButtonPresses {
    static constexpr int32_t c_iMaxTabs = 5;
    bool m_abTabs[c_iMaxTabs] = {};
    bool m_bBuyDollars = false;
    QvTextButtonInst* m_apLit[c_iMaxTabs + 1] = {};

    void Update(QvDialogBoxInst* dialog, QvTextButtonInst* const* tabs, int32_t count, QvTextButtonInst* buy);
    // The current tab's button, another lit one (-1 none) and the lit buy button (null none).
    void ShowSelection(QvTextButtonInst* const* tabs, int32_t count, int32_t current, int32_t alsoLit,
                       QvTextButtonInst* buy);
};

// A tab whose roles a later change fills.
struct CEmptyTab {
    bool Create() { return true; }
    void Destroy() {}
    void Show() {}
    void Hide() {}
    void Localise() {}
    void Animate() {}
    void Process() {}
    void UpdateToolTips() {}
    void UpdateWidgets() {}
    void Render() {}
};

// Copies server text into a buffer of `units`, cut and terminated there.
void CopyCut(char16_t* to, int32_t units, const char16_t* from);
