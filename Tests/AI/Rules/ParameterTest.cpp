/*
 * Checks the vectors behind the absolute and relative compass, then the parameter kinds that rules
 * are written with: their value lists, texts, named variables and shared constants. The direction
 * cases switch the ends of the pitch, which decide where North points, so their fixture puts the
 * first half back. Constants exist only while the parameter tables do; the last case runs without
 * a fixture because it creates and destroys those tables itself. The team-mate list is state
 * shared by the whole kind, and lending a value out changes its order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AI/Rules/Parameter.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAnim.h"
#include "RuleTestSupport.h"

namespace {

using RuleTest::ParameterFixture;

// Either component of a unit vector at 45 degrees, half the square root of 2.
constexpr float s = 0.70710678f;

void ExpectVec(const QvVec3& actual, const QvVec3& expected, const std::string& what) {
    // Normalising and turning leave rounding errors in the last digits, so components are compared
    // with a tolerance rather than exactly.
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6f) << what;
}

// The nine directions with North along +x.
const QvVec3 c_aPlusX[9] = {{1, 0, 0},   {s, s, 0},  {0, 1, 0},  {-s, s, 0}, {-1, 0, 0},
                            {-s, -s, 0}, {0, -1, 0}, {s, -s, 0}, {0, 0, 0}};

class DirectionTest : public ParameterFixture {
protected:
    void TearDown() override {
        // The ends are put back before the base fixture is taken down, so no case hands a
        // second-half pitch to the next.
        Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
        ParameterFixture::TearDown();
    }
};

TEST_F(DirectionTest, NorthFollowsTheTeamsEnd) {
    struct Case {
        int32_t phase, team;
        float northX;
    };
    // The sign depends on team and phase together: changing either one turns North round, changing
    // both leaves it. Team 1 in the second half therefore expects +1, like team 0 in the first.
    const Case cases[] = {
        {eGameState_FirstHalf, 0, 1.0f},           {eGameState_FirstHalf, 1, -1.0f},
        {eGameState_SecondHalf, 0, -1.0f},         {eGameState_SecondHalf, 1, 1.0f},
        {eGameState_ExtraTimeFirstHalf, 0, 1.0f},  {eGameState_ExtraTimeSecondHalf, 0, -1.0f},
        {eGameState_ExtraTimeSecondHalf, 1, 1.0f}, {eGameState_BootCamp, 0, 1.0f},
    };
    for (const Case& c : cases) {
        Pitch.SetUpEndsForPhase(c.phase);
        for (int32_t k = 0; k < 9; ++k) {
            const std::string what =
                "phase " + std::to_string(c.phase) + " team " + std::to_string(c.team) + " dir " + std::to_string(k);
            // The factor turns the whole compass by half a circle, not North alone: direction 1 at
            // -1 is expected at (-s, -s, 0). Direction 8 stays zero either way.
            ExpectVec(GetDirectionVector(k, c.team), c_aPlusX[k] * c.northX, what);
            // The kind's vector is the same and ignores the player.
            ExpectVec(CParam_Direction::GetConstant(k)->GetVector(c.team, 3), c_aPlusX[k] * c.northX, what);
        }
    }
}

TEST_F(DirectionTest, IndicesOutsideTheCompassGiveZero) {
    // Index 8 is a valid direction that also gives zero, so 9 is the first index past the end.
    for (int32_t k : {-1, 9, 100}) ExpectVec(GetDirectionVector(k, 0), {0, 0, 0}, std::to_string(k));
}

TEST_F(DirectionTest, RelativeDirectionsTurnTheFacingCounterClockwise) {
    Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
    // Facing +x the relative compass is the absolute one of a team playing
    // towards +x; an unnormalised facing is normalised first.
    for (int32_t k = 0; k < 9; ++k) {
        ExpectVec(RotateByRelativeDirection(k, {1, 0, 0}), GetDirectionVector(k, 0), std::to_string(k));
        ExpectVec(RotateByRelativeDirection(k, {4, 0, 0}), GetDirectionVector(k, 0), std::to_string(k));
    }
    const QvVec3 facingY[9] = {{0, 1, 0},  {-s, s, 0}, {-1, 0, 0}, {-s, -s, 0}, {0, -1, 0},
                               {s, -s, 0}, {1, 0, 0},  {s, s, 0},  {0, 0, 0}};
    for (int32_t k = 0; k < 9; ++k)
        ExpectVec(RotateByRelativeDirection(k, {0, 3, 0}), facingY[k], "facing +y " + std::to_string(k));
    // A zero facing has no length to divide by; the result must be a plain zero vector, for valid
    // and invalid indices alike.
    for (int32_t k : {0, 2, 4, 8, 9, -1})
        ExpectVec(RotateByRelativeDirection(k, {0, 0, 0}), {0, 0, 0}, "no facing " + std::to_string(k));
}

TEST_F(DirectionTest, RelativeKindReadsThePlayersFacing) {
    CPlayerAnim::SInst& inst = PlayerAnim.Inst(1, 3);
    const float kept = inst.CurrentFacingAngle;
    PlayerAnim.SetFacingAngle(1, 3, 0.0f); // faces (0, -1, 0)
    // A quarter turn counter-clockwise takes (x, y) to (-y, x), so a facing of (0, -1) has its
    // East at (1, 0).
    ExpectVec(CParam_RelativeDirection::GetConstant(eAIDir_East)->GetVector(1, 3), {1, 0, 0}, "East");
    ExpectVec(CParam_RelativeDirection::GetConstant(eAIDir_North)->GetVector(1, 3), {0, -1, 0}, "North");
    ExpectVec(CParam_RelativeDirection::GetConstant(eAIDir_Center)->GetVector(1, 3), {0, 0, 0}, "Center");
    inst.CurrentFacingAngle = inst.DesiredFacingAngle = kept;
}

TEST_F(ParameterFixture, KindsHaveTheirListsAndTexts) {
    struct Case {
        CParameter* constant;
        const char* typeName;
        std::vector<int32_t> values;
        bool pooled, teamMate;
        QvVec3 vector; // of the constant, for team 0 player 0 in the first half
    };
    Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
    // Both direction lists begin with the centre, 8, so a position in the list is not the value:
    // position 1 holds 0. The comparison is by order too, since instances are generated in list
    // order.
    const Case cases[] = {
        {CParam_Direction::GetConstant(2), "Direction", {8, 0, 1, 2, 3, 4, 5, 6, 7}, false, false, {0, 1, 0}},
        {CParam_RelativeDirection::GetConstant(8), "Direction", {8, 0, 1, 2, 3, 4, 5, 6, 7}, false, false, {0, 0, 0}},
        {CParam_Opponent::GetConstant(2), "Opponent", {0, 1, 2, 3, 4}, true, false, {0, 0, 0}},
        {CParam_Role::GetConstant(2), "Role", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, false, {0, 0, 0}},
        {CParam_TeamMate::GetConstant(2), "TeamMate", {0, 1, 2, 3, 4}, true, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.constant, nullptr) << c.typeName;
        EXPECT_EQ(c.constant->GetTypeName(), c.typeName);
        EXPECT_EQ(c.constant->GetValues(), c.values) << c.typeName;
        EXPECT_EQ(c.constant->GetNumValues(), static_cast<int32_t>(c.values.size())) << c.typeName;
        EXPECT_EQ(c.constant->IsPooled(), c.pooled) << c.typeName;
        EXPECT_EQ(c.constant->IsKindTeamMate(), c.teamMate) << c.typeName;
        EXPECT_TRUE(c.constant->IsBound()) << c.typeName;
        EXPECT_TRUE(c.constant->GetName().empty()) << c.typeName;
        ExpectVec(c.constant->GetVector(0, 0), c.vector, c.typeName);
    }
    // The two direction kinds share the text, not the object.
    EXPECT_NE(&CParam_Direction::TypeName(), &CParam_RelativeDirection::TypeName());
    // The reference leads to one string per kind, so its address tells the two direction kinds
    // apart where the text cannot.
    EXPECT_EQ(&CParam_Direction::GetConstant(0)->GetTypeName(), &CParam_Direction::TypeName());
}

TEST_F(ParameterFixture, TextsOfValues) {
    struct Case {
        CParameter* parameter;
        const char* text;
    };
    // An unbound variable holds -1, and the kinds word that differently: directions have a fixed
    // text, roles say None, and the numbered kinds print the number itself.
    const Case cases[] = {
        {CParam_Direction::GetConstant(0), "North"},
        {CParam_Direction::GetConstant(7), "NorthWest"},
        {CParam_RelativeDirection::GetConstant(8), "Center"},
        {CParam_Direction::GetVariable("dir1"), "Unknown!!"},
        {CParam_RelativeDirection::GetVariable("rdir"), "Unknown!!"},
        {CParam_Role::GetConstant(6), "Receiver"},
        {CParam_Role::GetVariable("role"), "None"},
        {CParam_Opponent::GetConstant(3), "3"},
        {CParam_Opponent::GetVariable("op1"), "-1"},
        {CParam_TeamMate::GetConstant(0), "0"},
        {CParam_TeamMate::GetVariable("t1"), "-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.parameter->ToString(), c.text);

    const std::pair<int32_t, const char*> roles[] = {
        {-1, "None"},         {0, "GoalKeeper"},   {3, "Sweeper"}, {7, "Passive"}, {9, "ParticipatingInGameEvent"},
        {10, "UNKNOWN ROLE"}, {-2, "UNKNOWN ROLE"}};
    for (const auto& [role, name] : roles) EXPECT_STREQ(GetRoleName(role), name) << role;
}

TEST_F(ParameterFixture, VariablesAreOneObjectPerName) {
    CParameter* t1 = CParam_TeamMate::GetVariable("t1");
    EXPECT_EQ(CParam_TeamMate::GetVariable("t1"), t1);
    EXPECT_NE(CParam_TeamMate::GetVariable("t2"), t1);
    EXPECT_EQ(t1->GetName(), "t1");
    EXPECT_EQ(t1->GetValue(), -1);
    EXPECT_FALSE(t1->IsBound());
    // Binding a variable to a value yields the shared constant, not a new object, so bound
    // parameters can be compared by pointer.
    EXPECT_EQ(t1->GetInstance(3), CParam_TeamMate::GetConstant(3));
    // A value outside the list has no constant; callers get null.
    EXPECT_EQ(t1->GetInstance(5), nullptr);
}

TEST_F(ParameterFixture, SetValueTakesOnlyValuesOfTheList) {
    CParameter* dir = CParam_Direction::GetVariable("dirSet");
    // A refused value leaves both the old value and the name as they were.
    EXPECT_FALSE(dir->SetValue(9));
    EXPECT_EQ(dir->GetValue(), -1);
    EXPECT_EQ(dir->GetName(), "dirSet");
    EXPECT_TRUE(dir->SetValue(4));
    EXPECT_EQ(dir->GetValue(), 4);
    EXPECT_TRUE(dir->GetName().empty()); // a direction given a value is a constant

    CParameter* role = CParam_Role::GetVariable("roleSet");
    EXPECT_TRUE(role->SetValue(9));
    EXPECT_EQ(role->GetName(), "roleSet");
    // -1 marks an unbound role but is not in the list, so a role once set cannot be unset this
    // way; it keeps 9.
    EXPECT_FALSE(role->SetValue(-1));
    EXPECT_EQ(role->GetValue(), 9);
}

TEST_F(ParameterFixture, TeamMatePoolLendsValuesOut) {
    CParameter* mate = CParam_TeamMate::GetVariable("agent");
    mate->Withdraw(0);
    EXPECT_EQ(CParam_TeamMate::Values(), (std::vector<int32_t>{1, 2, 3, 4}));
    mate->Withdraw(0); // not there: nothing
    mate->Withdraw(7);
    EXPECT_EQ(CParam_TeamMate::Values(), (std::vector<int32_t>{1, 2, 3, 4}));
    // A value comes back at the end, not in its old place. Lending 0 out and back turns 0 1 2 3 4
    // into 1 2 3 4 0.
    mate->Restore(0);
    EXPECT_EQ(CParam_TeamMate::Values(), (std::vector<int32_t>{1, 2, 3, 4, 0}));
    mate->Restore(3); // already there: nothing
    EXPECT_EQ(CParam_TeamMate::Values(), (std::vector<int32_t>{1, 2, 3, 4, 0}));

    // Pooled in name only.
    CParameter* opponent = CParam_Opponent::GetConstant(1);
    // The kind reports itself as pooled, yet both calls leave its list alone.
    opponent->Withdraw(1);
    opponent->Restore(1);
    EXPECT_EQ(CParam_Opponent::Values(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(ParameterTablesTest, ConstantsExistOnlyBetweenCreateAndDestroy) {
    // Holds only if the cases run before this one have destroyed their tables.
    EXPECT_EQ(CParam_Role::GetConstant(2), nullptr);
    CreateParameterInstances();
    CParameter* two = CParam_Role::GetConstant(2);
    ASSERT_NE(two, nullptr);
    CreateParameterInstances(); // a second build changes nothing
    EXPECT_EQ(CParam_Role::GetConstant(2), two);
    EXPECT_EQ(CParam_Role::GetConstant(10), nullptr);
    for (int32_t v : CParam_Direction::Values()) EXPECT_EQ(CParam_Direction::GetConstant(v)->GetValue(), v);
    // Creation is not counted: one destroy ends the tables although create ran twice.
    DestroyParameterInstances();
    EXPECT_EQ(CParam_Role::GetConstant(2), nullptr);
    CreateParameterInstances();
    EXPECT_NE(CParam_Role::GetConstant(2), nullptr);
    DestroyParameterInstances();
}

} // namespace
