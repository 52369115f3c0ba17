/*
 * Runs a single shock wave that spreads from the player who used the power-up and knocks over
 * opponents as its edge passes them. Use starts it; each step HitPlayers tests the current band
 * and Grow then widens it until the limit ends the wave. Render draws a flat, fading square from
 * the same position and size, so nothing about the picture needs saving. Both teams share the one
 * wave.
 */
#include "Game/Game/PowerUpEffects/ShockWave.h"

#include "Game/Game/PowerUpEffects/EffectSupport.h"
#include "Game/Game/PowerUps/PowerUpServices.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvSound/QvSound.h"

using namespace PowerUpEffects;

CShockWave ShockWave;
float g_fShockWaveMaxSize = CShockWave::c_fDefaultMaxSize;

bool CShockWave::Init(bool withModels) {
    Release();
    if (!QvSound.LoadType(m_pSoundType, "Game/PowerUp/ShockWave")) return false;
    // Without models only the sound is loaded. m_pRingType stays null, and Render takes that as
    // its sign to draw nothing.
    if (!withModels) return true;
    if (!QvDynMesh.CreateType(m_pRingType, "ShockWaveRing", 4, 2)) return false;
    // Texture corners in the order in which Render fills the positions; changing one list alone
    // would twist the picture.
    const QvVec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int32_t i = 0; i < 4; ++i) {
        m_pRingType->m_pVerts[i].m_vNormal = {0.0f, 0.0f, 1.0f};
        m_pRingType->m_pVerts[i].m_aTex[0] = corners[i];
    }
    // The two triangles share the diagonal from vertex 1 to vertex 3 and together cover the
    // square.
    m_pRingType->m_pFaces[0] = {{0, 1, 3}};
    m_pRingType->m_pFaces[1] = {{1, 2, 3}};
    // The counts are set before the index buffer is updated. The indices stay the same from then
    // on, so Render renews just the vertices.
    m_pRingType->m_iNumVerts = 4;
    m_pRingType->m_iNumFaces = 2;
    m_pRingType->UpdateIndBuf();
    if (!m_pRingType->CreateMaterialInst("ShockWaveRing")) return false;
    QvMaterialInst* material = m_pRingType->m_pMaterial;
    material->m_bAlphaBlend = true;
    material->m_bEmissiveFromVertexColour = true;
    material->m_Material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!material->LoadTexture0Type("Game/PowerUp/ShockWaveRing")) return false;
    return material->LoadEffectType("SM2_3D_VertCol_Amb_DiffTex");
}

void CShockWave::Release() {
    if (m_pRingType) m_pRingType->Release();
    m_pRingType = nullptr;
    if (m_pSoundType) m_pSoundType->Release();
    m_pSoundType = nullptr;
}

void CShockWave::Reset() {
    m_bIsActive = false;
    m_iOpponentTeam = 0;
    m_vBasePos = {0.0f, 0.0f, 0.0f};
    m_fSize = 0.0f;
}

bool CShockWave::CanUse(int32_t team, int32_t player) const {
    // One wave at a time for the whole match: while it spreads, the other team cannot use its
    // power-up either.
    if (!IsPlayerIndex(team, player) || m_bIsActive) return false;
    return PowerUps.FindInst(team, player, ePowerUpKind_ShockWave) >= 0 &&
           PlayerAnim.State(team, player) != CPlayerAnim::eState_DoingAction;
}

bool CShockWave::Use(int32_t team, int32_t player) {
    if (!CanUse(team, player)) return false;
    const QvVec3 at = PlayerAnim.Pos(team, player);
    if (!IsResimulating() && m_pSoundType) m_pSoundType->Play3D(at, InGameVolume(0), 0, false);
    m_bIsActive = true;
    // Teams are 0 and 1, so 1 - team is the other one. CanUse has already checked the range.
    m_iOpponentTeam = 1 - team;
    m_vBasePos = at;
    m_fSize = 0.0f;
    // Looked up before RemoveInst, since the power-up can no longer be found by its holder
    // afterwards; the event still needs the number.
    const int32_t index = PowerUps.FindInst(team, player, ePowerUpKind_ShockWave);
    PowerUps.RemoveInst(index);
    PowerUps.ReportEvent(SPowerUpEvent::eUse, index, ePowerUpKind_ShockWave, team, player, at, "shock wave");
    return true;
}

void CShockWave::HitPlayers() {
    // Grow does not ask for this state, so the wave goes on spreading while play is stopped, and
    // players it passes in that time are not hit.
    if (!m_bIsActive || GamePlayState.State() != eGamePlay_InPlay) return;
    const int32_t team = m_iOpponentTeam;
    for (int32_t p = 0; p < 5; ++p) {
        if (!IsPlayerActive(team, p)) continue;
        // The band holds its inner edge, not its outer one.
        const float d = Distance3(m_vBasePos, PlayerAnim.Pos(team, p));
        // Successive bands meet without gap or overlap. If c_fGrowth were 50, size 50 would take
        // distances from 0 up to but not including 50, and size 100 those from 50 up to 100, so a
        // player standing still is struck once.
        if (!(m_fSize - c_fGrowth <= d && d < m_fSize)) continue;
        PowerUpServices.KnockOver(team, p, c_iKnockOverValue);
        // A player who is knocked over loses the ball; -1 leaves it with nobody.
        if (PlayerAction.IsPlayerWithBall(team, p)) PlayerAction.SetPlayerWithBall(-1);
    }
}

void CShockWave::Grow() {
    if (!m_bIsActive) return;
    m_fSize += c_fGrowth;
    // The size that reaches the limit is neither tested for hits nor drawn, because the wave is
    // already inactive by then.
    if (m_fSize >= g_fShockWaveMaxSize) m_bIsActive = false;
}

void CShockWave::Render() {
    if (!m_bIsActive || !m_pRingType) return;
    const float s = m_fSize, cx = m_vBasePos.x, cy = m_vBasePos.y, cz = m_vBasePos.z;
    // Size as a share of 255: at half the limit the quotient is 127.5, cut to 127, and the alpha
    // becomes 128. A new wave is opaque and turns clearer as it grows. The clamps keep the value
    // within one byte, which the shift by 24 needs.
    int32_t fade = (int32_t)(m_fSize / (g_fShockWaveMaxSize / 255.0f));
    if (fade < 0) fade = 0;
    if (fade > 255) fade = 255;
    const uint32_t colour = (uint32_t)(255 - fade) << 24 | 0xFFFFFFu;
    // Each corner lies s from the centre along x and y, so the square has sides of 2s and stays
    // flat at the height where the wave began.
    const QvVec3 corners[4] = {{cx + s, cy - s, cz}, {cx - s, cy - s, cz}, {cx - s, cy + s, cz}, {cx + s, cy + s, cz}};
    for (int32_t i = 0; i < 4; ++i) {
        m_pRingType->m_pVerts[i].m_vPos = corners[i];
        m_pRingType->m_pVerts[i].m_uColour = colour;
    }
    m_pRingType->m_iNumVerts = 4;
    m_pRingType->UpdateVertBuf();
    QvMat4 world;
    QvMat4Identity(world);
    const bool fixed = !QvConfig.ProgrammablePipeline;
    // Without shaders the diffuse colour has to be taken from the vertices, or the fade in their
    // alpha would not show. The material source is put back after drawing so that later meshes are
    // not affected.
    if (fixed) QvGraph9.SetDiffuseMaterialSource(Platform::Graphics::MCS_COLOR1);
    m_pRingType->Render(world);
    if (fixed) QvGraph9.SetDiffuseMaterialSource(Platform::Graphics::MCS_MATERIAL);
}

void CShockWave::Write(CRobustSnapshot& snapshot) const {
    snapshot.WriteBool(m_bIsActive);
    snapshot.WriteInt(m_iOpponentTeam);
    // Active flag, team, position and size, in the order that Read and Compare follow.
    WriteVec3(snapshot, m_vBasePos);
    snapshot.WriteFloat(m_fSize);
}

void CShockWave::Read(CRobustSnapshot& snapshot) {
    // Restoring the values is enough: the ring's vertices are computed from them at each draw, and
    // no sound is played here.
    snapshot.ReadBool(m_bIsActive);
    snapshot.ReadInt(m_iOpponentTeam);
    ReadVec3(snapshot, m_vBasePos);
    snapshot.ReadFloat(m_fSize);
}

bool CShockWave::Compare(CRobustSnapshot& snapshot, const char* prefix) const {
    bool same = CompareSnapShotBool(snapshot, m_bIsActive, prefix, "ShockWave IsActive: ");
    same = CompareSnapShotInt(snapshot, m_iOpponentTeam, prefix, "ShockWave OpponentTeam: ") && same;
    same = CompareVec3(snapshot, m_vBasePos, prefix, "ShockWave BasePos") && same;
    same = CompareSnapShotFloat(snapshot, m_fSize, prefix, "ShockWave Size: ") && same;
    return same;
}
