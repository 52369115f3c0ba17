/*
 * Turns asset files into typed values and back, either as raw little-endian bytes or as text,
 * depending on flags in QvConfig. A read loads the whole file into a stream that goes on top of a
 * stack, and the readers take their values from the top one, so a file can be read in the middle
 * of another. A write collects bytes in a buffer and a temporary file, which takes the final name
 * when it is closed without error. The path must be set before the matching open, because the
 * opens take it from the member buffers. Typed reads and writes report their failures with the
 * path and, for text, a line number.
 */
#include "QvSystem/QvAssetData/QvAssetData.h"

#include <sys/stat.h>

#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "Platform/Files/FileLookup.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

static_assert(std::endian::native == std::endian::little, "asset files are little-endian and copied as such");

// Initialised at compile time, so code that runs during another source file's static
// initialisation already finds it in its starting state.
constinit QvAssetDataSystem QvAssetData;

// The whole file in memory. A file opened for text has had its CR LF pairs
// folded into one line end, as the text mode the files were written in reads
// them; 16-bit text readers take two bytes per character only from a file
// opened binary (the language tables), one byte otherwise.
struct QvAssetReadStream {
    // Owned. OpenReadFile asks for at least one byte, so an empty file has a buffer too. There is
    // no terminator behind the data; the readers must stop at uSize.
    unsigned char* pData = nullptr;
    // Bytes in use. After line ends are folded this is smaller than the allocation.
    size_t uSize = 0;
    // Stays at or below uSize. The readers compute uSize - uPos unsigned, so a position past the
    // end would look like a huge remainder.
    size_t uPos = 0;
    // The mode at the time of opening, kept for the stream's life. The value readers ask QvConfig
    // again at each call, so a file opened with the binary flag on and read with it off gives text
    // with unfolded line ends and two bytes per 16-bit character.
    bool bBinary = false;
    // 1 for the bottom stream of the stack, one more for each stream above it. RestoreReadStream
    // compares these.
    int iDepth = 0;
    // The stream that becomes current again, at the position it had, once this one is closed.
    QvAssetReadStream* pPrevious = nullptr;

    ~QvAssetReadStream() { delete[] pData; }
};

// One file being written. Bytes go to strTempPath through aBuffer, and strFinalPath is not touched
// before CloseWriteFile renames. The buffer is part of the object, so the object belongs on the
// heap.
struct QvAssetWriteStream {
    static constexpr size_t c_uBufferSize = 1 << 16;

    FILE* pFile = nullptr;
    std::string strTempPath;
    std::string strFinalPath;
    bool bBinary = false;
    // Sticks once a write to the file falls short: later PutBytes calls refuse, and CloseWriteFile
    // throws the temporary file away.
    bool bFailed = false;
    // Counted while writing, as the text is gone from memory by the time a failure report needs
    // its line number.
    int64_t iLineEnds = 0;
    size_t uUsed = 0;
    char aBuffer[c_uBufferSize];

    // The buffer counts as empty afterwards even if the write failed, so lost bytes are not tried
    // again; bFailed keeps the failure for later calls.
    bool Flush() {
        if (uUsed && !bFailed && std::fwrite(aBuffer, 1, uUsed, pFile) != uUsed) bFailed = true;
        uUsed = 0;
        return !bFailed;
    }
    bool PutBytes(const char* data, size_t n) {
        if (bFailed) return false;
        while (n) {
            // A full buffer is flushed when more bytes arrive, not when it fills. With 65530 bytes
            // used and 10 to add, the first pass copies 6, the second flushes and copies the other
            // 4.
            if (uUsed == c_uBufferSize && !Flush()) return false;
            size_t take = c_uBufferSize - uUsed < n ? c_uBufferSize - uUsed : n;
            std::memcpy(aBuffer + uUsed, data, take);
            uUsed += take;
            data += take;
            n -= take;
        }
        return true;
    }
    // 8-bit text: a line end becomes CR LF in a file opened for text.
    bool PutText(const char* text, size_t n) {
        if (bBinary) {
            for (size_t i = 0; i < n; ++i) iLineEnds += text[i] == '\n';
            return PutBytes(text, n);
        }
        // The stretch between two line ends goes out in one piece. "a\nb" becomes three puts: "a",
        // CR LF, "b".
        size_t start = 0;
        for (size_t i = 0; i < n; ++i) {
            if (text[i] != '\n') continue;
            ++iLineEnds;
            if (!PutBytes(text + start, i - start) || !PutBytes("\r\n", 2)) return false;
            start = i + 1;
        }
        return PutBytes(text + start, n - start);
    }
};

namespace {

// In this and the following lists the order is part of the file format: a word's stored value is
// its position plus 1, with 0 for None. "Zero" is 1 and "One" is 2 here, so a word inserted before
// others changes what existing binary files mean, while one added at the end does not.
const char* const c_AlphaBlendWords[] = {"Zero",         "One",          "SrcColor",     "InvSrcColor", "SrcAlpha",
                                         "InvSrcAlpha",  "DestAlpha",    "InvDestAlpha", "DestColor",   "InvDestColor",
                                         "SrcAlphaSat",  "BothSrcAlpha", "BothInvSrcAlpha", "BlendFactor", "InvBlendFactor"};
const char* const c_ButtonWords[] = {"Transient", "AutoRepeat", "Held", "Toggled", "Fixed", "Radio"};
const char* const c_CameraWords[] = {"Generic", "Free", "Targeted", "Rail", "Chase", "Parented", "Animated"};
const char* const c_FontFormatWords[] = {"LeftJustified", "RightJustified", "FullJustified", "Centred", "PointCentred"};
const char* const c_FontStyleWords[] = {"Plain", "Shadowed", "Bordered"};
const char* const c_LightModeWords[] = {"Fixed", "Parented", "Animated"};
const char* const c_LightTypeWords[] = {"Point", "Spot", "Directional"};
const char* const c_SpinnerLimitWords[] = {"Clamp", "Wrap"};
const char* const c_SpinnerRadixWords[] = {"Dec", "Hex"};
const char* const c_SpinnerValueWords[] = {"Int", "Float"};
const char* const c_TextureAddressWords[] = {"Wrap", "Mirror", "Clamp", "Border", "MirrorOnce"};

// Takes the word count from the array itself, so a list can grow without a second number to keep
// in step.
#define QV_LABELS(name, words) {name, (int)(sizeof(words) / sizeof(words[0])), words}
// Indexed directly by QvAssetLabelFamily, so the rows must stand in the order of that enumeration.
const QvAssetLabelTable c_LabelTables[QvLabel_FamilyCount] = {
    QV_LABELS("AlphaBlendMode", c_AlphaBlendWords),   QV_LABELS("ButtonMode", c_ButtonWords),
    QV_LABELS("CameraMode", c_CameraWords),           QV_LABELS("FontFormatMode", c_FontFormatWords),
    QV_LABELS("FontStyleMode", c_FontStyleWords),     QV_LABELS("LightMode", c_LightModeWords),
    QV_LABELS("LightType", c_LightTypeWords),         QV_LABELS("SpinnerLimitMode", c_SpinnerLimitWords),
    QV_LABELS("SpinnerRadixMode", c_SpinnerRadixWords), QV_LABELS("SpinnerValueMode", c_SpinnerValueWords),
    QV_LABELS("TextureAddressMode", c_TextureAddressWords),
};
#undef QV_LABELS

// Space and the codes 9 to 13, whatever the locale. The 16-bit readers use the same set, so other
// Unicode spaces belong to a token.
inline bool IsSpace(unsigned c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsDigit(unsigned c) { return c >= '0' && c <= '9'; }
inline int HexValue(unsigned c) {
    if (c >= '0' && c <= '9') return (int)(c - '0');
    if (c >= 'a' && c <= 'f') return (int)(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return (int)(c - 'A' + 10);
    return -1;
}
// Folds A to Z alone. Accented letters compare by their exact value.
inline unsigned LowerAscii(unsigned c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

bool EqualsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (LowerAscii((unsigned char)*a) != LowerAscii((unsigned char)*b)) return false;
    // The loop ends when either text does; they match if both ended together. "Tru" against "True"
    // compares 0 with 'e' and fails.
    return *a == *b;
}

// Text cursor over the current read stream. 8-bit readers take bytes; the
// 16-bit readers take two bytes per character from a file opened binary.
struct Cursor {
    QvAssetReadStream* s;
    bool wide;

    // Asking for 16 bits is not enough: a stream opened for text is still taken one byte per
    // character.
    Cursor(QvAssetReadStream* stream, bool sixteen) : s(stream), wide(sixteen && stream->bBinary) {}
    // -1 at the end of the file.
    int Peek() const {
        // Low byte first. A single odd byte left at the end counts as the end of the file.
        if (wide) return s->uPos + 1 < s->uSize ? (int)(s->pData[s->uPos] | (s->pData[s->uPos + 1] << 8)) : -1;
        return s->uPos < s->uSize ? (int)s->pData[s->uPos] : -1;
    }
    // Call it after a Peek that found a character; that check is what keeps uPos within uSize.
    void Next() { s->uPos += wide ? 2 : 1; }
    void SkipSpace() {
        for (int c; (c = Peek()) >= 0 && IsSpace((unsigned)c);) Next();
    }
};

// One whitespace-delimited token of at most `max` characters (the rest of a
// longer one stays in the stream); false at the end of the file.
template <class TChar>
bool ReadToken(QvAssetReadStream* s, bool sixteen, TChar* out, int max) {
    Cursor c(s, sixteen);
    c.SkipSpace();
    int n = 0;
    // The count is tested before the stream is looked at, so nothing past `max` characters is
    // consumed. With max 3, "Held" gives "Hel" and the next read starts at "d".
    for (int ch; n < max && (ch = c.Peek()) >= 0 && !IsSpace((unsigned)ch); ++n) {
        out[n] = (TChar)ch;
        c.Next();
    }
    // The terminator comes on top of `max`, so `out` needs room for max + 1 characters.
    out[n] = 0;
    return n > 0;
}

// Skips to the first '"' and stores up to the next; false (and empty) at the
// end of the file first or when the text needs more than size - 1 characters,
// the stream then being past the closing quote.
template <class TChar>
bool ReadQuoted(QvAssetReadStream* s, bool sixteen, TChar* out, int size) {
    // There is no escape character: the next quote ends the text, while spaces and line ends
    // inside it are kept.
    Cursor c(s, sixteen);
    out[0] = 0;
    int ch;
    while ((ch = c.Peek()) >= 0 && ch != '"') c.Next();
    if (ch < 0) return false;
    c.Next();
    int n = 0;
    bool overflow = false;
    // Goes on to the closing quote even when the buffer is full, so that the next read does not
    // start inside this text. With size 4, "abc" fits and "abcd" is refused.
    while ((ch = c.Peek()) >= 0 && ch != '"') {
        if (n < size - 1)
            out[n++] = (TChar)ch;
        else
            overflow = true;
        c.Next();
    }
    if (ch < 0 || overflow) {
        out[0] = 0;
        if (ch >= 0) c.Next();
        return false;
    }
    c.Next();
    out[n] = 0;
    return true;
}

// Decimal integer, optional sign; false (nothing but the leading spaces
// consumed) when no digit follows or the value leaves 32 bits.
bool ReadDecimal(QvAssetReadStream* s, bool sixteen, int32_t& value) {
    Cursor c(s, sixteen);
    c.SkipSpace();
    // Taken after the spaces but before the sign, so for "-x" the minus is given back to the
    // stream.
    size_t start = s->uPos;
    bool negative = false;
    int ch = c.Peek();
    if (ch == '+' || ch == '-') {
        negative = ch == '-';
        c.Next();
    }
    int64_t v = 0;
    int digits = 0;
    bool overflow = false;
    while ((ch = c.Peek()) >= 0 && IsDigit((unsigned)ch)) {
        // Stops growing once the value is past the limit, so a long run of digits cannot overflow
        // the 64 bits. The loop still consumes the digits.
        if (v <= (int64_t)INT32_MAX + 1) v = v * 10 + (ch - '0');
        // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
        if (v > (int64_t)INT32_MAX + (negative ? 1 : 0)) overflow = true;
        ++digits;
        c.Next();
    }
    if (!digits) {
        s->uPos = start;
        return false;
    }
    // The digits remain consumed here, and `value` is left as the caller had it.
    if (overflow) return false;
    value = (int32_t)(negative ? -v : v);
    return true;
}

// Decimal float in the C locale's notation (sign, digits, point, exponent,
// inf, nan).
bool ReadDecimalFloat(QvAssetReadStream* s, float& value) {
    // Finds where the number ends first, then converts that stretch. uPos moves past the number on
    // success alone; after a failure it stands behind the leading spaces.
    Cursor c(s, false);
    c.SkipSpace();
    const char* begin = (const char*)s->pData + s->uPos;
    const char* end = (const char*)s->pData + s->uSize;
    const char* p = begin;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    // The conversion starts behind the sign, because std::from_chars does not accept a plus. The
    // sign is put back at the end.
    const char* number = p;
    auto matchWord = [&](const char* word) {
        size_t n = std::strlen(word);
        // The data has no terminator, so the remaining length is checked before any character is
        // compared.
        if ((size_t)(end - p) < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (LowerAscii((unsigned char)p[i]) != (unsigned char)word[i]) return false;
        p += n;
        return true;
    };
    // The longer word must be tried first: with "inf" in front, "infinity" would leave "inity" in
    // the stream.
    if (matchWord("infinity") || matchWord("inf") || matchWord("nan")) {
        // from_chars reads the word and its sign below
    } else {
        // Counts digits on both sides of the point, so "5." and ".5" are numbers and "." is not.
        int digits = 0;
        while (p < end && IsDigit((unsigned char)*p)) ++p, ++digits;
        if (p < end && *p == '.') {
            ++p;
            while (p < end && IsDigit((unsigned char)*p)) ++p, ++digits;
        }
        if (!digits) return false;
        if (p < end && (*p == 'e' || *p == 'E')) {
            const char* q = p + 1;
            if (q < end && (*q == '+' || *q == '-')) ++q;
            // An exponent belongs to the number if a digit follows it. "1e" reads as 1 and leaves
            // the "e" for the next read.
            if (q < end && IsDigit((unsigned char)*q)) {
                while (q < end && IsDigit((unsigned char)*q)) ++q;
                p = q;
            }
        }
    }
    const bool negative = *begin == '-';
    float v = 0.0f;
    auto r = std::from_chars(number, p, v, std::chars_format::general);
    // The text is a valid number that a float cannot hold. Going through a double lets the
    // narrowing decide: 1e39 becomes infinity and 1e-50 becomes zero, instead of a failed read.
    if (r.ec == std::errc::result_out_of_range) {
        double d = 0.0;
        std::from_chars(number, p, d, std::chars_format::general);
        v = (float)d;
    } else if (r.ec != std::errc()) {
        return false;
    }
    // Applied to the finished value, so "-0" gives a negative zero.
    value = negative ? -v : v;
    s->uPos += (size_t)(p - begin);
    return true;
}

// Hexadecimal with an optional "0x"; false when no digit follows or the value
// leaves 32 bits.
bool ReadHex(QvAssetReadStream* s, uint32_t& value) {
    Cursor c(s, false);
    c.SkipSpace();
    const unsigned char* p = s->pData + s->uPos;
    const unsigned char* end = s->pData + s->uSize;
    // The prefix is skipped if a hex digit follows it. "0xg" therefore reads as 0 and leaves "xg"
    // in the stream.
    if (end - p >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexValue(p[2]) >= 0) p += 2;
    uint64_t v = 0;
    int digits = 0;
    while (p < end && HexValue(*p) >= 0) {
        // The limit is on the value, not on the number of digits: leading zeros are harmless, and
        // the shift stops as soon as 32 bits are exceeded.
        if (v <= 0xFFFFFFFFull) v = (v << 4) | (uint64_t)HexValue(*p);
        ++digits;
        ++p;
    }
    if (!digits) return false;
    // Set before the range test, so digits of a value that is too large are consumed as well.
    s->uPos = (size_t)(p - s->pData);
    if (v > 0xFFFFFFFFull) return false;
    value = (uint32_t)v;
    return true;
}

// Fixed notation as "%*.*f" in the C locale.
int FormatFloat(char* out, size_t size, float value, int width, int precision) {
    // Returns the characters written without the terminator. 1.5 with width 8 and precision 2
    // gives four spaces and "1.50".
    if (size == 0) return 0;
    if (width > 64) width = 64;
    if (precision < 0) precision = 0;
    // With this limit the longest result is 101 characters: sign, 39 digits before the point, the
    // point and 60 after it. That fits `digits` here and the 128 or 130 characters per number that
    // the callers reserve.
    if (precision > 60) precision = 60;
    char digits[128];
    auto r = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    size_t n = r.ec == std::errc() ? (size_t)(r.ptr - digits) : 0;
    size_t pad = width > 0 && (size_t)width > n ? (size_t)width - n : 0;
    // When the space is short the padding goes first, and digits are cut only if they alone do not
    // fit.
    if (pad + n + 1 > size) pad = 0;
    if (n + 1 > size) n = size - 1;
    std::memset(out, ' ', pad);
    std::memcpy(out + pad, digits, n);
    out[pad + n] = 0;
    return (int)(pad + n);
}

size_t Length16(const char16_t* text) {
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

// Joins the pieces as they are. No separator or dot is added, so the directories must end in their
// own slash and the extension must bring its dot. Null pieces other than AssetDir count as empty,
// and a path that is too long is cut to the buffer.
void BuildPath(char (&out)[QvAssetDataSystem::c_iPathSize], const char* root, const char* dir, const char* name,
               const char* ext) {
    std::snprintf(out, sizeof out, "%s%s%s%s%s", root ? root : "", QvConfig.AssetDir, dir ? dir : "", name ? name : "",
                  ext ? ext : "");
}

} // namespace

// The index is not checked: `family` must be below QvLabel_FamilyCount.
const QvAssetLabelTable& QvAssetLabels(QvAssetLabelFamily family) { return c_LabelTables[family]; }

// -------------------------------------------------------------------- reports

static void ReportRead(const char* op, bool binary) {
    // The line is counted from the current position, which has already moved over leading spaces
    // and line ends. Without an open stream it is 0.
    if (binary)
        QvDebug.Message("[QvAssetData] (%s) Binary read failed (for path \"%s\")!", op, QvAssetData.m_szReadPath);
    else
        QvDebug.Message("[QvAssetData] (%s) Text read failed at or before line %d (for path \"%s\")!", op,
                        QvAssetData.CountLines(QvAssetData.m_pReadStream), QvAssetData.m_szReadPath);
}

static void ReportWrite(const char* op, bool binary) {
    if (binary)
        QvDebug.Message("[QvAssetData] (%s) Binary write failed (for path \"%s\")!", op, QvAssetData.m_szWritePath);
    else
        QvDebug.Message("[QvAssetData] (%s) Text write failed at or before line %d (for path \"%s\")!", op,
                        QvAssetData.CountLines(QvAssetData.m_pWriteStream), QvAssetData.m_szWritePath);
}

// ---------------------------------------------------------------------- files

void QvAssetDataSystem::SetReadPath(const char* dir, const char* name, const char* ext) {
    BuildPath(m_szReadPath, QvConfig.ApplicationReadPath, dir, name, ext);
}

void QvAssetDataSystem::SetWritePath(const char* dir, const char* name, const char* ext) {
    BuildPath(m_szWritePath, QvConfig.ApplicationWritePath, dir, name, ext);
}

// The argument is unused; SetReadPath decides which file is opened. On failure the current stream
// stays as it was, and the file handle is closed in either case.
bool QvAssetDataSystem::OpenReadFile(const char*) {
    FILE* file = Platform::OpenFileNoCase(m_szReadPath, "rb");
    if (!file) return false;
    struct stat st;
    QvAssetReadStream* s = nullptr;
    if (::fstat(fileno(file), &st) == 0 && st.st_size >= 0) s = new (std::nothrow) QvAssetReadStream();
    if (s) {
        s->uSize = (size_t)st.st_size;
        s->pData = new (std::nothrow) unsigned char[s->uSize ? s->uSize : 1];
        // A file that gives fewer bytes than its size promised counts as unreadable. Deleting the
        // stream frees the buffer with it.
        if (!s->pData || std::fread(s->pData, 1, s->uSize, file) != s->uSize) {
            delete s;
            s = nullptr;
        }
    }
    std::fclose(file);
    if (!s) return false;
    s->bBinary = QvConfig.ReadBinaryAssetData;
    if (!s->bBinary) {
        // Folds in place, which works because the write index never passes the read index.
        // "a\r\nb" shrinks from 4 bytes to 3; a CR without an LF behind it stays and is whitespace
        // to the token readers.
        size_t w = 0;
        for (size_t r = 0; r < s->uSize; ++r) {
            if (s->pData[r] == '\r' && r + 1 < s->uSize && s->pData[r + 1] == '\n') continue;
            s->pData[w++] = s->pData[r];
        }
        s->uSize = w;
    }
    s->pPrevious = m_pReadStream;
    s->iDepth = m_pReadStream ? m_pReadStream->iDepth + 1 : 1;
    m_pReadStream = s;
    return true;
}

// Closes the top stream; without one it does nothing.
void QvAssetDataSystem::CloseReadFile() {
    QvAssetReadStream* s = m_pReadStream;
    if (!s) return;
    m_pReadStream = s->pPrevious;
    delete s;
}

int QvAssetDataSystem::ReadFileDepth() const { return m_pReadStream ? m_pReadStream->iDepth : 0; }

// Closes what was opened on top of `stream`, for instance after a nested load gave up halfway;
// null closes the whole stack. `stream` must still be open, since its depth is read. With depths
// 1, 2, 3 open and the stream of depth 1 given, 3 and 2 are closed.
void QvAssetDataSystem::RestoreReadStream(QvAssetReadStream* stream) {
    const int depth = stream ? stream->iDepth : 0;
    while (m_pReadStream && m_pReadStream != stream && m_pReadStream->iDepth > depth) CloseReadFile();
}

bool QvAssetDataSystem::OpenWriteFile(const char*) {
    // There is one write stream at a time. The one still open is finished and renamed into place
    // first, even if opening the new one then fails.
    if (m_pWriteStream) CloseWriteFile();
    std::string final;
    if (!Platform::ResolveWritePathNoCase(m_szWritePath, final)) return false;
    QvAssetWriteStream* s = new (std::nothrow) QvAssetWriteStream();
    if (!s) return false;
    s->strFinalPath = final;
    // Beside the final file, so the rename in CloseWriteFile stays within one directory.
    s->strTempPath = final + ".tmp";
    s->pFile = std::fopen(s->strTempPath.c_str(), "wb");
    if (!s->pFile) {
        delete s;
        return false;
    }
    s->bBinary = QvConfig.WriteBinaryAssetData;
    m_pWriteStream = s;
    return true;
}

// False when no file was open or anything went wrong on the way to the disk. This covers the
// stream alone: a value refused earlier, such as an unknown label, is answered by its own write
// call.
bool QvAssetDataSystem::CloseWriteFile() {
    QvAssetWriteStream* s = m_pWriteStream;
    if (!s) return false;
    m_pWriteStream = nullptr;
    // Also false when an earlier flush failed, even if nothing is waiting in the buffer now.
    bool ok = s->Flush();
    // Errors such as a full disk may show up only at the flush or the close, so both are checked
    // before the rename. fclose runs regardless, to release the handle.
    if (std::fflush(s->pFile) != 0) ok = false;
    if (std::fclose(s->pFile) != 0) ok = false;
    // The last step: until it succeeds, a file already present under the final name keeps its old
    // contents.
    if (ok && std::rename(s->strTempPath.c_str(), s->strFinalPath.c_str()) != 0) ok = false;
    if (!ok) std::remove(s->strTempPath.c_str());
    delete s;
    return ok;
}

int QvAssetDataSystem::CountLines(const QvAssetReadStream* stream) const {
    if (!stream) return 0;
    const void* data = stream->pData;
    size_t left = stream->uPos < stream->uSize ? stream->uPos : stream->uSize;
    // Lines count from 1: the line ends before the position, plus one. After "a\nb\n" the answer
    // is 3.
    int lines = 1;
    const unsigned char* p = (const unsigned char*)data;
    while (left) {
        const void* hit = std::memchr(p, '\n', left);
        if (!hit) break;
        ++lines;
        size_t skip = (size_t)((const unsigned char*)hit - p) + 1;
        p += skip;
        left -= skip;
    }
    return lines;
}

int QvAssetDataSystem::CountLines(const QvAssetWriteStream* stream) const {
    return stream ? (int)(stream->iLineEnds + 1) : 0;
}

// A short count is how the end of the file shows; nothing is reported. Without a stream the answer
// is 0 too.
size_t QvAssetDataSystem::ReadRaw(void* out, size_t bytes) {
    QvAssetReadStream* s = m_pReadStream;
    if (!s) return 0;
    size_t left = s->uSize - s->uPos;
    size_t n = bytes < left ? bytes : left;
    std::memcpy(out, s->pData + s->uPos, n);
    s->uPos += n;
    return n;
}

bool QvAssetDataSystem::SeekRead(size_t offset) {
    // The end itself is a valid position. A refused offset leaves the position alone.
    if (!m_pReadStream || offset > m_pReadStream->uSize) return false;
    m_pReadStream->uPos = offset;
    return true;
}

// Position and size count bytes in memory. In a file opened for text they differ from those on
// disk by the folded CRs.
size_t QvAssetDataSystem::TellRead() const { return m_pReadStream ? m_pReadStream->uPos : 0; }
size_t QvAssetDataSystem::ReadFileSize() const { return m_pReadStream ? m_pReadStream->uSize : 0; }

// Bytes go out unchanged, without CR LF expansion, line counting or a report.
bool QvAssetDataSystem::WriteRaw(const void* data, size_t bytes) {
    return m_pWriteStream && m_pWriteStream->PutBytes((const char*)data, bytes);
}

// ------------------------------------------------------------ binary helpers

namespace {

// Reads `count` elements of `width` bytes; whole elements read before the end
// of the file are kept.
bool ReadElements(const char* op, void* out, size_t width, size_t count) {
    QvAssetReadStream* s = QvAssetData.m_pReadStream;
    size_t want = width * count;
    size_t have = s ? s->uSize - s->uPos : 0;
    if (have >= want) {
        std::memcpy(out, s->pData + s->uPos, want);
        s->uPos += want;
        return true;
    }
    if (s) {
        // Cuts to whole elements: with 10 bytes left and a width of 4, 8 are copied. The position
        // then goes to the end, so the odd 2 are not taken for another value.
        std::memcpy(out, s->pData + s->uPos, have / width * width);
        s->uPos += have;
    }
    ReportRead(op, true);
    return false;
}

bool WriteBytes(const char* op, const void* data, size_t bytes) {
    QvAssetWriteStream* s = QvAssetData.m_pWriteStream;
    if (s && s->PutBytes((const char*)data, bytes)) return true;
    ReportWrite(op, true);
    return false;
}

bool WriteText(const char* op, const char* text, size_t n) {
    QvAssetWriteStream* s = QvAssetData.m_pWriteStream;
    if (s && s->PutText(text, n)) return true;
    ReportWrite(op, false);
    return false;
}

// 16-bit text: two bytes per character into a file opened binary, one byte
// into a file opened for text (a character above 255 cannot be written there).
bool WriteText16(const char* op, const char16_t* text, size_t n, size_t padTo) {
    // Follows the mode the stream was opened in, not the present flag in QvConfig.
    QvAssetWriteStream* s = QvAssetData.m_pWriteStream;
    bool ok = s != nullptr;
    if (ok && s->bBinary) {
        for (size_t i = 0; ok && i < n; ++i) {
            // Low byte first, the order in which Cursor::Peek puts them together.
            char unit[2] = {(char)(text[i] & 0xFF), (char)(text[i] >> 8)};
            s->iLineEnds += text[i] == u'\n';
            ok = s->PutBytes(unit, 2);
        }
        // The padding counts characters, so each space is two bytes here.
        for (size_t i = n; ok && i < padTo; ++i) ok = s->PutBytes(" \0", 2);
    } else if (ok) {
        std::string narrow;
        narrow.reserve(n > padTo ? n : padTo);
        for (size_t i = 0; ok && i < n; ++i) {
            // One such character refuses the whole text: it is built completely before anything is
            // put into the stream.
            if (text[i] > 0xFF) ok = false;
            narrow.push_back((char)text[i]);
        }
        if (narrow.size() < padTo) narrow.append(padTo - narrow.size(), ' ');
        ok = ok && s->PutText(narrow.data(), narrow.size());
    }
    if (!ok) ReportWrite(op, false);
    return ok;
}

bool NoStream(const char* op) {
    if (QvAssetData.m_pReadStream) return false;
    // Reached without a stream, so the flag in QvConfig has to choose the kind of report.
    ReportRead(op, QvConfig.ReadBinaryAssetData);
    return true;
}

} // namespace

// ----------------------------------------------------------------- primitives

bool QvAssetDataSystem::ReadBool(bool& value) {
    static const char* const op = "ReadBool";
    // Set first, so a failed read leaves false and the word "False" needs no assignment of its
    // own.
    value = false;
    if (NoStream(op)) return false;
    if (QvConfig.ReadBinaryAssetData) {
        unsigned char b = 0;
        if (!ReadElements(op, &b, 1, 1)) return false;
        value = b != 0;
        return true;
    }
    char word[c_iLabelChars + 1];
    if (ReadToken(m_pReadStream, false, word, c_iLabelChars)) {
        // Assigns and answers success in one: the result is the value just stored, true.
        if (EqualsNoCase(word, "True")) return value = true;
        if (EqualsNoCase(word, "False")) return true;
    }
    ReportRead(op, false);
    return false;
}

bool QvAssetDataSystem::WriteBool(bool value) {
    if (QvConfig.WriteBinaryAssetData) {
        unsigned char b = value ? 1 : 0;
        return WriteBytes("WriteBool", &b, 1);
    }
    return value ? WriteText("WriteBool", "True", 4) : WriteText("WriteBool", "False", 5);
}

bool QvAssetDataSystem::ReadInt(int32_t& value) {
    static const char* const op = "ReadInt";
    value = 0;
    if (NoStream(op)) return false;
    if (QvConfig.ReadBinaryAssetData) return ReadElements(op, &value, 4, 1);
    if (ReadDecimal(m_pReadStream, false, value)) return true;
    value = 0;
    ReportRead(op, false);
    return false;
}

bool QvAssetDataSystem::WriteInt(int32_t value, int width) {
    if (QvConfig.WriteBinaryAssetData) return WriteBytes("WriteInt", &value, 4);
    char text[64];
    // A width outside 1 to 59 means no padding, which keeps the text within the buffer. 42 with
    // width 6 gets four spaces in front.
    int n = std::snprintf(text, sizeof text, "%*d", width > 0 && width < 60 ? width : 0, (int)value);
    return WriteText("WriteInt", text, (size_t)n);
}

bool QvAssetDataSystem::ReadIntX(int32_t& value) {
    static const char* const op = "ReadIntX";
    value = 0;
    if (NoStream(op)) return false;
    if (QvConfig.ReadBinaryAssetData) return ReadElements(op, &value, 4, 1);
    // Differs from ReadInt in this flag alone: the digits may be two bytes each if the file was
    // opened binary.
    if (ReadDecimal(m_pReadStream, true, value)) return true;
    value = 0;
    ReportRead(op, false);
    return false;
}

bool QvAssetDataSystem::ReadFloat(float& value) {
    static const char* const op = "ReadFloat";
    value = 0.0f;
    if (NoStream(op)) return false;
    if (QvConfig.ReadBinaryAssetData) return ReadElements(op, &value, 4, 1);
    if (ReadDecimalFloat(m_pReadStream, value)) return true;
    ReportRead(op, false);
    return false;
}

bool QvAssetDataSystem::WriteFloat(float value, int width, int precision) {
    if (QvConfig.WriteBinaryAssetData) return WriteBytes("WriteFloat", &value, 4);
    char text[128];
    int n = FormatFloat(text, sizeof text, value, width, precision);
    return WriteText("WriteFloat", text, (size_t)n);
}

bool QvAssetDataSystem::ReadCol(uint32_t& value) {
    static const char* const op = "ReadCol";
    value = 0;
    if (NoStream(op)) return false;
    if (QvConfig.ReadBinaryAssetData) return ReadElements(op, &value, 4, 1);
    if (ReadHex(m_pReadStream, value)) return true;
    value = 0;
    ReportRead(op, false);
    return false;
}

bool QvAssetDataSystem::WriteCol(uint32_t value, int width) {
    if (QvConfig.WriteBinaryAssetData) return WriteBytes("WriteCol", &value, 4);
    char text[64];
    // The width counts the hex digits without the prefix and fills with zeros: 255 with width 8
    // gives 0x000000FF, which ReadHex takes back.
    int n = std::snprintf(text, sizeof text, "0x%0*X", width > 0 && width < 32 ? width : 0, (unsigned)value);
    return WriteText("WriteCol", text, (size_t)n);
}

namespace {

// n floats; those read before a failure stay.
bool ReadFloats(const char* op, float* values, size_t n) {
    if (NoStream(op)) return false;
    if (QvConfig.ReadBinaryAssetData) return ReadElements(op, values, 4, n);
    // Stops at the first value that cannot be read. The rest keep what the caller put there, which
    // is why the callers fill in defaults first.
    for (size_t i = 0; i < n; ++i) {
        float v = 0.0f;
        if (!ReadDecimalFloat(QvAssetData.m_pReadStream, v)) {
            ReportRead(op, false);
            return false;
        }
        values[i] = v;
    }
    return true;
}

bool WriteFloats(const char* op, const float* values, size_t n, int width, int precision) {
    if (QvConfig.WriteBinaryAssetData) return WriteBytes(op, values, 4 * n);
    // Room for four numbers of up to 101 characters with their spaces, so n must not be above 4.
    char text[4 * 130];
    size_t used = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i) text[used++] = ' ';
        used += (size_t)FormatFloat(text + used, sizeof text - used, values[i], width, precision);
    }
    return WriteText(op, text, used);
}

} // namespace

bool QvAssetDataSystem::ReadVec2(QvVec2& value) {
    value = {0.0f, 0.0f};
    float v[2] = {0.0f, 0.0f};
    bool ok = ReadFloats("ReadVec2", v, 2);
    value = {v[0], v[1]};
    return ok;
}

bool QvAssetDataSystem::WriteVec2(const QvVec2& value, int width, int precision) {
    const float v[2] = {value.x, value.y};
    return WriteFloats("WriteVec2", v, 2, width, precision);
}

bool QvAssetDataSystem::WriteVec2(float x, float y, int width, int precision) {
    return WriteVec2(QvVec2{x, y}, width, precision);
}

bool QvAssetDataSystem::ReadVec3(QvVec3& value) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    bool ok = ReadFloats("ReadVec3", v, 3);
    value = {v[0], v[1], v[2]};
    return ok;
}

bool QvAssetDataSystem::WriteVec3(const QvVec3& value, int width, int precision) {
    const float v[3] = {value.x, value.y, value.z};
    return WriteFloats("WriteVec3", v, 3, width, precision);
}

bool QvAssetDataSystem::ReadQuat(QvQuat& value) {
    // Starts as the identity rotation, so a read that fails at once still leaves a usable
    // quaternion.
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool ok = ReadFloats("ReadQuat", v, 4);
    value = {v[0], v[1], v[2], v[3]};
    return ok;
}

bool QvAssetDataSystem::WriteQuat(const QvQuat& value, int width, int precision) {
    const float v[4] = {value.x, value.y, value.z, value.w};
    return WriteFloats("WriteQuat", v, 4, width, precision);
}

bool QvAssetDataSystem::ReadMat4(QvMat4& value) {
    static const char* const op = "ReadMat4";
    value = QvMat4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    if (NoStream(op)) return false;
    if (QvConfig.ReadBinaryAssetData) {
        float rows[12];
        std::memcpy(rows, &value.m[0][0], sizeof rows);
        bool ok = ReadElements(op, rows, 4, 12);
        std::memcpy(&value.m[0][0], rows, sizeof rows);
        return ok;
    }
    // The text has a line per column: m[0][c] to m[3][c]. The fourth column is not in the text and
    // keeps the identity's 0, 0, 0, 1. With row vectors the translation lies in row 3, so it is
    // the last number of each line.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r) {
            float v = 0.0f;
            if (!ReadDecimalFloat(m_pReadStream, v)) {
                ReportRead(op, false);
                return false;
            }
            value.m[r][c] = v;
        }
    return true;
}

bool QvAssetDataSystem::WriteMat4(const QvMat4& value, int width1, int precision1, int width2, int precision2) {
    static const char* const op = "WriteMat4";
    if (QvConfig.WriteBinaryAssetData) return WriteBytes(op, &value.m[0][0], 48);
    char text[12 * 130 + 8];
    size_t used = 0;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (r) text[used++] = ' ';
            // Row 3 has a width and precision of its own, since its numbers may need another range
            // than the other three rows.
            used += (size_t)(r < 3 ? FormatFloat(text + used, sizeof text - used, value.m[r][c], width1, precision1)
                                   : FormatFloat(text + used, sizeof text - used, value.m[r][c], width2, precision2));
        }
        // No line end after the last line; the caller adds it.
        if (c < 2) text[used++] = '\n';
    }
    return WriteText(op, text, used);
}

// -------------------------------------------------------------------- strings

namespace {

template <class TChar>
bool ReadBinaryString(const char* op, TChar* buffer, int size) {
    QvAssetReadStream* s = QvAssetData.m_pReadStream;
    for (int i = 0; i < size; ++i) {
        // For 16-bit text a single leftover byte is dropped with the rest. What was read so far
        // stays in the buffer, terminated.
        if (s->uSize - s->uPos < sizeof(TChar)) {
            s->uPos = s->uSize;
            buffer[i] = 0;
            ReportRead(op, true);
            return false;
        }
        TChar ch;
        std::memcpy(&ch, s->pData + s->uPos, sizeof(TChar));
        s->uPos += sizeof(TChar);
        buffer[i] = ch;
        if (!ch) return true;
    }
    // All `size` elements were filled without a terminator, so the last gives way to one. The
    // writers' `maximum` counts the terminator, so a string written with a maximum no larger than
    // `size` ends before this point.
    buffer[size - 1] = 0;
    return true;
}

template <class TChar>
bool ReadStringOf(const char* op, TChar* buffer, int size, bool quoted) {
    // Answers false without a report, as there is nothing to store into.
    if (!buffer || size < 1) return false;
    buffer[0] = 0;
    if (NoStream(op)) return false;
    if (QvConfig.ReadBinaryAssetData) return ReadBinaryString(op, buffer, size);
    const bool sixteen = sizeof(TChar) == 2;
    // ReadQuoted takes the full size and leaves room for the terminator itself, while ReadToken
    // adds it on top of its limit and therefore gets one less.
    bool ok = quoted ? ReadQuoted(QvAssetData.m_pReadStream, sixteen, buffer, size)
                     : ReadToken(QvAssetData.m_pReadStream, sixteen, buffer, size - 1);
    if (!ok) {
        buffer[0] = 0;
        ReportRead(op, false);
    }
    return ok;
}

size_t CutLength(size_t length, int maximum) {
    // `maximum` includes the terminator, and 0 or less means no limit. A length of 10 with maximum
    // 8 is cut to 7.
    return maximum > 0 && length > (size_t)maximum - 1 ? (size_t)maximum - 1 : length;
}

bool WriteString8(const char* op, const char* text, int maximum, bool quoted, int padTo) {
    if (!text) text = "";
    size_t n = CutLength(std::strlen(text), maximum);
    if (QvConfig.WriteBinaryAssetData) {
        QvAssetWriteStream* s = QvAssetData.m_pWriteStream;
        // The empty literal's single byte is the terminator that ReadBinaryString looks for.
        // Quotes and padding belong to the text form and are not stored.
        if (s && s->PutBytes(text, n) && s->PutBytes("", 1)) return true;
        ReportWrite(op, true);
        return false;
    }
    std::string t;
    t.reserve(n + 2 + (padTo > 0 ? (size_t)padTo : 0));
    if (quoted) t.push_back('"');
    t.append(text, n);
    if (quoted) t.push_back('"');
    // The quotes count towards the width. Text that is already longer is left whole.
    if (padTo > 0 && t.size() < (size_t)padTo) t.append((size_t)padTo - t.size(), ' ');
    return WriteText(op, t.data(), t.size());
}

bool WriteString16(const char* op, const char16_t* text, int maximum, bool quoted, int padTo) {
    if (!text) text = u"";
    size_t n = CutLength(Length16(text), maximum);
    if (QvConfig.WriteBinaryAssetData) {
        QvAssetWriteStream* s = QvAssetData.m_pWriteStream;
        // The units go out as they lie in memory, and the two zero bytes of the literal make one
        // 16-bit terminator.
        if (s && s->PutBytes((const char*)text, 2 * n) && s->PutBytes("\0", 2)) return true;
        ReportWrite(op, true);
        return false;
    }
    std::u16string t;
    if (quoted) t.push_back(u'"');
    t.append(text, n);
    if (quoted) t.push_back(u'"');
    return WriteText16(op, t.data(), t.size(), padTo > 0 ? (size_t)padTo : 0);
}

} // namespace

bool QvAssetDataSystem::ReadString(char* buffer, int size) { return ReadStringOf("ReadString", buffer, size, false); }
bool QvAssetDataSystem::ReadStringX(char16_t* buffer, int size) {
    return ReadStringOf("ReadStringX", buffer, size, false);
}
bool QvAssetDataSystem::ReadQuotedString(char* buffer, int size) {
    return ReadStringOf("ReadQuotedString", buffer, size, true);
}
bool QvAssetDataSystem::ReadQuotedStringX(char16_t* buffer, int size) {
    return ReadStringOf("ReadQuotedStringX", buffer, size, true);
}

bool QvAssetDataSystem::WriteString(const char* text, int maximum) {
    return WriteString8("WriteString", text, maximum, false, 0);
}
bool QvAssetDataSystem::WriteStringX(const char16_t* text, int maximum) {
    return WriteString16("WriteStringX", text, maximum, false, 0);
}
bool QvAssetDataSystem::WritePaddedString(const char* text, int width) {
    // Maximum 0 means the text is not cut: the width is a least length, not a limit.
    return WriteString8("WritePaddedString", text, 0, false, width);
}
bool QvAssetDataSystem::WritePaddedStringX(const char16_t* text, int width) {
    return WriteString16("WritePaddedStringX", text, 0, false, width);
}
// Text that is empty or contains spaces needs this form, because ReadString skips leading space
// and stops at the next.
bool QvAssetDataSystem::WriteQuotedString(const char* text, int maximum) {
    return WriteString8("WriteQuotedString", text, maximum, true, 0);
}
bool QvAssetDataSystem::WriteQuotedStringX(const char16_t* text, int maximum) {
    return WriteString16("WriteQuotedStringX", text, maximum, true, 0);
}

bool QvAssetDataSystem::WriteNewLine() {
    // Layout has no place in binary data, so it succeeds without writing. The same holds for the
    // double line end and the space.
    return QvConfig.WriteBinaryAssetData || WriteText("WriteNewLine", "\n", 1);
}
bool QvAssetDataSystem::WriteDoubleNewLine() {
    return QvConfig.WriteBinaryAssetData || WriteText("WriteDoubleNewLine", "\n\n", 2);
}
bool QvAssetDataSystem::WriteSpace() { return QvConfig.WriteBinaryAssetData || WriteText("WriteSpace", " ", 1); }

// --------------------------------------------------------------------- labels

bool QvAssetDataSystem::ReadLabel(QvAssetLabelFamily family, int32_t& value, const char* operation) {
    const QvAssetLabelTable& table = c_LabelTables[family];
    value = 0;
    if (NoStream(operation)) return false;
    if (QvConfig.ReadBinaryAssetData) {
        int32_t stored = 0;
        if (!ReadElements(operation, &stored, 4, 1)) return false;
        // iCount itself is valid, because the values start at 1 and 0 stands for None.
        if (stored < 0 || stored > table.iCount) {
            ReportRead(operation, true);
            return false;
        }
        value = stored;
        return true;
    }
    char word[c_iLabelChars + 1];
    if (ReadToken(m_pReadStream, false, word, c_iLabelChars)) {
        // Tested before the table, as None is in none of the lists; the value is already 0.
        if (EqualsNoCase(word, "None")) return true;
        for (int i = 0; i < table.iCount; ++i)
            if (EqualsNoCase(word, table.pWords[i])) {
                // For the LightType family "Spot" stands at index 1 and reads as 2, the number
                // that the binary form stores.
                value = i + 1;
                return true;
            }
    }
    ReportRead(operation, false);
    return false;
}

bool QvAssetDataSystem::WriteLabel(QvAssetLabelFamily family, int32_t value, const char* operation) {
    const QvAssetLabelTable& table = c_LabelTables[family];
    // An unknown value is reported here and makes the result false, although a readable entry
    // still goes into the file.
    const bool known = value >= 0 && value <= table.iCount;
    if (!known) {
        // Stored as None so the file stays readable.
        ReportWrite(operation, QvConfig.WriteBinaryAssetData);
        value = 0;
    }
    bool ok;
    if (QvConfig.WriteBinaryAssetData) {
        ok = WriteBytes(operation, &value, 4);
    } else {
        const char* word = value ? table.pWords[value - 1] : "None";
        ok = WriteText(operation, word, std::strlen(word));
    }
    return ok && known;
}

// ------------------------------------------------------------ Type references

bool QvAssetDataSystem::ReadTypeName(const char* operation, char (&name)[c_iTypeNameSize], bool& isNull) {
    isNull = false;
    if (!ReadStringOf(operation, name, c_iTypeNameSize, false)) return false;
    // A null reference is a successful read, so the caller must look at isNull before using the
    // name, which still holds the word.
    isNull = EqualsNoCase(name, "NULL");
    return true;
}

bool QvAssetDataSystem::WriteTypeName(const char* operation, const char* name) {
    // A null name becomes the word NULL in both forms. The cut keeps the name within the buffer
    // that ReadTypeName fills.
    return WriteString8(operation, name ? name : "NULL", c_iTypeNameSize, false, 0);
}
