#include "Platform/Crash/Symbols.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

struct SFunction {
    uint64_t uiStart;
    uint64_t uiSize;
    uint32_t uiName; // offset into the string table
};

// The function symbols of one file, sorted by start address.
struct SSymbolTable {
    std::vector<SFunction> functions;
    std::string strings;
};

bool ReadAt(int fd, uint64_t fileSize, uint64_t offset, void* out, uint64_t size) {
    if (offset > fileSize || size > fileSize - offset) return false;
    auto* p = static_cast<char*>(out);
    while (size > 0) {
        const ssize_t n = pread(fd, p, (size_t)size, (off_t)offset);
        if (n <= 0) return false;
        p += n;
        offset += (uint64_t)n;
        size -= (uint64_t)n;
    }
    return true;
}

// Every size and offset comes from the file and is checked against it.
void LoadTable(const std::string& path, SSymbolTable& table) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size <= 0) {
        close(fd);
        return;
    }
    const uint64_t fileSize = (uint64_t)st.st_size;
    Elf64_Ehdr header{};
    std::vector<Elf64_Shdr> sections;
    bool ok = ReadAt(fd, fileSize, 0, &header, sizeof header) && std::equal(header.e_ident, header.e_ident + SELFMAG, ELFMAG) &&
              header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_shentsize == sizeof(Elf64_Shdr) && header.e_shnum > 0;
    if (ok) {
        sections.resize(header.e_shnum);
        ok = ReadAt(fd, fileSize, header.e_shoff, sections.data(), (uint64_t)header.e_shnum * sizeof(Elf64_Shdr));
    }
    const Elf64_Shdr* symbols = nullptr;
    if (ok) {
        // The full table when the file still has it, else the dynamic one.
        for (uint32_t wanted : {(uint32_t)SHT_SYMTAB, (uint32_t)SHT_DYNSYM}) {
            for (const Elf64_Shdr& s : sections)
                if (s.sh_type == wanted && s.sh_entsize == sizeof(Elf64_Sym) && s.sh_link < sections.size()) {
                    symbols = &s;
                    break;
                }
            if (symbols) break;
        }
    }
    if (symbols) {
        const Elf64_Shdr& strings = sections[symbols->sh_link];
        const uint64_t count = symbols->sh_size / sizeof(Elf64_Sym);
        std::vector<Elf64_Sym> raw;
        if (strings.sh_type == SHT_STRTAB && strings.sh_size <= fileSize && count <= fileSize / sizeof(Elf64_Sym)) {
            raw.resize((size_t)count);
            table.strings.resize((size_t)strings.sh_size);
            if (!ReadAt(fd, fileSize, symbols->sh_offset, raw.data(), count * sizeof(Elf64_Sym)) ||
                !ReadAt(fd, fileSize, strings.sh_offset, table.strings.data(), strings.sh_size)) {
                raw.clear();
                table.strings.clear();
            }
        }
        for (const Elf64_Sym& sym : raw) {
            const unsigned type = ELF64_ST_TYPE(sym.st_info);
            if ((type != STT_FUNC && type != STT_GNU_IFUNC) || sym.st_shndx == SHN_UNDEF || sym.st_size == 0) continue;
            if (sym.st_name >= table.strings.size()) continue;
            table.functions.push_back({sym.st_value, sym.st_size, sym.st_name});
        }
        std::sort(table.functions.begin(), table.functions.end(),
                  [](const SFunction& a, const SFunction& b) { return a.uiStart < b.uiStart; });
    }
    close(fd);
}

struct SModuleHit {
    uint64_t uiAddress = 0;
    bool bFound = false;
    std::string strPath;
    uint64_t uiBias = 0;
};

int FindModule(struct dl_phdr_info* info, size_t, void* data) {
    auto* hit = static_cast<SModuleHit*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        const uint64_t start = info->dlpi_addr + ph.p_vaddr;
        if (hit->uiAddress >= start && hit->uiAddress - start < ph.p_memsz) {
            hit->bFound = true;
            hit->uiBias = info->dlpi_addr;
            hit->strPath = (info->dlpi_name && info->dlpi_name[0]) ? info->dlpi_name : "/proc/self/exe";
            return 1;
        }
    }
    return 0;
}

std::string ExecutablePath() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, (size_t)n) : std::string("/proc/self/exe");
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Demangle(const char* name) {
    int status = 0;
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = (status == 0 && text) ? text : name;
    std::free(text);
    return result;
}

} // namespace

SCodeSymbol ResolveCodeAddress(uint64_t address) {
    static std::mutex s_Lock;
    static std::map<std::string, std::unique_ptr<SSymbolTable>> s_Tables;

    SCodeSymbol symbol;
    symbol.strModule = "?";
    SModuleHit hit;
    hit.uiAddress = address;
    dl_iterate_phdr(&FindModule, &hit);
    if (!hit.bFound) return symbol;
    const std::string path = hit.strPath == "/proc/self/exe" ? ExecutablePath() : hit.strPath;
    symbol.strModule = BaseName(path);

    std::lock_guard<std::mutex> lock(s_Lock);
    std::unique_ptr<SSymbolTable>& table = s_Tables[path];
    if (!table) {
        table = std::make_unique<SSymbolTable>();
        LoadTable(path, *table);
    }
    const uint64_t relative = address - hit.uiBias;
    const auto& functions = table->functions;
    auto it = std::upper_bound(functions.begin(), functions.end(), relative,
                               [](uint64_t a, const SFunction& f) { return a < f.uiStart; });
    // Symbols may nest or alias; look back for the nearest one that covers it.
    for (int looked = 0; it != functions.begin() && looked < 8; ++looked) {
        --it;
        if (relative - it->uiStart < it->uiSize) {
            const std::string& strings = table->strings;
            const size_t end = strings.find('\0', it->uiName);
            if (end == std::string::npos) break;
            symbol.strFunction = Demangle(strings.c_str() + it->uiName);
            symbol.uiOffset = relative - it->uiStart;
            break;
        }
    }
    return symbol;
}

} // namespace Platform
