/*
 * Connects the global donation overlay to its front-end record: FillScreenRecord runs first, then
 * the Relayout role is set separately.
 */
#include "FrontEnd/Overlays/DonateToTeam/InstallDonateToTeam.h"

#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/Overlays/DonateToTeam/DonateToTeamOverlay.h"

void InstallDonateToTeam() {
    FillScreenRecord(FrontEnd_DonateToTeamOverlay, DonateToTeamOverlay);
    FrontEndObjects[FrontEnd_DonateToTeamOverlay].Roles[FrontEndRole_Relayout] = [] { DonateToTeamOverlay.Relayout(); };
}
