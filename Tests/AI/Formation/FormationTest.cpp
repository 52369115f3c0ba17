// The two-two formation on a sized pitch: its targets for the ball's place
// and possession in both teams' frames, the goal-side rule, home zones, the
// swaps and new offsets of the per-player update with its two draws, the
// construction's draws, fitting to a new pitch, and its snapshot.
#include "AI/Formation/Formation22.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "AI/Formation/FormationNeighbours.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/RandomDraws.h"

namespace {

constexpr float c_fScale = CStrategicPosition::c_fCornerScale;

// Indexed by team and then player. They stand at file scope because the hooks that read them
// capture nothing.
bool s_abMoving[2][5];
bool s_abPicked[2][5];
// What the snapshot comparison printed, a line per entry, in order.
std::vector<std::string> s_Lines;

// Starts each test with the ball on the centre spot, nobody in possession and nobody moving to his
// place. Tests then steer the formation through three things: the ball and possession, the two
// flag arrays, and the seed of the generator.
class FormationTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        for (auto& team : s_abMoving)
            for (bool& moving : team) moving = false;
        for (auto& team : s_abPicked)
            for (bool& picked : team) picked = false;
        FormationNeighbours.IsMovingToStrategicPosition = [](int32_t t, int32_t p) { return s_abMoving[t][p]; };
        FormationNeighbours.IsPickedByDebugMouseTool = [](int32_t t, int32_t p) { return s_abPicked[t][p]; };
        s_Lines.clear();
        SetSnapShotCompareSink([](const char* line, void*) { s_Lines.push_back(line); }, nullptr);
        Ball.SetPos({0.0f, 0.0f, 0.0f});
        PlayerAction.m_iTeamWithBall = -1;
        DebugFreeze = false;
        // Read once the match has been started, when the pitch has its size.
        L = Pitch.Length();
        W = Pitch.Width();
    }
    void TearDown() override {
        SetSnapShotCompareSink(nullptr, nullptr);
        FormationNeighbours.IsPickedByDebugMouseTool = nullptr;
        DebugFreeze = false;
        MatchFixture::TearDown();
    }
    // Sets the present and the target position alike, so a distance comes out the same whichever
    // of the two it is measured from. The height is dropped.
    static void Place(int32_t t, int32_t p, const QvVec3& at) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        inst.Pos() = inst.TargetPos = {at.x, at.y, 0.0f};
    }
    // The counting wrapper: how many numbers the call took from the engine's
    // generator.
    template <class F>
    static int Draws(F call) {
        const uint32_t before = RndSeed;
        call();
        return RandomDraws::DrawsBetween(before, RndSeed);
    }
    // Leaves the generator at the first seed from which the draws of the
    // test answer true.
    template <class F>
    static void SeedWhere(F test) {
        // The search has no upper bound, so the test passed in has to be one that some seed
        // satisfies. It starts at 1 each time, so the same test finds the same seed again.
        for (uint32_t seed = 1;; ++seed) {
            RndSeed = seed;
            if (test()) {
                // The test has used up numbers itself; putting the seed back lets the code under
                // test draw the very numbers that were checked.
                RndSeed = seed;
                return;
            }
        }
    }
    // Offsets put in through a record: x, y per position.
    static void SetOffsets(ITeamFormation& f, const std::vector<QvVec3>& offsets) {
        // The record holds five assignments and then five offsets, so the list needs five entries.
        // The present assignments are written back unchanged, which leaves the offsets as the sole
        // change.
        CRobustSnapshot s;
        s.Reset();
        for (int32_t p = 0; p < 5; ++p) s.WriteInt(f.GetAssignedPosition(p));
        for (const QvVec3& o : offsets) s.WriteVec3(o.x, o.y, o.z);
        // Reading starts from the read position, so it goes back to the start once the writing is
        // done.
        s.ResetReadPosition();
        f.Read(s);
    }
    float L = 0.0f;
    float W = 0.0f;
};

void ExpectNear(const QvVec3& actual, const QvVec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.05f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.05f) << what;
}

// A position has four corners, A and B for defending, C and D for attacking, and the ball's place
// along and across the pitch slides the target between the pair. Position 4 runs from C = (0.208,
// 0.078) to D = (0.624, 0.468). With the ball three quarters of the way up and across, that gives
// 0.208 + 0.75 * 0.416 = 0.52 and 0.078 + 0.75 * 0.39 = 0.3705.
TEST_F(FormationTest, TargetsSlideWithTheBallInTheTeamsFrame) {
    struct SCase {
        const char* szName;
        int32_t iTeam;
        bool bEndsSwapped;
        int32_t iTeamWithBall;
        int32_t iPosition;
        // Measured from the centre spot in pitch coordinates, so 0.25 is three quarters of the way
        // for a team attacking +x and one quarter for the team facing it.
        float fBallX, fBallY; // fractions of the length and width
        float fX, fY;         // expected, fractions before the scaling
    };
    const SCase cases[] = {
        // C + (D - C) / 2 of the forward on the -y side.
        {"own ball on the centre spot", 0, false, 0, 3, 0.0f, 0.0f, 0.416f, -0.273f},
        {"a loose ball counts as the team's", 0, false, -1, 3, 0.0f, 0.0f, 0.416f, -0.273f},
        {"the team attacking -x: the point reflection", 1, false, 1, 3, 0.0f, 0.0f, -0.416f, 0.273f},
        {"team 0 after the ends are swapped", 0, true, 0, 3, 0.0f, 0.0f, -0.416f, 0.273f},
        // A + (B - A) / 2 while the other team has it (not goal-side).
        {"defending on the centre spot", 0, false, 1, 3, 0.0f, 0.0f, 0.052f, -0.2418f},
        // The ball a quarter up and across in pitch coordinates is a quarter
        // back and across in team 1's frame: C + (D - C) / 4, reflected.
        {"the fractions turn with the frame", 1, false, 1, 4, 0.25f, 0.25f, -0.312f, -0.1755f},
        {"the same ball in the team's own frame", 0, false, 0, 4, 0.25f, 0.25f, 0.52f, 0.3705f},
    };
    for (const SCase& c : cases) {
        // Set in each case and not just in the swapped one, so that the swap does not carry over
        // into the next.
        Pitch.RestoreEnds(c.bEndsSwapped, eGameState_FirstHalf);
        PlayerAction.m_iTeamWithBall = c.iTeamWithBall;
        Ball.SetPos({c.fBallX * L, c.fBallY * W, 0.0f});
        CFormation22 formation(c.iTeam);
        ExpectNear(formation.GetPositionTarget(c.iPosition), {c.fX * L * c_fScale, c.fY * W * c_fScale, 0.0f},
                   c.szName);
    }
}

TEST_F(FormationTest, OffsetsMoveTargetsThatStayThreeYardsInsideThePlayArea) {
    CFormation22 formation(0);
    PlayerAction.m_iTeamWithBall = 0;
    const float inner = ITeamFormation::c_fTargetMargin;
    // Position 1 is pushed a whole pitch size low and position 3 as far high, past any place the
    // ball could give them. Position 2 keeps a zero offset as the control, and the goalkeeper gets
    // a height to show that his is not cut off.
    SetOffsets(formation, {{100.0f, -50.0f, 7.0f}, {-L, -W, 0.0f}, {0.0f, 0.0f, 0.0f}, {L, W, 0.0f}, {0, 0, 0}});
    // The goalkeeper's target is his offset alone, z included.
    const QvVec3 keeper = formation.GetStrategicPosition(0);
    EXPECT_FLOAT_EQ(keeper.x, 100.0f);
    EXPECT_FLOAT_EQ(keeper.y, -50.0f);
    EXPECT_FLOAT_EQ(keeper.z, 7.0f);
    ExpectNear(formation.GetStrategicPosition(1), {-L / 2 + inner, -W / 2 + inner, 0.0f}, "clamped low");
    ExpectNear(formation.GetStrategicPosition(3), {L / 2 - inner, W / 2 - inner, 0.0f}, "clamped high");
    // Back in the middle of its rectangle without an offset.
    ExpectNear(formation.GetStrategicPosition(2), {-0.104f * L * c_fScale, 0.234f * W * c_fScale, 0.0f}, "kept");
}

TEST_F(FormationTest, ADefendingGoalSidePositionNeverStandsFartherUpThanTheBall) {
    struct SCase {
        const char* szName;
        int32_t iTeam;
        int32_t iTeamWithBall;
        int32_t iPosition;
        bool bHeldAtBall; // whenever the ball is nearer the own goal line
    };
    const SCase cases[] = {
        {"defender of team 0", 0, 1, 1, true},   {"other defender of team 0", 0, 1, 2, true},
        {"defender of team 1", 1, 0, 2, true},   {"goalkeeper", 0, 1, 0, true},
        {"forward: not goal-side", 0, 1, 3, false}, {"attacking: no rule", 0, 0, 1, false},
    };
    for (const SCase& c : cases) {
        CFormation22 formation(c.iTeam);
        PlayerAction.m_iTeamWithBall = c.iTeamWithBall;
        // The line the team defends; both distances below are measured from it, which makes the
        // same check work for either direction of play.
        const float goalLine = Pitch.GetGoalMouthBottomCorner(c.iTeam).x;
        int32_t held = 0;
        for (int32_t i = 0; i <= 40; ++i) {
            // Steps of a twentieth of the half: i = 0 is the own goal line, 20 the halfway line
            // and 40 the far goal line.
            const float x = goalLine + (0.0f - goalLine) * (i / 20.0f); // own goal line to the other one
            Ball.SetPos({x, 0.3f * W, 0.0f});
            const QvVec3 target = formation.GetPositionTarget(c.iPosition);
            const bool ballNearer = std::fabs(x - goalLine) < std::fabs(target.x - goalLine);
            // Exact equality is meant: a target held by the rule takes the ball's x itself, while
            // one that slides freely lands elsewhere.
            if (target.x == x) ++held;
            if (c.bHeldAtBall) {
                EXPECT_FALSE(ballNearer) << c.szName << " ball x " << x;
            }
        }
        if (c.bHeldAtBall) {
            // Shows that the rule took effect at least once. A target that simply lay deep enough
            // for all 41 places would also pass the check in the loop.
            EXPECT_GT(held, 0) << c.szName;
        } else {
            EXPECT_EQ(held, 0) << c.szName;
        }
    }
}

TEST_F(FormationTest, HomeZonesAreInTheTeamsFrameAndTheKeepersIsOnePoint) {
    struct SCase {
        int32_t iTeam;
        int32_t iPlayer;
        float fX, fY; // fractions of the length and width, pitch coordinates
        bool bInside;
    };
    // Rows for team 1 are point reflections of rows for team 0: (0.4, 0.3) is inside for player 1
    // of team 1 just as (-0.4, -0.3) is for team 0. The keeper's zone is the centre spot alone, so
    // a thousandth of the length or width already leaves it.
    const SCase cases[] = {
        {0, 0, 0.0f, 0.0f, true},      {0, 0, 0.001f, 0.0f, false},  {0, 0, 0.0f, -0.001f, false},
        {0, 1, -0.4f, -0.3f, true},    {0, 1, -0.25f, 0.0f, true},   {0, 1, -0.2f, -0.3f, false},
        {0, 1, -0.4f, 0.1f, false},    {1, 1, 0.4f, 0.3f, true},     {1, 1, -0.4f, -0.3f, false},
        {0, 4, -0.1f, 0.4f, true},     {1, 4, 0.1f, -0.4f, true},    {1, 3, 0.1f, -0.4f, false},
    };
    for (const SCase& c : cases) {
        CFormation22 formation(c.iTeam);
        EXPECT_EQ(formation.IsInHomeZone(c.iPlayer, {c.fX * L, c.fY * W, 0.0f}), c.bInside)
            << "team " << c.iTeam << " player " << c.iPlayer << " at " << c.fX << ", " << c.fY;
    }
}

// The two numbers are taken before it matters who controls the player or whether the game is
// frozen. A count that depended on either would make the generator's sequence differ between
// machines where different players are local.
TEST_F(FormationTest, EveryUpdateTakesTwoDrawsWhoeverPlaysThePlayer) {
    CFormation22 formation(0);
    // Player 4 is the local user's; 3 the AI's; under the debug freeze too.
    MultiHumanControl.SetIsControlled(0, 4, true);
    for (bool frozen : {false, true}) {
        DebugFreeze = frozen;
        for (int32_t player = 1; player < 5; ++player)
            for (uint32_t seed = 1; seed < 400; seed += 7) {
                // Two is right for seeds whose second number is not below 0.001. A smaller one
                // asks for a new offset and takes two more, so changing the seeds can break the
                // count without any fault in the formation.
                RndSeed = seed;
                EXPECT_EQ(Draws([&] { formation.UpdatePlayer(player); }), 2) << "player " << player;
            }
    }
    // Through the swaps as well; a new offset then takes its own two.
    DebugFreeze = false;
    // The first number below 0.1 lets a swap be tried, and the second at 0.001 or above rules out
    // a new offset. The order of the calls in the test mirrors the order in the update.
    SeedWhere([] { return QvRndFloat(1.0f) < 0.1f && QvRndFloat(1.0f) >= 0.001f; });
    EXPECT_EQ(Draws([&] { formation.UpdatePlayer(4); }), 2);
    SeedWhere([] { return QvRndFloat(1.0f) < 0.1f && QvRndFloat(1.0f) < 0.001f; });
    EXPECT_EQ(Draws([&] { formation.UpdatePlayer(4); }), 2 + 2);
}

TEST_F(FormationTest, SwapsWhenThatBringsTheWeightedPlayersNearerTheirTargets) {
    struct SCase {
        const char* szName;
        bool bMoving3, bMoving4, bPicked4;
        bool bSwaps;
    };
    // Player 4 at his own target, player 3 there too: keeping costs player 3's
    // distance to his target, swapping costs player 4's to it, each weighed.
    const SCase cases[] = {
        {"neither on his way: equal, kept", false, false, false, false},
        {"both on their way: equal, kept", true, true, false, false},
        {"only 4 on his way weighs less: swapped", false, true, false, true},
        {"only 3 on his way: kept", true, false, false, false},
        {"4 under the debug mouse counts full: kept", false, true, true, false},
    };
    for (const SCase& c : cases) {
        CFormation22 formation(0);
        PlayerAction.m_iTeamWithBall = 0;
        // Everyone starts on his own target, so a swap with player 1 or 2 has nothing to gain;
        // moving player 3 afterwards leaves one pair in question.
        for (int32_t p = 1; p < 5; ++p) Place(0, p, formation.GetPositionTarget(p));
        Place(0, 3, formation.GetPositionTarget(4));
        s_abMoving[0][3] = c.bMoving3;
        s_abMoving[0][4] = c.bMoving4;
        s_abPicked[0][4] = c.bPicked4;
        // The second condition keeps a new offset out of the update, so the assignments are the
        // one thing that can change.
        SeedWhere([] { return QvRndFloat(1.0f) < 0.1f && QvRndFloat(1.0f) >= 0.001f; });
        formation.UpdatePlayer(3);
        // A swap has to change both entries, or two players would share a position. With equal
        // weights the two costs are equal and nothing changes, so a swap needs a real gain.
        EXPECT_EQ(formation.GetAssignedPosition(3), c.bSwaps ? 4 : 3) << c.szName;
        EXPECT_EQ(formation.GetAssignedPosition(4), c.bSwaps ? 3 : 4) << c.szName;
        EXPECT_EQ(formation.GetAssignedPosition(1), 1) << c.szName;
        EXPECT_EQ(formation.GetAssignedPosition(2), 2) << c.szName;
        // Above the chance nothing is tried.
        s_abMoving[0][3] = false;
        // The very flags that brought a swap in the third case, so it is the draw alone that now
        // prevents one.
        s_abMoving[0][4] = true;
        s_abPicked[0][4] = false;
        // Undoes a swap made above; the placing of the players stays, which keeps the temptation
        // to swap in place.
        formation.Reset();
        SeedWhere([] { return QvRndFloat(1.0f) >= 0.1f; });
        formation.UpdatePlayer(3);
        EXPECT_EQ(formation.GetAssignedPosition(3), 3) << c.szName;
    }
}

TEST_F(FormationTest, ARareSecondDrawMovesTheAssignedPositionsOffsetUnlessFrozen) {
    for (bool frozen : {false, true}) {
        CFormation22 formation(0);
        DebugFreeze = frozen;
        SeedWhere([] { return QvRndFloat(1.0f) >= 0.1f && QvRndFloat(1.0f) < 0.001f; });
        // Skips the two deciding numbers; the third and fourth then give the offset's x and y, in
        // that order.
        QvRndFloat(1.0f);
        QvRndFloat(1.0f);
        const float x = QvRndFloat(1.0f) * CStrategicPosition::COffset::c_fRange;
        const float y = QvRndFloat(1.0f) * CStrategicPosition::COffset::c_fRange;
        // Finds the same seed as before, so the update draws the same four numbers that the
        // expected offset was made from.
        SeedWhere([] { return QvRndFloat(1.0f) >= 0.1f && QvRndFloat(1.0f) < 0.001f; });
        formation.UpdatePlayer(2);
        const QvVec3 offset = formation.Position(2).m_vOffset.m_v;
        EXPECT_EQ(offset.x, frozen ? 0.0f : x);
        EXPECT_EQ(offset.y, frozen ? 0.0f : y);
        // Player 2 holds position 2 here, and the offset belongs to the position: the other four
        // stay at zero.
        for (int32_t p : {0, 1, 3, 4}) EXPECT_EQ(formation.Position(p).m_vOffset.m_v, QvVec3({0, 0, 0}));
    }
}

TEST_F(FormationTest, BuildingDrawsForEachPositionMadeFittingToAPitchDoesNot) {
    const float scale = Pitch.Scale();
    // Five positions in the formation and five made in the build, two each.
    EXPECT_EQ(Draws([] { CFormation22 formation(1); }), 20);
    CFormation22 formation(1);
    // Position p gets x = 1 + 3 * p, for instance 7 for position 2, so each offset can be told
    // from the others after the fitting.
    SetOffsets(formation, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}});
    Pitch.SetDimensions(scale * 0.5f);
    // Fitting recomputes corners and zones without touching the generator, so a change of pitch
    // size does not shift later random numbers.
    EXPECT_EQ(Draws([&] { formation.FitToPitch(); }), 0);
    // Built after the resize, this is the reference for the new size. Corners and zones have to
    // match it exactly, while the offsets must not: they survive the fitting, and a new formation
    // starts with zeros.
    const CFormation22 fresh(1);
    for (int32_t p = 0; p < 5; ++p) {
        const CStrategicPosition& a = formation.Position(p);
        const CStrategicPosition& b = fresh.Position(p);
        EXPECT_EQ(a.m_vA, b.m_vA);
        EXPECT_EQ(a.m_vB, b.m_vB);
        EXPECT_EQ(a.m_vC, b.m_vC);
        EXPECT_EQ(a.m_vD, b.m_vD);
        EXPECT_EQ(a.m_HomeZone.From, b.m_HomeZone.From);
        EXPECT_EQ(a.m_HomeZone.To, b.m_HomeZone.To);
        EXPECT_EQ(a.m_vOffset.m_v.x, 1.0f + 3 * p);
        EXPECT_EQ(b.m_vOffset.m_v, QvVec3({0, 0, 0}));
    }
    // The pitch is shared, so its size is restored for whoever uses it next.
    Pitch.SetDimensions(scale);
}

TEST_F(FormationTest, ResetAndTheSnapshotRoundTrip) {
    CFormation22 formation(0);
    PlayerAction.m_iTeamWithBall = 0;
    for (int32_t p = 1; p < 5; ++p) Place(0, p, formation.GetPositionTarget(p));
    Place(0, 3, formation.GetPositionTarget(4));
    s_abMoving[0][4] = true;
    // Both numbers are low, so a single update makes a swap and a new offset, and the record below
    // has something of each kind to carry.
    SeedWhere([] { return QvRndFloat(1.0f) < 0.1f && QvRndFloat(1.0f) < 0.001f; });
    formation.UpdatePlayer(3);
    ASSERT_EQ(formation.GetAssignedPosition(3), 4);

    CRobustSnapshot s;
    s.Reset();
    formation.Write(s);
    // One assignment for each of the five positions, and three floats for each of their offsets.
    EXPECT_EQ(s.NumInts(), 5);
    EXPECT_EQ(s.NumFloats(), 15);
    // The swap comes before the offset in the update: player 3 already holds position 4 when the
    // offset is drawn, so it lands there and not at position 3.
    const QvVec3 offset = formation.Position(4).m_vOffset.m_v;
    formation.Reset();
    for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(formation.GetAssignedPosition(p), p);
    EXPECT_EQ(formation.Position(4).m_vOffset.m_v, QvVec3({0, 0, 0}));

    // The comparison names each differing assignment and offset.
    s.ResetReadPosition();
    EXPECT_FALSE(formation.Compare(s, ""));
    // The comparison reads to the end even after a difference, which keeps the read position right
    // for whatever follows in a larger record.
    EXPECT_TRUE(s.IsFullyRead());
    // The value of the formation stands on the left and that of the record on the right. The
    // offset line is cut off before the drawn numbers, and the loop below compares just that much
    // of each line.
    const std::vector<std::string> expected = {
        "<StrategicPos> m_iPlayerPositionAssignment[3]: 3 != 4",
        "<StrategicPos> m_iPlayerPositionAssignment[4]: 4 != 3",
        "<AI>0<StrategicPos> m_vOffset (0.00, 0.00, 0.00) != (",
        "   player id = 4",
    };
    ASSERT_EQ(s_Lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(s_Lines[i].substr(0, expected[i].size()), expected[i]);

    // The comparison has moved the read position to the end, so the same record has to be rewound
    // before it can be read again.
    s.ResetReadPosition();
    formation.Read(s);
    EXPECT_TRUE(s.IsFullyRead());
    EXPECT_EQ(formation.GetAssignedPosition(3), 4);
    EXPECT_EQ(formation.GetAssignedPosition(4), 3);
    EXPECT_EQ(formation.Position(4).m_vOffset.m_v, offset);
    // Lines of the failed comparison would otherwise make the emptiness check fail.
    s_Lines.clear();
    s.ResetReadPosition();
    EXPECT_TRUE(formation.Compare(s, ""));
    EXPECT_TRUE(s_Lines.empty());
}

TEST_F(FormationTest, AnAssignmentOutsideThePositionsRefusesTheRecord) {
    // One below the range, one above it and one far outside.
    for (int32_t bad : {-1, 5, 1000}) {
        CFormation22 formation(0);
        CRobustSnapshot s;
        s.Reset();
        // Just the entry of player 2 is bad. The rest of the record is complete, so the refusal
        // cannot come from missing data.
        for (int32_t p = 0; p < 5; ++p) s.WriteInt(p == 2 ? bad : p);
        for (int32_t p = 0; p < 5; ++p) s.WriteVec3(0.0f, 0.0f, 0.0f);
        s.ResetReadPosition();
        const int asserts = iAsserts;
        EXPECT_THROW(formation.Read(s), std::runtime_error) << bad;
        // The refusal raises one assert besides the exception, and the bad number is not stored:
        // player 2 keeps the position he had.
        EXPECT_EQ(iAsserts, asserts + 1);
        EXPECT_EQ(formation.GetAssignedPosition(2), 2) << bad;
    }
}

TEST_F(FormationTest, EachTeamAIsFormationIsSizedAtTheMatchStartAndAnswersItsPlayers) {
    // Team 0 defends and team 1 attacks, and the ball lies off both axes, so the loop covers both
    // pairs of corners with a target that differs from its mirror image.
    PlayerAction.m_iTeamWithBall = 1;
    Ball.SetPos({0.1f * L, -0.2f * W, 0.0f});
    for (int32_t t = 0; t < 2; ++t) {
        const ITeamFormation& formation = ZentroAI.GetTeam(t).GetFormation();
        // Made at program start on a pitch without a size, fitted since.
        const CFormation22 fresh(t);
        for (int32_t p = 0; p < 5; ++p) {
            EXPECT_EQ(formation.Position(p).m_vA, fresh.Position(p).m_vA);
            EXPECT_EQ(formation.Position(p).m_vD, fresh.Position(p).m_vD);
            EXPECT_EQ(formation.Position(p).m_HomeZone.To, fresh.Position(p).m_HomeZone.To);
            CTeamPlayer& player = ZentroAI.GetPlayer(t, p);
            // The player asks his team's formation, so the two answers have to be equal to the
            // last bit.
            EXPECT_EQ(player.GetStrategicPosition(), formation.GetStrategicPosition(p)) << t << p;
            const QvVec3 at = player.GetPosition();
            EXPECT_EQ(player.IsInHomeZone(), formation.IsInHomeZone(p, {at.x, at.y, 0.0f})) << t << p;
        }
    }
    // Guards the comparisons above: two formations without a size would agree with each other as
    // well, all corners being zero.
    EXPECT_NE(ZentroAI.GetTeam(0).GetFormation().Position(3).m_vD.x, 0.0f);
}

} // namespace
