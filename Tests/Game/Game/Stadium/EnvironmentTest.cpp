#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Game/Game/Game.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Stadium/Environment.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/Pitch/Pitch.h"
#include "QvSystem/QvConfig/QvConfig.h"

namespace {

namespace fs = std::filesystem;

// A working directory of its own holding the environment files a case writes.
class EnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvConfig.DebugOutput = QvConfig.DebugMessage = false;
        saved = fs::current_path();
        root = fs::temp_directory_path() /
               ("EnvironmentTest." + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "." +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Assets" / "Environment");
        fs::current_path(root);
        environment = CEnvironment();
    }
    void TearDown() override {
        fs::current_path(saved);
        fs::remove_all(root);
    }
    void Write(int32_t number, const char* text) {
        char name[32];
        std::snprintf(name, sizeof name, "Stadium%02d.env", number);
        std::ofstream(root / "Assets" / "Environment" / name) << text;
    }
    fs::path saved, root;
    CEnvironment environment;
};

TEST_F(EnvironmentTest, ReadsTheFourItemsOrRefusesWhatTheMatchCannotUse) {
    struct SCase {
        const char* szText;
        bool bLoaded;
        const char* szName; // what the fields hold afterwards, loaded or not
        int32_t iFirstAdMesh;
        float fScale;
        QvVec3 vSun;
    } const cases[] = {
        {"Arena 3 0.8 0 -6000 5000", true, "Arena", 3, 0.8f, {0.0f, -6000.0f, 5000.0f}},
        {"Arena\n3\n0.8\n0 -6000\n5000\ntrailing words", true, "Arena", 3, 0.8f, {0.0f, -6000.0f, 5000.0f}},
        {"ABCDEFGHIJKLMNOPQRSTUVWX 6 1.5 1 2 3", true, "ABCDEFGHIJKLMNOPQRSTUVWX", 6, 1.5f, {1.0f, 2.0f, 3.0f}},
        // The 25th character is left for the integer, which it is not.
        {"ABCDEFGHIJKLMNOPQRSTUVWXY 6 1.5 1 2 3", false, "ABCDEFGHIJKLMNOPQRSTUVWX", 0, 0.0f, {}},
        // ... and when it is one, every item after it shifts by one.
        {"ABCDEFGHIJKLMNOPQRSTUVWX7 6 1.5 1 2 3", true, "ABCDEFGHIJKLMNOPQRSTUVWX", 7, 6.0f, {1.5f, 1.0f, 2.0f}},
        // Short by the sun's last number: what was read stays.
        {"Arena 3 0.8 0 -6000", false, "Arena", 3, 0.8f, {0.0f, -6000.0f, 0.0f}},
        {"", false, "", 0, 0.0f, {}},
        {"nan", false, "nan", 0, 0.0f, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szText);
        environment = CEnvironment();
        Write(1, c.szText);
        EXPECT_EQ(environment.Load(), c.bLoaded);
        EXPECT_STREQ(environment.m_szModelName, c.szName);
        EXPECT_EQ(environment.m_iFirstAdvertisementMesh, c.iFirstAdMesh);
        EXPECT_EQ(environment.m_fPitchScale, c.fScale);
        EXPECT_EQ(environment.m_vSunPosition.x, c.vSun.x);
        EXPECT_EQ(environment.m_vSunPosition.y, c.vSun.y);
        EXPECT_EQ(environment.m_vSunPosition.z, c.vSun.z);
    }
}

// A pitch scale that is not finite and positive, or a sun that is not
// finite, would make a pitch or a light of no size or direction.
TEST_F(EnvironmentTest, RefusesAScaleOrSunThatIsNotFinite) {
    for (const char* text : {"Arena 3 nan 0 0 1", "Arena 3 inf 0 0 1", "Arena 3 0 0 0 1", "Arena 3 -0.8 0 0 1",
                             "Arena 3 0.8 inf 0 1", "Arena 3 0.8 0 nan 1", "Arena 3 0.8 0 0 -inf"}) {
        SCOPED_TRACE(text);
        environment = CEnvironment();
        Write(1, text);
        EXPECT_FALSE(environment.Load());
    }
}

TEST_F(EnvironmentTest, TheIndexPicksTheFileAndAMissingFileFails) {
    Write(4, "Dome 2 0.9 1 2 3");
    environment.m_iStadiumIndex = 0;
    EXPECT_FALSE(environment.Load());
    EXPECT_STREQ(environment.m_szModelName, "");
    environment.m_iStadiumIndex = 3;
    char path[64];
    environment.FormatPath(path, sizeof path);
    EXPECT_STREQ(path, "Assets/Environment/Stadium04.env");
    EXPECT_TRUE(environment.Load());
    EXPECT_STREQ(environment.m_szModelName, "Dome");
}

TEST_F(EnvironmentTest, StadiumNamesAreNumberedFromOne) {
    environment.LookUpStadiumNames();
    EXPECT_STREQ(environment.m_awszStadiumNames[0], L"Stadium 1");
    EXPECT_STREQ(environment.m_awszStadiumNames[3], L"Stadium 4");
}

// The match's loader: the index chosen for the match (0 in the course), the
// pitch from the file's scale or from the test pitch's.
TEST_F(EnvironmentTest, TheMatchSizesThePitchFromTheChosenStadium) {
    Write(1, "Stadium1 6 0.8 3000 -4000 10000");
    Write(3, "Stadium3 6 0.5 1 2 3");
    struct SCase {
        int32_t iChosen;
        int32_t iMode;
        bool bTestPitch;
        float fScale;
        const char* szModel;
    } const cases[] = {
        {2, eGameMode_LocalMatch, false, 0.5f, "Stadium3"},
        {2, eGameMode_LocalMatch, true, 1.2f, "Stadium3"},
        {2, eGameMode_BootCamp, false, 0.8f, "Stadium1"},
        {0, eGameMode_OnlineMatch, false, 0.8f, "Stadium1"},
    };
    const int32_t savedMode = GameMode;
    // The match's answers to the messages' stadium entries.
    ASSERT_TRUE(Game.Create());
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szModel);
        GameMode = c.iMode;
        MessageServices.SetStadium(c.iChosen);
        EXPECT_EQ(MessageServices.Stadium(), c.iChosen);
        ASSERT_TRUE(CGame::LoadEnvironment(c.bTestPitch, 1.2f));
        EXPECT_STREQ(Environment.m_szModelName, c.szModel);
        EXPECT_FLOAT_EQ(Pitch.Length(), CPitch::c_fFullLength * c.fScale);
    }
    // An index no stadium has is not taken; a stadium without its file fails.
    MessageServices.SetStadium(1);
    MessageServices.SetStadium(4);
    MessageServices.SetStadium(-1);
    EXPECT_EQ(MessageServices.Stadium(), 1);
    GameMode = eGameMode_LocalMatch;
    EXPECT_FALSE(CGame::LoadEnvironment());
    GameMode = savedMode;
    Environment = CEnvironment();
}

} // namespace
