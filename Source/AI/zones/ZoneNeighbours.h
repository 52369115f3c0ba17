#pragma once
// What the zones ask of modules that come later: the debug drawing and its
// "DisplayTestbedDebugLines" switch, the pitch overlay, the kick-ball module,
// the boot camp, the game controller's previous positions and human-in-control
// flags, and the goal shields. The match fills all but the debug drawing,
// which a drawn client's presentation fills; unfilled, nothing is drawn.
#include <cstdint>

#include "Shared/Seams/Seam.h"

#include "QvSystem/QvMaths/QvMaths.h"

struct SZoneNeighbours {
    ZENTRO_SEAM_TABLE(ZoneNeighbours);


    // CDebugDraw while "DisplayTestbedDebugLines" is set.
    ZENTRO_SEAM(bool(), AreTestbedDebugLinesShown);
    ZENTRO_SEAM(void(const QvVec3& cornerA, const QvVec3& cornerB, uint32_t colour), AddDebugRect);
    ZENTRO_SEAM(void(const QvVec3& centre, float radius, uint32_t colour), AddDebugCircle);
    ZENTRO_SEAM(void(int32_t team, int32_t player, uint32_t colour, const char* text), AddDebugPlayerText);

    // The pitch overlay and its shown-this-frame flag.
    ZENTRO_SEAM(void(bool shown), SetPitchOverlayShown);
    ZENTRO_SEAM(void(const QvVec2& min, const QvVec2& max), DrawPitchOverlayRect);
    ZENTRO_SEAM(void(const QvVec3& centre, float radius), DrawPitchOverlayCircle);

    // CKickBall::WasKickedByWithin: that player kicked the ball within the frames.
    ZENTRO_SEAM(bool(int32_t team, int32_t player, int32_t frames), WasKickedByWithin);
    // CBootCamp: a lesson is running.
    ZENTRO_SEAM(bool(), IsBootCampLessonRunning);

    // CGameController.
    ZENTRO_SEAM(QvVec3(int32_t team, int32_t player), GetPrevPos);
    ZENTRO_SEAM(void(int32_t team, int32_t player, const QvVec3& pos), SetPrevPos);
    ZENTRO_SEAM(void(int32_t team, int32_t player), ClearHumanInControl);
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsHumanInControl);
    // Previous positions (0, 0, 0) and every human in control, as the
    // controller's reset leaves them.
    ZENTRO_SEAM(void(), ResetGameController);

    // CGoalShield: shield 0 stands at team 0's goal line, shield 1 at team 1's.
    ZENTRO_SEAM(bool(int32_t shield), IsGoalShieldDown);
};

extern SZoneNeighbours ZoneNeighbours;
