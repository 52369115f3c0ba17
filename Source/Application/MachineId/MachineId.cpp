#include "Application/MachineId/MachineId.h"

#include "Application/Crash/Exception.h"
#include "Application/Network/NetworkAdapterList.h"
#include "Application/Reporting/ErrorReporter.h"
#include "Application/Reporting/ReportingServices.h"
#include "Application/Utilities/Md5.h"
#include "Platform/HardwareId/HardwareIdLibrary.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

CMachineID MachineID;

namespace {

template <size_t N>
void CopyField(char (&field)[N], const std::string& text) {
    const size_t length = text.size() < N ? text.size() : N;
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, N - length);
}

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

std::string AdapterMacText(uint32_t index) { return CNetworkAdapterList::GetInstance().GetMacText(index); }

} // namespace

CMachineID::CMachineID() { Reset(); }

void CMachineID::Reset() {
    std::memset(&m_Info, 0, sizeof m_Info);
    m_strMachineId = "not generated";
    m_bValid.store(false, std::memory_order_relaxed);
    m_bDone.store(false, std::memory_order_release);
    m_strLibraryPath.clear();
    m_pfnMacText = nullptr;
}

bool CMachineID::Generate() {
    m_bValid.store(false, std::memory_order_relaxed);
    Platform::CHardwareIdLibrary library;
    const std::string path = m_strLibraryPath.empty() ? Platform::HardwareIdLibraryPath() : m_strLibraryPath;
    if (!library.Load(path)) {
        ErrorReporter.ReportEvent("Startup",
                                  "MachineID - LoadLibrary Failed error: " + std::to_string(library.GetLastError()), 0);
        m_bDone.store(true, std::memory_order_release);
        return false;
    }

    const auto isCpuIdAvailable = (Platform::IsCPUIDAvailableEntry)library.FindEntry("IsCPUIDAvailable");
    const auto getCpuIdNow = (Platform::GetCpuIdNowEntry)library.FindEntry("GetCpuIdNow");
    const auto biosVersion = (Platform::BiosVersionEntry)library.FindEntry("BiosVersion");
    const auto getPartitionId = (Platform::GetPartitionIDEntry)library.FindEntry("GetPartitionID");
    const auto memStatWindows = (Platform::MemStatWindowsEntry)library.FindEntry("MemStatWindows");
    if (!isCpuIdAvailable || !getCpuIdNow || !biosVersion || !getPartitionId || !memStatWindows) {
        library.Release();
        ErrorReporter.ReportEvent("Startup", "MachineID - library entry missing", 0);
        m_bDone.store(true, std::memory_order_release);
        return false;
    }

    std::string hashCpuText;
    if (isCpuIdAvailable()) {
        hashCpuText = Text(getCpuIdNow());
    } else {
        hashCpuText = "cpuID Unavailable";
        ErrorReporter.ReportEvent("Startup", "MachineID - No CPU ID", 0);
    }

    const std::string bios = Text(biosVersion());
    CopyField(m_Info.cpuId, Text(getCpuIdNow()));
    CopyField(m_Info.biosVersion, bios);
    CopyField(m_Info.partitionId, Text(getPartitionId(MachineId_c_szPartitionDrive)));
    const int32_t memory = memStatWindows(MachineId_c_iMemoryQuery);
    m_Info.memory = memory < 0 ? 0 : memory;
    const MacTextSource macText = m_pfnMacText ? m_pfnMacText : &AdapterMacText;
    std::string firstMac;
    for (int32_t i = 0; i < MachineId_c_iNumMacTexts; ++i) {
        const std::string mac = macText((uint32_t)i);
        if (i == 0) firstMac = mac;
        CopyField(m_Info.macText[i], mac);
    }

    const std::string input = hashCpuText + bios + firstMac;
    char digest[32];
    MD5HexDigest(input.data(), (uint32_t)input.size(), digest);
    m_strMachineId.assign(digest, sizeof digest);

    library.Release();
    m_bValid.store(true, std::memory_order_relaxed);
    m_bDone.store(true, std::memory_order_release);
    return true;
}

uint32_t CMachineIDHandler::ThreadHandlerProc() {
    InstallExceptionTranslator();
    try {
        RunTranslated([] { MachineID.Generate(); });
    } catch (const CException& e) {
        char text[256];
        std::snprintf(text, sizeof text, "[Build: %s] Exception in CMachineIDHandler %X at address 0x%08" PRIX64,
                      Reporting::BuildText().c_str(), e.GetCode(), e.GetAddress());
        ErrorReporter.ReportEventNow("Exception", text, 0);
    }
    return 0;
}
