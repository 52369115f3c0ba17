/*
 * Drives the power-ups one match frame at a time and checks where each instance stands in its
 * cycle: free, falling, on the pitch, held, free again. Most tests put instances straight into a
 * state with Float or Hold, place footballers near them, call Update and read back the instance,
 * the sounds played and the random seed. The power-ups, seed, replay flag and player state are
 * globals, so a test sets what it depends on before the first Update. Peers must stay in step, so
 * the recorded bytes, the order of the random draws and re-simulated frames are compared exactly.
 */
#include "Game/Game/PowerUps/PowerUps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Game/Game/MatchParticles/MatchParticles.h"
#include "Game/Game/PowerUps/PowerUpTestSupport.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "Shared/Utilities/Crc32.h"

using PowerUpTest::DrawsBetween;

namespace {

class PowerUpsTest : public PowerUpTest::PowerUpMatchFixture {
protected:
    // The base fixture must be set up first, since the Reset and the countdown here act on the
    // match it prepares.
    void SetUp() override {
        PowerUpMatchFixture::SetUp();
        PowerUps.Reset();
        PowerUps.SetDropCountdown(100000); // no drops unless a test wants one
    }
    // An instance floating on the pitch at pos.
    static void Float(int32_t index, int32_t kind, const QvVec3& pos, int32_t life = CPowerUps::c_iLife) {
        // Just these fields are written. Team, player, spin, fall speed and use budget keep
        // whatever the slot held before, so a test that reads one of them sets it itself.
        SPowerUpInst& p = PowerUps.Inst(index);
        p.iKind = kind;
        p.iState = ePowerUpState_OnPitch;
        p.vPos = pos;
        p.iLifeTimer = life;
        p.uLockedSoundArmed = 1;
    }
    // Puts a power-up in a footballer's hands without the collecting step: no sound plays, and an
    // older one of the same kind is not taken from him. The position is left as it was, and the
    // budget is full, so speed boots held this way have all 250 frames.
    static void Hold(int32_t index, int32_t kind, int32_t team, int32_t player, int32_t life = CPowerUps::c_iLife) {
        SPowerUpInst& p = PowerUps.Inst(index);
        p.iKind = kind;
        p.iState = ePowerUpState_Held;
        p.iTeam = team;
        p.iPlayer = player;
        p.iLifeTimer = life;
        p.iUseBudget = CPowerUps::c_iSpeedBootsBudget;
    }
    // The checksum runs over the whole snapshot object and not just the part Write fills. The
    // snapshot is therefore cleared first, or leftover stack bytes would make two equal states
    // differ.
    static uint32_t StateCrc() {
        CRobustSnapshot s;
        s.Clear();
        s.Reset();
        PowerUps.Write(s);
        return CCrc32::Calculate(&s, (int32_t)sizeof s);
    }
};

// The 48 bytes the peers compare hold neither the local armed flag nor any
// byte the program never wrote.
TEST_F(PowerUpsTest, TheRecordedBytesAreTheSameOnEveryPeer) {
    SPowerUpInst a;
    // Fills every byte with a pattern first, so any byte of the struct that the fields below don't
    // cover holds rubbish, as it might in a real match. RecordBytes has to keep that rubbish out
    // of its output.
    std::memset(&a, 0xAB, sizeof a);
    a.iKind = ePowerUpKind_ShockWave;
    a.iState = ePowerUpState_OnPitch;
    a.vPos = {1.5f, -2.5f, 80.0f};
    a.fVerticalSpeed = -3.0f;
    a.fSpinAngle = 0.25f;
    a.uLockedSoundArmed = 1;
    a.iTeam = 1;
    a.iPlayer = 3;
    a.iLifeTimer = 77;
    a.iUseBudget = 9;
    SPowerUpInst b = a;
    b.uLockedSoundArmed = 0;
    // b now has zeros where a still has the 0xAB filler and an armed flag. Equal records prove
    // that RecordBytes writes zeros there whatever the instance holds, and the second memcmp
    // proves that the record keeps the layout of the struct itself.
    std::memset(b.auZero, 0, sizeof b.auZero);
    uint8_t ra[48], rb[48];
    CPowerUps::RecordBytes(a, ra);
    CPowerUps::RecordBytes(b, rb);
    EXPECT_EQ(std::memcmp(ra, rb, 48), 0);
    EXPECT_EQ(std::memcmp(ra, &b, 48), 0);

    // Two peers whose users stand in different places differ only in the flags.
    for (int32_t i = 0; i < CPowerUps::c_iNumInsts; ++i) Float(i, i % 4, {(float)i, 0, 80});
    const uint32_t here = StateCrc();
    // The flag is either 0 or 1, so the exclusive or turns each one over. If a single flag reached
    // the snapshot, the checksum would change.
    for (int32_t i = 0; i < CPowerUps::c_iNumInsts; ++i) PowerUps.Inst(i).uLockedSoundArmed ^= 1;
    EXPECT_EQ(StateCrc(), here);

    // Reading a record back keeps this machine's own flags.
    CRobustSnapshot s;
    s.Reset();
    PowerUps.Write(s);
    // Spoils one recorded field, which Read must bring back to 2, the x given to instance 2 above.
    // The flags were all flipped to 0, so setting this one to 1 makes it differ from the zero in
    // the record: a Read that copied the flag would clear it.
    PowerUps.Inst(2).vPos.x = 999.0f;
    PowerUps.Inst(2).uLockedSoundArmed = 1;
    PowerUps.Inst(3).uLockedSoundArmed = 0;
    s.ResetReadPosition();
    PowerUps.Read(s);
    EXPECT_EQ(PowerUps.Inst(2).vPos.x, 2.0f);
    EXPECT_EQ(PowerUps.Inst(2).uLockedSoundArmed, 1);
    EXPECT_EQ(PowerUps.Inst(3).uLockedSoundArmed, 0);
    // Reading moves the snapshot's position on, so it is rewound before each Read or Compare.
    // Without that, Compare would start behind the power-ups' record.
    s.ResetReadPosition();
    EXPECT_TRUE(PowerUps.Compare(s, ""));
    PowerUps.Inst(4).iLifeTimer = 5;
    s.ResetReadPosition();
    EXPECT_FALSE(PowerUps.Compare(s, ""));
}

// x, y, kind and the next countdown, drawn in that order.
TEST_F(PowerUpsTest, ADropDrawsItsPlaceKindAndTheNextCountdownInOrder) {
    PowerUps.SetDropCountdown(1);
    const int32_t falls = Plays("Game/PowerUp/Fall");
    // A known seed lets the test repeat the draws by hand. After Update the seed is set back to
    // 2024 and the same four calls are made in the same order, so swapping two draws in the game
    // code gives other values and fails here.
    RndSeed = 2024;
    PowerUps.Update();
    EXPECT_EQ(DrawsBetween(2024, RndSeed), 4);
    RndSeed = 2024;
    const QvVec2 mn = Pitch.PlayAreaMinPos(), mx = Pitch.PlayAreaMaxPos();
    // The drop point keeps 182.88 units away from each edge of the play area. The float arithmetic
    // must match the game's exactly, since the position is compared with ==.
    const float x = QvRndFloatRange(mn.x + 182.88f, mx.x - 182.88f);
    const float y = QvRndFloatRange(mn.y + 182.88f, mx.y - 182.88f);
    const int32_t kind = QvRndInt(4);
    const int32_t countdown = QvRndIntRange(500, 1000);
    const SPowerUpInst& p = PowerUps.Inst(0);
    EXPECT_EQ(p.iState, ePowerUpState_Falling);
    EXPECT_EQ(p.vPos, (QvVec3{x, y, 2500.0f}));
    EXPECT_EQ(p.iKind, kind);
    EXPECT_EQ(p.uLockedSoundArmed, 1);
    EXPECT_EQ(PowerUps.DropCountdown(), countdown);
    EXPECT_EQ(PowerUps.Inst(1).iState, ePowerUpState_Free); // one drop per frame
    EXPECT_EQ(Plays("Game/PowerUp/Fall"), falls + 1);
    ASSERT_NE(sounds->Last("Game/PowerUp/Fall"), nullptr);
    // The sound belongs to the spot on the ground below, at height 0, while the power-up itself
    // starts at 2500.
    EXPECT_EQ(sounds->Last("Game/PowerUp/Fall")->vPos, (QvVec3{x, y, 0.0f}));
}

TEST_F(PowerUpsTest, WithAllFiveBusyTheFirstToBeFreeDropsInTheVeryNextFrame) {
    // Five holders fill every instance, and the default life of 1500 frames outlasts the 30 run
    // here, so no slot comes free by itself.
    for (int32_t i = 0; i < 5; ++i) Hold(i, ePowerUpKind_CannonBall, 0, 1 + i % 4);
    PowerUps.SetDropCountdown(1);
    for (int32_t f = 0; f < 30; ++f) PowerUps.Update();
    // The countdown goes on below zero while no slot is free: 1 - 30 = -29. As it is already due,
    // the slot freed next is filled in the following Update, and a new countdown of at least 500
    // is drawn then and not earlier.
    EXPECT_EQ(PowerUps.DropCountdown(), -29);
    PowerUps.RemoveInst(3);
    PowerUps.Update();
    EXPECT_EQ(PowerUps.Inst(3).iState, ePowerUpState_Falling);
    EXPECT_GE(PowerUps.DropCountdown(), 500);
}

TEST_F(PowerUpsTest, APowerUpFallsLandsAndVanishesAfterExactly1500Frames) {
    PowerUps.SetDropCountdown(1);
    PowerUps.Update();
    PowerUps.SetDropCountdown(100000);
    int32_t fallFrames = 0;
    // The cap of 1000 frames stops the loop if the power-up never lands, and the ASSERT after it
    // then reports that.
    while (PowerUps.Inst(0).iState == ePowerUpState_Falling && fallFrames < 1000) {
        PowerUps.Update();
        ++fallFrames;
    }
    ASSERT_EQ(PowerUps.Inst(0).iState, ePowerUpState_OnPitch);
    EXPECT_LT(PowerUps.Inst(0).vPos.z, 80.0f);
    EXPECT_EQ(PowerUps.Inst(0).iLifeTimer, 1500);
    // Landing needs a drop of more than 2420, from 2500 to below 80. Speed that grows by 0.6276 a
    // frame covers 0.6276 * (1 + ... + 87) = 2402.5, which is too little, and with the 88th term
    // 2457.7, which leaves a height of about 42.
    EXPECT_EQ(fallFrames, 89); // 2500 units under 0.6276 per frame squared
    int32_t onPitch = 0;
    while (PowerUps.Inst(0).iState == ePowerUpState_OnPitch) {
        PowerUps.Update();
        PowerUps.AnimateFloating();
        ++onPitch;
    }
    EXPECT_EQ(onPitch, 1500);
    EXPECT_EQ(PowerUps.Inst(0).iState, ePowerUpState_Free);
}

// In its last frame nobody can collect it: it vanishes in a puff of five
// dust particles with the vanish cue.
TEST_F(PowerUpsTest, AVanishingPowerUpCannotBeCollected) {
    // One frame of life is left and an unlocked footballer stands right below, well within reach.
    // The timer must therefore run out before the collecting check; the other order would leave
    // him holding the shield.
    Float(1, ePowerUpKind_GoalShield, {300, 300, 80}, 1);
    SetUnlocked(0, 2, true);
    PlaceAt(0, 2, {300, 300, 0});
    const int32_t dust = DustParticles.NumAlive();
    const int32_t vanish = Plays("Game/PowerUp/PowerupVanish");
    const uint32_t seed = RndSeed;
    PowerUps.Update();
    EXPECT_EQ(PowerUps.Inst(1).iState, ePowerUpState_Free);
    EXPECT_EQ(PowerUps.FindInst(0, 2, ePowerUpKind_GoalShield), -1);
    EXPECT_EQ(DustParticles.NumAlive(), dust + 5);
    // Five draws for each of the five particles. The puff uses the shared match seed, so a
    // different number of particles or draws would shift every later random result on that peer.
    EXPECT_EQ(DrawsBetween(seed, RndSeed), 25);
    EXPECT_EQ(Plays("Game/PowerUp/PowerupVanish"), vanish + 1);
}

// Both hear the collect sound; the later one in team-then-player order
// holds it.
TEST_F(PowerUpsTest, TwoFootballersTouchingOnePowerUpTheLaterOneHoldsIt) {
    Float(2, ePowerUpKind_CannonBall, {0, 0, 80});
    SetUnlocked(0, 3, true);
    SetUnlocked(1, 1, true);
    // Reach is measured in three dimensions from a power-up 80 up. This footballer is sqrt(50² +
    // 80²) = 94 away and the next one 100, both under 125. The third, 125 away on the ground, is
    // really 148 away and gets nothing.
    PlaceAt(0, 3, {50, 0, 0});
    PlaceAt(1, 1, {0, 60, 0});
    SetUnlocked(1, 2, true);
    PlaceAt(1, 2, {0, 125, 0}); // 125 is not near (3D: 80 up)
    const int32_t collects = Plays("Game/PowerUp/Collect");
    PowerUps.Update();
    const SPowerUpInst& p = PowerUps.Inst(2);
    EXPECT_EQ(p.iState, ePowerUpState_Held);
    EXPECT_EQ(p.iTeam, 1);
    EXPECT_EQ(p.iPlayer, 1);
    EXPECT_EQ(p.iLifeTimer, 1500);
    EXPECT_EQ(Plays("Game/PowerUp/Collect"), collects + 2);
    EXPECT_EQ(PowerUps.FindInst(0, 3, ePowerUpKind_CannonBall), -1);
}

TEST_F(PowerUpsTest, CollectingASecondOfAKindLeavesOneUsableNewerOne) {
    // The older one starts with 700 frames, so its end can be told from that of the new one, which
    // gets a full 1500.
    Hold(1, ePowerUpKind_ShockWave, 0, 2, 700);
    Float(3, ePowerUpKind_ShockWave, {1000, 0, 80});
    SetUnlocked(0, 2, true);
    PlaceAt(0, 2, {1000, 0, 0});
    PowerUps.Update();
    EXPECT_EQ(PowerUps.FindInst(0, 2, ePowerUpKind_ShockWave), 3);
    EXPECT_EQ(PowerUps.Inst(3).iLifeTimer, 1500);
    const SPowerUpInst& old = PowerUps.Inst(1);
    EXPECT_EQ(old.iState, ePowerUpState_Held);
    EXPECT_EQ(old.iTeam, 0);
    // The older instance stays Held but belongs to player -1, so FindInst no longer returns it for
    // anyone. Its slot is not free for a new drop until its life runs out.
    EXPECT_EQ(old.iPlayer, -1);
    // Unseen and unusable, it lives out its life.
    for (int32_t f = 1; f < 700; ++f) PowerUps.Update();
    EXPECT_EQ(PowerUps.Inst(1).iState, ePowerUpState_Free);
    EXPECT_EQ(PowerUps.Inst(3).iState, ePowerUpState_Held);
}

// The local user (team 0 player 4) sees the placeholder from afar and the
// real model and one locked sound within 125 units; moving away re-arms it.
TEST_F(PowerUpsTest, ALockedKindIsNeverCollectedAndTheLocalUserHearsItOnce) {
    SetUnlocked(0, 4, false, ePowerUpKind_SpeedBoots); // everything else unlocked
    Float(0, ePowerUpKind_SpeedBoots, {-500, 500, 80});
    const int32_t locked = Plays("Game/PowerUp/Locked");
    PowerUps.Update();
    EXPECT_EQ(PowerUps.ShownModel(0), -1);
    EXPECT_EQ(PowerUps.Inst(0).uLockedSoundArmed, 1);
    PlaceAt(0, 4, {-500, 450, 0});
    // Three frames in reach must give one sound. The first plays it and disarms the flag, and the
    // others find it disarmed.
    for (int32_t f = 0; f < 3; ++f) PowerUps.Update();
    EXPECT_EQ(PowerUps.ShownModel(0), ePowerUpKind_SpeedBoots);
    EXPECT_EQ(Plays("Game/PowerUp/Locked"), locked + 1);
    EXPECT_EQ(PowerUps.Inst(0).iState, ePowerUpState_OnPitch);
    PlaceAt(0, 4, {-500, 2000, 0});
    // The flag is armed again by an Update that finds him out of reach. Moving him away and back
    // without this frame between would leave the sound silent.
    PowerUps.Update();
    PlaceAt(0, 4, {-500, 450, 0});
    PowerUps.Update();
    EXPECT_EQ(Plays("Game/PowerUp/Locked"), locked + 2);
    // Another locked footballer near it shows everybody the placeholder.
    PlaceAt(1, 0, {-450, 500, 0});
    PowerUps.Update();
    EXPECT_EQ(PowerUps.ShownModel(0), -1);
    EXPECT_EQ(PowerUps.Inst(0).iState, ePowerUpState_OnPitch);
}

// 250 frames of sprinting in all, however the sprints are split; the sound
// at the start of each sprint.
TEST_F(PowerUpsTest, SpeedBootsLast250FramesOfSprinting) {
    GamePlayState.SetState(eGamePlay_InPlay);
    // Boots are used up for footballers under human control, so this has to be set or the budget
    // would stay at 250, as the last part of the test shows.
    MultiHumanControl.SetIsControlled(0, 4, true);
    SpeedBoots.Reset();
    Float(4, ePowerUpKind_SpeedBoots, {0, -1000, 80});
    SetUnlocked(0, 4, true);
    PlaceAt(0, 4, {0, -1000, 0});
    PowerUps.Update();
    ASSERT_EQ(PowerUps.FindInst(0, 4, ePowerUpKind_SpeedBoots), 4);
    PlaceAt(0, 4, {0, -5000, 0});
    const int32_t sounds = Plays("Game/PowerUp/SpeedBoots");
    CPlayerAnim::SInst& anim = PlayerAnim.Inst(0, 4);
    int32_t sprinted = 0;
    // Three bouts of 100 would be 300 frames. The first two take 200, and the third stops after
    // 50, when the budget is gone and FindInst no longer finds the boots.
    for (int32_t bout : {100, 100, 100}) {
        anim.State = CPlayerAnim::eState_SprintToTargetPos;
        for (int32_t f = 0; f < bout && PowerUps.FindInst(0, 4, ePowerUpKind_SpeedBoots) >= 0; ++f) {
            SpeedBoots.Update();
            ++sprinted;
        }
        anim.State = CPlayerAnim::eState_JogToTargetPos;
        // Jogging costs nothing, but it ends the sprint, so the next bout counts as a new one and
        // plays the sound again. That gives three sounds for three bouts.
        for (int32_t f = 0; f < 40; ++f) SpeedBoots.Update();
    }
    EXPECT_EQ(sprinted, 250);
    EXPECT_EQ(PowerUps.Inst(4).iState, ePowerUpState_Free);
    EXPECT_EQ(Plays("Game/PowerUp/SpeedBoots"), sounds + 3);
    // Somebody not controlled by a human uses nothing up.
    Hold(1, ePowerUpKind_SpeedBoots, 1, 2);
    PlayerAnim.Inst(1, 2).State = CPlayerAnim::eState_SprintToTargetPos;
    SpeedBoots.Update();
    EXPECT_EQ(PowerUps.Inst(1).iUseBudget, 250);
}

// The same frames re-simulated drop, collect and expire the same power-ups
// and draw the same numbers, in silence.
TEST_F(PowerUpsTest, ReSimulatedFramesDoTheSameWithoutASound) {
    SetUnlocked(0, 1, true);
    // This footballer has just the cannonball unlocked, so other kinds turn him away. That brings
    // locked power-ups into the run as well as collected ones.
    SetUnlocked(1, 3, true, ePowerUpKind_CannonBall);
    auto run = [](int32_t frames) {
        for (int32_t f = 0; f < frames; ++f) {
            PowerUps.Update();
            PowerUps.AnimateFloating();
            // Footballers walk onto the power-ups that have landed.
            for (int32_t i = 0; i < CPowerUps::c_iNumInsts; ++i) {
                const SPowerUpInst& p = PowerUps.Inst(i);
                // Footballers step onto landed power-ups in frames 0 to 499, stay where they are
                // in 500 to 999, and so on. Even instances call for one footballer and odd ones
                // for the other; with several landed, the last one in the loop decides where he
                // stands.
                if (p.iState != ePowerUpState_OnPitch || (f / 500) % 2) continue;
                PlaceAt(i % 2 ? 1 : 0, i % 2 ? 3 : 1, {p.vPos.x, p.vPos.y, 0});
            }
        }
    };
    PowerUps.SetDropCountdown(10);
    CRobustSnapshot start;
    // Taken before the first run, so that the second can start from the same power-up state. The
    // seed and the footballers' places are not part of it and are put back separately below.
    start.Reset();
    PowerUps.Write(start);
    const uint32_t seed = RndSeed;
    const int32_t playsBefore = sounds->TotalPlays();
    run(6000);
    const uint32_t firstCrc = StateCrc(), firstSeed = RndSeed;
    const int32_t firstPlays = sounds->TotalPlays() - playsBefore;
    // Makes sure that the first run was not silent too, which would make the silence of the second
    // prove nothing.
    EXPECT_GT(firstPlays, 10);

    start.ResetReadPosition();
    PowerUps.Read(start);
    RndSeed = seed;
    // The first run left footballers standing at its last power-ups. They must go back to their
    // starting places, or the second run could collect something in other frames and end in
    // another state.
    ParkEverybody();
    Replay.SetResimulating(true);
    const int32_t resimBefore = sounds->TotalPlays();
    run(6000);
    Replay.SetResimulating(false);
    EXPECT_EQ(StateCrc(), firstCrc);
    EXPECT_EQ(RndSeed, firstSeed);
    EXPECT_EQ(sounds->TotalPlays(), resimBefore);
}

// What the replaced services were asked to do. bStart is the answer they give, so a test can play
// through a kick that cannot start. It lives in a global because the lambdas below capture
// nothing; the test using it resets it first.
struct SCalls {
    int32_t iHeaders = 0, iLongPasses = 0, iShots = 0;
    bool bStart = true;
    QvVec3 vShotDir = {0, 0, 0};
    float fShotValue = 0.0f;
};
SCalls g_Calls;

SPowerUpServices RecordingServices() {
    // Starts from the default services, so everything except the three kicks still does its usual
    // work.
    SPowerUpServices s = DefaultPowerUpServices();
    s.StartCannonBallHeader = [](int32_t, int32_t, const QvVec3&) {
        ++g_Calls.iHeaders;
        return g_Calls.bStart;
    };
    s.StartCannonBallLongPass = [](int32_t, int32_t, const QvVec3&) {
        ++g_Calls.iLongPasses;
        return g_Calls.bStart;
    };
    s.StartCannonBallShot = [](int32_t, int32_t, const QvVec3& dir, float value) {
        ++g_Calls.iShots;
        g_Calls.vShotDir = dir;
        g_Calls.fShotValue = value;
    };
    return s;
}

TEST_F(PowerUpsTest, TheCannonBallIsAShotWithTheBallAndALongPassWithout) {
    g_Calls = SCalls();
    PowerUpServices = RecordingServices();
    EXPECT_FALSE(CannonBall.TryKick(0, 2)); // holds none
    Hold(0, ePowerUpKind_CannonBall, 0, 2);
    // A footballer in the middle of another action cannot use the cannonball even though he holds
    // it. The state is put back next, so that it doesn't block the kicks that follow.
    PlayerAnim.Inst(0, 2).State = CPlayerAnim::eState_DoingAction;
    EXPECT_FALSE(CannonBall.CanUse(0, 2));
    PlayerAnim.Inst(0, 2).State = CPlayerAnim::eState_TargetPosReached;

    // Without the ball: a long pass that keeps the power-up, unless it cannot start.
    PlayerAction.m_iTeamWithBall = 1;
    PlayerAction.m_iPlayerWithBall = 3;
    g_Calls.bStart = false;
    CBlackboard& board = CBlackboard::GetInstance();
    board.Reset();
    EXPECT_FALSE(CannonBall.TryKick(0, 2));
    // A long pass that fails to start reports no kick, so the ID stays 0 after the Reset. Each
    // success then adds one: the long pass makes it 1, the header 2 and the shot 3.
    EXPECT_EQ(board.GetKickID(), 0);
    g_Calls.bStart = true;
    AimWidget.SetTargetPos(0, 2, {1500.0f, 300.0f, 0.0f});
    EXPECT_TRUE(CannonBall.TryKick(0, 2));
    // Two, because the failed attempt reached the service as well.
    EXPECT_EQ(g_Calls.iLongPasses, 2);
    EXPECT_EQ(PowerUps.FindInst(0, 2, ePowerUpKind_CannonBall), 0);
    // Reported as a shot at the aim target: nobody receives it.
    EXPECT_EQ(board.GetKickID(), 1);
    EXPECT_EQ(board.GetKickType(), 3);
    EXPECT_EQ(board.GetReceiver(), -1);
    EXPECT_EQ(board.GetKickTarget(), (QvVec3{1500.0f, 300.0f, 0.0f}));

    // The header needs him off the ball and keeps the power-up too.
    EXPECT_TRUE(CannonBall.TryHeader(0, 2));
    EXPECT_EQ(board.GetKickType(), 13);
    EXPECT_EQ(PowerUps.FindInst(0, 2, ePowerUpKind_CannonBall), 0);

    // With the ball: the shot where he faces, and the power-up is spent.
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.m_iPlayerWithBall = 2;
    EXPECT_FALSE(CannonBall.TryHeader(0, 2));
    EXPECT_TRUE(CannonBall.TryKick(0, 2));
    EXPECT_EQ(g_Calls.iShots, 1);
    EXPECT_EQ(g_Calls.fShotValue, 10.0f);
    EXPECT_EQ(g_Calls.vShotDir, PlayerAnim.CurrentFacingDir(0, 2));
    EXPECT_EQ(board.GetKickType(), 3);
    EXPECT_EQ(board.GetKickID(), 3);
    EXPECT_EQ(PowerUps.FindInst(0, 2, ePowerUpKind_CannonBall), -1);
    EXPECT_EQ(PowerUps.Inst(0).iState, ePowerUpState_Free);

    // The limit itself does not count: a ball at 77 is still an ordinary one, and it takes more
    // than that to be a cannonball.
    Ball.m_fSpeed = 77.0f;
    EXPECT_FALSE(CCannonBall::IsBallCannonBall());
    Ball.m_fSpeed = 77.01f;
    EXPECT_TRUE(CCannonBall::IsBallCannonBall());
}

TEST_F(PowerUpsTest, AGivenPowerUpIsHeldAtOnceInInstanceZero) {
    // Instance 0 is in use on purpose. GivePowerUp takes it over without looking for a free slot,
    // and replaces the old kind, position and timer.
    Float(0, ePowerUpKind_CannonBall, {5, 5, 80});
    PowerUps.GivePowerUp(1, 4, ePowerUpKind_GoalShield);
    const SPowerUpInst& p = PowerUps.Inst(0);
    EXPECT_EQ(p.iState, ePowerUpState_Held);
    EXPECT_EQ(p.vPos, (QvVec3{0, 0, 0}));
    EXPECT_EQ(p.iLifeTimer, 1500);
    EXPECT_EQ(p.iUseBudget, 250);
    EXPECT_EQ(PowerUps.FindInst(1, 4, ePowerUpKind_GoalShield), 0);
    PowerUps.GivePowerUp(1, 9, ePowerUpKind_GoalShield); // out of range: nothing
    // The kind is checked as well as the footballer. A call with either out of range changes
    // nothing, so the shield given before is still found.
    PowerUps.GivePowerUp(1, 4, 7);
    EXPECT_EQ(PowerUps.FindInst(1, 4, ePowerUpKind_GoalShield), 0);
}

// Drawn, each model Inst shows its instance's kind (or the placeholder) at
// its place, turned by its spin, only while falling or floating.
TEST_F(PowerUpsTest, TheModelsFollowTheInstancesWhenTheMatchIsDrawn) {
    ASSERT_FALSE(PowerUps.Init(true)); // no model Types yet
    const char* names[] = {"Game/PowerUp/CustardPot", "Game/PowerUp/CannonBall", "Game/PowerUp/GoalShield",
                           "Game/PowerUp/ShockWave", "Game/PowerUp/SpeedBoots"};
    QvModelType* types[5];
    for (int32_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(QvModel.CreateType(types[i], names[i], 1)); // made in code: one empty slot
        // The types have no model file behind them, so they are marked as loaded by hand.
        types[i]->m_bLoaded = true;
    }
    ASSERT_TRUE(PowerUps.Init(true));
    PowerUps.Reset();
    PowerUps.SetDropCountdown(100000);
    // A floating and a held instance side by side: the first must be drawn, the second must have
    // its model hidden.
    Float(1, ePowerUpKind_ShockWave, {10, 20, 80});
    PowerUps.Inst(1).fSpinAngle = 0.5f;
    Hold(2, ePowerUpKind_GoalShield, 1, 1);
    PowerUps.RefreshModels();
    PowerUps.Render();
    QvModelInst* m = PowerUps.m_apModelInsts[1];
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->m_szName, "PowerUp");
    // The placeholder takes the first name in the list, so the shock wave's model is the fourth.
    EXPECT_EQ(m->m_pType, types[3]);
    EXPECT_TRUE(m->m_bShown);
    // Row 3 of the matrix holds the position, and the spin turns the model about the vertical
    // axis, which puts cos(0.5) in the first element.
    EXPECT_EQ(m->m_Matrix.m[3][0], 10.0f);
    EXPECT_EQ(m->m_Matrix.m[3][2], 80.0f);
    EXPECT_FLOAT_EQ(m->m_Matrix.m[0][0], (float)std::cos(0.5));
    EXPECT_FALSE(PowerUps.m_apModelInsts[2]->m_bShown);
    // A locked footballer near it: the placeholder.
    PlaceAt(1, 0, {10, 20, 0});
    // Update itself picks the model again, so the change to the placeholder shows here without
    // another RefreshModels.
    PowerUps.Update();
    EXPECT_EQ(m->m_pType, types[0]);
    PowerUps.Release();
    for (QvModelType* t : types) {
        // Release must give back every instance and reference the power-ups took. The one
        // reference left is the test's own from CreateType, and it is dropped here.
        EXPECT_EQ(t->m_iInsts, 0);
        EXPECT_EQ(t->m_iRefs, 1);
        t->Release();
    }
    // Goes back to running without models, as Release has just taken them away and the power-ups
    // are shared with later tests.
    ASSERT_TRUE(PowerUps.Init(false));
}

} // namespace
