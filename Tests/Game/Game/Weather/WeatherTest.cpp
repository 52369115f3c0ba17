// The weather: December's snow days, the lighting table, values outside it,
// the precipitation's box, what the sun and its flare draw on the null
// device, and a drawn match's sky turning per drawn frame, paused or not.
#include "Game/Game/Weather/Weather.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Game/Camera/FsCamera.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchRunner.h"
#include "NullDrawing.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvParticle/QvParticle.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvSprite/QvSprite.h"

namespace {

// Read through TestDate each time the weather asks for the date, so a case changes the day by
// assigning month and day here before it calls ApplyWeather. 1 June lies outside the snow days and
// leaves a chosen weather alone.
SUtcDate s_Date = {6, 1};
SUtcDate TestDate() { return s_Date; }

// The weather settings and lighting as each case leaves them, put back after.
class WeatherTable : public ::testing::Test {
protected:
    // The date is put back to June for each case, because s_Date is shared and an earlier case may
    // have left a December day in it. With such a day, ApplyWeather would replace the weather a
    // case chose.
    void SetUp() override {
        m_iSavedWeather = Weather.m_iWeather;
        m_iSavedTime = TimeOfDay.m_iTimeOfDay;
        Weather.SetDateClock(&TestDate);
        s_Date = {6, 1};
    }
    // The two settings go back before ApplyWeather runs, since it derives ambient, shadow and fog
    // from them. Applied any earlier, it would leave the last case's lighting in the global
    // Weather object.
    void TearDown() override {
        Weather.SetDateClock(nullptr);
        Weather.m_iWeather = m_iSavedWeather;
        TimeOfDay.m_iTimeOfDay = m_iSavedTime;
        Weather.ApplyWeather();
    }
    int32_t m_iSavedWeather = 0, m_iSavedTime = 0;
};

// ApplyWeather writes the weather it plays back into m_iWeather, so the setting itself is what
// gets checked. On 12/25 a chosen eRain becomes eSnow, while 12/23 and 12/27 keep the sun. The
// rows for 1/25 and 11/24 show that month and day must both match.
TEST_F(WeatherTable, ThreeDaysOfDecemberSnowWhateverWasChosen) {
    const struct {
        int32_t month, day, chosen, played;
    } days[] = {
        {12, 23, CWeather::eSun, CWeather::eSun},          {12, 24, CWeather::eSun, CWeather::eSnow},
        {12, 25, CWeather::eSun, CWeather::eSnow},         {12, 25, CWeather::eRain, CWeather::eSnow},
        {12, 26, CWeather::eFog, CWeather::eSnow},         {12, 27, CWeather::eSun, CWeather::eSun},
        {1, 25, CWeather::eOvercast, CWeather::eOvercast}, {11, 24, CWeather::eSun, CWeather::eSun},
    };
    for (const auto& d : days) {
        s_Date = {d.month, d.day};
        // The choice has to be set again for each row because a snow day overwrites it. Otherwise
        // the snow of 12/26 would still be in the field on 12/27 and look like a fourth snow day.
        Weather.m_iWeather = d.chosen;
        Weather.ApplyWeather();
        EXPECT_EQ(Weather.m_iWeather, d.played) << d.month << "/" << d.day;
    }
}

// Each row gives a weather, a time of day and the light expected from the pair. Weathers 1 and 2
// have the same fog at each time listed, while 0, 3 and 4 darken it and bring it nearer: for
// weather 3 the fog ends at 70000 at time 0, 35000 at time 2 and 25000 at time 3.
TEST_F(WeatherTable, EachWeatherAndTimeOfDayLightsTheSceneFromItsRow) {
    const struct {
        int32_t weather, time;
        float ambient;
        uint32_t fixed, shadow, fog;
        float fogEnd;
    } rows[] = {
        {0, 0, 1.5f, 0x707070, 0x70000000, 0xFFA0A0A0, 1000000},
        {0, 1, 1.5f, 0x707070, 0x70000000, 0xFFA0A0A0, 1000000},
        {0, 2, 1.5f, 0x707070, 0x70000000, 0xFF101020, 60000},
        {0, 3, 1.5f, 0x707070, 0x70000000, 0xFF000000, 30000},
        {1, 0, 1.2f, 0x505050, 0x50000000, 0xFF808080, 60000},
        {1, 3, 1.2f, 0x505050, 0x50000000, 0xFF808080, 60000},
        {2, 1, 1.1f, 0x505050, 0x50000000, 0xFFA0A0A0, 20000},
        {2, 3, 1.1f, 0x505050, 0x50000000, 0xFFA0A0A0, 20000},
        {3, 0, 1.1f, 0x505050, 0x50000000, 0xFF808080, 70000},
        {3, 1, 1.1f, 0x505050, 0x50000000, 0xFF808080, 70000},
        {3, 2, 1.1f, 0x505050, 0x50000000, 0xFF101020, 35000},
        {3, 3, 1.1f, 0x505050, 0x50000000, 0xFF000000, 25000},
        {4, 0, 1.1f, 0x505050, 0x50000000, 0xFFA0A0A0, 30000},
        {4, 1, 1.1f, 0x505050, 0x50000000, 0xFFA0A0A0, 30000},
        {4, 2, 1.1f, 0x505050, 0x50000000, 0xFF101020, 25000},
        {4, 3, 1.1f, 0x505050, 0x50000000, 0xFF000000, 20000},
    };
    QvSceneType scene;
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "weather " << r.weather << " time " << r.time);
        Weather.m_iWeather = r.weather;
        TimeOfDay.m_iTimeOfDay = r.time;
        Weather.ApplyWeather();
        // Floats are compared exactly here, which works because the settings are assigned from
        // constants and not computed. A value changed in the lighting table must be changed to the
        // same literal in these rows.
        EXPECT_EQ(Weather.m_afWorldAmbient[0], r.ambient);
        EXPECT_EQ(Weather.m_afWorldAmbient[2], r.ambient);
        EXPECT_EQ(Weather.m_afWorldAmbient[3], 1.0f);
        EXPECT_EQ(Weather.m_uAmbient, r.fixed);
        EXPECT_EQ(Weather.m_uShadow, r.shadow);
        EXPECT_EQ(Weather.m_uFogColour, r.fog);
        EXPECT_EQ(Weather.m_fFogEnd, r.fogEnd);
        // The reset copies all but the shadow, which only the match's set-up takes.
        scene.m_uShadowCol = 0x12345678u;
        Weather.CopyToScene(&scene, false);
        EXPECT_EQ(scene.m_AmbientCol.y, r.ambient);
        EXPECT_EQ(scene.m_uFixedFunctionAmbient, r.fixed);
        EXPECT_EQ(scene.m_uFogCol, r.fog);
        EXPECT_EQ(scene.m_fFogEnd, r.fogEnd);
        EXPECT_EQ(scene.m_uShadowCol, 0x12345678u);
        // The same scene now takes the shadow as well, replacing the marker value that the call
        // with false had to leave untouched.
        Weather.CopyToScene(&scene, true);
        EXPECT_EQ(scene.m_uShadowCol, r.shadow);
    }
}

// Rain at night is applied first to give known values: fog colour 0xFF000000, fog end 25000 and
// ambient 0x505050. Each later step is judged by which of these survive.
TEST_F(WeatherTable, AValueOutsideTheTableLeavesTheFieldsItWouldSet) {
    Weather.m_iWeather = CWeather::eRain;
    TimeOfDay.m_iTimeOfDay = CTimeOfDay::eNight;
    Weather.ApplyWeather();
    // A weather out of the table: nothing changes.
    Weather.m_iWeather = 7;
    Weather.ApplyWeather();
    EXPECT_EQ(Weather.m_uFogColour, 0xFF000000u);
    EXPECT_EQ(Weather.m_fFogEnd, 25000.0f);
    EXPECT_EQ(Weather.m_uAmbient, 0x505050u);
    // A time out of the table: the light of the weather, the fog as it was;
    // overcast does not read the time.
    Weather.m_iWeather = CWeather::eSun;
    // Ambient and fog come from separate choices. With sun and time 9 the ambient turns to the
    // sun's 0x707070, but the fog end stays at the 25000 left by the rainy night.
    TimeOfDay.m_iTimeOfDay = 9;
    Weather.ApplyWeather();
    EXPECT_EQ(Weather.m_uAmbient, 0x707070u);
    EXPECT_EQ(Weather.m_fFogEnd, 25000.0f);
    Weather.m_iWeather = CWeather::eOvercast;
    Weather.ApplyWeather();
    EXPECT_EQ(Weather.m_fFogEnd, 60000.0f);
}

// A headless match: the reset applies the weather, and the environment
// message's values reach the settings only from within the tables.
class WeatherMatch : public MatchFixture {
protected:
    // The settings are saved after the base set-up and put back before the base tear-down, so they
    // are touched only while the match fixture stands.
    void SetUp() override {
        MatchFixture::SetUp();
        m_iWeather = Weather.m_iWeather;
        m_iTime = TimeOfDay.m_iTimeOfDay;
        Weather.SetDateClock(&TestDate);
    }
    void TearDown() override {
        Weather.SetDateClock(nullptr);
        Weather.m_iWeather = m_iWeather;
        TimeOfDay.m_iTimeOfDay = m_iTime;
        Weather.ApplyWeather();
        MatchFixture::TearDown();
    }
    int32_t m_iWeather = 0, m_iTime = 0;
};

// Shows where a bad value is stopped: the message setter ignores it and the earlier setting stays,
// so the reset never sees it. The date rule works later, in the reset, and replaces even a valid
// choice.
TEST_F(WeatherMatch, TheResetAppliesTheWeatherAndTheMessagesValuesStayInsideTheTables) {
    s_Date = {12, 25};
    MessageServices.SetWeather(CWeather::eRain);
    MessageServices.SetTimeOfDay(CTimeOfDay::eNight);
    EXPECT_EQ(MessageServices.Weather(), CWeather::eRain);
    StartMatch();
    EXPECT_EQ(MessageServices.Weather(), CWeather::eSnow) << "Christmas Day";
    // 20000 is the fog end of snow at night, so the lighting was derived after the date had turned
    // the rain into snow. Rain at night would have given 25000.
    EXPECT_EQ(Weather.m_fFogEnd, 20000.0f);
    EXPECT_EQ(MessageServices.TimeOfDay(), CTimeOfDay::eNight);
    // Weathers run from 0 to 4, so -1 and 5 are the first values outside on either side. For the
    // time of day below, which runs from 0 to 3, they are -1 and 4.
    for (int32_t bad : {-1, 5, 255}) {
        MessageServices.SetWeather(bad);
        EXPECT_EQ(MessageServices.Weather(), CWeather::eSnow) << bad;
    }
    for (int32_t bad : {-1, 4, 200}) {
        MessageServices.SetTimeOfDay(bad);
        EXPECT_EQ(MessageServices.TimeOfDay(), CTimeOfDay::eNight) << bad;
    }
    // The course plays in the afternoon sun.
    s_Date = {6, 1};
    // The mode is changed just for this one reset and put back at once, so the rest of the case
    // and the tear-down run as a local match. The date was moved to June first because on 25
    // December ApplyWeather turns sun into snow.
    GameMode = eGameMode_BootCamp;
    Game.Reset(true);
    GameMode = eGameMode_LocalMatch;
    EXPECT_EQ(Weather.m_iWeather, CWeather::eSun);
    EXPECT_EQ(TimeOfDay.m_iTimeOfDay, CTimeOfDay::eAfternoon);
}

// The sun, the flare, the rain and the snow made from the generated tree on
// the null device, seen by a camera at the origin looking along +z.
class WeatherDrawn : public WeatherMatch {
protected:
    void SetUp() override {
        WeatherMatch::SetUp();
        const std::filesystem::path tree = HeardSounds::GameTreeSounds().parent_path();
        // The folders are linked into the fixture's own Assets directory, so the weather's models,
        // textures and effects load from the generated tree without being copied.
        for (const char* folder : {"Model", "Mesh", "Texture", "Effect", "LensFlare"})
            std::filesystem::create_directory_symlink(tree / folder, sounds->Root() / "Assets" / folder);
        // The backend has to be chosen before InitSystem, which creates the device. Assigning a
        // fresh QvGraph9System drops whatever an earlier case left in the global one.
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
        Platform::Graphics::ResetNullSettings();
        QvGraph9 = QvGraph9System();
        // The assignment inside the assertion is intended: it tells TearDown whether there is a
        // graphics system to release. A failed ASSERT leaves SetUp and skips the test body, but
        // TearDown still runs.
        ASSERT_TRUE(m_bDevice = QvGraph9.InitSystem());
        // A fixed seed before Weather.Init makes the scatter of rain and snow the same on each
        // run.
        RndSeed = 5;
        ASSERT_TRUE(Weather.Init());
        ASSERT_TRUE(QvCamera.CreateInst(m_pCamera, "WeatherTest"));
        m_pCamera->m_fFOV = 1.0f;
        m_pCamera->m_fAspect = 4.0f / 3.0f;
        QvCamera.SetCurrentInst(m_pCamera);
        QvGraph9.BeginScene();
    }
    // Releases in the reverse order of SetUp: the scene is closed, the camera is unset before the
    // instances are freed, and the weather lets go of its resources while the graphics system
    // still exists.
    void TearDown() override {
        if (m_bDevice) {
            QvGraph9.EndScene();
            QvCamera.SetCurrentInst(nullptr);
            QvCamera.ReleaseAllInsts();
            Weather.Release();
            QvGraph9.ReleaseSystem();
            QvVertDecl.ReleaseAllTypes();
        }
        WeatherMatch::TearDown();
    }
    static Platform::Graphics::NullDevice* Null() { return Platform::Graphics::NullDevice::Current(); }
    // Clears the recorded draws before calling the given render method, so the count covers that
    // one call. It needs the null device, and therefore a completed SetUp.
    size_t DrawsOf(void (CWeather::*render)()) {
        Null()->ClearDraws();
        (Weather.*render)();
        return Null()->Draws().size();
    }
    bool m_bDevice = false;
    QvCameraInst* m_pCamera = nullptr;
};

// A drop that leaves the box is moved by the box's full size along the axis it left. Along z that
// is 7500, so -10 becomes 7490; along x it is 19000 and along y 13000, so (9500, -6600) becomes
// (-9500, 6400). The frame's velocity is added after the wrap.
TEST_F(WeatherDrawn, TheScatterFillsTheBoxAndADropLeavingItComesBackAtTheTop) {
    ASSERT_EQ(Weather.m_pRain->m_iCapacity, 10000);
    ASSERT_EQ(Weather.m_pSnow->m_iCapacity, 10000);
    EXPECT_EQ(Weather.m_pRain->m_uDestBlend, 2u);
    EXPECT_EQ(Weather.m_pSnow->m_fPointSize, 0.1f);
    for (int32_t i = 0; i < 10000; ++i) {
        const QvLineSegment& line = Weather.m_pRain->m_pLines[i];
        ASSERT_GE(line.m_A.m_vPos.z, 0.0f);
        ASSERT_LE(line.m_A.m_vPos.x, 9500.0f);
        // Both ends of a streak share the same grey and differ only in the top byte, 0x60 against
        // 0x00.
        ASSERT_EQ(line.m_A.m_uColour, 0x60808080u);
        ASSERT_EQ(line.m_B.m_uColour, 0x00808080u);
        const QvVec3& v = Weather.m_RainVelocities[(size_t)i];
        ASSERT_TRUE(v.z >= -160.0f && v.z <= -140.0f && v.x >= -10.0f && v.x <= 10.0f) << i;
        const QvVec3& s = Weather.m_SnowVelocities[(size_t)i];
        ASSERT_TRUE(s.z >= -25.0f && s.z <= -20.0f && s.y >= -5.0f && s.y <= 5.0f) << i;
    }
    const struct {
        int32_t weather;
        QvVec3 at, back;
    } drops[] = {
        {CWeather::eRain, {100.0f, 200.0f, -10.0f}, {100.0f, 200.0f, 7490.0f}},
        {CWeather::eRain, {9500.0f, -6600.0f, 300.0f}, {-9500.0f, 6400.0f, 300.0f}},
        {CWeather::eSnow, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 7490.0f}},
    };
    for (const auto& d : drops) {
        Weather.m_iWeather = d.weather;
        if (d.weather == CWeather::eRain) {
            Weather.m_pRain->m_pLines[7].m_A.m_vPos = d.at;
            Weather.UpdatePrecipitation();
            // After an update m_B holds the wrapped position and m_A that position plus the
            // velocity, so the streak is one frame's travel long. m_A is also where the next
            // update starts from.
            const QvLineSegment& line = Weather.m_pRain->m_pLines[7];
            EXPECT_EQ(line.m_B.m_vPos, d.back) << "one frame's streak from where it came back";
            const QvVec3& v = Weather.m_RainVelocities[7];
            EXPECT_EQ(line.m_A.m_vPos, (QvVec3{d.back.x + v.x, d.back.y + v.y, d.back.z + v.z}));
        } else {
            Weather.m_pSnow->m_pParticles[7].m_vPos = d.at;
            Weather.UpdatePrecipitation();
            const QvVec3& v = Weather.m_SnowVelocities[7];
            EXPECT_EQ(Weather.m_pSnow->m_pParticles[7].m_vPos,
                      (QvVec3{d.back.x + v.x, d.back.y + v.y, d.back.z + v.z}));
        }
    }
    // Only the shown kind moves.
    Weather.m_iWeather = CWeather::eSun;
    // Rain is sampled with the weather already set to sun, so an update that moved the hidden kind
    // would show up as a changed position.
    const QvVec3 still = Weather.m_pRain->m_pLines[3].m_A.m_vPos;
    Weather.UpdatePrecipitation();
    EXPECT_EQ(Weather.m_pRain->m_pLines[3].m_A.m_vPos, still);
}

// The cases set m_iWeather and m_vSunPosition directly and skip ApplyWeather, which isolates the
// render methods' own conditions. A sun exactly at the eye counts as not in front, so nothing is
// drawn for it.
TEST_F(WeatherDrawn, TheSunAndItsFlareAreDrawnOnlyInFrontOfTheCameraAndOnlyInTheSun) {
    const struct {
        const char* what;
        int32_t weather;
        QvVec3 sun;
        bool drawn;
    } cases[] = {
        {"sun ahead", CWeather::eSun, {200.0f, -100.0f, 20000.0f}, true},
        {"sun behind", CWeather::eSun, {0.0f, 0.0f, -20000.0f}, false},
        {"sun at the eye", CWeather::eSun, {0.0f, 0.0f, 0.0f}, false},
        {"overcast", CWeather::eOvercast, {0.0f, 0.0f, 20000.0f}, false},
        {"rain", CWeather::eRain, {0.0f, 0.0f, 20000.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Weather.m_iWeather = c.weather;
        Weather.m_vSunPosition = c.sun;
        ASSERT_EQ(DrawsOf(&CWeather::RenderSun), c.drawn ? 1u : 0u);
        EXPECT_EQ(DrawsOf(&CWeather::RenderLensFlare) > 0, c.drawn);
        if (!c.drawn) continue;
        const QvVec3 at = WorldPointToScreen(c.sun);
        const QvSpriteCorner* corners = Weather.m_pSun->m_pQuads[0].m_aCorners;
        // The sun is a square 50 wide in screen units, centred on its projected point. Corners 0
        // and 2 are diagonal opposites, so checking these two fixes both place and size.
        EXPECT_FLOAT_EQ(corners[0].x, at.x - 25.0f);
        EXPECT_FLOAT_EQ(corners[0].y, at.y - 25.0f);
        EXPECT_FLOAT_EQ(corners[2].x, at.x + 25.0f);
        EXPECT_FLOAT_EQ(corners[2].y, at.y + 25.0f);
        EXPECT_EQ(corners[1].colour, 0xFFF0F0C0u);
    }
    Weather.m_iWeather = CWeather::eRain;
    EXPECT_EQ(DrawsOf(&CWeather::RenderPrecipitation), 1u);
    Weather.m_iWeather = CWeather::eFog;
    EXPECT_EQ(DrawsOf(&CWeather::RenderPrecipitation), 0u);
}

// A drawn match on the null device that pauses for a while: the sky turns
// by one step per drawn frame, paused or not, and the rain keeps falling.
struct SSkyFrame {
    float fAngle;
    int32_t iFrame;
    float fDropZ;
    bool bPaused;
};
std::vector<SSkyFrame> s_SkyFrames;

// Called after each present. The sample is stored before the pause is requested, so the 60th is
// still a running frame. If both requests act at once, samples 61 to 80 are paused, which makes 19
// neighbouring pairs against the 15 the test asks for.
void RecordSky(void*) {
    s_SkyFrames.push_back({Sky.m_fAngle, FrameNumber,
                           Weather.m_pRain ? Weather.m_pRain->m_pLines[0].m_A.m_vPos.z : 0.0f, Game.IsPaused()});
    const size_t n = s_SkyFrames.size();
    if (n == 60) Game.SetPaused(true);
    if (n == 80) Game.SetPaused(false);
}

TEST(WeatherDrawnMatch, TheSkyTurnsPerDrawnFrameAlsoWhilePausedAndTheRainFallsThrough) {
    s_SkyFrames.clear();
    std::string error;
    ASSERT_TRUE(NullDrawing::Open(error)) << error;
    SMatchOptions options;
    options.uSeed = 3;
    options.fGameLengthMinutes = 0.5f;
    options.iMaxFrames = 120;
    options.bDrawing = true;
    options.iWeather = CWeather::eRain;
    options.iTimeOfDay = CTimeOfDay::eNight;
    options.pfnAfterPresent = RecordSky;
    Sky.m_fAngle = 0.0f;
    const bool ran = RunMatches(options, nullptr, nullptr, nullptr);
    // Drawing is closed and the settings are put back before the result is asserted, because a
    // failing ASSERT returns at once and would leave them changed for later tests.
    NullDrawing::Close();
    Weather.m_iWeather = CWeather::eSun;
    TimeOfDay.m_iTimeOfDay = CTimeOfDay::eMidday;
    ASSERT_TRUE(ran);
    ASSERT_GE(s_SkyFrames.size(), 100u);
    float angle = 0.0f;
    int32_t paused = 0;
    for (size_t i = 0; i < s_SkyFrames.size(); ++i) {
        // The expected angle is summed step by step, not multiplied by the frame number, so it
        // gathers the same rounding as the sky's own addition and can be compared exactly. The
        // first sample already includes one step.
        angle += CSky::c_fTurnPerFrame;
        EXPECT_EQ(s_SkyFrames[i].fAngle, angle) << "drawn frame " << i;
        // Both neighbours must be paused: the first paused sample may follow a frame in which the
        // match still stepped, and its FrameNumber could then differ.
        if (i > 0 && s_SkyFrames[i].bPaused && s_SkyFrames[i - 1].bPaused) {
            ++paused;
            EXPECT_EQ(s_SkyFrames[i].iFrame, s_SkyFrames[i - 1].iFrame) << "no step while paused";
            EXPECT_NE(s_SkyFrames[i].fDropZ, s_SkyFrames[i - 1].fDropZ) << "the rain falls on";
        }
    }
    EXPECT_GE(paused, 15);
}

} // namespace
