/*
 * Emits golden glitter around the boots of human-controlled players who have the golden boots
 * unlocked. Update fetches both boot matrices through a replaceable service and emits one particle
 * per boot and call; the avatar preview passes in its own matrices and emitter.
 */
#include "Game/Game/MatchParticles/GoldenBoots.h"

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/MatchParticles/MatchParticles.h"
#include "Platform/Clock/Clock.h"
#include "Player/Player.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvSkel/QvSkel.h"

CGoldenBoots GoldenBoots;
// The default service reads the match skeletons. Setting it to null turns Update off.
SGoldenBootsServices GoldenBootsServices = [] {
    SGoldenBootsServices services;
    services.GetBootMatrices = &GoldenBoots_BootMatrices;
    return services;
}();

const char* const CGoldenBoots::c_aszTextureNames[2] = {"Game/PowerUp/GoldenBoots", "Game/PowerUp/EnvMap"};
const char* const CGoldenBoots::c_aszEffectNames[2] = {"SM2_3D_PointLight_AmbDiffSpec_DiffTex",
                                                       "SM2_3D_PointLight_AmbDiffSpec_DiffEnvirTex"};

namespace {

// The skeleton's foot bones, left then right.
constexpr int32_t c_aiBootBones[CGoldenBoots::c_iNumBoots] = {17, 21};

} // namespace

bool GoldenBoots_SkelBootMatrices(const QvSkelInst* skel, QvMat4 (&out)[2]) {
    // Testing the higher index covers both boots: bone 21 needs a skeleton of at least 22 bones.
    if (!skel || !skel->m_pType || skel->m_pType->m_iNumBones <= c_aiBootBones[1]) return false;
    for (int32_t b = 0; b < CGoldenBoots::c_iNumBoots; ++b)
        QvMat4Multiply(out[b], skel->BoneMatrix(c_aiBootBones[b]), skel->m_WorldMatrix);
    return true;
}

bool GoldenBoots_BootMatrices(int32_t team, int32_t player, QvMat4 (&out)[2]) {
    return GoldenBoots_SkelBootMatrices(CPlayer::GetSkelInst(team, player), out);
}

void CGoldenBoots::EmitAtBoot(const QvMat4& bootMatrix, CGoldenGlitterParticles& glitter) {
    QvVec3 offset;
    // The offset is in the boot's own space, so the glitter follows the foot as it turns.
    offset.x = QvRndFloatRange(5.0f, 15.0f);
    offset.y = QvRndFloatRange(-5.0f, 40.0f);
    offset.z = QvRndFloatRange(-10.0f, 10.0f);
    QvVec3 pos;
    QvVec3TransformPoint(pos, offset, bootMatrix);
    glitter.Emit(pos, 1);
}

void CGoldenBoots::Update() {
    if (!GoldenBootsServices.GetBootMatrices) return;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!MultiHumanControl.IsControlled(t, p)) continue;
            if (!PlayerAttribs.IsPowerUpUnlocked(t, p, c_iGoldenBootsFlag)) continue;
            QvMat4 boots[c_iNumBoots];
            // A player whose skeleton is absent or too small is skipped, and the matrices are not
            // read.
            if (!GoldenBootsServices.GetBootMatrices(t, p, boots)) continue;
            for (const QvMat4& m : boots) EmitAtBoot(m, GoldenGlitterParticles);
        }
}

void CGoldenBoots::EmitForAvatarPreview(const QvMat4 (&bootMatrices)[2], CGoldenGlitterParticles& glitter) {
    // The preview draws from a clock seed and then puts the old one back, so showing an avatar
    // does not shift the random sequence that other code continues from.
    const uint32_t saved = RndSeed;
    RndSeed = Platform::TimeMilliseconds();
    for (const QvMat4& m : bootMatrices) EmitAtBoot(m, glitter);
    RndSeed = saved;
}
