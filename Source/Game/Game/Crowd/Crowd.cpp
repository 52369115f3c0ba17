/*
 * Runs the crowd's sounds and textures and the camera flashes, one simulation step at a time.
 * Random draws are made before any test of local volume, drawing or re-simulation, because they
 * advance the generator the match shares; skipping one on a single peer would shift the later
 * draws there. Only then is the result played, shown or dropped.
 */
#include "Game/Game/Crowd/Crowd.h"

#include <cstdio>

#include "Game/Game/Message/Replay.h"
#include "Game/Game/Stadium/Stadium.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvSound/QvSound.h"
#include "QvSystem/QvTexture/QvTexture.h"

SCrowdServices CrowdServices;
CCrowd Crowd;
CCameraFlashes CameraFlashes;

namespace {

// The eight files run from CrowdBlue00008 to CrowdBlue00015, while the array counts from 0.
constexpr int32_t c_iFirstTextureNumber = 8;
constexpr uint32_t c_uAdditive = 2;

bool IsBootCamp() { return GameMode == eGameMode_BootCamp; }

// File names count from 1. A failure leaves the sounds loaded so far in place for Release to free.
bool LoadSounds(QvSoundType** sounds, int32_t count, const char* format) {
    for (int32_t i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i + 1);
        if (!QvSound.LoadType(sounds[i], name)) return false;
    }
    return true;
}

// Cleared pointers make a second release harmless, which Init relies on when it releases first.
void ReleaseSounds(QvSoundType** sounds, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (sounds[i]) sounds[i]->Release();
        sounds[i] = nullptr;
    }
}

} // namespace

bool CCrowd::Init(bool drawing) {
    Release();
    if (drawing)
        for (int32_t i = 0; i < c_iNumTextures; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Game/Crowd/CrowdBlue%05d", c_iFirstTextureNumber + i);
            if (!QvTexture.LoadType(m_apTextures[i], name, true)) return false;
        }
    return LoadSounds(m_apHubbubs, c_iNumHubbubs, "Game/Crowd/Hubbub%d") &&
           LoadSounds(m_apGoals, c_iNumGoalSounds, "Game/Crowd/Goal%d") &&
           QvSound.LoadType(m_pCheer, "Game/Crowd/BootcampGoalCheer") &&
           LoadSounds(m_apNearMisses, c_iNumNearMisses, "Game/Crowd/NearMiss%d");
}

void CCrowd::Release() {
    for (QvTextureType*& t : m_apTextures) {
        if (t) t->Release();
        t = nullptr;
    }
    ReleaseSounds(m_apHubbubs, c_iNumHubbubs);
    ReleaseSounds(m_apGoals, c_iNumGoalSounds);
    ReleaseSounds(&m_pCheer, 1);
    ReleaseSounds(m_apNearMisses, c_iNumNearMisses);
}

// Callers have already drawn the sound, so returning early here cannot change the generator. The
// counter tells what this machine played and may differ between peers.
void CCrowd::PlayCrowdSound(QvSoundType* sound) {
    // The draws are made; only the hearing is local.
    if (CrowdServices.CrowdVolumeType() < 1 || Replay.IsResimulating()) return;
    m_iLastVolume = CrowdServices.CrowdVolume();
    ++m_iNumCrowdSounds;
    if (sound) sound->Play(m_iLastVolume, 0, false);
}

void CCrowd::UpdateSounds() {
    if (IsBootCamp()) return;
    if (GamePlayState.State() == eGamePlay_Goal) {
        // One step in 25 on average, about two goal sounds a second at 50 steps a second. A miss
        // costs one draw and a hit two, the second choosing the sound.
        if (QvRndInt(c_iGoalChance) != 0) return;
        PlayCrowdSound(m_apGoals[QvRndInt(c_iNumGoalSounds)]);
        return;
    }
    if (QvRndInt(c_iHubbubChance) != 0) return;
    PlayCrowdSound(m_apHubbubs[QvRndInt(c_iNumHubbubs)]);
}

void CCrowd::AnimateTextures() {
    if (Replay.IsResimulating()) return;
    for (int32_t s = 0; s < c_iNumSections; ++s) {
        // The fraction is cut off: at a speed of 0.2 a texture stays for about five steps.
        const int32_t shown = (int32_t)m_afPositions[s];
        m_aiShown[s] = shown;
        if (QvMaterialInst* material = Stadium.CrowdSectionMaterial(s))
            if (shown >= 0 && shown < c_iNumTextures && m_apTextures[shown])
                material->SetTexture0Type(m_apTextures[shown]);
        // Wrapping one step short of 8 keeps the position below 8 and the index within 0 to 7. The
        // last section, at 0.26 a step, has a span of 7.74: from 7.56 it reaches 7.82 and wraps to
        // 0.08.
        const float span = (float)c_iNumTextures - c_afSpeeds[s];
        float& at = m_afPositions[s];
        at += c_afSpeeds[s];
        if (at < 0.0f)
            at += span;
        else if (at >= span)
            at -= span;
    }
}

void CCrowd::PlayOneShot(QvSoundType* sound) {
    if (Replay.IsResimulating()) return;
    m_iLastVolume = CrowdServices.InGameVolume(0);
    if (sound) sound->Play(m_iLastVolume, 0, false);
}

void CCrowd::PlayGoalCheer() {
    // Tested here as well as in PlayOneShot, so that a re-simulated goal is not counted twice.
    if (Replay.IsResimulating()) return;
    ++m_iNumCheers;
    PlayOneShot(m_pCheer);
}

void CCrowd::PlayNearMiss() {
    if (Replay.IsResimulating()) return;
    // The frame number's parity picks the sound, even for the first and odd for the second, so no
    // draw is taken from the generator.
    const int32_t which = (FrameNumber % 2 == 0) ? 0 : 1;
    ++m_aiNumNearMisses[which];
    PlayOneShot(m_apNearMisses[which]);
}

bool CCameraFlashes::Init(bool drawing) {
    Release();
    // Success without boards: Update still makes its draws and keeps its points, and leaves out
    // the boards while the pointer is null.
    if (!drawing) return true;
    if (!QvBillBoard.CreateType(m_pBoards, "CameraFlash", c_iNumBoards) ||
        !m_pBoards->LoadEffectType("SM2_3D_VertCol_Emis_DiffTex") ||
        !m_pBoards->LoadTextureType("Game/General/CameraFlash")) {
        Release();
        return false;
    }
    static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    static const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m_pBoards->m_uDestBlend = c_uAdditive;
    // Corners, texture coordinates and colour are set once; afterwards Update moves only the
    // centres. Each board is 200 units wide and high.
    for (int32_t b = 0; b < c_iNumBoards; ++b)
        for (int32_t k = 0; k < 4; ++k) {
            QvBoardCorner& c = m_pBoards->m_pBoards[b].m_aCorners[k];
            c.m_vOffset = {corners[k][0] * c_fHalf, corners[k][1] * c_fHalf, 0.0f};
            c.m_vTex = {tex[k][0], tex[k][1]};
            c.m_uColour = 0xFFFFFFFFu;
        }
    m_pBoards->m_iActive = 0;
    return true;
}

void CCameraFlashes::Release() {
    if (m_pBoards) m_pBoards->Release();
    m_pBoards = nullptr;
}

void CCameraFlashes::Update() {
    if (IsBootCamp()) return;
    int32_t count = 0;
    for (int32_t i = 0; i < c_iNumBoards; ++i) {
        // A miss ends the try after one draw; a hit goes on to draw an area and three coordinates.
        // The order of these calls is part of the match and must stay the same on every peer.
        if (QvRndInt(m_iChance) != 0) continue;
        const SArea& area = c_aAreas[QvRndInt(4)];
        const float x = QvRndFloatRange(area.fMinX, area.fMaxX);
        const float y = QvRndFloatRange(area.fMinY, area.fMaxY);
        const float z = QvRndFloatRange(c_fMinZ, c_fMaxZ);
        // A re-simulated step makes the same draws but leaves the points and boards of the frame
        // first played.
        if (!Replay.IsResimulating()) {
            m_afPoints[count][0] = x;
            m_afPoints[count][1] = y;
            m_afPoints[count][2] = z;
            if (m_pBoards) m_pBoards->m_pBoards[count].m_vCentre = {x, y, z};
        }
        // Hits are packed from the front: if only tries 2 and 7 succeed, they fill entries 0 and 1
        // and two boards are active. One increment a try keeps the index below 10.
        ++count;
    }
    if (Replay.IsResimulating()) return;
    m_iCount = count;
    if (m_pBoards) {
        m_pBoards->m_iActive = count;
        m_pBoards->FaceCamera();
    }
}

void CCameraFlashes::Render() {
    if (IsBootCamp() || !m_pBoards || m_pBoards->m_iActive <= 0) return;
    m_pBoards->Render(QvSceneSystem::c_Identity);
}
