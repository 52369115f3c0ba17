/*
 * Fills the seams with lambdas that capture nothing and reach the global simulator and game only
 * when called, not at installation.
 */
#include "Network/InternetSimulator/InternetSimulatorInstall.h"

#include "Game/Game/Game.h"
#include "Network/GamePeer/GamePeer.h"
#include "Network/InternetSimulator/InternetSimulator.h"

void InstallInternetSimulator() {
    GamePeerNeighbours.ResetInternetSimulator = [] { InternetSimulator.Reset(); };
    InternetSimulatorNeighbours.IsInMatch = [] { return Game.IsGameEntered(); };
    InternetSimulatorNeighbours.LastKey = [] { return Game.LastKey(); };
}
