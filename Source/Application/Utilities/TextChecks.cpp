/*
 * Runs the character checks through one bounded scan, CheckText, which takes the allowed set as a
 * predicate. The e-mail check adds a second pass over text that scan has accepted, and the date
 * check parses its fixed layout by itself. Nothing is read past the terminator or the given limit.
 */
#include "Application/Utilities/TextChecks.h"

namespace {

// The limit counts the terminator: "abc" passes with maxLength 4 and reports 4, but fails with 3.
// An empty text passes with length 1, null fails, and outLength is left untouched on failure.
template <typename Unit, typename Allowed>
bool CheckText(const Unit* text, int maxLength, int* outLength, Allowed allowed) {
    if (!text) return false;
    for (int i = 0; i < maxLength; ++i) {
        if (text[i] == 0) {
            if (outLength) *outLength = i + 1;
            return true;
        }
        if (!allowed(text[i])) return false;
    }
    return false;
}

bool IsAsciiAlnum(uint32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Judges single UTF-16 units. Surrogates lie outside these ranges, so characters beyond U+FFFF are
// refused.
bool IsAlnumUnit(char16_t c) {
    return IsAsciiAlnum(c) || (c >= 0x00C0 && c <= 0x01FF) || (c >= 0x0621 && c <= 0x064A) ||
           (c >= 0x0660 && c <= 0x0669) || (c >= 0x3000 && c <= 0x9FFF);
}

} // namespace

bool IsAlnumASCII(const char* text, int maxLength, int* outLength) {
    return CheckText(text, maxLength, outLength, [](char c) { return IsAsciiAlnum((unsigned char)c); });
}

bool IsAlnumText(const char16_t* text, int maxLength, int* outLength) {
    return CheckText(text, maxLength, outLength, IsAlnumUnit);
}

bool IsValidNameString(const char16_t* text, int maxLength, int* outLength) {
    return CheckText(text, maxLength, outLength,
                     [](char16_t c) { return IsAlnumUnit(c) || c == u'.' || c == u'-' || c == u'_'; });
}

// The 16 units include the terminator, leaving at most 15 for the name.
bool IsValidPlayerName(const char16_t* text) { return IsValidNameString(text, 16); }

bool IsValidNameWithSpaces(const char16_t* text, int maxLength, int* outLength) {
    return CheckText(text, maxLength, outLength, [](char16_t c) { return IsAlnumUnit(c) || c == u' '; });
}

bool IsPrintableASCII(const char* text, int maxLength, int* outLength) {
    // Read as unsigned so that bytes from 128 up, as in UTF-8 text, pass; as signed chars they
    // would be negative and fail.
    return CheckText(text, maxLength, outLength, [](char c) { return (unsigned char)c >= 32; });
}

bool IsDisplayableText(const char16_t* text, int maxLength, int* outLength) {
    return CheckText(text, maxLength, outLength, [](char16_t c) {
        return (c >= 0x0020 && c <= 0x01FF) || (c >= 0x0600 && c <= 0x06FF) || (c >= 0x3000 && c <= 0x9FFF);
    });
}

bool IsValidMessageText(const char16_t* text, int maxLength, int* outLength) {
    // Surrogate units fall inside the last range, so characters beyond U+FFFF pass as two units.
    return CheckText(text, maxLength, outLength,
                     [](char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x0020 && c <= 0xFFFD); });
}

bool IsValidEmail(const char* text) {
    constexpr int c_iMaxLength = 96;
    int length = 0;
    if (!IsPrintableASCII(text, c_iMaxLength, &length)) return false;
    int at = -1;
    for (int i = 0; i < length - 1; ++i) {
        if (at < 0 && text[i] == '@')
            at = i;
        else if (at >= 0 && text[i] == '.')
            return true;
    }
    return false;
}

bool IsValidDateString(const char* text) {
    if (!text) return false;
    int value[3] = {};
    int field = 0;
    for (int i = 0; i < 10; ++i) {
        const char c = text[i];
        // The dashes at 4 and 7 also move on to the next field, so "1999-12-31" collects 1999, 12
        // and 31.
        if (i == 4 || i == 7) {
            if (c != '-') return false;
            ++field;
        } else if (c >= '0' && c <= '9') {
            value[field] = value[field] * 10 + (c - '0');
        } else {
            return false; // also stops at an early terminator
        }
    }
    // Reached only after ten non-zero characters, so this read stays within a terminated text; it
    // refuses anything longer.
    if (text[10] != 0) return false;
    return IsInRange(value[0], 1900, 2100) && IsInRange(value[1], 1, 12) && IsInRange(value[2], 1, 31);
}

bool IsValidWideText(const char16_t* text, int maxLength, int* outLength) {
    // The same ranges as in IsDisplayableText, written in decimal: 12288 is U+3000 and 40959 is
    // U+9FFF.
    return CheckText(text, maxLength, outLength, [](char16_t c) {
        return (c >= 32 && c <= 511) || (c >= 1536 && c <= 1791) || (c >= 12288 && c <= 40959);
    });
}

bool IsValidNarrowText(const char* text, int maxLength, int* outLength) {
    return CheckText(text, maxLength, outLength, [](char c) { return (unsigned char)c >= 32; });
}
