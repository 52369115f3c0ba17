// The four overlays' records, and the level the my player screen and the
// rankings screen hand the levels overlay before they open it.
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/Overlays/Information/InformationOverlays.h"
#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"
#include "FrontEnd/Screens/Rankings/RankingsScreen.h"

void InstallInformationOverlays() {
    FillScreenRecord(FrontEnd_PlayerDetailsOverlay, PlayerDetailsOverlay);
    FillScreenRecord(FrontEnd_TeamDetailsOverlay, TeamDetailsOverlay);
    FillScreenRecord(FrontEnd_PlayerLevelsOverlay, PlayerLevelsOverlay);
    FillScreenRecord(FrontEnd_CountryLocationOverlay, CountryLocationOverlay);
    const auto level = [](int32_t rankType, int32_t step) { PlayerLevelsOverlay.SetLevel(rankType, step); };
    MyScreensNeighbours.SetPlayerLevelsOverlayLevel = level;
    RankingsScreenNeighbours.SetPlayerLevelsOverlayLevel = level;
}
