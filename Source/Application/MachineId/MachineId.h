#pragma once
// Machine identification for the log-in: a few hardware facts from the
// hardware-identification library, the first network adapters' MAC texts,
// and the machine id, the MD5 digest (32 lower-case hexadecimal digits) of
// the CPU id, the BIOS version and the first MAC text. One job on the worker
// pool fills the global record once per process.
#include "Platform/Threads/Mcl.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

// Sent byte for byte inside the log-in request. Text fields are bounded
// copies: zero-padded when shorter, unterminated when they fill the field.
#pragma pack(push, 1)
struct SMachineInfo {
    char cpuId[128];
    char biosVersion[128];
    char partitionId[32];
    int32_t memory; // never negative
    char macText[3][18];
};
#pragma pack(pop)
static_assert(sizeof(SMachineInfo) == 346);
static_assert(offsetof(SMachineInfo, cpuId) == 0);
static_assert(offsetof(SMachineInfo, biosVersion) == 128);
static_assert(offsetof(SMachineInfo, partitionId) == 256);
static_assert(offsetof(SMachineInfo, memory) == 288);
static_assert(offsetof(SMachineInfo, macText) == 292);

constexpr int32_t MachineId_c_iNumMacTexts = 3;
// The drive letter and memory query the identification asks the library for.
constexpr const char* MachineId_c_szPartitionDrive = "C";
constexpr int32_t MachineId_c_iMemoryQuery = 2;

class CMachineID {
public:
    // The adapter list's MAC text of an entry, empty when there is none.
    using MacTextSource = std::string (*)(uint32_t index);

    CMachineID();

    // Back to the state before any job (not generated, default library and
    // MAC texts), so a restarted start-up can dispatch the job again. Never
    // while a job runs.
    void Reset();

    // Fills the record and the id; done is set at its end whatever happened.
    // Answers whether the id is valid.
    bool Generate();

    // done is published last: once it reads true, valid, the record and the
    // id may be read.
    bool IsDone() const { return m_bDone.load(std::memory_order_acquire); }
    bool IsValid() const { return m_bValid.load(std::memory_order_acquire); }
    const SMachineInfo& GetInfo() const { return m_Info; }
    // "not generated" until Generate succeeded.
    const std::string& GetMachineId() const { return m_strMachineId; }

    // Set before the job runs. The default library is the program folder's;
    // the default MAC texts are the machine's adapter list.
    void SetLibraryPath(const std::string& absolutePath) { m_strLibraryPath = absolutePath; }
    void SetMacTextSource(MacTextSource source) { m_pfnMacText = source; }

private:
    SMachineInfo m_Info;
    std::string m_strMachineId;
    std::atomic<bool> m_bDone{false};
    std::atomic<bool> m_bValid{false};
    std::string m_strLibraryPath;
    MacTextSource m_pfnMacText = nullptr;
};

extern CMachineID MachineID;

// Start-up dispatches it right after creating the worker pool.
class CMachineIDHandler : public Platform::CMclThreadHandler {
public:
    uint32_t ThreadHandlerProc() override;
};
