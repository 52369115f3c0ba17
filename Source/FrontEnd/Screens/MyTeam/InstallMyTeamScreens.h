#pragma once
// Fills the my team screen's record and the entries of the online services
// it answers (its tab, the create-team price, the challenge exit).
void InstallMyTeamScreens();
