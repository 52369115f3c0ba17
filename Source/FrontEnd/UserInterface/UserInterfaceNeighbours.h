#pragma once
// What the front end's driver asks of the front-end modules built after it,
// one entry per call, a section per owner; each owner fills its section in
// InstallUserInterface. Unfilled, an entry does nothing and answers true
// where a creation is asked, so the loop runs bare.
#include <cstdint>
#include <string>

#include "Shared/Seams/Seam.h"

struct SUserInterfaceNeighbours {
    ZENTRO_SEAM_TABLE(UserInterfaceNeighbours);

    // Match driver and its records: the in-match message pool, the replay
    // buffers, the state-record history and the integrity records; the
    // power-up textures; the two sides' default display names; the world.
    ZENTRO_SEAM(bool(), AllocateMatchRecords);
    ZENTRO_SEAM(void(), ReleaseMatchRecords);
    ZENTRO_SEAM(bool(), CreatePowerUpTextures);
    ZENTRO_SEAM(void(), ReleasePowerUpTextures);
    ZENTRO_SEAM(void(), SetDefaultSideNames);
    ZENTRO_SEAM(bool(), PrepareWorld);
    ZENTRO_SEAM(void(), ReleaseMatchDriver);

    // Debug display: its font and line batches, the profiling timers.
    ZENTRO_SEAM(bool(), CreateDebugDisplay);
    ZENTRO_SEAM(void(), ReleaseDebugDisplay);
    ZENTRO_SEAM(bool(), CreateProfilingTimers);
    ZENTRO_SEAM(void(), ReleaseProfilingTimers);

    // Screen manager.
    ZENTRO_SEAM(bool(), CreateScreens);
    ZENTRO_SEAM(void(), DestroyScreens);
    ZENTRO_SEAM(void(), FadeIn);
    ZENTRO_SEAM(void(), GoToLogInScreen);
    ZENTRO_SEAM(void(), Animate);
    ZENTRO_SEAM(void(), Process);
    ZENTRO_SEAM(void(), UpdateToolTips);
    ZENTRO_SEAM(void(), UpdateWidgets);
    ZENTRO_SEAM(void(), Render);
    ZENTRO_SEAM(int32_t(), MainScreen);
    ZENTRO_SEAM(void(), ShowHalfTimeScreen);
    ZENTRO_SEAM(void(), LeaveHalfTimeScreen);
    ZENTRO_SEAM(void(), ShowFullTimeScreen);
    ZENTRO_SEAM(void(), LeaveFullTimeScreen);
    ZENTRO_SEAM(void(int32_t frames, float y), SlideLogo);
    // Set while no modal dialog is up: lists take the mouse only then.
    ZENTRO_SEAM(bool(), IsNoModalDialog);
    ZENTRO_SEAM(void(), CloseAllOverlays);
    // Hides the news, lobby, chat, my-player, my-team, tournaments, rankings
    // and options screens.
    ZENTRO_SEAM(void(), HideMainScreens);
    ZENTRO_SEAM(bool(), RenderEnterGameScreen);
    ZENTRO_SEAM(void(int32_t screen), SetMainScreen);
    ZENTRO_SEAM(void(uint32_t milliseconds), SetLastStatisticsRefresh);

    // Half-time and full-time screens: the frames their countdown has left.
    ZENTRO_SEAM(int32_t(), HalfTimeCountdown);
    ZENTRO_SEAM(int32_t(), FullTimeCountdown);

    // Log-in screen and language bar.
    ZENTRO_SEAM(void(), HideLogInScreen);
    ZENTRO_SEAM(void(), HideLanguageBar);

    // Menu backgrounds and UI effects.
    ZENTRO_SEAM(bool(), CreateGoldenGlitter);
    ZENTRO_SEAM(void(), ReleaseGoldenGlitter);
    ZENTRO_SEAM(bool(), CreateMouseFootball);
    ZENTRO_SEAM(void(), ReleaseMouseFootball);
    // By the pointer's movement of the frame.
    ZENTRO_SEAM(void(float dx, float dy), SpinMouseFootball);
    ZENTRO_SEAM(void(), RenderMouseFootball);
    ZENTRO_SEAM(bool(), CreateMenuBackground);
    ZENTRO_SEAM(void(), ReleaseMenuBackground);
    ZENTRO_SEAM(bool(), CreateGoldenStars);
    ZENTRO_SEAM(void(), ReleaseGoldenStars);
    ZENTRO_SEAM(void(), ClearGoldenStars);
    ZENTRO_SEAM(void(), AnimateMenuBackground);
    ZENTRO_SEAM(void(), RenderMenuBackground);
    ZENTRO_SEAM(void(), MoveGoldenStars);
    ZENTRO_SEAM(void(), RenderGoldenStars);

    // Shared UI helpers: the UI glyph font, the icons, the shared assets.
    ZENTRO_SEAM(bool(), CreateUIGlyphFont);
    ZENTRO_SEAM(void(), ReleaseUIGlyphFont);
    ZENTRO_SEAM(void(), RenderUIFontText);
    ZENTRO_SEAM(bool(), CreateIcons);
    ZENTRO_SEAM(void(), DestroyIcons);
    ZENTRO_SEAM(bool(), CreateUICommon);
    ZENTRO_SEAM(void(), DestroyUICommon);
    ZENTRO_SEAM(bool(), LoadAllLocalisedTextures);
    ZENTRO_SEAM(void(), RelayoutAll);
    ZENTRO_SEAM(void(), LocaliseAllTexts);
    ZENTRO_SEAM(void(), PlayMovedCursorSound);
    ZENTRO_SEAM(void(), PlayEnterGameSound);
    ZENTRO_SEAM(void(), PlaySwipeSound);
    ZENTRO_SEAM(void(), PlayAppearSound);

    // The list cells' pictures: a menu icon (1 to 94), a country's flag by
    // its two-letter code and a player level's badge (0 to 5, 20 x 20).
    ZENTRO_SEAM(void(int32_t icon, float x, float y, float width, float height, int32_t alpha), DrawMenuIcon);
    ZENTRO_SEAM(void(float x, float y, float width, float height, int32_t alpha, const char* country), DrawCountryFlag);
    ZENTRO_SEAM(void(float x, float y, int32_t alpha, int32_t level), DrawPlayerLevelBadge);

    // Leaderboard ticker.
    ZENTRO_SEAM(bool(), CreateTicker);
    ZENTRO_SEAM(void(), ReleaseTicker);
    ZENTRO_SEAM(void(), BuildTickerSegments);

    // Advertising.
    ZENTRO_SEAM(bool(), CreateBannerTexture);
    ZENTRO_SEAM(void(), ReleaseBannerTexture);
    ZENTRO_SEAM(bool(), InitMovieSurfaces);
    ZENTRO_SEAM(bool(), CheckDefaultAdFiles);
    ZENTRO_SEAM(void(), RenderBannerAdDebug);
    ZENTRO_SEAM(void(), RenderMovieAdDebug);
    ZENTRO_SEAM(void(int32_t frames), SetAdRefreshInterval);
    ZENTRO_SEAM(void(int32_t frames), SetReportInterval);
    // The ad manager's content of a named slot, the slot's current ad, and
    // the front-end banner surface that shows it.
    ZENTRO_SEAM(void(const char* slot, int32_t value), LoadAdContent);
    ZENTRO_SEAM(void(const char* slot), ReleaseAdContent);
    ZENTRO_SEAM(int32_t(const char* slot), GetActiveAdIDForSlot);
    ZENTRO_SEAM(void(int32_t adId), SetBannerAdID);
    ZENTRO_SEAM(void(), FillBannerTexture);
    ZENTRO_SEAM(void(), MeasureBannerVisibility);
    ZENTRO_SEAM(void(), UpdateAdReporter);

    // Dialogs, drawn above the screens.
    ZENTRO_SEAM(void(), PrepareNatTestDialog);
    ZENTRO_SEAM(void(), RenderDialogs);
    // The general dialog's buy-subscription page, and whether each modal
    // dialog is up.
    ZENTRO_SEAM(void(), OpenBuySubscriptionURL);
    ZENTRO_SEAM(bool(), IsGeneralDialogShown);
    ZENTRO_SEAM(bool(), IsBuddySystemDialogOpen);
    ZENTRO_SEAM(bool(), IsResolutionTestDialogOpen);

    // Server-operation queue: its activity icon and display state.
    ZENTRO_SEAM(bool(), CreateActivityIcon);
    ZENTRO_SEAM(void(), ReleaseActivityIcon);
    ZENTRO_SEAM(void(), ResetQueueDisplay);
    ZENTRO_SEAM(void(), RenderActivityIcon);

    // The log-in screen's version line: "UITVER" formatted with the
    // program's version; whether integrity snapshots are being recorded.
    ZENTRO_SEAM(std::u16string(), VersionLine);
    ZENTRO_SEAM(bool(), IsReplayIntegrityRecording);

    // What the front-end harness shows of the screens, overlays, dialogs and
    // the queue, as text.
    ZENTRO_SEAM(std::string(), ProbeScreen);
    ZENTRO_SEAM(std::string(), ProbeOverlay);
    ZENTRO_SEAM(std::string(), ProbePreGame);
    ZENTRO_SEAM(std::string(), ProbeDialog);
    ZENTRO_SEAM(std::string(), ProbeQueue);

    // Session and master link.
    ZENTRO_SEAM(int32_t(), SessionId);
    ZENTRO_SEAM(bool(), IsMasterConnected);
    // The server-operation queue: its processing, its display, the
    // statistics refresh request (operation 14); the player's account.
    ZENTRO_SEAM(void(), ProcessServerOperations);
    // An operation runs or ended less than ten frames ago: no screen input.
    ZENTRO_SEAM(bool(), IsServerOperationBusy);
    ZENTRO_SEAM(void(), UpdateServerOperationDisplay);
    ZENTRO_SEAM(void(), QueueRefreshingUserStatistics);
    ZENTRO_SEAM(bool(), IsPremium);
    // The lengths of the current game list and of the chat-room list.
    ZENTRO_SEAM(int32_t(), NumberOfGames);
    ZENTRO_SEAM(int32_t(), NumberOfChatRooms);
    // The name of the game being joined (the entering-game screen's title).
    ZENTRO_SEAM(const char16_t*(), JoinedGameName);
    // The entering-game screen's sides: a side's display name, its shirt
    // icon centred on x with its top at y (the shirt textures made first in
    // replay playback), and the mode icon's choice in online mode.
    ZENTRO_SEAM(const char16_t*(int32_t side), SideName);
    ZENTRO_SEAM(void(), GenerateShirtButtonTextures);
    ZENTRO_SEAM(void(float centreX, float y, int32_t side), RenderShirtIcon);
    ZENTRO_SEAM(bool(), IsHostingDedicatedGame);
    ZENTRO_SEAM(bool(), IsOpponentTeamSelected);

    // The match: its joined-late flag and the shoot-out's texts.
    ZENTRO_SEAM(bool(), IsJoinedLate);
    ZENTRO_SEAM(void(), LocaliseShootoutTexts);

    // Language-wide localising, layout and localised textures, each call to
    // the module that owns the texts.
    ZENTRO_SEAM(int32_t(), LanguageIndex);
    ZENTRO_SEAM(void(bool rightToLeft), SetUIGlyphFontRightToLeft);
    ZENTRO_SEAM(void(bool rightToLeft), SetBootCampOverlayJustification);
    ZENTRO_SEAM(void(), LocaliseAvatarPreview);
    ZENTRO_SEAM(void(), RelayoutAvatarPreview);
    // The two sides' display names ("LTTNRT", "LTTNBT") and the kit texts.
    ZENTRO_SEAM(void(), LocaliseSideNames);
    ZENTRO_SEAM(void(), LocaliseKitTexts);
    ZENTRO_SEAM(void(), LocaliseScreens);
    ZENTRO_SEAM(void(), RelayoutScreens);
    ZENTRO_SEAM(bool(), LoadScreenLocalisedTextures);
    ZENTRO_SEAM(void(), LocaliseServerOperations);
    ZENTRO_SEAM(void(), LocaliseInstantMessages);
    ZENTRO_SEAM(void(), LocaliseChatRoom);
    ZENTRO_SEAM(void(), LocaliseChatRoomTopics);
    ZENTRO_SEAM(void(), LoadGameRuleTextIDs);
    ZENTRO_SEAM(void(), LocaliseWeatherTexts);
    ZENTRO_SEAM(void(), LocaliseStadiumTexts);
    ZENTRO_SEAM(void(), LocaliseMatchOverlays);
    ZENTRO_SEAM(void(), LocaliseTicker);
    ZENTRO_SEAM(bool(), LoadTickerLocalisedTextures);
    ZENTRO_SEAM(bool(), LoadShirtEmblems);
    ZENTRO_SEAM(const char16_t*(), FirstQuickChatPhrase);
    ZENTRO_SEAM(void(), LoadQuickChatPhrases);
    ZENTRO_SEAM(void(), ShowQuickChatSetup);
    // Read from the open language file of the item folder.
    ZENTRO_SEAM(void(), LoadPlayerItemNames);
    ZENTRO_SEAM(void(), LoadTeamItemNames);
};

extern SUserInterfaceNeighbours UserInterfaceNeighbours;
