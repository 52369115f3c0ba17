#pragma once
// The footballers' look in a drawn match: per slot six painted textures, a
// skinned body on the avatar's skin (whose skeleton the animation then
// poses), hair, eyeballs and eleven accessories placed on the bones, and the
// two translucent ghost keepers that show a human keeper where a dive would
// take him. A match that draws nothing loads none of it.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvAnimInst;
struct QvMaterialInst;
struct QvMeshInst;
struct QvModelInst;
struct QvSkelInst;
struct QvSkinInst;
struct QvTextureType;

class CPlayerRender {
public:
    // Parts of the body skin that take the head, skin and boot textures; the
    // other parts take the kit.
    static constexpr int32_t c_iHeadPart = 2;
    static constexpr int32_t c_aiSkinParts[4] = {4, 5, 7, 8};
    static constexpr int32_t c_aiBootParts[2] = {11, 14};
    static constexpr int32_t c_iNumLevels = 4;
    static constexpr float c_afLevelDistances[c_iNumLevels] = {3000.0f, 6000.0f, 9000.0f, 12000.0f};
    // Mesh accessories in the avatar manager's order: bandana, rear-head
    // tattoo, neck chain, left arm band, watch and hand tattoo, right arm
    // band, watch and hand tattoo.
    static constexpr int32_t c_iNumMeshAccessories = 9;
    static constexpr float c_fTranslucentAlpha = 0.7f;
    static constexpr float c_fGhostAlpha = 0.3f;
    static constexpr float c_fGhostHairAlpha = 0.225f;
    // The ghosts' dive clips, held at this frame.
    static constexpr int32_t c_iGhostLeftDiveAnim = 115;
    static constexpr int32_t c_iGhostRightDiveAnim = 124;
    static constexpr float c_fGhostFrame = 4.0f;
    static constexpr float c_fGhostOffset = 125.0f;

    struct SRecord {
        QvTextureType* HeadTexture;
        QvTextureType* SkinTexture;
        QvTextureType* KitTexture;
        QvTextureType* BootTexture;
        QvTextureType* HairTexture;
        QvTextureType* EyeballTexture;
        QvSkinInst* BodyInst;
        QvMeshInst* HairInst;
        QvMeshInst* LeftEyeballInst;
        QvMeshInst* RightEyeballInst;
        QvModelInst* HatInst;
        QvModelInst* GlassesInst;
        QvMeshInst* MeshAccessories[c_iNumMeshAccessories];
    };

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

private:
    static void RenderPlayer(const SRecord& r);
    static void RenderPlayerAccessories(const SRecord& r);
    static void RenderHair(const SRecord& r);
    static void SetBodyAlpha(SRecord& r, bool blend, float alpha);
};
