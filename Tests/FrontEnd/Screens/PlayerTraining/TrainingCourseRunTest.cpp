// The training course played in the whole front end by an account without
// the certificate: the menu bar's Training, Continue, the course driven by
// the headless runner's course input (its frames the match's own), a shot
// of the pitch ahead of the user's footballer on the GL backend under a
// virtual display; and on the null backends the lessons in the runner's
// order, then the page, the server's status byte and the menu bar after the
// closing Enter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "FrontEnd/LogIn/LogInRunFixture.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/Screens/PlayerTraining/PlayerTrainingScreen.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/Game.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/Stadium/Environment.h"
#include "Game/Game/Weather/Weather.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Platform/Input/Input.h"
#include "Platform/Window/WindowEvent.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "TestSupport/CourseInput.h"
#include "TestSupport/GLLeakSuppressions.h"
#include "TestSupport/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }
// The run unloads the GL driver before the end, so what the driver keeps has
// no module left to name: the leak check is the other tests' here.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using namespace LogInRun;

using TestSupport::SCourseEvent;

// The SDL scan code that gives a keyboard scan code.
int32_t SdlScanCodeOf(int32_t key) {
    for (int32_t sdl = 0; sdl < 512; ++sdl)
        if (Platform::KeyboardScanCodeFromSdl(sdl) == key) return sdl;
    return -1;
}

// The lessons' log names in the order the runner's trace starts them.
std::vector<std::string> ExpectedLessons(const std::string& path) {
    std::vector<std::string> out;
    std::istringstream in(ReadAll(path));
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(" start: ");
        if (line.find(": lesson ") != std::string::npos && at != std::string::npos) out.push_back(line.substr(at + 8));
    }
    return out;
}

void InjectKey(int32_t sdl, bool down) {
    Platform::WindowEvent e;
    e.eType = down ? Platform::WindowEventType::KeyDown : Platform::WindowEventType::KeyUp;
    e.iScanCode = sdl;
    Platform::InjectWindowEvent(e);
}

struct SCourse {
    std::vector<SCourseEvent> events;
    size_t uNext = 0;
    int32_t iMouseX = 0, iMouseY = 0;
    int32_t iMatches = 0, iLastFrame = -1;
    // At the first frame of the first course.
    int32_t iGameMode = -1, iStadium = -1, iWeather = -1, iTimeOfDay = -1, iPowerUps = -1;
    // The lesson-1 shot and the point it was taken for.
    std::vector<uint32_t> shot;
    uint32_t uWidth = 0, uHeight = 0;
    QvVec3 ahead{};
    int32_t iSecondCourseMode = -1;
    // The page after the course, and again after it was shown anew.
    int32_t iScreenAfter = -1, iButtonsAfter = -1;
    bool bSecondParagraphAfter = true, bContinueAfter = true, bContinueAgain = false;
    int32_t iPressesAfterLockedContinue = -1;
    std::vector<std::string> presses;
    std::vector<std::string> lessons; // each lesson's log name as it starts
};
SCourse* g_pCourse = nullptr;
SGameServices g_Services;
void (*g_pfnReportEvent)(const char*, const char*, int32_t) = nullptr;

// A lesson's start is its "BootCamp" event, as the runner's trace takes it.
void NoteLessonStart(const char* category, const char* text, int32_t value) {
    if (g_pCourse && category && text && std::string(category) == "BootCamp" &&
        std::string(text) != "got certificate")
        g_pCourse->lessons.push_back(text);
    if (g_pfnReportEvent) g_pfnReportEvent(category, text, value);
}

// Each frame's events go to the devices before the frame pumps them, as the
// runner plays them before its frame.
uint32_t PumpCourseInput(void* context) {
    SCourse& c = *g_pCourse;
    if (FrameNumber < c.iLastFrame || c.iLastFrame < 0) {
        ++c.iMatches;
        c.uNext = 0;
        if (c.iMatches == 1) {
            c.iGameMode = GameMode;
            c.iStadium = Environment.m_iStadiumIndex;
            c.iWeather = Weather.m_iWeather;
            c.iTimeOfDay = TimeOfDay.m_iTimeOfDay;
            c.iPowerUps = GameRules.IPU;
        } else {
            c.iSecondCourseMode = GameMode;
        }
    }
    c.iLastFrame = FrameNumber;
    if (c.iMatches == 1) {
        for (; c.uNext < c.events.size() && c.events[c.uNext].iFrame <= FrameNumber; ++c.uNext) {
            const SCourseEvent& e = c.events[c.uNext];
            switch (e.eKind) {
            case SCourseEvent::eKey: InjectKey(SdlScanCodeOf(e.iA), e.bDown); break;
            case SCourseEvent::ePress:
                InjectKey(40, true); // Return
                InjectKey(40, false);
                break;
            case SCourseEvent::eMouse:
                c.iMouseX += e.iA;
                c.iMouseY += e.iB;
                Platform::ScriptMousePosition(c.iMouseX, c.iMouseY);
                break;
            case SCourseEvent::eButton: Platform::ScriptMouseButton((uint32_t)e.iA, e.bDown); break;
            }
        }
        // Lesson 1 runs to frame 20: the frame on the screen is the last one's.
        if (FrameNumber == 12 && c.shot.empty() && FrontEndRun::ReadFrontBuffer(c.shot, c.uWidth, c.uHeight)) {
            const CPlayerAnim::SInst& user = PlayerAnim.Inst(0, 4);
            const float a = user.CurrentFacingAngle;
            c.ahead = user.Pos() + QvVec3{300.0f * std::sin(a), -300.0f * std::cos(a), 0.0f};
            c.ahead.z = 0.0f;
            c.ahead = WorldPointToScreen(c.ahead);
        }
    }
    return g_Services.PumpInput(context);
}

class TrainingCourseRunTest : public LogInRunFixture {
protected:
    void SetUp() override {
        LogInRunFixture::SetUp();
        ScreenContract::SetButtonPressSink(
            [](const char*, const char* text, int32_t) { g_pCourse->presses.push_back(text); });
        m_Course.events = TestSupport::ReadCourse(ReadAll(ZENTRO_COURSE_INPUT));
        ASSERT_FALSE(m_Course.events.empty());
        g_pCourse = &m_Course;
    }
    void TearDown() override {
        Game.SetMatchSeed(0);
        ScreenContract::SetButtonPressSink(nullptr);
        g_pCourse = nullptr;
        LogInRunFixture::TearDown();
    }
    static void Press(QvTextButtonInst* button) { button->IsSelected = true; }
    // Logs in as bob and presses Training on the menu bar; the match's
    // input then comes from the course.
    int RunCourse(int32_t frames, bool gl) {
        m_Seen.afterScreen2 = [] {
            // The runner's seed: the course's shots scatter by the match's
            // draws, and its input was played to goals with that seed's.
            Game.SetMatchSeed(1);
            g_Services = Game.Services();
            SGameServices services = g_Services;
            services.PumpInput = PumpCourseInput;
            Game.SetServices(services);
            g_pfnReportEvent = ParticipantServices.ReportEvent.Get();
            ParticipantServices.ReportEvent = NoteLessonStart;
            Press(MenuBar.m_apButtons[CMenuBar::eTraining]);
        };
        const std::string script = "40 type \"bob\"\n42 key Tab\n44 type \"bob-pass\"\n54 key Return\n"
                                   "55 await screen \"2 News\" within 600\n";
        return Run(script, frames, gl);
    }
    // The first Continue, 30 frames after the page first shows.
    static void PressContinueOnce(int32_t frame) {
        static int32_t s_iShown = -1;
        if (ScreenManager.m_iMainScreen != CScreenManager::eScreen_PlayerTraining || g_pCourse->iMatches > 0) {
            s_iShown = -1;
            return;
        }
        if (s_iShown < 0) s_iShown = frame;
        if (frame == s_iShown + 30) Press(PlayerTrainingScreen.m_pContinue);
    }
    void ExpectCoursePrepared() {
        EXPECT_EQ(m_Course.iGameMode, eGameMode_BootCamp);
        EXPECT_EQ(m_Course.iStadium, 0);
        EXPECT_EQ(m_Course.iWeather, 0);
        EXPECT_EQ(m_Course.iTimeOfDay, 1);
        EXPECT_EQ(m_Course.iPowerUps, 0);
    }
    SCourse m_Course;
};

// The shot of lesson 1, the run ended inside the course.
class TrainingCourseShotGLTest : public TrainingCourseRunTest {
protected:
    void SetUp() override {
        if (!m_Display.IsUp()) GTEST_SKIP() << "no Xvfb";
        TestSupport::UseDisplayForSdl(m_Display);
        TrainingCourseRunTest::SetUp();
    }
    TestSupport::XvfbServer m_Display;
};

TEST_F(TrainingCourseShotGLTest, LessonOneShowsThePitchAheadOfTheUser) {
    m_Seen.eachFrame = PressContinueOnce;
    ASSERT_EQ(RunCourse(200, true), FrontEndRun::eExit_Done) << m_Out.str();
    ASSERT_EQ(m_Course.iMatches, 1) << m_Out.str();
    ExpectCoursePrepared();
    ASSERT_FALSE(m_Course.shot.empty()) << "the course ran to frame " << m_Course.iLastFrame;
    const uint32_t px = uint32_t(m_Course.ahead.x * (float)m_Course.uWidth / 1024.0f);
    const uint32_t py = uint32_t(m_Course.ahead.y * (float)m_Course.uHeight / 768.0f);
    ASSERT_TRUE(m_Course.ahead.z > 0 && px < m_Course.uWidth && py < m_Course.uHeight)
        << m_Course.ahead.x << ", " << m_Course.ahead.y;
    const uint32_t c = m_Course.shot[(size_t)py * m_Course.uWidth + px] & 0xFFFFFF;
    const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
    EXPECT_GT(g - std::max(r, b), 20) << "the grass ahead of him, at " << m_Course.ahead.x << ", " << m_Course.ahead.y
                                      << ": " << std::hex << c;
}

// The course won from the runner's input, frame for frame as the runner
// plays it (the client's user sprints a little faster in the last lesson:
// his account's sprint ability).
TEST_F(TrainingCourseRunTest, TheCoursePlaysThroughAndLocksItsPageUntilShownAgain) {
    // 0: the page first shown; 1: back from the course; 2: the page shown
    // anew, Continue pressed again.
    static int32_t s_iPhase = 0, s_iPhaseFrame = -1;
    static size_t s_uFirstCourseLessons = 0;
    s_iPhase = 0, s_iPhaseFrame = -1, s_uFirstCourseLessons = 0;
    m_Seen.eachFrame = [](int32_t frame) {
        SCourse& c = *g_pCourse;
        CPlayerTrainingScreen& s = PlayerTrainingScreen;
        if (s_iPhase == 0) PressContinueOnce(frame);
        if (s_iPhase == 0 && c.iMatches == 1)
            s_iPhase = 1, s_iPhaseFrame = frame, s_uFirstCourseLessons = c.lessons.size();
        if (s_iPhase != 1) return;
        const int32_t f = frame - s_iPhaseFrame;
        if (f == 30) {
            c.iScreenAfter = ScreenManager.m_iMainScreen;
            c.bSecondParagraphAfter = s.m_apParagraphs[1]->IsVisible;
            c.bContinueAfter = s.m_pContinue->IsEnabled;
            c.iButtonsAfter = 0;
            for (QvTextButtonInst* b : MenuBar.m_apButtons) c.iButtonsAfter += b && b->IsVisible;
            c.presses.clear();
            Press(s.m_pContinue);
        }
        if (f == 35) {
            c.iPressesAfterLockedContinue = (int32_t)c.presses.size();
            ScreenManager.GoToOptionsScreen();
        }
        if (f == 60) ScreenManager.GoToPlayerTrainingScreen();
        if (f == 100) {
            c.bContinueAgain = s.m_pContinue->IsEnabled;
            Press(s.m_pContinue);
            s_iPhase = 2;
        }
    };
    ASSERT_EQ(RunCourse(1700, false), FrontEndRun::eExit_Done) << m_Out.str();
    ExpectCoursePrepared();
    const std::vector<std::string> expected = ExpectedLessons(ZENTRO_COURSE_EXPECTED);
    ASSERT_FALSE(expected.empty());
    const std::vector<std::string> first(m_Course.lessons.begin(),
                                         m_Course.lessons.begin() + (long)s_uFirstCourseLessons);
    EXPECT_EQ(first, expected);

    EXPECT_EQ(m_Course.iScreenAfter, CScreenManager::eScreen_PlayerTraining);
    EXPECT_FALSE(m_Course.bSecondParagraphAfter);
    EXPECT_FALSE(m_Course.bContinueAfter);
    EXPECT_EQ(m_Course.iPressesAfterLockedContinue, 0) << "Continue reports nothing";
    std::vector<int32_t> bytes;
    for (const auto& request : m_pServices->Requests(TestServices::EServer::Master, 143))
        if (request.size() > 6) bytes.push_back(request[6]);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back() & 0x80, 0x80);
    EXPECT_EQ(m_Course.iButtonsAfter, 12);
    // Shown again, Continue starts the course once more.
    EXPECT_TRUE(m_Course.bContinueAgain);
    EXPECT_EQ(m_Course.iMatches, 2);
    EXPECT_EQ(m_Course.iSecondCourseMode, eGameMode_BootCamp);
    ASSERT_GT(m_Course.lessons.size(), s_uFirstCourseLessons);
    EXPECT_EQ(m_Course.lessons[s_uFirstCourseLessons], expected.front()) << "the course starts from its first lesson";
}

} // namespace
