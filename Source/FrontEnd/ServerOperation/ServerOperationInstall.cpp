/*
 * Fills the callback tables through which the user interface, the master client and the game reach
 * the server operation queue, and those through which the queue reaches them. The operations
 * themselves are registered by the Install functions called in the middle, one per group of
 * operations. Nothing is sent here: the lambdas look at the global objects when they are called,
 * so this has to run before the first operation is queued or processed.
 */
#include <string>

#include "Application/Reporting/ErrorReporter.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/GameOperations.h"
#include "FrontEnd/ServerOperation/OperationRows.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "FrontEnd/UserInterface/UserInterface.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Game.h"
#include "Network/MasterClient/RequestRing.h"
#include "Network/Network/Network.h"
#include "Network/Session/Session.h"

void InstallServerOperation() {
    SServerOperationNeighbours& n = ServerOperationNeighbours;
    n.IsMasterConnected = [] { return MasterClient.IsConnected(); };
    n.SessionId = [] { return Session.SessionID(); };
    n.EndSession = [](bool saveData) { Session.End(saveData); };
    n.RequestTimeoutMs = [] { return MasterClient.GetRequestTimeout(); };
    n.ReportEvent = [](const char* category, const char* text, int32_t value) {
        ErrorReporter.ReportEvent(category, text, value);
    };
    ServerOperationScreens.GoToLogInScreen = [] { ScreenManager.GoToLogInScreen(); };
    ServerOperationScreens.EnterGame = [] { UserInterface.EnterGame(); };
    InstallGameOperations();
    InstallJoinOperation();
    OperationRows::InstallBuddyOperations();
    OperationRows::InstallTeamOperations();
    OperationRows::InstallItemMallOperations();
    OperationRows::InstallRankingOperations();

    SUserInterfaceNeighbours& ui = UserInterfaceNeighbours;
    ui.CreateActivityIcon = [] { return ServerOperation.Create(); };
    ui.ReleaseActivityIcon = [] { ServerOperation.Destroy(); };
    ui.ResetQueueDisplay = [] { ServerOperation.Reset(); };
    ui.LocaliseServerOperations = [] { ServerOperation.Localise(); };
    ui.ProcessServerOperations = [] { ServerOperation.Process(); };
    // BusyCountdown is a number; it counts as busy while it is not 0.
    ui.IsServerOperationBusy = [] { return ServerOperation.BusyCountdown() != 0; };
    ui.UpdateServerOperationDisplay = [] { ServerOperation.UpdateWidgets(); };
    ui.RenderActivityIcon = [] { ServerOperation.Render(); };

    MasterClientNeighbours.ClearCurrentOperation = [] { ServerOperation.ClearCurrentOperation(); };
    // The services are copied, one member is replaced and the set is handed back, so the other
    // callbacks keep the values they had. Process is thus reachable from the game as well as from
    // the user interface table above.
    SGameServices services = Game.Services();
    services.ProcessServerOperations = [] { ServerOperation.Process(); };
    Game.SetServices(services);
}
