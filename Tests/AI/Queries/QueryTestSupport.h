#pragma once
// A small match situation for asking queries: the pitch at full size in the
// first half, every footballer placed well apart and standing still, the
// ball free at the centre with its future path at rest, nobody fouled or
// controlled, the parameter constants built. Every slot sits out of the
// solvers' opponent searches until a test lets some opponents take part.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/Queries/QueryConventions.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/Solvers/KeeperSolverNeighbours.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/RandomDraws.h"

namespace QueryTest {

// Where the fixture puts each footballer: a grid well apart, no two within
// 1000 of each other, none near the centre.
inline QvVec3 HomeSpot(int32_t team, int32_t player) {
    return {-4000.0f + 2000.0f * (float)player, team == 0 ? -2500.0f : 2500.0f, 0.0f};
}

class QueryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Pitch.SetDimensions(1.0f);
        Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
        CreateParameterInstances();
        CZentroAI::GetInstance();
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                Place(t, p, HomeSpot(t, p));
                PlayerAnim.Inst(t, p).Vel() = {0.0f, 0.0f, 0.0f};
                Face(t, p, {1.0f, 0.0f, 0.0f});
                MultiHumanControl.SetIsControlled(t, p, false);
                ZentroAI.GetPlayer(t, p).SetCurrentRole(eRole_None);
            }
        PlaceBall({0.0f, 0.0f, 0.0f});
        Ball.SetAnimated(false);
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.m_iPlayerWithBall = -1;
        PlayerAction.m_iActionPlayer = -1;
        BallPossession.m_iNumFramesBallCurrentlyInPossession = 0;
        Foul.Reset();
        CBlackboard::GetInstance().Reset();
        GamePlayState.SetState(eGamePlay_InPlay);
        GameRules.IPU = 0;
        SetSlotsActive(false);
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        Ball.m_fSpeed = 0.0f;
        InterceptSolver.Reset();
        s_StrategicPositions.clear();
        AINeighbours.GetStrategicPosition = [](int32_t team, int32_t player) {
            for (const auto& e : s_StrategicPositions)
                if (e.Team == team && e.Player == player) return e.Pos;
            return HomeSpot(team, player);
        };
    }
    void TearDown() override {
        SetSlotsActive(false);
        InterceptSolver.Reset();
        KeeperSolverNeighbours.ReleaseBallOutsideArea = nullptr;
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) MultiHumanControl.SetIsControlled(t, p, false);
        AINeighbours.GetStrategicPosition = nullptr;
        QueryNeighbours.HoldsPowerUp = nullptr;
        QueryNeighbours.IsPlayerRequestingAPass = nullptr;
        QueryNeighbours.IsPlayerInOffsidePosition = nullptr;
        Foul.Reset();
        Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
    }

    static void Place(int32_t team, int32_t player, const QvVec3& pos) { PlayerAnim.Inst(team, player).Pos() = pos; }
    static void Move(int32_t team, int32_t player, const QvVec3& velocity) {
        PlayerAnim.Inst(team, player).Vel() = velocity;
    }
    // Faces along the direction in the pitch plane.
    static void Face(int32_t team, int32_t player, const QvVec3& dir) {
        PlayerAnim.Inst(team, player).CurrentFacingAngle = QvAtan2(dir.x, -dir.y);
    }
    // The ball at rest there, its whole future path with it.
    static void PlaceBall(const QvVec3& pos) {
        Ball.SetPos(pos);
        for (QvVec3& f : Ball.m_FuturePath) f = pos;
    }
    static void GiveBall(int32_t team, int32_t player) {
        PlayerAction.m_iTeamWithBall = team;
        PlayerAction.m_iPlayerWithBall = player;
        PlayerAction.m_iActionPlayer = player;
    }
    static void SetStrategicPosition(int32_t team, int32_t player, const QvVec3& pos) {
        s_StrategicPositions.push_back({team, player, pos});
    }

    static void SetSlotsActive(bool active) {
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) PlayerSlot(t, p).IsActive = active;
    }
    // Only these opponents of the team take part, the other team's players
    // from 4 down standing there; the rest of that team sits out.
    static void Opponents(int32_t team, const std::vector<QvVec3>& at) {
        const int32_t other = 1 - team;
        for (int32_t p = 0; p < 5; ++p) PlayerSlot(other, p).IsActive = false;
        int32_t p = 4;
        for (const QvVec3& pos : at) {
            Place(other, p, pos);
            PlayerSlot(other, p).IsActive = true;
            --p;
        }
    }
    // The intercept solver's answers as its update leaves them: each team's
    // keeper reaches the ball in that many frames, his team-mates later.
    static void SetFramesToBall(int32_t team0, int32_t team1) {
        InterceptSolver.Reset();
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p)
                InterceptSolver.StoreIntercept(t, p, BallPosition(), (t == 0 ? team0 : team1) + 10 * p);
        InterceptSolver.UpdateFastestPlayers();
    }
    static QvVec3 BallPosition() { return Ball.GetPos(); }

    static CParameter* Dir(int32_t k) { return CParam_Direction::GetConstant(k); }
    static CParameter* Mate(int32_t k) { return CParam_TeamMate::GetConstant(k); }
    static CParameter* Opp(int32_t k) { return CParam_Opponent::GetConstant(k); }
    static CParameter* Role(int32_t k) { return CParam_Role::GetConstant(k); }

    template <class TQuery>
    static bool Ask(std::initializer_list<CParameter*> parameters, int32_t team) {
        return TQuery::GetInstance().Evaluate(CParameterList(parameters), team);
    }

    struct SStrategic {
        int32_t Team;
        int32_t Player;
        QvVec3 Pos;
    };
    static inline std::vector<SStrategic> s_StrategicPositions;
};

} // namespace QueryTest
