#include "Application/Logging/DebugLog.h"
#include "Application/Logging/LoggerBase.h"

#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(LoggerBase, PendingLinesReachTheFileWhenTheLogEnds) {
    TestSupport::ScratchDir scratch;
    TestSupport::WriteFileBytes(scratch / "Diag.txt", "old contents\n");
    {
        LoggerBase log("Diag.txt");
        ASSERT_TRUE(log.IsOpen());
        EXPECT_EQ(TestSupport::ReadFileBytes(scratch / "Diag.txt"), ""); // truncated at once
        log.AddLine("one");
        log.AddLine("two");
        EXPECT_EQ(TestSupport::ReadFileBytes(scratch / "Diag.txt"), "");
    }
    EXPECT_EQ(TestSupport::ReadFileBytes(scratch / "Diag.txt"), "one\ntwo\n");
}

// The accessors' logs last the process, so the first use is watched in a
// process of its own (started afresh, not forked from this one).
TEST(LoggerBase, AccessorsOpenTheirFileOnFirstUseOnly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int faults = 0;
            {
                TestSupport::ScratchDir scratch;
                if (std::filesystem::exists(scratch / "log_AISys.txt")) faults |= 1;
                CAISysInfo& log = CAISysInfo::GetInstance();
                if (&log != &CAISysInfo::GetInstance()) faults |= 2;
                if (!std::filesystem::exists(scratch / "log_AISys.txt")) faults |= 4;
                if (std::filesystem::exists(scratch / "Log_SkillInfo.txt")) faults |= 8;
            }
            std::exit(faults);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(LoggerBase, ControllerLogNameKeepsNoPathCharactersOfThePlayerName) {
    struct Case {
        std::u16string name;
        const char* expected;
    };
    const Case cases[] = {
        {u"Striker_9", "Log_ControllerInfo__Striker_9_Dec 31 2015.txt"},
        {u"../x/y\\z", "Log_ControllerInfo_____x_y_z_Dec 31 2015.txt"},
        {u"J\u00f6rg \u4e2d", "Log_ControllerInfo__J_rg___Dec 31 2015.txt"},
        {u"", "Log_ControllerInfo___Dec 31 2015.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(CControllerInfoLog::MakeFileName(c.name, "Dec 31 2015"), c.expected);
}

TEST(DebugLog, TakesAnythingAndIsOneObject) {
    CDebugLog& log = GetDebugLog();
    log << "end - Network.Shutdown: " << 12u << std::endl;
    log.Printf("%d", 3);
    EXPECT_EQ(&log, &GetDebugLog());
}

} // namespace
