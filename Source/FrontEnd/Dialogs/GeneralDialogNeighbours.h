#pragma once
// What the general dialog, the NAT test dialog and the resolution test
// dialog ask of the front-end modules and services built beside them, one
// entry per call, a section per owner; each owner fills its section when it
// installs itself. Unfilled, an entry does nothing and answers zero, false
// or empty (a creation then fails, so the dialogs never run half made).
#include <cstdint>
#include <string>

#include "Shared/Seams/Seam.h"

struct QvCheckBoxInst;
struct QvDialogBoxInst;
struct QvStaticGraphInst;
struct QvStaticTextInst;
struct QvTextButtonInst;

struct SGeneralDialogNeighbours {
    ZENTRO_SEAM_TABLE(GeneralDialogNeighbours);

    // Screen manager: the main screen id (1 log-in, 3 lobby, 6 my team, 10
    // half time, 11 full time), the game-session flag and its game, and the
    // switches.
    ZENTRO_SEAM(int32_t(), MainScreen);
    ZENTRO_SEAM(bool(), IsInGameSession);
    ZENTRO_SEAM(uint32_t(), GameSessionID);
    ZENTRO_SEAM(void(), GoToLobbyScreen);
    ZENTRO_SEAM(void(), GoToMyTeamScreen);

    // UI component factory: the clones the dialogs hold.
    ZENTRO_SEAM(bool(float x, float y, float labelWidth, QvCheckBoxInst*& out), CreateRightLabelledCheckBox);
    ZENTRO_SEAM(bool(QvDialogBoxInst* parent, float x, float y, float width, QvStaticTextInst*& out),
                CreateNormalWhiteStaticText);

    // Icon manager: menu icon 1 to 94 (0 none) on a graph or a button label.
    ZENTRO_SEAM(void(QvStaticGraphInst* graph, int32_t icon), SetStaticGraphIcon);
    ZENTRO_SEAM(void(QvTextButtonInst* button, int32_t icon), SetButtonIcon);

    // Shared UI assets: "UI/GeneralMessage" and "UI/ErrorMessage" from their
    // start at the user-interface volume.
    ZENTRO_SEAM(void(), PlayGeneralMessageSound);
    ZENTRO_SEAM(void(), PlayErrorMessageSound);

    // Language bar: the interface language's index (13 right to left).
    ZENTRO_SEAM(int32_t(), LanguageIndex);

    // Menu bar.
    ZENTRO_SEAM(void(), PerformLogOutProcess);

    // My-team screen's challenges tab: showing the current challenges, and
    // selecting it so.
    ZENTRO_SEAM(bool(), IsShowingCurrentChallenges);
    ZENTRO_SEAM(void(), ShowCurrentChallenges);

    // Game lists, game-replays, replay-integrity and tournaments screens.
    ZENTRO_SEAM(void(), JoinSelectedGameAsSpectator);
    ZENTRO_SEAM(void(), PlaySelectedReplay);
    ZENTRO_SEAM(void(), DeleteSelectedReplay);
    ZENTRO_SEAM(void(), DeleteSelectedReplayIntegrityFile);
    ZENTRO_SEAM(void(), JoinSelectedTournament);

    // Controls and quick-chat options tabs.
    ZENTRO_SEAM(void(), RestoreDefaultBindings);
    ZENTRO_SEAM(void(), RestoreDefaultPhrases);

    // System options tab: its remembered display settings and its controls.
    ZENTRO_SEAM(void(bool& fullScreen, bool& antiAliasing, int32_t& modeIndex), RememberedDisplaySettings);
    ZENTRO_SEAM(void(bool fullScreen, bool antiAliasing, int32_t modeIndex), RememberDisplaySettings);
    ZENTRO_SEAM(void(bool fullScreen, bool antiAliasing, int32_t modeIndex), ShowDisplaySettings);

    // Pre-game screen: the start deadline (a system frame) and whether the
    // local user holds a shirt in that game.
    ZENTRO_SEAM(void(int32_t frame), SetStartDeadline);
    ZENTRO_SEAM(bool(uint32_t gameID), HoldsShirtInGame);

    // In-match menu: a match is running, and leaving it.
    ZENTRO_SEAM(bool(), IsMatchRunning);
    ZENTRO_SEAM(void(), LeaveCurrentMatch);

    // Online services: the server operations and what the log-in gave.
    ZENTRO_SEAM(void(), QueueLeavingTeam);
    ZENTRO_SEAM(void(), QueueClosingTeam);
    ZENTRO_SEAM(void(uint32_t playerID, const char16_t* playerName), QueueEvictingPlayerFromTeam);
    ZENTRO_SEAM(void(uint32_t messageID), QueueMarkingMessageAsRead);
    ZENTRO_SEAM(void(), QueueRefreshingCurrentGameList);
    ZENTRO_SEAM(int32_t(), FreeSpectatorJoinsLeft);
    ZENTRO_SEAM(int32_t(), FreeReplayViewsLeft);
    ZENTRO_SEAM(std::u16string(), RedirectionAddress);
    // The game just joined or created runs on a dedicated server.
    ZENTRO_SEAM(bool(), IsJoinedGameDedicated);
};

extern SGeneralDialogNeighbours GeneralDialogNeighbours;
