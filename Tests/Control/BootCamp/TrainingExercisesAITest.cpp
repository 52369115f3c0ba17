// The lessons with computer players, run on a headless match in play: what
// each lesson's Start sets up, the feeder's pass target and its draws, the
// counters that bring a situation back, the dummy who takes a loose ball
// back, team-mates who pass to the user who asks, and the Tackle lesson's end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/Rules/RuleBase.h"
#include "AI/PlaySkills/PassingSkills.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/Skills/TeamPlayer.h"
#include "Ball/Ball/Ball.h"
#include "Control/BootCamp/BootCamp.h"
#include "Control/BootCamp/BootCampStandIns.h"
#include "Control/PitchMarkers/MatchMarkers.h"
#include "Control/BootCamp/TrainingExercises.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/PassRequestor/PassRequestor.h"
#include "Control/PitchMarkers/InterceptDisk.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/RandomDraws.h"

namespace {

using RandomDraws::DrawsBetween;

// Texts of the keys that take icons; any other key reads as itself.
const char16_t* FindTestText(const char16_t* key) {
    // The map is static and const, so the c_str() pointers handed out stay valid for the whole
    // run. Each %s is filled with an icon name that SetUp installs: with u"<A2>" in both places,
    // BCTTAI1 reads "AI1 <A2> <A2>".
    static const std::map<std::u16string, std::u16string> texts = {
        {u"BCTTAI1", u"AI1 %s %s"},
        {u"BCTTAP2", u"AP2 %s %s"},
        {u"BCTTTAC", u"TAC %s %s"},
        {u"BCTTQK", u"QK %s"},
    };
    const auto it = texts.find(key);
    // A null result stands for a key without a text. The tests rely on the key itself being shown
    // then, as with the page u"BCTTAI2" in c_SetUps.
    return it == texts.end() ? nullptr : it->second.c_str();
}

// Holds std::string copies, so a recorded event does not depend on how long the reported char
// pointers live.
struct SEvent {
    std::string Category;
    std::string Text;
};

// A snapshot of four blackboard values taken while the kick observer runs. Later changes to the
// blackboard do not alter what a test reads here.
struct SKick {
    int32_t Team;
    int32_t Player;
    int32_t Receiver;
    int32_t Type;
};

struct SPowerUp {
    int32_t Team;
    int32_t Player;
    int32_t Kind;
};

// The match in play with the course's game mode: the driver steps the
// course in place of the AI frame, and the course runs the one lesson a test
// puts in its list.
class LessonFixture : public MatchFixture {
protected:
    // The match is brought into play first, and only then is the game mode switched to the course.
    // The hooks capture nothing and write to static records, and those outlive a test, so they are
    // emptied here before any hook is installed.
    void SetUp() override {
        MatchFixture::SetUp();
        StartMatch(7);
        PlayToFirstHalfInPlay();
        GameMode = eGameMode_BootCamp;
        GameRules.TIE = GameRules.CE = GameRules.GKE = GameRules.GE = 0;
        s_Events.clear();
        s_Kicks.clear();
        s_PowerUps.clear();
        BootCampNeighbours.FindString = &FindTestText;
        BootCampNeighbours.ReportEvent = [](const char* category, const char* text, int32_t) {
            s_Events.push_back({category, text});
        };
        BootCampNeighbours.GivePowerUp = [](int32_t team, int32_t player, int32_t kind) {
            s_PowerUps.push_back({team, player, kind});
        };
        CBlackboard::SetKickObserver(
            [](const CBlackboard& board, void*) {
                s_Kicks.push_back(
                    {board.GetKickingTeam(), board.GetKickingPlayer(), board.GetReceiver(), board.GetKickType()});
            },
            nullptr);
        // The order must follow the icon enum, because the loop below copies by index. A missing
        // entry would be a null pointer assigned to a string, so a new icon in the enum needs a
        // name here too.
        const char16_t* icons[eBootCampIcon_Count] = {u"<F>", u"<B>", u"<L>", u"<R>", u"<A1>",
                                                      u"<A2>", u"<A3>", u"<MT>", u"<S>", u"<RP>"};
        for (int32_t i = 0; i < eBootCampIcon_Count; ++i) BootCampControlIcons[i] = icons[i];
    }
    // The course has to end while its lesson is still in the list; only then is the list emptied.
    // Everything else here is global state that the next test would otherwise inherit, and the
    // match itself is taken down last.
    void TearDown() override {
        // The course's end puts back what the lesson switched.
        if (BootCamp.IsRunning()) BootCamp.End();
        BootCamp.m_Lessons.clear();
        // clear() destroys the lesson and invalidates the iterator, so the current position is set
        // again at once.
        BootCamp.m_itCurrent = BootCamp.m_Lessons.end();
        CBlackboard::SetKickObserver(nullptr, nullptr);
        BootCampNeighbours.FindString = nullptr;
        BootCampNeighbours.ReportEvent = nullptr;
        BootCampNeighbours.GivePowerUp = nullptr;
        for (std::u16string& icon : BootCampControlIcons) icon.clear();
        BootCampInstructions.Clear();
        BootCampDialogText = CBootCampDialogText();
        BootCampTipText = CBootCampTipText();
        BootCampPresentation = SBootCampPresentation();
        GoalDirectionPointer.m_bEnabled = BallDirectionPointer.m_bEnabled = StatusRingGfx.m_bEnabled = true;
        AimWidgetGfx.m_bEnabled = KickTargetGfx.m_bEnabled = true;
        EnableAllTrainingFeatures();
        InterceptDisk.m_bEnabled = true;
        AutoInterceptResetFrames = 0;
        MatchFixture::TearDown();
    }

    // The lesson as the course starts it, the seed set just before its Start.
    template <class T>
    T& Begin(uint32_t seed = 1) {
        // The cast is sound because the object was made as a T in this very call. The course's
        // list owns it, so the reference is good only until the next Begin, BeginLesson or
        // TearDown empties that list.
        return static_cast<T&>(BeginLesson(std::make_unique<T>(), seed));
    }
    // Takes ownership of the lesson, and destroys the one before it without calling its End. A
    // test that needs the earlier lesson's switches put back calls BootCamp.End() first.
    ITrainingModule& BeginLesson(std::unique_ptr<ITrainingModule> lesson, uint32_t seed = 1) {
        BootCamp.m_Lessons.clear();
        BootCamp.m_Lessons.push_back(std::move(lesson));
        BootCamp.m_itCurrent = BootCamp.m_Lessons.begin();
        BootCamp.m_bIsRunning = true;
        ITrainingModule& current = *BootCamp.m_Lessons.front();
        BootCamp.PrepareExercise();
        current.ShowInstructions();
        // Seeded after the preparation and the instructions, so a test that counts draws from this
        // seed sees those of Start alone.
        RndSeed = seed;
        current.Start();
        return current;
    }
    // The lesson's End as the course calls it, and the course past it.
    static void EndLesson() {
        (*BootCamp.m_itCurrent)->End();
        BootCamp.m_itCurrent = BootCamp.m_Lessons.end();
    }
    void Frame() { Step(); }
    // The condition is tested before each frame and once more after the last. A condition that
    // already holds costs no frame, one that is never true runs exactly limit frames, and one with
    // a side effect repeats it up to limit + 1 times.
    template <class F>
    bool FrameUntil(F done, int32_t limit) {
        for (int32_t i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Clears the holder and the action player but leaves m_iTeamWithBall as it was, so a loose
    // ball still has the team that was last recorded.
    static void LooseBall(float speed) {
        PlayerAction.m_iPlayerWithBall = -1;
        PlayerAction.m_iActionPlayer = -1;
        Ball.SetAnimated(false);
        Ball.m_fSpeed = speed;
    }
    static QvVec3 Pos(int32_t team, int32_t player) { return PlayerAnim.Pos(team, player); }

    // Runs of frames of the lesson alone (the match does not step), the ball
    // loose at a speed or, at c_fAtUsersFeet, the user's.
    static constexpr float c_fAtUsersFeet = -1.0f;
    struct SBallRun {
        float Speed;
        int32_t Frames;
    };
    // The ball's state is written anew before every Update, so whatever the lesson did to the ball
    // in one frame cannot leak into the next. Runs follow one another without a break: {{dead,
    // 25}, {feet, 26}} makes 51 updates in a row.
    static void UpdateAlone(ITrainingModule& lesson, const std::vector<SBallRun>& runs) {
        for (const SBallRun& run : runs)
            for (int32_t i = 0; i < run.Frames; ++i) {
                // The exact comparison of floats works because the marker is passed on unchanged;
                // being negative, it cannot be mistaken for one of the speeds used in the runs.
                if (run.Speed == c_fAtUsersFeet) BootCamp.GiveBallTo(0, 4);
                else LooseBall(run.Speed);
                lesson.Update();
            }
    }

    // Static because the hooks in SetUp are lambdas without captures and have no fixture object to
    // write to.
    static inline std::vector<SEvent> s_Events;
    static inline std::vector<SKick> s_Kicks;
    static inline std::vector<SPowerUp> s_PowerUps;
};

// ---------------------------------------------------------------------------
// What Start leaves: flags, markers, disk, the report, and the instructions.

struct SPage {
    const char16_t* Text;
    bool NeedsAction;
};

// One row per lesson. DirectText decides how the row is checked: null means paged instructions,
// compared with Pages; otherwise the page list must be empty and the text must stand in the dialog
// overlay.
struct SSetUpRow {
    const char* Lesson;
    // A factory rather than a lesson, because the table is built before any test runs, while a
    // lesson should be constructed only once the fixture has its match ready.
    ITrainingModule* (*Make)();
    const char* LogName;
    int Flags[TrainingFeature_c_iNumFlags];
    bool Markers;
    bool Disk;
    // Paged: the pages and the heading; direct: the text in the overlay.
    std::vector<SPage> Pages;
    const char16_t* Heading;
    uint32_t Colour;
    const char16_t* DirectText;
};

// Returns an owning raw pointer, since a plain function pointer to it has to fit in the tables;
// the callers wrap it in a unique_ptr at once.
template <class T>
ITrainingModule* Make() {
    return new T();
}

constexpr uint32_t c_uRed = CBootCampInstructions::c_uiHeadingRed;
constexpr uint32_t c_uYellow = CBootCampInstructions::c_uiHeadingYellow;

// Flags are listed by feature index, so their order matters. Tackle is the one row that expects
// the intercept disk switched off. A page marked false can be left without any action, as the
// third of AutoPass.
const SSetUpRow c_SetUps[] = {
    {"AutoIntercept", &Make<CAutoInterceptTraining_NormalMouse>, "Intercept", {1, 1, 1, 1, 0, 0, 0, 1, 0, 0}, true,
     true, {{u"AI1 <A2> <A2>", true}, {u"BCTTAI2", true}}, u"BCTHAI", c_uYellow, nullptr},
    {"AutoPass", &Make<CAutoPassTraining_NormalMouse>, "passing", {1, 1, 1, 1, 0, 0, 0, 1, 1, 0}, true, true,
     {{u"BCTTAP1", true}, {u"AP2 <RP> <A2>", true}, {u"BCTTAP3", false}}, u"BCTHAP", c_uYellow, nullptr},
    {"HeaderShoot", &Make<CHeaderShootTraining_NormalMouse>, "heading", {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, true, true,
     {}, u"BCTHHST", c_uRed, u"BCTTHST"},
    {"Tackle", &Make<CTackleTraining_NormalMouse>, "tackling", {1, 1, 1, 1, 0, 1, 0, 1, 1, 0}, true, false,
     {{u"TAC <A3> <A3>", true}}, u"BCTHTAC", c_uYellow, nullptr},
    {"QuickKick", &Make<CQuickKickTraining_NormalMouse>, "quick kick", {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, true, true,
     {}, u"BCTHBQK", c_uRed, u"QK <A1>"},
};

TEST_F(LessonFixture, EachStartSetsItsFlagsMarkersDiskAndInstructionsAndEndsWithItsReport) {
    for (const SSetUpRow& row : c_SetUps) {
        SCOPED_TRACE(row.Lesson);
        // The previous row's course must end before the opposite values are written, because its
        // End restores switches and would overwrite them.
        if (BootCamp.IsRunning()) BootCamp.End();
        // Everything the opposite way first, so that every write shows.
        for (int32_t i = 0; i < TrainingFeature_c_iNumFlags; ++i) TrainingFeatureFlags[i] = row.Flags[i] == 0;
        GoalDirectionPointer.m_bEnabled = StatusRingGfx.m_bEnabled = BallDirectionPointer.m_bEnabled = !row.Markers;
        InterceptDisk.m_bEnabled = !row.Disk;
        // Emptied after the old course's End and just before the new Start, so the single event
        // expected below can only come from this lesson.
        s_Events.clear();

        BeginLesson(std::unique_ptr<ITrainingModule>(row.Make()));

        for (int32_t i = 0; i < TrainingFeature_c_iNumFlags; ++i)
            EXPECT_EQ(TrainingFeatureFlags[i], row.Flags[i] != 0) << "flag " << i;
        EXPECT_EQ(GoalDirectionPointer.m_bEnabled, row.Markers);
        EXPECT_EQ(StatusRingGfx.m_bEnabled, row.Markers);
        EXPECT_EQ(BallDirectionPointer.m_bEnabled, row.Markers);
        EXPECT_EQ(InterceptDisk.m_bEnabled, row.Disk);
        // Exactly one report is allowed. This is an ASSERT because the next lines read element 0,
        // which would not exist in an empty list.
        ASSERT_EQ(s_Events.size(), 1u);
        EXPECT_EQ(s_Events[0].Category, "BootCamp");
        EXPECT_EQ(s_Events[0].Text, row.LogName);

        if (row.DirectText) {
            EXPECT_TRUE(BootCampInstructions.m_Pages.empty());
            EXPECT_EQ(BootCampDialogText.m_sHeading, row.Heading);
            EXPECT_EQ(BootCampDialogText.m_uiHeadingColour, row.Colour);
            EXPECT_EQ(BootCampDialogText.m_sText, row.DirectText);
            EXPECT_EQ(BootCampDialogText.m_sContinueText, u"BCTTNTS");
            EXPECT_EQ(BootCampDialogText.m_fLayoutX, 8.0f);
            EXPECT_EQ(BootCampDialogText.m_fLayoutWidth, 300.0f);
        } else {
            ASSERT_EQ(BootCampInstructions.m_Pages.size(), row.Pages.size());
            for (size_t p = 0; p < row.Pages.size(); ++p) {
                EXPECT_EQ(BootCampInstructions.m_Pages[p], row.Pages[p].Text) << "page " << p;
                EXPECT_EQ(BootCampInstructions.m_NeedsAction[p], row.Pages[p].NeedsAction) << "page " << p;
            }
            EXPECT_EQ(BootCampInstructions.m_sHeading, row.Heading);
            EXPECT_EQ(BootCampInstructions.m_uiHeadingColour, row.Colour);
        }
    }
}

// Each page of a paged lesson waits for what the user is to do on it; Enter
// then turns it, and Enter on the last finishes the lesson.
TEST_F(LessonFixture, EachPageWaitsForItsActionAndTheLastEnterFinishesTheLesson) {
    using FAction = void (*)(ITrainingModule&);
    // A null action marks a page that needs none; the loop then skips the attempt to turn it too
    // early and goes straight to Enter.
    const FAction none = nullptr;
    const FAction userHasBall = [](ITrainingModule&) { BootCamp.GiveBallTo(0, 4); };
    const FAction mateHasBall = [](ITrainingModule&) { BootCamp.GiveBallTo(0, 2); };
    // Sets the goal count by hand instead of playing a goal. The downcast is valid only for the
    // AutoIntercept lesson, so this action may appear in that row alone.
    const FAction scored = [](ITrainingModule& lesson) {
        static_cast<CAutoInterceptTraining_NormalMouse&>(lesson).m_iGoals = 1;
    };
    // What stands for nobody having done anything yet.
    const FAction looseBall = [](ITrainingModule&) { LooseBall(10.0f); };
    const FAction dummyHasBall = [](ITrainingModule&) { BootCamp.GiveBallTo(1, 3); };
    // The idle state has to satisfy none of the row's pages. Tackle therefore idles with the dummy
    // on the ball rather than a loose one: the dummy test further down expects his page to be
    // unlocked after the ball has come loose.
    const struct {
        const char* lesson;
        ITrainingModule* (*make)();
        FAction idle;
        std::vector<FAction> pages; // none: the page may be left at once
    } cases[] = {
        {"AutoIntercept", &Make<CAutoInterceptTraining_NormalMouse>, looseBall, {userHasBall, scored}},
        {"AutoPass", &Make<CAutoPassTraining_NormalMouse>, looseBall, {mateHasBall, userHasBall, none}},
        {"Tackle", &Make<CTackleTraining_NormalMouse>, dummyHasBall, {userHasBall}},
    };
    // One call is one frame of the lesson with Enter (key 13) down or not. The key is cleared
    // afterwards, so a single press cannot turn two pages.
    auto update = [](ITrainingModule& lesson, bool enter) {
        Game.SetLastKey(enter ? 13u : 0u);
        lesson.Update();
        Game.SetLastKey(0);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lesson);
        if (BootCamp.IsRunning()) BootCamp.End();
        ITrainingModule& lesson = BeginLesson(std::unique_ptr<ITrainingModule>(c.make()));
        c.idle(lesson);
        // For AutoIntercept's first page: Enter with a loose ball leaves page 0 in place, the user
        // getting the ball unlocks it, and the next Enter turns to page 1. The lesson may not be
        // finished before the last page's Enter.
        for (size_t page = 0; page < c.pages.size(); ++page) {
            SCOPED_TRACE(page);
            ASSERT_EQ(BootCampInstructions.m_iCurrentPage, (int32_t)page);
            if (c.pages[page]) {
                update(lesson, true);
                EXPECT_EQ(BootCampInstructions.m_iCurrentPage, (int32_t)page) << "Enter before the action";
                EXPECT_FALSE(BootCampInstructions.m_bCanAdvance);
                c.pages[page](lesson);
                update(lesson, false);
                EXPECT_TRUE(BootCampInstructions.m_bCanAdvance);
            }
            EXPECT_FALSE(lesson.m_bIsFinished);
            update(lesson, true);
            // Puts the idle state back so that the action of the page just left, such as the user
            // holding the ball, cannot count for the next one.
            c.idle(lesson);
        }
        EXPECT_TRUE(lesson.m_bIsFinished);
        EXPECT_TRUE(BootCampInstructions.IsFinished());
    }
}

// ---------------------------------------------------------------------------
// AutoIntercept

TEST_F(LessonFixture, AutoInterceptPlacesTheFeederWithTheBallAndDrawsTheTargetXThenY) {
    const uint32_t seed = 91;
    const auto& lesson = Begin<CAutoInterceptTraining_NormalMouse>(seed);
    const QvVec2& max = Pitch.PlayAreaMaxPos();
    // With a yard of 91.44 units, the feeder stands 5 yards in from both edges of the corner (5 *
    // 91.44 = 457.2), and the user at 15 and -10 yards.
    EXPECT_FLOAT_EQ(Pos(1, 1).x, max.x - 457.2f);
    EXPECT_FLOAT_EQ(Pos(1, 1).y, max.y - 457.2f);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(1, 1));
    EXPECT_TRUE(Ball.IsAnimated());
    EXPECT_TRUE(Players[1][1].IsActive);
    EXPECT_FALSE(Players[0][0].IsActive);
    EXPECT_FALSE(Players[1][0].IsActive);
    EXPECT_FLOAT_EQ(Pos(0, 4).x, 1371.6f);
    EXPECT_FLOAT_EQ(Pos(0, 4).y, -914.4f);
    EXPECT_FLOAT_EQ(PlayerAnim.Inst(0, 4).CurrentFacingAngle, FacingAngleTowards(Pos(0, 4), Pos(1, 1)));

    // The two draws of the target, and no other.
    EXPECT_EQ(DrawsBetween(seed, RndSeed), 2);
    // Rewinds the generator and repeats the draws in the lesson's order. They are two separate
    // statements because C++ leaves the order of evaluating function arguments open, and x must
    // take the first number.
    RndSeed = seed;
    const float dx = QvRndFloatRange(-640.08f, 640.08f);
    const float dy = QvRndFloatRange(-640.08f, 640.08f);
    EXPECT_FLOAT_EQ(lesson.m_vPassTarget.x, 1371.6f + dx);
    EXPECT_FLOAT_EQ(lesson.m_vPassTarget.y, -914.4f + dy);
    EXPECT_EQ(lesson.m_vPassTarget.z, 0.0f);
}

// The counter and what it brings back, with the user beyond the play area's
// corner, so that every new target lies clamped 100 inside it.
TEST_F(LessonFixture, AutoInterceptReplacesTheFeederAfterFiftyOneCountingFramesInARow) {
    const float dead = 0.0f, moving = 2.0f, feet = c_fAtUsersFeet;
    // The feeder is replaced when the count goes past 50. In the fourth case 40 + 50 dead frames
    // would be plenty, but the one moving frame between them resets the count, which then only
    // reaches 50.
    const struct {
        const char* what;
        std::vector<SBallRun> runs;
        bool replaced;
    } cases[] = {
        {"51 frames of a dead ball", {{dead, 51}}, true},
        {"50 frames are not enough", {{dead, 50}}, false},
        {"51 frames with the ball at the user's feet", {{feet, 51}}, true},
        {"a moving ball starts the count again", {{dead, 40}, {moving, 1}, {dead, 50}}, false},
        {"counting frames of both kinds together", {{dead, 25}, {feet, 26}}, true},
    };
    auto& lesson = Begin<CAutoInterceptTraining_NormalMouse>();
    const QvVec2& max = Pitch.PlayAreaMaxPos();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one lesson and one global counter, so the counter, the target and both
        // positions are set again for each.
        AutoInterceptResetFrames = 0;
        // A target the lesson cannot produce here, so an unchanged value proves that no new one
        // was drawn.
        const QvVec3 oldTarget = {-1.0f, -1.0f, -1.0f};
        lesson.m_vPassTarget = oldTarget;
        // The draw moves the target by at most 640.08 from the user, so from 2000 beyond the
        // corner it is still at least 1359.92 outside. Clamping then gives max - 100 on both axes
        // whatever the random numbers are.
        PlayerAnim.Inst(0, 4).Pos() = {max.x + 2000.0f, max.y + 2000.0f, 0.0f};
        PlayerAnim.Inst(1, 1).Pos() = {0.0f, 0.0f, 0.0f};
        const uint32_t before = RndSeed;
        UpdateAlone(lesson, c.runs);
        // Without a replacement nothing at all may have happened: same target, no number drawn,
        // and the feeder still at the origin where this case put him.
        if (!c.replaced) {
            EXPECT_EQ(lesson.m_vPassTarget.x, oldTarget.x);
            EXPECT_EQ(RndSeed, before);
            EXPECT_EQ(Pos(1, 1).x, 0.0f);
            continue;
        }
        EXPECT_EQ(AutoInterceptResetFrames, 0);
        EXPECT_EQ(DrawsBetween(before, RndSeed), 2);
        EXPECT_FLOAT_EQ(lesson.m_vPassTarget.x, max.x - 100.0f);
        EXPECT_FLOAT_EQ(lesson.m_vPassTarget.y, max.y - 100.0f);
        EXPECT_FLOAT_EQ(Pos(1, 1).x, max.x - 457.2f);
        EXPECT_TRUE(PlayerAction.IsPlayerWithBall(1, 1));
    }
}

TEST_F(LessonFixture, AutoInterceptFeederPassesToTheTargetOnceHeFacesIt) {
    const auto& lesson = Begin<CAutoInterceptTraining_NormalMouse>(5);
    ASSERT_TRUE(FrameUntil([] { return !s_Kicks.empty(); }, 300));
    EXPECT_EQ(s_Kicks[0].Team, 1);
    EXPECT_EQ(s_Kicks[0].Player, 1);
    EXPECT_EQ(s_Kicks[0].Type, 0);
    // Both angles are read in the frame the kick was seen, so the feeder is still turned the way
    // he passed. The target is the random one from Start, not the user's own position.
    EXPECT_TRUE(PlayerAnim.IsFacingDesiredAngle(1, 1));
    EXPECT_FLOAT_EQ(PlayerAnim.Inst(1, 1).DesiredFacingAngle, FacingAngleTowards(Pos(1, 1), lesson.m_vPassTarget));
}

// ---------------------------------------------------------------------------
// AutoPass

TEST_F(LessonFixture, AutoPassInstallsItsRulesAndTheTeamMatesPassToTheUserWhoAsks) {
    Begin<CAutoPassTraining_NormalMouse>(3);
    EXPECT_EQ(ZentroAI.GetTeam(0).GetRuleBase()->GetRules(eRole_Passer, 1).size(), 8u);
    EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(0, 4));
    // The three team-mates are run by the computer, while their opposite numbers in team 1 are
    // not, so nobody contests the passes.
    for (int32_t p = 1; p < 4; ++p) {
        EXPECT_TRUE(ZentroAI.IsPlayerAIControlled(0, p)) << p;
        EXPECT_TRUE(Players[0][p].IsActive) << p;
        EXPECT_FALSE(ZentroAI.IsPlayerAIControlled(1, p)) << p;
    }
    EXPECT_FALSE(Players[0][0].IsActive);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 4));

    // A team-mate has it; the user asks for it at once.
    BootCamp.GiveBallTo(0, 2);
    Ball.SetPos(Pos(0, 2));
    // FrameUntil evaluates this before every frame, so the request is renewed each time until a
    // kick has been recorded.
    auto ask = [] {
        CPassRequestor::Instance().GlowToRequestAPass(0, 4);
        return !s_Kicks.empty();
    };
    // The limit of 90 frames lies below the 100 that the next test takes for two seconds, so a
    // kick seen here cannot come from the timed rule.
    ASSERT_TRUE(FrameUntil(ask, 90)) << "a requested pass comes before the two seconds of rule 3";
    EXPECT_EQ(s_Kicks[0].Team, 0);
    EXPECT_EQ(s_Kicks[0].Player, 2);
    EXPECT_EQ(s_Kicks[0].Receiver, 4);
    // A team-mate controlled the ball: the first page may be left.
    EXPECT_TRUE(BootCampInstructions.m_bCanAdvance);

    // Ending the lesson takes the rest of team 0 off the pitch and leaves the user's player on it.
    EndLesson();
    for (int32_t p = 0; p < 4; ++p) EXPECT_FALSE(Players[0][p].IsActive) << p;
    EXPECT_TRUE(Players[0][4].IsActive);
}

TEST_F(LessonFixture, AutoPassTeamMatesUnaskedPassOnlyAmongThemselvesAfterTwoSeconds) {
    Begin<CAutoPassTraining_NormalMouse>(4);
    BootCamp.GiveBallTo(0, 2);
    Ball.SetPos(Pos(0, 2));
    const int32_t start = FrameNumber;
    ASSERT_TRUE(FrameUntil([] { return !s_Kicks.empty(); }, 400));
    // The team-mate has to hold the ball for 100 frames first, which makes 50 frames a second for
    // the two seconds in the test's name.
    EXPECT_GE(FrameNumber - start, 100);
    EXPECT_EQ(s_Kicks[0].Player, 2);
    EXPECT_NE(s_Kicks[0].Receiver, 4);
    EXPECT_NE(s_Kicks[0].Receiver, 2);
}

// ---------------------------------------------------------------------------
// HeaderShoot

TEST_F(LessonFixture, HeaderShootCrosserSendsOneHighLongPassToTheUser) {
    const auto& lesson = Begin<CHeaderShootTraining_NormalMouse>();
    const QvVec2& max = Pitch.PlayAreaMaxPos();
    EXPECT_FLOAT_EQ(Pos(0, 1).x, max.x - 731.52f);
    EXPECT_FLOAT_EQ(Pos(0, 1).y, max.y - 731.52f);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 1));
    EXPECT_FLOAT_EQ(Pos(0, 4).x, 2743.2f);
    EXPECT_FLOAT_EQ(Pos(0, 4).y, -457.2f);
    ASSERT_TRUE(FrameUntil([] { return !s_Kicks.empty(); }, 300));
    EXPECT_EQ(s_Kicks[0].Team, 0);
    EXPECT_EQ(s_Kicks[0].Player, 1);
    EXPECT_EQ(s_Kicks[0].Receiver, 4);
    // The cross has its own kick type; the feeders of AutoIntercept and QuickKick kick with type
    // 0.
    EXPECT_EQ(s_Kicks[0].Type, 9);
    EXPECT_TRUE(lesson.m_bCrossKicked);
}

TEST_F(LessonFixture, HeaderShootCountsAddUpAcrossOtherFramesAndTheResetGivesACannonBallInPowerUpGames) {
    const struct {
        int IPU;
        size_t PowerUps;
    } cases[] = {{0, 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.IPU);
        auto& lesson = Begin<CHeaderShootTraining_NormalMouse>();
        // Set after Start, and the record emptied after that, so only what the reset hands out is
        // counted.
        GameRules.IPU = (uint8_t)c.IPU;
        s_PowerUps.clear();
        // UpdateAlone does not step the match, so no cross would ever be kicked; the flag is set
        // by hand to let the reset be seen clearing it.
        lesson.m_bCrossKicked = true;
        // 20 counting frames with others between: not yet over 20.
        UpdateAlone(lesson, {{4.9f, 10}, {5.0f, 5}, {0.0f, 9}, {c_fAtUsersFeet, 1}});
        // 10 frames at 4.9, 9 at 0 and 1 at the user's feet make 20. The 5 frames at 5.0 do not
        // count but do not clear the sum either, unlike AutoIntercept's counter.
        EXPECT_EQ(lesson.m_iResetFrames, 20);
        EXPECT_TRUE(lesson.m_bCrossKicked);
        EXPECT_TRUE(s_PowerUps.empty());
        // The 21st: the crosser has the ball again for a new cross.
        UpdateAlone(lesson, {{0.0f, 1}});
        EXPECT_EQ(lesson.m_iResetFrames, 0);
        EXPECT_FALSE(lesson.m_bCrossKicked);
        EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 1));
        ASSERT_EQ(s_PowerUps.size(), c.PowerUps);
        if (c.PowerUps) {
            EXPECT_EQ(s_PowerUps[0].Team, 0);
            EXPECT_EQ(s_PowerUps[0].Player, 4);
            EXPECT_EQ(s_PowerUps[0].Kind, 0);
        }
    }
    GameRules.IPU = 0;
}

// ---------------------------------------------------------------------------
// Tackle

TEST_F(LessonFixture, TackleDummyIsOfTheOtherTeam) {
    const struct {
        int32_t LocalTeam;
        int32_t DummyTeam;
    } cases[] = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        // The local player must be set before the lesson is built. The lesson is never started
        // here, so its dummy team is already settled by the constructor.
        LocalHumanControl.SetLocalPlayer(c.LocalTeam, 4);
        const CTackleTraining_NormalMouse lesson;
        EXPECT_EQ(lesson.m_iDummyTeam, c.DummyTeam) << c.LocalTeam;
        EXPECT_EQ(lesson.m_iDummyPlayer, 3);
    }
    // Back to player 4 of team 0, which the other tests take as the user.
    LocalHumanControl.SetLocalPlayer(0, 4);
}

TEST_F(LessonFixture, TackleDummyTakesALooseBallBackAndWatchesItWhileTheUserHasIt) {
    Begin<CTackleTraining_NormalMouse>(11);
    EXPECT_EQ(GameRules.FE, 1);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(1, 3));
    EXPECT_TRUE(Players[1][3].IsActive);
    // The tip's text is loaded by Start but stays hidden; it is expected to show once the ball has
    // come loose.
    EXPECT_FALSE(BootCampTipText.m_bVisible);
    EXPECT_EQ(BootCampTipText.m_sText, u"BCTIP8");
    // The condition is never true, so this simply runs 20 frames and its result is ignored.
    FrameUntil([] { return false; }, 20);
    ASSERT_TRUE(PlayerAction.IsPlayerWithBall(1, 3)) << "he keeps it while nobody challenges";

    // The ball comes loose a few yards away: he runs to it and dribbles it off.
    LooseBall(0.0f);
    Ball.SetPos(Pos(1, 3) + QvVec3{300.0f, 200.0f, 0.0f});
    ASSERT_TRUE(FrameUntil([] { return PlayerAction.IsPlayerWithBall(1, 3); }, 300));
    EXPECT_TRUE(BootCampTipText.m_bVisible);
    EXPECT_TRUE(BootCampInstructions.m_bCanAdvance);

    // The user has it: the dummy stops and turns to the ball.
    BootCamp.GiveBallTo(0, 4);
    Ball.SetPos(Pos(0, 4));
    FrameUntil([] { return false; }, 30);
    EXPECT_EQ(PlayerAnim.State(1, 3), CPlayerAnim::eState_TargetPosReached);
    // A small tolerance is enough, since he stands still and only turns; the 30 frames before give
    // him time to do so.
    EXPECT_NEAR(PlayerAnim.Inst(1, 3).DesiredFacingAngle, FacingAngleTowards(Pos(1, 3), Ball.GetPos()), 0.05f);
}

TEST_F(LessonFixture, TackleEndLeavesNobodyOnTheBallAndTeamZeroWithIt) {
    Begin<CTackleTraining_NormalMouse>();
    // Checked first, so that the change of team to 0 below is one that End really made.
    ASSERT_EQ(PlayerAction.m_iTeamWithBall, 1);
    EndLesson();
    EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
    EXPECT_EQ(PlayerAction.m_iActionPlayer, -1);
    EXPECT_FALSE(Ball.IsAnimated());
    EXPECT_FALSE(Players[1][3].IsActive);
    EXPECT_EQ(GameRules.FE, 0);
    // The match steps on with it.
    StepFrames(5);
    // The team has the ball while no player does, a state the match code must accept: five full
    // frames may not raise a single assert.
    EXPECT_EQ(iAsserts, 0);
}

// ---------------------------------------------------------------------------
// QuickKick

TEST_F(LessonFixture, QuickKickFeederGetsTheBallAndAGroundPassAheadOfTheUser) {
    const auto& lesson = Begin<CQuickKickTraining_NormalMouse>(21);
    EXPECT_FLOAT_EQ(Pos(0, 4).x, Pitch.Length() * 0.25f);
    EXPECT_FLOAT_EQ(Pos(0, 4).y, -500.0f);
    EXPECT_FLOAT_EQ(PlayerAnim.Inst(0, 4).CurrentFacingAngle, QvTwoPi / 3.0f);
    // Compares addresses: the lesson points to the team AI's own player object rather than a copy.
    ASSERT_EQ(lesson.m_pFeeder, &ZentroAI.GetPlayer(0, 3));
    EXPECT_TRUE(lesson.m_pFeeder->IsAIControlled());
    EXPECT_TRUE(Players[0][3].IsActive);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 3));
    EXPECT_FLOAT_EQ(Pos(0, 3).x, Pitch.Length() * 0.4f);
    EXPECT_FLOAT_EQ(Pos(0, 3).y, Pitch.Width() * 0.4f);

    // Read before any frame is stepped, so this is the skill Start gave him. The cast yields null
    // if he is doing anything other than a pass.
    const auto* pass = dynamic_cast<const CSkill_PassBall*>(lesson.m_pFeeder->GetCurrentSkill());
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetReceiver(), 4);
    EXPECT_EQ(pass->GetKickType(), 0);
    // One to three yards along the attacking direction.
    // On the ground: the pass target has no height.
    EXPECT_EQ(pass->GetTarget().z, 0.0f);
    QvVec3 lead = pass->GetTarget() - Pos(0, 4);
    lead.z = 0.0f;
    // Checks direction and length separately: the lead must equal the attacking direction times
    // its own length r, so a target to the side or behind fails even when its distance is right.
    const QvVec3 dir = ZentroAI.GetPlayer(0, 4).GetAttackingDirection();
    const float r = QvVec3Length(lead);
    EXPECT_GE(r, 91.44f);
    EXPECT_LE(r, 274.32f);
    EXPECT_NEAR(lead.x, dir.x * r, 0.01f);
    EXPECT_NEAR(lead.y, dir.y * r, 0.01f);

    ASSERT_TRUE(FrameUntil([] { return !s_Kicks.empty(); }, 300));
    EXPECT_EQ(s_Kicks[0].Team, 0);
    EXPECT_EQ(s_Kicks[0].Player, 3);
    EXPECT_EQ(s_Kicks[0].Receiver, 4);
    EXPECT_EQ(s_Kicks[0].Type, 0);
}

TEST_F(LessonFixture, QuickKickFeedsAgainAfterOneHundredCountingFramesAddedUp) {
    auto& lesson = Begin<CQuickKickTraining_NormalMouse>();
    // Moved away from his spot, so that his return at the refeed can be seen.
    PlayerAnim.Inst(0, 4).Pos() = {0.0f, 0.0f, 0.0f};
    UpdateAlone(lesson, {{1.9f, 60}, {2.0f, 7}, {c_fAtUsersFeet, 39}, {0.0f, 1}});
    // 60 frames at 1.9, 39 at the user's feet and 1 at 0 make 100. The 7 frames at 2.0 add nothing
    // and clear nothing, and the refeed waits until the count goes past 100.
    EXPECT_EQ(lesson.m_iRefeedFrames, 100);
    EXPECT_EQ(Pos(0, 4).x, 0.0f);
    // The 101st: the user back at his spot, the feeder with the ball.
    const uint32_t before = RndSeed;
    UpdateAlone(lesson, {{0.0f, 1}});
    EXPECT_EQ(lesson.m_iRefeedFrames, 0);
    EXPECT_FLOAT_EQ(Pos(0, 4).x, Pitch.Length() * 0.25f);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 3));
    // A single draw means that only the length of the lead is random; its direction is fixed by
    // the attacking direction.
    EXPECT_EQ(DrawsBetween(before, RndSeed), 1) << "the lead of the feed";
}

} // namespace
