/*
 * Builds and looks up the parameter objects behind the AI's rules and turns direction numbers into
 * vectors. Each kind's lists and tables sit in one Data() object, filled from MakeData on first
 * use; CreateInstances then makes a constant for each listed value, and GetVariable adds variables
 * on demand. The plain pointers handed out stay good until DestroyInstances. Vectors come from a
 * fixed table chosen by the team's attacking direction, or from rotating the player's facing.
 */
#include "AI/Rules/Parameter.h"

#include <algorithm>

#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

const float s_fInvSqrt2 = 1.0f / QvSqrt(2.0f);

const char* GetDirectionName(int32_t direction) {
    static const char* const c_aszNames[] = {"North",     "NorthEast", "East",      "SouthEast", "South",
                                             "SouthWest", "West",      "NorthWest", "Center"};
    if (direction < 0 || direction > 8) return "Unknown!!";
    return c_aszNames[direction];
}

bool IsInList(const std::vector<int32_t>& values, int32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// North along +x ([0]) and along -x ([1]); the diagonals are the normalised
// sums of their neighbours.
struct SDirectionTables {
    QvVec3 Dirs[2][9];

    SDirectionTables() {
        QvVec3* plus = Dirs[0];
        plus[eAIDir_North] = {1.0f, 0.0f, 0.0f};
        plus[eAIDir_East] = {0.0f, 1.0f, 0.0f};
        plus[eAIDir_South] = {-1.0f, 0.0f, 0.0f};
        plus[eAIDir_West] = {0.0f, -1.0f, 0.0f};
        // Odd k are the diagonals, each between two even neighbours that must already be set. The
        // modulo closes the circle: NorthWest, k = 7, is West (6) plus North (8 % 8 = 0).
        for (int32_t k = 1; k < 8; k += 2) QvVec3Normalize(plus[k], plus[k - 1] + plus[(k + 1) % 8]);
        plus[eAIDir_Center] = {0.0f, 0.0f, 0.0f};
        for (int32_t k = 0; k < 8; ++k) Dirs[1][k] = -plus[k];
        Dirs[1][eAIDir_Center] = plus[eAIDir_Center];
    }
};

const SDirectionTables& DirectionTables() {
    static const SDirectionTables tables;
    return tables;
}

} // namespace

// ---------------------------------------------------------------------------

bool CParameter::SetValue(int32_t value) {
    // The list is the kind's current one: a team-mate number that has been withdrawn is refused
    // until it is restored. No MakeData lists -1, so this is not a way to unbind a parameter.
    if (!IsInList(GetValues(), value)) return false;
    m_iValue = value;
    return true;
}

QvVec3 CParameter::GetVector(int32_t, int32_t) const { return {0.0f, 0.0f, 0.0f}; }

template <typename TKind>
SParameterKindData& TParameterKind<TKind>::Data() {
    // Never destroyed: the AI root, a global built before it, releases the
    // kinds at exit, after the function-local statics are gone.
    static SParameterKindData& data = *new SParameterKindData(TKind::MakeData());
    return data;
}

template <typename TKind>
CParameter* TParameterKind<TKind>::GetVariable(const std::string& name) {
    SParameterKindData& data = Data();
    for (const std::unique_ptr<CParameter>& variable : data.Variables)
        if (variable->GetName() == name) return variable.get();
    // The table holds owning pointers, not the objects themselves, so its growth leaves pointers
    // handed out earlier valid.
    data.Variables.emplace_back(new TKind(-1, name));
    return data.Variables.back().get();
}

template <typename TKind>
CParameter* TParameterKind<TKind>::GetConstant(int32_t value) {
    for (const std::unique_ptr<CParameter>& constant : Data().Constants)
        if (constant->GetValue() == value) return constant.get();
    return nullptr;
}

template <typename TKind>
void TParameterKind<TKind>::CreateInstances() {
    SParameterKindData& data = Data();
    if (data.IsBuilt) return;
    data.IsBuilt = true;
    // Goes by the list as it stands now: a team-mate number withdrawn at this moment would get no
    // constant.
    for (int32_t value : data.Values) data.Constants.emplace_back(new TKind(value, std::string()));
}

template <typename TKind>
void TParameterKind<TKind>::DestroyInstances() {
    SParameterKindData& data = Data();
    // Values is kept, so the constants can be built again. Rule terms still holding pointers from
    // these two tables must not use them afterwards.
    data.Variables.clear();
    data.Constants.clear();
    data.IsBuilt = false;
}

// The template bodies are in this .cpp, so other files can link to them only through these
// explicit instantiations; a new kind needs its own line.
template class TParameterKind<CParam_Direction>;
template class TParameterKind<CParam_RelativeDirection>;
template class TParameterKind<CParam_Opponent>;
template class TParameterKind<CParam_Role>;
template class TParameterKind<CParam_TeamMate>;

// ---------------------------------------------------------------------------

template <typename TKind>
SParameterKindData TDirectionKind<TKind>::MakeData() {
    // Center leads the list, so its constant is created first and a walk over the values meets it
    // before North.
    return {"Direction", {8, 0, 1, 2, 3, 4, 5, 6, 7}, {}, {}, false};
}

template <typename TKind>
bool TDirectionKind<TKind>::SetValue(int32_t value) {
    if (!CParameter::SetValue(value)) return false;
    this->m_Name.clear();
    return true;
}

template <typename TKind>
std::string TDirectionKind<TKind>::ToString() const {
    return GetDirectionName(this->m_iValue);
}

template class TDirectionKind<CParam_Direction>;
template class TDirectionKind<CParam_RelativeDirection>;

QvVec3 CParam_Direction::GetVector(int32_t team, int32_t) const { return GetDirectionVector(m_iValue, team); }

QvVec3 CParam_RelativeDirection::GetVector(int32_t team, int32_t player) const {
    return RotateByRelativeDirection(m_iValue, PlayerAnim.CurrentFacingDir(team, player));
}

SParameterKindData CParam_Opponent::MakeData() { return {"Opponent", {0, 1, 2, 3, 4}, {}, {}, false}; }

std::string CParam_Opponent::ToString() const { return std::to_string(m_iValue); }

SParameterKindData CParam_Role::MakeData() { return {"Role", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {}, false}; }

std::string CParam_Role::ToString() const { return GetRoleName(m_iValue); }

SParameterKindData CParam_TeamMate::MakeData() { return {"TeamMate", {0, 1, 2, 3, 4}, {}, {}, false}; }

void CParam_TeamMate::Withdraw(int32_t value) {
    // GetValues returns this same vector, so a loop over it sees the removal. From 0, 1, 2, 3, 4,
    // withdrawing 2 leaves 0, 1, 3, 4, and restoring it gives 0, 1, 3, 4, 2.
    std::vector<int32_t>& values = Data().Values;
    const auto it = std::find(values.begin(), values.end(), value);
    if (it != values.end()) values.erase(it);
}

void CParam_TeamMate::Restore(int32_t value) {
    std::vector<int32_t>& values = Data().Values;
    // The check keeps a number from being listed twice when it is restored without having been
    // withdrawn.
    if (!IsInList(values, value)) values.push_back(value);
}

std::string CParam_TeamMate::ToString() const { return std::to_string(m_iValue); }

// ---------------------------------------------------------------------------

void CreateParameterInstances() {
    CParam_Direction::CreateInstances();
    CParam_RelativeDirection::CreateInstances();
    CParam_TeamMate::CreateInstances();
    CParam_Opponent::CreateInstances();
    CParam_Role::CreateInstances();
}

void DestroyParameterInstances() {
    CParam_Direction::DestroyInstances();
    CParam_RelativeDirection::DestroyInstances();
    CParam_TeamMate::DestroyInstances();
    CParam_Opponent::DestroyInstances();
    CParam_Role::DestroyInstances();
}

QvVec3 GetDirectionVector(int32_t index, int32_t team) {
    if (index < 0 || index > 8) return {0.0f, 0.0f, 0.0f};
    // Only the sign of x matters. East, index 2, is (0, 1, 0) for a team attacking towards +x and
    // (0, -1, 0) otherwise, so it keeps its side relative to the attack.
    const bool towardsPlusX = Pitch.OrientVectorForTeam(team, {1.0f, 0.0f, 0.0f}).x > 0.0f;
    return DirectionTables().Dirs[towardsPlusX ? 0 : 1][index];
}

QvVec3 RotateByRelativeDirection(int32_t k, const QvVec3& facing) {
    QvVec3 f;
    QvVec3Normalize(f, facing);
    const float s = s_fInvSqrt2;
    // Each compass case is the rotation by k x 45 degrees written out, with z scaled by the
    // angle's cosine. A facing of (2, 0, 0) becomes (1, 0, 0), and k = 1 then gives about (0.71,
    // 0.71, 0).
    switch (k) {
    case eAIDir_North: return f;
    case eAIDir_NorthEast: return {s * (f.x - f.y), s * (f.x + f.y), s * f.z};
    case eAIDir_East: return {-f.y, f.x, 0.0f};
    case eAIDir_SouthEast: return {s * (-f.x - f.y), s * (f.x - f.y), s * -f.z};
    case eAIDir_South: return {-f.x, -f.y, -f.z};
    case eAIDir_SouthWest: return {s * (f.y - f.x), s * (-f.x - f.y), s * -f.z};
    case eAIDir_West: return {f.y, -f.x, 0.0f};
    case eAIDir_NorthWest: return {s * (f.x + f.y), s * (f.y - f.x), s * f.z};
    default: return {0.0f, 0.0f, 0.0f};
    }
}

const char* GetRoleName(int32_t role) {
    static const char* const c_aszNames[] = {
        "None",     "GoalKeeper", "ActiveDefender",  "PassiveDefender",         "Sweeper", "Interceptor", "Passer",
        "Receiver", "Passive",    "TakingGameEvent", "ParticipatingInGameEvent"};
    if (role < -1 || role > 9) return "UNKNOWN ROLE";
    // The table starts with the name for -1, hence the shift by one: role 5 reads entry 6,
    // "Passer".
    return c_aszNames[role + 1];
}
