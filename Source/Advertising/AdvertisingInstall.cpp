/*
 * Connects the advertising objects to the function tables that start-up, the match and the debug
 * screen call through. Installing only stores functions, so no advertising work happens until an
 * entry is called. The match names its two logo surfaces by slot and its boards by number.
 */
#include "Advertising/AdvertisingInstall.h"

#include "Advertising/AdManager.h"
#include "Advertising/AdReporter.h"
#include "Advertising/AdSurfaces.h"
#include "Application/Debug/DebugServices.h"
#include "Application/Startup/Startup.h"
#include "Game/Game/AdvertisingServices.h"

#include <cstring>

namespace {

// The match surface of a slot the match's overlays name.
CAdLogo* Logo(const char* slot) {
    // Only the pitch and the scoreboard have a logo surface. For another slot or null, loading
    // answers false, releasing does nothing and the texture is null.
    if (!slot) return nullptr;
    if (std::strcmp(slot, PitchAd.m_szSlot) == 0) return &PitchAd;
    if (std::strcmp(slot, ScoreBoardAd.m_szSlot) == 0) return &ScoreBoardAd;
    return nullptr;
}

} // namespace

void InstallAdvertising() {
    StartupSeams.pfnAdManagerInitialize = [] { return AdManager.Initialize(); };
    StartupSeams.pfnAdManagerShutdown = [] { AdManager.Shutdown(); };

    SAdvertisingServices& a = AdvertisingServices;
    a.LoadAdContent = [](const char* slot) {
        CAdLogo* logo = Logo(slot);
        return logo && logo->LoadContent();
    };
    a.ReleaseAdContent = [](const char* slot) {
        if (CAdLogo* logo = Logo(slot)) logo->ReleaseContent();
    };
    a.GetActiveAdIDForSlot = [](const char* slot) { return slot ? GetActiveAdIDForSlot(slot) : 0; };
    a.SurfaceTexture = [](const char* slot) {
        CAdLogo* logo = Logo(slot);
        return logo ? logo->m_pTexture : nullptr;
    };
    a.BoardAdvertisementCount = [] { return AdBoards.m_iNumBoards; };
    a.BoardAdvertisementTexture = [](int32_t board) {
        // The count is checked first because the board number comes from the caller; a number
        // outside it gives null.
        return board >= 0 && board < AdBoards.m_iNumBoards ? AdBoards.m_aBoards[board].m_pTexture : nullptr;
    };
    // Stops at the first failure, so the later surfaces are then not created.
    a.InitSurfaces = [] { return AdBoards.Init() && PitchAd.CreateTexture() && ScoreBoardAd.CreateTexture(); };
    a.StadiumBuilt = [] { AdBoards.FindInstances(); };
    a.FillBoardTextures = [] { AdBoards.FillTextures(); };
    a.StartGame = [] {
        ReloadChangedMatchSurfaces();
        AdBoards.FillTextures();
    };
    // The order matters: the manager and reporter update first, the three surfaces measure next,
    // and FrameEnd closes the frame after the last measurement.
    a.UpdateFrame = [] {
        AdManager.Update();
        AdReporter.Update();
        ScoreBoardAd.MeasureVisibility();
        PitchAd.MeasureVisibility();
        AdBoards.MeasureVisibility();
        AdReporter.FrameEnd();
    };
    a.ReleaseSurfaces = [] {
        AdBoards.Release();
        PitchAd.ReleaseTexture();
        ScoreBoardAd.ReleaseTexture();
    };
    a.GameEnded = [] { AdReporter.UpdateDatabase(); };

    DebugServices.RenderAdvertInfo = [] {
        ScoreBoardAd.RenderDebug();
        AdBoards.RenderDebug();
        PitchAd.RenderDebug();
    };
}
