#pragma once
// A whole file read into memory, as the tools read their text sources and
// scripts.
#include <string>

namespace Platform {

// The file's bytes as they are; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& out);
// The same, with error set to "PATH: cannot be read" when it fails.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error);

} // namespace Platform
