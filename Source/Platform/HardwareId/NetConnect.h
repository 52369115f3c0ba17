#pragma once
// The entries of the hardware-identification library "NetConnect.so", loaded
// at run time by name. Texts stay valid until the same entry is called again
// on the same thread or the library is unloaded.
#include <cstdint>

#define NETCONNECT_ENTRY extern "C" __attribute__((visibility("default")))

// Whether the processor answers the CPU-id query.
NETCONNECT_ENTRY bool IsCPUIDAvailable();
// The processor's identification: signature and feature words.
NETCONNECT_ENTRY const char* GetCpuIdNow();
NETCONNECT_ENTRY const char* BiosVersion();
// The identifier of the system volume; the drive letter ("C") names the
// volume the system runs from.
NETCONNECT_ENTRY const char* GetPartitionID(const char* drive);
// Memory figures in MiB by query: 1 load in percent, 2 total physical,
// 3 available physical, 4 total swap, 5 free swap; -1 for other queries or
// when the system cannot tell.
NETCONNECT_ENTRY int32_t MemStatWindows(int32_t query);

// Their types, for the loader.
namespace Platform {
using IsCPUIDAvailableEntry = bool (*)();
using GetCpuIdNowEntry = const char* (*)();
using BiosVersionEntry = const char* (*)();
using GetPartitionIDEntry = const char* (*)(const char*);
using MemStatWindowsEntry = int32_t (*)(int32_t);
} // namespace Platform
