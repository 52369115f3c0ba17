/*
 * Checks how a restart sends players to their places, who is chosen for the key positions, who
 * counts as taking part, and what is saved in a snapshot. Cases arrange players with the fixture,
 * call StartPlay and inspect the attack and defence lists, or call UpdatePlayersTakingPositions
 * until it reports everybody in place. The play is looked up by the current game state, so the
 * restart has to be set before StartPlay or PosFor is called.
 */
#include "RestartPlays/RestartPlays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RestartPlays/RestartPlaysFixture.h"
#include "RestartPlays/SetPlays/CRestartPlayBase.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

namespace {

class RestartPlaysTest : public RestartPlaysFixture {
protected:
    // Plays the players' movement (and nothing else) until they are all in
    // place or the frames run out; answers the frames it took, -1 if never.
    static int32_t WalkUntilInPlace(int32_t limit) {
        // The test comes before the movement, so an answer of 0 means everybody was in place
        // already. The update also sends stragglers off again, which is why it runs in each frame.
        for (int32_t frame = 0; frame < limit; ++frame) {
            if (RestartPlays.UpdatePlayersTakingPositions()) return frame;
            PlayerAnim.Update();
        }
        return -1;
    }
};

TEST_F(RestartPlaysTest, AtAKickOffPlayersAreTeleportedAtEveryOtherRestartTheyRun) {
    // A kick-off is set with no taker, hence the -1.
    SetRestart(eGamePlay_KickOff, {0.0f, 0.0f, 0.0f}, 0, -1);
    RestartPlays.StartPlay();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SCOPED_TRACE(t * 5 + p);
            EXPECT_EQ(PlayerAnim.State(t, p), CPlayerAnim::eState_TeleportToTargetPos);
            EXPECT_EQ(PlayerAnim.Inst(t, p).TargetPos, PosFor(t, p));
        }
    EXPECT_EQ(SetPlaySeam.m_iNumGlowsTurnedOff, 1);
    // Lets the teleports happen, so the players have arrived before the next restart is set.
    PlayerAnim.Update();

    SetRestart(eGamePlay_ThrowIn, {0.0f, Pitch.PlayAreaMaxPos().y, 197.0f}, 1, 3);
    RestartPlays.StartPlay();
    EXPECT_EQ(PlayerAnim.State(1, 3), CPlayerAnim::eState_RunToTargetPos);
    // The taker's place lies 75 units beyond the line, behind the spot of the throw.
    EXPECT_EQ(PlayerAnim.Inst(1, 3).TargetPos, (QvVec3{0.0f, Pitch.PlayAreaMaxPos().y + 75.0f, 197.0f}));
    // Whoever has no place keeps his own and does not move.
    EXPECT_EQ(PlayerAnim.State(0, 0), CPlayerAnim::eState_TargetPosReached);
}

TEST_F(RestartPlaysTest, EverybodyMustStandInPlaceFacingTheRestartBeforeItGoesOn) {
    SetRestart(eGamePlay_ThrowIn, {0.0f, Pitch.PlayAreaMaxPos().y, 197.0f}, 1, 3);
    RestartPlays.StartPlay();
    EXPECT_FALSE(RestartPlays.UpdatePlayersTakingPositions());
    // A runner who stopped short is sent on again.
    PlayerAnim.StandStill(1, 3);
    // Puts the taker 100 units off his target in a walking state; the update must notice the
    // distance and order him to run again.
    PlayerAnim.Inst(1, 3).Pos().x += 100.0f;
    PlayerAnim.Inst(1, 3).State = CPlayerAnim::eState_WalkToTargetPos;
    EXPECT_FALSE(RestartPlays.UpdatePlayersTakingPositions());
    EXPECT_EQ(PlayerAnim.State(1, 3), CPlayerAnim::eState_RunToTargetPos);
    const int32_t frames = WalkUntilInPlace(2000);
    // Not 0, because the taker still had to run, and not -1, which would mean the limit was
    // reached.
    ASSERT_GT(frames, 0);
    const QvVec3 r = GamePlayState.RestartPos();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SCOPED_TRACE(t * 5 + p);
            EXPECT_EQ(PlayerAnim.State(t, p), CPlayerAnim::eState_TargetPosReached);
            const float off = PlayerAnim.Inst(t, p).CurrentFacingAngle - FacingAngleTowards(PlayerAnim.Pos(t, p), r);
            // The cosine makes angles a full turn apart count as equal. Within 1e-3 of 1 allows a
            // deviation of roughly 0.045 radians.
            EXPECT_NEAR(std::cos((double)off), 1.0, 1e-3);
        }
    // Somebody still turning holds everybody up.
    PlayerAnim.Inst(0, 2).CurrentFacingAngle += 1.0f;
    EXPECT_FALSE(RestartPlays.UpdatePlayersTakingPositions());
    // With nobody present everybody is in place at once.
    CPlayer::SetAllPlayersActive(false);
    EXPECT_TRUE(RestartPlays.UpdatePlayersTakingPositions());
}

TEST_F(RestartPlaysTest, APlayerFacingMinusPiFacesADesiredPi) {
    SetRestart(eGamePlay_ThrowIn, {0.0f, 0.0f, 0.0f}, 1, 3);
    CPlayer::SetAllPlayersActive(false);
    PlayerSlot(0, 1).IsActive = true;
    Place(0, 1, 0.0f, -140.0f); // the restart straight ahead at +y: angle pi
    // Minus pi and pi are the same direction, but their plain difference is about 6.28; unless the
    // comparison wraps, this player would hold up the restart for good.
    PlayerAnim.Inst(0, 1).CurrentFacingAngle = -3.14159265f;
    EXPECT_TRUE(RestartPlays.UpdatePlayersTakingPositions());
}

TEST_F(RestartPlaysTest, ParticipantsAreKnownOnlyWhileTheRestartIsBeingTaken) {
    SetRestart(eGamePlay_Corner, {Pitch.PlayAreaMaxPos().x - 50.0f, Pitch.PlayAreaMaxPos().y - 50.0f, 24.0f}, 0, 4);
    RestartPlays.StartPlay();
    // Team t's player p has bit 16 * t + p: player 2 of team 1 is bit 18, for example.
    const uint32_t flags = RestartPlays.ParticipatingPlayersFlags();
    EXPECT_NE(flags, 0u);
    for (int32_t p = 1; p < 4; ++p) {
        EXPECT_TRUE(flags & (1u << p)) << p;        // team 0 takes part but its taker
        EXPECT_TRUE(flags & (1u << (16 + p))) << p; // as do the defenders
    }
    EXPECT_FALSE(flags & (1u << 4));
    EXPECT_FALSE(flags & 1u); // keepers never have a key position
    // The flags are still set in these states, but the question is answered with no both before
    // the taking begins and once the ball is in play.
    for (int32_t state : {eGamePlay_Corner, eGamePlay_InPlay}) {
        GamePlayState.SetState(state);
        EXPECT_FALSE(RestartPlays.IsPlayerInvolvedInCurrentPlay(0, 1));
    }
    GamePlayState.SetState(eGamePlay_TakingCorner);
    EXPECT_TRUE(RestartPlays.IsPlayerInvolvedInCurrentPlay(0, 1));
    EXPECT_TRUE(RestartPlays.IsPlayerInvolvedInCurrentPlay(1, 2));
    EXPECT_FALSE(RestartPlays.IsPlayerInvolvedInCurrentPlay(0, 4));

    // The kick-off marks nobody.
    SetRestart(eGamePlay_KickOff, {0.0f, 0.0f, 0.0f}, 1, -1);
    // Starting this play must also drop the marks the corner left, or the loop below would find
    // them.
    RestartPlays.StartPlay();
    GamePlayState.SetState(eGamePlay_TakingKickOff);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) EXPECT_FALSE(RestartPlays.IsPlayerInvolvedInCurrentPlay(t, p));
}

TEST_F(RestartPlaysTest, TheSnapshotHoldsTheFlagsAndTheFailsafeCounter) {
    SetRestart(eGamePlay_Corner, {Pitch.PlayAreaMaxPos().x - 50.0f, Pitch.PlayAreaMaxPos().y - 50.0f, 24.0f}, 0, 4);
    RestartPlays.StartPlay();
    CRobustSnapshot s;
    // The snapshot holds two integers, the flags and then the failsafe counter; Read and Compare
    // depend on that order.
    s.Reset();
    RestartPlays.Write(s);
    ASSERT_EQ(s.NumInts(), 2);
    // Reading moves a position through the snapshot, so it is set back before each pass over the
    // same data.
    s.ResetReadPosition();
    int32_t flags = 0, failsafe = 0;
    s.ReadInt(flags);
    s.ReadInt(failsafe);
    EXPECT_EQ((uint32_t)flags, RestartPlays.ParticipatingPlayersFlags());
    // StartPlay sets the counter to 1000; Reset brings it down to 0.
    EXPECT_EQ(failsafe, 1000);

    RestartPlays.Reset();
    EXPECT_EQ(RestartPlays.ParticipatingPlayersFlags(), 0u);
    EXPECT_EQ(RestartPlays.FailsafeCounter(), 0);
    EXPECT_TRUE(AttackKeyPositions.empty() && DefenceKeyPositions.empty());
    std::vector<std::string> lines;
    // Collects one line for each value that differs, with the current value first and the saved
    // one second.
    SetSnapShotCompareSink([](const char* l, void* v) { static_cast<std::vector<std::string>*>(v)->push_back(l); },
                           &lines);
    s.ResetReadPosition();
    EXPECT_FALSE(RestartPlays.Compare(s, ""));
    // The sink points at a local vector, so it is detached as soon as the comparison is done.
    SetSnapShotCompareSink(nullptr, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("m_ParticipatingPlayersFlags [0 != ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "m_iFailsafeCounter [0 != 1000]");
    s.ResetReadPosition();
    // Reading must bring back both values, after which the same comparison reports no difference.
    RestartPlays.Read(s);
    EXPECT_EQ((uint32_t)flags, RestartPlays.ParticipatingPlayersFlags());
    EXPECT_EQ(RestartPlays.FailsafeCounter(), 1000);
    s.ResetReadPosition();
    EXPECT_TRUE(RestartPlays.Compare(s, ""));
}

TEST_F(RestartPlaysTest, WithoutAPlayForTheStateAPlayerKeepsHisPlace) {
    GamePlayState.SetState(eGamePlay_InPlay);
    Place(1, 2, 123.0f, -456.0f);
    // A height is given too, to show that all three coordinates come back unchanged.
    PlayerAnim.Inst(1, 2).Pos().z = 7.0f;
    EXPECT_EQ(PosFor(1, 2), (QvVec3{123.0f, -456.0f, 7.0f}));
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_NE(asserts[0].find("Source\\RestartPlays\\RestartPlays"), std::string::npos);
    EXPECT_NE(asserts[0].find("<CRestartPlays::GetPosForPlayer>:invalid play index"), std::string::npos);
}

// One bad call: szOperation picks the method in the loop below, and szExpected is the text its
// assert must contain.
struct SBadIndexCase {
    int32_t iTeam, iPlayer;
    const char* szOperation;
    const char* szExpected;
};

TEST_F(RestartPlaysTest, BadIndicesAreReportedAndChangeNothing) {
    GamePlayState.SetState(eGamePlay_TakingCorner);
    const SBadIndexCase cases[] = {
        {2, 0, "pos", "<CRestartPlays::GetPosForPlayer>:invalid team index"},
        {0, 5, "pos", "<CRestartPlays::GetPosForPlayer>:invalid player index"},
        {-1, 0, "in position", "<CRestartPlays::IsPlayerInPosition>:invalid team index"},
        {0, -1, "in position", "<CRestartPlays::IsPlayerInPosition>:invalid player index"},
        {2, 0, "add", "<CRestartPlays::AddPlayerToParticipatingPlayers>:invalid team index"},
        {1, 5, "add", "<CRestartPlays::AddPlayerToParticipatingPlayers>:invalid player index"},
        {2, 0, "involved", "<CRestartPlays:::IsPlayerInvolvedInCurrentPlay>:invalid team index"},
        {0, 9, "involved", "<CRestartPlays::IsPlayerInvolvedInCurrentPlay>:invalid player index"},
    };
    for (const SBadIndexCase& c : cases) {
        SCOPED_TRACE(c.szExpected);
        // Emptied per row, so that exactly one assert can be demanded of each call.
        asserts.clear();
        const std::string op = c.szOperation;
        if (op == "pos") {
            // A bad index yields the zero vector, not a leftover or neighbouring player's
            // position.
            EXPECT_EQ(PosFor(c.iTeam, c.iPlayer), (QvVec3{0.0f, 0.0f, 0.0f}));
        } else if (op == "in position") {
            EXPECT_FALSE(RestartPlays.IsPlayerInPosition(c.iTeam, c.iPlayer));
        } else if (op == "add") {
            RestartPlays.AddPlayerToParticipatingPlayers(c.iTeam, c.iPlayer);
        } else {
            EXPECT_FALSE(RestartPlays.IsPlayerInvolvedInCurrentPlay(c.iTeam, c.iPlayer));
        }
        ASSERT_EQ(asserts.size(), 1u);
        EXPECT_NE(asserts[0].find(c.szExpected), std::string::npos) << asserts[0];
    }
    // The refused additions must not have set a bit for anyone.
    EXPECT_EQ(RestartPlays.ParticipatingPlayersFlags(), 0u);
}

TEST_F(RestartPlaysTest, AKeeperIsNeverGivenAKeyPosition) {
    // Team 1 takes a corner with nobody but its keeper (the taker is gone).
    SetOnly(1, {0});
    Place(1, 0, 4000.0f, 0.0f);
    SetRestart(eGamePlay_Corner, {-4350.0f, 2876.0f, 24.0f}, 1, 3);
    RestartPlays.StartPlay();
    // The list keeps its full length when there are too few players; unfilled entries carry -1 as
    // the player.
    ASSERT_EQ(AttackKeyPositions.size(), 5u);
    for (const SKeyPosition& e : AttackKeyPositions) EXPECT_EQ(e.m_iPlayer, -1);
    // Without an entry the keeper is sent to where he already stands.
    EXPECT_EQ(PosFor(1, 0), (QvVec3{4000.0f, 0.0f, 0.0f}));
    // The defenders take all their places but the keeper's.
    EXPECT_EQ(EntryOf(DefenceKeyPositions, 0), nullptr);
    for (int32_t p = 1; p < 5; ++p) EXPECT_NE(EntryOf(DefenceKeyPositions, p), nullptr) << p;
}

// Choice goes by urgency before distance: an attacker off the pitch beats one standing on the
// spot, and a defender inside the restart circle beats a nearer one outside it.
TEST_F(RestartPlaysTest, PlayersOffThePitchThenExcludedOnesAreChosenFirst) {
    const QvVec3 r = {Pitch.PlayAreaMaxPos().x - 50.0f, Pitch.PlayAreaMaxPos().y - 50.0f, 24.0f};
    // Team 0's player 3 stands right on attack entry 1, player 2 is off the
    // pitch: player 2 is sent to entry 1 all the same.
    Place(0, 3, 0.3583f * Pitch.Length(), 0.0f);
    Place(0, 2, -1000.0f, Pitch.PlayAreaMinPos().y - 200.0f);
    // Team 1's player 4 stands inside the restart circle, 2 nearer to
    // defence entry 1 than anyone.
    Place(1, 4, r.x - 300.0f, r.y - 200.0f);
    // Player 4 above is sqrt(300² + 200²), about 361, from the restart, well inside the circle of
    // 731.52.
    Place(1, 2, 0.408f * Pitch.Length(), 0.2625f * Pitch.Width());
    SetRestart(eGamePlay_Corner, r, 0, 1);
    RestartPlays.StartPlay();
    ASSERT_EQ(AttackKeyPositions.size(), 5u);
    // The places numbered from 1 in the comments above are indices from 0 here.
    EXPECT_EQ(AttackKeyPositions[0].m_iPlayer, 2);
    EXPECT_EQ(AttackKeyPositions[1].m_iPlayer, 3);      // the nearest left for entry 2
    EXPECT_EQ(EntryOf(AttackKeyPositions, 1), nullptr); // the taker
    // At least five and not exactly five, since defenders left in the circle can add entries of
    // their own.
    ASSERT_GE(DefenceKeyPositions.size(), 5u);
    EXPECT_EQ(DefenceKeyPositions[0].m_iPlayer, 4);
    EXPECT_NE(EntryOf(DefenceKeyPositions, 2), nullptr);
}

TEST_F(RestartPlaysTest, DefendersLeftInsideTheRestartCircleGetAPlaceEightYardsOut) {
    // A throw-in has two places for the defenders; three of them stand in
    // the circle around the throw.
    const QvVec3 r = {0.0f, Pitch.PlayAreaMaxPos().y, 197.0f};
    Place(1, 1, r.x - 100.0f, r.y - 100.0f);
    Place(1, 2, r.x + 100.0f, r.y - 50.0f);
    Place(1, 3, r.x + 300.0f, r.y - 400.0f);
    SetRestart(eGamePlay_ThrowIn, r, 0, 4);
    RestartPlays.StartPlay();
    // Two places belong to the play, and the third was added for the defender who was left over.
    ASSERT_EQ(DefenceKeyPositions.size(), 3u);
    EXPECT_EQ(DefenceKeyPositions[0].m_iPlayer, 1);
    EXPECT_EQ(DefenceKeyPositions[1].m_iPlayer, 2);
    const SKeyPosition& extra = DefenceKeyPositions[2];
    EXPECT_EQ(extra.m_iPlayer, 3);
    // Player 3 stood at (300, -400) from the ball, a distance of 500, so his direction is (0.6,
    // -0.8). Eight yards of 91.44 give 731.52, and he is moved out along that same line to about
    // (438.9, -585.2).
    EXPECT_NEAR(extra.m_vPos.x - r.x, 731.52f * 0.6f, 0.01f);
    EXPECT_NEAR(extra.m_vPos.y - r.y, -731.52f * 0.8f, 0.01f);
    EXPECT_FLOAT_EQ(extra.m_vPos.z, r.z);
    EXPECT_EQ(PosFor(1, 3), extra.m_vPos);
    // Displaced defenders are not counted as taking part; player 4 keeps his
    // place.
    EXPECT_FALSE(RestartPlays.ParticipatingPlayersFlags() & (1u << (16 + 3)));
    EXPECT_EQ(PosFor(1, 4), PlayerAnim.Pos(1, 4));
}

TEST_F(RestartPlaysTest, PlayersInActionOrFrozenOrTheTakerAreNotChosen) {
    const QvVec3 r = {0.0f, Pitch.PlayAreaMaxPos().y, 197.0f};
    // Team 0's nearest players to the attack places: 3, then 2, then 1.
    Place(0, 1, -900.0f, 1000.0f);
    Place(0, 2, 300.0f, 1400.0f);
    Place(0, 3, -300.0f, 1400.0f);
    // Player 3 is ruled out by his action, 2 by the frozen flag, 4 as the taker and 0 as the
    // keeper. That leaves player 1 for the first place, far away as he is, and nobody for the
    // second.
    PlayerAnim.Inst(0, 3).State = CPlayerAnim::eState_DoingAction;
    SetPlaySeam.m_abIsFrozen[0][2] = true;
    SetRestart(eGamePlay_ThrowIn, r, 0, 4);
    RestartPlays.StartPlay();
    ASSERT_EQ(AttackKeyPositions.size(), 2u);
    EXPECT_EQ(AttackKeyPositions[0].m_iPlayer, 1);
    EXPECT_EQ(AttackKeyPositions[1].m_iPlayer, -1);
    EXPECT_EQ(CRestartPlayBase::GetPositionOfActivePlayer(), (QvVec3{0.0f, r.y + 75.0f, 197.0f}));
}

// Stopping means that the target becomes the player's present position, so a later update has
// nothing left to run to. The loops start at player 0 to include the keepers.
TEST_F(RestartPlaysTest, StopAllPlayersStopsTheKeepersToo) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            PlayerAnim.MoveToTargetPos(t, p, CPlayerAnim::eState_RunToTargetPos, {0.0f, 0.0f, 0.0f}, false);
    StopAllPlayers();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            EXPECT_EQ(PlayerAnim.State(t, p), CPlayerAnim::eState_TargetPosReached);
            EXPECT_EQ(PlayerAnim.Inst(t, p).TargetPos, PlayerAnim.Pos(t, p));
        }
}

} // namespace
