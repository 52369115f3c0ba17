/*
 * Connects the my player screen and the avatar preview to the tables and hooks through which other
 * modules call them. InstallMyPlayerScreens fills these once with captureless lambdas that reach
 * the global objects, and the log-in's reset writes straight into the screen's state.
 */
#include "FrontEnd/Screens/MyPlayer/InstallMyPlayerScreens.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Application/System/FsSystem.h"
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/PlayerAvatar/UIPlayerAvatar.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_Abilities.h"
#include "FrontEnd/Screens/MyPlayer/MyPlayerScreen_General.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"
#include "Network/LogIn/LogIn.h"

void InstallMyPlayerScreens() {
    FillScreenRecord(FrontEnd_MyPlayerScreen, MyPlayerScreen);
    SFrontEndRecord& r = FrontEndObjects[FrontEnd_MyPlayerScreen];
    // Set after FillScreenRecord, so these three entries are the ones that stand.
    r.Roles[FrontEndRole_Relayout] = [] { MyPlayerScreen.Relayout(); };
    r.Roles[FrontEndRole_Deactivate] = [] { MyPlayerScreen.Deactivate(); };
    r.Roles[FrontEndRole_Reactivate] = [] { MyPlayerScreen.Reactivate(); };
    // Both screens dress the preview as they show it.
    MyScreensNeighbours.PrepareAvatarPreview = [](bool) { UIPlayerAvatar.ConstructAll(); };
    MyScreensNeighbours.HideAvatarPreviewAtOnce = [] { UIPlayerAvatar.HideAtOnce(); };
    MyScreensNeighbours.RefreshAvatarPreview = [](uint32_t parts) { UIPlayerAvatar.Construct(parts); };
    ServerOperationScreens.SetAbilityItems = [] { MyPlayerScreen_Abilities.SetAbilityItems(); };
    // The account pages' query: the user's name, the log-in digest, the region.
    FsSystem.m_Hooks.pfnGetAccountDetails = [](SFsAccountDetails& out) {
        const char16_t* name = LogIn.GetUserName();
        // Without a user name the query fails before anything is written to the output record.
        if (!name || !name[0]) return false;
        CopyCut(out.szUserName, 16, name);
        const std::string digest = LogIn.GetNameDigest();
        // Zeroing first and copying at most one byte less than the buffer keeps the digest
        // terminated, whether it is short, empty or too long.
        std::memset(out.szDigest, 0, sizeof out.szDigest);
        std::memcpy(out.szDigest, digest.data(), std::min(digest.size(), sizeof out.szDigest - 1));
        out.iRegion = LogIn.GetRegion();
        return true;
    };
}

void ResetMyPlayerScreenAfterLogIn(int32_t badgeFrames) {
    MyPlayerScreen.m_iTab = CMyPlayerScreen::eTab_General;
    MyPlayerScreen_General.m_Badge.m_iCountdown = badgeFrames;
}
