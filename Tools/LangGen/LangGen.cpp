/*
 * Converts a UTF-8 source in one pass and builds the whole output in memory. Convert walks the
 * bytes with one index that DecodeUtf8 moves forward, and gathers finished entries as UTF-16 in a
 * buffer. Mark, count and buffer go into the result only at the end, because the count stands
 * before the entries. The first error ends the run with the current line number and leaves the
 * output bytes empty, while a repeated reference only adds a warning.
 */
#include "LangGen.h"

#include <map>

namespace LangGen {

namespace {

// Decodes one UTF-8 sequence at s[i]; false on a malformed one.
bool DecodeUtf8(const std::string& s, size_t& i, char32_t& out) {
    const unsigned char c = (unsigned char)s[i];
    // Number of bytes that follow the lead byte: 0xC3 >> 5 is 6, so one more follows. A
    // continuation byte in lead position, such as 0x80, fits no pattern and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + (size_t)extra >= s.size() + (extra ? 0 : 1)) return false;
    char32_t v = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char t = (unsigned char)s[i + (size_t)k];
        if ((t >> 6) != 0x2) return false;
        v = (v << 6) | (t & 0x3F);
    }
    // Smallest value each length may carry: C0 80 decodes to 0, which is below 0x80, and is
    // refused as overlong. Surrogate values are refused too, since in UTF-16 they would read as
    // halves of a pair.
    static const char32_t c_Min[] = {0, 0x80, 0x800, 0x10000};
    if (v < c_Min[extra] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    i += (size_t)extra + 1;
    out = v;
    return true;
}

void PutUnit(std::string& out, char16_t u) {
    out.push_back((char)(u & 0xFF));
    out.push_back((char)(u >> 8));
}

void PutAscii(std::string& out, const std::string& text) {
    for (char c : text) PutUnit(out, (char16_t)(unsigned char)c);
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

} // namespace

Result Convert(const std::string& source) {
    Result r;
    std::u16string body;
    std::map<std::u16string, int> seen;
    size_t i = source.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int line = 1;
    auto fail = [&](const std::string& why) {
        r.bOk = false;
        r.strError = "line " + std::to_string(line) + ": " + why;
        return r;
    };
    while (i < source.size()) {
        char32_t c;
        size_t at = i;
        if (!DecodeUtf8(source, i, c)) return fail("malformed UTF-8");
        if (c == '\n') ++line;
        if (IsSpace(c)) continue;
        // The skip stops at the newline so that the outer loop counts it. Comment bytes are not
        // decoded, so they need not be valid UTF-8.
        if (c == '#') {
            while (i < source.size() && source[i] != '\n') ++i;
            continue;
        }
        // Reference: ASCII-free of spaces and quotes, up to 15 characters.
        i = at;
        std::u16string reference;
        const int referenceLine = line;
        while (i < source.size()) {
            size_t here = i;
            if (!DecodeUtf8(source, i, c)) return fail("malformed UTF-8");
            if (IsSpace(c) || c == '"') {
                i = here;
                break;
            }
            if (c > 0xFFFF) return fail("reference outside 16-bit characters");
            reference.push_back((char16_t)c);
        }
        if (reference.empty()) return fail("text without a reference");
        if (reference.size() > (size_t)c_iMaxReference)
            return fail("reference longer than " + std::to_string(c_iMaxReference) + " characters");
        // Spaces, then the opening quote on the same entry.
        while (i < source.size()) {
            size_t here = i;
            if (!DecodeUtf8(source, i, c)) return fail("malformed UTF-8");
            if (c == '\n') ++line;
            if (!IsSpace(c)) {
                i = here;
                break;
            }
        }
        if (i >= source.size() || source[i] != '"') return fail("expected '\"' after the reference");
        ++i;
        std::u16string text;
        bool closed = false;
        while (i < source.size()) {
            if (!DecodeUtf8(source, i, c)) return fail("malformed UTF-8");
            if (c == '"') {
                closed = true;
                break;
            }
            if (c == '\r' && i < source.size() && source[i] == '\n') continue; // CR LF counts once
            if (c == '\n' || c == '\r') {
                if (c == '\n') ++line;
                text.push_back(u'\r');
                text.push_back(u'\n');
            } else if (c > 0xFFFF) {
                // Split into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose high part
                // 0x3D gives D83D and whose low part 0x200 gives DE00.
                c -= 0x10000;
                text.push_back((char16_t)(0xD800 + (c >> 10)));
                text.push_back((char16_t)(0xDC00 + (c & 0x3FF)));
            } else {
                text.push_back((char16_t)c);
            }
        }
        if (!closed) return fail("text not closed by '\"'");
        // The limit counts UTF-16 units after conversion: a line end takes two, and so does a
        // surrogate pair.
        if (text.size() > (size_t)c_iMaxText)
            return fail("text longer than " + std::to_string(c_iMaxText) + " characters");
        // emplace keeps the line of the first occurrence for the warning. The repeated entry is
        // still written and counted.
        auto [it, fresh] = seen.emplace(reference, referenceLine);
        if (!fresh) {
            std::string ascii;
            for (char16_t u : reference) ascii.push_back(u < 0x80 ? (char)u : '?');
            r.Warnings.push_back("line " + std::to_string(referenceLine) + ": reference " + ascii +
                                 " also on line " + std::to_string(it->second) + " (the first one is found)");
        }
        body += reference;
        body += u" \"";
        body += text;
        body += u"\"\r\n";
        ++r.iEntries;
    }
    r.strBytes = "\xFF\xFE";
    PutAscii(r.strBytes, std::to_string(r.iEntries) + "\r\n");
    for (char16_t u : body) PutUnit(r.strBytes, u);
    r.bOk = true;
    return r;
}

} // namespace LangGen
