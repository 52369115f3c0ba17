/*
 * Joins the instant messages to the rest of the front end. Their notices and questions go to the
 * general dialog's queue, their resets to the server operations and their return to log-in to the
 * screen manager. In the other direction the user interface and the match presentation get two
 * calls into the instant messages. The lambdas capture nothing and reach the global objects only
 * when called.
 */
#include "InstallBuddies.h"

#include "FrontEnd/Dialogs/GeneralDialog.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Game.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Network/InstantMessages/InstantMessages.h"

void InstallBuddiesFrontEnd() {
    IMNeighbours.QueueWarning = [](const char16_t* title, const char16_t* text) {
        GeneralDialog.QueueWarning(title, text);
    };
    IMNeighbours.QueueIncomingMessage = [](const char16_t* sender, const char16_t* title, const char16_t* text,
                                           uint32_t messageId) {
        GeneralDialog.QueueIncomingMessage(sender, title, text, messageId);
    };
    IMNeighbours.QueueChallengeStartingNotice = [](uint32_t gameId) {
        GeneralDialog.QueueChallengeStartingNotice(gameId);
    };
    IMNeighbours.QueueChallengeReadyNotice = [](const char16_t* name, uint32_t gameId) {
        GeneralDialog.QueueChallengeReadyNotice(name, gameId);
    };
    IMNeighbours.QueueChallengeWaitingQuestion = [](const char16_t* name) {
        GeneralDialog.QueueChallengeWaitingQuestion(name);
    };
    IMNeighbours.QueueChallengeSoonNotice = [](const char16_t* name) { GeneralDialog.QueueChallengeSoonNotice(name); };
    IMNeighbours.ResetServerOperations = [] { ServerOperation.Reset(); };
    IMNeighbours.GoToLogInScreen = [] { ScreenManager.GoToLogInScreen(); };
    // Runs the other way: here the user interface calls and the instant messages do the work.
    UserInterfaceNeighbours.LocaliseInstantMessages = [] { IM.Localise(); };
    // A match entered counts the notifications that arrive, shown at its end.
    IMNeighbours.IsInGame = [] { return Game.IsGameEntered(); };
    // The counterpart of IsInGame above: what was held back while that answered true is shown
    // through this call.
    MatchPresentationServices.ShowHeldNotifications = [] { IM.ShowInGameNotifications(); };
}
