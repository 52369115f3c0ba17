/*
 * Checks the functions exported by the hardware identification library against what Linux itself
 * reports, and the loader's handling of bad paths. The fixture loads the library afresh for each
 * of its tests, and each body looks entries up by name and casts them to the function types
 * declared in the Platform header. Expected values come from /sys and /proc at run time, so no
 * machine's figures are written down here. The loader tests at the end use no fixture, because
 * they need a library object that has loaded nothing.
 */
#include "Platform/HardwareId/HardwareIdLibrary.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using Platform::CHardwareIdLibrary;

namespace {

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && std::isspace((unsigned char)line.back())) line.pop_back();
    return line;
}

// Returns -1 when the file cannot be opened or has no such key, so a failed read cannot pass for a
// real size.
long long MemTotalKiB() {
    std::ifstream file("/proc/meminfo");
    std::string key;
    long long value = -1;
    while (file >> key >> value) {
        if (key == "MemTotal:") return value;
        // Drops the unit after the number; otherwise "kB" would be read as the next key and the
        // following extraction into value would fail.
        file.ignore(1 << 10, '\n');
    }
    return -1;
}

class HardwareIdLibraryTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the bodies may call entries
    // without checking the load again.
    void SetUp() override { ASSERT_TRUE(m_Library.Load(NETCONNECT_LIBRARY)) << m_Library.GetErrorText(); }

    template <class Entry>
    Entry Get(const char* name) {
        return (Entry)m_Library.FindEntry(name);
    }

    CHardwareIdLibrary m_Library;
};

TEST_F(HardwareIdLibraryTest, HasEveryEntryTheIdentificationUses) {
    for (const char* name : {"IsCPUIDAvailable", "GetCpuIdNow", "BiosVersion", "GetPartitionID", "MemStatWindows"})
        EXPECT_NE(m_Library.FindEntry(name), nullptr) << name;
    EXPECT_EQ(m_Library.FindEntry("GetIDESerialNumber"), nullptr);
}

TEST_F(HardwareIdLibraryTest, CpuIdIsTheProcessorSignature) {
    ASSERT_TRUE(Get<Platform::IsCPUIDAvailableEntry>("IsCPUIDAvailable")()); // every x86-64 has it
    const std::string cpu = Get<Platform::GetCpuIdNowEntry>("GetCpuIdNow")();
    ASSERT_EQ(cpu.size(), 16u) << cpu;
    for (char c : cpu) EXPECT_TRUE(std::isxdigit((unsigned char)c) && !std::islower((unsigned char)c)) << cpu;
    // The same processor answers the same on every call.
    EXPECT_EQ(std::string(Get<Platform::GetCpuIdNowEntry>("GetCpuIdNow")()), cpu);
}

TEST_F(HardwareIdLibraryTest, BiosVersionIsTheFirmwaresOwn) {
    EXPECT_EQ(std::string(Get<Platform::BiosVersionEntry>("BiosVersion")()), FirstLine("/sys/class/dmi/id/bios_version"));
}

TEST_F(HardwareIdLibraryTest, PartitionIdNamesTheSystemVolume) {
    const auto partition = Get<Platform::GetPartitionIDEntry>("GetPartitionID");
    // Copied into a string at once, so the later comparison holds even if the entry reuses its
    // buffer.
    const std::string id = partition("C");
    if (std::filesystem::exists("/etc/machine-id") && !FirstLine("/etc/machine-id").empty()) {
        EXPECT_FALSE(id.empty());
    }
    EXPECT_EQ(std::string(partition("C")), id);
    EXPECT_STREQ(partition(""), "");
    EXPECT_STREQ(partition(nullptr), "");
}

TEST_F(HardwareIdLibraryTest, MemoryFiguresComeFromTheKernel) {
    const auto memory = Get<Platform::MemStatWindowsEntry>("MemStatWindows");
    // Whole MiB, rounded down: 16384256 KiB gives 16000, not 16000.25.
    EXPECT_EQ(memory(2), MemTotalKiB() / 1024);
    const int32_t load = memory(1);
    EXPECT_GE(load, 0);
    EXPECT_LE(load, 100);
    EXPECT_LE(memory(3), memory(2));
    EXPECT_EQ(memory(0), -1);
    EXPECT_EQ(memory(99), -1);
}

TEST(HardwareIdLoaderTest, OnlyAbsolutePathsOfRealLibrariesLoad) {
    CHardwareIdLibrary library;
    EXPECT_FALSE(library.Load("NetConnect.so"));
    EXPECT_EQ(library.GetLastError(), EINVAL);
    EXPECT_FALSE(library.Load("/nonexistent/NetConnect.so"));
    EXPECT_EQ(library.GetLastError(), ENOENT);
    // This file exists but is plain text, so the refusal concerns its content and has a different
    // error from a missing path.
    EXPECT_FALSE(library.Load("/etc/hostname"));
    EXPECT_EQ(library.GetLastError(), ENOEXEC);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.FindEntry("GetCpuIdNow"), nullptr);
}

TEST(HardwareIdLoaderTest, DefaultPathIsBesideTheProgram) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(Platform::ProgramDirectory(), program.parent_path().string());
    EXPECT_EQ(Platform::HardwareIdLibraryPath(), (program.parent_path() / "NetConnect.so").string());
}

} // namespace
