#pragma once
// The kick executors' scene on the generated clips: team 0's player 1 at the
// centre facing -y, played by the AI, with a fresh aim widget, kick bar,
// input and blackboard, the ball given, free at his feet or flying to his
// foot; and what the kick stored and reported.
#include <gtest/gtest.h>

#include <cstdint>

#include "AI/KickLookupTable/KickLookupTable.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/InputDevice.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Player/ClipsScene.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/BicycleKick.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace KickSceneSupport {

constexpr float c_fDeg = QvPi / 180.0f;

// Draws n numbers from the engine generator as from seed and gives the
// state it ends in.
inline uint32_t SeedAfterDraws(uint32_t seed, int32_t n) {
    const uint32_t saved = RndSeed;
    RndSeed = seed;
    for (int32_t i = 0; i < n; ++i) QvRndInt(2);
    const uint32_t after = RndSeed;
    RndSeed = saved;
    return after;
}

class KickScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_bLoaded = ClipsScene::Load();
        CKickLookupTable::GetInstance().Build();
    }
    static void TearDownTestSuite() { ClipsScene::Release(); }

    void SetUp() override {
        ASSERT_TRUE(s_bLoaded);
        SetGameAssertSink([](const char*, void* self) { ++static_cast<KickScene*>(self)->iAsserts; }, this);
        ClipsScene::Reset();
        PlayerActionNeighbours = SPlayerActionNeighbours();
        PlayerActionNeighbours.SetLastKicker = [](int32_t t, int32_t p) { KickBall.SetLastKicker(t, p); };
        GameControlNeighbours = SGameControlNeighbours();
        ZentroAI.ResetToStartUp();
        ZentroAI.SetPlayerToBeAIControlled(0, 1);
        AimWidget.Reset();
        InputDevice.ResetAll();
        KickBar.Reset();
        KickBall.Reset();
        CBlackboard::GetInstance().Reset();
        PlayerAnim.SetFacingAngle(0, 1, 0.0f); // faces -y
        RndSeed = 12345;
    }
    void TearDown() override {
        PlayerActionNeighbours = SPlayerActionNeighbours();
        GameControlNeighbours = SGameControlNeighbours();
        ZentroAI.ResetToStartUp();
        SetGameAssertSink(nullptr, nullptr);
    }

    static void GiveBall() {
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.SetActionPlayer(1);
        PlayerAction.SetPlayerWithBall(1);
        Ball.SetPos(PlayerAnim.Pos(0, 1) + QvVec3{0.0f, -30.0f, 24.0f});
        Ball.UpdateFuturePath();
    }
    // A ball lying free just in front of him.
    static void FreeBall() {
        Ball.SetPos({0.0f, -40.0f, 24.0f});
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        Ball.UpdateFuturePath();
    }
    static void Human() { ZentroAI.ExorciseAIFromPlayer(0, 1); }
    // A flying ball whose whole path passes his kicking foot.
    static void BallMeetsBicycleKick() {
        const QvVec3 foot = CBicycleKick::ContactWorldPos(0, 1);
        Ball.SetPos(foot + QvVec3{0.0f, -300.0f, 100.0f});
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        Ball.SetAnimated(false);
        for (QvVec3& e : Ball.m_FuturePath) e = foot;
    }

    // Steps as the match does until the contact frame has been updated; the
    // frames stepped, or -1 when the clip never met the ball.
    static int32_t StepToContact() {
        for (int32_t frame = 1; frame <= 60; ++frame) {
            PlayerAnim.Update();
            PlayerAnim.UpdateAnimatedBall();
            const bool contact = PlayerAnim.IsAtBallContactFrame(0, 1);
            PlayerAction.Update();
            if (contact) return frame;
        }
        return -1;
    }

    static CBlackboard& Board() { return CBlackboard::GetInstance(); }
    static const CPlayerAction::SKickParams& Kick() { return PlayerAction.m_aKickParams[0][1]; }

    static inline bool s_bLoaded = false;
    int iAsserts = 0;
};

} // namespace KickSceneSupport
