#pragma once
// The match's weather and time of day: the scene's lighting and fog from the
// two, snow forced on three days of December, and what is drawn of it (the
// sun with its lens flare, 10000 rain streaks or 10000 snow flakes) and the
// turning sky dome. Drawing state only: the scatter draws from the engine's
// generator once, when the drawn match's modules are made, before any match
// seeds it; nothing here is read by the simulation.
#include <cstdint>
#include <string>
#include <vector>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvSpriteType;
struct QvLensFlareType;
struct QvLineType;
struct QvParticleType;
struct QvModelType;
struct QvSceneType;

// A UTC calendar date; the match reads it through a clock that tests replace.
struct SUtcDate {
    int32_t m_iMonth = 1; // 1 to 12
    int32_t m_iDay = 1; // 1 to 31
};
using UtcDateClock = SUtcDate (*)();
SUtcDate SystemUtcDate();

class CWeather {
public:
    enum EWeather : int32_t { eSun = 0, eOvercast = 1, eFog = 2, eRain = 3, eSnow = 4, eNumberOf = 5 };
    static constexpr int32_t c_iNumDrops = 10000;
    static constexpr QvVec3 c_vBoxMin = {-9500.0f, -6500.0f, 0.0f};
    static constexpr QvVec3 c_vBoxMax = {9500.0f, 6500.0f, 7500.0f};
    static constexpr uint32_t c_uRainStart = 0x60808080u, c_uRainEnd = 0x00808080u;
    static constexpr uint32_t c_uSunColour = 0xFFF0F0C0u;
    static constexpr float c_fSunHalf = 25.0f;
    static const char16_t* const c_aszTextKeys[eNumberOf];

    // The sun, rain and snow made and scattered, then ApplyWeather; false
    // when any of them cannot be made.
    bool Init();
    void Release();
    // The date rule, then the lighting of the weather and the time of day.
    void ApplyWeather();
    // Ambient, fog colour and fog end into the scene; the shadow colour too
    // when asked (the match's Init).
    void CopyToScene(QvSceneType* scene, bool shadow) const;
    void LookUpTexts();
    // Every frame, paused or not: the shown precipitation moves one frame.
    void UpdatePrecipitation();
    void RenderSun();
    void RenderPrecipitation();
    void RenderLensFlare();

    void SetDateClock(UtcDateClock clock) { m_pfnDate = clock ? clock : &SystemUtcDate; }

    std::u16string m_asTexts[eNumberOf];
    int32_t m_iWeather = eSun;
    float m_afWorldAmbient[4] = {1.5f, 1.5f, 1.5f, 1.0f};
    uint32_t m_uAmbient = 0x707070u;
    uint32_t m_uShadow = 0x70000000u;
    uint32_t m_uFogColour = 0xFFA0A0A0u;
    float m_fFogEnd = 1000000.0f;
    QvVec3 m_vSunPosition = {0.0f, 0.0f, 0.0f};

    QvSpriteType* m_pSun = nullptr;
    QvLensFlareType* m_pLensFlare = nullptr;
    QvLineType* m_pRain = nullptr;
    QvParticleType* m_pSnow = nullptr;
    std::vector<QvVec3> m_RainVelocities, m_SnowVelocities;

private:
    UtcDateClock m_pfnDate = &SystemUtcDate;
};

class CTimeOfDay {
public:
    enum ETime : int32_t { eMidday = 0, eAfternoon = 1, eEvening = 2, eNight = 3, eNumberOf = 4 };
    static const char16_t* const c_aszTextKeys[eNumberOf];
    void LookUpTexts();
    std::u16string m_asTexts[eNumberOf];
    int32_t m_iTimeOfDay = eMidday;
};

class CSky {
public:
    static constexpr float c_fTurnPerFrame = 0.0003f;
    bool Init();
    void Release();
    // Drawn turned about z by the angle, which then moves on one frame's turn.
    void Render();
    float m_fAngle = 0.0f;
    QvModelType* m_pModel = nullptr;
};

extern CWeather Weather;
extern CTimeOfDay TimeOfDay;
extern CSky Sky;
