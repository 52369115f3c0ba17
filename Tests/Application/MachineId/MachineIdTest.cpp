#include "Application/MachineId/MachineId.h"

#include "Application/Reporting/ReportingFixture.h"
#include "Application/Utilities/Md5.h"
#include "Platform/HardwareId/HardwareIdLibrary.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

using namespace ReportingTest;

namespace {

std::string Md5Of(const std::string& text) {
    char digest[32];
    MD5HexDigest(text.data(), (uint32_t)text.size(), digest);
    return std::string(digest, 32);
}

std::string OneAdapter(uint32_t index) { return index == 0 ? "0.1c.42.ab.cd.ef" : ""; }
std::string NoAdapter(uint32_t) { return ""; }
std::string ThreeAdapters(uint32_t index) { return "a.b.c.d.e." + std::to_string(index); }

// Names are taken from the program's folder, where the test builds are.
std::string TestLibrary(const char* name) {
    return name[0] == '/' ? std::string(name) : Platform::ProgramDirectory() + "/" + name;
}

// The field's bytes as written, padding included.
template <size_t N>
std::string FieldBytes(const char (&field)[N]) {
    return std::string(field, N);
}
template <size_t N>
std::string Padded(const std::string& text) {
    std::string bytes = text.substr(0, N);
    bytes.resize(N, '\0');
    return bytes;
}

class MachineIdTest : public CReportingFixture {
protected:
    void SetUp() override {
        MachineID.Reset();
        CReportingFixture::SetUp();
        CFsThreadPool::Instance().Init();
        LoadSettings(AllOnExcept({c_iOnlyLogStartupAndShutdown}));
    }
    void TearDown() override {
        CReportingFixture::TearDown(); // the pool's jobs have ended after it
        MachineID.Reset();
    }

    // As start-up does it: dispatch the job and poll done every 100 ms, at
    // most 20 times.
    bool RunJob(CMachineID& id) {
        m_pMachineId = &id;
        if (!CFsThreadPool::Instance().DispatchThread(std::make_shared<CTestMachineIDHandler>(id))) return false;
        for (int i = 0; i < 20 && !id.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return id.IsDone();
    }

    // The real handler works on the global record; tests use their own.
    class CTestMachineIDHandler : public Platform::CMclThreadHandler {
    public:
        explicit CTestMachineIDHandler(CMachineID& id) : m_Id(id) {}
        uint32_t ThreadHandlerProc() override { return m_Id.Generate() ? 0 : 1; }

    private:
        CMachineID& m_Id;
    };

    CMachineID* m_pMachineId = nullptr;
};

TEST_F(MachineIdTest, GlobalJobLoadsTheLibraryBesideTheProgram) {
    ASSERT_TRUE(std::filesystem::exists(Platform::HardwareIdLibraryPath())) << Platform::HardwareIdLibraryPath();
    MachineID.SetMacTextSource(&OneAdapter);
    EXPECT_FALSE(MachineID.IsDone());
    EXPECT_EQ(MachineID.GetMachineId(), "not generated");
    ASSERT_TRUE(CFsThreadPool::Instance().DispatchThread(std::make_shared<CMachineIDHandler>()));
    for (int i = 0; i < 20 && !MachineID.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(MachineID.IsDone());
    EXPECT_TRUE(MachineID.IsValid());
    EXPECT_EQ(MachineID.GetMachineId(), Md5Of("BFEBFBFF000906EATESTBIOS 1.2.30.1c.42.ab.cd.ef"));
}

TEST_F(MachineIdTest, RecordHoldsTheLibrarysAnswers) {
    CMachineID id;
    id.SetLibraryPath(TestLibrary("NetConnect.so"));
    id.SetMacTextSource(&ThreeAdapters);
    ASSERT_TRUE(RunJob(id));
    ASSERT_TRUE(id.IsValid());
    const SMachineInfo& info = id.GetInfo();
    EXPECT_EQ(FieldBytes(info.cpuId), Padded<128>("BFEBFBFF000906EA"));
    EXPECT_EQ(FieldBytes(info.biosVersion), Padded<128>("TESTBIOS 1.2.3"));
    EXPECT_EQ(FieldBytes(info.partitionId), Padded<32>("PART-C"));
    EXPECT_EQ(info.memory, 2000); // query 2
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FieldBytes(info.macText[i]), Padded<18>("a.b.c.d.e." + std::to_string(i)));
    EXPECT_EQ(id.GetMachineId(), Md5Of("BFEBFBFF000906EATESTBIOS 1.2.3a.b.c.d.e.0"));
}

TEST_F(MachineIdTest, WithoutAdaptersOnlyCpuAndBiosAreHashed) {
    CMachineID id;
    id.SetLibraryPath(TestLibrary("NetConnect.so"));
    id.SetMacTextSource(&NoAdapter);
    ASSERT_TRUE(RunJob(id));
    EXPECT_TRUE(id.IsValid());
    EXPECT_EQ(id.GetMachineId(), Md5Of("BFEBFBFF000906EATESTBIOS 1.2.3"));
    for (const auto& mac : id.GetInfo().macText) EXPECT_EQ(FieldBytes(mac), std::string(18, '\0'));
}

TEST_F(MachineIdTest, NoCpuIdLongBiosAndNegativeMemory) {
    CMachineID id;
    id.SetLibraryPath(TestLibrary("NetConnectOdd.so"));
    id.SetMacTextSource(&OneAdapter);
    ASSERT_TRUE(RunJob(id));
    ASSERT_TRUE(id.IsValid());
    const std::string bios = std::string(128, 'B') + "XY";
    // The record keeps what the library said; the id hashes the fallback
    // text and the whole BIOS version.
    EXPECT_EQ(FieldBytes(id.GetInfo().cpuId), Padded<128>("BFEBFBFF000906EA"));
    EXPECT_EQ(FieldBytes(id.GetInfo().biosVersion), std::string(128, 'B'));
    EXPECT_EQ(id.GetInfo().memory, 0);
    EXPECT_EQ(id.GetMachineId(), Md5Of("cpuID Unavailable" + bios + "0.1c.42.ab.cd.ef"));
    ASSERT_TRUE(m_Server.WaitForRequests(2, 5000));
    EXPECT_EQ(Field(Reports()[0], "errorText"), "MachineID - No CPU ID");
}

struct SBrokenLibraryCase {
    const char* szName;
    const char* szFile;
    const char* szReport;
};

void PrintTo(const SBrokenLibraryCase& c, std::ostream* out) { *out << c.szName; }

class MachineIdBrokenLibraryTest : public MachineIdTest, public testing::WithParamInterface<SBrokenLibraryCase> {};

TEST_P(MachineIdBrokenLibraryTest, EndsDoneButNotValid) {
    CMachineID id;
    id.SetLibraryPath(TestLibrary(GetParam().szFile));
    id.SetMacTextSource(&OneAdapter);
    ASSERT_TRUE(RunJob(id));
    EXPECT_FALSE(id.IsValid());
    EXPECT_EQ(id.GetMachineId(), "not generated");
    ASSERT_TRUE(m_Server.WaitForRequests(2, 5000));
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Field(reports[0], "errorModule"), "Startup");
    EXPECT_EQ(Field(reports[0], "errorText"), GetParam().szReport);
}

const SBrokenLibraryCase c_aBrokenCases[] = {
    {"Missing", "NoSuchNetConnect.so", "MachineID - LoadLibrary Failed error: 2"},
    {"NotALibrary", "/proc/self/exe", "MachineID - LoadLibrary Failed error: 8"},
    {"EntryMissing", "NetConnectIncomplete.so", "MachineID - library entry missing"},
};

INSTANTIATE_TEST_SUITE_P(Libraries, MachineIdBrokenLibraryTest, testing::ValuesIn(c_aBrokenCases),
                         [](const testing::TestParamInfo<SBrokenLibraryCase>& info) { return info.param.szName; });

TEST_F(MachineIdTest, RelativeLibraryPathIsRefused) {
    CMachineID id;
    id.SetLibraryPath("NetConnect.so");
    EXPECT_FALSE(id.Generate());
    EXPECT_TRUE(id.IsDone());
    EXPECT_FALSE(id.IsValid());
}

TEST(MachineInfoTest, ClearedRecordIsAllZeroBytes) {
    CMachineID id;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&id.GetInfo());
    for (size_t i = 0; i < sizeof(SMachineInfo); ++i) ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_FALSE(id.IsDone());
    EXPECT_FALSE(id.IsValid());
}

} // namespace
