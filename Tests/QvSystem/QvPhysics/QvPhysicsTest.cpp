// The physics settings' start-up check and the physics scene Types.
#include <cmath>
#include <limits>
#include <string>

#include "QvSystem/QvAssetData/AssetFixture.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

// The scene never looks into its Insts, so this program gives two of the
// kinds it lists the least of bodies.
struct QvCollVolInst {
    // Ids reads this number back, which is how a test tells which Inst sits in which place of a
    // list.
    int32_t id;
};
struct QvRigidInst {
    int32_t id;
};

namespace {

// The settings and the scene registry are globals shared by the tests, so each test hands them
// back as it found them. A scene may outlive the Insts a test put in it: those are locals, gone by
// the time TearDown releases the scene, so the release must not look into them.
class QvPhysicsTest : public AssetFixture {
protected:
    void TearDown() override {
        // Assigning a newly built record puts back every setting at once, whichever ones the test
        // changed.
        QvPhysics = QvPhysicsSystem();
        // The current scene is dropped before the Types are released, so the global does not point
        // at a scene that is going.
        QvPhysicsScene.m_pCurrentType = nullptr;
        QvPhysicsScene.ReleaseAllTypes();
        AssetFixture::TearDown();
    }
    // Collects the ids in the order ForEach visits the nodes. An Inst listed twice gives its id
    // twice, so the result shows both order and duplicates.
    template <class TInst>
    static std::vector<int32_t> Ids(const QvPhysicsSceneList<TInst>& list) {
        std::vector<int32_t> ids;
        list.ForEach([&](const TInst* i) { ids.push_back(i->id); });
        return ids;
    }
};

// Changes one setting per case and looks at what CheckDefaults logs. Gravity has a small
// tolerance: 0.0078454 against 0.00784532 is 8e-8 off and passes, while 0.00785 is about 4.7e-6
// off and is logged. The wind has none: even 1e-30 is logged, but -0.0 is not, since it compares
// equal to 0. NaN has to be logged too, though every ordered comparison with it is false, so a
// check written as "difference greater than the limit" would let it through.
TEST_F(QvPhysicsTest, CheckDefaults) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(QvPhysicsSystem&);
        const char* line; // null: nothing logged
    };
    const Case cases[] = {
        {"the defaults", [](QvPhysicsSystem&) {}, nullptr},
        {"per iteration 8e-8 away", [](QvPhysicsSystem& p) { p.m_fGravityPerIteration = 0.0078454f; }, nullptr},
        {"per iteration 5e-6 away", [](QvPhysicsSystem& p) { p.m_fGravityPerIteration = 0.00785f; },
         "[Start] QvPhysics.GravityPerIteration is not 100.0f * QvPhysics_c_fGravity at 500 iterations per second!"},
        {"the match's gravity", [](QvPhysicsSystem& p) { p.m_fGravityPerSecond = 392.266f; },
         "[Start] QvPhysics.GravityPerSecond is not 100.0f * QvPhysics_c_fGravity (392.265991 != 980.665"},
        {"per frame NaN", [](QvPhysicsSystem& p) { p.m_fGravityPerFrame = std::numeric_limits<float>::quiet_NaN(); },
         "[Start] QvPhysics.GravityPerFrame is not 100.0f * QvPhysics_c_fGravity at 50 frames per second!"},
        {"a tiny wind", [](QvPhysicsSystem& p) { p.m_vWindDir.z = 1e-30f; },
         "[Start] QvPhysics.WindDir is not (0.0f, 0.0f, 0.0f)!"},
        {"a wind speed", [](QvPhysicsSystem& p) { p.m_fWindSpeed = 1e-7f; }, "[Start] QvPhysics.WindSpeed is not 0.0f!"},
        {"a negative zero wind speed", [](QvPhysicsSystem& p) { p.m_fWindSpeed = -0.0f; }, nullptr},
        {"a NaN largest wind", [](QvPhysicsSystem& p) { p.m_fMaxWindSpeed = std::numeric_limits<float>::quiet_NaN(); },
         "[Start] QvPhysics.MaxWindSpeed is not 0.0f!"},
    };
    for (const Case& c : cases) {
        // Each case starts from the defaults, so that one message can only come from its own
        // change.
        QvPhysics = QvPhysicsSystem();
        c.change(QvPhysics);
        m_Messages.clear();
        QvPhysics.CheckDefaults("Start");
        if (!c.line) {
            EXPECT_TRUE(m_Messages.empty()) << c.what << ": " << (m_Messages.empty() ? "" : m_Messages[0]);
            continue;
        }
        // Stops the test here if there is no message, since the next line reads the first one.
        ASSERT_EQ(m_Messages.size(), 1u) << c.what;
        // rfind with position 0 matches only at the start of the message, so the expected text is
        // a prefix and the rest of the line may vary.
        EXPECT_EQ(m_Messages[0].rfind(c.line, 0), 0u) << c.what << ": " << m_Messages[0];
    }
}

// All six settings are wrong at once, so a check that stopped at its first finding would log one
// message instead of six. The order is fixed as well: the three gravity values, then the three
// wind values.
TEST_F(QvPhysicsTest, EveryChangedSettingLogsInOrderAndResetWindClearsTheWind) {
    QvPhysics.m_fGravityPerSecond = 392.266f;
    QvPhysics.m_fGravityPerFrame = 1569.064f / 2500.0f;
    QvPhysics.m_fGravityPerIteration = 784.532f / 2500.0f;
    QvPhysics.m_vWindDir = {1, 0, 0};
    QvPhysics.m_fWindSpeed = 3;
    QvPhysics.m_fMaxWindSpeed = 4;
    QvPhysics.CheckDefaults("Match");
    ASSERT_EQ(m_Messages.size(), 6u);
    const char* const starts[6] = {"[Match] QvPhysics.GravityPerSecond", "[Match] QvPhysics.GravityPerFrame",
                                   "[Match] QvPhysics.GravityPerIteration", "[Match] QvPhysics.WindDir",
                                   "[Match] QvPhysics.WindSpeed", "[Match] QvPhysics.MaxWindSpeed"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m_Messages[i].rfind(starts[i], 0), 0u) << m_Messages[i];
    // Resetting the wind leaves gravity alone, so of the six messages the three about gravity must
    // come again.
    QvPhysics.ResetWind();
    m_Messages.clear();
    QvPhysics.CheckDefaults("Match");
    EXPECT_EQ(m_Messages.size(), 3u);
}

// The text in the file is not read into the lists: "Rigid 3" and "CollVol 12" still give counts of
// 0. The file has to exist, though, because loading a name without one fails and is logged.
TEST_F(QvPhysicsTest, ALoadedSceneIsEmptyWhateverItsFileHolds) {
    PutAsset("PhysicsScene/Pitch.phs", "Rigid 3\nCollVol 12\n");
    QvPhysicsSceneType* s = nullptr;
    ASSERT_TRUE(QvPhysicsScene.LoadType(s, "Pitch"));
    EXPECT_TRUE(s->m_bLoaded);
    for (int32_t count : {s->m_RigidList.m_iCount, s->m_SphereList.m_iCount, s->m_PointMassList.m_iCount,
                          s->m_StrandList.m_iCount, s->m_ClothList.m_iCount, s->m_WaterList.m_iCount,
                          s->m_RagdollList.m_iCount, s->m_CollMeshList.m_iCount, s->m_CollVolList.m_iCount})
        EXPECT_EQ(count, 0);
    QvPhysicsSceneType* again = nullptr;
    // Names match whatever their case, so "PITCH" finds the Type already loaded as "Pitch" and
    // adds a reference instead of making a second one.
    EXPECT_TRUE(QvPhysicsScene.LoadType(again, "PITCH"));
    EXPECT_EQ(again, s);
    EXPECT_EQ(s->m_iRefs, 2);

    QvPhysicsSceneType* missing = nullptr;
    EXPECT_FALSE(QvPhysicsScene.LoadType(missing, "Missing"));
    EXPECT_EQ(CountMessagesWith("[QvPhysicsScene] (Type Load) Type \"Missing\" load failed!"), 1);

    // Saved in either form a scene is an empty file that loads as an empty scene.
    std::filesystem::create_directories("Assets/PhysicsScene");
    for (bool binary : {false, true}) {
        // Both flags change together so that the file is read back in the form it was written in.
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        const char* name = binary ? "Binary" : "Text";
        QvPhysicsSceneType* saved = nullptr;
        ASSERT_TRUE(QvPhysicsScene.CreateType(saved, name));
        QvCollVolInst v{1};
        // Gives the scene something it could have saved, so that the empty file shows Insts are
        // left out on purpose.
        saved->AddCollVolInst(&v);
        ASSERT_TRUE(saved->Save()) << name;
        EXPECT_EQ(GetAsset(std::string("PhysicsScene/") + name + ".phs"), "") << name;
        // The scene must be gone before the next load, which would otherwise find it by name and
        // never read the file. It also goes while v is still alive.
        ASSERT_TRUE(saved->Release());
        QvPhysicsSceneType* loaded = nullptr;
        ASSERT_TRUE(QvPhysicsScene.LoadType(loaded, name)) << name;
        EXPECT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->m_CollVolList.m_iCount, 0) << name;
    }
}

// Adding the same Inst twice is allowed and makes two nodes. Removing it takes away the first node
// only, so 1, 2, 1, 3 becomes 2, 1, 3 and the count falls from 4 to 3.
TEST_F(QvPhysicsTest, ListsKeepTheOrderOfAdditionAndRemoveTheFirstNode) {
    QvPhysicsSceneType* s = nullptr;
    ASSERT_TRUE(QvPhysicsScene.CreateType(s, "World"));
    QvCollVolInst a{1}, b{2}, c{3};
    for (QvCollVolInst* v : {&a, &b, &a, &c}) EXPECT_TRUE(s->AddCollVolInst(v));
    EXPECT_EQ(Ids(s->m_CollVolList), (std::vector<int32_t>{1, 2, 1, 3}));
    EXPECT_EQ(s->m_CollVolList.m_iCount, 4);
    EXPECT_TRUE(s->RemoveCollVolInst(&a));
    EXPECT_EQ(Ids(s->m_CollVolList), (std::vector<int32_t>{2, 1, 3}));
    EXPECT_EQ(s->m_CollVolList.m_iCount, 3);

    QvRigidInst r{9};
    m_Messages.clear();
    // Removing from an empty list and removing an Inst that was never added both return false, log
    // one message and leave the lists as they were.
    EXPECT_FALSE(s->RemoveRigidInst(&r));
    EXPECT_EQ(CountMessagesWith("[QvPhysicsScene] (Type RemoveRigidInst) failed!"), 1);
    QvCollVolInst unlisted{4};
    EXPECT_FALSE(s->RemoveCollVolInst(&unlisted));
    EXPECT_EQ(CountMessagesWith("[QvPhysicsScene] (Type RemoveCollVolInst) failed!"), 1);
    EXPECT_EQ(Ids(s->m_CollVolList), (std::vector<int32_t>{2, 1, 3}));
    // The lists are separate: a rigid Inst added does not change the volumes.
    EXPECT_TRUE(s->AddRigidInst(&r));
    EXPECT_EQ(s->m_RigidList.m_iCount, 1);
    EXPECT_EQ(s->m_CollVolList.m_iCount, 3);
}

// Release takes away one reference, and only the last one frees the scene and clears
// m_pCurrentType. Were it left set, later steps would walk a scene that no longer exists.
TEST_F(QvPhysicsTest, ReleasingTheCurrentSceneLeavesNoCurrentScene) {
    QvPhysicsSceneType* s = nullptr;
    ASSERT_TRUE(QvPhysicsScene.CreateType(s, "World"));
    QvCollVolInst v{1};
    s->AddCollVolInst(&v);
    // Stands for a second user, so the count is 2 and the first Release below only lowers it to 1.
    ++s->m_iRefs;
    QvPhysicsScene.m_pCurrentType = s;
    EXPECT_TRUE(s->Release());
    EXPECT_EQ(QvPhysicsScene.m_pCurrentType, s); // still referenced
    EXPECT_TRUE(s->Release());
    EXPECT_EQ(QvPhysicsScene.m_pCurrentType, nullptr);
    EXPECT_EQ(QvPhysicsScene.m_iTypeCount, 0);
    m_Messages.clear();
    // s is no longer among the listed Types, so a further release is refused with a message and
    // lowers no count.
    EXPECT_FALSE(QvPhysicsScene.ReleaseType(s));
    EXPECT_EQ(CountMessagesWith("[QvPhysicsScene] (Type Release) Release failed"), 1);
}

} // namespace
