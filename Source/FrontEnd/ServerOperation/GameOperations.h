#pragma once
// The rows of the queue's game types (the game list, the random match and
// the quick-game queue, creating and deleting a hosted game, leaving a
// game), of registering a match's earnings and of offering and uploading
// its replay; and the row of joining a game, which ends before the match it
// runs. Their installers fill the rows and the seams of the modules below
// that queue these types (the game list's join, the match's earnings and
// replay).
#include <cstdint>

class CMasterClient;

// The master client the earnings registration is sent through (the client's
// own unless a test gives another).
void SetEarningsMasterClient(CMasterClient* client);

void InstallGameOperations();
void InstallJoinOperation();
