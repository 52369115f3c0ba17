// The hardware-identification library: facts of the machine as the kernel
// and the processor tell them.
#include "Platform/HardwareId/NetConnect.h"

#include <cpuid.h>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

std::string ReadFirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line)) return {};
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
    return line;
}

// "key : value" lines of /proc/cpuinfo, first processor only.
std::string CpuInfoField(const std::string& key) {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty()) break;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
        if (name != key) continue;
        size_t start = colon + 1;
        while (start < line.size() && line[start] == ' ') ++start;
        return line.substr(start);
    }
    return {};
}

// The device numbers of the file system mounted at "/".
bool RootDevice(unsigned& major, unsigned& minor) {
    std::ifstream file("/proc/self/mountinfo");
    std::string line;
    while (std::getline(file, line)) {
        // id parent major:minor root mount-point ...
        char device[64] = {}, root[512] = {}, mountPoint[512] = {};
        int id = 0, parent = 0;
        if (std::sscanf(line.c_str(), "%d %d %63s %511s %511s", &id, &parent, device, root, mountPoint) != 5)
            continue;
        if (std::strcmp(mountPoint, "/") != 0) continue;
        if (std::sscanf(device, "%u:%u", &major, &minor) == 2) return true;
    }
    return false;
}

std::string RootFileSystemUuid() {
    unsigned major = 0, minor = 0;
    if (!RootDevice(major, minor) || major == 0) return {}; // 0: no block device (overlay, tmpfs)
    const dev_t wanted = makedev(major, minor);
    std::string found;
    if (DIR* dir = opendir("/dev/disk/by-uuid")) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            struct stat info {};
            const std::string path = std::string("/dev/disk/by-uuid/") + entry->d_name;
            if (stat(path.c_str(), &info) == 0 && S_ISBLK(info.st_mode) && info.st_rdev == wanted) {
                found = entry->d_name;
                break;
            }
        }
        closedir(dir);
    }
    return found;
}

// kB figures of /proc/meminfo; -1 when absent.
long long MemInfoKiB(const char* key) {
    std::ifstream file("/proc/meminfo");
    std::string line;
    const size_t keyLength = std::strlen(key);
    while (std::getline(file, line)) {
        if (line.compare(0, keyLength, key) != 0 || line.size() <= keyLength || line[keyLength] != ':') continue;
        long long value = -1;
        if (std::sscanf(line.c_str() + keyLength + 1, "%lld", &value) == 1) return value;
    }
    return -1;
}

int32_t ToMiB(long long kib) { return kib < 0 ? -1 : (int32_t)(kib / 1024); }

} // namespace

bool IsCPUIDAvailable() { return __get_cpuid_max(0, nullptr) >= 1; }

const char* GetCpuIdNow() {
    static thread_local std::string t_Text;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        char text[32];
        std::snprintf(text, sizeof text, "%08X%08X", edx, eax);
        t_Text = text;
    } else {
        const std::string vendor = CpuInfoField("vendor_id");
        t_Text = vendor.empty() ? std::string()
                                : vendor + "-" + CpuInfoField("cpu family") + "-" + CpuInfoField("model") + "-" +
                                      CpuInfoField("stepping");
    }
    return t_Text.c_str();
}

const char* BiosVersion() {
    static thread_local std::string t_Text;
    t_Text = ReadFirstLine("/sys/class/dmi/id/bios_version");
    return t_Text.c_str();
}

const char* GetPartitionID(const char* drive) {
    static thread_local std::string t_Text;
    t_Text.clear();
    if (!drive || !*drive) return t_Text.c_str();
    t_Text = RootFileSystemUuid();
    if (t_Text.empty()) t_Text = ReadFirstLine("/etc/machine-id");
    if (t_Text.empty()) t_Text = ReadFirstLine("/var/lib/dbus/machine-id");
    return t_Text.c_str();
}

int32_t MemStatWindows(int32_t query) {
    switch (query) {
    case 1: {
        const long long total = MemInfoKiB("MemTotal");
        const long long available = MemInfoKiB("MemAvailable");
        if (total <= 0 || available < 0) return -1;
        return (int32_t)((total - available) * 100 / total);
    }
    case 2: return ToMiB(MemInfoKiB("MemTotal"));
    case 3: return ToMiB(MemInfoKiB("MemAvailable"));
    case 4: return ToMiB(MemInfoKiB("SwapTotal"));
    case 5: return ToMiB(MemInfoKiB("SwapFree"));
    default: return -1;
    }
}
