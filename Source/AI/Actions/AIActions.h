#pragma once
// The AI actions: what a rule makes a player do. Each class has one
// instance (its GetInstance); parameter 1 of every action is the acting
// player. A skill-giving action takes a skill of its type from the pool, sets
// it up and offers it to the player, who may refuse it; a type the pool
// cannot hand out yet gives nothing.
#include <cstdint>
#include <string>

#include "AI/Rules/AIAction.h"
#include "AI/Skills/Skill.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CTeamPlayer;

// The value of a parameter of the list; -1 beyond its end.
int32_t GetParameterValue(const CParameterList& parameters, size_t index);
// The pitch-plane distance from the ball to the point.
float GetDistanceFromBall2D(const QvVec3& pos);

// The acting player of an action's parameters (parameter 1); null, reported,
// when there is none or it names no player.
CTeamPlayer* GetActingPlayer(const CParameterList& parameters, int32_t team);
// A fresh skill of the type offered to the acting player.
void OfferSkill(const CParameterList& parameters, int32_t team, int32_t skillType);

// The name, the short name and the one instance of an action class.
template <class Derived>
class TAction : public IAction {
public:
    static Derived& GetInstance() {
        static Derived s_Instance;
        return s_Instance;
    }
    const std::string& GetName() const override {
        static const std::string s_Name(Derived::c_szName);
        return s_Name;
    }
    std::string GetShortName() const override { return Derived::c_szShortName; }
};

// Offers the player a fresh skill of the type, nothing more.
template <class Derived, int32_t SkillType>
class TSkillAction : public TAction<Derived> {
public:
    void Execute(const CParameterList& parameters, int32_t team) override {
        OfferSkill(parameters, team, SkillType);
    }
};

#define ZENTRO_ACTION_NAMES(name, shortName)            \
    static constexpr const char* c_szName = name;       \
    static constexpr const char* c_szShortName = shortName

class CClearBall : public TSkillAction<CClearBall, eSkill_ClearBall> {
public:
    ZENTRO_ACTION_NAMES("ClearBall", "ClearBall");
};
class CDummySkillForTesting : public TSkillAction<CDummySkillForTesting, eSkill_DummySkill> {
public:
    ZENTRO_ACTION_NAMES("DummySkillForTesting", "DummySkillForTesting");
};
class CGetInShootingPos : public TSkillAction<CGetInShootingPos, eSkill_GetInShootingPos> {
public:
    ZENTRO_ACTION_NAMES("GetInShootingPos", "GetInShootingPos");
};
// The pool has no skill of the type this action was named after; the
// outfield players' move to the strategic position serves.
class CGKMoveToStrategicPosition
    : public TSkillAction<CGKMoveToStrategicPosition, eSkill_MoveToStrategicPosition> {
public:
    ZENTRO_ACTION_NAMES("MoveToStrategicPo", "MoveToStrategicPo");
};
class CGKTendGoal : public TSkillAction<CGKTendGoal, eSkillGK_TendGoal> {
public:
    ZENTRO_ACTION_NAMES("TendGoal", "TendGoal");
};
class CInterceptBall : public TSkillAction<CInterceptBall, eSkill_InterceptBall> {
public:
    ZENTRO_ACTION_NAMES("InterceptBall", "InterceptBall");
};
class CJostleForPosition : public TSkillAction<CJostleForPosition, eSkill_JostleForPosition> {
public:
    ZENTRO_ACTION_NAMES("JostleForPosition", "JostleForPosition");
};
class CMoveToRandomPos : public TSkillAction<CMoveToRandomPos, eSkill_MoveToRandomPitchPosition> {
public:
    ZENTRO_ACTION_NAMES("MoveToRandomPos", "MoveToRandomPos");
};
class CMoveToStrategicPosition : public TSkillAction<CMoveToStrategicPosition, eSkill_MoveToStrategicPosition> {
public:
    ZENTRO_ACTION_NAMES("MoveToStrategicPosition", "MoveToStratPos");
};
class CShootBall : public TSkillAction<CShootBall, eSkill_ShootBallAtGoal> {
public:
    ZENTRO_ACTION_NAMES("StrikeBall", "StrikeBall");
};
class CTackleOpponent : public TSkillAction<CTackleOpponent, eSkill_TackleOpponent> {
public:
    ZENTRO_ACTION_NAMES("Tackle", "Tackle");
};
class CTakeGameEvent : public TSkillAction<CTakeGameEvent, eSkill_TakeGameEvent> {
public:
    ZENTRO_ACTION_NAMES("TakeGameEvent", "TakeGameEvent");
};
class CWaitAndTrackBall : public TSkillAction<CWaitAndTrackBall, eSkill_WaitAndTrackBall> {
public:
    ZENTRO_ACTION_NAMES("WaitAndTrackBall", "WaitAndTrackBall");
};

// The CrossBall skill aimed for the player.
class CCrossBall : public TAction<CCrossBall> {
public:
    ZENTRO_ACTION_NAMES("CrossBall", "CrossBall");
    void Execute(const CParameterList& parameters, int32_t team) override;
};

// MarkPlayer on the player of the team with the ball who last acted on it.
class CMarkBallOwner : public TAction<CMarkBallOwner> {
public:
    ZENTRO_ACTION_NAMES("MarkBallOwner", "MarkBallOwner");
    void Execute(const CParameterList& parameters, int32_t team) override;
};
// MarkPlayer on the opponent of parameter 2.
class CMarkReceiver : public TAction<CMarkReceiver> {
public:
    ZENTRO_ACTION_NAMES("MarkReceiver", "MarkReceiver");
    void Execute(const CParameterList& parameters, int32_t team) override;
};

// Parameters player, direction: a point the player's direction offset away
// in the direction, from his position (the first two) or from his strategic
// position.
class CMoveInDirection : public TAction<CMoveInDirection> {
public:
    ZENTRO_ACTION_NAMES("MoveInDir", "MoveInDir");
    void Execute(const CParameterList& parameters, int32_t team) override;
};
class CDribbleInDirection : public TAction<CDribbleInDirection> {
public:
    ZENTRO_ACTION_NAMES("DribbleInDir", "DribbleInDir");
    void Execute(const CParameterList& parameters, int32_t team) override;
};
class CMoveToSPOffset : public TAction<CMoveToSPOffset> {
public:
    ZENTRO_ACTION_NAMES("MoveToSPOffset", "MoveToSPOffset");
    void Execute(const CParameterList& parameters, int32_t team) override;
};

// The pass actions do nothing while the player's running skill refuses
// interruption. Parameters player, receiver, direction: the receiver's
// position 14 frames ahead moved by the pass offset in the direction.
class CPassBallToTeamMate : public TAction<CPassBallToTeamMate> {
public:
    ZENTRO_ACTION_NAMES("PassBall", "PassBall");
    void Execute(const CParameterList& parameters, int32_t team) override;
};
class CChipBallToTeamMate : public TAction<CChipBallToTeamMate> {
public:
    ZENTRO_ACTION_NAMES("ChipBall", "ChipBall");
    void Execute(const CParameterList& parameters, int32_t team) override;
};
// Parameters player, receiver: to the aim widget's leading-pass point.
class CMakeLeadingPassToTeamMate : public TAction<CMakeLeadingPassToTeamMate> {
public:
    ZENTRO_ACTION_NAMES("LeadingPass", "PassBall");
    void Execute(const CParameterList& parameters, int32_t team) override;
};
// To the lowest-numbered team-mate a person controls in the agreed input of
// every peer (never this machine's own user, whom other peers do not know);
// nothing when there is none.
class CPassBallToHumanPlayer : public TAction<CPassBallToHumanPlayer> {
public:
    ZENTRO_ACTION_NAMES("PassBallToHumanPlayer", "PassBallToHumanPlayer");
    void Execute(const CParameterList& parameters, int32_t team) override;
};

// Power-ups; the power-up code refuses a use that is not possible.
class CUseGoalShield : public TAction<CUseGoalShield> {
public:
    ZENTRO_ACTION_NAMES("UseGoalShield", "UseGoalShield");
    void Execute(const CParameterList& parameters, int32_t team) override;
};
class CUseShockWave : public TAction<CUseShockWave> {
public:
    ZENTRO_ACTION_NAMES("UseShockWave", "UseShockWave");
    void Execute(const CParameterList& parameters, int32_t team) override;
};

#undef ZENTRO_ACTION_NAMES
