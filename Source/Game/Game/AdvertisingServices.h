#pragma once
// What the match's drawing asks of advertising (a layer above it): the advert
// of a named surface ("Pitch", "ScoreBoard") with its texture, the board
// adverts around the pitch, and the advertising's steps of the match's life.
// Unfilled, there is no advert: a surface has no texture and is not drawn,
// the boards keep their own materials and no step runs. None of them touches
// the simulation.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct QvTextureType;

struct SAdvertisingServices {
    ZENTRO_SEAM_TABLE(AdvertisingServices);
    // Loads the advert content of a surface; false when it has none.
    ZENTRO_SEAM(bool(const char* slot), LoadAdContent);
    ZENTRO_SEAM(void(const char* slot), ReleaseAdContent);
    // The active advert id of a surface, 0 when none.
    ZENTRO_SEAM(int32_t(const char* slot), GetActiveAdIDForSlot);
    // The texture a loaded surface's advert is drawn with; null when none.
    ZENTRO_SEAM(QvTextureType*(const char* slot), SurfaceTexture);
    // The stadium boards' adverts: how many, and the texture of each.
    ZENTRO_SEAM(int32_t(), BoardAdvertisementCount);
    ZENTRO_SEAM(QvTextureType*(int32_t board), BoardAdvertisementTexture);
    // A drawn match's Init, before the overlays load their content: the
    // surfaces' textures and the boards' content; false fails the Init.
    ZENTRO_SEAM(bool(), InitSurfaces);
    // After every build of the stadium: the boards' faces.
    ZENTRO_SEAM(void(), StadiumBuilt);
    // The world's load, right after Init: the boards are fitted.
    ZENTRO_SEAM(void(), FillBoardTextures);
    // Every StartGame: changed adverts are loaded again, the boards fitted.
    ZENTRO_SEAM(void(), StartGame);
    // The end of every match frame: the frame counts and the measurements.
    ZENTRO_SEAM(void(), UpdateFrame);
    // The match's Release, after the overlays and the stadium let go.
    ZENTRO_SEAM(void(), ReleaseSurfaces);
    // The end of every game, after its exit is logged.
    ZENTRO_SEAM(void(), GameEnded);
};
extern SAdvertisingServices AdvertisingServices;
