#pragma once
// The keeper cases' scene on the generated clips: team 0's keeper active in
// his own penalty area facing up the pitch, the keeper actions' seams filled
// as the match fills them (touches and last kickers counted), the top
// goalkeeper level, and a ball whose predicted path the case writes.
#include <gtest/gtest.h>

#include <vector>

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "Game/Game/KeeperActionSeams.h"
#include "KeeperAction/Dive.h"
#include "KeeperAction/KeeperActionNeighbours.h"
#include "Player/PlayerAction/ActionScene.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/KeeperInHands.h"
#include "TestSupport/RandomDraws.h"

struct SKeeperCalls {
    int32_t iTouches = 0;
    std::vector<std::pair<int32_t, int32_t>> LastKickers;
};
inline SKeeperCalls g_KeeperCalls;

class KeeperScene : public ActionScene {
protected:
    void SetUp() override {
        ActionScene::SetUp();
        FillKeeperActionSeams();
        g_KeeperCalls = {};
        KeeperActionNeighbours.NotifyBallTouched = [](int32_t, int32_t) { ++g_KeeperCalls.iTouches; };
        PlayerActionNeighbours.SetLastKicker = [](int32_t t, int32_t p) { g_KeeperCalls.LastKickers.push_back({t, p}); };
        GoalkeeperLevels.BuildLevels();
        GoalkeeperLevels.SetLevel(2);
        Dive.Reset();
        BallAnim.ClearOffsets();
        Players[0][1].IsActive = false;
        ClipsScene::Place(0, 1, {0.0f, 3000.0f, 0.0f});
        KeeperAt(KeeperSpot(), 0.0f);
        RndSeed = 4242;
    }
    void TearDown() override {
        KeeperActionNeighbours = SKeeperActionNeighbours();
        GoalkeeperLevels.BuildLevels();
        ActionScene::TearDown();
    }

    // 250 in front of team 0's goal line, on the goal's centre line.
    static QvVec3 KeeperSpot() {
        const QvVec3 goal = Pitch.GetGoalCentre(0);
        return {goal.x + (goal.x < 0.0f ? 250.0f : -250.0f), goal.y, 0.0f};
    }
    // The keeper there, facing up the pitch turned by the angle.
    static void KeeperAt(const QvVec3& pos, float turn) {
        const QvVec3 goal = Pitch.GetGoalCentre(0);
        Stand(0, 0, pos, FacingAngleTowards(goal, {0.0f, goal.y, 0.0f}) + turn);
        RefreshBody();
    }
    // The keeper's skeleton matrix as the animation step leaves it.
    static void RefreshBody() {
        QvAnimInst& a = *PlayerAnim.Inst(0, 0).AnimInst;
        QvQuatRotationAxis(a.m_qRot, {0.0f, 0.0f, 1.0f}, PlayerAnim.Inst(0, 0).CurrentFacingAngle);
        a.UpdateSkelMatrix();
    }
    // A loose ball in play that will be at the point on every future frame.
    static void BallWillBeAt(const QvVec3& at, float speed = 20.0f) {
        Ball.SetAnimated(false);
        Ball.SetPos(at);
        for (QvVec3& f : Ball.m_FuturePath) f = at;
        Ball.m_vVel = {speed, 0.0f, 0.0f};
        Ball.m_fSpeed = speed;
        Ball.m_fCurve = 0.0f;
    }
    // The keeper plays the row from its contact frame: this step meets the
    // ball.
    static void AtContactOf(int32_t row) {
        PlayClip(0, 0, row);
        PlayerAnim.Inst(0, 0).AnimInst->m_fFrame = PlayerAnim.ContactFrame(row);
        RefreshBody();
    }
    static QvVec3 HandsNow() {
        QvVec3 h = PlayerAnim.Pos(0, 0);
        PlayerAnim.Inst(0, 0).AnimInst->GetAuxiliaryWorldPos(h, 0);
        return h;
    }
    static void KeeperHolds() { KeeperInHands::PutBallInHands(0); }
    static bool InAction() { return PlayerAnim.State(0, 0) == CPlayerAnim::eState_DoingAction; }
    // The row queued or playing.
    static int32_t QueuedRow() { return KeeperInHands::QueuedRow(0); }
    // One match step of the keeper: the bodies, the animated ball and the
    // keeper actions.
    static void KeeperStep() {
        PlayerAnim.Update();
        PlayerAnim.UpdateAnimatedBall();
        PlayerAction.UpdateKeeperActions();
        ++FrameNumber;
    }
    static int Draws(uint32_t from) { return RandomDraws::DrawsBetween(from, RndSeed); }
    // The save level's parry chance, which no level of the rules has at 0.
    static void SetParryChance(float chance) {
        const_cast<CGoalkeeperLevels::SLevel&>(GoalkeeperLevels.Level(2)).m_fParryChance = chance;
    }
};
