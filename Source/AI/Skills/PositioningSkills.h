#pragma once
// The skills that move a player to a place or keep him where he is, without
// kicking. None moves the player itself: each sets targets on his steering
// and runs one of its movement steps, or turns him.
#include <string>

#include "AI/Skills/Skill.h"

class CSteering;

// The default skill of every outfield player: stand and watch the ball.
class CSkill_WaitAndTrackBall : public TPlainSkill<CSkill_WaitAndTrackBall, eSkill_WaitAndTrackBall, true> {
public:
    void Update(CTeamPlayer* player) override;
    const char* GetName() const override { return "WaitAndTrackBall"; }
};

class CSkill_MoveToStrategicPosition
    : public TPlainSkill<CSkill_MoveToStrategicPosition, eSkill_MoveToStrategicPosition, true> {
public:
    void Start(CTeamPlayer*) override { m_bIsFinished = true; }
    void Update(CTeamPlayer* player) override;
    const char* GetName() const override { return "MoveToStratPos"; }
    void RenderDebugInfo(CTeamPlayer* player) override;
};

// Runs to a target (facing the ball, or upfield with the ball): interruptable
// within two yards, finished within 30.
template <class Derived, int32_t Type>
class TMoveToTargetSkill : public TTargetSkill<Derived, Type> {
public:
    void Reset() override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer* player) override;
    const char* GetName() const override { return "MoveToPos"; }
};

class CSkill_MoveToPosition : public TMoveToTargetSkill<CSkill_MoveToPosition, eSkill_MoveToPosition> {};
// With the ball he dribbles straight at the target.
class CSkill_DribbleToPosition : public TMoveToTargetSkill<CSkill_DribbleToPosition, eSkill_DribbleToPosition> {};

class CSkill_MoveToRandomPitchPosition
    : public TSkill<CSkill_MoveToRandomPitchPosition, eSkill_MoveToRandomPitchPosition> {
public:
    // Draws for a destination five yards clear of every person playing.
    static constexpr int32_t c_iMaxDestinationDraws = 50;
    static constexpr float c_fClearOfHumansSq = 209031.84f; // 5 yards

    void Reset() override;
    // The target is not in the record.
    void Write(CRobustSnapshot& snapshot) override { WriteBase(snapshot); }
    void Read(CRobustSnapshot& snapshot) override { ReadBase(snapshot); }
    bool Compare(CRobustSnapshot& snapshot, const char*) override { return CompareBase(snapshot); }
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "MoveToRandomPitchPos"; }
    const QvVec3& GetTarget() const { return m_vTarget; }

private:
    void TakeDestination(CTeamPlayer* player, const QvVec3& pos);

    QvVec3 m_vTarget{0.0f, 0.0f, 0.0f};
};

// A goalkeeper's state: between his goal and the ball.
class CSkill_KeepGoodPosition : public TSkill<CSkill_KeepGoodPosition, eSkill_KeepGoodPosition> {
public:
    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    void Stop(CTeamPlayer*) override {}
    const char* GetName() const override { return "Skill_KeepGoodPosition"; }
    void RenderDebugInfo(CTeamPlayer* player) override;

    float m_fMinDefenseDist = 0.0f;
    float m_fMaxDefenseDist = 0.0f;
    float m_fJiggleOffset = 91.44f;
    std::string m_sDebugText;

private:
    void DrawDefenseDistances();
};

class CSkill_JostleForPosition : public TPlainSkill<CSkill_JostleForPosition, eSkill_JostleForPosition, false> {
public:
    static constexpr int32_t c_iMaxSpotTries = 50;
    static constexpr float c_fSpotRange = 457.2f;

    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    const char* GetName() const override { return "JostleForPosition"; }

private:
    static void ChooseNewSpot(CTeamPlayer* player);
};

class CSkill_GetInShootingPos : public TPlainSkill<CSkill_GetInShootingPos, eSkill_GetInShootingPos, false> {
public:
    void Start(CTeamPlayer* player) override;
    void Update(CTeamPlayer* player) override;
    const char* GetName() const override { return "Skill_GetInShootingPos"; }

    // The opponents' penalty spot, moved at random.
    static QvVec3 ShootingPosition(int32_t team);
};
