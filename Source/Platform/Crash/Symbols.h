#pragma once
// Names for code addresses of this process, read from the symbol tables of
// the loaded files themselves: the executable's full table (static functions
// included, no -rdynamic needed) and the dynamic tables of shared libraries.
// Reads files and allocates: never call it from a signal handler.
#include <cstdint>
#include <string>

namespace Platform {

struct SCodeSymbol {
    std::string strModule;   // file name of the executable or library, "?" when unknown
    std::string strFunction; // demangled; empty when no symbol covers the address
    uint64_t uiOffset = 0;   // from the start of the function
};

SCodeSymbol ResolveCodeAddress(uint64_t address);

} // namespace Platform
