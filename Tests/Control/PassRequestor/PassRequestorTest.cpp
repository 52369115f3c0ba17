// Pass requests: the wave a held request makes and its one draw, the alpha
// that counts as a request, players in an action, paused steps, the
// requester list, the reports of bad indices, the record, the glow quads on
// the bones, and a request lit by the game controller and seen by the AI.
#include "Control/PassRequestor/PassRequestor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AI/Actions/AIActionNeighbours.h"
#include "AI/Queries/PassQueries.h"
#include "AI/Queries/QueryConventions.h"
#include "AI/Rules/Parameter.h"
#include "AI/PlaySkills/PlaySkillNeighbours.h"
#include "AI/Skills/SkillTestSupport.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvEffect/NullEffects.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvTexture/TextureFiles.h"
#include "RestartPlays/RestartPlays.h"
#include "RestartPlays/SetPlays/SetPlayNeighbours.h"
#include "TestSupport/CompareLines.h"
#include "TestSupport/ScratchDir.h"

namespace {

using SkillTestSupport::Draws;
using SkillTestSupport::SeedWhere;

// Drives a requestor through lit and unlit glows and steps, then checks the alpha, frame count and
// wave kind in a player's record together with the waving flags that land in the shared
// PlayerAnim. Lighting a glow only sets the alpha; it takes an unpaused Update to count the frame,
// draw the wave and move the arms, so the tests light first and step afterwards. The first fixture
// owns its requestor but borrows global animation state, the random seed and the assert sink. The
// glow fixture adds a null device and billboards, while the match test uses the singleton that the
// game controller and the AI share.
class PassRequestorTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.DebugOutput = QvConfig.DebugMessage = QvConfig.DebugAssert = QvConfig.DebugString = false;
        // The lambda captures nothing, since the fixture reaches it through the self pointer. Each
        // message is copied into a std::string, so a test can read it after the reporting call has
        // returned.
        SetGameAssertSink(
            [](const char* text, void* self) { static_cast<PassRequestorTest*>(self)->asserts.push_back(text); }, this);
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                CPlayerAnim::SInst& a = PlayerAnim.Inst(t, p);
                // Saved before the state is overwritten below, as PlayerAnim outlives the test and
                // TearDown has to put back what was there.
                m_aSaved[t][p] = {a.State, a.IsWavingLeftArm, a.IsWavingRightArm};
                // Any player left in eState_DoingAction would raise no arm, so all ten start in a
                // state that lets them wave.
                a.State = CPlayerAnim::eState_TargetPosReached;
            }
        // A fixed start for the shared generator makes the draws of a test repeat from run to run;
        // SeedForWave replaces it where the outcome matters.
        RndSeed = 1;
    }
    void TearDown() override {
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                CPlayerAnim::SInst& a = PlayerAnim.Inst(t, p);
                a.State = m_aSaved[t][p].state;
                a.IsWavingLeftArm = m_aSaved[t][p].left;
                a.IsWavingRightArm = m_aSaved[t][p].right;
            }
        // The sink still holds a pointer to this fixture, so it has to be detached before the
        // fixture is destroyed.
        SetGameAssertSink(nullptr, nullptr);
    }

    // One frame of a held request: the game controller puts the glow out and
    // lights it again, then the step's update runs.
    void HoldFrame(int32_t t, int32_t p) {
        // The alpha drops to 0 for a moment in every held frame. The count must survive that,
        // because the request is judged when Update runs and not when the glow is switched.
        requestor.TurnGlowOff(t, p);
        requestor.GlowToRequestAPass(t, p);
        requestor.Update();
    }
    static bool Left(int32_t t, int32_t p) { return PlayerAnim.Inst(t, p).IsWavingLeftArm; }
    static bool Right(int32_t t, int32_t p) { return PlayerAnim.Inst(t, p).IsWavingRightArm; }
    // The seed from which the wave draw picks that kind.
    static void SeedForWave(int32_t wave) {
        // The predicate repeats the draw of the wave: below 0.5 is the first arm, 0.5 and above
        // the second. A draw of 0.7 gives true on the left, so that seed is accepted only when
        // eWave_SecondArm was asked for.
        SeedWhere([wave] { return (QvRndFloat(1.0f) >= 0.5f) == (wave == CPassRequestor::eWave_SecondArm); });
    }

    struct SSaved {
        int32_t state;
        bool left, right;
    };
    // Indexed by team, then player, like PlayerAnim.Inst.
    SSaved m_aSaved[2][5];
    // An object of the fixture's own, apart from CPassRequestor::Instance(), so each test starts
    // with a new record and leaves the game's requestor alone.
    CPassRequestor requestor;
    std::vector<std::string> asserts;
};

// Runs one request for 250 frames per arm, long enough to see the single arm, the change to both
// and a stretch after it.
TEST_F(PassRequestorTest, AHeldRequestWavesTheArmOfItsOneDrawAndBothArmsFromFrame201) {
    struct SCase {
        int32_t wave;
        bool left, right; // the arm of frames 1 to 200
    } cases[] = {{CPassRequestor::eWave_FirstArm, true, false}, {CPassRequestor::eWave_SecondArm, false, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.wave);
        SeedForWave(c.wave);
        // This call is already frame 1 of the request, which is why the loop below holds a new
        // frame only from its second pass on.
        EXPECT_EQ(Draws([&] { HoldFrame(1, 3); }), 1) << "the wave kind is drawn when the request starts";
        EXPECT_EQ(requestor.Record(1, 3).eWaveType, c.wave);
        // Draws after the first are added up over the whole request, as a single extra one would
        // shift the random sequence for everything drawn later.
        int32_t laterDraws = 0;
        for (int32_t frame = 1; frame <= 250; ++frame) {
            if (frame > 1) laterDraws += Draws([&] { HoldFrame(1, 3); });
            ASSERT_EQ(requestor.Record(1, 3).iNumFramesRequesting, frame);
            ASSERT_EQ(requestor.Record(1, 3).eWaveType, c.wave) << "kept for the whole request";
            // The edge lies between a count of 200, still one arm, and 201, where the other arm
            // joins whichever was drawn.
            const bool both = frame >= 201;
            ASSERT_EQ(Left(1, 3), both || c.left) << frame;
            ASSERT_EQ(Right(1, 3), both || c.right) << frame;
        }
        EXPECT_EQ(laterDraws, 0);
        // Released: the arms go down and the next request draws afresh.
        requestor.TurnGlowOff(1, 3);
        // Lowering the arms and clearing the count is checked after an Update with the glow out,
        // and that step must not draw either.
        EXPECT_EQ(Draws([&] { requestor.Update(); }), 0);
        EXPECT_FALSE(Left(1, 3) || Right(1, 3));
        EXPECT_EQ(requestor.Record(1, 3).iNumFramesRequesting, 0);
        EXPECT_EQ(requestor.Record(1, 3).eWaveType, CPassRequestor::eWave_NotChosen);
        // No seed is set here, so the kind may be either; what matters is that a fresh request
        // draws again.
        EXPECT_EQ(Draws([&] { HoldFrame(1, 3); }), 1);
        // The request just started has to go, or the second case would carry on its count instead
        // of starting at frame 1 with a draw.
        requestor.Reset();
    }
    // Nobody else waved or drew.
    EXPECT_FALSE(Left(0, 3) || Right(0, 3) || Left(1, 2) || Right(1, 2));
}

// Separates three things: 128 makes a request, another byte value is stored without making one,
// and a value outside 0 to 255 is reported and dropped.
TEST_F(PassRequestorTest, OnlyAnAlphaOf128IsARequestAndNoOtherAlphaIsStored) {
    requestor.GlowToRequestAPass(0, 2);
    EXPECT_EQ(requestor.Record(0, 2).iAlpha, 128);
    EXPECT_TRUE(requestor.IsPlayerRequestingAPass(0, 2));
    requestor.TurnGlowOff(0, 2);
    EXPECT_EQ(requestor.Record(0, 2).iAlpha, 0);
    EXPECT_FALSE(requestor.IsPlayerRequestingAPass(0, 2));

    // 64 is a legal alpha, so it is kept, yet the player counts neither in the single query nor in
    // the team's list.
    requestor.SetAlphaForPlayer(0, 2, 64);
    EXPECT_FALSE(requestor.IsPlayerRequestingAPass(0, 2));
    EXPECT_TRUE(requestor.GetPlayersRequestingPass(0).empty());
    // The stored alpha replaces the top byte and the colour stays: 64 is 0x40, so 0xFF123456
    // becomes 0x40123456.
    EXPECT_EQ(requestor.AddAlphaToColForPlayer(0, 2, 0xFF123456u), 0x40123456u);
    // A value outside a byte would make the match's own record unreadable.
    for (int32_t alpha : {256, -1}) {
        requestor.SetAlphaForPlayer(0, 2, alpha);
        // The earlier 64 is still there, so a refused value is neither clamped nor wrapped into a
        // byte.
        EXPECT_EQ(requestor.Record(0, 2).iAlpha, 64) << alpha;
    }
    // One report for each of the two refused values, and none from the valid calls before them.
    ASSERT_EQ(asserts.size(), 2u);
    EXPECT_NE(asserts[0].find("DebugInfo: <CPassRequestor::SetAlphaForPlayer>: invalid alpha value"),
              std::string::npos);
}

TEST_F(PassRequestorTest, APlayerInAnActionCountsHisRequestButRaisesNoArm) {
    PlayerAnim.Inst(0, 4).State = CPlayerAnim::eState_DoingAction;
    // 250 frames take the count past the 200 of the single arm while the action still holds the
    // arms down.
    for (int32_t frame = 0; frame < 250; ++frame) {
        HoldFrame(0, 4);
        ASSERT_FALSE(Left(0, 4) || Right(0, 4)) << frame;
    }
    EXPECT_EQ(requestor.Record(0, 4).iNumFramesRequesting, 250);
    PlayerAnim.Inst(0, 4).State = CPlayerAnim::eState_RunToTargetPos;
    HoldFrame(0, 4);
    // This is frame 251 of the same request. The count ran on during the action, so both arms go
    // up at once, without a single-arm stretch first.
    EXPECT_TRUE(Left(0, 4) && Right(0, 4));
}

// A paused frame is never simulated again: counting or drawing there
// shortened the wave and changed a paused replay.
TEST_F(PassRequestorTest, PausedStepsNeitherCountNorDraw) {
    // Lit but not yet stepped, so the record holds a request with no count and no wave when the
    // pause begins.
    requestor.GlowToRequestAPass(1, 1);
    EXPECT_EQ(Draws([&] {
                  for (int32_t i = 0; i < 5; ++i) requestor.Update(true);
              }),
              0);
    EXPECT_EQ(requestor.Record(1, 1).iNumFramesRequesting, 0);
    EXPECT_EQ(requestor.Record(1, 1).eWaveType, CPassRequestor::eWave_NotChosen);
    EXPECT_FALSE(Left(1, 1) || Right(1, 1));

    SeedForWave(CPassRequestor::eWave_SecondArm);
    // The first step that is not paused starts the waiting request, and only here is the wave
    // drawn.
    EXPECT_EQ(Draws([&] { requestor.Update(); }), 1);
    EXPECT_EQ(Draws([&] {
                  // 300 paused steps would take the count well past 200 if they were counted, and
                  // both arms would then be up.
                  for (int32_t i = 0; i < 300; ++i) requestor.Update(true);
              }),
              0);
    EXPECT_EQ(requestor.Record(1, 1).iNumFramesRequesting, 1);
    // The arm stays up through the pause.
    EXPECT_TRUE(Right(1, 1));
    // The drawn wave was the second arm, so the left one must stay down after the pause.
    EXPECT_FALSE(Left(1, 1));
    requestor.Update();
    // The count goes on from 1 to 2, so the pause neither restarted the request nor added to it.
    EXPECT_EQ(requestor.Record(1, 1).iNumFramesRequesting, 2);
}

// Player 3 is lit before player 0, so the expected list of 0 then 3 cannot come from the order of
// lighting.
TEST_F(PassRequestorTest, RequestersComeInAscendingOrderAndARestartPutsThemAllOut) {
    EXPECT_TRUE(requestor.GetPlayersRequestingPass(0).empty());
    EXPECT_TRUE(requestor.GetPlayersRequestingPass(1).empty());
    requestor.GlowToRequestAPass(1, 3);
    requestor.GlowToRequestAPass(1, 0);
    requestor.GlowToRequestAPass(0, 2);
    // 200 is a valid byte but not the request value. Player 4 must be absent from the list, and
    // the empty assert list at the end shows that storing it was not reported.
    requestor.SetAlphaForPlayer(1, 4, 200);
    EXPECT_EQ(requestor.GetPlayersRequestingPass(1), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(requestor.GetPlayersRequestingPass(0), (std::vector<int32_t>{2}));
    // Clears stored alphas of any value, including the 200 that never was a request.
    requestor.TurnAllGlowsOff();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(requestor.Record(t, p).iAlpha, 0) << t << p;
    EXPECT_TRUE(asserts.empty());
}

// Runs each operation with each bad slot and checks two things: the exact reports, and that all
// ten records are as they were.
TEST_F(PassRequestorTest, AnIndexOutOfRangeIsReportedAndTouchesNothing) {
    using FOp = std::function<void(CPassRequestor&, int32_t, int32_t)>;
    // The two getters carry their own expectation: a bad slot is not requesting, and its colour
    // comes back with a zero alpha, so 0xFF00BF00 turns into 0x0000BF00.
    const struct {
        const char* name;
        FOp op;
    } ops[] = {
        {"GlowToRequestAPass", [](CPassRequestor& r, int32_t t, int32_t p) { r.GlowToRequestAPass(t, p); }},
        {"TurnGlowOff", [](CPassRequestor& r, int32_t t, int32_t p) { r.TurnGlowOff(t, p); }},
        {"IsPlayerRequestingAPass",
         [](CPassRequestor& r, int32_t t, int32_t p) { EXPECT_FALSE(r.IsPlayerRequestingAPass(t, p)); }},
        {"SetAlphaForPlayer", [](CPassRequestor& r, int32_t t, int32_t p) { r.SetAlphaForPlayer(t, p, 128); }},
        {"SetColourForPlayer", [](CPassRequestor& r, int32_t t, int32_t p) { r.SetColourForPlayer(t, p, 1); }},
        {"AddAlphaToColForPlayer", [](CPassRequestor& r, int32_t t,
                                      int32_t p) { EXPECT_EQ(r.AddAlphaToColForPlayer(t, p, 0xFF00BF00u), 0xBF00u); }},
    };
    // The slots sit just outside the ranges. In a team-major row of five per team, (0, 5) would
    // land on (1, 0) and (1, -1) on (0, 4), so a check of the combined index alone would miss
    // them.
    const struct {
        int32_t team, player;
        std::vector<const char*> what;
    } slots[] = {
        {2, 0, {"team"}}, {-1, 4, {"team"}}, {0, 5, {"player"}}, {1, -1, {"player"}}, {3, 7, {"team", "player"}}};
    // A lit record nearby that a stray index must not reach.
    requestor.GlowToRequestAPass(1, 4);
    asserts.clear();
    for (const auto& op : ops)
        for (const auto& s : slots) {
            SCOPED_TRACE(std::string(op.name) + " " + std::to_string(s.team) + "," + std::to_string(s.player));
            asserts.clear();
            op.op(requestor, s.team, s.player);
            // With both indices bad there are two reports, team first, so a bad team must not end
            // the checking early.
            ASSERT_EQ(asserts.size(), s.what.size());
            for (size_t i = 0; i < s.what.size(); ++i) {
                const std::string tail =
                    std::string("DebugInfo: <CPassRequestor::") + op.name + ">: invalid " + s.what[i] + " ID";
                // Only the end of the text is compared, which leaves room for whatever the assert
                // puts in front of the message.
                EXPECT_EQ(asserts[i].substr(asserts[i].size() - tail.size()), tail);
            }
            // SetAlphaForPlayer is called with 128 above, so a write to a wrong record would show
            // up here as a second lit player.
            for (int32_t t = 0; t < 2; ++t)
                for (int32_t p = 0; p < 5; ++p) ASSERT_EQ(requestor.Record(t, p).iAlpha, t == 1 && p == 4 ? 128 : 0);
        }
    asserts.clear();
    // This query takes a team alone and answers a bad one with an empty list and a single report.
    EXPECT_TRUE(requestor.GetPlayersRequestingPass(2).empty());
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_NE(asserts[0].find("<CPassRequestor::GetPlayersRequestingPass>: invalid team ID"), std::string::npos);
}

TEST_F(PassRequestorTest, TheRecordRoundTripsAndPrintsEachDifferenceByPlayer) {
    requestor.GlowToRequestAPass(0, 1);
    requestor.GlowToRequestAPass(1, 4);
    // Two players start their request in the same step, so there are two draws and the seed
    // settles just the first. The expected lines further down therefore take the wave kinds from
    // the record.
    SeedForWave(CPassRequestor::eWave_SecondArm);
    for (int32_t i = 0; i < 7; ++i) requestor.Update();
    // Put out without another Update, so the alpha is 0 while the count and the wave remain. The
    // record has to carry such a half-finished state as it is.
    requestor.TurnGlowOff(1, 4);
    CRobustSnapshot s;
    s.Reset();
    requestor.Write(s);
    // Ten players with three ints each: alpha, frame count and wave kind. The glow billboard
    // pointer is not part of the record.
    EXPECT_EQ(s.NumInts(), 30);
    EXPECT_EQ(s.NumFloats() + s.NumBools(), 0);

    CPassRequestor read;
    // Writing and reading share one snapshot, so the read position goes back to the start before
    // each pass over it.
    s.ResetReadPosition();
    read.Read(s);
    EXPECT_TRUE(s.IsFullyRead());
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            EXPECT_EQ(read.Record(t, p).iAlpha, requestor.Record(t, p).iAlpha);
            EXPECT_EQ(read.Record(t, p).iNumFramesRequesting, requestor.Record(t, p).iNumFramesRequesting);
            EXPECT_EQ(read.Record(t, p).eWaveType, requestor.Record(t, p).eWaveType);
        }
    SCompareLines compare;
    s.ResetReadPosition();
    // Compare consumes the snapshot like Read does, but returns whether all values agree and
    // prints a line for each that does not.
    EXPECT_TRUE(read.Compare(s, "   "));
    EXPECT_TRUE(compare.lines.empty());

    CPassRequestor fresh;
    s.ResetReadPosition();
    EXPECT_FALSE(fresh.Compare(s, "   "));
    // Compare has to read on to the end after a difference, or whatever follows in a larger record
    // would be read from the wrong place.
    EXPECT_TRUE(s.IsFullyRead());
    const std::string wave01 = std::to_string(requestor.Record(0, 1).eWaveType);
    const std::string wave14 = std::to_string(requestor.Record(1, 4).eWaveType);
    // The object's own value stands left and the recorded one right. Player (1, 4) has no alpha
    // line because his glow was put out before writing, so both sides are 0.
    EXPECT_EQ(compare.lines, (std::vector<std::string>{
                                 "   <CPassRequestor> iAlpha[0][1] 0 != 128",
                                 "   <CPassRequestor> iNumFramesRequesting[0][1] 0 != 7",
                                 "   <CPassRequestor> eWaveType[0][1] 2 != " + wave01,
                                 "   <CPassRequestor> iNumFramesRequesting[1][4] 0 != 7",
                                 "   <CPassRequestor> eWaveType[1][4] 2 != " + wave14,
                             }));
}

TEST_F(PassRequestorTest, AStoredValueOutsideItsRangeRefusesTheRecord) {
    const struct {
        const char* what;
        // The position is 3 * (5 * team + player) + field. Index 4 is thus the frame count of
        // player (0, 1), 12 the alpha of (0, 4) and 29 the wave of (1, 4), the last int of all.
        int32_t index; // of the 30 ints, team-major, (alpha, frames, wave) per player
        int32_t value;
    } cases[] = {{"alpha above a byte", 0, 256},
                 {"negative alpha", 12, -1},
                 {"negative frames", 4, -1},
                 {"wave past none chosen", 29, 3},
                 {"negative wave", 2, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRobustSnapshot s;
        s.Reset();
        // All other ints are valid, with 0 for alpha and frames and 2, none chosen, for the wave.
        // The one bad value is then the sole reason to throw.
        for (int32_t i = 0; i < 30; ++i) s.WriteInt(i == c.index ? c.value : i % 3 == 2 ? 2 : 0);
        s.ResetReadPosition();
        EXPECT_THROW(requestor.Read(s), std::runtime_error);
    }
    // The edges themselves are sound.
    CRobustSnapshot s;
    s.Reset();
    for (int32_t i = 0; i < 10; ++i) {
        s.WriteInt(255);
        s.WriteInt(2147483647);
        // Runs through 0, 1 and 2, so each permitted wave kind is read at least once beside the
        // largest alpha and frame count.
        s.WriteInt(i % 3);
    }
    s.ResetReadPosition();
    EXPECT_NO_THROW(requestor.Read(s));
    EXPECT_EQ(requestor.Record(1, 4).iAlpha, 255);
}

// The glow quads of a drawn match on the null device, placed on a skeleton
// of the test's own.
class PassRequestorGlowTest : public PassRequestorTest {
protected:
    void SetUp() override {
        // The base goes first, since the asserts and the animation state must be in place before
        // the requestor is initialised.
        PassRequestorTest::SetUp();
        m_pDevice = std::make_unique<NullEffects>(std::initializer_list<const char*>{"SM2_3D_VertCol_Emis_DiffTex"});
        TextureFiles::WriteTGA("Assets/Texture/Game/General/PlayerGlow.tga", 4, 4);
        QvGraph9.BeginScene();
        QvCameraInst* camera = nullptr;
        ASSERT_TRUE(QvCamera.CreateInst(camera, "Main"));
        QvCamera.SetCurrentInst(camera);
        // Other billboard types may exist already, so the tests compare with this count instead of
        // expecting an absolute number.
        m_iTypesBefore = QvBillBoard.m_iTypeCount;
        // Comes last because the glows need the device, the effect and the texture file prepared
        // above.
        ASSERT_TRUE(requestor.Init());
    }
    void TearDown() override {
        // Runs even after a test that has called Release itself, so a second Release must do no
        // harm.
        requestor.Release();
        // Null unless the test called PoseSkeleton.
        if (m_pSkel) {
            // The player's own skeleton goes back before the posed one is released, or the shared
            // animation instance would be left pointing at freed bones.
            PlayerAnim.Inst(0, 1).AnimInst->m_pSkelInst = m_pSavedSkel;
            m_pSkel->Release();
            m_pSkelType->Release();
        }
        QvCamera.SetCurrentInst(nullptr);
        QvCamera.ReleaseAllInsts();
        QvTexture.ReleaseAllTypes();
        QvGraph9.EndScene();
        // The device goes after the textures, cameras and billboards that were made on it.
        m_pDevice.reset();
        PassRequestorTest::TearDown();
    }
    // Player (0, 1) stands on a skeleton whose bone b sits 10 b along x,
    // bone 6 turned a quarter about z, the whole at (1000, 2000, 30).
    void PoseSkeleton() {
        ASSERT_TRUE(QvSkel.CreateType(m_pSkelType, "PassRequestorTest", 23));
        ASSERT_TRUE(m_pSkelType->CreateInst(m_pSkel, "PassRequestorTest"));
        for (int32_t b = 0; b < 23; ++b) {
            QvMat4& m = m_pSkel->m_pBones[b].m_BoneMatrix;
            QvMat4Identity(m);
            // Row 3 holds the translation, as these matrices multiply row vectors.
            m.m[3][0] = 10.0f * (float)b;
        }
        QvMat4& turned = m_pSkel->m_pBones[6].m_BoneMatrix;
        // With these two rows a local offset (x, y) becomes (-y, x). A local (70, 0) on bone 6
        // therefore points along y and ends at (1060, 2070) in the world.
        turned.m[0][0] = 0.0f, turned.m[0][1] = 1.0f;
        turned.m[1][0] = -1.0f, turned.m[1][1] = 0.0f;
        QvMat4Identity(m_pSkel->m_WorldMatrix);
        m_pSkel->m_WorldMatrix.m[3][0] = 1000.0f;
        m_pSkel->m_WorldMatrix.m[3][1] = 2000.0f;
        m_pSkel->m_WorldMatrix.m[3][2] = 30.0f;
        m_pSavedSkel = PlayerAnim.Inst(0, 1).AnimInst->m_pSkelInst;
        PlayerAnim.Inst(0, 1).AnimInst->m_pSkelInst = m_pSkel;
    }
    static Platform::Graphics::NullDevice* Null() { return Platform::Graphics::NullDevice::Current(); }

    TestSupport::ScratchDir m_Dir;
    std::unique_ptr<NullEffects> m_pDevice;
    int32_t m_iTypesBefore = 0;
    QvSkelType* m_pSkelType = nullptr;
    QvSkelInst* m_pSkel = nullptr;
    QvSkelInst* m_pSavedSkel = nullptr;
};

TEST_F(PassRequestorGlowTest, EachPlayerHasFortySquareQuadsOfTheGlowTextureAndEffect) {
    // One billboard type per player, two teams of five.
    EXPECT_EQ(QvBillBoard.m_iTypeCount - m_iTypesBefore, 10);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const QvBillBoardType* glow = requestor.Record(t, p).pGlow;
            ASSERT_NE(glow, nullptr);
            EXPECT_STREQ(glow->m_szName, "PassRequestor");
            EXPECT_EQ(glow->m_iCapacity, 40);
            EXPECT_EQ(glow->m_iActive, 40);
            ASSERT_NE(glow->m_pEffect, nullptr);
            EXPECT_STREQ(glow->m_pEffect->m_szName, "SM2_3D_VertCol_Emis_DiffTex");
            ASSERT_NE(glow->m_pTexture, nullptr);
            EXPECT_STREQ(glow->m_pTexture->m_szName, "Game/General/PlayerGlow");
            // The last board stands for all forty, since an Init that stopped short would leave
            // this one unset.
            const QvBoard& q = glow->m_pBoards[39];
            // Corners 0 and 2 are opposite, so -32 and 32 make a square of 64 around the centre.
            EXPECT_EQ(q.m_aCorners[0].m_vOffset, (QvVec3{-32, -32, 0}));
            EXPECT_EQ(q.m_aCorners[2].m_vOffset, (QvVec3{32, 32, 0}));
            // Adding the two texture coordinates checks a corner in one line: (0, 0) gives 0 and
            // (1, 1) gives 2.
            EXPECT_EQ(q.m_aCorners[0].m_vTex.x + q.m_aCorners[0].m_vTex.y, 0.0f);
            EXPECT_EQ(q.m_aCorners[2].m_vTex.x + q.m_aCorners[2].m_vTex.y, 2.0f);
        }
    requestor.Release();
    EXPECT_EQ(QvBillBoard.m_iTypeCount, m_iTypesBefore);
    EXPECT_EQ(requestor.Record(1, 4).pGlow, nullptr);
}

// Covers the colour, which is written when the glow is lit, the places, which Update sets, and the
// draw itself.
TEST_F(PassRequestorGlowTest, ALitGlowIsGreenSitsOnTheBonesAndIsDrawnWithoutTheDepthTest) {
    PoseSkeleton();
    requestor.GlowToRequestAPass(0, 1);
    const QvBillBoardType* glow = requestor.Record(0, 1).pGlow;
    // Checked before any Update: lighting alone recolours all four corners of the 40 boards. The
    // top byte 0x80 is the request's alpha of 128.
    for (int32_t q = 0; q < 40; ++q)
        for (const QvBoardCorner& c : glow->m_pBoards[q].m_aCorners) ASSERT_EQ(c.m_uColour, 0x8000BF00u) << q;
    EXPECT_EQ(requestor.Record(0, 2).pGlow->m_pBoards[0].m_aCorners[0].m_uColour, 0u);

    // Moves the boards onto the posed bones; the first 23 sit on the bone origins and the other 17
    // at offsets in a bone's own frame.
    requestor.Update();
    const struct {
        int32_t quad;
        QvVec3 at;
    } places[] = {
        {0, {1000, 2000, 30}},  {6, {1060, 2000, 30}},  {22, {1220, 2000, 30}}, // bone origins
        {23, {1060, 2070, 30}}, {25, {1060, 2060, 50}}, {30, {1085, 2060, 30}}, // on the turned bone 6
        {36, {1175, 2000, 30}}, {39, {1225, 2000, 30}}, // bones 15 and 20
    };
    for (const auto& c : places) {
        const QvVec3& at = glow->m_pBoards[c.quad].m_vCentre;
        EXPECT_NEAR(at.x, c.at.x, 1e-3f) << c.quad;
        EXPECT_NEAR(at.y, c.at.y, 1e-3f) << c.quad;
        EXPECT_NEAR(at.z, c.at.z, 1e-3f) << c.quad;
    }

    using namespace Platform::Graphics;
    Null()->ClearDraws();
    requestor.Render();
    ASSERT_EQ(Null()->Draws().size(), 1u) << "only the lit player's glow";
    // Forty quads of two triangles each, all in one draw call.
    EXPECT_EQ(Null()->Draws()[0].Call.uPrimitiveCount, 80u);
    // The state is the one recorded with the draw; the next line checks that Render has turned the
    // depth test on again afterwards.
    EXPECT_EQ(Null()->Draws()[0].RenderStates[RS_ZENABLE], 0u);
    EXPECT_TRUE(QvGraph9.GetZEnable());
}

// A whole headless match: the game controller lights the glow of its human
// slot, the AI's seams answer from it, the record carries it and a restart
// puts it out.
class PassRequestorMatchTest : public MatchFixture {};

TEST_F(PassRequestorMatchTest, TheControllerLightsTheRequestOnlyWhileATeamMateHasTheBall) {
    StartInFirstHalf();
    ASSERT_TRUE(MultiHumanControl.IsControlled(0, 4));
    // The singleton, because that is the object the game controller lights and the AI's seams ask.
    CPassRequestor& requestor = CPassRequestor::Instance();
    // The released button comes straight after the lit case, so the controller has to put out a
    // glow that was really on. The remaining cases keep the button down and vary only who has the
    // ball.
    const struct {
        const char* what;
        int32_t team, player; // with the ball
        bool pressed, lit;
    } cases[] = {
        {"team-mate on the ball", 0, 2, true, true}, {"button up", 0, 2, false, false},
        {"on the ball himself", 0, 4, true, false},  {"an opponent on the ball", 1, 2, true, false},
        {"nobody on the ball", 0, -1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerAction.m_iTeamWithBall = c.team;
        PlayerAction.SetPlayerWithBall(c.player);
        MultiHumanControl.SetIsRequestPassPressed(0, 4, c.pressed);
        GameController.Update();
        EXPECT_EQ(requestor.IsPlayerRequestingAPass(0, 4), c.lit);
        // The rules' condition on the team-mate asks through its seam.
        EXPECT_EQ(CIsPlayerRequestingAPass::GetInstance().Evaluate({CParam_TeamMate::GetConstant(4)}, 0), c.lit);
        // The same slot number on the other team, which catches a query that ignores the team.
        EXPECT_FALSE(CIsPlayerRequestingAPass::GetInstance().Evaluate({CParam_TeamMate::GetConstant(4)}, 1));
        EXPECT_EQ(AIActionNeighbours.IsPlayerRequestingAPass(0, 4), c.lit);
        EXPECT_EQ(PlaySkillNeighbours.IsPlayerRequestingAPass(0, 4), c.lit);
        // Filled with -1 so that an entry the call does not write can be told from player 0.
        int32_t players[5] = {-1, -1, -1, -1, -1};
        EXPECT_EQ(PlaySkillNeighbours.GetPlayersRequestingPass(0, players), c.lit ? 1 : 0);
        EXPECT_EQ(players[0], c.lit ? 4 : -1);
        EXPECT_EQ(PlaySkillNeighbours.GetPlayersRequestingPass(1, players), 0);
    }

    // Lit, recorded, put out and restored with the record.
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.SetPlayerWithBall(2);
    MultiHumanControl.SetIsRequestPassPressed(0, 4, true);
    GameController.Update();
    // Takes the count to 1, so the record holds a running request and not just a lit glow.
    requestor.Update();
    SSnapShot record;
    TakeSnapShot(record);
    requestor.TurnGlowOff(0, 4);
    // Clears the count as well as the glow, so both values checked below can only come from the
    // restored record.
    requestor.Update();
    ASSERT_TRUE(RestoreSnapShot(record));
    EXPECT_TRUE(requestor.IsPlayerRequestingAPass(0, 4));
    EXPECT_EQ(requestor.Record(0, 4).iNumFramesRequesting, 1);

    // A restart's set play puts every lit glow out.
    GamePlayState.SetState(eGamePlay_KickOff);
    // The request is still lit from the restored record, so the set play has something to put out.
    RestartPlays.StartPlay();
    EXPECT_FALSE(requestor.IsPlayerRequestingAPass(0, 4));
    EXPECT_EQ(iAsserts, 0);
}

} // namespace
