#pragma once
// Hardware faults as C++ exceptions of type CException.
//
// A thread that wants its faults translated calls InstallExceptionTranslator
// once, first thing, and runs the code to protect through RunTranslated:
//
//     InstallExceptionTranslator();
//     try {
//         RunTranslated([&] { DoTheWork(); });
//     } catch (const CException& e) {
//         ... e.GetCode(), e.GetAddress(), e.LogCallStack("ExceptionLog.txt") ...
//     }
//
// A fault inside RunTranslated on such a thread leaves the faulting code at
// once (its frames are abandoned; see Platform/Crash/FaultHandler.h) and
// arrives as a CException thrown from RunTranslated. Ordinary C++ exceptions
// pass through RunTranslated untouched. On a thread that never installed the
// translator a fault keeps the operating system's behaviour. Codes are the
// structured-exception codes the reports use (0xC0000005 access violation,
// 0xC0000094 integer divide by zero, ...), mapped as FaultHandler.h lists.
#include "Platform/Crash/FaultHandler.h"

#include <cstdint>
#include <memory>
#include <type_traits>

class CException {
public:
    CException(uint64_t address, uint32_t code, const Platform::SFaultInfo* pointers);

    // The faulting instruction.
    uint64_t GetAddress() const { return m_uiAddress; }
    uint32_t GetCode() const { return m_uiCode; }
    // The fault as the handler recorded it; valid on the faulting thread until
    // its next fault.
    const Platform::SFaultInfo* GetPointers() const { return m_pPointers; }

    // The call stack captured at the fault, innermost first.
    int GetFrameCount() const { return m_iFrameCount; }
    uint64_t GetFrame(int index) const { return (index >= 0 && index < m_iFrameCount) ? m_auiFrames[index] : 0; }

    // Appends the call stack of the fault to the named file, one line a frame
    // ("0x<address> (<module>): <function> + 0x<offset>"); the same lines go
    // to the debugger output. Frames without a symbol show the address only.
    void LogCallStack(const char* fileName) const;

private:
    uint64_t m_uiAddress;
    uint32_t m_uiCode;
    const Platform::SFaultInfo* m_pPointers;
    int m_iFrameCount = 0;
    uint64_t m_auiFrames[Platform::Fault_c_iMaxFrames] = {};
};

// Arms the calling thread. Threads that never call it keep the default
// behaviour on a fault.
void InstallExceptionTranslator();
bool IsExceptionTranslatorInstalled();

// Never returns: throws the CException for the fault.
[[noreturn]] void TranslateSEHToCException(uint32_t code, const Platform::SFaultInfo* pointers);

// The calling thread's record of its last translated fault.
Platform::SFaultInfo& LastFaultOfThisThread();

// Runs body(); a fault inside it arrives as CException (see above).
template <class Body>
void RunTranslated(Body&& body) {
    using Fn = std::remove_reference_t<Body>;
    Platform::SFaultInfo& info = LastFaultOfThisThread();
    if (!Platform::RunFaultGuarded([](void* p) { (*static_cast<Fn*>(p))(); }, (void*)std::addressof(body), info))
        TranslateSEHToCException(info.uiCode, &info);
}
