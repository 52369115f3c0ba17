/*
 * Splits UTF-16 settings text into keys and values, stores them by way of a table, and formats a
 * table back into such text. ReadSettingsLines hands each line to a callback, from which
 * StoreSettingsValue finds the key and picks the parser and copier for its kind;
 * FormatSettingsFile does the reverse, and the two must agree on each kind's form. The string
 * parsers answer shared module buffers, so a result has to be copied before the same parser runs
 * again.
 */
#include "Application/Settings/Files/SettingsFile.h"

#include <charconv>
#include <cstring>

#include "Application/Settings/Files/Settings.h"
#include "Application/Utilities/Utf8.h"
#include "QvSystem/QvConfig/QvDebug/QvCLocale.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

namespace Settings {

namespace {

// One buffer per reader, so a token and a quoted text can be held at the same time, but not two of
// either.
char16_t s_szStringBuffer[c_iValueBufferSize];
char16_t s_szQuotedBuffer[c_iValueBufferSize];

// The blanks of the "%s" and "%d" conversions.
bool IsBlank(int32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Null passes through as null, which the callers test for.
const char16_t* SkipBlanks(const char16_t* p) {
    while (p && *p && IsBlank(*p)) ++p;
    return p;
}

// Decimal integer after blanks ("%d"): optional sign, at least one digit;
// trailing text is ignored. Values outside 32 bits are refused.
bool ParseInt(const char16_t* value, int32_t& out) {
    const char16_t* p = SkipBlanks(value);
    if (!p) return false;
    bool negative = false;
    // Steps over the sign and notes a minus in one go. A digit must follow at once: "- 5" is
    // refused.
    if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
    if (!(*p >= u'0' && *p <= u'9')) return false;
    int64_t result = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p) {
        result = result * 10 + (*p - u'0');
        // The limit is one above the largest positive value, so that -2147483648 gets through; the
        // test after the sign is applied then refuses +2147483648. Leaving the loop here also
        // keeps the 64-bit sum from overflowing on a long row of digits.
        if (result > 0x80000000LL) return false;
    }
    if (negative) result = -result;
    if (result > 0x7FFFFFFFLL) return false;
    out = (int32_t)result;
    return true;
}

// Decimal floating-point number after blanks ("%f"), in the C locale.
bool ParseFloat(const char16_t* value, float& out) {
    const char16_t* p = SkipBlanks(value);
    if (!p) return false;
    char text[128];
    int length = 0;
    // from_chars accepts no leading plus, so it is dropped by hand.
    if (*p == u'+') ++p;
    for (; *p && *p < 0x80 && length < (int)sizeof text - 1; ++p) {
        char c = (char)*p;
        if (IsBlank(c)) break;
        text[length++] = c;
    }
    text[length] = 0;
    if (length == 0 || text[0] == '+') return false;
    float result = 0.0f;
    // from_chars ignores the locale, so the decimal sign is a point everywhere. It need not use
    // the whole text: "1.5abc" gives 1.5. A number beyond the range of float is an error and
    // leaves `out` untouched.
    auto [end, error] = std::from_chars(text, text + length, result, std::chars_format::general);
    if (error != std::errc() || end == text) return false;
    out = result;
    return true;
}

// Cuts at 511 characters and always terminates the buffer.
void CopyToBuffer(char16_t (&buffer)[c_iValueBufferSize], const char16_t* begin, const char16_t* end) {
    int32_t n = 0;
    for (const char16_t* p = begin; p < end && *p && n < c_iValueBufferSize - 1; ++p) buffer[n++] = *p;
    buffer[n] = 0;
}

// Exact and case-sensitive. A shorter key fails at its terminator, so the loop does not run past
// it; the last test refuses a longer one, such as "MusicVolumeType2" for "MusicVolumeType".
bool KeyEquals(const char16_t* key, const char* name) {
    for (; *name; ++key, ++name)
        if (*key != (char16_t)(unsigned char)*name) return false;
    return *key == 0;
}

// A value written into one line: line ends would start a line of their own.
std::u16string OneLine(std::u16string text) {
    for (char16_t& c : text)
        if (c == u'\n' || c == u'\r') c = u' ';
    return text;
}

void CopyUtf8(char* out, int32_t size, const char16_t* text) {
    std::string utf8 = WStringToUTF8(text ? text : u"");
    size_t n = utf8.size();
    if (n > (size_t)size - 1) {
        // With size 4 the text "abé" takes the bytes 61 62 C3 A9. The cut falls at 3, where A9 is
        // a continuation byte, so it moves back to 2 and "ab" remains. The size must be at least
        // 1, for the terminator.
        n = (size_t)size - 1;
        while (n > 0 && ((unsigned char)utf8[n] & 0xC0) == 0x80) --n; // never half a character
    }
    std::memcpy(out, utf8.data(), n);
    out[n] = 0;
}

std::u16string FromUtf8(const char* text) {
    // Text that cannot be converted becomes empty instead of letting the exception end the whole
    // write.
    try {
        const char16_t* wide = StringFromUTF8(text);
        return wide ? std::u16string(wide) : std::u16string();
    } catch (const std::exception&) {
        return std::u16string();
    }
}

} // namespace

bool ReadBool(const char16_t* value) {
    int32_t result = 0;
    if (!ParseInt(value, result)) {
        QvDebug.Output("[Settings] (ReadBool) Bad value '%s'", ValueForMessage(value).c_str());
        return false;
    }
    // Any number other than zero counts as true. Words do not: "true" is a bad value and reads as
    // false.
    return result != 0;
}

int32_t ReadInt(const char16_t* value) {
    int32_t result = 0;
    if (!ParseInt(value, result)) {
        QvDebug.Output("[Settings] (ReadInt) Bad value '%s'", ValueForMessage(value).c_str());
        return 0;
    }
    return result;
}

float ReadFloat(const char16_t* value) {
    float result = 0.0f;
    if (!ParseFloat(value, result)) {
        QvDebug.Output("[Settings] (ReadFloat) Bad value '%s'", ValueForMessage(value).c_str());
        return 0.0f;
    }
    return result;
}

const char16_t* ReadString(const char16_t* value) {
    const char16_t* begin = SkipBlanks(value);
    const char16_t* end = begin;
    while (end && *end && !IsBlank(*end)) ++end;
    // Covers a null value as well as one with nothing but blanks.
    if (!begin || begin == end) {
        QvDebug.Output("[Settings] (ReadString) Bad string '%s'", ValueForMessage(value).c_str());
        s_szStringBuffer[0] = 0;
        return s_szStringBuffer;
    }
    CopyToBuffer(s_szStringBuffer, begin, end);
    return s_szStringBuffer;
}

const char16_t* ReadQuotedString(const char16_t* value) {
    // Emptied first, so the early returns below answer an empty text and not that of the previous
    // call.
    s_szQuotedBuffer[0] = 0;
    if (!value) return s_szQuotedBuffer;
    const char16_t* open = value;
    while (*open && *open != u'"') ++open;
    if (!*open) return s_szQuotedBuffer;
    const char16_t* begin = open + 1;
    const char16_t* end = begin;
    while (*end && *end != u'"') ++end;
    CopyToBuffer(s_szQuotedBuffer, begin, end);
    return s_szQuotedBuffer;
}

// The kind decides which type StoreSettingsValue and FormatSettingsFile cast the field pointer to,
// so kind and field type must match. These makers ensure it by taking a typed pointer. The size
// stays 0, as it matters only to text fields.
SSettingsKey BoolKey(const char* key, bool* field) { return SSettingsKey{key, EValueKind::Bool, field, 0, {}, {}, false}; }
SSettingsKey IntKey(const char* key, int32_t* field) { return SSettingsKey{key, EValueKind::Int, field, 0, {}, {}, false}; }
SSettingsKey PortKey(const char* key, uint16_t* field) { return SSettingsKey{key, EValueKind::Port, field, 0, {}, {}, false}; }
SSettingsKey KeyCodeKey(const char* key, uint8_t* field) {
    return SSettingsKey{key, EValueKind::KeyCode, field, 0, {}, {}, false};
}
SSettingsKey FloatKey(const char* key, float* field) { return SSettingsKey{key, EValueKind::Float, field, 0, {}, {}, false}; }
// Has no field; either function may be empty, and that direction is then skipped.
SSettingsKey CustomKey(const char* key, std::function<void(const char16_t*)> read, std::function<std::u16string()> write) {
    return SSettingsKey{key, EValueKind::Custom, nullptr, 0, std::move(read), std::move(write), false};
}

void ReadSettingsLines(FILE* file, const std::function<void(const char16_t* key, const char16_t* value)>& onLine) {
    if (!file) return;
    // Holds at most one character; -1 means none. Characters are 0 to 65535, so -1 can also stand
    // for the end of the file.
    int32_t pushedBack = -1;
    auto get = [&]() -> int32_t {
        if (pushedBack >= 0) {
            int32_t c = pushedBack;
            pushedBack = -1;
            return c;
        }
        int lo = std::getc(file);
        if (lo == EOF) return -1;
        int hi = std::getc(file);
        if (hi == EOF) return -1; // an odd last byte is no character
        // Low byte first: 41 00 becomes 0x0041, the letter A. The mark must already have been
        // read, or it would become part of the first key.
        return (int32_t)(lo | (hi << 8));
    };

    char16_t key[c_iMaxKeyLength + 1];
    char16_t value[c_iMaxValueLength + 1];
    for (;;) {
        // Line ends are blanks too, so empty lines are passed over here.
        int32_t c = get();
        while (c >= 0 && IsBlank(c)) c = get();
        if (c < 0) return;

        int32_t keyLength = 0;
        bool keyTooLong = false;
        for (; c >= 0 && !IsBlank(c); c = get()) {
            if (keyLength < c_iMaxKeyLength) key[keyLength++] = (char16_t)c;
            else keyTooLong = true;
        }
        key[keyLength] = 0;
        // The blank that ended the key may be the line end. Putting it back lets the loop below
        // stop there; otherwise a key without a value would swallow the next line.
        if (c >= 0) pushedBack = c;

        // The rest of the line, its line end included.
        int32_t valueLength = 0;
        // Counts what was read, not what was kept, so the rest of an overlong value is still
        // consumed and the next line starts in the right place.
        int32_t read = 0;
        for (c = get(); c >= 0; c = get()) {
            ++read;
            if (valueLength < c_iMaxValueLength) value[valueLength++] = (char16_t)c;
            if (c == '\n') break;
        }
        value[valueLength] = 0;
        if (read == 0) continue; // nothing after the key: the end of the file
        // Decided only after the whole line is consumed. "[NETWORK OPTIONS]" arrives as the key
        // "[NETWORK" with the rest as its value and is dropped by its first character. An overlong
        // key is dropped too, as its cut form might match another.
        if (keyTooLong || key[0] == u'*' || key[0] == u'[' || key[0] == u']') continue;
        // Both arrays are reused for the next line, so the callback must copy what it wants to
        // keep.
        onLine(key, value);
    }
}

bool StoreSettingsValue(const SettingsTable& table, const char16_t* key, const char16_t* value) {
    for (const SSettingsSection& section : table) {
        for (const SSettingsKey& k : section.aKeys) {
            // The first match in table order takes the line. A repeated line comes here again and
            // overwrites the value, which is why the last one wins.
            if (k.bWriteOnly || !KeyEquals(key, k.szKey)) continue;
            switch (k.eKind) {
            case EValueKind::Bool: *static_cast<bool*>(k.pField) = ReadBool(value); break;
            case EValueKind::Int: *static_cast<int32_t*>(k.pField) = ReadInt(value); break;
            // Keeps the low 16 bits of the number: 70000 is stored as 4464.
            case EValueKind::Port: *static_cast<uint16_t*>(k.pField) = (uint16_t)(uint32_t)ReadInt(value); break;
            case EValueKind::KeyCode: *static_cast<uint8_t*>(k.pField) = (uint8_t)(uint32_t)ReadInt(value); break;
            case EValueKind::Float: *static_cast<float*>(k.pField) = ReadFloat(value); break;
            case EValueKind::Token: CopyLowBytes(static_cast<char*>(k.pField), k.iSize, ReadString(value)); break;
            case EValueKind::Quoted: CopyWide(static_cast<char16_t*>(k.pField), k.iSize, ReadQuotedString(value)); break;
            case EValueKind::QuotedNarrow:
                CopyLowBytes(static_cast<char*>(k.pField), k.iSize, ReadQuotedString(value));
                break;
            case EValueKind::QuotedUtf8: CopyUtf8(static_cast<char*>(k.pField), k.iSize, ReadQuotedString(value)); break;
            case EValueKind::Custom:
                if (k.fnRead) k.fnRead(value);
                break;
            }
            // Also true for a bad value or a custom key without a reader: the key is known, so it
            // must not reach the caller's handler for unknown keys.
            return true;
        }
    }
    return false;
}

std::string FormatSettingsFile(const SettingsTable& table) {
    std::u16string text;
    for (const SSettingsSection& section : table) {
        text += WidenBytes(section.szName);
        text += u'\n';
        for (const SSettingsKey& k : section.aKeys) {
            std::u16string valueText;
            switch (k.eKind) {
            case EValueKind::Bool: valueText = FormatInt(*static_cast<const bool*>(k.pField) ? 1 : 0); break;
            case EValueKind::Int: valueText = FormatInt(*static_cast<const int32_t*>(k.pField)); break;
            case EValueKind::Port: valueText = FormatInt(*static_cast<const uint16_t*>(k.pField)); break;
            case EValueKind::KeyCode: valueText = FormatInt(*static_cast<const uint8_t*>(k.pField)); break;
            case EValueKind::Float: valueText = FormatFloat(*static_cast<const float*>(k.pField)); break;
            case EValueKind::Token: valueText = OneLine(WidenBytes(static_cast<const char*>(k.pField))); break;
            case EValueKind::Quoted: valueText = QuoteText(static_cast<const char16_t*>(k.pField)); break;
            case EValueKind::QuotedNarrow: valueText = QuoteText(WidenBytes(static_cast<const char*>(k.pField))); break;
            case EValueKind::QuotedUtf8: valueText = QuoteText(FromUtf8(static_cast<const char*>(k.pField))); break;
            case EValueKind::Custom:
                // Without a write function the line has the key and an empty value.
                if (k.fnWrite) valueText = OneLine(k.fnWrite());
                break;
            }
            text += WidenBytes(k.szKey);
            text += u' ';
            text += valueText;
            text += u'\n';
        }
        text += u'\n';
    }
    std::string bytes;
    // Two bytes for the mark and two for each character.
    bytes.reserve(2 + 2 * text.size());
    bytes += (char)0xFF;
    bytes += (char)0xFE;
    for (char16_t c : text) {
        // Low byte first, whatever the byte order of the machine, matching how ReadSettingsLines
        // puts them together.
        bytes += (char)(c & 0xFF);
        bytes += (char)(c >> 8);
    }
    return bytes;
}

// The size includes the terminator: size 4 keeps "abc" of "abcde". A null text gives an empty one.
void CopyLowBytes(char* out, int32_t size, const char16_t* text) {
    if (!out || size <= 0) return;
    int32_t i = 0;
    for (; text && text[i] && i < size - 1; ++i) out[i] = (char)(text[i] & 0xFF);
    out[i] = 0;
}

void CopyWide(char16_t* out, int32_t size, const char16_t* text) {
    if (!out || size <= 0) return;
    int32_t i = 0;
    for (; text && text[i] && i < size - 1; ++i) out[i] = text[i];
    out[i] = 0;
}

std::u16string WidenBytes(const char* text) {
    std::u16string out;
    // The step through unsigned char keeps the byte E9 at U+00E9; a signed char would be extended
    // to FFE9.
    for (; text && *text; ++text) out += (char16_t)(unsigned char)*text;
    return out;
}

std::u16string FormatInt(int64_t value) { return WidenBytes(std::to_string(value).c_str()); }

std::u16string FormatFloat(float value) {
    char text[64];
    {
        // "%f" takes its decimal sign from the locale, and a comma would not be read back by
        // ParseFloat. The inner block restores the locale before the text is widened. Six decimals
        // are written, so 0.5 becomes "0.500000".
        QvScopedCLocale cLocale;
        std::snprintf(text, sizeof text, "%f", (double)value);
    }
    return WidenBytes(text);
}

std::u16string QuoteText(const std::u16string& text) { return u"\"" + OneLine(text) + u"\""; }

std::string ValueForMessage(const char16_t* value) {
    // A value still carries its line end, which would break the message in two.
    std::u16string text = value ? value : u"";
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    return WStringToUTF8(text.c_str());
}

} // namespace Settings
