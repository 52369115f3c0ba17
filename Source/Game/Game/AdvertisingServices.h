#pragma once
// What the match's drawing asks of advertising (a layer above it): the advert
// of a named surface ("Pitch", "ScoreBoard") with its texture, and the board
// adverts around the pitch. Unfilled, there is no advert: a surface has no
// texture and is not drawn, and the boards keep their own materials.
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
};
extern SAdvertisingServices AdvertisingServices;
