/*
 * Emits golden glitter at the boots of human-controlled players who have the golden boots
 * unlocked. Update() walks the slots, asks GoldenBootsServices for each qualifying player's two
 * boot matrices and passes them to EmitAtBoot(), which places one particle near each boot. The
 * avatar preview uses the same emitter with matrices and a particle set of its caller's choosing.
 */
#include "Game/MatchParticles/GoldenBoots.h"

#include "Control/HumanControl.h"
#include "Game/MatchParticles/MatchParticles.h"
#include "Player/PlayerAttribs.h"
#include "Platform/Clock/Clock.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

CGoldenBoots GoldenBoots;
SGoldenBootsServices GoldenBootsServices = [] {
    SGoldenBootsServices services;
    services.GetBootMatrices = &GoldenBoots_StandInBootMatrices;
    return services;
}();

// Init() loads entry i of each name list into slot i, so the order here is the slot order.
const char* const CGoldenBoots::c_aszTextureNames[2] = {"Game/PowerUp/GoldenBoots", "Game/PowerUp/EnvMap"};
const char* const CGoldenBoots::c_aszEffectNames[2] = {"SM2_3D_PointLight_AmbDiffSpec_DiffTex",
                                                       "SM2_3D_PointLight_AmbDiffSpec_DiffEnvirTex"};

namespace {

constexpr float c_fStandInFootSpacing = 12.0f;

} // namespace

// Derives both boots from the player's position and facing alone. At angle 0 his right is (1, 0),
// so boot 0 lies at x - 12 and boot 1 at x + 12, both at his own height. A bad index returns false
// and leaves out unwritten.
bool GoldenBoots_StandInBootMatrices(int32_t team, int32_t player, QvMat4 (&out)[2]) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return false;
    const CPlayerAnim::SInst& inst = PlayerAnim.Inst(team, player);
    // The player faces (sin a, -cos a); his right is (cos a, sin a).
    float s, c;
    QvSinCos(inst.CurrentFacingAngle, s, c);
    const QvVec3 right = {c, s, 0.0f};
    for (int32_t b = 0; b < CGoldenBoots::c_iNumBoots; ++b) {
        const float side = b == 0 ? -c_fStandInFootSpacing : c_fStandInFootSpacing;
        QvMat4RotationZ(out[b], inst.CurrentFacingAngle);
        // Row 3 holds the translation; it is set after the rotation has filled the matrix.
        out[b].m[3][0] = inst.Pos.x + right.x * side;
        out[b].m[3][1] = inst.Pos.y + right.y * side;
        out[b].m[3][2] = inst.Pos.z;
    }
    return true;
}

void CGoldenBoots::EmitAtBoot(const QvMat4& bootMatrix, CGoldenGlitterParticles& glitter) {
    QvVec3 offset;
    offset.x = QvRndFloatRange(5.0f, 15.0f);
    offset.y = QvRndFloatRange(-5.0f, 40.0f);
    offset.z = QvRndFloatRange(-10.0f, 10.0f);
    QvVec3 pos;
    // The offset is in the boot's own space, so the glitter turns and moves with the boot.
    QvVec3TransformPoint(pos, offset, bootMatrix);
    glitter.Emit(pos, 1);
}

void CGoldenBoots::Update() {
    // A null entry switches the effect off.
    if (!GoldenBootsServices.GetBootMatrices) return;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!MultiHumanControl.IsControlled(t, p)) continue;
            if (!PlayerAttribs.IsPowerUpUnlocked(t, p, c_iGoldenBootsFlag)) continue;
            QvMat4 boots[c_iNumBoots];
            if (!GoldenBootsServices.GetBootMatrices(t, p, boots)) continue;
            for (const QvMat4& m : boots) EmitAtBoot(m, GoldenGlitterParticles);
        }
}

void CGoldenBoots::EmitForAvatarPreview(const QvMat4 (&bootMatrices)[2], CGoldenGlitterParticles& glitter) {
    // The preview draws from a clock seed and then puts the old one back, so the shared random
    // sequence continues as if no preview had run.
    const uint32_t saved = RndSeed;
    RndSeed = Platform::TimeMilliseconds();
    for (const QvMat4& m : bootMatrices) EmitAtBoot(m, glitter);
    RndSeed = saved;
}
