#pragma once
// Fills the donate-to-team overlay's record.
void InstallDonateToTeam();
