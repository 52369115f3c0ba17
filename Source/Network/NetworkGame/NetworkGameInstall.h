#pragma once
// Points the seams that wait for the master client and the game list (the
// game peer's requests 180, 182 and 184, its current-game and session
// questions, the play log's request 186, the match's questions about the
// current game) at them, and fills what the game list asks of the game
// peer. Start-up calls it once the client exists.
class CMasterClient;
void InstallMasterClient(CMasterClient* client);
