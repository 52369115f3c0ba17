/*
 * Gives the process a temporary working folder, writes inputs to files in it and builds the paths
 * the engine reads them from.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "QvSystem/QvConfig/QvConfig.h"

namespace Fuzz {

namespace {
std::string g_Scratch;
void RemoveScratch() {
    // Taking an error code keeps a failed removal from throwing during process exit.
    std::error_code ignored;
    if (!g_Scratch.empty()) std::filesystem::remove_all(g_Scratch, ignored);
}
} // namespace

void EnterScratchDir() {
    // A non-empty g_Scratch doubles as the mark that the folder has been entered.
    if (!g_Scratch.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "zentro-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
        std::perror("zentro-fuzz scratch folder");
        std::abort();
    }
    g_Scratch = pattern;
    std::atexit(RemoveScratch);
}

void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    // An empty input skips the write and leaves a file of length 0.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

void QuietEngine() {
    QvConfig.SetDefaults();
    QvConfig.DebugOutput = false;
    QvConfig.DebugString = false;
    QvConfig.DebugAssert = false;
    QvConfig.DebugMessage = false;
}

std::string AssetPath(const char* kindDir, const char* name, const char* ext) {
    // No separators are added, so the folder parts must bring their own slashes and ext its dot.
    return std::string(QvConfig.ApplicationReadPath) + QvConfig.AssetDir + kindDir + name + ext;
}

} // namespace Fuzz
