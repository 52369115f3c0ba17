#include "Application/MachineId/MachineId.h"

#include "Application/Reporting/ReportingFixture.h"
#include "Platform/HardwareId/HardwareIdLibrary.h"

// A translated fault abandons the frames between the guard and the fault;
// what they had allocated is lost by design, so leak checking is off here.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

using namespace ReportingTest;

namespace {

class MachineIdCrashTest : public CReportingFixture {
protected:
    void SetUp() override {
        CReportingFixture::SetUp();
        CFsThreadPool::Instance().Init();
        LoadSettings(AllOnExcept({c_iOnlyLogStartupAndShutdown}));
    }
};

TEST_F(MachineIdCrashTest, CrashInsideTheLibraryIsReportedAndLeavesDoneUnset) {
    MachineID.SetLibraryPath(Platform::ProgramDirectory() + "/NetConnectCrashing.so");
    ASSERT_TRUE(CFsThreadPool::Instance().DispatchThread(std::make_shared<CMachineIDHandler>()));
    ASSERT_TRUE(m_Server.WaitForRequests(2, 5000));
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Field(reports[0], "errorModule"), "Exception");
    const std::string text = Field(reports[0], "errorText");
    EXPECT_EQ(text.rfind("[Build: Dec 21 2026] Exception in CMachineIDHandler C0000005 at address 0x", 0), 0u) << text;
    // Start-up gives up waiting and treats the id as invalid.
    EXPECT_FALSE(MachineID.IsDone());
    EXPECT_FALSE(MachineID.IsValid());
    EXPECT_EQ(MachineID.GetMachineId(), "not generated");
}

} // namespace
