/*
 * Carries a recorded fault into a C++ exception and prints its call stack. The platform layer
 * fills the thread's record from LastFaultOfThisThread, TranslateSEHToCException throws a
 * CException built from it, and the constructor copies the frames so that LogCallStack can resolve
 * them later.
 */
#include "Application/Crash/Exception.h"

#include "Platform/Crash/Symbols.h"
#include "Platform/Dialog/MessageBox.h"

#include <cinttypes>
#include <cstdio>
#include <string>

CException::CException(uint64_t address, uint32_t code, const Platform::SFaultInfo* pointers)
    : m_uiAddress(address), m_uiCode(code), m_pPointers(pointers) {
    if (!pointers) return;
    // Clamped to the size of m_auiFrames, so the copy below stays in bounds: a count of -1 becomes
    // 0.
    m_iFrameCount = pointers->iFrameCount < 0 ? 0
                    : pointers->iFrameCount > Platform::Fault_c_iMaxFrames ? Platform::Fault_c_iMaxFrames
                                                                           : pointers->iFrameCount;
    for (int i = 0; i < m_iFrameCount; ++i) m_auiFrames[i] = pointers->auiFrames[i];
}

void CException::LogCallStack(const char* fileName) const {
    // Without a name, or when the file can't be opened, the lines still go to the debugger output.
    FILE* file = fileName ? std::fopen(fileName, "a") : nullptr;
    for (int i = 0; i < m_iFrameCount; ++i) {
        const uint64_t address = m_auiFrames[i];
        // Past frame 0 the addresses are return addresses: look up the call
        // instruction itself, which may be the last one of its function.
        const Platform::SCodeSymbol symbol = Platform::ResolveCodeAddress(i == 0 ? address : address - 1);
        char line[1024];
        // The offset gets back the 1 taken off for the look-up: a return address 0x1005 in a
        // function at 0x1000 is looked up as 0x1004, offset 4, and printed as + 0x5.
        if (symbol.strFunction.empty())
            std::snprintf(line, sizeof line, "0x%016" PRIx64 " (%s): (symbol not available)\n", address,
                          symbol.strModule.c_str());
        else
            std::snprintf(line, sizeof line, "0x%016" PRIx64 " (%s): %s + 0x%" PRIx64 "\n", address,
                          symbol.strModule.c_str(), symbol.strFunction.c_str(),
                          symbol.uiOffset + (i == 0 ? 0 : 1));
        if (file) std::fputs(line, file);
        std::string text(line);
        // A line cut off at 1023 characters has lost its newline, hence the test before removing
        // it.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        Platform::DebuggerOutput(text);
    }
    if (file) std::fclose(file);
}

void InstallExceptionTranslator() { Platform::ArmFaultTranslation(); }

bool IsExceptionTranslatorInstalled() { return Platform::IsFaultTranslationArmed(); }

void TranslateSEHToCException(uint32_t code, const Platform::SFaultInfo* pointers) {
    // The exception keeps this pointer, so the record must outlive it; RunTranslated passes the
    // thread's own record, never a local one.
    throw CException(pointers ? pointers->uiAddress : 0, code, pointers);
}

Platform::SFaultInfo& LastFaultOfThisThread() {
    // One record a thread, so faults on two threads at the same time don't overwrite each other.
    // The next guarded run on the thread uses the same record again.
    static thread_local Platform::SFaultInfo t_Last;
    return t_Last;
}
