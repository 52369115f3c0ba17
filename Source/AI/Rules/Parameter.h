#pragma once
// The typed slots of the AI's rules. A parameter is a constant of its kind
// (a direction, a role, a player number) or a named variable that the rule
// engine binds, value after value, while it expands a rule. Each kind keeps
// one value list, one table of constants (one per value) and one table of
// variables for the whole program; the tables own the parameter objects and
// rule terms hold plain pointers to them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QvSystem/QvMaths/QvMaths.h"

class CParameter;
using CParameterList = std::vector<CParameter*>;

// Directions of the AI: the eight compass points counter-clockwise from
// North, then Center.
enum EAIDirection : int32_t {
    eAIDir_North = 0,
    eAIDir_NorthEast = 1,
    eAIDir_East = 2,
    eAIDir_SouthEast = 3,
    eAIDir_South = 4,
    eAIDir_SouthWest = 5,
    eAIDir_West = 6,
    eAIDir_NorthWest = 7,
    eAIDir_Center = 8,
};

class CParameter {
public:
    virtual ~CParameter() {}

    // -1 while unbound.
    virtual int32_t GetValue() const { return m_iValue; }
    // Only a value of the kind's list is taken; answers whether it was.
    virtual bool SetValue(int32_t value);
    // Zero except for the direction kinds.
    virtual QvVec3 GetVector(int32_t team, int32_t player) const;
    // Empty for constants.
    virtual const std::string& GetName() const { return m_Name; }
    // One text object per kind: kinds are told apart by its address, as the
    // two direction kinds share the text.
    virtual const std::string& GetTypeName() const = 0;
    virtual const std::vector<int32_t>& GetValues() const = 0;
    virtual int32_t GetNumValues() const { return static_cast<int32_t>(GetValues().size()); }
    // Pooled kinds lend a value out while a rule binds it (only the TeamMate
    // kind really does).
    virtual void Withdraw(int32_t) {}
    virtual void Restore(int32_t) {}
    // The kind's constant of that value; null when there is none.
    virtual CParameter* GetInstance(int32_t value) const = 0;
    virtual bool IsPooled() const { return false; }
    virtual bool IsBound() const { return m_iValue != -1; }
    virtual bool IsKindTeamMate() const { return false; }
    virtual std::string ToString() const = 0;

protected:
    CParameter(int32_t value, const std::string& name) : m_iValue(value), m_Name(name) {}

    int32_t m_iValue;
    std::string m_Name;
};

// What one kind shares across the program.
struct SParameterKindData {
    std::string TypeName;
    std::vector<int32_t> Values;
    std::vector<std::unique_ptr<CParameter>> Constants; // in value-list order
    std::vector<std::unique_ptr<CParameter>> Variables; // in creation order
    bool IsBuilt = false;
};

// The kind-wide operations, shared by the five kinds.
template <typename TKind>
class TParameterKind : public CParameter {
public:
    const std::string& GetTypeName() const override { return Data().TypeName; }
    const std::vector<int32_t>& GetValues() const override { return Data().Values; }
    CParameter* GetInstance(int32_t value) const override { return GetConstant(value); }

    // The variable of that name, created on first request.
    static CParameter* GetVariable(const std::string& name);
    // The constant of that value (null before CreateInstances or outside the
    // list). C++ allows no static beside the virtual GetInstance of the same
    // signature, hence the other name.
    static CParameter* GetConstant(int32_t value);
    // One constant per value-list entry; a second call does nothing.
    static void CreateInstances();
    // Every constant and variable of the kind; CreateInstances may run again.
    static void DestroyInstances();
    static const std::string& TypeName() { return Data().TypeName; }
    static const std::vector<int32_t>& Values() { return Data().Values; }

protected:
    TParameterKind(int32_t value, const std::string& name) : CParameter(value, name) {}
    static SParameterKindData& Data();
};

// The two direction kinds: one value list and one naming; a direction given
// a value is a constant and loses its name.
template <typename TKind>
class TDirectionKind : public TParameterKind<TKind> {
public:
    bool SetValue(int32_t value) override;
    std::string ToString() const override;

protected:
    TDirectionKind(int32_t value, const std::string& name) : TParameterKind<TKind>(value, name) {}
    static SParameterKindData MakeData();
};

class CParam_Direction : public TDirectionKind<CParam_Direction> {
public:
    QvVec3 GetVector(int32_t team, int32_t player) const override;

private:
    friend class TParameterKind<CParam_Direction>;
    CParam_Direction(int32_t value, const std::string& name) : TDirectionKind(value, name) {}
};

// Directions turned with the player's own facing as North.
class CParam_RelativeDirection : public TDirectionKind<CParam_RelativeDirection> {
public:
    QvVec3 GetVector(int32_t team, int32_t player) const override;

private:
    friend class TParameterKind<CParam_RelativeDirection>;
    CParam_RelativeDirection(int32_t value, const std::string& name) : TDirectionKind(value, name) {}
};

// Pooled in name only: lending does nothing.
class CParam_Opponent : public TParameterKind<CParam_Opponent> {
public:
    bool IsPooled() const override { return true; }
    std::string ToString() const override;

private:
    friend class TParameterKind<CParam_Opponent>;
    CParam_Opponent(int32_t value, const std::string& name) : TParameterKind(value, name) {}
    static SParameterKindData MakeData();
};

class CParam_Role : public TParameterKind<CParam_Role> {
public:
    std::string ToString() const override;

private:
    friend class TParameterKind<CParam_Role>;
    CParam_Role(int32_t value, const std::string& name) : TParameterKind(value, name) {}
    static SParameterKindData MakeData();
};

// A team-mate's player number 0..4 (0 the goalkeeper); some queries read a
// constant of this kind as a small number. While the rule engine has bound a
// variable of this kind to a player, the player is out of the value list, so
// that no other team-mate variable of the rule takes him; he comes back at
// the end of the list.
class CParam_TeamMate : public TParameterKind<CParam_TeamMate> {
public:
    void Withdraw(int32_t value) override;
    void Restore(int32_t value) override;
    bool IsPooled() const override { return true; }
    bool IsKindTeamMate() const override { return true; }
    std::string ToString() const override;

private:
    friend class TParameterKind<CParam_TeamMate>;
    CParam_TeamMate(int32_t value, const std::string& name) : TParameterKind(value, name) {}
    static SParameterKindData MakeData();
};

// The five kinds' CreateInstances and DestroyInstances in the AI's order:
// Direction, RelativeDirection, TeamMate, Opponent, Role.
void CreateParameterInstances();
void DestroyParameterInstances();

// North is the team's attacking direction; Center and any index outside 0..8
// give the zero vector.
QvVec3 GetDirectionVector(int32_t index, int32_t team);
// The facing turned counter-clockwise by k x 45 degrees (facing normalised
// first); Center and other values give the zero vector.
QvVec3 RotateByRelativeDirection(int32_t k, const QvVec3& facing);
// "None" for -1, "UNKNOWN ROLE" outside -1..9.
const char* GetRoleName(int32_t role);
