#pragma once
// Points the seams that wait for the team records and the inventories at them.
class CMasterClient;

void InstallTeamsAndInventory(CMasterClient* client);
