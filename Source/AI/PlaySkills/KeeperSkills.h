#pragma once
// The keeper's save, pick-up and ball-behind-the-defence skills (types 18,
// 12, 27): states of the tend-goal skill, which alone hands them out and
// replaces them; none finishes by itself.
#include <cstdint>

#include "AI/Skills/Skill.h"

// The ball is on its way to goal: stand where its path passes the keeper,
// start a save in time, and tackle an attacker who brings the ball in.
class CSkillGK_SaveBall : public TSkill<CSkillGK_SaveBall, eSkillGK_SaveBall> {
public:
    static constexpr float c_fTackleRange = 457.2f; // 5 yards
    static constexpr float c_fTackleReach = 300.0f;
    static constexpr float c_fSavePointSettled = 365.76f; // 4 yards
    static constexpr int32_t c_iStraightPathFrames = 50;
    static constexpr int32_t c_iCurveSegmentFrames = 10;
    static constexpr int32_t c_iFirstCurveSegment = 1;
    static constexpr int32_t c_iLastCurveSegment = 81;
    // The frame read back from a record: none, or up to past the path.
    static constexpr int32_t c_iLastReachableFrame = 101;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    // A team, player or frame out of range refuses the record.
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "Skill_SaveBall"; }
    void RenderDebugInfo(CTeamPlayer* player) override;

    // The point of the ball's path nearest the keeper (z 0).
    static QvVec3 ObstructionPoint(const QvVec3& keeper);
    // P projected onto the line from A to B (all in the pitch plane).
    static QvVec3 ProjectOntoPath(const QvVec3& a, const QvVec3& b, const QvVec3& p);

    const QvVec3& GetObstructionPoint() const { return m_vObstructionPoint; }
    const char* GetStateText() const { return m_szStateText; }

    int32_t m_iFirstFutureFrameBallCanBeInterceptedByGK = -1;
    QvVec3 m_vFirstFuturePosBallCanBeInterceptedByGK{0.0f, 0.0f, 0.0f};
    bool m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated = false;
    int32_t m_iLastTeamTouchedBall = -1;
    int32_t m_iLastPlayerTouchedBall = -1;
    bool m_bLastBallState = false;

private:
    void TackleOrApproach(CTeamPlayer* player, int32_t ownerTeam, int32_t owner);
    void Position(CTeamPlayer* player);

    // Not in the record: worked out afresh every frame it is used.
    QvVec3 m_vObstructionPoint{0.0f, 0.0f, 0.0f};
    const char* m_szStateText = "";
};

// With the ball at his feet the keeper picks it up inside his area, or walks
// back into it.
class CSkillGK_PickUpBall : public TPlainSkill<CSkillGK_PickUpBall, eSkillGK_PickUpBall, false> {
public:
    void Update(CTeamPlayer* player) override;
    const char* GetName() const override { return "SkillGK_PickUpBall"; }
};

// An attacker runs through behind the defence: come off the line to narrow
// the angle, and go for the ball once it is close.
class CSkillGK_AnimatedBallBehindDefense
    : public TSkill<CSkillGK_AnimatedBallBehindDefense, eSkillGK_AnimatedBallBehindDefense> {
public:
    static constexpr float c_fRedrawChance = 0.007f;
    static constexpr float c_fMinMoveUpFraction = 0.5f;
    static constexpr float c_fMaxMoveUpFraction = 0.9f;
    static constexpr float c_fInterceptDistance = 914.4f; // 10 yards
    static constexpr float c_fBehindDeepestOpponent = 182.88f;
    static constexpr float c_fMinLimit = 182.88f; // 2 yards
    static constexpr float c_fMaxLimit = 1371.6f; // 15 yards
    static constexpr float c_fMinMoveUp = 91.44f;

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "CSkillGK_AnimatedBallBehindDefense"; }
    void RenderDebugInfo(CTeamPlayer* player) override;

    // Where the team's keeper narrows the angle: towards the ball, never
    // beyond two yards short of the deepest attacker's depth.
    QvVec3 NarrowingTarget(int32_t team) const;

    float m_fDistToMoveUpLineWhenNarrowingAngle = 0.0f;
    float m_fAlwaysInterceptDistance = 0.0f;
    float m_fJiggleOffset = 0.5f;

private:
    void DrawDistances();

    bool m_bIntercepting = false; // the state text; not in the record
};

// A prototype of the class of the type (default constructor); null for a
// type of another group.
ISkill* NewKeeperSkill(int32_t type);
