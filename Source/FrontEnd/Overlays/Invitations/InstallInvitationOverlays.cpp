// The three overlays' records; the team manager's invitation and answer
// listeners hand their pushes to the two queues.
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/Overlays/Invitations/InvitationOverlays.h"
#include "Network/Teams/TeamManager.h"

void InstallInvitationOverlays() {
    FillScreenRecord(FrontEnd_InvitePlayerToJoinTeamOverlay, InvitePlayerToJoinTeamOverlay);
    FillScreenRecord(FrontEnd_PlayerInvitationToJoinTeamOverlay, PlayerInvitationToJoinTeamOverlay);
    FillScreenRecord(FrontEnd_PlayerDecisionToJoinTeamOverlay, PlayerDecisionToJoinTeamOverlay);
    TeamManagerNeighbours.OnTeamInvite = [](const uint8_t* data, uint32_t length) {
        PlayerInvitationToJoinTeamOverlay.Enqueue(data, length);
    };
    TeamManagerNeighbours.OnTeamInviteResponse = [](const uint8_t* data, uint32_t length) {
        PlayerDecisionToJoinTeamOverlay.Enqueue(data, length);
    };
}
