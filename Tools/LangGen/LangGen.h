#pragma once
// Turns a language-table source (UTF-8 text in the repository) into the
// client's ".lng" file: UTF-16LE with the mark FF FE, the entry count, then one
// entry per line, reference and quoted text, CR LF line ends.
//
// Source format:
//   # a comment: '#' where a reference would start, to the end of the line
//   REFERENCE "text"
// A reference is 1 to 15 characters without spaces or '"'; the text is
// anything but '"', may span lines (each line end becomes CR LF) and holds at
// most 2047 UTF-16 characters. A UTF-8 byte-order mark at the start is skipped.
#include <string>
#include <vector>

namespace LangGen {

inline constexpr int c_iMaxReference = 15;
inline constexpr int c_iMaxText = 2047;

struct Result {
    bool bOk = false;
    std::string strError;              // "line N: ..." when not ok
    std::vector<std::string> Warnings; // duplicate references
    int iEntries = 0;
    std::string strBytes; // the ".lng" file
};

Result Convert(const std::string& source);

} // namespace LangGen
