#pragma once
// Golden boots: the boot textures and effects the avatars of footballers with
// the golden-boots flag wear (loaded with the front end), and the glitter
// that sparkles about those boots.
#include "Shared/Seams/Seam.h"
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CGoldenGlitterParticles;
struct QvSkelInst;
struct QvEffectType;
struct QvTextureType;

// What the glitter needs of the footballers' skeletons: the matrices of the
// two boot bones (bone matrix times the skeleton's matrix). The match's own
// answer reads the records' skeletons; a test may install its own.
struct SGoldenBootsServices {
    ZENTRO_SEAM_TABLE(GoldenBootsServices);
    ZENTRO_SEAM(bool(int32_t team, int32_t player, QvMat4 (&out)[2]), GetBootMatrices);
};

extern SGoldenBootsServices GoldenBootsServices;

// The left and right foot bones of the player's skeleton; false for a slot
// out of range or a record without a skeleton.
bool GoldenBoots_BootMatrices(int32_t team, int32_t player, QvMat4 (&out)[2]);
// The same of any player skeleton (the front end's preview's too); false
// without one or with too few bones.
bool GoldenBoots_SkelBootMatrices(const QvSkelInst* skel, QvMat4 (&out)[2]);

class CGoldenBoots {
public:
    static constexpr int32_t c_iNumBoots = 2;
    static constexpr int32_t c_iGoldenBootsFlag = 4; // after the four power-up kinds
    static const char* const c_aszTextureNames[2];
    static const char* const c_aszEffectNames[2];

    // The textures (with MIP maps) and effects; false at the first that fails.
    bool Init();
    void Release();

    // Every simulation frame: glitter at both boots of every human-controlled
    // footballer with the flag.
    void Update();
    // The front end's avatar preview: the same glitter at the preview model's
    // boots into the front end's own system, under a seed of its own so the
    // match's random sequence is left exactly as it was.
    void EmitForAvatarPreview(const QvMat4 (&bootMatrices)[2], CGoldenGlitterParticles& glitter);

    // One glitter particle at a random offset from the boot: offset x, y, z
    // drawn in that order, then the particle's own draws.
    static void EmitAtBoot(const QvMat4& bootMatrix, CGoldenGlitterParticles& glitter);

    QvTextureType* m_apTextures[2] = {};
    QvEffectType* m_apEffects[2] = {};
};

extern CGoldenBoots GoldenBoots;
