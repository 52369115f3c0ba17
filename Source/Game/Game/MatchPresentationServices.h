#pragma once
// What the match asks of its overlays (the layer above it): their set-up,
// release, reset, texts, per-frame update and drawing. Unfilled (a headless
// match, a tool), the match has no overlays.
#include "Shared/Seams/Seam.h"

struct SMatchPresentationServices {
    ZENTRO_SEAM_TABLE(MatchPresentationServices);
    // The camera view selector of a spectator or a replay viewer.
    ZENTRO_SEAM(bool(), InitViewSelector);
    ZENTRO_SEAM(void(), ReleaseViewSelector);
    ZENTRO_SEAM(void(), ResetViewSelector);
    ZENTRO_SEAM(void(), LookUpViewSelectorTexts);
    ZENTRO_SEAM(void(), UpdateViewSelector);
    ZENTRO_SEAM(void(), RenderViewSelector);
};
extern SMatchPresentationServices MatchPresentationServices;
