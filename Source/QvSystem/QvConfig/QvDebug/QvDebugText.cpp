/*
 * Reads and writes 16-bit text files, copies text between 8-bit and 16-bit characters, and formats
 * 16-bit text printf-style. Both quoted-string readers share one template and differ only in how a
 * character is fetched and which value marks the end of the file. The formatter parses each
 * conversion itself, writes text and characters directly, and hands numbers to snprintf through a
 * rebuilt 8-bit format. Files are handled byte by byte, so the result does not depend on the
 * machine's byte order.
 */
#include "QvSystem/QvConfig/QvDebug/QvCLocale.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

#include <cstring>

// The locale object is created on the first call and shared by all later ones; it is not freed
// here, so the handle stays usable until the process ends.
locale_t QvCLocale() {
    static const locale_t s_Locale = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return s_Locale;
}

// ---------------------------------------------------------------------------
// UTF-16 files

bool QvReadUnicodeMarker(FILE* file) {
    // On success the stream stands at the first character after the marker. A file shorter than
    // two bytes fails silently; only a wrong marker is reported.
    if (!file) return false;
    unsigned char bytes[2];
    if (std::fread(bytes, 1, 2, file) != 2) return false;
    if (bytes[0] == 0xFF && bytes[1] == 0xFE) return true;
    QvDebug.Message("File is not Unicode!");
    return false;
}

bool QvWriteUnicodeMarker(FILE* file) {
    if (!file) return false;
    static const unsigned char c_Marker[2] = {0xFF, 0xFE};
    return std::fwrite(c_Marker, 1, 2, file) == 2;
}

namespace {

// One little-endian 16-bit unit; 0xFFFF at end of file.
char16_t ReadUnit(FILE* file) {
    // The low byte comes first: the bytes 41 00 give 0x0041, 'A'. An odd byte left at the end
    // counts as end of file.
    unsigned char bytes[2];
    if (std::fread(bytes, 1, 2, file) != 2) return 0xFFFF;
    return (char16_t)(bytes[0] | (bytes[1] << 8));
}

// The reader returns an int so that the 8-bit version can tell EOF, which is negative, from the
// byte 0xFF. On success the stream stands just after the closing quote, so repeated calls read
// successive strings.
template <typename C, typename ReadFn>
bool ReadQuoted(C* buffer, int size, ReadFn read, int endOfFile) {
    if (!buffer || size <= 0) return false;
    // Terminated before the search, so the buffer holds an empty string if no opening quote is
    // found.
    buffer[0] = 0;
    int c;
    do {
        c = read();
        if (c == endOfFile) return false;
    } while (c != '"');
    int length = 0;
    for (;;) {
        c = read();
        // With size 4, "abc" fits because the closing quote is tested before the length, while a
        // fourth character fails. The buffer then keeps the terminated beginning, and the rest of
        // the text stays unread in the stream.
        if (c == endOfFile || (c != '"' && length >= size - 1)) {
            buffer[length] = 0;
            return false;
        }
        if (c == '"') break;
        buffer[length++] = (C)c;
    }
    buffer[length] = 0;
    return true;
}

} // namespace

bool QvFileReadQuotedString(char* buffer, int size, FILE* file) {
    if (!file) {
        // The buffer is emptied here too, so a caller that ignores the result does not read old
        // contents.
        if (buffer && size > 0) buffer[0] = 0;
        return false;
    }
    return ReadQuoted(
        buffer, size, [file] { return std::fgetc(file); }, EOF);
}

bool QvFileReadQuotedStringX(char16_t* buffer, int size, FILE* file) {
    if (!file) {
        if (buffer && size > 0) buffer[0] = 0;
        return false;
    }
    return ReadQuoted(
        buffer, size, [file] { return (int)ReadUnit(file); }, 0xFFFF);
}

// ---------------------------------------------------------------------------
// 8-bit <-> 16-bit

namespace {
// One buffer per direction, so a result of QvAnsiToUnicode survives a call to QvUnicodeToAnsi and
// the reverse.
char16_t g_szUnicodeBuffer[512];
char g_szAnsiBuffer[512];
} // namespace

char16_t* QvCopyAnsiToUnicode(char16_t* out, const char* text, int count) {
    if (!out || count <= 0) return out;
    if (!text) text = "";
    int i = 0;
    // Going through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes 0x00E9, where a
    // signed char would give 0xFFE9. With count 4, "Hello" is cut to "Hel".
    for (; i < count - 1 && text[i]; ++i) out[i] = (char16_t)(unsigned char)text[i];
    out[i] = 0;
    return out;
}

char* QvCopyUnicodeToAnsi(char* out, const char16_t* text, int count) {
    if (!out || count <= 0) return out;
    if (!text) text = u"";
    int i = 0;
    // Only the low byte is kept, so characters above 0xFF change: 0x0141 becomes 0x41, 'A'.
    for (; i < count - 1 && text[i]; ++i) out[i] = (char)(text[i] & 0xFF);
    out[i] = 0;
    return out;
}

const char16_t* QvAnsiToUnicode(const char* text) { return QvCopyAnsiToUnicode(g_szUnicodeBuffer, text, 512); }

const char* QvUnicodeToAnsi(const char16_t* text) { return QvCopyUnicodeToAnsi(g_szAnsiBuffer, text, 512); }

// ---------------------------------------------------------------------------
// printf over 16-bit text

namespace {

// Bounded output for the formatter. iLength never passes iSize - 1, which leaves room for the
// terminator written at the end.
struct WideWriter {
    char16_t* pOut;
    int iSize;
    int iLength;

    void Put(char16_t c) {
        // Characters past the end are dropped without an error, so the formatter still parses the
        // remaining conversions.
        if (iLength < iSize - 1) pOut[iLength++] = c;
    }
    void Pad(int count, char16_t c) {
        for (; count > 0; --count) Put(c);
    }
};

// Length of the text, capped by a precision that is not negative. The cap is tested before the
// character is read, so text without a terminator works if the precision covers only what exists.
size_t Length16(const char16_t* s, int precision) {
    size_t n = 0;
    while ((precision < 0 || (int)n < precision) && s[n]) ++n;
    return n;
}

size_t Length8(const char* s, int precision) {
    size_t n = 0;
    while ((precision < 0 || (int)n < precision) && s[n]) ++n;
    return n;
}

} // namespace

int QvFormatWide(char16_t* out, int size, const char16_t* fmt, va_list args) {
    if (!out || size <= 0) return 0;
    WideWriter w{out, size, 0};
    if (!fmt) fmt = u"";
    // Kept alive until the function returns, so that the snprintf calls below fall within its
    // scope; the decimal separator snprintf prints depends on the current locale.
    QvScopedCLocale cLocale;
    for (const char16_t* p = fmt; *p; ++p) {
        if (*p != u'%') {
            w.Put(*p);
            continue;
        }
        // The position of the '%' is kept so that an incomplete or unknown conversion can be
        // copied out as it was written.
        const char16_t* start = p++;
        char flags[8];
        int flagCount = 0;
        while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
            // At most seven flags are stored and further ones are skipped, which also bounds the
            // length of the rebuilt format.
            if (flagCount < 7) flags[flagCount++] = (char)*p;
            ++p;
        }
        flags[flagCount] = 0;
        bool leftAlign = std::strchr(flags, '-') != nullptr;
        int width = 0;
        if (*p == u'*') {
            width = va_arg(args, int);
            // As in printf, a negative '*' width means left alignment: -8 gives a left-aligned
            // field of 8.
            if (width < 0) {
                leftAlign = true;
                width = -width;
            }
            ++p;
        } else {
            while (*p >= u'0' && *p <= u'9') {
                // Digits stop counting once the value reaches 100000, so the width stays at or
                // below 999999 and cannot overflow an int.
                if (width < 100000) width = width * 10 + (*p - u'0');
                ++p;
            }
        }
        int precision = -1;
        if (*p == u'.') {
            ++p;
            // A '.' without digits means precision 0, while a negative '*' precision counts as
            // none given, just like the initial -1.
            precision = 0;
            if (*p == u'*') {
                precision = va_arg(args, int);
                ++p;
            } else {
                while (*p >= u'0' && *p <= u'9') {
                    if (precision < 100000) precision = precision * 10 + (*p - u'0');
                    ++p;
                }
            }
        }
        // Length: h, hh, l, ll, z, j, t, L.
        char length[3] = {0, 0, 0};
        if (*p == u'h' || *p == u'l') {
            length[0] = (char)*p++;
            // The second letter must equal the first, so only "hh" and "ll" are taken as double
            // lengths.
            if (*p == length[0]) length[1] = (char)*p++;
        } else if (*p == u'z' || *p == u'j' || *p == u't' || *p == u'L') {
            length[0] = (char)*p++;
        }
        char16_t conv = *p;
        // Leaving the loop here matters: its ++p would otherwise step past the terminator. "50%"
        // comes out as "50%".
        if (!conv) { // a lone '%' at the end: keep it as written
            for (const char16_t* q = start; q < p; ++q) w.Put(*q);
            break;
        }
        // The text-producing conversions are done here; numbers go through the
        // C library with the same flags, width and precision.
        char number[512];
        // Stays empty for conversions that write directly, so the copy after the switch adds
        // nothing for them.
        number[0] = 0;
        char spec[32];
        int specLength = 0;
        // Width and precision are passed as '*' arguments instead of digits. For "%05d" the format
        // becomes "%0*lld" with width 5, and 42 prints as "00042". The longest result is 14
        // characters plus the terminator, well within spec.
        auto buildSpec = [&](char c, const char* lengthText) {
            specLength = 0;
            spec[specLength++] = '%';
            for (int i = 0; flags[i]; ++i) spec[specLength++] = flags[i];
            spec[specLength++] = '*';
            if (precision >= 0) {
                spec[specLength++] = '.';
                spec[specLength++] = '*';
            }
            for (int i = 0; lengthText[i]; ++i) spec[specLength++] = lengthText[i];
            spec[specLength++] = c;
            spec[specLength] = 0;
        };
        // A negative width makes snprintf align left, which is needed when the alignment came from
        // a negative '*' and no '-' flag was stored.
        int fieldWidth = leftAlign ? -width : width;
        switch (conv) {
        case u'%': w.Put(u'%'); break;
        case u'c': {
            // Arguments narrower than int are promoted when passed through "...", so the character
            // has to be fetched as an int.
            char16_t c = (char16_t)va_arg(args, int);
            if (!leftAlign) w.Pad(width - 1, u' ');
            w.Put(c);
            if (leftAlign) w.Pad(width - 1, u' ');
            break;
        }
        case u's':
        case u'S': {
            bool narrow = conv == u'S' || length[0] == 'h';
            size_t n;
            if (narrow) {
                const char* s = va_arg(args, const char*);
                if (!s) s = "(null)";
                n = Length8(s, precision);
                // A text as long as the field or longer gives a count of zero or less, and Pad
                // then writes nothing.
                if (!leftAlign) w.Pad(width - (int)n, u' ');
                for (size_t i = 0; i < n; ++i) w.Put((char16_t)(unsigned char)s[i]);
            } else {
                const char16_t* s = va_arg(args, const char16_t*);
                if (!s) s = u"(null)";
                n = Length16(s, precision);
                if (!leftAlign) w.Pad(width - (int)n, u' ');
                for (size_t i = 0; i < n; ++i) w.Put(s[i]);
            }
            if (leftAlign) w.Pad(width - (int)n, u' ');
            break;
        }
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o': {
            bool isSigned = conv == u'd' || conv == u'i';
            long long value;
            // The type fetched must match the one passed, or the arguments after it are misread.
            // The lengths l, z, j and t are all fetched as long, which relies on those types
            // having the size of long.
            if (length[0] == 'l' && length[1] == 'l')
                value = isSigned ? va_arg(args, long long) : (long long)va_arg(args, unsigned long long);
            else if (length[0] == 'l' || length[0] == 'z' || length[0] == 'j' || length[0] == 't')
                value = isSigned ? va_arg(args, long) : (long long)va_arg(args, unsigned long);
            else
                value = isSigned ? va_arg(args, int) : (long long)va_arg(args, unsigned int);
            // One 64-bit call covers every size once the value is narrowed as asked.
            buildSpec((char)conv, "ll");
            // The cast drops the bits above the requested size: 300 with %hhu prints 44.
            if (!isSigned) {
                if (length[0] == 'h' && length[1] == 'h')
                    value = (unsigned char)value;
                else if (length[0] == 'h')
                    value = (unsigned short)value;
                else if (!length[0])
                    value = (unsigned int)value;
            } else {
                // The signed casts keep the sign of the narrow type: 200 with %hhd prints -56.
                if (length[0] == 'h' && length[1] == 'h')
                    value = (signed char)value;
                else if (length[0] == 'h')
                    value = (short)value;
            }
            // The argument list must match the format, which has a second '*' only when a
            // precision was given.
            if (precision >= 0)
                std::snprintf(number, sizeof(number), spec, fieldWidth, precision, value);
            else
                std::snprintf(number, sizeof(number), spec, fieldWidth, value);
            break;
        }
        case u'p': {
            const void* value = va_arg(args, const void*);
            buildSpec('p', "");
            if (precision >= 0)
                std::snprintf(number, sizeof(number), spec, fieldWidth, precision, value);
            else
                std::snprintf(number, sizeof(number), spec, fieldWidth, value);
            break;
        }
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A': {
            buildSpec((char)conv, "");
            // A long double has to be fetched as such to step over it correctly, but is printed as
            // a double because the format is built without 'L'.
            double value = length[0] == 'L' ? (double)va_arg(args, long double) : va_arg(args, double);
            if (precision >= 0)
                std::snprintf(number, sizeof(number), spec, fieldWidth, precision, value);
            else
                std::snprintf(number, sizeof(number), spec, fieldWidth, value);
            break;
        }
        // Prints nothing, but takes the pointer off the list so that later conversions get their
        // own arguments.
        case u'n':
            (void)va_arg(args, void*); // never written through
            break;
        // No argument is fetched for the unknown letter itself: "%y" prints "%y" and the next
        // conversion reads the next argument.
        default: // unknown: keep the text as written
            for (const char16_t* q = start; q <= p; ++q) w.Put(*q);
            break;
        }
        for (const char* q = number; *q; ++q) w.Put((char16_t)(unsigned char)*q);
    }
    out[w.iLength] = 0;
    return w.iLength;
}
