#include "Application/Strings/MatchTexts.h"

#include "Application/Strings/MainStringTable.h"
#include "Control/BootCamp/BootCamp.h"
#include "Game/Game/Message/MessageServices.h"

void FillMatchTextSeams() {
    // The status tables take their keys in table order: the cursor search
    // finds each in one step.
    MessageServices.FindText = &MainFastFindString;
    BootCampNeighbours.FindString = &MainFindString;
}
