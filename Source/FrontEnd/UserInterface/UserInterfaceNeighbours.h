#pragma once
// What the front end's driver asks of the front-end modules built after it,
// one entry per call, a section per owner; each owner fills its section in
// InstallUserInterface. Unfilled, an entry does nothing and answers true
// where a creation is asked, so the loop runs bare.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SUserInterfaceNeighbours {
    ZENTRO_SEAM_TABLE(UserInterfaceNeighbours);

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

    // Half-time and full-time screens: the frames their countdown has left.
    ZENTRO_SEAM(int32_t(), HalfTimeCountdown);
    ZENTRO_SEAM(int32_t(), FullTimeCountdown);

    // Log-in screen and language bar.
    ZENTRO_SEAM(void(), HideLogInScreen);
    ZENTRO_SEAM(void(), HideLanguageBar);

    // Menu backgrounds and UI effects.
    ZENTRO_SEAM(void(), AnimateMenuBackground);
    ZENTRO_SEAM(void(), RenderMenuBackground);
    ZENTRO_SEAM(void(), MoveGoldenStars);
    ZENTRO_SEAM(void(), RenderGoldenStars);

    // Shared UI assets.
    ZENTRO_SEAM(void(), PlayMovedCursorSound);
    ZENTRO_SEAM(void(), PlayEnterGameSound);
    ZENTRO_SEAM(void(), PlaySwipeSound);
    ZENTRO_SEAM(void(), PlayAppearSound);

    // The list cells' pictures: a menu icon (1 to 94), a country's flag by
    // its two-letter code and a player level's badge (0 to 5, 20 x 20).
    ZENTRO_SEAM(void(int32_t icon, float x, float y, float width, float height, int32_t alpha), DrawMenuIcon);
    ZENTRO_SEAM(void(float x, float y, float width, float height, int32_t alpha, const char* country), DrawCountryFlag);
    ZENTRO_SEAM(void(float x, float y, int32_t alpha, int32_t level), DrawPlayerLevelBadge);

    // Advertising.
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
    ZENTRO_SEAM(void(), RenderDialogs);
    // The general dialog's buy-subscription page, and whether each modal
    // dialog is up.
    ZENTRO_SEAM(void(), OpenBuySubscriptionURL);
    ZENTRO_SEAM(bool(), IsGeneralDialogShown);
    ZENTRO_SEAM(bool(), IsBuddySystemDialogOpen);
    ZENTRO_SEAM(bool(), IsResolutionTestDialogOpen);

    // Session and master link.
    ZENTRO_SEAM(int32_t(), SessionId);
    ZENTRO_SEAM(bool(), IsMasterConnected);
    // The server-operation queue: its processing, its display, the
    // statistics refresh request (operation 14); the player's account.
    ZENTRO_SEAM(void(), ProcessServerOperations);
    ZENTRO_SEAM(void(), UpdateServerOperationDisplay);
    ZENTRO_SEAM(void(), QueueRefreshingUserStatistics);
    ZENTRO_SEAM(bool(), IsPremium);
    // The lengths of the current game list and of the chat-room list.
    ZENTRO_SEAM(int32_t(), NumberOfGames);
    ZENTRO_SEAM(int32_t(), NumberOfChatRooms);
    // The name of the game being joined (the entering-game screen's title).
    ZENTRO_SEAM(const char16_t*(), JoinedGameName);

    // The match: its joined-late flag and the shoot-out's texts.
    ZENTRO_SEAM(bool(), IsJoinedLate);
    ZENTRO_SEAM(void(), LocaliseShootoutTexts);

    // Language-wide localising, layout and localised textures, each call to
    // the module that owns the texts.
    ZENTRO_SEAM(int32_t(), LanguageIndex);
    ZENTRO_SEAM(void(bool rightToLeft), SetUIGlyphFontRightToLeft);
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
