#include "Platform/Files/FileLookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <vector>

namespace Platform {

namespace {

// Folders whose listings are kept; past this the cache starts over.
constexpr size_t c_MaxCachedFolders = 4096;

std::mutex g_Mutex;
// folder path as resolved -> (lower-cased name -> name on disk)
std::map<std::string, std::map<std::string, std::string>> g_Listings;
std::atomic<unsigned long> g_ListingReads{0};

std::string LowerAscii(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return r;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads the folder listing into the cache; g_Mutex held.
const std::map<std::string, std::string>* LoadListing(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        g_Listings.erase(folder);
        return nullptr;
    }
    ++g_ListingReads;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    ::closedir(dir);
    if (g_Listings.size() >= c_MaxCachedFolders) g_Listings.clear();
    std::map<std::string, std::string>& listing = g_Listings[folder];
    listing.clear();
    // Byte order decides between names that differ only in case.
    std::map<std::string, bool> sorted;
    for (auto& n : names) sorted[n] = true;
    for (auto& [n, unused] : sorted) listing.emplace(LowerAscii(n), n);
    return &listing;
}

std::string Join(const std::string& folder, const std::string& name);

// The name on disk in `folder` matching `name` ignoring case; g_Mutex held.
bool FindInFolder(const std::string& folder, const std::string& name, std::string& found) {
    const std::string key = LowerAscii(name);
    bool fresh = false;
    const std::map<std::string, std::string>* listing = nullptr;
    auto it = g_Listings.find(folder);
    if (it != g_Listings.end()) {
        listing = &it->second;
    } else {
        listing = LoadListing(folder);
        fresh = true;
    }
    for (int attempt = 0; attempt < 2 && listing; ++attempt) {
        auto hit = listing->find(key);
        if (hit != listing->end() && Exists(Join(folder, hit->second))) {
            found = hit->second;
            return true;
        }
        if (fresh) break;
        // The cached listing may be stale: read it again once.
        listing = LoadListing(folder);
        fresh = true;
    }
    return false;
}

std::vector<std::string> SplitComponents(const std::string& path, bool& absolute) {
    std::string p = path;
    for (char& c : p)
        if (c == '\\') c = '/';
    absolute = !p.empty() && p[0] == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        if (slash == std::string::npos) slash = p.size();
        if (slash > start) parts.push_back(p.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// `folder` is "" for the working folder, "/" for the root.
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder == "/") return "/" + name;
    return folder + "/" + name;
}

// Resolves the components [0, count) of `parts`; g_Mutex held.
bool ResolveComponents(const std::vector<std::string>& parts, size_t count, bool absolute, std::string& out) {
    std::string current = absolute ? "/" : "";
    for (size_t i = 0; i < count; ++i) {
        const std::string& part = parts[i];
        std::string candidate = Join(current, part);
        if (part == "." || part == ".." || Exists(candidate)) {
            current = candidate;
            continue;
        }
        std::string found;
        if (!FindInFolder(current, part, found)) return false;
        current = Join(current, found);
    }
    out = current;
    return true;
}

} // namespace

bool ResolvePathNoCase(const std::string& path, std::string& out) {
    if (path.empty()) return false;
    if (path.find('\\') == std::string::npos && Exists(path)) {
        out = path;
        return true;
    }
    bool absolute = false;
    std::vector<std::string> parts = SplitComponents(path, absolute);
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (!ResolveComponents(parts, parts.size(), absolute, out)) return false;
    if (out.empty()) out = ".";
    return true;
}

bool ResolveWritePathNoCase(const std::string& path, std::string& out) {
    if (path.empty()) return false;
    bool absolute = false;
    std::vector<std::string> parts = SplitComponents(path, absolute);
    if (parts.empty()) return false;
    const std::string& file = parts.back();
    std::lock_guard<std::mutex> lock(g_Mutex);
    std::string folder;
    if (parts.size() == 1) {
        folder = absolute ? "/" : "";
    } else if (!ResolveComponents(parts, parts.size() - 1, absolute, folder) || !IsFolder(folder)) {
        return false;
    }
    std::string exact = Join(folder, file);
    std::string found;
    if (!Exists(exact) && FindInFolder(folder, file, found)) {
        out = Join(folder, found);
    } else {
        out = exact;
    }
    return true;
}

FILE* OpenFileNoCase(const std::string& path, const char* mode) {
    const bool reading = mode && mode[0] == 'r';
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string real;
        bool ok = reading ? ResolvePathNoCase(path, real) : ResolveWritePathNoCase(path, real);
        if (!ok) return nullptr;
        if (FILE* f = std::fopen(real.c_str(), mode)) return f;
        if (errno != ENOENT || real == path) return nullptr;
        // A cached name went away between look-up and open: look again.
        ForgetDirectoryListings();
    }
    return nullptr;
}

bool FileExistsNoCase(const std::string& path) {
    std::string real;
    return ResolvePathNoCase(path, real);
}

void ForgetDirectoryListings() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Listings.clear();
}

unsigned long DirectoryListingReads() { return g_ListingReads.load(); }

} // namespace Platform
