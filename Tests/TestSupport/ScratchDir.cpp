/*
 * Moves the process into a new temporary directory for the life of an object, and adds helpers for
 * whole files and the source root.
 */
#include "TestSupport/ScratchDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace TestSupport {

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zentro-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_Path = pattern;
    m_Previous = std::filesystem::current_path();
    std::filesystem::current_path(m_Path);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // Steps out before deleting; the error_code forms keep the destructor from throwing on a file
    // system error.
    std::filesystem::current_path(m_Previous, ec);
    std::filesystem::remove_all(m_Path, ec);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), (std::streamsize)bytes.size());
}

std::filesystem::path SourceRoot() {
    const char* env = std::getenv("ZENTRO_SOURCE_DIR");
    // The environment variable wins over the path compiled in.
    return env ? std::filesystem::path(env) : std::filesystem::path(ZENTRO_SOURCE_DIR);
}

} // namespace TestSupport
