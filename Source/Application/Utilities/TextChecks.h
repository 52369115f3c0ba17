#pragma once
// Checks that a user-entered text uses only allowed characters. Each check
// answers true only when the terminator comes within the first `maxLength`
// units and every unit before it is allowed; `outLength`, when given, then
// receives the length including the terminator.
#include <cstdint>

bool IsAlnumASCII(const char* text, int maxLength, int* outLength = nullptr);
// 0-9, a-z, A-Z, U+00C0..U+01FF, U+0621..U+064A, U+0660..U+0669, U+3000..U+9FFF.
bool IsAlnumText(const char16_t* text, int maxLength, int* outLength = nullptr);
// As IsAlnumText, and '.', '-', '_'.
bool IsValidNameString(const char16_t* text, int maxLength, int* outLength = nullptr);
// Player and team names: IsValidNameString within 16 units.
bool IsValidPlayerName(const char16_t* text);
// As IsAlnumText, and the blank.
bool IsValidNameWithSpaces(const char16_t* text, int maxLength, int* outLength = nullptr);
// Every byte of value 32 or more.
bool IsPrintableASCII(const char* text, int maxLength, int* outLength = nullptr);
// U+0020..U+01FF, U+0600..U+06FF, U+3000..U+9FFF.
bool IsDisplayableText(const char16_t* text, int maxLength, int* outLength = nullptr);
// Tab, line feed, carriage return and U+0020..U+FFFD.
bool IsValidMessageText(const char16_t* text, int maxLength, int* outLength = nullptr);

// Printable within 96 characters, with an '@' and a '.' after it.
bool IsValidEmail(const char* text);
// "YYYY-MM-DD", year 1900..2100, month 1..12, day 1..31.
bool IsValidDateString(const char* text);

template <typename T>
bool IsInRange(const T& value, const T& low, const T& high) {
    return low <= value && value <= high;
}

// Texts from the servers: a terminator within maxLength, every unit before it
// in U+0020..U+01FF, U+0600..U+06FF or U+3000..U+9FFF.
bool IsValidWideText(const char16_t* text, int maxLength, int* outLength = nullptr);
// The 8-bit twin: every byte before the terminator 32 or above.
bool IsValidNarrowText(const char* text, int maxLength, int* outLength = nullptr);
