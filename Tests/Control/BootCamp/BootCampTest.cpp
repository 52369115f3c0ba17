// The training course run by the match in game mode 3: its lesson lists,
// the order of its start, lesson changes and end, the Enter rules, the dead
// ball and the training goal, and the texts its lessons show.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "AI/zones/CExclusionZones.h"
#include "Ball/Ball/Ball.h"
#include "Control/BootCamp/BootCamp.h"
#include "Control/BootCamp/BootCampStandIns.h"
#include "Control/PitchMarkers/MatchMarkers.h"
#include "Control/BootCamp/TrainingExercises.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/KeyBindings.h"
#include "Control/PitchMarkers/InterceptDisk.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "PlayerRecords/PlayerStats.h"

namespace {

// Runs the training course inside a real match fixture and checks what each lesson switches, how
// Enter moves through pages and lessons, when a dead ball comes back, which goals count, and what
// the texts hold. StartCourse picks the lesson list through the certificate flag and starts the
// match; after that, either Step runs whole frames or a test calls one rule or one lesson's Update
// directly. Callbacks record events and calls in static variables that SetUp clears. Much of the
// state is global, so tests put counters, keys and hooks back by hand. A current lesson index of
// -1 means that no lesson is running.
constexpr uint32_t c_uEnter = 13;

std::vector<std::string> s_Events; // "category/text" of every reported event
int32_t s_iCourseFinished = 0; // calls of the training screen's finished flag

class BootCampCourse : public MatchFixture {
public:
    // The game mode has to be set before StartCourse, because starting the match in this mode is
    // what starts the course. The two callbacks capture nothing and write to the statics cleared
    // just above them.
    void SetUp() override {
        MatchFixture::SetUp();
        ResetBootCampStandIns();
        s_Events.clear();
        s_iCourseFinished = 0;
        BootCampNeighbours.SetTrainingCourseFinished = [] { ++s_iCourseFinished; };
        ParticipantServices.ReportEvent = [](const char* category, const char* text, int32_t) {
            s_Events.push_back(std::string(category) + "/" + text);
        };
        GameMode = eGameMode_BootCamp;
    }
    // The callbacks and the game mode are globals that outlive the fixture, so they are put back
    // here for whatever test runs next.
    void TearDown() override {
        ParticipantServices.ReportEvent = nullptr;
        BootCampNeighbours.SetTrainingCourseFinished = nullptr;
        GameMode = eGameMode_LocalMatch;
        MatchFixture::TearDown();
    }

    // The certificate flag is set before the match starts because the start chooses the lesson
    // list by it: eight lessons without the certificate, nine with it. The ASSERT leaves only this
    // helper on failure, not the calling test.
    void StartCourse(bool certificate) {
        BootCampLogInStandIn.m_bHasCertificate = certificate;
        StartMatch();
        ASSERT_TRUE(BootCamp.IsRunning());
    }
    // Lets the running lesson go as if the user had done it: the course ends
    // it on the next frame and starts the one after.
    void FinishLesson() {
        // Guards the iterator below, which may be dereferenced only while a lesson is running.
        ASSERT_GE(BootCamp.CurrentLessonIndex(), 0);
        (*BootCamp.m_itCurrent)->m_bIsFinished = true;
        Step();
    }
    void FinishAllLessons() {
        while (BootCamp.CurrentLessonIndex() >= 0) FinishLesson();
    }
    // Counts exact matches of the whole "category/text" string; each comparison adds 0 or 1.
    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : s_Events) n += e == event;
        return n;
    }
    // Applied to the dereferenced lesson, typeid gives the type of the actual object, not of the
    // interface it is held by.
    static const std::type_info& LessonType(int32_t index) { return typeid(*BootCamp.Lessons()[index]); }
};

// What each lesson's Start leaves switched: the ten feature flags, the
// markers (pointers and ring) and the intercept disk.
struct SSwitches {
    // Held by reference because a type_info cannot be copied; the object lives as long as the
    // program.
    const std::type_info& type;
    // The text of the event the lesson reports when it starts, without the "BootCamp/" category.
    const char* logName;
    bool flags[10];
    bool markers;
    bool disk;
};

// The rows are in playing order and give the state after each start, including what earlier
// lessons left behind. Adding, removing or moving a lesson can therefore change the rows after it.
// Flag 1, for example, comes on with kicking and is still on in every later row.
const SSwitches c_aWithoutCertificate[] = {
    {typeid(CMovementTraining_NormalMouse), "moving", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, false},
    {typeid(CMovingWithBallTraining_NormalMouse), "moving w ball", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, false},
    {typeid(CSprintTraining_NormalMouse), "sprinting", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, false},
    // Kick leaves the markers as Sprint left them.
    {typeid(CKickTraining_NormalMouse), "kicking", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, true, false},
    {typeid(CShootTraining_NormalMouse), "shooting", {0, 1, 1, 0, 0, 0, 0, 0, 0, 0}, true, false},
    {typeid(CAutoInterceptTraining_NormalMouse), "Intercept", {1, 1, 1, 1, 0, 0, 0, 1, 0, 0}, true, true},
    {typeid(CAutoPassTraining_NormalMouse), "passing", {1, 1, 1, 1, 0, 0, 0, 1, 1, 0}, true, true},
    {typeid(CTackleTraining_NormalMouse), "tackling", {1, 1, 1, 1, 0, 1, 0, 1, 1, 0}, true, false},
};

// The same lesson can need another row than in the shorter list: kicking has its markers off here
// and on there, as its predecessor differs. Flags also go off again: tackling clears 4 and 6,
// which heading had switched on, and the quick kick brings them back.
const SSwitches c_aWithCertificate[] = {
    {typeid(CMovementTraining_NormalMouse), "moving", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, false},
    {typeid(CMoveToTraining_NormalMouse), "MoveTo", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, false},
    // Kick leaves the markers as MoveTo left them.
    {typeid(CKickTraining_NormalMouse), "kicking", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, false, false},
    {typeid(CShootTraining_NormalMouse), "shooting", {0, 1, 1, 0, 0, 0, 0, 0, 0, 0}, true, false},
    {typeid(CAutoInterceptTraining_NormalMouse), "Intercept", {1, 1, 1, 1, 0, 0, 0, 1, 0, 0}, true, true},
    {typeid(CAutoPassTraining_NormalMouse), "passing", {1, 1, 1, 1, 0, 0, 0, 1, 1, 0}, true, true},
    {typeid(CHeaderShootTraining_NormalMouse), "heading", {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, true, true},
    {typeid(CTackleTraining_NormalMouse), "tackling", {1, 1, 1, 1, 0, 1, 0, 1, 1, 0}, true, false},
    {typeid(CQuickKickTraining_NormalMouse), "quick kick", {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, true, true},
};

// Must run right after the lesson's start, before anything else reports an event, because it takes
// the last event as the lesson's own. The trace names the lesson by its number from 1, while index
// counts from 0.
void ExpectSwitches(const SSwitches& row, int32_t index) {
    SCOPED_TRACE(std::string("lesson ") + std::to_string(index + 1) + " " + row.type.name());
    for (int32_t f = 0; f < TrainingFeature_c_iNumFlags; ++f) EXPECT_EQ(TrainingFeatureFlags[f], row.flags[f]) << "flag " << f;
    EXPECT_EQ(GoalDirectionPointer.m_bEnabled, row.markers);
    EXPECT_EQ(BallDirectionPointer.m_bEnabled, row.markers);
    EXPECT_EQ(StatusRingGfx.m_bEnabled, row.markers);
    EXPECT_EQ(InterceptDisk.m_bEnabled, row.disk);
    EXPECT_EQ(s_Events.back(), std::string("BootCamp/") + row.logName);
}

// Takes the table as an array reference, so that N is its real length and the list must have
// exactly as many lessons as the table has rows.
template <size_t N>
void CheckList(BootCampCourse& t, const SSwitches (&rows)[N]) {
    // Stops here on a wrong length, since the loops below index the lesson list up to N.
    ASSERT_EQ(BootCamp.Lessons().size(), N);
    for (size_t i = 0; i < N; ++i)
        EXPECT_EQ(BootCampCourse::LessonType((int32_t)i), rows[i].type) << "lesson " << i + 1;
    // Checks the switches of lesson i while it is running, then finishes it, which starts lesson i
    // + 1. After the last row no lesson is left and the index is -1.
    for (size_t i = 0; i < N; ++i) {
        ASSERT_EQ(BootCamp.CurrentLessonIndex(), (int32_t)i);
        ExpectSwitches(rows[i], (int32_t)i);
        t.FinishLesson();
    }
    EXPECT_EQ(BootCamp.CurrentLessonIndex(), -1);
}

TEST_F(BootCampCourse, EachListSetsEachLessonsSwitchesAtItsStart) {
    StartCourse(false);
    CheckList(*this, c_aWithoutCertificate);
    Game.EndGame();
    // Drops the first course's events, so that the second course is checked against its own. The
    // first course ended without Enter on the closing message, and StartCourse sets the
    // certificate flag itself in any case.
    s_Events.clear();
    StartCourse(true);
    CheckList(*this, c_aWithCertificate);
}

TEST_F(BootCampCourse, StartSwitchesTheMatchToTheCourse) {
    // Fouls and offside get opposite values, so a course that forced both on or both off would
    // fail one of the two checks below.
    GameRules.FE = 0;
    GameRules.OSRE = 1;
    StartCourse(false);
    EXPECT_EQ(GameState.State, eGameState_BootCamp);
    EXPECT_EQ(GamePlayState.State(), eGamePlay_InPlay);
    // With switches of 0 or 1, the sum is 0 only if all four are off; after the course the same
    // sum must be 4.
    EXPECT_EQ(GameRules.TIE + GameRules.CE + GameRules.GKE + GameRules.GE, 0);
    // Fouls and offside are the match's.
    EXPECT_EQ(GameRules.FE, 0);
    EXPECT_EQ(GameRules.OSRE, 1);
    EXPECT_FALSE(ExclusionZones.IsEnabled());
    EXPECT_TRUE(BootCampDialogText.m_bVisible);
    EXPECT_FALSE(BootCampPresentation.m_bHintSystemEnabled);
    EXPECT_FALSE(BootCampPresentation.m_bCertificateVisible);
    // Only the local user's footballer is on the pitch.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(PlayerSlot(t, p).IsActive, t == 0 && p == 4) << t << "." << p;
    EXPECT_EQ(Count("BootCamp/moving"), 1);
}

TEST_F(BootCampCourse, TheClockShowsZeroThroughoutTheCourse) {
    StartCourse(false);
    for (int32_t i = 0; i < 300; ++i) {
        Step();
        // Checked on every frame, so a clock that ran for a moment and was set back would still be
        // caught. The ASSERT stops at the first bad frame instead of reporting up to 300.
        ASSERT_EQ(GameState.Seconds, 0.0f) << "frame " << i;
    }
    EXPECT_EQ(GameState.State, eGameState_BootCamp);
}

// The lessons hide the ball's model and show it again through the ball.
TEST_F(BootCampCourse, HidingTheBallHidesItsModelUntilItIsPlacedOrGiven) {
    StartCourse(false);
    struct Case {
        void (CBootCamp::*step)();
        bool shown;
    };
    // Each step starts from what the one before left: hidden, shown by the reset, then hidden
    // again. The last hide is there so that GiveBallTo below has a hidden ball to show.
    const Case cases[] = {
        {&CBootCamp::HideBall, false}, {&CBootCamp::ResetBallAndPlayer, true}, {&CBootCamp::HideBall, false}};
    for (const Case& c : cases) {
        (BootCamp.*c.step)();
        EXPECT_EQ(Ball.IsShown(), c.shown);
    }
    BootCamp.GiveBallTo(0, 4);
    EXPECT_TRUE(Ball.IsShown());
}

TEST_F(BootCampCourse, EndingMidLessonGivesTheMatchEverythingBack) {
    StartCourse(false);
    FinishLesson(); // moving with the ball: every flag off
    ASSERT_FALSE(TrainingFeatureFlags[1]);
    // Switches off by hand the widgets and all the controls, so that whatever is on after EndGame
    // was put back by the end of the course and had not merely stayed on.
    AimWidgetGfx.m_bEnabled = KickTargetGfx.m_bEnabled = false;
    for (int32_t c = 0; c < CLocalHumanControl::eEnable_Count; ++c) LocalHumanControl.SetIsEnabled(c, false);
    Game.EndGame();
    EXPECT_FALSE(BootCamp.IsRunning());
    EXPECT_EQ(BootCamp.CurrentLessonIndex(), -1);
    for (int32_t f = 0; f < TrainingFeature_c_iNumFlags; ++f) EXPECT_TRUE(TrainingFeatureFlags[f]) << "flag " << f;
    for (bool shown : {GoalDirectionPointer.m_bEnabled, BallDirectionPointer.m_bEnabled,
                       StatusRingGfx.m_bEnabled, AimWidgetGfx.m_bEnabled,
                       KickTargetGfx.m_bEnabled})
        EXPECT_TRUE(shown);
    EXPECT_TRUE(InterceptDisk.m_bEnabled);
    EXPECT_TRUE(ExclusionZones.IsEnabled());
    EXPECT_EQ(GameRules.TIE + GameRules.CE + GameRules.GKE + GameRules.GE, 4);
    EXPECT_FALSE(BootCampDialogText.m_bVisible);
    EXPECT_TRUE(BootCampPresentation.m_bHintSystemEnabled);
    // The mouse movement, keys, actions and sprint come back; the wheel,
    // MoveTo and the pass request are the match's own to give.
    const bool expected[CLocalHumanControl::eEnable_Count] = {true, false, true, true, true, true, false, true, false};
    // Controls 1, 6 and 8 were switched off above and must still be off. An end that simply
    // enabled everything would fail here.
    for (int32_t c = 0; c < CLocalHumanControl::eEnable_Count; ++c)
        EXPECT_EQ(LocalHumanControl.IsEnabled(c), expected[c]) << "control " << c;
    EXPECT_TRUE(PlayerSlot(0, 4).IsActive);
}

TEST_F(BootCampCourse, WithoutTheCertificateTheEndGrantsItOnceAndTheNextCourseIsLonger) {
    StartCourse(false);
    ASSERT_EQ(BootCamp.Lessons().size(), 8u);
    // Leaves the course without a running lesson; the Step after it is the frame in which the
    // closing message is looked for.
    FinishAllLessons();
    Step();
    EXPECT_TRUE(BootCampPresentation.m_bCertificateVisible);
    EXPECT_TRUE(BootCampDialogText.m_bVisible);
    EXPECT_EQ(BootCampDialogText.m_uiHeadingColour, CBootCampInstructions::c_uiHeadingYellow);
    EXPECT_EQ(BootCampDialogText.m_sText, u"||");
    EXPECT_FALSE(Game.IsExitRequested());
    // Enter on the closing message does everything at once: it reports the event, grants the
    // certificate, sends one status byte, sets the finished flag, asks for the exit and hides the
    // text.
    Step(c_uEnter);
    EXPECT_EQ(Count("BootCamp/got certificate"), 1);
    EXPECT_TRUE(BootCampLogInStandIn.m_bHasCertificate);
    EXPECT_EQ(BootCampLogInStandIn.m_ucLastStatusByte, 0x80);
    EXPECT_EQ(BootCampLogInStandIn.m_iStatusBytesSent, 1);
    EXPECT_TRUE(BootCampLogInStandIn.m_bIsNewPlayer);
    EXPECT_EQ(s_iCourseFinished, 1);
    EXPECT_TRUE(Game.IsExitRequested());
    EXPECT_FALSE(BootCampDialogText.m_bVisible);
    // Enter again before the driver ends the game: the user holds it now.
    Step(c_uEnter);
    // The counts must still be 1. This second Enter arrives while the exit is requested but the
    // game has not yet ended.
    EXPECT_EQ(Count("BootCamp/got certificate"), 1);
    EXPECT_EQ(BootCampLogInStandIn.m_iStatusBytesSent, 1);

    Game.EndGame();
    // Starts the match directly, because StartCourse would overwrite the certificate flag. The
    // nine lessons must come from the certificate granted by the first course.
    StartMatch();
    ASSERT_EQ(BootCamp.Lessons().size(), 9u);
    EXPECT_EQ(LessonType(1), typeid(CMoveToTraining_NormalMouse));
}

TEST_F(BootCampCourse, AUserWithTheCertificateSeesNoCertificateAndLogsNoEvent) {
    StartCourse(true);
    FinishAllLessons();
    Step();
    Step(c_uEnter);
    EXPECT_FALSE(BootCampPresentation.m_bCertificateVisible);
    EXPECT_EQ(Count("BootCamp/got certificate"), 0);
    EXPECT_EQ(BootCampLogInStandIn.m_iStatusBytesSent, 0);
    EXPECT_FALSE(BootCampLogInStandIn.m_bIsNewPlayer);
    // The finished flag and the exit request do not depend on the certificate; only the grant, its
    // event and its status byte are left out.
    EXPECT_EQ(s_iCourseFinished, 1);
    EXPECT_TRUE(Game.IsExitRequested());
}

TEST_F(BootCampCourse, OneEnterFinishesAtMostOneLesson) {
    StartCourse(false);
    // A paged lesson's first page waits for its action, even for Enter.
    Step(c_uEnter);
    ASSERT_EQ(BootCamp.CurrentLessonIndex(), 0);
    // A frame without Enter, between two presses.
    Step();
    // Movement may be left now; the next lesson is left on Enter alone, but
    // not on the press that started it.
    Step(c_uEnter);
    ASSERT_EQ(BootCamp.CurrentLessonIndex(), 1);
    // The press has passed and this frame has none, so the lesson it started must still be
    // running. The next Enter is a new press and ends it.
    Step();
    EXPECT_EQ(BootCamp.CurrentLessonIndex(), 1);
    Step(c_uEnter);
    EXPECT_EQ(BootCamp.CurrentLessonIndex(), 2);

    // Nor does the press that ends the last lesson leave the closing message.
    while (BootCamp.CurrentLessonIndex() < 7) FinishLesson();
    (*BootCamp.m_itCurrent)->m_bIsFinished = true;
    // Index 7 is the last of the eight lessons. It is already marked finished when Enter arrives
    // in the same frame, so that one press could both end the lesson and close the message; no
    // certificate event shows that it did not.
    Step(c_uEnter);
    EXPECT_EQ(BootCamp.CurrentLessonIndex(), -1);
    EXPECT_EQ(Count("BootCamp/got certificate"), 0);
    EXPECT_FALSE(Game.IsExitRequested());
}

TEST_F(BootCampCourse, EnterWithTheGameMenuOpenDoesNothing) {
    StartCourse(false);
    BootCampNeighbours.IsGameMenuOpen = [] { return true; };
    Step();
    Step(c_uEnter);
    EXPECT_EQ(BootCamp.CurrentLessonIndex(), 0) << "a page turned";
    BootCampNeighbours.IsGameMenuOpen = [] { return false; };
    // The same key now ends the lesson, which shows that only the open menu had held it back.
    Step(c_uEnter);
    ASSERT_EQ(BootCamp.CurrentLessonIndex(), 1);
    // A direct lesson is not left either.
    BootCampNeighbours.IsGameMenuOpen = [] { return true; };
    Step(c_uEnter);
    EXPECT_EQ(BootCamp.CurrentLessonIndex(), 1) << "a lesson finished";
    // Nor the closing message.
    BootCampNeighbours.IsGameMenuOpen = [] { return false; };
    // The menu is closed while the remaining lessons are finished and opened again only for the
    // Enter on the closing message.
    FinishAllLessons();
    BootCampNeighbours.IsGameMenuOpen = [] { return true; };
    Step(c_uEnter);
    EXPECT_EQ(Count("BootCamp/got certificate"), 0);
    EXPECT_FALSE(Game.IsExitRequested());
    EXPECT_TRUE(BootCampDialogText.m_bVisible);
    BootCampNeighbours.IsGameMenuOpen = [] { return Game.IsInMatchMenuOpen(); };
}

// ----- the instruction pages

class BootCampPages : public BootCampCourse {};

TEST_F(BootCampPages, APageThatNeedsAnActionWaitsForIt) {
    StartCourse(false);
    // Replaces the running lesson's pages with three known ones. The second argument of AddPage
    // says whether the page waits for its action.
    BootCampInstructions.Clear();
    BootCampInstructions.AddPage(u"one", true);
    BootCampInstructions.AddPage(u"two", false);
    BootCampInstructions.AddPage(u"three", true);
    // No frame runs in this test, so the key stays set and every Update below sees Enter. Whether
    // a page turns then depends only on its action.
    Game.SetLastKey(c_uEnter);
    BootCampInstructions.Update();
    EXPECT_EQ(BootCampInstructions.m_iCurrentPage, 0);
    EXPECT_EQ(BootCampDialogText.m_sContinueText, BootCampInstructions.m_sWaitingText);
    // An action on another page than the current one does nothing.
    BootCampInstructions.OnActionDone(2);
    BootCampInstructions.Update();
    EXPECT_EQ(BootCampInstructions.m_iCurrentPage, 0);
    BootCampInstructions.OnActionDone(0);
    BootCampInstructions.Update();
    EXPECT_EQ(BootCampInstructions.m_iCurrentPage, 1);
    EXPECT_EQ(BootCampDialogText.m_sText, u"two");
    // Turns page two with no action reported for it, and lands on page three, which is locked
    // again until its own action is done.
    BootCampInstructions.Update(); // page two needs nothing
    EXPECT_EQ(BootCampInstructions.m_iCurrentPage, 2);
    EXPECT_FALSE(BootCampInstructions.m_bCanAdvance);
    // On the last page, the action followed by Enter finishes the instructions, as there is no
    // page to turn to.
    BootCampInstructions.OnActionDone(2);
    BootCampInstructions.Update();
    EXPECT_TRUE(BootCampInstructions.IsFinished());
    // The last key is kept in the global Game, so it is cleared before the test ends.
    Game.SetLastKey(0);
}

TEST_F(BootCampPages, TheContinueTextBlinksOnAFiftyOneFrameCycle) {
    StartCourse(false);
    // The counter is global; the expected pattern holds only from the start of a cycle.
    BootCampBlinkCounter = 0;
    std::u16string seen;
    for (int32_t i = 0; i < 102; ++i) {
        BootCampInstructions.BlinkContinueText();
        // A single space is the blank phase. Each call adds one character: a dot for blank, a hash
        // for visible text.
        seen += BootCampDialogText.m_sContinueText == u" " ? u'.' : u'#';
    }
    // 25 visible and 26 blank calls make one cycle of 51. The 102 calls cover two, so a cycle that
    // restarted one call early or late would show in the second.
    const std::u16string cycle = std::u16string(25, u'#') + std::u16string(26, u'.');
    EXPECT_EQ(seen, cycle + cycle);
}

// ----- the dead ball and the training goal

class BootCampBall : public BootCampCourse {
public:
    void SetUp() override {
        BootCampCourse::SetUp();
        StartCourse(false);
        // Cleared after the course has started, so each test counts from zero whatever ran before
        // it.
        BootCampDeadBallCounter = 0;
    }
    // At rest means no speed and no animation; either one alone is enough to start the dead-ball
    // count again.
    static void PlaceBallAtRest(const QvVec3& pos) {
        Ball.SetPos(pos);
        Ball.SetAnimated(false);
        Ball.m_fSpeed = 0.0f;
    }
    // Frames of the dead-ball rule until the ball is dropped again; 0 when it
    // stays where it is for the frames.
    static int32_t FramesUntilDropped(int32_t frames) {
        const QvVec3 start = Ball.GetPos();
        for (int32_t i = 1; i <= frames; ++i) {
            BootCamp.CheckDeadBall();
            if (Ball.GetPos().x != start.x || Ball.GetPos().y != start.y) return i;
        }
        return 0;
    }
};

TEST_F(BootCampBall, OnlyABallAtRestBeyondTheSurroundOrInAGoalIsDroppedAgain) {
    const float maxX = Pitch.PlayAreaMaxPos().x;
    struct SCase {
        const char* what;
        QvVec3 pos;
        int32_t dropped; // frame, 0: never
    } cases[] = {
        {"on the pitch", {1000.0f, 500.0f, 0.0f}, 0},
        {"beyond the surround", {maxX + 5000.0f, 0.0f, 0.0f}, 51},
        {"in the goal", {maxX + 100.0f, 0.0f, 20.0f}, 51},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceBallAtRest(c.pos);
        // The cases share the global counter, so each one starts its own count.
        BootCampDeadBallCounter = 0;
        EXPECT_EQ(FramesUntilDropped(500), c.dropped);
        // A dropped ball comes down from height 500 at x 500, with the user's footballer put at
        // the origin. The ball that stays on the pitch is still at x 1000, so these checks do not
        // apply to it.
        if (c.dropped) {
            EXPECT_EQ(Ball.GetPos().x, 500.0f);
            EXPECT_EQ(Ball.GetPos().z, 500.0f);
            EXPECT_EQ(PlayerAnim.Pos(0, 4).x, 0.0f);
            EXPECT_EQ(PlayerAnim.Pos(0, 4).y, 0.0f);
        }
    }
}

TEST_F(BootCampBall, AMovingOrControlledBallStartsTheCountAgain) {
    PlaceBallAtRest({Pitch.PlayAreaMaxPos().x + 5000.0f, 0.0f, 0.0f});
    // Fifty frames are one short of the drop. If the moving or the controlled frame did not
    // restart the count, the ball would be dropped early in one of the following runs; the last
    // run needs its full 51 frames.
    EXPECT_EQ(FramesUntilDropped(50), 0);
    Ball.m_fSpeed = 2.0f;
    BootCamp.CheckDeadBall();
    Ball.m_fSpeed = 0.0f;
    EXPECT_EQ(FramesUntilDropped(50), 0);
    Ball.SetAnimated(true);
    BootCamp.CheckDeadBall();
    Ball.SetAnimated(false);
    EXPECT_EQ(FramesUntilDropped(51), 51);
}

TEST_F(BootCampBall, AGoalCountsForTheUserUnlessTeamZeroPutsItInTheMinusXGoal) {
    struct SCase {
        const char* what;
        bool plusX;
        // An action player of 0 is the keeper in these cases, and only then does teamBeforeKeeper
        // decide; it is -1 where it plays no part.
        int32_t teamWithBall, actionPlayer, teamBeforeKeeper;
        bool counts;
    } cases[] = {
        {"+x goal off team 0", true, 0, 2, -1, true},
        {"+x goal off team 1", true, 1, 2, -1, true},
        {"-x goal off team 0", false, 0, 2, -1, false},
        {"-x goal off team 1", false, 1, 2, -1, true},
        // A keeper who touched it last: the team before him is credited.
        {"-x goal off team 0 through team 1's keeper", false, 1, 0, 0, false},
        {"-x goal off team 1 through team 0's keeper", false, 0, 0, 1, true},
    };
    // The running total across the cases. Four of the six count, so it ends at 4, with none for
    // team 1.
    int32_t goals = 0;
    // Static, because a lambda without captures cannot use an ordinary local. A static keeps its
    // value if the test is run again, hence the assignment below.
    static int32_t s_iGoalMessages;
    s_iGoalMessages = 0;
    BootCampNeighbours.ShowGoalMessage = [] { ++s_iGoalMessages; };
    static int32_t s_aiScorer[2];
    s_aiScorer[0] = s_aiScorer[1] = -1;
    BootCampNeighbours.SetOverlayScorer = [](int32_t team, int32_t player) {
        s_aiScorer[0] = team;
        s_aiScorer[1] = player;
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const float lineX = c.plusX ? Pitch.PlayAreaMaxPos().x : Pitch.PlayAreaMinPos().x;
        // Points away from the pitch at either goal, so that one pair of formulas serves both:
        // from 30 units in front of the line to 30 behind it.
        const float out = c.plusX ? 1.0f : -1.0f;
        PlaceBallAtRest({0.0f, 0.0f, 20.0f});
        // Each case first checks the ball at the centre, where no goal may count, so that it does
        // not begin with the ball still in the previous case's net.
        EXPECT_FALSE(BootCamp.CheckTrainingGoal());
        PlayerAction.m_iTeamWithBall = c.teamWithBall;
        PlayerAction.m_iActionPlayer = c.actionPlayer;
        PlayerAction.m_iPlayerBeforeKeeperTeam = c.teamBeforeKeeper;
        // The goal is read from the path between the previous and the present position, so both
        // have to be set, on opposite sides of the line.
        Ball.m_vPrevPos = {lineX - out * 30.0f, 0.0f, 20.0f};
        Ball.SetPos({lineX + out * 30.0f, 0.0f, 20.0f});
        EXPECT_EQ(BootCamp.CheckTrainingGoal(), c.counts);
        goals += c.counts;
        EXPECT_EQ(MatchScore.m_Teams[0].m_iGoals, goals);
        // Every goal that counts is credited to the user, player 4 of team 0, even when team 1
        // touched the ball last. Score, statistics and message must agree after each case.
        EXPECT_EQ(PlayerStats.Player(0, 4).GoalsScored, goals);
        EXPECT_EQ(s_iGoalMessages, goals);
    }
    EXPECT_EQ(MatchScore.m_Teams[1].m_iGoals, 0);
    // The match overlays are told the training goal's scorer.
    EXPECT_EQ(s_aiScorer[0], 0);
    EXPECT_EQ(s_aiScorer[1], 4);
}

TEST_F(BootCampBall, ABallLyingInTheNetScoresOnce) {
    const float lineX = Pitch.PlayAreaMaxPos().x;
    Ball.m_vPrevPos = {lineX - 30.0f, 0.0f, 20.0f};
    Ball.SetPos({lineX + 30.0f, 0.0f, 20.0f});
    PlayerAction.m_iTeamWithBall = 0;
    int32_t goals = 0;
    for (int32_t i = 0; i < 100; ++i) {
        goals += BootCamp.CheckTrainingGoal();
        // No frame runs here, so the test moves the previous position up itself, as for a ball
        // lying still. Only the first pass crosses the line; the other 99 start and end behind it.
        Ball.m_vPrevPos = Ball.GetPos();
    }
    EXPECT_EQ(goals, 1);
    EXPECT_EQ(MatchScore.m_Teams[0].m_iGoals, 1);
}

// ----- the lessons without computer players

class BootCampLessons : public BootCampCourse {
public:
    // The course started and run up to the lesson of the type.
    template <class T>
    T& RunUpTo(bool certificate) {
        // Starts a fresh course and finishes lessons until one of type T is running or the list is
        // at its end. The switches and tips are then those the earlier lessons left, as in play.
        StartCourse(certificate);
        while (BootCamp.CurrentLessonIndex() >= 0 && !dynamic_cast<T*>(BootCamp.m_itCurrent->get())) FinishLesson();
        // The index is tested before the iterator is used, because no lesson is current once the
        // list has run out.
        T* lesson = BootCamp.CurrentLessonIndex() >= 0 ? dynamic_cast<T*>(BootCamp.m_itCurrent->get()) : nullptr;
        EXPECT_NE(lesson, nullptr);
        return *lesson;
    }
    // One update of the lesson alone, with or without Enter.
    static void UpdateLesson(ITrainingModule& lesson, bool enter = false) {
        // The key is set for this one update and cleared after it, so Enter never carries over
        // into the next. As the course itself is not stepped, a lesson that marks itself finished
        // stays current, and the test can still look at it.
        Game.SetLastKey(enter ? c_uEnter : 0);
        lesson.Update();
        Game.SetLastKey(0);
    }
};

TEST_F(BootCampLessons, ShootUnlocksItsPagesByShootModeAndGoals) {
    for (bool certificate : {false, true}) {
        SCOPED_TRACE(certificate ? "with the certificate" : "without the certificate");
        CShootTraining_NormalMouse& shoot = RunUpTo<CShootTraining_NormalMouse>(certificate);
        ASSERT_EQ(BootCampInstructions.m_Pages.size(), certificate ? 3u : 2u);
        // Without the certificate no tip of its own before the first goal:
        // the Kick lesson's stays.
        EXPECT_EQ(BootCampTipText.m_sText, certificate ? u"BCTIP4" : u"BCTIP2");
        EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 4));
        EXPECT_EQ(PlayerAnim.Pos(0, 4).x, Pitch.Length() * 0.125f);

        // Enter on the first page before shoot mode must be ignored, so the page's action is tried
        // out here in the wrong order first.
        UpdateLesson(shoot, true);
        EXPECT_EQ(BootCampInstructions.m_iCurrentPage, 0) << "left before shoot mode";
        // A target 500 units beyond the goal line puts the aim in shoot mode.
        AimWidget.SetTargetPos(0, 4, {Pitch.PlayAreaMaxPos().x + 500.0f, 0.0f, 0.0f});
        ASSERT_TRUE(AimWidget.IsInShootMode(0, 4));
        // An update without Enter lets the lesson notice shoot mode and unlock the page; the Enter
        // in the next update then turns it.
        UpdateLesson(shoot);
        EXPECT_TRUE(BootCampTipText.m_bVisible);
        UpdateLesson(shoot, true);
        ASSERT_EQ(BootCampInstructions.m_iCurrentPage, 1);
        UpdateLesson(shoot, true);
        EXPECT_EQ(BootCampInstructions.m_iCurrentPage, 1) << "left before a goal";
        EXPECT_FALSE(TrainingFeatureFlags[eTrainingFeature_Curve]);

        // Sets the lesson's own goal count instead of playing a shot. The next update reacts to it
        // by switching the curve on, changing the tip and unlocking the page.
        shoot.m_iGoals = 1;
        UpdateLesson(shoot);
        EXPECT_TRUE(TrainingFeatureFlags[eTrainingFeature_Curve]);
        EXPECT_EQ(BootCampTipText.m_sText, u"BCTIP3");
        UpdateLesson(shoot, true);
        // Without the certificate there are only two pages, so this Enter finished the lesson. The
        // game is ended here because the next pass starts another course.
        if (!certificate) {
            EXPECT_TRUE(shoot.m_bIsFinished);
            Game.EndGame();
            continue;
        }
        ASSERT_EQ(BootCampInstructions.m_iCurrentPage, 2);
        UpdateLesson(shoot);
        EXPECT_EQ(BootCampDialogText.m_sHeading, u"BCTHCB");
        EXPECT_EQ(BootCampDialogText.m_uiHeadingColour, CBootCampInstructions::c_uiHeadingRed);
        UpdateLesson(shoot, true);
        // One goal was enough to leave page two; the third page waits until the count is 2.
        EXPECT_FALSE(shoot.m_bIsFinished) << "left before the second goal";
        shoot.m_iGoals = 2;
        UpdateLesson(shoot);
        EXPECT_EQ(BootCampTipText.m_sText, u"BCTIP7");
        UpdateLesson(shoot, true);
        EXPECT_TRUE(shoot.m_bIsFinished);
    }
}

TEST_F(BootCampLessons, ShootGivesADeadOrLongHeldBallBackToTheUser) {
    CShootTraining_NormalMouse& shoot = RunUpTo<CShootTraining_NormalMouse>(false);
    struct SCase {
        const char* what;
        QvVec3 pos;
        float speed;
        bool animated, held;
        // Two waits are told apart: a dead ball comes back on update 101, one held by a keeper on
        // update 501. The hanging ball, animated but slow and not held, counts as dead, while a
        // ball rolling at speed 5 does not.
        int32_t framesUntilBack; // 0: never within 600 frames
    } cases[] = {
        {"off the pitch", {Pitch.PlayAreaMaxPos().x + 2000.0f, 0.0f, 0.0f}, 30.0f, false, false, 101},
        {"at rest on the pitch", {0.0f, 1000.0f, 0.0f}, 0.0f, false, false, 101},
        {"hanging slowly in the air", {0.0f, 1000.0f, 60.0f}, 1.0f, true, false, 101},
        {"rolling on the pitch", {0.0f, 1000.0f, 0.0f}, 5.0f, false, false, 0},
        {"held by a keeper", {0.0f, 1000.0f, 100.0f}, 5.0f, true, true, 501},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both counters are global, so a case would otherwise go on from where the one before it
        // stopped.
        ShootTrainingDeadBallCounter = ShootTrainingHeldBallCounter = 0;
        int32_t back = 0;
        for (int32_t i = 1; i <= 600 && !back; ++i) {
            // The ball's whole state is written again before every update, which holds the
            // situation still for up to 600 updates. With nobody on the ball beforehand, the check
            // below can succeed only if this very update gave it to the user.
            PlayerAction.m_iPlayerWithBall = -1;
            Ball.SetPos(c.pos);
            Ball.m_fSpeed = c.speed;
            Ball.SetAnimated(c.animated);
            PlayerAction.m_bIsAnyPlayerHoldingBall = c.held;
            UpdateLesson(shoot);
            if (PlayerAction.IsPlayerWithBall(0, 4)) back = i;
        }
        EXPECT_EQ(back, c.framesUntilBack);
    }
}

TEST_F(BootCampLessons, SprintAndKickShowTheirTipsOnlyWhenTheUserDoesIt) {
    CSprintTraining_NormalMouse& sprint = RunUpTo<CSprintTraining_NormalMouse>(false);
    EXPECT_TRUE(LocalHumanControl.IsEnabled(CLocalHumanControl::eEnable_Sprint));
    EXPECT_EQ(BootCampTipText.m_sText, u"BCTIP1");
    MultiHumanControl.SetIsSprintPressed(0, 4, true);
    // The sprint key is down in both updates and only the speed differs: about 1.4 here is too
    // slow for the tip, 3 below is enough.
    PlayerAnim.Inst(0, 4).Vel() = {1.0f, 1.0f, 0.0f};
    UpdateLesson(sprint);
    EXPECT_FALSE(BootCampTipText.m_bVisible) << "standing sprint";
    PlayerAnim.Inst(0, 4).Vel() = {3.0f, 0.0f, 0.0f};
    UpdateLesson(sprint);
    EXPECT_TRUE(BootCampTipText.m_bVisible);
    MultiHumanControl.SetIsSprintPressed(0, 4, false);

    FinishLesson();
    // Sprint is followed by Kick in the list without the certificate. The cast to a reference
    // throws if another lesson is running.
    auto& kick = dynamic_cast<CKickTraining_NormalMouse&>(**BootCamp.m_itCurrent);
    EXPECT_FALSE(BootCampTipText.m_bVisible);
    for (int32_t c : {CLocalHumanControl::eEnable_Action1, CLocalHumanControl::eEnable_Action2,
                      CLocalHumanControl::eEnable_Action3})
        EXPECT_TRUE(LocalHumanControl.IsEnabled(c));
    for (int32_t frames = 0; frames <= 25; ++frames) {
        // Cleared before each update, so a tip left over from the previous pass cannot be taken
        // for one shown now.
        BootCampTipText.m_bVisible = false;
        KickBall.m_iNumFramesSinceBallWasLastKicked = frames;
        UpdateLesson(kick);
        // The tip belongs to frames 11 to 19 after a kick, both included. The loop tries 0 to 25
        // and so covers both edges.
        EXPECT_EQ(BootCampTipText.m_bVisible, frames >= 11 && frames <= 19) << frames << " frames after a kick";
    }
}

// ----- texts

// The language source's text of each key (every entry of the course's keys
// is on one line: KEY "text").
std::map<std::string, std::string> ReadLanguageSource() {
    // If the file cannot be opened, the map stays empty and the test fails at its first key.
    std::ifstream file(ZENTRO_SOURCE_DIR "/Tools/AssetGen/Sources/Local/English.txt");
    std::map<std::string, std::string> entries;
    for (std::string line; std::getline(file, line);) {
        const size_t space = line.find(" \"");
        // The empty test comes first, because the first and last characters are read after it.
        // Comments, lines without a quoted text and texts that do not end on the same line are
        // skipped.
        if (line.empty() || line[0] == '#' || space == std::string::npos || line.back() != '"') continue;
        // Takes the text between the quotes. For a line of 12 characters, BCTIP1 "Run", the space
        // is at 6, so the text starts at 8 and has 12 - 6 - 3 = 3 characters. A key that occurs
        // twice keeps its last text.
        entries[line.substr(0, space)] = line.substr(space + 2, line.size() - space - 3);
    }
    return entries;
}

// Counts each "%s" in the text. The loop stops one short of the end, so a last "%" is never read
// past.
int CountPlaceholders(const std::string& text) {
    int n = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%') {
            n += text[i + 1] == 's';
            // Skips the character after the percent sign as well, so "%%s" counts as an escaped
            // percent followed by a plain s, not as a placeholder.
            ++i;
        }
    return n;
}

TEST(BootCampTexts, EveryKeyHasATextWithOnePlaceholderPerIcon) {
    const std::map<std::string, std::string> entries = ReadLanguageSource();
    const std::pair<const char*, int> keys[] = {
        {"BCTHMOV", 0},  {"BCTTMOV1", 4}, {"BCTHMOVA", 0}, {"BCTTMOV2", 1}, {"BCTHMWB", 0}, {"BCTTMWB", 0},
        {"BCTHSPR", 0},  {"BCTTSPR", 1},  {"BCTHKIC", 0},  {"BCTTKIC", 1},  {"BCTHSHO", 0}, {"BCTTSHO1", 0},
        {"BCTTSHO2", 0}, {"BCTTSHO3", 0}, {"BCTHCB", 0},   {"BCTHAI", 0},   {"BCTTAI1", 2}, {"BCTTAI2", 0},
        {"BCTHAP", 0},   {"BCTTAP1", 0},  {"BCTTAP2", 2},  {"BCTTAP3", 0},  {"BCTHHST", 0}, {"BCTTHST", 0},
        {"BCTHTAC", 0},  {"BCTTTAC", 2},  {"BCTHBQK", 0},  {"BCTTQK", 1},   {"BCTHBCC", 0}, {"BCTTPEC", 0},
        {"BCTTPFI", 0},  {"BCTTNTS", 0},  {"BCTIPH", 0},   {"BCTIP1", 0},   {"BCTIP2", 0},  {"BCTIP3", 0},
        {"BCTIP4", 0},   {"BCTIP7", 0},   {"BCTIP8", 0},
    };
    for (const auto& [key, icons] : keys) {
        const auto it = entries.find(key);
        // Stops at a missing key, because the iterator is dereferenced below and the length checks
        // after the loop look up two of the same keys.
        ASSERT_NE(it, entries.end()) << key;
        EXPECT_FALSE(it->second.empty()) << key;
        EXPECT_EQ(CountPlaceholders(it->second), icons) << key;
    }
    // The closing buffers hold 63 characters.
    EXPECT_LE(entries.at("BCTHBCC").size(), 63u);
    EXPECT_LE(entries.at("BCTTPEC").size(), 63u);
}

TEST(BootCampTexts, FormattingTakesTheIconsInOrderAndNeverMoreThanGiven) {
    const struct {
        std::u16string format;
        std::vector<std::u16string> args;
        std::u16string expected;
    } cases[] = {
        {u"%s then %s", {u"A", u"B"}, u"A then B"},
        {u"100%% %s", {u"sure"}, u"100% sure"},
        // A text with more placeholders than icons reads nothing beyond them.
        {u"%s %s %s", {u"A"}, u"A  "},
        {u"%d stays, and a last %", {}, u"%d stays, and a last %"},
    };
    for (const auto& c : cases) {
        std::u16string out;
        // The arguments are passed as a braced list, whose length is fixed in the source, so each
        // argument count used in the table has its own call: two, one or none.
        if (c.args.size() == 2)
            out = FormatBootCampText(c.format, {c.args[0], c.args[1]});
        else if (c.args.size() == 1)
            out = FormatBootCampText(c.format, {c.args[0]});
        else
            out = FormatBootCampText(c.format, {});
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(BootCampCourse, TheIconsNameTheUsersOwnBindings) {
    KeyBindings.Reset();
    // Bound before the course starts, so that the icons must come from the user's bindings and not
    // from the defaults.
    KeyBindings.BindMouseButton(CKeyBindings::eControl_Sprint, 3);
    StartCourse(false);
    // A mouse button's icon lies past the mouse base, at the button's number times the stride; a
    // key's icon, checked next, is its code times the stride with no base added.
    EXPECT_EQ(BootCampControlIcons[eBootCampIcon_Sprint],
              BootCampIconText(3 * CKeyBindings::c_iIconStride + CKeyBindings::c_iMouseButtonIconBase));
    EXPECT_EQ(BootCampControlIcons[eBootCampIcon_MoveForward], BootCampIconText(0x11 * CKeyBindings::c_iIconStride));
    // Movement's page names the four movement keys in order.
    BootCampNeighbours.FindString = [](const char16_t* key) -> const char16_t* {
        // Only the movement text is replaced. Its four placeholders are split by bars, so the page
        // shows which icon went where, and icons in the wrong order would fail.
        return std::u16string(key) == u"BCTTMOV1" ? u"%s|%s|%s|%s" : nullptr;
    };
    (*BootCamp.m_itCurrent)->ShowInstructions();
    EXPECT_EQ(BootCampInstructions.m_Pages.at(0), BootCampControlIcons[0] + u"|" + BootCampControlIcons[1] + u"|" +
                                                      BootCampControlIcons[2] + u"|" + BootCampControlIcons[3]);
    // The text lookup and the bindings are global, so both are put back for the tests that follow.
    BootCampNeighbours.FindString = nullptr;
    KeyBindings.Reset();
}

} // namespace
