#pragma once
// The machinery shared by the settings files: a key table per file, the line
// reader and the writer of the documented form.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace Settings {

enum class EValueKind {
    Bool,         // bool, "%d"
    Int,          // int32_t, "%d"
    Port,         // uint16_t: the low 16 bits of an int, "%u"
    KeyCode,      // uint8_t: the low 8 bits of an int, "%u"
    Float,        // float, "%f"
    Token,        // char[size]: the first token, low byte of each character, "%s"
    Quoted,       // char16_t[size]: the quoted text
    QuotedNarrow, // char[size]: the quoted text, low byte of each character
    QuotedUtf8,   // char[size]: the quoted text as UTF-8, cut at a character
    Custom,       // fnRead / fnWrite
};

struct SSettingsKey {
    const char* szKey;
    EValueKind eKind;
    void* pField = nullptr;
    int32_t iSize = 0; // characters of a text field, terminator included
    // Custom keys: takes the rest of the line; gives the value text written.
    std::function<void(const char16_t* value)> fnRead;
    std::function<std::u16string()> fnWrite;
    bool bWriteOnly = false; // written, but read through the file's own rule
};

struct SSettingsSection {
    const char* szName; // "[NETWORK OPTIONS]"
    std::vector<SSettingsKey> aKeys;
};

using SettingsTable = std::vector<SSettingsSection>;

// Key constructors.
SSettingsKey BoolKey(const char* key, bool* field);
SSettingsKey IntKey(const char* key, int32_t* field);
SSettingsKey PortKey(const char* key, uint16_t* field);
SSettingsKey KeyCodeKey(const char* key, uint8_t* field);
SSettingsKey FloatKey(const char* key, float* field);
template <int N>
SSettingsKey TokenKey(const char* key, char (&field)[N]) {
    return SSettingsKey{key, EValueKind::Token, field, N, {}, {}, false};
}
template <int N>
SSettingsKey QuotedKey(const char* key, char16_t (&field)[N]) {
    return SSettingsKey{key, EValueKind::Quoted, field, N, {}, {}, false};
}
template <int N>
SSettingsKey QuotedNarrowKey(const char* key, char (&field)[N]) {
    return SSettingsKey{key, EValueKind::QuotedNarrow, field, N, {}, {}, false};
}
template <int N>
SSettingsKey QuotedUtf8Key(const char* key, char (&field)[N]) {
    return SSettingsKey{key, EValueKind::QuotedUtf8, field, N, {}, {}, false};
}
SSettingsKey CustomKey(const char* key, std::function<void(const char16_t*)> read,
                       std::function<std::u16string()> write = {});

// Reads "key rest-of-line" pairs after the mark until the end of the file.
// Keys of more than 511 characters and lines whose key begins with '*', '['
// or ']' are skipped; a value keeps at most 511 characters (the rest of a
// longer line is dropped) and its line end. Each line is handed to onLine.
void ReadSettingsLines(FILE* file, const std::function<void(const char16_t* key, const char16_t* value)>& onLine);

// Stores the value of the table's key named `key`; false when there is none.
bool StoreSettingsValue(const SettingsTable& table, const char16_t* key, const char16_t* value);

// The whole file: mark, then per section its line, its key lines and an empty
// line.
std::string FormatSettingsFile(const SettingsTable& table);

// Helpers over texts.
void CopyLowBytes(char* out, int32_t size, const char16_t* text);
void CopyWide(char16_t* out, int32_t size, const char16_t* text);
std::u16string WidenBytes(const char* text);
std::u16string FormatInt(int64_t value);
std::u16string FormatFloat(float value);
std::u16string QuoteText(const std::u16string& text);
// UTF-8 of a value for a debug-output line, without its line end.
std::string ValueForMessage(const char16_t* value);

} // namespace Settings
