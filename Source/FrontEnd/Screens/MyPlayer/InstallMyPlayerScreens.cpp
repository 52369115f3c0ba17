#include "FrontEnd/Screens/MyPlayer/InstallMyPlayerScreens.h"

#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_General.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"

void InstallMyPlayerScreens() {
    FillScreenRecord(FrontEnd_MyPlayerScreen, MyPlayerScreen);
    SFrontEndRecord& r = FrontEndObjects[FrontEnd_MyPlayerScreen];
    r.Roles[FrontEndRole_Relayout] = [] { MyPlayerScreen.Relayout(); };
    r.Roles[FrontEndRole_Deactivate] = [] { MyPlayerScreen.Deactivate(); };
    r.Roles[FrontEndRole_Reactivate] = [] { MyPlayerScreen.Reactivate(); };
}

void ResetMyPlayerScreenAfterLogIn(int32_t badgeFrames) {
    MyPlayerScreen.m_iTab = CMyPlayerScreen::eTab_General;
    MyPlayerScreen_General.m_Badge.m_iCountdown = badgeFrames;
}
