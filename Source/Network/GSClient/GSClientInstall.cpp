/*
 * Connects the session client and the game peer through their function tables, so that neither has
 * to include the other, and routes the client's reports to ErrorReporter.
 */
#include "Network/GSClient/GSClientInstall.h"

#include "Application/Reporting/ErrorReporter.h"
#include "Network/GSClient/GSClient.h"
#include "Network/GamePeer/GamePeer.h"

void InstallGSClient() {
    GamePeerNeighbours.SetConnectedToSession = [] { GSClient.SetConnectedToSession(); };
    GSClientNeighbours.ReportEvent = [](const char* category, const char* text, int32_t value) {
        ErrorReporter.ReportEvent(category, text, value);
    };
    GSClientNeighbours.LocalPlayerID = [] { return GamePeerNeighbours.LocalPlayerID(); };
}
