/*
 * Turns the chosen weather and time of day into light and fog values, and runs the moving parts
 * that go with them: sun sprite, lens flare, rain, snow and a slowly turning sky model.
 * CWeather::Init builds the sprites, lines and particles and ends in ApplyWeather, which picks
 * table rows by m_iWeather and TimeOfDay.m_iTimeOfDay; CopyToScene then hands the stored result to
 * a scene. UpdatePrecipitation moves the drops and the render methods draw them, each checking
 * m_iWeather itself, so a change of weather needs no rebuilding, only another ApplyWeather for
 * light and fog.
 */
#include "Game/Game/Weather/Weather.h"

#include <ctime>

#include "Game/Camera/FsCamera.h"
#include "Game/Game/Message/MessageServices.h"
#include "QvSystem/QvLensFlare/QvLensFlare.h"
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvParticle/QvParticle.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvSprite/QvSprite.h"

CWeather Weather;
CTimeOfDay TimeOfDay;
CSky Sky;

const char16_t* const CWeather::c_aszTextKeys[eNumberOf] = {u"WEATSUN", u"WEATOVE", u"WEATFOG", u"WEATRAI", u"WEATSNO"};
const char16_t* const CTimeOfDay::c_aszTextKeys[eNumberOf] = {u"TODTMID", u"TODTAFT", u"TODTEVE", u"TODTNIG"};

namespace {

constexpr uint32_t c_uAdditive = 2;

struct SLight {
    float fAmbient;
    uint32_t uAmbient, uShadow;
};
// One row per weather, indexed directly by m_iWeather, so the rows must stay in the order of the
// enum.
constexpr SLight c_aLights[CWeather::eNumberOf] = {
    {1.5f, 0x707070u, 0x70000000u}, {1.2f, 0x505050u, 0x50000000u}, {1.1f, 0x505050u, 0x50000000u},
    {1.1f, 0x505050u, 0x50000000u}, {1.1f, 0x505050u, 0x50000000u},
};

struct SFog {
    uint32_t uColour;
    float fEnd;
};
// By weather, then by time of day (midday and afternoon alike).
constexpr SFog c_aFogs[CWeather::eNumberOf][CTimeOfDay::eNumberOf] = {
    {{0xFFA0A0A0u, 1000000.0f}, {0xFFA0A0A0u, 1000000.0f}, {0xFF101020u, 60000.0f}, {0xFF000000u, 30000.0f}},
    {{0xFF808080u, 60000.0f}, {0xFF808080u, 60000.0f}, {0xFF808080u, 60000.0f}, {0xFF808080u, 60000.0f}},
    {{0xFFA0A0A0u, 20000.0f}, {0xFFA0A0A0u, 20000.0f}, {0xFFA0A0A0u, 20000.0f}, {0xFFA0A0A0u, 20000.0f}},
    {{0xFF808080u, 70000.0f}, {0xFF808080u, 70000.0f}, {0xFF101020u, 35000.0f}, {0xFF000000u, 25000.0f}},
    {{0xFFA0A0A0u, 30000.0f}, {0xFFA0A0A0u, 30000.0f}, {0xFF101020u, 25000.0f}, {0xFF000000u, 20000.0f}},
};
// Overcast and fog look the same at every time of day.
bool DependsOnTime(int32_t weather) { return weather != CWeather::eOvercast && weather != CWeather::eFog; }

// The named locals fix the order of the draws as x, y, z; a different order would give other
// points from the same random sequence.
QvVec3 DrawPoint() {
    const QvVec3& lo = CWeather::c_vBoxMin;
    const QvVec3& hi = CWeather::c_vBoxMax;
    const float x = QvRndFloatRange(lo.x, hi.x);
    const float y = QvRndFloatRange(lo.y, hi.y);
    return {x, y, QvRndFloatRange(lo.z, hi.z)};
}

QvVec3 DrawVelocity(float across, float downMin, float downMax) {
    const float x = QvRndFloatRange(-across, across);
    const float y = QvRndFloatRange(-across, across);
    return {x, y, QvRndFloatRange(downMin, downMax)};
}

// Shifts by one box width at most, so a value comes back inside only if it lies less than a width
// outside. The range is half open: with lo -10 and hi 10, -12 becomes 8 and 10 becomes -10.
float WrapAxis(float v, float lo, float hi) {
    if (v < lo) return v + (hi - lo);
    if (v >= hi) return v - (hi - lo);
    return v;
}

QvVec3 Wrap(const QvVec3& v) {
    const QvVec3& lo = CWeather::c_vBoxMin;
    const QvVec3& hi = CWeather::c_vBoxMax;
    return {WrapAxis(v.x, lo.x, hi.x), WrapAxis(v.y, lo.y, hi.y), WrapAxis(v.z, lo.z, hi.z)};
}

} // namespace

SUtcDate SystemUtcDate() {
    // tm_mon counts from 0, so December arrives as 11 and leaves as 12, the value ApplyWeather
    // compares with.
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return {utc.tm_mon + 1, utc.tm_mday};
}

// Releases first, so it can be called again. After a false return, whatever was already created
// stays held until Release or the next Init.
bool CWeather::Init() {
    Release();
    if (!QvSprite.CreateType(m_pSun, "Sun", 1) || !m_pSun->LoadEffectType("SM2_2D_VertCol_BaseTex") ||
        !m_pSun->LoadTextureType("Game/Sun"))
        return false;
    m_pSun->m_uDestBlend = c_uAdditive;
    static const float tex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int32_t k = 0; k < 4; ++k) {
        QvSpriteCorner& c = m_pSun->m_pQuads[0].m_aCorners[k];
        c.u = tex[k][0];
        c.v = tex[k][1];
        c.colour = c_uSunColour;
    }
    // No quad is shown until RenderSun has placed the corners. Texture coordinates and colour are
    // set just here; RenderSun rewrites x and y alone.
    m_pSun->m_iCount = 0;
    if (!QvLensFlare.LoadType(m_pLensFlare, "Game/Sun")) return false;

    if (!QvLine.CreateType(m_pRain, "Rain", c_iNumDrops) || !m_pRain->LoadEffectType("SM2_3D_VertCol")) return false;
    m_pRain->m_uDestBlend = c_uAdditive;
    m_pRain->m_iActive = c_iNumDrops;
    m_RainVelocities.assign(c_iNumDrops, QvVec3{0.0f, 0.0f, 0.0f});
    for (int32_t i = 0; i < c_iNumDrops; ++i) {
        QvLineSegment& line = m_pRain->m_pLines[i];
        // Both ends start on one point, so a drop has no length until the first
        // UpdatePrecipitation pulls them apart.
        line.m_A.m_vPos = line.m_B.m_vPos = DrawPoint();
        line.m_A.m_uColour = c_uRainStart;
        line.m_B.m_uColour = c_uRainEnd;
        m_RainVelocities[(size_t)i] = DrawVelocity(10.0f, -160.0f, -140.0f);
    }

    if (!QvParticle.CreateType(m_pSnow, "Snow", c_iNumDrops) || !m_pSnow->LoadTextureType("Game/Snow") ||
        !m_pSnow->LoadEffectType("SM2_3D_VertCol_Amb_DiffTex"))
        return false;
    m_pSnow->m_uDestBlend = c_uAdditive;
    m_pSnow->m_fPointSize = 0.1f;
    m_pSnow->m_fMinPointSize = 1.0f;
    m_pSnow->m_iActive = c_iNumDrops;
    m_SnowVelocities.assign(c_iNumDrops, QvVec3{0.0f, 0.0f, 0.0f});
    for (int32_t i = 0; i < c_iNumDrops; ++i) {
        m_pSnow->m_pParticles[i] = {DrawPoint(), 0xFFFFFFFFu};
        // Velocities are distances per update, not per second: snow sinks 20 to 25 units a call,
        // rain 140 to 160.
        m_SnowVelocities[(size_t)i] = DrawVelocity(5.0f, -25.0f, -20.0f);
    }
    ApplyWeather();
    return true;
}

void CWeather::Release() {
    if (m_pSun) m_pSun->Release();
    m_pSun = nullptr;
    if (m_pLensFlare) m_pLensFlare->Release();
    m_pLensFlare = nullptr;
    if (m_pRain) m_pRain->Release();
    m_pRain = nullptr;
    if (m_pSnow) m_pSnow->Release();
    m_pSnow = nullptr;
    m_RainVelocities.clear();
    m_SnowVelocities.clear();
}

void CWeather::ApplyWeather() {
    const SUtcDate date = m_pfnDate();
    // Overwrites m_iWeather itself, so from 24 to 26 December the earlier choice is lost, not just
    // hidden.
    if (date.m_iMonth == 12 && date.m_iDay >= 24 && date.m_iDay <= 26) m_iWeather = eSnow;
    if (m_iWeather < 0 || m_iWeather >= eNumberOf) return;
    const SLight& light = c_aLights[m_iWeather];
    m_afWorldAmbient[0] = m_afWorldAmbient[1] = m_afWorldAmbient[2] = light.fAmbient;
    m_afWorldAmbient[3] = 1.0f;
    m_uAmbient = light.uAmbient;
    m_uShadow = light.uShadow;
    const int32_t time = TimeOfDay.m_iTimeOfDay;
    const bool timed = DependsOnTime(m_iWeather);
    // A time out of range matters only where fog depends on it. In that case the new light values
    // are already stored while the fog keeps its previous ones.
    if (timed && (time < 0 || time >= CTimeOfDay::eNumberOf)) return;
    // Overcast and fog have four equal columns, so column 0 stands for any time.
    const SFog& fog = c_aFogs[m_iWeather][timed ? time : 0];
    m_uFogColour = fog.uColour;
    m_fFogEnd = fog.fEnd;
}

// Copies what the last ApplyWeather stored. Without the shadow flag the scene keeps its own shadow
// colour.
void CWeather::CopyToScene(QvSceneType* scene, bool shadow) const {
    if (!scene) return;
    scene->m_AmbientCol = {m_afWorldAmbient[0], m_afWorldAmbient[1], m_afWorldAmbient[2], m_afWorldAmbient[3]};
    scene->m_uFixedFunctionAmbient = m_uAmbient;
    scene->m_uFogCol = m_uFogColour;
    scene->m_fFogEnd = m_fFogEnd;
    if (shadow) scene->m_uShadowCol = m_uShadow;
}

void CWeather::LookUpTexts() {
    for (int32_t i = 0; i < eNumberOf; ++i) {
        const char16_t* text = MessageServices.FindText(c_aszTextKeys[i]);
        m_asTexts[i] = text ? text : u"";
    }
}

void CTimeOfDay::LookUpTexts() {
    for (int32_t i = 0; i < eNumberOf; ++i) {
        const char16_t* text = MessageServices.FindText(c_aszTextKeys[i]);
        m_asTexts[i] = text ? text : u"";
    }
}

// Advances only the current weather's drops; the others stay frozen where they were.
void CWeather::UpdatePrecipitation() {
    if (m_iWeather == eRain && m_pRain) {
        for (int32_t i = 0; i < m_pRain->m_iCapacity; ++i) {
            QvLineSegment& line = m_pRain->m_pLines[i];
            // Wrapping comes before either end is set, so a streak is exactly one step long and
            // never stretches across the box. The leading end may lie outside until the next call
            // wraps it.
            const QvVec3 start = Wrap(line.m_A.m_vPos);
            const QvVec3& v = m_RainVelocities[(size_t)i];
            line.m_B.m_vPos = start;
            line.m_A.m_vPos = {start.x + v.x, start.y + v.y, start.z + v.z};
        }
        m_pRain->UpdateVertBuf();
    } else if (m_iWeather == eSnow && m_pSnow) {
        for (int32_t i = 0; i < m_pSnow->m_iCapacity; ++i) {
            QvVec3& pos = m_pSnow->m_pParticles[i].m_vPos;
            const QvVec3 at = Wrap(pos);
            const QvVec3& v = m_SnowVelocities[(size_t)i];
            pos = {at.x + v.x, at.y + v.y, at.z + v.z};
        }
        m_pSnow->UpdateVertBuf();
    }
}

void CWeather::RenderSun() {
    if (m_iWeather != eSun || !m_pSun) return;
    const QvVec3 at = WorldPointToScreen(m_vSunPosition);
    // Written as a negated test so that a NaN depth is rejected too.
    if (!(at.z > 0.0f)) return;
    static const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int32_t k = 0; k < 4; ++k) {
        QvSpriteCorner& c = m_pSun->m_pQuads[0].m_aCorners[k];
        c.x = at.x + corner[k][0] * c_fSunHalf;
        c.y = at.y + corner[k][1] * c_fSunHalf;
    }
    m_pSun->m_iCount = 1;
    m_pSun->UpdateVertBuf();
    m_pSun->Render(QvSceneSystem::c_Identity);
}

void CWeather::RenderPrecipitation() {
    if (m_iWeather == eRain && m_pRain)
        m_pRain->Render(QvSceneSystem::c_Identity);
    else if (m_iWeather == eSnow && m_pSnow)
        m_pSnow->Render(QvSceneSystem::c_Identity);
}

void CWeather::RenderLensFlare() {
    if (m_iWeather != eSun || !m_pLensFlare) return;
    // Projects the sun again rather than reusing RenderSun's result, so neither call depends on
    // the other.
    const QvVec3 at = WorldPointToScreen(m_vSunPosition);
    if (!(at.z > 0.0f)) return;
    m_pLensFlare->Update(at.x, at.y, at.z);
    m_pLensFlare->Render();
}

// A model already loaded counts as success and is not loaded twice.
bool CSky::Init() { return m_pModel || QvModel.LoadType(m_pModel, "Game/Sky"); }

// The angle is kept, so a sky loaded again carries on from where it had turned to.
void CSky::Release() {
    if (m_pModel) m_pModel->Release();
    m_pModel = nullptr;
}

void CSky::Render() {
    if (!m_pModel) return;
    QvMat4 turned;
    QvMat4RotationZ(turned, m_fAngle);
    m_pModel->Render(turned);
    // The turn advances per draw, not by elapsed time: drawing twice in a frame turns the sky
    // twice, and without a model it stands still.
    m_fAngle += c_fTurnPerFrame;
}
