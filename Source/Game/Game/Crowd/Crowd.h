#pragma once
// The stands: the four crowd sections' textures cycled at slightly different
// speeds, the crowd's hubbub and goal cheers drawn by chance every step, the
// one-shot cheer and near-miss sounds, and the photographers' flashes.
//
// The sounds' and flashes' chances come from the engine's generator inside
// the simulation step, in every match and on every peer alike, whatever the
// local volume: the draws are the match's, the sounds are not. What is heard
// or drawn (a sound, a texture, a flash's place) is left alone on a frame
// that is being re-simulated. Sounds load in every match; textures and
// boards only in a drawn one.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct QvTextureType;
struct QvSoundType;
struct QvBillBoardType;

// What the crowd asks of the application: the local Player.set option
// CrowdVolumeType (below 1: no crowd heard) and the crowd's and in-game
// volumes as attenuations (the in-game one with an offset of the sound's
// own). Unfilled: no crowd is heard, at full volume.
struct SCrowdServices {
    ZENTRO_SEAM_TABLE(CrowdServices);
    ZENTRO_SEAM(int32_t(), CrowdVolumeType);
    ZENTRO_SEAM(int32_t(), CrowdVolume);
    ZENTRO_SEAM(int32_t(int32_t offset), InGameVolume);
};
extern SCrowdServices CrowdServices;

class CCrowd {
public:
    static constexpr int32_t c_iNumTextures = 8;
    static constexpr int32_t c_iNumHubbubs = 4;
    static constexpr int32_t c_iNumGoalSounds = 7;
    static constexpr int32_t c_iNumNearMisses = 2;
    static constexpr int32_t c_iNumSections = 4;
    static constexpr int32_t c_iGoalChance = 25;
    static constexpr int32_t c_iHubbubChance = 50;
    static constexpr float c_afSpeeds[c_iNumSections] = {0.2f, 0.22f, 0.24f, 0.26f};
    static constexpr float c_afStarts[c_iNumSections] = {0.0f, 2.0f, 4.0f, 6.0f};

    // The textures (drawn matches), then the hubbubs, goals, cheer and near
    // misses; false at the first that fails.
    bool Init(bool drawing);
    void Release();
    // Once a simulation step.
    void UpdateSounds();
    void AnimateTextures();
    // A goal scored; the ball through a near-miss area or hard on a post.
    void PlayGoalCheer();
    void PlayNearMiss();

    float m_afPositions[c_iNumSections] = {0.0f, 2.0f, 4.0f, 6.0f};
    // The texture each section was last given (-1 before its first call).
    int32_t m_aiShown[c_iNumSections] = {-1, -1, -1, -1};
    // What was played: hubbubs and goal sounds, the cheer, the near misses
    // by sound; the last sound's attenuation.
    int32_t m_iNumCrowdSounds = 0;
    int32_t m_iNumCheers = 0;
    int32_t m_aiNumNearMisses[c_iNumNearMisses] = {};
    int32_t m_iLastVolume = 0;

    QvTextureType* m_apTextures[c_iNumTextures] = {};
    QvSoundType* m_apHubbubs[c_iNumHubbubs] = {};
    QvSoundType* m_apGoals[c_iNumGoalSounds] = {};
    QvSoundType* m_pCheer = nullptr;
    QvSoundType* m_apNearMisses[c_iNumNearMisses] = {};

private:
    void PlayCrowdSound(QvSoundType* sound);
    void PlayOneShot(QvSoundType* sound);
};

class CCameraFlashes {
public:
    static constexpr int32_t c_iNumBoards = 10;
    static constexpr float c_fHalf = 100.0f;
    struct SArea {
        float fMinX, fMaxX, fMinY, fMaxY;
    };
    static constexpr SArea c_aAreas[4] = {
        {-10000.0f, -9000.0f, -7000.0f, 7000.0f},
        {9000.0f, 10000.0f, -7000.0f, 7000.0f},
        {-10000.0f, 10000.0f, -7000.0f, -6000.0f},
        {-10000.0f, 10000.0f, 6000.0f, 7000.0f},
    };
    static constexpr float c_fMinZ = 250.0f, c_fMaxZ = 1500.0f;

    bool Init(bool drawing);
    void Release();
    // Once a simulation step: ten tries of one in the chance.
    void Update();
    // Not in the boot camp.
    void Render();

    int32_t m_iChance = 20;
    // This step's flashes (drawn matches place their boards there).
    int32_t m_iCount = 0;
    float m_afPoints[c_iNumBoards][3] = {};
    QvBillBoardType* m_pBoards = nullptr;
};

extern CCrowd Crowd;
extern CCameraFlashes CameraFlashes;
