#pragma once
// A fresh temporary folder that the test process works in; removed afterwards.
#include <filesystem>
#include <string>

namespace TestSupport {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
    std::filesystem::path m_Previous;
};

// Whole file as bytes; empty when missing.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// Root of the source tree (for golden files under Tests/).
std::filesystem::path SourceRoot();

} // namespace TestSupport
