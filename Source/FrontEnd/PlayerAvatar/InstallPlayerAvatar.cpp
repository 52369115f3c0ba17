/*
 * Connects the avatar preview and the trophy to their front-end records, with lambdas that forward
 * to the two global objects. The preview gets a handler for fading, activation and each frame's
 * work.
 */
#include "FrontEnd/PlayerAvatar/InstallPlayerAvatar.h"

#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "FrontEnd/FrontEndObjects/FrontEndRecordFill.h"
#include "FrontEnd/PlayerAvatar/UIPlayerAvatar.h"
#include "FrontEnd/PlayerAvatar/UITrophy.h"

void InstallPlayerAvatar() {
    FillCreatedRecord(FrontEnd_UIPlayerAvatar, UIPlayerAvatar);
    SFrontEndRecord& r = FrontEndObjects[FrontEnd_UIPlayerAvatar];
    r.Roles[FrontEndRole_FadeIn] = [] { UIPlayerAvatar.FadeIn(); };
    r.Roles[FrontEndRole_Show] = [] { UIPlayerAvatar.Show(); };
    r.Roles[FrontEndRole_Hide] = [] { UIPlayerAvatar.Hide(); };
    r.Roles[FrontEndRole_Deactivate] = [] { UIPlayerAvatar.Deactivate(); };
    r.Roles[FrontEndRole_Reactivate] = [] { UIPlayerAvatar.Reactivate(); };
    r.Roles[FrontEndRole_Animate] = [] { UIPlayerAvatar.Animate(); };
    r.Roles[FrontEndRole_Process] = [] { UIPlayerAvatar.Process(); };
    r.Roles[FrontEndRole_UpdateWidgets] = [] { UIPlayerAvatar.UpdateWidgets(); };
    r.Roles[FrontEndRole_Render] = [] { UIPlayerAvatar.Render(); };
    // The trophy gets only Create and Destroy here, because its Render takes a rectangle and so
    // has to be called directly by whoever shows it.
    SFrontEndRecord& t = FrontEndObjects[FrontEnd_UITrophy];
    t.Create = [] { return UITrophy.Create(); };
    t.Roles[FrontEndRole_Destroy] = [] { UITrophy.Destroy(); };
}
