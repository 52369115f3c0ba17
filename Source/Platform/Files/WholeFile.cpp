/*
 * Reads a whole file into a string in binary; the overload with an error text calls the plain one
 * and adds a message only on failure.
 */
#include "Platform/Files/WholeFile.h"

#include <fstream>
#include <sstream>

namespace Platform {

bool ReadWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out = bytes.str();
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
    if (ReadWholeFile(path, out)) return true;
    error = path + ": cannot be read";
    return false;
}

} // namespace Platform
