#pragma once
// The scene the receive, dribble and tackle cases start from, on the
// generated clips: the ball in play at the origin, team 0's player 1 active
// at the centre facing -y, everybody else far off, no human, no foul, and the
// action neighbours empty.
#include <gtest/gtest.h>

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Player/ClipsScene.h"
#include "Player/PlayerAction/TackleResolver.h"
#include "Player/PlayerActionNeighbours.h"
#include "QvSystem/QvAnim/QvAnim.h"

class ActionScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_bLoaded = ClipsScene::Load(); }
    static void TearDownTestSuite() { ClipsScene::Release(); }
    void SetUp() override {
        ASSERT_TRUE(s_bLoaded);
        SetGameAssertSink([](const char*, void* self) { ++static_cast<ActionScene*>(self)->iAsserts; }, this);
        ClipsScene::Reset();
        PlayerActionNeighbours = SPlayerActionNeighbours();
        MultiHumanControl.ResetAllPlayerControllers(true);
        InputDevice.ResetAll();
        BallPossession.Reset();
        Foul.Reset();
        TackleResolver.Reset();
        FrameNumber = 1000;
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p)
                ClipsScene::Place(t, p, {-4000.0f + 800.0f * (float)(t * 5 + p), 3000.0f, 0.0f});
        ClipsScene::Place(0, 1, {0.0f, 0.0f, 0.0f});
        PlayerAnim.SetFacingAngle(0, 1, 0.0f); // faces -y
        Ball.SetPos({0.0f, -3000.0f, 24.0f});
    }
    void TearDown() override {
        PlayerActionNeighbours = SPlayerActionNeighbours();
        PlayerNeighbours = SPlayerNeighbours();
        MultiHumanControl.ResetAllPlayerControllers(true);
        InputDevice.ResetAll();
        FrameNumber = 0;
        SetGameAssertSink(nullptr, nullptr);
    }

    // Puts the player there facing the angle, active.
    static void Stand(int32_t t, int32_t p, const QvVec3& pos, float facing) {
        Players[t][p].IsActive = true;
        ClipsScene::Place(t, p, pos);
        PlayerAnim.SetFacingAngle(t, p, facing);
    }
    static void GiveBall(int32_t t, int32_t p) {
        PlayerAction.m_iTeamWithBall = t;
        PlayerAction.SetActionPlayer(p);
        PlayerAction.SetPlayerWithBall(p);
        Ball.SetAnimated(true);
    }
    // The clip plays from now, as if the action had started a while ago.
    static void PlayClip(int32_t t, int32_t p, int32_t row) {
        PlayerAnim.Inst(t, p).AnimInst->SetAnimType(PlayerAnim.GetAnimType(row));
        PlayerAnim.Inst(t, p).AnimInst->m_fFrame = 0.0f;
        PlayerAnim.SetState_DoingAction(t, p);
    }
    // One match step of what the actions see: the resolver, the bodies,
    // the ball and the action updates.
    static void Step() {
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p)
                if (Players[t][p].IsActive) TackleResolver.UpdatePlayer(t, p);
        PlayerAnim.Update();
        PlayerAnim.UpdateAnimatedBall();
        PlayerAction.Update();
        ++FrameNumber;
    }

    static bool s_bLoaded;
    int iAsserts = 0;
};

inline bool ActionScene::s_bLoaded = false;
