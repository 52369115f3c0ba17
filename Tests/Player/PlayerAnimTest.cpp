// The footballers' animation on the generated clips of the build's game tree:
// loading, the anim states and their clips, gaits carried by root motion,
// facing, the ball carry and the random draws.
#include "Player/PlayerAnim.h"
#include "Player/PlayerNeighbours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AnimDataExpected.h"
#include "Player/ClipsScene.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/Files/FileLookup.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "PlayerRecords/PlayerStats.h"
#include "Player/PlayerAnimTable.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSound/QvSound.h"

namespace {

using namespace PlayerAnimTable;
using S = CPlayerAnim;

using ClipsScene::BuildTree;
using ClipsScene::UseTree;

// How many draws of the engine's sequence lie between two seeds.
int DrawsBetween(uint32_t from, uint32_t to) {
    // Steps the seed forward with wrapping 32-bit arithmetic until it matches, so equal seeds give
    // 0 and one draw gives 1. At most 999 draws are recognised. Anything further, or a seed off
    // the sequence, gives -1, which matches no count a test expects.
    for (int n = 0; n < 1000; ++n) {
        if (from == to) return n;
        from = from * 1103515245u + 1079528463u;
    }
    return -1;
}

// Height is left out, so the raised root and its bobbing within a gait do not count as distance
// covered.
float Distance2D(const QvVec3& a, const QvVec3& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The clips are loaded once for the whole suite and the singletons are shared by its tests. A test
// that edits a key must therefore write the old value back, or later tests would measure the
// altered clip.
class PlayerAnimTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_bLoaded = ClipsScene::Load(); }
    static void TearDownTestSuite() { ClipsScene::Release(); }
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test dereferences clips
        // that failed to load.
        ASSERT_TRUE(s_bLoaded);
        SetGameAssertSink([](const char*, void* self) { ++static_cast<PlayerAnimTest*>(self)->iAsserts; }, this);
        ClipsScene::Reset();
    }
    // The hooks and the assert sink are global, and the sink holds a pointer to this fixture
    // object. Both are cleared before the object goes away, or a later assert would write into a
    // dead test.
    void TearDown() override {
        PlayerNeighbours = SPlayerNeighbours();
        SetGameAssertSink(nullptr, nullptr);
    }
    static void Place(int32_t t, int32_t p, const QvVec3& pos) { ClipsScene::Place(t, p, pos); }
    // Team 0, slot 1 is the outfield player most tests work on. Slot 0 is treated as the keeper by
    // the standing clip and dive tests.
    static S::SInst& Me() { return PlayerAnim.Inst(0, 1); }
    // Gives null for a row outside 0 to 141, so only table rows may be dereferenced without a
    // check.
    static QvAnimType* Clip(int32_t row) { return PlayerAnim.GetAnimType(row); }
    // Updates until the state leaves `state` or the limit; the frames taken.
    static int32_t UpdateWhile(int32_t state, int32_t limit) {
        int32_t frames = 0;
        while (Me().State == state && frames < limit) {
            PlayerAnim.Update();
            ++frames;
        }
        return frames;
    }

    static bool s_bLoaded;
    // Game asserts raised during the current test. Tests of legal requests expect 0, and the
    // out-of-range test expects one for each refused request.
    int iAsserts = 0;
};

bool PlayerAnimTest::s_bLoaded = false;

// ---------------------------------------------------------------- loading

TEST_F(PlayerAnimTest, LoadSetsTheRowsFlagsRaisesTheRootAndWritesTheContactPoints) {
    for (int32_t r = 0; r < c_iNumAnims; ++r) {
        const QvAnimType* t = Clip(r);
        ASSERT_NE(t, nullptr) << r;
        EXPECT_EQ(t->m_bLooping, c_aAnimTable[r].m_bLoops) << r;
        EXPECT_EQ(t->m_bInterruptible, c_aAnimTable[r].m_bYields) << r;
        // Compares presence in both directions: a row without the auxiliary flag must have no
        // points, just as a flagged row must have at least one.
        EXPECT_EQ(t->m_iNumAuxKeys > 0, c_aAnimTable[r].m_bAuxiliary) << r;
        EXPECT_EQ(PlayerAnim.IndexOfAnimType(t), r);
        EXPECT_EQ(PlayerAnim.BallAnimIndex(r), c_aiBallAnimIndex[r]) << r;
    }
    // The root keys stand 10 above the file's: the file's read back afresh.
    QvAnimType fresh;
    // This copy is loaded directly through QvAnimType, so its keys have not been through the
    // changes that PlayerAnim makes after reading a clip.
    std::snprintf(fresh.m_szName, sizeof fresh.m_szName, "Game/%s", c_aAnimTable[3].m_szName);
    ASSERT_TRUE(fresh.Load());
    for (int32_t k = 0; k < fresh.m_iNumFrames; ++k) {
        // Key takes the bone first and the frame second. Only bone 0, the root, is raised; bone 1
        // must still read as in the file. Exact comparison works because both sides are the same
        // float addition.
        EXPECT_EQ(Clip(3)->Key(0, k).m_vPos.z, fresh.Key(0, k).m_vPos.z + 10.0f) << k;
        EXPECT_EQ(Clip(3)->Key(1, k).m_vPos.z, fresh.Key(1, k).m_vPos.z) << k;
    }
    // (frame, ball root - raised player root) of the clips at the contact frame.
    for (const SContactFrame& c : c_aContactFrames) {
        const QvAnimType* p = Clip(c.m_iAnim);
        const QvAnimType* b = BallAnim.GetAnimType(c_aiBallAnimIndex[c.m_iAnim]);
        ASSERT_TRUE(p && b && p->m_iNumAuxKeys >= 1) << c.m_iAnim;
        // Point 0 holds the contact frame from the table together with the ball's place relative
        // to the player at that frame. The subtraction below uses the root already raised by 10,
        // so writing the point before raising the root would leave it 10 too high.
        EXPECT_EQ(p->m_pAuxKeys[0].m_fFrame, (float)c.m_iFrame) << c.m_iAnim;
        EXPECT_EQ(p->m_pAuxKeys[0].m_vPoint, b->Key(0, c.m_iFrame).m_vPos - p->Key(0, c.m_iFrame).m_vPos)
            << c.m_iAnim;
    }
    // The sum is taken over the keys in memory after loading, so it covers the raised roots and
    // not only what the files contain.
    EXPECT_EQ(PlayerAnim.CalcAnimDataChecksum(), c_uExpectedAnimDataChecksum);
}

// What the actions rely on in the generated clips: the contact rows meet the
// ball at point 0, the release rows let it go at point 1, and an action's
// contact comes before the step that ends the action at frame F - 2.
TEST_F(PlayerAnimTest, TheGeneratedActionClipsMeetTheBallBeforeTheyEnd) {
    for (int32_t r = 0; r < c_iNumAnims; ++r) {
        const QvAnimType* t = Clip(r);
        if (ContactFrame(r) >= 0) {
            EXPECT_GE(t->m_iNumAuxKeys, 1) << r;
        }
        if (HasReleasePoint(r)) {
            EXPECT_GE(t->m_iNumAuxKeys, 2) << r;
        }
        // Looping clips have no last frame that ends an action, and clips without points have no
        // contact to check.
        if (t->m_bLooping || t->m_iNumAuxKeys < 1) continue;
        const float contact = t->m_pAuxKeys[0].m_fFrame;
        EXPECT_GE(contact, 0.0f) << r;
        // One more step after the contact must still fit before frame F - 2. For a 30-frame clip
        // with a step of 1 and GS at 1, a contact at frame 27 just passes, since 27 + 1 = 28,
        // while a contact at 28 would fail.
        EXPECT_LE(contact + t->m_fFrameStep * GameRules.GS, (float)(t->m_iNumFrames - 2)) << r;
    }
}

TEST_F(PlayerAnimTest, IndexLookUpsAnswerNoneOutsideTheTable) {
    // Besides the neighbours of the valid range, -1 and 142, the extreme integers catch a range
    // check that does arithmetic on the index before comparing it.
    for (int32_t index : {-1, -2, 142, 1000, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(PlayerAnim.GetAnimType(index), nullptr) << index;
        EXPECT_EQ(PlayerAnim.BallAnimIndex(index), -1) << index;
    }
    EXPECT_EQ(PlayerAnim.IndexOfAnimType(nullptr), S::eAT_None);
    // A ball clip has the same type as a player clip but belongs to another table, so the search
    // must answer none and not some row number.
    EXPECT_EQ(PlayerAnim.IndexOfAnimType(BallAnim.GetAnimType(0)), S::eAT_None);
    EXPECT_STREQ(S::GetStateName(S::eState_DoingAction), "DoingAction");
    EXPECT_STREQ(S::GetStateName(25), "Unknown");
}

// Any altered word of any key changes the sum the match start compares.
TEST_F(PlayerAnimTest, TheChecksumSeesAnAlteredKey) {
    // The reference value comes from the loaded clips themselves, so this test does not depend on
    // the expected constant that the load test uses.
    const uint32_t before = PlayerAnim.CalcAnimDataChecksum();
    for (int32_t row : {0, 77, 141}) {
        float& z = Clip(row)->Key(5, 3).m_vPos.z;
        const float kept = z;
        // Moves the float to its nearest neighbour, the smallest change it can hold. A checksum
        // that rounded the values or skipped this bone would miss it.
        z = std::nextafter(z, 1e9f);
        EXPECT_NE(PlayerAnim.CalcAnimDataChecksum(), before) << row;
        // The exact old bits go back before the next row, so each pass sees a single altered clip
        // and the final comparison can demand the first sum again.
        z = kept;
    }
    EXPECT_EQ(PlayerAnim.CalcAnimDataChecksum(), before);
}

// A tree without one clip (or without an auxiliary file) fails the load and
// names what is missing.
TEST(PlayerAnimLoad, AMissingFileFailsTheLoadNamingIt) {
    struct SCase {
        // The removed path has its extension, while the name looked for in the message is the
        // clip's name without one, so a missing auxiliary file is reported under its clip.
        const char* szRemoved; // below Assets/Anim/
        const char* szNamed;
    };
    const SCase cases[] = {
        {"Game/Player/NoBall/Jog/JogCycle.anm", "Game/Player/NoBall/Jog/JogCycle"},
        {"Game/Keeper/HoldingBall/Kick/DropKickForward.aux", "Game/Keeper/HoldingBall/Kick/DropKickForward"},
    };
    namespace fs = std::filesystem;
    const fs::path tree = BuildTree();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szRemoved);
        const fs::path root = fs::path(ZENTRO_BINARY_DIR) / "test-work" / "PlayerAnimTest" / "tree";
        // Clears what an interrupted run may have left. Creating a symbolic link over an existing
        // entry throws, so the tree has to start empty.
        fs::remove_all(root);
        fs::create_directories(root / "Assets");
        // These folders are needed whole and are linked as they are. Only the animation folder is
        // rebuilt file by file, since one file has to be absent from it.
        for (const char* folder : {"Skel", "CollMesh", "Sound"})
            fs::create_directory_symlink(tree / "Assets" / folder, root / "Assets" / folder);
        // Every clip file but one, as links.
        for (const auto& e : fs::recursive_directory_iterator(tree / "Assets" / "Anim")) {
            const fs::path rel = fs::relative(e.path(), tree / "Assets" / "Anim");
            // The recursive walk visits a folder before its contents, so each folder exists by the
            // time its files are linked into it.
            if (e.is_directory()) fs::create_directories(root / "Assets" / "Anim" / rel);
            else if (rel.generic_string() != c.szRemoved)
                fs::create_symlink(e.path(), root / "Assets" / "Anim" / rel);
        }
        std::vector<std::string> messages;
        // The observer captures the local vector by reference, so it has to be removed again
        // before this pass ends and the vector is destroyed.
        Platform::SetMessageBoxObserver([&](const Platform::MessageBoxRecord& r) { messages.push_back(r.strText); });
        UseTree(root.string());
        // The ball clips and the player load first because the contact points are computed from
        // ball clips. Requiring both to succeed pins the failure that follows on the player clips.
        ASSERT_TRUE(BallAnim.LoadAssets() && CPlayer::Load());
        EXPECT_FALSE(PlayerAnim.Load());
        // Releasing must also work after a load that stopped part way. The three releases run in
        // the reverse order of the loads.
        PlayerAnim.Release();
        CPlayer::Release();
        BallAnim.Release();
        Platform::SetMessageBoxObserver({});
        // Class name and clip name must stand in the same message; two separate messages that each
        // hold one of them do not count.
        bool named = false;
        for (const std::string& m : messages)
            named = named || (m.find("CPlayerAnim") != std::string::npos && m.find(c.szNamed) != std::string::npos);
        EXPECT_TRUE(named);
        // Dropping the cached types makes the next case read its own tree, where a different file
        // is missing.
        QvAnim.ReleaseAllTypes();
        QvSkel.ReleaseAllTypes();
        // Removes the links themselves and not the files they point to, so the build's real assets
        // stay untouched.
        fs::remove_all(root);
    }
    // The asset root is shared by the whole process, so it goes back to the complete tree for the
    // tests that follow.
    UseTree(BuildTree());
}

// --------------------------------------------------------------- requests

TEST_F(PlayerAnimTest, MoveRequests) {
    struct SCase {
        const char* szName;
        float fDistance;
        bool bForce, bDoingAction, bTeleporting, bSentOff;
        int32_t iState, iDeferred;
        bool bTargetTaken;
    };
    // The radius test is strict: 24.9 is dropped and 25.0 is accepted. Force overrides the radius,
    // but neither a running teleport nor a sending-off. During an action the target is stored at
    // once while the gait waits in DeferredState.
    const SCase cases[] = {
        {"within the arrival radius", 24.9f, false, false, false, false, S::eState_TargetPosReached, 0, false},
        {"just outside it", 25.0f, false, false, false, false, S::eState_RunToTargetPos, 0, true},
        {"forced", 10.0f, true, false, false, false, S::eState_RunToTargetPos, 0, true},
        {"during an action", 500.0f, false, true, false, false, S::eState_DoingAction, S::eState_RunToTargetPos, true},
        {"during a teleport", 500.0f, true, false, true, false, S::eState_TeleportToTargetPos, 0, false},
        {"sent off", 500.0f, true, false, false, true, S::eState_TargetPosReached, 0, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Starts each case from fresh instances, so an action, teleport or deferred gait from the
        // case before cannot decide this one.
        PlayerAnim.InitAllSInsts();
        Place(0, 1, {0.0f, 0.0f, 0.0f});
        if (c.bDoingAction) PlayerAnim.SetState_DoingAction(0, 1);
        if (c.bTeleporting) PlayerAnim.TeleportToTargetPos(0, 1, {0.0f, 300.0f, 0.0f});
        // Written for each case, which also clears the flag when it is not wanted. It is set
        // before the teleport below, so for the sent-off player that request is refused too and
        // his state stays TargetPosReached.
        PlayerStats.Player(0, 1).IsSentOff = c.bSentOff;
        if (c.bSentOff) PlayerAnim.TeleportToTargetPos(0, 1, {0.0f, 300.0f, 0.0f});
        PlayerAnim.MoveToTargetPos(0, 1, S::eState_RunToTargetPos, {c.fDistance, 0.0f, 0.0f}, c.bForce);
        EXPECT_EQ(Me().State, c.iState);
        EXPECT_EQ(Me().DeferredState, c.iDeferred);
        // The teleport targets have x at 0 and the distances in the table are never 0, so x equals
        // the distance only when the move request itself was stored.
        EXPECT_EQ(Me().TargetPos.x == c.fDistance, c.bTargetTaken);
    }
    PlayerStats.Player(0, 1).IsSentOff = false;
    // A dropped request is ordinary play and must not raise a game assert.
    EXPECT_EQ(iAsserts, 0);
}

TEST_F(PlayerAnimTest, SpeedFactorsFollowTheBuildAndNeverDivideByZero) {
    const float jog = PlayerAnim.AverageJogSpeed(0, 1, false);
    ASSERT_GT(jog, 0.0f);
    // A request within the radius is dropped, but its speed still counts.
    PlayerAnim.JogToTargetPosWithSpeed(0, 1, {24.9f, 0.0f, 0.0f}, jog * 0.5f);
    EXPECT_EQ(Me().State, S::eState_TargetPosReached);
    // At normal build the factor is the requested speed over the clip's average, here half the
    // jog. It sets how fast the clip plays, so it counts even though this request did not start a
    // gait.
    EXPECT_FLOAT_EQ(Me().SpeedFactor, 0.5f);
    struct SCase {
        float fScale, fSpeed, fAverage, fFactor;
    };
    // The factor is speed / (average * width). The last row gives 4 / (1 * 2) = 2, and the first
    // gives 1 / 1.2, as a wider body covers more ground per cycle. A zero average or width falls
    // back to 1.
    const SCase cases[] = {
        {1.2f, jog, jog, 1.0f / 1.2f},
        {1.0f, 3.0f, 0.0f, 1.0f}, // a clip that does not travel
        {0.0f, 3.0f, jog, 1.0f},  // a build of no width
        {2.0f, 4.0f, 1.0f, 2.0f},
    };
    for (const SCase& c : cases) {
        Me().AnimInst->m_vScale = {c.fScale, c.fScale, 1.0f};
        PlayerAnim.CalcSpeedFactor(0, 1, c.fSpeed, c.fAverage);
        EXPECT_FLOAT_EQ(Me().SpeedFactor, c.fFactor) << c.fScale << " " << c.fAverage;
    }
    // A request without speed covers the average whatever the build; a
    // build no body has gives the gait's own pace.
    const struct {
        // A build of 1.25 gives 1 / 1.25 = 0.8, which cancels the longer stride. Zero, negative
        // and NaN widths give 1. NaN compares false with everything, so a check for width <= 0
        // alone would let it through into the factor.
        float fScale, fFactor;
    } builds[] = {{1.25f, 0.8f}, {0.8f, 1.25f}, {0.0f, 1.0f}, {-1.0f, 1.0f}, {NAN, 1.0f}};
    for (const auto& b : builds) {
        SCOPED_TRACE(b.fScale);
        ClipsScene::Reset();
        Me().AnimInst->m_vScale = {b.fScale, b.fScale, 1.0f};
        PlayerAnim.WalkToTargetPos(0, 1, {500.0f, 0.0f, 0.0f});
        EXPECT_FLOAT_EQ(Me().SpeedFactor, b.fFactor);
        // A value no case expects, so the check after the teleport passes only if the teleport
        // computes the factor itself instead of keeping the one from the walk.
        Me().SpeedFactor = 7.0f;
        PlayerAnim.TeleportToTargetPos(0, 1, {0.0f, 500.0f, 0.0f});
        EXPECT_FLOAT_EQ(Me().SpeedFactor, b.fFactor);
    }
}

// Averages come from the clips' root keys on every call: a clip changed in
// place changes its speed.
TEST_F(PlayerAnimTest, AverageSpeedsAreReadFromTheRootKeysOnEveryCall) {
    QvAnimType* run = Clip(S::eAT_WithBallRunCycle);
    const float before = PlayerAnim.AverageRunSpeed(0, 1, true);
    // The straight line from the first root key to the last, height included, not the sum of the
    // steps between them.
    const QvVec3 d = run->Key(0, run->m_iNumFrames - 1).m_vPos - run->Key(0, 0).m_vPos;
    // The length is divided by the frame count F, not by the F - 1 gaps between keys. A clip that
    // travels 90 units in 30 frames with a step of 1 averages 3.0 per update. The gait test relies
    // on this same definition.
    EXPECT_FLOAT_EQ(before, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) * run->m_fFrameStep / run->m_iNumFrames);
    EXPECT_NE(PlayerAnim.AverageRunSpeed(0, 1, false), before); // the clip without the ball
    QvVec3& last = run->Key(0, run->m_iNumFrames - 1).m_vPos;
    // A copy and not a reference, because the key is overwritten on the next line and has to be
    // put back afterwards.
    const QvVec3 kept = last;
    // With the last key on top of the first the clip no longer travels, so an average kept from an
    // earlier call would show up as a value other than 0.
    last = run->Key(0, 0).m_vPos;
    EXPECT_EQ(PlayerAnim.AverageRunSpeed(0, 1, true), 0.0f);
    last = kept;
    // GS scales the result directly, so at 0.9 the same clip averages nine tenths of its former
    // speed.
    GameRules.GS = 0.9f;
    EXPECT_FLOAT_EQ(PlayerAnim.AverageRunSpeed(0, 1, true), before * 0.9f);
}

// The choosers split at the middle of two gaits' averages.
TEST_F(PlayerAnimTest, GaitChoiceBySpeed) {
    const float w = PlayerAnim.AverageWalkSpeed(0, 1, false), j = PlayerAnim.AverageJogSpeed(0, 1, false);
    const float r = PlayerAnim.AverageRunSpeed(0, 1, false), s = PlayerAnim.AverageSprintSpeedWithAbility(0, 1, false);
    const float wb = PlayerAnim.AverageWalkBackwardsSpeed(0, 1), jb = PlayerAnim.AverageJogBackwardsSpeed(0, 1);
    const float sl = PlayerAnim.AverageStrafeLeftSpeed(0, 1), jl = PlayerAnim.AverageSideJogLeftSpeed(0, 1);
    // The midpoints used below separate neighbouring gaits only if the averages rise in this
    // order, so the table would mean nothing otherwise.
    ASSERT_TRUE(w < j && j < r && r < s);
    using Mover = void (CPlayerAnim::*)(int32_t, int32_t, const QvVec3&, float);
    struct SCase {
        // A pointer to member lets one table drive the choosers for forwards, backwards, left and
        // right, which share a signature.
        Mover pfnMove;
        float fSpeed;
        int32_t iState;
    };
    // A tenth of a percent to either side keeps rounding from deciding the case. With averages of
    // 2 and 4 the split is at 3, and the speeds tried are 2.997 and 3.003.
    const float below = 0.999f, above = 1.001f;
    const SCase cases[] = {
        {&S::MoveForwardsToTargetPosWithSpeed, (w + j) / 2 * below, S::eState_WalkToTargetPos},
        {&S::MoveForwardsToTargetPosWithSpeed, (w + j) / 2 * above, S::eState_JogToTargetPos},
        {&S::MoveForwardsToTargetPosWithSpeed, (r + j) / 2 * above, S::eState_RunToTargetPos},
        {&S::MoveForwardsToTargetPosWithSpeed, (r + s) / 2 * above, S::eState_SprintToTargetPos},
        {&S::MoveBackwardsToTargetPosWithSpeed, (wb + jb) / 2 * below, S::eState_WalkBackwardsToTargetPos},
        {&S::MoveBackwardsToTargetPosWithSpeed, (wb + jb) / 2 * above, S::eState_JogBackwardsToTargetPos},
        {&S::MoveLeftToTargetPosWithSpeed, (sl + jl) / 2 * below, S::eState_StrafeLeftToTargetPos},
        {&S::MoveLeftToTargetPosWithSpeed, (sl + jl) / 2 * above, S::eState_SideJogLeftToTargetPos},
        {&S::MoveRightToTargetPosWithSpeed, 0.0f, S::eState_StrafeRightToTargetPos},
        {&S::MoveRightToTargetPosWithSpeed, 1000.0f, S::eState_SideJogRightToTargetPos},
    };
    for (const SCase& c : cases) {
        PlayerAnim.InitAllSInsts();
        Place(0, 1, {0.0f, 0.0f, 0.0f});
        (PlayerAnim.*c.pfnMove)(0, 1, {800.0f, 0.0f, 0.0f}, c.fSpeed);
        EXPECT_EQ(Me().State, c.iState) << c.fSpeed;
    }
    // Out of stamina a sprint request runs, at the sprint's average.
    PlayerAnim.InitAllSInsts();
    Place(0, 1, {0.0f, 0.0f, 0.0f});
    // With no stamina the state falls back to the run, but the speed factor is still taken against
    // the sprint's plain average, without the ability bonus, and not against the run's.
    PlayerStats.Player(0, 1).StaminaLevel = 0.0f;
    PlayerAnim.SprintToTargetPosWithSpeed(0, 1, {800.0f, 0.0f, 0.0f}, s);
    EXPECT_EQ(Me().State, S::eState_RunToTargetPos);
    EXPECT_FLOAT_EQ(Me().SpeedFactor, s / PlayerAnim.AverageSprintSpeed(0, 1, false));
    PlayerStats.Reset(true);
    // The sprint-speed ability raises the sprint's speed by up to 15%.
    PlayerAbilities.SetInGamePlayerValues(0, 1, {0, 0, 1.0f});
    EXPECT_FLOAT_EQ(PlayerAnim.AverageSprintSpeedWithAbility(0, 1, false),
                    PlayerAnim.AverageSprintSpeed(0, 1, false) * 1.15f);
    PlayerAbilities.SetAllInGamePlayerValuesToBase();
    // With velocity: the target 1000 frames ahead, the speed its length.
    PlayerAnim.InitAllSInsts();
    Place(0, 1, {0.0f, 0.0f, 0.0f});
    // Half the walk's average lies below the walk and jog midpoint, so he walks at factor 0.5.
    // From the origin, 1000 frames at w * 0.5 put the target at w * 500.
    PlayerAnim.MoveForwardsWithVelocity(0, 1, {0.0f, w * 0.5f, 0.0f});
    EXPECT_EQ(Me().State, S::eState_WalkToTargetPos);
    EXPECT_FLOAT_EQ(Me().TargetPos.y, w * 500.0f);
    EXPECT_FLOAT_EQ(Me().SpeedFactor, 0.5f);
}

TEST_F(PlayerAnimTest, TeleportAndStandStill) {
    PlayerAnim.TeleportToTargetPos(0, 1, {20.0f, 0.0f, 0.0f}); // within 25: ignored
    EXPECT_EQ(Me().State, S::eState_TargetPosReached);
    PlayerAnim.SetCurrentAnimType(0, 1, S::eAT_RunWithBallToShoot);
    PlayerAnim.SetState_DoingAction(0, 1);
    // One update lets the requested clip become the current one, so the teleport below really has
    // an action clip to cancel.
    PlayerAnim.Update();
    ASSERT_EQ(PlayerAnim.CurrentAnimType(0, 1), S::eAT_RunWithBallToShoot);
    PlayerAnim.TeleportToTargetPos(0, 1, {300.0f, 100.0f, 0.0f}); // cancels the action
    EXPECT_EQ(Me().State, S::eState_TeleportToTargetPos);
    // The clip and its frame are already reset before the next update, so no further frame of the
    // cancelled action is played.
    EXPECT_EQ(PlayerAnim.CurrentAnimType(0, 1), S::eAT_StandCycle);
    EXPECT_EQ(Me().AnimInst->m_fFrame, 0.0f);
    PlayerAnim.Update();
    // Stands at the target after the same frame's selection.
    EXPECT_EQ(Me().State, S::eState_TargetPosReached);
    EXPECT_EQ(Me().Pos().x, 300.0f);
    EXPECT_EQ(Me().Pos().y, 100.0f);
    PlayerAnim.WalkToTargetPos(0, 1, {900.0f, 0.0f, 0.0f});
    for (int i = 0; i < 10; ++i) PlayerAnim.Update();
    ASSERT_EQ(Me().State, S::eState_WalkToTargetPos);
    // Standing still also moves the target to where he is. If the old target stayed, the selection
    // could start him walking again once he was near it and facing more than 30 degrees away.
    PlayerAnim.StandStill(0, 1);
    EXPECT_EQ(Me().State, S::eState_TargetPosReached);
    EXPECT_EQ(Me().TargetPos, Me().Pos());
}

// ----------------------------------------------------------------- facing

TEST_F(PlayerAnimTest, FacingTurnsTheShorterWayAndSettersWrap) {
    // Straight behind: atan2 gives pi, stored as -pi, which the turn reaches.
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(0, 1, {0.0f, 100.0f, 0.0f});
    // Angles are kept from -pi up to but not including pi, so pi itself is stored as -pi and one
    // direction has one value.
    EXPECT_EQ(Me().DesiredFacingAngle, -QvPi);
    // A difference of exactly pi wraps to -pi: steps of -20 degrees.
    PlayerAnim.Update();
    EXPECT_NEAR(Me().CurrentFacingAngle, -S::c_fMaxTurnPerFrame, 1e-6f);
    // Starts at 1 for the update already made above. Half a turn at 20 degrees a step takes 180 /
    // 20 = 9 updates.
    int frames = 1;
    while (!PlayerAnim.IsFacingDesiredAngle(0, 1) && frames < 20) {
        PlayerAnim.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 9);
    QvVec3 dir;
    PlayerAnim.CurrentFacingDir(dir, 0, 1);
    // An angle of 0 faces along negative y, so half a turn faces along positive y.
    EXPECT_NEAR(dir.y, 1.0f, 1e-5f);
    PlayerAnim.SetCurrentFacingAngleFromTargetPos(0, 1, {0.0f, 50.0f, 0.0f});
    EXPECT_EQ(Me().CurrentFacingAngle, -QvPi);
    // Setting the current angle also sets the desired one, so the next updates do not turn him
    // back to the old direction.
    EXPECT_EQ(Me().DesiredFacingAngle, -QvPi);

    // The tolerance is on the raw difference: 3.14 and -3.14 are not facing.
    Me().CurrentFacingAngle = 3.14f;
    Me().DesiredFacingAngle = -3.14f;
    // The raw difference is 6.28 although the directions are almost the same. A caller that waits
    // for this answer needs the turn to bring both values to the same side first.
    EXPECT_FALSE(PlayerAnim.IsFacingDesiredAngle(0, 1));
    // The short way across the wrap is about 0.003 radians, well below one step of 20 degrees, so
    // a single call reaches the desired angle.
    S::TurnTowardsDesiredFacing(Me()); // but the turn goes the short way round
    EXPECT_NEAR(Me().CurrentFacingAngle, -3.14f, 1e-5f);
    PlayerAnim.SetFacingAngle(0, 1, QvPi);
    EXPECT_EQ(Me().CurrentFacingAngle, -QvPi);
}

// --------------------------------------------------------------- selection

// In any gait: within 25 he stands; within 100 and more than 30 degrees off
// he walks; at exactly 30 he keeps his gait.
TEST_F(PlayerAnimTest, SelectionSlowsDownNearTheTargetAndStops) {
    struct SCase {
        int32_t iState;
        float fDistance, fOffDegrees;
        int32_t iExpected;
    };
    // The last two rows show that a player already standing 60 units away is not moved by distance
    // alone: at 29 degrees off he stays, at 31 he walks.
    const SCase cases[] = {
        {S::eState_SprintToTargetPos, 24.0f, 0.0f, S::eState_TargetPosReached},
        {S::eState_SideJogLeftToTargetPos, 24.0f, 90.0f, S::eState_TargetPosReached},
        {S::eState_RunToTargetPos, 99.0f, 31.0f, S::eState_WalkToTargetPos},
        {S::eState_RunToTargetPos, 99.0f, 30.0f, S::eState_RunToTargetPos},
        {S::eState_RunToTargetPos, 101.0f, 90.0f, S::eState_RunToTargetPos},
        {S::eState_TargetPosReached, 60.0f, 31.0f, S::eState_WalkToTargetPos},
        {S::eState_TargetPosReached, 60.0f, 29.0f, S::eState_TargetPosReached},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iState << " at " << c.fDistance << ", " << c.fOffDegrees);
        PlayerAnim.InitAllSInsts();
        Place(0, 1, {0.0f, 0.0f, 0.0f});
        Me().TargetPos = {0.0f, -c.fDistance, 0.0f}; // bearing 0
        // The state is written directly because a move request would drop the targets closer than
        // 25 and the case could not be set up.
        Me().State = c.iState;
        Me().DesiredFacingAngle = 0.0f;
        const float off = c.fOffDegrees * 0.017453292f;
        // Converting 30 degrees here may round to just above the limit, so the boundary case uses
        // the game's own constant and tests the strict comparison exactly.
        Me().CurrentFacingAngle = c.fOffDegrees == 30.0f ? S::c_fWalkDownAngle : off;
        // Selection is called without a full update, so he neither turns nor moves before the
        // distance and the angle are judged.
        PlayerAnim.SelectAnimType(0, 1, false, false, false);
        EXPECT_EQ(Me().State, c.iExpected);
    }
}

// The standing clip by who has the ball and the restart state.
TEST_F(PlayerAnimTest, TheStandingClipFollowsTheBallAndTheRestart) {
    struct SCase {
        int32_t iPlayer, iRestart;
        bool bHasBall, bHolding, bKeeperReady;
        int32_t iClip, iBallClip;
    };
    // Outfield players use clip 23 in play and at a corner, and clip 0 after a goal or at
    // kick-off. The ready keeper keeps 77 in both states tried. Only the cases with the ball name
    // a ball clip; the others expect -1.
    const SCase cases[] = {
        {1, eGamePlay_InPlay, false, false, false, 23, -1},
        {1, eGamePlay_TakingCorner, false, false, false, 23, -1},
        {1, eGamePlay_Goal, false, false, false, 0, -1},
        {1, eGamePlay_KickOff, false, false, false, 0, -1},
        {0, eGamePlay_InPlay, false, false, true, 77, -1},
        {0, eGamePlay_Goal, false, false, true, 77, -1},
        {1, eGamePlay_InPlay, true, false, false, 23, 0},
        {1, eGamePlay_TakingThrowIn, true, true, false, 30, 3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iRestart << " " << c.iClip);
        PlayerAnim.InitAllSInsts();
        // Clears the ball clip chosen by the case before, which would otherwise still be pending
        // where none is expected.
        BallAnim.Reset();
        GamePlayState.SetState(c.iRestart);
        PlayerAnim.SelectAnimType(0, c.iPlayer, c.bHasBall, c.bHolding, c.bKeeperReady);
        // No update runs here, so the choice is read from the pending clip and not from the one
        // still playing.
        EXPECT_EQ(PlayerAnim.IndexOfAnimType(PlayerAnim.Inst(0, c.iPlayer).AnimInst->m_pNextType), c.iClip);
        EXPECT_EQ(BallAnim.GetAnimIndex(BallAnim.m_pAnimInst->m_pNextType), c.iBallClip);
    }
}

// An action holds the state until the step that passes frame F - 2 of its
// clip; a move asked for meanwhile takes the target and speed at once and
// the gait when the action ends.
TEST_F(PlayerAnimTest, AnActionEndsAtItsSecondToLastFrameIntoTheRequestedGait) {
    const QvAnimType* kick = Clip(S::eAT_KickOffPass);
    PlayerAnim.SetCurrentAnimType(0, 1, S::eAT_KickOffPass);
    PlayerAnim.SetState_DoingAction(0, 1);
    PlayerAnim.JogToTargetPosWithSpeed(0, 1, {0.0f, -900.0f, 0.0f}, PlayerAnim.AverageJogSpeed(0, 1, false) * 0.5f);
    EXPECT_EQ(Me().State, S::eState_DoingAction);
    EXPECT_EQ(Me().TargetPos.y, -900.0f);
    EXPECT_FLOAT_EQ(Me().SpeedFactor, 0.5f);
    int32_t contacts = 0, frames = 0;
    float frameBefore = 0.0f;
    // The limit keeps an action that never ends from hanging the run; the state check after the
    // loop then reports it.
    while (Me().State == S::eState_DoingAction && frames < 200) {
        // Looked at once before each update, as a kick would be. The sum must be exactly 1: with 0
        // the ball is never struck, with 2 it is struck twice.
        contacts += PlayerAnim.IsAtBallContactFrame(0, 1);
        frameBefore = Me().AnimInst->m_fFrame;
        PlayerAnim.Update();
        ++frames;
        // Holds for the last pass too: the state has already left the action there, but the clip
        // that is current is still the kick.
        EXPECT_EQ(PlayerAnim.CurrentAnimType(0, 1), S::eAT_KickOffPass);
    }
    EXPECT_EQ(contacts, 1);
    EXPECT_EQ(Me().State, S::eState_JogToTargetPos);
    // The action ends on the frame from which another step would pass F - 2. For 30 frames and a
    // step of 1 the limit is 28, so it ends at frame 28 after 27, and neither a step sooner nor
    // later.
    const float f = Me().AnimInst->m_fFrame, last = (float)(kick->m_iNumFrames - 2);
    EXPECT_LE(f, last);
    EXPECT_LT(last, f + kick->m_fFrameStep);
    EXPECT_GT(last, frameBefore + kick->m_fFrameStep - 1e-4f); // not the step before
}

TEST_F(PlayerAnimTest, ObservingIsReArmedAndTheHeadLooksWithoutNaN) {
    Me().ObservingFrameCounter = 0;
    PlayerAnim.Update();
    EXPECT_EQ(Me().ObservedPlayer, -1);
    // The expired counter is set to its full length and counted down within the same update, hence
    // one less than the constant.
    EXPECT_EQ(Me().ObservingFrameCounter, S::c_iObserveBallFrames - 1); // looked once
    EXPECT_TRUE(Me().IsLooking);
    // An observed player is looked at 75 above his position, only in play.
    Players[1][3].IsActive = true;
    Place(1, 3, {400.0f, 300.0f, 0.0f});
    PlayerAnim.ObserveOpponentPlayer(0, 1, 3, 10);
    EXPECT_EQ(Me().ObservedTeam, 1);
    // A copy taken before the update, since his position can change later in the same update,
    // after the look has been computed.
    const QvVec3 observed = PlayerAnim.Pos(1, 3); // team 1 steps after him
    PlayerAnim.Update();
    EXPECT_TRUE(Me().IsLooking);
    EXPECT_EQ(Me().LookAtPos, (QvVec3{observed.x, observed.y, observed.z + 75.0f}));
    EXPECT_EQ(Me().ObservingFrameCounter, 9);
    GamePlayState.SetState(eGamePlay_Goal);
    PlayerAnim.Update();
    EXPECT_FALSE(Me().IsLooking);
    // Outside play the countdown stands still as well, so the observation goes on with its
    // remaining 9 frames when play resumes.
    EXPECT_EQ(Me().ObservingFrameCounter, 9);
    GamePlayState.SetState(eGamePlay_InPlay);
    PlayerAnim.ObserveBall(0, 1, 250);
    Players[1][3].IsActive = false;
    // A bone rotation a rounding beyond the unit: the look's asin stays finite.
    QvAnimType* stand = Clip(23);
    std::vector<QvQuat> kept;
    for (int32_t k = 0; k < stand->m_iNumFrames; ++k) {
        kept.push_back(stand->Key(6, k).m_qRot);
        // Just above 1, as accumulated rounding can produce. The arcsine of a value beyond 1 is
        // NaN, which would spread through the turned bones unless the input is clamped.
        stand->Key(6, k).m_qRot = {1.0000002f, 0.0f, 0.0f, 0.0f};
    }
    BallAnim.Pos() = {300.0f, -400.0f, 20.0f};
    for (int i = 0; i < 20; ++i) PlayerAnim.Update();
    // Restored before the checks below, as the clip is shared with the rest of the suite.
    for (int32_t k = 0; k < stand->m_iNumFrames; ++k) stand->Key(6, k).m_qRot = kept[(size_t)k];
    const QvSkelInst* skel = Me().AnimInst->m_pSkelInst;
    for (int32_t b = 2; b <= 6; ++b) {
        const QvQuat& q = skel->m_pBones[b].m_qRot;
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) << b;
    }
    EXPECT_EQ(Me().HBT_BlendCounter, 6);
}

// A keeper knocked over as a wooden figure keeps his last pose; during a
// dive catch the ball's offsets move the keeper every frame, and only him.
TEST_F(PlayerAnimTest, TheWoodenKeeperStandsStillAndADiveCatchAddsTheBallsOffsets) {
    Players[0][0].IsActive = true;
    Place(0, 0, {100.0f, 0.0f, 0.0f});
    S::SInst& keeper = PlayerAnim.Inst(0, 0);
    GameRules.IPU = 1;
    // Answers for the whole of team 0, yet only slot 0 may freeze. The outfield player of the same
    // team has to walk on.
    PlayerNeighbours.WoodenKeeperFrameCounter = [](int32_t team) { return team == 0 ? 3 : 0; };
    PlayerAnim.WalkToTargetPos(0, 0, {100.0f, -800.0f, 0.0f});
    PlayerAnim.WalkToTargetPos(0, 1, {0.0f, -800.0f, 0.0f});
    // Position and bone rotation are copied before the updates. References would follow the
    // instance and compare it with itself.
    const QvVec3 pos = keeper.Pos();
    const QvQuat spine = keeper.AnimInst->m_pSkelInst->m_pBones[3].m_qRot;
    for (int i = 0; i < 5; ++i) PlayerAnim.Update();
    EXPECT_EQ(keeper.Pos(), pos);
    EXPECT_EQ(keeper.AnimInst->m_fFrame, 0.0f);
    EXPECT_EQ(keeper.AnimInst->m_pSkelInst->m_pBones[3].m_qRot.x, spine.x);
    EXPECT_NE(Me().Pos(), (QvVec3{0.0f, 0.0f, 0.0f})); // the others walk on
    // The hook still answers 3 for team 0, so switching IPU off is what lets the keeper move again
    // in the dive below.
    GameRules.IPU = 0;

    struct SBody {
        QvVec3 vPos;
        float fFrame;
    };
    // Plays one update from an identical starting pose and returns the result by value. Two calls
    // that differ only in the offsets then differ only by what the offsets add.
    const auto step = [&](int32_t player, const QvVec3& delta, float totalZ) {
        S::SInst& s = PlayerAnim.Inst(0, player);
        s.AnimInst->SetAnimType(Clip(S::eAT_ForwardDiveCatch));
        // Current and pending clip are both set, with no blend left, so the update does not begin
        // a change to another clip.
        s.AnimInst->m_pNextType = Clip(S::eAT_ForwardDiveCatch);
        s.AnimInst->m_fFrame = 2.0f;
        s.AnimInst->m_iBlendFramesLeft = 0;
        s.Pos() = {100.0f, 0.0f, 0.0f};
        s.State = S::eState_DoingAction;
        BallAnim.m_vOffsetDelta = delta;
        // The horizontal shift comes from this frame's delta while the height comes from the
        // running total, so a delta of (3, 4, 0) with a total height of 7 moves the keeper by (3,
        // 4, 7).
        BallAnim.m_vTotalOffset = {0.0f, 0.0f, totalZ};
        PlayerAnim.Update();
        return SBody{s.Pos(), s.AnimInst->m_fFrame};
    };
    // Player 1 is the control: with the same clip, state and offsets he must not shift, since the
    // offsets belong to the keeper.
    for (int32_t player : {0, 1}) {
        SCOPED_TRACE(player);
        const SBody plain = step(player, {0.0f, 0.0f, 0.0f}, 0.0f);
        const SBody moved = step(player, {3.0f, 4.0f, 0.0f}, 7.0f);
        EXPECT_EQ(moved.fFrame, plain.fFrame);
        const QvVec3 shift = player == 0 ? QvVec3{3.0f, 4.0f, 7.0f} : QvVec3{0.0f, 0.0f, 0.0f};
        EXPECT_NEAR(moved.vPos.x - plain.vPos.x, shift.x, 1e-3f);
        EXPECT_NEAR(moved.vPos.y - plain.vPos.y, shift.y, 1e-3f);
        EXPECT_NEAR(moved.vPos.z - plain.vPos.z, shift.z, 1e-3f);
    }
    // The offsets live in the shared ball animation and would otherwise still be set for whatever
    // runs next.
    BallAnim.ClearOffsets();
}

// A waving arm takes the overlay's rotations; the overlay plays only while
// an arm waves.
TEST_F(PlayerAnimTest, AWavingArmTakesTheOverlaysRotations) {
    PlayerAnim.Update();
    EXPECT_EQ(Me().SecondaryAnimInst->m_fFrame, 0.0f);
    Me().IsWavingLeftArm = true;
    for (int i = 0; i < 6; ++i) PlayerAnim.Update();
    EXPECT_GT(Me().SecondaryAnimInst->m_fFrame, 0.0f);
    const QvSkelInstBone* body = Me().AnimInst->m_pSkelInst->m_pBones;
    const QvSkelInstBone* overlay = Me().SecondarySkelInst->m_pBones;
    bool rightDiffers = false;
    // Bones 7 to 10 are the left arm. Exact equality means the overlay's rotations replace the
    // body's and are not blended with them.
    for (int32_t b = 7; b <= 10; ++b) {
        EXPECT_EQ(body[b].m_qRot.x, overlay[b].m_qRot.x) << b;
        EXPECT_EQ(body[b].m_qRot.w, overlay[b].m_qRot.w) << b;
    }
    for (int32_t b = 11; b <= 14; ++b)
        rightDiffers = rightDiffers || body[b].m_qRot.x != overlay[b].m_qRot.x || body[b].m_qRot.w != overlay[b].m_qRot.w;
    // One differing bone is enough, as single bones may agree by chance. If all matched, the
    // overlay would have taken the right arm too.
    EXPECT_TRUE(rightDiffers);
}

// --------------------------------------------------------------- the gaits

// Ten scattered players walk every gait clip onto its target at a speed of
// their own: each arrives within 25 units, having covered the requested speed
// times F / (F - 1) (the average divides the clip's travel by F, the cycle
// takes F - 1 steps).
TEST_F(PlayerAnimTest, EveryGaitCarriesTenScatteredPlayersOntoTheirTargets) {
    CPlayer::SetAllPlayersActive(true);
    for (int32_t gait = S::eState_WalkToTargetPos; gait <= S::eState_SprintForwardRightToTargetPos; ++gait) {
        SCOPED_TRACE(S::GetStateName(gait));
        PlayerAnim.InitAllSInsts();
        QvVec3 targets[10];
        float speeds[10], travelled[10] = {}, measuredFrames[10] = {};
        bool arrived[10] = {};
        for (int32_t i = 0; i < 10; ++i) {
            // Spreads the ten over both teams: i = 7 is team 1, slot 2.
            const int32_t t = i / 5, p = i % 5;
            // A tenth of a full turn apart, so the directions walked are spread evenly around the
            // circle.
            const float a = 0.6283185f * (float)i;
            // Neighbours start 650 apart in x and on one of three rows at y = -900, 0 and 900, so
            // the ten do not share a spot.
            const QvVec3 start = {-3000.0f + 650.0f * (float)i, (float)(i % 3) * 900.0f - 900.0f, 0.0f};
            Place(t, p, start);
            // Each target is 1400 away along the bearing a, where bearing 0 points along negative
            // y as the facing angles do.
            targets[i] = {start.x + 1400.0f * std::sin(a), start.y - 1400.0f * std::cos(a), 0.0f};
            // Facing his gait's way from the start: the measure is of the gait, not the turn.
            PlayerAnim.SetFacingAngle(t, p, FacingAngleTowards(start, targets[i]) +
                                                PlayerAnimTable::c_aStateTable[gait].m_fFacingOffset);
            // Speeds run from 0.80 to 1.16 times the gait's average, so clips played slower and
            // faster than normal are both measured.
            speeds[i] = PlayerAnim.AverageGaitSpeed(t, p, gait, false) * (0.8f + 0.04f * (float)i);
            PlayerAnim.GaitToTargetPosWithSpeed(t, p, gait, targets[i], speeds[i]);
            ASSERT_EQ(PlayerAnim.State(t, p), gait);
        }
        for (int32_t frame = 0; frame < 3000; ++frame) {
            // Copies and not references, because the update overwrites the positions and the step
            // is measured between the two.
            QvVec3 before[10];
            for (int32_t i = 0; i < 10; ++i) before[i] = PlayerAnim.Pos(i / 5, i % 5);
            PlayerAnim.Update();
            bool all = true;
            for (int32_t i = 0; i < 10; ++i) {
                const int32_t t = i / 5, p = i % 5;
                const QvVec3& now = PlayerAnim.Pos(t, p);
                // Past the blend-in and before the slow-down.
                if (frame >= 20 && Distance2D(now, targets[i]) > 150.0f && PlayerAnim.State(t, p) == gait) {
                    travelled[i] += Distance2D(before[i], now);
                    measuredFrames[i] += 1.0f;
                }
                // Only the first arrival is checked and remembered; the loop ends early once all
                // ten have arrived.
                if (!arrived[i] && PlayerAnim.State(t, p) == S::eState_TargetPosReached) {
                    arrived[i] = true;
                    EXPECT_LT(Distance2D(now, targets[i]), S::c_fArrivalRadius) << i;
                }
                all = all && arrived[i];
            }
            if (all) break;
        }
        const QvAnimType* clip = Clip(gait);
        // A looping clip covers its travel in F - 1 steps while the average divides by F, so the
        // real pace is slightly above the requested one: for 31 frames, 31 / 30 or about 3.3
        // percent. The tolerance of 1.5 percent below is tight enough to notice if that were
        // missing.
        const float ratio = (float)clip->m_iNumFrames / (float)(clip->m_iNumFrames - 1);
        for (int32_t i = 0; i < 10; ++i) {
            EXPECT_TRUE(arrived[i]) << i;
            // Guards the division below and makes sure the mean rests on more than 20 frames of
            // steady gait.
            ASSERT_GT(measuredFrames[i], 20.0f) << i;
            EXPECT_NEAR(travelled[i] / measuredFrames[i], speeds[i] * ratio, speeds[i] * 0.015f) << i;
        }
    }
    EXPECT_EQ(iAsserts, 0);
}

// ------------------------------------------------------------- the ball

TEST_F(PlayerAnimTest, TheHeldBallFollowsItsClipAndAFrameOutsideBothClipsReadsTheirEndKeys) {
    Ball.SetAnimated(true);
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.SetPlayerWithBall(1);
    Ball.SetAnimated(true);
    PlayerAction.m_bIsAnyPlayerHoldingBall = true;
    Me().AnimInst->SetAnimType(Clip(30)); // holding ball, standing
    PlayerAnim.Update();
    PlayerAnim.UpdateAnimatedBall();
    const QvAnimType* body = Me().AnimInst->m_pType;
    const QvAnimType* ball = BallAnim.m_pAnimInst->m_pType;
    // The offsets compared below mean something only if the ball plays the clip paired with the
    // body's clip.
    ASSERT_EQ(BallAnim.GetAnimIndex(ball), PlayerAnim.BallAnimIndex(PlayerAnim.IndexOfAnimType(body)));
    const float f = Me().AnimInst->m_fFrame;
    const int32_t i = (int32_t)f;
    QvVec3 o;
    // The ball's offset from the player's root is interpolated between the two keys around the
    // frame. At frame 2.25 it is three quarters of key 2 and one quarter of key 3.
    QvVec3Lerp(o, ball->Key(0, i).m_vPos - body->Key(0, i).m_vPos,
               ball->Key(0, i + 1).m_vPos - body->Key(0, i + 1).m_vPos, f - (float)i);
    QvVec3 expected;
    // The offset is in the player's own space; the matrix turns, scales and places it in the world
    // with him.
    QvVec3TransformPoint(expected, o, Me().AnimInst->m_pSkelInst->m_WorldMatrix);
    EXPECT_EQ(BallAnim.Pos(), expected);

    // A frame far beyond both clips (as a record may hold) reads last keys.
    Me().AnimInst->m_fFrame = 5000.5f;
    PlayerAnim.UpdateAnimatedBall();
    // One index reads both clips, so it is limited by the shorter one. With 20 ball frames and 30
    // body frames both read key 19, with nothing interpolated beyond it.
    const int32_t last = std::min(ball->m_iNumFrames, body->m_iNumFrames) - 1;
    QvVec3TransformPoint(expected, ball->Key(0, last).m_vPos - body->Key(0, last).m_vPos,
                         Me().AnimInst->m_pSkelInst->m_WorldMatrix);
    EXPECT_EQ(BallAnim.Pos(), expected);
    // Not a number reads the first keys.
    Me().AnimInst->m_fFrame = std::nanf("");
    // Converting NaN to an integer is undefined in C++, so the frame has to be checked before it
    // becomes a key index.
    PlayerAnim.UpdateAnimatedBall();
    QvVec3TransformPoint(expected, ball->Key(0, 0).m_vPos - body->Key(0, 0).m_vPos,
                         Me().AnimInst->m_pSkelInst->m_WorldMatrix);
    EXPECT_EQ(BallAnim.Pos(), expected);
}

TEST_F(PlayerAnimTest, AControlledBallWithoutAPlayerIsReportedOnce) {
    // Static because the hook below is a lambda without captures and could not reach a local
    // vector. It is cleared as statics survive a repeated run.
    static std::vector<std::string> reports;
    reports.clear();
    PlayerNeighbours.ReportEvent = [](const char* category, const char* text, int32_t value) {
        reports.push_back(std::string(category) + "|" + text + "|" + std::to_string(value));
    };
    Ball.SetAnimated(true);
    PlayerAction.m_iTeamWithBall = 1;
    PlayerAction.m_iActionPlayer = 2;
    // Nobody is named as having the ball although it is animated, so there is no body to attach it
    // to. The report must carry these three numbers, and the ball must stay where it was.
    PlayerAction.m_iPlayerWithBall = -1;
    const QvVec3 pos = BallAnim.Pos();
    PlayerAnim.UpdateAnimatedBall();
    PlayerAnim.UpdateAnimatedBall();
    // The call is made each frame, so without the once-only rule the log would fill while the
    // condition lasts.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Exception|avoided in <CPlayerAnim::UpdateAnimatedBall>. t = 1, p = 2, pwb = -1|0");
    EXPECT_EQ(BallAnim.Pos(), pos);
}

// ---------------------------------------------------------- random draws

TEST_F(PlayerAnimTest, RandomDrawsPerActivePlayer) {
    Players[1][4].IsActive = true;
    RndSeed = 77;
    PlayerAnim.WalkOffPitch();
    // The number of draws is fixed because each one moves the shared seed on: one draw more or
    // less here would change every later random result of the match.
    EXPECT_EQ(DrawsBetween(77, RndSeed), 2 * 3);
    EXPECT_GT(Me().TargetPos.y, Pitch.PlayAreaMaxPos().y + 99.0f);
    RndSeed = 5;
    PlayerAnim.ScatterPlayers();
    EXPECT_EQ(DrawsBetween(5, RndSeed), 2 * 5);
    // Scattered players start beyond the edge of the play area, but their targets lie within it,
    // so they walk on.
    EXPECT_GT(Me().Pos().y, Pitch.PlayAreaMaxPos().y);
    EXPECT_LE(std::fabs(Me().TargetPos.y), Pitch.PlayAreaMaxPos().y);

    // Sprinting draws only with power-ups on and speed boots held: one a frame.
    PlayerNeighbours.HoldsSpeedBoots = [](int32_t, int32_t) { return true; };
    // Static so that the hook without captures can count into it, and set to 0 separately because
    // the initial value is applied only once per process.
    static int trails = 0;
    trails = 0;
    PlayerNeighbours.SpawnSpeedBootsTrail = [](const QvVec3& at) {
        ++trails;
        EXPECT_EQ(at.z, 5.0f);
    };
    struct SCase {
        uint8_t uPowerUps;
        int iDraws;
    };
    // With power-ups off nothing is drawn even though the hook says the boots are held. With them
    // on, 40 updates make 40 draws.
    for (const SCase& c : {SCase{0, 0}, SCase{1, 40}}) {
        PlayerAnim.InitAllSInsts();
        Place(0, 1, {0.0f, 0.0f, 0.0f});
        // Switches off the player added above, so he does not take part in the draw count here.
        Players[1][4].IsActive = false;
        GameRules.IPU = c.uPowerUps;
        // Far enough that he is still sprinting after 40 updates, which the state check below
        // confirms. A change of gait would cut the draws short.
        PlayerAnim.SprintToTargetPos(0, 1, {0.0f, -3000.0f, 0.0f});
        RndSeed = 9;
        for (int i = 0; i < 40; ++i) PlayerAnim.Update();
        EXPECT_EQ(DrawsBetween(9, RndSeed), c.iDraws) << (int)c.uPowerUps;
        EXPECT_EQ(Me().State, S::eState_SprintToTargetPos);
    }
    EXPECT_GT(trails, 0);
    // The draw decides whether a trail appears, so over 40 frames there must be some but not one
    // in each.
    EXPECT_LT(trails, 40);
}

TEST_F(PlayerAnimTest, OutOfRangeSlotsAreReportedAndLeaveThePlayersAlone) {
    // Teams run from 0 to 1 and slots from 0 to 4. Even a forced request to a team that does not
    // exist is refused with one assert.
    PlayerAnim.MoveToTargetPos(2, 0, S::eState_RunToTargetPos, {500.0f, 0.0f, 0.0f}, true);
    PlayerAnim.StandStill(0, 5);
    PlayerAnim.JogToTargetPosWithSpeed(-1, 0, {500.0f, 0.0f, 0.0f}, 3.0f);
    EXPECT_EQ(iAsserts, 3);
    // Queries on a bad slot give neutral answers: no contact, no clip and a speed of 0. The 0 is
    // one more reason why the speed factor must cope with a zero average.
    EXPECT_FALSE(PlayerAnim.IsAtBallContactFrame(-1, 0));
    EXPECT_EQ(PlayerAnim.CurrentAnimType(0, 7), S::eAT_None);
    EXPECT_EQ(PlayerAnim.AverageWalkSpeed(3, 0, false), 0.0f);
}

} // namespace
