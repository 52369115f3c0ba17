#pragma once
// A pitch of full size in the first half (team 0 attacks +x), all ten
// footballers active and AI-controlled, parked where they take no part, and
// a loose ball at rest on the centre spot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/Solvers/KeeperSolverNeighbours.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

class CSolverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Pitch.SetDimensions(1.0f);
        Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                PlayerSlot(t, p).IsActive = true;
                MultiHumanControl.SetIsControlled(t, p, false);
                Place(t, p, -4000.0f + 100.0f * p, 3000.0f * (t == 0 ? 1.0f : -1.0f));
                PlayerAnim.Inst(t, p).CurrentFacingAngle = 0.0f;
            }
        PlayerAction.m_iTeamWithBall = -1;
        PlayerAction.m_iPlayerWithBall = -1;
        Ball.Reset();
        Ball.SetPos({0.0f, 0.0f, 0.0f});
        GamePlayState.SetState(eGamePlay_InPlay);
        GameRules.IPU = 0;
        KeeperSolverNeighbours.IsGoalShieldUp = nullptr;
        KeeperSolverNeighbours.ReleaseBallOutsideArea = nullptr;
        SetGameAssertSink([](const char* text, void* c) { static_cast<std::vector<std::string>*>(c)->push_back(text); },
                          &m_Asserts);
    }
    void TearDown() override {
        SetGameAssertSink(nullptr, nullptr);
        KeeperSolverNeighbours.IsGoalShieldUp = nullptr;
        KeeperSolverNeighbours.ReleaseBallOutsideArea = nullptr;
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                PlayerSlot(t, p).IsActive = false;
                MultiHumanControl.SetIsControlled(t, p, false);
            }
        Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
    }
    static void Place(int32_t t, int32_t p, float x, float y) { PlayerAnim.Inst(t, p).Pos() = {x, y, 0.0f}; }
    // The goal line x of the goal the team defends.
    static float GoalLineX(int32_t team) { return Pitch.GetGoalMouthBottomCorner(team).x; }

    std::vector<std::string> m_Asserts;
};
