// The five overlays' records; the password boxes' mask follows the language.
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/Overlays/SearchJoin/SearchJoinOverlays.h"

// Fills the front end's object table with a record for each of the five search and join overlays,
// then points the relayout role at the two password overlays and the new chat room overlay. Those
// three lambdas capture nothing, since each calls a global overlay object, and nothing here
// depends on an overlay having been created.
void InstallSearchJoinOverlays() {
    FillScreenRecord(FrontEnd_FindBuddyOverlay, FindBuddyOverlay);
    FillScreenRecord(FrontEnd_FindChatRoomOverlay, FindChatRoomOverlay);
    FillScreenRecord(FrontEnd_JoinChatRoomPasswordOverlay, JoinChatRoomPasswordOverlay);
    FillScreenRecord(FrontEnd_JoinGamePasswordOverlay, JoinGamePasswordOverlay);
    FillScreenRecord(FrontEnd_NewChatRoomOverlay, NewChatRoomOverlay);
    FrontEndObjects[FrontEnd_JoinChatRoomPasswordOverlay].Roles[FrontEndRole_Relayout] = [] {
        JoinChatRoomPasswordOverlay.Relayout();
    };
    FrontEndObjects[FrontEnd_JoinGamePasswordOverlay].Roles[FrontEndRole_Relayout] = [] {
        JoinGamePasswordOverlay.Relayout();
    };
    FrontEndObjects[FrontEnd_NewChatRoomOverlay].Roles[FrontEndRole_Relayout] = [] { NewChatRoomOverlay.Relayout(); };
}
