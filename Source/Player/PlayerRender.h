#pragma once
// The footballers' look in a drawn match: per slot six painted textures, a
// skinned body on the avatar's skin (whose skeleton the animation then
// poses), hair, eyeballs and eleven accessories placed on the bones, and the
// two translucent ghost keepers that show a human keeper where a dive would
// take him. A match that draws nothing loads none of it.
//
// Main thread only.
#include <cstdint>

#include "Player/PlayerBody.h"
#include "QvSystem/QvMaths/QvMaths.h"

struct QvSkelInst;

class CPlayerRender {
public:
    static constexpr float c_fTranslucentAlpha = 0.7f;
    static constexpr float c_fGhostAlpha = 0.3f;
    static constexpr float c_fGhostHairAlpha = 0.225f;
    // The ghosts' dive clips, held at this frame.
    static constexpr int32_t c_iGhostLeftDiveAnim = 115;
    static constexpr int32_t c_iGhostRightDiveAnim = 124;
    static constexpr float c_fGhostFrame = 4.0f;
    static constexpr float c_fGhostOffset = 125.0f;

    // One dressed body per slot.
    using SRecord = CPlayerBody;

    // Textures and models of every record (team-major), each adopting the
    // record's skeleton; after CPlayer::Load and before the animation's Load.
    // Needs the avatar manager's items. False at the first creation that
    // fails (the engine log names it); what was made stays for Release.
    static bool Load();
    static void Release();
    // The two ghosts on their held dive poses; after the animation's Load.
    static bool LoadGhostKeepers();
    static void ReleaseGhostKeepers();

    // The slot's textures and geometry from its avatar ids and kit.
    static void ConstructAvatar(int32_t team, int32_t player);
    static void ConstructAllAvatars();

    // Each rendered frame, in this order (others draw between RenderAll and
    // RenderAllHair).
    static void UpdateAccessories();
    static void RenderAll();
    // The drawn match's bodies go by the scene's skin walker: before it the
    // see-through body is set up, after it each shown body's eyes, hat and
    // accessories are drawn and the body made opaque again.
    static void PrepareBodies();
    static void RenderAllAccessories();
    static void RenderAllHair();
    static void RenderGhostKeepers();

    static const SRecord& Record(int32_t team, int32_t player);
    // The held dive pose of a ghost (0 left, 1 right), where it was last drawn.
    static const QvSkelInst* GhostSkelInst(int32_t side);
    static bool IsLoaded();
    // The local user's player while he has the ball: drawn see-through.
    static bool IsDrawnTranslucent(int32_t team, int32_t player);
};
