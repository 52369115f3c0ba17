#pragma once
// The engine's one channel for warnings, errors, failed assertions and the leak
// report, plus the small UTF-16 file and text helpers and the QvFile / QvMemory
// bookkeeping kinds whose lists the leak report prints.
//
// Four outputs, each switched by a flag of QvConfig: message box (DebugMessage),
// assertion box (DebugAssert), "DebugOutput.txt" (DebugOutput) and the debugger
// stream (DebugString). Nothing here throws.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#define QV_PRINTF_FORMAT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

// Kinds register their leak dumps under these groups (plus an index inside the
// group), so the report walks them in one fixed order whatever the order of
// registration.
enum QvLeakOrder : int {
    QvLeakOrder_Local = 0,
    QvLeakOrder_Scene = 1000,
    QvLeakOrder_2D = 2000,
    QvLeakOrder_Physics = 3000,
    QvLeakOrder_RenderTarget = 4000,
    QvLeakOrder_File = 5000,
    QvLeakOrder_Memory = 5100,
    QvLeakOrder_Device = 6000,
    QvLeakOrder_GUI = 7000,
};

// Prints one QvDebug.Message line per live Type / Inst of a kind.
using QvLeakDumpFn = void (*)();

// Set by the graphics device: presents once before a box when the device exists
// and its frame parity asks for it. Called only on the main thread and only when
// FullScreen is set.
using QvPresentBeforeBoxFn = void (*)();

struct QvDebugSystem {
    static constexpr int c_iTextSize = 512; // formatted text: 511 characters + terminator
    static constexpr int c_iBoxTextSize = 1024; // assertion box text
    static constexpr int c_iLocationSize = 256;
    static constexpr int c_iMaxLeakDumps = 256;
    static constexpr const char* c_szOutputFileName = "DebugOutput.txt";

    struct LeakDump {
        int iOrder;
        QvLeakDumpFn pfnDump;
    };

    char m_szLocation[c_iLocationSize]; // "File: %s\nLine: %d"
    char m_szCondition[c_iLocationSize]; // the failed condition as written
    bool m_bAsserted; // set by every assertion shown; never cleared

    LeakDump m_LeakDumps[c_iMaxLeakDumps];
    int m_iLeakDumpCount;
    QvPresentBeforeBoxFn m_pfnPresentBeforeBox;

    constexpr QvDebugSystem();

    void SetAssertLocation(const char* sourcePath, int line, const char* condition);
    void Assert(const char* fmt, ...) QV_PRINTF_FORMAT(2, 3);
    void Message(const char* fmt, ...) QV_PRINTF_FORMAT(2, 3);
    // %s takes const char16_t*, %hs / %S a const char*; %c a char16_t; also
    // d i u x X o p f e g % with flags, width, precision and h l ll z.
    void MessageW(const char16_t* fmt, ...);
    void Output(const char* fmt, ...) QV_PRINTF_FORMAT(2, 3);
    void String(const char* fmt, ...) QV_PRINTF_FORMAT(2, 3);

    void AssertV(const char* fmt, va_list args) QV_PRINTF_FORMAT(2, 0);
    void MessageV(const char* fmt, va_list args) QV_PRINTF_FORMAT(2, 0);
    void MessageWV(const char16_t* fmt, va_list args);
    void OutputV(const char* fmt, va_list args) QV_PRINTF_FORMAT(2, 0);
    void StringV(const char* fmt, va_list args) QV_PRINTF_FORMAT(2, 0);

    // Deletes "DebugOutput.txt"; true when it is gone afterwards.
    bool DeleteOutputFile();
    // Walks every registered kind in order (only while DebugAssert is set).
    void ReportLeaks();

    bool IsAsserted() const { return m_bAsserted; }

    // Registers a kind's leak dump; the same function twice is kept once. False
    // when the table is full. Main thread (or static initialisation) only.
    bool RegisterLeakDump(int order, QvLeakDumpFn dump);
    void SetPresentBeforeBox(QvPresentBeforeBoxFn present) { m_pfnPresentBeforeBox = present; }
};

extern QvDebugSystem QvDebug;

// "Source/..." part of a compiler path, so assertion texts do not carry the
// build machine's folders.
constexpr const char* QvSourceRelativePath(const char* path) {
    const char* best = path;
    for (const char* p = path; *p; ++p) {
        if ((p == path || p[-1] == '/' || p[-1] == '\\') && p[0] == 'S' && p[1] == 'o' && p[2] == 'u' && p[3] == 'r' &&
            p[4] == 'c' && p[5] == 'e' && (p[6] == '/' || p[6] == '\\'))
            best = p;
    }
    return best;
}

// Where a precondition fails: record the location and report; the caller then
// carries on as if the check had passed.
#define QV_ASSERT(condition, fmt, ...)                                                                                 \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            QvDebug.SetAssertLocation(QvSourceRelativePath(__FILE__), __LINE__, #condition);                           \
            QvDebug.Assert(fmt __VA_OPT__(, ) __VA_ARGS__);                                                            \
        }                                                                                                              \
    } while (0)

// printf over 16-bit text (there is no char16_t printf): the conversions of
// QvDebug.MessageW. Writes at most size - 1 characters and a terminator; returns
// the number written.
int QvFormatWide(char16_t* out, int size, const char16_t* fmt, va_list args);

// UTF-16 files: the byte-order mark is the value 0xFEFF stored little-endian (FF FE).
bool QvReadUnicodeMarker(FILE* file);
bool QvWriteUnicodeMarker(FILE* file);

// Skips to the first '"', stores up to the next '"' (not stored); false at end of
// file before either quote or when the text needs more than size - 1 characters.
// The text may span lines; there are no escapes.
bool QvFileReadQuotedString(char* buffer, int size, FILE* file);
// The same over little-endian 16-bit characters.
bool QvFileReadQuotedStringX(char16_t* buffer, int size, FILE* file);

// 8-bit <-> 16-bit for ASCII names. The returned buffers (512 characters, 511 of
// text) are shared and stay valid until the next call; main thread only.
const char16_t* QvAnsiToUnicode(const char* text);
const char* QvUnicodeToAnsi(const char16_t* text);
// Copy up to and including the terminator, writing at most count characters;
// the result is always terminated when count > 0.
char16_t* QvCopyAnsiToUnicode(char16_t* out, const char* text, int count);
char* QvCopyUnicodeToAnsi(char* out, const char16_t* text, int count);

// One open file registered with QvFile.
struct QvFileInst {
    char m_szName[256];
    bool m_bLoaded;
    char m_szPointerName[256]; // the variable holding the file, for reports
    FILE* m_pFile;
    char m_szPath[512];
    char m_szMode[8];
    uint32_t m_uReserved;
    QvFileInst* m_pNext;
};

struct QvFileSystem {
    int32_t m_iInstCount;
    QvFileInst* m_pInstHead;
    QvFileInst* m_pInstTail; // a cache: null means unknown

    bool CreateInst(const char* pointerName, FILE* file, const char* path, const char* mode, const char* name);
    // Removes the record of that stream (null accepted); does not close it.
    bool ReleaseInst(FILE* file);
    void ReportLeaks();
};

// One allocation registered with QvMemory.
struct QvMemoryInst {
    char m_szName[256];
    bool m_bLoaded;
    char m_szPointerName[256];
    const void* m_pPointer;
    char m_szTypeName[256];
    int32_t m_iElementSize;
    int32_t m_iElements;
    bool IsArray;
    uint32_t m_uReserved;
    QvMemoryInst* m_pNext;

    int64_t TotalSize() const { return (int64_t)m_iElementSize * (int64_t)m_iElements; }
};

struct QvMemorySystem {
    int32_t m_iInstCount;
    QvMemoryInst* m_pInstHead;
    QvMemoryInst* m_pInstTail;

    bool CreateInst(const char* pointerName, const void* pointer, const char* typeName, int32_t elementSize,
                    int32_t elements, bool isArray, const char* name);
    // Removes the record of that allocation (null accepted); does not free it.
    bool ReleaseInst(const void* pointer, bool isArray);
    void ReportLeaks();
};

extern QvFileSystem QvFile;
extern QvMemorySystem QvMemory;

// ---------------------------------------------------------------------------

constexpr QvDebugSystem::QvDebugSystem()
    : m_szLocation{}, m_szCondition{}, m_bAsserted(false), m_LeakDumps{}, m_iLeakDumpCount(0),
      m_pfnPresentBeforeBox(nullptr) {}
